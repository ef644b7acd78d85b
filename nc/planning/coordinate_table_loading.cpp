// Loading the coordinate tables of one process row.
#include "nc/planning/coordinate_table_loading.h"

#include "nc/planning/module_state.h"
#include "nc/planning/process_table.h"
#include "platform/host/application.h"
#include "platform/host/range.h"
#include "platform/host/worksheet.h"
#include "platform/value/arith.h"
#include "platform/value/convert.h"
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
};

LoadedTable loadTable(host::Worksheet& sheet, std::int32_t first) {
    LoadedTable loaded;
    loaded.tilt = toDouble(sheet.Cells(kTiltRow, first)->Value());
    const std::int32_t rowCount = shell::application()->Rows()->Count();
    const std::int32_t last = sheet.Cells(rowCount, first)->End(host::kXlUp)->Row();
    const std::int32_t n = last - (kFirstPointRow - 1);
    if (n <= 0) return loaded;

    const Variant block = sheet.Range(sheet.Cells(kFirstPointRow, first), sheet.Cells(last, first + 3))->Value();
    const Array& cells = block.arrayValue();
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

void store(LoadedTable&& loaded, Array& table, double& tilt, double& minRadius) {
    table = std::move(loaded.table);
    tilt = loaded.tilt;
    minRadius = loaded.minRadius;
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
    const std::string name = shell::document<host::Worksheet>(target.document).Name();
    Ref<host::Worksheet> sheet = shell::application()->Worksheets(Variant(name));

    const TableColumns tables = selectedTables(kind, toLong(processTable(row, kColumnCode)), target.columns);
    auto& s = rt::moduleState<ProcessPathAssemblyState>();
    if (tables.left) store(loadTable(*sheet, tables.left), s.leftTable, s.leftTilt, s.leftMinRadius);
    if (tables.root) store(loadTable(*sheet, tables.root), s.rootTable, s.rootTilt, s.rootMinRadius);
    if (tables.right) store(loadTable(*sheet, tables.right), s.rightTable, s.rightTilt, s.rightMinRadius);
}

void loadSemitopPath(double& tilt, Array& path) {
    host::Worksheet& sheet = shell::document<host::Worksheet>(shell::kWsSemitopCoords);
    tilt = toDouble(sheet.Cells(kTiltRow, 2)->Value());
    Array position = Array::dynamic(VarType::Variant, {{1, 1}, {1, 3}});
    for (std::int32_t c = 1; c <= 3; ++c) position.set({1, c}, sheet.Cells(kFirstPointRow, 1 + c)->Value());
    path = std::move(position);
}

}  // namespace hxk::planning
