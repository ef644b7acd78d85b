// The end-mill catalogue (EndMillDb): the rows of ENDMIL in the settings database, found by
// their model, and the lists of the end-mill registration dialog. Every operation works on
// the controls of the dialog's single instance; the dialog's buttons test whether the
// model exists and ask before they call these.
//
// Controls and columns: ComboBox1 model, ComboBox2 type, ComboBox3 maker, TextBox1 noseR,
// TextBox2 topland, TextBox3 taperAng, TextBox4 cutLength, TextBox5 shoulderAng, TextBox6
// shankDia, TextBox7 rotation, TextBox8 feed; every value goes to the database as the
// text the control holds. The filter boxes ComboBox4 to ComboBox7 (type, maker, nose
// radius, top land) offer "全て" and the values found; ComboBox18 the tool-column headers
// of the active process sheet.
//
// A change is one transaction; its failure rolls back, closes the link, shows the error's
// text and writes it and the statement to the debug output. The list operations report a
// failure the same way and keep the entries added before it.
#pragma once

#include <cstdint>

namespace hxk::settings {

void showEndMill();
void addEndMill();
// An update of a model that no row bears is told as a missing model and changes nothing.
void updateEndMill();
void deleteEndMill();
void clearEndMillForm();
void refreshEndMillLists();
void filterEndMills();
// Writes the ten columns from the controls into the rows of the model, on the caller's
// connection and in its transaction; answers the rows changed.
std::int32_t writeEndMillColumns();
void writeEndMillFields();

}  // namespace hxk::settings
