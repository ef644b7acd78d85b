// The macro language's text functions on UTF-8 texts. Lengths and positions count
// characters (Unicode code points), not bytes: Len("歯車") = 2, Mid("歯車A", 2, 1) = "車".
// Positions count from 1. A byte that is not part of valid UTF-8 counts as one character,
// so no text can make these functions fail or read past its end.
//
// Comparisons (InStr, InStrRev, Replace, Split) are binary: case and width count.
// UCase and LCase change the ASCII letters only; Trim, LTrim and RTrim remove the blank
// U+0020 only.
//
// A negative length or count, a start position below 1 and the like raise invalid
// procedure call, as they do in the language.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/value/array.h"
#include "platform/value/variant.h"

namespace hxk {

std::int32_t vbLen(const std::string& s);
std::string vbLeft(const std::string& s, std::int32_t length);
std::string vbRight(const std::string& s, std::int32_t length);
// Mid(s, start): from start to the end; Mid(s, start, length): at most length characters.
// A start beyond the end gives "".
std::string vbMid(const std::string& s, std::int32_t start);
std::string vbMid(const std::string& s, std::int32_t start, std::int32_t length);
// The characters of s in order, each as its own text: element j - 1 is Mid(s, j, 1). For a
// scan by position, which with Mid would count from the start again at every step.
std::vector<std::string> vbCharacters(const std::string& s);

// Whether the bytes are well-formed UTF-8 (no stray or truncated sequence, no overlong
// form, surrogate or code point beyond U+10FFFF): what a text of another encoding, read as
// the library's, is not.
bool isWellFormedUtf8(const std::string& s);

// InStr(start, s, find): the position of the first find at or after start, 0 when there
// is none; an empty find gives start (0 when start is beyond the end).
std::int32_t vbInStr(std::int32_t start, const std::string& s, const std::string& find);
inline std::int32_t vbInStr(const std::string& s, const std::string& find) { return vbInStr(1, s, find); }
// InStrRev(s, find, start): the position of the last find that ends at or before start
// (-1: the end of s), 0 when there is none.
std::int32_t vbInStrRev(const std::string& s, const std::string& find, std::int32_t start = -1);
// Replace(s, find, with, start, count): the text from start on, with the first count
// occurrences of find (-1: all) replaced, left to right without overlaps.
std::string vbReplace(const std::string& s, const std::string& find, const std::string& with,
                      std::int32_t start = 1, std::int32_t count = -1);

std::string vbTrim(const std::string& s);
std::string vbLTrim(const std::string& s);
std::string vbRTrim(const std::string& s);
std::string vbUCase(const std::string& s);
std::string vbLCase(const std::string& s);

// Chr(code): 0 to 127 as ASCII, 161 to 223 as the half-width katakana of the Japanese
// code page; other codes (the double-byte characters of that code page) are not held here
// and raise invalid procedure call. ChrW(code): the Unicode character (code -32768 to
// 65535, negative codes counting from 65536; a lone surrogate raises).
std::string vbChr(std::int32_t code);
std::string vbChrW(std::int32_t code);
// Asc(s): the code of the first character for the characters Chr gives; AscW(s): its
// UTF-16 code unit as an Integer (above 32767 negative). An empty text raises.
std::int32_t vbAsc(const std::string& s);
std::int32_t vbAscW(const std::string& s);

// Split(s, delimiter, limit): a dynamic String array counted from 0 holding the pieces
// between the delimiters; at most limit pieces (-1: no limit), the last one taking the
// rest. An empty text gives the empty list (UBound -1); an empty delimiter one piece.
Array vbSplit(const std::string& s, const std::string& delimiter = " ", std::int32_t limit = -1);
// Join(list, delimiter): the elements of a one-dimensional array as texts, joined.
std::string vbJoin(const Array& list, const std::string& delimiter = " ");

// Val(s): the number that the text begins with, blanks, tabs and line feeds skipped
// anywhere; reading stops at the first character that cannot continue the number
// ("1.2.3" gives 1.2, "12abc" 12, "." and "+" 0). &H and &O prefixes read hexadecimal
// and octal whole numbers. Raises overflow for a number beyond the Double range.
double vbVal(const std::string& s);
// IsNumeric(v): whether v converts to a number: Empty and numbers (not Dates) are
// numeric, a text when it reads as a number (as CDbl reads it), nothing else.
bool vbIsNumeric(const Variant& v);

// String(n, c): n times the first character of c; Space(n): n blanks.
std::string vbString(std::int32_t n, const std::string& character);
std::string vbSpace(std::int32_t n);

}  // namespace hxk
