// A result stands whole or not at all, through the exports: a computed value beyond the
// Double range ends the request in its trap before any sheet changes, and a done mark
// stands only beside a whole table - a host call that fails while a table is cleared or
// written leaves the mark off. Every case ends with the workbook at rest.
#include <functional>

#include "tests/ball_semitop/ball_workbook.h"
#include "tests/support/request_end.h"

namespace hxk::test {
namespace {

const char* const kComputeDeburr = HXK_EXPORT_NAME("w6ifzwgd1n", "_a4gmitlo2xzt165@4");
const char* const kComputeBall = HXK_EXPORT_NAME("y6cqsd0g93kd", "_p2mp24fd60rz9s@4");
const char* const kRunSemitop = HXK_EXPORT_NAME("o5bzlszmgw7", "_e5q0v4k39@0");
const char* const kClearDeburrLeft = HXK_EXPORT_NAME("c4ichvqa1urkb7a", "_a0tu0svtswsk@0");
const char* const kClearBallBoth = HXK_EXPORT_NAME("g1qmlpyt5", "_u0amv06u05@0");

const std::initializer_list<const char*> kBallSheets = {"wsChamferBall", "wsChamferBallCoords", "wsChamferBallData",
                                                         "wsNcProgram"};
const std::initializer_list<const char*> kDeburrSheets = {"wsChamferB", "wsChamferBCoords", "wsChamferBData",
                                                           "wsNcProgram"};
const std::initializer_list<const char*> kSemitopSheets = {"wsSemitopGeneration", "wsSemitopTable", "wsSemitopCoords",
                                                            "wsNcProgram"};

class WholeResults : public BallWorkbook {
protected:
    void computeBall(const char* flank) { call(kComputeBall, {Variant(flank)}); }
    void computeDeburr(const char* flank) { call(kComputeDeburr, {Variant(flank)}); }
    void runSemitop() {
        sheet("wsSemitopGeneration").Select();
        call(kRunSemitop);
    }
    std::string mark(const char* address) { return toText(cell("wsNcProgram", address)); }
};

// A path row whose turn into the gear's frame leaves the Double range: the step ends in
// its trap with overflow and answers #VALUE!, as a cell would show it.
TEST_F(WholeResults, AStepWhoseResultLeavesTheDoubleRangeAnswersTheErrorValue) {
    const char* const steps[] = {"hxk::ball_semitop::deburr::rotatePathToGearFrame",
                                 "hxk::ball_semitop::side_chamfer::rotatePathToGearFrame"};
    struct Case {
        double c, x, y;
        std::int32_t error;
    };
    const Case cases[] = {
        {-45, 1.7e308, 1.7e308, kErrOverflow},  // x cos c - y sin c = 2.4e308
        {45, 1.7e308, -1.7e308, kErrOverflow},
        {45, 1.0e308, -1.0e308, 0},              // 1.41e308 still holds
    };
    TrappedErrors errors(*lib);
    for (const char* step : steps)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(step) + " " + std::to_string(c.c));
            Array path = Array::dynamic(VarType::Double, {{0, 1}, {0, 3}});
            for (std::int32_t j = 0; j <= 3; ++j) path.set({0, j}, Variant(1.0));
            path.set({1, 0}, Variant(c.c));
            path.set({1, 1}, Variant(c.x));
            path.set({1, 2}, Variant(c.y));
            const Variant result = call(step, {Variant(std::move(path))});
            EXPECT_EQ(errors.take(), c.error);
            EXPECT_EQ(result.isError(), c.error != 0);
        }
    EXPECT_TRUE(prompts().empty());
    expectAtRest(*app, kBallSheets);
}

// Each request first has a whole result with its mark; then a host call fails on the way
// through the clear or the write of that result.
TEST_F(WholeResults, AHostCallThatFailsOnTheWayLeavesTheMarkOff) {
    struct Case {
        const char* what;
        std::function<void()> before;
        std::function<void(bool)> fault;
        std::function<void()> request;
        const char* markOff;
        const char* markKept;  // the other flank, never touched: null for none
        std::initializer_list<const char*> sheets;
    };
    const Case cases[] = {
        {"side chamfer", [&] { computeBall("L"); }, [&](bool on) { series("wsChamferBall", 1).setFailLinks(on); },
         [&] { computeBall("L"); }, "H11", nullptr, kBallSheets},
        {"deburring", [&] { computeDeburr("L"); }, [&](bool on) { series("wsChamferB", 1).setFailLinks(on); },
         [&] { computeDeburr("L"); }, "H13", nullptr, kDeburrSheets},
        {"deburring, left clear", [&] { computeDeburr("L"); }, [&](bool on) { series("wsChamferB", 1).setFailLinks(on); },
         [&] { call(kClearDeburrLeft); }, "H13", nullptr, kDeburrSheets},
        {"side chamfer, both clear",
         [&] {
             computeBall("L");
             computeBall("R");
         },
         [&](bool on) { series("wsChamferBall", 1).setFailLinks(on); }, [&] { call(kClearBallBoth); }, "H11", "H12",
         kBallSheets},
        {"semi-top, a table sheet that refuses writes", [&] { runSemitop(); },
         [&](bool on) { sheet("wsSemitopTable").setFailWrites(on); }, [&] { runSemitop(); }, "H15", nullptr, kSemitopSheets},
    };
    TrappedErrors errors(*lib);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.before();
        ASSERT_EQ(errors.take(), 0);
        ASSERT_EQ(mark(c.markOff), "済");
        app->dialogs().log.clear();
        c.fault(true);
        c.request();
        c.fault(false);
        EXPECT_EQ(errors.take(), kErrHost);
        EXPECT_EQ(mark(c.markOff), "");
        if (c.markKept) { EXPECT_EQ(mark(c.markKept), "済"); }
        expectAtRest(*app, c.sheets);
    }
}

}  // namespace
}  // namespace hxk::test
