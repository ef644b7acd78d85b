// Module-level state of the gear and hob input sheets modules.
#include "sheets/input/module_state.h"

namespace hxk::input {

namespace {
void HobGenerationSheetTerm() { rt::moduleState<HobGenerationSheetState>().emptyNumbers(); }
}  // namespace

const rt::ModuleEntry kHobGenerationSheetEntry{"HobGenerationSheet", nullptr, &HobGenerationSheetTerm,
                                               &rt::emptyModule<HobGenerationSheetState>};

// Shut-down leaves the loaded hob to the global reset.
const rt::ModuleEntry kHobDataSheetEntry{"HobDataSheet", nullptr, nullptr, &rt::emptyModule<HobDataSheetState>};

const rt::ModuleEntry kGearHobSheetEntry = rt::moduleEntry<GearHobSheetState>("GearHobSheet");

}  // namespace hxk::input
