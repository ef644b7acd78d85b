// The sample command: new databases through the set-up dialog, the inputs typed into the
// sheets, the end mills put into the tool blocks through the end-mill dialog, the gear
// sheet refreshed, the processes run (with an output folder also the NC program and its
// charts, as for a job) and the job saved by closing the workbook. A sample that fails
// leaves neither a database nor a file it wrote behind.
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "cli/job_flow.h"
#include "cli/job_stages.h"
#include "platform/value/convert.h"
#include "standin/application.h"
#include "standin/database.h"
#include "standin/dialogs.h"
#include "standin/files.h"
#include "standin/form.h"
#include "standin/worksheet.h"

namespace hxk::cli {

namespace {

namespace fs = std::filesystem;

// The export names the workbook binds its buttons to (their trapped entries).
constexpr const char* kOpenDatabaseSetup = "g3wg2d4hl68l6";
constexpr const char* kRefreshHobGeneration = "u7y2czhkghkuwe";
constexpr const char* kApplyPostSetting = "j1n7ry8nz";
constexpr const char* kScaleGearChart = "f7ge3xgv1zp";
constexpr const char* kScaleChartAxes = "a0cwiy9xvjbj19";

const std::string kEquipmentNotStored = "出力設備が空欄かデータベースにデータがありません。";


// The charts whose windows a saved job's load sets from the gear data, by sheet and count
// of charts: the process sheets' tooth-space windows (the gear sheet's own chart is set
// by its own procedure).
struct ScaledCharts {
    const char* sheet;
    std::int16_t charts;
};
constexpr ScaledCharts kLoadScaledCharts[] = {
    {"wsChamferZ", 1}, {"wsChamferX", 2}, {"wsChamferBall", 2}, {"wsChamferB", 1}, {"wsSemitopGeneration", 1}};


}  // namespace

int JobSession::makeSample() {
    if (!stage("check", [&] { return checkFiles(true); })) return 1;
    noteOutputFolder();
    const int status = makeSampleFromInputs();
    if (status == 0) {
        announce();
        return 0;
    }
    // The NC program and the pictures of a sample that failed belong to no saved job, and
    // what it made of the databases is no database to keep.
    removeWrittenFiles();
    std::error_code ec;
    for (const std::string& path : madeDatabases_)
        if (fs::remove(path, ec)) complain("removed the unfinished database " + fullPath(path));
    return status;
}

int JobSession::makeSampleFromInputs() {
    if (!stage("open", [&] { return open(); })) return 1;
    if (!stage("databases", [&] { return setUpDatabases() && checkSampleEquipment(); })) return 1;
    if (!stage("inputs", [&] { return typeInputs(o_.inputs) && applyEndMills() && typeCells(); })) return 1;
    if (!stage("refresh", [&] { return refreshGear() && applyEquipment() && scaleCharts(); })) return 1;
    if (!stage("processes", [&] { return runProcesses(); })) return 1;
    if (!o_.out.empty()) {
        if (!stage("plan", [&] { return createProgram(); })) return 1;
        if (!stage("export", [&] { return checkPictures() && exportProgram(); })) return 1;
        if (!stage("charts", [&] { return writeCharts(); })) return 1;
    }
    if (!stage("save", [&] { return saveByClosing(); })) return 1;
    return 0;
}

bool JobSession::setUpDatabases() {
    // Never over a file that is there: the check refused one, and the engine refuses to
    // make a file that exists (one that appeared since).
    for (const std::string* path : {&o_.settings, &o_.jobs}) {
        standin::createDatabaseFile(*path);
        madeDatabases_.push_back(*path);
    }
    standin::addEndMillTable(o_.settings);
    // The new files have no tables yet: the set-up makes them before anything lists them.
    if (!chooseDatabases()) return false;
    app_->dialogs().scriptForm("DatabaseSetupForm", [](standin::Form& form) {
        for (const char* button : {"CommandButton_CreateSettingsTable", "CommandButton_CreateDataTable",
                                   "CommandButton_Add5Axis"})
            form.control(button).click();
    });
    return press(kOpenDatabaseSetup, "database set-up dialog");
}

bool JobSession::refreshGear() {
    app_->sheet("wsGearInput").Select();
    return press(kRefreshHobGeneration, "gear sheet's full refresh");
}

bool JobSession::scaleCharts() {
    app_->sheet("wsGearInput").Select();
    if (!press(kScaleGearChart, "gear chart's window")) return false;
    for (const ScaledCharts& c : kLoadScaledCharts) {
        // The rescale acts on the active sheet: a hidden one is shown for it, as the load
        // shows it.
        standin::Worksheet& sheet = app_->sheet(c.sheet);
        const std::int32_t visible = sheet.Visible();
        if (visible != host::kXlSheetVisible) sheet.setVisible(host::kXlSheetVisible);
        sheet.Select();
        for (std::int16_t n = 1; n <= c.charts; ++n)
            if (!press(kScaleChartAxes, std::string(c.sheet) + " chart's window", {Variant(n)})) return false;
        if (visible != host::kXlSheetVisible) sheet.setVisible(visible);
    }
    app_->sheet("wsGearInput").Select();
    return true;
}

bool JobSession::applyEquipment() {
    const std::string name = toText(app_->sheet(kNcProgramSheet).value(kEquipmentRow, kEquipmentColumn));
    const std::size_t before = app_->dialogs().log.size();
    if (!press(kApplyPostSetting, "equipment setting's apply", {Variant(name)})) return false;
    // The apply tells the user of a name it does not find and leaves the NC settings as
    // they were, with which no NC program can be made (a sample that makes none may name
    // no equipment).
    if (name.empty() && o_.out.empty()) return true;
    const std::vector<standin::PromptRecord>& log = app_->dialogs().log;
    for (std::size_t i = before; i < log.size(); ++i)
        if (log[i].kind == "MsgBox" && log[i].prompt == kEquipmentNotStored) {
            complain("the equipment setting \"" + name + "\" of wsNcProgram J17 was not applied");
            return false;
        }
    return true;
}

bool JobSession::saveByClosing() {
    app_->dialogs().answerMessageBox(6);
    bool closes = false;
    if (!act("save of the job", [&] { closes = app_->requestClose(); })) return false;
    if (!closes || app_->sheet("wsStoredData").value(2, 3).isEmpty()) {
        complain("the job was not saved");
        return false;
    }
    savedJob_ = toText(app_->sheet("wsStoredData").value(2, 3));
    return true;
}

}  // namespace hxk::cli
