// The saved-jobs sheet through the exports of both list modules: the gear chart's window,
// the selection of a list row, the looks of the two modes and the sort of the list.
#include <gtest/gtest.h>

#include "standin/chart.h"
#include "standin/controls.h"
#include "tests/jobs/jobs_workbook.h"

namespace hxk::test {
namespace {

class JobList : public JobsWorkbook {};

TEST_F(JobList, GearChartWindowFromTheGearOfBothListModules) {
    struct Case {
        double z, da, rf;
        double yMin, yMax, half, unit;
    } cases[] = {
        {30, 98, 85, 41, 53, 6, 2},
        {8, 50, 30, 11, 33, 11, 5},   // the top stands 10 above the tip: lowered by 3
        {60, 98, 88, 43, 51, 4, 2},   // half the depth plus 2 is 4.5: to even, 4
    };
    for (const char* entry : {"ScaleGearChart", "ScaleGearChartTqz"})
        for (const Case& c : cases) {
            sheet("wsStoredData").Select();
            app->setEnableEvents(false);  // the gear sheet's own refresh is not under test
            put("wsGearInput", "C5", Variant(c.z));
            put("wsGearInput", "C13", Variant(c.da));
            put("wsGearInput", "S11", Variant(c.rf));
            app->setEnableEvents(true);
            run(entry);
            EXPECT_EQ(app->activeSheet()->CodeName(), "wsGearInput") << entry;
            standin::Chart& chart = sheet("wsGearInput").charts().at(0)->chart();
            standin::Axis& y = chart.axis(host::kXlValue);
            standin::Axis& x = chart.axis(host::kXlCategory);
            EXPECT_EQ(y.MinimumScale(), c.yMin) << entry << " z " << c.z;
            EXPECT_EQ(y.MaximumScale(), c.yMax) << entry << " z " << c.z;
            EXPECT_EQ(x.MinimumScale(), -c.half) << entry << " z " << c.z;
            EXPECT_EQ(x.MaximumScale(), c.half) << entry << " z " << c.z;
            EXPECT_EQ(y.MajorUnit(), c.unit) << entry << " z " << c.z;
        }
}

TEST_F(JobList, ASelectionGivesTheRowsIdOrRefusesWithAMessage) {
    standin::Worksheet& s = sheet("wsStoredData");
    s.Range("B14")->setValue(Variant(7.0));
    s.Range("B15")->setValue(Variant(0.0));
    const std::string refusal = "データのある行を選択してください。\r\n処理を中止します。";
    struct Case {
        const char* activeCell;
        std::int32_t id;  // what the argument holds afterwards (it starts at -5)
        bool refused;
    } cases[] = {
        {"N14", 7, false},   // any column of a list row
        {"C13", -5, true},   // the header row and above
        {"B2", -5, true},
        {"B15", 0, true},    // an ID of 0
        {"B16", 0, true},    // an empty ID
    };
    for (const char* entry : {"GetSelectedJobId", "GetSelectedTqzId"})
        for (const Case& c : cases) {
            s.Select();
            s.Range(c.activeCell)->Select();
            app->dialogs().log.clear();
            std::vector<Variant> args{Variant(std::int32_t{-5})};
            lib->call(entry, args);
            EXPECT_EQ(toLong(args[0]), c.id) << entry << " " << c.activeCell;
            EXPECT_EQ(messages(), c.refused ? std::vector<std::string>{refusal} : std::vector<std::string>{})
                << entry << " " << c.activeCell;
        }
}

TEST_F(JobList, TheLooksOfTheTwoModes) {
    standin::Worksheet& s = sheet("wsStoredData");
    run("ShowTqzListMode");
    EXPECT_EQ(s.Controls("CommandButton1")->Caption(), "HXKデータリストの呼出");
    EXPECT_EQ(toText(s.Range("G6")->Value()), "TQZデータリストを選択中");
    EXPECT_EQ(toLong(s.Range("G6:H7")->Borders()->LineStyle()), 1);
    EXPECT_EQ(toLong(s.Range("G6:H7")->Borders()->Weight()), 4);
    EXPECT_EQ(toLong(s.Range("G6:H7")->Borders()->ColorIndex()), 3);
    EXPECT_EQ(toLong(s.Range("G6:H7")->Interior()->ColorIndex()), 6);
    EXPECT_TRUE(s.ProtectContents());
    run("ShowJobListMode");
    EXPECT_EQ(s.Controls("CommandButton1")->Caption(), "TQZデータリストの呼出");
    EXPECT_TRUE(s.Range("G6")->Value().isEmpty());
    EXPECT_EQ(toLong(s.Range("G6:H7")->Borders()->LineStyle()), -4142);
    EXPECT_EQ(toLong(s.Range("G6:H7")->Interior()->Pattern()), -4142);
    EXPECT_TRUE(s.ProtectContents());
}

TEST_F(JobList, TheSortPutsTheNewestUpdateFirst) {
    standin::Worksheet& s = sheet("wsStoredData");
    const double updated[] = {46000.5, 46010.25, 45990.0};
    for (int i = 0; i < 3; ++i) {
        s.Cells(14 + i, 2)->setValue(Variant(static_cast<double>(i + 1)));
        s.Cells(14 + i, 4)->setValue(Variant::date(updated[i]));
    }
    s.Range("B14:N16")->setLocked(false);  // as the listing leaves the rows
    s.Protect({false, true, true, true, true});
    run("sortJobList");
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(toLong(s.Range("B14")->Value()), 2);
    EXPECT_EQ(toLong(s.Range("B15")->Value()), 1);
    EXPECT_EQ(toLong(s.Range("B16")->Value()), 3);
}

}  // namespace
}  // namespace hxk::test
