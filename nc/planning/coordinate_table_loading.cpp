// Loading the coordinate tables of one process row.
#include "nc/planning/coordinate_table_loading.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "nc/planning/module_state.h"
#include "nc/planning/nc_number_text.h"
#include "nc/planning/planning_messages.h"
#include "nc/planning/process_table.h"
#include "platform/host/application.h"
#include "platform/host/range.h"
#include "platform/host/worksheet.h"
#include "platform/value/arith.h"
#include "platform/value/convert.h"
#include "platform/value/format.h"
#include "platform/value/text.h"
#include "shell/document_registry.h"
#include "shell/startup.h"

namespace hxk::planning {

namespace {

constexpr std::int32_t kTiltRow = 5;
constexpr std::int32_t kFirstPointRow = 8;

// First columns of the left, root and right tables on a coordinate sheet (0: none).
struct TableColumns {
    std::int32_t left;
    std::int32_t root;
    std::int32_t right;
};

struct CoordinateSheet {
    std::int32_t document;
    TableColumns columns;
};

CoordinateSheet coordinateSheetOf(std::int32_t kind) {
    switch (kind) {
        case kAxialChamfer: return {shell::kWsChamferZCoords, {2, 6, 10}};
        case kRadialChamfer: return {shell::kWsChamferXCoords, {2, 0, 6}};
        case kBallChamfer: return {shell::kWsChamferBallCoords, {2, 0, 6}};
        case kBallDeburr: return {shell::kWsChamferBCoords, {2, 0, 6}};
        default: raise(kErrInvalidCall);
    }
}

// The coordinate sheet as the loading reaches it: by its name among the host's worksheets.
Ref<host::Worksheet> worksheetOf(const CoordinateSheet& target) {
    const std::string name = shell::document<host::Worksheet>(target.document).Name();
    return shell::application()->Worksheets(Variant(name));
}


// The tables that a sub-step code machines.
TableColumns selectedTables(std::int32_t kind, std::int32_t code, const TableColumns& sheet) {
    bool left = false, root = false, right = false;
    if (kind == kAxialChamfer) {
        left = code == kLeftFlank || code == kLeftAndRoot || code == kBothFlanks || code == kAllThree;
        root = code == kRootSide || code == kLeftAndRoot || code == kRootAndRight || code == kAllThree;
        right = code == kRightFlank || code == kBothFlanks || code == kRootAndRight || code == kAllThree;
    } else {
        // The end face does not change which tables are read.
        left = code == kLeftFlank || code == kBackLeftFlank || code == kBothFlanks || code == kBackBothFlanks;
        right = code == kRightFlank || code == kBackRightFlank || code == kBothFlanks || code == kBackBothFlanks;
    }
    return {left ? sheet.left : 0, root ? sheet.root : 0, right ? sheet.right : 0};
}

struct LoadedTable {
    Array table = Array::dynamic(VarType::Variant);
    double tilt = 0;
    double minRadius = kNoRadius;
    bool refused = false;
};

// The marker of a point that a computation could not find.
constexpr double kNoPointMarker = 999999;

bool isNumberValue(const Variant& v) {
    const VarType t = v.type();
    return (t == VarType::Integer || t == VarType::Long || t == VarType::Double) && std::isfinite(toDouble(v));
}

// The address of the cells from (row, first) to (row, last) without "$".
std::string cellsAddress(host::Worksheet& sheet, std::int32_t row, std::int32_t first, std::int32_t last) {
    return vbReplace(sheet.Range(sheet.Cells(row, first), sheet.Cells(row, last))->Address(), "$", "");
}

// Why the point in row `i` of `cells` cannot be machined: the empty text when it can. X
// counts as the program writes it, doubled when X is programmed as a diameter.
std::string rowFault(const Array& cells, std::int32_t i, bool xInDiameter) {
    bool empty = true;
    for (std::int32_t c = 1; c <= 4; ++c) empty = empty && cells(i, c).isEmpty();
    if (empty) return "が空です。";
    // A single empty cell counts as 0, as the computations leave none.
    for (std::int32_t c = 1; c <= 4; ++c)
        if (!cells(i, c).isEmpty() && !isNumberValue(cells(i, c))) return "に数値でない値があります。";
    for (std::int32_t c = 1; c <= 4; ++c)
        if (std::fabs(toDouble(cells(i, c))) == kNoPointMarker) return "に計算できなかった点の印（999999）があります。";
    for (std::int32_t c = 1; c <= 4; ++c) {
        const double written = toDouble(cells(i, c)) * (c == kColumnX && xInDiameter ? 2 : 1);
        if (!fitsNcWord(written))
            return "にNCプログラムに書ける範囲（±99999.999）を超える座標があります。";
    }
    return {};
}

// Refuses a table with a point the control cannot machine, naming the process and the
// sheet row, before anything is joined: a path built from it would move to a place that
// the table does not mean (an empty row as X0 Y0 Z0 C0) or write a word the control cannot
// read.
bool refuseUnmachinableRow(const Array& cells, std::int32_t n, host::Worksheet& sheet, std::int32_t first,
                           const std::string& processName, bool xInDiameter) {
    for (std::int32_t i = 1; i <= n; ++i) {
        const std::string fault = rowFault(cells, i, xInDiameter);
        if (fault.empty()) continue;
        const std::int32_t row = kFirstPointRow - 1 + i;
        const std::string cellsOfRow = cellsAddress(sheet, row, first, first + 3);
        showStopMessage({"「" + processName + "」の加工座標の" + std::to_string(row) + "行目（" + sheet.Name() + "の" +
                             cellsOfRow + "）" + fault,
                         kReviewLine});
        return true;
    }
    return false;
}

// Refuses, naming the process and the cells, a value that the program would write as a
// number the control cannot read (the tilt of the macro call's B word, a tool position).
bool refuseBeyondWord(bool fits, host::Worksheet& sheet, const std::string& cells, const char* what,
                      const std::string& processName) {
    if (fits) return false;
    showStopMessage({"「" + processName + "」の" + what + "（" + sheet.Name() + "の" + cells +
                         "）にNCプログラムに書ける範囲（±" + kLargestNcWordText + "）を超える値があります。",
                     kReviewLine});
    return true;
}

// The point rows of the table from column `first`, as the cells hold them: rows 8 down to
// the last filled cell of the first column (n 0: no points, `block` Empty).
struct PointCells {
    Variant block;
    std::int32_t n = 0;
};
PointCells readPointCells(host::Worksheet& sheet, std::int32_t first) {
    PointCells points;
    const std::int32_t rowCount = shell::application()->Rows()->Count();
    const std::int32_t last = sheet.Cells(rowCount, first)->End(host::kXlUp)->Row();
    points.n = last - (kFirstPointRow - 1);
    if (points.n <= 0) return points;
    points.block = sheet.Range(sheet.Cells(kFirstPointRow, first), sheet.Cells(last, first + 3))->Value();
    return points;
}

LoadedTable loadTable(host::Worksheet& sheet, std::int32_t first, const std::string& processName, bool xInDiameter) {
    LoadedTable loaded;
    loaded.tilt = toDouble(sheet.Cells(kTiltRow, first)->Value());
    if (refuseBeyondWord(fitsNcWord(loaded.tilt), sheet, cellsAddress(sheet, kTiltRow, first, first), "工具傾斜角",
                         processName)) {
        loaded.refused = true;
        return loaded;
    }
    const PointCells points = readPointCells(sheet, first);
    const std::int32_t n = points.n;
    if (n <= 0) return loaded;

    const Array& cells = points.block.arrayValue();
    if (refuseUnmachinableRow(cells, n, sheet, first, processName, xInDiameter)) {
        loaded.refused = true;
        return loaded;
    }
    loaded.table = Array::dynamic(VarType::Variant, {{1, n}, {1, 4}});
    for (std::int32_t i = 1; i <= n; ++i) {
        for (std::int32_t c = 1; c <= 4; ++c) loaded.table.set({i, c}, cells(i, c));
        const double y = toDouble(cells(i, kColumnY));
        const double x = toDouble(cells(i, kColumnX));
        const double d = sqr(y * y + x * x);
        if (d < loaded.minRadius) loaded.minRadius = d;
    }
    return loaded;
}

// Stores a loaded table into its flank's variables; a refused one raises the path error
// and stores nothing. False when refused.
bool store(LoadedTable&& loaded, Array& table, double& tilt, double& minRadius) {
    if (loaded.refused) {
        rt::moduleState<ProcessPathAssemblyState>().pathError = -1;
        return false;
    }
    table = std::move(loaded.table);
    tilt = loaded.tilt;
    minRadius = loaded.minRadius;
    return true;
}

}  // namespace

std::int32_t pointCount(const Array& table) {
    if (table.dimensions() == 0 || table.size() == 0) return 0;
    return table.ubound(1) - table.lbound(1) + 1;
}

double coordinate(const Array& table, std::int32_t i, std::int32_t column) {
    return toDouble(table(i, column));
}

void loadProcessPaths(std::int16_t row, const Array& processTable) {
    const std::int32_t kind = toLong(processTable(row, kColumnKind));
    const CoordinateSheet target = coordinateSheetOf(kind);
    Ref<host::Worksheet> sheet = worksheetOf(target);

    const TableColumns tables = selectedTables(kind, toLong(processTable(row, kColumnCode)), target.columns);
    const std::string processName = toText(processTable(row, kColumnName));
    const bool xInDiameter = xProgrammedAsDiameter();
    auto& s = rt::moduleState<ProcessPathAssemblyState>();
    // One refusal a row: the first table refused ends the loading.
    if (tables.left && !store(loadTable(*sheet, tables.left, processName, xInDiameter), s.leftTable, s.leftTilt,
                              s.leftMinRadius))
        return;
    if (tables.root && !store(loadTable(*sheet, tables.root, processName, xInDiameter), s.rootTable, s.rootTilt,
                              s.rootMinRadius))
        return;
    if (tables.right)
        store(loadTable(*sheet, tables.right, processName, xInDiameter), s.rightTable, s.rightTilt, s.rightMinRadius);
}

bool xProgrammedAsDiameter() {
    return toBool(shell::document<host::Worksheet>(shell::kWsNcSettings).Range("L19")->Value());
}

std::vector<TableLowestZ> lowestPathZ(std::int32_t kind, std::int32_t code) {
    const CoordinateSheet target = coordinateSheetOf(kind);
    Ref<host::Worksheet> sheet = worksheetOf(target);
    const TableColumns tables = selectedTables(kind, code, target.columns);
    const bool xInDiameter = xProgrammedAsDiameter();
    std::vector<TableLowestZ> lowest;
    const std::pair<char, std::int32_t> flanks[] = {{'L', tables.left}, {'B', tables.root}, {'R', tables.right}};
    for (const auto& [flank, column] : flanks) {
        if (column == 0) continue;
        const PointCells points = readPointCells(*sheet, column);
        if (points.n <= 0) continue;
        const Array& cells = points.block.arrayValue();
        bool machinable = true;
        double z = 0;
        for (std::int32_t i = 1; i <= points.n && machinable; ++i) {
            machinable = rowFault(cells, i, xInDiameter).empty();
            if (machinable) z = i == 1 ? toDouble(cells(i, kColumnZ)) : std::min(z, toDouble(cells(i, kColumnZ)));
        }
        if (machinable) lowest.push_back({flank, z});
    }
    return lowest;
}

bool semitopPositionFits(const std::string& processName, bool xInDiameter) {
    host::Worksheet& sheet = shell::document<host::Worksheet>(shell::kWsSemitopCoords);
    // A cell that is no number is left to the writer, which cannot convert it.
    auto fits = [&](std::int32_t row, std::int32_t column, double factor) {
        const Variant v = sheet.Cells(row, column)->Value();
        return !isNumberValue(v) || fitsNcWord(toDouble(v) * factor);
    };
    if (refuseBeyondWord(fits(kTiltRow, 2, 1), sheet, cellsAddress(sheet, kTiltRow, 2, 2), "工具傾斜角", processName))
        return false;
    const bool positionFits = fits(kFirstPointRow, 2, 1) && fits(kFirstPointRow, 3, 1) &&
                              fits(kFirstPointRow, 4, xInDiameter ? 2 : 1);
    return !refuseBeyondWord(positionFits, sheet, cellsAddress(sheet, kFirstPointRow, 2, 4), "工具位置", processName);
}

void loadSemitopPath(double& tilt, Array& path) {
    host::Worksheet& sheet = shell::document<host::Worksheet>(shell::kWsSemitopCoords);
    tilt = toDouble(sheet.Cells(kTiltRow, 2)->Value());
    Array position = Array::dynamic(VarType::Variant, {{1, 1}, {1, 3}});
    for (std::int32_t c = 1; c <= 3; ++c) position.set({1, c}, sheet.Cells(kFirstPointRow, 1 + c)->Value());
    path = std::move(position);
}

}  // namespace hxk::planning
