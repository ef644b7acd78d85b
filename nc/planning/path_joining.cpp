// Joining the coordinate tables of one process row into the tool path, with its checks.
#include "nc/planning/path_joining.h"

#include <cmath>

#include "nc/planning/coordinate_table_loading.h"
#include "nc/planning/module_state.h"
#include "nc/planning/planning_messages.h"
#include "nc/planning/process_table.h"
#include "platform/value/convert.h"

namespace hxk::planning {

namespace {

ProcessPathAssemblyState& state() { return rt::moduleState<ProcessPathAssemblyState>(); }

void fail(const std::vector<std::string>& lines) {
    showStopMessage(lines);
    state().pathError = -1;
}
void failAxes() { fail({"NC制御軸の設定か加工座標に問題があります。", kReviewLine}); }
void failTwoAxes() { fail({"同一工程で加工を行うのにNC制御軸の設定が異なります。", kReviewLine}); }
void failMeet() { fail({"同一工程で加工を行うのに始点と終点の座標が異なります。", kReviewLine}); }

Array failurePath() {
    Array path = Array::dynamic(VarType::Variant, {{1, 1}, {1, 6}});
    for (std::int32_t c = 1; c <= 6; ++c) path.set({1, c}, Variant(kFailedPathValue));
    return path;
}

bool failed() { return state().pathError != 0; }

// Writes a joined path row by row.
class PathRows {
public:
    explicit PathRows(std::int32_t rows) : path_(Array::dynamic(VarType::Variant, {{1, rows}, {1, 6}})) {}

    // A rapid row to the point's C, Y and X.
    void rapid(const Array& table, std::int32_t i, const std::string& flank) {
        for (std::int32_t c = kColumnC; c <= kColumnX; ++c) path_.set({next_, c}, table(i, c));
        finish(Variant(kNoZ), 0, flank);
    }
    // A feed row to the point.
    void feed(const Array& table, std::int32_t i, const std::string& flank) {
        for (std::int32_t c = kColumnC; c <= kColumnX; ++c) path_.set({next_, c}, table(i, c));
        finish(table(i, kColumnZ), 1, flank);
    }
    // A row of another path, as it stands.
    void copy(const Array& path, std::int32_t i) {
        for (std::int32_t c = kColumnC; c <= kColumnFlank; ++c) path_.set({next_, c}, path(i, c));
        ++next_;
    }
    Array done() { return std::move(path_); }

private:
    void finish(const Variant& z, std::int16_t motion, const std::string& flank) {
        path_.set({next_, kColumnZ}, z);
        path_.set({next_, kColumnMotion}, Variant(motion));
        path_.set({next_, kColumnFlank}, Variant(flank));
        ++next_;
    }

    Array path_;
    std::int32_t next_ = 1;
};

bool isLabel(const Variant& v, const char* label) { return v.isString() && v.stringValue() == label; }

}  // namespace

std::string detectNcAxes(const Array& table) {
    const std::int32_t n = pointCount(table);
    if (n == 0) {
        // A table without points cannot be machined on any axes.
        failAxes();
        return "CXY";
    }
    // The first point may lie off the axes (an approach from outside); the second decides.
    // A table of one point decides on that point.
    const std::int32_t decisive = n >= 2 ? 2 : 1;
    std::string axes = "CXY";
    if (std::fabs(coordinate(table, decisive, kColumnC)) < kAxisZeroLimit) {
        axes = "XY";
        for (std::int32_t i = 1; i <= n; ++i)
            if (std::fabs(coordinate(table, i, kColumnC)) >= kAxisZeroLimit) failAxes();
    }
    if (std::fabs(coordinate(table, decisive, kColumnY)) < kAxisZeroLimit) {
        axes = "CX";
        for (std::int32_t i = 1; i <= n; ++i)
            if (std::fabs(coordinate(table, i, kColumnY)) >= kAxisZeroLimit) failAxes();
    }
    return axes;
}

std::string flankOfPoint(const Array& table, std::int16_t i, const Variant& axesText) {
    const std::string axes = toText(axesText);
    if (axes == "CXY" || axes == "CX") return coordinate(table, i, kColumnC) >= 0 ? "L" : "R";
    if (axes == "XY") return coordinate(table, i, kColumnY) < 0 ? "L" : "R";
    return "";
}

Array buildSingleTablePath(const Array& table, const Variant& label) {
    const std::string flankLabel = toText(label);
    const std::string axes = detectNcAxes(table);
    if (failed()) return failurePath();
    const std::int32_t n = pointCount(table);
    auto flank = [&](std::int32_t i) {
        if (flankLabel == "L" || flankLabel == "R") return flankLabel;
        if (flankLabel == "LR") return flankOfPoint(table, static_cast<std::int16_t>(i), Variant(axes));
        return std::string();
    };
    PathRows rows(n + 1);
    rows.rapid(table, 1, flank(1));
    for (std::int32_t i = 1; i <= n; ++i) rows.feed(table, i, flank(i));
    return rows.done();
}

Array joinTwoTables(const Array& first, const Array& second, std::int16_t code, const Variant& modeText) {
    const std::string mode = toText(modeText);
    const std::string axesA = detectNcAxes(first);
    const std::string axesB = detectNcAxes(second);
    if (failed()) return failurePath();
    if (axesA != axesB) {
        failTwoAxes();
        return failurePath();
    }
    // The rows between the tables: 3 a lift, 1 a direct feed to the second table's first
    // point, 0 when that point is the first table's last one.
    std::int32_t extra = 0;
    if (code == kBothFlanks || code == kBackBothFlanks) {
        if (mode == "Z") extra = axesA == "CX" ? 0 : 3;
        else if (mode == "B") extra = tablesMeet(first, second) ? 1 : 3;
    }
    if (extra == 0 && !tablesMeet(first, second)) {
        failMeet();
        return failurePath();
    }

    const std::int32_t nA = pointCount(first);
    const std::int32_t nB = pointCount(second);
    const Variant onAxesA(axesA);
    auto flankA = [&](std::int32_t i) { return flankOfPoint(first, static_cast<std::int16_t>(i), onAxesA); };
    PathRows rows(nA + nB + extra);
    rows.rapid(first, 1, flankA(1));
    for (std::int32_t i = 1; i <= nA; ++i) rows.feed(first, i, flankA(i));
    if (extra == 3) {
        rows.rapid(first, nA, flankA(nA));
        rows.rapid(second, 1, "R");
    }
    if (extra != 0) rows.feed(second, 1, "R");
    for (std::int32_t i = 2; i <= nB; ++i) rows.feed(second, i, flankOfPoint(second, static_cast<std::int16_t>(i), onAxesA));
    return rows.done();
}

Array appendTableToPath(const Array& path, const Array& table) {
    if (pointCount(table) == 0) {
        failAxes();
        return failurePath();
    }
    if (!tablesMeet(path, table)) {
        failMeet();
        return failurePath();
    }
    const std::int32_t nP = pointCount(path);
    const std::int32_t nQ = pointCount(table);
    PathRows rows(nP + nQ - 1);
    for (std::int32_t i = 1; i <= nP; ++i) rows.copy(path, i);
    for (std::int32_t i = 2; i <= nQ; ++i) rows.feed(table, i, "R");
    return rows.done();
}

double checkSameToolTilt(double a, double b) {
    // Exact: the tilt angles come from one tool setting, so any difference is a different one.
    if (a != b)
        fail({"「同一工具で加工するのに工具傾け角が違います。", "工具傾け角を見直してから、再度NCプログラムの作成を行ってください。"});
    return a;
}

bool tablesMeet(const Array& first, const Array& second) {
    if (pointCount(first) == 0 || pointCount(second) == 0) return false;
    const std::int32_t last = first.ubound(1);
    const std::int32_t start = second.lbound(1);
    for (std::int32_t c = kColumnC; c <= kColumnZ; ++c)
        if (std::fabs(coordinate(first, last, c) - coordinate(second, start, c)) > kMeetTolerance) return false;
    return true;
}

double minOfTwo(double a, double b) { return a > b ? b : a; }

void findMaxZPerFlank(double& zL, double& zR, const Array& path) {
    if (pointCount(path) == 0) return;
    for (std::int32_t i = path.lbound(1); i <= path.ubound(1); ++i) {
        const Variant& flank = path(i, kColumnFlank);
        if (isLabel(flank, "L")) {
            const double z = coordinate(path, i, kColumnZ);
            if (z > zL) zL = z;
        } else if (isLabel(flank, "R")) {
            const double z = coordinate(path, i, kColumnZ);
            if (z > zR) zR = z;
        }
    }
}

namespace {
// Left flank, root side and right flank on one tool: left and root joined, the right
// table appended; all three tilt angles must be equal.
bool allThree(ProcessPathAssemblyState& s) {
    const double t = checkSameToolTilt(s.leftTilt, s.rootTilt);
    if (failed()) return false;
    const Array part = joinTwoTables(s.leftTable, s.rootTable, kLeftAndRoot, Variant("Z"));
    if (failed()) return false;
    checkSameToolTilt(t, s.rightTilt);
    if (failed()) return false;
    s.joinedPath = appendTableToPath(part, s.rightTable);
    if (failed()) return false;
    s.pathTilt = s.leftTilt;
    s.pathMinRadius = minOfTwo(minOfTwo(s.leftMinRadius, s.rootMinRadius), s.rightMinRadius);
    return true;
}
}  // namespace

void assembleProcessPath(std::int16_t row, const Array& processTable) {
    auto& s = state();
    const std::int32_t kind = toLong(processTable(row, kColumnKind));
    const std::int32_t code = toLong(processTable(row, kColumnCode));
    const bool flankProcess = kind >= kAxialChamfer && kind <= kBallDeburr;
    const bool axial = kind == kAxialChamfer;

    // Two tables on one tool: the same tilt, then the join. The tilt taken is the first
    // table's, which equals the second's once the check has passed.
    auto joinPair = [&](double tiltA, double tiltB, const Array& a, const Array& b, double minA, double minB,
                        std::int16_t joinCode, const char* mode) {
        checkSameToolTilt(tiltA, tiltB);
        if (failed()) return false;
        s.joinedPath = joinTwoTables(a, b, joinCode, Variant(mode));
        if (failed()) return false;
        s.pathTilt = tiltA;
        s.pathMinRadius = minOfTwo(minA, minB);
        return true;
    };
    auto single = [&](const Array& table, const char* label, double tilt, double minRadius) {
        s.joinedPath = buildSingleTablePath(table, Variant(label));
        if (failed()) return false;
        s.pathTilt = tilt;
        s.pathMinRadius = minRadius;
        return true;
    };

    bool built = false;
    if (flankProcess && (code == kLeftFlank || code == kBackLeftFlank)) {
        built = single(s.leftTable, "L", s.leftTilt, s.leftMinRadius);
    } else if (axial && code == kRootSide) {
        built = single(s.rootTable, "LR", s.rootTilt, s.rootMinRadius);
    } else if (flankProcess && (code == kRightFlank || code == kBackRightFlank)) {
        built = single(s.rightTable, "R", s.rightTilt, s.rightMinRadius);
    } else if (axial && code == kLeftAndRoot) {
        built = joinPair(s.leftTilt, s.rootTilt, s.leftTable, s.rootTable, s.leftMinRadius, s.rootMinRadius,
                         kLeftAndRoot, "Z");
    } else if (axial && code == kBothFlanks) {
        built = joinPair(s.leftTilt, s.rightTilt, s.leftTable, s.rightTable, s.leftMinRadius, s.rightMinRadius,
                         kBothFlanks, "Z");
    } else if (kind == kBallDeburr && (code == kBothFlanks || code == kBackBothFlanks)) {
        built = joinPair(s.leftTilt, s.rightTilt, s.leftTable, s.rightTable, s.leftMinRadius, s.rightMinRadius,
                         kBothFlanks, "B");
    } else if (axial && code == kRootAndRight) {
        built = joinPair(s.rootTilt, s.rightTilt, s.rootTable, s.rightTable, s.rootMinRadius, s.rightMinRadius,
                         kRootAndRight, "Z");
    } else if (axial && code == kAllThree) {
        built = allThree(s);
    }
    if (!built) return;
    s.pathZMaxLeft = kNoZ;
    s.pathZMaxRight = kNoZ;
    findMaxZPerFlank(s.pathZMaxLeft, s.pathZMaxRight, s.joinedPath);
}

}  // namespace hxk::planning
