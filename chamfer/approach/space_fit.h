// Whether a cutter keeps to the tooth space it works in: at every station of its path no
// point of it may lie inside the tooth across the space (past the other flank) or nearer
// the gear axis than the root circle. Touching the flank it chamfers is its work and is not
// judged.
//
// Frame of the space: the transverse plane, origin on the gear axis, y along the space's
// centre line; the flank the cutter works lies on the side `ownSide` of the centre line
// (-1: x < 0, +1: x > 0), the other flank is its mirror image. The other flank is judged
// where it is an involute, from the base circle to the outside diameter: below the base
// circle the space ends in the fillets, which the hob shapes, and the root circle bounds
// it there. A helical gear's space turns about the axis with the depth below the end face
// by the lead, as the radial section view turns the profile (against the hand "RH"); a
// frame that mirrors the space turns it the other way. Lengths in mm.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "chamfer/approach/chamfer_steps.h"
#include "tools/cutter_tip.h"
#include "tools/tool_support.h"

namespace hxk::approach {

// Half the last decimal of the program's coordinates (mm): a cutter that reaches past a
// bound by less than this is on it.
inline constexpr double kFitPrecision = 0.0005;

class ToothSpace {
public:
    enum class Reach { None, OtherFlank, BelowRoot };
    // rootLimitDiameter: no point of the cutter nearer the axis than half of it (0: the
    // root is not judged); hand: the process sheet's helix hand; mirrored: the frame is the
    // mirror image of the gear's.
    ToothSpace(const geometry::InvoluteGear& gear, double outsideDiameter, double rootLimitDiameter,
               const std::string& hand, bool mirrored);
    // Where the point, in the plane `depth` below the end face, lies when the cutter works
    // the flank on ownSide.
    Reach reach(tools::PlanePoint p, double depth, int ownSide) const;

private:
    double rb_, ra_, halfSpace_, rootLimit_;
    double twist_;  // turn of the space per mm of depth, radians
};

// A point of a section of the cutter: across and w of the inclined frame, and the depth
// of its plane below the end face.
struct SectionPoint {
    double across, w, depth;
};

// The sections of the tip inclined by p (degrees, as the tool-tip members take it) in
// planes from the level faceLevel (the end face's level in the inclined frame) down to the
// tip's lowest point; none where the face lies below the tip. The tip's width must have
// passed its check.
std::vector<SectionPoint> sectionsBelowFace(const tools::CutterTip& tip, double p, double faceLevel);

// The root diameter of the gear sheet (wsGearInput S11), or 0 where it holds no positive
// number (the hob generation has not been drawn): the root is then not judged.
double gearSheetRootDiameter();

// What a tool cell must hold where the cutter reached below the root circle.
inline constexpr const char* kAboveRootCircle = "歯底円の内側に届かない値";

// A place of the cutter on its path: its axis (x, y) in the space frame before the path
// turns it by `turn` radians about the gear axis, the end face's level in the inclined frame
// of the tip, and the side of the flank it works there (see ToothSpace::reach).
struct CutterStation {
    double x, y, turn, faceLevel;
    int ownSide;
};

// Whether the tip inclined by p (degrees) keeps to the space at every station, its
// sections from the face down placed about the station's axis. If not: the cell that sets
// the tip's width is refused (the tip width where one is typed, else the tip radius, which
// stands in radiusRow of the column), `root` what it must hold where the tip reached below
// the space's root limit, and the abort flag set.
bool tipKeepsToSpace(ChamferStepState& s, host::Worksheet& sheet, std::int32_t radiusRow, std::int32_t column,
                     const ToothSpace& space, const tools::CutterTip& tip, double p,
                     const std::vector<CutterStation>& stations, const char* root);

}  // namespace hxk::approach
