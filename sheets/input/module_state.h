// Module-level state of the gear and hob input sheets modules, as start-up, shut-down
// and the global reset see it. The modules themselves fill it in as they are built.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "geometry/involute_gear.h"
#include "platform/runtime/module_state.h"
#include "platform/value/variant.h"
#include "tools/hob_model.h"

namespace hxk::input {

// The gear and hob read from the gear input sheet, and the six numbers the drawing takes
// beside them (mm; the step as a fraction numerator / denominator of one angular pitch).
struct HobGenerationSheetState {
    Ref<geometry::InvoluteGear> currentGear;
    std::unique_ptr<tools::HobModel> currentHob;
    double finishedMeasure = 0;
    double outsideDiameter = 0;
    double obdCircleDiameter1 = 0;
    double obdCircleDiameter2 = 0;
    double rollStepNumerator = 0;
    double rollStepDenominator = 0;
    void empty() {
        rt::emptyVariables(currentGear, currentHob);
        emptyNumbers();
    }
    // Shut-down zeroes the numbers and leaves the two models to the global reset.
    void emptyNumbers() {
        rt::emptyVariables(finishedMeasure, outsideDiameter, obdCircleDiameter1, obdCircleDiameter2,
                           rollStepNumerator, rollStepDenominator);
    }
};
extern const rt::ModuleEntry kHobGenerationSheetEntry;

// The hob loaded from the hob data sheet; kept until the next load or the global reset.
struct HobDataSheetState {
    std::unique_ptr<tools::HobModel> hobDataModel;
    void empty() { rt::emptyVariables(hobDataModel); }
};
extern const rt::ModuleEntry kHobDataSheetEntry;

// The gear input sheet's reference to the hidden profile-data sheet, kept from its unprotect
// until shut-down.
struct GearHobSheetState {
    ObjectRef profileData;
    void empty() { rt::emptyVariables(profileData); }
};
extern const rt::ModuleEntry kGearHobSheetEntry;

}  // namespace hxk::input
