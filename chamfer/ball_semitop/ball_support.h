// What the ball end-mill, deburring and semi-top modules share: their sheets by type code,
// cell reads, block writes and clears, chart series links, the path tables (rows from 0,
// Doubles) and the conversion of a path to the machine's NC axes.
//
// Paths: a path row is (C angle in degrees, coordinate along the base-circle tangent,
// coordinate across it, Z), mm. The NC axis sets: "C-X" turns each point onto the X axis
// and takes the turn off C, "C-Y-(X)" keeps the row, "X-Y" turns the C angle into the
// coordinates and leaves C at 0.
#pragma once

#include <cstdint>
#include <string>

#include "chamfer/approach/chamfer_steps.h"
#include "platform/host/chart.h"
#include "platform/host/range.h"
#include "platform/host/worksheet.h"
#include "platform/value/array.h"
#include "shell/restoring_guard.h"

namespace hxk::ball_semitop {

// The clears of the result columns reach this row.
inline constexpr std::int32_t kLastClearedRow = 900000;
// The chart-series builders stop with subscript out of range beyond this many rows.
inline constexpr std::int32_t kMaxSeriesRows = 1000000;
// Marks a point builder that stopped at its limit.
inline constexpr double kLimitMarker = 999999;

// Registered sheets, cell reads, ranges, charts and series links as the chamfer steps have them.
using approach::block;
using approach::chartNamed;
using approach::link;
using approach::numberAt;
using approach::sheetOf;
using approach::textAt;

// One range assignment of the whole table at (row, column).
void writeTable(host::Worksheet& sheet, std::int32_t row, std::int32_t column, const Array& table);
// ClearContents of columns column1..column2 from row down to kLastClearedRow.
void clearColumns(host::Worksheet& sheet, std::int32_t row, std::int32_t column1, std::int32_t column2);

// The sheet's chart "グラフ 1".
inline Ref<host::Chart> chartOne(host::Worksheet& sheet) { return chartNamed(sheet, "グラフ 1"); }

// A process sheet with its coordinate and chart-data sheets (document codes), unprotected
// and protected again together through the procedure's guard.
struct ProcessSheets {
    ProcessSheets(std::int32_t processCode, std::int32_t coordsCode, std::int32_t dataCode);
    host::Worksheet& process;
    host::Worksheet& coords;
    host::Worksheet& data;
    void unprotect(shell::RestoringGuard& guard);
    void protect(shell::RestoringGuard& guard);
};

// Shows and selects wsStoredData, then selects the process sheet again.
void showStoredDataThenSelect(host::Worksheet& processSheet);

// An OK-only message box of two lines; the second is usually "計算を中止します。".
void showStop(const std::string& first, const std::string& second = "計算を中止します。");

// --- Path tables -----------------------------------------------------------------------
// A Double table of rows 0..rows-1 and columns 0..columns-1, all 0.
Array pathTable(std::int32_t rows, std::int32_t columns);
// The one-row table of a builder that stopped at its limit: every column kLimitMarker.
Array limitRow(std::int32_t columns);
double at(const Array& table, std::int32_t row, std::int32_t column);
void put(Array& table, std::int32_t row, std::int32_t column, double value);
// Number of rows of a table (upper bound of the first dimension minus the lower, plus 1).
std::int32_t rowCount(const Array& table);
// A table passed in as a Variant (an array) or as an array.
const Array& tableOf(const Variant& value);

// The three axis sets the NC path knows; any other text is refused by the input checks.
bool isKnownAxisSet(const std::string& axisSet);
// The row (theta, t, r, Z) in the NC axis set; an unknown set gives all zeros.
void toNcAxes(const std::string& axisSet, double theta, double t, double r, double z, double out[4]);

// A chart series of (x, y) points, rows 1..N, as the host's Transpose returns it:
// `points` holds 2 x N values (x row 0, y row 1), an Empty pair is the gap between groups.
class SeriesBuilder {
public:
    explicit SeriesBuilder(std::int32_t expectedRows);
    void point(double x, double y);
    void gap();
    // The series without its trailing gap, through the host's Transpose.
    Variant finish();

private:
    std::vector<Variant> x_;
    std::vector<Variant> y_;
};

}  // namespace hxk::ball_semitop
