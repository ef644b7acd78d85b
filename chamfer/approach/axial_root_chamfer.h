// AxialRootChamferModule: the axial-approach chamfer along the root side of one tooth
// space, in one pass: from the left flank's start diameter down to the root, across it
// and up the right flank to its start diameter (at most 202 stations).
//
// It is the twin of AxialFlankChamferModule on the same sheets: column D of wsChamferZ,
// the middle blocks of wsChamferZCoords (F:I) and wsChamferZData (D:E, M:P), the done mark
// wsNcProgram H7. Frame and units as there.
#pragma once

#include <cstdint>
#include <string>

#include "chamfer/approach/chamfer_steps.h"
#include "platform/value/variant.h"

namespace hxk::approach::axial_root {

extern const ChamferStepBinding kSteps;

// The module's versions of the common steps (export bodies); the flank is taken and ignored.
void markProcessDone(Variant& flank);
void clearProcessDoneMark(Variant& flank);
void readGearData();
void readCutterTipData(std::int16_t& toolColumn);
Variant rotatePathToGearFrame(Array& path);

// The request; nothing on the sheets changes unless every check and the path succeed.
void computeAxialRootChamfer();
// Empties the root side's results and H7.
void clearAxialRootResults();
// Reads the root-side inputs (the tool column is always 4) and checks them.
void checkAxialRootInputs(std::int16_t& toolColumn);
// Rows 0 to nL + nR + 1: the left part from the left start station to the root point, the
// right part from the root point to the mirrored right start station; or the stopped row.
Variant buildAxialRootPath();
Variant transformAxialRootPathToNcAxes(Variant& points);
Variant buildRootContactCircleSeries(Variant& table);
void writeAxialRootResults(Variant& table, Variant& gearPath, Variant& series);

}  // namespace hxk::approach::axial_root
