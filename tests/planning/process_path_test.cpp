// The tool path of a process row as the writer obtains it: tables loaded from the
// coordinate sheets, joined and checked, the path summary, and the abort flag. The feed
// rows, the smallest radius and the largest Z per flank are checked against brute-force
// recomputations from the sheet's own points.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "platform/host/dictionary.h"
#include "tests/planning/planning_workbook.h"

namespace hxk::test {
namespace {

struct Analysis {
    Variant path;
    Ref<host::Dictionary> summary;
    std::int16_t abortFlag;
};

class ProcessPath : public PlanningWorkbook {
protected:
    Analysis analyze(std::int16_t kind, std::int16_t code, std::int16_t abortFlag = 0) {
        Array table = Array::dynamic(VarType::Variant, {{1, 2}, {1, 8}});
        table.set({2, 1}, Variant(kind));
        table.set({2, 2}, Variant(code));
        Variant summary = newDictionary();
        std::vector<Variant> args{Variant(std::int16_t{2}), Variant(table), Variant(), summary, Variant(abortFlag)};
        call("analyzeProcessPath", args);
        return {args[2], host::as<host::Dictionary>(summary), toInteger(args[4])};
    }
    static double entry(const Analysis& a, const char* key) { return toDouble(a.summary->Item(Variant(key))); }
    static std::vector<std::string> keys(const Analysis& a) {
        std::vector<std::string> k;
        const Variant all = a.summary->Keys();
        for (const Variant& v : all.arrayValue().elements()) k.push_back(toText(v));
        return k;
    }
};

// Brute force over the points of tables: the smallest sqrt(Y^2 + X^2).
double smallestRadius(const std::vector<std::vector<Point>>& tables) {
    double m = 1e300;
    for (const auto& t : tables)
        for (const Point& p : t) m = std::min(m, std::sqrt(p[1] * p[1] + p[2] * p[2]));
    return m;
}
double largestZ(const std::vector<PathRow>& rows, const std::string& flank) {
    double z = -999999;
    for (const PathRow& r : rows)
        if (r.flank == flank && r.z != -999999) z = std::max(z, r.z);
    return z;
}
// The feed rows of a path must be the tables' points in order, each once, a point where
// one table meets the next counted once.
std::vector<Point> expectedFeeds(const std::vector<std::vector<Point>>& tables) {
    std::vector<Point> feeds;
    for (const auto& t : tables)
        for (std::size_t i = 0; i < t.size(); ++i)
            if (!(i == 0 && !feeds.empty() && feeds.back() == t[0])) feeds.push_back(t[i]);
    return feeds;
}
std::vector<Point> feedsOf(const std::vector<PathRow>& rows) {
    std::vector<Point> feeds;
    for (const PathRow& r : rows)
        if (r.motion == 1) feeds.push_back({r.c, r.y, r.x, r.z});
    return feeds;
}

// Tables of the axial approach on C-Y-(X) that run into each other: the left flank at
// positive C, the root side across C = 0, the right flank at negative C.
struct AxialTables {
    std::vector<Point> left, root, right;
};
AxialTables axialTables(std::mt19937& random) {
    std::uniform_real_distribution<double> r(40, 60), z(-5, 5), y(0.5, 3);
    std::uniform_int_distribution<int> n(2, 12);
    AxialTables t;
    const int nl = n(random), nr = n(random), nm = n(random);
    for (int i = 0; i < nl; ++i) t.left.push_back({10.0 - i * 0.5, y(random), r(random), z(random)});
    t.root.push_back(t.left.back());
    for (int i = 1; i < nm; ++i) t.root.push_back({t.left.back()[0] - i * (t.left.back()[0] + 3) / (nm - 1), y(random), r(random), z(random)});
    t.right.push_back(t.root.back());
    for (int i = 1; i < nr; ++i) t.right.push_back({t.root.back()[0] - i * 0.5, -y(random), r(random), z(random)});
    return t;
}

TEST_F(ProcessPath, AllThreeAxialTablesJoinIntoOnePathWhoseSummaryIsTheBruteForceOne) {
    std::mt19937 random(12);
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE(round);
        const AxialTables t = axialTables(random);
        for (std::int32_t column : {2, 6, 10})
            for (std::int32_t row = 5; row < 40; ++row) put("wsChamferZCoords", row, column, Variant());
        putTable("wsChamferZCoords", 2, 30, t.left);
        putTable("wsChamferZCoords", 6, 30, t.root);
        putTable("wsChamferZCoords", 10, 30, t.right);

        const Analysis a = analyze(2, 7);
        EXPECT_EQ(a.abortFlag, 0);
        EXPECT_TRUE(prompts().empty());
        const auto rows = pathRows(a.path);
        EXPECT_EQ(feedsOf(rows), expectedFeeds({t.left, t.root, t.right}));
        EXPECT_EQ(rows.size(), 1 + expectedFeeds({t.left, t.root, t.right}).size());
        for (std::size_t i = rows.size() - (t.right.size() - 1); i < rows.size(); ++i) EXPECT_EQ(rows[i].flank, "R");

        EXPECT_EQ(keys(a), (std::vector<std::string>{"theta", "minR", "zMaxL", "zMaxR"}));
        EXPECT_EQ(entry(a, "theta"), 30);
        EXPECT_EQ(entry(a, "minR"), smallestRadius({t.left, t.root, t.right}));
        EXPECT_EQ(entry(a, "zMaxL"), largestZ(rows, "L"));
        EXPECT_EQ(entry(a, "zMaxR"), largestZ(rows, "R"));
    }
}

TEST_F(ProcessPath, EveryCodeLoadsItsOwnTables) {
    // Distinct tables on every sheet; each code's path must hold exactly its tables' points.
    const std::vector<Point> l = {{5, 2, 50, 1}, {4, 1.5, 49, 2}};
    const std::vector<Point> m = {{4, 1.5, 49, 2}, {-4, -1.5, 49, 2.5}};
    const std::vector<Point> r = {{-4, -1.5, 49, 2.5}, {-5, -2, 50, 1}};
    for (const char* s : {"wsChamferZCoords", "wsChamferXCoords", "wsChamferBallCoords", "wsChamferBCoords"}) {
        putTable(s, 2, 20, l);
        putTable(s, 6, 20, std::string(s) == "wsChamferZCoords" ? m : r);
    }
    putTable("wsChamferZCoords", 10, 20, r);
    struct Case {
        std::int16_t kind, code;
        std::vector<std::vector<Point>> tables;
    };
    const Case cases[] = {
        {2, 1, {l}}, {2, 2, {m}}, {2, 3, {r}}, {2, 4, {l, m}}, {2, 6, {m, r}}, {2, 7, {l, m, r}},
        {3, 1, {l}}, {3, 8, {l}}, {3, 3, {r}}, {3, 9, {r}}, {4, 1, {l}}, {4, 9, {r}},
        {5, 8, {l}}, {5, 3, {r}}, {5, 10, {l, r}}, {5, 5, {l, r}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " code " << c.code);
        const Analysis a = analyze(c.kind, c.code);
        EXPECT_EQ(a.abortFlag, 0);
        EXPECT_EQ(feedsOf(pathRows(a.path)), expectedFeeds(c.tables));
        EXPECT_EQ(entry(a, "minR"), smallestRadius(c.tables));
    }
    EXPECT_TRUE(prompts().empty());
}

TEST_F(ProcessPath, ALeftFlankPathHasNoRightZ) {
    putTable("wsChamferXCoords", 2, 12.5, {{5, 2, 50, 1}, {4, 1.5, 49, 7}, {3, 1, 48, 3}});
    const Analysis a = analyze(3, 1);
    EXPECT_EQ(entry(a, "theta"), 12.5);
    EXPECT_EQ(entry(a, "zMaxL"), 7);
    EXPECT_EQ(entry(a, "zMaxR"), -999999);
}

TEST_F(ProcessPath, AFailedCheckSetsTheAbortFlagAndStillRefillsTheSummary) {
    putTable("wsChamferBCoords", 2, 30, {{5, 2, 50, 1}, {4, 1.5, 49, 2}});
    putTable("wsChamferBCoords", 6, 30.0000001, {{-4, -1.5, 49, 2}, {-5, -2, 50, 1}});
    Array table = Array::dynamic(VarType::Variant, {{1, 1}, {1, 8}});
    table.set({1, 1}, Variant(std::int16_t{5}));
    table.set({1, 2}, Variant(std::int16_t{5}));
    Variant summary = newDictionary();
    host::as<host::Dictionary>(summary)->Add(Variant("earlier"), Variant(1.0));
    std::vector<Variant> args{Variant(std::int16_t{1}), Variant(table), Variant(), summary, Variant(std::int16_t{0})};
    call("analyzeProcessPath", args);
    EXPECT_EQ(toInteger(args[4]), -1);
    EXPECT_EQ(prompts().size(), 1u);
    const Analysis a{args[2], host::as<host::Dictionary>(summary), -1};
    EXPECT_EQ(keys(a), (std::vector<std::string>{"theta", "minR", "zMaxL", "zMaxR"}));

    // The next row starts clean; a successful row leaves the caller's flag as it was.
    putTable("wsChamferBCoords", 6, 30, {{-4, -1.5, 49, 2}, {-5, -2, 50, 1}});
    EXPECT_EQ(analyze(5, 5).abortFlag, 0);
    EXPECT_EQ(analyze(5, 5, -1).abortFlag, -1);
}

TEST_F(ProcessPath, ATableWithoutPointsFailsWithTheAxesMessage) {
    // Only the tilt cell: the computation never wrote its points.
    put("wsChamferBallCoords", "F5", Variant(10.0));
    const Analysis a = analyze(4, 3);
    EXPECT_EQ(a.abortFlag, -1);
    EXPECT_EQ(prompts(), (std::vector<std::string>{
                             "NC制御軸の設定か加工座標に問題があります。\r\n見直してから、再度NCプログラムの作成を行ってください。\r\n処理を中止します。"}));

    // The right table of all three axial tables is appended without an axes check of its own.
    forgetPrompts();
    putTable("wsChamferZCoords", 2, 30, {{5, 2, 50, 1}, {4, 1.5, 49, 2}});
    putTable("wsChamferZCoords", 6, 30, {{4, 1.5, 49, 2}, {-4, -1.5, 49, 2}});
    put("wsChamferZCoords", "J5", Variant(30.0));
    EXPECT_EQ(analyze(2, 7).abortFlag, -1);
    EXPECT_EQ(prompts().size(), 1u);
}

TEST_F(ProcessPath, EmptyCellsCountAsZeroAndTextIsRefusedBeforeAnyJoining) {
    put("wsChamferXCoords", "B8", Variant(5.0));
    put("wsChamferXCoords", "C8", Variant(2.0));
    put("wsChamferXCoords", "B9", Variant(4.0));
    put("wsChamferXCoords", "C9", Variant(1.0));
    put("wsChamferXCoords", "D9", Variant(3.0));
    const Analysis a = analyze(3, 1);
    EXPECT_EQ(a.abortFlag, 0);
    EXPECT_EQ(entry(a, "theta"), 0);                // an empty tilt cell
    EXPECT_EQ(entry(a, "minR"), 2);                 // point 1 has no X
    EXPECT_TRUE(prompts().empty());
    put("wsChamferXCoords", "D8", Variant("abc"));  // not a number: the row is refused, alone
    const Analysis b = analyze(3, 1);
    EXPECT_EQ(b.abortFlag, -1);
    EXPECT_EQ(prompts(), (std::vector<std::string>{"「」の加工座標の8行目（" + sheet("wsChamferXCoords").Name() +
                                                   "のB8:E8）に数値でない値があります。\r\n"
                                                   "見直してから、再度NCプログラムの作成を行ってください。\r\n処理を中止します。"}));
}

TEST_F(ProcessPath, TheTipChamferIsOneToolPosition) {
    put("wsSemitopCoords", "B5", Variant(0.0));
    const double values[] = {12.5, -3.25, 60.1, 99, 98, 97};
    for (int c = 0; c < 6; ++c) put("wsSemitopCoords", 8, 2 + c, Variant(values[c]));
    std::vector<Variant> args{Variant(7.0), Variant()};
    call("loadSemitopPath", args);
    EXPECT_EQ(toDouble(args[0]), 0);
    const Array& path = args[1].arrayValue();
    ASSERT_EQ(path.dimensions(), 2);
    EXPECT_EQ(path.ubound(1), 1);
    EXPECT_EQ(path.ubound(2), 3);
    for (int c = 1; c <= 3; ++c) EXPECT_EQ(toDouble(path(1, c)), values[c - 1]);
}

}  // namespace
}  // namespace hxk::test
