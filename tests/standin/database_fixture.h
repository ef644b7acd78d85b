// Database files for the tests: a fresh folder of their own, new empty database files in
// it, and the tables that come with a user's database files (ENDMIL), which the library
// never creates.
#pragma once

#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "standin/database.h"

namespace hxk::test {

inline std::string connectionString(const std::string& path) {
    return "Provider=Microsoft.ACE.OLEDB.12.0;Data Source=" + path + ";";
}

// A folder removed with everything in it when the object goes.
class TempFiles {
public:
    TempFiles() {
        std::string pattern = (std::filesystem::temp_directory_path() / "hxk-db-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
        folder_ = pattern;
    }
    ~TempFiles() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    TempFiles(const TempFiles&) = delete;
    TempFiles& operator=(const TempFiles&) = delete;

    std::string path(const std::string& name) const { return (folder_ / name).string(); }
    // A new empty database file of that name.
    std::string newDatabase(const std::string& name) const {
        std::string p = path(name);
        standin::createDatabaseFile(p);
        return p;
    }
    std::set<std::string> list() const {
        std::set<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(folder_)) names.insert(e.path().filename().string());
        return names;
    }

private:
    std::filesystem::path folder_;
};

// Runs statements on a database file through the stand-in's own connection.
inline void runStatements(const std::string& path, std::initializer_list<std::string> statements) {
    Ref<standin::Connection> c = makeObject<standin::Connection>();
    c->Open(connectionString(path));
    for (const std::string& s : statements) c->Execute(s);
    c->Close();
}

// Runs one statement on a database file as any other SQLite tool would (the sqlite3 shell):
// through SQLite alone, without the stand-in's functions. Answers "" when it ran, else the
// engine's message.
inline std::string runAsAnotherTool(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    std::string message;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        message = db ? sqlite3_errmsg(db) : "cannot open";
    } else {
        char* error = nullptr;
        if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) message = error ? error : "failed";
        sqlite3_free(error);
    }
    sqlite3_close_v2(db);
    return message;
}

// A table as files made before keep it: its typed columns without checks, and the
// triggers that converted each write into them with the stand-in's functions, each typed
// column given with its function ("Z", "hxk_double").
inline void addTableMadeBefore(const std::string& path, const std::string& table, const std::string& columns,
                               const std::vector<std::pair<std::string, std::string>>& converted) {
    std::string set, names;
    for (const auto& [column, function] : converted) {
        if (!set.empty()) set += ", ", names += ", ";
        set += "\"" + column + "\" = " + function + "(\"" + column + "\")";
        names += "\"" + column + "\"";
    }
    const std::string t = "\"" + table + "\"";
    const std::string body = " BEGIN UPDATE " + t + " SET " + set + " WHERE rowid = NEW.rowid; END;";
    const std::string error =
        runAsAnotherTool(path, "CREATE TABLE " + t + "(" + columns + "); CREATE TRIGGER \"hxk_types_insert_" + table +
                                   "\" AFTER INSERT ON " + t + body + " CREATE TRIGGER \"hxk_types_update_" + table +
                                   "\" AFTER UPDATE OF " + names + " ON " + t + body);
    if (!error.empty()) throw std::runtime_error(error);
}

// The end-mill table as a settings database brings it.
inline void addEndMillTable(const std::string& path) { standin::addEndMillTable(path); }

// The equipment settings table, made as the library makes it.
inline void addSettingsTable(const std::string& path) {
    runStatements(path, {"CREATE TABLE POST_PROGRAM_HXK(POST_NAME TEXT(254), PHeadPercent BIT, PEndPercent BIT, "
                         "outputfileO BIT, MPextension TEXT(254), NCdevice TEXT(254), coordSet TEXT(254), "
                         "BEGINING_OF_PROGRAM TEXT(254), PRECALCULATION TEXT(254), BEGINING_OF_PROCESSING TEXT(254), "
                         "TOOTH_PROCESS_SEQUENCE_DECISION TEXT(254), END_OF_PROCESSING TEXT(254), "
                         "END_OF_PROGRAM TEXT(254), Macro_V TEXT);"});
}

// One equipment setting: its 14 columns in the table's order.
inline void addSetting(const std::string& path, const host::Parameters& columns) {
    Ref<standin::Connection> c = makeObject<standin::Connection>();
    c->Open(connectionString(path));
    c->Execute("INSERT INTO POST_PROGRAM_HXK VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?);", columns);
    c->Close();
}

}  // namespace hxk::test
