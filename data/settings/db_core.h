// The database link (DbCore): the one connection and record set that every operation of
// the settings and job stores shares, opened on the settings database (its path in K24
// of the menu sheet) or the job database (K27) at the operation's start and closed at its
// end, and the text of the current statement. Also the user's choice of the two database
// files (their full paths go into K24 or K27) and of the NC output folder (R24).
//
// An open never tests whether the link is open already: it replaces both objects, and a
// replaced connection is released, which closes it. Operations therefore never nest
// their use of the link. Every statement is stored in `sqlText` before it runs; values
// from cells and controls travel as parameters of its `?` markers, never in its text.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "data/settings/module_state.h"
#include "platform/host/database.h"
#include "platform/value/errors.h"

namespace hxk::settings {

// The link's state (connection, record set, current statement).
DbCoreState& dbLink();

// "Provider=Microsoft.ACE.OLEDB.12.0;Data Source=" + path + ";".
std::string connectionStringFor(const std::string& path);

// New connection (and, with `withRecordset`, a new record set) into the link, then the
// connection opened on the database whose path stands in K24 (settings) or K27 (jobs).
// The host's errors reach the caller; what was created stays in the link.
void openSettingsDb(bool withRecordset);
void openDataDb(bool withRecordset);
// With `withRecordset` the record set is closed first (it must be open); then the
// connection is closed, and both objects are released.
void closeDb(bool withRecordset);

// The link's objects; Nothing raises object not set (91).
Ref<host::Connection> dbConnection();
Ref<host::Recordset> dbRecordset();
// Stores the statement as the current one and opens the link's record set on it.
void openQuery(const std::string& sql, const host::Parameters& parameters = {});
// Stores the statement as the current one and runs it on the link's connection; answers
// the number of rows it changed.
std::int32_t executeStatement(const std::string& sql, const host::Parameters& parameters = {});
// A column of the record set's current row, by name.
Variant fieldValue(const std::string& column);
// Whether the record set's query gave no row (BOF and EOF at once).
bool noRows();

// The handler of a store operation that failed inside its transaction: rolls back, closes
// the link without its record set, shows the error's text (OK box) and writes that text
// and then the current statement to the debug output. A failure of the rollback or the
// close (the link was not open) does not stop the report.
void reportStoreFailure(const RuntimeError& error);
// Runs one change of a store in its transaction on the settings database: opens the link
// without a record set, begins, runs `change`, commits and closes. `change` answers
// whether it found its rows; one that found none is rolled back, the link closed and
// `missingMessage` shown. A failure goes to reportStoreFailure. Answers whether the
// change was committed. An error while the database is being opened reaches the caller.
bool runStoreChange(const std::function<bool()>& change, const std::string& missingMessage);
// The text of an error as the handlers show it: its description, or its number.
std::string errorText(const RuntimeError& error);
// Two lines of a message joined by a carriage return and a line feed.
std::string twoLines(const std::string& first, const std::string& second);

// Shows the host's file-open dialog, starting in the workbook's folder. Cancelled: tells
// the user "キャンセルされました。" and leaves the cell as it is. Otherwise writes the first
// chosen file's full path into wsMenu's cell (row, column), unprotecting the sheet for the
// write and protecting it again.
void chooseDbFile(std::int16_t row, std::int16_t column);

// Shows the shell's folder browser. Cancelled: shows "処理を中止します。" (critical) and ends
// the whole run (every module's state is emptied). Otherwise writes the folder's path into
// R24 of the sheet named "メニュー画面", unprotected for the write and protected again.
void chooseOutputFolder();

}  // namespace hxk::settings
