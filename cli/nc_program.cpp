// The NC program of a run: created by the create-NC-program request and exported by the
// NC program sheet's export button into the output folder.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "cli/job_flow.h"
#include "cli/job_stages.h"
#include "standin/application.h"
#include "standin/controls.h"
#include "standin/dialogs.h"
#include "standin/files.h"
#include "standin/worksheet.h"

namespace hxk::cli {

namespace {

namespace fs = std::filesystem;

// The export name the workbook binds its create-NC button to (its trapped entry).
constexpr const char* kCreateNcProgram = "k2hymir915f2";

// A folder of this machine as the Windows path the stand-in's file system maps back onto
// it (its root is "/").
std::string asWindowsPath(const fs::path& folder) {
    std::string path = fs::absolute(folder).lexically_normal().string();
    for (char& c : path)
        if (c == '/') c = '\\';
    while (path.size() > 1 && path.back() == '\\') path.pop_back();
    return path;
}

}  // namespace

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
    return true;
}

}  // namespace hxk::cli
