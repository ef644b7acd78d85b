// The semi-top tip chamfer through its exports: the checks at their limits, the one point
// row with its mirror for each tool orientation, the tables of the chart, and a failed
// check that leaves the previous results.
#include "tests/ball_semitop/ball_workbook.h"

namespace hxk::test {
namespace {

const char* const kCompute = HXK_EXPORT_NAME("u4q8subz9qrt6", "_o4a804qj4o598yu@16");
const char* const kReverse = HXK_EXPORT_NAME("l4c2u5ywo", "_y3mqx0w1ort@0");

class Semitop : public BallWorkbook {
protected:
    void compute(std::int16_t orientation = 0) {
        std::vector<Variant> args = {Variant(std::int16_t{3}), Variant(std::int16_t{2}), Variant(std::int16_t{2}),
                                     Variant(orientation)};
        call(kCompute, args);
    }
    std::vector<double> point() { return readRows("wsSemitopCoords", 8, 2, 8, 7)[0]; }
    // The root diameter that the hob of wsGearInput generates on the gear without profile
    // shift, from the library's own hob model.
    double rootDiameter() {
        Variant hob(ObjectRef(app->newInstance(13)));
        call(HXK_EXPORT_NAME("m1jirq1luydxb", "_o5k034wtzy52@4"), {hob});
        call("hxk::tools::HobModel::setModule", {hob, 2.0});
        call("hxk::tools::HobModel::setPressureAngle", {hob, 20.0});
        call("hxk::tools::HobModel::setAddendum", {hob, 2.5});
        call("hxk::tools::HobModel::setToothThickness", {hob, 3.14159265358979});
        std::vector<Variant> args = {hob, 30.0, 15.0, 0.0};
        return toDouble(call("hxk::tools::HobModel::generatedRootDiameter", args));
    }
};

TEST_F(Semitop, OneRunWritesOnePointWithItsMirrorAndTheChartTables) {
    set("wsSemitopCoords", "B9", 5.0);  // an older, longer result
    compute(0);
    EXPECT_TRUE(prompts().empty());
    const auto p = point();
    EXPECT_EQ(p[3], -p[0]);
    EXPECT_EQ(p[4], -p[1]);
    EXPECT_EQ(p[5], p[2]);
    EXPECT_EQ(num("wsSemitopCoords", "B5"), 0.0);
    EXPECT_TRUE(cell("wsSemitopCoords", "B9").isEmpty());
    // The tool point lies the used length below the tip circle's height: inside the outside circle.
    EXPECT_LT(std::hypot(p[1], p[2]), 66.117 / 2);
    // The generating circle, 0 to 270 degrees.
    EXPECT_NEAR(num("wsSemitopTable", "O7"), 32.0, 1e-12);
    EXPECT_NEAR(num("wsSemitopTable", "P7"), 0.0, 1e-12);
    EXPECT_NEAR(num("wsSemitopTable", "P277"), -32.0, 1e-12);
    EXPECT_TRUE(cell("wsSemitopTable", "O278").isEmpty());
    // The outlines' mirrors.
    const std::int32_t m = lastRow("wsSemitopTable", 2, 7) - 6;
    ASSERT_GT(m, 10);
    for (const auto& r : readRows("wsSemitopTable", 7, 2, 6 + m, 14)) {
        EXPECT_EQ(r[4], p[0]);       // the NC angle
        EXPECT_EQ(r[7], -r[5]);      // projected outline
        EXPECT_EQ(r[8], r[6]);
        EXPECT_EQ(r[11], -r[9]);     // tilted outline
        EXPECT_EQ(r[12], r[10]);
    }
    EXPECT_EQ(toText(cell("wsNcProgram", "H15")), "済");
    for (const char* s : {"wsSemitopGeneration", "wsSemitopTable", "wsSemitopCoords"})
        EXPECT_TRUE(sheet(s).ProtectContents()) << s;
    EXPECT_TRUE(app->ScreenUpdating());
    EXPECT_TRUE(app->EnableEvents());
    EXPECT_EQ(app->activeSheet()->CodeName(), "wsSemitopGeneration");
}

TEST_F(Semitop, NinetyDegreesMirrorsAcrossTheOtherAxisAndOtherOrientationsLeaveZeros) {
    compute(0);
    const auto at0 = point();
    compute(90);
    const auto p = point();
    // Turned by 90 degrees, the angle taken off by the orientation.
    EXPECT_NEAR(p[0], at0[0] - 90, 1e-9);
    EXPECT_NEAR(p[1], -at0[2], 1e-9);
    EXPECT_NEAR(p[2], at0[1], 1e-9);
    EXPECT_EQ(p[3], -180 - p[0]);
    EXPECT_EQ(p[4], p[1]);
    EXPECT_EQ(p[5], -p[2]);
    const std::int32_t m = lastRow("wsSemitopTable", 2, 7) - 6;
    for (const auto& r : readRows("wsSemitopTable", 7, 2, 6 + m, 14)) {
        EXPECT_EQ(r[7], r[5]);   // the projected outline mirrored across the x axis
        EXPECT_EQ(r[8], -r[6]);
        EXPECT_EQ(r[11], -r[9]);  // the tilted outline as for every orientation
    }
    compute(45);
    const auto q = point();
    EXPECT_EQ(q[3], 0.0);
    EXPECT_EQ(q[4], 0.0);
    EXPECT_EQ(q[5], 0.0);
    EXPECT_EQ(num("wsSemitopTable", "I7"), 0.0);
    EXPECT_EQ(num("wsSemitopTable", "J7"), 0.0);
}

struct Limit {
    const char* cell;
    double value;
    const char* message;  // null: passes
};

TEST_F(Semitop, TheChecksAtTheirLimits) {
    set("wsSemitopGeneration", "C15", 0.0);  // no allowance: the profile shift stays 0
    const std::vector<Limit> cases = {
        {"C18", 66.117, nullptr},
        {"C18", 66.2, "面取り発生径が外径より大きいです。\r\n計算を中止します。"},
        {"C18", rootDiameter(), "面取り発生径が歯底径より小さいです。\r\n計算を中止します。"},
        {"C19", 20.0, "面取り圧力角がホブ圧力角より小さいです。\r\n計算を中止します。"},
        {"C20", 3.0, nullptr},
        {"C20", 3.01, "工具の使用長さが長すぎます\r\n歯先面取の描画を中止します。"},
    };
    for (const Limit& c : cases) {
        SCOPED_TRACE(std::string(c.cell) + " " + std::to_string(c.value));
        compute(0);
        const auto before = point();
        const Variant kept = cell("wsSemitopGeneration", c.cell);
        set("wsSemitopGeneration", c.cell, c.value);
        app->dialogs().log.clear();
        app->setScreenUpdating(true);
        compute(0);
        if (c.message) {
            EXPECT_EQ(prompts(), std::vector<std::string>{c.message});
            EXPECT_EQ(point(), before);
        } else {
            EXPECT_TRUE(prompts().empty());
        }
        EXPECT_EQ(toText(cell("wsNcProgram", "H15")), "済");
        EXPECT_TRUE(sheet("wsSemitopCoords").ProtectContents());
        EXPECT_TRUE(app->EnableEvents());
        set("wsSemitopGeneration", c.cell, kept);
    }
}

TEST_F(Semitop, AFailingWriteLeavesEventsOnAndTheSheetsProtected) {
    // A table column so far right that the table would leave the sheet: the host refuses
    // the write after events and screen updating were switched off.
    std::vector<Variant> args = {Variant(std::int16_t{3}), Variant(std::int16_t{16380}), Variant(std::int16_t{2}),
                                 Variant(std::int16_t{0})};
    call(kCompute, args);
    EXPECT_TRUE(app->EnableEvents());
    EXPECT_TRUE(app->ScreenUpdating());
    for (const char* s : {"wsSemitopGeneration", "wsSemitopTable", "wsSemitopCoords"})
        EXPECT_TRUE(sheet(s).ProtectContents()) << s;
    EXPECT_TRUE(cell("wsNcProgram", "H15").isEmpty());
}

TEST_F(Semitop, ReversingTheOneRowResultChangesNothing) {
    compute(0);
    const auto p = point();
    call(kReverse);
    compute(0);
    EXPECT_EQ(point(), p);
}

}  // namespace
}  // namespace hxk::test
