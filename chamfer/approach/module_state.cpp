// Module-level state of the flank chamfer modules by axial and radial approach: the
// initialiser, terminators and module table entries.
#include "chamfer/approach/module_state.h"

namespace hxk::approach {

namespace {
// Start-up, shut-down and reset reach each module through its table entry, whose functions all
// work on the one state object that rt::moduleState returns for the State type. Shut-down runs
// that state's own terminate(), so a new field has to be listed there to be emptied.
template <class State>
void terminateModule() {
    rt::moduleState<State>().terminate();
}
}  // namespace

void RadialChamferModuleInit() {
    auto& s = rt::moduleState<RadialChamferModuleState>();
    s.radialPathPoints = Array::dynamic(VarType::Double);
    s.radialCoordTable = Array::dynamic(VarType::Double);
    // Variant elements, because the tool circles, sections and silhouettes keep an empty pair
    // between polylines, which a Double element could not hold.
    for (Array* a : {&s.radialToolCircles, &s.radialSectionAtPoints, &s.radialSectionAtSteps, &s.radialToolOutline,
                     &s.radialToolOutlineTilted, &s.radialToolOutlineAboutTip, &s.radialApproachSilhouettes,
                     &s.radialChamferSilhouettes})
        *a = Array::dynamic(VarType::Variant);
}
void RadialChamferModuleTerm() { terminateModule<RadialChamferModuleState>(); }
void AxialFlankChamferModuleTerm() { terminateModule<AxialFlankChamferModuleState>(); }
// Unlike the other two terminators, this one also empties steps.rootDiameter.
void AxialRootChamferModuleTerm() { terminateModule<AxialRootChamferModuleState>(); }

const rt::ModuleEntry kRadialChamferModuleEntry{"RadialChamferModule", RadialChamferModuleInit,
                                                RadialChamferModuleTerm,
                                                &rt::emptyModule<RadialChamferModuleState>};
// No initialiser: beside the common steps, this state holds only numbers and a string, which their
// member initialisers set up.
const rt::ModuleEntry kAxialFlankChamferModuleEntry{"AxialFlankChamferModule", nullptr,
                                                    AxialFlankChamferModuleTerm,
                                                    &rt::emptyModule<AxialFlankChamferModuleState>};
const rt::ModuleEntry kAxialRootChamferModuleEntry{"AxialRootChamferModule", nullptr, AxialRootChamferModuleTerm,
                                                   &rt::emptyModule<AxialRootChamferModuleState>};

}  // namespace hxk::approach
