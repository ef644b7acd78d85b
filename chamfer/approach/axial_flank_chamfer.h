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
#include "chamfer/approach/space_fit.h"
#include "platform/value/variant.h"

namespace hxk::approach::axial {

// What the flank and root-side modules share on wsChamferZ and its two result sheets.

// The blocks of one side: first columns of the NC table on wsChamferZCoords (c), of the
// gear-frame path (d) and of the contact-circle series (e) on wsChamferZData, and the
// series numbers of chart "グラフ 1" on wsChamferZCoords (NC path, circles) and on
// wsChamferZ (gear-frame path, turned circles).
struct AxialBlocks {
    std::int32_t tableColumn, gearPathColumn, circleColumn;
    std::int32_t tablePathSeries, tableCircleSeries, sheetPathSeries, sheetCircleSeries;
};

// The three NC axis sets.
bool isKnownAxisSet(const std::string& axisSet);

// Length of the base tangent from its touching point to the diameter d (mm).
double tangentLength(double d, double rb);

// The station angle theta (degrees from the tooth-space centre line) of the base tangent
// of length L: the roll angle a + inv a = L / rb plus half the base space width.
double stationAngle(const geometry::InvoluteGear& gear, double L, double rb);

// The one row (0 To 0, 0 To 3) of 999999 that a path builder answers when it stops.
Variant stoppedPath();

// Whether the inclined tip (inclination p, degrees) touches at the depth of every row
// (column 3 holds the depth negated). If not: the message, the abort flag set.
bool touchesAtEveryStation(ChamferStepState& s, double p, const Array& points);

// Whether the inclined tip (inclination p, degrees) keeps to the tooth space at every
// station, its sections from the face down placed about the tool's axis and turned by the
// station angle into the space frame: rows before firstRightRow work the left flank of the
// space, the others the right one. If not: the tip cell of the tool column is refused
// (`root` what it must hold where the tip reached below the space's root limit), the abort
// flag set.
bool cutterKeepsToSpace(ChamferStepState& s, double p, const Array& points, const ToothSpace& space,
                        std::int32_t firstRightRow, std::int16_t toolColumn, const char* root);

// The NC table of the stations (theta, x, y, Z) in the axis set; an unknown set gives zeros.
Array toNcAxes(const Array& points, const std::string& axisSet, double tilt, const tools::CutterTip& tip);

// Per NC row 37 points of the contact ellipse about the tool centre, in the NC frame and
// turned by C into the gear frame, an empty row between ellipses: (1 To m, 1 To 4).
Variant contactCircleSeries(const Array& table, double tilt, const tools::CutterTip& tip);

// Writes a side's table, tool inclination (90 - tilt), gear-frame path and circle series
// and points the four series at them, a few rows past the data.
void writeResults(const AxialBlocks& b, const Array& table, const Array& gearPath, const Array& circles,
                  double tilt);
// Empties a side's blocks and points its series at short empty ranges; the done mark is
// the caller's. With screenUpdatingFirst screen updating is switched off at the start.
void clearResults(const AxialBlocks& b, bool screenUpdatingFirst);
// Shows and selects wsStoredData, then selects wsChamferZ again.
void reselectProcessSheet();

}  // namespace hxk::approach::axial

namespace hxk::approach::axial_flank {

extern const ChamferStepBinding kSteps;

// The request for one flank ("L" or "R"); nothing on the sheets changes unless every
// check and the path succeed.
void computeAxialFlankChamfer(Variant& flank);
// Empties the flank's results and its done mark.
void clearAxialFlankResults(Variant& flank);
// Reads the flank's inputs of the tool column into the module and checks them.
void checkAxialFlankInputs(std::int16_t& toolColumn);
// The stations (0 To n, 0 To 3), or the stopped row after a message.
Variant buildAxialFlankPath();
// The NC table of the stations: "L" in reverse order, "R" with C and the first linear
// coordinate negated, zeros for any other flank.
Variant transformAxialPathToNcAxes(Variant& flank, Variant& points);
Variant buildFlankContactCircleSeries(Variant& table);
void writeAxialFlankResults(Variant& flank, Variant& table, Variant& gearPath, Variant& series);

// The module's versions of the common steps (export bodies).
void markProcessDone(Variant& flank);
void clearProcessDoneMark(Variant& flank);
void readGearData();
void readCutterTipData(std::int16_t& toolColumn);
Variant rotatePathToGearFrame(Array& path);

}  // namespace hxk::approach::axial_flank
