// The equipment settings store (rows of POST_PROGRAM_HXK, found by POST_NAME): listing,
// showing, adding, updating and deleting a setting through the controls of the equipment
// settings dialog's single instance, and emptying its entry controls. The dialog's event
// procedures test whether a name exists and ask before they call these.
//
// The dialog's controls and the columns: ComboBox_ConfigList the name; TextBox_BOPROG,
// _PRECAL, _BOPROC, _TPROSD, _EOPROC, _EOPROG the six program numbers; ToggleButton1 to 3
// the file options (yes/no); ComboBox_ext the extension; ComboBox_NC the control; the
// axis boxes ComboBox_ax1 to _ax4, their signs ComboBox_ax1s to _ax4s and CheckBox_isDia
// coordSet's nine items; TextBox_V0 to _V9 and _V11 to _V30 Macro_V's items (item 10 is
// always stored empty).
//
// A change (add, update, delete) is one transaction; a failure inside it rolls back,
// closes the link, shows the error's text and writes it and the statement to the debug
// output. A comma in an axis or macro-variable box would shift every later item: such a
// value is refused and nothing is stored.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "data/settings/nc_settings_sheet.h"
#include "platform/host/form.h"

namespace hxk::settings {

// The controls of coordSet's items 0 to 8 (the last the check box).
extern const char* const kCoordSetControls[kCoordSetItems];
// The program-number boxes, in the order of kProgramNumberCells.
extern const char* const kProgramNumberControls[6];
// The file-option controls, in the order of kFileOptionCells.
extern const char* const kFileOptionControls[5];
// The box of Macro_V item k ("TextBox_V" + k); item 10 has none.
std::string macroVariableControl(std::size_t item);

void listPostSettings();
void showPostSetting();
// `failed` becomes False after a committed change, True after one that was refused or
// rolled back. An update of a name that no row bears is told as a missing name.
void addPostSetting(std::int16_t& failed);
void updatePostSetting(std::int16_t& failed);
void deletePostSetting();
void clearPostSettingForm();
// Writes every column but the name from the controls into the rows of the name, on the
// caller's connection and inside its transaction; answers the rows the first update
// changed. Raises before any statement when a list control holds a comma.
std::int32_t writePostSettingColumns(host::Form& form);
void writePostSettingFields();

}  // namespace hxk::settings
