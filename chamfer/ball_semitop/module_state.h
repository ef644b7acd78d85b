// Module-level state of the ball end-mill chamfer, deburring and semi-top tip chamfer
// modules, as start-up, shut-down and the global reset see it. Lengths in mm, angles in
// degrees.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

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
    Ref<geometry::InvoluteGear> deburrGear;
    std::shared_ptr<tools::ToolShape> deburrTool;
    std::int16_t deburrAbort = 0;
    double deburrToolTilt = 0;
    std::string deburrAxisSet;
    double deburrOverlap = 0;
    double deburrDepth = 0;
    double deburrStartDiameter = 0;
    double deburrPitch = 0;
    double deburrFilletDiameter = 0;
    std::string deburrProcessText;    // row 15, kept only
    double deburrOutsideDiameter = 0;  // wsGearInput C13, kept only
    // Shut-down: the numbers and texts; the gear and the tool stay.
    void terminate() {
        rt::emptyVariables(deburrAbort, deburrToolTilt, deburrAxisSet, deburrOverlap, deburrDepth, deburrStartDiameter,
                           deburrPitch, deburrFilletDiameter, deburrProcessText, deburrOutsideDiameter);
    }
    void empty() {
        terminate();
        rt::emptyVariables(deburrGear, deburrTool);
    }
};
extern const rt::ModuleEntry kBallDeburrModuleEntry;

struct BallSideChamferModuleState {
    std::int16_t ballChamferAbort = 0;
    Ref<geometry::InvoluteGear> ballChamferGear;
    double ballChamferOutsideDiameter = 0;
    std::shared_ptr<tools::ToolShape> ballChamferTool;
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
        rt::emptyVariables(ballChamferAbort, ballChamferOutsideDiameter, ballChamferTilt, ballChamferAxisSet,
                           ballChamferAmountAtTip, ballChamferAmountAtStart, ballChamferStartDiameter,
                           ballChamferAngle, ballChamferApproach, ballChamferOverrun, ballChamferPitch,
                           ballChamferSide, ballChamferHand);
    }
    void empty() {
        terminate();
        rt::emptyVariables(ballChamferGear, ballChamferTool);
    }
};
extern const rt::ModuleEntry kBallSideChamferModuleEntry;

struct SemitopChamferModuleState {
    Ref<geometry::InvoluteGear> semitopGear;
    std::shared_ptr<tools::HobModel> semitopHob;
    std::shared_ptr<tools::ToolShape> semitopTool;
    std::int16_t semitopAbortFlag = 0;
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
        rt::emptyVariables(semitopAbortFlag, semitopOutsideDiameter, semitopGeneratingDiameter,
                           semitopChamferPressureAngle, semitopUsedLength, semitopFlankAllowance, semitopRootDiameter,
                           semitopChamferAngleOffset, semitopToolHelixAngle, semitopAnchorPoints, semitopNcPoints,
                           semitopPlacedProjectedOutline, semitopPlacedTiltedOutline, semitopToolOutline,
                           semitopToolOutlineTilted, semitopToolOutlineProjected, semitopRow, semitopColumn);
    }
    void empty() {
        terminate();
        rt::emptyVariables(semitopGear, semitopHob, semitopTool);
    }
};
void SemitopChamferModuleInit();
extern const rt::ModuleEntry kSemitopChamferModuleEntry;

}  // namespace hxk::ball_semitop
