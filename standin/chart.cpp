// Charts: axes, series and their links to cells.
#include "standin/chart.h"

#include <cmath>

#include "platform/value/convert.h"
#include "standin/range.h"

namespace hxk::standin {
namespace {

// The numbers of a series' values, one entry per point; NaN where a point is no number.
std::vector<double> numbersOf(const Variant& values) {
    std::vector<double> out;
    if (!values.isArray()) return out;
    for (const Variant& v : values.arrayValue().elements())
        out.push_back(v.isNumber() && !v.isBoolean() ? toDouble(v) : std::nan(""));
    return out;
}

// The first round unit (1, 2 or 5 times a power of ten) that cuts low..high into at most
// ten intervals between multiples of it.
double roundUnit(double low, double high) {
    const double span = high - low;
    if (!(span > 0.0) || !std::isfinite(span)) return 1.0;
    double unit = std::pow(10.0, std::floor(std::log10(span / 10.0)));
    if (!(unit > 0.0) || !std::isfinite(unit)) return span;
    for (int k = 0; k < 9; ++k) {
        for (double step : {1.0, 2.0, 5.0})
            if (std::ceil(high / (step * unit)) - std::floor(low / (step * unit)) <= 10.0) return step * unit;
        unit *= 10.0;
    }
    return unit;
}

}  // namespace

AxisScale automaticScale(bool any, double low, double high, std::optional<double> minimum,
                         std::optional<double> maximum, std::optional<double> unit) {
    if (!any) low = 0.0, high = 1.0;
    if (minimum) low = *minimum;
    if (maximum) high = *maximum;
    if (!(high > low)) {
        // One value, or limits that leave no room: a span about the value.
        const double size = std::fmax(std::fabs(low), std::fabs(high));
        const double room = size > 0.0 ? size / 10.0 : 1.0;
        if (minimum && maximum) return {low, high, unit ? *unit : 1.0};
        if (maximum) low = high - 2.0 * room;
        else if (minimum) high = low + 2.0 * room;
        else low -= room, high += room;
    }
    // Zero is the near limit when the data on one side of it span more than a sixth of
    // their far end.
    if (!minimum && low >= 0.0 && high - low > high / 6.0) low = 0.0;
    if (!maximum && high <= 0.0 && high - low > -low / 6.0) high = 0.0;
    // Room of a twentieth of the span beyond each end of the data away from zero.
    const double span = high - low;
    if (!maximum && high > 0.0 && std::isfinite(span)) high += span / 20.0;
    if (!minimum && low < 0.0 && std::isfinite(span)) low -= span / 20.0;
    const double u = unit ? *unit : roundUnit(low, high);
    return {minimum ? *minimum : std::floor(low / u) * u, maximum ? *maximum : std::ceil(high / u) * u, u};
}

ChartObject::ChartObject(Worksheet* sheet, std::string name, int seriesCount)
    : name_(std::move(name)), chart_(makeObject<standin::Chart>(sheet, seriesCount)) {}

Ref<host::Chart> ChartObject::Chart() { return Ref<host::Chart>(chart_.get()); }

void ChartObject::detach() { chart_->detach(); }

Chart::Chart(Worksheet* sheet, int seriesCount) : sheet_(sheet) {
    axes_[0] = makeObject<standin::Axis>(this, host::kXlCategory);
    axes_[1] = makeObject<standin::Axis>(this, host::kXlValue);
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

bool Chart::holdsPoints() {
    for (auto& s : series_) {
        if (s->IsFiltered()) continue;
        const Series::Points p = s->points();
        for (std::size_t i = 0; i < p.y.size(); ++i)
            if (std::isfinite(p.x[i]) && std::isfinite(p.y[i])) return true;
    }
    return false;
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

AxisScale Axis::scale() {
    if (minimum_ && maximum_ && majorUnit_) return {*minimum_, *maximum_, *majorUnit_};
    // The data of the shown series along this axis, over the points that are drawn.
    bool any = false;
    double low = 0.0, high = 0.0;
    for (int n = 1; chart_ && n <= chart_->seriesCount(); ++n) {
        Series& s = chart_->series(n);
        if (s.IsFiltered()) continue;
        const Series::Points p = s.points();
        for (std::size_t i = 0; i < p.y.size(); ++i) {
            if (!std::isfinite(p.x[i]) || !std::isfinite(p.y[i])) continue;
            const double v = type_ == host::kXlCategory ? p.x[i] : p.y[i];
            low = any ? std::fmin(low, v) : v;
            high = any ? std::fmax(high, v) : v;
            any = true;
        }
    }
    return automaticScale(any, low, high, minimum_, maximum_, majorUnit_);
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

Series::Points Series::points() {
    Points p;
    p.y = numbersOf(Values());
    const std::vector<double> xs = numbersOf(XValues());
    p.x.resize(p.y.size());
    for (std::size_t i = 0; i < p.y.size(); ++i)
        p.x[i] = xs.empty() ? static_cast<double>(i + 1) : i < xs.size() ? xs[i] : std::nan("");
    return p;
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
