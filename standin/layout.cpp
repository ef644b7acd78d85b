// The workbook layout tables.
#include "standin/layout.h"

#include "standin/application.h"
#include "standin/chart.h"
#include "standin/list_object.h"
#include "platform/host/range.h"

namespace hxk::standin {

const std::vector<DocumentRow>& documentRows() {
    static const std::vector<DocumentRow> rows = {
        {20, "wsMenu", "メニュー画面", false},
        {24, "wsStoredData", "wsStoredData", false},
        {10, "wsGearInput", "wsGearInput", false},
        {11, "wsProfileData", "wsProfileData", true},
        {12, "wsHobData", "wsHobData", false},
        {13, "wsInputHelper", "wsInputHelper", false},
        {14, "wsThicknessConversion", "wsThicknessConversion", false},
        {3, "wsChamferZ", "wsChamferZ", false},
        {30, "wsChamferZCoords", "wsChamferZCoords", false},
        {31, "wsChamferZData", "wsChamferZData", true},
        {25, "wsChamferX", "wsChamferX", false},
        {28, "wsChamferXCoords", "wsChamferXCoords", false},
        {26, "wsChamferXData", "wsChamferXData", true},
        {38, "wsChamferBall", "wsChamferBall", false},
        {39, "wsChamferBallCoords", "wsChamferBallCoords", false},
        {40, "wsChamferBallData", "wsChamferBallData", true},
        {32, "wsChamferB", "wsChamferB", false},
        {33, "wsChamferBCoords", "wsChamferBCoords", false},
        {34, "wsChamferBData", "wsChamferBData", true},
        {21, "wsSemitopGeneration", "wsSemitopGeneration", false},
        {22, "wsSemitopTable", "wsSemitopTable", false},
        {23, "wsSemitopCoords", "wsSemitopCoords", false},
        {8, "wsAuxiliaryA", "wsAuxiliaryA", false},
        {9, "wsAuxiliaryB", "wsAuxiliaryB", false},
        {35, "wsNcProgram", "wsNcProgram", false},
        {4, "wsMainNcProgram", "ﾒｲﾝNCﾌﾟﾛｸﾞﾗﾑ", true},
        {6, "wsNcSettings", "wsNcSettings", false},
        {7, "wsUnreferencedA", "wsUnreferencedA", false},
        {19, "wsUnreferencedB", "wsUnreferencedB", false},
        // The lists of the database dialogs, found by tab name only.
        {0, "wsDbLists", "DB連携保存", false},
        // Sheets the navigation opens by tab name only.
        {0, "wsSpeedFeedCheck", "切削速度・送り量の確認", true},
        {0, "wsTipChamferCoords", "歯先面取り加工座標", true},
    };
    return rows;
}

const std::vector<ChartRow>& chartRows() {
    static const std::vector<ChartRow> rows = {
        {"wsGearInput", "グラフ 1", 13},
        {"wsChamferZ", "グラフ 1", 12},
        {"wsChamferZCoords", "グラフ 1", 10},
        {"wsChamferX", "グラフ 1", 16},
        {"wsChamferX", "グラフ 2", 12},
        {"wsChamferXCoords", "グラフ 1", 10},
        {"wsChamferBall", "グラフ 1", 10},
        {"wsChamferBall", "グラフ 2", 8},
        {"wsChamferBallCoords", "グラフ 1", 8},
        {"wsChamferB", "グラフ 1", 10},
        {"wsChamferBCoords", "グラフ 1", 8},
        // The chart sheets of the shell's chart modules: the coordinate sheets above and these.
        {"wsSemitopCoords", "グラフ 1", 8},
        {"wsSemitopTable", "グラフ 1", 8},
    };
    return rows;
}

const std::vector<ControlRow>& controlRows() {
    static const std::vector<ControlRow> rows = {
        {"wsMenu", "CheckBox1", ControlKind::CheckBox, "", ""},
        {"wsMenu", "CheckBox2", ControlKind::CheckBox, "", ""},
        {"wsMenu", "CheckBox3", ControlKind::CheckBox, "", ""},
        {"wsMenu", "CheckBox4", ControlKind::CheckBox, "", ""},
        {"wsMenu", "CheckBox5", ControlKind::CheckBox, "", ""},
        // The flank choices of the views: each button stands alone, both may be on.
        {"wsChamferX", "OptionButton_L", ControlKind::OptionButton, "OptionButton_L", ""},
        {"wsChamferX", "OptionButton_R", ControlKind::OptionButton, "OptionButton_R", ""},
        {"wsChamferX", "OptionButton_L0", ControlKind::OptionButton, "OptionButton_L0", ""},
        {"wsChamferX", "OptionButton_R0", ControlKind::OptionButton, "OptionButton_R0", ""},
        {"wsChamferBall", "OptionButton_L", ControlKind::OptionButton, "OptionButton_L", ""},
        {"wsChamferBall", "OptionButton_R", ControlKind::OptionButton, "OptionButton_R", ""},
        {"wsChamferBall", "OptionButton_L0", ControlKind::OptionButton, "OptionButton_L0", ""},
        {"wsChamferBall", "OptionButton_R0", ControlKind::OptionButton, "OptionButton_R0", ""},
        {"wsStoredData", "CommandButton1", ControlKind::CommandButton, "", ""},
        {"wsStoredData", "CommandButton3", ControlKind::CommandButton, "", ""},
        {"wsGearInput", "CommandButton_obdOnOff", ControlKind::CommandButton, "", ""},
        {"wsNcProgram", "CommandButton_exportNc", ControlKind::CommandButton, "", ""},
        // Forms.
        {"ChartRangeForm", "TextBox1", ControlKind::TextBox, "", ""},
        {"ChartRangeForm", "ComboBox1", ControlKind::ComboBox, "", ""},
        {"ChartRangeForm", "ComboBox2", ControlKind::ComboBox, "", ""},
        {"OutputSettingsForm", "MultiPage1", ControlKind::MultiPage, "", ""},
        {"OutputSettingsForm", "ComboBox_ConfigList", ControlKind::ComboBox, "", ""},
    };
    return rows;
}

const std::vector<ListObjectRow>& listObjectRows() {
    static const std::vector<ListObjectRow> rows = {
        {"wsStoredData", "保管データ", "B13:N13",
         {"id", "作成日", "更新日時", "productionNum", "customerName", "partName", "partNum", "comment", "z", "mn",
          "Pa", "beta", "machine"}},
    };
    return rows;
}

const std::vector<FormRow>& formRows() {
    static const std::vector<FormRow> rows = {
        {0, "EndMillRegistryForm", "EndMillRegistryForm"},
        {1, "ChartRangeForm", "グラフ表示範囲の調整"},
        {2, "CalendarForm", "CalendarForm"},
        {3, "StockAllowanceForm", "StockAllowanceForm"},
        {4, "HobProfileForm", "HobProfileForm"},
        {5, "SectionStepForm", "SectionStepForm"},
        {6, "PathDisplayForm", "PathDisplayForm"},
        {7, "OutputSettingsForm", "NCプログラム出力設定"},
        {8, "DatabaseSetupForm", "DatabaseSetupForm"},
        {9, "AxialPathForm", "AxialPathForm"},
    };
    return rows;
}

const std::vector<EventRow>& eventRows() {
    static const std::vector<EventRow> rows = {
        {kWorkbookCodeName, "", "Open", "OnWorkbookOpen"},
        {kWorkbookCodeName, "", "BeforeClose", "OnWorkbookBeforeClose"},
        {"wsMenu", "CheckBox1", "Click", "OnCheckBox1Click"},
        {"wsMenu", "CheckBox2", "Click", "OnCheckBox2Click"},
        {"wsMenu", "CheckBox3", "Click", "OnCheckBox3Click"},
        {"wsMenu", "CheckBox4", "Click", "OnCheckBox4Click"},
        {"wsMenu", "CheckBox5", "Click", "OnCheckBox5Click"},
        {"wsGearInput", "", "Change", "GearSheetChange"},
        {"wsThicknessConversion", "", "Change", "ThicknessSheetChange"},
        {"wsNcProgram", "", "Change", "ProgramSheetChange"},
        {"wsNcProgram", "CommandButton_exportNc", "Click", "exportMainNcProgram"},
        {"EndMillRegistryForm", "", "Initialize", "endMillFormInitialize"},
        {"EndMillRegistryForm", "", "Terminate", "endMillFormTerminate"},
        {"ChartRangeForm", "", "Initialize", "ChartRangeFormInitialize"},
        {"ChartRangeForm", "", "Terminate", "ChartRangeFormTerminate"},
        {"CalendarForm", "", "Initialize", "CalendarFormInitialize"},
        {"CalendarForm", "", "Terminate", "CalendarFormTerminate"},
        {"StockAllowanceForm", "", "Initialize", "StockAllowanceFormInitialize"},
        {"StockAllowanceForm", "", "Terminate", "StockAllowanceFormTerminate"},
        {"HobProfileForm", "", "Initialize", "HobProfileFormInitialize"},
        {"HobProfileForm", "", "Terminate", "HobProfileFormTerminate"},
        {"SectionStepForm", "", "Initialize", "SectionStepFormInitialize"},
        {"SectionStepForm", "", "Terminate", "SectionStepFormTerminate"},
        {"PathDisplayForm", "", "Initialize", "PathDisplayFormInitialize"},
        {"PathDisplayForm", "", "Terminate", "PathDisplayFormTerminate"},
        {"OutputSettingsForm", "", "Initialize", "outputSettingsFormInitialize"},
        {"OutputSettingsForm", "", "Terminate", "outputSettingsFormTerminate"},
        {"DatabaseSetupForm", "", "Initialize", "databaseSetupFormInitialize"},
        {"DatabaseSetupForm", "", "Terminate", "databaseSetupFormTerminate"},
        {"AxialPathForm", "", "Initialize", "AxialPathFormInitialize"},
        {"AxialPathForm", "", "Terminate", "AxialPathFormTerminate"},
    };
    return rows;
}

const std::vector<ProtectionRow>& protectionRows() {
    static const std::vector<ProtectionRow> rows = {
        // Axial approach: the inputs and tool blocks of the left flank, root side and right flank.
        {"wsChamferZ", {"C16:E35"}},
        {"wsChamferZCoords", {}},
        {"wsChamferZData", {}},
        // Radial approach: helix hand, machining choices, the flank inputs with their tool
        // blocks, the approach display step and the section depth.
        {"wsChamferX", {"C3", "C15:D15", "C16:D36", "J36", "R4"}},
        {"wsChamferXCoords", {}},
        {"wsChamferXData", {}},
        {"wsNcProgram", {}},
    };
    return rows;
}

const std::vector<ProtectionRow>& inputSheetProtectionRows() {
    static const std::vector<ProtectionRow> rows = {
        // The gear and hob inputs and the diameters of the two circles; S5 to S11 are results.
        {"wsGearInput", {"C5:C29", "S17:S18"}},
        {"wsProfileData", {}},
    };
    return rows;
}

void protectAsShipped(Application& app) { protectAsShipped(app, protectionRows()); }

void protectAsShipped(Application& app, const std::vector<ProtectionRow>& rows) {
    for (const ProtectionRow& p : rows) {
        Worksheet& s = app.sheet(p.sheet);
        s.Unprotect();
        for (const char* address : p.unlocked) s.Range(address)->setLocked(false);
        s.Protect();
    }
}

const FormRow* formRow(std::int16_t classNumber) {
    for (const FormRow& f : formRows())
        if (f.classNumber == classNumber) return &f;
    return nullptr;
}

void buildWorkbook(Application& app) {
    Workbook& book = app.workbook();
    for (const DocumentRow& d : documentRows()) {
        Ref<Worksheet> s = book.addSheet(d.codeName, d.tabName);
        if (d.hidden) s->setInitialVisibility(host::kXlSheetHidden);
    }
    for (const ChartRow& c : chartRows()) app.sheet(c.sheet).addChart(c.name, c.seriesCount);
    for (const ControlRow& c : controlRows())
        if (Worksheet* s = book.sheetByCodeName(c.owner)) s->addControl(c.name, c.kind, c.groupName);
    for (const ListObjectRow& l : listObjectRows()) {
        Worksheet& s = app.sheet(l.sheet);
        Area header = s.areaOf(l.headerRow);
        for (std::size_t i = 0; i < l.titles.size(); ++i)
            s.writeValues(cellArea(header.top, header.left + static_cast<std::int32_t>(i)), Variant(l.titles[i]));
        s.addListObject(l.name, header);
    }
    for (const EventRow& e : eventRows()) app.events().bind(e.owner, e.control, e.event, e.body);
}

void addFormControls(Form& form) {
    for (const ControlRow& c : controlRows())
        if (form.className() == c.owner) form.addControl(c.name, c.kind, c.groupName, c.page);
}

}  // namespace hxk::standin
