// Ranges: addressing relative to the range, values through the sheet, and formats.
#include "standin/range.h"

#include <cmath>

#include "platform/value/convert.h"
#include "standin/application.h"
#include "standin/workbook.h"

namespace hxk::standin {

namespace {

// The host's first eight palette colours by colour index (RGB numbers).
std::int32_t paletteColor(std::int32_t index, std::int32_t otherwise) {
    static const std::int32_t palette[] = {0x000000, 0xFFFFFF, 0x0000FF, 0x00FF00,
                                           0xFF0000, 0x00FFFF, 0xFF00FF, 0xFFFF00};
    return index >= 1 && index <= 8 ? palette[index - 1] : otherwise;
}

Area moved(const Area& a, std::int64_t rows, std::int64_t columns) {
    std::int64_t top = a.top + rows, left = a.left + columns, bottom = a.bottom + rows,
                 right = a.right + columns;
    if (top < 1 || left < 1 || bottom > kMaxRows || right > kMaxColumns) raise(kErrHost, "outside the sheet");
    return {static_cast<std::int32_t>(top), static_cast<std::int32_t>(left),
            static_cast<std::int32_t>(bottom), static_cast<std::int32_t>(right)};
}

}  // namespace

Range::Range(Ref<standin::Worksheet> sheet, const Area& area, Counting counting)
    : sheet_(std::move(sheet)), area_(area), counting_(counting) {
    if (!onSheet(area_)) raise(kErrHost, "outside the sheet");
}

standin::Range& standinRange(const Ref<host::Range>& range) {
    if (!range) raise(kErrObjectNotSet);
    auto* r = dynamic_cast<standin::Range*>(range.get());
    if (!r) raise(kErrTypeMismatch, "not a range of this workbook");
    return *r;
}

Variant Range::Value() { return sheet_->readValues(area_); }

void Range::setValue(const Variant& value) { sheet_->writeValues(area_, value); }

std::string Range::Formula() {
    const Cell* c = sheet_->cell(area_.top, area_.left);
    if (!c) return std::string();
    if (std::string formula = sheet_->formulaAt(area_.top, area_.left); !formula.empty()) return formula;
    return c->value.isEmpty() ? std::string() : toText(c->value);
}

void Range::setFormula(const std::string& formula) { sheet_->writeFormula(area_, formula); }

std::int32_t Range::Count() {
    switch (counting_) {
        case Counting::Rows: return area_.rows();
        case Counting::Columns: return area_.columns();
        default:
            if (area_.cells() > 0x7FFFFFFF) raise(kErrOverflow);
            return static_cast<std::int32_t>(area_.cells());
    }
}

Ref<host::Range> Range::Rows() { return makeObject<standin::Range>(sheet_, area_, Counting::Rows); }

Ref<host::Range> Range::Columns() { return makeObject<standin::Range>(sheet_, area_, Counting::Columns); }

Ref<host::Range> Range::Cells(std::int32_t row, std::int32_t column) {
    return makeObject<standin::Range>(sheet_, moved(cellArea(area_.top, area_.left), row - 1, column - 1));
}

Ref<host::Range> Range::Offset(std::int32_t rows, std::int32_t columns) {
    return makeObject<standin::Range>(sheet_, moved(area_, rows, columns));
}

Ref<host::Range> Range::Resize(std::int32_t rows, std::int32_t columns) {
    if (rows < 1 || columns < 1) raise(kErrHost, "a range has at least one cell");
    Area a{area_.top, area_.left, 0, 0};
    std::int64_t bottom = std::int64_t(area_.top) + rows - 1, right = std::int64_t(area_.left) + columns - 1;
    if (bottom > kMaxRows || right > kMaxColumns) raise(kErrHost, "outside the sheet");
    a.bottom = static_cast<std::int32_t>(bottom);
    a.right = static_cast<std::int32_t>(right);
    return makeObject<standin::Range>(sheet_, a);
}

Ref<host::Range> Range::End(std::int32_t direction) {
    return makeObject<standin::Range>(sheet_, sheet_->endFrom(area_.top, area_.left, direction));
}

Ref<host::Worksheet> Range::Worksheet() { return Ref<host::Worksheet>(sheet_.get()); }

void Range::Select() {
    Application* app = sheet_->application();
    if (!app || app->activeSheet() != sheet_.get()) raise(kErrHost, "the range's sheet is not the active sheet");
    sheet_->select(area_);
}

Variant Range::HorizontalAlignment() {
    return sheet_->formatOf(area_, [](const CellFormat& f) { return Variant(f.horizontalAlignment); });
}

void Range::setHorizontalAlignment(std::int32_t alignment) {
    sheet_->changeFormats(area_, Change::CellFormats, [=](CellFormat& f) { f.horizontalAlignment = alignment; });
}

Variant Range::Locked() {
    return sheet_->formatOf(area_, [](const CellFormat& f) { return Variant(f.locked); });
}

void Range::setLocked(bool locked) {
    sheet_->changeFormats(area_, Change::Structure, [=](CellFormat& f) { f.locked = locked; });
}

Variant Range::ColumnWidth() {
    double w = sheet_->columnWidth(area_.left);
    for (std::int32_t c = area_.left + 1; c <= area_.right; ++c)
        if (sheet_->columnWidth(c) != w) return Variant::null();
    return Variant(w);
}

void Range::setColumnWidth(double width) { sheet_->setColumnWidths(area_, width); }

Variant Range::RowHeight() {
    double h = sheet_->rowHeight(area_.top);
    for (std::int32_t r = area_.top + 1; r <= area_.bottom; ++r)
        if (sheet_->rowHeight(r) != h) return Variant::null();
    return Variant(h);
}

void Range::setRowHeight(double height) { sheet_->setRowHeights(area_, height); }

Variant Range::NumberFormat() {
    return sheet_->formatOf(area_, [](const CellFormat& f) { return Variant(f.numberFormat); });
}

void Range::setNumberFormat(const std::string& format) {
    sheet_->changeFormats(area_, Change::CellFormats, [&](CellFormat& f) { f.numberFormat = format; });
}

Variant Range::NumberFormatLocal() {
    return sheet_->formatOf(area_, [](const CellFormat& f) { return Variant(localNumberFormat(f.numberFormat)); });
}

void Range::setNumberFormatLocal(const std::string& format) { setNumberFormat(numberFormatFromLocal(format)); }

Variant Range::ShrinkToFit() {
    return sheet_->formatOf(area_, [](const CellFormat& f) { return Variant(f.shrinkToFit); });
}

void Range::setShrinkToFit(bool shrink) {
    sheet_->changeFormats(area_, Change::CellFormats, [=](CellFormat& f) { f.shrinkToFit = shrink; });
}

Ref<host::Interior> Range::Interior() { return makeObject<standin::Interior>(Ref<standin::Range>(this)); }

Ref<host::Font> Range::Font() { return makeObject<standin::Font>(Ref<standin::Range>(this)); }

Ref<host::Border> Range::Borders() { return makeObject<standin::Border>(Ref<standin::Range>(this), 0); }

Ref<host::Border> Range::Borders(std::int32_t index) {
    if (index < kFirstBorder || index > 12) raise(kErrHost, "no such border");
    return makeObject<standin::Border>(Ref<standin::Range>(this), index);
}

// Interior ---------------------------------------------------------------------------

Variant Interior::Color() {
    return range_->sheet().formatOf(range_->area(), [](const CellFormat& f) { return Variant(f.interiorColor); });
}

void Interior::setColor(std::int32_t color) {
    range_->sheet().changeFormats(range_->area(), Change::CellFormats, [=](CellFormat& f) {
        f.interiorColor = color;
        f.interiorColorIndex = 0;  // a colour outside the palette's numbering
        f.interiorPattern = 1;     // solid
    });
}

Variant Interior::ColorIndex() {
    return range_->sheet().formatOf(range_->area(), [](const CellFormat& f) { return Variant(f.interiorColorIndex); });
}

void Interior::setColorIndex(std::int32_t index) {
    range_->sheet().changeFormats(range_->area(), Change::CellFormats, [=](CellFormat& f) {
        if (index == host::kXlNone) {
            f.interiorColor = 16777215;
            f.interiorColorIndex = host::kXlNone;
            f.interiorPattern = host::kXlNone;
        } else {
            f.interiorColorIndex = index;
            f.interiorColor = paletteColor(index, f.interiorColor);
            f.interiorPattern = 1;
        }
    });
}

Variant Interior::Pattern() {
    return range_->sheet().formatOf(range_->area(), [](const CellFormat& f) { return Variant(f.interiorPattern); });
}

void Interior::setPattern(std::int32_t pattern) {
    range_->sheet().changeFormats(range_->area(), Change::CellFormats, [=](CellFormat& f) {
        f.interiorPattern = pattern;
        if (pattern == host::kXlNone) {
            f.interiorColor = 16777215;
            f.interiorColorIndex = host::kXlNone;
        }
    });
}

// Font -------------------------------------------------------------------------------

Variant Font::Color() {
    return range_->sheet().formatOf(range_->area(), [](const CellFormat& f) { return Variant(f.fontColor); });
}

void Font::setColor(std::int32_t color) {
    range_->sheet().changeFormats(range_->area(), Change::CellFormats, [=](CellFormat& f) { f.fontColor = color; });
}

Variant Font::Bold() {
    return range_->sheet().formatOf(range_->area(), [](const CellFormat& f) { return Variant(f.fontBold); });
}

void Font::setBold(bool bold) {
    range_->sheet().changeFormats(range_->area(), Change::CellFormats, [=](CellFormat& f) { f.fontBold = bold; });
}

// Border -----------------------------------------------------------------------------

namespace {

// The cells and the cell border index that one border index of a range stands for.
struct BorderPart {
    Area cells;
    int cellBorder;
};

std::vector<BorderPart> borderParts(const Area& a, std::int32_t index) {
    switch (index) {
        case 5: case 6: return {{a, index}};
        case 7: return {{{a.top, a.left, a.bottom, a.left}, 7}};
        case 8: return {{{a.top, a.left, a.top, a.right}, 8}};
        case 9: return {{{a.bottom, a.left, a.bottom, a.right}, 9}};
        case 10: return {{{a.top, a.right, a.bottom, a.right}, 10}};
        case 11:
            if (a.left == a.right) return {};
            return {{{a.top, a.left + 1, a.bottom, a.right}, 7}};
        case 12:
            if (a.top == a.bottom) return {};
            return {{{a.top + 1, a.left, a.bottom, a.right}, 8}};
        default: {  // all edges and inner lines
            std::vector<BorderPart> all;
            for (std::int32_t i = 7; i <= 12; ++i)
                for (const BorderPart& p : borderParts(a, i)) all.push_back(p);
            return all;
        }
    }
}

}  // namespace

Variant Border::get(std::int32_t BorderLine::*member) {
    Variant result;
    bool first = true;
    for (const BorderPart& p : borderParts(range_->area(), index_)) {
        Variant v = range_->sheet().formatOf(p.cells, [&](const CellFormat& f) {
            return Variant(f.border(p.cellBorder).*member);
        });
        if (v.isNull()) return v;
        if (!first && !sameValue(v, result)) return Variant::null();
        result = v;
        first = false;
    }
    return first ? Variant::null() : result;
}

void Border::set(std::int32_t BorderLine::*member, std::int32_t value) {
    for (const BorderPart& p : borderParts(range_->area(), index_))
        range_->sheet().changeFormats(p.cells, Change::CellFormats,
                                      [&](CellFormat& f) { f.border(p.cellBorder).*member = value; });
}

Variant Border::LineStyle() { return get(&BorderLine::lineStyle); }
void Border::setLineStyle(std::int32_t style) { set(&BorderLine::lineStyle, style); }
Variant Border::Weight() { return get(&BorderLine::weight); }
void Border::setWeight(std::int32_t weight) { set(&BorderLine::weight, weight); }
Variant Border::ColorIndex() { return get(&BorderLine::colorIndex); }
void Border::setColorIndex(std::int32_t index) { set(&BorderLine::colorIndex, index); }

}  // namespace hxk::standin
