// Charts of the stand-in sheets: chart objects with their charts, two axes and a fixed
// number of series, as the workbook's layout gives them.
//
// An axis whose minimum, maximum or major unit no one has set is automatic, as on the
// host: it is fitted to the points of the series shown, read back as the values in use.
#pragma once

#include <optional>
#include <vector>

#include "platform/host/chart.h"
#include "standin/address.h"

namespace hxk::standin {

class Worksheet;
class Chart;
class Axis;
class Series;

class ChartObject final : public host::ChartObject {
public:
    ChartObject(Worksheet* sheet, std::string name, int seriesCount);
    std::string Name() override { return name_; }
    Ref<host::Chart> Chart() override;
    standin::Chart& chart() { return *chart_; }
    void detach();

private:
    std::string name_;
    Ref<standin::Chart> chart_;
};

class Chart final : public host::Chart {
public:
    Chart(Worksheet* sheet, int seriesCount);
    Ref<host::Axis> Axes(std::int32_t type) override;
    Ref<host::Series> FullSeriesCollection(std::int32_t index) override;
    standin::Axis& axis(std::int32_t type);
    standin::Series& series(std::int32_t index);
    // Whether any shown series has a point to plot (both of its values numbers).
    bool holdsPoints();
    int seriesCount() const { return static_cast<int>(series_.size()); }
    // Raises 1004 when the chart's sheet is protected.
    void requireChange() const;
    Worksheet* sheet() const { return sheet_; }
    void detach();

private:
    Worksheet* sheet_;
    Ref<standin::Axis> axes_[2];
    std::vector<Ref<standin::Series>> series_;
};

// The limits and major unit of an axis as drawn.
struct AxisScale {
    double minimum, maximum, unit;
};

// The host's automatic scale of an axis for data from `low` to `high` (`any` false: no
// data), keeping what is fixed: round limits that enclose the data with a little room
// beyond its far end, zero as the near limit when the data lie well away from it on one
// side, and a round major unit (1, 2 or 5 times a power of ten) that gives at most ten
// intervals.
AxisScale automaticScale(bool any, double low, double high, std::optional<double> minimum,
                         std::optional<double> maximum, std::optional<double> unit);

class Axis final : public host::Axis {
public:
    Axis(Chart* chart, std::int32_t type) : chart_(chart), type_(type) {}
    double MinimumScale() override { return scale().minimum; }
    void setMinimumScale(double value) override;
    double MaximumScale() override { return scale().maximum; }
    void setMaximumScale(double value) override;
    double MajorUnit() override { return scale().unit; }
    void setMajorUnit(double value) override;
    void detach() { chart_ = nullptr; }
    // The scale in use: what was set, the rest fitted to the chart's data now.
    AxisScale scale();
    // True while none of the three has been set.
    bool automatic() const { return !minimum_ && !maximum_ && !majorUnit_; }

private:
    void requireChange() const;

    Chart* chart_;
    std::int32_t type_;
    std::optional<double> minimum_;
    std::optional<double> maximum_;
    std::optional<double> majorUnit_;
};

class Series final : public host::Series {
public:
    explicit Series(Chart* chart) : chart_(chart) {}
    bool IsFiltered() override { return filtered_; }
    void setIsFiltered(bool hidden) override;
    Variant XValues() override { return plotted(x_); }
    void setXValues(const Variant& source) override { bind(x_, source); }
    Variant Values() override { return plotted(y_); }
    void setValues(const Variant& source) override { bind(y_, source); }

    // What a series is bound to: cells of a sheet (kept as a link) or copied values.
    struct Source {
        Worksheet* sheet = nullptr;
        Area area;
        Variant values;
    };
    const Source& xSource() const { return x_; }
    const Source& ySource() const { return y_; }
    // The points as drawn: x and y of each, NaN where a value is no number (an empty cell
    // breaks the line); x counts 1, 2, ... when no x values are bound.
    struct Points {
        std::vector<double> x, y;
    };
    Points points();
    void detach();
    // A fault on demand, for the error paths: while set, linking the series raises 1004.
    void setFailLinks(bool fail) { failLinks_ = fail; }

private:
    void bind(Source& s, const Variant& source);
    Variant plotted(const Source& s) const;

    Chart* chart_;
    bool failLinks_ = false;
    bool filtered_ = false;
    Source x_;
    Source y_;
};

}  // namespace hxk::standin
