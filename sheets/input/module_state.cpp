// Module-level state of the gear and hob input sheets modules.
#include "sheets/input/module_state.h"

namespace hxk::input {

namespace {
void HobGenerationSheetTerm() { rt::moduleState<HobGenerationSheetState>().emptyNumbers(); }
}  // namespace

const rt::ModuleEntry kHobGenerationSheetEntry{"HobGenerationSheet", nullptr, &HobGenerationSheetTerm,
                                               &rt::emptyModule<HobGenerationSheetState>};

const rt::ModuleEntry kGearHobSheetEntry = rt::moduleEntry<GearHobSheetState>("GearHobSheet");

}  // namespace hxk::input
