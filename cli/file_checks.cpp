// The files and folders that a command names, checked before any work, each found wanting
// named by its full path and what is wrong with it.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "cli/job_flow.h"
#include "cli/job_stages.h"

namespace hxk::cli {

namespace fs = std::filesystem;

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


std::string cannotLoad(const std::string& library) {
    const std::string why = whyUnreadable(library);
    return why.empty() ? why : "cannot load the library " + fullPath(library) + ": " + why;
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
            if (const std::string why = tooLongForTheEngine(*path); !why.empty()) {
                complain("the database file " + fullPath(*path) + " cannot be made: " + why +
                         " (name a file in a folder with a shorter path)");
                return false;
            }
        }
    } else {
        const std::pair<const std::string*, bool> databases[] = {{&o_.settings, false}, {&o_.jobs, true}};
        for (const auto& [path, jobs] : databases)
            if (!refuse(databaseKindFault(*path, jobs))) return false;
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

}  // namespace hxk::cli
