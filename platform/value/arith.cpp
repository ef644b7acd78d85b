// The operators and numeric functions of the macro language on Variants; the kinds of the
// results follow the language's rules for Variants (see arith.h).
#include "platform/value/arith.h"

#include "platform/value/convert.h"
#include "platform/value/date.h"

namespace hxk {
namespace {

// A numeric operand: its rank decides the kind of the result.
enum class Rank { Integer, Long, Double, Date };

struct Operand {
    Rank rank;
    double value;
};

// The numeric reading of an operand that is not Null.
Operand operand(const Variant& v) {
    switch (v.kind()) {
        case VarType::Empty: return {Rank::Integer, 0.0};
        case VarType::Boolean: return {Rank::Integer, v.booleanValue() ? -1.0 : 0.0};
        case VarType::Integer: return {Rank::Integer, static_cast<double>(v.integerValue())};
        case VarType::Long: return {Rank::Long, static_cast<double>(v.longValue())};
        case VarType::Double: return {Rank::Double, v.doubleValue()};
        case VarType::Date: return {Rank::Date, v.dateValue()};
        case VarType::String: return {Rank::Double, toDouble(v)};
        default: raise(kErrTypeMismatch);
    }
}

Rank wider(Rank a, Rank b) { return static_cast<int>(a) > static_cast<int>(b) ? a : b; }

// A whole-number result in the narrowest of Integer, Long and Double from `rank` up.
Variant wholeResult(double r, Rank rank) {
    if (rank == Rank::Integer && r >= -32768.0 && r <= 32767.0)
        return Variant(static_cast<std::int16_t>(r));
    if (r >= -2147483648.0 && r <= 2147483647.0) return Variant(static_cast<std::int32_t>(r));
    return Variant(r);
}

// A Double that is not finite raises overflow as it becomes the Variant.
Variant doubleResult(double r) { return Variant(r); }

Variant result(double r, Rank rank) {
    switch (rank) {
        case Rank::Integer: case Rank::Long: return wholeResult(r, rank);
        case Rank::Double: return doubleResult(r);
        default: return Variant::date(checkDateRange(r));
    }
}

// The rank of a whole-number operand of \ and Mod, and its value rounded to a Long.
Operand wholeOperand(const Variant& v) {
    Operand o = operand(v);
    if (o.rank != Rank::Integer) {
        o.rank = Rank::Long;
        o.value = static_cast<double>(toLong(Variant(o.value)));
    }
    return o;
}

}  // namespace

double vbRound(double x, int digits) {
    if (digits < 0) raise(kErrInvalidCall);
    if (digits == 0) return roundHalfEven(x);
    if (digits > 22) return x;
    double scale = 1.0;
    for (int i = 0; i < digits; ++i) scale *= 10.0;  // exact up to 10^22
    double y = x * scale;
    if (!(std::fabs(y) < 4503599627370496.0)) return x;  // 2^52: no fraction left to round
    return roundHalfEven(y) / scale;
}

Variant add(const Variant& a, const Variant& b) {
    if (a.isNull() || b.isNull()) return Variant::null();
    if (a.isString() && b.isString()) return Variant(a.stringValue() + b.stringValue());
    if (a.isString() && b.isEmpty()) return a;
    if (b.isString() && a.isEmpty()) return b;
    Operand x = operand(a), y = operand(b);
    return result(x.value + y.value, wider(x.rank, y.rank));
}

Variant subtract(const Variant& a, const Variant& b) {
    if (a.isNull() || b.isNull()) return Variant::null();
    Operand x = operand(a), y = operand(b);
    if (x.rank == Rank::Date && y.rank == Rank::Date) return doubleResult(x.value - y.value);
    return result(x.value - y.value, wider(x.rank, y.rank));
}

Variant multiply(const Variant& a, const Variant& b) {
    if (a.isNull() || b.isNull()) return Variant::null();
    Operand x = operand(a), y = operand(b);
    Rank r = wider(x.rank, y.rank);
    return result(x.value * y.value, r == Rank::Date ? Rank::Double : r);
}

Variant divide(const Variant& a, const Variant& b) {
    if (a.isNull() || b.isNull()) return Variant::null();
    return doubleResult(divide(operand(a).value, operand(b).value));
}

Variant intDivide(const Variant& a, const Variant& b) {
    if (a.isNull() || b.isNull()) return Variant::null();
    Operand x = wholeOperand(a), y = wholeOperand(b);
    if (y.value == 0.0) raise(kErrDivisionByZero);
    double q = std::trunc(x.value / y.value);  // exact: both are 32-bit whole numbers
    Rank r = wider(x.rank, y.rank);
    if (r == Rank::Long && q > 2147483647.0) raise(kErrOverflow);
    return wholeResult(q, r);
}

Variant modulo(const Variant& a, const Variant& b) {
    if (a.isNull() || b.isNull()) return Variant::null();
    Operand x = wholeOperand(a), y = wholeOperand(b);
    if (y.value == 0.0) raise(kErrDivisionByZero);
    double m = std::fmod(x.value, y.value);  // exact; takes the sign of the dividend
    return wholeResult(m, wider(x.rank, y.rank));
}

Variant power(const Variant& a, const Variant& b) {
    if (a.isNull() || b.isNull()) return Variant::null();
    return Variant(vbPow(operand(a).value, operand(b).value));
}

Variant negate(const Variant& a) {
    if (a.isNull()) return a;
    Operand x = operand(a);
    return result(-x.value, x.rank);
}

Variant concat(const Variant& a, const Variant& b) {
    if (a.isNull() && b.isNull()) return a;
    std::string s = a.isNull() ? std::string() : toText(a);
    s += b.isNull() ? std::string() : toText(b);
    return Variant(std::move(s));
}

int compare(const Variant& a, const Variant& b, CompareAs mode) {
    if (a.isNull() || b.isNull()) raise(kErrInvalidNull);
    auto texts = [](const std::string& x, const std::string& y) {
        int c = x.compare(y);  // char_traits<char> compares as unsigned bytes
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    };
    bool sa = a.isString(), sb = b.isString();
    if (sa && sb) return texts(a.stringValue(), b.stringValue());
    if (sa && b.isEmpty()) return texts(a.stringValue(), std::string());
    if (sb && a.isEmpty()) return texts(std::string(), b.stringValue());
    if ((sa || sb) && mode == CompareAs::Variants) {
        operand(sa ? b : a);  // an error value or an object still raises
        return sa ? 1 : -1;
    }
    double x = operand(a).value, y = operand(b).value;
    return x < y ? -1 : (x > y ? 1 : 0);
}

Variant vbAbs(const Variant& v) {
    if (v.isNull()) return v;
    Operand x = operand(v);
    return result(std::fabs(x.value), x.rank);
}

Variant vbInt(const Variant& v) {
    if (v.isNull()) return v;
    Operand x = operand(v);
    return result(std::floor(x.value), x.rank);
}

Variant vbFix(const Variant& v) {
    if (v.isNull()) return v;
    Operand x = operand(v);
    return result(std::trunc(x.value), x.rank);
}

Variant vbRound(const Variant& v, int digits) {
    if (v.isNull()) return v;
    Operand x = operand(v);
    return result(vbRound(x.value, digits), x.rank);
}

std::int32_t rgb(const Variant& red, const Variant& green, const Variant& blue) {
    auto component = [](const Variant& c) -> std::int32_t {
        std::int16_t n = toInteger(c);
        if (n < 0) raise(kErrInvalidCall);
        return n > 255 ? 255 : n;
    };
    return component(red) + 256 * component(green) + 65536 * component(blue);
}

}  // namespace hxk
