// Sheets, cells, series and path tables of the ball end-mill and semi-top modules.
#include "chamfer/ball_semitop/ball_support.h"

#include "platform/host/application.h"
#include "platform/host/worksheet_function.h"
#include "platform/value/arith.h"
#include "shell/program_constants.h"
#include "platform/value/convert.h"
#include "shell/document_registry.h"
#include "shell/startup.h"
#include "tools/tool_support.h"

namespace hxk::ball_semitop {

// The range takes its size from the table's counts, so the table's lower bounds do not matter:
// rows 0..4 and columns 0..2 written at (8, 2) fill sheet rows 8 to 12 and columns 2 to 4.
void writeTable(host::Worksheet& sheet, std::int32_t row, std::int32_t column, const Array& table) {
    const std::int32_t rows = table.bounds().at(0).count();
    const std::int32_t columns = table.bounds().at(1).count();
    block(sheet, row, column, row + rows - 1, column + columns - 1)->setValue(Variant(table));
}

void clearColumns(host::Worksheet& sheet, std::int32_t row, std::int32_t column1, std::int32_t column2) {
    block(sheet, row, column1, kLastClearedRow, column2)->ClearContents();
}

void showStoredDataThenSelect(host::Worksheet& processSheet) {
    host::Worksheet& stored = sheetOf(shell::kWsStoredData);
    // A hidden sheet cannot be selected, so it has to be visible before Select.
    stored.setVisible(host::kXlSheetVisible);
    stored.Select();
    processSheet.Select();
}

ProcessSheets::ProcessSheets(std::int32_t processCode, std::int32_t coordsCode, std::int32_t dataCode)
    : process(sheetOf(processCode)), coords(sheetOf(coordsCode)), data(sheetOf(dataCode)) {}

void ProcessSheets::unprotect(shell::RestoringGuard& guard) {
    guard.unprotect(process);
    guard.unprotect(coords);
    guard.unprotect(data);
}

void ProcessSheets::protect(shell::RestoringGuard& guard) {
    guard.protect(process);
    guard.protect(coords);
    guard.protect(data);
}

void showStop(const std::string& first, const std::string& second) { tools::showCheckMessage(first, second); }

Array pathTable(std::int32_t rows, std::int32_t columns) {
    return Array::dynamic(VarType::Double, {{0, rows - 1}, {0, columns - 1}});
}

Array limitRow(std::int32_t columns) {
    Array row = pathTable(1, columns);
    for (std::int32_t j = 0; j < columns; ++j) put(row, 0, j, kLimitMarker);
    return row;
}

double at(const Array& table, std::int32_t row, std::int32_t column) { return toDouble(table(row, column)); }
void put(Array& table, std::int32_t row, std::int32_t column, double value) { table.set({row, column}, Variant(value)); }
std::int32_t rowCount(const Array& table) { return table.ubound(1) - table.lbound(1) + 1; }

// The result refers into the Variant passed in, which must therefore outlive it.
const Array& tableOf(const Variant& value) {
    if (!value.isArray()) raise(kErrTypeMismatch);
    return value.arrayValue();
}

// The match is exact, case included. toNcAxes branches on the same three texts, so a new set has
// to be added in both places.
bool isKnownAxisSet(const std::string& axisSet) {
    return axisSet == "C-X" || axisSet == "C-Y-(X)" || axisSet == "X-Y";
}

void toNcAxes(const std::string& axisSet, double theta, double t, double r, double z, double out[4]) {
    if (axisSet == "C-X") {
        // Turning the point by -a about the gear axis brings it onto the X axis; the table
        // keeps the turn in C.
        const double a = t == 0 ? 0.0 : vbAtn(divide(t, r));
        // For theta = 10, t = 3, r = 4 the angle a is 36.87 degrees: C becomes -26.87, the tangent
        // coordinate 0 and the other one 5, the distance from the axis. With t = 0 the point needs
        // no turn and the quotient is not formed, even at r = 0.
        out[0] = theta - a * 180.0 / PI;
        out[1] = t * vbCos(a) - r * vbSin(a);
        out[2] = t * vbSin(a) + r * vbCos(a);
        out[3] = z;
    } else if (axisSet == "C-Y-(X)") {
        out[0] = theta;
        out[1] = t;
        out[2] = r;
        out[3] = z;
    } else if (axisSet == "X-Y") {
        const double a = theta * PI / 180.0;
        out[0] = 0;
        // The same rotation as for C-X, but by the full C angle: theta = 90, t = 3, r = 4 gives
        // (-4, 3).
        out[1] = t * vbCos(a) - r * vbSin(a);
        out[2] = t * vbSin(a) + r * vbCos(a);
        out[3] = z;
    } else {
        out[0] = out[1] = out[2] = out[3] = 0;
    }
}

SeriesBuilder::SeriesBuilder(std::int32_t expectedRows) {
    // The expected count only saves reallocation; a zero, negative or too large one is ignored and
    // the vectors grow as needed. The limit itself is enforced as rows are added.
    if (expectedRows > 0 && expectedRows <= kMaxSeriesRows) {
        x_.reserve(static_cast<std::size_t>(expectedRows) + 1);
        y_.reserve(static_cast<std::size_t>(expectedRows) + 1);
    }
}

void SeriesBuilder::point(double x, double y) {
    // The check comes before either vector grows, so x_ and y_ keep equal lengths when it raises.
    // Gaps count toward the same limit.
    if (x_.size() >= static_cast<std::size_t>(kMaxSeriesRows)) raise(kErrSubscript);
    x_.emplace_back(x);
    y_.emplace_back(y);
}

void SeriesBuilder::gap() {
    if (x_.size() >= static_cast<std::size_t>(kMaxSeriesRows)) raise(kErrSubscript);
    x_.emplace_back();
    y_.emplace_back();
}

Variant SeriesBuilder::finish() {
    // A point stores a number in x_, so an Empty last entry can only be a gap. One gap is dropped:
    // point, gap, point, gap leaves three rows.
    if (!x_.empty() && x_.back().isEmpty()) {
        x_.pop_back();
        y_.pop_back();
    }
    const auto n = static_cast<std::int32_t>(x_.size());
    Array work = Array::dynamic(VarType::Variant, {{0, 1}, {0, n - 1}});
    for (std::int32_t i = 0; i < n; ++i) {
        work.ref({0, i}) = x_[static_cast<std::size_t>(i)];
        work.ref({1, i}) = y_[static_cast<std::size_t>(i)];
    }
    // The work array has the points side by side, x above y; Transpose turns them into one row per
    // point.
    return shell::application()->WorksheetFunction()->Transpose(Variant(std::move(work)));
}

}  // namespace hxk::ball_semitop
