// The job record (one row of ALL_DATA_HXK) and where each of its columns stands in the
// workbook's sheets: the one map that collecting, loading and the TQZ import walk.
//
// A single column is one cell. A list column is one text of items joined by single
// commas, one item a cell, items in the order of the map; an item is the text of its
// cell's value, and writing an item back assigns that text as typed input would. Four
// lists (isUse, approach, toolN, offsetN) have an older layout, from before the ball
// end-mill side chamfer, which loading still reads: a record's isUse of any count but 6
// selects it for all four.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/value/variant.h"

namespace hxk::jobs {

// The columns of ALL_DATA_HXK, in the order collecting fills them.
enum JobColumn : int {
    kId, kCreatedDate, kUpdateTime, kProductionNum, kCustomerName, kPartName, kPartNum, kComment,
    kZ, kMn, kPa, kBeta, kHobGeneration,
    kAxisAppL, kAxisAppR, kAxisAppRoot, kDiaAppL, kDiaAppR, kBallChamferingL, kBallChamferingR,
    kBallDeburrL, kBallDeburrR, kSemitop, kMachine, kMakeProgram, kIsUse, kToolN, kOffsetN, kApproach,
    kJobColumnCount
};

// What a column's value is in the record.
enum class ValueKind { AsIs, DateTime, Number, Text, List };

// A cell that a layout fills with a fixed text instead of an item.
struct FilledCell {
    const char* address;
    const char* text;
};

struct ColumnCells {
    JobColumn column;
    const char* name;  // the column's name in ALL_DATA_HXK
    std::int32_t sheet;  // document type code
    ValueKind kind;
    std::vector<std::string> cells;  // one cell, or a list's cells by item number
    // The older layout of the four lists that have one (else empty).
    std::vector<std::string> olderCells;
    std::vector<FilledCell> olderFilled;
    // Loading writes the list, but not this item (semitop's C17), or -1.
    int notLoadedItem = -1;
};

// The map, one entry a column in JobColumn order.
const std::array<ColumnCells, kJobColumnCount>& jobRecordMap();

// The record values of one job, by JobColumn.
using JobRecordValues = std::array<Variant, kJobColumnCount>;

// The text of a cell's value as an item or a text column holds it, chosen so that
// writing it back as typed input gives the same value: a text unchanged, Empty the empty
// text, a number its shortest decimal that reads back to it, a Boolean "True" or "False",
// a date-time its text with the fraction of its second where it has one. An error value
// has no text (raises type mismatch).
std::string itemText(const Variant& cellValue);
// What writing an item back assigns to its cell: the Date that a date-time's item text
// stands for (which a host's typed input would take to the second only), otherwise the
// text itself, which the cell takes as typed input.
Variant itemValue(const std::string& item);

// Whether the host, taking the text as typed input, would read it as a number that no
// Double holds ("1e999", "-1E400"): such a text stops the write of its cell with overflow.
bool numberBeyondDouble(const std::string& text);

// Why a value read from a stored row cannot go into a cell that needs a value of `kind`,
// as the end of the message that follows the row's ID and the value's name (" が数値では
// ないため読み込めません。"), or "" when it can: no text may be one that the host, taking it
// as typed input, reads as a number beyond the Double range ("1e999"); a Text must also be
// well-formed UTF-8 (AsIs: any bytes), a Number a number or a text that reads as one, a
// DateTime one that a Date holds. A value without content (Null, Empty, the empty text)
// empties its cell and goes in.
std::string unreadableValue(const Variant& v, ValueKind kind);

// The items of a list text: split at every ","; the empty text has no items.
std::vector<std::string> splitItems(const std::string& list);

// Whether a job is new: its value for ID equals the empty text.
bool isNewJob(const Variant& id);

// collectJobFields: reads every cell of the map into the save module's record values; the
// present date and time replace both dates of a job without an ID. Raises on a cell that
// does not convert (Part of the save's failures); changes no cell.
void collectJobFields();

// The record values that the last collection left (the save module's state).
JobRecordValues& recordValues();

// One cell write of a load: sheet (document code), address, value.
using CellWrite = std::function<void(std::int32_t sheet, const std::string& address, const Variant& value)>;

// How many items a list needs in a layout (older when `older`): its cells less the filled ones.
std::size_t itemsNeeded(const ColumnCells& column, bool older);

// Clears the side-chamfer results of both flanks, which loading or importing another gear
// must not leave. The clearing selects their sheet, which a job without the side chamfer
// keeps hidden: such a sheet is shown for it and hidden again, the sheet active before
// selected again.
void clearSideChamferResults();

// Writes a list's items into its cells by the layout (older when `older`), the filled
// cells of that layout too, each through `write`; items beyond the map's cells are ignored.
// Raises subscript out of range when the list has fewer items than its cells. Loading
// leaves the column's not-loaded item alone.
void writeListCells(const ColumnCells& column, const std::vector<std::string>& items, bool older,
                    const CellWrite& write);

}  // namespace hxk::jobs
