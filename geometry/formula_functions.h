// Small calculators that the workbook's cell formulas call as worksheet functions: the
// root of a quadratic, the crossing of two lines or segments, the angle at which a line
// meets a circle, the size and angle of a chamfer on the acute and the obtuse side of a
// helical flank, and the word of an NC block that follows an address letter.
//
// Each has the shape of its export: numbers as Doubles by reference, texts as Variants by
// reference (converted to text inside and compared exactly, case and width counting,
// nothing trimmed); the result a Variant (a Double, a text, or Empty when a mode or side
// text matches none of its cases). An error raised inside is left to the caller's frame,
// which answers #VALUE! in a cell.
//
// Units: lengths in mm, angles in degrees where a name or comment says so; lineCircleAngle
// answers radians. For the chamfers, bd is the helix angle on the cylinder of diameter d,
// atan(PI d / L) with L the signed lead of the gear (helixLead), 0 for a spur gear.
#pragma once

#include <cstdint>
#include <string>

#include "platform/value/variant.h"

namespace hxk::host {
class Application;
}

namespace hxk::geometry {

// Marks a missing crossing in segmentIntersection.
inline constexpr double kNoIntersection = 9999999;

// (-b + sqrt(b^2 - 4ac)) / 2a for sign "plus", (-b - sqrt(..)) / 2a for "minus", Empty for
// any other text. Raises for a negative discriminant and for a = 0.
Variant quadraticRoot(double& a, double& b, double& c, Variant& sign);

// The crossing of the line through P1 and P2 with the line through P3 and P4, each point
// given y first. Mode "X" / "Y": its coordinates on the infinite lines; "onX" / "onY" the
// same when the segments cross or touch, kNoIntersection otherwise; Empty for any other
// mode. Two vertical lines give kNoIntersection; parallel oblique lines raise.
Variant segmentIntersection(double& y1, double& x1, double& y2, double& x2, double& y3,
                            double& x3, double& y4, double& x4, Variant& mode);

// The polar angle (radians, from the +y axis toward +x when the point is above the centre)
// of the crossing with the smaller x of the line through (x1, y1), (x2, y2) and the circle
// of radius r about the origin. Raises for a vertical line and when the line misses.
Variant lineCircleAngle(double& r, Variant& x1, Variant& y1, Variant& x2, Variant& y2);

// A chamfer on the tooth end given by its legs w (across) and h (along the axis): on the
// acute side ("左歯面（鋭角）", "右歯面（鋭角）") the helix takes h tan bd from w, on the
// obtuse side ("左歯面（鈍角）", "右歯面（鈍角）") adds it; any other side counts as a spur
// flank. Quantity "面取量" gives its size, "角度" its angle (degrees); other texts Empty.
Variant flankChamferMeasure(double& z, double& mn, double& beta, double& d, double& w, double& h,
                            Variant& side, Variant& quantity);
// The leg h for which the chamfer with the leg w has the angle psi (degrees). Acute sides
// as above and "鋭角", "左歯面", "右歯面"; obtuse sides as above and "鈍角"; Empty otherwise.
Variant flankSideChamferValue(double& z, double& mn, double& beta, double& d, double& psi,
                              double& w, Variant& side);
// The divisor of that leg, tan(helix angle on d) + tan psi on an acute side and
// tan psi - tan(helix angle on d) on an obtuse one: the chamfer meets the flank only where
// it is positive.
double flankSideChamferDivisor(double& z, double& mn, double& beta, double d, double psi, bool acute);
// The length h / cos psi of that chamfer's face; 0 for a side outside both lists.
Variant flankSideChamferLength(double& z, double& mn, double& beta, double& d, double& psi,
                               double& w, Variant& side);

// The number after the address character in an NC block text, comments in parentheses
// skipped. Mode "value" / "string": the last such word, as text. Mode "G0123": the last G
// word's value when it is 0 to 3 (a Double), else the empty text; two or more such words
// show the message "位置決めのGコードが重複しています". Any other mode is a number: "skip"
// when the first word of the address has that value, else Empty. The empty text when no
// word follows the address.
Variant extractNcWord(Variant& text, Variant& address, Variant& mode);
Variant extractNcWordValue(Variant& text, Variant& address);  // mode "value"
Variant extractNcWordText(Variant& text, Variant& address);   // mode "string"
// Evaluates extractNcWordValue("P891", "P") and drops it.
void extractNcWordTest();

// --- On the host's sheets ---------------------------------------------------------------
// The last row of the run of rows, from r0 downward, in which the n cells from column c0
// of the sheet of that tab name hold anything (counted by the host's CountA); r0 - 1 when
// row r0 is empty. The row counter is 16-bit: a run past row 32767 raises overflow. A
// missing sheet raises the host's error.
std::int16_t lastFilledRowOn(host::Application& app, const std::string& sheetName,
                             std::int16_t r0, std::int16_t c0, std::int16_t n);
// The credit block placed by cell on the sheet of that tab name: the credit line in
// (r, c), right-aligned and locked; the label in (r + 1, c - 2), right-aligned and locked;
// the link text in (r + 1, c - 1) to (r + 1, c), merged, centred, unlocked and made a
// hyperlink. The protection and the hyperlink are the active sheet's, which is expected to
// be that sheet: it is unprotected before each of the three groups and protected at the end.
void stampFooterOn(host::Application& app, const std::string& sheetName, std::int16_t c,
                   std::int16_t r, const std::string& credit, const std::string& label,
                   const std::string& link);

// The export bodies on the application of the running workbook (workbook_entries.cpp).
Variant lastFilledRow(Variant& sheetName, std::int16_t& r0, std::int16_t& c0, std::int16_t& n);
void stampFooter(Variant& sheetName, std::int16_t& c, std::int16_t& r);

}  // namespace hxk::geometry
