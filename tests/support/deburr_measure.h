// The deburring's ball centres measured as a gear engineer measures them: against the whole
// tooth-space outline that the gear sheet generated (wsProfileData V:W, the right flank,
// and its mirror, joined on the centre line at the bottom), not against what the
// computation builds from it. For each flank's path, in its table's order: how much nearer
// than off any centre comes to the outline, how many lie in a tooth, how far a centre's
// nearest outline point falls back along the outline behind the one before it, and the
// longest step between neighbouring centres.
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace hxk::test {

struct OutlinePoint {
    double x, y;
};

// Distances this close are the same (mm).
inline constexpr double kSamePlace = 1e-7;
// Two passes of the generated outline this near each other are one place of the tooth (mm):
// within the scallops the hob's rolling steps leave on it, which the generated points do not
// resolve; a pass is another one where it lies this much further along the outline.
inline constexpr double kSameOutlinePlace = 0.005;
inline constexpr double kOtherPass = 0.05;

class SpaceMeasure {
public:
    // `right`: the generated profile's points as V:W lists them, tip first.
    explicit SpaceMeasure(const std::vector<OutlinePoint>& right) {
        for (const OutlinePoint& p : right) outline_.push_back({-p.x, p.y});
        if (!right.empty()) outline_.push_back({0, right.back().y});
        for (auto p = right.rbegin(); p != right.rend(); ++p) outline_.push_back(*p);
        along_.assign(outline_.size(), 0.0);
        for (std::size_t k = 1; k < outline_.size(); ++k)
            along_[k] = along_[k - 1] + std::hypot(outline_[k].x - outline_[k - 1].x, outline_[k].y - outline_[k - 1].y);
    }

    // The distance from p to the outline and the arc lengths, from the left tip, of its
    // nearest points (more than one where p stands off from several places at once, as a
    // ball wedged between both flanks, or where the outline passes its nearest place twice).
    double distance(OutlinePoint p, std::vector<double>* along = nullptr) const {
        struct Found {
            double distance, along;
            OutlinePoint point;
        };
        std::vector<Found> found;
        double best = std::numeric_limits<double>::infinity();
        for (std::size_t k = 0; k + 1 < outline_.size(); ++k) {
            const OutlinePoint a = outline_[k], b = outline_[k + 1];
            // A segment whose box lies further than the nearest found cannot be nearer.
            const double outX = std::max({std::min(a.x, b.x) - p.x, p.x - std::max(a.x, b.x), 0.0});
            const double outY = std::max({std::min(a.y, b.y) - p.y, p.y - std::max(a.y, b.y), 0.0});
            if (std::max(outX, outY) > best + kSamePlace) continue;
            double s = 0;
            const OutlinePoint q = nearestOn(k, p, s);
            const double d = std::hypot(p.x - q.x, p.y - q.y);
            best = std::min(best, d);
            if (along) found.push_back({d, along_[k] + s * (along_[k + 1] - along_[k]), q});
        }
        if (along) {
            along->clear();
            for (const Found& f : found) {
                if (f.distance > best + kSamePlace) continue;
                along->push_back(f.along);
                // The generated outline of an undercut may run down the pocket, back up and
                // down it again a few micrometres beside itself: a place it passes twice, after
                // going away from it, is one place of the tooth, nearest at either pass.
                for (std::size_t k = 0; k + 1 < outline_.size(); ++k) {
                    double s = 0;
                    const OutlinePoint q = nearestOn(k, f.point, s);
                    const double at = along_[k] + s * (along_[k + 1] - along_[k]);
                    if (std::hypot(q.x - f.point.x, q.y - f.point.y) <= kSameOutlinePlace &&
                        std::fabs(at - f.along) > kOtherPass)
                        along->push_back(at);
                }
            }
        }
        return best;
    }
    // A tooth lies outside the space: outside the outline closed far beyond the tips.
    bool inTooth(OutlinePoint p) const {
        std::vector<OutlinePoint> polygon = outline_;
        polygon.push_back({3 * outline_.back().x, 3 * outline_.back().y});
        polygon.push_back({3 * outline_.front().x, 3 * outline_.front().y});
        bool inside = false;
        for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
            const OutlinePoint a = polygon[i], b = polygon[j];
            if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
        }
        return !inside;
    }
    double bottom() const { return outline_[outline_.size() / 2].y; }

private:
    // The point of segment k nearest to p, at s (0 .. 1) along it.
    OutlinePoint nearestOn(std::size_t k, OutlinePoint p, double& s) const {
        const OutlinePoint a = outline_[k], b = outline_[k + 1];
        const double dx = b.x - a.x, dy = b.y - a.y, l2 = dx * dx + dy * dy;
        s = l2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / l2, 0.0, 1.0) : 0.0;
        return {a.x + s * dx, a.y + s * dy};
    }

    std::vector<OutlinePoint> outline_;
    std::vector<double> along_;
};

struct PathMeasure {
    double shortfall = -std::numeric_limits<double>::infinity();  // off - distance, at its largest
    int inTooth = 0;
    double stepBack = 0;     // the largest fall back of the nearest outline point
    double longestStep = 0;  // between neighbouring centres
    std::size_t worstRow = 0;
};

// Ball centres of a coordinate table in the gear's frame: each row (C, Y, X, Z) turned by C.
inline std::vector<OutlinePoint> centresOf(const std::vector<std::vector<double>>& rows) {
    constexpr double kDegree = 3.14159265358979 / 180;
    std::vector<OutlinePoint> centres;
    for (const auto& r : rows) {
        const double c = r[0] * kDegree;
        centres.push_back({r[1] * std::cos(c) - r[2] * std::sin(c), r[1] * std::sin(c) + r[2] * std::cos(c)});
    }
    return centres;
}

inline PathMeasure measurePath(const SpaceMeasure& space, const std::vector<OutlinePoint>& centres, double off) {
    PathMeasure m;
    double previousAlong = -std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < centres.size(); ++i) {
        std::vector<double> along;
        const double distance = space.distance(centres[i], &along);
        if (off - distance > m.shortfall) {
            m.shortfall = off - distance;
            m.worstRow = i;
        }
        // A centre on the outline (an overlap of the whole contact radius) lies in no tooth.
        if (distance > 1e-6 && space.inTooth(centres[i])) ++m.inTooth;
        // Of several nearest points the first at or beyond the one before.
        std::sort(along.begin(), along.end());
        const auto next = std::lower_bound(along.begin(), along.end(), previousAlong);
        if (next == along.end()) {
            m.stepBack = std::max(m.stepBack, previousAlong - along.back());
            previousAlong = along.back();
        } else {
            previousAlong = *next;
        }
        if (i > 0)
            m.longestStep = std::max(m.longestStep, std::hypot(centres[i].x - centres[i - 1].x, centres[i].y - centres[i - 1].y));
    }
    return m;
}

}  // namespace hxk::test
