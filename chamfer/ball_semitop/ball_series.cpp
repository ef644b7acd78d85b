// Tool-outline and footprint series of the ball end-mill paths.
#include "chamfer/ball_semitop/ball_series.h"

#include <algorithm>

#include "chamfer/ball_semitop/ball_support.h"
#include "platform/value/convert.h"
#include "platform/value/elementary.h"
#include "shell/program_constants.h"

namespace hxk::ball_semitop {

namespace {
// The footprint circle's 37 points and the gap after them.
constexpr std::int32_t kFootprintRows = 38;

Variant outlineAboutTipCentre(tools::ToolShape& tool, double tilt) {
    double divisions = 30;
    std::int16_t turn = 0;
    return tool.toolOutlineAboutTipCentre(divisions, turn, tilt);
}
}  // namespace

Variant buildToolOutlineSeries(const Array& path, tools::ToolShape& tool, double tilt) {
    const Variant outlineValue = outlineAboutTipCentre(tool, tilt);
    const Array& outline = tableOf(outlineValue);
    const std::int32_t m = outline.ubound(1);
    const std::int32_t n = path.ubound(1);
    SeriesBuilder series((n + 1) * (m + 1));
    for (std::int32_t i = 0; i <= n; ++i) {
        const double c1 = at(path, i, 1);
        const double c2 = at(path, i, 2);
        for (std::int32_t j = 1; j <= m; ++j)
            series.point(c1 + toDouble(outline(j, 1)), c2 + toDouble(outline(j, 2)));
        series.gap();
    }
    return series.finish();
}

Variant buildBallFootprintSeries(const Array& path, double r) {
    const std::int32_t n = path.ubound(1);
    SeriesBuilder series((n + 1) * kFootprintRows);
    for (std::int32_t i = 0; i <= n; ++i) {
        const double a = at(path, i, 0) * PI / 180.0;
        const double c1 = at(path, i, 1);
        const double c2 = at(path, i, 2);
        for (std::int32_t j = 0; j <= 36; ++j) {
            const double phi = j * 10 * PI / 180.0;
            const double x = c1 + r * vbCos(phi);
            const double y = c2 + r * vbSin(phi);
            series.point(x * vbCos(a) - y * vbSin(a), x * vbSin(a) + y * vbCos(a));
        }
        series.gap();
    }
    return series.finish();
}

std::int32_t seriesPointCapacity(tools::ToolShape& tool, double tilt) {
    // Each point takes its group of rows and the gap after it; the last gap is taken off
    // only when the series is finished.
    const std::int32_t m = tableOf(outlineAboutTipCentre(tool, tilt)).ubound(1);
    return std::min(kMaxSeriesRows / (m + 1), kMaxSeriesRows / kFootprintRows);
}

}  // namespace hxk::ball_semitop
