// The workbook as a job loader found it (see workbook_snapshot.h).
#include "data/jobs/workbook_snapshot.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "data/jobs/job_data_list.h"
#include "data/settings/db_core.h"
#include "platform/host/application.h"
#include "platform/host/chart.h"
#include "platform/host/controls.h"
#include "platform/host/range.h"
#include "platform/host/worksheet.h"
#include "platform/runtime/services.h"
#include "platform/value/convert.h"
#include "shell/document_registry.h"
#include "shell/startup.h"

namespace hxk::jobs {

namespace {

using shell::document;

constexpr const char* kGroupBoxes[] = {"CheckBox1", "CheckBox2", "CheckBox3", "CheckBox4", "CheckBox5"};
// The number format of a cell that keeps what is written into it as text.
constexpr const char* kTextFormat = "@";

// The cells of the NC program sheet whose look (fill and text colour) its change handling
// sets by the process marks and the end face, which no cell value gives back.
constexpr const char* kProgramLookCells[] = {"C5:P15", "H19:N19"};

// A rectangle of cells, rows and columns from 1.
struct Block {
    std::int32_t top = 1, left = 1, rows = 0, columns = 0;
    bool holds(std::int32_t r, std::int32_t c) const {
        return r >= top && r < top + rows && c >= left && c < left + columns;
    }
};

// The used range of a sheet and its values, row by row.
struct Contents {
    Block block;
    std::vector<Variant> values;
    const Variant& at(std::int32_t r, std::int32_t c) const {
        static const Variant empty;
        if (!block.holds(r, c)) return empty;
        return values[static_cast<std::size_t>((r - block.top) * block.columns + (c - block.left))];
    }
};

Contents contentsOf(host::Worksheet& sheet) {
    Contents out;
    Ref<host::Range> used = sheet.UsedRange();
    out.block = {used->Row(), used->Column(), used->Rows()->Count(), used->Columns()->Count()};
    const Variant v = used->Value();
    if (!v.isArray()) {
        out.values.push_back(v);
        return out;
    }
    const Array& a = v.arrayValue();
    out.values.reserve(a.size());
    for (std::int32_t r = a.lbound(1); r <= a.ubound(1); ++r)
        for (std::int32_t c = a.lbound(2); c <= a.ubound(2); ++c) out.values.push_back(a.get({r, c}));
    return out;
}

// A step of the restore that the host refuses is left as it is; the others still run.
template <class Step>
void putBack(Step&& step) noexcept {
    try {
        step();
    } catch (const RuntimeError&) {
    } catch (const std::exception&) {
    }
}

// What a cell is given back: a text goes in as text, whatever typed input would make of it.
void writeBack(host::Range& cell, const Variant& old) {
    if (old.isString() && !old.stringValue().empty() && toText(cell.NumberFormat()) != kTextFormat)
        cell.setValue(Variant("'" + old.stringValue()));
    else
        cell.setValue(old);
}

}  // namespace

struct WorkbookSnapshot::State {
    struct Sheet {
        std::int32_t code;
        Ref<host::Worksheet> sheet;
        bool wasProtected;
        std::int32_t visible;
        Contents contents;
        std::map<std::pair<std::int32_t, std::int32_t>, std::string> formulas;
        struct Look {
            Ref<host::Range> cell;
            Variant fill, text;
        };
        std::vector<Look> looks;
        // Each chart's axes (category, value: minimum, maximum, major unit) and which of
        // its series are hidden.
        struct ChartState {
            Ref<host::Chart> chart;
            double axes[2][3];
            std::vector<bool> hidden;
        };
        std::vector<ChartState> charts;
    };
    std::vector<Sheet> sheets;
    std::vector<Variant> boxes;
    Ref<host::Worksheet> active;
};

namespace {

constexpr std::int32_t kAxisTypes[2] = {host::kXlCategory, host::kXlValue};

// The charts of a sheet by position, as far as the host numbers them (the position after
// the last one raises), with their series likewise.
std::vector<WorkbookSnapshot::State::Sheet::ChartState> chartsOf(host::Worksheet& sheet) {
    std::vector<WorkbookSnapshot::State::Sheet::ChartState> charts;
    for (std::int32_t n = 1;; ++n) {
        Ref<host::Chart> chart;
        try {
            chart = sheet.ChartObjects(Variant(n))->Chart();
        } catch (const RuntimeError&) {
            return charts;
        }
        WorkbookSnapshot::State::Sheet::ChartState c{chart, {}, {}};
        for (int a = 0; a < 2; ++a) {
            Ref<host::Axis> axis = chart->Axes(kAxisTypes[a]);
            c.axes[a][0] = axis->MinimumScale();
            c.axes[a][1] = axis->MaximumScale();
            c.axes[a][2] = axis->MajorUnit();
        }
        for (std::int32_t k = 1;; ++k) {
            try {
                c.hidden.push_back(chart->FullSeriesCollection(k)->IsFiltered());
            } catch (const RuntimeError&) {
                break;
            }
        }
        charts.push_back(std::move(c));
    }
}

}  // namespace

WorkbookSnapshot::WorkbookSnapshot() = default;
WorkbookSnapshot::~WorkbookSnapshot() = default;

void WorkbookSnapshot::take() {
    auto state = std::make_unique<State>();
    for (std::int32_t code = shell::kWsChamferZ; code <= shell::kWsChamferBallData; ++code) {
        if (!shell::isDocumentCode(code)) continue;
        host::Worksheet* sheet = nullptr;
        try {
            sheet = &document<host::Worksheet>(code);
        } catch (const RuntimeError&) {
            continue;  // not registered, or no worksheet
        }
        State::Sheet s{code, Ref<host::Worksheet>(sheet), sheet->ProtectContents(), sheet->Visible(), contentsOf(*sheet), {}, {}, {}};
        const Block& b = s.contents.block;
        for (std::int32_t r = b.top; r < b.top + b.rows; ++r)
            for (std::int32_t c = b.left; c < b.left + b.columns; ++c) {
                if (s.contents.at(r, c).isEmpty()) continue;
                std::string formula = sheet->Cells(r, c)->Formula();
                if (!formula.empty() && formula[0] == '=') s.formulas[{r, c}] = std::move(formula);
            }
        if (code == shell::kWsNcProgram)
            for (const char* block : kProgramLookCells) {
                Ref<host::Range> cells = sheet->Range(block);
                for (std::int32_t r = 1, rows = cells->Rows()->Count(); r <= rows; ++r)
                    for (std::int32_t c = 1, columns = cells->Columns()->Count(); c <= columns; ++c) {
                        Ref<host::Range> cell = cells->Cells(r, c);
                        s.looks.push_back({cell, cell->Interior()->Color(), cell->Font()->Color()});
                    }
            }
        s.charts = chartsOf(*sheet);
        state->sheets.push_back(std::move(s));
    }
    host::Worksheet& menu = document<host::Worksheet>(shell::kWsMenu);
    for (const char* box : kGroupBoxes) state->boxes.push_back(menu.Controls(box)->Value());
    state->active = shell::application()->ActiveSheet();
    state_ = std::move(state);
}

void WorkbookSnapshot::restore() noexcept {
    if (!state_) return;
    State& st = *state_;
    putBack([&] {
        host::Worksheet& menu = document<host::Worksheet>(shell::kWsMenu);
        for (std::size_t i = 0; i < st.boxes.size(); ++i)
            putBack([&] {
                Ref<host::Control> box = menu.Controls(kGroupBoxes[i]);
                if (!sameValue(box->Value(), st.boxes[i])) box->setValue(st.boxes[i]);
            });
    });
    // The shown sheets before the hidden ones, so that the last shown sheet is never hidden
    // on the way.
    for (bool showing : {true, false})
        for (State::Sheet& s : st.sheets)
            if ((s.visible == host::kXlSheetVisible) == showing)
                putBack([&] {
                    if (s.sheet->Visible() != s.visible) s.sheet->setVisible(s.visible);
                });
    putBack([] { shell::application()->setEnableEvents(false); });
    for (State::Sheet& s : st.sheets)
        putBack([&] {
            host::Worksheet& sheet = *s.sheet;
            const Contents now = contentsOf(sheet);
            const Block& a = s.contents.block;
            const Block& b = now.block;
            const std::int32_t top = std::min(a.top, b.top), left = std::min(a.left, b.left);
            const std::int32_t bottom = std::max(a.top + a.rows, b.top + b.rows);
            const std::int32_t right = std::max(a.left + a.columns, b.left + b.columns);
            bool opened = false;
            auto open = [&] {
                if (opened) return;
                opened = true;
                if (sheet.ProtectContents()) sheet.Unprotect();
            };
            for (std::int32_t r = top; r < bottom; ++r)
                for (std::int32_t c = left; c < right; ++c) {
                    const auto formula = s.formulas.find({r, c});
                    const Variant& old = s.contents.at(r, c);
                    if (formula != s.formulas.end()) {
                        putBack([&] {
                            Ref<host::Range> cell = sheet.Cells(r, c);
                            if (cell->Formula() == formula->second) return;
                            open();
                            cell->setFormula(formula->second);
                        });
                    } else if (!sameValue(now.at(r, c), old)) {
                        putBack([&] {
                            open();
                            writeBack(*sheet.Cells(r, c), old);
                        });
                    }
                }
            for (const State::Sheet::Look& look : s.looks)
                putBack([&] {
                    if (!sameValue(look.cell->Interior()->Color(), look.fill)) {
                        open();
                        look.cell->Interior()->setColor(toLong(look.fill));
                    }
                    if (!sameValue(look.cell->Font()->Color(), look.text)) {
                        open();
                        look.cell->Font()->setColor(toLong(look.text));
                    }
                });
            for (const State::Sheet::ChartState& c : s.charts) {
                for (int a = 0; a < 2; ++a)
                    putBack([&] {
                        Ref<host::Axis> axis = c.chart->Axes(kAxisTypes[a]);
                        if (axis->MinimumScale() == c.axes[a][0] && axis->MaximumScale() == c.axes[a][1] &&
                            axis->MajorUnit() == c.axes[a][2])
                            return;
                        open();
                        axis->setMinimumScale(c.axes[a][0]);
                        axis->setMaximumScale(c.axes[a][1]);
                        axis->setMajorUnit(c.axes[a][2]);
                    });
                for (std::size_t k = 0; k < c.hidden.size(); ++k)
                    putBack([&] {
                        Ref<host::Series> series = c.chart->FullSeriesCollection(static_cast<std::int32_t>(k + 1));
                        if (series->IsFiltered() == c.hidden[k]) return;
                        open();
                        series->setIsFiltered(c.hidden[k]);
                    });
            }
            // Its protection as it was: the saved-jobs sheet with the options that the
            // loaders give it, every other sheet without.
            if (s.wasProtected && (opened || !sheet.ProtectContents()))
                sheet.Protect(s.code == shell::kWsStoredData ? kListOptions : host::ProtectOptions{});
            else if (!s.wasProtected && sheet.ProtectContents())
                sheet.Unprotect();
        });
    putBack([&] {
        if (st.active && st.active->Visible() == host::kXlSheetVisible) st.active->Select();
    });
}

bool writeWholeOrNothing(std::int32_t id, const std::function<void()>& writes) {
    WorkbookSnapshot before;
    try {
        before.take();
        writes();
        return true;
    } catch (const RuntimeError& e) {
        before.restore();
        Ref<host::Application> app = shell::application();
        app->setScreenUpdating(true);
        app->setEnableEvents(true);
        rt::msgBox(settings::twoLines(settings::twoLines("ID : " + std::to_string(id) + " を読み込めませんでした。",
                                                         "処理を中止します。"),
                                      settings::errorText(e)),
                   rt::kOkOnly);
        return false;
    }
}

}  // namespace hxk::jobs
