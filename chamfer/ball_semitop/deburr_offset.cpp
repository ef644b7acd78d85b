// The cut offset of a tooth space's outline (see the header). The uncut offset runs piece
// by piece in the outline's order: each segment's copy moved off along its normal into
// the space, joined to the next one by an arc of radius off about their common corner
// where the outline turns away from the space (seen from the space, a corner of the
// tooth), or by a straight piece where it turns toward it, which lies nearer than off to
// the corner and is cut away with the crossing copies. Each piece is tested at points no
// further apart than the sampling stretch; where a test changes its answer the border is
// found by halving. After a cut the offset goes on where the uncut one comes back to the
// same place (it crosses itself there); a kept stretch that does not start there lies in a
// pocket that the ball cannot reach from above and is passed by. A place on the right of
// the centre line is always nearer to the right flank than to the left one, so the left
// half alone decides whether a place on its side keeps off, and the offset ends where it
// would cross the centre line. Where it is cut off the centre line and does not come back
// to that place (the mouth of a pocket that a deep undercut leaves), it goes straight across
// to the centre line where that keeps off all the way, and down it as far as the ball keeps
// off; where something standing up from the bottom of the space bars that way (the
// generated outline running back over itself), it rolls on over it to the centre line.
#include "chamfer/ball_semitop/deburr_offset.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace hxk::ball_semitop::deburr {

namespace {

// A place this much nearer than off is taken as keeping it: rounding of the offset's own
// points, far below the program's 0.001 mm.
constexpr double kKeepRounding = 1e-9;
// Two ends of a cut nearer than this (mm, and a part of off) are the same crossing.
constexpr double kSameCrossing = 1e-4;
constexpr double kSameCrossingPerOff = 1e-3;
// The longest arc between two tested points, radians (5 degrees).
constexpr double kArcStep = 0.0872664625997165;
// Grid cells along one side at most, however small off is.
constexpr double kGridCells = 256;
constexpr double kTurn = 2 * 3.14159265358979323846;
// How far beyond a crossing the offset is tested for going on there (mm).
constexpr double kProbe = 1e-5;

// The square of the distance from p to the segment a b, and where on it (0 .. 1) the
// nearest point lies.
double squareToSegment(SpacePoint p, SpacePoint a, SpacePoint b, double& t) {
    const double dx = b.x - a.x, dy = b.y - a.y, length2 = dx * dx + dy * dy;
    t = length2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0, 1.0) : 0.0;
    const double ex = p.x - a.x - t * dx, ey = p.y - a.y - t * dy;
    return ex * ex + ey * ey;
}
double distanceToSegment(SpacePoint p, SpacePoint a, SpacePoint b, double& t) { return std::sqrt(squareToSegment(p, a, b, t)); }

SpacePoint intoSpace(SpacePoint a, SpacePoint b) {
    const double dx = b.x - a.x, dy = b.y - a.y, length = std::hypot(dx, dy);
    return {-dy / length, dx / length};
}

}  // namespace

SpacePoint SpaceOffset::Piece::point(double t) const {
    if (!arc) return {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
    const double angle = from + t * (to - from);
    return {centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)};
}

double SpaceOffset::Piece::length(double off) const {
    return arc ? off * std::fabs(to - from) : std::hypot(b.x - a.x, b.y - a.y);
}

SpaceOffset::SpaceOffset(std::vector<SpacePoint> half, double off, double fromRadius, double sampling)
    : off_(off) {
    for (const SpacePoint& p : half)
        if (half_.empty() || p.x != half_.back().x || p.y != half_.back().y) half_.push_back(p);
    if (half_.size() < 2) return;
    along_.assign(half_.size(), 0.0);
    for (std::size_t k = 1; k < half_.size(); ++k)
        along_[k] = along_[k - 1] + std::hypot(half_[k].x - half_[k - 1].x, half_[k].y - half_[k - 1].y);
    buildGrid();
    // The left half of the space closed far beyond the tips, along the centre line and the
    // centre line of the tooth beside it.
    double top = 0;
    for (const SpacePoint& v : half_) top = std::max(top, std::hypot(v.x, v.y));
    polygon_ = half_;
    polygon_.push_back({0, 3 * top});
    polygon_.push_back({3 * half_[0].x, 3 * half_[0].y});
    buildPieces(fromRadius);
    cut(std::max(sampling, 1e-6));
}

void SpaceOffset::buildGrid() {
    double maxX = half_[0].x, maxY = half_[0].y;
    minX_ = maxX;
    minY_ = maxY;
    for (const SpacePoint& p : half_) {
        minX_ = std::min(minX_, p.x);
        minY_ = std::min(minY_, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    cell_ = std::max({off_, std::hypot(maxX - minX_, maxY - minY_) / kGridCells, 1e-9});
    columns_ = static_cast<std::int32_t>((maxX - minX_) / cell_) + 1;
    rows_ = static_cast<std::int32_t>((maxY - minY_) / cell_) + 1;
    grid_.assign(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_), {});
    for (std::size_t k = 0; k + 1 < half_.size(); ++k) {
        const SpacePoint a = half_[k], b = half_[k + 1];
        const auto c0 = static_cast<std::int32_t>((std::min(a.x, b.x) - minX_) / cell_);
        const auto c1 = static_cast<std::int32_t>((std::max(a.x, b.x) - minX_) / cell_);
        const auto r0 = static_cast<std::int32_t>((std::min(a.y, b.y) - minY_) / cell_);
        const auto r1 = static_cast<std::int32_t>((std::max(a.y, b.y) - minY_) / cell_);
        for (std::int32_t r = r0; r <= r1; ++r)
            for (std::int32_t c = c0; c <= c1; ++c)
                grid_[static_cast<std::size_t>(r) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(c)]
                    .push_back(static_cast<std::int32_t>(k));
    }
    seen_.assign(half_.size(), 0);
}

// The distance from p to the nearest segment of the half, found among the segments of the
// cells within `reach` of p and, when none lies within reach, of ever wider squares.
double SpaceOffset::nearestOnHalf(SpacePoint p, double reach, double& along, SpacePoint& point) const {
    double best = std::numeric_limits<double>::infinity();  // squared
    reach = std::max(reach, cell_);
    for (;;) {
        if (++stamp_ == 0) {
            std::fill(seen_.begin(), seen_.end(), 0);
            stamp_ = 1;
        }
        const auto clampTo = [](double v, std::int32_t n) {
            return static_cast<std::int32_t>(std::clamp(v, 0.0, static_cast<double>(n - 1)));
        };
        const std::int32_t c0 = clampTo(std::floor((p.x - reach - minX_) / cell_), columns_);
        const std::int32_t c1 = clampTo(std::floor((p.x + reach - minX_) / cell_), columns_);
        const std::int32_t r0 = clampTo(std::floor((p.y - reach - minY_) / cell_), rows_);
        const std::int32_t r1 = clampTo(std::floor((p.y + reach - minY_) / cell_), rows_);
        for (std::int32_t r = r0; r <= r1; ++r)
            for (std::int32_t c = c0; c <= c1; ++c)
                for (const std::int32_t k : grid_[static_cast<std::size_t>(r) * static_cast<std::size_t>(columns_) +
                                                  static_cast<std::size_t>(c)]) {
                    const auto s = static_cast<std::size_t>(k);
                    if (seen_[s] == stamp_) continue;
                    seen_[s] = stamp_;
                    double t = 0;
                    const double d = squareToSegment(p, half_[s], half_[s + 1], t);
                    if (d < best) {
                        best = d;
                        along = along_[s] + t * (along_[s + 1] - along_[s]);
                        point = {half_[s].x + t * (half_[s + 1].x - half_[s].x),
                                 half_[s].y + t * (half_[s + 1].y - half_[s].y)};
                    }
                }
        const bool whole = c0 == 0 && r0 == 0 && c1 == columns_ - 1 && r1 == rows_ - 1;
        if (best <= reach * reach || whole) return std::sqrt(best);
        reach *= 2;
    }
}

bool SpaceOffset::keepsOff(SpacePoint p) const {
    if (p.x > kKeepRounding) return false;
    double along = 0;
    SpacePoint point{};
    return nearestOnHalf(p, off_, along, point) >= off_ - kKeepRounding;
}

void SpaceOffset::buildPieces(double fromRadius) {
    const std::size_t last = half_.size() - 1;
    std::size_t first = 0;
    while (first + 1 < last && std::hypot(half_[first + 1].x, half_[first + 1].y) > fromRadius) ++first;
    if (first > 0) --first;
    SpacePoint previousEnd{};
    SpacePoint previousNormal{};
    for (std::size_t k = first; k < last; ++k) {
        const SpacePoint a = half_[k], b = half_[k + 1];
        const SpacePoint n = intoSpace(a, b);
        const SpacePoint start{a.x + off_ * n.x, a.y + off_ * n.y};
        if (k > first) {
            // The outline turns away from the space where the normal turns clockwise.
            const double turn = std::atan2(previousNormal.x * n.y - previousNormal.y * n.x,
                                           previousNormal.x * n.x + previousNormal.y * n.y);
            if (turn < 0 && off_ > 0) {
                const double from = std::atan2(previousNormal.y, previousNormal.x);
                raw_.push_back({true, previousEnd, start, a, from, from + turn, off_});
            } else if (previousEnd.x != start.x || previousEnd.y != start.y) {
                raw_.push_back({false, previousEnd, start, {}, 0, 0, 0});
            }
        }
        const SpacePoint end{b.x + off_ * n.x, b.y + off_ * n.y};
        raw_.push_back({false, start, end, {}, 0, 0, 0});
        previousEnd = end;
        previousNormal = n;
    }
}

double SpaceOffset::Piece::nearest(double t0, double t1, SpacePoint p, double& w) const {
    if (!arc) {
        return distanceToSegment(p, point(t0), point(t1), w);
    }
    const double a0 = from + t0 * (to - from), a1 = from + t1 * (to - from);
    // The arc runs clockwise from a0 to a1: the angle of p measured back from a0.
    const double span = a0 - a1;
    double back = std::remainder(a0 - std::atan2(p.y - centre.y, p.x - centre.x), kTurn);
    if (back < 0) back += kTurn;
    w = span > 0 ? (back <= span ? back / span : (back - span < kTurn - back ? 1.0 : 0.0)) : 0.0;
    const SpacePoint q = point(t0 + w * (t1 - t0));
    return std::hypot(p.x - q.x, p.y - q.y);
}

void SpaceOffset::cut(double sampling) {
    enum class Walk { Before, Keeping, Cut, Pocket } walk = Walk::Before;
    SpacePoint cutAt{};
    const double same = kSameCrossing + kSameCrossingPerOff * off_;
    auto border = [&](const Piece& piece, double keptT, double cutT) {
        for (int i = 0; i < 80 && keptT != cutT; ++i) {
            const double mid = (keptT + cutT) / 2;
            if (mid == keptT || mid == cutT) break;
            (keepsOff(piece.point(mid)) ? keptT : cutT) = mid;
        }
        return keptT;
    };
    auto open = [&](std::size_t i, double t) { pieces_.push_back({i, t, t, 0, 0}); };
    auto extend = [&](double t) {
        Kept& k = pieces_.back();
        k.t1 = t;
        k.length = raw_[k.piece].length(off_) * (k.t1 - k.t0);
    };
    // Each piece lies within the circle about its ends' middle through them, widened by an
    // arc's rise over its chord.
    std::vector<SpacePoint> middle(raw_.size());
    std::vector<double> reach(raw_.size());
    for (std::size_t k = 0; k < raw_.size(); ++k) {
        const Piece& piece = raw_[k];
        middle[k] = {(piece.a.x + piece.b.x) / 2, (piece.a.y + piece.b.y) / 2};
        reach[k] = std::hypot(piece.b.x - piece.a.x, piece.b.y - piece.a.y) / 2 +
                   (piece.arc ? off_ * (1 - std::cos(std::fabs(piece.to - piece.from) / 2)) : 0.0);
    }
    // The piece after `i` on which the offset goes on from a cut at p: the last that passes
    // through p (the offset crosses itself there) and keeps off just beyond it.
    auto goesOn = [&](std::size_t i, SpacePoint p, std::size_t& j, double& t) {
        for (std::size_t k = raw_.size(); k-- > i + 1;) {
            const double dx = p.x - middle[k].x, dy = p.y - middle[k].y, within = reach[k] + same;
            if (dx * dx + dy * dy > within * within) continue;
            double w = 0;
            if (raw_[k].nearest(0, 1, p, w) > same || !(w < 1)) continue;
            const double length = raw_[k].length(off_);
            for (const double probe : {kProbe, sampling / 2}) {
                const double beyond = length > 0 ? std::min(1.0, w + probe / length) : 1.0;
                if (keepsOff(raw_[k].point(beyond))) {
                    j = k;
                    t = w;
                    return true;
                }
            }
        }
        return false;
    };
    bool crossed = false;
    std::size_t i = 0;
    double from = 0;
    bool jumped = false;
    // The offset leaves the kept places at (i, t), within the kept part of that piece or at
    // its start: it ends where it crosses the centre line (the ball stands off from both
    // flanks there), or goes on where it crosses itself.
    auto leave = [&](std::size_t at, double t, bool within) {
        if (within) extend(t);
        cutAt = raw_[at].point(t);
        crossed = cutAt.x > -same;
        walk = Walk::Cut;
        std::size_t j = 0;
        double tj = 0;
        if (!crossed && goesOn(at, cutAt, j, tj)) {
            walk = Walk::Keeping;
            i = j;
            from = tj;
            jumped = true;
        }
    };
    // The offset comes back to kept places at (i, t): it goes on where it left them; a kept
    // stretch that starts elsewhere lies in a pocket.
    auto enter = [&](std::size_t at, double t) {
        const SpacePoint p = raw_[at].point(t);
        if (walk == Walk::Before || (walk == Walk::Cut && std::hypot(p.x - cutAt.x, p.y - cutAt.y) <= same)) {
            walk = Walk::Keeping;
            open(at, t);
        } else if (walk == Walk::Cut) {
            walk = Walk::Pocket;
        }
    };
    while (i < raw_.size() && !crossed) {
        const std::size_t here = i;
        const Piece& piece = raw_[here];
        std::int32_t steps = static_cast<std::int32_t>(std::ceil(piece.length(off_) * (1 - from) / sampling));
        if (piece.arc)
            steps = std::max(steps, static_cast<std::int32_t>(std::ceil(std::fabs(piece.to - piece.from) * (1 - from) / kArcStep)));
        steps = std::max(steps, 1);
        // Where the offset goes on after crossing itself it keeps off just beyond the
        // crossing, which itself lies on the border.
        bool keptBefore = jumped || keepsOff(piece.point(from));
        jumped = false;
        // Where pieces meet, rounding may answer differently for the same place.
        if (walk == Walk::Keeping) {
            if (keptBefore) open(here, from);
            else leave(here, from, false);
        } else if (keptBefore) {
            enter(here, from);
        } else if (walk == Walk::Pocket) {
            walk = Walk::Cut;
        }
        for (std::int32_t s = 1; s <= steps && !crossed && !jumped; ++s) {
            const double t0 = from + (1 - from) * (s - 1) / steps, t1 = s == steps ? 1.0 : from + (1 - from) * s / steps;
            const bool kept = keepsOff(piece.point(t1));
            if (kept && !keptBefore) {
                enter(here, border(piece, t1, t0));
            } else if (!kept && keptBefore) {
                const double t = border(piece, t0, t1);
                if (walk == Walk::Keeping) leave(here, t, true);
                else if (walk == Walk::Pocket) walk = Walk::Cut;
            }
            if (kept && walk == Walk::Keeping && !jumped) extend(t1);
            keptBefore = kept;
        }
        if (jumped) continue;
        ++i;
        from = 0;
    }
    bottom_ = !crossed && walk == Walk::Keeping;
    // Where the offset was cut off the centre line and does not come back to that place (as
    // in the pockets that deep undercuts leave), the ball goes on straight across to the
    // centre line where all the way there keeps off.
    if (!crossed && walk != Walk::Keeping && !pieces_.empty()) {
        const Kept& last = pieces_.back();
        const SpacePoint from = raw_[last.piece].point(last.t1), to{0, from.y};
        const Piece bridge{false, from, to, {}, 0, 0, 0};
        const auto steps = static_cast<std::int32_t>(std::ceil(bridge.length(off_) / sampling));
        bool free = from.x < -same;
        for (std::int32_t k = 1; k <= steps && free; ++k) free = keepsOff(bridge.point(static_cast<double>(k) / steps));
        if (!free && from.x < -same) {
            // A point of the outline standing up from the bottom of the space (where the
            // generated outline runs back over itself) stops the ball there: it rolls on over
            // whatever is nearest, off from it, to the centre line, where it stands off from
            // the mirror too.
            std::vector<SpacePoint> rolled{from};
            SpacePoint c = from;
            const double stride = std::min(sampling, off_ / 8);
            const auto limit = static_cast<std::int32_t>(std::ceil(4 * std::fabs(from.x) / stride)) + 16;
            for (std::int32_t k = 0; k < limit && c.x < 0; ++k) {
                double along = 0;
                SpacePoint foot{};
                const double d = nearestOnHalf(c, off_, along, foot);
                if (!(d > 0)) break;
                // On, clockwise about the nearest point, then back out to off from what is
                // nearest there.
                SpacePoint next{c.x + stride * (c.y - foot.y) / d, c.y - stride * (c.x - foot.x) / d};
                const double dn = nearestOnHalf(next, off_, along, foot);
                if (!(dn > 0)) break;
                next = {foot.x + (off_ + kKeepRounding) * (next.x - foot.x) / dn,
                        foot.y + (off_ + kKeepRounding) * (next.y - foot.y) / dn};
                if (next.x >= 0) {
                    // Where the last stride crosses the centre line, raised off what is
                    // nearest there.
                    const double w = -c.x / (next.x - c.x);
                    next = {0, c.y + w * (next.y - c.y)};
                    for (int pass = 0; pass < 4 && !keepsOff(next); ++pass) {
                        nearestOnHalf(next, off_, along, foot);
                        if (!(std::fabs(foot.x) < off_)) break;
                        next.y = foot.y + std::sqrt((off_ + kKeepRounding) * (off_ + kKeepRounding) - foot.x * foot.x);
                    }
                    if (!keepsOff(next)) break;
                    // The lowest place there that keeps off.
                    double low = next.y - stride;
                    if (!keepsOff({0, low})) {
                        for (int i = 0; i < 60; ++i) {
                            const double mid = (low + next.y) / 2;
                            if (mid == low || mid == next.y) break;
                            (keepsOff({0, mid}) ? next.y : low) = mid;
                        }
                    }
                    rolled.push_back(next);
                    c = next;
                    break;
                }
                if (!keepsOff(next) || next.y > c.y + stride) break;
                rolled.push_back(next);
                c = next;
            }
            if (c.x == 0) {
                for (std::size_t k = 1; k < rolled.size(); ++k) {
                    raw_.push_back({false, rolled[k - 1], rolled[k], {}, 0, 0, 0});
                    pieces_.push_back({raw_.size() - 1, 0, 1, 0, raw_.back().length(off_)});
                }
            }
        }
        if (free) {
            raw_.push_back(bridge);
            pieces_.push_back({raw_.size() - 1, 0, 1, 0, bridge.length(off_)});
            // Then down the centre line as far as the ball keeps off, to the bottom of the
            // space or to where it stands off from both flanks.
            const Piece down{false, to, {0, half_.back().y + off_}, {}, 0, 0, 0};
            const auto downSteps = static_cast<std::int32_t>(std::ceil(down.length(off_) / sampling));
            double reached = 0;
            for (std::int32_t k = 1; k <= downSteps; ++k) {
                const double t = static_cast<double>(k) / downSteps;
                if (!keepsOff(down.point(t))) {
                    reached = border(down, reached, t);
                    break;
                }
                reached = t;
            }
            if (reached > 0) {
                raw_.push_back(down);
                pieces_.push_back({raw_.size() - 1, 0, reached, 0, down.length(off_) * reached});
                bottom_ = reached == 1;
            }
        }
    }
    // Kept stretches of no length add nothing to follow.
    pieces_.erase(std::remove_if(pieces_.begin(), pieces_.end(), [](const Kept& k) { return !(k.t1 > k.t0); }),
                  pieces_.end());
    double at = 0;
    for (Kept& k : pieces_) {
        k.start = at;
        at += k.length;
    }
    length_ = at;
}

SpacePoint SpaceOffset::at(double along) const {
    if (pieces_.empty()) return {0, 0};
    along = std::clamp(along, 0.0, length_);
    auto k = std::upper_bound(pieces_.begin(), pieces_.end(), along,
                              [](double v, const Kept& piece) { return v < piece.start; });
    const Kept& piece = k == pieces_.begin() ? *k : *(k - 1);
    const double w = piece.length > 0 ? std::clamp((along - piece.start) / piece.length, 0.0, 1.0) : 1.0;
    return raw_[piece.piece].point(piece.t0 + w * (piece.t1 - piece.t0));
}

double SpaceOffset::nearestAlong(SpacePoint p) const {
    double best = std::numeric_limits<double>::infinity(), bestAlong = 0;
    for (const Kept& k : pieces_) {
        const Piece& piece = raw_[k.piece];
        const SpacePoint a = piece.point(k.t0), b = piece.point(k.t1);
        // A bound on the piece: the circle about its chord's middle through its ends, widened
        // by an arc's rise over its chord.
        const double rise = piece.arc ? off_ * (1 - std::cos(std::fabs(piece.to - piece.from) * (k.t1 - k.t0) / 2)) : 0;
        const double reach = std::sqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y)) / 2 + rise;
        const double mx = p.x - (a.x + b.x) / 2, my = p.y - (a.y + b.y) / 2;
        const double bound = best + reach;
        if (mx * mx + my * my > bound * bound) continue;
        double w = 0;
        const double d = piece.nearest(k.t0, k.t1, p, w);
        if (d < best) {
            best = d;
            bestAlong = k.start + w * k.length;
        }
    }
    return bestAlong;
}

SpaceOffset::Foot SpaceOffset::footOf(SpacePoint p) const {
    Foot left{}, right{};
    left.distance = nearestOnHalf(p, off_, left.along, left.point);
    right.distance = nearestOnHalf({-p.x, p.y}, off_, right.along, right.point);
    if (left.distance <= right.distance) return left;
    right.along = 2 * along_.back() - right.along;
    right.point.x = -right.point.x;
    return right;
}

bool SpaceOffset::inSpace(SpacePoint p) const {
    if (half_.size() < 2) return false;
    const SpacePoint q{-std::fabs(p.x), p.y};
    bool inside = false;
    for (std::size_t i = 0, j = polygon_.size() - 1; i < polygon_.size(); j = i++) {
        const SpacePoint a = polygon_[i], b = polygon_[j];
        if ((a.y > q.y) != (b.y > q.y) && q.x < (b.x - a.x) * (q.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

}  // namespace hxk::ball_semitop::deburr
