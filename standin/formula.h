// Formula cells of the stand-in: "=name(argument, ...)" where an argument is a number,
// a text in double quotes, TRUE or FALSE, a cell or area reference of the same or a named
// sheet ("C5", "$F$10", "'tab'!A1:B2"), or another call, joined by + - * / (products
// before sums, parentheses first) and compared by = <> < > <= >= (last). The names are the
// library's worksheet functions (found through the application) and MIN, MAX, COUNTA,
// ROUNDUP, ROUNDDOWN, COS, RADIANS, PI, INT, AND, OR, and IF, which evaluates only the
// branch it takes. A single-cell reference passes the cell's value, an area a Range.
//
// A call that raises or an operand that is no number gives #VALUE! (2015), a division by
// zero #DIV/0! (2007), an unknown name or unreadable formula #NAME? (2029), as the host
// shows them.
#pragma once

#include <string>

#include "platform/value/variant.h"

namespace hxk::standin {

class Application;
class Worksheet;

inline constexpr std::int32_t kErrorName = 2029;
inline constexpr std::int32_t kErrorDivisionByZero = 2007;

Variant evaluateFormula(Application& app, Worksheet& sheet, const std::string& formula);

}  // namespace hxk::standin
