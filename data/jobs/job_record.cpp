// The job record's cell map, its item texts, collecting the record from the sheets, and
// what writing a record into them shares.
#include "data/jobs/job_record.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "chamfer/ball_semitop/clear_results_macros.h"
#include "data/jobs/module_state.h"
#include "platform/host/application.h"
#include "platform/host/range.h"
#include "platform/host/worksheet.h"
#include "platform/value/convert.h"
#include "platform/value/date.h"
#include "platform/value/text.h"
#include "shell/document_registry.h"
#include "shell/startup.h"

namespace hxk::jobs {

namespace {

using shell::kWsChamferB;
using shell::kWsChamferBall;
using shell::kWsChamferX;
using shell::kWsChamferZ;
using shell::kWsGearInput;
using shell::kWsNcProgram;
using shell::kWsSemitopGeneration;
using shell::kWsStoredData;

// The cells of one column of a sheet by their rows.
std::vector<std::string> rowsOf(const char* column, std::initializer_list<int> rows) {
    // The order of the rows is kept, since a cell's place in the result becomes its item number in
    // the stored text: column C with rows 15 and 7 gives C15 as item 0 and C7 as item 1.
    std::vector<std::string> cells;
    for (int r : rows) cells.push_back(column + std::to_string(r));
    return cells;
}

// The rows of the flank lists on their sheets (the left and the right list alike).
const std::initializer_list<int> kAxisAppRows = {15, 7, 8, 9, 10, 16, 17, 19, 20, 21, 22, 23, 24, 32, 33, 34, 35};
// The order is the storage order, not the sheet's: row 15 is item 0 and row 7 item 1. Saved rows
// hold bare items without addresses, so moving, adding or dropping a row here makes every later
// item of an already saved job land in another cell. Row 28 is not stored.
const std::initializer_list<int> kDiaAppRows = {15, 7,  8,  9,  10, 16, 17, 18, 19, 20, 21, 22, 23,
                                                24, 25, 26, 27, 29, 30, 31, 32, 33, 34, 35, 36};
// Rows 18 and 26 are not stored, unlike in the list above, so the two lists cannot stand in for
// each other.
const std::initializer_list<int> kBallChamferingRows = {15, 7,  8,  9,  10, 16, 17, 19, 20, 21, 22,
                                                        23, 24, 25, 27, 28, 29, 30, 31, 32, 33, 34};
const std::initializer_list<int> kBallDeburrRows = {15, 7, 8, 9, 10, 16, 17, 18, 19, 20, 21, 23, 24, 25, 26, 27, 28, 29, 30};

// The two empty lists at the end mean that the column has no older layout and no filled cells;
// itemsNeeded and writeListCells then fall back on the cells themselves.
ColumnCells single(JobColumn c, const char* name, std::int32_t sheet, ValueKind kind, const char* cell) {
    return ColumnCells{c, name, sheet, kind, {cell}, {}, {}};
}

ColumnCells list(JobColumn c, const char* name, std::int32_t sheet, std::vector<std::string> cells) {
    return ColumnCells{c, name, sheet, ValueKind::List, std::move(cells), {}, {}};
}

// A list with an older layout: its cells in writing order, the filled ones among them.
ColumnCells listWithOlder(JobColumn c, const char* name, std::vector<std::string> cells,
                          std::vector<std::string> older, std::vector<FilledCell> filled) {
    // The sheet is fixed here, so this helper only suits lists that stand on kWsNcProgram.
    return ColumnCells{c, name, kWsNcProgram, ValueKind::List, std::move(cells), std::move(older), std::move(filled)};
}

// The entries must stand in the order of JobColumn: updateJobRecord takes a column's name by
// indexing the map with the column, and the semitop line below does the same. ID must also come
// before the two dates, because collectJobFields looks at the collected ID when it reaches them.
std::array<ColumnCells, kJobColumnCount> buildMap() {
    std::vector<std::string> semitop = {"C4",  "C5",  "C6",  "C7",  "C8",  "C14", "C15", "C17", "C18", "C19",
                                        "C20", "C22", "C23", "C24", "C25", "C26", "C27", "C28", "C29"};
    std::vector<std::string> hob = rowsOf("C", {9, 10, 11, 12, 13, 14, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29});
    // The rows of column C give items 0 to 18, so S17 is item 19 and S18 item 20.
    hob.push_back("S17");
    hob.push_back("S18");
    std::array<ColumnCells, kJobColumnCount> m = {
        single(kId, "ID", kWsStoredData, ValueKind::AsIs, "C2"),
        single(kCreatedDate, "createdDate", kWsStoredData, ValueKind::DateTime, "C3"),
        single(kUpdateTime, "updateTime", kWsStoredData, ValueKind::DateTime, "C4"),
        single(kProductionNum, "productionNum", kWsStoredData, ValueKind::Text, "C5"),
        single(kCustomerName, "customerName", kWsStoredData, ValueKind::Text, "C6"),
        single(kPartName, "partName", kWsStoredData, ValueKind::Text, "C7"),
        single(kPartNum, "partNum", kWsStoredData, ValueKind::Text, "C8"),
        single(kComment, "comment", kWsStoredData, ValueKind::Text, "C9"),
        single(kZ, "Z", kWsGearInput, ValueKind::Number, "C5"),
        single(kMn, "Mn", kWsGearInput, ValueKind::Number, "C6"),
        single(kPa, "Pa", kWsGearInput, ValueKind::Number, "C7"),
        single(kBeta, "Beta", kWsGearInput, ValueKind::Number, "C8"),
        list(kHobGeneration, "HobGeneration", kWsGearInput, hob),
        list(kAxisAppL, "axisApp_L", kWsChamferZ, rowsOf("C", kAxisAppRows)),
        list(kAxisAppR, "axisApp_R", kWsChamferZ, rowsOf("E", kAxisAppRows)),
        list(kAxisAppRoot, "axisApp_Root", kWsChamferZ,
             {"D15", "D7", "D8", "D9", "D10", "D16", "D17", "C26", "C27", "C28", "C30",
              "D26", "D27", "D29", "E26", "E27", "E28", "E30", "D32", "D33", "D34", "D35"}),
        list(kDiaAppL, "diaApp_L", kWsChamferX, rowsOf("C", kDiaAppRows)),
        list(kDiaAppR, "diaApp_R", kWsChamferX, rowsOf("D", kDiaAppRows)),
        list(kBallChamferingL, "ballChamfering_L", kWsChamferBall, rowsOf("C", kBallChamferingRows)),
        list(kBallChamferingR, "ballChamfering_R", kWsChamferBall, rowsOf("D", kBallChamferingRows)),
        list(kBallDeburrL, "ballDeburr_L", kWsChamferB, rowsOf("C", kBallDeburrRows)),
        list(kBallDeburrR, "ballDeburr_R", kWsChamferB, rowsOf("D", kBallDeburrRows)),
        list(kSemitop, "semitop", kWsSemitopGeneration, semitop),
        single(kMachine, "Machine", kWsNcProgram, ValueKind::Text, "J17"),
        list(kMakeProgram, "makeProgram", kWsNcProgram, {"E17", "E19", "J19", "E21", "J21"}),
        listWithOlder(kIsUse, "isUse", {"B5", "B6", "B9", "B11", "B13", "B15"},
                      {"B5", "B6", "B9", "B11", "B13", "B15"}, {{"B11", "―"}}),
        listWithOlder(kToolN, "toolN", rowsOf("I", {5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}),
                      rowsOf("I", {5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}), {{"I11", ""}, {"I12", ""}}),
        listWithOlder(kOffsetN, "offsetN", rowsOf("J", {5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}),
                      rowsOf("J", {5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}), {{"J11", ""}, {"J12", ""}}),
        listWithOlder(kApproach, "approach", {"P5", "P6", "P9", "P11", "P13", "P15"},
                      {"P5", "P6", "P9", "P11", "P13", "P15"}, {{"P11", ""}}),
    };
    // The index counts from 0 through the semitop list (C4 is 0, C15 is 6), so a cell put in
    // before C17 needs this number moved with it.
    m[kSemitop].notLoadedItem = 7;  // C17: collected and stored, never written back
    return m;
}

Variant cellValue(std::int32_t sheet, const std::string& address) {
    return shell::document<host::Worksheet>(sheet).Range(address)->Value();
}

// A list's text from its cells, item 0 first, joined by single commas.
std::string collectList(const ColumnCells& c) {
    // Every cell gives one item, even an empty one, so n cells always give at least n - 1 commas.
    // A comma inside a cell is not escaped; saveJobRecord looks for one after collecting and
    // refuses the save.
    std::string text;
    for (std::size_t i = 0; i < c.cells.size(); ++i) {
        if (i) text += ',';
        text += itemText(cellValue(c.sheet, c.cells[i]));
    }
    return text;
}

// A null pointer means that the cell takes an item from the stored text. The empty text is a real
// filler, as for I11, so callers must test the pointer and not the text.
const char* filledText(const ColumnCells& c, const std::string& address) {
    for (const FilledCell& f : c.olderFilled)
        if (address == f.address) return f.text;
    return nullptr;
}

}  // namespace

const std::array<ColumnCells, kJobColumnCount>& jobRecordMap() {
    // Built on the first call and kept for the rest of the run, so references to its entries stay
    // valid.
    static const std::array<ColumnCells, kJobColumnCount> map = buildMap();
    return map;
}

std::string itemText(const Variant& v) {
    // Numbers are written in the shortest form that reads back to the same double, so 0.1 is
    // stored as "0.1" and no digit is lost. The form does not depend on the locale, so a decimal
    // comma can never split an item. The longest such text has 24 characters, which fits the
    // buffer; no terminator is written, hence the end pointer.
    if (v.kind() == VarType::Double) {
        char buf[32];
        auto r = std::to_chars(buf, buf + sizeof buf, v.doubleValue());
        return std::string(buf, r.ptr);
    }
    if (v.isDate()) return exactDateText(v.dateValue());
    return toText(v);
}

Variant itemValue(const std::string& item) {
    // The counterpart of itemText for dates only: a text that is an exact date becomes a date
    // again, while everything else, numbers included, is passed on as text ("2.5" stays "2.5").
    double serial = 0.0;
    if (readExactDateText(item, serial)) return Variant::date(serial);
    return Variant(item);
}

void clearSideChamferResults() {
    host::Worksheet& ball = shell::document<host::Worksheet>(shell::kWsChamferBall);
    // The state itself is kept, not just whether the sheet was hidden, because a sheet can be
    // hidden in more than one way and must get the same one back.
    const std::int32_t visible = ball.Visible();
    if (visible == host::kXlSheetVisible) {
        ball_semitop::clear_macros::clearBallChamferResultsBoth();
        return;
    }
    // Taken before the sheet is shown and cleared, so that the sheet the user was on can be
    // selected again before the other one is hidden.
    Ref<host::Worksheet> active = shell::application()->ActiveSheet();
    ball.setVisible(host::kXlSheetVisible);
    ball_semitop::clear_macros::clearBallChamferResultsBoth();
    active->Select();
    ball.setVisible(visible);
}

// True only for a whole text that is a decimal number too large for a double: "1e400" and " -1e400
// " are, "1e-400", "12abc" and blanks are not.
bool numberBeyondDouble(const std::string& text) {
    const std::size_t b = text.find_first_not_of(' ');
    if (b == std::string::npos) return false;
    const std::size_t e = text.find_last_not_of(' ') + 1;
    std::size_t start = b;
    if (text[start] == '+' || text[start] == '-') ++start;
    // The sign is skipped by hand because from_chars accepts no plus. Asking for a digit or a
    // point then keeps out "inf" and "nan", which the parsers would take as numbers.
    if (start >= e || !(std::isdigit(static_cast<unsigned char>(text[start])) || text[start] == '.')) return false;
    double x = 0.0;
    const auto r = std::from_chars(text.data() + start, text.data() + e, x, std::chars_format::general);
    if (r.ptr != text.data() + e || r.ec != std::errc::result_out_of_range) return false;
    // from_chars reports the same error for too large and too small; strtod tells them apart,
    // giving infinity for "1e400" but zero for "1e-400".
    return std::isinf(std::strtod(text.substr(start, e - start).c_str(), nullptr));
}

// Answers "" for a value that can be loaded, otherwise the end of a message, which begins with a
// space so that it can follow the name of the place.
std::string unreadableValue(const Variant& v, ValueKind kind) {
    if (kind == ValueKind::Text && v.isString() && !isWellFormedUtf8(v.stringValue()))
        return " に読めない文字があるため読み込めません。";
    // Tested for every kind, text and list columns included, and before the conversion below, so
    // that a number too large gets its own message.
    if (v.isString() && numberBeyondDouble(v.stringValue())) return " が数値の範囲を超えるため読み込めません。";
    // A column without a value is acceptable, also for numbers and dates, so no conversion is
    // tried on it.
    if (v.isNull() || v.isEmpty() || (v.isString() && v.stringValue().empty())) return "";
    if (kind != ValueKind::Number && kind != ValueKind::DateTime) return "";
    // The converted values are dropped; only whether the conversion or the range check raises an
    // error matters.
    try {
        if (kind == ValueKind::Number) toDouble(v);
        else checkDateRange(toDate(v));
    } catch (const RuntimeError&) {
        return kind == ValueKind::Number ? " が数値ではないため読み込めません。" : " が日付ではないため読み込めません。";
    }
    return "";
}

std::vector<std::string> splitItems(const std::string& text) {
    std::vector<std::string> items;
    // An empty text gives no items rather than one empty item. Otherwise empty items count: "a,,b"
    // gives three and "a," gives two.
    if (text.empty()) return items;
    std::size_t start = 0;
    for (;;) {
        std::size_t comma = text.find(',', start);
        items.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) return items;
        start = comma + 1;
    }
}

// Null and the number 0 do not count as new; only an empty value or the empty text does.
bool isNewJob(const Variant& id) { return id.isEmpty() || (id.isString() && id.stringValue().empty()); }

// This is the shared record itself, not a copy: what checkUpdateTime and insertJobRecord put into
// it is what updateJobRecord and the closing message of the save then read.
JobRecordValues& recordValues() { return rt::moduleState<JobDataSaveModuleState>().record; }

void collectJobFields() {
    JobRecordValues& record = recordValues();
    for (const ColumnCells& c : jobRecordMap()) {
        switch (c.kind) {
            case ValueKind::AsIs: record[c.column] = cellValue(c.sheet, c.cells[0]); break;
            case ValueKind::DateTime: record[c.column] = Variant::date(toDate(cellValue(c.sheet, c.cells[0]))); break;
            case ValueKind::Number: record[c.column] = Variant(toDouble(cellValue(c.sheet, c.cells[0]))); break;
            // Always stored as a string, which the length and key-field tests of the save rely on;
            // itemText keeps all digits when the cell holds a number.
            case ValueKind::Text: record[c.column] = Variant(itemText(cellValue(c.sheet, c.cells[0]))); break;
            case ValueKind::List: record[c.column] = Variant(collectList(c)); break;
        }
        // A job without an ID is stamped now, the clock read once for each date.
        if ((c.column == kCreatedDate || c.column == kUpdateTime) && isNewJob(record[kId]))
            record[c.column] = Variant::date(now());
    }
}

std::size_t itemsNeeded(const ColumnCells& c, bool older) {
    // Filled cells take no item from the stored text: an older toolN has 11 cells, 2 of them
    // filled, so 9 items are enough.
    if (older && !c.olderCells.empty()) return c.olderCells.size() - c.olderFilled.size();
    return c.cells.size();
}

void writeListCells(const ColumnCells& c, const std::vector<std::string>& items, bool older, const CellWrite& write) {
    const std::vector<std::string>& cells = older && !c.olderCells.empty() ? c.olderCells : c.cells;
    // Counts items apart from cells. For an older isUse, B5, B6 and B9 take items 0 to 2, B11 gets
    // its filler, and B13 and B15 take items 3 and 4.
    std::size_t item = 0;
    for (const std::string& address : cells) {
        const char* filled = older ? filledText(c, address) : nullptr;
        if (filled) {
            write(c.sheet, address, Variant(std::string(filled)));
            continue;
        }
        // Raised only when the missing item is reached, after earlier cells went out through the
        // callback; comparing the count with itemsNeeded beforehand avoids a half-written list.
        // Surplus items are ignored.
        if (item >= items.size()) raise(kErrSubscript);
        // The item that is not loaded is still counted below, so the cells after it keep their own
        // items: in semitop, C17 is passed over and C18 gets item 8.
        if (static_cast<int>(item) != c.notLoadedItem) write(c.sheet, address, itemValue(items[item]));
        ++item;
    }
}

}  // namespace hxk::jobs
