// The database set-up dialog and the master equipment settings.
#include "data/settings/database_setup_form.h"

#include <string>

#include "data/settings/db_core.h"
#include "data/settings/db_tables.h"
#include "platform/host/form.h"
#include "platform/runtime/services.h"
#include "shell/document_registry.h"

namespace hxk::settings {

namespace {

// One master row: its name, the three file options (all on or all off), the extension
// and coordSet. The program numbers, the control and Macro_V are the same in all three.
struct MasterRow {
    // Serves as the row's key: the same text is checked by keyExists, inserted and matched in the
    // WHERE clause. It is spliced between single quotes, so a new master name must not contain
    // one.
    const char* name;
    // One value drives PHeadPercent, PEndPercent and outputfileO, so a master that needs them to
    // differ needs more fields here.
    bool fileOptions;
    const char* extension;
    const char* coordSet;
};
constexpr MasterRow k5Axis{"5軸(4軸)NC旋盤_左軸（マスター）", true, "txt", "X,Y,Z,C,＋,＋,＋,＋,True"};
constexpr MasterRow kMultiTasking{"インテグレックス_MELDAS（マスター）", false, "EIA", "X,Y,Z,C,＋,＋,＋,＋,True"};
constexpr MasterRow kLatheNoY{"NC旋盤_左軸_Y軸なし（マスター）", true, "txt", "X,－,Z,C,＋,＋,＋,＋,True"};

constexpr const char* kMasterMacroV =
    "#500,#501,#502,#503,#504,#510,#511,#512,#513,#517,,#521,#522,#523,#524,#525,#526,#533,#540,#541,#560,#561,#562,"
    "#563,#564,#565,#566,#567,#568,#569,#570";

// The rows are the library's own texts: no value from a cell or a control is in them.
void addMasterPost(const MasterRow& row) {
    const std::string name = row.name;
    // The key test opens and closes the shared link itself, so it has to finish before
    // runStoreChange opens that link again. It has also told the user about a stored name, hence
    // the silent return.
    if (keyExists(Variant("POST_PROGRAM_HXK"), Variant("POST_NAME"), Variant(name))) return;
    const std::string where = " WHERE POST_NAME = '" + name + "';";
    // Goes into the statement unquoted, as an SQL truth value for the BIT columns; kMultiTasking,
    // for example, gives PHeadPercent = FALSE.
    const std::string flag = row.fileOptions ? "TRUE" : "FALSE";
    const bool done = runStoreChange(
        [&] {
            // The row starts with its key alone and the two updates find it by that key, so the
            // insert must come first. An error in either update rolls the insert back too.
            executeStatement("INSERT INTO POST_PROGRAM_HXK(POST_NAME) VALUES('" + name + "');");
            executeStatement(
                "UPDATE POST_PROGRAM_HXK SET BEGINING_OF_PROGRAM = 'O6031', PRECALCULATION = 'O6032', "
                "BEGINING_OF_PROCESSING = 'O6033', TOOTH_PROCESS_SEQUENCE_DECISION = 'O6034', "
                "END_OF_PROCESSING = 'O6035', END_OF_PROGRAM = 'O6036'" + where);
            executeStatement("UPDATE POST_PROGRAM_HXK SET PHeadPercent = " + flag + ", PEndPercent = " + flag +
                             ", outputfileO = " + flag + ", MPextension = '" + row.extension +
                             "', NCdevice = 'FANUC MELDAS', coordSet = '" + row.coordSet + "', Macro_V = '" +
                             kMasterMacroV + "'" + where);
            // Always true, so the empty missing message passed below is never shown.
            return true;
        },
        std::string());
    // Reached with true only after the commit; on a failure runStoreChange has already shown the
    // error.
    if (done) rt::msgBox("データベースに 「" + name + "」 を追加しました。", rt::kOkOnly);
}

host::Form& setupForm(Object* form) {
    // A cast of a null pointer gives null, so a missing object and an object of another class both
    // end in the same error.
    auto* f = dynamic_cast<host::Form*>(form);
    if (!f) raise(kErrObjectNotSet);
    return *f;
}

}  // namespace

void addMasterPost5Axis() { addMasterPost(k5Axis); }
void addMasterPostMultiTasking() { addMasterPost(kMultiTasking); }
void addMasterPostLatheNoY() { addMasterPost(kLatheNoY); }

void databaseSetupFormInitialize(Object* form) { shell::holdSingleInstance(shell::kDatabaseSetupForm, &setupForm(form)); }
void databaseSetupFormTerminate(Object* form) { shell::dropSingleInstance(shell::kDatabaseSetupForm, &setupForm(form)); }

void createSettingsTableClick(Object* form) {
    // Called for its check alone: a click without a valid dialog raises before the database is
    // touched.
    setupForm(form);
    createSettingsTable();
}
void createDataTableClick(Object* form) {
    setupForm(form);
    createDataTable();
}
void addMasterPost5AxisClick(Object* form) {
    setupForm(form);
    addMasterPost5Axis();
}
void addMasterPostMultiTaskingClick(Object* form) {
    setupForm(form);
    addMasterPostMultiTasking();
}
void addMasterPostLatheNoYClick(Object* form) {
    setupForm(form);
    addMasterPostLatheNoY();
}

}  // namespace hxk::settings
