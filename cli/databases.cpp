// The two databases of a run: what kind of database a file is and whether it holds the
// equipment setting that the job names, asked of it before any work, and the menu's file
// choosers pointed at them.
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "cli/job_flow.h"
#include "cli/job_stages.h"
#include "platform/value/convert.h"
#include "platform/value/errors.h"
#include "standin/application.h"
#include "standin/database.h"
#include "standin/dialogs.h"
#include "standin/worksheet.h"

namespace hxk::cli {

namespace {

namespace fs = std::filesystem;

// The export names the workbook binds its buttons to (their trapped entries).
constexpr const char* kChooseSettingsDatabase = "y2qryf5bfri6xh3";
constexpr const char* kChooseJobDatabase = "w3j0a85xu";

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

}  // namespace

std::string tooLongForTheEngine(const std::string& path) {
    const std::size_t length = standin::databasePathLength(path), longest = standin::longestDatabasePath();
    if (length <= longest) return {};
    return "its full path is " + std::to_string(length) + " bytes long, and the database engine opens none longer than " +
           std::to_string(longest) + " bytes";
}

// Why the file is no database to point the workbook at; empty when it is one. A file that
// the engine cannot open is named for the cause, so that it is not taken for a database
// without the tables that the run looks for.
std::string notADatabase(const std::string& path) {
    const std::string why = whyUnreadable(path);
    const std::string file = "the database file " + fullPath(path);
    if (why == "there is no such file") return "there is no database file " + fullPath(path);
    if (!why.empty()) return "cannot read " + file + ": " + why;
    if (!standin::isDatabaseFile(path)) return fullPath(path) + " is not a database file";
    std::string text;
    switch (standin::openFault(path, &text)) {
    case standin::OpenFault::kNone: return {};
    case standin::OpenFault::kInUse:
        return file + " is in use by another program, which holds a lock on it: run again when that program has let it go";
    case standin::OpenFault::kDamaged:
        return file + " is damaged or is not a database (a file copied only in part, for one): copy it again whole";
    case standin::OpenFault::kPathTooLong:
        return file + " cannot be opened: " + tooLongForTheEngine(path) + " (move it into a folder with a shorter path)";
    case standin::OpenFault::kOther: break;
    }
    return "cannot read " + file + ": " + text;
}

std::string databaseKindFault(const std::string& path, bool jobs) {
    if (std::string fault = notADatabase(path); !fault.empty()) return fault;
    // A database of the other kind would be read for tables it does not have.
    const std::set<std::string> tables = tablesOf(path);
    const bool holdsJobs = tables.count(kJobTable) != 0;
    bool holdsSettings = false;
    for (const char* t : kSettingsTables) holdsSettings = holdsSettings || tables.count(t) != 0;
    if (jobs && !holdsJobs && holdsSettings)
        return fullPath(path) + ", given as --jobs, is a settings database (it has no table " + kJobTable +
               " of saved jobs): give it as --settings";
    // The listing would offer to make the table in it (and --yes would let it).
    if (jobs && !holdsJobs)
        return fullPath(path) + ", given as --jobs, holds no saved jobs (it has no table " + kJobTable +
               "): name the job database that holds the job";
    if (!jobs && holdsJobs && !holdsSettings)
        return fullPath(path) +
               ", given as --settings, is a job database (it holds the saved jobs and no equipment settings): give "
               "it as --jobs";
    return {};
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

}  // namespace hxk::cli
