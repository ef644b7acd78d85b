// The places of the deburring ball's centre in a tooth space: the offset of the space's
// outline at the distance off = rho - overlap, as far as it keeps that distance from the
// whole outline. Transverse section, mm, in the gear's frame: origin on the gear axis, the
// space's centre line on the y axis.
//
// The outline is the left half of the space as the generated profile gives it (tip first,
// down the flank and through the fillet to the bottom, its last point on the centre line);
// the right half is its mirror. Offsetting each segment along its normal into the space,
// with an arc of radius off about each corner that the space wraps round, gives a curve
// whose points lie off from their own segment; where the outline curves tighter than off
// (the fillet, the corner at the bottom) or the two flanks come within 2 off of each other,
// parts of it come nearer than off to other segments. Those parts are cut away; what is
// left is the boundary of the places where the ball keeps off from the whole outline, and
// its points' nearest outline points advance along the outline as it runs. It ends at the
// bottom of the space on the centre line, or, where the ball is too wide for the bottom,
// where it meets the centre line first: there the ball stands off from both flanks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace hxk::ball_semitop::deburr {

struct SpacePoint {
    double x;
    double y;
};

class SpaceOffset {
public:
    // `half` as above (at least two points); `off` >= 0; the offset begins at the first
    // segment that reaches inside `fromRadius`; `sampling` is the longest stretch of the
    // offset between two points that are tested against the outline.
    SpaceOffset(std::vector<SpacePoint> half, double off, double fromRadius, double sampling);

    // Whether any place keeps off (false: the ball does not enter the space at all).
    bool exists() const { return !pieces_.empty(); }
    // The arc length of the offset from its beginning to its end.
    double length() const { return length_; }
    // The point of the offset at arc length `along` (clamped to 0 .. length()).
    SpacePoint at(double along) const;
    // The arc length of the offset's point nearest to p.
    double nearestAlong(SpacePoint p) const;
    // True when the offset ends at the bottom of the space; false when it ends where the
    // ball stands off from both flanks above it.
    bool reachesBottom() const { return bottom_; }
    SpacePoint end() const { return at(length_); }

    // The nearest point of the whole outline (both halves) to p, its distance and its arc
    // length from the beginning of the left half, the right half counted on beyond the
    // centre line.
    struct Foot {
        double distance;
        double along;
        SpacePoint point;
    };
    Foot footOf(SpacePoint p) const;
    // Whether p lies in the space (or beyond the tips), not in a tooth.
    bool inSpace(SpacePoint p) const;

private:
    // A piece of the uncut offset: a segment's offset, or an arc about a corner.
    struct Piece {
        bool arc;
        SpacePoint a, b;      // the ends of a segment's offset
        SpacePoint centre;    // an arc's corner
        double from, to;      // an arc's angles, radians
        double radius;        // an arc's radius (off)
        SpacePoint point(double t) const;
        double length(double off) const;
        // The distance from p to the part t0..t1, and where on it (0 .. 1) the nearest point lies.
        double nearest(double t0, double t1, SpacePoint p, double& w) const;
    };
    // A part of a piece that keeps off: the piece's parameter from t0 to t1.
    struct Kept {
        std::size_t piece;
        double t0, t1;
        double start;  // arc length at t0
        double length;
    };

    double nearestOnHalf(SpacePoint p, double reach, double& along, SpacePoint& point) const;
    bool keepsOff(SpacePoint p) const;
    void buildGrid();
    void buildPieces(double fromRadius);
    void cut(double sampling);

    std::vector<SpacePoint> half_;
    std::vector<double> along_;  // arc length at each point of the half
    std::vector<SpacePoint> polygon_;  // the half closed beyond the tips
    double off_;
    std::vector<Piece> raw_;
    std::vector<Kept> pieces_;
    double length_ = 0;
    bool bottom_ = false;

    // Segments of the half by cell of a square grid, for the distance queries.
    double cell_ = 1;
    double minX_ = 0, minY_ = 0;
    std::int32_t columns_ = 1, rows_ = 1;
    std::vector<std::vector<std::int32_t>> grid_;
    mutable std::vector<std::uint32_t> seen_;
    mutable std::uint32_t stamp_ = 0;
};

}  // namespace hxk::ball_semitop::deburr
