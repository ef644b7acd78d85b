// CutterTip: axial outline of a chamfering tool's tip and its contact with a level of the
// inclined tool.
//
// Outline (a = TipAngle, R = TipRadius). A full-radius tip is one arc of radius R about
// the origin, tangent to both flanks at (+-R cos a, -R sin a); the flank lines cross the
// level of the arc centre 2R / cos a apart and reach the edge ends EdgeLength - R above
// it. A flat tip has corner arcs of radius R about (+-e/2, R), e the length of the flat,
// tangent to the flat and to the flanks at (+-(R cos a + e/2), R - R sin a); the flank
// lines meet the flat at the virtual corners +-TipWidth/2. The narrowest virtual width,
// where the flat shrinks to nothing, is the full-radius width 2R tan((90 deg - a)/2).
//
// Contact. Turning the tool frame by -phi gives the levels h and transverse positions w
// of the inclined frame. A level crosses the outline on the tip's side (near boundary:
// right flank, tip bottom or left flank) and on the shank's side (far boundary: top line
// through the edge ends, or the left flank); each piece is a straight line through a
// characteristic point with the slope dw/dh of its direction. The section of the body of
// revolution across the inclined plane, at a point whose tool-frame coordinates are
// (s, t), has the half-width sqrt(halfWidth(t)^2 - s^2): the point lies s from the axis
// in the axial plane and the surface halfWidth(t) from it.
#include "tools/cutter_tip.h"

#include <cmath>
#include <vector>

#include "geometry/angles.h"
#include "geometry/involute.h"
#include "geometry/point_table.h"
#include "platform/value/arith.h"
#include "platform/value/convert.h"
#include "platform/value/elementary.h"
#include "tools/tool_support.h"

namespace hxk::tools {

using geometry::pointTable;
using geometry::radians;
using geometry::setPoint;

namespace {

// A flat shorter than this counts as none.
constexpr double kNoFlat = 0.0001;
// A section narrower than this at a cap level is followed with a quarter step.
constexpr double kNarrowSection = 0.001;
// Slots of the contour's point list.
constexpr std::size_t kContourSlots = 1001;
// Cap steps between the near and the far boundary: on the flank, and where the level
// lies left of the tip corners.
constexpr double kFlankCapSteps = 25.3;
constexpr double kLeftCapSteps = 20;
// A level counts as between the tip corners only this far above the left corner.
constexpr double kCornerMargin = 0.0001;

// A point (s, t) of the tool frame in the frame inclined by phi.
struct Inclined {
    double h;
    double w;
};
Inclined inclined(double s, double t, double phi) {
    return {s * vbCos(-phi) - t * vbSin(-phi), s * vbSin(-phi) + t * vbCos(-phi)};
}

}  // namespace

double CutterTip::TipAngleRad() const { return radians(tipAngle_); }

double CutterTip::fullRadiusTipWidth() const {
    return 2 * tipRadius_ * vbTan((90 * PI_OVER_180 - TipAngleRad()) / 2);
}

double CutterTip::virtualTipWidth() const {
    if (tipWidth_ == 0) return 2 * tipRadius_ * vbTan((90 * PI_OVER_180 - TipAngleRad()) / 2);
    if (tipWidth_ - fullRadiusTipWidth() < 0)
        stopRun("仮想刃先幅が刃先フル時より小さいです。", "描画を中止します。");
    return tipWidth_;
}

double CutterTip::tipWidthExcess() const { return virtualTipWidth() - fullRadiusTipWidth(); }

VbBool CutterTip::isFullRadiusTip() const {
    const bool noWidth = tipWidth_ == 0;
    const bool noFlat = std::fabs(tipWidthExcess()) < kNoFlat;  // always runs the width check
    return noWidth && noFlat ? kTrue : kFalse;
}

double CutterTip::straightFlankLength() const {
    return fullRadius() ? edgeLength_ - tipRadius_ : edgeLength_;
}

double CutterTip::effectiveTipWidth() const {
    return fullRadius() ? divide(2 * tipRadius_, vbCos(TipAngleRad())) : tipWidth_;
}

double CutterTip::edgeEndHalfWidth() const {
    return straightFlankLength() * vbTan(TipAngleRad()) + effectiveTipWidth() / 2;
}

double CutterTip::tangentPointHeight() const {
    const double R = tipRadius_;
    return fullRadius() ? -R * vbSin(TipAngleRad()) : R - R * vbSin(TipAngleRad());
}

double CutterTip::tangentPointHalfWidth() const {
    return tipRadius_ * vbCos(TipAngleRad()) + tipWidthExcess() / 2;
}

double CutterTip::tipArcHeight() const {
    return tipRadius_ - tipRadius_ * vbSin(TipAngleRad());
}

double CutterTip::tipRadiusForVirtualWidth() const {
    return divide(virtualTipWidth() / 2, vbTan((PI / 2 - TipAngleRad()) / 2));
}

double CutterTip::halfWidthAt(double z) const {
    const double alpha = TipAngleRad();
    const double tangentHeight = tangentPointHeight();
    if (z >= tangentHeight) return tangentPointHalfWidth() + (z - tangentHeight) * vbTan(alpha);
    if (fullRadius()) return sqr(tipRadius_ * tipRadius_ - z * z);
    return effectiveTipWidth() / 2 + z * vbTan(alpha);
}

Variant CutterTip::halfWidthAtHeight(double& z) const { return Variant(halfWidthAt(z)); }

// --- Levels of the characteristic points ----------------------------------------------

double CutterTip::tipCornerHalfWidth() const {
    return fullRadius() ? tangentPointHalfWidth() : effectiveTipWidth() / 2;
}

double CutterTip::tipCornerHeight() const { return fullRadius() ? tangentPointHeight() : 0; }

double CutterTip::rightEdgeLevel(double p) const {
    return inclined(edgeEndHalfWidth(), straightFlankLength(), radians(p)).h;
}

double CutterTip::leftEdgeLevel(double p) const {
    return inclined(-edgeEndHalfWidth(), straightFlankLength(), radians(p)).h;
}

double CutterTip::rightCornerLevel(double p) const {
    return inclined(tipCornerHalfWidth(), tipCornerHeight(), radians(p)).h;
}

double CutterTip::leftCornerLevel(double p) const {
    return inclined(-tipCornerHalfWidth(), tipCornerHeight(), radians(p)).h;
}

double CutterTip::lowestLevel(double p) const {
    // Below the tip angle the left flank still leans outward and its upper end is lowest;
    // otherwise the lowest point lies on the (left) tip arc, R below its centre.
    if (p < tipAngle_) return leftEdgeLevel(p);
    if (fullRadius()) return -tipRadius_;
    return inclined(-tipWidthExcess() / 2, tipRadius_, radians(p)).h - tipRadius_;
}

Variant CutterTip::edgeEndRightRotated(double& p) const { return Variant(rightEdgeLevel(p)); }
Variant CutterTip::edgeEndLeftRotated(double& p) const { return Variant(leftEdgeLevel(p)); }
Variant CutterTip::tipCornerRightRotated(double& p) const { return Variant(rightCornerLevel(p)); }
Variant CutterTip::tipCornerLeftRotated(double& p) const { return Variant(leftCornerLevel(p)); }
Variant CutterTip::tipLowestPointRotated(double& p) const { return Variant(lowestLevel(p)); }

// --- Boundaries and the contact chord --------------------------------------------------

double CutterTip::nearBoundary(double p, double q) const {
    const double a = tipAngle_;
    const double phi = radians(p);
    const double rightFlankAngle = radians(90 - a - p);
    const double leftFlankAngle = radians(90 + a - p);
    if (q > rightEdgeLevel(p)) return kNoContact;
    const Inclined right = inclined(tipCornerHalfWidth(), tipCornerHeight(), phi);
    if (q > rightCornerLevel(p)) return right.w + (q - right.h) * vbTan(rightFlankAngle);
    if (q > leftCornerLevel(p)) return right.w + (q - right.h) * vbTan(-phi);
    if (q >= lowestLevel(p)) {
        if (90 + a - p < 90) return kNoContact;
        const Inclined left = inclined(-tipCornerHalfWidth(), tipCornerHeight(), phi);
        return left.w + (q - left.h) * vbTan(leftFlankAngle);
    }
    return kNoContact;
}

double CutterTip::leftFlankAt(double p, double q) const {
    const Inclined edgeEnd = inclined(-edgeEndHalfWidth(), straightFlankLength(), radians(p));
    return edgeEnd.w + (q - edgeEnd.h) * vbTan(radians(90 + tipAngle_ - p));
}

double CutterTip::farBoundary(double p, double q) const {
    const double phi = radians(p);
    if (q > rightEdgeLevel(p)) return kNoContact;
    const Inclined edgeEnd = inclined(-edgeEndHalfWidth(), straightFlankLength(), phi);
    if (q > edgeEnd.h) return edgeEnd.w + (q - edgeEnd.h) * vbTan(-phi);
    if (q > leftCornerLevel(p)) return leftFlankAt(p, q);
    if (q >= lowestLevel(p)) return tipAngle_ >= p ? leftFlankAt(p, q) : kNoContact;
    return kNoContact;
}

Variant CutterTip::contactRightEdge(double& p, double& q) const { return Variant(nearBoundary(p, q)); }
Variant CutterTip::tiltedTipPoint(double& p, double& q) const { return Variant(farBoundary(p, q)); }

bool CutterTip::onRightFlank(double p, double q) const {
    if (p < tipAngle_) return false;
    if (q > rightEdgeLevel(p)) return false;
    return q > rightCornerLevel(p);
}

double CutterTip::halfChord(double p, double q) const {
    return (leftFlankAt(p, q) - nearBoundary(p, q)) / 2;
}

double CutterTip::sectionHalfWidth(double s, double t) const {
    const double halfWidth = halfWidthAt(t);
    return sqr(std::fabs(halfWidth * halfWidth - s * s));
}

Variant CutterTip::contactHalfChord(double& p, double& q) const {
    if (!onRightFlank(p, q)) return Variant(kNoContact);
    return Variant(halfChord(p, q));
}

Variant CutterTip::tipContactPoint(double& p, double& q) const {
    if (!onRightFlank(p, q)) return Variant(kNoContact);
    return Variant(halfChord(p, q) + nearBoundary(p, q));
}

Variant CutterTip::tipContactRadius(double& p, double& q) const {
    if (!onRightFlank(p, q)) return Variant(kNoContact);
    const double phi = radians(p);
    const double c = halfChord(p, q) + nearBoundary(p, q);
    // The chord centre (level q, w = c) back in the tool frame.
    const double t = (c + q * vbTan(phi)) * vbCos(phi);
    const double s = q * vbCos(phi) - c * vbSin(phi);
    return Variant(sectionHalfWidth(s, t));
}

Variant CutterTip::contactCirclePoints(double& p, double& q) const {
    // Without contact the markers stand in for the numbers, as the callers expect.
    const double across = toDouble(tipContactRadius(p, q));
    const double along = toDouble(contactHalfChord(p, q));
    const double centre = toDouble(tipContactPoint(p, q));
    Array points = pointTable(0, 36, 0);
    for (std::int32_t i = 0; i <= 36; ++i) {
        const double angle = radians(10 * i);
        setPoint(points, i, across * vbCos(angle), along * vbSin(angle) + centre);
    }
    return Variant(std::move(points));
}

// --- Outline point lists ---------------------------------------------------------------

Variant CutterTip::tipOutlinePoints(std::int16_t& n) const {
    const double a = tipAngle_;
    const double R = tipRadius_;
    const double e = tipWidthExcess();
    const bool full = fullRadius();
    const std::int32_t count = 2 * n + 4;
    Array points = pointTable(1, count, 1);
    auto put = [&](std::int32_t row, double s, double t) { setPoint(points, row, s, t); };
    // t of an arc point at angle theta below the horizontal through its arc's centre.
    auto arcHeight = [&](double theta) { return full ? R * vbSin(theta) : R + R * vbSin(theta); };
    put(1, -edgeEndHalfWidth(), straightFlankLength());
    put(2, -tangentPointHalfWidth(), tangentPointHeight());
    for (std::int32_t i = 1; i <= n; ++i) {
        const double theta = radians(-(a + divide(i * (90 - a), n)));
        put(i + 2, -R * vbCos(theta) - e / 2, arcHeight(theta));
    }
    for (std::int32_t i = 1; i <= n; ++i) {
        const double theta = radians(-(90 - divide((i - 1) * (90 - a), n)));
        put(n + 2 + i, R * vbCos(theta) + e / 2, arcHeight(theta));
    }
    put(count - 1, tangentPointHalfWidth(), tangentPointHeight());
    put(count, edgeEndHalfWidth(), straightFlankLength());
    return Variant(std::move(points));
}

Variant CutterTip::tipOutlineRotated(std::int16_t& n, double& angle) const {
    // An angle of 0 turns by nothing: the outline comes back as it is.
    const Array outline = tipOutlinePoints(n).arrayValue();
    const double psi = radians(angle);
    Array points = pointTable(1, outline.ubound(1), 1);
    for (std::int32_t i = 1; i <= outline.ubound(1); ++i) {
        const Inclined turned = inclined(toDouble(outline(i, 1)), toDouble(outline(i, 2)), psi);
        setPoint(points, i, turned.h, turned.w);
    }
    return Variant(std::move(points));
}

// --- Section contour -------------------------------------------------------------------

Variant CutterTip::cutterTipContour(double p, double& q) const {
    std::vector<PlanePoint> points;  // (half-width across the section, w)
    if (!contourPositiveSide(p, q, points)) {
        Array none = pointTable(0, 0, 0);
        none.set({0, 0}, Variant(kNoContact));
        none.set({0, 1}, Variant(kNoContact));
        return Variant(std::move(none));
    }
    // Both sides: the negative side from the far end down, then the positive side back up.
    // A flat tip left of its corners has stored nothing: two rows without values.
    const auto last = static_cast<std::int32_t>(points.empty() ? 0 : points.size() - 1);
    Array rows = pointTable(0, 2 * last + 1, 0);
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(points.size()); ++i) {
        setPoint(rows, last - i, -points[i].x, points[i].y);
        setPoint(rows, last + 1 + i, points[i].x, points[i].y);
    }
    return Variant(std::move(rows));
}

bool CutterTip::contourPositiveSide(double p, double& q, std::vector<PlanePoint>& points) const {
    if (p < 0) {
        q = -q;
        p = -p;
    }
    const double a = tipAngle_;
    const double R = tipRadius_;
    const double phi = radians(p);

    bool contour = true, cap = false, arc = false;
    double capSteps = 0;
    if (q > rightEdgeLevel(p)) {
        contour = false;
    } else if (q > rightCornerLevel(p)) {
        cap = true;
        capSteps = kFlankCapSteps;
    } else if (q > leftCornerLevel(p) + kCornerMargin) {
        cap = true;
        arc = fullRadius();
        if (R == 0) {
            capSteps = kFlankCapSteps;
        } else {
            // Fewer steps the higher the tip bottom lies; a flat tip's bottom can lie above
            // R, where the count would turn negative: it stays at least one step.
            const double whole = vbInt(25 * (R - nearBoundary(p, q)) / (2 * R));
            capSteps = (whole < 0 ? 0 : whole) + 1 + 0.3;
        }
    } else if (q >= lowestLevel(p)) {
        if (a > p) {
            cap = true;
            capSteps = kLeftCapSteps;
        } else {
            arc = fullRadius();  // a flat tip stores no point here
        }
    } else {
        contour = false;
    }
    if (!contour) return false;

    const double near = nearBoundary(p, q);
    points.clear();
    auto store = [&](double halfWidth, double w) {
        if (points.size() == kContourSlots) raise(kErrSubscript);
        points.push_back({halfWidth, w});
    };
    if (arc) {
        // The section of the tip sphere at level q, from its bottom up the positive side
        // in 5 degree steps, to where it reaches the near boundary.
        const double rho = sqr(R * R - q * q);
        double endAngle = 180;
        if (cap) {
            const double whole = vbInt(geometry::degrees(geometry::arcCos(divide(near, rho))));
            endAngle = near <= 0 ? whole : 180 - whole;
        }
        const auto steps = static_cast<std::int32_t>(roundHalfEven(endAngle / 5));
        for (std::int32_t i = 0; i <= steps; ++i) {
            const double angle = radians(5 * i);
            store(rho * vbSin(angle), -rho * vbCos(angle));
        }
    }
    if (cap) {
        // From the near to the far boundary in equal steps; a section still narrower than
        // kNarrowSection is followed a quarter step further before the next regular level.
        const double far = farBoundary(p, q);
        const double step = (far - near) / capSteps;
        const double sinPhi = vbSin(phi), cosPhi = vbCos(phi), tanPhi = vbTan(phi);
        double w = near;
        double t = q * sinPhi + near * cosPhi;
        std::int32_t regular = 0, quarters = 0;
        while (w < far) {
            const double halfWidth = sectionHalfWidth(q * cosPhi - w * sinPhi, t);
            store(halfWidth, w);
            if (halfWidth < kNarrowSection && ++quarters < 4) {
                w = near + step * (regular + 0.25 * quarters);
            } else {
                ++regular;
                quarters = 0;
                w = near + step * regular;
            }
            t = (w + q * tanPhi) * cosPhi;
        }
        t = (far + q * tanPhi) * cosPhi;
        store(sectionHalfWidth(q * cosPhi - far * sinPhi, t), far);
    }
    return true;
}

}  // namespace hxk::tools
