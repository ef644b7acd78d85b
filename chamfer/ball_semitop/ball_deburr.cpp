// Ball end-mill deburring: the involute part, the root-fillet part, the NC axes, the charts.
//
// The involute part steps along the base-circle tangent: at the tangent length s the flank
// point lies at the roll angle a = atan(s / rb) and the polar angle a + inv a (radians)
// past the point where the involute leaves the base circle, which itself lies half the
// space width on the base circle from the centre line. The ball centre stays rho - overlap
// off the flank along the tangent, so the row keeps (C, s + rho - overlap, rb, R - h).
//
// The fillet part leads the contact circle from the fillet generating diameter to the
// centre line over N + 1 stations: the tangent coordinate u and the C angle t shrink
// together to 0, the first nine stations along a quarter circle so that the ball leaves
// the involute without a corner. At each station the tooth-space outline (the generated
// profile of wsProfileData V:W inside df, mirrored onto the left side) is turned by -t and
// offset by rho - overlap along its normal; the ball centre's X is where the offset
// outline passes u.
//
// Those rows are then held to what the user's overlap means: the ball centre keeps
// rho - overlap from the whole generated outline of the space (both flanks and the root),
// in the space, in order along it. The outline's generated scallops, the fillet that lies
// on the space's side of the involute below the form diameter, a fillet tighter than the
// ball and a station's line that passes the offset's wrong branch all bring the rows
// nearer. A row that keeps the distance (to half the program's last decimal) stays as it
// is; one that comes a little nearer moves out along its own line; every other row stands
// on the offset of the outline that keeps the distance from all of it (deburr_offset.h),
// where its own centre's nearest place on it is, moved on so that no row goes back and no
// step is longer than the pitch and a half; the rows keep their C angles. The path ends on
// the centre line at the bottom of the space, or, where the ball is too wide for it, where
// the ball keeps the distance from both flanks; a ball that there touches the flanks
// outside the fillet generating diameter does not reach the fillet at all and is refused
// by its tip radius before anything is written.
#include "chamfer/ball_semitop/ball_deburr.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "chamfer/approach/chamfer_steps.h"
#include "chamfer/ball_semitop/ball_series.h"
#include "chamfer/ball_semitop/ball_support.h"
#include "chamfer/ball_semitop/deburr_offset.h"
#include "chamfer/ball_semitop/module_state.h"
#include "geometry/involute.h"
#include "platform/value/arith.h"
#include "platform/value/convert.h"
#include "shell/document_registry.h"
#include "shell/program_constants.h"

namespace hxk::ball_semitop::deburr {

namespace {

BallDeburrModuleState& state() { return rt::moduleState<BallDeburrModuleState>(); }

const approach::ChamferStepBinding kSteps{"H13", "H14", true, shell::kWsChamferB, approach::ToolBlockKind::EndMill, 23, 0, 0, false};
constexpr std::int32_t kMaxSteps = 200;
// The largest count an Integer holds.
constexpr double kMaxInteger = 32767;
// A start diameter this close to the fillet generating diameter is taken as equal to it.
constexpr double kStartSnap = 0.001;
// The profile rows read, from row 4.
constexpr std::int32_t kProfileRows = 501;
// The fillet outline's entries, the closing point included.
constexpr std::int32_t kMaxOutlineEntries = 201;
// Half the last decimal of the program's coordinates (mm): lengths of the path closer than
// this are written as one.
constexpr double kPathPrecision = 0.0005;
// The last decimal of the program's coordinates (mm).
constexpr double kProgramPrecision = 0.001;
// A centre pushed clear of the outline stops this near off (mm).
constexpr double kOffsetRounding = 1e-7;
// How far a row may go along the offset past the one before it, in pitches, and how far
// a row's own centre may stand from its place on the offset: together within the two
// pitches that a step between neighbouring centres may take.
constexpr double kPlaceStep = 1.5;
constexpr double kNearPlace = 0.25;
// Nearest outline points this close along the outline (mm) are the same place.
constexpr double kOrderRounding = 1e-9;
// A row's line that meets the outline's normal at more than about 80 degrees does not move
// its centre off it.
constexpr double kSlideRate = 0.2;
// The finest stretch of the offset tested against the outline (mm).
constexpr double kSampling = 0.001;

geometry::InvoluteGear& gear() {
    if (!state().steps.gear) raise(kErrObjectNotSet);
    return *state().steps.gear;
}
tools::ToolShape& tool() {
    if (!state().steps.toolShape) raise(kErrObjectNotSet);
    return *state().steps.toolShape;
}

// The quantities every step recomputes from the module state.
struct Derived {
    double rb;   // base radius
    double R;    // ball radius
    double rho;  // contact-circle radius in the end face
    double sA;   // base tangent to the start diameter
    double sB;   // base tangent to the fillet generating diameter
};
Derived derived() {
    const BallDeburrModuleState& s = state();
    Derived d;
    d.rb = gear().BaseDiameter() / 2.0;
    d.R = tool().TipRadius();
    const double h = s.deburrDepth;
    d.rho = sqr(d.R * d.R - (h - d.R) * (h - d.R));
    d.sA = sqr((s.deburrStartDiameter / 2.0) * (s.deburrStartDiameter / 2.0) - d.rb * d.rb);
    d.sB = sqr((s.deburrFilletDiameter / 2.0) * (s.deburrFilletDiameter / 2.0) - d.rb * d.rb);
    return d;
}

bool isLeft(const std::string& flank) { return flank == "L"; }

// Columns and series of a flank: coordinate table, gear-frame path, outline, footprint.
struct FlankLayout {
    std::int32_t coords;
    std::int32_t gearFrame;
    std::int32_t outline;
    std::int32_t footprint;
    std::int32_t pathSeries;       // wsChamferBCoords chart
    std::int32_t outlineSeries;    // wsChamferBCoords chart
    std::int32_t gearFrameSeries;  // wsChamferB chart
    std::int32_t footprintSeries;  // wsChamferB chart
};
// The layout of "L" or "R"; any other flank text raises invalid call (5).
FlankLayout layoutOf(const std::string& flank) {
    if (isLeft(flank)) return {2, 2, 7, 9, 5, 6, 1, 2};
    if (flank == "R") return {6, 4, 11, 13, 7, 8, 3, 4};
    raise(kErrInvalidCall);
}

ProcessSheets processSheets() { return ProcessSheets(shell::kWsChamferB, shell::kWsChamferBCoords, shell::kWsChamferBData); }

using Point2 = SpacePoint;
Point2 turned(Point2 p, double angle) {
    return {p.x * vbCos(angle) - p.y * vbSin(angle), p.x * vbSin(angle) + p.y * vbCos(angle)};
}

// The tooth space's left flank as the generated profile (wsProfileData V:W, tip first,
// mirrored onto the left of the centre line) gives it, and its part inside df.
struct SpaceOutline {
    std::vector<Point2> flank;   // the whole profile, closed on the centre line
    std::vector<Point2> fillet;  // inside df; empty when the profile does not end inside df
    bool tooMany = false;        // more profile points inside df than the outline holds
};

SpaceOutline readSpaceOutline(double df) {
    host::Worksheet& profile = sheetOf(shell::kWsProfileData);
    std::vector<Point2> P;
    for (std::int32_t k = 0; k < kProfileRows; ++k) {
        const double V = numberAt(profile, k + 4, 22);
        if (!(V > 0)) break;
        P.push_back({V, numberAt(profile, k + 4, 23)});
    }
    SpaceOutline space;
    for (const Point2& p : P) space.flank.push_back({-p.x, p.y});
    if (!P.empty()) space.flank.push_back({0, P.back().y});
    std::vector<Point2>& outline = space.fillet;
    bool closed = false;
    const auto m = static_cast<std::int32_t>(P.size()) - 1;
    for (std::int32_t k = 0; k < m; ++k) {
        const Point2 next = P[static_cast<std::size_t>(k + 1)];
        if (2.0 * sqr(next.x * next.x + next.y * next.y) > df) continue;
        outline.push_back({-P[static_cast<std::size_t>(k)].x, P[static_cast<std::size_t>(k)].y});
        if (k == m - 1) {
            outline.push_back({-next.x, next.y});
            outline.push_back({0, next.y});
            closed = true;
        }
        if (static_cast<std::int32_t>(outline.size()) > kMaxOutlineEntries) {
            space.tooMany = true;
            closed = false;
            break;
        }
    }
    if (!closed) outline.clear();
    return space;
}

// Where the offset outline crosses x = u with the outline turned by -t: the first segment
// whose offset reaches u, the offset of a segment lying off along its normal and, before
// it, on the arc of radius off about its first end, which joins it to the previous
// segment's offset at a corner (and caps the outline's first point). An arc that does not
// reach u gives no point there, and the search goes on. False when no segment gives one.
bool ballCentreHeight(const std::vector<Point2>& outline, double u, double t, double off, double& z) {
    const auto c = static_cast<std::int32_t>(outline.size()) - 1;
    for (std::int32_t k = 0; k < c; ++k) {
        const Point2 e = turned(outline[static_cast<std::size_t>(k)], -t);
        const Point2 f = turned(outline[static_cast<std::size_t>(k + 1)], -t);
        Point2 E;
        Point2 F;
        if (std::fabs(f.y - e.y) > 0) {
            const double g = -vbAtn(divide(f.x - e.x, f.y - e.y));
            E = {e.x + off * vbCos(g), e.y + off * vbSin(g)};
            F = {f.x + off * vbCos(g), f.y + off * vbSin(g)};
        } else {
            E = {e.x, e.y + off};
            F = {f.x, f.y + off};
        }
        if (F.x < u) continue;
        if (E.x > u) {
            const double reach = off * off - (u - e.x) * (u - e.x);
            if (reach < 0) continue;
            z = e.y + sqr(reach);
        } else {
            z = E.y + (F.y - E.y) * divide(u - E.x, F.x - E.x);
        }
        return true;
    }
    return false;
}

}  // namespace

void checkBallDeburrInputs(std::int16_t& toolColumn) {
    BallDeburrModuleState& s = state();
    host::Worksheet& sheet = sheetOf(shell::kWsChamferB);
    const std::int32_t c = toolColumn;
    s.deburrProcessText = textAt(sheet, 15, c);
    approach::NumberCells number(s.steps, sheet);
    s.deburrToolTilt = number(16, c, "工具傾き角");
    s.deburrAxisSet = textAt(sheet, 17, c);
    s.deburrOverlap = number(18, c, "オーバーラップ");
    s.deburrDepth = number(19, c, "深さ");
    s.deburrStartDiameter = number(20, c, "歯先側加工開始径");
    s.deburrPitch = number(21, c, "プログラム座標ピッチ");
    s.deburrFilletDiameter = number("C4", "フィレット発生径");
    if (!number.held()) return;
    if (!approach::gearExists(s.steps, gear())) return;
    const double db = gear().BaseDiameter();
    if (approach::belowBaseWithinAllowance(s.deburrFilletDiameter, db))
        s.deburrFilletDiameter += approach::kBaseDiameterAllowance;
    if (std::fabs(s.deburrStartDiameter - s.deburrFilletDiameter) <= kStartSnap)
        s.deburrStartDiameter = s.deburrFilletDiameter;
    if (s.deburrFilletDiameter > s.deburrStartDiameter) {
        showStop("歯先側加工開始径はフィレット発生径以上の値を入力してください。");
        s.steps.abort = -1;
    } else if (db > s.deburrStartDiameter) {
        showStop("歯先側加工開始径は基礎円径より大きな値を入力してください。");
        s.steps.abort = -1;
    } else if (!isKnownAxisSet(s.deburrAxisSet)) {
        // A path in no known axis set would be written as zeros and marked done.
        showStop("NC制御軸の指定が正しく有りません。");
        s.steps.abort = -1;
    } else {
        // The involute, and with it the fillet, starts on the base circle.
        if (approach::inputHolds(s.steps, sheet, 4, 3, s.deburrFilletDiameter >= db, "フィレット発生径",
                                 "基礎円径以上の値"))
            // The pitch divides the tangent lengths into the path's stations.
            approach::inputHolds(s.steps, sheet, 21, c, s.deburrPitch > 0, "プログラム座標ピッチ", approach::kAboveZero);
    }
}

namespace {
// The ball dips h below the face: its section there, the contact circle of radius
// sqrt(R^2 - (h - R)^2), exists for 0 < h <= R (deeper, the face cuts the tool above the
// ball's equator, where it is no longer the ball). The ball centre keeps rho - overlap from
// the outline: a negative overlap leaves the circle clear of it, one beyond rho puts the
// centre inside the tooth.
bool contactCircleExists(BallDeburrModuleState& s, std::int32_t column) {
    host::Worksheet& sheet = sheetOf(shell::kWsChamferB);
    const double R = tool().TipRadius(), h = s.deburrDepth;
    if (!approach::inputHolds(s.steps, sheet, 19, column, h > 0 && h <= R, "深さ", " 0 より大きく刃先R以下の値"))
        return false;
    const double rho = sqr(R * R - (h - R) * (h - R));
    return approach::inputHolds(s.steps, sheet, 18, column, s.deburrOverlap >= 0 && s.deburrOverlap <= rho,
                                "オーバーラップ", " 0 以上、接触円半径以下の値");
}
}  // namespace

Variant buildBallDeburrPoints() {
    BallDeburrModuleState& s = state();
    const Derived d = derived();
    double L = std::fabs(d.sA - d.sB);
    if (L <= kStartSnap) L = 0;
    // Counted before it becomes the Integer count, so that too small a pitch meets the limit.
    const double steps = vbInt(divide(L, s.deburrPitch));
    if (steps > kMaxSteps) {
        showStop("座標数が200を超えました。プログラム座標ピッチを見直して下さい");
        s.steps.abort = -1;
        return Variant(limitRow(4));
    }
    const std::int16_t n = toInteger(Variant(steps));
    const double halfSpace = gear().baseHalfToothAngleDeg() / 2.0;
    Array rows = pathTable(n + 1, 4);
    for (std::int32_t i = 0; i <= n; ++i) {
        const double sI = d.sA - s.deburrPitch * i;
        const double a = vbAtn(divide(sI, d.rb));
        put(rows, i, 0, 180.0 / PI * (a + geometry::involute(a)) + halfSpace);
        put(rows, i, 1, sI + d.rho - s.deburrOverlap);
        put(rows, i, 2, d.rb);
        put(rows, i, 3, d.R - s.deburrDepth);
    }
    return Variant(std::move(rows));
}

namespace {
// The tooth space of the profile; the computation stops when the profile does not end
// inside df.
SpaceOutline readFilletOutline(BallDeburrModuleState& s) {
    SpaceOutline space = readSpaceOutline(s.deburrFilletDiameter);
    host::Worksheet& sheet = sheetOf(shell::kWsChamferB);
    if (space.tooMany)
        approach::inputHolds(s.steps, sheet, 4, 3, false, "フィレット発生径", "その内側の歯形データが 199 点以内となる値");
    else
        approach::inputHolds(s.steps, sheet, 4, 3, !space.fillet.empty(), "フィレット発生径",
                             "歯形データの終点の径より大きな値", "歯形データがフィレット発生径の内側で終わっていません。");
    return space;
}

// The pitch steps the fillet's stations too, Int(sB / p) + 8 of them: an Integer counts
// them, and with the involute's rows the whole path must fit the chart series.
bool pitchFitsPath(BallDeburrModuleState& s, std::int32_t column, std::int32_t involuteRows, double stations) {
    const double capacity = seriesPointCapacity(tool(), s.deburrToolTilt);
    return approach::inputHolds(s.steps, sheetOf(shell::kWsChamferB), 21, column,
                                stations - 1 <= kMaxInteger && involuteRows + stations <= capacity,
                                "プログラム座標ピッチ", "座標数がグラフの系列に収まる値");
}
double filletStationCount() { return vbInt(divide(derived().sB, state().deburrPitch)) + 8; }

// How far station j has come, in steps of the N - 6 from the fillet generating diameter to
// the centre line: the first nine on a quarter circle, then a step a station.
double stationStep(std::int32_t j) { return j <= 8 ? 2.0 - 2.0 * sqr(1.0 - (j / 8.0) * (j / 8.0)) : j - 6.0; }

// One row of the path: its C angle (radians), the row as the involute's steps or the
// fillet's stations give it, and that row's ball centre in the gear's frame where there is one.
struct PathRow {
    double c;
    double row[4];
    bool given;  // the row has a centre of its own
    Point2 centre;
    bool kept;         // and keeps it
    std::int32_t line;  // the column that moves the centre along the row's own line
};

// The fillet's stations: u and the C angle t shrink together from the fillet generating
// diameter to the centre line, and the ball centre stands where the offset of the fillet
// outline, turned by -t, passes u.
void appendFilletStations(const BallDeburrModuleState& s, const SpaceOutline& space, std::vector<PathRow>& rows) {
    const Derived d = derived();
    const double off = d.rho - s.deburrOverlap;
    const std::int16_t N = toInteger(Variant(vbInt(divide(d.sB, s.deburrPitch)) + 7));
    const double aF = vbAtn(divide(d.sB, d.rb));
    const double tF = aF + geometry::involute(aF) + gear().baseHalfToothAngle() / 2.0;
    const double uF = d.sB - s.deburrOverlap + d.rho;
    for (std::int32_t j = 0; j <= N; ++j) {
        const double lambda = stationStep(j);
        double u = uF - divide(uF * lambda, N - 6.0);
        double t = tF - divide(tF * lambda, N - 6.0);
        // The last station should give 0 and 0 and its arithmetic leaves a few units of 1e-15
        // either side, where the turned closing point no longer reaches u: on a path written
        // to 0.001 mm a station this close to the centre line is on it.
        if (u < kPathPrecision) {
            u = 0;
            t = 0;
        }
        double z = 0;
        PathRow row{t, {t * 180.0 / PI, u, 0, d.R - s.deburrDepth}, false, {}, false, 2};
        if (ballCentreHeight(space.fillet, u, t, off, z)) {
            row.row[2] = z;
            row.given = true;
            row.centre = turned({u, z}, t);
        }
        rows.push_back(row);
    }
}

// Where the rows of the path stand on the offset of the tooth space, as arc lengths along
// it. Each row aims at the place nearest to its own centre (a row without one between its
// neighbours'), the last at the offset's end; then no row goes back and none goes further
// than `step` past the one before it, and enough rows are left to reach the end: the
// fillet gets rows of its own where its stations are too few for that.
std::vector<double> placesAlong(const SpaceOffset& offset, std::vector<PathRow>& rows, std::size_t involuteRows,
                                double step) {
    const double end = offset.length();
    std::vector<double> aim(rows.size(), std::nan(""));
    for (std::size_t r = 0; r < rows.size(); ++r)
        if (rows[r].given) aim[r] = offset.nearestAlong(rows[r].centre);
    if (std::isnan(aim[0])) aim[0] = 0;
    auto forward = [&](std::vector<double>& at, std::size_t count) {
        at.assign(count, 0.0);
        for (std::size_t r = 0; r < count; ++r) {
            const double wanted = std::isnan(aim[r]) ? (r > 0 ? at[r - 1] : 0.0) : aim[r];
            at[r] = r == 0 ? std::clamp(wanted, 0.0, end) : std::clamp(wanted, at[r - 1], std::min(end, at[r - 1] + step));
        }
    };
    std::vector<double> at;
    forward(at, involuteRows);
    const double needed = std::ceil((end - at.back()) / step - 1e-9);
    const auto filletRows = static_cast<double>(rows.size() - involuteRows);
    if (needed > filletRows) {
        // The rows of its own stand on the centre line's side of the last station.
        for (double k = filletRows; k < needed; ++k) {
            PathRow extra = rows.back();
            extra.c = 0;
            extra.row[0] = 0;
            extra.given = false;
            extra.kept = false;
            rows.push_back(extra);
            aim.push_back(std::nan(""));
        }
    }
    aim.back() = end;
    // A row without a centre of its own aims between its neighbours'.
    for (std::size_t r = 1; r < aim.size(); ++r) {
        if (!std::isnan(aim[r])) continue;
        std::size_t next = r;
        while (std::isnan(aim[next])) ++next;
        for (std::size_t k = r; k < next; ++k)
            aim[k] = aim[r - 1] + (aim[next] - aim[r - 1]) * static_cast<double>(k - r + 1) / static_cast<double>(next - r + 1);
        r = next;
    }
    forward(at, rows.size());
    for (std::size_t r = 0; r < rows.size(); ++r)
        at[r] = std::max(at[r], end - step * static_cast<double>(rows.size() - 1 - r));
    for (std::size_t r = 0; r < rows.size(); ++r)
        if (std::fabs(at[r] - aim[r]) > 1e-9) rows[r].kept = false;
    return at;
}

// A point of the offset pushed clear of the outline where the offset's tested points left a
// dip between them: along the line from its nearest outline point, out to off.
Point2 clearOf(const SpaceOffset& offset, SpacePoint p, double off) {
    for (int pass = 0; pass < 4; ++pass) {
        const SpaceOffset::Foot foot = offset.footOf(p);
        if (!(foot.distance < off - kOffsetRounding) || !(foot.distance > 0)) break;
        const double k = off / foot.distance;
        p = {foot.point.x + k * (p.x - foot.point.x), foot.point.y + k * (p.y - foot.point.y)};
    }
    return {p.x, p.y};
}

// A row's own centre that comes a little nearer than off to the outline (the scallops the
// hob's rolling steps leave on it) moves along the row's own line, the base tangent of an
// involute row or the station's line of a fillet row, out to off: the row keeps its C angle
// and its other coordinate. False when it would have to move further than `limit`.
bool slideOff(const SpaceOffset& offset, PathRow& r, double off, double limit) {
    const Point2 along = r.line == 1 ? Point2{vbCos(r.c), vbSin(r.c)} : Point2{-vbSin(r.c), vbCos(r.c)};
    double moved = 0;
    for (int pass = 0; pass < 32; ++pass) {
        const Point2 p{r.centre.x + moved * along.x, r.centre.y + moved * along.y};
        const SpaceOffset::Foot foot = offset.footOf(p);
        if (foot.distance >= off - kOffsetRounding) {
            if (!offset.inSpace(p)) return false;
            r.centre = p;
            r.row[r.line] += moved;
            return true;
        }
        if (!(foot.distance > 0)) return false;
        // How fast the distance grows along the line.
        const double rate = (along.x * (p.x - foot.point.x) + along.y * (p.y - foot.point.y)) / foot.distance;
        if (rate < kSlideRate) return false;
        moved += (off - foot.distance) / rate;
        if (moved > limit) return false;
    }
    return false;
}

// The ball centres of the whole path, on the offset of the tooth space at off. A row of the
// involute's steps or the fillet's stations keeps its own centre where that keeps off from
// the whole outline (within the program's precision), lies in the space, stands near the
// offset where the row's place on it is, and follows the row before it along the outline
// within two pitches; every other row's centre is its place on the offset. The rows keep
// their C angles.
void placeCentres(const SpaceOffset& offset, std::vector<PathRow>& rows, std::size_t involuteRows, double off,
                  double pitch) {
    for (PathRow& r : rows) {
        r.kept = r.given && offset.footOf(r.centre).distance >= off - kPathPrecision && offset.inSpace(r.centre);
        if (r.given && !r.kept) r.kept = slideOff(offset, r, off, kNearPlace * pitch);
    }
    const std::vector<double> at = placesAlong(offset, rows, involuteRows, kPlaceStep * pitch);
    std::vector<Point2> centre(rows.size());
    std::vector<double> along(rows.size());
    auto placed = [&](std::size_t r) {
        const SpacePoint p = offset.at(at[r]);
        centre[r] = clearOf(offset, p, off);
    };
    for (std::size_t r = 0; r < rows.size(); ++r) {
        if (rows[r].kept) {
            const SpacePoint q = offset.at(at[r]);
            if (std::hypot(q.x - rows[r].centre.x, q.y - rows[r].centre.y) > kNearPlace * pitch) rows[r].kept = false;
        }
        if (rows[r].kept) centre[r] = rows[r].centre;
        else placed(r);
        along[r] = offset.footOf({centre[r].x, centre[r].y}).along;
    }
    // A row's own centre whose nearest outline point falls behind the row before it, or
    // lies beyond the row after it, or that stands too far from either, takes its place.
    for (int pass = 0; pass < 8; ++pass) {
        bool changed = false;
        for (std::size_t r = 0; r < rows.size(); ++r) {
            if (!rows[r].kept) continue;
            const bool back = r > 0 && along[r] < along[r - 1] - kOrderRounding;
            const bool beyond = r + 1 < rows.size() && along[r] > along[r + 1] + kOrderRounding;
            const bool farBefore = r > 0 && std::hypot(centre[r].x - centre[r - 1].x, centre[r].y - centre[r - 1].y) > 2 * pitch;
            const bool farAfter =
                r + 1 < rows.size() && std::hypot(centre[r].x - centre[r + 1].x, centre[r].y - centre[r + 1].y) > 2 * pitch;
            if (!(back || beyond || farBefore || farAfter)) continue;
            rows[r].kept = false;
            placed(r);
            along[r] = offset.footOf({centre[r].x, centre[r].y}).along;
            changed = true;
        }
        if (!changed) break;
    }
    // The path ends on the centre line, whatever rounding leaves of the offset's end.
    if (!rows.back().kept) centre.back().x = 0;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        if (rows[r].kept) continue;
        const Point2 q = turned(centre[r], -rows[r].c);
        rows[r].row[1] = q.x;
        rows[r].row[2] = q.y;
    }
}

Array tableOfRows(const std::vector<PathRow>& rows, std::size_t from, std::size_t to) {
    Array table = pathTable(static_cast<std::int32_t>(to - from), 4);
    for (std::size_t r = from; r < to; ++r)
        for (std::int32_t j = 0; j < 4; ++j) put(table, static_cast<std::int32_t>(r - from), j, rows[r].row[j]);
    return table;
}

// The whole path from the involute's rows and the tooth space: the involute part and the
// fillet part, each a table. A ball too wide for the bottom of the space stops where it
// keeps off from both flanks; where that place touches the flanks outside the fillet
// generating diameter, the ball does not reach the fillet at all, and it is refused by its
// tip radius. False after a refusal.
bool deburrPath(BallDeburrModuleState& s, const Array& involute, const SpaceOutline& space, std::int32_t column,
                Array& involutePart, Array& filletPart) {
    const Derived d = derived();
    const double off = d.rho - s.deburrOverlap;
    const double p = s.deburrPitch;
    std::vector<SpacePoint> half;
    for (const Point2& q : space.flank) half.push_back({q.x, q.y});
    const SpaceOffset offset(half, off, s.deburrStartDiameter / 2 + off + 2 * p,
                             std::max(std::min(p, off) / 4, kSampling));
    bool reaches = offset.exists();
    if (reaches && !offset.reachesBottom()) {
        // A ball that comes nearer than off to the flanks at the bottom of the space by less
        // than the program's precision still reaches it.
        const SpacePoint touch = offset.footOf(offset.end()).point;
        const SpacePoint bottom = {0, space.flank.back().y + off};
        reaches = 2 * std::hypot(touch.x, touch.y) <= s.deburrFilletDiameter ||
                  offset.footOf(bottom).distance >= off - kProgramPrecision;
    }
    if (!approach::inputHolds(s.steps, sheetOf(shell::kWsChamferB), 25, column, reaches, "刃先R",
                              "歯溝のフィレット発生径の内側まで入る値"))
        return false;
    std::vector<PathRow> rows;
    for (std::int32_t i = 0; i <= involute.ubound(1); ++i) {
        PathRow row{at(involute, i, 0) * PI / 180.0, {}, true, {}, false, 1};
        for (std::int32_t j = 0; j < 4; ++j) row.row[j] = at(involute, i, j);
        row.centre = turned({row.row[1], row.row[2]}, row.c);
        rows.push_back(row);
    }
    const std::size_t involuteRows = rows.size();
    appendFilletStations(s, space, rows);
    placeCentres(offset, rows, involuteRows, off, p);
    if (rows.size() > involuteRows + static_cast<std::size_t>(filletStationCount()) &&
        !pitchFitsPath(s, column, static_cast<std::int32_t>(involuteRows), static_cast<double>(rows.size() - involuteRows)))
        return false;
    involutePart = tableOfRows(rows, 0, involuteRows);
    filletPart = tableOfRows(rows, involuteRows, rows.size());
    return true;
}
}  // namespace

Variant buildBallDeburrFilletPoints() {
    BallDeburrModuleState& s = state();
    const SpaceOutline space = readFilletOutline(s);
    if (space.fillet.empty()) return Variant(limitRow(4));
    const Variant involute = buildBallDeburrPoints();
    if (s.steps.abort == -1) return Variant(limitRow(4));
    Array involutePart = pathTable(1, 4), filletPart = pathTable(1, 4);
    std::int32_t column = 3;
    if (!deburrPath(s, tableOf(involute), space, column, involutePart, filletPart)) return Variant(limitRow(4));
    return Variant(std::move(filletPart));
}

Array joinPaths(const Array& first, const Array& second) {
    const std::int32_t n1 = first.ubound(1);
    const std::int32_t n2 = second.ubound(1);
    Array joined = pathTable(n1 + n2 + 2, 4);
    for (std::int32_t i = 0; i <= n1; ++i)
        for (std::int32_t j = 0; j < 4; ++j) put(joined, i, j, at(first, i, j));
    for (std::int32_t i = 0; i <= n2; ++i)
        for (std::int32_t j = 0; j < 4; ++j) put(joined, n1 + 1 + i, j, at(second, i, j));
    return joined;
}

Array toNcPath(const std::string& flank, const Array& path) {
    const std::int32_t n = path.ubound(1);
    const std::string& axisSet = state().deburrAxisSet;
    Array stage = pathTable(n + 1, 4);
    for (std::int32_t i = 0; i <= n; ++i) {
        double out[4];
        toNcAxes(axisSet, at(path, i, 0), at(path, i, 1), at(path, i, 2), at(path, i, 3), out);
        for (std::int32_t j = 0; j < 4; ++j) put(stage, i, j, out[j]);
    }
    if (flank == "L") return stage;
    Array result = pathTable(n + 1, 4);
    if (flank != "R") return result;
    // The right flank is the mirror image, run from the centre line to the start diameter.
    for (std::int32_t i = 0; i <= n; ++i) {
        put(result, i, 0, -at(stage, n - i, 0));
        put(result, i, 1, -at(stage, n - i, 1));
        put(result, i, 2, at(stage, n - i, 2));
        put(result, i, 3, at(stage, n - i, 3));
    }
    return result;
}

Variant joinPointArrays(Array& first, Array& second) { return Variant(joinPaths(first, second)); }

Variant transformBallDeburrToNcAxes(Variant& flank, Array& path) { return Variant(toNcPath(toText(flank), path)); }

Variant buildToolOutlineSeries(Array& path) {
    return ball_semitop::buildToolOutlineSeries(path, tool(), state().deburrToolTilt);
}

Variant buildBallFootprintSeries(Array& path) { return ball_semitop::buildBallFootprintSeries(path, derived().rho); }

void writeBallDeburrResults(Variant& flankValue, Array& ncPath, Array& gearFrame, Variant& outlineValue,
                            Variant& footprintValue) {
    const std::string flank = toText(flankValue);
    const Array& outline = tableOf(outlineValue);
    const Array& footprint = tableOf(footprintValue);
    shell::RestoringGuard guard;
    guard.screenUpdatingOff();
    const FlankLayout f = layoutOf(flank);
    ProcessSheets sheets = processSheets();
    Ref<host::Chart> coordsChart = chartOne(sheets.coords);
    Ref<host::Chart> processChart = chartOne(sheets.process);
    sheets.unprotect(guard);
    const std::int32_t P = rowCount(ncPath);
    const std::int32_t T = rowCount(outline);
    const std::int32_t Q = rowCount(footprint);
    writeTable(sheets.coords, 8, f.coords, ncPath);
    sheets.coords.Cells(5, f.coords)->setValue(Variant(state().deburrToolTilt));
    link(*coordsChart, f.pathSeries, sheets.coords, 8, P + 9, f.coords + 1);
    writeTable(sheets.data, 7, f.gearFrame, gearFrame);
    writeTable(sheets.data, 7, f.outline, outline);
    writeTable(sheets.data, 7, f.footprint, footprint);
    link(*coordsChart, f.outlineSeries, sheets.data, 7, T + 10, f.outline);
    link(*processChart, f.gearFrameSeries, sheets.data, 7, P + 9, f.gearFrame);
    link(*processChart, f.footprintSeries, sheets.data, 7, Q + 10, f.footprint);
    sheets.protect(guard);
    guard.screenUpdatingOn();
    showStoredDataThenSelect(sheets.process);
}

void clearBallDeburrResults(Variant& flankValue) {
    const std::string flank = toText(flankValue);
    const FlankLayout f = layoutOf(flank);
    approach::withdrawProcessDoneMark(kSteps, flank);
    shell::RestoringGuard guard;
    guard.screenUpdatingOff();
    ProcessSheets sheets = processSheets();
    Ref<host::Chart> coordsChart = chartOne(sheets.coords);
    Ref<host::Chart> processChart = chartOne(sheets.process);
    sheets.unprotect(guard);
    clearColumns(sheets.coords, 8, f.coords, f.coords + 3);
    sheets.coords.Cells(5, f.coords)->ClearContents();
    link(*coordsChart, f.pathSeries, sheets.coords, 8, 10, f.coords + 1);
    clearColumns(sheets.data, 7, f.gearFrame, f.gearFrame + 1);
    clearColumns(sheets.data, 7, f.outline, f.outline + 3);
    link(*coordsChart, f.outlineSeries, sheets.data, 7, 10, f.outline);
    link(*processChart, f.gearFrameSeries, sheets.data, 7, 10, f.gearFrame);
    link(*processChart, f.footprintSeries, sheets.data, 7, 10, f.footprint);
    sheets.protect(guard);
    sheets.process.Select();
    approach::clearProcessDoneMark(kSteps, flank);
    guard.screenUpdatingOn();
    showStoredDataThenSelect(sheets.process);
}

void computeBallDeburr(Variant& flankValue) {
    BallDeburrModuleState& s = state();
    const std::string flank = toText(flankValue);
    s.steps.abort = 0;
    std::int16_t toolColumn = isLeft(flank) ? 3 : 4;
    readGearData();
    checkBallDeburrInputs(toolColumn);
    if (s.steps.abort == -1) return;
    readToolData(toolColumn);
    if (s.steps.abort == -1) return;
    if (!contactCircleExists(s, toolColumn)) return;
    Variant involuteRows = buildBallDeburrPoints();
    if (s.steps.abort == -1) return;
    const SpaceOutline space = readFilletOutline(s);
    if (space.fillet.empty()) return;
    if (!pitchFitsPath(s, toolColumn, tableOf(involuteRows).ubound(1) + 1, filletStationCount())) return;
    Array involutePart = pathTable(1, 4), filletPart = pathTable(1, 4);
    if (!deburrPath(s, tableOf(involuteRows), space, toolColumn, involutePart, filletPart)) return;
    Array path = joinPaths(involutePart, filletPart);
    Array ncPath = toNcPath(flank, path);
    Array gearFrame = tableOf(approach::rotatePathToGearFrame(ncPath));
    Variant outline = buildToolOutlineSeries(ncPath);
    Variant footprint = buildBallFootprintSeries(ncPath);
    shell::RestoringGuard guard;
    guard.screenUpdatingOff();
    Variant flankText(flank);
    clearBallDeburrResults(flankText);
    writeBallDeburrResults(flankText, ncPath, gearFrame, outline, footprint);
    guard.screenUpdatingOn();
    approach::markProcessDone(kSteps, flank);
    showStoredDataThenSelect(sheetOf(shell::kWsChamferB));
}

void markProcessDone(Variant& flank) { approach::markProcessDone(kSteps, approach::flankText(flank)); }
void clearProcessDoneMark(Variant& flank) { approach::clearProcessDoneMark(kSteps, approach::flankText(flank)); }

void readGearData() { approach::readGearData(kSteps, state().steps); }

void readToolData(std::int16_t& toolColumn) {
    approach::readToolData(kSteps, state().steps, toolColumn);
}

void checkEndMillShape(double& R, double& w, double& a, double& L, double& H, double& s, double& D, double& Dh) {
    approach::checkEndMillShape(state().steps, R, w, a, L, H, s, D, Dh);
}

Variant rotatePathToGearFrame(Array& path) { return approach::rotatePathToGearFrame(path); }

}  // namespace hxk::ball_semitop::deburr
