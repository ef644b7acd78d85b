// Pictures of the stand-in's charts, drawn with cairo.
#include "standin/chart_picture.h"

#include <cairo-svg.h>
#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "platform/host/chart.h"
#include "platform/value/convert.h"
#include "standin/chart.h"

namespace hxk::standin {
namespace {

// More grid lines than this on one axis would be a unit far below the span: drawn without grid.
constexpr int kMaxGridLines = 200;

struct Scale {
    double minimum, maximum, unit;
};

Scale scaleOf(Chart& chart, std::int32_t type) {
    Axis& a = chart.axis(type);
    return {a.MinimumScale(), a.MaximumScale(), a.MajorUnit()};
}

// The position of v on an axis drawn from `from` (at the minimum) to `to` (at the maximum).
double along(const Scale& s, double v, double from, double to) {
    double span = s.maximum - s.minimum;
    if (!(span != 0.0) || !std::isfinite(span)) return from;
    return from + (v - s.minimum) / span * (to - from);
}

void setColour(cairo_t* cr, std::uint32_t rgb) {
    cairo_set_source_rgb(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0);
}

// Grid lines and tick labels of one axis; `vertical` for the category (x) axis.
void drawGrid(cairo_t* cr, const Scale& s, bool vertical) {
    if (!(s.unit > 0.0) || !(s.maximum > s.minimum) || (s.maximum - s.minimum) / s.unit > kMaxGridLines) return;
    cairo_set_font_size(cr, 11);
    for (int k = 0;; ++k) {
        double v = s.minimum + k * s.unit;
        if (v > s.maximum + s.unit * 1e-9) break;
        char label[32];
        std::snprintf(label, sizeof label, "%g", std::fabs(v) < s.unit * 1e-9 ? 0.0 : v);
        setColour(cr, 0xD9D9D9);
        cairo_set_line_width(cr, 1);
        if (vertical) {
            double x = along(s, v, ChartPicture::kLeft, ChartPicture::kRight);
            cairo_move_to(cr, x, ChartPicture::kTop);
            cairo_line_to(cr, x, ChartPicture::kBottom);
            cairo_stroke(cr);
            setColour(cr, 0x404040);
            cairo_move_to(cr, x - 8, ChartPicture::kBottom + 16);
        } else {
            double y = along(s, v, ChartPicture::kBottom, ChartPicture::kTop);
            cairo_move_to(cr, ChartPicture::kLeft, y);
            cairo_line_to(cr, ChartPicture::kRight, y);
            cairo_stroke(cr);
            setColour(cr, 0x404040);
            cairo_move_to(cr, 8, y + 4);
        }
        cairo_show_text(cr, label);
    }
}

// The numbers of a series' values, one entry per point; NaN where a point is no number.
std::vector<double> numbersOf(const Variant& values) {
    std::vector<double> out;
    if (!values.isArray()) return out;
    for (const Variant& v : values.arrayValue().elements())
        out.push_back(v.isNumber() && !v.isBoolean() ? toDouble(v) : std::nan(""));
    return out;
}

void drawSeries(cairo_t* cr, Chart& chart, int index) {
    Series& series = chart.series(index);
    if (series.IsFiltered()) return;
    std::vector<double> ys = numbersOf(series.Values());
    std::vector<double> xs = numbersOf(series.XValues());
    Scale sx = scaleOf(chart, host::kXlCategory), sy = scaleOf(chart, host::kXlValue);
    setColour(cr, ChartPicture::seriesColour(index));
    cairo_set_line_width(cr, 2);
    bool drawing = false;
    for (std::size_t i = 0; i < ys.size(); ++i) {
        double x = xs.empty() ? static_cast<double>(i + 1) : i < xs.size() ? xs[i] : std::nan("");
        double y = ys[i];
        if (!std::isfinite(x) || !std::isfinite(y)) {
            drawing = false;
            continue;
        }
        double px = along(sx, x, ChartPicture::kLeft, ChartPicture::kRight);
        double py = along(sy, y, ChartPicture::kBottom, ChartPicture::kTop);
        if (drawing) {
            cairo_line_to(cr, px, py);
        } else {
            cairo_new_sub_path(cr);
            cairo_move_to(cr, px, py);
            // A lone point still shows: a dot the width of the line.
            cairo_arc(cr, px, py, 1.5, 0, 2 * M_PI);
            cairo_move_to(cr, px, py);
        }
        drawing = true;
    }
    cairo_stroke(cr);
}

void draw(cairo_t* cr, Chart& chart, const std::string& title) {
    setColour(cr, 0xFFFFFF);
    cairo_paint(cr);
    drawGrid(cr, scaleOf(chart, host::kXlCategory), true);
    drawGrid(cr, scaleOf(chart, host::kXlValue), false);
    cairo_save(cr);
    cairo_rectangle(cr, ChartPicture::kLeft, ChartPicture::kTop, ChartPicture::kRight - ChartPicture::kLeft,
                    ChartPicture::kBottom - ChartPicture::kTop);
    cairo_clip(cr);
    for (int i = 1; i <= chart.seriesCount(); ++i) drawSeries(cr, chart, i);
    cairo_restore(cr);
    setColour(cr, 0x000000);
    cairo_set_line_width(cr, 1);
    cairo_rectangle(cr, ChartPicture::kLeft, ChartPicture::kTop, ChartPicture::kRight - ChartPicture::kLeft,
                    ChartPicture::kBottom - ChartPicture::kTop);
    cairo_stroke(cr);
    cairo_set_font_size(cr, 16);
    cairo_move_to(cr, ChartPicture::kLeft, 30);
    cairo_show_text(cr, title.c_str());
}

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

std::uint32_t ChartPicture::seriesColour(int index) {
    static const std::uint32_t kColours[] = {0x1F77B4, 0xD62728, 0x2CA02C, 0xFF7F0E, 0x9467BD, 0x8C564B,
                                             0xE377C2, 0x17BECF, 0xBCBD22, 0x7F7F7F};
    int n = static_cast<int>(std::size(kColours));
    return kColours[((index - 1) % n + n) % n];
}

void ChartPicture::plotPoint(Chart& chart, double x, double y, double& px, double& py) {
    px = along(scaleOf(chart, host::kXlCategory), x, kLeft, kRight);
    py = along(scaleOf(chart, host::kXlValue), y, kBottom, kTop);
}

void writeChartPicture(Chart& chart, const std::string& title, const std::string& path) {
    const std::string temporary = path + ".part";
    const bool svg = endsWith(path, ".svg");
    cairo_surface_t* surface = svg ? cairo_svg_surface_create(temporary.c_str(), ChartPicture::kWidth, ChartPicture::kHeight)
                                   : cairo_image_surface_create(CAIRO_FORMAT_RGB24, ChartPicture::kWidth, ChartPicture::kHeight);
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> owned(surface, cairo_surface_destroy);
    std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(surface), cairo_destroy);
    draw(cr.get(), chart, title);
    cr.reset();
    cairo_status_t status = svg ? (cairo_surface_finish(surface), cairo_surface_status(surface))
                                : cairo_surface_write_to_png(surface, temporary.c_str());
    owned.reset();
    if (status != CAIRO_STATUS_SUCCESS || std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        raise(kErrHost, "the chart picture " + path + " could not be written: " + cairo_status_to_string(status));
    }
}

}  // namespace hxk::standin
