// A copy of the library with one export of its own that answers the create-NC request's
// state, for tests that check what the request built: [process table, abort flag,
// end-face text].
#include "nc/planning/module_state.h"
#include "platform/abi/export_define.h"

namespace probe {

hxk::Variant creationState() noexcept {
    try {
        const auto& s = hxk::rt::moduleState<hxk::planning::NcProgramCreationState>();
        hxk::Array a = hxk::Array::dynamic(hxk::VarType::Variant, {{0, 2}});
        a.set({0}, hxk::Variant(s.processTable));
        a.set({1}, hxk::Variant(s.ncAbortFlag));
        a.set({2}, hxk::Variant(s.endFaceText));
        return hxk::Variant(a);
    } catch (...) {
        return hxk::Variant();
    }
}

}  // namespace probe

HXK_ENTRY_FUNCTION(probe::creationState, fxplanningstate, _fxplanningstate, 0)
