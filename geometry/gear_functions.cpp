// The gear worksheet functions. The measurement formulas shared with the gear model are in
// gear_formulas.cpp; what is here is written out as each function computes it, in its
// own order of operations.
#include "geometry/gear_functions.h"

#include "geometry/angles.h"
#include "geometry/gear_formulas.h"
#include "geometry/gear_rules.h"
#include "geometry/involute.h"
#include "geometry/involute_gear.h"
#include "platform/value/arith.h"
#include "platform/value/convert.h"
#include "platform/value/elementary.h"
#include "shell/program_constants.h"

namespace hxk::geometry {

namespace {
double transverseOf(double an, double b) { return transverseAngle(radians(an), radians(b)); }

// z mn cos at / cos b.
double baseDiameterFrom(double z, double mn, double an, double b) {
    return divide(z * mn * vbCos(transverseOf(an, b)), vbCos(radians(b)));
}

// The virtual number of teeth z / cos^3 b.
double virtualTeethCount(double z, double b) { return divide(z, vbPow(vbCos(radians(b)), 3.0)); }

double tipArcHeight(double alpha, double R) { return R - R * vbSin(radians(alpha)); }

// L cos g / sin(alpha - g) with g = alpha - delta, the angles turned into radians.
double sineRuleTerm(double alpha, double L, double delta) {
    double ar = radians(alpha), gr = radians(alpha - delta);
    return divide(L * vbCos(gr), vbSin(ar - gr));
}
}  // namespace

Variant transversePressureAngle(double& an, double& b) { return Variant(transverseOf(an, b)); }

Variant baseDiameterOf(double& z, double& mn, double& an, double& b) {
    return Variant(baseDiameterFrom(z, mn, an, b));
}

Variant baseDiameterOfProduct(double& p, double& an, double& b) {
    return Variant(divide(p * vbCos(transverseOf(an, b)), vbCos(radians(b))));
}

Variant baseHelixAngleDeg(double& an, double& b) {
    return Variant(degrees(arcSin(vbSin(radians(b)) * vbCos(radians(an)))));
}

Variant baseHelixAngleOf(double& z, double& mn, double& an, double& b) {
    double br = radians(b);
    double rb = baseDiameterFrom(z, mn, an, b) / 2.0;
    double r = divide(z * mn / 2.0, vbCos(br));
    return Variant(vbAtn(divide(rb, r) * vbTan(br)));
}

Variant radialFromShiftOf(double& mn, double& an, double& b, double& x) {
    return Variant(mn * x * vbSin(transverseOf(an, b)));
}

Variant radialFromShiftNormalOf(double& mn, double& an, double& x) {
    return Variant(mn * x * vbSin(radians(an)));
}

Variant profileShiftFromRadialOf(double& mn, double& an, double& b, double& r) {
    double cb = vbCos(radians(b));
    return Variant(divide(divide(divide(r, vbSin(transverseOf(an, b))), divide(mn, cb)), cb));
}

Variant normalArcToothThickness(double& z, double& mn, double& an, double& b, double& xn) {
    // On the virtual spur gear of zv teeth: zv mn (PI/2 / zv + 2 xn tan an / zv).
    double zv = virtualTeethCount(z, b);
    double ta = vbTan(radians(an));
    return Variant(zv * mn * (divide(PI / 2.0, zv) + divide(2.0 * ta * xn, zv)));
}

Variant shiftFromArcThickness(double& z, double& mn, double& an, double& b, double& s) {
    double zv = virtualTeethCount(z, b);
    double ta = vbTan(radians(an));
    return Variant(divide(zv, 2.0 * ta) * (divide(divide(s, zv), mn) - divide(PI, 2.0 * zv)));
}

Variant arcToothThicknessAt(double& z, double& mn, double& an, double& b, double& xn, double& dy) {
    double db = toDouble(baseDiameterOf(z, mn, an, b));
    double at = transverseOf(an, b);
    double mt = divide(mn, vbCos(radians(b)));
    double xt = divide(xn * mn, mt);
    return Variant(arcThicknessOnDiameter(z, at, xt, db, dy));
}

Variant baseThicknessAngle(double& z, double an, double b, double& xn) {
    double xt = xn * vbCos(radians(b));
    return Variant(baseSpaceWidthRad(z, transverseOf(an, b), xt));
}

Variant spanMeasurement(double& z, double& mn, double& an, double& b, std::int16_t& k, double& xn) {
    return Variant(spanFromShiftRad(z, mn, radians(an), radians(b), k, xn));
}

Variant shiftFromSpanMeasurement(double& z, double& mn, double& an, double& b, double& W, double& k) {
    return Variant(shiftFromSpanRad(z, mn, radians(an), radians(b), W, k));
}

Variant spanTeethCount(double& z, double& an, double& b, double& xn) {
    return Variant(spanTeethCountRad(z, radians(an), radians(b), xn));
}

Variant overBallFromShift(double& z, double& mn, double& an, double& b, double& dp, double& xn) {
    return Variant(overBallFromShiftRad(z, mn, radians(an), radians(b), dp, xn, inverseInvolute));
}

Variant shiftFromOverBall(double& z, double& mn, double& an, double& b, double& M, double& dp) {
    return Variant(shiftFromOverBallRad(z, mn, radians(an), radians(b), M, dp));
}

Variant diametralOverBall(double& z, double& M, double& dp) {
    return Variant(diametralFromMeasured(z, M, dp));
}

Variant measuredOverBall(double& z, double& M, double& dp) {
    return Variant(measuredFromDiametral(z, M, dp));
}

Variant ballContactDiameterOf(double& z, double& mn, double& an, double& b, double& M, double& dp) {
    double br = radians(b);
    double db = divide(z * mn * vbCos(transverseOf(an, b)), vbCos(br));
    double diametral = diametralFromMeasured(z, M, dp);
    double d = divide(z * mn, vbCos(br));
    double bb = vbAtn(divide(db, d) * vbTan(br));
    return Variant(ballContactFromDiametral(db, bb, diametral, dp));
}

namespace {
bool shiftGearExists(double z, double mn, double an, double b, double value, double ball, const std::string& kind) {
    if (!involuteGearExists(z, mn, an, b)) return false;
    InvoluteGear g;
    g.setTeethCount(z);
    g.setNormalModule(mn);
    g.setNormalPressureAngle(an);
    g.setHelixAngle(b);
    g.setThicknessMethod(Variant(kind));
    g.setInputValue(value);
    g.setBallDiameter(ball);
    return measureAidExists(g) && measureGivesTooth(g);
}
}  // namespace

Variant profileShiftFromInput(double& z, double& mn, double an, double b, double& value,
                              double& ball, Variant& kind) {
    std::string k = toText(kind);
    // A measure over balls or teeth converts on the gear: a cell typed before the others (the
    // kind before its ball) asks for a gear that does not exist yet, and shows #VALUE! until
    // it does.
    if ((k == kOverBallKind || k == kSpanKind) && !shiftGearExists(z, mn, an, b, value, ball, k))
        return Variant::error(kErrorValue);
    if (k == kNormalShiftKind) return Variant(value);
    if (k == kTransverseShiftKind) return Variant(divide(value, vbCos(radians(b))));
    if (k == kOverBallKind) return shiftFromOverBall(z, mn, an, b, value, ball);
    if (k == kSpanKind) return shiftFromSpanMeasurement(z, mn, an, b, value, ball);
    return Variant();
}

Variant helicalConversion(double& mn, double& an, double& b, double& an2, Variant& selector,
                          double& xn, double& z) {
    // Same base cylinder: the base helix angle bb and the base pitch mb = mn cos at / cos b
    // stay, so sin b2 = sin bb / cos an2 and mn2 = mb cos b2 / cos at2.
    double anR = radians(an), bR = radians(b), an2R = radians(an2);
    double at = vbAtn(divide(vbTan(anR), vbCos(bR)));
    double bb = vbAtn(vbTan(bR) * vbCos(at));
    double mb = divide(mn * vbCos(at), vbCos(bR));
    double b2 = arcSin(divide(vbSin(bb), vbCos(an2R)));
    double at2 = vbAtn(divide(vbTan(an2R), vbCos(b2)));
    double b2deg = degrees(b2);
    double mn2 = divide(mb * vbCos(b2), vbCos(at2));
    std::string s = toText(selector);
    if (s == "mn") return Variant(mn2);
    if (s == "beta") return Variant(b2deg);
    if (s == "xn") {
        // The same space width on the base circle, solved for the new profile shift.
        double etaB = toDouble(baseThicknessAngle(z, an, b, xn));
        return Variant(divide(PI - z * (etaB + 2.0 * involute(at2)), 4.0 * vbTan(an2R)));
    }
    return Variant();
}

Variant helixLead(double& z, double& mn, double& b) {
    double br = radians(b);
    if (br == 0.0) return Variant(std::int16_t{0});
    return Variant(divide(PI * z * mn, vbSin(br)));
}

Variant modifiedHelixLead(double& z, double& mn, double& b, double& w, double& e, Variant& hand) {
    double br = radians(b);
    double r = divide(z * mn, vbCos(br)) / 2.0;
    double lead = 0.0;
    if (!(br == 0.0 && e < 0.0001)) lead = divide(2.0 * PI * r * w, w * vbTan(br) + e);
    if (toText(hand) == "RH") lead = -lead;
    return Variant(lead);
}

Variant leadRotationDifference(double& p, double& q, double& r) {
    if (p == 0.0 && q == 0.0) return Variant(std::int16_t{0});
    if (p == 0.0) return Variant(divide(-r, q) * 360.0 / 2.0);
    if (q == 0.0) return Variant(divide(r, p) * 360.0 / 2.0);
    return Variant(360.0 * (divide(r, p) - divide(r, q)) / 2.0);
}

Variant fullRoundTipRadius(Variant& flag, Variant& h, double& s, double& alpha, double& c) {
    if (h.isString() && h.stringValue() == "N/A") return Variant("N/A");
    double a = radians(alpha);
    std::string f = toText(flag);
    double w = 0.0;
    if (f == "なし") w = s - 2.0 * toDouble(h) * vbTan(a);
    else if (f == "あり") w = s - 2.0 * toDouble(h) * vbTan(a) + divide(2.0 * c, vbCos(a));
    // A full round of radius R between flanks at alpha has the tip width 2 R tan((90 - alpha)/2).
    return Variant(divide(w / 2.0, vbTan((PI / 2.0 - a) / 2.0)));
}

Variant pointedSpaceHeight(Variant& flag, double& m, double& a1, double& h, double& t,
                           double& hc, double& a2) {
    double g = PI * m / 2.0 - t / 2.0;  // half the space width on the reference line
    std::string f = toText(flag);
    if (f == "なし") return Variant(h + divide(g, vbTan(radians(a1))));
    if (f == "あり")
        return Variant(hc + divide(g - (hc - h) * vbTan(radians(a1)), vbTan(radians(a2))));
    return Variant();
}

Variant flankChamferIntersectionHeight(double& m, double& a1, double& h, double& t, double& y0,
                                       double& a2) {
    double t1 = vbTan(radians(a1)), t2 = vbTan(radians(a2));
    double H = h + divide(PI * m / 2.0 - t / 2.0, t1);
    double x = divide(H - y0, divide(1.0, t1) - divide(1.0, t2));
    return Variant(y0 - divide(x, t2));
}

Variant tipArcHeightOf(double& alpha, double& R) { return Variant(tipArcHeight(alpha, R)); }

Variant sineRuleHeight(double& alpha, double& unused, double& L, double& delta) {
    return Variant(sineRuleTerm(alpha, L, delta));
}

Variant sineRuleHeightWithTip(double& alpha, double& R, double& L, double& delta) {
    return Variant(tipArcHeight(alpha, R) + sineRuleTerm(alpha, L, delta));
}

void sampleShiftFromOverBall() {
    double z = 20, mn = 2, an = 20, b = 0, M = 45.55849538071059, dp = 3.5;
    shiftFromOverBall(z, mn, an, b, M, dp);
}

}  // namespace hxk::geometry
