// Pictures of the stand-in's charts, drawn with cairo.
#include "standin/chart_picture.h"

#include <cairo-svg.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/host/chart.h"
#include "standin/chart.h"
#include "standin/worksheet.h"

namespace hxk::standin {
namespace {

// More grid lines than this on one axis would be a unit far below the span: drawn without grid.
constexpr int kMaxGridLines = 200;

AxisScale scaleOf(Chart& chart, std::int32_t type) { return chart.axis(type).scale(); }

// The position of v on an axis drawn from `from` (at the minimum) to `to` (at the maximum).
double along(const AxisScale& s, double v, double from, double to) {
    double span = s.maximum - s.minimum;
    if (!(span != 0.0) || !std::isfinite(span)) return from;
    return from + (v - s.minimum) / span * (to - from);
}

void setColour(cairo_t* cr, std::uint32_t rgb) {
    cairo_set_source_rgb(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0);
}

// Grid lines and tick labels of one axis; `vertical` for the category (x) axis.
void drawGrid(cairo_t* cr, const AxisScale& s, bool vertical) {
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

constexpr double kLineWidth = 2;
// How far beyond the plot area a series' line can still show: half its width, its miter
// joins (at most cairo's default limit of 10 half widths), and the smoothing, with room to spare.
constexpr double kHiddenBeyond = 20;

// The edges of the plot area that (px, py) lies hidden beyond: 1 left, 2 right, 4 above, 8 below.
int sidesBeyond(double px, double py) {
    return (px < ChartPicture::kLeft - kHiddenBeyond ? 1 : 0) | (px > ChartPicture::kRight + kHiddenBeyond ? 2 : 0) |
           (py < ChartPicture::kTop - kHiddenBeyond ? 4 : 0) | (py > ChartPicture::kBottom + kHiddenBeyond ? 8 : 0);
}

void drawSeries(cairo_t* cr, Chart& chart, int index, const AxisScale& sx, const AxisScale& sy) {
    Series& series = chart.series(index);
    if (series.IsFiltered()) return;
    const Series::Points points = series.points();
    setColour(cr, ChartPicture::seriesColour(index));
    cairo_set_line_width(cr, kLineWidth);
    bool drawing = false;
    // A run of points that all lie beyond one edge of the plot area, farther out than the
    // line and its joins reach, is drawn from its first point straight to its last: the
    // line between them stays beyond that edge, hidden as before, and the points in
    // between cost nothing. Often most of a series lies outside the axes' range.
    int runSides = 0;
    bool holding = false;
    double heldX = 0, heldY = 0;
    auto release = [&] {
        if (holding) cairo_line_to(cr, heldX, heldY);
        holding = false;
    };
    for (std::size_t i = 0; i < points.y.size(); ++i) {
        const double x = points.x[i], y = points.y[i];
        if (!std::isfinite(x) || !std::isfinite(y)) {
            release();
            drawing = false;
            continue;
        }
        double px = along(sx, x, ChartPicture::kLeft, ChartPicture::kRight);
        double py = along(sy, y, ChartPicture::kBottom, ChartPicture::kTop);
        const int sides = sidesBeyond(px, py);
        if (drawing) {
            if ((runSides & sides) != 0) {
                runSides &= sides;
                holding = true;
                heldX = px;
                heldY = py;
                continue;
            }
            release();
            cairo_line_to(cr, px, py);
        } else {
            cairo_new_sub_path(cr);
            cairo_move_to(cr, px, py);
            // A lone point still shows: a dot the width of the line.
            cairo_arc(cr, px, py, 1.5, 0, 2 * M_PI);
            cairo_move_to(cr, px, py);
        }
        runSides = sides;
        drawing = true;
    }
    release();
    cairo_stroke(cr);
}

// The family of a font that has every character of `text`, a Japanese one first among
// equals. Cairo's simple text takes one font for a whole text, with no other font for a
// character it lacks, so a Japanese title in the default sans font would show as boxes.
std::string familyFor(const std::string& text) {
    std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> pattern(FcPatternCreate(), FcPatternDestroy);
    std::unique_ptr<FcCharSet, decltype(&FcCharSetDestroy)> characters(FcCharSetCreate(), FcCharSetDestroy);
    std::string family = "sans-serif";
    if (!pattern || !characters) return family;
    const auto* at = reinterpret_cast<const FcChar8*>(text.data());
    for (int left = static_cast<int>(text.size()); left > 0;) {
        FcChar32 c;
        const int used = FcUtf8ToUcs4(at, &c, left);
        if (used <= 0) break;
        FcCharSetAddChar(characters.get(), c);
        at += used;
        left -= used;
    }
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
    FcPatternAddString(pattern.get(), FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
    FcPatternAddCharSet(pattern.get(), FC_CHARSET, characters.get());
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result;
    std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> match(FcFontMatch(nullptr, pattern.get(), &result), FcPatternDestroy);
    FcChar8* name = nullptr;
    if (match && FcPatternGetString(match.get(), FC_FAMILY, 0, &name) == FcResultMatch && name)
        family = reinterpret_cast<const char*>(name);
    return family;
}

void draw(cairo_t* cr, Chart& chart, const std::string& title) {
    setColour(cr, 0xFFFFFF);
    cairo_paint(cr);
    // Automatic axes read the data: once for the whole picture.
    const AxisScale sx = scaleOf(chart, host::kXlCategory), sy = scaleOf(chart, host::kXlValue);
    drawGrid(cr, sx, true);
    drawGrid(cr, sy, false);
    cairo_save(cr);
    cairo_rectangle(cr, ChartPicture::kLeft, ChartPicture::kTop, ChartPicture::kRight - ChartPicture::kLeft,
                    ChartPicture::kBottom - ChartPicture::kTop);
    cairo_clip(cr);
    for (int i = 1; i <= chart.seriesCount(); ++i) drawSeries(cr, chart, i, sx, sy);
    cairo_restore(cr);
    setColour(cr, 0x000000);
    cairo_set_line_width(cr, 1);
    cairo_rectangle(cr, ChartPicture::kLeft, ChartPicture::kTop, ChartPicture::kRight - ChartPicture::kLeft,
                    ChartPicture::kBottom - ChartPicture::kTop);
    cairo_stroke(cr);
    cairo_select_font_face(cr, familyFor(title).c_str(), CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 16);
    cairo_move_to(cr, ChartPicture::kLeft, ChartPicture::kTitleBaseline);
    cairo_show_text(cr, title.c_str());
}

// The picture as a PNG file: 8-bit RGB, each row given as its difference from the row above
// (PNG's filter "Up") and deflated by runs only. A chart is mostly flat colour, so rows
// differ little and runs pack them about as tightly as the slow general settings do, in a
// fraction of the time. Answers whether the whole file was written.
class PngFile {
public:
    explicit PngFile(const std::string& path) : file_(std::fopen(path.c_str(), "wb")) {}
    ~PngFile() {
        if (file_) std::fclose(file_);
    }
    PngFile(const PngFile&) = delete;
    PngFile& operator=(const PngFile&) = delete;

    bool write(cairo_surface_t* surface) {
        if (!file_) return false;
        cairo_surface_flush(surface);
        const unsigned char* pixels = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        const int width = cairo_image_surface_get_width(surface), height = cairo_image_surface_get_height(surface);
        if (!pixels || width <= 0 || height <= 0) return false;
        static const unsigned char kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
        put(kSignature, sizeof kSignature);
        unsigned char header[13] = {};
        bigEndian(header, static_cast<std::uint32_t>(width));
        bigEndian(header + 4, static_cast<std::uint32_t>(height));
        header[8] = 8;  // bits per sample
        header[9] = 2;  // RGB
        chunk("IHDR", header, sizeof header);
        z_stream z{};
        if (deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, 15, 8, Z_RLE) != Z_OK) return false;
        const std::size_t rowBytes = 3 * static_cast<std::size_t>(width);
        std::vector<unsigned char> row(1 + rowBytes), above(rowBytes, 0), rgb(rowBytes), out(1 << 16);
        row[0] = 2;  // filter Up
        int status = Z_OK;
        for (int y = 0; y < height && status != Z_STREAM_ERROR; ++y) {
            const unsigned char* from = pixels + static_cast<std::ptrdiff_t>(y) * stride;
            for (int x = 0; x < width; ++x) {
                std::uint32_t p;
                std::memcpy(&p, from + 4 * x, sizeof p);  // xRGB in the machine's order
                rgb[3 * x] = static_cast<unsigned char>(p >> 16);
                rgb[3 * x + 1] = static_cast<unsigned char>(p >> 8);
                rgb[3 * x + 2] = static_cast<unsigned char>(p);
            }
            for (std::size_t i = 0; i < rowBytes; ++i) row[1 + i] = static_cast<unsigned char>(rgb[i] - above[i]);
            above.swap(rgb);
            z.next_in = row.data();
            z.avail_in = static_cast<uInt>(row.size());
            const int flush = y == height - 1 ? Z_FINISH : Z_NO_FLUSH;
            do {
                z.next_out = out.data();
                z.avail_out = static_cast<uInt>(out.size());
                status = deflate(&z, flush);
                if (status == Z_STREAM_ERROR) break;
                const std::size_t made = out.size() - z.avail_out;
                if (made > 0) chunk("IDAT", out.data(), made);
            } while (z.avail_out == 0);
        }
        deflateEnd(&z);
        if (status != Z_STREAM_END) return false;
        chunk("IEND", nullptr, 0);
        const bool written = !std::ferror(file_);
        const bool closed = std::fclose(file_) == 0;
        file_ = nullptr;
        return written && closed;
    }

private:
    static void bigEndian(unsigned char* at, std::uint32_t v) {
        at[0] = static_cast<unsigned char>(v >> 24);
        at[1] = static_cast<unsigned char>(v >> 16);
        at[2] = static_cast<unsigned char>(v >> 8);
        at[3] = static_cast<unsigned char>(v);
    }
    void put(const unsigned char* data, std::size_t n) {
        if (n > 0) std::fwrite(data, 1, n, file_);
    }
    void chunk(const char* type, const unsigned char* data, std::size_t n) {
        unsigned char word[4];
        bigEndian(word, static_cast<std::uint32_t>(n));
        put(word, 4);
        const auto* name = reinterpret_cast<const unsigned char*>(type);
        put(name, 4);
        put(data, n);
        uLong crc = crc32(0L, name, 4);
        if (n > 0) crc = crc32(crc, data, static_cast<uInt>(n));  // no data would restart the sum
        bigEndian(word, static_cast<std::uint32_t>(crc));
        put(word, 4);
    }

    std::FILE* file_;
};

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
    plotPoint(scaleOf(chart, host::kXlCategory), scaleOf(chart, host::kXlValue), x, y, px, py);
}

void ChartPicture::plotPoint(const AxisScale& sx, const AxisScale& sy, double x, double y, double& px, double& py) {
    px = along(sx, x, kLeft, kRight);
    py = along(sy, y, kBottom, kTop);
}

std::string chartTitle(Worksheet& sheet, ChartObject& object) { return sheet.Name() + " " + object.Name(); }

void writeChartPicture(Chart& chart, const std::string& title, const std::string& path) {
    const std::string temporary = path + ".part";
    const bool svg = endsWith(path, ".svg");
    cairo_surface_t* surface = svg ? cairo_svg_surface_create(temporary.c_str(), ChartPicture::kWidth, ChartPicture::kHeight)
                                   : cairo_image_surface_create(CAIRO_FORMAT_RGB24, ChartPicture::kWidth, ChartPicture::kHeight);
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> owned(surface, cairo_surface_destroy);
    std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(surface), cairo_destroy);
    draw(cr.get(), chart, title);
    cr.reset();
    cairo_status_t status = CAIRO_STATUS_WRITE_ERROR;
    if (svg) {
        cairo_surface_finish(surface);
        status = cairo_surface_status(surface);
    } else if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        status = cairo_surface_status(surface);
    } else if (PngFile(temporary).write(surface)) {
        status = CAIRO_STATUS_SUCCESS;
    }
    owned.reset();
    // What stands in the picture's way (a folder of its name, a file that may not be
    // replaced) shows only when the picture takes its place, and is named as the cause.
    std::string fault;
    if (status != CAIRO_STATUS_SUCCESS) fault = cairo_status_to_string(status);
    else if (std::rename(temporary.c_str(), path.c_str()) != 0) fault = std::strerror(errno);
    if (!fault.empty()) {
        // Only a file of the picture's own making: a folder of the temporary's name stays.
        ::unlink(temporary.c_str());
        raise(kErrHost, "the chart picture " + path + " could not be written: " + fault);
    }
}

}  // namespace hxk::standin
