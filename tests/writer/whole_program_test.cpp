// The NC program is whole or absent: a create-NC request that fails on the way, by a value
// that does not convert, a program longer than the row counter reaches, or a coordinate
// table row that cannot be machined, leaves column B of the main NC program sheet empty,
// and the export then writes no file. Run end to end through the create-NC export and the
// export button, with the positioning, the radial approach on the left flank and the tip
// chamfer selected on the front end face.
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "platform/runtime/runtime_abi.h"
#include "standin/layout.h"
#include "tests/writer/writer_workbook.h"

namespace hxk::test {
namespace {

using Point = std::array<double, 4>;  // C, Y, X, Z

// The radial approach's left-flank table, rows 8 to 12 of wsChamferXCoords.
const std::vector<Point> kRadialTable = {
    {10, 1.5, 50, -2}, {10.5, 1.25, 49.5, -2.5}, {11, 1, 49, -3}, {11.25, 0.75, 48.75, -3.5}, {11.5, 0.5, 48.5, -3.75}};

constexpr const char* kNoProgram =
    "出力するNCプログラムがありません（1行目が空です）。\r\nNCプログラムを作成してから、再度出力を行ってください。\r\n"
    "処理を中止します。";

class WholeProgram : public WriterWorkbook {
protected:
    void SetUp() override {
        WriterWorkbook::SetUp();
        lib->hostControl()->setDisposition(&recordError, this);
        std::filesystem::create_directories(onDisk("C/NC"));
        typeGearAndProgramData();
        set("wsNcSettings", "X6", Variant("POSITIONING"));
        set("wsNcSettings", "X10", Variant("RADIAL"));
        set("wsNcSettings", "Y10", Variant("L"));
        set("wsNcSettings", "X16", Variant("TIP"));
        for (const auto& [address, value] : std::vector<std::pair<const char*, Variant>>{
                 {"B5", Variant("○")},         {"I5", Variant("T1")},           {"J5", Variant("H1")},
                 {"P5", Variant(5.0)},         {"B9", Variant("○")},            {"G9", Variant("あり")},
                 {"H9", Variant("済")},        {"G10", Variant("なし")},        {"I9", Variant("T5")},
                 {"J9", Variant("H5")},        {"N9", Variant("3000rpm")},      {"O9", Variant("300mm/min")},
                 {"P9", Variant(5.0)},         {"B15", Variant("○")},           {"H15", Variant("済")},
                 {"I15", Variant("T7")},       {"J15", Variant("H7")},          {"N15", Variant("3000rpm")},
                 {"O15", Variant("300mm/min")}, {"P15", Variant(5.0)}})
            set("wsNcProgram", address, value);
        putTable("wsChamferXCoords", 2, 0, kRadialTable);
    }

    static std::int32_t HXK_STDCALL recordError(std::int32_t number, void* self) {
        auto* t = static_cast<WholeProgram*>(self);
        // The trap asks twice for one error: recorded once.
        if (t->askedTwice_) t->askedTwice_ = false;
        else {
            t->errors.push_back(number);
            t->askedTwice_ = true;
        }
        return 1;
    }

    // The create-NC button, over an earlier program left on the hidden sheet, or over an
    // empty one.
    void create(const std::vector<std::string>& earlier = {"O1(EARLIER)", "M30"}) {
        writeProgram(earlier);
        sheet("wsMainNcProgram").setVisible(host::kXlSheetHidden);
        app->dialogs().log.clear();
        errors.clear();
        call(HXK_EXPORT_NAME("k2hymir915f2", "_w1gjzpcd8gv1e@0"));
    }
    // The export button, to C:\NC: the messages it showed.
    std::vector<std::string> exportProgram() {
        app->dialogs().log.clear();
        app->dialogs().answerFolder("C:\\NC");
        dynamic_cast<standin::Control&>(*sheet("wsNcProgram").Controls("CommandButton_exportNc")).click();
        return prompts();
    }
    std::vector<std::string> prompts() {
        std::vector<std::string> p;
        for (const standin::PromptRecord& r : messages()) p.push_back(r.prompt);
        return p;
    }
    // What a failed request must leave: no program on the sheet, the sheet not shown, and an
    // export that writes no file.
    void expectNoProgramAndNoFile() {
        EXPECT_TRUE(programLines().empty());
        EXPECT_EQ(sheet("wsMainNcProgram").Visible(), host::kXlSheetHidden);
        EXPECT_EQ(exportProgram(), std::vector<std::string>{kNoProgram});
        EXPECT_TRUE(filesIn("C/NC").empty());
    }

    std::vector<std::int32_t> errors;

private:
    bool askedTwice_ = false;
};

TEST_F(WholeProgram, TheSelectionWritesAWholeProgramThatTheExportSaves) {
    create();
    EXPECT_TRUE(errors.empty());
    EXPECT_TRUE(messages().empty());
    const std::vector<std::string> lines = programLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "O1234(GEAR[A])");
    EXPECT_EQ(lines.back(), "M30");
    EXPECT_EQ(exportProgram(), std::vector<std::string>{"O1234 を作成しました。"});
    EXPECT_EQ(filesIn("C/NC"), std::vector<std::string>{"O1234.nc"});
}

// A cell that would put a wrong word into the program, of the NC program sheet or of the
// gear the header carries, is refused by the request before the writer starts, naming the
// sheet, the cell and what it must hold: the sheet keeps no program and the export writes
// no file.
TEST_F(WholeProgram, ACellThatWouldGiveAWrongProgramIsRefusedBeforeTheWriter) {
    struct Case {
        const char* address;
        Variant value;
        const char* mustHold;  // the message's first line after "<sheet> <cell> の"
        const char* sheet = "wsNcProgram";
    };
    const char* const programNumber =
        "プログラム番号は「O1000」のように「O」に 0 でない8桁までの数字だけが続く番号か「;」で始まる番号を入力してください。";
    const char* const toolNumber = "工具番号は「T1」のように「T」に8桁までの数字だけが続く値を入力してください。";
    const char* const offsetNumber = "オフセット番号は「H1」のように「H」に8桁までの数字だけが続く値を入力してください。";
    const char* const speed = "回転数は 0 より大きく、99999 以下の整数を入力してください。";
    const char* const feed = "送りは 0.5 以上、99999.999 以下の値を入力してください。";
    const char* const tipFeed = "送りは 0.001 以上、99999.999 以下で8桁までの値を入力してください。";
    const char* const approach = "アプローチ量は 0 以上、99999.999 以下の値を入力してください。";
    const char* const width = "歯幅は 0 より大きく、99999.999 以下の値を入力してください。";
    const Case cases[] = {
        // The program number: the export names the file after it, the control reads it.
        {"E21", Variant("1001"), programNumber},
        {"E21", Variant(1001.0), programNumber},
        {"E21", Variant("o1001"), programNumber},
        {"E21", Variant(""), programNumber},
        {"E21", Variant("O"), programNumber},
        {"E21", Variant("O1001A"), programNumber},
        {"E21", Variant(" O1001"), programNumber},
        {"E21", Variant("O1001 "), programNumber},
        {"E21", Variant("O-1001"), programNumber},
        {"E21", Variant(";;"), programNumber},
        // More digits than the control reads, and the number 0, which no program bears.
        {"E21", Variant("O123456789"), programNumber},
        {"E21", Variant("O99999999999"), programNumber},
        {"E21", Variant("O" + std::string(300, '7')), programNumber},
        {"E21", Variant("O0"), programNumber},
        {"E21", Variant("O00000000"), programNumber},
        // Tool and offset texts that the control would read as digits of the word before
        // them: the P of the macro call, or the tool's T.
        {"I5", Variant(5.0), toolNumber},
        {"I5", Variant("5"), toolNumber},
        {"I5", Variant(" 5"), toolNumber},
        {"I5", Variant("+5"), toolNumber},
        {"I5", Variant("-5"), toolNumber},
        {"I5", Variant(".5"), toolNumber},
        {"J5", Variant("5"), offsetNumber},
        {"J5", Variant(1.0), offsetNumber},
        {"I9", Variant("05"), toolNumber},
        {"J15", Variant("  7"), offsetNumber},
        // Texts that begin with their letter but are no word of it: they would end the block
        // (";"), open a comment, end the tape ("%"), or give the control a word it does not
        // read as the tool or offset number.
        {"I5", Variant("T1;"), toolNumber},
        {"I5", Variant("(T1)"), toolNumber},
        {"I5", Variant("T"), toolNumber},
        {"I5", Variant("t1"), toolNumber},
        {"I5", Variant("T-1"), toolNumber},
        {"I5", Variant("Tabc"), toolNumber},
        {"I5", Variant("T1.5"), toolNumber},
        {"I5", Variant(" T1"), toolNumber},
        {"I5", Variant("T1 "), toolNumber},
        {"I5", Variant("T123456789"), toolNumber},
        {"I5", Variant("H1"), toolNumber},
        {"I9", Variant("T5H5"), toolNumber},
        {"J5", Variant("H1%"), offsetNumber},
        {"J5", Variant("H"), offsetNumber},
        {"J5", Variant("H1(X)"), offsetNumber},
        {"J5", Variant("D1"), offsetNumber},
        {"J5", Variant("\t"), offsetNumber},
        {"J9", Variant("h5"), offsetNumber},
        {"J15", Variant("H+7"), offsetNumber},
        // A cutting row without its tool or offset word would run its path with the tool
        // and length offset that the process before it left in the spindle.
        {"I15", Variant(""), toolNumber},
        {"I9", Variant(), toolNumber},
        {"J15", Variant(), offsetNumber},
        {"J9", Variant(" "), offsetNumber},
        // Spindle speeds and feeds of the rows that cut.
        {"N9", Variant(0.0), speed},
        {"N9", Variant("0rpm"), speed},
        {"N9", Variant(-3000.0), speed},
        {"N9", Variant("3000RPM"), speed},  // the unit is removed as "rpm" only
        {"N9", Variant(), speed},
        {"N15", Variant(0.0), speed},
        {"O9", Variant(0.0), feed},
        {"O9", Variant("-150mm/min"), feed},
        {"O9", Variant(0.4), feed},  // written as F0
        {"O9", Variant("fast"), feed},
        {"O15", Variant(0.0), tipFeed},
        {"O15", Variant(-150.0), tipFeed},
        // Numbers the control cannot read in a word: beyond eight digits with the program's
        // three decimals, and a spindle speed that is no whole number.
        {"N9", Variant(1e12), speed},
        {"N9", Variant("100000rpm"), speed},
        {"N9", Variant(3000.5), speed},
        {"N15", Variant("2999.9rpm"), speed},
        {"O9", Variant(1e12), feed},
        {"O9", Variant("100000mm/min"), feed},
        {"O15", Variant(1e12), tipFeed},
        {"O15", Variant(1e-300), tipFeed},
        {"O15", Variant(0.0009), tipFeed},
        {"O15", Variant(123.456789), tipFeed},  // written as it stands: nine digits
        {"P5", Variant(1e9), approach},
        {"P9", Variant(1e300), approach},
        {"P9", Variant("1e9"), approach},
        {"P15", Variant(99999.9996), approach},
        {"P15", Variant(99990.0), "アプローチ量は 0 以上、歯幅との和が 99999.999 以下の値を入力してください。"},
        {"J19", Variant(1e308), width},
        {"J19", Variant(100000.0), width},
        {"C5", Variant(100000.0), "歯数は 99999 以下の整数を入力してください。", "wsGearInput"},
        {"C13", Variant(1e9), "外径は 99999.999 以下の値を入力してください。", "wsGearInput"},
        // Approach amounts below 0 start inside the workpiece.
        {"P5", Variant(-1.0), approach},
        {"P9", Variant(-0.001), approach},
        {"P15", Variant(-5.0), approach},
        {"P15", Variant("5mm"), approach},
        // The tip chamfer's stroke runs over the gear width.
        {"J19", Variant(0.0), width},
        {"J19", Variant(-20.0), width},
        {"J19", Variant(), width},
        {"J19", Variant("20mm"), width},
        // The header's tooth count, index angle, lead and outside diameter come from the gear,
        // by the gear sheet's rules also where no process of the program computed it.
        {"C5", Variant(24.5), "歯数は 0 より大きな整数を入力してください。", "wsGearInput"},
        {"C5", Variant("abc"), "歯数は数値を入力してください。", "wsGearInput"},
        {"C8", Variant(-30.0), "ねじれ角は 0 以上 90 より小さな値を入力してください。", "wsGearInput"},
        {"C6", Variant(0.0), "歯直角モジュールは 0 より大きな値を入力してください。", "wsGearInput"},
        {"C13", Variant("100mm"), "外径は数値を入力してください。", "wsGearInput"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sheet) + " " + c.address + " " + toText(c.value));
        const Variant kept = cell(c.sheet, c.address);
        set(c.sheet, c.address, c.value);
        create({});
        EXPECT_TRUE(errors.empty());
        EXPECT_EQ(prompts(), std::vector<std::string>{std::string(c.sheet) + " " + c.address + " の" + c.mustHold +
                                                      "\r\n処理を中止します。"});
        expectNoProgramAndNoFile();
        set(c.sheet, c.address, kept);
    }

    // A text in the width is refused also where no block uses it: the writer reads the cell
    // as a number in every run.
    {
        SCOPED_TRACE("J19 a text, no tip chamfer");
        set("wsNcProgram", "B15", Variant("―"));
        set("wsNcProgram", "J19", Variant("abc"));
        writeProgram({});
        app->dialogs().log.clear();
        call(HXK_EXPORT_NAME("k2hymir915f2", "_w1gjzpcd8gv1e@0"));
        EXPECT_EQ(prompts(), std::vector<std::string>{"wsNcProgram J19 の歯幅は 0 より大きく、99999.999 以下の値を入力してください。"
                                                      "\r\n処理を中止します。"});
        EXPECT_TRUE(programLines().empty());
        set("wsNcProgram", "B15", Variant("○"));
        set("wsNcProgram", "J19", Variant(20.0));
    }

    // A refused request is a failing check: an earlier program on the sheet stays as it was.
    set("wsNcProgram", "I5", Variant("5"));
    create();
    EXPECT_EQ(programLines(), (std::vector<std::string>{"O1(EARLIER)", "M30"}));
    EXPECT_EQ(sheet("wsMainNcProgram").Visible(), host::kXlSheetHidden);
}

// The program as a whole must run as meant: a gear width that holds the deepest cut of every
// sub-step where a block uses the width, one helix hand for the program's lead and every
// process sheet it machines, and one tool under each tool number. A program that breaks one
// is refused naming the cell and what it must hold, leaving no program, no file and the
// workbook at rest; what the machine runs as meant is written.
TEST_F(WholeProgram, AProgramTheMachineWouldRunOtherwiseThanMeantIsRefusedByItsCell) {
    // The other processes, computed and ready to select: the axial approach's left flank
    // (contact depth 1.237 below the face), the ball end-mill side chamfer's (ball centre
    // down to 0.8 below the face, tip radius 0.5) and the deburring's (ball centre 0.5 above
    // it, tip radius 1), each on a tool of its own.
    putTable("wsChamferZCoords", 2, 0, {{10, 1.5, 50, -1.0}, {10.5, 1.25, 49.5, -1.237}, {11, 1, 49, -1.1}});
    putTable("wsChamferBallCoords", 2, 0, {{10, 1.5, 50, 1.0}, {10.5, 1.25, 49.5, -0.8}, {11, 1, 49, 1.0}});
    putTable("wsChamferBCoords", 2, 0, {{10, 1.5, 50, 0.5}, {10.5, 1.25, 49.5, 0.5}});
    putTable("wsChamferXCoords", 6, 0, kRadialTable);
    set("wsChamferBall", "C29", Variant(0.5));
    set("wsChamferB", "C25", Variant(1.0));
    const char* names[][2] = {{"X7", "AXIAL"}, {"Y7", "L"}, {"X12", "BALL"}, {"Y12", "L"}, {"X14", "DEBURR"}, {"Y14", "L"}};
    for (auto& n : names) set("wsNcSettings", n[0], Variant(n[1]));
    for (std::int32_t row : {6, 11, 13}) {
        const std::string r = std::to_string(row);
        for (const auto& [column, value] : std::vector<std::pair<const char*, Variant>>{
                 {"G", Variant("あり")}, {"H", Variant("済")}, {"I", Variant("T" + r)}, {"J", Variant("H" + r)},
                 {"N", Variant("3000rpm")}, {"O", Variant("300mm/min")}, {"P", Variant(5.0)}})
            set("wsNcProgram", column + r, value);
    }
    for (const char* off : {"G7", "G8", "G12", "G14"}) set("wsNcProgram", off, Variant("なし"));
    // The tools as the process sheets' tool blocks name them (kind, then name and model),
    // which the process list shows in K and L; one hand throughout.
    // The radial approach takes one taper ball on both flanks.
    const char* tools[][4] = {{"wsChamferZ", "C7", "C8", "面取り用"},          {"wsChamferX", "C7", "C8", "テーパーボール"},
                              {"wsChamferX", "D7", "D8", "テーパーボール"},    {"wsChamferBall", "C7", "C8", "ボール"},
                              {"wsChamferB", "C7", "C8", "ボール"},            {"wsSemitopGeneration", "C5", "C6", "面取り用"}};
    for (auto& t : tools) {
        set(t[0], t[1], Variant(t[3]));
        set(t[0], t[2], Variant(std::string("A社 ") + (std::string(t[0]) == "wsChamferX" ? "TB-6" : t[0])));
    }
    set("wsNcProgram", "E17", Variant("RH"));
    for (const char* s : {"wsChamferZ", "wsChamferX", "wsChamferBall", "wsChamferB"}) set(s, "C3", Variant("RH"));

    struct Cell {
        const char* sheet;
        const char* address;
        Variant value;
    };
    struct Case {
        const char* what;
        std::vector<Cell> cells;
        std::string message;  // the first line; empty: the program is written
    };
    const std::string program = sheet("wsNcProgram").Name();
    auto deeper = [&](const char* process, const char* depth) {
        return program + " J19 の歯幅は「" + process + "」が端面から加工する深さ " + depth + " より大きな値を入力してください。";
    };
    auto hand = [&](const char* processSheet, const char* e17) {
        return sheet(processSheet).Name() + " C3 のねじれ方向は " + program + " E17 と同じ「" + e17 + "」を入力してください。";
    };
    auto oneTool = [&](const char* later, const char* earlier) {
        const std::string other = program + " " + earlier;
        return program + " " + later + " の工具番号は " + other + " と違う番号か、工具種別と工具名称・型式が " + other +
               " の行と同じ工具の番号を入力してください。";
    };
    const Cell noRadial{"wsNcProgram", "B9", Variant("―")};
    const Cell noTip{"wsNcProgram", "B15", Variant("―")};
    const Cell axial{"wsNcProgram", "B6", Variant("○")};
    const Cell sideChamfer{"wsNcProgram", "B11", Variant("○")};
    const Cell deburring{"wsNcProgram", "B13", Variant("○")};
    const Cell radialRight[] = {{"wsNcProgram", "G10", Variant("あり")}, {"wsNcProgram", "H10", Variant("済")},
                                {"wsNcProgram", "I10", Variant("T5")},   {"wsNcProgram", "J10", Variant("H5")},
                                {"wsNcProgram", "N10", Variant("3000rpm")}, {"wsNcProgram", "O10", Variant("300mm/min")}};
    const Case cases[] = {
        {"the selection as it stands", {}, ""},
        // The width holds the deepest cut: the radial approach's tool tip 3.75 below the face.
        {"a width at the radial approach's depth", {{"wsNcProgram", "J19", Variant(3.75)}}, deeper("RADIAL L", "3.75")},
        {"a width beyond it", {{"wsNcProgram", "J19", Variant(3.751)}}, ""},
        {"a width in inches under the axial approach's contact depth",
         {axial, {"wsNcProgram", "J19", Variant(0.787)}}, deeper("AXIAL L", "1.237")},
        {"the side chamfer's ball tip below its centre",
         {noRadial, sideChamfer, {"wsNcProgram", "J19", Variant(1.3)}}, deeper("BALL L", "1.3")},
        {"the deburring's ball tip below its centre above the face",
         {noRadial, deburring, {"wsNcProgram", "J19", Variant(0.5)}}, deeper("DEBURR L", "0.5")},
        {"the back face's paths start from the width",
         {noTip, {"wsNcProgram", "E19", Variant("裏側（Z-側）端面")}, {"wsNcProgram", "J19", Variant(3.0)}},
         deeper("RADIAL L OPPOSITE SIDE", "3.75")},
        {"a width that no block uses", {noTip, {"wsNcProgram", "J19", Variant(1.0)}}, ""},
        // One hand: the lead's in E17 and that of each process sheet the program machines.
        {"the radial approach's sheet of the other hand", {{"wsChamferX", "C3", Variant("LH")}}, hand("wsChamferX", "RH")},
        {"the lead's hand changed alone", {{"wsNcProgram", "E17", Variant("LH")}}, hand("wsChamferX", "LH")},
        {"the axial approach's sheet", {axial, {"wsChamferZ", "C3", Variant("LH")}}, hand("wsChamferZ", "RH")},
        {"the side chamfer's sheet", {sideChamfer, {"wsChamferBall", "C3", Variant("LH")}}, hand("wsChamferBall", "RH")},
        {"the deburring's sheet", {deburring, {"wsChamferB", "C3", Variant("LH")}}, hand("wsChamferB", "RH")},
        {"the sheet of a process not machined", {{"wsChamferB", "C3", Variant("LH")}}, ""},
        // One tool under a tool number, across the processes.
        {"the tip chamfer on the radial approach's number", {{"wsNcProgram", "I15", Variant("T5")}}, oneTool("I15", "I9")},
        {"the same tool kind under another name",
         {{"wsNcProgram", "I15", Variant("T5")}, {"wsSemitopGeneration", "C5", Variant("テーパーボール")}},
         oneTool("I15", "I9")},
        {"the same name under another tool kind",
         {{"wsNcProgram", "I15", Variant("T5")}, {"wsSemitopGeneration", "C6", Variant("A社 TB-6")}},
         oneTool("I15", "I9")},
        {"the same tool with its own offset, speed and feed",
         {{"wsNcProgram", "I15", Variant("T5")}, {"wsSemitopGeneration", "C5", Variant("テーパーボール")},
          {"wsSemitopGeneration", "C6", Variant("A社 TB-6")}, {"wsNcProgram", "N15", Variant("2500rpm")},
          {"wsNcProgram", "O15", Variant("100mm/min")}, {"wsNcProgram", "J15", Variant("H9")}},
         ""},
        {"the axial approach's cutter on the radial approach's number",
         {axial, {"wsNcProgram", "I6", Variant("T5")}}, oneTool("I9", "I6")},
        {"the radial approach's flanks on one number with one tool",
         {radialRight[0], radialRight[1], radialRight[2], radialRight[3], radialRight[4], radialRight[5]}, ""},
        {"the radial approach's flanks on one number with two tools",
         {radialRight[0], radialRight[1], radialRight[2], radialRight[3], radialRight[4], radialRight[5],
          {"wsChamferX", "D8", Variant("A社 TB-4")}},
         oneTool("I10", "I9")},
        {"two blank tool numbers would call no tool at all",
         {{"wsNcProgram", "I9", Variant()}, {"wsNcProgram", "I15", Variant()}},
         program + " I9 の工具番号は「T1」のように「T」に8桁までの数字だけが続く値を入力してください。"},
        {"the positioning moves the tool its number calls", {{"wsNcProgram", "I5", Variant("T5")}}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Variant> kept;
        for (const Cell& cell : c.cells) {
            kept.push_back(this->cell(cell.sheet, cell.address));
            set(cell.sheet, cell.address, cell.value);
        }
        std::map<std::string, bool> protection;
        for (const standin::ProtectionRow& row : standin::protectionRows())
            protection[row.sheet] = sheet(row.sheet).ProtectContents();
        create({});
        EXPECT_TRUE(errors.empty());
        if (c.message.empty()) {
            EXPECT_TRUE(messages().empty());
            EXPECT_EQ(programLines().back(), "M30");
        } else {
            EXPECT_EQ(prompts(), std::vector<std::string>{c.message + "\r\n処理を中止します。"});
            expectNoProgramAndNoFile();
            EXPECT_TRUE(app->ScreenUpdating());
            for (const auto& [name, wasProtected] : protection) EXPECT_EQ(sheet(name).ProtectContents(), wasProtected) << name;
        }
        for (std::size_t k = c.cells.size(); k-- > 0;) set(c.cells[k].sheet, c.cells[k].address, kept[k]);
    }
}

// What the control reads as meant passes: texts that begin with a letter, blank and empty
// tool cells, the ";" form of the program number, an approach of 0, feeds the blocks write
// above 0, and a gear width that no block of the program uses.
TEST_F(WholeProgram, CellsTheControlReadsAsMeantPass) {
    struct Case {
        std::vector<std::pair<const char*, Variant>> cells;
        const char* line;  // a line the program holds
    };
    const Case cases[] = {
        {{{"E21", Variant(";PRG;12")}}, ";PRG;12(GEAR[A])"},
        {{{"E21", Variant("O0001")}}, "O0001(GEAR[A])"},
        {{{"I5", Variant()}, {"J5", Variant()}}, "G65P6033B0.0S0(BEGINNING OF PROCESSING)"},
        {{{"E21", Variant("O99999999")}}, "O99999999(GEAR[A])"},
        {{{"I5", Variant("T99999999")}, {"J5", Variant("H0")}}, "G65P6033T99999999H0B0.0S0(BEGINNING OF PROCESSING)"},
        {{{"I5", Variant("T01")}, {"J5", Variant("H01")}}, "G65P6033T01H01B0.0S0(BEGINNING OF PROCESSING)"},
        {{{"I5", Variant("   ")}}, "G65P6033   H1B0.0S0(BEGINNING OF PROCESSING)"},
        {{{"P5", Variant(0.0)}}, "#503=0.0(AXIAL APPROACH START POSITION)"},
        {{{"P5", Variant()}}, "#503=0.0(AXIAL APPROACH START POSITION)"},
        {{{"O9", Variant(0.5)}}, "G01X[100.0+#524]F1"},
        {{{"O15", Variant(0.3)}}, "G01X[46.8+#525]F0.3"},
        {{{"O15", Variant(12345.678)}}, "G01X[46.8+#525]F12345.678"},
        {{{"N9", Variant(99999.0)}, {"O9", Variant("99999.999mm/min")}}, "G01X[100.0+#524]F100000"},
        {{{"B15", Variant("―")}, {"J19", Variant(0.0)}}, "M30"},
        {{{"B15", Variant("―")}, {"J19", Variant()}}, "M30"},
    };
    for (const Case& c : cases) {
        std::vector<Variant> kept;
        for (const auto& [address, value] : c.cells) {
            kept.push_back(cell("wsNcProgram", address));
            set("wsNcProgram", address, value);
        }
        SCOPED_TRACE(c.line);
        create();
        EXPECT_TRUE(errors.empty());
        EXPECT_TRUE(messages().empty());
        const std::vector<std::string> lines = programLines();
        EXPECT_NE(std::find(lines.begin(), lines.end(), c.line), lines.end());
        for (std::size_t k = 0; k < kept.size(); ++k) set("wsNcProgram", c.cells[k].first, kept[k]);
    }
}

// A runtime error anywhere in the writer ends the request through its trap, with column B
// emptied: the program is not half written.
TEST_F(WholeProgram, ARuntimeErrorInTheWriterLeavesNoProgram) {
    struct Case {
        const char* what;
        const char* sheet;
        const char* address;
        Variant value;
        std::int32_t error;
    };
    const Case cases[] = {
        {"a text in the tip chamfer's tool position", "wsSemitopCoords", "D8", Variant("abc"), kErrTypeMismatch},
        {"a tilt angle that is no number", "wsChamferXCoords", "B5", Variant("abc"), kErrTypeMismatch},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Variant kept = cell(c.sheet, c.address);
        set(c.sheet, c.address, c.value);
        create();
        EXPECT_EQ(errors, std::vector<std::int32_t>{c.error});
        expectNoProgramAndNoFile();
        set(c.sheet, c.address, kept);
    }

    // A table whose program is longer than the 16-bit row counter reaches (32,767 rows).
    SCOPED_TRACE("more lines than the row counter reaches");
    std::vector<Point> longTable;
    for (int k = 0; k < 33000; ++k) longTable.push_back({10 + k * 0.0001, 1.5, 50, -2 - k * 0.0001});
    putTable("wsChamferXCoords", 2, 0, longTable);
    create();
    EXPECT_EQ(errors, std::vector<std::int32_t>{kErrOverflow});
    expectNoProgramAndNoFile();
}

// Rows that cannot be machined are refused when the table is loaded, before any joining,
// with one message naming the process and the sheet row; rows the control takes pass.
TEST_F(WholeProgram, ARowThatCannotBeMachinedIsRefusedOnLoad) {
    struct Case {
        const char* what;
        std::int32_t row, column;  // the cell of wsChamferXCoords changed (column 0: the whole row emptied)
        Variant value;
        bool inRadius;             // X programmed as a radius
        const char* fault;         // the message's reason; nullptr: the row is machined
    };
    const Case cases[] = {
        {"an empty row among the points", 10, 0, Variant(), false, "が空です。"},
        {"the marker of a point not found", 9, 3, Variant(999999.0), false, "に計算できなかった点の印（999999）があります。"},
        {"the marker negated", 12, 5, Variant(-999999.0), false, "に計算できなかった点の印（999999）があります。"},
        {"a Z of nine digits", 11, 5, Variant(100000.0), false,
         "にNCプログラムに書ける範囲（±99999.999）を超える座標があります。"},
        {"a Z that rounds to nine digits", 11, 5, Variant(-99999.9996), false,
         "にNCプログラムに書ける範囲（±99999.999）を超える座標があります。"},
        {"an X whose diameter has nine digits", 9, 4, Variant(50000.0), false,
         "にNCプログラムに書ける範囲（±99999.999）を超える座標があります。"},
        {"a C of nine digits", 12, 2, Variant(-123456.0), false,
         "にNCプログラムに書ける範囲（±99999.999）を超える座標があります。"},
        {"a text", 11, 2, Variant("abc"), false, "に数値でない値があります。"},
        {"a number as text", 11, 3, Variant("'1.5"), false, "に数値でない値があります。"},
        {"a Boolean", 11, 3, Variant(true), false, "に数値でない値があります。"},
        {"an error value", 11, 4, Variant::error(2015), false, "に数値でない値があります。"},
        {"a Z at the limit", 12, 5, Variant(99999.999), false, nullptr},
        {"an X whose radius is written", 9, 4, Variant(50000.0), true, nullptr},
        {"a single empty cell, as 0", 10, 3, Variant(), false, nullptr},
    };
    const std::string sheetName = sheet("wsChamferXCoords").Name();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        putTable("wsChamferXCoords", 2, 0, kRadialTable);
        for (std::int32_t column = 2; column <= 5; ++column)
            if (c.column == 0 || column == c.column) sheet("wsChamferXCoords").Cells(c.row, column)->setValue(c.value);
        set("wsNcSettings", "L19", Variant(!c.inRadius));
        create();
        EXPECT_TRUE(errors.empty());
        if (!c.fault) {
            EXPECT_TRUE(messages().empty());
            EXPECT_EQ(programLines().back(), "M30");
            continue;
        }
        const std::string row = std::to_string(c.row);
        EXPECT_EQ(prompts(), std::vector<std::string>{"「RADIAL L」の加工座標の" + row + "行目（" + sheetName + "のB" + row +
                                                      ":E" + row + "）" + c.fault +
                                                      "\r\n見直してから、再度NCプログラムの作成を行ってください。\r\n"
                                                      "処理を中止します。"});
        expectNoProgramAndNoFile();
    }
}

// The tilt of the macro call's B word and the tip chamfer's tool position come from the
// coordinate sheets: a value beyond the digits of a word is refused naming the process and
// its cells, and no program is left; values the control reads pass.
TEST_F(WholeProgram, ATiltOrToolPositionBeyondAWordIsRefusedByItsCells) {
    struct Case {
        const char* sheet;
        const char* address;
        Variant value;
        bool inRadius;       // X programmed as a radius
        const char* prompt;  // the message's first line after the process; nullptr: the program is written
    };
    const std::string radial = sheet("wsChamferXCoords").Name(), tip = sheet("wsSemitopCoords").Name();
    const std::string beyond = "）にNCプログラムに書ける範囲（±99999.999）を超える値があります。";
    const std::string radialTilt = "「RADIAL L」の工具傾斜角（" + radial + "のB5" + beyond;
    const std::string tipTilt = "「TIP」の工具傾斜角（" + tip + "のB5" + beyond;
    const std::string tipPosition = "「TIP」の工具位置（" + tip + "のB8:D8" + beyond;
    const Case cases[] = {
        {"wsChamferXCoords", "B5", Variant(1e9), false, radialTilt.c_str()},
        {"wsChamferXCoords", "B5", Variant(-100000.0), false, radialTilt.c_str()},
        {"wsSemitopCoords", "B5", Variant(1e9), false, tipTilt.c_str()},
        {"wsSemitopCoords", "B8", Variant(-123456.0), false, tipPosition.c_str()},
        {"wsSemitopCoords", "C8", Variant(1e300), false, tipPosition.c_str()},
        {"wsSemitopCoords", "D8", Variant(50000.0), false, tipPosition.c_str()},
        {"wsChamferXCoords", "B5", Variant(99999.9), false, nullptr},
        {"wsSemitopCoords", "B5", Variant(-45.0), false, nullptr},
        {"wsSemitopCoords", "D8", Variant(50000.0), true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sheet) + " " + c.address + " " + toText(c.value));
        const Variant kept = cell(c.sheet, c.address);
        set(c.sheet, c.address, c.value);
        set("wsNcSettings", "L19", Variant(!c.inRadius));
        create({});
        EXPECT_TRUE(errors.empty());
        if (c.prompt) {
            EXPECT_EQ(prompts(), std::vector<std::string>{std::string(c.prompt) +
                                                          "\r\n見直してから、再度NCプログラムの作成を行ってください。\r\n"
                                                          "処理を中止します。"});
            expectNoProgramAndNoFile();
        } else {
            EXPECT_TRUE(messages().empty());
            EXPECT_EQ(programLines().back(), "M30");
        }
        set(c.sheet, c.address, kept);
    }
}

}  // namespace
}  // namespace hxk::test
