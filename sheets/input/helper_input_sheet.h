// HelperInputSheet and SettingsLoaderSheet: the helper input sheet (wsInputHelper), whose
// own formulas work out the gear's normal module, pressure angle and helix angle, handing
// them back to the gear input sheet or going back without them; and the loader that
// fills the macro-variable boxes of the NC output settings form from column S of the NC
// settings sheet.
#pragma once

namespace hxk::input {

// C13, C12, C14 of the helper sheet into C6, C7, C8 of the gear input sheet (all read
// before any write), then back to the gear sheet with the helper sheet hidden.
void returnHelperInputs();
// Back to the gear sheet without handing anything over.
void closeHelperInputSheet();

// TextBox_V0 .. V9 and V11 .. V30 of the output settings form from S6 .. S36 of the NC
// settings sheet (item i in row 6 + i; item 10, S16, has no box), then the form modeless.
void loadSettingsNamesToForm();

}  // namespace hxk::input
