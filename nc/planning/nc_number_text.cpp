// NC number texts and the signed helix lead.
#include "nc/planning/nc_number_text.h"

#include <cmath>

#include "platform/value/arith.h"
#include "platform/value/convert.h"
#include "platform/value/elementary.h"
#include "platform/value/format.h"
#include "shell/program_constants.h"

namespace hxk::planning {

namespace {
// The pattern gives exactly three decimals; dropping at most two zeros leaves one.
std::string withoutTrailingZeros(std::string t) {
    for (int i = 0; i < 2; ++i)
        if (!t.empty() && t.back() == '0') t.pop_back();
    return t;
}

std::string thousandths(double x) { return vbFormat(Variant(x), "0.000"); }
}  // namespace

bool fitsNcWord(double x) { return std::isfinite(x) && fitsNcWord(thousandths(x)); }

bool fitsNcWord(const std::string& numberText) {
    std::size_t digits = 0;
    for (char c : numberText) {
        if (c >= '0' && c <= '9') ++digits;
        else if (c != '-' && c != '.') return false;
    }
    return digits <= kLargestNcWordDigits;
}

std::string formatNcNumber(double x) { return withoutTrailingZeros(thousandths(x)); }

std::string formatSignedNcNumber(double x) {
    return withoutTrailingZeros(x >= 0 ? "+" + thousandths(x) : thousandths(x));
}

std::string signPrefix(double x) { return x >= 0 ? "" : "-"; }

std::string signWord(double x) { return x >= 0 ? "+" : "-"; }

Variant signedHelixLead(double a, double b, double angle, const Variant& hand) {
    const std::string handText = toText(hand);
    // A spur gear has no finite lead.
    if (angle == 0) return Variant("∞");
    // The cell of the lead shows #VALUE! for a gear whose lead no Double holds (a module
    // typed far beyond any gear), as for any other gear cell it cannot compute from.
    if (!std::isfinite(PI * a * b / std::sin(angle * PI / 180))) return Variant::error(kErrorValue);
    const double lead = divide(PI * a * b, vbSin(angle * PI / 180));
    return Variant(handText == "RH" ? -lead : lead);
}

}  // namespace hxk::planning
