// AxialRootChamferModule.
#include "chamfer/approach/axial_root_chamfer.h"

#include "chamfer/approach/module_state.h"
#include "shell/document_registry.h"

namespace hxk::approach::axial_root {

namespace {
AxialRootChamferModuleState& state() { return rt::moduleState<AxialRootChamferModuleState>(); }
}  // namespace

const ChamferStepBinding kSteps{"H7", "H7", false, shell::kWsChamferZ, ToolBlockKind::CutterTip, 32, 0, 0.0, true};

void markProcessDone(Variant& flank) { approach::markProcessDone(kSteps, flankText(flank)); }
void clearProcessDoneMark(Variant& flank) { approach::clearProcessDoneMark(kSteps, flankText(flank)); }
void readGearData() { approach::readGearData(kSteps, state().steps); }
void readCutterTipData(std::int16_t& toolColumn) { approach::readCutterTipData(kSteps, state().steps, toolColumn); }
Variant rotatePathToGearFrame(Array& path) { return approach::rotatePathToGearFrame(path); }

}  // namespace hxk::approach::axial_root
