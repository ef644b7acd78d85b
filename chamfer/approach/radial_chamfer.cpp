// RadialChamferModule.
#include "chamfer/approach/radial_chamfer.h"

#include "chamfer/approach/module_state.h"
#include "shell/document_registry.h"

namespace hxk::approach::radial {

namespace {
RadialChamferModuleState& state() { return rt::moduleState<RadialChamferModuleState>(); }
}  // namespace

const ChamferStepBinding kSteps{"H9", "H10", true, shell::kWsChamferX, ToolBlockKind::EndMillWithTip, 29,
                                shell::kWsChamferXData, 0.0, false};

void markProcessDone(Variant& flank) { approach::markProcessDone(kSteps, flankText(flank)); }
void clearProcessDoneMark(Variant& flank) { approach::clearProcessDoneMark(kSteps, flankText(flank)); }
void readGearData() { approach::readGearData(kSteps, state().steps); }
void readCutterTipData(std::int16_t& toolColumn) { approach::readCutterTipData(kSteps, state().steps, toolColumn); }
void checkEndMillShape(double& tipRadius, double& tipWidth, double& taperAngle, double& edgeLength,
                       double& holderLevel, double& shoulderAngle, double& shankDiameter, double& holderDiameter) {
    approach::checkEndMillShape(state().steps, tipRadius, tipWidth, taperAngle, edgeLength, holderLevel,
                                shoulderAngle, shankDiameter, holderDiameter);
}
void rotateProfilePoints(std::int16_t& sourceColumn, std::int16_t& targetColumn, double& angle) {
    approach::rotateProfilePoints(kSteps, sourceColumn, targetColumn, angle);
}

}  // namespace hxk::approach::radial
