// HobModel: the basic rack of a hob, its checks, its tooth outline and generating
// positions, and the diameters and chamfer it produces on a gear.
//
// Rack tooth (normal section, heights h above the tip line): a tip corner arc of radius
// rho meets a flank of pressure angle alpha at h = rho - rho sin alpha; the main flank
// runs from ProtuberanceHeight to ChamferHeight, the chamfer flank (angle ChamferAngle)
// from there to the bottom land at WholeDepth. The tooth is ToothThickness thick at
// Addendum, and halfPitch thick on the datum line, (halfPitch - ToothThickness)/2/tan alpha
// higher (lower) than the reference line.
//
// Generation (transverse section, helix angle b): the rack's pitch line rolls on the
// pitch circle d = z mn / cos b; a straight rack flank of transverse angle a = atan(tan
// alpha_n / cos b) generates the involute of the base circle d cos a, and the tip line,
// datumAddendum below the pitch line less the profile shift x mn, cuts the root circle
// d - 2 datumAddendum + 2 mn x. The contact point at diameter D lies on the line of action
// through the pitch point at angle a, sqrt(D^2 - d_a^2)/2 - (d_a/2) tan a from the pitch
// point (d_a the base diameter); the rack travel that brings the flank there, S, turns
// the gear by S / (d PI) * 2 PI.
#include "tools/hob_model.h"

#include <cmath>
#include <vector>

#include "geometry/angles.h"
#include "geometry/involute.h"
#include "geometry/involute_gear.h"
#include "geometry/point_table.h"
#include "platform/value/arith.h"
#include "platform/value/convert.h"
#include "platform/value/elementary.h"
#include "tools/tool_support.h"

namespace hxk::tools {

using geometry::radians;

namespace {

const char* const kBadProtuberanceAngle = "プロチュ角度が正しく有りません。";
const char* const kDrawingStops = "描画を中止します。";

// Bisections stop on their tolerance; this many halvings take any starting interval of
// the gear's size down to neighbouring Doubles, so reaching it means the tolerance
// cannot be met.
constexpr int kMaxHalvings = 100;
// Tolerances of the two bisections: on the tangential coordinate (mm) and on the
// chamfer start diameter (mm).
constexpr double kCrossingTolerance = 1e-10;
constexpr double kDiameterTolerance = 1e-6;
// The envelope's trace: its 16-bit counters hold at most this many traced points.
constexpr std::int32_t kMaxTracedPoints = 32767;
// x of a y-stepping level that no hob position reaches.
constexpr double kNoCrossing = -999.999;

// The worksheet function RoundUp to a whole number: away from zero.
double roundUpWhole(double x) { return x < 0 ? std::floor(x) : std::ceil(x); }

}  // namespace

struct HobModel::GearSection {
    double d;         // transverse pitch diameter
    double rootD;     // generated root diameter d_f
    double mainAngle;     // transverse angle of the main flank, alpha_t
    double mainBaseD;     // base diameter of the main flank's involute, d_b
    double chamferAngle;  // transverse angle of the chamfer flank, alpha_c
    double chamferBaseD;  // base diameter of the chamfer flank's involute, d_bc
    double bladeWidth;    // transverse width of the hob tooth at the chamfer blade's start, W
};

struct HobModel::FlankContact {
    double x;    // across, in the frame fixed to the pitch point
    double y;    // radial from the gear centre
    double phi;  // the gear's turn that brings the flank there (radians)
};

void HobModel::setProtuberanceFlag(const Variant& v) { protuberanceFlag_ = toText(v); }
void HobModel::setChamferFlag(const Variant& v) { chamferFlag_ = toText(v); }

// --- Rack quantities ---------------------------------------------------------------------

double HobModel::PressureAngleRad() const { return radians(pressureAngle_); }
double HobModel::ChamferAngleRad() const { return radians(chamferAngle_); }
double HobModel::ProtuberanceAngleRad() const { return radians(protuberanceAngle_); }
double HobModel::halfPitch() const { return PI * module_ / 2; }

double HobModel::datumAddendum() const {
    return addendum_ + divide((halfPitch() - toothThickness_) / 2, vbTan(PressureAngleRad()));
}

double HobModel::tipRadiusHeight() const {
    return tipRadius_ - tipRadius_ * vbSin(PressureAngleRad());
}

double HobModel::protuberanceRise() const {
    if (protuberanceFlag_ != kFlagWith) return 0;
    // The protuberance flank leans by delta from the centre line, so it meets the main
    // flank's line at the protuberance angle.
    const double delta = radians(pressureAngle_ - protuberanceAngle_);
    return divide(protuberanceAmount_ * vbCos(delta), vbSin(PressureAngleRad() - delta));
}

double HobModel::tipLandWidth() const {
    const double alpha = PressureAngleRad();
    if (protuberanceFlag_ == kFlagWith)
        return toothThickness_ - 2 * addendum_ * vbTan(alpha) + divide(2 * protuberanceAmount_, vbCos(alpha));
    if (protuberanceFlag_ == kFlagWithout) return toothThickness_ - 2 * addendum_ * vbTan(alpha);
    return 0;
}

double HobModel::maxTipRadius() const {
    return divide(tipLandWidth() / 2, vbTan((PI / 2 - PressureAngleRad()) / 2));
}

double HobModel::toothBottomHalfWidth() const {
    return PI * module_ / 2 - (chamferHeight_ - addendum_) * vbTan(PressureAngleRad()) - toothThickness_ / 2 -
           (wholeDepth_ - chamferHeight_) * vbTan(ChamferAngleRad());
}

// --- Validation ----------------------------------------------------------------------------

bool HobModel::normaliseSwitchedOffParts() {
    if (chamferFlag_ == kFlagWithout) {
        // the chamfer flank shrinks to nothing at the bottom land
        chamferHeight_ = wholeDepth_;
        chamferAngle_ = 0;
    }
    if (protuberanceFlag_ == kFlagWithout) {
        protuberanceAmount_ = 0;
        protuberanceHeight_ = tipRadiusHeight();
        protuberanceAngle_ = 0;
        return false;
    }
    return protuberanceAngle_ <= 0 || protuberanceAngle_ > pressureAngle_;
}

VbBool HobModel::validateHob() {
    bool failed = false;
    auto check = [&](bool fails, const char* first, const char* second) {
        if (!fails) return;
        showCheckMessage(first, second);
        failed = true;
    };
    if (normaliseSwitchedOffParts()) {
        showCheckMessage(kBadProtuberanceAngle);
        failed = true;
    }
    check(toothBottomHalfWidth() < 0, "ホブの刃底が成立していません。", "刃丈や歯先面取りを見直してください。");
    check(chamferHeight_ < tipRadiusHeight() + protuberanceRise(), "プロチュ角度が小さすぎます。",
          "プロチュ角度を大きくするかプロチュ量を減らしてください。");
    check(protuberanceHeight_ < tipRadiusHeight() + protuberanceRise() - 0.00001, "プロチュ刃丈が小さすぎます。",
          "コンボボックスに示す最小値より大きな値を入力してください。");
    check(tipRadius_ > maxTipRadius(), "刃先Rが大きすぎます。", "刃先Rを見直して下さい。");
    check(chamferFlag_ == kFlagWith && chamferHeight_ > wholeDepth_, "面取り刃丈が全歯丈より大きいです。",
          "面取り刃丈か全歯丈を見直して下さい。");
    if (failed) showCheckMessage(kDrawingStops);
    return failed ? kTrue : kFalse;
}

// --- Hob tooth and generating positions ------------------------------------------------------

double HobModel::generatedRootDiameter(double& teethCount, double& helixAngle, double& profileShift) const {
    const double d = teethCount * divide(module_, vbCos(radians(helixAngle)));
    return d - 2 * datumAddendum() + 2 * module_ * profileShift;
}

Array HobModel::outlineRows(double arcStep) {
    if (normaliseSwitchedOffParts()) stopRun(kBadProtuberanceAngle, kDrawingStops);
    const double lean = protuberanceFlag_ == kFlagWithout ? 0 : PressureAngleRad() - ProtuberanceAngleRad();
    const std::int16_t arcPoints = toInteger(Variant(roundUpWhole(divide(90 - pressureAngle_, arcStep))));

    const double b = toothBottomHalfWidth();
    const double alpha = PressureAngleRad();
    const double rho = tipRadius_;
    const std::int32_t last = 2 * arcPoints + 13;
    if (last < 0) raise(kErrSubscript);
    std::vector<PlanePoint> row(static_cast<std::size_t>(last) + 1);
    auto put = [&](std::int32_t k, PlanePoint p) {
        if (k < 0 || k > last) raise(kErrSubscript);
        row[k] = p;
    };
    // Each point of the right half from the one before it, going down the tooth.
    auto down = [&](std::int32_t k, double dx, double dy) { put(k, {row[k - 1].x - dx, row[k - 1].y - dy}); };
    // The right half, from the outer end of the right bottom land (centred on x = halfPitch)
    // down the chamfer flank, the main flank and the protuberance to the tip point.
    put(0, {PI * module_ / 2 + b, wholeDepth_ - datumAddendum()});
    put(1, {PI * module_ / 2 - b, row[0].y});
    down(2, (wholeDepth_ - chamferHeight_) * vbTan(ChamferAngleRad()), wholeDepth_ - chamferHeight_);
    down(3, (chamferHeight_ - protuberanceHeight_) * vbTan(alpha), chamferHeight_ - protuberanceHeight_);
    down(4, protuberanceRise() * vbTan(lean), protuberanceRise());
    const double g = protuberanceHeight_ - tipRadiusHeight() - protuberanceRise();
    down(5, g * vbTan(alpha), g);
    const double cx = row[5].x - rho * vbCos(alpha);
    const double cy = row[5].y + rho * vbSin(alpha);
    for (std::int32_t i = 1; i <= arcPoints; ++i) {
        const double theta = radians(pressureAngle_ + i * arcStep);
        put(5 + i, {cx + rho * vbCos(theta), cy - rho * vbSin(theta)});
    }
    put(arcPoints + 6, {cx, cy - rho});
    // The left half mirrors the right one in reverse order.
    for (std::int32_t i = 0; i <= arcPoints + 6; ++i) {
        const PlanePoint p = row[arcPoints + 6 - i];
        put(arcPoints + 7 + i, {-p.x, p.y});
    }
    return pointRows(row, 0);
}

Variant HobModel::hobOutline(double& arcStep) { return Variant(outlineRows(arcStep)); }

Array HobModel::placedRows(double arcStep, double helixAngle, double profileShift) {
    Array table = outlineRows(arcStep);
    const double c = vbCos(radians(helixAngle));
    for (std::int32_t i = 0; i <= table.ubound(1); ++i) {
        geometry::setPoint(table, i, divide(toDouble(table(i, 0)), c),
                           toDouble(table(i, 1)) + module_ * profileShift);
    }
    return table;
}

Variant HobModel::hobOutlinePlaced(double& arcStep, double& helixAngle, double& profileShift) {
    return Variant(placedRows(arcStep, helixAngle, profileShift));
}

double HobModel::generatingPositions(double teethCount, double helixAngle, double profileShift,
                                     double advanceNumerator, double advanceDenominator) const {
    const double r = divide(teethCount * module_, vbCos(radians(helixAngle))) / 2;
    const double advance = r * divide(divide(2 * PI, teethCount) * advanceNumerator, advanceDenominator);
    const double rootRadius = generatedRootDiameter(teethCount, helixAngle, profileShift) / 2;
    // Enough positions for the rack to travel, on each side, the half-chord that the tip
    // line cuts from the circle of the bottom land, plus one tooth thickness.
    const double outer = rootRadius + wholeDepth_;
    const double travel = sqr(outer * outer - rootRadius * rootRadius) + toothThickness_;
    return vbInt(divide(travel, advance)) + 1;
}

Array HobModel::rolledRows(double arcStep, double teethCount, double helixAngle, double profileShift,
                           double advanceNumerator, double advanceDenominator) {
    const double r = divide(teethCount * module_, vbCos(radians(helixAngle))) / 2;
    const Array placed = placedRows(arcStep, helixAngle, profileShift);
    const std::int32_t last = placed.ubound(1);
    const double advance = r * divide(divide(2 * PI, teethCount) * advanceNumerator, advanceDenominator);
    const std::int16_t positions = toInteger(
        Variant(generatingPositions(teethCount, helixAngle, profileShift, advanceNumerator, advanceDenominator)));

    Array table = geometry::pointTable(0, 2 * positions * (last + 2) + last, 0);
    for (std::int32_t k = -positions; k <= positions; ++k) {
        const double shift = k * advance;
        const double turn = divide(shift, r);
        const double c = vbCos(turn), s = vbSin(turn);
        for (std::int32_t i = 0; i <= last; ++i) {
            const double x = shift + toDouble(placed(i, 0));
            const double y = r + toDouble(placed(i, 1));
            geometry::setPoint(table, (positions + k) * (last + 2) + i, x * c - y * s, x * s + y * c);
        }
    }
    return table;
}

Variant HobModel::hobOutlineAtRoot(double& arcStep, double& teethCount, double& helixAngle, double& profileShift,
                                   double& advanceNumerator, double& advanceDenominator) {
    return Variant(rolledRows(arcStep, teethCount, helixAngle, profileShift, advanceNumerator, advanceDenominator));
}

Variant HobModel::generatingEnvelope(double& arcStep, double& teethCount, double& helixAngle, double& profileShift,
                                     double& advanceNumerator, double& advanceDenominator) {
    TraceEnd end{};
    Variant table = tracedEnvelope(arcStep, teethCount, helixAngle, profileShift, advanceNumerator,
                                   advanceDenominator, end);
    if (end == TraceEnd::Bound) raise(kErrOverflow);
    return table;
}

Variant HobModel::tracedEnvelope(double arcStep, double teethCount, double helixAngle, double profileShift,
                                 double advanceNumerator, double advanceDenominator, TraceEnd& end) {
    const double r = divide(teethCount * module_, vbCos(radians(helixAngle))) / 2;
    const Array rolled =
        rolledRows(arcStep, teethCount, helixAngle, profileShift, advanceNumerator, advanceDenominator);
    // One block is the rows before the first separator.
    std::int32_t blockRows = 0;
    while (blockRows <= rolled.ubound(1) && !rolled(blockRows, 0).isEmpty()) ++blockRows;
    if (blockRows > rolled.ubound(1)) raise(kErrSubscript);
    const std::int32_t blocks = (rolled.ubound(1) + 2) / (blockRows + 1);
    // The segments searched in each block: the right half of the outline, the tip land
    // and the first segment after it.
    const std::int32_t segments = blockRows / 2 + 1;
    std::vector<PlanePoint> rows(static_cast<std::size_t>(blocks) * (segments + 1));
    for (std::int32_t j = 0; j < blocks; ++j)
        for (std::int32_t m = 0; m <= segments; ++m) {
            const std::int32_t row = j * (blockRows + 1) + m;
            rows[j * (segments + 1) + m] = {toDouble(rolled(row, 0)), toDouble(rolled(row, 1))};
        }

    const double bottomRadius = r + profileShift * module_ + (wholeDepth_ - datumAddendum());
    // A hundredth of the module cut down to 3 or 4 decimals; below a module of 0.01 the cut
    // leaves nothing, and a trace of step 0 never advances: there the hundredth uncut.
    double step = module_ > 0.1 ? vbInt(module_ * 10) / 1000 : vbInt(module_ * 100) / 10000;
    if (step == 0) step = module_ / 100;
    const double half = divide(PI, teethCount);
    const PlanePoint start{bottomRadius * vbSin(half), bottomRadius * vbCos(half)};
    // Calls take(c) for every block whose first segment, in outline order, spans the value
    // v of one coordinate (every such segment of the block with `everySegment`): c is the
    // other coordinate where the segment crosses v.
    bool everySegment = false;
    auto eachCrossing = [&](bool alongX, double v, auto take) {
        auto along = [&](const PlanePoint& a) { return alongX ? a.x : a.y; };
        auto other = [&](const PlanePoint& a) { return alongX ? a.y : a.x; };
        for (std::int32_t j = 0; j < blocks; ++j) {
            for (std::int32_t m = 1; m <= segments; ++m) {
                const PlanePoint& p = rows[j * (segments + 1) + m - 1];
                const PlanePoint& q = rows[j * (segments + 1) + m];
                if (!(along(q) <= v && v <= along(p))) continue;
                take(divide((v - along(p)) * (other(q) - other(p)), along(q) - along(p)) + other(p));
                if (!everySegment) break;
            }
        }
    };
    // Traces from the neighbouring tooth's centre line down to the space's centre line;
    // false when the trace has not got there within its bound. The staircase rule takes
    // the profile as falling all the way and each position's outline as crossing a level
    // once: where the rolling positions are far apart and turned far (few teeth, a coarse
    // step) they leave ridges between their cuts, on which that rule turns back and forth
    // without end. `overRidges` follows the profile over them: every crossing of a
    // position counts, a rise does not turn the trace to stepping down, and stepping down
    // keeps to the crossing on the trace's own side of a ridge (not more than a step
    // outwards) where there is one.
    std::vector<PlanePoint> trace;
    auto traceSpace = [&](bool overRidges) {
        everySegment = overRidges;
        trace.assign(1, start);
        bool steppingX = true;
        do {
            if (trace.size() > static_cast<std::size_t>(kMaxTracedPoints)) return false;
            const PlanePoint previous = trace.back();
            PlanePoint next{};
            if (steppingX) {
                // the lowest point that any hob position reaches at x
                next = {previous.x - step, bottomRadius};
                eachCrossing(true, next.x, [&](double y) { if (y < next.y) next.y = y; });
                const double fall = overRidges ? previous.y - next.y : std::fabs(next.y - previous.y);
                if (fall > step) steppingX = false;
            } else {
                // the outermost crossing of any hob position at height y
                next = {kNoCrossing, previous.y - step};
                if (overRidges)
                    eachCrossing(false, next.y, [&](double x) {
                        if (x >= next.x && x <= previous.x + step) next.x = x;
                    });
                if (next.x == kNoCrossing)
                    eachCrossing(false, next.y, [&](double x) { if (x >= next.x) next.x = x; });
                if (std::fabs(next.x - previous.x) > step) steppingX = true;
            }
            trace.push_back(next);
        } while (!(trace.back().x < step));
        return true;
    };
    if (!traceSpace(false) && !traceSpace(true)) {
        end = TraceEnd::Bound;
        return Variant();
    }
    end = trace.back().x == kNoCrossing ? TraceEnd::NoHobPosition : TraceEnd::CentreLine;

    // The other side mirrors the traced one about the space's centre line, after an
    // Empty row that breaks the chart line.
    const auto traced = static_cast<std::int32_t>(trace.size());
    Array table = geometry::pointTable(1, 2 * traced + 1, 1);
    for (std::int32_t i = 0; i < traced; ++i) {
        geometry::setPoint(table, 1 + i, trace[i].x, trace[i].y);
        geometry::setPoint(table, traced + 2 + i, -trace[i].x, trace[i].y);
    }
    return Variant(std::move(table));
}

// --- Generated diameters and the chamfer ---------------------------------------------------------

HobModel::GearSection HobModel::sectionFor(double teethCount, double helixAngle, double profileShift) const {
    const double cb = vbCos(radians(helixAngle));
    GearSection g{};
    g.d = teethCount * divide(module_, cb);
    g.rootD = generatedRootDiameter(teethCount, helixAngle, profileShift);
    g.mainAngle = vbAtn(divide(vbTan(PressureAngleRad()), cb));
    g.mainBaseD = g.d * vbCos(g.mainAngle);
    g.chamferAngle = vbAtn(divide(vbTan(ChamferAngleRad()), cb));
    g.chamferBaseD = g.d * vbCos(g.chamferAngle);
    g.bladeWidth = divide(halfPitch(), cb) + 2 * (chamferHeight_ - datumAddendum()) * vbTan(g.mainAngle);
    return g;
}

double HobModel::formDiameter(double& teethCount, double& helixAngle, double& profileShift) const {
    const GearSection g = sectionFor(teethCount, helixAngle, profileShift);
    // where the straight flank that generates the involute begins, above the hob tip
    const double h = protuberanceFlag_ != kFlagWith ? tipRadiusHeight() : protuberanceHeight_;
    const double R = g.rootD / 2 + h;
    const double across = divide(std::fabs(R - g.d / 2), vbTan(g.mainAngle));
    return 2 * sqr(across * across + R * R);
}

Variant HobModel::undercutFlag(double& teethCount, double& helixAngle, double& profileShift) const {
    const GearSection g = sectionFor(teethCount, helixAngle, profileShift);
    const double R = g.rootD / 2 + tipRadiusHeight();
    return Variant(R - (g.mainBaseD / 2) * vbCos(g.mainAngle) < 0 ? kFlagWith : kFlagWithout);
}

HobModel::FlankContact HobModel::flankContact(double D, double a, double d_a, double d, double d_f,
                                              double W) const {
    const double L = sqr(D * D - d_a * d_a) / 2 - (d_a / 2) * vbTan(a);
    FlankContact c{};
    c.x = L * vbCos(a);
    c.y = L * vbSin(a) + d / 2;
    const double h = c.y - d_f / 2;                                // above the hob's tip line
    const double w = W - 2 * (chamferHeight_ - h) * vbTan(a);  // hob tooth width there
    const double S = c.x + w / 2;
    c.phi = divide(S, d * PI) * 2 * PI;
    return c;
}

Variant HobModel::generatedFlankPointX(double& D, double& a, double& d_a, double& d, double& d_f,
                                       double& W) const {
    const FlankContact c = flankContact(D, a, d_a, d, d_f, W);
    return Variant(c.x * vbCos(c.phi) - c.y * vbSin(c.phi));
}

double HobModel::chamferStartDiameter(double& teethCount, double& helixAngle, double& profileShift) const {
    GearSection g = sectionFor(teethCount, helixAngle, profileShift);
    auto flankX = [&](double D, double& angle, double& baseD) {
        return toDouble(generatedFlankPointX(D, angle, baseD, g.d, g.rootD, g.bladeWidth));
    };
    auto chamferX = [&](double D) { return flankX(D, g.chamferAngle, g.chamferBaseD); };
    auto involuteX = [&](double D) { return flankX(D, g.mainAngle, g.mainBaseD); };
    // From the diameter where the chamfer flank's contact lies at the blade's start
    // height, up to the hob's bottom land.
    const double startRadius = g.rootD / 2 + chamferHeight_;
    const double across = divide(startRadius - g.d / 2, vbTan(g.chamferAngle));
    double lo = 2 * sqr(across * across + startRadius * startRadius);
    double hi = g.rootD + 2 * wholeDepth_;
    if (involuteX(lo) > chamferX(lo) || chamferX(hi) > involuteX(hi)) return kNoContact;
    double diff = 1, mid = 0;
    for (int halvings = 0; std::fabs(diff) > kCrossingTolerance; ++halvings) {
        if (halvings == kMaxHalvings) return kNoContact;  // no crossing to be found
        mid = (lo + hi) / 2;
        diff = chamferX(mid) - involuteX(mid);
        if (diff < 0) hi = mid; else lo = mid;
    }
    return mid;
}

double HobModel::chamferAmountAt(double& teethCount, double& helixAngle, double& profileShift, double& D) const {
    const GearSection g = sectionFor(teethCount, helixAngle, profileShift);
    const FlankContact c = flankContact(D, g.chamferAngle, g.chamferBaseD, g.d, g.rootD, g.bladeWidth);
    const double theta = vbAtn(divide(c.x, c.y));  // polar angle from the pitch point's radius
    return (D / 2) * (theta - (c.phi - divide(PI, teethCount))) * 2;
}

double HobModel::hobSolveForDiameter(double& teethCount, double& helixAngle, double& profileShift,
                                     double& D) const {
    // The heights above the hob tip at which the main flank and a flank of the chamfer
    // angle generate the diameter D bound the blade height.
    auto generatingHeight = [&](double pressureAngle, double shift) {
        geometry::InvoluteGear gear;
        gear.setTeethCount(teethCount);
        gear.setNormalModule(module_);
        gear.setHelixAngle(helixAngle);
        gear.setThicknessMethod(Variant(geometry::kNormalShiftKind));
        gear.setNormalPressureAngle(pressureAngle);
        gear.setInputValue(shift);
        const double beta = geometry::arcCos(divide(gear.BaseDiameter(), D)) - gear.TransversePressureAngle();
        return (D / 2) * vbCos(beta);
    };
    const double y1 = generatingHeight(pressureAngle_, profileShift);
    const double y2 = generatingHeight(chamferAngle_, 0);
    const double rootD = generatedRootDiameter(teethCount, helixAngle, profileShift);
    double lo = y1 - rootD / 2;
    double hi = y2 - rootD / 2;

    // A hob with this one's rack and a chamfer blade reaching D's depth; the chamfer
    // start does not read the protuberance.
    HobModel trial;
    trial.setModule(module_);
    trial.setPressureAngle(pressureAngle_);
    trial.setAddendum(addendum_);
    trial.setToothThickness(toothThickness_);
    trial.setTipRadius(tipRadius_);
    trial.setChamferAngle(chamferAngle_);
    trial.setWholeDepth(D - rootD);
    trial.setChamferFlag(Variant(kFlagWith));
    trial.setChamferHeight((lo + hi) / 2);
    // The chamfer starts higher on the gear the higher the blade starts on the hob.
    double diff = 1;
    for (int halvings = 0; std::fabs(diff) > kDiameterTolerance; ++halvings) {
        if (halvings == kMaxHalvings) raise(kErrInvalidCall);  // no blade height reaches D
        const double mid = (lo + hi) / 2;
        trial.setChamferHeight(mid);
        diff = trial.chamferStartDiameter(teethCount, helixAngle, profileShift) - D;
        if (diff < 0) lo = mid; else hi = mid;
    }
    return trial.ChamferHeight();
}

}  // namespace hxk::tools
