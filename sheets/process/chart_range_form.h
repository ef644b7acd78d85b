// The chart display-range dialog (ChartRangeForm, class number 1, caption
// "グラフ表示範囲の調整"): pans the value (Y) or category (X) axis of one chart of the active
// sheet by the pan step, and zooms both axes in or out by the zoom step. The form keeps the
// chart's identifier in TextBox1, never the sheet: every press looks the chart up again on
// the sheet that is active then. Axis limits are chart units (the charts plot mm).
//
// Every operation takes the form, or (bare bodies) the form's record, and the identifier:
// a chart position as the callers pass it, or TextBox1's text of that number, which is
// taken as the same position; any other text names a chart. After an applied pan or zoom
// the active sheet is protected (no password) and its cell A1 selected. A missing chart, a
// step that is no number or a refused limit is the host's or the conversion's error; what
// was done before it stays done.
#pragma once

#include <cstdint>

#include "platform/value/object.h"
#include "platform/value/variant.h"

namespace hxk::process {

struct ChartRangeFields {
    ObjectRef chart;        // the Chart of chartObject
    ObjectRef chartObject;  // the chart object last addressed
    std::int16_t publicValue = 0;
    double newValueMax = 0;
    double newValueMin = 0;
    double newCategoryMax = 0;
    double newCategoryMin = 0;
};

// Puts the identifier into TextBox1, empties ComboBox1 (pan step) and ComboBox2 (zoom step)
// and fills each with 0.01, 0.1, 1 and 10, selects the step 1 in both and shows the form
// modeless.
void showChartRangeForm(Object* form, Variant& chart);

// Both axes narrowed (in) or widened (out) by the zoom step at each end. Zoom in refuses,
// with "これ以上拡大出来ません。" and "拡大を中止します。" and no change, when either axis
// would close up (its minimum come within 0.00001 of its maximum or pass it).
void zoomChartIn(Object* form, Variant& chart);
void zoomChartOut(Object* form, Variant& chart);
// One axis shifted by the pan step: up and down the value axis, left and right the
// category axis.
void panChartUp(Object* form, Variant& chart);
void panChartDown(Object* form, Variant& chart);
void panChartLeft(Object* form, Variant& chart);
void panChartRight(Object* form, Variant& chart);

// The buttons: the matching operation for the identifier in TextBox1 of their own form.
void zoomInButton(Object* form);
void zoomOutButton(Object* form);
void panUpButton(Object* form);
void panDownButton(Object* form);
void panLeftButton(Object* form);
void panRightButton(Object* form);

void ChartRangeFormInitialize(Object* form);
void ChartRangeFormTerminate(Object* form);

// The workbook's field, which nothing in the library uses.
void setPublicValue(Object* form, std::int16_t value);
std::int16_t publicValue(Object* form);

}  // namespace hxk::process
