// Joining coordinate tables into the tool path and its checks, through the planning's
// exports: the approach row, lifts and direct joins, the meeting tolerance, the NC control
// axes decided on the second point, flank labels, tool tilt, and the refusal of a table
// without points.
#include <gtest/gtest.h>

#include "tests/planning/planning_workbook.h"

namespace hxk::test {
namespace {

// The prompts are compared as whole strings, line breaks included, so a test proves which check
// refused the path and not merely that one did.
const std::string kAxesMessage =
    "NC制御軸の設定か加工座標に問題があります。\r\n見直してから、再度NCプログラムの作成を行ってください。\r\n処理を中止します。";
const std::string kMeetMessage =
    "同一工程で加工を行うのに始点と終点の座標が異なります。\r\n見直してから、再度NCプログラムの作成を行ってください。\r\n処理を中止します。";
const std::string kTwoAxesMessage =
    "同一工程で加工を行うのにNC制御軸の設定が異なります。\r\n見直してから、再度NCプログラムの作成を行ってください。\r\n処理を中止します。";
const std::string kTiltMessage =
    "「同一工具で加工するのに工具傾け角が違います。\r\n工具傾け角を見直してから、再度NCプログラムの作成を行ってください。\r\n処理を中止します。";

// Tables on the three kinds of axes: C-Y-(X), C-X (Y 0) and X-Y (C 0).
const std::vector<Point> kCxyLeft = {{5, 2, 50, 1}, {4, 1.5, 49, 2}, {3, 1, 48, 3}};
// The first point here (C -3, Z 3.5) lies far from the last one of kCxyLeft (C 3, Z 3). The pair
// therefore serves wherever a test needs tables that do not meet, either to get a lift or to be
// refused.
const std::vector<Point> kCxyRight = {{-3, -1, 48, 3.5}, {-4, -1.5, 49, 2}, {-5, -2, 50, 1}};
const std::vector<Point> kXyLeft = {{0, -5, 50, 1}, {0, -4, 49, 2}, {0, -3, 48, 3}};
const std::vector<Point> kXyRight = {{0, 3, 48, 3}, {0, 4, 49, 2}, {0, 5, 50, 1}};
const std::vector<Point> kCxLeft = {{5, 0, 50, 1}, {4, 0, 49, 2}, {3, 0, 48, 3}};

// Wraps the exports that take coordinate tables, so a test can state its points as plain numbers.
// Arguments go through a local vector because the call writes by-reference results back into it.
class PathJoining : public PlanningWorkbook {
protected:
    // The label "L" or "R" is put on every row as given, while "LR" makes the export choose the
    // flank for each point.
    Variant single(const std::vector<Point>& t, const char* label) {
        std::vector<Variant> args{coordinateTable(t), Variant(label)};
        return call("buildSingleTablePath", args);
    }
    // Code and mode together decide what happens between the tables. In these tests code 5 with
    // "Z" lifts on C-Y-(X) and X-Y but demands a common point on C-X, codes 4 and 6 with "Z"
    // demand one on C-Y-(X), and "B" accepts both situations.
    Variant join(const std::vector<Point>& a, const std::vector<Point>& b, std::int16_t code, const char* mode) {
        std::vector<Variant> args{coordinateTable(a), coordinateTable(b), Variant(code), Variant(mode)};
        return call("joinTwoTables", args);
    }
    std::string axes(const std::vector<Point>& t) {
        std::vector<Variant> args{coordinateTable(t)};
        return toText(call("detectNcAxes", args));
    }
    // The rows of a path must start with the approach to the first table point.
    // A failed check stays raised until the next process row's analysis clears it, as the
    // writer runs one: a valid left table of the radial approach analysed.
    void clearPathError() {
        // Kind 3 with code 1 reads its left table from column 2 of this sheet, so the points must
        // be in place before the analysis runs.
        putTable("wsChamferXCoords", 2, 0, kCxyLeft);
        Array row = Array::dynamic(VarType::Variant, {{1, 1}, {1, 8}});
        row.set({1, 1}, Variant(std::int16_t{3}));
        row.set({1, 2}, Variant(std::int16_t{1}));
        std::vector<Variant> args{Variant(std::int16_t{1}), Variant(row), Variant(), newDictionary(),
                                  Variant(std::int16_t{0})};
        // The fifth argument is the abort flag, passed in as 0; finding it still 0 shows that the
        // row passed its checks. A failing ASSERT leaves just this helper, and the calling test
        // goes on.
        call("analyzeProcessPath", args);
        ASSERT_EQ(toDouble(args[4]), 0);
        // Callers compare the complete list of prompts, so messages from before this point must
        // not be counted with theirs.
        forgetPrompts();
    }
    // An approach row carries the point's C, Y and X, but holds -999999 in place of its Z and has
    // motion 0. The same form is used for the rapid rows of a lift.
    static void expectApproach(const PathRow& r, const Point& p) {
        EXPECT_EQ(r.c, p[0]);
        EXPECT_EQ(r.y, p[1]);
        EXPECT_EQ(r.x, p[2]);
        EXPECT_EQ(r.z, -999999);
        EXPECT_EQ(r.motion, 0);
    }
    // The comparison is exact: a feed row must carry the table's four values unchanged, with
    // motion 1.
    static void expectFeed(const PathRow& r, const Point& p) {
        EXPECT_EQ((std::array<double, 4>{r.c, r.y, r.x, r.z}), p);
        EXPECT_EQ(r.motion, 1);
    }
};

TEST_F(PathJoining, OneTableIsTheApproachAndOneFeedRowPerPoint) {
    const auto rows = pathRows(single(kCxyLeft, "L"));
    ASSERT_EQ(rows.size(), kCxyLeft.size() + 1);
    expectApproach(rows[0], kCxyLeft[0]);
    for (std::size_t i = 0; i < kCxyLeft.size(); ++i) expectFeed(rows[i + 1], kCxyLeft[i]);
    for (const PathRow& r : rows) EXPECT_EQ(r.flank, "L");
    for (const PathRow& r : pathRows(single(kCxyRight, "R"))) EXPECT_EQ(r.flank, "R");
    EXPECT_TRUE(prompts().empty());
}

TEST_F(PathJoining, TheRootSideIsLabelledBySignOfCOrOfY) {
    // C = 0 counts as the left flank on C axes; Y = 0 as the right flank on X-Y.
    const std::vector<Point> cxy = {{0.5, 1, 50, 1}, {0.2, 1, 50, 1}, {0, 1, 50, 1}, {-0.3, 1, 50, 1}};
    std::vector<std::string> flanks;
    for (const PathRow& r : pathRows(single(cxy, "LR"))) flanks.push_back(r.flank);
    // Four points give five labels because the approach row comes first and takes the flank of the
    // first point. Here C 0.5, 0.2, 0 and -0.3 give L, L, L, R after the approach's L.
    EXPECT_EQ(flanks, (std::vector<std::string>{"L", "L", "L", "L", "R"}));
    // The second point has C 0 and Y -2, which selects X-Y and so makes the sign of Y decide.
    // Negative Y is left here, whereas negative C is right on the C axes.
    const std::vector<Point> xy = {{0, -1, 50, 1}, {0, -2, 50, 1}, {0, 0, 50, 1}, {0, 2, 50, 1}};
    flanks.clear();
    for (const PathRow& r : pathRows(single(xy, "LR"))) flanks.push_back(r.flank);
    EXPECT_EQ(flanks, (std::vector<std::string>{"L", "L", "L", "R", "R"}));
}

TEST_F(PathJoining, AxialBothFlanksLiftOnCxyAndXyWithoutComparingEndAndStart) {
    struct Case {
        const std::vector<Point>& left;
        const std::vector<Point>& right;
    };
    for (const Case& c : {Case{kCxyLeft, kCxyRight}, Case{kXyLeft, kXyRight}}) {
        const auto rows = pathRows(join(c.left, c.right, 5, "Z"));
        // With three points on each side this is 1 + 3 + 3 + 2 = 9 rows: the approach, the left
        // feeds, the three rows of the lift and the remaining right points.
        ASSERT_EQ(rows.size(), 1 + c.left.size() + 3 + c.right.size() - 1);
        expectApproach(rows[0], c.left[0]);
        // Index 4 for three left points. Row 4 retracts at the last left point, row 5 moves
        // rapidly to the first right point and row 6 feeds down to it, so the loop below starts
        // with the second right point.
        const std::size_t lift = 1 + c.left.size();
        expectApproach(rows[lift], c.left.back());
        expectApproach(rows[lift + 1], c.right[0]);
        EXPECT_EQ(rows[lift + 1].flank, "R");
        expectFeed(rows[lift + 2], c.right[0]);
        EXPECT_EQ(rows[lift + 2].flank, "R");
        for (std::size_t i = 1; i < c.right.size(); ++i) expectFeed(rows[lift + 2 + i], c.right[i]);
    }
    EXPECT_TRUE(prompts().empty());
}

TEST_F(PathJoining, AxialBothFlanksOnCxMustMeetWithinOneTenThousandth) {
    struct Case {
        double offset;
        int column;
        bool meets;
    };
    // The offsets lie on either side of 0.0001 in both directions, avoiding the limit itself,
    // where rounding of the sum could tip the result. Columns 0, 2 and 3 are C, X and Z.
    const Case cases[] = {{0.00009, 0, true}, {0.00011, 0, false}, {-0.00009, 2, true}, {-0.00011, 2, false},
                          {0.00009, 3, true}, {0.00011, 3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "offset " << c.offset << " in column " << c.column);
        // A refused case leaves the error raised, and the case after it would start with that
        // error and with the old prompt in the log.
        clearPathError();
        std::vector<Point> right = {kCxLeft.back(), {2, 0, 47, 4}, {1, 0, 46, 5}};
        // One coordinate of the shared point is moved, so the outcome depends on that column
        // alone.
        right[0][static_cast<std::size_t>(c.column)] += c.offset;
        const Variant path = join(kCxLeft, right, 5, "Z");
        if (c.meets) {
            const auto rows = pathRows(path);
            // 1 + 3 + 3 - 1 = 6 rows: the right table's first point is dropped, and the path keeps
            // the left table's coordinates for the meeting point.
            ASSERT_EQ(rows.size(), 1 + kCxLeft.size() + right.size() - 1);
            expectFeed(rows[kCxLeft.size()], kCxLeft.back());  // the meeting point once
            expectFeed(rows[kCxLeft.size() + 1], right[1]);
            EXPECT_TRUE(prompts().empty());
        } else {
            EXPECT_TRUE(isFailurePath(path));
            EXPECT_EQ(prompts(), (std::vector<std::string>{kMeetMessage}));
        }
    }
}

TEST_F(PathJoining, DeburringTablesThatMeetGetOneFeedRowElseALift) {
    std::vector<Point> meeting = kCxyRight;
    meeting[0] = kCxyLeft.back();
    auto rows = pathRows(join(kCxyLeft, meeting, 5, "B"));
    ASSERT_EQ(rows.size(), 1 + kCxyLeft.size() + 1 + meeting.size() - 1);
    expectFeed(rows[kCxyLeft.size()], kCxyLeft.back());
    expectFeed(rows[kCxyLeft.size() + 1], meeting[0]);  // a zero-length move
    // The repeated point has C 3, which would be left by sign; in this mode the label follows the
    // table the row came from.
    EXPECT_EQ(rows[kCxyLeft.size() + 1].flank, "R");

    // The same gap from C 3 to C -3 that codes 4 and 6 refuse in mode "Z" gives the three-row lift
    // here, without a prompt.
    rows = pathRows(join(kCxyLeft, kCxyRight, 10, "B"));
    ASSERT_EQ(rows.size(), 1 + kCxyLeft.size() + 3 + kCxyRight.size() - 1);
    EXPECT_EQ(rows[kCxyLeft.size() + 1].motion, 0);
    EXPECT_EQ(rows[kCxyLeft.size() + 2].motion, 0);
    EXPECT_TRUE(prompts().empty());
}

TEST_F(PathJoining, OneToolOnLeftAndRootOrRootAndRightNeedsTablesThatMeet) {
    std::vector<Point> root = {kCxyLeft.back(), {1, 0.5, 47, 4}, {-1, -0.5, 47, 4}};
    for (std::int16_t code : {std::int16_t{4}, std::int16_t{6}}) {
        clearPathError();
        const auto rows = pathRows(join(kCxyLeft, root, code, "Z"));
        ASSERT_EQ(rows.size(), 1 + kCxyLeft.size() + root.size() - 1);
        EXPECT_EQ(rows.back().flank, "R");  // by the sign of C
        EXPECT_TRUE(prompts().empty());
        // The refusal comes last in each round because it leaves the error raised; clearPathError
        // at the top of the next round removes it.
        EXPECT_TRUE(isFailurePath(join(kCxyLeft, kCxyRight, code, "Z")));
        EXPECT_EQ(prompts(), (std::vector<std::string>{kMeetMessage}));
    }
}

TEST_F(PathJoining, TablesOnDifferentAxesAreRefused) {
    // These tables do not meet either, yet the single prompt expected is the one about the axes.
    EXPECT_TRUE(isFailurePath(join(kCxyLeft, kXyRight, 5, "Z")));
    EXPECT_EQ(prompts(), (std::vector<std::string>{kTwoAxesMessage}));
}

TEST_F(PathJoining, AxesAreDecidedOnTheSecondPointAndEveryPointOffThemIsReported) {
    EXPECT_EQ(axes(kCxyLeft), "CXY");
    EXPECT_EQ(axes(kCxLeft), "CX");
    EXPECT_EQ(axes(kXyLeft), "XY");
    EXPECT_TRUE(prompts().empty());
    // A first point with C = 0.5 and a second with C = 0: X-Y, and the first point is off.
    EXPECT_EQ(axes({{0.5, -5, 50, 1}, {0, -4, 49, 2}, {0, -3, 48, 3}}), "XY");
    // The axes are still answered when a point is off them, so the prompt is what reveals the
    // problem, not the returned text.
    EXPECT_EQ(prompts(), (std::vector<std::string>{kAxesMessage}));
    // Five points with a bad C give five messages.
    forgetPrompts();
    // The second point (C 0, Y 1) selects X-Y and is itself in order. The other five are off,
    // including the last, since C 0.00001 already counts as different from zero.
    EXPECT_EQ(axes({{1, 1, 50, 1}, {0, 1, 50, 1}, {2, 1, 50, 1}, {3, 1, 50, 1}, {4, 1, 50, 1}, {0.00001, 1, 50, 1}}), "XY");
    EXPECT_EQ(prompts().size(), 5u);
    // C and Y both zero on the second point: C-X, and every point must have both near zero.
    forgetPrompts();
    EXPECT_EQ(axes({{0, 0, 50, 1}, {0, 0, 49, 2}, {0, 0.00002, 48, 3}}), "CX");
    EXPECT_EQ(prompts().size(), 1u);
}

TEST_F(PathJoining, ATableWithoutPointsIsRefusedAndOnePointDecidesOnItself) {
    // An empty list becomes an array without dimensions, so there is no second point and no first
    // one to decide the axes.
    EXPECT_TRUE(isFailurePath(single({}, "L")));
    EXPECT_EQ(prompts(), (std::vector<std::string>{kAxesMessage}));
    clearPathError();
    EXPECT_EQ(axes({{0, 0, 50, 1}}), "CX");
    EXPECT_EQ(axes({{3, 0, 50, 1}}), "CX");
    EXPECT_EQ(axes({{3, 2, 50, 1}}), "CXY");
    const auto rows = pathRows(single({{3, 2, 50, 1}}, "R"));
    EXPECT_EQ(rows.size(), 2u);
    EXPECT_TRUE(prompts().empty());
}

TEST_F(PathJoining, FlankOfPointFollowsTheAxes) {
    const Variant t = coordinateTable({{0, 0, 50, 1}, {-1, -1, 50, 1}});
    struct Case {
        std::int16_t point;
        const char* axes;
        const char* flank;
    };
    // Point numbers start at 1: point 1 has C and Y 0, point 2 has both at -1. The pairs show that
    // zero and negative values swap flanks between the C axes and X-Y, and that axes text in lower
    // case or empty gives no flank.
    const Case cases[] = {{1, "CXY", "L"}, {2, "CXY", "R"}, {1, "CX", "L"}, {2, "CX", "R"},
                          {1, "XY", "R"}, {2, "XY", "L"}, {1, "cxy", ""}, {1, "", ""}};
    for (const Case& c : cases) {
        std::vector<Variant> args{t, Variant(c.point), Variant(c.axes)};
        EXPECT_EQ(toText(call("flankOfPoint", args)), c.flank) << c.point << " " << c.axes;
    }
}

TEST_F(PathJoining, ToolTiltsMustBeExactlyEqual) {
    std::vector<Variant> args{Variant(30.0), Variant(30.0)};
    EXPECT_EQ(toDouble(call("checkSameToolTilt", args)), 30.0);
    EXPECT_TRUE(prompts().empty());
    args = {Variant(30.0), Variant(30.0000001)};
    // The first tilt is returned even when the two differ, so the result alone does not show the
    // mismatch.
    EXPECT_EQ(toDouble(call("checkSameToolTilt", args)), 30.0);
    EXPECT_EQ(prompts(), (std::vector<std::string>{kTiltMessage}));
}

TEST_F(PathJoining, SmallerOfTwoAndLargestZPerFlank) {
    std::vector<Variant> args{Variant(2.0), Variant(1.5)};
    EXPECT_EQ(toDouble(call("minOfTwo", args)), 1.5);
    args = {Variant(-1.0), Variant(1.5)};
    EXPECT_EQ(toDouble(call("minOfTwo", args)), -1.0);

    // Rapid rows (Z -999999) never raise a value; a flank without rows keeps its start.
    const Variant path = single(kCxyLeft, "L");
    // The first two arguments are running maxima for left and right, updated in place. Feed Z
    // values 1, 2 and 3 raise the left one to 3.
    args = {Variant(-999999.0), Variant(-999999.0), path};
    call("findMaxZPerFlank", args);
    EXPECT_EQ(toDouble(args[0]), 3.0);
    EXPECT_EQ(toDouble(args[1]), -999999.0);
}

TEST_F(PathJoining, AFaultAnswersValueError) {
    // A coordinate that is no number cannot decide the axes.
    Array t = coordinateTable(kCxyLeft).arrayValue();
    // Row 2, column 1 is the C of the second point, the value the choice of axes rests on. The
    // fault comes back as an error value in the result.
    t.set({2, 1}, Variant("C"));
    std::vector<Variant> args{Variant(t)};
    const Variant result = call("detectNcAxes", args);
    ASSERT_TRUE(result.isError());
    EXPECT_EQ(result.errorCode(), kErrorValue);
}

}  // namespace
}  // namespace hxk::test
