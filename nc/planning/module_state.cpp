// Module-level state of the NC process planning modules: initialisers and module entries.
#include "nc/planning/module_state.h"

namespace hxk::planning {

void NcProgramCreationInit() {
    auto& s = rt::moduleState<NcProgramCreationState>();
    s.processTable = Array::dynamic(VarType::Variant);
    s.processNameTable = Array::fixed(VarType::String, {{1, 6}, {0, 3}});
    s.endFaceText.clear();
    s.ncAbortFlag = 0;
}

const rt::ModuleEntry kNcProgramCreationEntry =
    rt::moduleEntry<NcProgramCreationState>("NcProgramCreation", NcProgramCreationInit);

void ProcessPathAssemblyInit() {
    auto& s = rt::moduleState<ProcessPathAssemblyState>();
    s = ProcessPathAssemblyState();
}

const rt::ModuleEntry kProcessPathAssemblyEntry =
    rt::moduleEntry<ProcessPathAssemblyState>("ProcessPathAssembly", ProcessPathAssemblyInit);

}  // namespace hxk::planning
