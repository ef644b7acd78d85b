// Text functions on UTF-8, counting characters. Each function first finds the byte
// offsets of the character boundaries it needs; a match of a searched text counts only
// where it starts (and ends) on a boundary.
#include "platform/value/text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

#include "platform/value/convert.h"
#include "platform/value/errors.h"

namespace hxk {
namespace {

bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Byte length of the character at s[i]: the length of a well-formed UTF-8 sequence, or 1
// for a byte that does not start one.
std::size_t charLength(const std::string& s, std::size_t i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    if (n > 1 && c < 0xC2) return 1;  // overlong forms
    if (i + n > s.size()) return 1;
    for (std::size_t k = 1; k < n; ++k)
        if (!isContinuation(static_cast<unsigned char>(s[i + k]))) return 1;
    return n;
}

// The code point at s[i] (U+FFFD for a byte outside well-formed UTF-8).
std::uint32_t codePointAt(const std::string& s, std::size_t i) {
    std::size_t n = charLength(s, i);
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (n == 1) return c < 0x80 ? c : 0xFFFD;
    std::uint32_t cp = c & (0x7F >> n);
    for (std::size_t k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    return cp;
}

std::string encode(std::uint32_t cp) {
    std::string out;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

// Byte offsets of every character boundary: boundaries[k] is where character k + 1
// starts, the last entry is s.size(); so there are Len(s) + 1 entries.
std::vector<std::size_t> boundariesOf(const std::string& s) {
    std::vector<std::size_t> b;
    b.reserve(s.size() + 1);
    for (std::size_t i = 0; i < s.size(); i += charLength(s, i)) b.push_back(i);
    b.push_back(s.size());
    return b;
}

// The byte offset where the character after the first `count` characters from `from`
// starts (the end of s when the text is shorter).
std::size_t advance(const std::string& s, std::size_t from, std::int64_t count) {
    while (count > 0 && from < s.size()) {
        from += charLength(s, from);
        --count;
    }
    return from;
}

// Index of a byte offset among the boundaries, or -1 when it is not on one.
std::int64_t boundaryIndex(const std::vector<std::size_t>& b, std::size_t offset) {
    auto it = std::lower_bound(b.begin(), b.end(), offset);
    return it != b.end() && *it == offset ? it - b.begin() : -1;
}

// The first match of find at or after byte `from` that lies on boundaries.
std::size_t findOnBoundary(const std::string& s, const std::vector<std::size_t>& b,
                           const std::string& find, std::size_t from) {
    for (std::size_t p = s.find(find, from); p != std::string::npos; p = s.find(find, p + 1))
        if (boundaryIndex(b, p) >= 0 && boundaryIndex(b, p + find.size()) >= 0) return p;
    return std::string::npos;
}

void requireNotNegative(std::int64_t n) {
    if (n < 0) raise(kErrInvalidCall);
}

}  // namespace

bool isWellFormedUtf8(const std::string& s) {
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        const std::size_t n = charLength(s, i);
        if (c >= 0x80 && n == 1) return false;
        if (n > 1) {
            const unsigned char second = static_cast<unsigned char>(s[i + 1]);
            if ((c == 0xE0 && second < 0xA0) || (c == 0xED && second >= 0xA0) || (c == 0xF0 && second < 0x90) ||
                (c == 0xF4 && second >= 0x90) || c > 0xF4)
                return false;
        }
        i += n;
    }
    return true;
}

std::int32_t vbLen(const std::string& s) {
    std::int32_t n = 0;
    for (std::size_t i = 0; i < s.size(); i += charLength(s, i)) ++n;
    return n;
}

std::string vbLeft(const std::string& s, std::int32_t length) {
    requireNotNegative(length);
    return s.substr(0, advance(s, 0, length));
}

std::string vbRight(const std::string& s, std::int32_t length) {
    requireNotNegative(length);
    std::int32_t n = vbLen(s);
    if (length >= n) return s;
    return s.substr(advance(s, 0, n - length));
}

std::string vbMid(const std::string& s, std::int32_t start) {
    if (start < 1) raise(kErrInvalidCall);
    return s.substr(advance(s, 0, start - 1));
}

std::vector<std::string> vbCharacters(const std::string& s) {
    std::vector<std::string> characters;
    for (std::size_t i = 0; i < s.size();) {
        std::size_t n = charLength(s, i);
        characters.push_back(s.substr(i, n));
        i += n;
    }
    return characters;
}

std::string vbMid(const std::string& s, std::int32_t start, std::int32_t length) {
    if (start < 1) raise(kErrInvalidCall);
    requireNotNegative(length);
    std::size_t b = advance(s, 0, start - 1);
    return s.substr(b, advance(s, b, length) - b);
}

std::int32_t vbInStr(std::int32_t start, const std::string& s, const std::string& find) {
    if (start < 1) raise(kErrInvalidCall);
    std::vector<std::size_t> b = boundariesOf(s);
    std::int64_t n = static_cast<std::int64_t>(b.size()) - 1;
    if (start > n) return 0;
    if (find.empty()) return start;
    std::size_t p = findOnBoundary(s, b, find, b[start - 1]);
    return p == std::string::npos ? 0 : static_cast<std::int32_t>(boundaryIndex(b, p) + 1);
}

std::int32_t vbInStrRev(const std::string& s, const std::string& find, std::int32_t start) {
    if (start == 0 || start < -1) raise(kErrInvalidCall);
    std::vector<std::size_t> b = boundariesOf(s);
    std::int64_t n = static_cast<std::int64_t>(b.size()) - 1;
    if (start == -1) start = static_cast<std::int32_t>(n);
    if (n == 0 || start > n) return 0;
    if (find.empty()) return start;
    std::size_t end = b[start];
    if (find.size() > end) return 0;
    for (std::size_t p = s.rfind(find, end - find.size()); p != std::string::npos;
         p = p == 0 ? std::string::npos : s.rfind(find, p - 1)) {
        std::int64_t k = boundaryIndex(b, p);
        if (k >= 0 && boundaryIndex(b, p + find.size()) >= 0) return static_cast<std::int32_t>(k + 1);
    }
    return 0;
}

std::string vbReplace(const std::string& s, const std::string& find, const std::string& with,
                      std::int32_t start, std::int32_t count) {
    if (start < 1 || count < -1) raise(kErrInvalidCall);
    std::string tail = s.substr(advance(s, 0, start - 1));
    if (find.empty() || count == 0) return tail;
    std::vector<std::size_t> b = boundariesOf(tail);
    std::string out;
    std::size_t pos = 0;
    for (std::int32_t done = 0; count == -1 || done < count; ++done) {
        std::size_t p = findOnBoundary(tail, b, find, pos);
        if (p == std::string::npos) break;
        out.append(tail, pos, p - pos);
        out += with;
        pos = p + find.size();
    }
    out.append(tail, pos, std::string::npos);
    return out;
}

std::string vbLTrim(const std::string& s) {
    std::size_t b = s.find_first_not_of(' ');
    return b == std::string::npos ? std::string() : s.substr(b);
}

std::string vbRTrim(const std::string& s) {
    std::size_t e = s.find_last_not_of(' ');
    return e == std::string::npos ? std::string() : s.substr(0, e + 1);
}

std::string vbTrim(const std::string& s) { return vbLTrim(vbRTrim(s)); }

std::string vbUCase(const std::string& s) {
    std::string out = s;
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

std::string vbLCase(const std::string& s) {
    std::string out = s;
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// Half-width katakana: code page bytes 0xA1 .. 0xDF are U+FF61 .. U+FF9F.
std::string vbChr(std::int32_t code) {
    if (code >= 0 && code < 0x80) return std::string(1, static_cast<char>(code));
    if (code >= 0xA1 && code <= 0xDF) return encode(0xFF61u + static_cast<std::uint32_t>(code - 0xA1));
    raise(kErrInvalidCall);
}

std::string vbChrW(std::int32_t code) {
    if (code < -32768 || code > 65535) raise(kErrInvalidCall);
    std::uint32_t cp = static_cast<std::uint32_t>(code < 0 ? code + 65536 : code);
    if (cp >= 0xD800 && cp <= 0xDFFF) raise(kErrInvalidCall);
    return encode(cp);
}

std::int32_t vbAsc(const std::string& s) {
    if (s.empty()) raise(kErrInvalidCall);
    std::uint32_t cp = codePointAt(s, 0);
    if (cp < 0x80) return static_cast<std::int32_t>(cp);
    if (cp >= 0xFF61 && cp <= 0xFF9F) return static_cast<std::int32_t>(cp - 0xFF61 + 0xA1);
    raise(kErrInvalidCall);
}

std::int32_t vbAscW(const std::string& s) {
    if (s.empty()) raise(kErrInvalidCall);
    std::uint32_t cp = codePointAt(s, 0);
    std::uint32_t unit = cp > 0xFFFF ? 0xD800 + ((cp - 0x10000) >> 10) : cp;
    return unit > 32767 ? static_cast<std::int32_t>(unit) - 65536 : static_cast<std::int32_t>(unit);
}

Array vbSplit(const std::string& s, const std::string& delimiter, std::int32_t limit) {
    if (limit < -1) raise(kErrInvalidCall);
    if (s.empty() || limit == 0) return Array::emptyList(VarType::String);
    std::vector<std::string> pieces;
    if (delimiter.empty()) {
        pieces.push_back(s);
    } else {
        std::vector<std::size_t> b = boundariesOf(s);
        std::size_t pos = 0;
        while (limit == -1 || static_cast<std::int32_t>(pieces.size()) < limit - 1) {
            std::size_t p = findOnBoundary(s, b, delimiter, pos);
            if (p == std::string::npos) break;
            pieces.push_back(s.substr(pos, p - pos));
            pos = p + delimiter.size();
        }
        pieces.push_back(s.substr(pos));
    }
    Array a = Array::dynamic(VarType::String, {{0, static_cast<std::int32_t>(pieces.size()) - 1}});
    for (std::size_t i = 0; i < pieces.size(); ++i)
        a.set({static_cast<std::int32_t>(i)}, Variant(std::move(pieces[i])));
    return a;
}

std::string vbJoin(const Array& list, const std::string& delimiter) {
    if (list.dimensions() != 1) raise(kErrInvalidCall);
    std::string out;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i) out += delimiter;
        out += toText(list.elements()[i]);
    }
    return out;
}

double vbVal(const std::string& s) {
    // The characters that count, blanks, tabs and line feeds left out.
    std::string t;
    for (char c : s)
        if (c != ' ' && c != '\t' && c != '\n') t += c;
    std::size_t i = 0;
    if (t.size() >= 2 && t[0] == '&' && (t[1] == 'H' || t[1] == 'h' || t[1] == 'O' || t[1] == 'o')) {
        int base = (t[1] == 'H' || t[1] == 'h') ? 16 : 8;
        std::uint64_t v = 0;
        bool any = false;
        for (i = 2; i < t.size(); ++i) {
            char c = t[i];
            int d = (c >= '0' && c <= '9') ? c - '0'
                    : (base == 16 && c >= 'a' && c <= 'f') ? c - 'a' + 10
                    : (base == 16 && c >= 'A' && c <= 'F') ? c - 'A' + 10 : -1;
            if (d < 0 || d >= base) break;
            v = v * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(d);
            if (v > 0xFFFFFFFFull) raise(kErrOverflow);
            any = true;
        }
        if (!any) return 0.0;
        return v <= 0xFFFF ? static_cast<double>(static_cast<std::int16_t>(v))
                           : static_cast<double>(static_cast<std::int32_t>(v));
    }
    std::string number;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) number += t[i++];
    std::size_t digits = 0;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') { number += t[i++]; ++digits; }
    if (i < t.size() && t[i] == '.') {
        number += t[i++];
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') { number += t[i++]; ++digits; }
    }
    if (digits == 0) return 0.0;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E' || t[i] == 'd' || t[i] == 'D')) {
        std::size_t j = i + 1;
        std::string exponent = "e";
        if (j < t.size() && (t[j] == '+' || t[j] == '-')) exponent += t[j++];
        std::size_t expDigits = 0;
        while (j < t.size() && t[j] >= '0' && t[j] <= '9') { exponent += t[j++]; ++expDigits; }
        if (expDigits > 0) number += exponent;
    }
    bool negative = number[0] == '-';
    std::size_t from = (number[0] == '-' || number[0] == '+') ? 1 : 0;
    double v = 0.0;
    auto [end, ec] = std::from_chars(number.data() + from, number.data() + number.size(), v);
    (void)end;
    if (ec == std::errc::result_out_of_range) {
        // Too small to hold reads as 0, too large is an overflow: the exponent tells which.
        std::size_t e = number.find('e');
        bool small = e != std::string::npos && e + 1 < number.size() && number[e + 1] == '-';
        if (!small) raise(kErrOverflow);
        v = 0.0;
    }
    return negative ? -v : v;
}

bool vbIsNumeric(const Variant& v) {
    switch (v.kind()) {
        case VarType::Empty: case VarType::Integer: case VarType::Long:
        case VarType::Double: case VarType::Boolean:
            return true;
        case VarType::String: {
            double d;
            return parseNumber(v.stringValue(), d);
        }
        default:
            return false;
    }
}

std::string vbString(std::int32_t n, const std::string& character) {
    requireNotNegative(n);
    if (character.empty()) raise(kErrInvalidCall);
    std::string one = character.substr(0, charLength(character, 0));
    std::string out;
    out.reserve(one.size() * static_cast<std::size_t>(n));
    for (std::int32_t k = 0; k < n; ++k) out += one;
    return out;
}

std::string vbSpace(std::int32_t n) {
    requireNotNegative(n);
    return std::string(static_cast<std::size_t>(n), ' ');
}

}  // namespace hxk
