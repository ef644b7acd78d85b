// The sheet-module members.
#include "sheets/process/sheet_template.h"

#include "platform/host/application.h"
#include "platform/host/chart.h"
#include "platform/host/worksheet.h"
#include "sheets/process/chart_range_form.h"
#include "sheets/process/form_record.h"
#include "shell/chart_scaling.h"
#include "shell/document_registry.h"
#include "shell/restoring_guard.h"
#include "shell/startup.h"

namespace hxk::process {

namespace {

Ref<host::Series> seriesOf(host::Worksheet& sheet, const char* chart, std::int32_t n) {
    return sheet.ChartObjects(Variant(chart))->Chart()->FullSeriesCollection(n);
}

void setShown(host::Worksheet& sheet, std::int32_t n, bool shown) {
    seriesOf(sheet, kChart1, n)->setIsFiltered(!shown);
}

bool shown(host::Worksheet& sheet, std::int32_t n) { return !seriesOf(sheet, kChart1, n)->IsFiltered(); }

void flip(host::Worksheet& sheet, const char* chart, std::int32_t n) {
    Ref<host::Series> series = seriesOf(sheet, chart, n);
    series->setIsFiltered(!series->IsFiltered());
}

}  // namespace

bool InRange(host::Range* target, host::Range* watched) {
    return static_cast<bool>(shell::application()->Intersect(Ref<host::Range>(target), Ref<host::Range>(watched)));
}

// A toggle changes the active sheet's chart with the sheet unprotected; when the chart or
// a series is missing, the sheet is left protected as it was found.
template <class Change>
void changeActiveSheetChart(Change&& change) {
    Ref<host::Worksheet> sheet = shell::application()->ActiveSheet();
    shell::RestoringGuard guard;
    guard.unprotect(*sheet);
    change(*sheet);
    guard.protect(*sheet);
}

void toggleSeries(std::int32_t n) {
    changeActiveSheetChart([&](host::Worksheet& sheet) { flip(sheet, kChart1, n); });
}

void toggleSeriesOnBothCharts(std::int32_t n) {
    changeActiveSheetChart([&](host::Worksheet& sheet) {
        flip(sheet, kChart1, n);
        flip(sheet, kChart2, n);
    });
}

void swapSeriesPair(std::int32_t first, std::int32_t second) {
    changeActiveSheetChart([&](host::Worksheet& sheet) {
        const bool firstShown = shown(sheet, first);
        setShown(sheet, first, !firstShown);
        setShown(sheet, second, firstShown);
    });
}

void toggleSeriesGroup(std::initializer_list<std::int32_t> group, std::int32_t first, std::int32_t second) {
    changeActiveSheetChart([&](host::Worksheet& sheet) {
        const bool groupShown = shown(sheet, *group.begin());
        for (std::int32_t n : group) setShown(sheet, n, !groupShown);
        setShown(sheet, first, groupShown);
        setShown(sheet, second, !groupShown);
    });
}

void openChartRange(std::int16_t n) {
    Variant chartNumber(n);
    showChartRangeForm(singleInstance(shell::kChartRangeForm).get(), chartNumber);
}

void rescaleChart(std::int16_t n) { shell::scaleChartAxes(n); }

void unprotectProfileData(ObjectRef& kept) {
    kept = ObjectRef(shell::document(shell::kWsProfileData));
    host::as<host::Worksheet>(kept)->Unprotect();
}

}  // namespace hxk::process
