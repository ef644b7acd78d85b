// The equipment settings store.
#include "data/settings/post_setting_store.h"

#include "data/settings/db_core.h"
#include "data/settings/settings_dialogs.h"
#include "platform/host/controls.h"
#include "platform/runtime/services.h"
#include "platform/value/convert.h"
#include "shell/document_registry.h"

namespace hxk::settings {

const char* const kCoordSetControls[kCoordSetItems] = {"ComboBox_ax1",  "ComboBox_ax2",  "ComboBox_ax3",
                                                       "ComboBox_ax4",  "ComboBox_ax1s", "ComboBox_ax2s",
                                                       "ComboBox_ax3s", "ComboBox_ax4s", "CheckBox_isDia"};
const char* const kProgramNumberControls[6] = {"TextBox_BOPROG", "TextBox_PRECAL", "TextBox_BOPROC",
                                               "TextBox_TPROSD", "TextBox_EOPROC", "TextBox_EOPROG"};
const char* const kFileOptionControls[5] = {"ToggleButton1", "ToggleButton2", "ToggleButton3", "ComboBox_ext",
                                            "ComboBox_NC"};

std::string macroVariableControl(std::size_t item) { return "TextBox_V" + std::to_string(item); }

namespace {

constexpr const char* kNameBox = "ComboBox_ConfigList";
constexpr std::size_t kAxisBoxes = kCoordSetItems - 1;  // the check box holds no text

host::Form& storeForm() { return dbDialogInstance(shell::kOutputSettingsForm).form; }

// A column as a text box shows it: a column without a value shows nothing.
Variant shown(const Variant& column) { return column.isNull() ? Variant("") : column; }

// The comma-separated list of the controls, item 10 of Macro_V empty.
std::string coordSetText(host::Form& form) {
    std::string text;
    for (std::size_t k = 0; k < kCoordSetItems; ++k) text += (k ? "," : "") + controlText(form, kCoordSetControls[k]);
    return text;
}

std::string macroVText(host::Form& form) {
    std::string text;
    for (std::size_t k = 0; k < kMacroVItems; ++k)
        text += (k ? "," : "") + (k == kUnusedMacroItem ? std::string() : controlText(form, macroVariableControl(k)));
    return text;
}

void refuseCommas(host::Form& form) {
    bool comma = false;
    for (std::size_t k = 0; k < kAxisBoxes; ++k) comma |= controlText(form, kCoordSetControls[k]).find(',') != std::string::npos;
    for (std::size_t k = 0; k < kMacroVItems; ++k)
        if (k != kUnusedMacroItem) comma |= controlText(form, macroVariableControl(k)).find(',') != std::string::npos;
    if (comma) raise(kErrInvalidCall, twoLines("軸設定とマクロ変数の欄には「,」を入力できません。", "処理を中止します。"));
}

const std::string kNameMissing =
    twoLines("データベースに、この「設備（設定）リスト」 は存在しません。", "リストから選択して下さい。");

}  // namespace

void listPostSettings() {
    Ref<host::Control> list = storeForm().Controls(kNameBox);
    const Variant text = list->Value();
    list->setList(Variant());
    list->setValue(text);
    openSettingsDb(true);
    openQuery("SELECT POST_NAME FROM POST_PROGRAM_HXK;");
    for (Ref<host::Recordset> rs = dbRecordset(); !rs->Eof(); rs->MoveNext()) list->AddItem(fieldValue("POST_NAME"));
    closeDb(true);
}

void showPostSetting() {
    host::Form& form = storeForm();
    openSettingsDb(true);
    openQuery("SELECT * FROM POST_PROGRAM_HXK WHERE POST_NAME = ?;", {Variant(controlText(form, kNameBox))});
    if (noRows()) {
        rt::msgBox("加工設備が空欄かデータベースにデータがありません。", rt::kOkOnly);
        closeDb(true);
        return;
    }
    for (std::size_t i = 0; i < std::size(kProgramNumberControls); ++i)
        setControlValue(form, kProgramNumberControls[i], shown(fieldValue(kProgramNumberCells[i].column)));
    for (std::size_t i = 0; i < std::size(kFileOptionControls); ++i)
        setControlValue(form, kFileOptionControls[i], shown(fieldValue(kFileOptionCells[i].column)));
    // A list shorter than its items stops at the first missing one (subscript out of
    // range); the controls filled before it keep their new values.
    const std::vector<std::string> coordSet = listItems(fieldValue("coordSet"));
    for (std::size_t k = 0; k < kCoordSetItems; ++k) {
        if (k >= coordSet.size()) raise(kErrSubscript);
        const Variant item(coordSet[k]);
        setControlValue(form, kCoordSetControls[k], k + 1 == kCoordSetItems ? Variant(toBool(item)) : item);
    }
    const std::vector<std::string> macroV = listItems(fieldValue("Macro_V"));
    for (std::size_t k = 0; k < kMacroVItems; ++k) {
        if (k == kUnusedMacroItem) continue;
        if (k >= macroV.size()) raise(kErrSubscript);
        setControlValue(form, macroVariableControl(k), Variant(macroV[k]));
    }
    closeDb(true);
}

std::int32_t writePostSettingColumns(host::Form& form) {
    const Variant name(controlText(form, kNameBox));
    refuseCommas(form);
    host::Parameters numbers;
    for (const char* box : kProgramNumberControls) numbers.push_back(Variant(controlText(form, box)));
    numbers.push_back(name);
    const std::int32_t changed = executeStatement(
        "UPDATE POST_PROGRAM_HXK SET BEGINING_OF_PROGRAM = ?, PRECALCULATION = ?, BEGINING_OF_PROCESSING = ?, "
        "TOOTH_PROCESS_SEQUENCE_DECISION = ?, END_OF_PROCESSING = ?, END_OF_PROGRAM = ? WHERE POST_NAME = ?;",
        numbers);
    host::Parameters rest;
    for (const char* toggle : {"ToggleButton1", "ToggleButton2", "ToggleButton3"})
        rest.emplace_back(toBool(controlValue(form, toggle)));
    rest.push_back(Variant(controlText(form, "ComboBox_ext")));
    rest.push_back(Variant(controlText(form, "ComboBox_NC")));
    rest.push_back(Variant(coordSetText(form)));
    rest.push_back(Variant(macroVText(form)));
    rest.push_back(name);
    executeStatement(
        "UPDATE POST_PROGRAM_HXK SET PHeadPercent = ?, PEndPercent = ?, outputfileO = ?, MPextension = ?, "
        "NCdevice = ?, coordSet = ?, Macro_V = ? WHERE POST_NAME = ?;",
        rest);
    return changed;
}

void writePostSettingFields() { writePostSettingColumns(storeForm()); }

void addPostSetting(std::int16_t& failed) {
    host::Form& form = storeForm();
    const std::string name = controlText(form, kNameBox);
    const bool done = runStoreChange([&] {
        executeStatement("INSERT INTO POST_PROGRAM_HXK(POST_NAME) VALUES(?);", {Variant(name)});
        writePostSettingColumns(form);
        return true;
    }, kNameMissing);
    if (!done) {
        failed = kTrue;
        return;
    }
    listPostSettings();
    rt::msgBox("データベースに 「" + name + "」 を追加しました。", rt::kOkOnly);
    failed = kFalse;
}

void updatePostSetting(std::int16_t& failed) {
    host::Form& form = storeForm();
    if (!runStoreChange([&] { return writePostSettingColumns(form) > 0; }, kNameMissing)) {
        failed = kTrue;
        return;
    }
    rt::msgBox("正常にデータ更新しました", rt::kOkOnly);
    failed = kFalse;
}

void deletePostSetting() {
    host::Form& form = storeForm();
    const std::string name = controlText(form, kNameBox);
    const bool done = runStoreChange([&] {
        executeStatement("DELETE FROM POST_PROGRAM_HXK WHERE POST_NAME = ?;", {Variant(name)});
        return true;  // the message comes also when no row bore the name
    }, kNameMissing);
    if (!done) return;
    listPostSettings();
    clearPostSettingForm();
    rt::msgBox("データベースから 「" + name + "」 を削除しました。", rt::kOkOnly);
}

void clearPostSettingForm() {
    host::Form& form = storeForm();
    for (const char* box : {kNameBox, "ComboBox_ext", "ComboBox_NC"}) setControlValue(form, box, Variant(""));
    for (std::size_t k = 0; k < kAxisBoxes; ++k) setControlValue(form, kCoordSetControls[k], Variant(""));
    for (const char* box : kProgramNumberControls) setControlValue(form, box, Variant(""));
    for (std::size_t k = 0; k < kMacroVItems; ++k)
        if (k != kUnusedMacroItem) setControlValue(form, macroVariableControl(k), Variant(""));
}

}  // namespace hxk::settings
