// The equipment settings dialog (OutputSettingsForm, class number 7, caption
// "NCプログラム出力設定"): its set-up, its buttons (which test whether the name is stored
// and ask before the store acts), the ON/OFF captions of its toggle buttons, and copying
// what it shows into the NC program sheet (J17, the equipment of the current job) and the
// NC settings sheet.
//
// What the rest of the system relies on: the dialog is used through its single instance,
// which the first reference creates (running the set-up); a value that a caller sets
// afterwards (ComboBox_ConfigList, MultiPage1, the macro-variable boxes) replaces what
// the set-up put there. After every successful change and every selection the dialog's
// values are applied at once.
//
// Every procedure receives the dialog (the form, or for a bare body its record); a null
// or foreign object raises object not set (91).
#pragma once

#include "platform/value/variant.h"

namespace hxk::settings {

void outputSettingsFormInitialize(Object* form);
void outputSettingsFormTerminate(Object* form);
void addPostSettingClick(Object* form);
void selectPostSettingClick(Object* form);
void updatePostSettingClick(Object* form);
// Deleting the job's own equipment (the name in J17) applies the emptied dialog, as the
// job has lost it; deleting another name leaves both sheets as they are.
void deletePostSettingClick(Object* form);
void toggleButton1Click(Object* form);
void toggleButton2Click(Object* form);
void toggleButton3Click(Object* form);
// The existence test of POST_PROGRAM_HXK / POST_NAME (the arguments taken as text).
namespace output_settings_form {
void RecordExists(Object* form, const Variant& table, const Variant& field, const Variant& value);
}
void ApplyOutputSettingsToSheet(Object* form);

}  // namespace hxk::settings
