// Worksheets: cell storage, protection, visibility and the sheet's parts.
#include "standin/worksheet.h"

#include <algorithm>

#include "platform/value/convert.h"
#include "standin/application.h"
#include "standin/chart.h"
#include "standin/hyperlinks.h"
#include "standin/list_object.h"
#include "standin/range.h"
#include "standin/workbook.h"

namespace hxk::standin {

namespace {

constexpr double kDefaultColumnWidth = 8.38;  // characters
constexpr double kDefaultRowHeight = 18.75;   // points

[[noreturn]] void refuseProtected() {
    raise(kErrHost, "the cell or chart is on a protected sheet");
}

void requireBounded(const Area& area) {
    if (area.cells() > kMaxTouchedCells) raise(kErrOutOfMemory, "too many cells at once");
}

}  // namespace

Worksheet::Worksheet(Workbook* book, std::string codeName, std::string tabName)
    : book_(book), codeName_(std::move(codeName)), name_(std::move(tabName)) {
    hyperlinks_ = makeObject<standin::Hyperlinks>(this);
}

Worksheet::~Worksheet() { detach(); }

void Worksheet::detach() {
    if (hyperlinks_) hyperlinks_->detach();
    for (const Ref<standin::ListObject>& l : lists_) l->detach();
    for (const Ref<standin::ChartObject>& c : charts_) c->detach();
    for (const Ref<standin::Control>& c : controls_) c->detach();
    lists_.clear();
    charts_.clear();
    controls_.clear();
    book_ = nullptr;
}

Application* Worksheet::application() { return book_ ? book_->application() : nullptr; }

// Visibility and selection -----------------------------------------------------------

void Worksheet::setVisible(std::int32_t visible) {
    if (visible != host::kXlSheetVisible && visible != host::kXlSheetHidden && visible != host::kXlSheetVeryHidden)
        raise(kErrHost, "not a visibility");
    if (visible == visible_) return;
    if (visible != host::kXlSheetVisible && visible_ == host::kXlSheetVisible && book_ && book_->visibleSheets() == 1)
        raise(kErrHost, "the last visible sheet cannot be hidden");
    visible_ = visible;
    Application* app = application();
    if (app && visible != host::kXlSheetVisible && app->activeSheet() == this) app->activateNextVisible(this);
}

void Worksheet::Select() {
    if (visible_ != host::kXlSheetVisible) raise(kErrHost, "a hidden sheet cannot be selected");
    Application* app = application();
    if (!app) raise(kErrHost, "the sheet's workbook is closed");
    app->activateSheet(this);
}

void Worksheet::select(const Area& area) {
    selection_ = area;
    activeCell_ = cellArea(area.top, area.left);
}

void Worksheet::Protect(const host::ProtectOptions& options) {
    protected_ = true;
    options_ = options;
}

void Worksheet::Unprotect() {
    protected_ = false;
    options_ = {};
}

// Ranges -----------------------------------------------------------------------------

Ref<standin::Range> Worksheet::rangeOf(const Area& area) {
    return makeObject<standin::Range>(Ref<Worksheet>(this), area);
}

Area Worksheet::areaOf(const std::string& address) {
    ParsedAddress p;
    if (!parseAddress(address, p)) raise(kErrHost, "not an address: " + address);
    if (!p.sheet.empty() && p.sheet != name_) raise(kErrHost, "the address names another sheet: " + address);
    if (!p.isTable) return p.area;
    standin::ListObject* list = listObject(p.table);
    if (!list) raise(kErrHost, "no table named " + p.table + " on " + name_);
    return p.tableColumn.empty() ? list->body() : list->column(p.tableColumn);
}

Ref<host::Range> Worksheet::Cells() { return Ref<host::Range>(rangeOf({1, 1, kMaxRows, kMaxColumns}).get()); }

Ref<host::Range> Worksheet::Cells(std::int32_t row, std::int32_t column) {
    return Ref<host::Range>(rangeOf(cellArea(row, column)).get());
}

Ref<host::Range> Worksheet::Range(const std::string& address) {
    return Ref<host::Range>(rangeOf(areaOf(address)).get());
}

Ref<host::Range> Worksheet::Range(const Ref<host::Range>& cell1, const Ref<host::Range>& cell2) {
    standin::Range& a = standinRange(cell1);
    standin::Range& b = standinRange(cell2);
    if (&a.sheet() != this || &b.sheet() != this) raise(kErrHost, "the cells lie on another sheet");
    return Ref<host::Range>(rangeOf(span(a.area(), b.area())).get());
}

Ref<host::Range> Worksheet::Rows() {
    return makeObject<standin::Range>(Ref<Worksheet>(this), Area{1, 1, kMaxRows, kMaxColumns}, Counting::Rows);
}

Ref<host::Range> Worksheet::Rows(const Variant& rowOrAddress) {
    Area a;
    if (rowOrAddress.isString()) {
        std::string s = rowOrAddress.stringValue();
        if (s.find(':') == std::string::npos) s += ":" + s;
        if (!parseArea(s, a) || a.left != 1 || a.right != kMaxColumns) raise(kErrHost, "not rows: " + s);
    } else {
        std::int32_t r = toLong(rowOrAddress);
        a = {r, 1, r, kMaxColumns};
    }
    return makeObject<standin::Range>(Ref<Worksheet>(this), a, Counting::Rows);
}

Ref<host::Range> Worksheet::Columns() {
    return makeObject<standin::Range>(Ref<Worksheet>(this), Area{1, 1, kMaxRows, kMaxColumns}, Counting::Columns);
}

Ref<host::Range> Worksheet::Columns(const Variant& columnOrAddress) {
    Area a;
    if (columnOrAddress.isString()) {
        std::string s = columnOrAddress.stringValue();
        if (s.find(':') == std::string::npos) s += ":" + s;
        if (!parseArea(s, a) || a.top != 1 || a.bottom != kMaxRows) raise(kErrHost, "not columns: " + s);
    } else {
        std::int32_t c = toLong(columnOrAddress);
        a = {1, c, kMaxRows, c};
    }
    return makeObject<standin::Range>(Ref<Worksheet>(this), a, Counting::Columns);
}

Ref<host::Range> Worksheet::UsedRange() { return Ref<host::Range>(rangeOf(usedArea()).get()); }

Area Worksheet::usedArea() const {
    if (cells_.empty()) return cellArea(1, 1);
    Area a{kMaxRows, kMaxColumns, 1, 1};
    for (const auto& [k, c] : cells_) {
        std::int32_t col = static_cast<std::int32_t>(k >> 21);
        std::int32_t row = static_cast<std::int32_t>(k & ((1 << 21) - 1));
        a.top = std::min(a.top, row);
        a.bottom = std::max(a.bottom, row);
        a.left = std::min(a.left, col);
        a.right = std::max(a.right, col);
    }
    return a;
}

Ref<host::Workbook> Worksheet::Parent() {
    if (!book_) raise(kErrHost, "the sheet's workbook is closed");
    return Ref<host::Workbook>(book_);
}

// Parts ------------------------------------------------------------------------------

Ref<host::Hyperlinks> Worksheet::Hyperlinks() { return Ref<host::Hyperlinks>(hyperlinks_.get()); }

standin::Hyperlinks& Worksheet::hyperlinks() { return *hyperlinks_; }

Ref<host::ListObject> Worksheet::ListObjects(const Variant& nameOrIndex) {
    if (nameOrIndex.isString()) {
        if (standin::ListObject* l = listObject(nameOrIndex.stringValue())) return Ref<host::ListObject>(l);
        raise(kErrSubscript, "no table named " + nameOrIndex.stringValue());
    }
    std::int32_t i = toLong(nameOrIndex);
    if (i < 1 || i > static_cast<std::int32_t>(lists_.size())) raise(kErrSubscript);
    return Ref<host::ListObject>(lists_[i - 1].get());
}

standin::ListObject* Worksheet::listObject(const std::string& name) const {
    for (const Ref<standin::ListObject>& l : lists_)
        if (l->Name() == name) return l.get();
    return nullptr;
}

Ref<host::ChartObject> Worksheet::ChartObjects(const Variant& nameOrIndex) {
    if (nameOrIndex.isString()) {
        for (const Ref<standin::ChartObject>& c : charts_)
            if (c->Name() == nameOrIndex.stringValue()) return Ref<host::ChartObject>(c.get());
        raise(kErrSubscript, "no chart named " + nameOrIndex.stringValue() + " on " + name_);
    }
    std::int32_t i = toLong(nameOrIndex);
    if (i < 1 || i > static_cast<std::int32_t>(charts_.size())) raise(kErrSubscript, "no chart " + std::to_string(i));
    return Ref<host::ChartObject>(charts_[i - 1].get());
}

Ref<host::Control> Worksheet::Controls(const std::string& name) {
    for (const Ref<standin::Control>& c : controls_)
        if (c->Name() == name) return Ref<host::Control>(c.get());
    raise(kErrNoSuchMember, name_ + " has no control " + name);
}

Ref<standin::ChartObject> Worksheet::addChart(const std::string& name, int seriesCount) {
    Ref<standin::ChartObject> c = makeObject<standin::ChartObject>(this, name, seriesCount);
    charts_.push_back(c);
    return c;
}

Ref<standin::Control> Worksheet::addControl(const std::string& name, ControlKind kind, const std::string& groupName) {
    Ref<standin::Control> c = makeObject<standin::Control>(this, name, kind, groupName);
    controls_.push_back(c);
    return c;
}

Ref<standin::ListObject> Worksheet::addListObject(const std::string& name, const Area& headerRow) {
    std::vector<std::string> titles;
    for (std::int32_t c = headerRow.left; c <= headerRow.right; ++c) titles.push_back(toText(value(headerRow.top, c)));
    Ref<standin::ListObject> l = makeObject<standin::ListObject>(this, name, headerRow, std::move(titles));
    lists_.push_back(l);
    return l;
}

// Cells ------------------------------------------------------------------------------

const Cell* Worksheet::cell(std::int32_t row, std::int32_t column) const {
    auto it = cells_.find(key(row, column));
    return it == cells_.end() ? nullptr : &it->second;
}

Variant Worksheet::value(std::int32_t row, std::int32_t column) const {
    const Cell* c = cell(row, column);
    return c ? c->value : Variant();
}

Cell& Worksheet::cellForWrite(std::int32_t row, std::int32_t column) { return cells_[key(row, column)]; }

std::string Worksheet::formulaAt(std::int32_t row, std::int32_t column) const {
    auto it = formulas_.find(key(row, column));
    return it == formulas_.end() ? std::string() : it->second;
}

void Worksheet::dropIfDefault(std::int32_t row, std::int32_t column) {
    const std::int64_t k = key(row, column);
    auto it = cells_.find(k);
    if (it != cells_.end() && isDefault(k, it->second)) cells_.erase(it);
}

void Worksheet::setCellFormula(std::int32_t row, std::int32_t column, std::string formula) {
    const std::int64_t k = key(row, column);
    if (formula.empty()) {
        if (formulas_.erase(k) == 0) return;  // a value stays a value
    } else {
        formulas_[k] = std::move(formula);
    }
    formulasChanged();
}

void Worksheet::eraseCells(const std::vector<std::int64_t>& keys) {
    bool formulasGone = false;
    for (std::int64_t k : keys) {
        cells_.erase(k);
        formulasGone = formulas_.erase(k) > 0 || formulasGone;
    }
    if (formulasGone) formulasChanged();
}

void Worksheet::formulasChanged() {
    if (Application* app = application()) app->formulasChanged();
}

void Worksheet::emptyCell(std::int32_t row, std::int32_t column, Cell& cell) {
    cell.value.clear();
    setCellFormula(row, column, {});
    dropIfDefault(row, column);
}

void Worksheet::forStored(const Area& area, const std::function<void(std::int32_t, std::int32_t, Cell&)>& f) {
    for (std::int32_t c = area.left; c <= area.right; ++c) {
        auto it = cells_.lower_bound(key(area.top, c));
        auto end = cells_.upper_bound(key(area.bottom, c));
        while (it != end) {
            auto next = std::next(it);
            f(static_cast<std::int32_t>(it->first & ((1 << 21) - 1)), c, it->second);
            it = next;
        }
    }
}

void Worksheet::forStored(const Area& area,
                          const std::function<void(std::int32_t, std::int32_t, const Cell&)>& f) const {
    for (std::int32_t c = area.left; c <= area.right; ++c) {
        auto end = cells_.upper_bound(key(area.bottom, c));
        for (auto it = cells_.lower_bound(key(area.top, c)); it != end; ++it)
            f(static_cast<std::int32_t>(it->first & ((1 << 21) - 1)), c, it->second);
    }
}

std::int64_t Worksheet::storedCount(const Area& area) const {
    std::int64_t n = 0;
    forStored(area, [&](std::int32_t, std::int32_t, const Cell&) { ++n; });
    return n;
}

Variant Worksheet::readValues(const Area& area) const {
    if (area.cells() == 1) return value(area.top, area.left);
    requireBounded(area);
    Array a = Array::fixed(VarType::Variant, {{1, area.rows()}, {1, area.columns()}});
    forStored(area, [&](std::int32_t r, std::int32_t c, const Cell& cell) {
        if (!cell.value.isEmpty()) a.set({r - area.top + 1, c - area.left + 1}, cell.value);
    });
    return Variant(std::move(a));
}

void Worksheet::forEachValue(const Area& area, const std::function<void(const Variant&)>& f) const {
    forStored(area, [&](std::int32_t r, std::int32_t c, const Cell& cell) {
        if (hasContent(key(r, c), cell)) f(cell.value.isEmpty() ? Variant(std::string()) : cell.value);
    });
}

const Area* Worksheet::mergeHolding(std::int32_t row, std::int32_t column) const {
    for (const Area& m : merges_)
        if (m.contains(row, column)) return &m;
    return nullptr;
}

void Worksheet::writeValues(const Area& target, const Variant& value) {
    storeValues(target, value);
    afterWrite(target);
}

void Worksheet::enter(const std::string& address, const Variant& value, EntryMove move) {
    const Area target = areaOf(address);
    if (target.cells() != 1) raise(kErrHost, "an entry goes into one cell");
    Select();
    select(target);
    if (const std::vector<std::string>* allowed = entryList(target.top, target.left)) {
        const std::string text = value.isEmpty() || value.isObject() ? std::string() : toText(value);
        if (!text.empty() && std::find(allowed->begin(), allowed->end(), text) == allowed->end()) {
            std::string list;
            for (const std::string& a : *allowed) list += (list.empty() ? "\"" : ", \"") + a + "\"";
            raise(kErrHost, "the value \"" + text + "\" is not in the list of this cell (" + list +
                                "); the entry is refused");
        }
    }
    storeValues(target, value);
    if (move == EntryMove::Down && target.top < kMaxRows) select(cellArea(target.top + 1, target.left));
    afterWrite(target);
}

void Worksheet::setEntryList(const Area& area, std::vector<std::string> allowed) {
    entryLists_.emplace_back(area, std::move(allowed));
}

const std::vector<std::string>* Worksheet::entryList(std::int32_t row, std::int32_t column) const {
    for (const auto& [area, allowed] : entryLists_)
        if (area.contains(row, column)) return &allowed;
    return nullptr;
}

void Worksheet::storeValues(const Area& target, const Variant& value) {
    requireChange(target, Change::Values);
    // A range's default member is read; any other value is used where it stands, since an
    // array of a table can be large.
    Variant fromRange;
    if (value.isObject()) fromRange = host::as<host::Range>(value)->Value();
    const Variant& source = value.isObject() ? fromRange : value;
    // A merged area takes a value in its first cell only.
    Area area = target;
    if (const Area* m = mergeHolding(target.top, target.left); m && m->contains(target))
        area = cellArea(m->top, m->left);
    // One look-up of the cell for each value (a table writes thousands).
    auto store = [&](std::int32_t r, std::int32_t c, const Variant& v) {
        const std::int64_t k = key(r, c);
        auto at = cells_.lower_bound(k);
        const bool held = at != cells_.end() && at->first == k;
        std::string formula;
        bool text = held && at->second.format().numberFormat == "@";
        Variant stored = cellValueOf(v, text, formula);
        if (stored.isEmpty() && formula.empty() && !held) return;
        if (!held) at = cells_.emplace_hint(at, k, Cell{});
        Cell& cellRef = at->second;
        cellRef.value = std::move(stored);
        setCellFormula(r, c, std::move(formula));
        if (isDefault(k, cellRef)) cells_.erase(at);
    };
    if (!source.isArray()) {
        std::string formula;
        Variant stored = cellValueOf(source, false, formula);
        if (stored.isEmpty() && formula.empty()) {
            forStored(area, [&](std::int32_t r, std::int32_t c, Cell& cell) { emptyCell(r, c, cell); });
        } else {
            requireBounded(area);
            for (std::int32_t r = area.top; r <= area.bottom; ++r)
                for (std::int32_t c = area.left; c <= area.right; ++c) store(r, c, source);
        }
    } else {
        const Array& a = source.arrayValue();
        int dims = a.dimensions();
        if (dims < 1 || dims > 2) raise(kErrTypeMismatch, "a range takes arrays of one or two dimensions");
        std::int32_t rows = dims == 1 ? 1 : a.bounds()[0].count();
        std::int32_t cols = dims == 1 ? a.bounds()[0].count() : a.bounds()[1].count();
        std::int32_t r0 = dims == 1 ? 0 : a.lbound(1);
        std::int32_t c0 = dims == 1 ? a.lbound(1) : a.lbound(2);
        requireBounded(area);
        for (std::int32_t i = 0; i < area.rows(); ++i)
            for (std::int32_t j = 0; j < area.columns(); ++j) {
                std::int32_t ri = rows == 1 ? 0 : i, cj = cols == 1 ? 0 : j;
                if (ri >= rows || cj >= cols) {
                    store(area.top + i, area.left + j, Variant::error(kErrorNA));
                } else {
                    const Variant& e = dims == 1 ? a(c0 + cj) : a(r0 + ri, c0 + cj);
                    store(area.top + i, area.left + j, e);
                }
            }
    }
}

void Worksheet::writeFormula(const Area& area, const std::string& formula) {
    if (formula.empty() || formula[0] != '=') {
        writeValues(area, Variant(formula));
        return;
    }
    requireChange(area, Change::Values);
    requireBounded(area);
    for (std::int32_t r = area.top; r <= area.bottom; ++r)
        for (std::int32_t c = area.left; c <= area.right; ++c) {
            Cell& cellRef = cellForWrite(r, c);
            cellRef.value.clear();
            setCellFormula(r, c, formula);
        }
    afterWrite(area);
}

void Worksheet::clearContents(const Area& area) {
    requireChange(area, Change::Values);
    forStored(area, [&](std::int32_t r, std::int32_t c, Cell& cell) { emptyCell(r, c, cell); });
    afterWrite(area);
}

void Worksheet::clear(const Area& area) {
    requireChange(area, Change::Values);
    std::vector<std::int64_t> gone;
    forStored(area, [&](std::int32_t r, std::int32_t c, Cell&) { gone.push_back(key(r, c)); });
    eraseCells(gone);
    std::erase_if(merges_, [&](const Area& m) { return intersection(m, area).has_value(); });
    afterWrite(area);
}

void Worksheet::afterWrite(const Area& area) {
    for (const Ref<standin::ListObject>& l : lists_) l->grow(area);
    if (Application* app = application()) app->cellsChanged(*this, area);
}

void Worksheet::changeFormats(const Area& area, Change kind, const std::function<void(CellFormat&)>& change) {
    requireChange(area, kind);
    requireBounded(area);
    // Cells that had the same formats get the same changed ones.
    std::map<const CellFormat*, const CellFormat*> changed;
    for (std::int32_t c = area.left; c <= area.right; ++c)
        for (std::int32_t r = area.top; r <= area.bottom; ++r) {
            Cell& cell = cellForWrite(r, c);
            auto [it, first] = changed.try_emplace(cell.formats, nullptr);
            if (first) {
                CellFormat f = cell.format();
                change(f);
                it->second = sharedFormat(f);
            }
            cell.formats = it->second;
            dropIfDefault(r, c);
        }
}

const CellFormat* Worksheet::sharedFormat(const CellFormat& format) {
    if (format == defaultCellFormat()) return nullptr;
    return &*formats_.insert(format).first;
}

Variant Worksheet::formatOf(const Area& area, const std::function<Variant(const CellFormat&)>& get) const {
    Variant result;
    bool first = true, mixed = false;
    auto take = [&](const Variant& v) {
        if (first) {
            result = v;
            first = false;
        } else if (!sameValue(v, result)) {
            mixed = true;
        }
    };
    std::int64_t stored = 0;
    forStored(area, [&](std::int32_t, std::int32_t, const Cell& cell) {
        ++stored;
        if (!mixed) take(get(cell.format()));
    });
    if (stored < area.cells()) take(get(defaultCellFormat()));
    return mixed ? Variant::null() : result;
}

double Worksheet::columnWidth(std::int32_t column) const {
    auto it = columnWidths_.find(column);
    return it == columnWidths_.end() ? kDefaultColumnWidth : it->second;
}

double Worksheet::rowHeight(std::int32_t row) const {
    auto it = rowHeights_.find(row);
    return it == rowHeights_.end() ? kDefaultRowHeight : it->second;
}

void Worksheet::setColumnWidths(const Area& area, double width) {
    requireChange(area, Change::ColumnWidths);
    if (width < 0 || width > 255) raise(kErrHost, "column width out of range");
    for (std::int32_t c = area.left; c <= area.right; ++c) columnWidths_[c] = width;
}

void Worksheet::setRowHeights(const Area& area, double height) {
    requireChange(area, Change::RowHeights);
    if (height < 0 || height > 409) raise(kErrHost, "row height out of range");
    for (std::int32_t r = area.top; r <= area.bottom; ++r) rowHeights_[r] = height;
}

void Worksheet::merge(const Area& area) {
    requireChange(area, Change::Structure);
    if (area.cells() == 1) return;
    requireBounded(area);
    std::erase_if(merges_, [&](const Area& m) { return intersection(m, area).has_value(); });
    // The first cell keeps its value; the others are emptied.
    forStored(area, [&](std::int32_t r, std::int32_t c, Cell& cell) {
        if (r == area.top && c == area.left) return;
        emptyCell(r, c, cell);
    });
    merges_.push_back(area);
}

void Worksheet::unmerge(const Area& area) {
    requireChange(area, Change::Structure);
    std::erase_if(merges_, [&](const Area& m) { return intersection(m, area).has_value(); });
}

Variant Worksheet::mergeCells(const Area& area) const {
    bool any = false, all = true;
    for (const Area& m : merges_)
        if (intersection(m, area)) any = true;
    const Area* m = mergeHolding(area.top, area.left);
    all = m && *m == area;
    if (all) return Variant(true);
    return any ? Variant::null() : Variant(false);
}

void Worksheet::requireChange(const Area& area, Change kind) const {
    if (failWrites_) refuseProtected();
    if (!protected_) return;
    auto requireUnlocked = [&] {
        std::int64_t unlocked = 0;
        forStored(area, [&](std::int32_t, std::int32_t, const Cell& cell) {
            if (!cell.format().locked) ++unlocked;
        });
        if (unlocked < area.cells()) refuseProtected();
    };
    switch (kind) {
        case Change::Values: requireUnlocked(); return;
        case Change::CellFormats:
            if (!options_.AllowFormattingCells) refuseProtected();
            return;
        case Change::ColumnWidths:
            if (!options_.AllowFormattingColumns) refuseProtected();
            return;
        case Change::RowHeights:
            if (!options_.AllowFormattingRows) refuseProtected();
            return;
        case Change::Sort:
            if (!options_.AllowSorting) refuseProtected();
            requireUnlocked();
            return;
        case Change::Structure:
        case Change::Charts: refuseProtected();
    }
}

Area Worksheet::endFrom(std::int32_t row, std::int32_t column, std::int32_t direction) const {
    auto filled = [&](std::int32_t r, std::int32_t c) {
        const Cell* x = cell(r, c);
        return x && hasContent(key(r, c), *x);
    };
    int dr = 0, dc = 0;
    switch (direction) {
        case host::kXlUp: dr = -1; break;
        case host::kXlDown: dr = 1; break;
        case host::kXlToLeft: dc = -1; break;
        case host::kXlToRight: dc = 1; break;
        default: raise(kErrHost, "not a direction");
    }
    auto inside = [&](std::int32_t r, std::int32_t c) { return r >= 1 && r <= kMaxRows && c >= 1 && c <= kMaxColumns; };
    std::int32_t r = row, c = column;
    if (!inside(r + dr, c + dc)) return cellArea(r, c);
    if (filled(r, c) && filled(r + dr, c + dc)) {
        // To the last cell of this block of filled cells.
        while (inside(r + dr, c + dc) && filled(r + dr, c + dc)) r += dr, c += dc;
        return cellArea(r, c);
    }
    if (dc == 0) {
        // The next filled cell of the column, found among the stored cells.
        if (dr < 0) {
            auto it = cells_.lower_bound(key(row, column));
            while (it != cells_.begin()) {
                --it;
                if ((it->first >> 21) != column) break;
                if (hasContent(it->first, it->second)) return cellArea(static_cast<std::int32_t>(it->first & ((1 << 21) - 1)), column);
            }
            return cellArea(1, column);
        }
        for (auto it = cells_.upper_bound(key(row, column)); it != cells_.end() && (it->first >> 21) == column; ++it)
            if (hasContent(it->first, it->second)) return cellArea(static_cast<std::int32_t>(it->first & ((1 << 21) - 1)), column);
        return cellArea(kMaxRows, column);
    }
    do {
        c += dc;
    } while (inside(r, c + dc) && !filled(r, c));
    return cellArea(r, c);
}

void Worksheet::forEachFormula(const std::function<void(std::int32_t, std::int32_t, const std::string&)>& f) const {
    std::vector<std::tuple<std::int32_t, std::int32_t, std::string>> formulas;
    for (const auto& [k, formula] : formulas_)
        formulas.emplace_back(static_cast<std::int32_t>(k & ((1 << 21) - 1)), static_cast<std::int32_t>(k >> 21), formula);
    // Row by row, as the host reads a sheet.
    std::sort(formulas.begin(), formulas.end());
    for (const auto& [r, c, formula] : formulas) f(r, c, formula);
}

void Worksheet::setCalculatedValue(std::int32_t row, std::int32_t column, const Variant& value) {
    const std::int64_t k = key(row, column);
    auto it = cells_.find(k);
    if (it != cells_.end() && isFormulaCell(k)) it->second.value = value;
}

void Worksheet::reorderRows(const Area& area, const std::vector<std::int32_t>& order) {
    struct Moved {
        std::int32_t column;
        Cell cell;
        std::string formula;
    };
    std::map<std::int32_t, std::vector<Moved>> byRow;
    std::vector<std::int64_t> keys;
    forStored(area, [&](std::int32_t r, std::int32_t c, Cell& cell) {
        byRow[r].push_back({c, cell, formulaAt(r, c)});
        keys.push_back(key(r, c));
    });
    eraseCells(keys);
    for (std::size_t i = 0; i < order.size(); ++i) {
        auto it = byRow.find(order[i]);
        if (it == byRow.end()) continue;
        for (Moved& m : it->second) {
            std::int64_t k = key(area.top + static_cast<std::int32_t>(i), m.column);
            if (!m.formula.empty()) formulas_[k] = std::move(m.formula);
            cells_[k] = std::move(m.cell);
        }
    }
}

}  // namespace hxk::standin
