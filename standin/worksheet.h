// A stand-in worksheet: sparse cells with values, formulas and formats, column widths and
// row heights, merged areas, protection, visibility and selection, and the sheet's
// hyperlinks, list tables, charts and controls.
//
// Cells that hold nothing and have the default formats are not stored, so a sheet of
// 1048576 rows costs only what is written. Operations that would read or create more
// than kMaxTouchedCells cells at once raise out of memory (7) instead of exhausting the
// process.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/host/worksheet.h"
#include "standin/address.h"
#include "standin/cell.h"
#include "standin/controls.h"

namespace hxk::standin {

class Application;
class Workbook;
class Range;
class ChartObject;
class ListObject;
class Hyperlinks;

inline constexpr std::int64_t kMaxTouchedCells = 4'000'000;

// Where the active cell goes when a user's entry is committed: nowhere (a pick from the
// cell's drop-down list) or one row down (the Enter key).
enum class EntryMove { Stay, Down };

// Which kind of change a write is, for the protection check.
enum class Change { Values, CellFormats, ColumnWidths, RowHeights, Structure, Sort, Charts };

class Worksheet final : public host::Worksheet, public ControlHost {
public:
    Worksheet(Workbook* book, std::string codeName, std::string tabName);
    ~Worksheet() override;

    // host::Worksheet
    std::string CodeName() override { return codeName_; }
    std::string Name() override { return name_; }
    std::int32_t Visible() override { return visible_; }
    void setVisible(std::int32_t visible) override;
    void Select() override;
    void Activate() override { Select(); }
    void Protect(const host::ProtectOptions& options = {}) override;
    void Unprotect() override;
    bool ProtectContents() override { return protected_; }
    // A fault on demand, for the error paths: while set, every change of the sheet's cells
    // or its charts raises 1004, as a write into a sheet protected with a password does.
    void setFailWrites(bool fail) { failWrites_ = fail; }
    Ref<host::Range> Cells() override;
    Ref<host::Range> Cells(std::int32_t row, std::int32_t column) override;
    Ref<host::Range> Range(const std::string& address) override;
    Ref<host::Range> Range(const Ref<host::Range>& cell1, const Ref<host::Range>& cell2) override;
    Ref<host::Range> Rows() override;
    Ref<host::Range> Rows(const Variant& rowOrAddress) override;
    Ref<host::Range> Columns() override;
    Ref<host::Range> Columns(const Variant& columnOrAddress) override;
    Ref<host::Range> UsedRange() override;
    Ref<host::Hyperlinks> Hyperlinks() override;
    Ref<host::ListObject> ListObjects(const Variant& nameOrIndex) override;
    Ref<host::ChartObject> ChartObjects(const Variant& nameOrIndex) override;
    Ref<host::Control> Controls(const std::string& name) override;
    Ref<host::Workbook> Parent() override;

    // ControlHost
    Application* application() override;
    std::string eventOwner() override { return codeName_; }
    std::vector<Variant> eventArguments() override { return {}; }
    std::vector<Ref<standin::Control>>& controlList() override { return controls_; }

    // The stand-in's own side, for the workbook, the ranges and tests.
    Workbook* workbook() const { return book_; }
    void detach();
    const host::ProtectOptions& protectOptions() const { return options_; }
    Ref<standin::Range> rangeOf(const Area& area);
    // An address of this sheet, also a list table's structured reference.
    Area areaOf(const std::string& address);

    const Cell* cell(std::int32_t row, std::int32_t column) const;
    // The formula of a formula cell ("=fn(...)"), else empty.
    std::string formulaAt(std::int32_t row, std::int32_t column) const;
    Variant value(std::int32_t row, std::int32_t column) const;
    // The values of an area: one Variant, or a two-dimensional array based at 1.
    Variant readValues(const Area& area) const;
    // Calls `f` with the value of every cell of the area that holds one (formula cells
    // count with their value, also an empty one), column by column.
    void forEachValue(const Area& area, const std::function<void(const Variant&)>& f) const;
    // Writes a value or an array (see host::Range) and raises the Change event.
    void writeValues(const Area& area, const Variant& value);
    void writeFormula(const Area& area, const std::string& formula);
    void clearContents(const Area& area);
    void clear(const Area& area);
    // Applies `change` to the formats of every cell of the area.
    void changeFormats(const Area& area, Change kind, const std::function<void(CellFormat&)>& change);
    // The one value that `get` answers for every cell of the area, or Null when they differ.
    Variant formatOf(const Area& area, const std::function<Variant(const CellFormat&)>& get) const;
    double columnWidth(std::int32_t column) const;
    double rowHeight(std::int32_t row) const;
    void setColumnWidths(const Area& area, double width);
    void setRowHeights(const Area& area, double height);
    void merge(const Area& area);
    void unmerge(const Area& area);
    Variant mergeCells(const Area& area) const;
    // Raises 1004 when the sheet's protection forbids this change of the area.
    void requireChange(const Area& area, Change kind) const;
    Area usedArea() const;
    // The cell that End(direction) reaches from (row, column).
    Area endFrom(std::int32_t row, std::int32_t column, std::int32_t direction) const;
    // Formula cells, for the recalculation: (row, column, formula).
    void forEachFormula(const std::function<void(std::int32_t, std::int32_t, const std::string&)>& f) const;
    void setCalculatedValue(std::int32_t row, std::int32_t column, const Variant& value);
    // Moves whole rows of cells (values, formulas, formats) within the columns of `area`
    // into the order given: row order[i] becomes row area.top + i.
    void reorderRows(const Area& area, const std::vector<std::int32_t>& order);

    // Selection: the selected area and the active cell.
    const Area& selection() const { return selection_; }
    Area activeCell() const { return activeCell_; }
    void select(const Area& area);

    // What a user does, for scripted sessions and tests: an entry into one cell. The sheet
    // becomes active with the cell selected, the value is written, the active cell stays
    // or moves down as `move` says, and only then do recalculation and the sheet's Change
    // (Target that cell) run, as the host commits an entry. Protection holds as for a write.
    // A value outside the cell's entry list (setEntryList) is refused with error 1004 before
    // anything is written, as the host refuses it in a cell with a drop-down list.
    void enter(const std::string& address, const Variant& value, EntryMove move);
    // The texts a user may enter into the cells of the area, as the host's drop-down list of
    // a cell; an empty entry (the cell cleared) is always taken. Only enter checks them: the
    // library's writes, like a macro's in the host, go through unchecked.
    void setEntryList(const Area& area, std::vector<std::string> allowed);
    // The list of the cell, or null when it has none.
    const std::vector<std::string>* entryList(std::int32_t row, std::int32_t column) const;

    // Workbook content, set up by the layout and by tests.
    Ref<standin::ChartObject> addChart(const std::string& name, int seriesCount);
    Ref<standin::Control> addControl(const std::string& name, ControlKind kind,
                                     const std::string& groupName = {});
    Ref<standin::ListObject> addListObject(const std::string& name, const Area& headerRow);
    standin::ListObject* listObject(const std::string& name) const;
    const std::vector<Ref<standin::ChartObject>>& charts() const { return charts_; }
    const std::vector<Ref<standin::ListObject>>& listObjects() const { return lists_; }
    standin::Hyperlinks& hyperlinks();
    // Sheet visibility without the checks of setVisible, for the layout.
    void setInitialVisibility(std::int32_t visible) { visible_ = visible; }

private:
    static std::int64_t key(std::int32_t row, std::int32_t column) {
        return (std::int64_t(column) << 21) | row;
    }
    Cell& cellForWrite(std::int32_t row, std::int32_t column);
    void dropIfDefault(std::int32_t row, std::int32_t column);
    // The sheet's one copy of `format` for its cells; null for the defaults.
    const CellFormat* sharedFormat(const CellFormat& format);
    // Every change of a cell's formula goes through here (the cell is stored).
    void setCellFormula(std::int32_t row, std::int32_t column, std::string formula);
    // Drops the cells of these keys with their formulas.
    void eraseCells(const std::vector<std::int64_t>& keys);
    bool isFormulaCell(std::int64_t k) const { return formulas_.count(k) != 0; }
    // A value or a formula, also a formula whose value is empty.
    bool hasContent(std::int64_t k, const Cell& cell) const { return !cell.value.isEmpty() || isFormulaCell(k); }
    // Nothing to keep: no content and the default formats, so the cell need not be stored.
    bool isDefault(std::int64_t k, const Cell& cell) const { return !cell.formats && !hasContent(k, cell); }
    // Tells the application that what the formulas read is to be found anew (also when a
    // formula is written again: it has no value until it is calculated).
    void formulasChanged();
    // Empties a cell's value and formula, and drops it when nothing else is left.
    void emptyCell(std::int32_t row, std::int32_t column, Cell& cell);
    // Visits the stored cells of an area, column by column.
    void forStored(const Area& area, const std::function<void(std::int32_t, std::int32_t, Cell&)>& f);
    void forStored(const Area& area,
                   const std::function<void(std::int32_t, std::int32_t, const Cell&)>& f) const;
    std::int64_t storedCount(const Area& area) const;
    const Area* mergeHolding(std::int32_t row, std::int32_t column) const;
    // Writes without the Change event: writeValues and enter add it.
    void storeValues(const Area& target, const Variant& value);
    void afterWrite(const Area& area);

    Workbook* book_;
    std::string codeName_;
    std::string name_;
    std::int32_t visible_ = host::kXlSheetVisible;
    bool protected_ = false;
    bool failWrites_ = false;
    host::ProtectOptions options_;
    std::map<std::int64_t, Cell> cells_;
    // Every set of formats that a cell of the sheet has had, once: the cells point here. A
    // sheet's cells have few different ones, so none is ever dropped.
    std::set<CellFormat> formats_;
    // The formulas of the formula cells by their keys: the recalculation visits these few
    // instead of every stored cell.
    std::map<std::int64_t, std::string> formulas_;
    std::map<std::int32_t, double> columnWidths_;
    std::map<std::int32_t, double> rowHeights_;
    std::vector<Area> merges_;
    Area selection_ = cellArea(1, 1);
    Area activeCell_ = cellArea(1, 1);
    Ref<standin::Hyperlinks> hyperlinks_;
    std::vector<Ref<standin::ListObject>> lists_;
    std::vector<Ref<standin::ChartObject>> charts_;
    std::vector<Ref<standin::Control>> controls_;
    // The areas with an entry list and their texts; a sheet has a handful.
    std::vector<std::pair<Area, std::vector<std::string>>> entryLists_;
};

}  // namespace hxk::standin
