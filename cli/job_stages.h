// What the files of the front end's command flows share among themselves: the process
// table of the NC program sheet, the cells that several stages read, and the checks of
// the files and lines that a command names. Not for the front end's callers (job_flow.h).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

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

// The process groups in the order of the process table.
const std::vector<ProcessGroup>& processGroups();

// The equipment setting of the job: its name in J17 of the NC program sheet.
inline const std::string kNcProgramSheet = "wsNcProgram";
constexpr std::int32_t kEquipmentRow = 17;
constexpr std::int32_t kEquipmentColumn = 10;

// A file as the user finds it whatever folder the run started in.
std::string fullPath(const std::string& path);
// The folder that holds a path, by its full path.
std::filesystem::path folderOf(const std::string& path);
// Why a folder cannot take new files; empty when it can.
std::string whyNoFolderToWrite(const std::filesystem::path& folder);
// Why a file that the run reads cannot be read; empty when it can.
std::string whyUnreadable(const std::string& path);
// Why a file that the run writes, new or in place of an old one, cannot be written there;
// empty when it can.
std::string whyUnwritable(const std::string& path);
// Why a file of the front end's lines (the `what` of the run) cannot be read, by its full
// path; empty when it can.
std::string cannotRead(const std::string& path, const std::string& what);

// Why the file is no database to point the workbook at (also one that the database
// engine cannot open: in use, damaged, on too long a path); empty when it is one.
std::string notADatabase(const std::string& path);
// Why the database engine cannot open a file on that path, for its length; empty when it can.
std::string tooLongForTheEngine(const std::string& path);
// Why the file is no database of its kind (`jobs`: the saved jobs, else the settings), by
// its full path; empty when it is one.
std::string databaseKindFault(const std::string& path, bool jobs);

// What keeps a field from being read as a number, said so that the user can mend it; empty
// when it is a finite number. `orText`: a text in double quotes would be taken there too.
std::string numberFault(const std::string& text, bool orText);
// The fields of a line of the end-mills file; what is wrong when it is neither form.
std::string endMillLine(const std::string& line, std::vector<std::string>& f);

}  // namespace hxk::cli
