// AxialFlankChamferModule.
#include "chamfer/approach/axial_flank_chamfer.h"

#include "chamfer/approach/module_state.h"
#include "shell/document_registry.h"

namespace hxk::approach::axial_flank {

namespace {
AxialFlankChamferModuleState& state() { return rt::moduleState<AxialFlankChamferModuleState>(); }
}  // namespace

const ChamferStepBinding kSteps{"H6", "H8", true, shell::kWsChamferZ, ToolBlockKind::CutterTip, 32, 0, 1.0, false};

void markProcessDone(Variant& flank) { approach::markProcessDone(kSteps, flankText(flank)); }
void clearProcessDoneMark(Variant& flank) { approach::clearProcessDoneMark(kSteps, flankText(flank)); }
void readGearData() { approach::readGearData(kSteps, state().steps); }
void readCutterTipData(std::int16_t& toolColumn) { approach::readCutterTipData(kSteps, state().steps, toolColumn); }
Variant rotatePathToGearFrame(Array& path) { return approach::rotatePathToGearFrame(path); }

}  // namespace hxk::approach::axial_flank
