// The chart sheet modules' procedures.
#include "shell/chart_sheets.h"

#include "platform/host/application.h"
#include "platform/host/chart.h"
#include "platform/host/worksheet.h"
#include "sheets/process/sheet_template.h"
#include "shell/chart_scaling.h"
#include "shell/document_registry.h"
#include "shell/startup.h"

namespace hxk::shell {

void ShowChartRange() { process::openChartRange(1); }

void RescaleChart() { ScaleChartToData(); }

void NoAction() {}

void ToggleSeries8() {
    Ref<host::Worksheet> sheet = application()->ActiveSheet();
    sheet->Unprotect();
    Ref<host::Chart> chart = sheet->ChartObjects(Variant("グラフ 1"))->Chart();
    Ref<host::Series> series = chart->FullSeriesCollection(8);
    series->setIsFiltered(!series->IsFiltered());
}

void RescaleToothSpace() { scaleChartAxes(1); }

}  // namespace hxk::shell
