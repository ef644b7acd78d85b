// The workbook layout tables.
#include "standin/layout.h"

#include <iterator>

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
        {12, "wsHobData", "wsHobData", true},
        {13, "wsInputHelper", "wsInputHelper", true},
        {14, "wsThicknessConversion", "wsThicknessConversion", true},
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
        {"wsHobData", "グラフ 1", 3},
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
        {"wsSemitopGeneration", "グラフ 1", 8},
        // The chart sheets of the shell's chart modules: the coordinate sheets above and these.
        {"wsSemitopCoords", "グラフ 1", 8},
        {"wsSemitopTable", "グラフ 1", 8},
    };
    return rows;
}

const std::vector<ChartSeriesRow>& chartSeriesRows() {
    // The semi-top charts draw what the semi-top computation writes (it links no series of
    // its own): on the table sheet the tooth flanks, the generating circle and the tool
    // outlines at the tool point with their mirrors; on the coordinate sheet the flanks and
    // the tool point with its mirror, close about the tooth. All in the gear's transverse
    // plane.
    static const std::vector<ChartSeriesRow> rows = {
        {"wsSemitopTable", "グラフ 1", 1, "wsSemitopTable", "Q7:Q9000", "R7:R9000"},
        {"wsSemitopTable", "グラフ 1", 2, "wsSemitopTable", "O7:O9000", "P7:P9000"},
        {"wsSemitopTable", "グラフ 1", 3, "wsSemitopTable", "G7:G9000", "H7:H9000"},
        {"wsSemitopTable", "グラフ 1", 4, "wsSemitopTable", "I7:I9000", "J7:J9000"},
        {"wsSemitopTable", "グラフ 1", 5, "wsSemitopTable", "K7:K9000", "L7:L9000"},
        {"wsSemitopTable", "グラフ 1", 6, "wsSemitopTable", "M7:M9000", "N7:N9000"},
        {"wsSemitopCoords", "グラフ 1", 1, "wsSemitopTable", "Q7:Q9000", "R7:R9000"},
        {"wsSemitopCoords", "グラフ 1", 2, "wsSemitopCoords", "C8:C9000", "D8:D9000"},
        {"wsSemitopCoords", "グラフ 1", 3, "wsSemitopCoords", "F8:F9000", "G8:G9000"},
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
        // The flank choices of the views: the section's flank (L or R) is one group, the
        // axial path's (L0 or R0) another.
        {"wsChamferX", "OptionButton_L", ControlKind::OptionButton, "SectionFlank", ""},
        {"wsChamferX", "OptionButton_R", ControlKind::OptionButton, "SectionFlank", ""},
        {"wsChamferX", "OptionButton_L0", ControlKind::OptionButton, "AxialFlank", ""},
        {"wsChamferX", "OptionButton_R0", ControlKind::OptionButton, "AxialFlank", ""},
        {"wsChamferBall", "OptionButton_L", ControlKind::OptionButton, "SectionFlank", ""},
        {"wsChamferBall", "OptionButton_R", ControlKind::OptionButton, "SectionFlank", ""},
        {"wsChamferBall", "OptionButton_L0", ControlKind::OptionButton, "AxialFlank", ""},
        {"wsChamferBall", "OptionButton_R0", ControlKind::OptionButton, "AxialFlank", ""},
        {"wsStoredData", "CommandButton1", ControlKind::CommandButton, "", ""},
        {"wsStoredData", "CommandButton2", ControlKind::CommandButton, "", ""},
        {"wsStoredData", "CommandButton3", ControlKind::CommandButton, "", ""},
        {"wsGearInput", "CommandButton_obdOnOff", ControlKind::CommandButton, "", ""},
        {"wsNcProgram", "CommandButton_exportNc", ControlKind::CommandButton, "", ""},
        // The run, clear and copy buttons of the ball end-mill and semi-top process sheets.
        {"wsChamferB", "CommandButton_RunL", ControlKind::CommandButton, "", ""},
        {"wsChamferB", "CommandButton_RunR", ControlKind::CommandButton, "", ""},
        {"wsChamferB", "CommandButton_ClearL", ControlKind::CommandButton, "", ""},
        {"wsChamferB", "CommandButton_ClearR", ControlKind::CommandButton, "", ""},
        {"wsChamferB", "CommandButton_Output", ControlKind::CommandButton, "", ""},
        {"wsChamferBall", "CommandButton_RunL", ControlKind::CommandButton, "", ""},
        {"wsChamferBall", "CommandButton_RunR", ControlKind::CommandButton, "", ""},
        {"wsChamferBall", "CommandButton_ClearL", ControlKind::CommandButton, "", ""},
        {"wsChamferBall", "CommandButton_ClearR", ControlKind::CommandButton, "", ""},
        {"wsSemitopGeneration", "CommandButton_Run", ControlKind::CommandButton, "", ""},
        {"wsSemitopGeneration", "CommandButton_Clear1", ControlKind::CommandButton, "", ""},
        {"wsSemitopGeneration", "CommandButton_Clear2", ControlKind::CommandButton, "", ""},
        {"wsChamferZ", "CommandButton_CopyL", ControlKind::CommandButton, "", ""},
        {"wsChamferZ", "CommandButton_CopyR", ControlKind::CommandButton, "", ""},
        {"wsNcProgram", "CommandButton_createNc", ControlKind::CommandButton, "", ""},
        // Forms.
        {"ChartRangeForm", "TextBox1", ControlKind::TextBox, "", ""},
        {"ChartRangeForm", "ComboBox1", ControlKind::ComboBox, "", ""},
        {"ChartRangeForm", "ComboBox2", ControlKind::ComboBox, "", ""},
        {"ChartRangeForm", "CommandButton_Up", ControlKind::CommandButton, "", ""},
        {"ChartRangeForm", "CommandButton_Down", ControlKind::CommandButton, "", ""},
        {"ChartRangeForm", "CommandButton_Left", ControlKind::CommandButton, "", ""},
        {"ChartRangeForm", "CommandButton_Right", ControlKind::CommandButton, "", ""},
        {"ChartRangeForm", "CommandButton_ZoomIn", ControlKind::CommandButton, "", ""},
        {"ChartRangeForm", "CommandButton_ZoomOut", ControlKind::CommandButton, "", ""},
        {"SectionStepForm", "TextBox1", ControlKind::TextBox, "", ""},
        {"SectionStepForm", "CommandButton_Plus", ControlKind::CommandButton, "", ""},
        {"SectionStepForm", "CommandButton_Minus", ControlKind::CommandButton, "", ""},
        {"PathDisplayForm", "CommandButton1", ControlKind::CommandButton, "", ""},
        {"PathDisplayForm", "CommandButton2", ControlKind::CommandButton, "", ""},
        {"PathDisplayForm", "CommandButton3", ControlKind::CommandButton, "", ""},
        {"PathDisplayForm", "CommandButton4", ControlKind::CommandButton, "", ""},
        {"AxialPathForm", "TextBox1", ControlKind::TextBox, "", ""},
        {"AxialPathForm", "TextBox_S", ControlKind::TextBox, "", ""},
        {"AxialPathForm", "TextBox_E_tip", ControlKind::TextBox, "", ""},
        {"AxialPathForm", "TextBox_E_root", ControlKind::TextBox, "", ""},
        {"AxialPathForm", "TextBox_dummyMemo", ControlKind::TextBox, "", ""},
        {"AxialPathForm", "CommandButton_Down", ControlKind::CommandButton, "", ""},
        {"AxialPathForm", "CommandButton_Up", ControlKind::CommandButton, "", ""},
        {"CalendarForm", "ComboBox1", ControlKind::ComboBox, "", ""},
        {"CalendarForm", "ComboBox2", ControlKind::ComboBox, "", ""},
        {"CalendarForm", "CommandButton_Next", ControlKind::CommandButton, "", ""},
        {"CalendarForm", "CommandButton_Previous", ControlKind::CommandButton, "", ""},
        {"HobProfileForm", "ComboBox1", ControlKind::ComboBox, "", ""},
        {"HobProfileForm", "ComboBox2", ControlKind::ComboBox, "", ""},
        {"HobProfileForm", "CheckBox1", ControlKind::CheckBox, "", ""},
        {"HobProfileForm", "CheckBox2", ControlKind::CheckBox, "", ""},
        {"HobProfileForm", "CommandButton1", ControlKind::CommandButton, "", ""},
        {"HobProfileForm", "Label_mn", ControlKind::Label, "", ""},
        {"HobProfileForm", "Label_alpha", ControlKind::Label, "", ""},
        {"HobProfileForm", "Label_hk", ControlKind::Label, "", ""},
        {"HobProfileForm", "Label_s", ControlKind::Label, "", ""},
        {"HobProfileForm", "Label_h", ControlKind::Label, "", ""},
        {"HobProfileForm", "Label_r", ControlKind::Label, "", ""},
        {"HobProfileForm", "Label_chamfer", ControlKind::Label, "", ""},
        {"HobProfileForm", "Label_hd", ControlKind::Label, "", ""},
        {"HobProfileForm", "Label_alphad", ControlKind::Label, "", ""},
        {"HobProfileForm", "Label_prochu", ControlKind::Label, "", ""},
        {"HobProfileForm", "Label_p_h", ControlKind::Label, "", ""},
        {"HobProfileForm", "Label_p_theta", ControlKind::Label, "", ""},
        {"HobProfileForm", "Label_p_c", ControlKind::Label, "", ""},
        {"StockAllowanceForm", "OptionButton1", ControlKind::OptionButton, "", ""},
        {"StockAllowanceForm", "OptionButton2", ControlKind::OptionButton, "", ""},
        {"StockAllowanceForm", "TextBox1", ControlKind::TextBox, "", ""},
        {"StockAllowanceForm", "TextBox2", ControlKind::TextBox, "", ""},
        {"StockAllowanceForm", "CommandButton1", ControlKind::CommandButton, "", ""},
        {"StockAllowanceForm", "Label2", ControlKind::Label, "", ""},
        {"StockAllowanceForm", "Label3", ControlKind::Label, "", ""},
        {"StockAllowanceForm", "Label6", ControlKind::Label, "", ""},
        {"StockAllowanceForm", "Label7", ControlKind::Label, "", ""},
        {"StockAllowanceForm", "Label8", ControlKind::Label, "", ""},
        {"OutputSettingsForm", "MultiPage1", ControlKind::MultiPage, "", ""},
        {"OutputSettingsForm", "ComboBox_ConfigList", ControlKind::ComboBox, "", ""},
        // The database dialogs.
        {"OutputSettingsForm", "ToggleButton1", ControlKind::ToggleButton, "", ""},
        {"OutputSettingsForm", "ToggleButton2", ControlKind::ToggleButton, "", ""},
        {"OutputSettingsForm", "ToggleButton3", ControlKind::ToggleButton, "", ""},
        {"OutputSettingsForm", "ComboBox_ext", ControlKind::ComboBox, "", ""},
        {"OutputSettingsForm", "ComboBox_NC", ControlKind::ComboBox, "", ""},
        {"OutputSettingsForm", "ComboBox_ax1", ControlKind::ComboBox, "", ""},
        {"OutputSettingsForm", "ComboBox_ax2", ControlKind::ComboBox, "", ""},
        {"OutputSettingsForm", "ComboBox_ax3", ControlKind::ComboBox, "", ""},
        {"OutputSettingsForm", "ComboBox_ax4", ControlKind::ComboBox, "", ""},
        {"OutputSettingsForm", "ComboBox_ax1s", ControlKind::ComboBox, "", ""},
        {"OutputSettingsForm", "ComboBox_ax2s", ControlKind::ComboBox, "", ""},
        {"OutputSettingsForm", "ComboBox_ax3s", ControlKind::ComboBox, "", ""},
        {"OutputSettingsForm", "ComboBox_ax4s", ControlKind::ComboBox, "", ""},
        {"OutputSettingsForm", "CheckBox_isDia", ControlKind::CheckBox, "", ""},
        {"OutputSettingsForm", "TextBox_BOPROG", ControlKind::TextBox, "", ""},
        {"OutputSettingsForm", "TextBox_PRECAL", ControlKind::TextBox, "", ""},
        {"OutputSettingsForm", "TextBox_BOPROC", ControlKind::TextBox, "", ""},
        {"OutputSettingsForm", "TextBox_TPROSD", ControlKind::TextBox, "", ""},
        {"OutputSettingsForm", "TextBox_EOPROC", ControlKind::TextBox, "", ""},
        {"OutputSettingsForm", "TextBox_EOPROG", ControlKind::TextBox, "", ""},
        {"OutputSettingsForm", "TextBox_V0", ControlKind::TextBox, "", ""},
        {"OutputSettingsForm", "TextBox_V1", ControlKind::TextBox, "", ""},
        {"OutputSettingsForm", "TextBox_V2", ControlKind::TextBox, "", ""},
        {"OutputSettingsForm", "TextBox_V3", ControlKind::TextBox, "", ""},
        {"OutputSettingsForm", "TextBox_V4", ControlKind::TextBox, "", ""},
        {"OutputSettingsForm", "TextBox_V5", ControlKind::TextBox, "", ""},
        {"OutputSettingsForm", "TextBox_V6", ControlKind::TextBox, "", ""},
        {"OutputSettingsForm", "TextBox_V7", ControlKind::TextBox, "", ""},
        {"OutputSettingsForm", "TextBox_V8", ControlKind::TextBox, "", ""},
        {"OutputSettingsForm", "TextBox_V9", ControlKind::TextBox, "", ""},
        {"OutputSettingsForm", "TextBox_V11", ControlKind::TextBox, "", ""},
        {"OutputSettingsForm", "TextBox_V12", ControlKind::TextBox, "", ""},
        {"OutputSettingsForm", "TextBox_V13", ControlKind::TextBox, "", ""},
        {"OutputSettingsForm", "TextBox_V14", ControlKind::TextBox, "", ""},
        {"OutputSettingsForm", "TextBox_V15", ControlKind::TextBox, "", ""},
        {"OutputSettingsForm", "TextBox_V16", ControlKind::TextBox, "", ""},
        {"OutputSettingsForm", "TextBox_V17", ControlKind::TextBox, "", ""},
        {"OutputSettingsForm", "TextBox_V18", ControlKind::TextBox, "", ""},
        {"OutputSettingsForm", "TextBox_V19", ControlKind::TextBox, "", ""},
        {"OutputSettingsForm", "TextBox_V20", ControlKind::TextBox, "", ""},
        {"OutputSettingsForm", "TextBox_V21", ControlKind::TextBox, "", ""},
        {"OutputSettingsForm", "TextBox_V22", ControlKind::TextBox, "", ""},
        {"OutputSettingsForm", "TextBox_V23", ControlKind::TextBox, "", ""},
        {"OutputSettingsForm", "TextBox_V24", ControlKind::TextBox, "", ""},
        {"OutputSettingsForm", "TextBox_V25", ControlKind::TextBox, "", ""},
        {"OutputSettingsForm", "TextBox_V26", ControlKind::TextBox, "", ""},
        {"OutputSettingsForm", "TextBox_V27", ControlKind::TextBox, "", ""},
        {"OutputSettingsForm", "TextBox_V28", ControlKind::TextBox, "", ""},
        {"OutputSettingsForm", "TextBox_V29", ControlKind::TextBox, "", ""},
        {"OutputSettingsForm", "TextBox_V30", ControlKind::TextBox, "", ""},
        {"OutputSettingsForm", "CommandButton_Add", ControlKind::CommandButton, "", ""},
        {"OutputSettingsForm", "CommandButton_Select", ControlKind::CommandButton, "", ""},
        {"OutputSettingsForm", "CommandButton_Update", ControlKind::CommandButton, "", ""},
        {"OutputSettingsForm", "CommandButton_Delete", ControlKind::CommandButton, "", ""},
        {"EndMillRegistryForm", "ComboBox1", ControlKind::ComboBox, "", ""},
        {"EndMillRegistryForm", "ComboBox2", ControlKind::ComboBox, "", ""},
        {"EndMillRegistryForm", "ComboBox3", ControlKind::ComboBox, "", ""},
        {"EndMillRegistryForm", "ComboBox4", ControlKind::ComboBox, "", ""},
        {"EndMillRegistryForm", "ComboBox5", ControlKind::ComboBox, "", ""},
        {"EndMillRegistryForm", "ComboBox6", ControlKind::ComboBox, "", ""},
        {"EndMillRegistryForm", "ComboBox7", ControlKind::ComboBox, "", ""},
        {"EndMillRegistryForm", "ComboBox18", ControlKind::ComboBox, "", ""},
        {"EndMillRegistryForm", "TextBox1", ControlKind::TextBox, "", ""},
        {"EndMillRegistryForm", "TextBox2", ControlKind::TextBox, "", ""},
        {"EndMillRegistryForm", "TextBox3", ControlKind::TextBox, "", ""},
        {"EndMillRegistryForm", "TextBox4", ControlKind::TextBox, "", ""},
        {"EndMillRegistryForm", "TextBox5", ControlKind::TextBox, "", ""},
        {"EndMillRegistryForm", "TextBox6", ControlKind::TextBox, "", ""},
        {"EndMillRegistryForm", "TextBox7", ControlKind::TextBox, "", ""},
        {"EndMillRegistryForm", "TextBox8", ControlKind::TextBox, "", ""},
        {"EndMillRegistryForm", "CommandButton_Select", ControlKind::CommandButton, "", ""},
        {"EndMillRegistryForm", "CommandButton_Add", ControlKind::CommandButton, "", ""},
        {"EndMillRegistryForm", "CommandButton_Update", ControlKind::CommandButton, "", ""},
        {"EndMillRegistryForm", "CommandButton_Delete", ControlKind::CommandButton, "", ""},
        {"EndMillRegistryForm", "CommandButton_Apply", ControlKind::CommandButton, "", ""},
        {"DatabaseSetupForm", "CommandButton_CreateSettingsTable", ControlKind::CommandButton, "", ""},
        {"DatabaseSetupForm", "CommandButton_CreateDataTable", ControlKind::CommandButton, "", ""},
        {"DatabaseSetupForm", "CommandButton_Add5Axis", ControlKind::CommandButton, "", ""},
        {"DatabaseSetupForm", "CommandButton_AddMultiTasking", ControlKind::CommandButton, "", ""},
        {"DatabaseSetupForm", "CommandButton_AddLatheNoY", ControlKind::CommandButton, "", ""},
    };
    return rows;
}

namespace {
// The date picker's day cells Label1 to Label37, with their Click events.
const char* const kCalendarCells[] = {
    "Label1",  "Label2",  "Label3",  "Label4",  "Label5",  "Label6",  "Label7",  "Label8",  "Label9",  "Label10",
    "Label11", "Label12", "Label13", "Label14", "Label15", "Label16", "Label17", "Label18", "Label19", "Label20",
    "Label21", "Label22", "Label23", "Label24", "Label25", "Label26", "Label27", "Label28", "Label29", "Label30",
    "Label31", "Label32", "Label33", "Label34", "Label35", "Label36", "Label37",
};
const char* const kCalendarCellClicks[] = {
    "w4cs7wkwt",       "y0sg5vqvt2",      "a1kdw726dhgdw", "x8f5wosm",        "q3utkvhmatftgc9", "q1ohe2zr",
    "p7hu6zjk3o",      "g7o6pszy1s38aro", "i7ux0laox",     "e4giylgc1l6spme", "k8xm2o514kjn",    "n4y6ayponcz",
    "p1m9mcths",       "j6xtwd4p9",       "t6jm0viflikr92i", "i4doihf9",      "o7rg9p054",       "c7n8fp8x8yhz",
    "u2a0ya076lh7",    "i1pfos24fe",      "e1kxutr4vj6rzc", "i6apuzkybpn9",   "x0kailya3",       "z2log47e3gsmk6s",
    "w5fnfxb2dbg",     "m2v6use2dtyv3",   "o4p5xo4h",      "l4pntpuwa9y2oe",  "c0pi6gwvo",       "b4jyib0dog4uxs",
    "y2owroigp2lnr47", "p1x1jbex",        "n4lqajv6xl",    "n7ts2h1w02",      "l0p20r9mvgu",     "l0kl0rh8lh4nk",
    "n3yk70525",
};
static_assert(std::size(kCalendarCells) == std::size(kCalendarCellClicks));
}  // namespace

namespace {

// The NC program sheet's flank rows and the process sheet's tool column each stands for,
// with the first row of that column's tool block (kind, name and model, spindle speed,
// feed) and whether the column has a machining switch (the semi-top's one tool has none).
struct FlankRowSource {
    std::int32_t row;
    const char* sheet;
    const char* column;
    std::int32_t firstToolRow;
    bool switched;
};
constexpr FlankRowSource kFlankRowSources[] = {
    {6, "wsChamferZ", "C", 7, true},     {7, "wsChamferZ", "D", 7, true},  {8, "wsChamferZ", "E", 7, true},
    {9, "wsChamferX", "C", 7, true},     {10, "wsChamferX", "D", 7, true}, {11, "wsChamferBall", "C", 7, true},
    {12, "wsChamferBall", "D", 7, true}, {13, "wsChamferB", "C", 7, true}, {14, "wsChamferB", "D", 7, true},
    {15, "wsSemitopGeneration", "C", 5, false},
};
constexpr std::int32_t kSwitchRow = 15;

// The NC program sheet's links to the process sheets: each flank row's machining switch (G)
// is its column's row 15, its tool kind, name and model, spindle speed and feed (K, L, N, O)
// the column's tool block.
void addFlankRowLinks(std::vector<FormulaRow>& rows) {
    for (const FlankRowSource& f : kFlankRowSources) {
        const std::string row = std::to_string(f.row);
        const std::string source = "=" + std::string(f.sheet) + "!" + f.column;
        if (f.switched) rows.push_back({"wsNcProgram", "G" + row, source + std::to_string(kSwitchRow)});
        const char* const targets[] = {"K", "L", "N", "O"};
        for (int k = 0; k < 4; ++k)
            rows.push_back({"wsNcProgram", targets[k] + row, source + std::to_string(f.firstToolRow + k)});
    }
}

}  // namespace

const std::vector<FormulaRow>& formulaRows() {
    static const std::vector<FormulaRow> rows = [] {
        std::vector<FormulaRow> r = {
        // The helix lead with the sign of the hand in E17, as the NC program's lead wants it.
        {"wsNcProgram", "F17", "=signedHelixLead(wsGearInput!C6,wsGearInput!C5,wsGearInput!C8,E17)"},
        // The gear's profile shift from its tooth-thickness measure, and the standard hob's
        // addendum, tooth thickness, whole depth and tip radius for the module.
        {"wsGearInput", "F10", "=profileShiftFromInput(C5,C6,C7,C8,C10,C12,C9)"},
        {"wsGearInput", "F19", "=1.25*C6"},           {"wsGearInput", "F20", "=PI()/2*C6"},
        {"wsGearInput", "F21", "=2.25*C6"},           {"wsGearInput", "F22", "=0.38*C6"},
        // The conversion sheet turns the measure of C12:C14 on the gear of the gear sheet into
        // the normal and transverse profile-shift coefficients, the dimension over balls and
        // the span. Its results stay blank while the gear lacks tooth count, module or
        // pressure angle, the known measure has no kind, or a ball cannot lie on the gear,
        // so that a half-typed entry asks no function for the impossible. The ball (J13) and
        // the teeth spanned (J15) are the ones entered when the known measure is of that
        // kind, else the gear sheet's own when it measures that way, else 1.75 module and
        // the whole part of the count that the gear's shift calls for.
        {"wsThicknessConversion", "G11",
         "=IF(OR(wsGearInput!C5*wsGearInput!C6*wsGearInput!C7=0,AND(C12=\"OBD\",C13<=C14)),\"\","
         "profileShiftFromInput(wsGearInput!C5,wsGearInput!C6,wsGearInput!C7,wsGearInput!C8,C13,C14,C12))"},
        {"wsThicknessConversion", "G12", "=IF(G11=\"\",\"\",G11*COS(RADIANS(wsGearInput!C8)))"},
        {"wsThicknessConversion", "J13",
         "=IF(C12=\"OBD\",C14,IF(wsGearInput!C9=\"OBD\",wsGearInput!C12,1.75*wsGearInput!C6))"},
        {"wsThicknessConversion", "G13",
         "=IF(OR(G11=\"\",J13<=0),\"\",overBallFromShift(wsGearInput!C5,wsGearInput!C6,wsGearInput!C7,"
         "wsGearInput!C8,J13,G11))"},
        {"wsThicknessConversion", "J15",
         "=IF(C12=\"ﾏﾀｷﾞ歯厚\",C14,IF(wsGearInput!C9=\"ﾏﾀｷﾞ歯厚\",wsGearInput!C12,IF(G11=\"\",\"\","
         "INT(spanTeethCount(wsGearInput!C5,wsGearInput!C7,wsGearInput!C8,G11)))))"},
        {"wsThicknessConversion", "G15",
         "=IF(OR(G11=\"\",J15=\"\"),\"\",spanMeasurement(wsGearInput!C5,wsGearInput!C6,wsGearInput!C7,"
         "wsGearInput!C8,J15,G11))"},
        };
        addFlankRowLinks(r);
        return r;
    }();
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
        {2, "CalendarForm", "カレンダー"},
        {3, "StockAllowanceForm", "StockAllowanceForm"},
        {4, "HobProfileForm", "HobProfileForm"},
        {5, "SectionStepForm", "任意断面の描画"},
        {6, "PathDisplayForm", "パスの表示/非表示"},
        {7, "OutputSettingsForm", "NCプログラム出力設定"},
        {8, "DatabaseSetupForm", "DatabaseSetupForm"},
        {9, "AxialPathForm", "工具軸方向移動軌跡の描画"},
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
        // The saved-jobs sheet: the list switch, the load and the delete button.
        {"wsStoredData", "CommandButton1", "Click", "switchJobList"},
        {"wsStoredData", "CommandButton2", "Click", "loadSelectedJob"},
        {"wsStoredData", "CommandButton3", "Click", "deleteSelectedJob"},
        {"wsChamferB", "CommandButton_RunL", "Click", "runBallDeburrL"},
        {"wsChamferB", "CommandButton_RunR", "Click", "runDeburrRight"},
        {"wsChamferB", "CommandButton_ClearL", "Click", "clearDeburrResultsLeft"},
        {"wsChamferB", "CommandButton_ClearR", "Click", "clearDeburrResultsRight"},
        {"wsChamferB", "CommandButton_Output", "Click", "showOutputSettingsForm"},
        {"wsChamferBall", "CommandButton_RunL", "Click", "runBallChamferLeft"},
        {"wsChamferBall", "CommandButton_RunR", "Click", "runBallChamferR"},
        {"wsChamferBall", "CommandButton_ClearL", "Click", "clearBallChamferResultsLeft"},
        {"wsChamferBall", "CommandButton_ClearR", "Click", "clearBallChamferResultsRight"},
        {"wsSemitopGeneration", "CommandButton_Run", "Click", "runSemitopChamfer"},
        {"wsSemitopGeneration", "CommandButton_Clear1", "Click", "clearSemitopResultsSet1"},
        {"wsSemitopGeneration", "CommandButton_Clear2", "Click", "clearSemitopResultsSet2"},
        {"wsChamferZ", "CommandButton_CopyL", "Click", "copyAxialLeftToRootCells"},
        {"wsChamferZ", "CommandButton_CopyR", "Click", "copyAxialRightRows"},
        {"wsNcProgram", "CommandButton_createNc", "Click", "createNcProgram"},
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
        {"HobProfileForm", "ComboBox1", "Change", "fillProfileTypeList"},
        {"HobProfileForm", "ComboBox2", "Change", "applyProfileType"},
        {"HobProfileForm", "CheckBox1", "Change", "toggleChamferOption"},
        {"HobProfileForm", "CheckBox2", "Change", "toggleProtuberanceOption"},
        {"HobProfileForm", "CommandButton1", "Click", "writeHobProfileToSheet"},
        {"StockAllowanceForm", "TextBox1", "Change", "onStockAllowanceEdited"},
        {"StockAllowanceForm", "TextBox2", "Change", "onCuttingValueEdited"},
        {"StockAllowanceForm", "CommandButton1", "Click", "applyCuttingValue"},
        {"SectionStepForm", "", "Initialize", "SectionStepFormInitialize"},
        {"SectionStepForm", "", "Terminate", "SectionStepFormTerminate"},
        {"PathDisplayForm", "", "Initialize", "PathDisplayFormInitialize"},
        {"PathDisplayForm", "", "Terminate", "PathDisplayFormTerminate"},
        {"OutputSettingsForm", "", "Initialize", "outputSettingsFormInitialize"},
        {"OutputSettingsForm", "", "Terminate", "outputSettingsFormTerminate"},
        {"DatabaseSetupForm", "", "Initialize", "databaseSetupFormInitialize"},
        {"DatabaseSetupForm", "", "Terminate", "databaseSetupFormTerminate"},
        // The database dialogs' buttons and boxes.
        {"OutputSettingsForm", "CommandButton_Add", "Click", "addPostSettingClick"},
        {"OutputSettingsForm", "CommandButton_Select", "Click", "selectPostSettingClick"},
        {"OutputSettingsForm", "CommandButton_Update", "Click", "updatePostSettingClick"},
        {"OutputSettingsForm", "CommandButton_Delete", "Click", "deletePostSettingClick"},
        {"OutputSettingsForm", "ToggleButton1", "Click", "toggleButton1Click"},
        {"OutputSettingsForm", "ToggleButton2", "Click", "toggleButton2Click"},
        {"OutputSettingsForm", "ToggleButton3", "Click", "toggleButton3Click"},
        {"EndMillRegistryForm", "ComboBox4", "Change", "endMillFilterChange1"},
        {"EndMillRegistryForm", "ComboBox5", "Change", "endMillFilterChange2"},
        {"EndMillRegistryForm", "ComboBox6", "Change", "endMillFilterChange3"},
        {"EndMillRegistryForm", "ComboBox7", "Change", "endMillFilterChange4"},
        {"EndMillRegistryForm", "CommandButton_Select", "Click", "selectEndMillClick"},
        {"EndMillRegistryForm", "CommandButton_Add", "Click", "addEndMillClick"},
        {"EndMillRegistryForm", "CommandButton_Update", "Click", "updateEndMillClick"},
        {"EndMillRegistryForm", "CommandButton_Delete", "Click", "deleteEndMillClick"},
        {"EndMillRegistryForm", "CommandButton_Apply", "Click", "applyEndMillClick"},
        {"DatabaseSetupForm", "CommandButton_CreateSettingsTable", "Click", "createSettingsTableClick"},
        {"DatabaseSetupForm", "CommandButton_CreateDataTable", "Click", "createDataTableClick"},
        {"DatabaseSetupForm", "CommandButton_Add5Axis", "Click", "addMasterPost5AxisClick"},
        {"DatabaseSetupForm", "CommandButton_AddMultiTasking", "Click", "addMasterPostMultiTaskingClick"},
        {"DatabaseSetupForm", "CommandButton_AddLatheNoY", "Click", "addMasterPostLatheNoYClick"},
        {"AxialPathForm", "", "Initialize", "AxialPathFormInitialize"},
        {"AxialPathForm", "", "Terminate", "AxialPathFormTerminate"},
        // The process sheets share their handler's body name: each is bound by its export.
        {"wsChamferZ", "", "Change", "k5uecx3l0d32"},
        {"wsChamferX", "", "Change", "k5geh19p51"},
        {"wsChamferBall", "", "Change", "a7qiptu7ou03"},
        {"wsChamferB", "", "Change", "n7gsr5zxkxrd"},
        {"ChartRangeForm", "CommandButton_Up", "Click", "panUpButton"},
        {"ChartRangeForm", "CommandButton_Down", "Click", "panDownButton"},
        {"ChartRangeForm", "CommandButton_Left", "Click", "panLeftButton"},
        {"ChartRangeForm", "CommandButton_Right", "Click", "panRightButton"},
        {"ChartRangeForm", "CommandButton_ZoomIn", "Click", "zoomInButton"},
        {"ChartRangeForm", "CommandButton_ZoomOut", "Click", "zoomOutButton"},
        {"SectionStepForm", "CommandButton_Plus", "Click", "stepSectionPlus"},
        {"SectionStepForm", "CommandButton_Minus", "Click", "stepSectionMinus"},
        {"PathDisplayForm", "CommandButton1", "Click", "u0du15mk"},
        {"PathDisplayForm", "CommandButton2", "Click", "i6c0b0u2"},
        {"PathDisplayForm", "CommandButton3", "Click", "r8jk4w1kp"},
        {"PathDisplayForm", "CommandButton4", "Click", "e0f6kjm6poyloeq"},
        {"AxialPathForm", "CommandButton_Down", "Click", "stepAxialPositionDown"},
        {"AxialPathForm", "CommandButton_Up", "Click", "stepAxialPositionUp"},
        {"CalendarForm", "ComboBox1", "Change", "CalendarYearChange"},
        {"CalendarForm", "ComboBox2", "Change", "CalendarMonthChange"},
        {"CalendarForm", "CommandButton_Next", "Click", "NextCalendarMonth"},
        {"CalendarForm", "CommandButton_Previous", "Click", "PreviousCalendarMonth"},
    };
    return rows;
}

const std::vector<EntryListRow>& entryListRows() {
    const std::vector<const char*> hand = {"RH", "LH"};
    const std::vector<const char*> yesNo = {"あり", "なし"};
    const std::vector<const char*> axisSet = {"C-X", "C-Y-(X)", "X-Y"};
    const std::vector<const char*> thicknessKind = {"歯直転位係数", "軸直転位係数", "OBD", "ﾏﾀｷﾞ歯厚"};
    static const std::vector<EntryListRow> rows = {
        // The helix hand, kept the same on the four flank-process sheets and the NC program sheet.
        {"wsChamferZ", {"C3"}, hand},
        {"wsChamferX", {"C3"}, hand},
        {"wsChamferBall", {"C3"}, hand},
        {"wsChamferB", {"C3"}, hand},
        {"wsNcProgram", {"E17"}, hand},
        // The flanks' machining switches in row 15 and the NC control axes in row 17 (the
        // radial approach has a number there).
        {"wsChamferZ", {"C15:E15"}, yesNo},
        {"wsChamferX", {"C15:D15"}, yesNo},
        {"wsChamferBall", {"C15:D15"}, yesNo},
        {"wsChamferB", {"C15:D15"}, yesNo},
        {"wsChamferZ", {"C17:E17"}, axisSet},
        {"wsChamferBall", {"C17:D17"}, axisSet},
        {"wsChamferB", {"C17:D17"}, axisSet},
        // The NC program sheet: the process groups' selection marks and the end face.
        {"wsNcProgram", {"B5", "B6", "B9", "B11", "B13", "B15"}, {"○", "―"}},
        {"wsNcProgram", {"E19"}, {"表側（Z+側）端面", "裏側（Z-側）端面", "表側・裏側両端面"}},
        // The hob's tip chamfer and protuberance, on the gear sheet and on the hob data sheet.
        {"wsGearInput", {"C23", "C26"}, yesNo},
        {"wsHobData", {"D11", "D14"}, yesNo},
        // The tooth-thickness measure.
        {"wsGearInput", {"C9"}, thicknessKind},
        {"wsThicknessConversion", {"C12", "F20"}, thicknessKind},
    };
    return rows;
}

const std::vector<ProtectionRow>& protectionRows() {
    static const std::vector<ProtectionRow> rows = {
        // Axial approach: the inputs and tool blocks of the left flank, root side and right
        // flank (the end-mill dialog writes the blocks without lifting the protection).
        {"wsChamferZ", {"C3", "C7:E10", "C15:E15", "C16:E35"}},
        {"wsChamferZCoords", {}},
        {"wsChamferZData", {}},
        // Radial approach: helix hand, machining choices, the flank inputs with their tool
        // blocks, the approach display step and the section depth.
        {"wsChamferX", {"C3", "C7:D10", "C15:D15", "C16:D36", "J36", "R4"}},
        {"wsChamferXCoords", {}},
        {"wsChamferXData", {}},
        // The NC program sheet: use marks, helix hand and end face.
        {"wsNcProgram", {"B5:B15", "E17", "E19"}},
        // Ball end-mill deburring: helix hand, the fillet generating diameter, the machining
        // choices and the flank inputs with their tool blocks.
        {"wsChamferB", {"C3", "C4", "C7:D10", "C15:D30"}},
        {"wsChamferBCoords", {}},
        {"wsChamferBData", {}},
        // Ball end-mill side chamfer: helix hand, machining choices, the section and axial
        // path positions, the flank inputs with their tool blocks.
        {"wsChamferBall", {"C3", "C7:D10", "C15:D15", "S4", "K4", "C16:D34"}},
        {"wsChamferBallCoords", {}},
        {"wsChamferBallData", {}},
        // Semi-top tip chamfer: the input column with its tool block (its kind, model,
        // spindle speed and feed above the inputs).
        {"wsSemitopGeneration", {"C5:C8", "C14:C29"}},
        {"wsSemitopTable", {}},
        {"wsSemitopCoords", {}},
    };
    return rows;
}

const std::vector<ProtectionRow>& inputSheetProtectionRows() {
    static const std::vector<ProtectionRow> rows = {
        // The inputs of the gear and hob input sheet and of its side sheets; S5 to S11 of the
        // gear sheet are results.
        {"wsGearInput", {"C5:C14", "C17:C29", "S17:S18"}},
        {"wsProfileData", {}},
        {"wsHobData", {"D5:D17", "K11"}},
        {"wsThicknessConversion", {"C12:C14", "F20"}},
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
    for (const ChartSeriesRow& r : chartSeriesRows()) {
        Worksheet& data = app.sheet(r.dataSheet);
        for (const Ref<ChartObject>& c : app.sheet(r.sheet).charts())
            if (c->Name() == r.chart) {
                c->chart().series(r.series).setXValues(Variant(ObjectRef(data.Range(r.xValues).get())));
                c->chart().series(r.series).setValues(Variant(ObjectRef(data.Range(r.values).get())));
            }
    }
    for (const ControlRow& c : controlRows())
        if (Worksheet* s = book.sheetByCodeName(c.owner)) s->addControl(c.name, c.kind, c.groupName);
    for (const ListObjectRow& l : listObjectRows()) {
        Worksheet& s = app.sheet(l.sheet);
        Area header = s.areaOf(l.headerRow);
        for (std::size_t i = 0; i < l.titles.size(); ++i)
            s.writeValues(cellArea(header.top, header.left + static_cast<std::int32_t>(i)), Variant(l.titles[i]));
        s.addListObject(l.name, header);
    }
    for (const FormulaRow& f : formulaRows()) app.sheet(f.sheet).Range(f.address)->setFormula(f.formula);
    for (const EntryListRow& l : entryListRows()) {
        Worksheet& s = app.sheet(l.sheet);
        for (const char* cells : l.cells) s.setEntryList(s.areaOf(cells), {l.allowed.begin(), l.allowed.end()});
    }
    for (const EventRow& e : eventRows()) app.events().bind(e.owner, e.control, e.event, e.body);
    // The choices of the database dialogs, from row 5 down: tool types (B), makers (D),
    // output-file extensions (F), NC controls (H).
    static const char* const kDbListCells[][2] = {
        {"B5", "テーパーボール"}, {"B6", "面取り用"}, {"B7", "ボール"}, {"D5", "A社"}, {"D6", "B社"},
        {"F5", "txt"}, {"F6", "EIA"}, {"F7", "NC"}, {"H5", "FANUC MELDAS"}, {"H6", "Kashifuji"},
        {"H7", "OKUMA"}, {"H8", "SIEMENS"},
    };
    for (const auto& c : kDbListCells) app.sheet("wsDbLists").Range(c[0])->setValue(Variant(c[1]));
    // The process names and their flank texts that the NC program's comments carry; they
    // belong to the NC settings sheet as shipped, and no procedure writes them.
    static const char* const kProcessNameCells[][2] = {
        {"X6", "POSITIONING"},
        {"X7", "FLANK CHAMFER AXIAL APPROACH"}, {"Y7", "LEFT FLANK"}, {"Y8", "ROOT SIDE"}, {"Y9", "RIGHT FLANK"},
        {"X10", "FLANK CHAMFER RADIAL APPROACH"}, {"Y10", "LEFT FLANK"}, {"Y11", "RIGHT FLANK"},
        {"X12", "SIDE CHAMFER BALL END MILL"}, {"Y12", "LEFT FLANK"}, {"Y13", "RIGHT FLANK"},
        {"X14", "DEBURRING BALL END MILL"}, {"Y14", "LEFT FLANK"}, {"Y15", "RIGHT FLANK"},
        {"X16", "TIP CHAMFER SEMI-TOP"},
    };
    for (const auto& c : kProcessNameCells) app.sheet("wsNcSettings").Range(c[0])->setValue(Variant(c[1]));
    // The headers of the process sheets' tool columns, by which the end-mill dialog picks
    // the column that receives an end mill.
    static const char* const kToolHeaderCells[][3] = {
        {"wsChamferZ", "C6", "左歯面"}, {"wsChamferZ", "D6", "歯底側"}, {"wsChamferZ", "E6", "右歯面"},
        {"wsChamferX", "C6", "左歯面"}, {"wsChamferX", "D6", "右歯面"},
        {"wsChamferBall", "C6", "左歯面"}, {"wsChamferBall", "D6", "右歯面"},
        {"wsChamferB", "C6", "左歯面"}, {"wsChamferB", "D6", "右歯面"},
        {"wsSemitopGeneration", "B3", "工具"},
    };
    for (const auto& c : kToolHeaderCells) app.sheet(c[0]).Range(c[1])->setValue(Variant(c[2]));
    for (std::size_t k = 0; k < std::size(kCalendarCells); ++k)
        app.events().bind("CalendarForm", kCalendarCells[k], "Click", kCalendarCellClicks[k]);
}

void addFormControls(Form& form) {
    for (const ControlRow& c : controlRows())
        if (form.className() == c.owner) form.addControl(c.name, c.kind, c.groupName, c.page);
    if (form.className() == "CalendarForm")
        for (const char* name : kCalendarCells) form.addControl(name, ControlKind::Label);
}

}  // namespace hxk::standin
