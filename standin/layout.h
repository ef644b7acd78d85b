// The workbook's layout as the stand-in builds it: the 30 documents of the registry (type
// code, code name, tab name) and the sheets found only by their tab names, their charts
// with series counts and the series the workbook links itself, their controls, their list
// tables, the entry lists of their input cells, the forms by class number with their
// controls, and which export each event runs (by the export's body name).
//
// Tab names other than those the workbook is known by ("メニュー画面", "ﾒｲﾝNCﾌﾟﾛｸﾞﾗﾑ",
// "DB連携保存") are the code names. Later work adds its sheets' rows here.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "standin/controls.h"

namespace hxk::standin {

class Application;
class Form;

struct DocumentRow {
    std::int32_t code;  // registry type code; 0: a sheet that is not registered
    const char* codeName;
    const char* tabName;
    bool hidden;
};

struct ChartRow {
    const char* sheet;  // code name
    const char* name;
    int seriesCount;
};

// A series that the workbook itself links to cells (no procedure sets it): its chart, its
// number and the ranges of its x and y values.
struct ChartSeriesRow {
    const char* sheet;  // code name of the chart's sheet
    const char* chart;
    std::int32_t series;
    const char* dataSheet;  // code name of the sheet of the values
    const char* xValues;
    const char* values;
};

struct ControlRow {
    const char* owner;  // sheet code name or form class name
    const char* name;
    ControlKind kind;
    const char* groupName;
    const char* page;  // multi-page page of a form control; "" none
};

struct ListObjectRow {
    const char* sheet;
    const char* name;
    const char* headerRow;  // address of the header cells
    std::vector<const char*> titles;
};

struct FormRow {
    std::int16_t classNumber;
    const char* className;
    const char* caption;
};

struct EventRow {
    const char* owner;    // sheet code name, form class name, or the workbook's code name
    const char* control;  // "" for the owner's own events
    const char* event;
    const char* body;     // the export's body name
};

// A sheet the workbook keeps protected, with the cells left unlocked for the user's input.
struct ProtectionRow {
    const char* sheet;  // code name
    std::vector<const char*> unlocked;
};

// A cell the workbook fills by its own formula.
struct FormulaRow {
    std::string sheet;  // code name
    std::string address;
    std::string formula;
};

// Input cells whose entries the user picks from a drop-down list: the texts allowed there.
struct EntryListRow {
    const char* sheet;  // code name
    std::vector<const char*> cells;
    std::vector<const char*> allowed;
};

// The workbook's code name, the owner of its Open and BeforeClose events.
inline constexpr const char* kWorkbookCodeName = "thisWorkbook";
inline constexpr std::int32_t kWorkbookCode = 2;

const std::vector<DocumentRow>& documentRows();
const std::vector<ChartRow>& chartRows();
const std::vector<ChartSeriesRow>& chartSeriesRows();
const std::vector<ControlRow>& controlRows();
const std::vector<ListObjectRow>& listObjectRows();
const std::vector<FormRow>& formRows();
const std::vector<EventRow>& eventRows();
const std::vector<FormulaRow>& formulaRows();

const std::vector<EntryListRow>& entryListRows();

const std::vector<ProtectionRow>& protectionRows();
// The gear input sheet, its hidden data sheet and its side sheets as shipped.
const std::vector<ProtectionRow>& inputSheetProtectionRows();

const FormRow* formRow(std::int16_t classNumber);

// Fills the application's empty workbook with the layout's sheets and their parts (the
// input cells' entry lists among them) and binds the layout's events.
void buildWorkbook(Application& app);
// Protects the sheets of protectionRows (or of the rows given) as the workbook is shipped,
// their input cells unlocked, so that a write without Unprotect raises. Tests of the
// process modules and of the input sheets ask for it.
void protectAsShipped(Application& app);
void protectAsShipped(Application& app, const std::vector<ProtectionRow>& rows);
// Adds the layout's controls of that form class to a new form.
void addFormControls(Form& form);

}  // namespace hxk::standin
