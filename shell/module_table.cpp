// The program's module order. Only modules with state appear; the others' initialisers
// and terminators are empty. The order is the one start-up and shut-down have always
// used: NcProgramCreation, ProcessPathAssembly, NcMacroWriter, RadialChamfer and
// SemitopChamfer are the modules whose initialisers do something, in that order.
#include "shell/module_table.h"

#include "chamfer/approach/module_state.h"
#include "chamfer/ball_semitop/module_state.h"
#include "data/jobs/module_state.h"
#include "data/settings/module_state.h"
#include "nc/planning/module_state.h"
#include "nc/writer/module_state.h"
#include "platform/abi/frames.h"
#include "sheets/input/module_state.h"
#include "sheets/process/module_state.h"
#include "shell/menu_sheet_state.h"

namespace hxk::shell {

namespace {
const rt::ModuleEntry* const kModules[] = {
    &settings::kDbCoreEntry,
    &input::kHobGenerationSheetEntry,
    &writer::kNcFileExportEntry,
    &planning::kNcProgramCreationEntry,
    &planning::kProcessPathAssemblyEntry,
    &writer::kNcMacroWriterEntry,
    &process::kwsChamferBallEntry,
    &process::kwsChamferXEntry,
    &input::kGearHobSheetEntry,
    &kMenuSheetEntry,
    &jobs::kTqzDataListModuleEntry,
    &jobs::kJobDataListModuleEntry,
    &jobs::kJobDataSaveModuleEntry,
    &ball_semitop::kProcessRunMacrosEntry,
    &ball_semitop::kBallDeburrModuleEntry,
    &ball_semitop::kBallSideChamferModuleEntry,
    &approach::kRadialChamferModuleEntry,
    &approach::kAxialFlankChamferModuleEntry,
    &approach::kAxialRootChamferModuleEntry,
    &ball_semitop::kSemitopChamferModuleEntry,
    &input::kHobDataSheetEntry,
};

std::vector<rt::ModuleEntry> copyTable() {
    std::vector<rt::ModuleEntry> rows;
    for (const rt::ModuleEntry* m : kModules) rows.push_back(*m);
    return rows;
}

// The end operation's reset is this table's; registered when the library loads.
struct RegisterGlobalReset {
    RegisterGlobalReset() { abi::setGlobalReset(&resetAllModuleState); }
} g_registerGlobalReset;
}  // namespace

std::span<const rt::ModuleEntry> moduleTable() {
    static const auto* rows = new std::vector<rt::ModuleEntry>(copyTable());  // never destroyed
    return *rows;
}

void runModuleInitialisers() {
    for (const rt::ModuleEntry& m : moduleTable())
        if (m.init) m.init();
}

void runModuleTerminators() {
    for (const rt::ModuleEntry& m : moduleTable())
        if (m.term) m.term();
}

void resetAllModuleState() {
    for (const rt::ModuleEntry& m : moduleTable())
        if (m.reset) m.reset();
}

}  // namespace hxk::shell
