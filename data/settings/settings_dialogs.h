// What the two database dialogs (the end-mill registration and the equipment settings
// dialog) share: their instance fields, the existence test of their button procedures,
// the list sheet "DB連携保存" whose columns fill some of their lists, and reading their
// controls by name.
#pragma once

#include <cstdint>
#include <string>

#include "platform/host/controls.h"
#include "platform/host/form.h"
#include "sheets/process/form_record.h"

namespace hxk::settings {

// The fields of a database dialog's instance. `recordMissing` is set by RecordExists when
// no row matches and cleared by the button procedure that asked; `fillingLists` is on
// while the end-mill lists are refilled, so that the filter boxes' change events, which
// the refill raises, do not run the filter on the link the refill holds open.
struct DbDialogFields {
    bool recordMissing = false;
    bool fillingLists = false;
};
using DbDialog = process::FormView<DbDialogFields>;

// The dialog behind what a form export received (the form, or its record).
DbDialog dbDialog(Object* formOrRecord);
// The single instance of the dialog of that class (created on first use).
DbDialog dbDialogInstance(std::int16_t classNumber);

// The existence test: opens the settings database with its record set, queries the rows
// of `table` whose `field` equals `value` (the known pairs of keyQuery), closes the link,
// and sets `recordMissing` when there is none. The statement is the current one.
void recordExists(DbDialog dialog, const std::string& table, const std::string& field, const std::string& value);

// A question of two lines (yes/no, "確認") that guards a change; No shows "処理を中断します".
// Answers whether the user said Yes.
bool confirmed(const std::string& question, const std::string& second);

// A control's value and its text.
Variant controlValue(host::Form& form, const std::string& name);
std::string controlText(host::Form& form, const std::string& name);
void setControlValue(host::Form& form, const std::string& name, const Variant& value);

// Adds the values of one column of the list sheet "DB連携保存", from row 5 down to the
// last filled cell of the column (searched upwards from the sheet's last row), to a list.
// A last row beyond 32,767 raises overflow (6), as the 16-bit row number does.
void addListSheetColumn(host::Control& list, std::int32_t column);

}  // namespace hxk::settings
