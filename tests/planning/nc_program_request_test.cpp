// The create-NC-program request from the NC program sheet's button, on a copy of the
// library that can show the request's state: the checks of every selected group with
// their messages and questions, the sub-step codes, the process table, the end-face rules,
// the controls and what the user sees at the end.
#include <gtest/gtest.h>

#include <utility>

#include "platform/abi/export_invoke.h"
#include "standin/controls.h"
#include "tests/planning/planning_workbook.h"

namespace hxk::test {
namespace {

// Fills the settings and process sheets, clicks the button, and compares the message boxes, the
// abort flag and the process table read back through the probe. The default control "OKUMA" is
// refused only after the checks, so its refusal as the last prompt proves that they passed. That
// refusal also sets the flag to -1, so a passed check is read from reachedTheControl() and not
// from the flag. Table, flag and prompts outlive a request; tests that loop over cases therefore
// call freshSheets() and forgetPrompts() before each one.
constexpr const char* kFront = "表側（Z+側）端面";
constexpr const char* kBack = "裏側（Z-側）端面";
constexpr const char* kBoth = "表側・裏側両端面";
// Closes each refusal text, and is also shown as a box of its own after a question is answered No.
const std::string kStop = "処理を中止します。";
const std::string kReview = "見直してから、再度NCプログラムの作成を行ってください。";

// One flank row of the process list.
struct Flank {
    // The defaults make a flank that is machined, computed and on tool T1, so {} passes the checks
    // and two {} rows share one tool. Tests give the fields by position, so their order must stay.
    bool on = true;
    Variant tool = Variant("T1");
    Variant name = Variant("EM6");
    Variant speed = Variant(3000.0);
    bool done = true;
};

class NcProgramRequest : public PlanningWorkbook {
protected:
    NcProgramRequest() : PlanningWorkbook(HXK_PROBE_LIBRARY) {}

    void SetUp() override {
        PlanningWorkbook::SetUp();
        freshSheets();
    }
    // The NC settings and the process list as a new job has them: every group "―", every
    // flank switched off, the front end face.
    void freshSheets() {
        // A control without a writer: the request stops after the checks with its own
        // message, and the process table it built can be looked at.
        control("OKUMA");
        // The labels from which the table's step names are joined: X7 with Y7 and Y8 gives "AXIAL
        // LEFT ROOT".
        const char* names[][2] = {{"X6", "POSITIONING"}, {"X7", "AXIAL"},  {"Y7", "LEFT"},   {"Y8", "ROOT"},
                                  {"Y9", "RIGHT"},       {"X10", "RADIAL"}, {"Y10", "LEFT"}, {"Y11", "RIGHT"},
                                  {"X12", "BALL"},       {"Y12", "LEFT"},  {"Y13", "RIGHT"}, {"X14", "DEBURR"},
                                  {"Y14", "LEFT"},       {"Y15", "RIGHT"}, {"X16", "SEMITOP"}};
        for (auto& n : names) put("wsNcSettings", n[0], Variant(n[1]));
        // Each mark stands in the first row of its group: B6 covers rows 6 to 8, B9 rows 9 and 10,
        // B13 rows 13 and 14. The dash is needed, because an empty mark is not the same as a group
        // switched off.
        for (const char* mark : {"B5", "B6", "B9", "B11", "B13", "B15"}) program(mark, Variant("―"));
        program("E19", Variant(kFront));
        for (std::int32_t row = 5; row <= 15; ++row) {
            program(row, 7, Variant("なし"));
            // A different amount in each row shows which row the request read: 106 can only come
            // from row 6.
            program(row, 16, Variant(100.0 + row));  // approach amounts: 105, 106, ...
        }
    }

    void control(const char* text) { put("wsNcSettings", "L10", Variant(text)); }
    // Writes on the protected process list as the user (or a computation) does.
    void program(const std::string& address, const Variant& v) {
        // Protection goes back on after the write, so the request meets a protected sheet and has
        // to get past that itself when it changes a mark.
        sheet("wsNcProgram").Unprotect();
        put("wsNcProgram", address, v);
        sheet("wsNcProgram").Protect();
    }
    void program(std::int32_t row, std::int32_t column, const Variant& v) {
        sheet("wsNcProgram").Unprotect();
        put("wsNcProgram", row, column, v);
        sheet("wsNcProgram").Protect();
    }
    void select(const char* mark) { program(mark, Variant("○")); }
    void flank(std::int32_t row, const Flank& f) {
        // In the order of columns 7 to 15: machined or not, computed mark, tool number, offset
        // number, tool type, tool name, a blank, speed, feed. Column 16 is not touched, so the
        // approach amount from freshSheets() stays.
        const Variant values[] = {Variant(f.on ? "あり" : "なし"), Variant(f.done ? "済" : ""), f.tool, Variant(7.0),
                                  Variant("ボールエンドミル"), f.name, Variant(), f.speed, Variant("300mm/min")};
        for (std::int32_t c = 0; c < 9; ++c) program(row, 7 + c, values[c]);
    }

    // The button on the NC program sheet, as the user presses it.
    void request() {
        dynamic_cast<standin::Control&>(*sheet("wsNcProgram").Controls("CommandButton_createNc")).click();
    }

    // The probe is not in the export tables: called through its symbol.
    Variant probe() {
        std::vector<Variant> none;
        // The second name has the 32-bit stdcall form, where @0 says that no argument bytes are
        // passed.
        void* symbol = lib->symbol(HXK_EXPORT_NAME("fxplanningstate", "_fxplanningstate@0"));
        if (!symbol) return Variant();
        return abi::detail::invokeVariant<>(symbol, none);
    }
    // The probe answers an array with the process table at 0 and the abort flag at 1. Each call
    // asks the library anew, so a value taken before a request does not follow it.
    Variant processTable() { return probe().arrayValue()(0); }
    std::int16_t abortFlag() { return toInteger(probe().arrayValue()(1)); }
    // (kind, code) of every row of the process table.
    std::vector<std::pair<int, int>> subSteps() {
        std::vector<std::pair<int, int>> rows;
        // Held in a local while its array is read; a temporary would be gone before the loop.
        const Variant t = processTable();
        const Array& a = t.arrayValue();
        // Without two dimensions there is no table to walk, and the answer is no rows. Otherwise
        // column 1 is the kind (1 for mark B5, 2 for B6, 3 for B9, 5 for B13, 6 for B15) and
        // column 2 the code.
        if (a.dimensions() != 2) return rows;
        for (std::int32_t i = 1; i <= a.ubound(1); ++i) rows.push_back({toLong(a(i, 1)), toLong(a(i, 2))});
        return rows;
    }
    std::vector<int> codes() {
        std::vector<int> c;
        for (auto& [kind, code] : subSteps()) c.push_back(code);
        return c;
    }
    static std::string noWriterMessage(const std::string& control) {
        return "NC制御装置「" + control +
               "」のNCプログラムは作成出来ません。\r\nNCプログラムを作成出来るNC制御装置は「FANUC MELDAS」と「Kashifuji」です。\r\n" +
               kStop;
    }
    // Whether the request passed the checks and came to the control ("OKUMA").
    bool reachedTheControl() { return !prompts().empty() && prompts().back() == noWriterMessage("OKUMA"); }
    // The messages of the checks: what the request showed before the control's.
    std::vector<std::string> checkPrompts() {
        std::vector<std::string> p = prompts();
        // Only the "OKUMA" refusal is taken off. With another control its refusal would stay in
        // the list as if a check had shown it.
        if (reachedTheControl()) p.pop_back();
        return p;
    }
    // What the writer reads besides the process table, as a new workbook with the first
    // equipment setting applied has it.
    void writerInputs() {
        const char* settings[][2] = {{"L15", "X"}, {"L16", "Y"}, {"L17", "Z"}, {"L18", "C"},
                                     {"M15", "＋"}, {"M16", "＋"}, {"M17", "＋"}, {"M18", "＋"},
                                     {"L24", "O6031"}, {"L25", "O6032"}, {"L26", "O6033"},
                                     {"L27", "O6034"}, {"L28", "O6035"}, {"L29", "O6036"}, {"M9", "nc"}};
        for (auto& c : settings) put("wsNcSettings", c[0], Variant(c[1]));
        put("wsNcSettings", "L19", Variant(true));
        for (const char* m : {"M6", "M7", "M8"}) put("wsNcSettings", m, Variant(false));
        const char* names[] = {"#500", "#501", "#502", "#503", "#504", "#510", "#511", "#512", "#513", "#517", "",
                               "#521", "#522", "#523", "#524", "#525", "#526", "#533", "#540", "#541", "#560",
                               "#561", "#562", "#563", "#564", "#565", "#566", "#567", "#568", "#569", "#570"};
        // The 31 names fill column 18 from row 6 to row 36: k = 0 puts "#500" in row 6, k = 30
        // puts "#570" in row 36.
        for (std::int32_t k = 0; k <= 30; ++k) put("wsNcSettings", 6 + k, 18, Variant(names[k]));
        put("wsGearInput", "C5", Variant(30.0));
        put("wsGearInput", "C6", Variant(2.0));
        put("wsGearInput", "C7", Variant(20.0));
        put("wsGearInput", "C13", Variant(100.0));
        program("F17", Variant(0.0));
        program("J19", Variant(20.0));
        program("M19", Variant(0.0));
        program("E21", Variant("O1234"));
        program("J21", Variant("TEST"));
    }
    bool mainSheetShown() { return sheet("wsMainNcProgram").Visible() == host::kXlSheetVisible; }
};

TEST_F(NcProgramRequest, SubStepCodesByFlanksToolsAndEndFace) {
    const Variant blank;
    struct Case {
        const char* name;
        const char* mark;
        std::int32_t firstRow;
        std::vector<Flank> flanks;
        const char* endFace;
        std::vector<int> answers;  // Yes 6 / No 7 to the questions asked
        std::vector<int> codes;
    };
    // Codes on the front face: 1 left, 2 root, 3 right, 4 left and root, 5 left and right, 6 root
    // and right, 7 all three. On the back face: 8 left, 9 right, 10 both. Flanks merge into one
    // code when they share a tool, but only in the axial and deburring groups; radial and side
    // chamfer keep 1 and 3 apart even on one tool.
    const Case cases[] = {
        {"axial, all on one tool", "B6", 6, {{}, {}, {}}, kFront, {}, {7}},
        {"axial, left and root on one tool", "B6", 6, {{}, {}, {true, Variant("T2"), Variant("EM8")}}, kFront, {}, {4, 3}},
        {"axial, root and right on one tool", "B6", 6, {{true, Variant("T2"), Variant("EM8")}, {}, {}}, kFront, {}, {1, 6}},
        {"axial, left and right alone", "B6", 6, {{}, {false}, {}}, kFront, {}, {5}},
        {"axial, the root side alone", "B6", 6, {{false}, {}, {false}}, kFront, {}, {2}},
        {"axial, one name on three numbers, Yes", "B6", 6,
         {{true, Variant("T1")}, {true, Variant("T2")}, {true, Variant("T3")}}, kFront, {6}, {1, 2, 3}},
        {"axial, blank tool numbers match", "B6", 6, {{true, blank}, {false}, {true, blank}}, kFront, {}, {5}},
        {"radial, both flanks, both faces", "B9", 9, {{}, {}}, kBoth, {}, {1, 8, 3, 9}},
        {"radial, right flank, back face", "B9", 9, {{false}, {}}, kBack, {}, {9}},
        {"side chamfer never merges", "B11", 11, {{}, {}}, kFront, {}, {1, 3}},
        {"deburring, one tool, back face", "B13", 13, {{}, {}}, kBack, {}, {10}},
        {"deburring, one tool, both faces", "B13", 13, {{}, {}}, kBoth, {}, {5, 10}},
        {"deburring, two tools, both faces", "B13", 13, {{}, {true, Variant("T2"), Variant("EM8")}}, kBoth, {}, {1, 8, 3, 9}},
        {"deburring, left flank, back face", "B13", 13, {{}, {false}}, kBack, {}, {8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshSheets();
        select(c.mark);
        // Has to follow freshSheets(), which sets the front face again.
        program("E19", Variant(c.endFace));
        for (std::size_t i = 0; i < c.flanks.size(); ++i) flank(c.firstRow + static_cast<std::int32_t>(i), c.flanks[i]);
        // Answers are queued before the click, because the request asks its questions while it
        // runs.
        for (int a : c.answers) app->dialogs().answerMessageBox(a);
        forgetPrompts();
        request();
        EXPECT_TRUE(reachedTheControl());
        EXPECT_EQ(codes(), c.codes);
        // One prompt for each queued answer: a message or question that the case does not foresee
        // fails here even if the codes are right.
        EXPECT_EQ(checkPrompts().size(), c.answers.size());
    }
}

TEST_F(NcProgramRequest, TheProcessTableTakesNamesToolsAndApproachFromItsRows) {
    select("B5");
    select("B6");
    select("B9");
    select("B15");
    program("E19", Variant(kFront));
    flank(5, {});
    // Replaces the T1 that flank() wrote, so that each group can be told by its tool in the table.
    program("I5", Variant("T0"));
    flank(6, {});
    flank(7, {});
    // The speed is a text here, to show that the table takes the cell as it stands and does not
    // turn it into a number.
    flank(8, {true, Variant("T2"), Variant("EM8"), Variant("2500rpm")});
    flank(9, {false});
    flank(10, {true, Variant("T4"), Variant("EM4")});
    flank(15, {});
    program("I15", Variant("T5"));
    request();
    ASSERT_EQ(prompts(), (std::vector<std::string>{noWriterMessage("OKUMA")}));
    const Variant table = processTable();
    const Array& t = table.arrayValue();
    // Axial left and root share T1 and merge to code 4, right on T2 stays code 3. Radial has its
    // left flank off, which leaves code 3 alone.
    ASSERT_EQ(subSteps(), (std::vector<std::pair<int, int>>{{1, 1}, {2, 4}, {2, 3}, {3, 3}, {6, 1}}));
    ASSERT_EQ(t.ubound(2), 8);
    struct Row {
        const char* name;
        const char* tool;
        double approach;
    };
    // The approach comes from the first row of the group and not from the flank's own: AXIAL RIGHT
    // stands in row 8 but has 106, RADIAL RIGHT in row 10 but has 109.
    const Row rows[] = {{"POSITIONING", "T0", 105},
                        {"AXIAL LEFT ROOT", "T1", 106},
                        {"AXIAL RIGHT", "T2", 106},
                        {"RADIAL RIGHT", "T4", 109},
                        {"SEMITOP", "T5", 115}};
    for (std::int32_t i = 1; i <= 5; ++i) {
        SCOPED_TRACE(i);
        const Row& r = rows[i - 1];
        EXPECT_EQ(toText(t(i, 3)), r.name);
        EXPECT_EQ(toText(t(i, 4)), r.tool);
        EXPECT_EQ(toDouble(t(i, 5)), 7.0);
        EXPECT_EQ(toDouble(t(i, 8)), r.approach);
    }
    // Positioning has no speed and feed; the others keep the cells as they stand.
    EXPECT_TRUE(t(1, 6).isEmpty());
    EXPECT_TRUE(t(1, 7).isEmpty());
    EXPECT_EQ(toText(t(3, 6)), "2500rpm");
    EXPECT_EQ(toDouble(t(2, 6)), 3000.0);
    EXPECT_EQ(toText(t(2, 7)), "300mm/min");
}

TEST_F(NcProgramRequest, BackFaceSubStepsAreNamedOppositeSide) {
    select("B9");
    select("B13");
    program("E19", Variant(kBoth));
    flank(9, {});
    flank(10, {false});
    flank(13, {});
    flank(14, {});
    request();
    ASSERT_TRUE(reachedTheControl());
    const Variant table = processTable();
    const Array& t = table.arrayValue();
    // Radial has only its left flank, giving 1 and 8; deburring has both on one tool, giving 5 and
    // 10. Within a group the back face follows its front step.
    ASSERT_EQ(codes(), (std::vector<int>{1, 8, 5, 10}));
    EXPECT_EQ(toText(t(1, 3)), "RADIAL LEFT");
    EXPECT_EQ(toText(t(2, 3)), "RADIAL LEFT OPPOSITE SIDE");
    EXPECT_EQ(toText(t(3, 3)), "DEBURR LEFT RIGHT");
    EXPECT_EQ(toText(t(4, 3)), "DEBURR LEFT RIGHT OPPOSITE SIDE");
    // The merged back-face step also reads the group's first row: 100 + 13.
    EXPECT_EQ(toDouble(t(4, 8)), 113);
}

TEST_F(NcProgramRequest, EveryFailingCheckShowsItsMessageAndNothingIsShown) {
    // A first request that succeeds leaves its table; the failed one must not replace it.
    select("B5");
    request();
    ASSERT_EQ(codes(), (std::vector<int>{1}));
    // Hidden by hand, so that a failed request which showed the sheet would be noticed at the end.
    sheet("wsMainNcProgram").setVisible(host::kXlSheetHidden);
    forgetPrompts();

    select("B6");
    select("B15");
    // Machined but not computed, which is enough to refuse the group. Row 15 was never filled, so
    // the semitop group lacks its computed mark too.
    flank(6, {true, Variant("T1"), Variant("EM6"), Variant(3000.0), false});
    flank(7, {false, Variant("T1"), Variant("EM6"), Variant(3000.0), false});  // off: not looked at
    request();
    EXPECT_EQ(abortFlag(), -1);
    // Two messages from one request: a group that fails does not keep the next from being checked.
    EXPECT_EQ(prompts(), (std::vector<std::string>{
                             "「歯側面面取（軸方向アプローチ）」に計算されていない工程があります。\r\n計算してから、再度NCプログラムの作成を行ってください。\r\n" + kStop,
                             "「歯先面取り（セミトップ）」に計算されていない工程があります。\r\n計算してから、再度NCプログラムの作成を行ってください。\r\n" + kStop}));
    // Refusals are plain boxes with just an OK button and no title, unlike the questions.
    for (const auto& r : app->dialogs().log) {
        EXPECT_EQ(r.buttons, 0);
        EXPECT_EQ(r.title, "");
    }
    // Still the single positioning step of the first request.
    EXPECT_EQ(codes(), (std::vector<int>{1}));
    EXPECT_FALSE(mainSheetShown());

    // The next request starts again with the flag at 0: its checks pass and it comes to
    // the control.
    program("B6", Variant("―"));
    program("B15", Variant("―"));
    forgetPrompts();
    request();
    EXPECT_TRUE(reachedTheControl());
}

TEST_F(NcProgramRequest, OneToolNumberWithOtherToolDataIsAConflict) {
    struct Case {
        const char* mark;
        std::int32_t first;
        const char* title;
    };
    for (const Case& c : {Case{"B6", 6, "歯側面面取（軸方向アプローチ）"}, Case{"B13", 13, "ボールエンドミルバリ取り"}}) {
        SCOPED_TRACE(c.mark);
        freshSheets();
        select(c.mark);
        flank(c.first, {});
        // Only the speed differs, 2999 against the default 3000, and that alone makes the shared
        // number T1 a conflict. It is refused outright, with no question asked.
        flank(c.first + 1, {true, Variant("T1"), Variant("EM6"), Variant(2999.0)});
        forgetPrompts();
        request();
        EXPECT_EQ(abortFlag(), -1);
        EXPECT_EQ(prompts(), (std::vector<std::string>{
                                 std::string("「") + c.title +
                                 "」で、工具番号が同じなのに、オフセット番号、工具種別、工具名称・型式、回転数、送り、のいづれかの値が異なります。\r\n" +
                                 kReview + "\r\n" + kStop}));
    }
}

TEST_F(NcProgramRequest, QuestionsAskAndNoEndsTheRequest) {
    select("B6");
    // Both rows keep the default name EM6 while their numbers differ, which is the case that asks.
    // Row 7 between them is off and takes no part.
    flank(6, {true, Variant("T1")});
    flank(8, {true, Variant("T2")});
    app->dialogs().answerMessageBox(7);
    request();
    EXPECT_EQ(abortFlag(), -1);
    // The question first, then the stop box that the No brings; the control's refusal must not
    // follow.
    ASSERT_EQ(app->dialogs().log.size(), 2u);
    EXPECT_EQ(app->dialogs().log[0].prompt,
              "「歯側面面取（軸方向アプローチ）」で、工具名称・型式が同じなのに、工具番号が違います。\r\nこのまま、別工具で加工しますか？");
    // 4 for the Yes and No buttons plus 32 for the question icon.
    EXPECT_EQ(app->dialogs().log[0].buttons, 36);
    EXPECT_EQ(app->dialogs().log[0].title, "確認");
    EXPECT_EQ(app->dialogs().log[1].prompt, kStop);
    EXPECT_EQ(app->dialogs().log[1].buttons, 0);
}

TEST_F(NcProgramRequest, AGroupWithoutFlanksIsDroppedOnYes) {
    select("B5");
    select("B9");
    select("B11");
    // One Yes for each of B9 and B11, whose flanks are all off. B5 has no flanks to ask about.
    app->dialogs().answerMessageBox(6);
    app->dialogs().answerMessageBox(6);
    request();
    EXPECT_TRUE(reachedTheControl());
    EXPECT_EQ(checkPrompts(), (std::vector<std::string>{
                             "「歯側面面取（径方向アプローチ）」で、左歯面、右歯面の全てが加工「なし」となっています。\r\n「歯側面面取（径方向アプローチ）は加工しなくても良いですか？",
                             "「歯側面面取（ボールエンドミル）」で、左歯面・右歯面の全てが加工「なし」となっています。"}));
    // The marks are written on the protected sheet, which stays protected.
    EXPECT_EQ(toText(cell("wsNcProgram", "B9")), "―");
    EXPECT_EQ(toText(cell("wsNcProgram", "B11")), "―");
    EXPECT_TRUE(sheet("wsNcProgram").ProtectContents());
    // The dropped groups add no rows; only positioning is left.
    EXPECT_EQ(codes(), (std::vector<int>{1}));

    // No: the abort box, and the mark stays.
    freshSheets();
    select("B13");
    app->dialogs().answerMessageBox(7);
    forgetPrompts();
    request();
    EXPECT_EQ(abortFlag(), -1);
    // Only the last prompt is compared, as the question comes before it.
    EXPECT_EQ(prompts().back(), kStop);
    EXPECT_EQ(toText(cell("wsNcProgram", "B13")), "○");
}

TEST_F(NcProgramRequest, EndFaceRules) {
    const std::string ruleA = "歯側面面取（軸方向アプローチ）は、裏側端面を加工出来ません。\r\n" + kReview + "\r\n" + kStop;
    const std::string ruleB = "裏側端面を加工を選択しているのに裏側端面を加工出来る工法が選択されていません。\r\n" + kReview + "\r\n" + kStop;
    struct Case {
        const char* endFace;
        bool axial;
        const char* b9;
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {kBack, true, "―", {ruleA}},  // rule A first: rule B is not tested
        {kBoth, true, "―", {ruleA}},
        {kBack, false, "―", {ruleB}},
        {kBoth, false, "―", {ruleB}},
        {kBack, false, "", {}},  // B9 empty is neither selected nor "―"
        {kFront, false, "―", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.endFace << " axial " << c.axial << " B9 '" << c.b9 << "'");
        freshSheets();
        // Positioning is selected in each case, so that a case without other groups is not refused
        // for having nothing to machine.
        select("B5");
        if (c.axial) {
            select("B6");
            // One machined and computed flank lets the axial group pass its own checks, so that
            // the end-face rule is the only thing left to refuse it.
            flank(6, {});
        }
        program("B9", Variant(c.b9));
        program("E19", Variant(c.endFace));
        forgetPrompts();
        request();
        EXPECT_EQ(checkPrompts(), c.messages);
        EXPECT_EQ(reachedTheControl(), c.messages.empty());
        // -1 in the passing cases as well, there from the refusal of "OKUMA".
        EXPECT_EQ(abortFlag(), -1);
        if (c.messages.empty()) { EXPECT_EQ(subSteps().front(), (std::pair<int, int>{1, 1})); }
    }
}

TEST_F(NcProgramRequest, NothingToMachineIsRefused) {
    select("B5");
    // Leaves a table with the one code 1, by which the last check sees that the refused request
    // built none.
    request();
    forgetPrompts();
    program("B5", Variant("―"));
    request();
    EXPECT_EQ(abortFlag(), -1);
    EXPECT_EQ(prompts(), (std::vector<std::string>{"NCプログラムを作成する工程がありません。\r\n工程を選択してから、再度NCプログラムの作成を行ってください。\r\n" + kStop}));
    EXPECT_EQ(codes(), (std::vector<int>{1}));  // the last table stays
}

TEST_F(NcProgramRequest, AnUnknownEndFaceIsRefusedByEveryGroupThatNeedsIt) {
    select("B9");
    select("B13");
    flank(9, {});
    flank(10, {});
    flank(13, {});
    flank(14, {});
    // Only the beginning of a valid choice: the cell must hold one of the three texts in full.
    program("E19", Variant("表側"));
    request();
    EXPECT_EQ(abortFlag(), -1);
    // One message for each of the two groups. The test stops here on another count, because the
    // lines below index both.
    ASSERT_EQ(prompts().size(), 2u);
    EXPECT_EQ(prompts()[0], "「歯側面面取（径方向アプローチ）」で、加工する端面の選択が「表側（Z+側）端面」、「裏側（Z-側）端面」、「表側・裏側両端面」のいづれでもありません。\r\n" +
                                kReview + "\r\n" + kStop);
    // Compares only the group's title: the text is cut before the first closing bracket, so the
    // expected text has none.
    EXPECT_EQ(prompts()[1].substr(0, prompts()[1].find("」")), "「ボールエンドミルバリ取り");
}

TEST_F(NcProgramRequest, OnlyTheTwoWritingControlsShowTheMainSheet) {
    struct Case {
        const char* control;
        bool writes;
    };
    // The control's name must match exactly: lower case or a trailing space is refused like an
    // unknown control.
    const Case cases[] = {{"FANUC MELDAS", true}, {"Kashifuji", true},      {"OKUMA", false},
                          {"SIEMENS", false},     {"fanuc meldas", false}, {"FANUC MELDAS ", false},
                          {"", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        freshSheets();
        // Needed because these controls go on to write the program, which reads far more cells
        // than the checks do.
        writerInputs();
        select("B5");
        // Has to come after freshSheets(), which puts "OKUMA" back.
        control(c.control);
        sheet("wsMainNcProgram").setVisible(host::kXlSheetHidden);
        forgetPrompts();
        request();
        EXPECT_EQ(mainSheetShown(), c.writes);
        // The flag stays 0 only when a program was written.
        EXPECT_EQ(abortFlag(), c.writes ? 0 : -1);
        if (c.writes) {
            // Written, and shown with A1 selected.
            EXPECT_TRUE(prompts().empty());
            EXPECT_NE(toText(cell("wsMainNcProgram", "B3")), "");
            EXPECT_EQ(app->activeSheet()->CodeName(), "wsMainNcProgram");
            EXPECT_EQ(sheet("wsMainNcProgram").selection(), standin::cellArea(1, 1));
        } else {
            EXPECT_EQ(prompts(), (std::vector<std::string>{noWriterMessage(c.control)}));
        }
    }
}

TEST_F(NcProgramRequest, AWriterThatStopsLeavesTheMainSheetHidden) {
    // The axial left flank is marked computed, but its table has no points: the writer's
    // path check refuses it.
    writerInputs();
    control("Kashifuji");
    select("B6");
    flank(6, {});
    // Puts a text in the offset cell in place of the 7 that flank() wrote.
    program("J6", Variant("H7"));
    sheet("wsMainNcProgram").setVisible(host::kXlSheetHidden);
    request();
    EXPECT_EQ(abortFlag(), -1);
    EXPECT_FALSE(mainSheetShown());
    // The one message is the writer's own: the checks passed, and "Kashifuji" is not refused as a
    // control.
    EXPECT_EQ(prompts(), (std::vector<std::string>{
                             "NC制御軸の設定か加工座標に問題があります。\r\n" + kReview + "\r\n" + kStop}));
}

TEST_F(NcProgramRequest, TheSecondExportRunsTheSameRequest) {
    select("B5");
    std::vector<Variant> none;
    // Called directly and not through the button. The macro takes the names for both bit widths,
    // and here they differ in more than the decoration.
    lib->call(HXK_EXPORT_NAME("w5mkrj0cn4", "_k7abnjyt8e@0"), none);
    EXPECT_EQ(codes(), (std::vector<int>{1}));
    EXPECT_TRUE(reachedTheControl());
}

TEST_F(NcProgramRequest, TheCollectionAloneKeepsAnEarlierStop) {
    // After a failed request the flag is still -1: its own export runs the checks and
    // builds no table.
    select("B5");
    // Leaves a table of one row, code 1, to compare with at the end.
    request();
    program("B15", Variant("○"));
    request();
    ASSERT_EQ(abortFlag(), -1);
    // From here the sheets would pass the checks again; only the flag left by the failed request
    // is in the way.
    program("B15", Variant("―"));
    program("B6", Variant("○"));
    flank(6, {});
    call("collectAndCheckProcesses");
    // A new table would have two rows, codes 1 and 1, for positioning and the axial left flank. A
    // single 1 means that the old one stayed.
    EXPECT_EQ(codes(), (std::vector<int>{1}));
}

TEST_F(NcProgramRequest, ACheckWritesOnlyItsOwnKindFromSlotOne) {
    flank(13, {});
    flank(14, {});
    request();  // sets the end face the checks read
    // One row for each kind and four slots for its codes, all 0 at the start.
    Array table = Array::fixed(VarType::Integer, {{1, 6}, {1, 4}});
    // A mark in another kind's row, which the check must leave as it is.
    table.set({1, 4}, Variant(std::int16_t{9}));
    std::vector<Variant> args{Variant(table)};
    call("checkBallDeburrProcess", args);
    // The export writes into the array it was given, so the result is read from the argument and
    // not from a return value.
    const Array& t = args[0].arrayValue();
    for (std::int32_t kind = 1; kind <= 6; ++kind)
        for (std::int32_t slot = 1; slot <= 4; ++slot) {
            // Both flanks on one tool at the front face merge to code 5, in slot 1 of kind 5.
            // Besides that only the 9 set above may differ from 0.
            const int expected = kind == 5 && slot == 1 ? 5 : kind == 1 && slot == 4 ? 9 : 0;
            EXPECT_EQ(toInteger(t(kind, slot)), expected) << kind << "," << slot;
        }
}

}  // namespace
}  // namespace hxk::test
