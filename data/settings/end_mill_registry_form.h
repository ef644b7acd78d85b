// The end-mill registration dialog (EndMillRegistryForm, class number 0, caption
// "エンドミルのDB登録"): its buttons, which test whether the model is in the catalogue and
// ask before the catalogue acts; its filter boxes; copying the end mill it shows into the
// tool block of the active process sheet; and the macro that opens it from a process sheet.
//
// The tool block of each process sheet: column C the left flank's tool, D the right's (on
// wsChamferZ D the root side's and E the right flank's), found by the header in row 6
// that equals the chamfer condition (ComboBox18); wsSemitopGeneration has one tool, in C.
//
// Every procedure receives the dialog (the form, or for a bare body its record); a null
// or foreign object raises object not set (91).
#pragma once

#include "platform/value/variant.h"

namespace hxk::settings {

void endMillFormInitialize(Object* form);
void endMillFormTerminate(Object* form);
void endMillFilterChange1(Object* form);
void endMillFilterChange2(Object* form);
void endMillFilterChange3(Object* form);
void endMillFilterChange4(Object* form);
void selectEndMillClick(Object* form);
void addEndMillClick(Object* form);
void updateEndMillClick(Object* form);
void deleteEndMillClick(Object* form);
void applyEndMillClick(Object* form);
// Writes the dialog's values into the tool column whose header equals ComboBox18 (always
// C on wsSemitopGeneration); on any other sheet, or when no header matches, nothing is
// written. Event handling is off for the writes on the header-matched sheets and is put
// back as it was found afterwards.
void ApplyEndMillToSheet(Object* form);
// The existence test of ENDMIL / model (the arguments taken as text).
namespace end_mill_form {
void RecordExists(Object* form, const Variant& table, const Variant& field, const Variant& value);
}
// Refills the dialog's lists, presets the model from the active process sheet (row 8 of
// the active cell's column, C6 on wsSemitopGeneration) and shows the dialog modeless.
void showEndMillRegistryForm();

}  // namespace hxk::settings
