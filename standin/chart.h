// Charts of the stand-in sheets: chart objects with their charts, two axes and a fixed
// number of series, as the workbook's layout gives them.
#pragma once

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

class Axis final : public host::Axis {
public:
    explicit Axis(Chart* chart) : chart_(chart) {}
    double MinimumScale() override { return minimum_; }
    void setMinimumScale(double value) override;
    double MaximumScale() override { return maximum_; }
    void setMaximumScale(double value) override;
    double MajorUnit() override { return majorUnit_; }
    void setMajorUnit(double value) override;
    void detach() { chart_ = nullptr; }

private:
    void requireChange() const;

    Chart* chart_;
    double minimum_ = 0.0;
    double maximum_ = 100.0;
    double majorUnit_ = 10.0;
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
