// The database tables that the system makes and tests (Db tables): the equipment settings
// table POST_PROGRAM_HXK of the settings database and the saved-jobs table ALL_DATA_HXK
// of the job database, made on the user's request; the two columns that the saved-jobs
// table gained in version 4; whether a table exists; whether a key value is stored.
//
// None of these has an error handler of its own: a failure of the database or the host
// (a path that names no database, a locked file, a statement the engine refuses) ends
// the request through the export's error trap. The creating and altering statements run
// without a transaction and are written to the debug output before they run.
#pragma once

#include <cstdint>
#include <string>

#include "platform/value/variant.h"

namespace hxk::settings {

// Whether the database of that kind ("POST" the settings database, "DATA" the job
// database; any other kind opens an empty Data Source, which fails) holds a plain table
// whose name is exactly `table` (letter case counts; views and the engine's own tables do
// not count). Uses a catalog of its own, not the link; `sqlText` is not changed.
// Both arguments are taken as text.
bool tableExists(const Variant& kind, const Variant& table);

// Whether the settings database holds a row of `table` whose `field` equals `value`; when
// it does, the user has been told ("「value」は既にデータベースにあります。" / "処理を中止します。").
// Only the pairs POST_PROGRAM_HXK / POST_NAME and ENDMIL / model are known; any other
// table or field raises invalid call (5) before the database is opened. All three are
// taken as text.
bool keyExists(const Variant& table, const Variant& field, const Variant& value);

// The query of the rows of `table` whose `field` equals the one parameter, for the known
// pairs above; any other pair raises invalid call (5).
std::string keyQuery(const std::string& table, const std::string& field);

// Make POST_PROGRAM_HXK in the settings database or ALL_DATA_HXK in the job database,
// unless it exists, and tell the user the outcome.
void createSettingsTable();
void createDataTable();

// Makes sure that ALL_DATA_HXK of the job database has ballChamfering_L and
// ballChamfering_R (names as written): with both, `outcome` becomes True (-1) without a
// word; otherwise the user is asked, No gives False (0) and no change, Yes adds the
// columns that are missing and gives True.
void upgradeDataTableVer004(std::int16_t& outcome);

}  // namespace hxk::settings
