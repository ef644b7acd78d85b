// Module-level state of the flank chamfer modules by axial and radial approach, as
// start-up, shut-down and the global reset see it: each module's gear, tool and abort flag
// (the common steps' part), its inputs as the last request read them, and the radial
// module's result arrays, which its chart drawer reads after a computation.
#pragma once

#include <cstdint>
#include <string>

#include "chamfer/approach/chamfer_steps.h"
#include "platform/runtime/module_state.h"
#include "platform/value/array.h"
#include "platform/value/variant.h"

namespace hxk::approach {

struct AxialFlankChamferModuleState {
    ChamferStepState steps;  // axialFlankGear, axialFlankOuterDiameter (C13 + 1), axialFlankTip, axialFlankAbort
    double axialFlankTilt = 0;
    std::string axialFlankAxisSet;
    double axialFlankAmountAtTip = 0;
    double axialFlankDepthAtTip = 0;
    double axialFlankAmountAtStart = 0;
    double axialFlankDepthAtStart = 0;
    double axialFlankStartDiameter = 0;
    double axialFlankPitch = 0;
    std::int16_t axialFlankToolColumn = 0;  // the tool column of the last check
    void empty() {
        steps.empty();
        terminate();
    }
    // The terminator: inputs and the flag, the model objects stay.
    void terminate() {
        rt::emptyVariables(axialFlankTilt, axialFlankAxisSet, axialFlankAmountAtTip, axialFlankDepthAtTip,
                           axialFlankAmountAtStart, axialFlankDepthAtStart, axialFlankStartDiameter,
                           axialFlankPitch, axialFlankToolColumn, steps.outsideDiameter, steps.abort);
    }
};
void AxialFlankChamferModuleTerm();
extern const rt::ModuleEntry kAxialFlankChamferModuleEntry;

struct AxialRootChamferModuleState {
    ChamferStepState steps;  // axialRootGear, axialRootOutsideDiameter, axialRootRootDiameter, axialRootTip, axialRootAbort
    double axialRootTilt = 0;
    std::string axialRootAxisSet;
    double axialRootAmountLeft = 0, axialRootAmountCentre = 0, axialRootAmountRight = 0;
    double axialRootDepthLeft = 0, axialRootDepthCentre = 0, axialRootDepthRight = 0;
    double axialRootStartDiameterLeft = 0, axialRootStartDiameterRight = 0;
    double axialRootPitch = 0;
    double axialRootEndAngleLeft = 0, axialRootEndAngleRight = 0;
    void empty() {
        steps.empty();
        terminate();
    }
    void terminate() {
        rt::emptyVariables(axialRootTilt, axialRootAxisSet, axialRootAmountLeft, axialRootAmountCentre,
                           axialRootAmountRight, axialRootDepthLeft, axialRootDepthCentre, axialRootDepthRight,
                           axialRootStartDiameterLeft, axialRootStartDiameterRight, axialRootPitch,
                           axialRootEndAngleLeft, axialRootEndAngleRight, steps.outsideDiameter,
                           steps.rootDiameter, steps.abort);
    }
};
void AxialRootChamferModuleTerm();
extern const rt::ModuleEntry kAxialRootChamferModuleEntry;

struct RadialChamferModuleState {
    ChamferStepState steps;  // radialChamferGear, radialOutsideDiameter, radialChamferTool, radialChamferCutterTip, radialChamferAbort
    // Inputs of the flank's column (see checkRadialChamferInputs for the conversions).
    double radialToolTilt = 0;
    double radialPitch = 0;  // radians
    double radialStartRadius = 0;
    double radialApproachStartZ = 0;
    double radialApproachOffset = 0;
    double radialApproachStartC = 0;
    double radialFlankEndZ = 0;
    double radialFlankStartZ = 0;
    double radialDepthAtEnd = 0;
    double radialDepthAtStart = 0;
    double radialFlankEndC = 0;
    double radialFlankStartC = 0;
    double radialTipRadius = 0;
    double radialApproachZStep = 0;
    std::int16_t radialFlankColumn = 0;  // the column the last check read, for the cells the path refuses
    std::int32_t radialApproachCount = 0;
    std::int32_t radialFlankCount = 0;
    // The result arrays of the last computation.
    Array radialPathPoints = Array::dynamic(VarType::Double);
    Array radialToolCircles = Array::dynamic(VarType::Variant);
    Array radialSectionAtPoints = Array::dynamic(VarType::Variant);
    Array radialSectionAtSteps = Array::dynamic(VarType::Variant);
    Array radialToolOutline = Array::dynamic(VarType::Variant);
    Array radialToolOutlineTilted = Array::dynamic(VarType::Variant);
    Array radialToolOutlineAboutTip = Array::dynamic(VarType::Variant);
    Array radialApproachSilhouettes = Array::dynamic(VarType::Variant);
    Array radialChamferSilhouettes = Array::dynamic(VarType::Variant);
    Array radialCoordTable = Array::dynamic(VarType::Double);
    void empty() {
        steps.empty();
        terminate();
    }
    void terminate() {
        rt::emptyVariables(radialToolTilt, radialPitch, radialStartRadius, radialApproachStartZ,
                           radialApproachOffset, radialApproachStartC, radialFlankEndZ, radialFlankStartZ,
                           radialDepthAtEnd, radialDepthAtStart, radialFlankEndC, radialFlankStartC,
                           radialTipRadius, radialApproachZStep, radialFlankColumn, radialApproachCount, radialFlankCount,
                           steps.outsideDiameter, steps.abort, radialPathPoints, radialToolCircles,
                           radialSectionAtPoints, radialSectionAtSteps, radialToolOutline,
                           radialToolOutlineTilted, radialToolOutlineAboutTip, radialApproachSilhouettes,
                           radialChamferSilhouettes, radialCoordTable);
    }
};
void RadialChamferModuleInit();
void RadialChamferModuleTerm();
extern const rt::ModuleEntry kRadialChamferModuleEntry;

}  // namespace hxk::approach
