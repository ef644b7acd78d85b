// HobModel: the hob (rack cutter) that generated the gear, by its basic rack tooth in the
// normal section, with an optional tip chamfer blade near the hob's tooth root and an
// optional protuberance near its tooth tip. It validates a hob entry, draws the hob tooth
// and the hob at work (placed, rolled through its generating positions, and the envelope
// they cut), and answers what the hob makes of a gear: generated root and form diameters,
// undercut, the diameter where the chamfer begins, the chamfered tooth's thickness, and
// the chamfer blade height for a wanted chamfer start.
//
// Rack frame: the tooth stands on its tip; heights are measured from the tooth tip line
// towards the hob body; the tooth is symmetric about its centre line. Gear frame: origin
// at the gear centre, y along the centre line of the tooth space that the hob tooth of
// position 0 cuts. Lengths in the unit of the module (mm); angles in degrees except the
// members ending in Rad and the flank angle argument of generatedFlankPointX (radians);
// degrees become radians with the program constant PI. The flags are the exact texts
// "あり" (with) and "なし" (without); any other text is a third state.
//
// The members have the shapes of their exports: arguments passed by reference are taken
// as references and only read, property lets are the setters. An invalid protuberance
// angle in the outline ends the whole run (message box, then hxk::EndProgram).
#pragma once

#include <string>

#include "platform/value/variant.h"

namespace hxk::tools {

// The flag texts of ProtuberanceFlag and ChamferFlag.
inline constexpr const char* kFlagWith = "あり";
inline constexpr const char* kFlagWithout = "なし";

class HobModel {
public:
    // Properties: stored and returned unchanged, without any check.
    double Addendum() const { return addendum_; }  // tip to the reference line
    void setAddendum(double v) { addendum_ = v; }
    double WholeDepth() const { return wholeDepth_; }  // tip to the bottom land
    void setWholeDepth(double v) { wholeDepth_ = v; }
    double PressureAngle() const { return pressureAngle_; }  // main flank
    void setPressureAngle(double v) { pressureAngle_ = v; }
    double ChamferAngle() const { return chamferAngle_; }  // chamfer flank
    void setChamferAngle(double v) { chamferAngle_ = v; }
    double ChamferHeight() const { return chamferHeight_; }  // where the chamfer flank begins
    void setChamferHeight(double v) { chamferHeight_ = v; }
    double Module() const { return module_; }  // normal module
    void setModule(double v) { module_ = v; }
    double TipRadius() const { return tipRadius_; }
    void setTipRadius(double v) { tipRadius_ = v; }
    double ProtuberanceAmount() const { return protuberanceAmount_; }  // normal to the main flank
    void setProtuberanceAmount(double v) { protuberanceAmount_ = v; }
    double ProtuberanceAngle() const { return protuberanceAngle_; }  // from the main flank
    void setProtuberanceAngle(double v) { protuberanceAngle_ = v; }
    double ProtuberanceHeight() const { return protuberanceHeight_; }  // where the main flank begins
    void setProtuberanceHeight(double v) { protuberanceHeight_ = v; }
    Variant ProtuberanceFlag() const { return Variant(protuberanceFlag_); }
    void setProtuberanceFlag(const Variant& v);
    Variant ChamferFlag() const { return Variant(chamferFlag_); }
    void setChamferFlag(const Variant& v);
    double ToothThickness() const { return toothThickness_; }  // on the reference line
    void setToothThickness(double v) { toothThickness_ = v; }

    // Derived rack quantities, recomputed from the fields at every call.
    double PressureAngleRad() const;
    double ChamferAngleRad() const;
    double ProtuberanceAngleRad() const;
    double halfPitch() const;
    // Height above the tip of the datum line, where the tooth is halfPitch thick.
    double datumAddendum() const;
    // Height above the tip where a tip corner arc meets a flank of PressureAngle.
    double tipRadiusHeight() const;
    // Height over which the protuberance flank runs out to its amount (0 without one).
    double protuberanceRise() const;
    // Width of the tooth at its tip line, the corners taken sharp.
    double tipLandWidth() const;
    double maxTipRadius() const;
    // Half the bottom land between two teeth; negative when there is none.
    double toothBottomHalfWidth() const;

    // Switches off the parts the flags exclude, checks the entry, shows one box for each
    // failed check and then "描画を中止します。"; True (-1) when a check failed.
    VbBool validateHob();

    // Root diameter that the hob generates on the gear.
    double generatedRootDiameter(double& teethCount, double& helixAngle, double& profileShift) const;
    // The hob tooth with the whole bottom land on each side: rows 0..2N+13, columns 0..1
    // (x, y), N the arc points of one tip corner for arcStep degrees. Switches off the
    // excluded parts as validateHob does; an invalid protuberance angle ends the run.
    Variant hobOutline(double& arcStep);
    // The outline in the gear's transverse section with the profile shift.
    Variant hobOutlinePlaced(double& arcStep, double& helixAngle, double& profileShift);
    // The placed outline at every generating position, blocks separated by Empty rows.
    Variant hobOutlineAtRoot(double& arcStep, double& teethCount, double& helixAngle,
                             double& profileShift, double& advanceNumerator, double& advanceDenominator);
    // The tooth space that those positions cut, both sides: rows 1..2C+3, columns 1..2.
    // Raises overflow when the trace does not reach the space's centre line within the
    // 32767 points its counters hold.
    Variant generatingEnvelope(double& arcStep, double& teethCount, double& helixAngle,
                               double& profileShift, double& advanceNumerator, double& advanceDenominator);
    // How the trace of the tooth space ended: on the space's centre line; below every hob
    // position (no position reaches the height the trace came down to, so the positions
    // generate no tooth space there: its last point then has x = -999.999); or at the bound
    // of its counters.
    enum class TraceEnd { CentreLine, NoHobPosition, Bound };
    // The same table, and how its trace ended; Empty at the bound.
    Variant tracedEnvelope(double arcStep, double teethCount, double helixAngle, double profileShift,
                           double advanceNumerator, double advanceDenominator, TraceEnd& end);
    // The number K of generating positions on each side of position 0 (before its
    // conversion to the 16-bit count that the rolled table takes).
    double generatingPositions(double teethCount, double helixAngle, double profileShift, double advanceNumerator,
                               double advanceDenominator) const;

    // Diameter where the generated involute begins.
    double formDiameter(double& teethCount, double& helixAngle, double& profileShift) const;
    // "あり" when the hob undercuts the gear, else "なし".
    Variant undercutFlag(double& teethCount, double& helixAngle, double& profileShift) const;
    // Tangential coordinate, in the gear frame, of the point at diameter D of the flank
    // that a hob flank of transverse angle a (radians) through the chamfer blade's start
    // corner generates; d_a the base diameter of that flank, d and d_f the pitch and
    // root diameters, W the hob tooth's width at the blade's start height.
    Variant generatedFlankPointX(double& D, double& a, double& d_a, double& d, double& d_f, double& W) const;
    // Diameter where the profile cut by the chamfer flank meets the involute; 999999 when
    // the two do not cross, or when no crossing is found within the step bound.
    double chamferStartDiameter(double& teethCount, double& helixAngle, double& profileShift) const;
    // Transverse circular thickness on diameter D of the tooth the chamfer flank generated.
    double chamferAmountAt(double& teethCount, double& helixAngle, double& profileShift, double& D) const;
    // Chamfer blade height at which the chamfer starts on diameter D. Raises invalid
    // procedure call when no blade height reaches D within the step bound.
    double hobSolveForDiameter(double& teethCount, double& helixAngle, double& profileShift, double& D) const;

private:
    // The transverse quantities of a gear that this hob generates.
    struct GearSection;
    GearSection sectionFor(double teethCount, double helixAngle, double profileShift) const;
    // The contact point at diameter D of a hob flank (see generatedFlankPointX).
    struct FlankContact;
    FlankContact flankContact(double D, double a, double d_a, double d, double d_f, double W) const;
    // Steps 1 and 2 of validateHob; answers whether the protuberance angle is invalid.
    bool normaliseSwitchedOffParts();
    Array outlineRows(double arcStep);
    Array placedRows(double arcStep, double helixAngle, double profileShift);
    Array rolledRows(double arcStep, double teethCount, double helixAngle, double profileShift,
                     double advanceNumerator, double advanceDenominator);

    double addendum_ = 0;
    double wholeDepth_ = 0;
    double pressureAngle_ = 0;
    double chamferAngle_ = 0;
    double chamferHeight_ = 0;
    double module_ = 0;
    double tipRadius_ = 0;
    double protuberanceAmount_ = 0;
    double protuberanceAngle_ = 0;
    double protuberanceHeight_ = 0;
    std::string protuberanceFlag_;
    std::string chamferFlag_;
    double toothThickness_ = 0;
};

}  // namespace hxk::tools
