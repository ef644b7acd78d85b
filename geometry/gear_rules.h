// The rules that a gear's numbers must meet for the involute gear they describe to exist.
// The gear sheet names the cell of the first rule that fails; a worksheet function that
// reads the same cells answers #VALUE! for it instead of raising on the way.
//
// Units as the gear sheet holds them: lengths in mm, angles in degrees.
#pragma once

#include "geometry/involute_gear.h"

namespace hxk::geometry {

// The largest reference diameter z mn / cos(beta) of a gear: the outside radius of any
// gear about it stays within what a coordinate of the NC program holds (+-99999.999).
inline constexpr double kLargestPitchDiameter = 199999.998;

// The most teeth of a gear: the NC program's header writes the count as a word.
inline constexpr double kMostTeeth = 99999;

// A whole number of teeth above 0.
bool teethCountExists(double z);
// A normal module above 0.
bool normalModuleExists(double mn);
// A normal pressure angle strictly between 0 and 90 degrees.
bool pressureAngleExists(double an);
// A helix angle from 0 up to (not including) 90 degrees: its sign would contradict the
// hand, which has its own cell on the process sheets.
bool helixAngleExists(double beta);
// The reference diameter of the gear is at most kLargestPitchDiameter.
bool pitchDiameterFits(double z, double mn, double beta);
// All of the rules above, and at most kMostTeeth teeth.
bool involuteGearExists(double z, double mn, double an, double beta);

// The ball or span that the gear's measure uses: a ball diameter above 0 for "OBD", a
// whole number of teeth spanned from 1 to below z for "ﾏﾀｷﾞ歯厚"; any other kind uses none.
bool measureAidExists(const InvoluteGear& g);
// The gear's measure gives it teeth: the measure converts to a profile shift, and the
// tooth on the base circle is wider than 0. A kind the gear does
// not know is left to the gear's own message. Needs a gear that exists and its measure aid.
bool measureGivesTooth(const InvoluteGear& g);
// The tooth space of a gear whose measure gives it teeth is open on the diameter D above
// its base circle: the tooth there is narrower than the circular pitch.
bool spaceOpensAt(const InvoluteGear& g, double D);

}  // namespace hxk::geometry
