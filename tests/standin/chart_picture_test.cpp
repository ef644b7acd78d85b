// Chart pictures of the stand-in: a series bound to cells is drawn in its colour where its
// points fall, a filtered series is not drawn, a line that leaves the plot area shows where
// it comes back, the SVG is an SVG, and a picture that cannot be written leaves no file behind.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include <unistd.h>

#include "standin/chart.h"
#include "standin/chart_picture.h"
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

}  // namespace
}  // namespace hxk::test
