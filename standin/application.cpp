// The application: active sheet and window, events, recalculation, instances and
// automation objects.
#include "standin/application.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>
#include <tuple>

#include "platform/value/convert.h"
#include "standin/database.h"
#include "standin/dictionary.h"
#include "standin/formula.h"
#include "standin/list_object.h"
#include "standin/layout.h"
#include "standin/range.h"
#include "standin/shell.h"
#include "standin/worksheet_function.h"

namespace hxk::standin {

namespace {

std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// The window that Zoom = True fits the selection into, in pixels.
constexpr double kWindowWidth = 1600.0;
constexpr double kWindowHeight = 800.0;

}  // namespace

Application::Application(std::string folder, std::string fileName)
    : book_(makeObject<standin::Workbook>(this, std::move(folder), std::move(fileName), kWorkbookCodeName)),
      window_(makeObject<standin::Window>(this)) {
    buildWorkbook(*this);
    active_ = book_->sheets().empty() ? nullptr : book_->sheets().front().get();
    events_.log.clear();
}

Application::~Application() {
    for (const Ref<Form>& f : forms_) f->detach();
    for (host::Instance* i : instances_) {
        if (auto* f = dynamic_cast<Form*>(i)) f->detach();
        else if (auto* c = dynamic_cast<ClassInstance*>(i)) c->detach();
    }
    forms_.clear();
    book_->dispose();
}

standin::Workbook& Application::workbook() { return *book_; }

Worksheet& Application::sheet(const std::string& codeName) {
    Worksheet* s = book_->sheetByCodeName(codeName);
    if (!s) raise(kErrSubscript, "no sheet " + codeName);
    return *s;
}

void Application::setCalculation(std::int32_t mode) {
    if (mode != host::kXlCalculationAutomatic && mode != host::kXlCalculationManual)
        raise(kErrHost, "not a calculation mode");
    calculation_ = mode;
    if (mode == host::kXlCalculationAutomatic) recalculate();
}

// Sheets and ranges -------------------------------------------------------------------

Ref<host::Worksheet> Application::ActiveSheet() {
    if (!active_) raise(kErrObjectNotSet);
    return Ref<host::Worksheet>(active_);
}

Ref<host::Range> Application::ActiveCell() {
    if (!active_) raise(kErrObjectNotSet);
    return Ref<host::Range>(active_->rangeOf(active_->activeCell()).get());
}

Ref<host::Window> Application::ActiveWindow() { return Ref<host::Window>(window_.get()); }

Ref<host::Workbook> Application::ActiveWorkbook() { return Ref<host::Workbook>(book_.get()); }

Ref<host::Worksheet> Application::Sheets(const Variant& nameOrIndex) { return book_->Sheets(nameOrIndex); }

Ref<host::Range> Application::Intersect(const Ref<host::Range>& a, const Ref<host::Range>& b) {
    standin::Range& ra = standinRange(a);
    standin::Range& rb = standinRange(b);
    if (&ra.sheet() != &rb.sheet()) raise(kErrHost, "the ranges lie on different sheets");
    std::optional<Area> common = intersection(ra.area(), rb.area());
    if (!common) return nullptr;
    return Ref<host::Range>(ra.sheet().rangeOf(*common).get());
}

Ref<host::Range> Application::Range(const std::string& address) {
    ParsedAddress p;
    if (!parseAddress(address, p)) raise(kErrHost, "not an address: " + address);
    if (p.isTable) {
        standin::ListObject* list = book_->listObject(p.table);
        if (!list || !list->sheet()) raise(kErrHost, "no table named " + p.table);
        Area a = p.tableColumn.empty() ? list->body() : list->column(p.tableColumn);
        return Ref<host::Range>(list->sheet()->rangeOf(a).get());
    }
    Worksheet* s = p.sheet.empty() ? active_ : book_->sheetByName(p.sheet);
    if (!s) raise(kErrHost, "no sheet for " + address);
    return Ref<host::Range>(s->rangeOf(p.area).get());
}

Ref<host::Range> Application::Range(const Ref<host::Range>& cell1, const Ref<host::Range>& cell2) {
    standin::Range& a = standinRange(cell1);
    standin::Range& b = standinRange(cell2);
    if (&a.sheet() != &b.sheet()) raise(kErrHost, "the cells lie on different sheets");
    return Ref<host::Range>(a.sheet().rangeOf(span(a.area(), b.area())).get());
}

Ref<host::Range> Application::Cells(std::int32_t row, std::int32_t column) {
    if (!active_) raise(kErrObjectNotSet);
    return active_->Cells(row, column);
}

Ref<host::Range> Application::Rows() {
    if (!active_) raise(kErrObjectNotSet);
    return active_->Rows();
}

Ref<host::WorksheetFunction> Application::WorksheetFunction() {
    return makeObject<standin::WorksheetFunction>();
}

Ref<host::FileDialog> Application::FileDialog(std::int32_t type) {
    if (type != host::kMsoFileDialogOpen) raise(kErrInvalidCall, "only the file-open dialog");
    return makeObject<standin::FileDialog>(&dialogs_);
}

void Application::activateSheet(Worksheet* sheet) {
    if (sheet == active_) return;
    Worksheet* old = active_;
    if (old) raiseEvent(old->CodeName(), "", "Deactivate", {});
    active_ = sheet;
    raiseEvent(sheet->CodeName(), "", "Activate", {});
}

void Application::activateNextVisible(Worksheet* hidden) {
    const auto& sheets = book_->sheets();
    auto at = std::find_if(sheets.begin(), sheets.end(), [&](const Ref<Worksheet>& s) { return s.get() == hidden; });
    std::size_t start = static_cast<std::size_t>(at - sheets.begin());
    for (std::size_t k = 1; k <= sheets.size(); ++k) {
        // After the hidden sheet first, then before it.
        std::size_t i = (start + k) % sheets.size();
        if (sheets[i]->Visible() == host::kXlSheetVisible) {
            activateSheet(sheets[i].get());
            return;
        }
    }
}

// Events -------------------------------------------------------------------------------

bool Application::raiseEvent(const std::string& owner, const std::string& control, const std::string& event,
                             std::vector<Variant> args, bool respectEnableEvents) {
    if (respectEnableEvents && !enableEvents_) return false;
    bool ran = events_.dispatch(owner, control, event, args);
    if (ran) passOnPendingEnd();
    return ran;
}

void Application::passOnPendingEnd() {
    if (endPending_ && endPending_()) throw EndProgram{};
}

void Application::open() { raiseEvent(kWorkbookCodeName, "", "Open", {}); }

bool Application::requestClose() {
    std::vector<Variant> args{Variant(false)};
    if (!enableEvents_) return true;
    events_.dispatch(kWorkbookCodeName, "", "BeforeClose", args);
    return !toBool(args[0]);
}

void Application::cellsChanged(Worksheet& sheet, const Area& area) {
    if (calculation_ == host::kXlCalculationAutomatic && mayChangeFormulas(sheet, area)) recalculate();
    if (enableEvents_ && events_.bodyFor(sheet.CodeName(), "", "Change"))
        raiseEvent(sheet.CodeName(), "", "Change", {Variant(static_cast<Object*>(sheet.rangeOf(area).get()))});
}

bool Application::mayChangeFormulas(const Worksheet& sheet, const Area& area) const {
    if (!readAreasKnown_) return true;
    for (const ReadArea& r : readAreas_)
        if (r.sheet == &sheet && intersection(r.area, area)) return true;
    return false;
}

void Application::noteFormulaReference(const Worksheet& sheet, const Area& area) {
    if (recalculating_) readAreas_.push_back({&sheet, area});
}

void Application::recalculate() {
    if (recalculating_) return;
    recalculating_ = true;
    // A formula that stops at a name it does not know reads no further; that name can
    // only become known by a function set or the library bound, which recalculates all.
    readAreas_.clear();
    struct FormulaCell {
        Worksheet* sheet;
        std::int32_t row, column;
        std::string formula;
    };
    std::vector<FormulaCell> cells;
    for (const Ref<Worksheet>& s : book_->sheets())
        s->forEachFormula([&](std::int32_t r, std::int32_t c, const std::string& f) { cells.push_back({s.get(), r, c, f}); });
    try {
        // Formulas that read other formula cells settle within one pass per cell.
        for (std::size_t pass = 0; pass <= cells.size(); ++pass) {
            bool changed = false;
            for (const FormulaCell& f : cells) {
                Variant v = evaluateFormula(*this, *f.sheet, f.formula);
                if (!sameValue(v, f.sheet->value(f.row, f.column))) {
                    f.sheet->setCalculatedValue(f.row, f.column, v);
                    changed = true;
                }
            }
            if (!changed) break;
        }
    } catch (...) {
        recalculating_ = false;
        readAreasKnown_ = false;
        throw;
    }
    recalculating_ = false;
    auto order = [](const ReadArea& a, const ReadArea& b) {
        return std::tie(a.sheet, a.area.top, a.area.left, a.area.bottom, a.area.right) <
               std::tie(b.sheet, b.area.top, b.area.left, b.area.bottom, b.area.right);
    };
    std::sort(readAreas_.begin(), readAreas_.end(), order);
    readAreas_.erase(std::unique(readAreas_.begin(), readAreas_.end(),
                                 [](const ReadArea& a, const ReadArea& b) { return a.sheet == b.sheet && a.area == b.area; }),
                     readAreas_.end());
    readAreasKnown_ = true;
}

void Application::setWorksheetFunction(const std::string& name, CellFunction function) {
    functions_[upper(name)] = std::move(function);
    formulasChanged();
}

Variant Application::callWorksheetFunction(const std::string& name, std::vector<Variant>& args) {
    std::string key = upper(name);
    if (auto it = functions_.find(key); it != functions_.end()) {
        CellFunction f = it->second;
        Variant result = f(args);
        passOnPendingEnd();
        return result;
    }
    if (functionFallback_) {
        Variant result;
        if (functionFallback_(name, args, result)) {
            passOnPendingEnd();
            return result;
        }
    }
    standin::WorksheetFunction wf;
    auto arg = [&](std::size_t i) { return i < args.size() ? toDouble(args[i]) : 0.0; };
    if (key == "MIN") return Variant(wf.Min(args));
    if (key == "MAX") return Variant(wf.Max(args));
    if (key == "COUNTA") return Variant(wf.CountA(args));
    if (key == "ROUNDUP") return Variant(wf.RoundUp(arg(0), arg(1)));
    if (key == "ROUNDDOWN") return Variant(wf.RoundDown(arg(0), arg(1)));
    if (key == "COS") return Variant(std::cos(arg(0)));
    if (key == "RADIANS") return Variant(arg(0) * std::numbers::pi / 180);
    if (key == "PI") return Variant(std::numbers::pi);
    if (key == "INT") return Variant(std::floor(arg(0)));
    if (key == "AND" || key == "OR") {
        if (args.empty()) raise(kErrHost, name + " needs a test");
        bool all = true, any = false;
        for (const Variant& a : args) {
            const bool t = toBool(a);
            all = all && t;
            any = any || t;
        }
        return Variant(key == "AND" ? all : any);
    }
    raise(kErrorName, "no worksheet function " + name);
}

// Instances ----------------------------------------------------------------------------

Ref<host::Instance> Application::newInstance(std::int16_t classNumber) {
    if (auto it = classFactories_.find(classNumber); it != classFactories_.end()) return it->second();
    if (const FormRow* row = formRow(classNumber)) {
        Ref<Form> form = makeObject<Form>(this, classNumber, row->className, row->caption);
        addFormControls(*form);
        forms_.push_back(form);
        raiseEvent(row->className, "", "Initialize", form->eventArguments(), false);
        return Ref<host::Instance>(form.get());
    }
    if (classNumber >= 12 && classNumber <= 15) return makeObject<ClassInstance>(this, classNumber);
    if (classNumber == 10) return makeObject<standin::Catalog>();
    return nullptr;
}

void Application::registerClassFactory(std::int16_t classNumber, std::function<Ref<host::Instance>()> factory) {
    classFactories_[classNumber] = std::move(factory);
}

void Application::unloadForm(Form& form) {
    if (!form.loaded()) return;
    Ref<Form> keep(&form);
    form.markUnloaded();
    std::erase_if(forms_, [&](const Ref<Form>& f) { return f.get() == &form; });
    raiseEvent(form.className(), "", "Terminate", form.eventArguments(), false);
}

Form* Application::loadedForm(std::int16_t classNumber) const {
    for (const Ref<Form>& f : forms_)
        if (f->ClassNumber() == classNumber) return f.get();
    return nullptr;
}

Form* Application::loadedForm(const std::string& className) const {
    for (const Ref<Form>& f : forms_)
        if (f->className() == className) return f.get();
    return nullptr;
}

void Application::instanceMade(host::Instance* instance) { instances_.insert(instance); }

void Application::instanceGone(host::Instance* instance) { instances_.erase(instance); }

void Application::releaseLibraryObjects() {
    std::vector<host::Instance*> all(instances_.begin(), instances_.end());
    for (host::Instance* i : all) {
        Ref<host::Instance> keep(i);
        i->setInstanceRecord(nullptr);
    }
}

// Automation objects -------------------------------------------------------------------

Variant Application::createObject(const std::string& progId) {
    std::string key = upper(progId);
    if (auto it = progIds_.find(key); it != progIds_.end()) return Variant(it->second());
    if (key == "SCRIPTING.DICTIONARY") return Variant(ObjectRef(makeObject<standin::Dictionary>().get()));
    if (key == "SHELL.APPLICATION") return Variant(ObjectRef(makeObject<standin::ShellApplication>(&dialogs_).get()));
    if (key == "ADODB.CONNECTION") return Variant(ObjectRef(makeObject<standin::Connection>().get()));
    if (key == "ADODB.RECORDSET") return Variant(ObjectRef(makeObject<standin::Recordset>().get()));
    return Variant();
}

void Application::registerProgId(const std::string& progId, std::function<ObjectRef()> factory) {
    progIds_[upper(progId)] = std::move(factory);
}

// Window -------------------------------------------------------------------------------

void Window::setZoom(const Variant& zoom) {
    if (zoom.isBoolean()) {
        if (!zoom.booleanValue()) return;
        Worksheet* sheet = app_->activeSheet();
        if (!sheet) raise(kErrObjectNotSet);
        const Area& a = sheet->selection();
        double width = 0, height = 0;  // pixels at 100 %
        for (std::int32_t c = a.left; c <= a.right; ++c) width += sheet->columnWidth(c) * 7.0 + 5.0;
        for (std::int32_t r = a.top; r <= a.bottom; ++r) height += sheet->rowHeight(r) * 4.0 / 3.0;
        double fit = std::floor(std::min(kWindowWidth / width, kWindowHeight / height) * 100.0);
        zoom_ = std::clamp(fit, 10.0, 400.0);
        return;
    }
    double z = toDouble(zoom);
    if (z < 10 || z > 400) raise(kErrHost, "zoom from 10 to 400");
    zoom_ = z;
}

}  // namespace hxk::standin
