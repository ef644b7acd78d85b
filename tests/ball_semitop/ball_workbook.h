// What the ball end-mill, deburring and semi-top tests share: the library of this build on
// the stand-in, a helical gear with its generated tooth profile, the three process sheets
// filled for a ball end mill and a tapered end mill, the sheets protected as shipped (a
// missing Unprotect raises), and short ways to read tables and series.
//
// The gear: z 30, mn 2, normal pressure angle 20, helix 15 degrees, xn 0, outside diameter
// 66.117. Its profile on wsProfileData V:W runs from the tip down the involute of the
// space's right flank (x > 0) to the base circle, then through a fillet to the root circle
// near the centre line; row 4 onward, the list ends with a row whose x is 0.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/value/array.h"
#include "platform/value/convert.h"
#include "standin/chart.h"
#include "standin/controls.h"
#include "standin/layout.h"
#include "standin/loader.h"
#include "standin/worksheet.h"
#include "tests/standin/standin_test_support.h"

namespace hxk::test {

#if HXK_BITS == 32
#define HXK_EXPORT_NAME(x64, x86) x86
#else
#define HXK_EXPORT_NAME(x64, x86) x64
#endif

inline constexpr double kPi = 3.14159265358979;
inline double rad(double degrees) { return degrees * kPi / 180.0; }
inline double inv(double a) { return std::tan(a) - a; }

// The gear's transverse geometry, computed here from the textbook formulas.
struct TestGear {
    double z = 30, mn = 2, an = 20, beta = 15, da = 66.117;
    double at() const { return std::atan(std::tan(rad(an)) / std::cos(rad(beta))); }
    double d() const { return z * mn / std::cos(rad(beta)); }
    double rb() const { return d() * std::cos(at()) / 2.0; }
    // Space width on the base circle, radians (xn = 0).
    double psi() const { return kPi / z - 2.0 * inv(at()); }
    double rootRadius() const { return da / 2.0 - 2.25 * mn; }
};

class BallWorkbook : public StandinTest {
protected:
    void SetUp() override {
        lib = std::make_unique<standin::Library>(*app, HXK_LIBRARY);
        ASSERT_TRUE(lib->started());
        // The inputs are typed in as a saved job is loaded: without the sheets' change handlers.
        app->setEnableEvents(false);
        fillGear();
        writeProfile(profilePoints(true));
        fillDeburr();
        fillSideChamfer();
        fillSemitop();
        standin::protectAsShipped(*app);
        app->setEnableEvents(true);
        app->dialogs().log.clear();
    }
    void TearDown() override { lib.reset(); }

    // A test's input, written without the sheet's change handler.
    void set(const std::string& codeName, const std::string& address, const Variant& v) {
        standin::Worksheet& s = sheet(codeName);
        const bool wasProtected = s.ProtectContents();
        const bool events = app->EnableEvents();
        app->setEnableEvents(false);
        s.Unprotect();
        s.Range(address)->setValue(v);
        if (wasProtected) s.Protect();
        app->setEnableEvents(events);
    }
    // Values of one column of a sheet from a row on, as the address "C8" of each cell.
    double num(const std::string& codeName, const std::string& address) { return toDouble(cell(codeName, address)); }

    void fillGear() {
        const TestGear g;
        const std::vector<std::pair<const char*, Variant>> cells = {
            {"C5", g.z}, {"C6", g.mn}, {"C7", g.an}, {"C8", g.beta}, {"C9", "歯直転位係数"}, {"C10", 0.0},
            {"C12", 0.0}, {"C13", g.da}, {"C19", 2.5}, {"C20", 3.14159265358979}, {"C21", 4.5}, {"C22", 0.4}};
        for (const auto& [a, v] : cells) set("wsGearInput", a, v);
    }

    // The generated profile; `reachesCentre` false stops it on the involute above df.
    static std::vector<std::pair<double, double>> profilePoints(bool reachesCentre) {
        const TestGear g;
        const double rb = g.rb();
        std::vector<std::pair<double, double>> p;
        const double tMax = std::sqrt(g.da * g.da / 4 - rb * rb) / rb;
        const double tStop = reachesCentre ? 0.0 : std::sqrt(31.0 * 31.0 - rb * rb) / rb;
        for (int k = 40; k >= 0; --k) {
            const double t = tMax * k / 40.0;
            if (t < tStop) break;
            const double a = g.psi() / 2 + t;
            p.emplace_back(rb * (std::sin(a) - t * std::cos(a)), rb * (std::cos(a) + t * std::sin(a)));
        }
        if (!reachesCentre) return p;
        const double xB = p.back().first, yB = p.back().second;
        for (int k = 1; k <= 20; ++k) {
            const double s = k / 20.0;
            const double x = k == 20 ? 0.005 : xB * (1 - s) + 0.005 * s;
            p.emplace_back(x, yB - (yB - g.rootRadius()) * std::sin(s * kPi / 2));
        }
        return p;
    }
    void writeProfile(const std::vector<std::pair<double, double>>& points) {
        standin::Worksheet& s = sheet("wsProfileData");
        s.Range("V4:AA600")->ClearContents();
        for (std::size_t i = 0; i < points.size(); ++i) {
            const auto row = static_cast<std::int32_t>(4 + i);
            s.Cells(row, 22)->setValue(Variant(points[i].first));
            s.Cells(row, 23)->setValue(Variant(points[i].second));
            s.Cells(row, 26)->setValue(Variant(points[i].first));
            s.Cells(row, 27)->setValue(Variant(points[i].second));
        }
        s.Cells(static_cast<std::int32_t>(4 + points.size()), 22)->setValue(Variant(0.0));
    }

    // A ball end mill R 1 (tip width 0, taper 0, no shoulder, shank 2) at rows b..b+7.
    void writeBallTool(const std::string& codeName, std::int32_t b, std::int32_t column) {
        const double values[] = {30, 10, 1, 0, 0, 5, 0, 2};
        for (int i = 0; i < 8; ++i) sheet(codeName).Cells(b + i, column)->setValue(Variant(values[i]));
    }

    void fillDeburr() {
        set("wsChamferB", "C4", 58.6);
        for (int c : {3, 4}) {
            const std::vector<Variant> rows = {"あり", 0.0, "C-Y-(X)", 0.2, 0.5, 64.0, 0.1};
            for (int i = 0; i < 7; ++i) sheet("wsChamferB").Cells(15 + i, c)->setValue(rows[static_cast<std::size_t>(i)]);
            writeBallTool("wsChamferB", 23, c);
        }
    }

    void fillSideChamfer() {
        set("wsChamferBall", "C3", "RH");
        for (int c : {3, 4}) {
            const std::vector<Variant> rows = {"あり", 0.0, "C-Y-(X)", Variant(), 0.5, 0.3, 62.0, 45.0, 2.0, 1.0, 0.2};
            for (int i = 0; i < 11; ++i)
                sheet("wsChamferBall").Cells(15 + i, c)->setValue(rows[static_cast<std::size_t>(i)]);
            writeBallTool("wsChamferBall", 27, c);
        }
    }

    void fillSemitop() {
        const double rows[] = {0, 0.05, 0, 0, 64, 30, 1, 0, 30, 10, 0.2, 0, 20, 3, 30, 4};
        for (int i = 0; i < 16; ++i) {
            if (i == 2 || i == 3) continue;  // rows 16, 17 are not inputs of the process
            sheet("wsSemitopGeneration").Cells(14 + i, 3)->setValue(Variant(rows[i]));
        }
    }

    // Calls an export by its x64 or x86 name (or body name when unique).
    Variant call(const std::string& name, std::vector<Variant>& args) { return lib->call(name, args); }
    Variant call(const std::string& name, std::initializer_list<Variant> args = {}) { return lib->call(name, args); }

    std::vector<std::string> prompts() {
        std::vector<std::string> p;
        for (const auto& r : app->dialogs().log) p.push_back(r.prompt);
        return p;
    }

    // A table read back from a sheet: rows r1..r2, columns c1..c2, as doubles.
    std::vector<std::vector<double>> readRows(const std::string& codeName, std::int32_t r1, std::int32_t c1,
                                              std::int32_t r2, std::int32_t c2) {
        std::vector<std::vector<double>> rows;
        for (std::int32_t r = r1; r <= r2; ++r) {
            std::vector<double> row;
            for (std::int32_t c = c1; c <= c2; ++c) row.push_back(toDouble(sheet(codeName).Cells(r, c)->Value()));
            rows.push_back(row);
        }
        return rows;
    }
    // The last filled row of a column, from the top of a block (0: the block is empty).
    std::int32_t lastRow(const std::string& codeName, std::int32_t column, std::int32_t from) {
        std::int32_t last = 0;
        for (std::int32_t r = from; r < from + 60000; ++r) {
            if (!sheet(codeName).Cells(r, column)->Value().isEmpty()) last = r;
            else if (r > last + 2) break;
        }
        return last;
    }

    standin::Series& series(const std::string& codeName, int n) {
        return sheet(codeName).charts().at(0)->chart().series(n);
    }
    // The rows a series' x values are linked to.
    std::pair<std::int32_t, std::int32_t> seriesRows(const std::string& codeName, int n) {
        const standin::Area& a = series(codeName, n).xSource().area;
        return {a.top, a.bottom};
    }
    std::int32_t seriesColumn(const std::string& codeName, int n) { return series(codeName, n).xSource().area.left; }

    std::unique_ptr<standin::Library> lib;
};

// Rows of a 0- or 1-based two-dimensional array.
inline std::int32_t rowsOf(const Variant& v) {
    const Array& a = v.arrayValue();
    return a.ubound(1) - a.lbound(1) + 1;
}
inline double el(const Variant& v, std::int32_t i, std::int32_t j) { return toDouble(v.arrayValue()(i, j)); }

}  // namespace hxk::test
