// The job command on the stand-in host, in the stages a gear engineer goes through in the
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
// The chart command goes the same way up to the processes and then draws its one chart.
#include <optional>
#include <string>
#include <vector>

#include "cli/job_flow.h"
#include "cli/job_stages.h"
#include "platform/value/convert.h"
#include "standin/address.h"
#include "standin/application.h"
#include "standin/dialogs.h"
#include "standin/worksheet.h"

namespace hxk::cli {

namespace {

// The export names the workbook binds its buttons to (their trapped entries).
constexpr const char* kOpenJobList = "f7hw5wkv";
constexpr const char* kLoadSelectedJob = "y0i9mlmvg";

// The first data row of the saved-jobs list and its ID column.
constexpr std::int32_t kFirstJobRow = 14;
constexpr std::int32_t kJobIdColumn = 2;
constexpr std::int32_t kJobListRowBound = 100000;

const std::string kRequestStopped = "処理を中止します。";
const std::string kSaveCurrentJobQuestion = "データベースに現在のデータを保存しますか？";

}  // namespace

int JobSession::run() {
    if (!stage("check", [&] { return checkFiles(false); })) return 1;
    noteOutputFolder();
    const int status = runFromFiles();
    if (status == 0) announce();
    else removeWrittenFiles();
    return status;
}

int JobSession::runFromFiles() {
    if (!stage("open", [&] { return open(); })) return 1;
    if (!stage("databases", [&] { return pointDatabases(); })) return 1;
    if (!stage("load", [&] { return load(); })) return 1;
    if (!stage("cells", [&] { return typeCells(); })) return 1;
    if (!stage("processes", [&] { return runProcesses(); })) return 1;
    if (!o_.chartFile.empty()) return stage("chart", [&] { return writeOneChart(); }) ? 0 : 1;
    if (!stage("plan", [&] { return createProgram(); })) return 1;
    if (!stage("export", [&] { return checkPictures() && exportProgram(); })) return 1;
    if (!stage("charts", [&] { return writeCharts(); })) return 1;
    return 0;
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

int runJob(const JobOptions& options) {
    JobSession session(options);
    return session.run();
}

}  // namespace hxk::cli
