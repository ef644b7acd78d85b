// The chart display-range dialog.
#include "sheets/process/chart_range_form.h"

#include "platform/host/application.h"
#include "platform/host/chart.h"
#include "platform/host/controls.h"
#include "platform/host/range.h"
#include "platform/host/worksheet.h"
#include "platform/runtime/services.h"
#include "platform/value/convert.h"
#include "sheets/process/form_record.h"
#include "shell/startup.h"

namespace hxk::process {

namespace {

using View = FormView<ChartRangeFields>;

// An axis whose limits come this close has closed up.
constexpr double kClosedAxis = 0.00001;

constexpr const char* kPanStep = "ComboBox1";
constexpr const char* kZoomStep = "ComboBox2";

// The step choices in list order: the first two as decimals, the last two as whole numbers.
void fillStepChoices(host::Control& list) {
    list.Clear();
    list.AddItem(Variant(0.01));
    list.AddItem(Variant(0.1));
    list.AddItem(Variant(static_cast<std::int16_t>(1)));
    list.AddItem(Variant(static_cast<std::int16_t>(10)));
    list.setListIndex(2);
}

// TextBox1 gives the number back as its text: a text that reads as a number is the
// position it was, any other text a chart's name.
Variant chartKey(const Variant& chart) {
    double position = 0;
    if (chart.isString() && parseNumber(chart.stringValue(), position)) return Variant(toInteger(Variant(position)));
    return chart;
}

struct Addressed {
    Ref<host::Worksheet> sheet;
    Ref<host::Chart> chart;
    double step;
};

// The common start: the chart on the active sheet, then the step of the single instance.
Addressed address(View& v, const Variant& chart, const char* stepList) {
    Ref<host::Worksheet> sheet = shell::application()->ActiveSheet();
    Ref<host::ChartObject> object = sheet->ChartObjects(chartKey(chart));
    v.fields.chartObject = ObjectRef(object.get());
    Ref<host::Chart> c = object->Chart();
    v.fields.chart = ObjectRef(c.get());
    double step = toDouble(singleInstance(shell::kChartRangeForm)->Controls(stepList)->Value());
    return {sheet, c, step};
}

void finish(host::Worksheet& sheet) {
    sheet.Protect();
    sheet.Range("A1")->Select();
}

bool closesUp(double minimum, double maximum) { return minimum + kClosedAxis >= maximum; }

void zoom(Object* form, const Variant& chart, double sign) {
    View v = formView<ChartRangeFields>(form);
    Addressed a = address(v, chart, kZoomStep);
    Ref<host::Axis> value = a.chart->Axes(host::kXlValue);
    Ref<host::Axis> category = a.chart->Axes(host::kXlCategory);
    const double valueMax = value->MaximumScale();
    const double categoryMax = category->MaximumScale();
    const double valueMin = value->MinimumScale();
    const double categoryMin = category->MinimumScale();
    ChartRangeFields& f = v.fields;
    f.newValueMax = valueMax - sign * a.step;
    f.newCategoryMax = categoryMax - sign * a.step;
    f.newValueMin = valueMin + sign * a.step;
    f.newCategoryMin = categoryMin + sign * a.step;
    // Zooming in must leave both axes a range: a value axis whose maximum falls under its
    // minimum shows nothing, so it is refused as the category axis is.
    if (sign > 0 && (closesUp(f.newCategoryMin, f.newCategoryMax) || closesUp(f.newValueMin, f.newValueMax))) {
        rt::msgBox(std::string("これ以上拡大出来ません。") + "\r\n" + "拡大を中止します。", rt::kOkOnly);
        return;
    }
    a.sheet->Unprotect();
    value->setMaximumScale(f.newValueMax);
    category->setMaximumScale(f.newCategoryMax);
    value->setMinimumScale(f.newValueMin);
    category->setMinimumScale(f.newCategoryMin);
    finish(*a.sheet);
}

void pan(Object* form, const Variant& chart, std::int32_t axisType, double sign) {
    View v = formView<ChartRangeFields>(form);
    Addressed a = address(v, chart, kPanStep);
    Ref<host::Axis> axis = a.chart->Axes(axisType);
    const double minimum = axis->MinimumScale();
    const double maximum = axis->MaximumScale();
    double& newMin = axisType == host::kXlValue ? v.fields.newValueMin : v.fields.newCategoryMin;
    double& newMax = axisType == host::kXlValue ? v.fields.newValueMax : v.fields.newCategoryMax;
    newMin = minimum + sign * a.step;
    newMax = maximum + sign * a.step;
    a.sheet->Unprotect();
    axis->setMinimumScale(newMin);
    axis->setMaximumScale(newMax);
    finish(*a.sheet);
}

// A button: the identifier its own form's TextBox1 holds, handed to the operation.
template <void (*Operation)(Object*, Variant&)>
void press(Object* form) {
    Variant chart = formView<ChartRangeFields>(form).form.Controls("TextBox1")->Value();
    Operation(form, chart);
}

}  // namespace

void showChartRangeForm(Object* form, Variant& chart) {
    host::Form& f = formView<ChartRangeFields>(form).form;
    f.Controls("TextBox1")->setValue(chart);
    fillStepChoices(*f.Controls(kPanStep));
    fillStepChoices(*f.Controls(kZoomStep));
    f.Show(0);
}

void zoomChartIn(Object* form, Variant& chart) { zoom(form, chart, 1.0); }
void zoomChartOut(Object* form, Variant& chart) { zoom(form, chart, -1.0); }
void panChartUp(Object* form, Variant& chart) { pan(form, chart, host::kXlValue, 1.0); }
void panChartDown(Object* form, Variant& chart) { pan(form, chart, host::kXlValue, -1.0); }
void panChartLeft(Object* form, Variant& chart) { pan(form, chart, host::kXlCategory, -1.0); }
void panChartRight(Object* form, Variant& chart) { pan(form, chart, host::kXlCategory, 1.0); }

void zoomInButton(Object* form) { press<zoomChartIn>(form); }
void zoomOutButton(Object* form) { press<zoomChartOut>(form); }
void panUpButton(Object* form) { press<panChartUp>(form); }
void panDownButton(Object* form) { press<panChartDown>(form); }
void panLeftButton(Object* form) { press<panChartLeft>(form); }
void panRightButton(Object* form) { press<panChartRight>(form); }

void ChartRangeFormInitialize(Object* form) { createFormRecord<ChartRangeFields>(form, shell::kChartRangeForm); }
void ChartRangeFormTerminate(Object* form) { releaseFormRecord(form, shell::kChartRangeForm); }

void setPublicValue(Object* form, std::int16_t value) { formView<ChartRangeFields>(form).fields.publicValue = value; }
std::int16_t publicValue(Object* form) { return formView<ChartRangeFields>(form).fields.publicValue; }

}  // namespace hxk::process
