// The tooth space's bounds for a cutter. A point at radius r between the base circle and the
// outside diameter lies on the other flank's tooth when its angle from the centre line
// exceeds the flank's, half the base space width plus inv(arccos(rb / r)) (the involute's
// polar angle turned from where it leaves the base circle); the excess, as an arc at r, is
// how far it cuts into that tooth.
#include "chamfer/approach/space_fit.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

#include "geometry/involute.h"
#include "platform/host/worksheet.h"
#include "platform/host/range.h"
#include "platform/value/convert.h"
#include "platform/value/elementary.h"
#include "sheets/input/gear_input_checks.h"
#include "shell/document_registry.h"

namespace hxk::approach {

namespace {
// Planes between the face and the tip's lowest point at which the sections are taken; the
// face itself and the level of the tip's centre are taken as well.
constexpr std::int32_t kSectionPlanes = 16;
}  // namespace

ToothSpace::ToothSpace(const geometry::InvoluteGear& gear, double outsideDiameter, double rootLimitDiameter,
                       const std::string& hand, bool mirrored)
    : rb_(gear.BaseDiameter() / 2.0),
      ra_(outsideDiameter / 2.0),
      halfSpace_(gear.baseHalfToothAngle() / 2.0),
      rootLimit_(rootLimitDiameter / 2.0) {
    // 2 PI over the lead PI z mn / sin(beta).
    const double perDepth = 2.0 * std::sin(gear.HelixAngleRad()) / (gear.TeethCount() * gear.NormalModule());
    twist_ = perDepth * (hand == "RH" ? -1.0 : 1.0) * (mirrored ? -1.0 : 1.0);
}

ToothSpace::Reach ToothSpace::reach(tools::PlanePoint p, double depth, int ownSide) const {
    // The point turned back by the space's turn at its depth.
    const double turn = -twist_ * std::max(depth, 0.0);
    p = {p.x * std::cos(turn) - p.y * std::sin(turn), p.x * std::sin(turn) + p.y * std::cos(turn)};
    const double r = std::hypot(p.x, p.y);
    if (rootLimit_ > 0 && r < rootLimit_ - kFitPrecision) return Reach::BelowRoot;
    if (r > ra_ || r < rb_ || p.x * ownSide >= 0) return Reach::None;
    const double flank = halfSpace_ + geometry::involute(std::acos(std::min(1.0, rb_ / r)));
    const double psi = std::atan2(std::fabs(p.x), p.y);
    return (psi - flank) * r > kFitPrecision ? Reach::OtherFlank : Reach::None;
}

std::vector<SectionPoint> sectionsBelowFace(const tools::CutterTip& tip, double p, double faceLevel) {
    // The tip reaches from its lowest level to its edge end's; a negative inclination is the
    // mirror image, its levels negated.
    double angle = std::fabs(p);
    double lowest = toDouble(tip.tipLowestPointRotated(angle)), highest = toDouble(tip.edgeEndRightRotated(angle));
    if (p < 0) std::tie(lowest, highest) = std::pair{-highest, -lowest};
    const double top = std::min(faceLevel, highest);
    std::vector<SectionPoint> points;
    if (top < lowest) return points;
    std::vector<double> levels{top};
    for (std::int32_t j = 1; j <= kSectionPlanes; ++j) levels.push_back(top - (top - lowest) * j / kSectionPlanes);
    if (0 < top && 0 > lowest) levels.push_back(0);
    std::vector<tools::PlanePoint> side;
    for (double level : levels) {
        double q = level;  // the contour negates the variable it is given for a negative p
        if (!tip.contourPositiveSide(p, q, side)) continue;
        // The negative side from the far end down, then the positive side back up.
        for (auto c = side.rbegin(); c != side.rend(); ++c) points.push_back({-c->x, c->y, faceLevel - level});
        for (const tools::PlanePoint& c : side) points.push_back({c.x, c.y, faceLevel - level});
    }
    return points;
}

double gearSheetRootDiameter() {
    const Variant root = shell::document<host::Worksheet>(shell::kWsGearInput).Range("S11")->Value();
    if (!input::holdsNumber(root)) return 0;
    const double d = toDouble(root);
    return d > 0 ? d : 0;
}

namespace {
struct TipCell {
    std::int32_t row;
    const char* field;
};
TipCell tipWidthCell(host::Worksheet& sheet, std::int32_t radiusRow, std::int32_t column) {
    if (toDouble(sheet.Cells(radiusRow + 1, column)->Value()) != 0) return {radiusRow + 1, "刃先幅"};
    return {radiusRow, "刃先R"};
}
}  // namespace

bool tipKeepsToSpace(ChamferStepState& s, host::Worksheet& sheet, std::int32_t radiusRow, std::int32_t column,
                     const ToothSpace& space, const tools::CutterTip& tip, double p,
                     const std::vector<CutterStation>& stations, const char* root) {
    for (const CutterStation& at : stations)
        for (const SectionPoint& a : sectionsBelowFace(tip, p, at.faceLevel)) {
            const double x = at.x + a.across, y = at.y + a.w;
            const ToothSpace::Reach reach = space.reach(
                {x * vbCos(at.turn) - y * vbSin(at.turn), x * vbSin(at.turn) + y * vbCos(at.turn)}, a.depth, at.ownSide);
            if (reach == ToothSpace::Reach::None) continue;
            const TipCell cell = tipWidthCell(sheet, radiusRow, column);
            return inputHolds(s, sheet, cell.row, column, false, cell.field,
                              reach == ToothSpace::Reach::OtherFlank ? "歯溝の反対側の歯面に届かない値" : root);
        }
    return true;
}

}  // namespace hxk::approach
