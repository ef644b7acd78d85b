// The path display dialog.
#include "sheets/process/path_display_form.h"

#include "platform/host/chart.h"
#include "platform/host/controls.h"
#include "platform/host/worksheet.h"
#include "sheets/process/form_record.h"
#include "sheets/process/sheet_template.h"

namespace hxk::process {

namespace {

host::Worksheet& chamferX() { return shell::document<host::Worksheet>(shell::kWsChamferX); }

Ref<host::Chart> chartOf(const char* name) { return chamferX().ChartObjects(Variant(name))->Chart(); }

}  // namespace

void refreshPathButtons(Object* form) {
    host::Form& f = formView<PathDisplayFields>(form).form;
    Ref<host::Chart> paths = chartOf(kChart1);
    for (std::int32_t k = 1; k <= 4; ++k) {
        const bool shown = !paths->FullSeriesCollection(8 + k)->IsFiltered();
        f.Controls("CommandButton" + std::to_string(k))->setCaption(shown ? "非表示" : "表示");
    }
}

void togglePathSeries(Object* form, std::int32_t k) {
    formView<PathDisplayFields>(form);
    Ref<host::Chart> paths = chartOf(kChart1);
    Ref<host::Chart> sections = k <= 2 ? chartOf(kChart2) : Ref<host::Chart>();
    chamferX().Unprotect();
    const bool hide = !paths->FullSeriesCollection(8 + k)->IsFiltered();
    paths->FullSeriesCollection(8 + k)->setIsFiltered(hide);
    paths->FullSeriesCollection(12 + k)->setIsFiltered(hide);
    if (sections) {
        sections->FullSeriesCollection(8 + k)->setIsFiltered(hide);
        sections->FullSeriesCollection(10 + k)->setIsFiltered(hide);
    }
    chamferX().Protect();
    refreshPathButtons(form);
}

void PathDisplayFormInitialize(Object* form) {
    createFormRecord<PathDisplayFields>(form, shell::kPathDisplayForm);
    refreshPathButtons(form);
}

void PathDisplayFormTerminate(Object* form) { releaseFormRecord(form, shell::kPathDisplayForm); }

}  // namespace hxk::process
