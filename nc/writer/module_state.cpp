// Module-level state of the NC program writer and file export modules.
#include "nc/writer/module_state.h"

namespace hxk::writer {

const rt::ModuleEntry kNcFileExportEntry = rt::moduleEntry<NcFileExportState>("NcFileExport");

void NcMacroWriterInit() {
    NcMacroWriterState& s = writerState();
    s.macroVariableNames = Array::fixed(VarType::String, {{0, 30}});
    s.processPath = Array::dynamic(VarType::Variant);
}

const rt::ModuleEntry kNcMacroWriterEntry = rt::moduleEntry<NcMacroWriterState>("NcMacroWriter", NcMacroWriterInit);

}  // namespace hxk::writer
