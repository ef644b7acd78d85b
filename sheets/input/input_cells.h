// Reading the input sheets' cells: a document sheet by type code, a cell as a number
// (empty: 0; a text that is no number raises the conversion error) or as a text (empty: "").
#pragma once

#include <cstdint>

#include "platform/host/range.h"
#include "platform/host/worksheet.h"
#include "platform/value/convert.h"
#include "shell/document_registry.h"

namespace hxk::input {

inline host::Worksheet& sheetOf(std::int32_t code) { return shell::document<host::Worksheet>(code); }

inline double numberIn(host::Worksheet& sheet, const char* address) {
    return toDouble(sheet.Range(address)->Value());
}
inline Variant textIn(host::Worksheet& sheet, const char* address) {
    return Variant(toText(sheet.Range(address)->Value()));
}

}  // namespace hxk::input
