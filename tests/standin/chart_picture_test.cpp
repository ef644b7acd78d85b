// Chart pictures of the stand-in: a series bound to cells is drawn in its colour where its
// points fall, a filtered series is not drawn, a line that leaves the plot area shows where
// it comes back, the SVG is an SVG, and a picture that cannot be written leaves no file behind.
// Axes that no one set are fitted to the shown data in round steps, what was set is kept,
// and every chart's title is drawn in glyphs, not in the boxes of a font that lacks them.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>

#include <unistd.h>

#include "standin/chart.h"
#include "standin/chart_picture.h"
#include "standin/layout.h"
#include "standin/worksheet.h"
#include "tests/standin/standin_test_support.h"
#include "tests/support/png_pixels.h"

namespace hxk::test {
namespace {

namespace fs = std::filesystem;

standin::Chart& chartNamed(standin::Worksheet& sheet, const std::string& name) {
    for (const Ref<standin::ChartObject>& c : sheet.charts())
        if (c->Name() == name) return c->chart();
    throw std::runtime_error("no chart " + name);
}

class ChartPictureTest : public StandinTest {
protected:
    void SetUp() override {
        dir = fs::path(testing::TempDir()) / ("hxk_chart_picture_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        standin::Worksheet& data = sheet("wsChamferZCoords");
        data.Unprotect();
        // A circle of radius 4 about (1, 2) in column B:C, a line in D:E.
        for (int i = 0; i <= 36; ++i) {
            double t = i * M_PI / 18;
            data.Cells(4 + i, 2)->setValue(Variant(1 + 4 * std::cos(t)));
            data.Cells(4 + i, 3)->setValue(Variant(2 + 4 * std::sin(t)));
        }
        for (int i = 0; i < 5; ++i) {
            data.Cells(4 + i, 4)->setValue(Variant(-5.0 + i));
            data.Cells(4 + i, 5)->setValue(Variant(-5.0));
        }
        sheet("wsChamferZ").Unprotect();
        chart = &chartNamed(sheet("wsChamferZ"), "グラフ 1");
        chart->series(1).setXValues(Variant(ObjectRef(data.Range("B4:B40").get())));
        chart->series(1).setValues(Variant(ObjectRef(data.Range("C4:C40").get())));
        chart->series(2).setXValues(Variant(ObjectRef(data.Range("D4:D8").get())));
        chart->series(2).setValues(Variant(ObjectRef(data.Range("E4:E8").get())));
        for (std::int32_t type : {host::kXlCategory, host::kXlValue}) {
            chart->axis(type).setMinimumScale(-6);
            chart->axis(type).setMaximumScale(6);
            chart->axis(type).setMajorUnit(1);
        }
    }
    void TearDown() override { if (!std::getenv("HXK_KEEP_PICTURES")) fs::remove_all(dir); }

    fs::path dir;
    standin::Chart* chart = nullptr;
};

TEST_F(ChartPictureTest, EachSeriesIsDrawnInItsColourWhereItsPointsFall) {
    chart->series(2).setIsFiltered(true);
    fs::path file = dir / "chart.png";
    standin::writeChartPicture(*chart, "wsChamferZ グラフ 1", file.string());
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> png(
        cairo_image_surface_create_from_png(file.c_str()), cairo_surface_destroy);
    ASSERT_EQ(cairo_surface_status(png.get()), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(png.get()), standin::ChartPicture::kWidth);
    // Points of the circle, taken from the circle itself rather than from the cells.
    for (double degrees : {20.0, 135.0, 200.0, 310.0}) {
        double t = degrees * M_PI / 180, px, py;
        standin::ChartPicture::plotPoint(*chart, 1 + 4 * std::cos(t), 2 + 4 * std::sin(t), px, py);
        EXPECT_TRUE(colourNear(png.get(), px, py, standin::ChartPicture::seriesColour(1))) << degrees;
    }
    // The centre of the circle is no point of it, and the filtered line is not drawn.
    double px, py;
    standin::ChartPicture::plotPoint(*chart, 1, 2, px, py);
    EXPECT_FALSE(colourNear(png.get(), px, py, standin::ChartPicture::seriesColour(1)));
    standin::ChartPicture::plotPoint(*chart, -3, -5, px, py);
    EXPECT_FALSE(colourNear(png.get(), px, py, standin::ChartPicture::seriesColour(2)));
}

TEST_F(ChartPictureTest, ALineThatLeavesThePlotAreaIsDrawnWhereItComesBackOrCrossesIt) {
    // Beyond the left edge, round the top left corner beyond the top, then down into the
    // plot area at x = 5; after a gap, a line beyond both sides that crosses the whole area.
    const double xs[] = {-20, -20, 5, 5, NAN, -30, -25, -20, 30, 40};
    const double ys[] = {-5, 8, 8, -3, NAN, -4, -4, -4, -4, -4};
    Array x = Array::fixed(VarType::Variant, {{1, 10}}), y = Array::fixed(VarType::Variant, {{1, 10}});
    for (std::int32_t i = 0; i < 10; ++i) {
        if (std::isnan(xs[i])) continue;
        x.set({i + 1}, Variant(xs[i]));
        y.set({i + 1}, Variant(ys[i]));
    }
    chart->series(1).setIsFiltered(true);
    chart->series(2).setXValues(Variant(x));
    chart->series(2).setValues(Variant(y));
    fs::path file = dir / "beyond.png";
    standin::writeChartPicture(*chart, "beyond", file.string());
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> png(
        cairo_image_surface_create_from_png(file.c_str()), cairo_surface_destroy);
    ASSERT_EQ(cairo_surface_status(png.get()), CAIRO_STATUS_SUCCESS);
    const std::uint32_t colour = standin::ChartPicture::seriesColour(2);
    auto drawnAt = [&](double px, double py) {
        double qx, qy;
        standin::ChartPicture::plotPoint(*chart, px, py, qx, qy);
        return colourNear(png.get(), qx, qy, colour);
    };
    for (double py : {5.5, 2.0, -2.5}) EXPECT_TRUE(drawnAt(5, py)) << "the way down at x = 5, y = " << py;
    for (double px : {-5.5, 0.0, 5.5}) EXPECT_TRUE(drawnAt(px, -4)) << "the crossing line at x = " << px;
    // No shortcut from the first point to the top of the way down (it would pass through
    // (-3, 3.84)), nor any line along the edges.
    for (auto [px, py] : {std::pair{-3.0, 3.84}, std::pair{-5.9, 0.0}, std::pair{0.0, 5.9}})
        EXPECT_FALSE(drawnAt(px, py)) << px << ", " << py;
}

TEST_F(ChartPictureTest, TheSvgIsAnSvgAndAnUnwritablePictureLeavesNoFile) {
    fs::path svg = dir / "chart.svg";
    standin::writeChartPicture(*chart, "title", svg.string());
    std::ifstream in(svg);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("<svg"), std::string::npos);
    fs::path nowhere = dir / "no such folder" / "chart.png";
    EXPECT_EQ(errorOf([&] { standin::writeChartPicture(*chart, "title", nowhere.string()); }), kErrHost);
    EXPECT_FALSE(fs::exists(nowhere));
    EXPECT_FALSE(fs::exists(dir / "no such folder"));
}

// Whether `unit` is 1, 2 or 5 times a power of ten.
bool roundUnit(double unit) {
    const double mantissa = unit / std::pow(10.0, std::floor(std::log10(unit) + 1e-9));
    for (double m : {1.0, 2.0, 5.0})
        if (std::fabs(mantissa - m) < 1e-9) return true;
    return false;
}

TEST(AutomaticScale, FitsTheDataInRoundStepsAndKeepsWhatIsSet) {
    using O = std::optional<double>;
    struct Case {
        const char* what;
        bool any;
        double low, high;
        O minimum, maximum, unit;
        double wantMinimum, wantMaximum, wantUnit;
    } cases[] = {
        {"0 to 100: zero below, a twentieth of room above", true, 0, 100, {}, {}, {}, 0, 120, 20},
        {"one value: zero below it", true, 5, 5, {}, {}, {}, 0, 6, 1},
        {"radii 31 to 38.3 span more than a sixth of 38.3: zero below", true, 31, 38.3, {}, {}, {}, 0, 45, 5},
        {"radii 41 to 45 lie close: no zero", true, 41, 45, {}, {}, {}, 41, 45.5, 0.5},
        {"across zero: room at both ends", true, -6.3, 6.4, {}, {}, {}, -8, 8, 2},
        {"negative and close: room below only", true, -100, -90, {}, {}, {}, -102, -90, 2},
        {"negative and wide: zero above", true, -100, -10, {}, {}, {}, -120, 0, 20},
        {"no data", false, 0, 0, {}, {}, {}, 0, 1.2, 0.2},
        {"set limits are kept, the unit fits their span", true, 0, 100, 41.0, 53.0, {}, 41, 53, 2},
        {"all three set are kept", true, 0, 100, -6.0, 6.0, 1.0, -6, 6, 1},
        {"a set unit is kept", true, 0, 100, {}, {}, 25.0, 0, 125, 25},
        {"a set minimum above the data", true, 0, 10, 50.0, {}, {}, 50, 62, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const standin::AxisScale s = standin::automaticScale(c.any, c.low, c.high, c.minimum, c.maximum, c.unit);
        EXPECT_NEAR(s.minimum, c.wantMinimum, 1e-9);
        EXPECT_NEAR(s.maximum, c.wantMaximum, 1e-9);
        EXPECT_NEAR(s.unit, c.wantUnit, 1e-12);
        if (c.minimum || c.maximum || c.unit) continue;
        // What the host's rule gives everywhere: limits on the unit's multiples that enclose
        // the data, a round unit, at most ten intervals.
        EXPECT_TRUE(!c.any || (s.minimum <= c.low && s.maximum >= c.high));
        EXPECT_TRUE(roundUnit(s.unit)) << s.unit;
        const double intervals = (s.maximum - s.minimum) / s.unit;
        EXPECT_NEAR(intervals, std::round(intervals), 1e-9);
        EXPECT_LE(intervals, 10 + 1e-9);
        EXPECT_NEAR(s.minimum / s.unit, std::round(s.minimum / s.unit), 1e-9);
    }
    // Data as wide as a double can hold still give limits that enclose them.
    const standin::AxisScale wide = standin::automaticScale(true, -1.7e308, 1.7e308, {}, {}, {});
    EXPECT_TRUE(wide.minimum <= -1.7e308 && wide.maximum >= 1.7e308 && wide.unit > 0);
}

TEST_F(ChartPictureTest, AnAxisNoOneSetFollowsTheShownDataAndASetOneStays) {
    // A chart of the circle (x -3..5, y -2..6) and the line along y = -5, no axis set.
    standin::Worksheet& data = sheet("wsChamferZCoords");
    sheet("wsChamferX").Unprotect();
    standin::Chart& c = chartNamed(sheet("wsChamferX"), "グラフ 2");
    c.series(1).setXValues(Variant(ObjectRef(data.Range("B4:B40").get())));
    c.series(1).setValues(Variant(ObjectRef(data.Range("C4:C40").get())));
    c.series(2).setXValues(Variant(ObjectRef(data.Range("D4:D8").get())));
    c.series(2).setValues(Variant(ObjectRef(data.Range("E4:E8").get())));
    c.series(2).setIsFiltered(true);
    standin::Axis& x = c.axis(host::kXlCategory);
    standin::Axis& y = c.axis(host::kXlValue);
    EXPECT_TRUE(x.automatic() && y.automatic());
    EXPECT_TRUE(x.MinimumScale() <= -3 && x.MaximumScale() >= 5 && y.MinimumScale() <= -2 && y.MaximumScale() >= 6);
    EXPECT_GT(y.MinimumScale(), -5) << "a hidden series does not widen the axis";
    c.series(2).setIsFiltered(false);
    EXPECT_LE(y.MinimumScale(), -5);
    EXPECT_LE(x.MinimumScale(), -5);
    // The picture on automatic axes: every point of the circle inside the plot, drawn.
    fs::path file = dir / "automatic.png";
    standin::writeChartPicture(c, "automatic", file.string());
    PngImage png = readPng(file.string());
    ASSERT_EQ(cairo_surface_status(png.get()), CAIRO_STATUS_SUCCESS);
    for (double degrees : {0.0, 90.0, 180.0, 270.0}) {
        double t = degrees * M_PI / 180, px, py;
        standin::ChartPicture::plotPoint(c, 1 + 4 * std::cos(t), 2 + 4 * std::sin(t), px, py);
        EXPECT_TRUE(px >= standin::ChartPicture::kLeft && px <= standin::ChartPicture::kRight &&
                    py >= standin::ChartPicture::kTop && py <= standin::ChartPicture::kBottom)
            << degrees;
        EXPECT_TRUE(colourNear(png.get(), px, py, standin::ChartPicture::seriesColour(1))) << degrees;
    }
    // A set minimum is kept whatever the data; the maximum still follows them.
    y.setMinimumScale(-1);
    EXPECT_FALSE(y.automatic());
    EXPECT_EQ(y.MinimumScale(), -1);
    data.Cells(4, 3)->setValue(Variant(30.0));
    EXPECT_EQ(y.MinimumScale(), -1);
    EXPECT_GE(y.MaximumScale(), 30);
    y.setMaximumScale(12);
    y.setMajorUnit(3);
    data.Cells(4, 3)->setValue(Variant(60.0));
    EXPECT_EQ(y.MaximumScale(), 12);
    EXPECT_EQ(y.MajorUnit(), 3);
}

// Every chart of the workbook has its title drawn in glyphs: the title's band differs from
// the band of the same title whose characters beyond ASCII no font has, each such
// character on its own and the whole title. Two such boxes are alike, so a title in a font
// that lacked its characters would match.
TEST_F(ChartPictureTest, EveryChartsTitleIsDrawnInGlyphsNotInBoxes) {
    int pictures = 0;
    auto bandOf = [&](const std::string& title) {
        const fs::path file = dir / ("title" + std::to_string(++pictures) + ".png");
        standin::writeChartPicture(*chart, title, file.string());
        return readPng(file.string());
    };
    const int band = static_cast<int>(standin::ChartPicture::kTitleBand);
    PngImage box = bandOf(withMissingGlyphs("グ"));
    ASSERT_TRUE(sameRows(box.get(), bandOf(withMissingGlyphs("ラ")).get(), band)) << "two boxes are alike";
    std::set<std::string> titles, characters;
    for (const standin::ChartRow& r : standin::chartRows())
        for (const Ref<standin::ChartObject>& c : sheet(r.sheet).charts()) titles.insert(standin::chartTitle(sheet(r.sheet), *c));
    ASSERT_TRUE(titles.count("wsChamferX グラフ 2"));
    for (const std::string& title : titles) {
        for (std::size_t i = 0; i < title.size();) {
            std::size_t n = 1;
            while (i + n < title.size() && (static_cast<unsigned char>(title[i + n]) & 0xC0) == 0x80) ++n;
            if (n > 1) characters.insert(title.substr(i, n));
            i += n;
        }
        EXPECT_FALSE(sameRows(bandOf(title).get(), bandOf(withMissingGlyphs(title)).get(), band)) << title;
    }
    ASSERT_FALSE(characters.empty());
    for (const std::string& c : characters) EXPECT_FALSE(sameRows(bandOf(c).get(), box.get(), band)) << c;
}

}  // namespace
}  // namespace hxk::test
