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
// The sample is made the same way: new databases through the set-up dialog, the inputs
// typed into the sheets, the end mills put into the tool blocks through the end-mill
// dialog, the processes run and the job saved by closing the workbook.
//
// Every message box goes to standard error as the system wrote it. A question that no
// stage answers is answered yes with --yes; without it the dialog refuses it and the run
// stops naming it. A runtime error that ends a request is reported with its number.
#include "cli/job_flow.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "data/jobs/job_text_limits.h"
#include "platform/runtime/runtime_abi.h"
#include "platform/value/convert.h"
#include "platform/value/errors.h"
#include "platform/value/text.h"
#include "standin/address.h"
#include "standin/application.h"
#include "standin/chart.h"
#include "standin/chart_picture.h"
#include "standin/controls.h"
#include "standin/database.h"
#include "standin/form.h"
#include "standin/layout.h"
#include "platform/host/range.h"
#include "standin/loader.h"
#include "standin/worksheet.h"

namespace hxk::cli {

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

namespace {

namespace fs = std::filesystem;

// The export names the workbook binds its buttons to (their trapped entries).
constexpr const char* kChooseSettingsDatabase = "y2qryf5bfri6xh3";
constexpr const char* kChooseJobDatabase = "w3j0a85xu";
constexpr const char* kOpenJobList = "f7hw5wkv";
constexpr const char* kLoadSelectedJob = "y0i9mlmvg";
constexpr const char* kCreateNcProgram = "k2hymir915f2";
constexpr const char* kOpenDatabaseSetup = "g3wg2d4hl68l6";
constexpr const char* kRefreshHobGeneration = "u7y2czhkghkuwe";
constexpr const char* kApplyPostSetting = "j1n7ry8nz";
constexpr const char* kShowEndMillDialog = "x0br5qcj8";
constexpr const char* kScaleGearChart = "f7ge3xgv1zp";
constexpr const char* kScaleChartAxes = "a0cwiy9xvjbj19";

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

// The equipment setting of the job: its name in J17 of the NC program sheet.
const std::string kNcProgramSheet = "wsNcProgram";
constexpr std::int32_t kEquipmentRow = 17;
constexpr std::int32_t kEquipmentColumn = 10;
const std::string kEquipmentNotStored = "出力設備が空欄かデータベースにデータがありません。";

// An input line's address as the sheet reads it: capital letters, no $ signs ("$c$9" is C9).
std::string cellName(const std::string& address) {
    std::string a;
    for (char c : address)
        if (c != '$') a += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return a;
}

const std::string kSelected = "○";
const std::string kSwitchedOn = "あり";
const std::string kDone = "済";
const std::string kRequestStopped = "処理を中止します。";
const std::string kSaveCurrentJobQuestion = "データベースに現在のデータを保存しますか？";

// The charts whose windows a saved job's load sets from the gear data, by sheet and count
// of charts: the process sheets' tooth-space windows (the gear sheet's own chart is set
// by its own procedure).
struct ScaledCharts {
    const char* sheet;
    std::int16_t charts;
};
constexpr ScaledCharts kLoadScaledCharts[] = {
    {"wsChamferZ", 1}, {"wsChamferX", 2}, {"wsChamferBall", 2}, {"wsChamferB", 1}, {"wsSemitopGeneration", 1}};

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

// A file as the user finds it whatever folder the run started in.
std::string fullPath(const std::string& path) {
    std::error_code ec;
    const fs::path full = fs::absolute(path, ec);
    return ec ? path : full.lexically_normal().string();
}

// The folder that holds a path, by its full path.
fs::path folderOf(const std::string& path) { return fs::path(fullPath(path)).parent_path(); }

// Why a folder cannot take new files; empty when it can.
std::string whyNoFolderToWrite(const fs::path& folder) {
    std::error_code ec;
    const fs::file_status status = fs::status(folder, ec);
    if (!fs::exists(status)) return "there is no folder " + folder.string();
    if (!fs::is_directory(status)) return folder.string() + " is not a folder";
    if (access(folder.c_str(), W_OK | X_OK) != 0) return "the folder " + folder.string() + " cannot be written";
    return {};
}

// Why a file that the run reads cannot be read; empty when it can.
std::string whyUnreadable(const std::string& path) {
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (!fs::exists(status)) {
        const fs::path folder = folderOf(path);
        return fs::is_directory(folder, ec) ? "there is no such file" : "there is no folder " + folder.string();
    }
    if (fs::is_directory(status)) return "it is a folder";
    // A device, a pipe or a socket is no file of lines (a device such as /dev/zero would be
    // read without end).
    if (!fs::is_regular_file(status)) return "it is not a regular file";
    if (!std::ifstream(path)) return "it cannot be opened";
    return {};
}

// Why a file that the run writes, new or in place of an old one, cannot be written there;
// empty when it can.
std::string whyUnwritable(const std::string& path) {
    std::error_code ec;
    if (fs::is_directory(path, ec)) return "it is a folder";
    return whyNoFolderToWrite(folderOf(path));
}

// Why a file of the front end's lines (the `what` of the run) cannot be read, by its full
// path; empty when it can.
std::string cannotRead(const std::string& path, const std::string& what) {
    const std::string why = whyUnreadable(path);
    return why.empty() ? why : "cannot read the " + what + " " + fullPath(path) + ": " + why;
}

// Why the file is no database to point the workbook at; empty when it is one.
std::string notADatabase(const std::string& path) {
    const std::string why = whyUnreadable(path);
    if (why == "there is no such file") return "there is no database file " + fullPath(path);
    if (!why.empty()) return "cannot read the database file " + fullPath(path) + ": " + why;
    if (!standin::isDatabaseFile(path)) return fullPath(path) + " is not a database file";
    return {};
}

// The tables of a database file; none when it cannot be read.
std::set<std::string> tablesOf(const std::string& path) {
    std::set<std::string> names;
    try {
        Ref<standin::Catalog> catalog = makeObject<standin::Catalog>();
        catalog->setActiveConnection("Provider=Microsoft.ACE.OLEDB.12.0;Data Source=" + path + ";");
        Ref<host::CatalogTables> tables = catalog->Tables();
        for (std::int32_t i = 0; i < tables->Count(); ++i) names.insert(tables->Item(i)->Name());
    } catch (const RuntimeError&) {
    }
    return names;
}

// The first field of each row that a query gives on a database file; nullopt when the
// query cannot run there (the work then meets that file and names what is wrong).
std::optional<std::vector<Variant>> firstFields(const std::string& path, const std::string& sql,
                                                const host::Parameters& parameters) {
    try {
        Ref<standin::Connection> connection = makeObject<standin::Connection>();
        connection->Open("Provider=Microsoft.ACE.OLEDB.12.0;Data Source=" + path + ";");
        Ref<standin::Recordset> rows = makeObject<standin::Recordset>();
        rows->Open(sql, Ref<host::Connection>(connection), parameters);
        std::vector<Variant> values;
        for (; !rows->Eof(); rows->MoveNext()) values.push_back(rows->value(0));
        connection->Close();
        return values;
    } catch (const RuntimeError&) {
        return std::nullopt;
    }
}

// Why the equipment setting that a job names (`whose`: "job 1" or "the inputs file") is of
// no use with the settings database; empty when the database holds it, when it cannot be
// asked, or when the name is empty and no NC program is to be made (`forProgram` false).
std::string equipmentFault(const std::string& settings, const std::string& name, const std::string& whose,
                           bool forProgram) {
    const std::optional<std::vector<Variant>> held =
        firstFields(settings, "SELECT POST_NAME FROM POST_PROGRAM_HXK WHERE POST_NAME = ?;", {Variant(name)});
    if (!held || !held->empty() || (name.empty() && !forProgram)) return {};
    if (name.empty())
        return whose + " names no equipment setting in wsNcProgram J17: the NC program is made for the equipment named there";
    return whose + " names the equipment setting \"" + name + "\" in wsNcProgram J17, which the settings database " +
           fullPath(settings) + " does not hold (the equipment settings dialog lists the names it holds)";
}

// The tables by which the two kinds of database are known: the saved jobs, and the
// equipment settings with the end-mill catalogue.
const char* const kJobTable = "ALL_DATA_HXK";
const char* const kSettingsTables[] = {"POST_PROGRAM_HXK", "ENDMIL"};

// The byte-order mark that some editors put at the start of a UTF-8 file.
const std::string kByteOrderMark = "\xEF\xBB\xBF";

// What stands outside the double quotes of a line of a line file that its fields cannot
// hold: a tab, or a comment after the fields (a # after a blank); empty when nothing.
std::string strayOutsideQuotes(const std::string& line) {
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"') quoted = !quoted;
        if (quoted) continue;
        if (line[i] == '\t') return "a tab in the line: its fields are separated by blanks";
        if (line[i] == '#' && i > 0 && line[i - 1] == ' ')
            return "a comment after the fields: a comment stands on a line of its own that starts with #";
    }
    return {};
}

std::int32_t HXK_STDCALL recordRuntimeError(std::int32_t errorNumber, void* context);

// The host's answer to a runtime error that reached an export's trap: noted for the
// stage's report, and handled, so that the request ends as the user's host ends it.
std::int32_t HXK_STDCALL recordRuntimeError(std::int32_t errorNumber, void* context) {
    static_cast<JobSession*>(context)->noteRuntimeError(errorNumber);
    return 1;
}

}  // namespace

std::string cannotLoad(const std::string& library) {
    const std::string why = whyUnreadable(library);
    return why.empty() ? why : "cannot load the library " + fullPath(library) + ": " + why;
}

int JobSession::run() {
    if (!stage("check", [&] { return checkFiles(false); })) return 1;
    if (!stage("open", [&] { return open(); })) return 1;
    if (!stage("databases", [&] { return pointDatabases(); })) return 1;
    if (!stage("load", [&] { return load(); })) return 1;
    if (!stage("cells", [&] { return typeCells(); })) return 1;
    if (!stage("processes", [&] { return runProcesses(); })) return 1;
    if (!o_.chartFile.empty()) return stage("chart", [&] { return writeOneChart(); }) ? 0 : 1;
    if (!stage("plan", [&] { return createProgram(); })) return 1;
    if (!stage("export", [&] { return exportProgram(); })) return 1;
    if (!stage("charts", [&] { return writeCharts(); })) return 1;
    return 0;
}

int JobSession::makeSample() {
    if (!stage("check", [&] { return checkFiles(true); })) return 1;
    // What the output folder held before, which a failed sample keeps.
    std::set<fs::path> before;
    std::error_code ec;
    if (!o_.out.empty())
        for (const fs::directory_entry& e : fs::directory_iterator(o_.out, ec)) before.insert(e.path().filename());
    const int status = makeSampleFromInputs();
    if (status == 0) return 0;
    // The NC program and the pictures of a sample that failed belong to no saved job; a file
    // of the same name that was there before the run is not the run's to remove.
    std::vector<std::string> written = writtenFiles_;
    if (app_)
        for (const standin::FileRecord& r : app_->files().log)
            if (r.operation == "close") written.push_back(r.mapped);
    std::set<fs::path> removed;
    for (const std::string& path : written) {
        const fs::path file = fs::path(fullPath(path));
        if (!fs::equivalent(file.parent_path(), o_.out, ec) || before.count(file.filename()) || removed.count(file))
            continue;
        if (fs::remove(file, ec)) complain("removed the unfinished output file " + file.string());
        removed.insert(file);
    }
    // What a failed sample made of the databases is no database to keep.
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
        if (!stage("export", [&] { return exportProgram(); })) return 1;
        if (!stage("charts", [&] { return writeCharts(); })) return 1;
    }
    if (!stage("save", [&] { return saveByClosing(); })) return 1;
    return 0;
}

JobSession::JobSession(const JobOptions& options) : o_(options) {}

JobSession::~JobSession() {
    lib_.reset();
    if (app_) app_->dialogs().onFailure = nullptr;
}

// Runs one stage, timed, with what it printed and whatever escaped it.
bool JobSession::stage(const char* name, const std::function<bool()>& body) {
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

void JobSession::complain(const std::string& message) { std::fprintf(stderr, "hxk: %s\n", message.c_str()); }

// The message boxes shown since the last call, as the system wrote them.
void JobSession::printBoxes() {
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
bool JobSession::press(const char* exportName, const std::string& what, std::vector<Variant> args) {
    if (!lib_->has(exportName)) {
        complain("this library has no " + what + " (export " + exportName + ")");
        return false;
    }
    return act(what, [&] { lib_->call(exportName, args); });
}

// Clicks a control of a sheet or a dialog as the user does; false as for press.
bool JobSession::click(standin::Control& control, const std::string& what) {
    return act(what, [&] { control.click(); });
}

// Does one thing the user does, then prints its message boxes; false when a question went
// unanswered or a runtime error ended it.
bool JobSession::act(const std::string& what, const std::function<void()>& body) {
    runtimeError_ = 0;
    std::size_t failures = app_->dialogs().failures.size();
    body();
    printBoxes();
    return checked(failures, what);
}

// Reads a file of lines of the front end's forms: a UTF-8 byte-order mark at its start is
// read as nothing, blank lines and lines whose first character after any blanks is # are
// skipped, a CR before the line
// end dropped. Every line, a skipped one too, must be UTF-8 text, and no tab or comment
// may stand outside a quoted text. `line` gets each other line and its place ("FILE:N: ")
// and answers whether to go on.
bool JobSession::eachLine(const std::string& file, const std::string& what,
                          const std::function<bool(const std::string&, const std::string&)>& line) {
    if (const std::string fault = cannotRead(file, what); !fault.empty()) {
        complain(fault);
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    std::string text;
    for (int number = 1; std::getline(in, text); ++number) {
        const std::string where = file + ":" + std::to_string(number) + ": ";
        if (number == 1 && text.compare(0, kByteOrderMark.size(), kByteOrderMark) == 0)
            text.erase(0, kByteOrderMark.size());
        if (!text.empty() && text.back() == '\r') text.pop_back();
        if (!isWellFormedUtf8(text)) {
            complain(where + "the line is not UTF-8 text (a file saved in another encoding, such as Shift-JIS): "
                             "save the file as UTF-8");
            return false;
        }
        const std::size_t first = text.find_first_not_of(' ');
        if (first == std::string::npos || text[first] == '#') continue;
        if (const std::string fault = strayOutsideQuotes(text); !fault.empty()) {
            complain(where + fault);
            return false;
        }
        if (!line(text, where)) return false;
    }
    return true;
}

bool JobSession::checked(std::size_t failuresBefore, const std::string& what) {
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

bool JobSession::open() {
    app_ = makeObject<standin::Application>(ownWorkingFolder());
    app_->files().setRoot("/");
    // The workbook as it is shipped: its sheets protected, their input cells unlocked.
    standin::protectAsShipped(*app_);
    standin::protectAsShipped(*app_, standin::inputSheetProtectionRows());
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

bool JobSession::checkFiles(bool sample) {
    const auto refuse = [&](const std::string& fault) {
        if (!fault.empty()) complain(fault);
        return fault.empty();
    };
    if (!refuse(cannotLoad(o_.library))) return false;
    std::vector<std::pair<std::string, const char*>> lineFiles = {{o_.cells, "workbook's cells"}};
    if (sample) {
        lineFiles.push_back({o_.inputs, "inputs"});
        lineFiles.push_back({o_.endMills, "end mills"});
    }
    for (const auto& [file, what] : lineFiles)
        if (!file.empty() && !refuse(cannotRead(file, what))) return false;
    if (sample) {
        std::error_code ec;
        if (fs::absolute(o_.jobs, ec).lexically_normal() == fs::absolute(o_.settings, ec).lexically_normal()) {
            complain("--jobs and --settings name the same file " + fullPath(o_.jobs) + ": the sample makes two");
            return false;
        }
        for (const std::string* path : {&o_.settings, &o_.jobs}) {
            if (fs::is_directory(*path, ec)) {
                complain("the database file " + fullPath(*path) +
                         " is a folder: hxk sample makes new database files (name a new file)");
                return false;
            }
            if (fs::exists(fs::symlink_status(*path, ec))) {
                complain("the database file " + fullPath(*path) +
                         " exists already: hxk sample makes new databases and replaces none (name a new file)");
                return false;
            }
            if (const std::string why = whyNoFolderToWrite(folderOf(*path)); !why.empty()) {
                complain("the database file " + fullPath(*path) + " cannot be made: " + why);
                return false;
            }
        }
    } else {
        const std::pair<const std::string*, bool> databases[] = {{&o_.settings, false}, {&o_.jobs, true}};
        for (const auto& [path, jobs] : databases) {
            if (!refuse(notADatabase(*path))) return false;
            // A database of the other kind would be read for tables it does not have.
            const std::set<std::string> tables = tablesOf(*path);
            const bool holdsJobs = tables.count(kJobTable) != 0;
            bool holdsSettings = false;
            for (const char* t : kSettingsTables) holdsSettings = holdsSettings || tables.count(t) != 0;
            if (jobs && !holdsJobs && holdsSettings) {
                complain(fullPath(*path) + ", given as --jobs, is a settings database (it has no table " + kJobTable +
                         " of saved jobs): give it as --settings");
                return false;
            }
            // The listing would offer to make the table in it (and --yes would let it).
            if (jobs && !holdsJobs) {
                complain(fullPath(*path) + ", given as --jobs, holds no saved jobs (it has no table " + kJobTable +
                         "): name the job database that holds the job");
                return false;
            }
            if (!jobs && holdsJobs && !holdsSettings) {
                complain(fullPath(*path) +
                         ", given as --settings, is a job database (it holds the saved jobs and no equipment "
                         "settings): give it as --jobs");
                return false;
            }
        }
    }
    if (!o_.out.empty()) {
        std::error_code ec;
        const fs::file_status status = fs::status(o_.out, ec);
        std::string why;
        if (!fs::exists(status)) why = "there is no such folder";
        else if (!fs::is_directory(status)) why = "it is not a folder";
        else if (access(o_.out.c_str(), W_OK | X_OK) != 0) why = "it cannot be written";
        if (!why.empty()) {
            complain("the output folder " + fullPath(o_.out) + " cannot take the NC program: " + why);
            return false;
        }
    }
    if (!o_.chartFile.empty())
        if (const std::string why = whyUnwritable(o_.chartFile); !why.empty()) {
            complain("the chart file " + fullPath(o_.chartFile) + " cannot be written: " + why);
            return false;
        }
    return checkLineForms() && (sample || checkJobEquipment());
}

bool JobSession::chooseDatabases() {
    const std::pair<const char*, const std::string*> choices[] = {{kChooseSettingsDatabase, &o_.settings},
                                                                  {kChooseJobDatabase, &o_.jobs}};
    for (const auto& [exportName, path] : choices) {
        if (const std::string fault = notADatabase(*path); !fault.empty()) {
            complain(fault);
            return false;
        }
        app_->dialogs().answerFileOpen({fs::absolute(*path).string()});
        if (!press(exportName, "database file chooser")) return false;
    }
    return true;
}

bool JobSession::pointDatabases() { return chooseDatabases() && press(kOpenJobList, "saved-jobs list"); }

bool JobSession::load() {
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
    const std::size_t before = app_->dialogs().log.size();
    if (!press(kLoadSelectedJob, "load of the saved job")) return false;
    // The load reports its own failures, with the system's line that ends a request.
    bool asked = false;
    const std::vector<standin::PromptRecord>& log = app_->dialogs().log;
    for (std::size_t i = before; i < log.size(); ++i) {
        if (log[i].kind != "MsgBox") continue;
        if (log[i].prompt == kSaveCurrentJobQuestion) asked = true;
        if (log[i].prompt.find(kRequestStopped) != std::string::npos) asked = false;
    }
    if (asked) return true;
    complain("the load of job " + std::to_string(o_.id) + " did not complete");
    return false;
}

bool JobSession::runProcesses() {
    standin::Worksheet& program = app_->sheet("wsNcProgram");
    bool any = false;
    for (const ProcessGroup& g : processGroups()) {
        if (toText(program.value(g.markRow, kMarkColumn)) != kSelected) continue;
        any = true;
        bool ranOne = false;
        for (const ProcessRow& p : g.rows) {
            if (p.switched && toText(program.value(p.row, kSwitchColumn)) != kSwitchedOn) continue;
            app_->sheet(p.sheet).Select();
            // A process that stops (with a runtime error, or refusing an empty cell) may
            // lack a cell that the workbook keeps and a saved job does not carry.
            auto hintAtCells = [&] {
                if (o_.cells.empty())
                    complain("(a saved job does not carry the workbook's own cells, such as the radial approach's "
                             "display step J36 or the deburring's fillet diameter C4: type them with --cells FILE)");
            };
            if (!press(p.runMacro, p.what)) {
                hintAtCells();
                return false;
            }
            if (toText(program.value(p.row, kDoneColumn)) != kDone) {
                complain("the " + std::string(p.what) + " was not computed");
                hintAtCells();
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

bool JobSession::createProgram() {
    if (!press(kCreateNcProgram, "create-NC-program request")) return false;
    standin::Worksheet& main = app_->sheet("wsMainNcProgram");
    if (main.Visible() != host::kXlSheetVisible || main.value(3, 2).isEmpty()) {
        complain("no NC program was created");
        return false;
    }
    return true;
}

bool JobSession::exportProgram() {
    standin::Worksheet& program = app_->sheet("wsNcProgram");
    program.Select();
    std::size_t filesBefore = app_->files().log.size();
    app_->dialogs().answerFolder(asWindowsPath(o_.out));
    if (!click(dynamic_cast<standin::Control&>(*program.Controls("CommandButton_exportNc")), "NC program export"))
        return false;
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

namespace {

// The full-width forms of the characters of a number (U+FF0B plus, U+FF0D minus, U+FF0E
// full stop, U+FF10 to U+FF19 the digits), which an input method types for a number, as
// the ASCII characters they stand for.
std::string halfWidthNumber(const std::string& text, bool& hadFullWidth) {
    std::string out;
    hadFullWidth = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char ascii = 0;
        if (i + 2 < text.size() && text[i] == '\xEF' && text[i + 1] == '\xBC') {
            const unsigned char last = static_cast<unsigned char>(text[i + 2]);
            if (last >= 0x90 && last <= 0x99) ascii = static_cast<char>('0' + (last - 0x90));
            else if (last == 0x8B) ascii = '+';
            else if (last == 0x8D) ascii = '-';
            else if (last == 0x8E) ascii = '.';
        }
        if (ascii) {
            out += ascii;
            hadFullWidth = true;
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// What keeps a field from being read as a number, said so that the user can mend it; empty
// when it is a finite number. `orText`: a text in double quotes would be taken there too.
std::string numberFault(const std::string& text, bool orText) {
    const std::string shown = "the value " + text;
    if (orText && text.front() == '"') return shown + " has no closing double quote";
    if (orText && text.find('"') != std::string::npos)
        return shown + " has a double quote inside it: a text stands whole in double quotes";
    bool fullWidth = false;
    const std::string half = halfWidthNumber(text, fullWidth);
    if (fullWidth) return shown + " has full-width digits or signs: write them in ASCII, " + half;
    char* end = nullptr;
    const double number = std::strtod(text.c_str(), &end);
    const std::size_t read = static_cast<std::size_t>(end - text.c_str());
    if (read == 0)
        return orText ? shown + " is a text without double quotes: write \"" + text + "\"" : shown + " is no number";
    // No cell holds an infinity or a NaN, nor a number beyond the Double range.
    if (read == text.size()) return std::isfinite(number) ? std::string() : shown + " is no finite number";
    const std::string rest = text.substr(read);
    if (rest[0] == ',' && rest.size() > 1 && std::isdigit(static_cast<unsigned char>(rest[1]))) {
        std::string point = text;
        std::replace(point.begin(), point.end(), ',', '.');
        return shown + " has a decimal comma: write the number with a decimal point, " + point;
    }
    const std::string after = rest.substr(std::min(rest.find_first_not_of(' '), rest.size()));
    return shown + " has \"" + after + "\" after the number " + text.substr(0, read) +
           ": write the number alone (lengths in mm, angles in degrees)";
}

// One input line: its sheet, address and value; what is wrong with it when it is none of
// the forms (empty when it is one).
std::string parseInput(const std::string& line, std::string& sheet, std::string& address, Variant& value) {
    const std::string form = "not SHEET ADDRESS VALUE: ";
    if (line[0] == ' ') return form + "a blank before the sheet's code name";
    const std::size_t a = line.find(' ');
    if (a == std::string::npos) return form + "only one field";
    const std::size_t b = line.find(' ', a + 1);
    if (b == a + 1) return form + "two blanks between the sheet and the address";
    if (b == std::string::npos) return form + "no VALUE after the address";
    sheet = line.substr(0, a);
    address = line.substr(a + 1, b - a - 1);
    std::string text = line.substr(b + 1);
    text.erase(0, text.find_first_not_of(' ') == std::string::npos ? text.size() : text.find_first_not_of(' '));
    while (!text.empty() && text.back() == ' ') text.pop_back();
    if (text.empty()) return form + "no VALUE after the address";
    if (text.front() == '"' && text.size() >= 2 && text.back() == '"') {
        value = Variant(text.substr(1, text.size() - 2));
        return {};
    }
    if (const std::string fault = numberFault(text, true); !fault.empty()) return fault;
    value = Variant(std::strtod(text.c_str(), nullptr));
    return {};
}

}  // namespace

bool JobSession::typeInputs(const std::string& file) {
    return eachLine(file, "inputs", [&](const std::string& line, const std::string& where) {
        std::string sheet, address;
        Variant value;
        if (const std::string fault = parseInput(line, sheet, address, value); !fault.empty()) {
            complain(where + fault);
            return false;
        }
        std::size_t failures = app_->dialogs().failures.size();
        runtimeError_ = 0;
        try {
            // The stand-in's layout does not know every input cell of the shipped
            // workbook as unlocked, so the sheet's protection is lifted for the entry.
            standin::Worksheet& target = app_->sheet(sheet);
            const bool wasProtected = target.ProtectContents();
            const host::ProtectOptions options = target.protectOptions();
            target.Unprotect();
            // Typed and entered with Enter: the sheet's Change sees the cell below active.
            target.enter(address, value, standin::EntryMove::Down);
            if (wasProtected) target.Protect(options);
        } catch (const RuntimeError& e) {
            printBoxes();
            complain(where + sheet + " " + address + ": " + e.description());
            return false;
        }
        printBoxes();
        return checked(failures, "input " + sheet + " " + address);
    });
}

bool JobSession::typeCells() { return o_.cells.empty() || typeInputs(o_.cells); }

namespace {

// The fields of a line separated by spaces, a field with spaces in double quotes; what is
// wrong when a quote is not closed or a field has a quote inside it (empty when nothing),
// so that a misplaced quote does not shift the fields into the wrong boxes.
std::string splitFields(const std::string& line, std::vector<std::string>& fields) {
    fields.clear();
    std::size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ') {
            ++i;
            continue;
        }
        std::size_t end;
        if (line[i] == '"') {
            const std::size_t close = line.find('"', i + 1);
            if (close == std::string::npos) return "a double quote that is not closed";
            fields.push_back(line.substr(i + 1, close - i - 1));
            end = close + 1;
        } else {
            end = std::min(line.find(' ', i), line.size());
            fields.push_back(line.substr(i, end - i));
            if (fields.back().find('"') != std::string::npos)
                return "a double quote inside the field " + fields.back() + ": a field stands whole in double quotes";
        }
        if (end < line.size() && line[end] != ' ')
            return "no blank after the closing double quote of \"" + fields.back() + "\"";
        i = end;
    }
    return {};
}

// The names of an end mill's eight values, in their order on its line.
constexpr const char* kEndMillValueNames[] = {"noseR",       "topland",  "taperAng", "cutLength",
                                              "shoulderAng", "shankDia", "rotation", "feed"};

// The dialog's entry boxes in the order of an end mill's fields: model, type, maker, then
// noseR, topland, taperAng, cutLength, shoulderAng, shankDia, spindle speed and feed.
constexpr const char* kEndMillBoxes[] = {"ComboBox1", "ComboBox2", "ComboBox3", "TextBox1", "TextBox2", "TextBox3",
                                         "TextBox4",  "TextBox5",  "TextBox6",  "TextBox7", "TextBox8"};

// The fields of a line of the end-mills file; what is wrong when it is neither form.
std::string endMillLine(const std::string& line, std::vector<std::string>& f) {
    if (const std::string fault = splitFields(line, f); !fault.empty()) return fault;
    const std::size_t endMillFields = 1 + std::size(kEndMillBoxes);
    if (f[0] == "endmill" && f.size() != endMillFields)
        return "an endmill line has MODEL TYPE MAKER and 8 values, " + std::to_string(endMillFields - 1) +
               " fields after the word endmill; this one has " + std::to_string(f.size() - 1);
    if (f[0] == "apply" && f.size() != 4)
        return "an apply line has SHEET COLUMN MODEL, 3 fields after the word apply; this one has " +
               std::to_string(f.size() - 1);
    if (f[0] != "endmill" && f[0] != "apply")
        return "neither endmill MODEL TYPE MAKER and 8 values nor apply SHEET COLUMN MODEL: the line begins with " + f[0];
    // The eight values go into the dialog's number boxes, where an empty one stays empty.
    if (f[0] == "endmill")
        for (std::size_t k = 0; k < std::size(kEndMillValueNames); ++k) {
            const std::string& v = f[4 + k];
            if (const std::string fault = v.empty() ? std::string() : numberFault(v, false); !fault.empty())
                return std::string(kEndMillValueNames[k]) + ": " + fault;
        }
    return {};
}

// The semi-top sheet has one tool, its model in C6; the flank sheets have their tool
// columns' headers in row 6 and their models in row 8.
const std::string kSemitopSheet = "wsSemitopGeneration";
constexpr std::int32_t kToolHeaderRow = 6;
constexpr std::int32_t kFlankModelRow = 8;
constexpr std::int32_t kSemitopModelRow = 6;

bool listed(standin::Control& box, const std::string& entry) {
    const Variant list = box.List();
    if (!list.isArray()) return false;
    for (const Variant& v : list.arrayValue().elements())
        if (toText(v) == entry) return true;
    return false;
}

}  // namespace

bool JobSession::applyEndMills() {
    if (o_.endMills.empty()) return true;
    // Each end mill's fields by its model, and whether it is in the catalogue yet.
    std::map<std::string, std::vector<std::string>> endMills;
    std::set<std::string> registered;
    return eachLine(o_.endMills, "end mills", [&](const std::string& line, const std::string& where) {
        std::vector<std::string> f;
        if (const std::string fault = endMillLine(line, f); !fault.empty()) {
            complain(where + fault);
            return false;
        }
        if (f[0] == "endmill") {
            endMills[f[1]].assign(f.begin() + 1, f.end());
            return true;
        }
        const std::string& model = f[3];
        const auto mill = endMills.find(model);
        if (mill == endMills.end()) {
            complain(where + "no endmill line for " + model + " above");
            return false;
        }
        try {
            standin::Worksheet& sheet = app_->sheet(f[1]);
            const bool semitop = f[1] == kSemitopSheet;
            const std::int32_t modelRow = semitop ? kSemitopModelRow : kFlankModelRow;
            const std::int32_t column = sheet.areaOf(f[2] + "1").left;
            // The user opens the dialog from the tool column's model cell.
            sheet.Select();
            sheet.select(standin::cellArea(modelRow, column));
            if (!press(kShowEndMillDialog, "end-mill dialog")) return false;
            standin::Form* form = app_->loadedForm("EndMillRegistryForm");
            if (!form) {
                complain(where + "the end-mill dialog did not open");
                return false;
            }
            if (registered.count(model)) {
                form->control("ComboBox1").setValue(Variant(model));
                if (!click(form->control("CommandButton_Select"), "end-mill dialog's select")) return false;
            } else {
                for (std::size_t k = 0; k < std::size(kEndMillBoxes); ++k)
                    form->control(kEndMillBoxes[k]).setValue(Variant(mill->second[k]));
                if (!click(form->control("CommandButton_Add"), "end-mill dialog's add")) return false;
                // A stored model is in the refreshed model list; an add the database refused
                // has told the user so and must not be applied as though it were stored.
                if (!listed(form->control("ComboBox1"), model)) {
                    complain(where + "the end mill " + model + " was not added to the catalogue");
                    return false;
                }
                registered.insert(model);
            }
            // The chamfer condition: the tool column's header (the semi-top sheet's one tool
            // is chosen by the dialog itself).
            if (!semitop) form->control("ComboBox18").setValue(sheet.value(kToolHeaderRow, column));
            if (!click(form->control("CommandButton_Apply"), "end-mill dialog's apply")) return false;
            if (toText(sheet.value(modelRow, column)) != model) {
                complain(where + "the end mill " + model + " did not reach " + f[1] + " " + f[2]);
                return false;
            }
        } catch (const RuntimeError& e) {
            printBoxes();
            complain(where + e.description());
            return false;
        }
        return true;
    });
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
    std::printf("saved job %s in %s\n", toText(app_->sheet("wsStoredData").value(2, 3)).c_str(), o_.jobs.c_str());
    return true;
}

void JobSession::writeChart(standin::Worksheet& sheet, std::size_t number, const std::string& file) {
    standin::ChartObject& object = *sheet.charts()[number - 1];
    writtenFiles_.push_back(file);
    standin::writeChartPicture(object.chart(), standin::chartTitle(sheet, object), file);
    chartFiles_.push_back(file);
    std::printf("chart: %s\n", file.c_str());
}

bool JobSession::writeCharts() {
    for (const ProcessGroup* g : ranGroups_)
        for (const char* code : g->chartSheets) {
            standin::Worksheet& sheet = app_->sheet(code);
            for (std::size_t n = 1; n <= sheet.charts().size(); ++n) {
                // A chart that shows nothing at this point of the job (a view the user
                // fills later, such as the radial sections at one depth) gives no picture.
                if (!sheet.charts()[n - 1]->chart().holdsPoints()) continue;
                for (const char* ext : {".svg", ".png"})
                    writeChart(sheet, n, (fs::path(o_.out) / (chartFileStem(code, n) + ext)).string());
            }
        }
    return true;
}

bool JobSession::writeOneChart() {
    standin::Worksheet& sheet = app_->sheet(o_.chartSheet);
    for (std::size_t n = 1; n <= sheet.charts().size(); ++n)
        if (sheet.charts()[n - 1]->Name() == o_.chartName || std::to_string(n) == o_.chartName) {
            writeChart(sheet, n, o_.chartFile);
            return true;
        }
    complain("the sheet " + o_.chartSheet + " has no chart " + o_.chartName);
    return false;
}

bool JobSession::checkLineForms() {
    const bool saved = !o_.inputs.empty();
    const auto inputForms = [&](const std::string& file, const char* what, bool inputs) {
        return file.empty() || eachLine(file, what, [&](const std::string& line, const std::string& where) {
                   std::string sheet, address;
                   Variant value;
                   if (const std::string fault = parseInput(line, sheet, address, value); !fault.empty()) {
                       complain(where + fault);
                       return false;
                   }
                   const std::string cell = cellName(address);
                   if (inputs && sheet == kNcProgramSheet && cell == "J17") typedEquipment_ = toText(value);
                   // The sample saves what its files type: a text longer than its column of the
                   // saved job holds is refused before the work, as the save would refuse it.
                   if (saved && !value.isEmpty()) {
                       const std::int32_t limit = jobs::jobTextLimit(sheet, cell);
                       const std::string text = toText(value);
                       if (limit > 0 && !jobs::jobTextFits(text, limit)) {
                           complain(where + sheet + " " + cell + ": the text is longer than the " +
                                    std::to_string(limit) + " characters that a saved job holds of this cell");
                           return false;
                       }
                   }
                   return true;
               });
    };
    if (!inputForms(o_.cells, "workbook's cells", false) || !inputForms(o_.inputs, "inputs", true)) return false;
    return o_.endMills.empty() || eachLine(o_.endMills, "end mills", [&](const std::string& line, const std::string& where) {
               std::vector<std::string> fields;
               const std::string fault = endMillLine(line, fields);
               if (!fault.empty()) complain(where + fault);
               return fault.empty();
           });
}

bool JobSession::checkJobEquipment() {
    // A chart needs no NC program, and so no equipment setting.
    if (!o_.chartFile.empty()) return true;
    const std::optional<std::vector<Variant>> machine = firstFields(
        o_.jobs, "SELECT Machine FROM ALL_DATA_HXK WHERE ID = ?;", {Variant(static_cast<std::int32_t>(o_.id))});
    // A job that is not stored is named by the load.
    if (!machine || machine->empty()) return true;
    const Variant& name = machine->front();
    const std::string fault =
        equipmentFault(o_.settings, name.isNull() ? std::string() : toText(name), "job " + std::to_string(o_.id), true);
    if (!fault.empty()) complain(fault);
    return fault.empty();
}

bool JobSession::checkSampleEquipment() {
    const std::string name =
        typedEquipment_ ? *typedEquipment_ : toText(app_->sheet(kNcProgramSheet).value(kEquipmentRow, kEquipmentColumn));
    const std::string fault = equipmentFault(o_.settings, name, "the inputs file", !o_.out.empty());
    if (!fault.empty()) complain(fault);
    return fault.empty();
}

int runJob(const JobOptions& options) {
    JobSession session(options);
    return session.run();
}

}  // namespace hxk::cli
