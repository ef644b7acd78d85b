// What every stage of a command's run shares: the stand-in workbook opened with the
// library, the user's one action done as the workbook's button or dialog does it, and what
// the run shows of it.
//
// Every message box goes to standard error as the system wrote it. A question that no
// stage answers is answered yes with --yes; without it the dialog refuses it and the run
// stops naming it. A runtime error that ends a request is reported with its number.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "cli/job_flow.h"
#include "cli/job_stages.h"
#include "platform/runtime/runtime_abi.h"
#include "platform/value/errors.h"
#include "standin/application.h"
#include "standin/controls.h"
#include "standin/dialogs.h"
#include "standin/files.h"
#include "standin/layout.h"
#include "standin/loader.h"

namespace hxk::cli {

namespace {

namespace fs = std::filesystem;

std::string ownWorkingFolder() {
    char cwd[4096];
    return getcwd(cwd, sizeof cwd) ? cwd : ".";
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

// A message whose last line says that the system stops what the user asked for
// ("計算を中止します。", "描画を中止します。", "処理を中止します。", "処理を中断します").
bool endsTheRequest(const std::string& prompt) {
    const std::size_t lineBreak = prompt.find_last_of("\r\n");
    const std::string last = lineBreak == std::string::npos ? prompt : prompt.substr(lineBreak + 1);
    for (const char* ending : {"を中止します。", "を中断します", "を中断します。"}) {
        const std::string e(ending);
        if (last.size() >= e.size() && last.compare(last.size() - e.size(), e.size(), e) == 0) return true;
    }
    return false;
}

std::string answerName(const std::string& answer) {
    if (answer == "6") return "yes";
    if (answer == "7") return "no";
    if (answer == "2") return "cancel";
    if (answer == "1") return "OK";
    return answer;
}

std::int32_t HXK_STDCALL recordRuntimeError(std::int32_t errorNumber, void* context);

// The host's answer to a runtime error that reached an export's trap: noted for the
// stage's report, and handled, so that the request ends as the user's host ends it.
std::int32_t HXK_STDCALL recordRuntimeError(std::int32_t errorNumber, void* context) {
    static_cast<JobSession*>(context)->noteRuntimeError(errorNumber);
    return 1;
}

}  // namespace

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
    const std::size_t boxes = app_->dialogs().log.size();
    body();
    printBoxes();
    if (!checked(failures, what)) return false;
    // A refused request has told the user why; what it left (a sheet half drawn, a process
    // without its result) is nothing for a later stage to compute from.
    const std::vector<standin::PromptRecord>& log = app_->dialogs().log;
    for (std::size_t i = boxes; i < log.size(); ++i)
        if (log[i].kind == "MsgBox" && endsTheRequest(log[i].prompt)) {
            complain("the " + what + " stopped with the message above: the run ends there");
            return false;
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

void JobSession::noteOutputFolder() {
    std::error_code ec;
    if (!o_.out.empty())
        for (const fs::directory_entry& e : fs::directory_iterator(o_.out, ec))
            outputBefore_.insert(e.path().filename().string());
}

void JobSession::removeWrittenFiles() {
    std::vector<std::string> written = writtenFiles_;
    if (app_)
        for (const standin::FileRecord& r : app_->files().log)
            if (r.operation == "close") written.push_back(r.mapped);
    std::error_code ec;
    std::set<fs::path> removed;
    for (const std::string& path : written) {
        const fs::path file = fs::path(fullPath(path));
        if (o_.out.empty() || !fs::equivalent(file.parent_path(), o_.out, ec) ||
            outputBefore_.count(file.filename().string()) || removed.count(file))
            continue;
        if (fs::remove(file, ec)) complain("removed the unfinished output file " + file.string());
        removed.insert(file);
    }
}

void JobSession::announce() {
    if (!ncFile_.empty()) std::printf("NC program: %s\n", ncFile_.c_str());
    for (const std::string& file : chartFiles_) std::printf("chart: %s\n", file.c_str());
    if (!savedJob_.empty()) std::printf("saved job %s in %s\n", savedJob_.c_str(), o_.jobs.c_str());
}

}  // namespace hxk::cli
