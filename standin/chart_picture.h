// Charts of the stand-in as pictures: an SVG or PNG file of one chart as the host would
// show it, drawn with cairo. Only the stand-in draws; the library knows nothing of it.
//
// What is drawn: the plot area framed, the value and category axes between their minimum
// and maximum with grid lines at every major unit, each series that is not filtered as
// a line through its points in its own colour (a point that is not a number breaks the
// line, as an empty cell does on the host), and the title above the plot area in a font
// (found through fontconfig) that has its characters, Japanese ones too. Axes that no one
// has set are fitted to the data, as the host fits them (standin/chart.h).
//
// The picture is `kWidth` x `kHeight` pixels (points in the SVG); `plotPoint` gives where a
// data point falls, so that a test can look for the series' colour there.
#pragma once

#include <cstdint>
#include <string>

#include "standin/chart.h"

namespace hxk::standin {

class Worksheet;

struct ChartPicture {
    static constexpr int kWidth = 800;
    static constexpr int kHeight = 600;
    // The plot area inside the picture (pixels from the top left corner).
    static constexpr double kLeft = 70, kTop = 50, kRight = 770, kBottom = 560;
    // The baseline of the title; nothing else is drawn above kTitleBand.
    static constexpr double kTitleBaseline = 30, kTitleBand = 38;

    // The colour of series `index` (1-based), as 0xRRGGBB.
    static std::uint32_t seriesColour(int index);
    // Where the data point (x, y) falls in the picture of `chart`, in pixels; the second
    // form on the chart's axes as read once, for many points.
    static void plotPoint(Chart& chart, double x, double y, double& px, double& py);
    static void plotPoint(const AxisScale& sx, const AxisScale& sy, double x, double y, double& px, double& py);
};

// The title of a chart's picture as the host shows the chart: the sheet's tab name and
// the chart's name.
std::string chartTitle(Worksheet& sheet, ChartObject& object);

// Writes the picture of `chart` to `path`: SVG when the name ends in ".svg", PNG otherwise.
// The file is written whole under a temporary name beside it and then renamed, so an
// existing file is only ever replaced by a complete one. Raises 1004 (with the reason)
// when the file cannot be written.
void writeChartPicture(Chart& chart, const std::string& title, const std::string& path);

}  // namespace hxk::standin
