// The rules that a gear's numbers must meet.
#include "geometry/gear_rules.h"

#include <cmath>
#include <string>

#include "platform/value/convert.h"
#include "platform/value/errors.h"
#include "shell/program_constants.h"

namespace hxk::geometry {

bool teethCountExists(double z) { return z > 0 && std::isfinite(z) && z == std::floor(z); }

bool normalModuleExists(double mn) { return mn > 0 && std::isfinite(mn); }

bool pressureAngleExists(double an) { return an > 0 && an < 90; }

bool helixAngleExists(double beta) { return beta >= 0 && beta < 90; }

bool pitchDiameterFits(double z, double mn, double beta) {
    // Plain arithmetic: the product of a huge module and tooth count may overflow, and the
    // comparison then refuses it.
    return z * mn / std::cos(beta * PI / 180.0) <= kLargestPitchDiameter;
}

bool involuteGearExists(double z, double mn, double an, double beta) {
    return teethCountExists(z) && z <= kMostTeeth && normalModuleExists(mn) && pressureAngleExists(an) && helixAngleExists(beta) &&
           pitchDiameterFits(z, mn, beta);
}

bool measureAidExists(const InvoluteGear& g) {
    const std::string kind = toText(g.ThicknessMethod());
    const double aid = g.BallDiameter();
    if (kind == kOverBallKind) return aid > 0 && std::isfinite(aid);
    if (kind == kSpanKind) return aid >= 1 && aid < g.TeethCount() && aid == std::floor(aid);
    return true;
}

bool measureGivesTooth(const InvoluteGear& g) {
    const std::string kind = toText(g.ThicknessMethod());
    if (kind != kNormalShiftKind && kind != kTransverseShiftKind && kind != kOverBallKind && kind != kSpanKind &&
        kind != kArcThicknessKind)
        return true;
    try {
        // A measure no ball or span can take (a ball that cannot rest in the space) has no
        // shift: the conversion stops on the way.
        // A tooth is widest on the base circle; its space may close there (the root lies
        // above where it closes on gears of many teeth).
        if (!std::isfinite(g.NormalProfileShift())) return false;
        return g.baseHalfToothAngle() < 2 * PI / g.TeethCount();
    } catch (const RuntimeError&) {
        return false;
    }
}

bool spaceOpensAt(const InvoluteGear& g, double D) {
    return toDouble(g.toothThicknessAngle(D)) < PI * D / g.TeethCount();
}

}  // namespace hxk::geometry
