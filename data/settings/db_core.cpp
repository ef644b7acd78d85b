// The database link: its open and close, the statements that run on it, the handler of
// the store operations, and the file and folder choosers.
#include "data/settings/db_core.h"

#include <string>

#include "platform/value/convert.h"
#include "platform/host/application.h"
#include "platform/host/dialogs.h"
#include "platform/host/range.h"
#include "platform/host/shell.h"
#include "platform/host/workbook.h"
#include "platform/host/worksheet.h"
#include "platform/runtime/services.h"
#include "shell/document_registry.h"
#include "shell/startup.h"

namespace hxk::settings {

namespace {

// Two Windows shell browse flags added together, 17 in all: 1 accepts only file system folders and
// 16 adds a box for typing a name.
constexpr std::int32_t kBrowseFileSystemFoldersWithEditBox = 1 + 16;

// Opens the link on the database whose full path stands in that cell of the menu sheet.
void openDb(const char* pathCell, bool withRecordset) {
    // The path is read before the link is changed, so an error while reading the cell leaves the
    // link as it was.
    const std::string path = toText(shell::document<host::Worksheet>(shell::kWsMenu).Range(pathCell)->Value());
    DbCoreState& link = dbLink();
    link.dbConnection = shell::createObjectByName("ADODB.Connection").objectValue();
    // Without a record set request the link's record set slot is not touched here; closeDb is what
    // empties it.
    if (withRecordset) link.dbRecordset = shell::createObjectByName("ADODB.Recordset").objectValue();
    dbConnection()->Open(connectionStringFor(path));
}

}  // namespace

DbCoreState& dbLink() { return rt::moduleState<DbCoreState>(); }

std::string connectionStringFor(const std::string& path) {
    return "Provider=Microsoft.ACE.OLEDB.12.0;Data Source=" + path + ";";
}

void openSettingsDb(bool withRecordset) { openDb("K24", withRecordset); }

void openDataDb(bool withRecordset) { openDb("K27", withRecordset); }

void closeDb(bool withRecordset) {
    // The order matters: in ADO, closing a connection also closes its open record sets, and a
    // Close on a closed record set raises an error.
    if (withRecordset) dbRecordset()->Close();
    dbConnection()->Close();
    DbCoreState& link = dbLink();
    link.dbRecordset.reset();
    link.dbConnection.reset();
}

Ref<host::Connection> dbConnection() { return host::as<host::Connection>(dbLink().dbConnection); }

Ref<host::Recordset> dbRecordset() { return host::as<host::Recordset>(dbLink().dbRecordset); }

void openQuery(const std::string& sql, const host::Parameters& parameters) {
    // Stored before the open so that a failure handler can still print the statement that failed.
    dbLink().sqlText = sql;
    dbRecordset()->Open(sql, dbConnection(), parameters);
}

std::int32_t executeStatement(const std::string& sql, const host::Parameters& parameters) {
    dbLink().sqlText = sql;
    std::int32_t changed = 0;
    dbConnection()->Execute(sql, parameters, &changed);
    return changed;
}

Variant fieldValue(const std::string& column) { return dbRecordset()->Fields()->Item(Variant(column))->Value(); }

bool noRows() {
    Ref<host::Recordset> rs = dbRecordset();
    // After the last row EOF alone is true, so testing only EOF would confuse a finished read with
    // an empty result.
    return rs->Bof() && rs->Eof();
}

void reportStoreFailure(const RuntimeError& error) {
    const std::string text = errorText(error);
    try {
        // The rollback needs the open connection, so it comes before the close. Each has its own
        // try block so that a failed rollback still lets the close run.
        dbConnection()->RollbackTrans();
    } catch (const RuntimeError&) {
    }
    try {
        closeDb(false);
    } catch (const RuntimeError&) {
    }
    rt::msgBox(text, rt::kOkOnly);
    shell::debugLine(text);
    // closeDb releases the two objects but keeps sqlText, so the statement is still there to
    // print.
    shell::debugLine(dbLink().sqlText);
}

bool runStoreChange(const std::function<bool()>& change, const std::string& missingMessage) {
    // Stands outside the try block because no transaction exists yet that the handler could roll
    // back.
    openSettingsDb(false);
    try {
        dbConnection()->BeginTrans();
        // An UPDATE whose key matches no row is no database error. A caller such as updateEndMill
        // turns its count of 0 into false, which leads here.
        if (!change()) {
            dbConnection()->RollbackTrans();
            // The link is closed before the message, so the database is not held open while the
            // user reads it.
            closeDb(false);
            rt::msgBox(missingMessage, rt::kOkOnly);
            return false;
        }
        dbConnection()->CommitTrans();
        closeDb(false);
        return true;
    } catch (const RuntimeError& e) {
        reportStoreFailure(e);
        return false;
    }
}

std::string errorText(const RuntimeError& error) {
    // An error numbered 91 without a description is shown as "エラー 91".
    return error.description().empty() ? "エラー " + std::to_string(error.number()) : error.description();
}

std::string twoLines(const std::string& first, const std::string& second) { return first + "\r\n" + second; }

void chooseDbFile(std::int16_t row, std::int16_t column) {
    // The trailing backslash marks the text as a folder; without it the dialog would take the last
    // part as a file name.
    const std::string folder = shell::document<host::Workbook>(shell::kThisWorkbook).Path() + "\\";
    Ref<host::FileDialog> dialog = shell::application()->FileDialog(host::kMsoFileDialogOpen);
    dialog->setInitialFileName(folder);
    dialog->Show();
    Ref<host::FileDialogSelectedItems> chosen = dialog->SelectedItems();
    // The result of Show is not used: an empty selection is how a cancelled dialog is recognised.
    if (chosen->Count() == 0) {
        rt::msgBox("キャンセルされました。", rt::kOkOnly);
        return;
    }
    // The host's selection list counts from 1.
    const std::string path = chosen->Item(1);
    host::Worksheet& menu = shell::document<host::Worksheet>(shell::kWsMenu);
    menu.Unprotect();
    menu.Cells(row, column)->setValue(Variant(path));
    menu.Protect();
}

void chooseOutputFolder() {
    std::string path;
    {
        Ref<host::ShellApplication> shellApp =
            host::as<host::ShellApplication>(shell::createObjectByName("Shell.Application"));
        Ref<host::Folder> folder = shellApp->BrowseForFolder(0, "フォルダを選んでください",
                                                             kBrowseFileSystemFoldersWithEditBox, Variant());
        if (!folder) {
            rt::msgBox("処理を中止します。", rt::kCritical);
            // Must not return, because the line after this block uses the folder, which is null
            // here.
            rt::endProgram();
        }
        // Item without an index gives the folder itself as an item, which carries the full path.
        path = folder->Items()->Item()->Path();
    }  // both shell objects are released here
    // Found by its visible name rather than through the document registry, so renaming the sheet
    // makes this lookup fail.
    Ref<host::Worksheet> menu = shell::application()->Worksheets(Variant("メニュー画面"));
    menu->Unprotect();
    menu->Range("R24")->setValue(Variant(path));
    menu->Protect();
}

}  // namespace hxk::settings
