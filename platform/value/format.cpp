// Formatting numbers and dates by a pattern. A number goes through its 15-digit decimal
// text (decimalDigits), so that the rounding is decimal, as the host's is, and both builds
// give the same text.
#include "platform/value/format.h"

#include <cctype>
#include <vector>

#include "platform/value/convert.h"
#include "platform/value/date.h"
#include "platform/value/errors.h"

namespace hxk {
namespace {

// The pattern split at ";" outside quotes and escapes.
std::vector<std::string> sections(const std::string& pattern) {
    std::vector<std::string> out(1);
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        if (c == '"') {
            std::size_t e = pattern.find('"', i + 1);
            if (e == std::string::npos) e = pattern.size() - 1;
            out.back().append(pattern, i, e - i + 1);
            i = e;
        } else if (c == '\\' && i + 1 < pattern.size()) {
            out.back().append(pattern, i, 2);
            ++i;
        } else if (c == ';') {
            out.emplace_back();
        } else {
            out.back() += c;
        }
    }
    return out;
}

// Calls literal(text) for quoted and escaped text and token(c) for every other character.
template <class Literal, class Token>
void scan(const std::string& section, Literal literal, Token token) {
    for (std::size_t i = 0; i < section.size(); ++i) {
        char c = section[i];
        if (c == '"') {
            std::size_t e = section.find('"', i + 1);
            if (e == std::string::npos) e = section.size();
            literal(section.substr(i + 1, e - i - 1));
            i = e;
        } else if (c == '\\' && i + 1 < section.size()) {
            literal(section.substr(i + 1, 1));
            ++i;
        } else {
            token(i);
        }
    }
}

bool isDatePattern(const std::string& section) {
    bool digits = false, dateLetters = false;
    scan(section, [](const std::string&) {}, [&](std::size_t i) {
        char c = static_cast<char>(std::tolower(static_cast<unsigned char>(section[i])));
        if (c == '0' || c == '#') digits = true;
        if (c == 'y' || c == 'm' || c == 'd' || c == 'h' || c == 'n' || c == 's') dateLetters = true;
    });
    return dateLetters && !digits;
}

struct NumberPattern {
    std::string prefix, suffix;
    int integerZeros = 0;           // "0" placeholders before the point
    bool point = false;
    std::string decimals;           // the placeholders after the point, in order
    bool grouping = false;
    bool percent = false;
};

NumberPattern parseNumberPattern(const std::string& section) {
    NumberPattern p;
    bool inDigits = false, seenDigit = false;
    scan(section,
         [&](const std::string& text) { (seenDigit ? p.suffix : p.prefix) += text; },
         [&](std::size_t i) {
             char c = section[i];
             bool placeholder = c == '0' || c == '#';
             if (placeholder || c == '.' || (c == ',' && inDigits)) {
                 if (!p.suffix.empty()) {  // digits after a literal: the literal stays after them
                     p.prefix += p.suffix;
                     p.suffix.clear();
                 }
                 inDigits = true;
                 seenDigit = true;
                 if (c == '.') p.point = true;
                 else if (c == ',') p.grouping = true;
                 else if (p.point) p.decimals += c;
                 else if (c == '0') ++p.integerZeros;
                 return;
             }
             inDigits = false;
             if (c == '%') p.percent = true;
             (seenDigit ? p.suffix : p.prefix) += c;
         });
    return p;
}

// |x| written with exactly `decimals` fraction digits, rounded half away from zero on its
// 15-digit decimal text: integer digits ("" when the integer part is 0) and fraction.
void roundedDecimal(double x, int decimals, std::string& whole, std::string& fraction) {
    DecimalDigits d = decimalDigits(x, 15);
    // value = 0.D x 10^(exponent + 1)
    std::string digits = x == 0.0 ? std::string() : d.digits;
    int pointAt = d.exponent + 1;  // digits before the decimal point
    int keep = pointAt + decimals;
    if (keep < 0) {
        digits.clear();
    } else if (keep < static_cast<int>(digits.size())) {
        bool up = digits[static_cast<std::size_t>(keep)] >= '5';
        digits.resize(static_cast<std::size_t>(keep));
        if (up) {
            int k = keep - 1;
            while (k >= 0 && digits[static_cast<std::size_t>(k)] == '9') digits[static_cast<std::size_t>(k--)] = '0';
            if (k >= 0) {
                ++digits[static_cast<std::size_t>(k)];
            } else {
                digits.insert(digits.begin(), '1');
                ++pointAt;
            }
        }
    }
    // Place the digits around the point.
    whole.clear();
    fraction.assign(static_cast<std::size_t>(decimals), '0');
    for (int i = 0; i < static_cast<int>(digits.size()); ++i) {
        int position = i - pointAt;  // < 0: integer digit
        if (position < 0) whole += digits[static_cast<std::size_t>(i)];
        else if (position < decimals) fraction[static_cast<std::size_t>(position)] = digits[static_cast<std::size_t>(i)];
    }
    if (pointAt > static_cast<int>(digits.size()) && !digits.empty())
        whole.append(static_cast<std::size_t>(pointAt) - digits.size(), '0');
    std::size_t nonZero = whole.find_first_not_of('0');
    whole = nonZero == std::string::npos ? std::string() : whole.substr(nonZero);
}

std::string formatNumber(double x, const std::string& pattern) {
    std::vector<std::string> parts = sections(pattern);
    const std::string* section = &parts[0];
    bool showSign = true;
    if (x < 0.0 && parts.size() >= 2 && !parts[1].empty()) {
        section = &parts[1];
        showSign = false;
    } else if (x == 0.0 && parts.size() >= 3 && !parts[2].empty()) {
        section = &parts[2];
    }
    NumberPattern p = parseNumberPattern(*section);
    double v = p.percent ? x * 100.0 : x;
    std::string whole, fraction;
    roundedDecimal(v, static_cast<int>(p.decimals.size()), whole, fraction);
    if (static_cast<int>(whole.size()) < p.integerZeros)
        whole.insert(0, static_cast<std::size_t>(p.integerZeros) - whole.size(), '0');
    if (p.grouping)
        for (int i = static_cast<int>(whole.size()) - 3; i > 0; i -= 3) whole.insert(static_cast<std::size_t>(i), 1, ',');
    std::size_t required = p.decimals.find_last_of('0');
    std::size_t minimum = required == std::string::npos ? 0 : required + 1;
    while (fraction.size() > minimum && fraction.back() == '0') fraction.pop_back();
    std::string out = showSign && x < 0.0 ? "-" : "";
    out += p.prefix + whole;
    if (p.point) out += "." + fraction;
    return out + p.suffix;
}

std::string twoDigits(int n) {
    std::string s = std::to_string(n);
    return s.size() < 2 ? "0" + s : s;
}

std::string formatDate(double serial, const std::string& pattern) {
    std::string section = sections(pattern)[0];
    CivilDate c = civilFromSerial(serial);
    std::string out;
    bool afterHour = false;
    std::size_t skipUntil = 0;
    scan(section, [&](const std::string& text) { out += text; }, [&](std::size_t i) {
        if (i < skipUntil) return;
        char c0 = static_cast<char>(std::tolower(static_cast<unsigned char>(section[i])));
        std::size_t n = 1;
        while (i + n < section.size() && std::tolower(static_cast<unsigned char>(section[i + n])) == c0) ++n;
        skipUntil = i + n;
        bool two = n >= 2;
        switch (c0) {
            case 'y': out += n >= 3 ? std::to_string(c.year) : twoDigits(c.year % 100); break;
            case 'm': {
                int value = afterHour ? c.minute : c.month;
                out += two ? twoDigits(value) : std::to_string(value);
                break;
            }
            case 'd': out += two ? twoDigits(c.day) : std::to_string(c.day); break;
            case 'h': out += two ? twoDigits(c.hour) : std::to_string(c.hour); break;
            case 'n': out += two ? twoDigits(c.minute) : std::to_string(c.minute); break;
            case 's': out += two ? twoDigits(c.second) : std::to_string(c.second); break;
            default: out.append(section, i, n); break;
        }
        if (c0 != ':' && c0 != ' ') afterHour = c0 == 'h';
    });
    return out;
}

}  // namespace

std::string vbFormat(const Variant& value, const std::string& pattern) {
    if (value.isNull()) return std::string();
    if (value.isError() || value.isObject() || value.isArray()) raise(kErrTypeMismatch);
    if (pattern.empty()) return toText(value);
    bool datePattern = isDatePattern(sections(pattern)[0]);
    if (value.isString()) {
        double number;
        if (parseNumber(value.stringValue(), number))
            return datePattern ? formatDate(checkDateRange(number), pattern) : formatNumber(number, pattern);
        if (datePattern && parseDate(value.stringValue(), number)) return formatDate(number, pattern);
        return value.stringValue();
    }
    double number = value.isDate() ? value.dateValue() : toDouble(value);
    return datePattern ? formatDate(checkDateRange(number), pattern) : formatNumber(number, pattern);
}

}  // namespace hxk
