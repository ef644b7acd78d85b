// Chart windows from the gear data (module ChartScalingModule).
#include "shell/chart_scaling.h"

#include <climits>
#include <cmath>
#include <vector>

#include "platform/host/application.h"
#include "platform/host/range.h"
#include "platform/host/worksheet.h"
#include "platform/host/worksheet_function.h"
#include "platform/value/arith.h"
#include "platform/value/convert.h"
#include "platform/value/errors.h"
#include "geometry/gear_rules.h"
#include "sheets/input/gear_input_checks.h"
#include "shell/document_registry.h"
#include "shell/program_constants.h"
#include "shell/sheet_utilities.h"
#include "shell/startup.h"

namespace hxk::shell {

namespace {

// A Double stored into an Integer or a Long variable.
std::int16_t asInteger(double v) { return toInteger(Variant(v)); }
std::int32_t asLong(double v) { return toLong(Variant(v)); }

// The square window of half width h whose bottom is yMin.
ChartWindow squareWindow(std::int32_t yMin, std::int16_t h) {
    const std::int16_t width = checkedMultiply<std::int16_t>(2, h);
    return ChartWindow{yMin, checkedAdd<std::int32_t>(yMin, width), -h, h};
}

// The tangent length from the root circle to the tip circle, as whole units.
std::int16_t tangentHalfWidth(double da, double df) {
    return asInteger(vbFix(divide(sqr(da * da - df * df), 2)));
}

struct GearData {
    std::int32_t z;
    double da;
    double df;
};

// The gear data by the gear sheet's rules: false where the cells give no gear, a tooth
// count beyond a Long, or an outside diameter that is not above the root that the last
// refresh generated (0 before any). The gear sheet's refresh has named the cell; the chart
// keeps the window it has.
bool readGearData(GearData& g) {
    host::Worksheet& gear = document<host::Worksheet>(kWsGearInput);
    const Variant z = gear.Range("C5")->Value(), da = gear.Range("C13")->Value(), df = gear.Range("S11")->Value();
    if (!input::holdsNumber(z) || !input::holdsNumber(da) || !input::holdsNumber(df)) return false;
    const double teeth = toDouble(z);
    if (!geometry::teethCountExists(teeth) || teeth > INT32_MAX) return false;
    g.z = toLong(z);
    g.da = toDouble(da);
    g.df = toDouble(df);
    // The tangent length takes the square of the outside diameter.
    return g.da > g.df && std::isfinite(g.da * g.da);
}

// Applies the window that `window` makes of the gear data; a window wider than the chart's
// Integer axes hold (a gear far larger than its tooth space is drawn for) is not applied.
template <class Window>
void applyGearWindow(std::int16_t chart, Window window) {
    GearData g;
    if (!readGearData(g)) return;
    ChartWindow w;
    try {
        w = window(g);
    } catch (const RuntimeError& e) {
        if (e.number() != kErrOverflow) throw;
        return;
    }
    setChartScale(chart, w.yMin, w.yMax, w.xMin, w.xMax);
}

// The largest magnitude that the plotted columns reach: |Max| and |Min| of C8:C100 and
// of F8:F100 of the active sheet, in that order.
double plottedDataReach() {
    Ref<host::Application> app = application();
    Ref<host::Worksheet> sheet = app->ActiveSheet();
    Ref<host::WorksheetFunction> wf = app->WorksheetFunction();
    const std::vector<Variant> c{Variant(sheet->Range("C8:C100"))};
    const std::vector<Variant> f{Variant(sheet->Range("F8:F100"))};
    const double candidates[] = {std::fabs(wf->Max(c)), std::fabs(wf->Min(c)),
                                 std::fabs(wf->Max(f)), std::fabs(wf->Min(f))};
    double reach = candidates[0];
    for (double v : candidates)
        if (v > reach) reach = v;
    return reach;
}

constexpr std::int16_t kMinimumHalfWidth = 15;

}  // namespace

ChartWindow toothSpaceWindow(std::int32_t z, double da, double df) {
    const std::int16_t depthHalf = asInteger(divide(vbInt(divide(da - df, 2)), 2) + 2);
    const std::int16_t pitchHalf =
        asInteger(vbFix(divide(da, 2) * vbTan(divide(PI, z))) + 1);
    const std::int16_t h = depthHalf >= pitchHalf ? depthHalf : pitchHalf;
    ChartWindow w = squareWindow(asLong(vbInt(divide(df, 2)) - 1), h);
    const double excess = w.yMax - (vbInt(divide(da, 2)) + 1);
    if (excess > 3) w = squareWindow(asLong(w.yMin - vbFix(divide(excess, 3))), h);
    return w;
}

ChartWindow dataWindow(double da, double df, double dataReach) {
    const std::int16_t g = tangentHalfWidth(da, df);
    std::int16_t w = kMinimumHalfWidth;
    if (dataReach > kMinimumHalfWidth) w = asInteger(vbInt(dataReach) + 1);
    const std::int16_t h = g >= w ? g : w;
    ChartWindow win = squareWindow(asLong(vbInt(divide(df, 2)) - 10), h);
    const std::int16_t d = checkedSubtract(w, g);
    if (d > 0) win = squareWindow(checkedSubtract<std::int32_t>(win.yMin, d), h);
    return win;
}

ChartWindow fixedWindow(double da, double df) {
    const std::int16_t g = tangentHalfWidth(da, df);
    const std::int16_t h = g > kMinimumHalfWidth ? g : kMinimumHalfWidth;
    ChartWindow win = squareWindow(asLong(vbInt(divide(df, 2)) - 10), h);
    const std::int16_t d = checkedSubtract(g, kMinimumHalfWidth);
    if (d > 0) win = squareWindow(checkedSubtract<std::int32_t>(win.yMin, d), h);
    return win;
}

void scaleChartAxes(std::int16_t n) {
    applyGearWindow(n, [](const GearData& g) { return toothSpaceWindow(g.z, g.da, g.df); });
}

void ScaleChartToData() {
    // z is read, and must be a tooth count, but is not used.
    applyGearWindow(1, [](const GearData& g) { return dataWindow(g.da, g.df, plottedDataReach()); });
}

void ScaleChartAxesFixed() {
    applyGearWindow(1, [](const GearData& g) { return fixedWindow(g.da, g.df); });
}

}  // namespace hxk::shell
