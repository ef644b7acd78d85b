// Loading a saved job and importing a TQZ job through the sheet's load button: the round
// trip of every cell, the older layout, rows that are gone or incomplete, a list longer
// than its cells, a load that fails part-way, and the TQZ import.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <set>

#include "platform/host/chart.h"
#include "platform/value/text.h"
#include "standin/layout.h"
#include "tests/jobs/jobs_workbook.h"

namespace hxk::test {
namespace {

// A helical gear cut by a plain hob, so that the refreshes and chart windows of the load
// have a gear to work on: the gear sheet's cells of the record.
const std::vector<std::pair<const char*, Variant>>& realGear() {
    static const std::vector<std::pair<const char*, Variant>> cells = {
        {"C5", Variant(30.0)},  {"C6", Variant(3.0)},  {"C7", Variant(20.0)}, {"C8", Variant(15.0)},
        {"C9", Variant("歯直転位係数")}, {"C10", Variant(0.2)}, {"C11", Variant(0.1)}, {"C12", Variant(0.0)},
        {"C13", Variant(100.0)}, {"C14", Variant(0.1 + 0.2)}, {"C17", Variant(1.0)}, {"C18", Variant(4.0)},
        {"C19", Variant(3.75)}, {"C20", Variant(3.14159265358979 * 3 / 2)}, {"C21", Variant(6.75)},
        {"C22", Variant(1.14)}, {"C23", Variant("なし")}, {"C24", Variant(0.0)}, {"C25", Variant(0.0)},
        {"C26", Variant("なし")}, {"C27", Variant(0.0)}, {"C28", Variant(0.0)}, {"C29", Variant(0.0)},
        {"S17", Variant(0.0)},  {"S18", Variant(0.0)},
    };
    return cells;
}

class JobLoad : public JobsWorkbook {
protected:
    void SetUp() override {
        JobsWorkbook::SetUp();
        addSettingsTable(settingsDb);  // the job's equipment is looked up there
        // The input cells unlocked as the workbook ships them: the load writes some of them
        // on protected sheets.
        standin::protectAsShipped(*app);
        standin::protectAsShipped(*app, standin::inputSheetProtectionRows());
    }
    // Every cell of the record: (sheet, cell) and its value.
    struct Snapshot {
        std::vector<std::tuple<std::string, std::string, Variant>> cells;
    };
    Snapshot snapshot() {
        Snapshot s;
        for (const JobSingle& c : jobSingles()) s.cells.emplace_back(c.sheet, c.cell, cell(c.sheet, c.cell));
        for (const JobList& l : jobLists())
            for (const std::string& c : l.cells) s.cells.emplace_back(l.sheet, c, cell(l.sheet, c));
        return s;
    }
    void fillRealJob() {
        fillJob();
        app->setEnableEvents(false);
        for (const auto& [address, value] : realGear()) range("wsGearInput", address)->setValue(value);
        app->setEnableEvents(true);
    }
    void clearCells() {
        app->setEnableEvents(false);
        for (const auto& [sheetName, address, value] : snapshot().cells) {
            sheet(sheetName).Unprotect();
            range(sheetName, address)->setValue(Variant());
        }
        app->setEnableEvents(true);
    }
    // Presses the load button on row 14 of the list, answering No to the save question.
    void loadRow14() {
        standin::Worksheet& s = sheet("wsStoredData");
        s.Select();
        s.Range("E14")->Select();
        app->dialogs().log.clear();
        app->dialogs().answerMessageBox(7);
        run("loadSelectedJob");
    }
    // The TQZ table with one row of a gear that computes, as ID 1.
    void addTqzJob();
    // Selects the list row of that ID on wsStoredData and presses a button of the sheet,
    // answering its first question with `answer` (0: a button that asks nothing).
    void pressOnRowOf(std::int32_t id, const char* button, std::int32_t answer = 7) {
        standin::Worksheet& s = sheet("wsStoredData");
        for (std::int32_t r = 14; r < 30; ++r)
            if (toLong(s.Cells(r, 2)->Value()) == id) {
                s.Select();
                s.Cells(r, 5)->Select();
                app->dialogs().log.clear();
                if (answer != 0) app->dialogs().answerMessageBox(answer);
                run(button);
                return;
            }
        ADD_FAILURE() << "ID " << id << " is not listed";
    }
    // The cells that differ from the snapshot, as "sheet!cell".
    std::vector<std::string> changedSince(const Snapshot& before) {
        std::vector<std::string> changed;
        for (const auto& [sheetName, address, value] : before.cells)
            if (!sameValue(cell(sheetName, address), value)) changed.push_back(sheetName + "!" + address);
        return changed;
    }
};

TEST_F(JobLoad, EveryCellComesBackAsItWasSaved) {
    fillRealJob();
    ASSERT_EQ(save(), -1);
    Snapshot saved = snapshot();
    clearCells();
    loadRow14();
    EXPECT_TRUE(errors.empty());
    // Every cell as saved but C17 of the semi-top sheet, which the load never writes.
    EXPECT_EQ(changedSince(saved), std::vector<std::string>{"wsSemitopGeneration!C17"});
    EXPECT_TRUE(cell("wsSemitopGeneration", "C17").isEmpty());
    EXPECT_EQ(toLong(cell("wsStoredData", "C2")), 1);
    EXPECT_EQ(app->activeSheet()->CodeName(), "wsGearInput");
    // The loaded job saves again without a question and passes the update-time test.
    app->dialogs().log.clear();
    EXPECT_EQ(save(), -1);
    EXPECT_EQ(messages(), std::vector<std::string>{"データベースにID1を更新しました。"});
}

TEST_F(JobLoad, ARecordOfTheOlderLayoutLoadsIntoTheCurrentCells) {
    fillRealJob();
    ASSERT_EQ(save(), -1);
    execute("UPDATE ALL_DATA_HXK SET isUse = ?, approach = ?, toolN = ?, offsetN = ? WHERE ID = 1;",
            {Variant("○,○,○,○,○"), Variant("a0,a1,a2,a3,a4"), Variant("1,2,3,4,5,6,7,8,9"),
             Variant("11,12,13,14,15,16,17,18,19")});
    loadRow14();
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(toText(cell("wsNcProgram", "B11")), "―");
    for (const char* c : {"P11", "I11", "J11", "I12", "J12"}) EXPECT_TRUE(cell("wsNcProgram", c).isEmpty()) << c;
    EXPECT_EQ(toText(cell("wsNcProgram", "P13")), "a3");
    EXPECT_EQ(toDouble(cell("wsNcProgram", "I10")), 6);
    EXPECT_EQ(toDouble(cell("wsNcProgram", "I13")), 7);
    EXPECT_EQ(toDouble(cell("wsNcProgram", "J15")), 19);
    EXPECT_FALSE(toBool(sheet("wsMenu").Controls("CheckBox5")->Value()));
    EXPECT_NE(sheet("wsChamferBall").Visible(), host::kXlSheetVisible);
    EXPECT_TRUE(toBool(sheet("wsMenu").Controls("CheckBox1")->Value()));
    // The next save stores the current layout.
    ASSERT_EQ(save(), -1);
    EXPECT_EQ(toText(storedRow(1)["isUse"]), "○,○,○,―,○,○");
    EXPECT_EQ(toText(storedRow(1)["toolN"]), "1,2,3,4,5,6,,,7,8,9");
}

TEST_F(JobLoad, DatesInListCellsComeBackAsDatesBitForBit) {
    // Dates in cells of the radial-approach lists (both flanks), and the text a whole-second
    // date keeps in the stored list (the text CStr writes, which records saved before read
    // back to the same date).
    struct Case {
        const char* what;
        double serial;
        const char* storedText;  // nullptr: any text that reads back
    };
    const Case cases[] = {
        {"a whole second", 45291.5 + 3723.0 / 86400, "2023/12/31 13:02:03"},
        {"midnight", 45291.0, "2023/12/31"},
        {"a time on the epoch's day", 0.75, "18:00:00"},
        {"the epoch", 0.0, "0:00:00"},
        {"a fraction of a second", 45291.5 + 0.123 / 86400, nullptr},
        {"half a second after midnight", 45291.0 + 0.5 / 86400, "2023/12/31 0:00:00.5"},
        {"just short of the next day", std::nextafter(45292.0, 0.0), nullptr},
        {"the double after a whole second", std::nextafter(46016.5, 46017.0), nullptr},
        {"before the epoch", -1.25 - 0.25 / 86400, "1899/12/29 6:00:00.25"},
        {"a time far below a second", 1e-300, nullptr},
        {"a time between -1 and 0", -0.25, "1899/12/30 6:00:00"},
        {"within the last second of the range", 2958465.9999999884, nullptr},
        {"noon of the range's first day", -657434.5, "0100/01/01 12:00:00"},
        {"the range's last instant", std::nextafter(2958466.0, 0.0), nullptr},
    };
    const std::vector<std::string> cells = {"C18", "C19", "C20", "C21", "C22", "D18", "D19",
                                            "D20", "D21", "D22", "C23", "C24", "D23", "D24"};
    ASSERT_EQ(cells.size(), std::size(cases));
    fillRealJob();
    app->setEnableEvents(false);
    for (std::size_t i = 0; i < cells.size(); ++i) range("wsChamferX", cells[i])->setValue(Variant::date(cases[i].serial));
    app->setEnableEvents(true);
    ASSERT_EQ(save(), -1);
    const std::string left = toText(storedRow(1)["diaApp_L"]), right = toText(storedRow(1)["diaApp_R"]);
    clearCells();
    loadRow14();
    EXPECT_TRUE(errors.empty());
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const Case& c = cases[i];
        const Variant v = cell("wsChamferX", cells[i]);
        ASSERT_TRUE(v.isDate()) << c.what << ": " << describe(v);
        const double back = v.dateValue();
        EXPECT_EQ(std::memcmp(&c.serial, &back, sizeof back), 0) << c.what << ": " << describe(v);
        if (c.storedText) {
            const std::string& list = cells[i][0] == 'C' ? left : right;
            EXPECT_NE(("," + list + ",").find("," + std::string(c.storedText) + ","), std::string::npos) << c.what << ": " << list;
        }
    }
    // Texts that only look like dates stay texts.
    for (const char* text : {"2023-12-31", "2023/12/31 ", "12:00", "2023/12/31 0:00:00"}) {
        put("wsChamferX", "C18", Variant(text));
        ASSERT_EQ(save(), -1) << text;
        clearCells();
        loadRow14();
        EXPECT_TRUE(sameValue(cell("wsChamferX", "C18"), Variant(text))) << text << ": " << describe(cell("wsChamferX", "C18"));
    }
}

TEST_F(JobLoad, ARowThatIsGoneOrIncompleteChangesNothing) {
    fillRealJob();
    ASSERT_EQ(save(), -1);
    run("listJobData");
    struct Case {
        const char* what;
        const char* statement;
        const char* message;
    } cases[] = {
        {"a list short of its cells", "UPDATE ALL_DATA_HXK SET diaApp_R = '1,2,3' WHERE ID = 1;",
         "ID : 1 のデータが不完全なため読み込めません。\r\n処理を中止します。"},
        {"offsetN shorter than toolN", "UPDATE ALL_DATA_HXK SET toolN = '1,2,3,4,5,6,7,8,9,10,11,12' WHERE ID = 1;",
         "ID : 1 のデータが不完全なため読み込めません。\r\n処理を中止します。"},
        {"a text that typed input reads beyond the Double range", "UPDATE ALL_DATA_HXK SET comment = '1e999' WHERE ID = 1;",
         "ID : 1 の comment が数値の範囲を超えるため読み込めません。\r\n処理を中止します。"},
        {"such an item of a list", "UPDATE ALL_DATA_HXK SET comment = 'c', makeProgram = 'RH,-2E+400,30,O1,t' WHERE ID = 1;",
         "ID : 1 の makeProgram が数値の範囲を超えるため読み込めません。\r\n処理を中止します。"},
        {"a row deleted since the list was shown", "DELETE FROM ALL_DATA_HXK;",
         "ID : 1 は存在しません。\r\n処理を中止します。"},
    };
    for (const Case& c : cases) {
        execute(c.statement);
        Snapshot before = snapshot();
        loadRow14();
        EXPECT_EQ(messages().back(), c.message) << c.what;
        EXPECT_TRUE(changedSince(before).empty()) << c.what;
        EXPECT_TRUE(app->ScreenUpdating()) << c.what;
    }
}

TEST_F(JobLoad, ItemsBeyondTheToolTableAreIgnored) {
    fillRealJob();
    ASSERT_EQ(save(), -1);
    execute("UPDATE ALL_DATA_HXK SET toolN = ?, offsetN = ? WHERE ID = 1;",
            {Variant("1,2,3,4,5,6,7,8,9,10,11,12,13,14"), Variant("1,2,3,4,5,6,7,8,9,10,11,12,13,14")});
    const Variant j19 = cell("wsNcProgram", "J19"), j21 = cell("wsNcProgram", "J21"), i16 = cell("wsNcProgram", "I16");
    loadRow14();
    EXPECT_EQ(toDouble(cell("wsNcProgram", "J15")), 11);
    EXPECT_TRUE(sameValue(cell("wsNcProgram", "J19"), j19));
    EXPECT_TRUE(sameValue(cell("wsNcProgram", "J21"), j21));
    EXPECT_TRUE(sameValue(cell("wsNcProgram", "I16"), i16));
    EXPECT_EQ(toText(cell("wsNcProgram", "J17")), "Machine-a");
}

TEST_F(JobLoad, ALoadThatFailsPartWayPutsEveryCellBack) {
    fillRealJob();
    ASSERT_EQ(save(), -1);
    clearCells();
    Snapshot before = snapshot();
    // The deburring sheet's first input refuses the write once the sheet is protected.
    standin::Worksheet& b = sheet("wsChamferB");
    b.Unprotect();
    b.Range("D15")->setLocked(true);
    loadRow14();
    EXPECT_EQ(changedSince(before), std::vector<std::string>{});
    EXPECT_TRUE(app->ScreenUpdating());
    EXPECT_TRUE(app->EnableEvents());
    ASSERT_FALSE(messages().empty());
    EXPECT_NE(messages().back().find("ID : 1 を読み込めませんでした。"), std::string::npos);
}

// A load that fails, at its last step (the equipment setting, with K24 naming a file that
// is not there) or part way, puts back the menu's check boxes, the sheets they show and
// the active sheet as well as the cells: the job selects every process group, the
// workbook before it showed a pattern of them.
TEST_F(JobLoad, AFailedLoadPutsBackTheCheckBoxesAndTheSheetsShown) {
    auto box = [&](int n) -> host::Control& { return *sheet("wsMenu").Controls("CheckBox" + std::to_string(n)); };
    auto ticked = [&](int n) { return toBool(box(n).Value()); };
    auto visible = [&](const std::string& s) { return sheet(s).Visible() == host::kXlSheetVisible; };
    // Every sheet of the layout, by code name.
    std::vector<std::string> sheets;
    for (const standin::DocumentRow& d : standin::documentRows())
        if (d.code) sheets.push_back(d.codeName);
    fillRealJob();
    for (const char* c : {"B5", "B6", "B9", "B11", "B13", "B15"}) put("wsNcProgram", c, Variant("○"));
    ASSERT_EQ(save(), -1);
    struct Case {
        const char* what;
        bool missingSettings;  // else D15 of wsChamferB refuses the write
        bool ticked[5];
    } cases[] = {
        {"the equipment setting fails, no box ticked", true, {false, false, false, false, false}},
        {"the equipment setting fails, boxes 2 and 5 ticked", true, {false, true, false, false, true}},
        {"a cell refuses, boxes 1 and 3 ticked", false, {true, false, true, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int i = 0; i < 5; ++i) box(i + 1).setValue(Variant(c.ticked[i]));
        sheet("wsChamferZCoords").setVisible(host::kXlSheetHidden);  // shown sheets and hidden ones
        std::vector<bool> shownBefore;
        for (const std::string& name : sheets) shownBefore.push_back(visible(name));
        range("wsMenu", "K24")->setValue(Variant(c.missingSettings ? settingsDb + ".gone" : settingsDb));
        standin::Worksheet& b = sheet("wsChamferB");
        b.Unprotect();
        b.Range("D15")->setLocked(!c.missingSettings);
        Snapshot before = snapshot();
        loadRow14();
        ASSERT_FALSE(messages().empty());
        EXPECT_NE(messages().back().find("ID : 1 を読み込めませんでした。"), std::string::npos);
        EXPECT_EQ(changedSince(before), std::vector<std::string>{});
        for (int i = 0; i < 5; ++i) EXPECT_EQ(ticked(i + 1), c.ticked[i]) << "CheckBox" << i + 1;
        for (std::size_t i = 0; i < sheets.size(); ++i) EXPECT_EQ(visible(sheets[i]), shownBefore[i]) << sheets[i];
        EXPECT_EQ(app->activeSheet()->CodeName(), "wsStoredData");
        EXPECT_TRUE(app->ScreenUpdating());
        EXPECT_TRUE(app->EnableEvents());
    }
    // With its equipment there, the same job loads and ticks every box.
    range("wsMenu", "K24")->setValue(Variant(settingsDb));
    sheet("wsChamferB").Unprotect();
    sheet("wsChamferB").Range("D15")->setLocked(false);
    loadRow14();
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(ticked(i + 1)) << "CheckBox" << i + 1;
}

// The whole workbook as the user sees it: every sheet's protection, visibility and
// cells (by their values), the menu's check boxes and the active sheet, a line each.
std::vector<std::string> workbookState(standin::Application& app) {
    std::vector<std::string> lines;
    for (const standin::DocumentRow& d : standin::documentRows()) {
        standin::Worksheet& s = app.sheet(d.codeName);
        lines.push_back(std::string(d.codeName) + (s.ProtectContents() ? " protected" : " open") + " visible " +
                        std::to_string(s.Visible()));
        for (std::int32_t n = 1;; ++n) {  // its charts' windows and hidden series
            Ref<host::Chart> chart;
            try {
                chart = s.ChartObjects(Variant(n))->Chart();
            } catch (const RuntimeError&) {
                break;
            }
            std::string line = std::string(d.codeName) + " chart " + std::to_string(n);
            for (std::int32_t axis : {host::kXlCategory, host::kXlValue}) {
                Ref<host::Axis> a = chart->Axes(axis);
                line += " " + toText(Variant(a->MinimumScale())) + ".." + toText(Variant(a->MaximumScale())) + "/" +
                        toText(Variant(a->MajorUnit()));
            }
            for (std::int32_t k = 1;; ++k) {
                try {
                    line += chart->FullSeriesCollection(k)->IsFiltered() ? " hidden" : " shown";
                } catch (const RuntimeError&) {
                    break;
                }
            }
            lines.push_back(line);
        }
        Ref<host::Range> used = s.UsedRange();
        const Variant v = used->Value();
        const std::int32_t top = used->Row(), left = used->Column();
        if (!v.isArray()) {
            if (!v.isEmpty()) lines.push_back(std::string(d.codeName) + "!" + used->Address() + " " + describe(v));
            continue;
        }
        const Array& a = v.arrayValue();
        for (std::int32_t r = a.lbound(1); r <= a.ubound(1); ++r)
            for (std::int32_t c = a.lbound(2); c <= a.ubound(2); ++c)
                if (!a.get({r, c}).isEmpty())
                    lines.push_back(std::string(d.codeName) + "!R" + std::to_string(top + r - a.lbound(1)) + "C" +
                                    std::to_string(left + c - a.lbound(2)) + " " + describe(a.get({r, c})));
    }
    // The look that the NC sheet's change handling gives its process table and end face.
    for (const char* block : {"C5:P15", "H19:N19"}) {
        Ref<host::Range> cells = app.sheet("wsNcProgram").Range(block);
        for (std::int32_t r = 1; r <= cells->Rows()->Count(); ++r)
            for (std::int32_t c = 1; c <= cells->Columns()->Count(); ++c) {
                Ref<host::Range> cell = cells->Cells(r, c);
                lines.push_back("wsNcProgram look " + cell->Address() + " " + describe(cell->Interior()->Color()) + " " +
                                describe(cell->Font()->Color()));
            }
    }
    for (int i = 1; i <= 5; ++i)
        lines.push_back("CheckBox" + std::to_string(i) + " " +
                        describe(app.sheet("wsMenu").Controls("CheckBox" + std::to_string(i))->Value()));
    lines.push_back("active " + app.activeSheet()->CodeName());
    return lines;
}

// The lines of one state that the other lacks, each marked with its side.
std::vector<std::string> differences(const std::vector<std::string>& before, const std::vector<std::string>& after) {
    std::vector<std::string> out;
    for (const std::string& l : before)
        if (std::find(after.begin(), after.end(), l) == after.end()) out.push_back("- " + l);
    for (const std::string& l : after)
        if (std::find(before.begin(), before.end(), l) == before.end()) out.push_back("+ " + l);
    return out;
}

// A load that fails, at its end (the equipment setting: a settings file gone, a settings
// query that fails) or part way (a sheet that refuses writes), leaves the whole workbook
// as it found it: also what the NC sheet's change handling wrote (C3 of the flank sheets
// follows E17), the coordinate and data tables that the clears empty, and each sheet's
// protection, an open coordinate sheet among them.
TEST_F(JobLoad, AFailedLoadLeavesTheWholeWorkbookAsItWas) {
    fillRealJob();
    put("wsNcProgram", "E17", Variant("LH"));
    ASSERT_EQ(save(), -1);
    // The current job: the other hand, with results in its coordinate and data tables.
    put("wsNcProgram", "E17", Variant("RH"));
    ASSERT_EQ(toText(cell("wsChamferZ", "C3")), "RH");
    for (const char* c : {"B6", "B9"}) put("wsNcProgram", c, Variant("○"));  // shades their groups
    put("wsNcProgram", "E19", Variant("裏側（Z-側）端面"));
    // The process sheets' charts on windows of their own, as another gear's computation left them.
    for (const char* s : {"wsChamferZ", "wsChamferX", "wsChamferB", "wsSemitopGeneration", "wsGearInput"}) {
        const bool wasProtected = sheet(s).ProtectContents();
        sheet(s).Unprotect();
        Ref<host::Axis> axis = sheet(s).ChartObjects(Variant(1))->Chart()->Axes(host::kXlValue);
        axis->setMinimumScale(-7);
        axis->setMaximumScale(93);
        axis->setMajorUnit(10);
        if (wasProtected) sheet(s).Protect();
    }
    app->setEnableEvents(false);
    for (const char* s : {"wsChamferZCoords", "wsChamferXCoords", "wsChamferBallCoords", "wsChamferBCoords",
                          "wsSemitopCoords", "wsChamferZData", "wsChamferXData", "wsChamferBallData", "wsChamferBData",
                          "wsSemitopTable"}) {
        sheet(s).Unprotect();
        for (std::int32_t r = 5; r <= 40; ++r)
            for (std::int32_t c = 2; c <= 14; ++c) sheet(s).Cells(r, c)->setValue(Variant(r + c / 100.0));
        sheet(s).Range("AU7")->setValue(Variant("result"));
        if (std::string(s) != "wsChamferXCoords") sheet(s).Protect();
    }
    app->setEnableEvents(true);
    const std::string noTable = files.newDatabase("no-settings-table.accdb");
    struct Case {
        const char* what;
        std::string settings;      // K24
        const char* refusingSheet;  // a sheet that refuses every write, or nullptr
    } cases[] = {
        {"the settings file is gone", settingsDb + ".gone", nullptr},
        {"the settings query fails", noTable, nullptr},
        {"the deburring sheet refuses writes", settingsDb, "wsChamferB"},
        {"the NC program sheet refuses writes", settingsDb, "wsNcProgram"},
        {"a coordinate sheet refuses writes", settingsDb, "wsChamferXCoords"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        range("wsMenu", "K24")->setValue(Variant(c.settings));
        sheet("wsStoredData").Select();
        const std::vector<std::string> before = workbookState(*app);
        if (c.refusingSheet) sheet(c.refusingSheet).setFailWrites(true);
        loadRow14();
        if (c.refusingSheet) sheet(c.refusingSheet).setFailWrites(false);
        ASSERT_FALSE(messages().empty());
        EXPECT_NE(messages().back().find("ID : 1 を読み込めませんでした。"), std::string::npos) << messages().back();
        EXPECT_EQ(differences(before, workbookState(*app)), std::vector<std::string>{});
        for (const char* s : {"wsChamferZ", "wsChamferX", "wsChamferBall", "wsChamferB"})
            EXPECT_EQ(toText(cell(s, "C3")), "RH") << s;
        EXPECT_TRUE(app->ScreenUpdating());
        EXPECT_TRUE(app->EnableEvents());
    }
    // With nothing in the way the same job loads with its own hand.
    range("wsMenu", "K24")->setValue(Variant(settingsDb));
    loadRow14();
    EXPECT_TRUE(errors.empty());
    for (const char* s : {"wsChamferZ", "wsChamferX", "wsChamferBall", "wsChamferB"}) EXPECT_EQ(toText(cell(s, "C3")), "LH") << s;
}

// The TQZ job list's table, as the sibling list keeps it.
const char* const kTqzTable =
    "CREATE TABLE ALL_DATA(id COUNTER PRIMARY KEY, createdDate DATETIME, updateTime DATETIME, "
    "productionNum TEXT(254), customerName TEXT(254), partName TEXT(254), partNum TEXT(254), comment TEXT(254), "
    "z DOUBLE, mn DOUBLE, Pa DOUBLE, beta DOUBLE, machine TEXT(254), hobGeneration TEXT);";
// The hob of the real gear as a TQZ row lists it.
const char* const kTqzHob = "歯直転位係数,0.2,0.1,0,100,0.3,1,4,3.75,4.71238898038469,6.75,1.14,なし,0,0,なし,0,0,0,0,0";

void JobLoad::addTqzJob() {
    execute(kTqzTable);
    execute("INSERT INTO ALL_DATA(createdDate, updateTime, customerName, z, mn, Pa, beta, hobGeneration) "
            "VALUES(?, ?, ?, ?, ?, ?, ?, ?);",
            {Variant::date(46000.0), Variant::date(46001.5), Variant("TQZ"), Variant(40.0), Variant(2.0), Variant(20.0),
             Variant(0.0), Variant(kTqzHob)});
}

TEST_F(JobLoad, ATqzRowWithTooFewItemsChangesNothing) {
    execute(kTqzTable);
    execute("INSERT INTO ALL_DATA(createdDate, updateTime, customerName, z, mn, Pa, beta, hobGeneration) "
            "VALUES(?, ?, ?, ?, ?, ?, ?, ?);",
            {Variant::date(46000.0), Variant::date(46001.5), Variant("short"), Variant(30.0), Variant(3.0),
             Variant(20.0), Variant(15.0), Variant("1,2,3")});
    fillRealJob();
    ASSERT_EQ(save(), -1);
    run("switchJobList");
    Snapshot before = snapshot();
    loadRow14();
    EXPECT_EQ(messages().back(), "ID : 1 のデータが不完全なため読み込めません。\r\n処理を中止します。");
    EXPECT_EQ(changedSince(before), std::vector<std::string>{});
}

TEST_F(JobLoad, ATqzRowThatWouldNotGoIntoItsCellsChangesNothing) {
    // A TQZ table whose number and date columns take texts, as another program's file may.
    const std::string looseTable =
        vbReplace(vbReplace(kTqzTable, "z DOUBLE", "z TEXT"), "createdDate DATETIME", "createdDate TEXT");
    const std::string goodHob = kTqzHob;
    const std::string sjis = "\x8c\xda\x8b\x71";  // 顧客 in Shift-JIS, read as the file's UTF-8
    const std::string incomplete = "ID : 1 のデータが不完全なため読み込めません。\r\n処理を中止します。";
    struct Case {
        const char* what;
        const char* column;
        Variant value;
        std::string message;
    };
    const Case cases[] = {
        {"a short list", "hobGeneration", Variant("1,2,3"), incomplete},
        {"an empty list", "hobGeneration", Variant(""), incomplete},
        {"no list", "hobGeneration", Variant::null(), incomplete},
        {"a text in the number of teeth", "z", Variant("thirty"), "ID : 1 の z が数値ではないため読み込めません。\r\n処理を中止します。"},
        {"a text in a number item", "hobGeneration",
         Variant(vbReplace(goodHob, ",100,", ",abc,")),
         "ID : 1 の hobGeneration（C13） が数値ではないため読み込めません。\r\n処理を中止します。"},
        {"a date in a number item", "hobGeneration",
         Variant(vbReplace(goodHob, ",100,", ",2024/01/02,")),
         "ID : 1 の hobGeneration（C13） が数値ではないため読み込めません。\r\n処理を中止します。"},
        {"a text in a date", "createdDate", Variant("yesterday"),
         "ID : 1 の createdDate が日付ではないため読み込めません。\r\n処理を中止します。"},
        {"Shift-JIS bytes in the customer", "customerName", Variant(sjis),
         "ID : 1 の customerName に読めない文字があるため読み込めません。\r\n処理を中止します。"},
        {"Shift-JIS bytes in a text item", "hobGeneration",
         Variant(vbReplace(goodHob, "歯直転位係数", sjis)),
         "ID : 1 の hobGeneration に読めない文字があるため読み込めません。\r\n処理を中止します。"},
        {"a number beyond the Double range in a text item", "hobGeneration",
         Variant(vbReplace(goodHob, ",100,0.3,", ",100,1e999,")),
         "ID : 1 の hobGeneration（C14） が数値の範囲を超えるため読み込めません。\r\n処理を中止します。"},
        {"a number beyond the Double range in a number item", "hobGeneration",
         Variant(vbReplace(goodHob, ",100,", ",-1e999,")),
         "ID : 1 の hobGeneration（C13） が数値の範囲を超えるため読み込めません。\r\n処理を中止します。"},
        {"a text that typed input reads beyond the Double range", "customerName", Variant("1e400"),
         "ID : 1 の customerName が数値の範囲を超えるため読み込めません。\r\n処理を中止します。"},
        {"an empty tooth count", "z", Variant(""), "ID : 1 の z がないため読み込めません。\r\n処理を中止します。"},
        {"no tooth count", "z", Variant::null(), "ID : 1 の z がないため読み込めません。\r\n処理を中止します。"},
        {"a tooth count of 0", "z", Variant("0"), "ID : 1 の z が 0 のため読み込めません。\r\n処理を中止します。"},
        {"no module", "mn", Variant::null(), "ID : 1 の mn がないため読み込めません。\r\n処理を中止します。"},
        {"one item more", "hobGeneration", Variant(goodHob + ",0"),
         "ID : 1 の hobGeneration は 21 項目のはずが 22 項目あるため読み込めません。\r\n処理を中止します。"},
    };
    auto makeRow = [&] {
        execute("DROP TABLE IF EXISTS ALL_DATA;");
        execute(looseTable);
        execute("INSERT INTO ALL_DATA(createdDate, updateTime, customerName, z, mn, Pa, beta, hobGeneration) "
                "VALUES(?, ?, ?, ?, ?, ?, ?, ?);",
                {Variant("2025/12/10"), Variant::date(46001.5), Variant("customer"), Variant("30"), Variant(3.0),
                 Variant(20.0), Variant(15.0), Variant(goodHob)});
    };
    makeRow();
    fillRealJob();
    ASSERT_EQ(save(), -1);
    run("switchJobList");
    for (const Case& c : cases) {
        makeRow();
        execute("UPDATE ALL_DATA SET " + std::string(c.column) + " = ?;", {c.value});
        Snapshot before = snapshot();
        loadRow14();
        EXPECT_EQ(messages().back(), c.message) << c.what;
        EXPECT_EQ(changedSince(before), std::vector<std::string>{}) << c.what;
        EXPECT_TRUE(app->ScreenUpdating()) << c.what;
        EXPECT_TRUE(app->EnableEvents()) << c.what;
    }
    // The same row without the fault comes in, its number and date texts as typed input.
    makeRow();
    loadRow14();
    EXPECT_TRUE(errors.empty());
    EXPECT_TRUE(sameValue(cell("wsGearInput", "C5"), Variant(30.0))) << describe(cell("wsGearInput", "C5"));
    EXPECT_TRUE(sameValue(cell("wsGearInput", "C13"), Variant(100.0)));
    EXPECT_EQ(toText(cell("wsStoredData", "C6")), "customer");
}

// Files that another tool wrote, whose tables were made with looser checks, holding an
// infinity or a day number that no Date holds: every list shows all rows and names those
// by their IDs; the other rows load, and those are refused by ID and column.
TEST_F(JobLoad, RowsHoldingAValueNoDoubleOrDateHoldsAreNamedAndTheOthersStillListAndLoad) {
    auto loadId = [&](std::int32_t id) { pressOnRowOf(id, "loadSelectedJob"); };
    // The saved jobs, in a table with the checks of the files made before.
    execute("DROP TABLE ALL_DATA_HXK;");
    std::string columns = "\"ID\" INTEGER PRIMARY KEY AUTOINCREMENT";
    for (const char* c : {"createdDate", "updateTime"})
        columns += ", \"" + std::string(c) + "\" BLOB_DATETIME CHECK (typeof(\"" + c + "\") IN ('real', 'integer', 'null'))";
    for (const char* c : {"productionNum", "customerName", "partName", "partNum", "comment"})
        columns += ", \"" + std::string(c) + "\" TEXT(254) COLLATE NOCASE CHECK (length(\"" + c + "\") <= 254)";
    for (const char* c : {"Z", "Mn", "Pa", "Beta"})
        columns += ", \"" + std::string(c) + "\" BLOB_DOUBLE CHECK (typeof(\"" + c + "\") IN ('real', 'integer', 'null'))";
    columns += ", \"Machine\" TEXT(254) COLLATE NOCASE";
    for (const JobList& l : jobLists()) columns += ", \"" + std::string(l.column) + "\" TEXT COLLATE NOCASE";
    ASSERT_EQ(runAsAnotherTool(jobDb, "CREATE TABLE ALL_DATA_HXK(" + columns + ");"), "");
    fillRealJob();
    for (int i = 0; i < 3; ++i) {
        put("wsStoredData", "C2", Variant());
        ASSERT_EQ(save(), -1) << i;
    }
    ASSERT_EQ(runAsAnotherTool(jobDb, "UPDATE ALL_DATA_HXK SET Z = 1e999 WHERE ID = 1; "
                                      "UPDATE ALL_DATA_HXK SET createdDate = 1e300, Beta = -1e999 WHERE ID = 2;"),
              "");
    app->dialogs().log.clear();
    run("listJobData");
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(messages(), std::vector<std::string>{"ID : 1, 2 のデータに型の合わない値があります。\r\nその値は文字のまま表示します。"});
    loadId(3);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(toLong(cell("wsStoredData", "C2")), 3);
    const struct {
        std::int32_t id;
        const char* message;
    } refused[] = {{1, "ID : 1 の Z が数値ではないため読み込めません。\r\n処理を中止します。"},
                   {2, "ID : 2 の createdDate が日付ではないため読み込めません。\r\n処理を中止します。"}};
    for (const auto& r : refused) {
        Snapshot before = snapshot();
        loadId(r.id);
        EXPECT_TRUE(errors.empty()) << r.id;
        ASSERT_FALSE(messages().empty()) << r.id;
        EXPECT_EQ(messages().back(), r.message);
        EXPECT_EQ(changedSince(before), std::vector<std::string>{}) << r.id;
    }
    // The TQZ list, its table made by plain SQL, whose number columns turn '1e999' into an
    // infinity.
    ASSERT_EQ(runAsAnotherTool(jobDb, "CREATE TABLE ALL_DATA(id INTEGER PRIMARY KEY, createdDate REAL, updateTime REAL, "
                                      "productionNum TEXT, customerName TEXT, partName TEXT, partNum TEXT, comment TEXT, "
                                      "z DOUBLE, mn DOUBLE, Pa DOUBLE, beta DOUBLE, machine TEXT, hobGeneration TEXT);"
                                      "INSERT INTO ALL_DATA(createdDate, updateTime, "
                                          "customerName, z, mn, Pa, beta, hobGeneration) VALUES(46000, 46001.5, 'tqz', "
                                          "30, 3, 20, 15, 'x'), (46000, 46001.5, 'far', '1e999', 3, 20, 15, 'x');"),
              "");
    app->dialogs().log.clear();
    run("switchJobList");
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(messages(), std::vector<std::string>{"ID : 2 のデータに型の合わない値があります。\r\nその値は文字のまま表示します。"});
    EXPECT_EQ(toText(cell("wsStoredData", "G6")), "TQZデータリストを選択中");
    Snapshot before = snapshot();
    loadId(2);
    EXPECT_EQ(messages().back(), "ID : 2 の z が数値ではないため読み込めません。\r\n処理を中止します。");
    EXPECT_EQ(changedSince(before), std::vector<std::string>{});
}

// A text that the host would read as a number beyond the Double range ("1e999"), written
// by plain SQL into any column that a list reads, in a saved-jobs file of the older format
// or in the TQZ table: the list shows every row with that value empty and names the row by
// its ID, the sheet is left protected in the mode of the rows it shows, that row's load is
// refused by its ID and column, and the other rows still load and delete as shown.
TEST_F(JobLoad, ANumberTextBeyondTheDoubleRangeNeverStopsAList) {
    makeOlderJobTable();
    fillRealJob();
    for (int i = 0; i < 3; ++i) {
        put("wsStoredData", "C2", Variant());
        ASSERT_EQ(save(), -1) << i;
    }
    std::string tqzRows;
    for (int id = 1; id <= 3; ++id)
        tqzRows += std::string(id > 1 ? ", " : "") + "(" + std::to_string(id) + ", 46000, 4600" + std::to_string(id) +
                   ".5, 'p', 'tqz-" + std::to_string(id) + "', 'part', 'no', 'c', 30, 3, 20, 15, 'm', '" + kTqzHob + "')";
    ASSERT_EQ(runAsAnotherTool(jobDb, "DROP TRIGGER hxk_types_insert_ALL_DATA_HXK; DROP TRIGGER hxk_types_update_ALL_DATA_HXK; "
                                      "CREATE TABLE keep AS SELECT * FROM ALL_DATA_HXK; "
                                      "CREATE TABLE ALL_DATA(id, createdDate, updateTime, productionNum, customerName, "
                                      "partName, partNum, comment, z, mn, Pa, beta, machine, hobGeneration); "
                                      "INSERT INTO ALL_DATA VALUES " + tqzRows + "; "
                                      "CREATE TABLE keepTqz AS SELECT * FROM ALL_DATA;"),
              "");
    struct Case {
        bool tqz;
        const char* column;
        std::int32_t listColumn;  // B = 2 to N = 14
        const char* text;
        bool loadRefused;  // the load reads the column and refuses the row
    };
    const Case cases[] = {
        {false, "createdDate", 3, "1e999", true},  {false, "updateTime", 4, "-1e999", true},
        {false, "productionNum", 5, "1E400", true}, {false, "customerName", 6, " +1e999 ", true},
        {false, "partName", 7, ".5e1000", true},    {false, "partNum", 8, "1e999", true},
        {false, "comment", 9, "-9E99999", true},    {false, "Z", 10, "1e999", true},
        {false, "Mn", 11, "1E400", true},           {false, "Pa", 12, "-1e999", true},
        {false, "Beta", 13, "1e309", true},         {false, "Machine", 14, "1e999", true},
        {true, "id", 2, "1e999", false},            {true, "createdDate", 3, "1e999", true},
        {true, "updateTime", 4, "1E400", true},     {true, "productionNum", 5, "-1e999", true},
        {true, "customerName", 6, "1e999", true},   {true, "partName", 7, " 1e999", true},
        {true, "partNum", 8, "1e999", true},        {true, "comment", 9, "1E400", true},
        {true, "z", 10, "1e999", true},             {true, "mn", 11, "-1e999", true},
        {true, "Pa", 12, "1E400", true},            {true, "beta", 13, "1e999", true},
        {true, "machine", 14, "1e999", false},
    };
    standin::Worksheet& s = sheet("wsStoredData");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tqz ? "TQZ " : "saved jobs ") + c.column + " = '" + c.text + "'");
        const std::string table = c.tqz ? "ALL_DATA" : "ALL_DATA_HXK";
        ASSERT_EQ(runAsAnotherTool(jobDb, "DELETE FROM ALL_DATA_HXK; INSERT INTO ALL_DATA_HXK SELECT * FROM keep; "
                                          "DELETE FROM ALL_DATA; INSERT INTO ALL_DATA SELECT * FROM keepTqz; "
                                          "UPDATE " + table + " SET " + c.column + " = '" + c.text + "' WHERE id = 2;"),
                  "");
        const std::vector<std::string> rowsBefore = allRows();
        // The other list first: the switch brings up the one under test.
        run(c.tqz ? "listJobData" : "listTqzData");
        app->dialogs().log.clear();
        run("switchJobList");
        EXPECT_TRUE(errors.empty());
        const std::string named = std::string(c.listColumn == 2 ? c.text : "2");
        EXPECT_EQ(messages(), std::vector<std::string>{"ID : " + named +
                                                       " のデータに型の合わない値があります。\r\nその値は文字のまま表示します。"});
        EXPECT_EQ(toText(s.Range("G6")->Value()), c.tqz ? "TQZデータリストを選択中" : "");
        EXPECT_EQ(s.Controls("CommandButton1")->Caption(), c.tqz ? "HXKデータリストの呼出" : "TQZデータリストの呼出");
        EXPECT_TRUE(s.ProtectContents());
        // Every row listed, the value that would not go in empty, the others as stored.
        std::map<std::int32_t, std::int32_t> rowOf;  // ID -> sheet row
        for (std::int32_t r = 14; r <= 16; ++r) rowOf[toLong(s.Cells(r, 2)->Value())] = r;
        EXPECT_TRUE(s.Cells(17, 2)->Value().isEmpty());
        ASSERT_EQ(rowOf.size(), 3u);
        const std::int32_t faultyRow = rowOf[c.listColumn == 2 ? 0 : 2];
        ASSERT_NE(faultyRow, 0);
        EXPECT_TRUE(s.Cells(faultyRow, c.listColumn)->Value().isEmpty());
        EXPECT_EQ(toDouble(s.Cells(faultyRow, 12)->Value()), c.listColumn == 12 ? 0.0 : 20.0);
        std::set<std::string> customers, expectedCustomers;
        for (std::int32_t r = 13; r <= 16; ++r)
            if (!s.Cells(r, 18)->Value().isEmpty()) customers.insert(toText(s.Cells(r, 18)->Value()));
        for (int id = 1; id <= 3; ++id)
            if (!(id == 2 && c.listColumn == 6)) expectedCustomers.insert(c.tqz ? "tqz-" + std::to_string(id) : "customerName-a");
        EXPECT_EQ(customers, expectedCustomers);
        if (c.loadRefused) {
            Snapshot before = snapshot();
            pressOnRowOf(2, "loadSelectedJob");
            ASSERT_FALSE(messages().empty());
            EXPECT_EQ(messages().back(), std::string("ID : 2 の ") + c.column +
                                             " が数値の範囲を超えるため読み込めません。\r\n処理を中止します。");
            EXPECT_EQ(changedSince(before), std::vector<std::string>{});
        }
        // Another row loads, and the list is back in its mode.
        put("wsStoredData", "C6", Variant("before"));
        pressOnRowOf(3, "loadSelectedJob");
        EXPECT_TRUE(errors.empty());
        EXPECT_EQ(toText(cell("wsStoredData", "C6")), c.tqz ? "tqz-3" : "customerName-a");
        EXPECT_EQ(toText(cell("wsStoredData", "C2")), c.tqz ? "" : "3");
        EXPECT_EQ(toText(s.Range("G6")->Value()), c.tqz ? "TQZデータリストを選択中" : "");
        // A delete acts on the saved job shown; in the TQZ list it is refused.
        pressOnRowOf(1, "deleteSelectedJob", c.tqz ? 0 : 6);
        EXPECT_TRUE(errors.empty());
        if (c.tqz) {
            EXPECT_EQ(messages(), std::vector<std::string>{"TQZデータリストの行は削除できません。\r\n処理を中止します。"});
            EXPECT_EQ(allRows(), rowsBefore);
        } else {
            ASSERT_FALSE(messages().empty());
            EXPECT_EQ(messages()[0], "ID : 1を削除しようとしています。\r\n削除しても本当に大丈夫ですか？");
            EXPECT_TRUE(storedRow(1).empty());
            EXPECT_EQ(allRows().size(), 2u);
            EXPECT_EQ(toLong(s.Cells(16, 2)->Value()), 0);
        }
    }
}

// A list that fails after its rows went in (the customers' query refused) leaves no row
// under the look of the other list: nothing to load or delete by an ID of the wrong table.
TEST_F(JobLoad, AListThatFailsPartWayLeavesNoRowUnderTheOtherListsLook) {
    addTqzJob();
    fillRealJob();
    ASSERT_EQ(save(), -1);
    standin::DatabaseFaults& faults = standin::databaseFaults();
    faults = {};
    run("listTqzData");
    const std::int32_t statements = faults.statementsRun;  // the customers' query is the last
    run("listJobData");
    faults = {};
    faults.failStatement = statements;
    run("switchJobList");
    faults = {};
    EXPECT_FALSE(errors.empty());
    errors.clear();
    standin::Worksheet& s = sheet("wsStoredData");
    EXPECT_TRUE(s.Range("G6")->Value().isEmpty());
    EXPECT_TRUE(s.Range("B14")->Value().isEmpty());
    EXPECT_TRUE(s.ProtectContents());
    const std::vector<std::string> rowsBefore = allRows();
    s.Select();
    s.Range("E14")->Select();
    app->dialogs().log.clear();
    run("deleteSelectedJob");
    EXPECT_EQ(messages(), std::vector<std::string>{"データのある行を選択してください。\r\n処理を中止します。"});
    EXPECT_EQ(allRows(), rowsBefore);
    // The next switch lists the TQZ jobs.
    run("switchJobList");
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(toText(s.Range("G6")->Value()), "TQZデータリストを選択中");
    EXPECT_EQ(toText(s.Range("F14")->Value()), "TQZ");
}

// A job without the side chamfer leaves its sheet hidden: the next import or load clears
// that sheet's results all the same and keeps it hidden.
TEST_F(JobLoad, TheHiddenSideChamferSheetIsClearedAndStaysHidden) {
    addTqzJob();
    fillRealJob();
    ASSERT_EQ(save(), -1);
    execute("UPDATE ALL_DATA_HXK SET ballChamfering_L = NULL, ballChamfering_R = NULL;");
    for (const char* list : {"listTqzData", "listJobData"}) {
        SCOPED_TRACE(list);
        run(list);
        sheet("wsChamferBall").setVisible(host::kXlSheetHidden);
        put("wsStoredData", "C6", Variant("before"));
        loadRow14();
        EXPECT_TRUE(errors.empty());
        EXPECT_EQ(toText(cell("wsStoredData", "C6")), std::string(list) == "listTqzData" ? "TQZ" : "customerName-a");
        EXPECT_NE(sheet("wsChamferBall").Visible(), host::kXlSheetVisible);
    }
}

// An import that fails part way (a process sheet that refuses writes while its results are
// cleared) leaves the whole workbook as it found it.
TEST_F(JobLoad, AFailedTqzImportLeavesTheWholeWorkbookAsItWas) {
    addTqzJob();
    fillRealJob();
    ASSERT_EQ(save(), -1);
    run("switchJobList");
    app->setEnableEvents(false);
    for (const char* s : {"wsChamferZCoords", "wsChamferXData", "wsSemitopCoords"}) {
        sheet(s).Unprotect();
        for (std::int32_t r = 7; r <= 30; ++r) sheet(s).Cells(r, 3)->setValue(Variant(r * 0.5));
        sheet(s).Range("AU7")->setValue(Variant("result"));
    }
    sheet("wsChamferZCoords").Protect();
    app->setEnableEvents(true);
    for (const char* refusing : {"wsChamferB", "wsSemitopCoords", "wsGearInput"}) {
        SCOPED_TRACE(refusing);
        sheet("wsStoredData").Select();
        const std::vector<std::string> before = workbookState(*app);
        sheet(refusing).setFailWrites(true);
        loadRow14();
        sheet(refusing).setFailWrites(false);
        ASSERT_FALSE(messages().empty());
        EXPECT_NE(messages().back().find("ID : 1 を読み込めませんでした。"), std::string::npos) << messages().back();
        EXPECT_EQ(differences(before, workbookState(*app)), std::vector<std::string>{});
        EXPECT_TRUE(app->ScreenUpdating());
        EXPECT_TRUE(app->EnableEvents());
    }
}

TEST_F(JobLoad, ATqzJobComesInAsANewJob) {
    execute(kTqzTable);
    std::string hob;
    for (const auto& [address, value] : realGear()) {
        if (std::string(address) <= "C8" && std::string(address).size() == 2) continue;  // C5 to C8
        if (!hob.empty()) hob += ",";
        hob += value.isString() ? value.stringValue() : toText(value);
    }
    execute("INSERT INTO ALL_DATA(createdDate, updateTime, productionNum, customerName, partName, partNum, comment, "
            "z, mn, Pa, beta, machine, hobGeneration) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?);",
            {Variant::date(46000.0), Variant::date(46001.5), Variant("P-1"), Variant("TQZ customer"), Variant("part"),
             Variant("N-1"), Variant("note"), Variant(30.0), Variant(3.0), Variant(20.0), Variant(15.0), Variant("M"),
             Variant(hob)});
    fillRealJob();
    ASSERT_EQ(save(), -1);
    run("switchJobList");
    loadRow14();
    EXPECT_TRUE(errors.empty());
    EXPECT_TRUE(cell("wsStoredData", "C2").isEmpty());
    EXPECT_EQ(toDate(cell("wsStoredData", "C3")), 46000.0);
    EXPECT_EQ(toDate(cell("wsStoredData", "C4")), 46001.5);
    EXPECT_EQ(toText(cell("wsStoredData", "C6")), "TQZ customer");
    EXPECT_EQ(toDouble(cell("wsGearInput", "C13")), 100.0);
    EXPECT_EQ(toText(cell("wsGearInput", "C9")), "歯直転位係数");
    EXPECT_EQ(toText(cell("wsStoredData", "G6")), "TQZデータリストを選択中");
    // The next save adds a row.
    app->dialogs().log.clear();
    EXPECT_EQ(save(), -1);
    EXPECT_EQ(messages(), std::vector<std::string>{"データベースに未登録のデータを、ID2として追加しました。"});
}

}  // namespace
}  // namespace hxk::test
