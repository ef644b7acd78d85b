// The main job on the stand-in host, in the stages a gear engineer goes through in the
// workbook, each through the export that the workbook's button or event calls:
//
//   open      the workbook opens: the start-up entry and the open event;
//   databases the menu's two file choosers point K24 (settings) and K27 (jobs) at the
//             databases, the file dialog answered with their paths; the job list is shown;
//   load      the row of the job is selected on the saved-jobs sheet and its load button
//             pressed; the question whether to save the current job first is answered no,
//             since a workbook just opened holds no job of the user's;
//   process   every process the job selects on the NC program sheet (group mark "○" and,
//             for the flank rows, the switch "あり") is run by its run macro with its
//             sheet active, in the order of the process table; it must leave its done mark;
//   plan      the create-NC-program request; it must leave a program on the main NC sheet;
//   export    the NC program sheet's export button, the folder browser answered with the
//             output folder; the file the export closed complete is the result.
//
// Every message box goes to standard error as the system wrote it. A question that no
// stage answers is answered yes with --yes; without it the dialog refuses it and the run
// stops naming it. A runtime error that ends a request is reported with its number.
#include "cli/job_flow.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/runtime/runtime_abi.h"
#include "platform/value/convert.h"
#include "platform/value/errors.h"
#include "standin/address.h"
#include "standin/application.h"
#include "standin/chart.h"
#include "standin/chart_picture.h"
#include "standin/controls.h"
#include "standin/loader.h"
#include "standin/worksheet.h"

namespace hxk::cli {
namespace {

namespace fs = std::filesystem;

// The export names the workbook binds its buttons to (their trapped entries).
constexpr const char* kChooseSettingsDatabase = "y2qryf5bfri6xh3";
constexpr const char* kChooseJobDatabase = "w3j0a85xu";
constexpr const char* kOpenJobList = "f7hw5wkv";
constexpr const char* kLoadSelectedJob = "y0i9mlmvg";
constexpr const char* kCreateNcProgram = "k2hymir915f2";

// The first data row of the saved-jobs list and its ID column.
constexpr std::int32_t kFirstJobRow = 14;
constexpr std::int32_t kJobIdColumn = 2;
constexpr std::int32_t kJobListRowBound = 100000;

// The process list on wsNcProgram: group marks in column B, the positioning process in
// row 5, a flank row's switch in column G and its done mark in column H.
constexpr std::int32_t kMarkColumn = 2;
constexpr std::int32_t kPositioningRow = 5;
constexpr std::int32_t kSwitchColumn = 7;
constexpr std::int32_t kDoneColumn = 8;

const std::string kSelected = "○";
const std::string kSwitchedOn = "あり";
const std::string kDone = "済";
const std::string kSaveCurrentJobQuestion = "データベースに現在のデータを保存しますか？";

// One flank row of the process list on wsNcProgram and the run macro that computes it.
struct ProcessRow {
    std::int32_t row;
    bool switched;  // false: the row has no switch and always runs
    const char* sheet;
    const char* runMacro;
    const char* what;
};

// A process group: its mark, its flank rows and the sheets that carry its charts.
struct ProcessGroup {
    std::int32_t markRow;  // the group mark in column B
    std::vector<ProcessRow> rows;
    std::vector<const char*> chartSheets;
};

const std::vector<ProcessGroup>& processGroups() {
    static const std::vector<ProcessGroup> groups = {
        {6,
         {{6, true, "wsChamferZ", "z4pm8rm9tjm", "axial-approach flank chamfer, left flank"},
          {7, true, "wsChamferZ", "y1o18iayt6", "axial-approach flank chamfer, root side"},
          {8, true, "wsChamferZ", "h0bexi4vo9u", "axial-approach flank chamfer, right flank"}},
         {"wsChamferZ", "wsChamferZCoords"}},
        {9,
         {{9, true, "wsChamferX", "e8j9rsn4vx", "radial-approach flank chamfer, left flank"},
          {10, true, "wsChamferX", "v8kvdqf1", "radial-approach flank chamfer, right flank"}},
         {"wsChamferX", "wsChamferXCoords"}},
        {11,
         {{11, true, "wsChamferBall", "s8zvs4r8uir5cbl", "ball end-mill side chamfer, left flank"},
          {12, true, "wsChamferBall", "l6njrxy65uq6", "ball end-mill side chamfer, right flank"}},
         {"wsChamferBall", "wsChamferBallCoords"}},
        {13,
         {{13, true, "wsChamferB", "k6r703ar1", "ball end-mill deburring, left flank"},
          {14, true, "wsChamferB", "z0u1lj6h9qsyr", "ball end-mill deburring, right flank"}},
         {"wsChamferB", "wsChamferBCoords"}},
        {15, {{15, false, "wsSemitopGeneration", "o5bzlszmgw7", "semi-top tip chamfer"}},
         {"wsSemitopCoords", "wsSemitopTable"}},
    };
    return groups;
}

std::string ownWorkingFolder() {
    char cwd[4096];
    return getcwd(cwd, sizeof cwd) ? cwd : ".";
}

// A folder of this machine as the Windows path the stand-in's file system maps back onto
// it (its root is "/").
std::string asWindowsPath(const fs::path& folder) {
    std::string path = fs::absolute(folder).lexically_normal().string();
    for (char& c : path)
        if (c == '/') c = '\\';
    while (path.size() > 1 && path.back() == '\\') path.pop_back();
    return path;
}

// A message box's text as the user reads it: its line breaks as this machine's.
std::string asLines(const std::string& prompt) {
    std::string out;
    for (std::size_t i = 0; i < prompt.size(); ++i) {
        if (prompt[i] == '\r') {
            out += '\n';
            if (i + 1 < prompt.size() && prompt[i + 1] == '\n') ++i;
        } else {
            out += prompt[i];
        }
    }
    return out;
}

std::string answerName(const std::string& answer) {
    if (answer == "6") return "yes";
    if (answer == "7") return "no";
    if (answer == "2") return "cancel";
    if (answer == "1") return "OK";
    return answer;
}

// The file name of a chart's picture: the sheet's code name and the chart's number
// (its position on the sheet), e.g. wsChamferX-chart2.png.
std::string chartFileStem(const std::string& sheet, std::size_t number) {
    return sheet + "-chart" + std::to_string(number);
}

std::int32_t HXK_STDCALL recordRuntimeError(std::int32_t errorNumber, void* context);

class JobRun {
public:
    explicit JobRun(const JobOptions& options) : o_(options) {}

    int run() {
        if (!stage("open", [&] { return open(); })) return 1;
        if (!stage("databases", [&] { return pointDatabases(); })) return 1;
        if (!stage("load", [&] { return load(); })) return 1;
        if (!stage("processes", [&] { return runProcesses(); })) return 1;
        if (!o_.chartFile.empty()) return stage("chart", [&] { return writeOneChart(); }) ? 0 : 1;
        if (!stage("plan", [&] { return createProgram(); })) return 1;
        if (!stage("export", [&] { return exportProgram(); })) return 1;
        if (!stage("charts", [&] { return writeCharts(); })) return 1;
        return 0;
    }

    void runtimeError(std::int32_t number) { runtimeError_ = number; }

    ~JobRun() {
        lib_.reset();
        if (app_) app_->dialogs().onFailure = nullptr;
    }

private:
    // Runs one stage, timed, with what it printed and whatever escaped it.
    bool stage(const char* name, const std::function<bool()>& body) {
        auto start = std::chrono::steady_clock::now();
        bool ok = false;
        try {
            ok = body();
        } catch (const EndProgram&) {
            printBoxes();
            complain("the run ended");
        } catch (const RuntimeError& e) {
            printBoxes();
            complain("runtime error " + std::to_string(e.number()) + " " + e.description());
        } catch (const std::exception& e) {
            printBoxes();
            complain(e.what());
        }
        if (o_.times) {
            double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            std::fprintf(stderr, "hxk: stage %s %.3f ms\n", name, ms);
        }
        return ok;
    }

    void complain(const std::string& message) { std::fprintf(stderr, "hxk: %s\n", message.c_str()); }

    // The message boxes shown since the last call, as the system wrote them.
    void printBoxes() {
        if (!app_) return;
        const std::vector<standin::PromptRecord>& log = app_->dialogs().log;
        for (; printed_ < log.size(); ++printed_) {
            const standin::PromptRecord& r = log[printed_];
            if (r.kind != "MsgBox") continue;
            std::string text = asLines(r.prompt);
            if (!r.title.empty()) std::fprintf(stderr, "[%s] ", r.title.c_str());
            std::fprintf(stderr, "%s\n", text.c_str());
            if ((r.buttons & 7) != 0 && !r.answer.empty())
                std::fprintf(stderr, "  -> %s\n", answerName(r.answer).c_str());
        }
    }

    // Calls one export as the workbook's button does; false when the library does not
    // have it, a question went unanswered or a runtime error ended the request.
    bool press(const char* exportName, const std::string& what) {
        if (!lib_->has(exportName)) {
            complain("this library has no " + what + " (export " + exportName + ")");
            return false;
        }
        runtimeError_ = 0;
        std::size_t failures = app_->dialogs().failures.size();
        lib_->call(exportName, {});
        printBoxes();
        return checked(failures, what);
    }

    bool checked(std::size_t failuresBefore, const std::string& what) {
        if (app_->dialogs().failures.size() > failuresBefore) {
            std::string question;
            for (const standin::PromptRecord& r : app_->dialogs().log)
                if (r.kind == "MsgBox" && (r.buttons & 7) != 0 && r.answer.empty()) question = r.prompt;
            if (!question.empty())
                complain("the run asks \"" + asLines(question) + "\" and no answer was given (--yes answers yes)");
            else
                complain(app_->dialogs().failures.back());
            return false;
        }
        if (runtimeError_ != 0) {
            complain("runtime error " + std::to_string(runtimeError_) + " ended the " + what);
            return false;
        }
        return true;
    }

    bool open() {
        app_ = makeObject<standin::Application>(ownWorkingFolder());
        app_->files().setRoot("/");
        if (o_.yes) app_->dialogs().answerUnscripted({6, 1});
        lib_ = std::make_unique<standin::Library>(*app_, o_.library);
        if (!lib_->started()) {
            complain("the library did not start (SetThisWorkbook answered " + std::to_string(lib_->startResult()) + ")");
            return false;
        }
        if (HxkHostControl* control = lib_->hostControl()) control->setDisposition(&recordRuntimeError, this);
        std::size_t failures = app_->dialogs().failures.size();
        app_->open();
        printBoxes();
        // The open lists the saved jobs of the job database that the workbook names; before
        // the databases are pointed at (the next step) that listing ends in the error trap,
        // quietly, as in the workbook.
        runtimeError_ = 0;
        return checked(failures, "workbook's open");
    }

    bool pointDatabases() {
        const std::pair<const char*, const std::string*> choices[] = {{kChooseSettingsDatabase, &o_.settings},
                                                                      {kChooseJobDatabase, &o_.jobs}};
        for (const auto& [exportName, path] : choices) {
            std::error_code ec;
            if (!fs::is_regular_file(*path, ec)) {
                complain("there is no database file " + *path);
                return false;
            }
            app_->dialogs().answerFileOpen({fs::absolute(*path).string()});
            if (!press(exportName, "database file chooser")) return false;
        }
        return press(kOpenJobList, "saved-jobs list");
    }

    bool load() {
        standin::Worksheet& stored = app_->sheet("wsStoredData");
        std::optional<std::int32_t> row;
        for (std::int32_t r = kFirstJobRow; r < kFirstJobRow + kJobListRowBound; ++r) {
            Variant id = stored.value(r, kJobIdColumn);
            if (id.isEmpty()) break;
            if (toText(id) == std::to_string(o_.id)) {
                row = r;
                break;
            }
        }
        if (!row) {
            complain("job " + std::to_string(o_.id) + " is not stored in " + o_.jobs);
            return false;
        }
        stored.Select();
        stored.select(standin::cellArea(*row, kJobIdColumn));
        // The load first offers to save the workbook's current job; the workbook was just
        // opened, so there is none of the user's to keep.
        if (!lib_->has(kLoadSelectedJob)) {
            complain(std::string("this library has no saved-job load (export ") + kLoadSelectedJob + ")");
            return false;
        }
        app_->dialogs().answerMessageBox(7);
        if (!press(kLoadSelectedJob, "load of the saved job")) return false;
        for (const standin::PromptRecord& r : app_->dialogs().log)
            if (r.kind == "MsgBox" && r.prompt == kSaveCurrentJobQuestion) return true;
        complain("the load of job " + std::to_string(o_.id) + " stopped before it began");
        return false;
    }

    bool runProcesses() {
        standin::Worksheet& program = app_->sheet("wsNcProgram");
        bool any = false;
        for (const ProcessGroup& g : processGroups()) {
            if (toText(program.value(g.markRow, kMarkColumn)) != kSelected) continue;
            any = true;
            bool ranOne = false;
            for (const ProcessRow& p : g.rows) {
                if (p.switched && toText(program.value(p.row, kSwitchColumn)) != kSwitchedOn) continue;
                app_->sheet(p.sheet).Select();
                if (!press(p.runMacro, p.what)) return false;
                if (toText(program.value(p.row, kDoneColumn)) != kDone) {
                    complain("the " + std::string(p.what) + " was not computed");
                    return false;
                }
                ranOne = true;
            }
            if (ranOne) ranGroups_.push_back(&g);
        }
        if (!any && toText(program.value(kPositioningRow, kMarkColumn)) != kSelected) {
            complain("job " + std::to_string(o_.id) + " selects no process");
            return false;
        }
        return true;
    }

    bool createProgram() {
        if (!press(kCreateNcProgram, "create-NC-program request")) return false;
        standin::Worksheet& main = app_->sheet("wsMainNcProgram");
        if (main.Visible() != host::kXlSheetVisible || main.value(3, 2).isEmpty()) {
            complain("no NC program was created");
            return false;
        }
        return true;
    }

    bool exportProgram() {
        standin::Worksheet& program = app_->sheet("wsNcProgram");
        program.Select();
        std::size_t filesBefore = app_->files().log.size();
        std::size_t failures = app_->dialogs().failures.size();
        runtimeError_ = 0;
        app_->dialogs().answerFolder(asWindowsPath(o_.out));
        dynamic_cast<standin::Control&>(*program.Controls("CommandButton_exportNc")).click();
        printBoxes();
        if (!checked(failures, "NC program export")) return false;
        const std::vector<standin::FileRecord>& log = app_->files().log;
        for (std::size_t i = filesBefore; i < log.size(); ++i)
            if (log[i].operation == "close") ncFile_ = log[i].mapped;
        if (ncFile_.empty()) {
            complain("no NC program file was written");
            return false;
        }
        std::printf("NC program: %s\n", ncFile_.c_str());
        return true;
    }

    void writeChart(standin::Worksheet& sheet, std::size_t number, const fs::path& file) {
        standin::Chart& chart = sheet.charts()[number - 1]->chart();
        const std::string title = sheet.Name() + " " + sheet.charts()[number - 1]->Name();
        standin::writeChartPicture(chart, title, file.string());
        std::printf("chart: %s\n", file.c_str());
    }

    bool writeCharts() {
        for (const ProcessGroup* g : ranGroups_)
            for (const char* code : g->chartSheets) {
                standin::Worksheet& sheet = app_->sheet(code);
                for (std::size_t n = 1; n <= sheet.charts().size(); ++n)
                    for (const char* ext : {".svg", ".png"})
                        writeChart(sheet, n, fs::path(o_.out) / (chartFileStem(code, n) + ext));
            }
        return true;
    }

    bool writeOneChart() {
        standin::Worksheet& sheet = app_->sheet(o_.chartSheet);
        for (std::size_t n = 1; n <= sheet.charts().size(); ++n)
            if (sheet.charts()[n - 1]->Name() == o_.chartName || std::to_string(n) == o_.chartName) {
                writeChart(sheet, n, o_.chartFile);
                return true;
            }
        complain("the sheet " + o_.chartSheet + " has no chart " + o_.chartName);
        return false;
    }

    const JobOptions& o_;
    Ref<standin::Application> app_;
    std::unique_ptr<standin::Library> lib_;
    std::size_t printed_ = 0;
    std::int32_t runtimeError_ = 0;
    std::vector<const ProcessGroup*> ranGroups_;
    std::string ncFile_;
};

// The host's answer to a runtime error that reached an export's trap: noted for the
// stage's report, and handled, so that the request ends as the user's host ends it.
std::int32_t HXK_STDCALL recordRuntimeError(std::int32_t errorNumber, void* context) {
    static_cast<JobRun*>(context)->runtimeError(errorNumber);
    return 1;
}

}  // namespace

int runJob(const JobOptions& options) {
    JobRun run(options);
    return run.run();
}

}  // namespace hxk::cli
