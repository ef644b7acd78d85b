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
// outline passes u. A station whose line x = u passes the outline beyond the offset's reach
// has no ball position, and a ball that does not fit the bottom of the space (the last
// station's place) has none either: both are refused by their cell before anything is
// written.
#include "chamfer/ball_semitop/ball_deburr.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "chamfer/approach/chamfer_steps.h"
#include "chamfer/ball_semitop/ball_series.h"
#include "chamfer/ball_semitop/ball_support.h"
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

struct Point2 {
    double x;
    double y;
};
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

// df lies inside the generated fillet, which begins at the form diameter (wsGearInput S10).
bool insideGeneratedFillet(const BallDeburrModuleState& s) {
    const Variant formDiameter = sheetOf(shell::kWsGearInput).Range("S10")->Value();
    return formDiameter.isNumber() && s.deburrFilletDiameter < toDouble(formDiameter);
}
// A fillet without ball positions. Where the first station (the ball still on the involute
// at df) finds none, or the fillet cannot be followed, because df lies inside the generated
// fillet, the fillet generating diameter must not lie below the form diameter; elsewhere the
// ball cannot follow the fillet, which a different fillet generating diameter changes.
void refuseFilletStation(BallDeburrModuleState& s, bool firstStation) {
    const bool insideFillet = firstStation && insideGeneratedFillet(s);
    approach::inputHolds(s.steps, sheetOf(shell::kWsChamferB), 4, 3, false, "フィレット発生径",
                         insideFillet ? "歯形のフィレットが始まる径（wsGearInput S10）以上の値"
                                      : "ボールがフィレットに沿って届く値",
                         "フィレット部の工具位置が求められません。");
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

double distanceToSegment(Point2 p, Point2 a, Point2 b) {
    const double dx = b.x - a.x, dy = b.y - a.y, length2 = dx * dx + dy * dy;
    const double along = length2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0, 1.0) : 0.0;
    return std::hypot(p.x - a.x - along * dx, p.y - a.y - along * dy);
}

// The last station puts the ball centre on the centre line, off above the bottom of the
// space: the ball fits the space when it keeps off from the flank there too (and from its
// mirror, the other flank). A larger one has no place at the bottom of the space: its
// offset outline loops over itself, the stations take a wrong branch of it and the ball
// cuts into the fillets and below the root.
bool ballFitsSpace(BallDeburrModuleState& s, const std::vector<Point2>& flank, std::int32_t column, double off) {
    const Point2 bottom = {0, flank.back().y + off};
    bool fits = true;
    for (std::size_t k = 0; k + 1 < flank.size() && fits; ++k)
        fits = distanceToSegment(bottom, flank[k], flank[k + 1]) >= off - kPathPrecision;
    return approach::inputHolds(s.steps, sheetOf(shell::kWsChamferB), 25, column, fits, "刃先R", "歯溝の底に収まる値");
}

// The pitch steps the fillet's stations too, Int(sB / p) + 8 of them: an Integer counts
// them, and with the involute's rows the whole path must fit the chart series.
bool pitchFitsPath(BallDeburrModuleState& s, std::int32_t column, std::int32_t involuteRows) {
    const double stations = vbInt(divide(derived().sB, s.deburrPitch)) + 8;
    const double capacity = seriesPointCapacity(tool(), s.deburrToolTilt);
    return approach::inputHolds(s.steps, sheetOf(shell::kWsChamferB), 21, column,
                                stations - 1 <= kMaxInteger && involuteRows + stations <= capacity,
                                "プログラム座標ピッチ", "座標数がグラフの系列に収まる値");
}

// How far station j has come, in steps of the N - 6 from the fillet generating diameter to
// the centre line: the first nine on a quarter circle, then a step a station.
double stationStep(std::int32_t j) { return j <= 8 ? 2.0 - 2.0 * sqr(1.0 - (j / 8.0) * (j / 8.0)) : j - 6.0; }
double stationFraction(std::int32_t j, std::int32_t N) { return divide(stationStep(j), N - 6.0); }

// The side of a segment of the space's outline toward the space: the outline runs toward the
// centre line (x rising), so the space lies to its left.
Point2 intoSpace(Point2 a, Point2 b) {
    const double dx = b.x - a.x, dy = b.y - a.y, length = std::hypot(dx, dy);
    if (!(length > 0)) return {0, 1};
    return {-dy / length, dx / length};
}

// The point p + s n, from the outline's point p along its normal n, for the least s from off
// up at which it keeps off from every segment of the space: while it lies inside a segment's
// capsule (its band of half width off, the discs of radius off about its ends), s moves to
// where the normal leaves that part. The polygon's corners move it by far less than off;
// false when it does not settle within off again.
bool standOff(const std::vector<Point2>& space, Point2 p, Point2 n, double off, Point2& centre) {
    double s = off;
    auto discExit = [&](Point2 c) {
        const double b = n.x * (p.x - c.x) + n.y * (p.y - c.y);
        const double q = (p.x - c.x) * (p.x - c.x) + (p.y - c.y) * (p.y - c.y) - off * off;
        return -b + sqr(std::max(0.0, b * b - q));
    };
    for (int pass = 0; pass < 64; ++pass) {
        const Point2 x{p.x + s * n.x, p.y + s * n.y};
        double next = s;
        for (std::size_t k = 0; k + 1 < space.size(); ++k) {
            const Point2 a = space[k], b = space[k + 1];
            if (distanceToSegment(x, a, b) >= off * (1 - 1e-12)) continue;
            const double dx = b.x - a.x, dy = b.y - a.y, length = std::hypot(dx, dy);
            if (std::hypot(x.x - a.x, x.y - a.y) < off) next = std::max(next, discExit(a));
            if (std::hypot(x.x - b.x, x.y - b.y) < off) next = std::max(next, discExit(b));
            if (length > 0) {
                const Point2 m{-dy / length, dx / length};
                const double across = (p.x - a.x) * m.x + (p.y - a.y) * m.y, rate = n.x * m.x + n.y * m.y;
                const double along = ((x.x - a.x) * dx + (x.y - a.y) * dy) / (length * length);
                if (along >= 0 && along <= 1 && rate != 0)
                    next = std::max(next, ((rate > 0 ? off : -off) - across) / rate);
            }
        }
        if (next <= s) {
            centre = x;
            return true;
        }
        s = next;
        if (s > 2 * off) return false;
    }
    return false;
}

// The ball centres of the fillet stations where the stations' lines do not all meet the
// offset outline, as on large gears, where the line of a station turned by its C angle runs
// beside the fillet rather than across it. Each station's centre then stands off from the
// fillet outline along its normal at the station's fraction of the outline's length, the
// normal at a corner bisecting its segments'; the C angle steps as the stations' do. False
// when a centre comes nearer than off to the tooth space (both flanks), as where the fillet
// curves tighter than off: the ball cannot follow it there.
bool centresAlongTheFillet(const std::vector<Point2>& outline, const std::vector<Point2>& flank, double off,
                           std::int32_t N, std::vector<Point2>& centres) {
    const std::size_t c = outline.size() - 1;
    std::vector<double> length(c + 1, 0.0);
    for (std::size_t k = 0; k < c; ++k)
        length[k + 1] = length[k] + std::hypot(outline[k + 1].x - outline[k].x, outline[k + 1].y - outline[k].y);
    std::vector<Point2> normal(c + 1);
    for (std::size_t k = 0; k <= c; ++k) {
        const Point2 before = k > 0 ? intoSpace(outline[k - 1], outline[k]) : intoSpace(outline[k], outline[k + 1]);
        const Point2 after = k < c ? intoSpace(outline[k], outline[k + 1]) : before;
        const double size = std::hypot(before.x + after.x, before.y + after.y);
        normal[k] = size > 0 ? Point2{(before.x + after.x) / size, (before.y + after.y) / size} : after;
    }
    std::vector<Point2> space = flank;
    for (auto p = flank.rbegin(); p != flank.rend(); ++p) space.push_back({-p->x, p->y});
    centres.clear();
    std::size_t k = 0;
    bool wedged = false;
    for (std::int32_t j = 0; j <= N; ++j) {
        const double at = std::min(1.0, stationFraction(j, N)) * length[c];
        while (k + 1 < c && length[k + 1] < at) ++k;
        const double span = length[k + 1] - length[k];
        const double w = span > 0 ? std::clamp((at - length[k]) / span, 0.0, 1.0) : 0.0;
        Point2 n = {normal[k].x + w * (normal[k + 1].x - normal[k].x), normal[k].y + w * (normal[k + 1].y - normal[k].y)};
        const double size = std::hypot(n.x, n.y);
        if (size > 0) n = {n.x / size, n.y / size};
        const Point2 p = {outline[k].x + w * (outline[k + 1].x - outline[k].x),
                          outline[k].y + w * (outline[k + 1].y - outline[k].y)};
        Point2 centre{0, outline[c].y + off};
        // Where both flanks are nearer than off the ball wedges between them above the
        // bottom of the space, and stands at the bottom from there on.
        if (j < N && !wedged && !standOff(space, p, n, off, centre)) wedged = true;
        if (wedged) centre = {0, outline[c].y + off};
        for (std::size_t q = 0; q + 1 < space.size(); ++q)
            if (distanceToSegment(centre, space[q], space[q + 1]) < off - kPathPrecision) return false;
        centres.push_back(centre);
    }
    return true;
}

// The fillet part from the centres along the fillet, or the refusal of the station that
// found no place when the ball cannot follow the fillet.
Variant filletAlongTheOutline(BallDeburrModuleState& s, const SpaceOutline& space, double off, std::int32_t N,
                              double tF, bool firstStation) {
    std::vector<Point2> centres;
    // Where the first station finds no place inside the generated fillet, the involute
    // part's last point, on the involute at df, is no point of the tooth to go on from.
    if ((firstStation && insideGeneratedFillet(s)) || !centresAlongTheFillet(space.fillet, space.flank, off, N, centres)) {
        refuseFilletStation(s, firstStation);
        return Variant(limitRow(4));
    }
    const Derived d = derived();
    Array rows = pathTable(N + 1, 4);
    for (std::int32_t j = 0; j <= N; ++j) {
        const double t = j == N ? 0.0 : tF - tF * stationFraction(j, N);
        const Point2 c = turned(centres[static_cast<std::size_t>(j)], -t);
        put(rows, j, 0, t * 180.0 / PI);
        put(rows, j, 1, j == N ? 0.0 : c.x);
        put(rows, j, 2, c.y);
        put(rows, j, 3, d.R - s.deburrDepth);
    }
    return Variant(std::move(rows));
}

Variant filletPoints(BallDeburrModuleState& s, const SpaceOutline& space) {
    const std::vector<Point2>& outline = space.fillet;
    const Derived d = derived();
    const double off = d.rho - s.deburrOverlap;
    const std::int16_t N = toInteger(Variant(vbInt(divide(d.sB, s.deburrPitch)) + 7));
    const double aF = vbAtn(divide(d.sB, d.rb));
    const double tF = aF + geometry::involute(aF) + gear().baseHalfToothAngle() / 2.0;
    const double uF = d.sB - s.deburrOverlap + d.rho;
    Array rows = pathTable(N + 1, 4);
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
        if (!ballCentreHeight(outline, u, t, off, z)) return filletAlongTheOutline(s, space, off, N, tF, j == 0);
        put(rows, j, 0, t * 180.0 / PI);
        put(rows, j, 1, u);
        put(rows, j, 2, z);
        put(rows, j, 3, d.R - s.deburrDepth);
    }
    return Variant(std::move(rows));
}
}  // namespace

Variant buildBallDeburrFilletPoints() {
    BallDeburrModuleState& s = state();
    const SpaceOutline space = readFilletOutline(s);
    if (space.fillet.empty()) return Variant(limitRow(4));
    return filletPoints(s, space);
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
    Variant involutePart = buildBallDeburrPoints();
    if (s.steps.abort == -1) return;
    const SpaceOutline space = readFilletOutline(s);
    if (space.fillet.empty()) return;
    if (!ballFitsSpace(s, space.flank, toolColumn, derived().rho - s.deburrOverlap)) return;
    if (!pitchFitsPath(s, toolColumn, tableOf(involutePart).ubound(1) + 1)) return;
    Variant filletPart = filletPoints(s, space);
    if (s.steps.abort == -1) return;
    Array path = joinPaths(tableOf(involutePart), tableOf(filletPart));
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
