// Module-level state of the ball end-mill chamfer, deburring and semi-top tip chamfer modules.
#include "chamfer/ball_semitop/module_state.h"

namespace hxk::ball_semitop {

namespace {
// A terminator that keeps the module's model objects; the global reset empties everything.
template <class State>
void terminateModule() {
    rt::moduleState<State>().terminate();
}
// Builds an entry whose shut-down step calls the state's own terminate(), so gears, tools and the
// hob outlive it, while the reset step goes through rt::emptyModule. State must therefore have a
// terminate() member. A null init leaves the member initialisers as the only set-up.
template <class State>
constexpr rt::ModuleEntry keepingObjects(const char* name, void (*init)() = nullptr) {
    return rt::ModuleEntry{name, init, &terminateModule<State>, &rt::emptyModule<State>};
}
}  // namespace

// ProcessRunMacrosState has no terminate() and holds only integers, so it takes the plain entry.
const rt::ModuleEntry kProcessRunMacrosEntry = rt::moduleEntry<ProcessRunMacrosState>("ProcessRunMacros");

const rt::ModuleEntry kBallDeburrModuleEntry = keepingObjects<BallDeburrModuleState>("BallDeburrModule");

const rt::ModuleEntry kBallSideChamferModuleEntry = keepingObjects<BallSideChamferModuleState>("BallSideChamferModule");

// Gives the arrays fresh dynamic ones with the same element types as their member initialisers;
// scalars and objects are not touched.
void SemitopChamferModuleInit() {
    auto& s = rt::moduleState<SemitopChamferModuleState>();
    s.semitopAnchorPoints = Array::dynamic(VarType::Double);
    s.semitopNcPoints = Array::dynamic(VarType::Double);
    s.semitopPlacedProjectedOutline = Array::dynamic(VarType::Double);
    s.semitopPlacedTiltedOutline = Array::dynamic(VarType::Double);
    s.semitopToolOutline = Array::dynamic(VarType::Variant);
    s.semitopToolOutlineTilted = Array::dynamic(VarType::Variant);
    s.semitopToolOutlineProjected = Array::dynamic(VarType::Variant);
}

const rt::ModuleEntry kSemitopChamferModuleEntry =
    keepingObjects<SemitopChamferModuleState>("SemitopChamferModule", SemitopChamferModuleInit);

}  // namespace hxk::ball_semitop
