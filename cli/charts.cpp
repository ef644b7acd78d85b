// The pictures of the charts of a run: every chart of the processes that ran, as SVG and
// PNG in the output folder, or the one chart that the chart command names.
#include <cstdio>
#include <filesystem>
#include <string>

#include "cli/job_flow.h"
#include "cli/job_stages.h"
#include "platform/value/errors.h"
#include "standin/application.h"
#include "standin/chart.h"
#include "standin/chart_picture.h"
#include "standin/worksheet.h"

namespace hxk::cli {

namespace {

namespace fs = std::filesystem;

// The file name of a chart's picture: the sheet's code name and the chart's number
// (its position on the sheet), e.g. wsChamferX-chart2.png.
std::string chartFileStem(const std::string& sheet, std::size_t number) {
    return sheet + "-chart" + std::to_string(number);
}

}  // namespace

bool JobSession::writeChart(standin::Worksheet& sheet, std::size_t number, const std::string& file) {
    standin::ChartObject& object = *sheet.charts()[number - 1];
    writtenFiles_.push_back(file);
    try {
        standin::writeChartPicture(object.chart(), standin::chartTitle(sheet, object), fullPath(file));
    } catch (const RuntimeError& e) {
        complain(e.description());
        return false;
    }
    chartFiles_.push_back(file);
    return true;
}

bool JobSession::eachPicture(const std::function<bool(standin::Worksheet&, std::size_t, const std::string&)>& file) {
    for (const ProcessGroup* g : ranGroups_)
        for (const char* code : g->chartSheets) {
            standin::Worksheet& sheet = app_->sheet(code);
            for (std::size_t n = 1; n <= sheet.charts().size(); ++n) {
                // A chart that shows nothing at this point of the job (a view the user
                // fills later, such as the radial sections at one depth) gives no picture.
                if (!sheet.charts()[n - 1]->chart().holdsPoints()) continue;
                for (const char* ext : {".svg", ".png"})
                    if (!file(sheet, n, (fs::path(o_.out) / (chartFileStem(code, n) + ext)).string())) return false;
            }
        }
    return true;
}

bool JobSession::checkPictures() {
    return eachPicture([&](standin::Worksheet&, std::size_t, const std::string& file) {
        const std::string why = whyUnwritable(file);
        if (!why.empty()) complain("the chart picture " + fullPath(file) + " cannot be written: " + why);
        return why.empty();
    });
}

bool JobSession::writeCharts() {
    return eachPicture([&](standin::Worksheet& sheet, std::size_t n, const std::string& file) {
        return writeChart(sheet, n, file);
    });
}

bool JobSession::writeOneChart() {
    standin::Worksheet& sheet = app_->sheet(o_.chartSheet);
    for (std::size_t n = 1; n <= sheet.charts().size(); ++n)
        if (sheet.charts()[n - 1]->Name() == o_.chartName || std::to_string(n) == o_.chartName) {
            return writeChart(sheet, n, o_.chartFile);
        }
    complain("the sheet " + o_.chartSheet + " has no chart " + o_.chartName);
    return false;
}

}  // namespace hxk::cli
