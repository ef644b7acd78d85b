// Charts: axes, series and their links to cells.
#include "standin/chart.h"

#include "standin/range.h"

namespace hxk::standin {

ChartObject::ChartObject(Worksheet* sheet, std::string name, int seriesCount)
    : name_(std::move(name)), chart_(makeObject<standin::Chart>(sheet, seriesCount)) {}

Ref<host::Chart> ChartObject::Chart() { return Ref<host::Chart>(chart_.get()); }

void ChartObject::detach() { chart_->detach(); }

Chart::Chart(Worksheet* sheet, int seriesCount) : sheet_(sheet) {
    axes_[0] = makeObject<standin::Axis>(this);
    axes_[1] = makeObject<standin::Axis>(this);
    for (int i = 0; i < seriesCount; ++i) series_.push_back(makeObject<standin::Series>(this));
}

standin::Axis& Chart::axis(std::int32_t type) {
    if (type != host::kXlCategory && type != host::kXlValue) raise(kErrHost, "no such axis");
    return *axes_[type - 1];
}

standin::Series& Chart::series(std::int32_t index) {
    if (index < 1 || index > seriesCount()) raise(kErrSubscript, "the chart has no series " + std::to_string(index));
    return *series_[index - 1];
}

Ref<host::Axis> Chart::Axes(std::int32_t type) { return Ref<host::Axis>(&axis(type)); }

Ref<host::Series> Chart::FullSeriesCollection(std::int32_t index) { return Ref<host::Series>(&series(index)); }

void Chart::requireChange() const {
    if (!sheet_) raise(kErrHost, "the chart's sheet is gone");
    sheet_->requireChange(cellArea(1, 1), Change::Charts);
}

void Chart::detach() {
    for (auto& a : axes_) a->detach();
    for (auto& s : series_) s->detach();
    sheet_ = nullptr;
}

void Axis::requireChange() const {
    if (!chart_) raise(kErrHost, "the chart is gone");
    chart_->requireChange();
}

void Axis::setMinimumScale(double value) {
    requireChange();
    minimum_ = value;
}

void Axis::setMaximumScale(double value) {
    requireChange();
    maximum_ = value;
}

void Axis::setMajorUnit(double value) {
    requireChange();
    if (!(value > 0.0)) raise(kErrHost, "the major unit must be positive");
    majorUnit_ = value;
}

void Series::setIsFiltered(bool hidden) {
    if (!chart_) raise(kErrHost, "the chart is gone");
    chart_->requireChange();
    filtered_ = hidden;
}

void Series::bind(Source& s, const Variant& source) {
    if (!chart_) raise(kErrHost, "the chart is gone");
    chart_->requireChange();
    if (failLinks_) raise(kErrHost, "the series refuses its link");
    if (source.isObject()) {
        standin::Range& r = standinRange(host::as<host::Range>(source));
        s = Source{&r.sheet(), r.area(), Variant()};
    } else if (source.isArray()) {
        s = Source{nullptr, Area{}, source};
    } else {
        raise(kErrTypeMismatch, "a series takes a range or an array");
    }
}

Variant Series::plotted(const Source& s) const {
    std::vector<Variant> values;
    if (s.sheet) {
        if (s.area.cells() > kMaxTouchedCells) raise(kErrOutOfMemory);
        // The block is read at once, then listed row by row as the points of the series.
        Variant block = s.sheet->readValues(s.area);
        if (block.isArray()) {
            const Array& b = block.arrayValue();
            values.reserve(static_cast<std::size_t>(s.area.cells()));
            for (std::int32_t r = 1; r <= s.area.rows(); ++r)
                for (std::int32_t c = 1; c <= s.area.columns(); ++c) values.push_back(b(r, c));
        } else {
            values.push_back(std::move(block));
        }
    } else if (s.values.isArray()) {
        values = s.values.arrayValue().elements();
    }
    if (values.empty()) return Variant();
    Array a = Array::fixed(VarType::Variant, {{1, static_cast<std::int32_t>(values.size())}});
    for (std::size_t i = 0; i < values.size(); ++i) a.ref({static_cast<std::int32_t>(i + 1)}) = std::move(values[i]);
    return Variant(std::move(a));
}

void Series::detach() {
    chart_ = nullptr;
    x_ = Source{};
    y_ = Source{};
}

}  // namespace hxk::standin
