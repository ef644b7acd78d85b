// The longest text that each bounded text column of a saved job (ALL_DATA_HXK, TEXT(254))
// holds, by the cell that it comes from: the one table of these limits, for the save's
// check before it writes and for any front end that checks its inputs before its work.
// Header only, without the library's types, so that a front end of the stand-in host can
// use it as it is.
//
// A limit counts characters (Unicode code points, as the macro language's Len and the
// engine's TEXT(n) count them) of the whole text, a NUL and what follows it included. A
// text that holds a NUL must also fit in as many bytes: the table's own check, which any
// SQLite tool runs, can count such a text only by its bytes. The list columns (TEXT
// without a size) have no bound here.
#pragma once

#include <cstdint>
#include <string_view>

namespace hxk::jobs {

// The size of every bounded text column of the job table.
inline constexpr std::int32_t kJobTextChars = 254;

struct JobTextLimit {
    const char* sheet;   // the code name of the sheet that holds the cell
    const char* cell;    // its address
    const char* column;  // the column of ALL_DATA_HXK that it goes into
    std::int32_t maxChars;
};

inline constexpr JobTextLimit kJobTextLimits[] = {
    {"wsStoredData", "C5", "productionNum", kJobTextChars},
    {"wsStoredData", "C6", "customerName", kJobTextChars},
    {"wsStoredData", "C7", "partName", kJobTextChars},
    {"wsStoredData", "C8", "partNum", kJobTextChars},
    {"wsStoredData", "C9", "comment", kJobTextChars},
    {"wsNcProgram", "J17", "Machine", kJobTextChars},
};

// The limit of the text in that cell (code name and address, exactly as in the table), or
// 0 when the cell's text goes into no bounded column.
constexpr std::int32_t jobTextLimit(std::string_view sheet, std::string_view cell) {
    for (const JobTextLimit& l : kJobTextLimits)
        if (sheet == l.sheet && cell == l.cell) return l.maxChars;
    return 0;
}

// The count of characters that a limit counts: every code point of the UTF-8 text (a byte
// that begins no sequence counts as one), NULs included.
constexpr std::int32_t jobTextChars(std::string_view text) {
    std::int32_t n = 0;
    for (char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

// Whether the text goes into a column of that limit (the rules above).
constexpr bool jobTextFits(std::string_view text, std::int32_t maxChars) {
    if (jobTextChars(text) > maxChars) return false;
    return text.find('\0') == std::string_view::npos || text.size() <= static_cast<std::size_t>(maxChars);
}

}  // namespace hxk::jobs
