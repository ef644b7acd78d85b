// Conversions between kinds, with the macro language's rounding and error rules.
#include "platform/value/convert.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "platform/value/date.h"

namespace hxk {

double roundHalfEven(double x) {
    double r = std::round(x);  // halves away from zero
    if (std::fabs(x - std::trunc(x)) == 0.5) r = 2.0 * std::round(x / 2.0);
    return r;
}

bool parseNumber(const std::string& text, double& out) {
    std::size_t b = text.find_first_not_of(" \t");
    std::size_t e = text.find_last_not_of(" \t");
    if (b == std::string::npos) return false;
    std::string s = text.substr(b, e - b + 1);
    if (s.size() > 2 && s[0] == '&' && (s[1] == 'H' || s[1] == 'h')) {
        unsigned long long v = 0;
        auto [end, ec] = std::from_chars(s.data() + 2, s.data() + s.size(), v, 16);
        if (ec != std::errc() || end != s.data() + s.size() || v > 0xFFFFFFFFull) return false;
        // &H literals are 16- or 32-bit two's complement values.
        out = v <= 0xFFFF ? static_cast<double>(static_cast<std::int16_t>(v))
                          : static_cast<double>(static_cast<std::int32_t>(v));
        return true;
    }
    bool negative = s[0] == '-';
    std::size_t start = (s[0] == '-' || s[0] == '+') ? 1 : 0;
    // A number starts with a digit or "."; from_chars would also take "inf" and "nan".
    if (start >= s.size() || !(std::isdigit(static_cast<unsigned char>(s[start])) || s[start] == '.'))
        return false;
    double v = 0.0;
    auto [end, ec] = std::from_chars(s.data() + start, s.data() + s.size(), v, std::chars_format::general);
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return false;
    out = negative ? -v : v;
    return true;
}

double toDouble(const Variant& v) {
    switch (v.kind()) {
        case VarType::Empty: return 0.0;
        case VarType::Null: raise(kErrInvalidNull);
        case VarType::Integer: return v.integerValue();
        case VarType::Long: return v.longValue();
        case VarType::Double: return v.doubleValue();
        case VarType::Date: return v.dateValue();
        case VarType::Boolean: return v.booleanValue() ? -1.0 : 0.0;
        case VarType::String: {
            double d;
            if (!parseNumber(v.stringValue(), d)) raise(kErrTypeMismatch);
            return d;
        }
        default: raise(kErrTypeMismatch);
    }
}

namespace {
template <class Int>
Int toWhole(const Variant& v) {
    double r = roundHalfEven(toDouble(v));
    if (!(r >= std::numeric_limits<Int>::min() && r <= std::numeric_limits<Int>::max()))
        raise(kErrOverflow);
    return static_cast<Int>(r);
}
}  // namespace

std::int16_t toInteger(const Variant& v) { return toWhole<std::int16_t>(v); }
std::int32_t toLong(const Variant& v) { return toWhole<std::int32_t>(v); }

bool toBool(const Variant& v) {
    if (v.isBoolean()) return v.booleanValue();
    if (v.isString()) {
        std::string s = v.stringValue();
        for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (s == "true") return true;
        if (s == "false") return false;
    }
    return toDouble(v) != 0.0;
}

DecimalDigits decimalDigits(double x, int significant) {
    if (!std::isfinite(x)) raise(kErrOverflow);
    DecimalDigits d{std::signbit(x) && x != 0.0, std::string(), 0};
    if (x == 0.0) {
        d.digits = "0";
        return d;
    }
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::scientific,
                                   significant - 1);
    (void)ec;
    std::string s(buf, end);  // d.ddde+XX
    std::size_t ep = s.find('e');
    for (std::size_t i = 0; i < ep; ++i)
        if (s[i] != '.') d.digits += s[i];
    d.exponent = std::atoi(s.c_str() + ep + 1);
    return d;
}

std::string doubleToText(double x) {
    if (x == 0.0) return "0";
    DecimalDigits d = decimalDigits(x, 15);
    std::size_t last = d.digits.find_last_not_of('0');
    std::string digits = d.digits.substr(0, last + 1);
    std::string s = d.negative ? "-" : "";
    if (d.exponent >= 15 || d.exponent < -5) {
        s += digits.substr(0, 1);
        if (digits.size() > 1) s += "." + digits.substr(1);
        char ex[16];
        std::snprintf(ex, sizeof ex, "E%c%02d", d.exponent < 0 ? '-' : '+', std::abs(d.exponent));
        return s + ex;
    }
    if (d.exponent < 0) return s + "0." + std::string(static_cast<std::size_t>(-d.exponent - 1), '0') + digits;
    std::size_t whole = static_cast<std::size_t>(d.exponent) + 1;
    if (digits.size() <= whole) return s + digits + std::string(whole - digits.size(), '0');
    return s + digits.substr(0, whole) + "." + digits.substr(whole);
}

std::string toText(const Variant& v) {
    switch (v.kind()) {
        case VarType::Empty: return std::string();
        case VarType::Null: raise(kErrInvalidNull);
        case VarType::Integer: return std::to_string(v.integerValue());
        case VarType::Long: return std::to_string(v.longValue());
        case VarType::Double: return doubleToText(v.doubleValue());
        case VarType::Boolean: return v.booleanValue() ? "True" : "False";
        case VarType::String: return v.stringValue();
        case VarType::Date: return dateToText(v.dateValue());
        case VarType::Error: return "Error " + std::to_string(v.errorCode());
        default: raise(kErrTypeMismatch);
    }
}

double toDate(const Variant& v) {
    if (v.isDate()) return v.dateValue();
    if (v.isString()) {
        double serial;
        if (parseDate(v.stringValue(), serial)) return serial;
    }
    return checkDateRange(toDouble(v));
}

Variant convertTo(VarType kind, const Variant& v) {
    switch (kind) {
        case VarType::Integer: return Variant(toInteger(v));
        case VarType::Long: return Variant(toLong(v));
        // A Double is kept as it is: it was checked where it was made, or a host handed it in.
        case VarType::Double: return v.kind() == VarType::Double ? v : Variant(toDouble(v));
        case VarType::Boolean: return Variant(toBool(v));
        case VarType::String: return Variant(toText(v));
        case VarType::Date: return Variant::date(toDate(v));
        default: return v;
    }
}

}  // namespace hxk
