// The tool path of one process row and its summary, for the NC program writer.
#include "nc/planning/process_path_assembly.h"

#include "nc/planning/module_state.h"
#include "platform/host/dictionary.h"

namespace hxk::planning {

void analyzeProcessPath(std::int16_t row, const Array& processTable, Array& path, Object* summary,
                        std::int16_t& abortFlag) {
    auto& s = rt::moduleState<ProcessPathAssemblyState>();
    s.pathError = 0;
    loadProcessPaths(row, processTable);
    // A refused table is not joined: its message is the row's only one.
    if (s.pathError != -1) assembleProcessPath(row, processTable);
    if (s.pathError == -1) abortFlag = -1;
    fillPathSummary(summary);
    path = s.joinedPath;
}

void fillPathSummary(Object* summary) {
    Ref<host::Dictionary> d = host::as<host::Dictionary>(summary);
    const auto& s = rt::moduleState<ProcessPathAssemblyState>();
    d->RemoveAll();
    d->Add(Variant("theta"), Variant(s.pathTilt));
    d->Add(Variant("minR"), Variant(s.pathMinRadius));
    d->Add(Variant("zMaxL"), Variant(s.pathZMaxLeft));
    d->Add(Variant("zMaxR"), Variant(s.pathZMaxRight));
}

}  // namespace hxk::planning
