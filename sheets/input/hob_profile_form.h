// The standard hob tooth-profile dialog (HobProfileForm, class number 4): fills the hob
// block C19 to C29 of the gear input sheet with the tooth of a standard hob profile, as
// fixed multiples of the module, with a protuberance for the pre-machining profiles whose
// size follows from the stock the finishing takes (the stock step tables by module).
// Lengths in mm, angles in degrees; the dialog offers no tip chamfer.
#pragma once

#include <string>

#include "platform/value/object.h"
#include "platform/value/variant.h"

namespace hxk::input {

struct HobProfileFields {
    double hobPressureAngle = 0;
    double hobChamferAngle = 0;
    std::string hobChamferFlag;
    double hobWholeDepth = 0;
    double hobChamferHeight = 0;
    double hobAddendum = 0;
    double hobModule = 0;
    double hobProtuberanceHeight = 0;
    double hobProtuberanceAmount = 0;
    double hobProtuberanceAngle = 0;
    std::string hobProtuberanceFlag;
    double hobTipRadius = 0;
    double hobToothThickness = 0;
};

// Form events and members: the form, or for a bare body its record.
void HobProfileFormInitialize(Object* form);
void HobProfileFormTerminate(Object* form);
// Prepares the dialog for the module and pressure angle and shows it modal.
void ShowHobProfileForm(Object* form, Variant& module, Variant& pressureAngle);
void fillProfileTypeList(Object* form);
void applyProfileType(Object* form);
void toggleChamferOption(Object* form);
void toggleProtuberanceOption(Object* form);
void writeHobProfileToSheet(Object* form);
// The finishing stock of a pre-shaving or pre-grinding hob for a module (a number or a
// cell); Empty for a module that lies in no row of the table.
Variant ShavingStockByModule(Object* form, Variant& module);
Variant GrindingStockByModule(Object* form, Variant& module);

}  // namespace hxk::input
