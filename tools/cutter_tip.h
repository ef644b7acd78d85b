// CutterTip: the cutting end of a chamfering tool (an end mill with a conical or radiused
// tip) from four numbers, its axial outline, and the contact of the inclined tip with a
// level: near and far boundaries, contact chord and ellipse, and the section contour.
//
// Tool frame: s across the axis (positive on the right flank's side), t along the axis
// towards the shank. Full-radius tip (TipWidth 0): origin at the centre of the tip arc,
// the lowest point at t = -TipRadius. Flat tip: origin on the axis at the line of the
// flat, the flat on t = 0, the flank lines meeting it at the virtual corners +-TipWidth/2.
// Inclined frame of inclination p (degrees, phi = p * PI / 180): the tool frame turned by
// -phi, level h = s cos phi + t sin phi, transverse coordinate w = t cos phi - s sin phi.
// Lengths in mm, angles in degrees except TipAngleRad.
//
// The members have the shapes of their exports: arguments passed by reference are taken
// as references and only read (cutterTipContour negates its level for a negative
// inclination), results that the exports answer as Variants are Variants. A tip width
// below the full-radius width ends the whole run (message box, then hxk::EndProgram) at
// the first member that needs the tip width. Outside the range where a member is defined
// it answers the marker 999999 (kNoContact).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/value/variant.h"
#include "tools/tool_support.h"

namespace hxk::tools {

class CutterTip {
public:
    // Properties: stored and returned unchanged, without any check.
    double TipAngle() const { return tipAngle_; }  // between each flank and the axis
    void setTipAngle(double v) { tipAngle_ = v; }
    double EdgeLength() const { return edgeLength_; }  // from the tip's lowest point
    void setEdgeLength(double v) { edgeLength_ = v; }
    double TipRadius() const { return tipRadius_; }
    void setTipRadius(double v) { tipRadius_ = v; }
    // The virtual tip width, 0 for a full-radius tip; read through the members below.
    void setTipWidth(double v) { tipWidth_ = v; }

    // Axial outline.
    double TipAngleRad() const;
    double fullRadiusTipWidth() const;
    double virtualTipWidth() const;      // checks the tip width
    double tipWidthExcess() const;       // length of the flat
    VbBool isFullRadiusTip() const;      // TipWidth 0 (and no flat); checks the tip width
    double straightFlankLength() const;  // t of the edge end
    double effectiveTipWidth() const;    // between the flank lines at t = 0
    double edgeEndHalfWidth() const;
    double tangentPointHeight() const;   // t where the tip arc meets the flank
    double tangentPointHalfWidth() const;
    double tipArcHeight() const;         // tangent points above the lowest point
    double tipRadiusForVirtualWidth() const;
    // Half-width of the tool at t = z; a flat tip follows the flank line down to the
    // virtual corner. A Variant holding the Double.
    Variant halfWidthAtHeight(double& z) const;

    // Levels of the edge ends E_R, E_L, the tip corners C_R, C_L, and the lowest level of
    // the tip outline, at inclination p.
    Variant edgeEndRightRotated(double& p) const;
    Variant edgeEndLeftRotated(double& p) const;
    Variant tipCornerRightRotated(double& p) const;
    Variant tipCornerLeftRotated(double& p) const;
    Variant tipLowestPointRotated(double& p) const;
    // w of the near boundary (right flank, tip bottom or left flank) and of the far
    // boundary (top line or left flank) at level q; a Double, 999999 without contact.
    Variant contactRightEdge(double& p, double& q) const;
    Variant tiltedTipPoint(double& p, double& q) const;
    // Half the contact chord from the right flank to the left flank line, the w of its
    // centre, and the half-width of the section across the inclined plane there. Defined
    // for p not below TipAngle and a level on the right flank; elsewhere the Long 999999.
    Variant contactHalfChord(double& p, double& q) const;
    Variant tipContactPoint(double& p, double& q) const;
    Variant tipContactRadius(double& p, double& q) const;
    // The contact ellipse: rows 0..36, columns 0..1 (across, w), one point each 10 degrees.
    Variant contactCirclePoints(double& p, double& q) const;
    // The tip outline, rows 1..2n+4, columns 1..2 (s, t), from E_L round the tip to E_R.
    Variant tipOutlinePoints(std::int16_t& n) const;
    // The same points as (h, w) at inclination angle.
    Variant tipOutlineRotated(std::int16_t& n, double& angle) const;
    // The contour of the tool's section at level q: rows 0..2m+1, columns 0..1 (half-width
    // across the section, w), the far end down the negative side and back up the positive
    // side; rows 0..0 holding the Longs 999999 when the level has no contour. A negative
    // p computes the mirrored situation and negates q in the caller's variable.
    Variant cutterTipContour(double p, double& q) const;
    // The same section as plain points, the positive side alone from the near boundary to
    // the far one (the negative side is its mirror image); false when the level has no
    // contour. q as for cutterTipContour.
    bool contourPositiveSide(double p, double& q, std::vector<PlanePoint>& points) const;

private:
    bool fullRadius() const { return isFullRadiusTip() != kFalse; }
    double tipCornerHalfWidth() const;  // s of C_R
    double tipCornerHeight() const;     // t of C_R
    double rightEdgeLevel(double p) const;
    double leftEdgeLevel(double p) const;
    double rightCornerLevel(double p) const;
    double leftCornerLevel(double p) const;
    double lowestLevel(double p) const;
    double nearBoundary(double p, double q) const;
    double farBoundary(double p, double q) const;
    // The left flank line at level q, continued beyond E_L where needed.
    double leftFlankAt(double p, double q) const;
    // Whether the chord members answer at (p, q).
    bool onRightFlank(double p, double q) const;
    double halfChord(double p, double q) const;
    double halfWidthAt(double z) const;
    // Half-width of the section across the inclined plane through the tool-frame point
    // (s, t), the plane's direction across being perpendicular to the axial plane.
    double sectionHalfWidth(double s, double t) const;

    double tipAngle_ = 0;
    double edgeLength_ = 0;
    double tipRadius_ = 0;
    double tipWidth_ = 0;
};

}  // namespace hxk::tools
