// The stand-in host application: it owns the workbook (built from the workbook layout),
// the scripted dialogs, the event bindings, the forms and class instances it made, and
// the automation objects it creates by programmatic identifier.
//
// Make it with makeObject<Application>(...): the library holds references to it. Events
// raised while a library call runs are nested in it; after an event's export returns, an
// end operation left pending in the runtime (see setEndPending) is thrown on as
// hxk::EndProgram, so that it reaches the outermost frame.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/host/application.h"
#include "standin/dialogs.h"
#include "standin/events.h"
#include "standin/files.h"
#include "standin/form.h"
#include "standin/workbook.h"

namespace hxk::standin {

class Window;

// A worksheet function that formula cells call: arguments by reference, as the exports take them.
using CellFunction = std::function<Variant(std::vector<Variant>& args)>;

class Application final : public host::Application {
public:
    // Builds the workbook of the layout; `folder` is the workbook file's folder.
    explicit Application(std::string folder = ".", std::string fileName = "hxk.xlsm");
    ~Application() override;

    // host::Application
    bool ScreenUpdating() override { return screenUpdating_; }
    void setScreenUpdating(bool on) override { screenUpdating_ = on; }
    bool EnableEvents() override { return enableEvents_; }
    void setEnableEvents(bool on) override { enableEvents_ = on; }
    std::int32_t Calculation() override { return calculation_; }
    void setCalculation(std::int32_t mode) override;
    void Calculate() override { recalculate(); }
    Ref<host::Worksheet> ActiveSheet() override;
    Ref<host::Range> ActiveCell() override;
    Ref<host::Window> ActiveWindow() override;
    Ref<host::Workbook> ActiveWorkbook() override;
    Ref<host::Worksheet> Sheets(const Variant& nameOrIndex) override;
    Ref<host::Worksheet> Worksheets(const Variant& nameOrIndex) override { return Sheets(nameOrIndex); }
    Ref<host::Range> Intersect(const Ref<host::Range>& a, const Ref<host::Range>& b) override;
    Ref<host::Range> Range(const std::string& address) override;
    Ref<host::Range> Range(const Ref<host::Range>& cell1, const Ref<host::Range>& cell2) override;
    Ref<host::Range> Cells(std::int32_t row, std::int32_t column) override;
    Ref<host::Range> Rows() override;
    Ref<host::WorksheetFunction> WorksheetFunction() override;
    Ref<host::FileDialog> FileDialog(std::int32_t type) override;

    // The workbook and its sheets.
    standin::Workbook& workbook();
    // A sheet by code name; raises 9 when there is none.
    Worksheet& sheet(const std::string& codeName);
    Worksheet* activeSheet() const { return active_; }
    // Makes the sheet active, raising Deactivate and Activate while events are on.
    void activateSheet(Worksheet* sheet);
    // The active sheet is being hidden: the next visible sheet becomes active.
    void activateNextVisible(Worksheet* hidden);

    // Events: raises one, running the export the layout binds to it; control events run
    // whatever EnableEvents says (`respectEnableEvents` false), sheet events only while it
    // is on. Answers whether a handler ran.
    bool raiseEvent(const std::string& owner, const std::string& control, const std::string& event,
                    std::vector<Variant> args, bool respectEnableEvents = true);
    standin::Events& events() { return events_; }
    // Whether an end operation is pending in the runtime after a nested export; the loader
    // sets it from the runtime's host control.
    void setEndPending(std::function<bool()> endPending) { endPending_ = std::move(endPending); }
    // Throws hxk::EndProgram when the runtime holds a pending end operation.
    void passOnPendingEnd();
    // The workbook's own events (run by a test or the front end).
    void open();
    // Answers whether the close goes on (the before-close handler did not cancel it).
    bool requestClose();

    // Called by the sheets after every write: recalculation and the Change event.
    void cellsChanged(Worksheet& sheet, const Area& area);
    void recalculate();
    // A formula being calculated reads this area (or passes it on to a function); only a
    // write into what the formulas read recalculates them, as the host does.
    void noteFormulaReference(const Worksheet& sheet, const Area& area);
    // A formula was written, cleared or moved: the next write recalculates all of them.
    void formulasChanged() { readAreasKnown_ = false; }
    // Worksheet functions that formula cells call, by name regardless of case.
    void setWorksheetFunction(const std::string& name, CellFunction function);
    // Raises the error value #NAME? (2029) as a RuntimeError for an unknown name.
    Variant callWorksheetFunction(const std::string& name, std::vector<Variant>& args);
    // Finds the functions that no name was set for (the loader: the library's worksheet
    // functions); answers false when it has none of that name.
    void setFunctionFallback(std::function<bool(const std::string& name, std::vector<Variant>& args, Variant& result)> f) {
        functionFallback_ = std::move(f);
        formulasChanged();
    }

    // Dialogs answered from the script.
    standin::Dialogs& dialogs() { return dialogs_; }
    // The file system that the runtime's text output writes to.
    standin::Files& files() { return files_; }

    // Instances (host callback 5): a form of class 0 to 9 (its Initialize event runs), a
    // class instance of 12 to 15, the database catalog of 10, what a registered factory
    // makes of other numbers;
    // null for a number that names nothing.
    Ref<host::Instance> newInstance(std::int16_t classNumber);
    void registerClassFactory(std::int16_t classNumber, std::function<Ref<host::Instance>()> factory);
    // Unloads a form (host callback 3): its Terminate event runs, the host forgets it.
    void unloadForm(Form& form);
    // The forms now loaded, in the order they were made; the first of a class.
    const std::vector<Ref<Form>>& forms() const { return forms_; }
    Form* loadedForm(std::int16_t classNumber) const;
    Form* loadedForm(const std::string& className) const;
    void instanceMade(host::Instance* instance);
    void instanceGone(host::Instance* instance);
    // Drops every reference to the library's objects that the host holds (the records
    // of instances), before the library is unloaded.
    void releaseLibraryObjects();

    // Automation objects (host callback 2) by programmatic identifier, regardless of case:
    // "Scripting.Dictionary", "Shell.Application", "ADODB.Connection", "ADODB.Recordset"
    // and what is registered (before those). Empty for an
    // identifier that names nothing.
    Variant createObject(const std::string& progId);
    void registerProgId(const std::string& progId, std::function<ObjectRef()> factory);

    // Debug lines that the library printed (host callback 6).
    std::vector<std::string> debugLines;

private:
    Ref<standin::Workbook> book_;
    Ref<standin::Window> window_;
    Worksheet* active_ = nullptr;
    bool screenUpdating_ = true;
    bool enableEvents_ = true;
    std::int32_t calculation_ = host::kXlCalculationAutomatic;
    bool recalculating_ = false;
    // What the formulas read at their last calculation, when it is known to be all of it.
    struct ReadArea {
        const Worksheet* sheet;
        Area area;
    };
    std::vector<ReadArea> readAreas_;
    bool readAreasKnown_ = false;
    bool mayChangeFormulas(const Worksheet& sheet, const Area& area) const;
    standin::Events events_;
    standin::Dialogs dialogs_;
    standin::Files files_;
    std::function<bool()> endPending_;
    std::map<std::string, CellFunction> functions_;
    std::function<bool(const std::string&, std::vector<Variant>&, Variant&)> functionFallback_;
    std::vector<Ref<Form>> forms_;
    std::set<host::Instance*> instances_;
    std::map<std::int16_t, std::function<Ref<host::Instance>()>> classFactories_;
    std::map<std::string, std::function<ObjectRef()>> progIds_;
};

class Window final : public host::Window {
public:
    explicit Window(Application* app) : app_(app) {}
    Variant Zoom() override { return Variant(zoom_); }
    // True fits the active sheet's selection into the window (1600 x 800 pixels).
    void setZoom(const Variant& zoom) override;

private:
    Application* app_;
    double zoom_ = 100.0;
};

}  // namespace hxk::standin
