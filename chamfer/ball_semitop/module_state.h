// Module-level state of the ball end-mill chamfer, deburring and semi-top tip chamfer
// modules, as start-up, shut-down and the global reset see it. Lengths in mm, angles in
// degrees.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "chamfer/approach/chamfer_steps.h"
#include "geometry/involute_gear.h"
#include "platform/runtime/module_state.h"
#include "platform/value/variant.h"
#include "tools/hob_model.h"
#include "tools/tool_shape.h"

namespace hxk::ball_semitop {

// ProcessRunMacros: the tool column of the last run, the result of the last tool-data
// check, and the three further arguments of the semi-top run.
struct ProcessRunMacrosState {
    std::int16_t toolColumn = 0;
    std::int16_t toolInputMissing = 0;
    std::int16_t semitopTableColumn = 0;  // the semitopRunArgs, in their order
    std::int16_t semitopCoordColumn = 0;
    std::int16_t semitopOrientation = 0;
    void empty() { rt::emptyVariables(toolColumn, toolInputMissing, semitopTableColumn, semitopCoordColumn, semitopOrientation); }
};
extern const rt::ModuleEntry kProcessRunMacrosEntry;

struct BallDeburrModuleState {
    // deburrGear, deburrTool, deburrAbort and the kept C13 value: the common steps' state.
    approach::ChamferStepState steps;
    double deburrToolTilt = 0;
    std::string deburrAxisSet;
    double deburrOverlap = 0;
    double deburrDepth = 0;
    double deburrStartDiameter = 0;
    double deburrPitch = 0;
    double deburrFilletDiameter = 0;
    std::string deburrProcessText;  // row 15, kept only
    // Shut-down: the numbers and texts; the gear and the tool stay.
    void terminate() {
        rt::emptyVariables(steps.abort, steps.outsideDiameter, deburrToolTilt, deburrAxisSet, deburrOverlap,
                           deburrDepth, deburrStartDiameter, deburrPitch, deburrFilletDiameter, deburrProcessText);
    }
    void empty() {
        terminate();
        steps.empty();
    }
};
extern const rt::ModuleEntry kBallDeburrModuleEntry;

struct BallSideChamferModuleState {
    // ballChamferAbort, ballChamferGear, ballChamferOutsideDiameter, ballChamferTool.
    approach::ChamferStepState steps;
    double ballChamferTilt = 0;
    std::string ballChamferAxisSet;
    double ballChamferAmountAtTip = 0;
    double ballChamferAmountAtStart = 0;
    double ballChamferStartDiameter = 0;
    double ballChamferAngle = 0;
    double ballChamferApproach = 0;
    double ballChamferOverrun = 0;
    double ballChamferPitch = 0;
    std::string ballChamferSide;
    std::string ballChamferHand;  // C3 as read
    void terminate() {
        rt::emptyVariables(steps.abort, steps.outsideDiameter, ballChamferTilt, ballChamferAxisSet,
                           ballChamferAmountAtTip, ballChamferAmountAtStart, ballChamferStartDiameter,
                           ballChamferAngle, ballChamferApproach, ballChamferOverrun, ballChamferPitch,
                           ballChamferSide, ballChamferHand);
    }
    void empty() {
        terminate();
        steps.empty();
    }
};
extern const rt::ModuleEntry kBallSideChamferModuleEntry;

struct SemitopChamferModuleState {
    Ref<geometry::InvoluteGear> semitopGear;
    std::shared_ptr<tools::HobModel> semitopHob;
    // semitopTool and semitopAbortFlag: the common steps' state.
    approach::ChamferStepState steps;
    double semitopOutsideDiameter = 0;
    double semitopGeneratingDiameter = 0;
    double semitopChamferPressureAngle = 0;
    double semitopUsedLength = 0;
    double semitopFlankAllowance = 0;
    double semitopRootDiameter = 0;
    double semitopChamferAngleOffset = 0;
    double semitopToolHelixAngle = 0;
    Array semitopAnchorPoints = Array::dynamic(VarType::Double);
    Array semitopNcPoints = Array::dynamic(VarType::Double);
    Array semitopPlacedProjectedOutline = Array::dynamic(VarType::Double);
    Array semitopPlacedTiltedOutline = Array::dynamic(VarType::Double);
    Array semitopToolOutline = Array::dynamic(VarType::Variant);
    Array semitopToolOutlineTilted = Array::dynamic(VarType::Variant);
    Array semitopToolOutlineProjected = Array::dynamic(VarType::Variant);
    std::int32_t semitopRow = 0;  // the array builders' loop counters
    std::int32_t semitopColumn = 0;
    void terminate() {
        rt::emptyVariables(steps.abort, semitopOutsideDiameter, semitopGeneratingDiameter,
                           semitopChamferPressureAngle, semitopUsedLength, semitopFlankAllowance, semitopRootDiameter,
                           semitopChamferAngleOffset, semitopToolHelixAngle, semitopAnchorPoints, semitopNcPoints,
                           semitopPlacedProjectedOutline, semitopPlacedTiltedOutline, semitopToolOutline,
                           semitopToolOutlineTilted, semitopToolOutlineProjected, semitopRow, semitopColumn);
    }
    void empty() {
        terminate();
        rt::emptyVariables(semitopGear, semitopHob);
        steps.empty();
    }
};
void SemitopChamferModuleInit();
extern const rt::ModuleEntry kSemitopChamferModuleEntry;

}  // namespace hxk::ball_semitop
