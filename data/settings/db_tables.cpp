// The database tables: their creating statements, the version-4 upgrade, and the table
// and key tests.
#include "data/settings/db_tables.h"

#include "data/settings/db_core.h"
#include "platform/host/range.h"
#include "platform/host/worksheet.h"
#include "platform/runtime/services.h"
#include "platform/value/convert.h"
#include "shell/document_registry.h"

namespace hxk::settings {

namespace {

// addMasterPost writes these columns by name, so the spellings here, BEGINING included, must stay
// the same as in its statements.
constexpr const char* kCreateSettingsTable =
    "CREATE TABLE POST_PROGRAM_HXK(POST_NAME TEXT(254), PHeadPercent BIT, PEndPercent BIT, outputfileO BIT, "
    "MPextension TEXT(254), NCdevice TEXT(254), coordSet TEXT(254), BEGINING_OF_PROGRAM TEXT(254), "
    "PRECALCULATION TEXT(254), BEGINING_OF_PROCESSING TEXT(254), TOOTH_PROCESS_SEQUENCE_DECISION TEXT(254), "
    "END_OF_PROCESSING TEXT(254), END_OF_PROGRAM TEXT(254), Macro_V TEXT);";

// ID is a counter, so the engine numbers each new job row itself.
constexpr const char* kCreateDataTable =
    "CREATE TABLE ALL_DATA_HXK(ID COUNTER PRIMARY KEY, createdDate DATETIME, updateTime DATETIME, "
    "productionNum TEXT(254), customerName TEXT(254), partName TEXT(254), partNum TEXT(254), comment TEXT(254), "
    "Z DOUBLE, Mn DOUBLE, Pa DOUBLE, Beta DOUBLE, Machine TEXT(254), HobGeneration TEXT, axisApp_L TEXT, "
    "axisApp_R TEXT, axisApp_Root TEXT, diaApp_L TEXT, diaApp_R TEXT, ballDeburr_L TEXT, ballDeburr_R TEXT, "
    "semitop TEXT, makeProgram TEXT, isUse TEXT, toolN TEXT, offsetN TEXT, approach TEXT, ballChamfering_L TEXT, "
    "ballChamfering_R TEXT);";

// These names also stand in the creating statement above, so a newly made table passes the
// version-4 test without being altered.
constexpr const char* kVer004Columns[] = {"ballChamfering_L", "ballChamfering_R"};

// Creates one of the two tables unless it is there.
void createTable(const char* kind, const char* table, const char* databaseName, void (*open)(bool),
                 const char* statement) {
    // The kind chooses the file that is searched and `open` the file that is changed, so a caller
    // must pass a matching pair: "POST" with openSettingsDb (both K24), "DATA" with openDataDb
    // (both K27).
    if (tableExists(kind, table)) {
        rt::msgBox(twoLines(std::string("既に「") + databaseName + "」にHXKを利用する準備が出来ています。", "処理を中止します。"),
                   rt::kOkOnly);
        return;
    }
    open(false);
    // Set by hand because Execute is called directly here, not through executeStatement, which
    // would store the text.
    dbLink().sqlText = statement;
    shell::debugLine(statement);
    dbConnection()->Execute(statement);
    rt::msgBox(twoLines("HXKを使用するためのテーブルをデータベースに追加しました。", "HXKを使用することが出来ます。"), rt::kOkOnly);
    closeDb(false);
}

}  // namespace

bool tableExists(const Variant& kindValue, const Variant& tableValue) {
    const std::string kind = toText(kindValue), table = toText(tableValue);
    std::string path;
    host::Worksheet& menu = shell::document<host::Worksheet>(shell::kWsMenu);
    if (kind == "POST") path = toText(menu.Range("K24")->Value());
    else if (kind == "DATA") path = toText(menu.Range("K27")->Value());
    Ref<host::Catalog> catalog = host::as<host::Catalog>(shell::newInstance(shell::kDbCatalog));
    catalog->setActiveConnection(connectionStringFor(path));
    Ref<host::CatalogTables> tables = catalog->Tables();
    const std::int32_t count = tables->Count();
    // The catalog's tables count from 0, unlike the file dialog's selection, which counts from 1.
    for (std::int32_t i = 0; i < count; ++i) {
        Ref<host::CatalogTable> t = tables->Item(i);
        if (t->Type() == "TABLE" && t->Name() == table) return true;
    }
    return false;
}

std::string keyQuery(const std::string& table, const std::string& field) {
    // Table and field are the callers' fixed names; anything else would be written into
    // the statement's text.
    const bool known = (table == "POST_PROGRAM_HXK" && field == "POST_NAME") || (table == "ENDMIL" && field == "model");
    // Names of tables and columns cannot travel as parameters, so this fixed list guards the text.
    // A new pair must be added here before keyExists can use it.
    if (!known) raise(kErrInvalidCall, "no key test for " + table + "." + field);
    // For ENDMIL and model this gives "SELECT * FROM ENDMIL WHERE model = ?;", with the value
    // bound later.
    return "SELECT * FROM " + table + " WHERE " + field + " = ?;";
}

bool keyExists(const Variant& table, const Variant& field, const Variant& key) {
    const std::string query = keyQuery(toText(table), toText(field));
    const std::string value = toText(key);
    openSettingsDb(true);
    openQuery(query, {Variant(value)});
    // Taken before the close, which releases the record set that the answer is read from.
    const bool missing = noRows();
    closeDb(true);
    if (missing) return false;
    rt::msgBox(twoLines("「" + value + "」は既にデータベースにあります。", "処理を中止します。"), rt::kOkOnly);
    return true;
}

void createSettingsTable() {
    createTable("POST", "POST_PROGRAM_HXK", "設定情報のデータベース", &openSettingsDb, kCreateSettingsTable);
}

void createDataTable() {
    createTable("DATA", "ALL_DATA_HXK", "加工データのデータベース", &openDataDb, kCreateDataTable);
}

void upgradeDataTableVer004(std::int16_t& outcome) {
    bool present[2] = {false, false};
    dbLink().sqlText = "SELECT * FROM ALL_DATA_HXK;";
    openDataDb(true);
    // Passes the link's own text, which openQuery then assigns to itself; the string is unchanged
    // by that.
    openQuery(dbLink().sqlText);
    {
        Ref<host::FieldList> fields = dbRecordset()->Fields();
        // The columns are read from the query's field list, not from its rows, so the test works
        // on a table without any jobs too.
        const std::int32_t count = fields->Count();
        for (std::int32_t i = 0; i < count; ++i) {
            const std::string name = fields->Item(Variant(i))->Name();
            for (int k = 0; k < 2; ++k)
                if (name == kVer004Columns[k]) present[k] = true;
        }
    }
    // The record set is not closed separately; closing its connection closes it. The link must be
    // free before the question, and the table must not be held by a query when it is altered.
    closeDb(false);
    if (present[0] && present[1]) {
        outcome = kTrue;
        return;
    }
    // Any answer other than Yes counts as a refusal.
    if (rt::msgBox(twoLines("Ver004以降に必要なフィールドがデータベースに存在しません。", "フィールドを追加しますか？"),
                   rt::kYesNoQuestion, "フィールド追加の確認") != rt::kAnswerYes) {
        outcome = kFalse;
        return;
    }
    // Only the columns that are missing: a table that has one of them already would
    // refuse the whole statement and stay locked out of the listing.
    std::string columns;
    // With both missing the list is "ballChamfering_L TEXT, ballChamfering_R TEXT"; with only the
    // second missing it is "ballChamfering_R TEXT". It cannot be empty, since the case with both
    // present has returned above.
    for (int k = 0; k < 2; ++k)
        if (!present[k]) columns += (columns.empty() ? "" : ", ") + std::string(kVer004Columns[k]) + " TEXT";
    const std::string statement = "ALTER TABLE ALL_DATA_HXK ADD column " + columns + ";";
    openDataDb(false);
    dbLink().sqlText = statement;
    shell::debugLine(statement);
    dbConnection()->Execute(statement);
    closeDb(false);
    rt::msgBox("データベースに必要なフィールドを追加しました。", rt::kOkOnly);
    // Set only once the columns have been added: an error from the database leaves the function
    // earlier, with the caller's `outcome` unchanged.
    outcome = kTrue;
}

}  // namespace hxk::settings
