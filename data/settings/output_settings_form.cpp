// The equipment settings dialog.
#include "data/settings/output_settings_form.h"

#include "data/settings/db_core.h"
#include "data/settings/nc_settings_sheet.h"
#include "data/settings/post_setting_store.h"
#include "data/settings/settings_dialogs.h"
#include "platform/host/range.h"
#include "platform/host/worksheet.h"
#include "platform/runtime/services.h"
#include "platform/value/convert.h"
#include "shell/document_registry.h"
#include "shell/restoring_guard.h"

namespace hxk::settings {

namespace {

constexpr const char* kNameBox = "ComboBox_ConfigList";
constexpr const char* kListName = "「設備（設定）リスト」";

// The name in the dialog, tested against the store: answers whether it is missing.
bool nameMissing(DbDialog d, const std::string& name) {
    recordExists(d, "POST_PROGRAM_HXK", "POST_NAME", name);
    return d.fields.recordMissing;
}

void tellMissing() {
    rt::msgBox(twoLines(std::string("データベースに、この") + kListName + " は存在しません。", "リストから選択して下さい。"),
               rt::kOkOnly);
}

void captionOfToggle(Object* form, const char* toggle) {
    host::Form& f = dbDialog(form).form;
    f.Controls(toggle)->setCaption(toBool(controlValue(f, toggle)) ? "ON" : "OFF");
}

}  // namespace

void outputSettingsFormInitialize(Object* object) {
    host::Form& form = process::createFormRecord<DbDialogFields>(object, shell::kOutputSettingsForm).form;
    host::Worksheet& program = shell::document<host::Worksheet>(shell::kWsNcProgram);
    setControlValue(form, kNameBox, program.Range("J17")->Value());
    addListSheetColumn(*form.Controls("ComboBox_ext"), 6);  // F
    addListSheetColumn(*form.Controls("ComboBox_NC"), 8);   // H
    for (const char* box : {"ComboBox_ax1", "ComboBox_ax2", "ComboBox_ax3"})
        for (const char* letter : {"X", "Y", "Z"}) form.Controls(box)->AddItem(Variant(letter));
    form.Controls("ComboBox_ax2")->AddItem(Variant("－"));
    for (const char* letter : {"C", "A", "B"}) form.Controls("ComboBox_ax4")->AddItem(Variant(letter));
    for (const char* box : {"ComboBox_ax1s", "ComboBox_ax2s", "ComboBox_ax3s", "ComboBox_ax4s"})
        for (const char* sign : {"＋", "－"}) form.Controls(box)->AddItem(Variant(sign));
    listPostSettings();
    showPostSetting();
    setControlValue(form, "MultiPage1", Variant(static_cast<std::int16_t>(0)));
}

void outputSettingsFormTerminate(Object* form) { process::releaseFormRecord(form, shell::kOutputSettingsForm); }

void addPostSettingClick(Object* form) {
    DbDialog d = dbDialog(form);
    const std::string name = controlText(d.form, kNameBox);
    if (name.empty()) return;
    if (nameMissing(d, name)) {
        std::int16_t failed = kFalse;
        addPostSetting(failed);
        if (!failed) ApplyOutputSettingsToSheet(form);
    } else {
        rt::msgBox(twoLines(std::string("データベースに、この") + kListName + " が存在します。", "名称を変更して下さい。"), rt::kOkOnly);
    }
    d.fields.recordMissing = false;
}

void selectPostSettingClick(Object* form) {
    DbDialog d = dbDialog(form);
    const std::string name = controlText(d.form, kNameBox);
    if (!name.empty()) {
        if (nameMissing(d, name)) tellMissing();
        else showPostSetting();
        d.fields.recordMissing = false;
    }
    ApplyOutputSettingsToSheet(form);
}

void updatePostSettingClick(Object* form) {
    DbDialog d = dbDialog(form);
    const std::string name = controlText(d.form, kNameBox);
    if (name.empty()) return;
    if (nameMissing(d, name)) {
        tellMissing();
    } else if (confirmed("データベース内の 「" + name + "」 のデータを", "本当に更新しても良いですか？")) {
        std::int16_t failed = kFalse;
        updatePostSetting(failed);
        if (!failed) ApplyOutputSettingsToSheet(form);
    }
    d.fields.recordMissing = false;
}

void deletePostSettingClick(Object* form) {
    DbDialog d = dbDialog(form);
    const std::string name = controlText(d.form, kNameBox);
    if (name.empty()) return;
    if (nameMissing(d, name)) {
        if (confirmed(std::string("データベースに、この") + kListName + " は存在しません。", "入力値のみ消去しますか？")) {
            rt::msgBox("入力値のみ消去を行います。", rt::kOkOnly);
            clearPostSettingForm();
        }
    } else if (confirmed("データベース内の 「" + name + "」 のデータを", "本当に削除しても良いですか？")) {
        const bool jobsEquipment =
            toText(shell::document<host::Worksheet>(shell::kWsNcProgram).Range("J17")->Value()) == name;
        deletePostSetting();
        if (jobsEquipment) ApplyOutputSettingsToSheet(form);
    }
    d.fields.recordMissing = false;
}

void toggleButton1Click(Object* form) { captionOfToggle(form, "ToggleButton1"); }
void toggleButton2Click(Object* form) { captionOfToggle(form, "ToggleButton2"); }
void toggleButton3Click(Object* form) { captionOfToggle(form, "ToggleButton3"); }

void output_settings_form::RecordExists(Object* form, const Variant& table, const Variant& field, const Variant& value) {
    recordExists(dbDialog(form), toText(table), toText(field), toText(value));
}

void ApplyOutputSettingsToSheet(Object* object) {
    host::Form& form = dbDialog(object).form;
    shell::RestoringGuard guard;
    host::Worksheet& program = shell::document<host::Worksheet>(shell::kWsNcProgram);
    guard.unprotect(program);
    program.Range("J17")->setValue(controlValue(form, kNameBox));
    guard.protect(program);
    host::Worksheet& sheet = shell::document<host::Worksheet>(shell::kWsNcSettings);
    guard.unprotect(sheet);
    for (std::size_t i = 0; i < std::size(kFileOptionCells); ++i)
        sheet.Range(kFileOptionCells[i].cell)->setValue(controlValue(form, kFileOptionControls[i]));
    for (std::size_t k = 0; k < kCoordSetItems; ++k) sheet.Range(kCoordSetCells[k])->setValue(controlValue(form, kCoordSetControls[k]));
    for (std::size_t i = 0; i < std::size(kProgramNumberCells); ++i)
        sheet.Range(kProgramNumberCells[i].cell)->setValue(controlValue(form, kProgramNumberControls[i]));
    for (std::size_t k = 0; k < kMacroVItems; ++k)
        if (k != kUnusedMacroItem) sheet.Range(macroVariableCell(k))->setValue(controlValue(form, macroVariableControl(k)));
    guard.protect(sheet);
}

}  // namespace hxk::settings
