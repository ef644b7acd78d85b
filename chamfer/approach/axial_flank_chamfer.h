// AxialFlankChamferModule: the chamfer of the edge between one tooth flank ("L" or "R")
// and the gear's end face, cut by an end mill whose tip approaches along the gear axis.
//
// A request reads the gear and the flank's column of wsChamferZ (C for "L", E for "R"),
// builds stations along the involute from the root-side start diameter out past the
// outside diameter (at most 201), turns them into the flank's NC axis set, and writes the
// coordinate table on wsChamferZCoords, the chart data on wsChamferZData, the chart series
// and the done mark (wsNcProgram H6 / H8).
//
// Frame of the stations: transverse plane, origin on the gear axis, turned by the station
// angle theta (degrees, from the tooth-space centre line) so that the base-circle tangent
// through the station touches the base circle at (0, rb); x along that tangent, y = rb.
// Lengths in mm.
#pragma once

#include <cstdint>
#include <string>

#include "chamfer/approach/chamfer_steps.h"
#include "platform/value/variant.h"

namespace hxk::approach::axial_flank {

extern const ChamferStepBinding kSteps;

// The module's versions of the common steps (export bodies).
void markProcessDone(Variant& flank);
void clearProcessDoneMark(Variant& flank);
void readGearData();
void readCutterTipData(std::int16_t& toolColumn);
Variant rotatePathToGearFrame(Array& path);

}  // namespace hxk::approach::axial_flank
