// InvoluteGear: the model of one involute cylindrical gear, spur or helical.
//
// It holds the seven inputs that describe the gear (number of teeth, normal module,
// normal pressure angle, helix angle and a tooth-thickness measure given as a kind, a
// value and a ball diameter or span count) and derives on request everything the
// system needs of the gear: transverse and base geometry, the normal profile-shift
// coefficient xn from whichever measure it holds, measurements over balls and over
// teeth, tooth thicknesses, and the point tables of the tooth outline the charts draw.
//
// Units: lengths in mm; angles stored in degrees (the helix angle signed, its sign the
// hand), turned into radians as a * PI / 180 with the program constant PI; members whose
// names end in Rad, and the base helix and transverse pressure angles, answer radians,
// those ending in Deg degrees. Everything is in the transverse section unless a name
// says normal. The formulas are those of the involute helical gear as in ISO 21771.
//
// No derived value is stored: each member recomputes its whole chain from the fields,
// so a later setter changes every later result. A setter stores its value unchanged.
//
// Errors: a zero divisor or a negative radicand raises a runtime error
// (platform/value/arith.h) that ends the member. A measure kind outside the five known
// texts shows a message box and runs the end operation, which stops the whole run
// (hxk::rt::endProgram throws hxk::EndProgram).
//
// The members have the shapes of their exported entries (arguments by reference,
// Variant results where the entry answers a Variant), so an entry calls its member
// directly; the library's own code calls them as ordinary members.
#pragma once

#include <cstdint>
#include <string>

#include "platform/value/object.h"
#include "platform/value/variant.h"

namespace hxk::geometry {

// The measure kinds of ThicknessMethod, compared exactly.
inline constexpr const char* kNormalShiftKind = "歯直転位係数";       // InputValue = xn
inline constexpr const char* kTransverseShiftKind = "軸直転位係数";   // InputValue = xt
inline constexpr const char* kOverBallKind = "OBD";                  // M over balls of BallDiameter
inline constexpr const char* kSpanKind = "ﾏﾀｷﾞ歯厚";                  // W over BallDiameter teeth
inline constexpr const char* kArcThicknessKind = "ﾋﾟｯﾁ円上円弧歯厚";  // transverse arc thickness on d

class InvoluteGear : public Object {
public:
    InvoluteGear() = default;
    ~InvoluteGear() override = default;

    // --- Fields -------------------------------------------------------------------
    double NormalPressureAngle() const { return normalPressureAngle_; }   // degrees
    void setNormalPressureAngle(double v) { normalPressureAngle_ = v; }
    double HelixAngle() const { return helixAngle_; }                     // degrees, signed
    void setHelixAngle(double v) { helixAngle_ = v; }
    double NormalModule() const { return normalModule_; }                 // mm
    void setNormalModule(double v) { normalModule_ = v; }
    double InputValue() const { return inputValue_; }                     // by the measure kind
    void setInputValue(double v) { inputValue_ = v; }
    double BallDiameter() const { return ballDiameter_; }                 // mm, or the span count k
    void setBallDiameter(double v) { ballDiameter_ = v; }
    Variant ThicknessMethod() const { return Variant(thicknessMethod_); } // the text
    void setThicknessMethod(const Variant& v);                            // converted to text
    double TeethCount() const { return teethCount_; }                     // a Double, not rounded
    void setTeethCount(double v) { teethCount_ = v; }

    // --- Transverse and base geometry -----------------------------------------------
    double NormalPressureAngleRad() const;
    double HelixAngleRad() const;
    double TransversePressureAngle() const;     // alpha_t, radians
    double TransversePressureAngleDeg() const;
    double TransverseModule() const;            // mt = mn / cos beta
    double PitchDiameter() const;               // d = z mt
    double BaseDiameter() const;                // db = d cos alpha_t
    double BaseHelixAngle() const;              // beta_b, radians, sign of beta
    double BaseHelixAngleDeg() const;
    double Lead() const;                        // PI d / tan beta, signed; 0 for a spur gear

    // The involute and its inverse (radians), as involute() / inverseInvolute() but with
    // the model's own start value of the iteration.
    Variant Involute(double& x) const;
    Variant InverseInvolute(double& q) const;

    // On the coaxial cylinder of the same base cylinder where the normal pressure angle
    // is alphaX (degrees): the helix angle there (degrees, a magnitude) and the normal
    // module there (mm).
    Variant helixAngleAtPressureAngle(double& alphaX) const;
    Variant normalModuleAtPressureAngle(double& alphaX) const;

    // A length in the transverse section to the normal section of the base helix, and back.
    double toBaseNormal(double& p) const;
    double fromBaseNormal(double& p) const;

    // --- Tooth-thickness measures and profile shift ----------------------------------
    // xn from the measure kind; an unknown kind shows its message and ends the run.
    double NormalProfileShift() const;
    double TransverseProfileShift() const;                 // xt = xn cos beta
    Variant OverBallDistance(double& dp) const;            // M over two balls (mm)
    Variant OverBallDistanceDiametral(double& dp) const;   // M, balls diametrically opposite
    Variant ballContactDiameter(double& dp) const;         // diameter where the ball touches
    Variant SpanOverTeeth(std::int16_t& k) const;          // Wk (mm)
    double IdealSpanTeethCount() const;                    // k to span, not rounded
    Variant toothThicknessAngle(double& dy) const;         // transverse arc thickness on dy (mm)
    double baseHalfToothAngle() const;                     // space width on the base circle, radians
    double baseHalfToothAngleDeg() const;
    Variant baseHalfToothAngleFor(Variant& theta) const;   // xn whose space width is theta degrees
    Variant toothThicknessAngleB(Variant& L) const;        // space width through the ball centre, deg
    double radialFromShift(double& p) const;               // flank offset for a shift change p (mm)
    double profileShiftFromRadial(double& q) const;        // its inverse

    // --- Point tables (Variant holding a 2-D Variant array of Doubles, mm) -------------
    // Gear centre at the origin, y up, the tooth space centred on the positive y axis.
    Variant circlePoints(double& D) const;          // rows 0..270 (1 a degree), cols 0..1
    Variant toothCentreLines(double& D) const;      // rows 0..4, row 2 empty, cols 0..1
    // The two flanks of the space of base-circle width theta (degrees) out to diameter D:
    // rows 1..2n+1, cols 1..2 (x, y); rows 1..n right flank, n+1 empty, then the left.
    Variant involuteFlankPoints(double& D, double& theta) const;
    // A diameter out to which involuteFlankPoints holds its flanks in its table (a point a
    // 0.2 degree of roll angle, 49999 points a flank), a step of the roll short of it: mm.
    double largestFlankDiameter() const;
    Variant toothProfilePointsA(double& dp) const;  // ball outline, rows 0..120, cols 0..1
    Variant toothProfilePointsB(double& dp) const;  // the same with diameter dp cos beta_b

private:
    // The coaxial cylinder where the normal pressure angle is a given one.
    struct PressureAngleCylinder {
        double baseDiameterPerTooth;    // db / z, mm
        double helix;                   // its helix angle, radians, never negative
        double transversePressureAngle; // radians
    };
    PressureAngleCylinder cylinderAtPressureAngle(double alphaX) const;

    // The whole state, in this order.
    double normalPressureAngle_ = 0.0;
    double helixAngle_ = 0.0;
    double normalModule_ = 0.0;
    double inputValue_ = 0.0;
    double ballDiameter_ = 0.0;
    std::string thicknessMethod_;
    double teethCount_ = 0.0;
};

}  // namespace hxk::geometry
