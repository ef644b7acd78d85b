// The members that the sheet modules of the process sheets, the NC program sheet, the gear
// input sheet and the tooth-thickness conversion sheet each carry as their own exported
// copies: the range test of their change handlers, the chart series switches, the chart
// range dialog and rescale buttons, and the unprotect of the hidden profile-data sheet.
//
// Each member is written once here, with what differs between the copies (chart, series,
// chart number, the module's reference) as parameters; the export bodies are the small
// templates at the end, one instantiation per export row. Charts and series are those of
// the active sheet: a chart object by name ("グラフ 1", "グラフ 2") or position, a series by
// its position in the chart's full collection; a series is hidden while IsFiltered is True.
// Nothing here checks its input: a missing chart or series is the host's error, and what
// was done before it stays done.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "platform/host/range.h"
#include "platform/value/object.h"

namespace hxk::process {

inline constexpr const char* kChart1 = "グラフ 1";
inline constexpr const char* kChart2 = "グラフ 2";

// True when the two ranges share a cell (any cell of a Target of several cells counts).
bool InRange(host::Range* target, host::Range* watched);

// Flips series n of "グラフ 1" of the active sheet, between an unprotect and a protect of it.
void toggleSeries(std::int32_t n);
// Flips series n of "グラフ 1" and then series n of "グラフ 2", each by its own state.
void toggleSeriesOnBothCharts(std::int32_t n);
// Series `first` of "グラフ 1" decides: shown, it is hidden and `second` shown; otherwise
// `first` is shown and `second` hidden.
void swapSeriesPair(std::int32_t first, std::int32_t second);
// The first series of `group` decides: shown, the whole group is hidden, `first` shown and
// `second` hidden; otherwise the group is shown, `first` hidden and `second` shown; set in
// the group's order, then first, then second.
void toggleSeriesGroup(std::initializer_list<std::int32_t> group, std::int32_t first, std::int32_t second);

// Opens the chart display-range dialog (its single instance, modeless) for chart n.
void openChartRange(std::int16_t n);
// Sets both axes of chart object n of the active sheet to the window of the gear data.
void rescaleChart(std::int16_t n);
// Keeps a reference to wsProfileData in the module's `kept` and unprotects that sheet; it
// stays unprotected.
void unprotectProfileData(ObjectRef& kept);

// Export bodies.
template <std::int32_t N>
void ToggleChartSeries() {
    toggleSeries(N);
}
template <std::int32_t N>
void ToggleChartSeriesOnBothCharts() {
    toggleSeriesOnBothCharts(N);
}
template <std::int16_t N>
void OpenChartRange() {
    openChartRange(N);
}
template <std::int16_t N>
void RescaleChart() {
    rescaleChart(N);
}

}  // namespace hxk::process
