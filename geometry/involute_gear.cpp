// The involute gear model: transverse and base geometry, profile shift from the
// tooth-thickness measure, measurements and thicknesses, and the outline point tables.
//
// Transverse and base geometry of a helical gear (ISO 21771): tan at = tan an / cos b,
// mt = mn / cos b, d = z mt, db = d cos at, tan bb = (db / d) tan b, lead = PI d / tan b.
// On another coaxial cylinder of the same base cylinder the helix angle bx follows from
// sin bb = sin bx cos ax (ax the normal pressure angle there), and the normal module from
// the base pitch db / z = mnx cos atx / cos bx.
#include "geometry/involute_gear.h"

#include <cmath>
#include <utility>
#include <vector>

#include "geometry/angles.h"
#include "geometry/gear_formulas.h"
#include "geometry/involute.h"
#include "geometry/point_table.h"
#include "platform/runtime/services.h"
#include "platform/value/arith.h"
#include "platform/value/convert.h"
#include "platform/value/elementary.h"
#include "shell/program_constants.h"

namespace hxk::geometry {

void InvoluteGear::setThicknessMethod(const Variant& v) { thicknessMethod_ = toText(v); }

// --- Transverse and base geometry ---------------------------------------------------

double InvoluteGear::NormalPressureAngleRad() const { return radians(normalPressureAngle_); }

double InvoluteGear::HelixAngleRad() const { return radians(helixAngle_); }

double InvoluteGear::TransversePressureAngle() const {
    return transverseAngle(NormalPressureAngleRad(), HelixAngleRad());
}

double InvoluteGear::TransversePressureAngleDeg() const {
    return degrees(TransversePressureAngle());
}

double InvoluteGear::TransverseModule() const {
    return divide(normalModule_, vbCos(HelixAngleRad()));
}

double InvoluteGear::PitchDiameter() const { return teethCount_ * TransverseModule(); }

double InvoluteGear::BaseDiameter() const {
    return teethCount_ * TransverseModule() * vbCos(TransversePressureAngle());
}

double InvoluteGear::BaseHelixAngle() const {
    return vbAtn(divide(BaseDiameter(), PitchDiameter()) * vbTan(HelixAngleRad()));
}

double InvoluteGear::BaseHelixAngleDeg() const { return degrees(BaseHelixAngle()); }

double InvoluteGear::Lead() const {
    if (helixAngle_ == 0.0) return 0.0;
    return divide(PI * PitchDiameter(), vbTan(HelixAngleRad()));
}

Variant InvoluteGear::Involute(double& x) const { return Variant(involute(x)); }

namespace {
// inverseInvolute started from the model's own literal for pi; its converged angles agree
// with inverseInvolute's within the iteration's tolerance.
double modelInverseInvolute(double q) { return inverseInvoluteFrom(q, divide(3.141592654, 2.00001)); }
}  // namespace

Variant InvoluteGear::InverseInvolute(double& q) const { return Variant(modelInverseInvolute(q)); }

InvoluteGear::PressureAngleCylinder InvoluteGear::cylinderAtPressureAngle(double alphaX) const {
    double ax = radians(alphaX);
    double g = divide(normalModule_ * vbCos(TransversePressureAngle()), vbCos(HelixAngleRad()));
    // arcSin answers 0..PI/2: the helix angle there is a magnitude, also for a negative b.
    double bx = arcSin(divide(vbSin(BaseHelixAngle()), vbCos(ax)));
    double atx = vbAtn(divide(vbTan(ax), vbCos(bx)));
    return {g, bx, atx};
}

Variant InvoluteGear::helixAngleAtPressureAngle(double& alphaX) const {
    return Variant(degrees(cylinderAtPressureAngle(alphaX).helix));
}

Variant InvoluteGear::normalModuleAtPressureAngle(double& alphaX) const {
    PressureAngleCylinder c = cylinderAtPressureAngle(alphaX);
    return Variant(divide(c.baseDiameterPerTooth * vbCos(c.helix), vbCos(c.transversePressureAngle)));
}

double InvoluteGear::toBaseNormal(double& p) const { return p * vbCos(BaseHelixAngle()); }

double InvoluteGear::fromBaseNormal(double& p) const { return divide(p, vbCos(BaseHelixAngle())); }

// --- Tooth-thickness measures and profile shift ---------------------------------------

double InvoluteGear::NormalProfileShift() const {
    const std::string& kind = thicknessMethod_;
    if (kind == kNormalShiftKind) return inputValue_;
    if (kind == kTransverseShiftKind) return divide(inputValue_, vbCos(HelixAngleRad()));
    if (kind == kOverBallKind)
        return shiftFromOverBallRad(teethCount_, normalModule_, NormalPressureAngleRad(),
                                    HelixAngleRad(), inputValue_, ballDiameter_);
    if (kind == kSpanKind)
        return shiftFromSpanRad(teethCount_, normalModule_, NormalPressureAngleRad(),
                                HelixAngleRad(), inputValue_, ballDiameter_);
    if (kind == kArcThicknessKind)
        return divide(divide(inputValue_, TransverseModule()) - PI / 2.0,
                      2.0 * vbTan(NormalPressureAngleRad()));
    rt::msgBox("歯厚入力選択が正しく有りません。\r\n処理を中止します。", rt::kOkOnly);
    rt::endProgram();
}

double InvoluteGear::TransverseProfileShift() const {
    return NormalProfileShift() * vbCos(HelixAngleRad());
}

Variant InvoluteGear::OverBallDistance(double& dp) const {
    double xn = NormalProfileShift();
    return Variant(overBallFromShiftRad(teethCount_, normalModule_, NormalPressureAngleRad(),
                                        HelixAngleRad(), dp, xn, modelInverseInvolute));
}

Variant InvoluteGear::OverBallDistanceDiametral(double& dp) const {
    return Variant(diametralFromMeasured(teethCount_, toDouble(OverBallDistance(dp)), dp));
}

Variant InvoluteGear::ballContactDiameter(double& dp) const {
    double diametral = toDouble(OverBallDistanceDiametral(dp));
    return Variant(ballContactFromDiametral(BaseDiameter(), BaseHelixAngle(), diametral, dp));
}

Variant InvoluteGear::SpanOverTeeth(std::int16_t& k) const {
    double xn = NormalProfileShift();
    return Variant(spanFromShiftRad(teethCount_, normalModule_, NormalPressureAngleRad(),
                                    HelixAngleRad(), k, xn));
}

double InvoluteGear::IdealSpanTeethCount() const {
    double xn = NormalProfileShift();
    return spanTeethCountRad(teethCount_, NormalPressureAngleRad(), HelixAngleRad(), xn);
}

Variant InvoluteGear::toothThicknessAngle(double& dy) const {
    double xt = TransverseProfileShift();
    return Variant(arcThicknessOnDiameter(teethCount_, TransversePressureAngle(), xt,
                                          BaseDiameter(), dy));
}

double InvoluteGear::baseHalfToothAngle() const {
    double xt = TransverseProfileShift();
    return baseSpaceWidthRad(teethCount_, TransversePressureAngle(), xt);
}

double InvoluteGear::baseHalfToothAngleDeg() const { return degrees(baseHalfToothAngle()); }

Variant InvoluteGear::baseHalfToothAngleFor(Variant& theta) const {
    // baseSpaceWidthRad solved for xn, with xt = xn cos b and tan at cos b = tan an.
    double t = radians(toDouble(theta));
    double z = teethCount_;
    double inv = involute(TransversePressureAngle());
    return Variant(divide(PI - 2.0 * z * inv - z * t, 4.0 * vbTan(NormalPressureAngleRad())));
}

Variant InvoluteGear::toothThicknessAngleB(Variant& L) const {
    // The two contact points of a ball of diameter L on a helical gear lie (L/2) sin bb
    // ahead of and behind the transverse section through its centre; carried into that
    // section along the base helix, each flank closes the space by (L/2) sin bb tan bb / rb.
    double etaB = baseHalfToothAngle();
    double bb = BaseHelixAngle();
    double l = toDouble(L);
    return Variant(degrees(etaB - divide(l * vbTan(bb) * vbSin(bb), BaseDiameter() / 2.0)));
}

double InvoluteGear::radialFromShift(double& p) const {
    return normalModule_ * p * vbSin(TransversePressureAngle());
}

double InvoluteGear::profileShiftFromRadial(double& q) const {
    return divide(divide(divide(q, vbSin(TransversePressureAngle())), TransverseModule()),
                  vbCos(HelixAngleRad()));
}

// --- Point tables -------------------------------------------------------------------

namespace {
// The internal table of involuteFlankPoints has columns 0..100000: both flanks and their
// separator must fit.
constexpr std::int32_t kFlankTableColumns = 100001;
// The roll angle between two points of a flank, degrees.
constexpr double kFlankRollStepDegrees = 0.2;

// A circle of the given diameter about (0, centreY), one point every 3 degrees, closed.
Variant ballOutline(double diameter, double centreY) {
    const std::int32_t last = 360 / 3;
    Array table = pointTable(0, last, 0);
    for (std::int32_t i = 0; i <= last; ++i) {
        double a = radians(i * 3.0);
        setPoint(table, i, diameter / 2.0 * vbCos(a), diameter / 2.0 * vbSin(a) + centreY);
    }
    return Variant(std::move(table));
}
}  // namespace

Variant InvoluteGear::circlePoints(double& D) const {
    Array table = pointTable(0, 270, 0);
    for (std::int32_t i = 0; i <= 270; ++i) {
        double a = radians(i);
        setPoint(table, i, D / 2.0 * vbCos(a), D / 2.0 * vbSin(a));
    }
    return Variant(std::move(table));
}

Variant InvoluteGear::toothCentreLines(double& D) const {
    double r = D / 2.0;
    double tau = divide(PI, teethCount_);
    Array table = pointTable(0, 4, 0);
    setPoint(table, 0, 0.0, 0.0);
    setPoint(table, 1, r * vbSin(tau), r * vbCos(tau));
    setPoint(table, 3, 0.0, 0.0);
    setPoint(table, 4, -r * vbSin(tau), r * vbCos(tau));
    return Variant(std::move(table));
}

double InvoluteGear::largestFlankDiameter() const {
    // The roll angle t of the involute point at diameter D is sqrt(D^2 - db^2) / db; the
    // last point of a flank rolls by (points - 1) steps, and one step more is left for the
    // steps' rounding as they add up.
    const double rollLimit = ((kFlankTableColumns - 3) / 2 - 2) * radians(kFlankRollStepDegrees);
    return BaseDiameter() * std::sqrt(1 + rollLimit * rollLimit);
}

Variant InvoluteGear::involuteFlankPoints(double& D, double& theta) const {
    // The involute of the base circle unrolled by the roll angle t from the point at
    // angle p0 off the y axis: (rb sin(p0 + t) - rb t cos(p0 + t), rb cos(p0 + t) + rb t sin(p0 + t)).
    double rb = BaseDiameter() / 2.0;
    double halfSpace = radians(theta) / 2.0;
    double tEnd = divide(sqr(D / 2.0 * (D / 2.0) - rb * rb), rb);  // tan of the pressure angle at D
    const double step = radians(kFlankRollStepDegrees);
    std::vector<std::pair<double, double>> right;
    for (double t = 0.0; t <= tEnd; t += step) {
        // Each point of the right flank, its mirror and the separator take a column.
        if (2 * static_cast<std::int32_t>(right.size()) + 3 > kFlankTableColumns) raise(kErrSubscript);
        double p = halfSpace + t;
        right.emplace_back(rb * vbSin(p) - rb * t * vbCos(p), rb * vbCos(p) + rb * t * vbSin(p));
    }
    // Rows 1..n the right flank from the base circle outward, row n + 1 empty to break the
    // line, rows n + 2..2n + 1 its mirror image, the left flank, also from the base circle.
    std::int32_t n = static_cast<std::int32_t>(right.size());
    Array table = pointTable(1, 2 * n + 1, 1);
    for (std::int32_t i = 0; i < n; ++i) {
        setPoint(table, 1 + i, right[i].first, right[i].second);
        setPoint(table, n + 2 + i, -right[i].first, right[i].second);
    }
    return Variant(std::move(table));
}

Variant InvoluteGear::toothProfilePointsA(double& dp) const {
    double M = toDouble(OverBallDistanceDiametral(dp));
    return ballOutline(dp, M / 2.0 - dp / 2.0);
}

Variant InvoluteGear::toothProfilePointsB(double& dp) const {
    double M = toDouble(OverBallDistanceDiametral(dp));
    return ballOutline(dp * vbCos(BaseHelixAngle()), M / 2.0 - dp / 2.0);
}

}  // namespace hxk::geometry
