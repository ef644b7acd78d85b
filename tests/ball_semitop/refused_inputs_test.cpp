// Inputs for which the ball end-mill and semi-top paths do not exist, refused before
// anything is written: a gear that is no gear, a tool length that is not positive, a ball
// depth or overlap that gives no contact circle on the flank, a chamfer that never meets
// the flank or is wider than the tooth, a used length that is not positive. Each is
// refused with a message that names the cell and what it must hold; the workbook stays at
// rest and the process keeps its last table and done mark.
#include <cmath>
#include <vector>

#include "tests/ball_semitop/ball_workbook.h"
#include "tests/support/refusal_check.h"

namespace hxk::test {
namespace {

const char* const kDeburr = HXK_EXPORT_NAME("w6ifzwgd1n", "_a4gmitlo2xzt165@4");
const char* const kSide = HXK_EXPORT_NAME("y6cqsd0g93kd", "_p2mp24fd60rz9s@4");
const char* const kSemitop = HXK_EXPORT_NAME("u4q8subz9qrt6", "_o4a804qj4o598yu@16");

const RefusalProcess kDeburrL{kDeburr, {Variant("L")}, {"wsChamferBCoords", 2, "H13"}};
const RefusalProcess kDeburrR{kDeburr, {Variant("R")}, {"wsChamferBCoords", 6, "H14"}};
const RefusalProcess kSideL{kSide, {Variant("L")}, {"wsChamferBallCoords", 2, "H11"}};
const RefusalProcess kSideR{kSide, {Variant("R")}, {"wsChamferBallCoords", 6, "H12"}};
const RefusalProcess kSemitopRun{kSemitop,
                          {Variant(std::int16_t{3}), Variant(std::int16_t{2}), Variant(std::int16_t{2}),
                           Variant(std::int16_t{0})},
                          {"wsSemitopCoords", 2, "H15"}};

class RefusedInputs : public BallWorkbook {
protected:
    void run(const RefusalProcess& p) {
        std::vector<Variant> args = p.args;
        call(p.exportName, args);
    }
    std::vector<std::string> takePrompts() {
        std::vector<std::string> p = prompts();
        app->dialogs().log.clear();
        return p;
    }
};

// The fixture's gear (z 30, mn 2, 20 degrees, helix 15, d_a 66.117, d_b 58.127) carries
// 1.55 mm at its outside diameter; its helix angle on the first path diameter of the side
// chamfer, d_a + R = 67.117, is 16.1 degrees. The ball end mills have R 1; the deburring's
// depth 0.5 gives a contact circle of radius 0.866. The side chamfer's hand is "RH": its
// left flank is the obtuse side.
TEST_F(RefusedInputs, EachIsRefusedNamingItsCellAndLeavesTheLastResult) {
    const std::vector<Refusal> cases = {
        // The gear.
        {kDeburrL, "wsGearInput", "C6", -2.0, "wsGearInput C6 の歯直角モジュールは 0 より大きな値を入力してください。"},
        {kSideR, "wsGearInput", "C5", 0.0, "wsGearInput C5 の歯数は 0 より大きな値を入力してください。"},
        {kSemitopRun, "wsGearInput", "C7", 90.0,
         "wsGearInput C7 の歯直角圧力角は 0 より大きく 90 より小さな値を入力してください。"},
        {kSemitopRun, "wsGearInput", "C8", -95.0,
         "wsGearInput C8 のねじれ角は 0 以上 90 より小さな値を入力してください。"},
        {kDeburrR, "wsGearInput", "C8", 90.0,
         "wsGearInput C8 のねじれ角は 0 以上 90 より小さな値を入力してください。"},
        {kSemitopRun, "wsGearInput", "C5", 24.5, "wsGearInput C5 の歯数は 0 より大きな整数を入力してください。"},
        {kSemitopRun, "wsGearInput", "C7", "20度", "wsGearInput C7 の歯直角圧力角は数値を入力してください。"},
        {kSideL, "wsGearInput", "C12", "abc", "wsGearInput C12 のボール径・またぎ歯数は数値を入力してください。"},
        // The tools.
        {kDeburrL, "wsChamferB", "C25", 0.0, "wsChamferB C25 の刃先Rは 0 より大きな値を入力してください。"},
        {kDeburrR, "wsChamferB", "D28", 0.0, "wsChamferB D28 の刃長は 0 より大きな値を入力してください。"},
        {kSideL, "wsChamferBall", "C34", -2.0, "wsChamferBall C34 のシャンク径は 0 より大きな値を入力してください。"},
        {kSideR, "wsChamferBall", "D28", 0.0, "wsChamferBall D28 のホルダ径は 0 より大きな値を入力してください。"},
        {kSemitopRun, "wsSemitopGeneration", "C24", -0.2,
         "wsSemitopGeneration C24 の刃先Rは 0 以上の値を入力してください。"},
        {kSemitopRun, "wsSemitopGeneration", "C22", 0.0,
         "wsSemitopGeneration C22 のホルダ位置は 0 より大きな値を入力してください。"},
        {kSemitopRun, "wsGearInput", "C19", 0.0, "wsGearInput C19 のホブ歯末のたけは 0 より大きな値を入力してください。"},
        // Ball depth and overlap of the deburring.
        {kDeburrL, "wsChamferB", "C19", 0.0, "wsChamferB C19 の深さは 0 より大きく刃先R以下の値を入力してください。"},
        {kDeburrR, "wsChamferB", "D19", 1.5, "wsChamferB D19 の深さは 0 より大きく刃先R以下の値を入力してください。"},
        {kDeburrL, "wsChamferB", "C18", -0.1,
         "wsChamferB C18 のオーバーラップは 0 以上、接触円半径以下の値を入力してください。"},
        {kDeburrR, "wsChamferB", "D18", 0.9,
         "wsChamferB D18 のオーバーラップは 0 以上、接触円半径以下の値を入力してください。"},
        {kDeburrL, "wsChamferB", "C4", 50.0, "wsChamferB C4 のフィレット発生径は基礎円径以上の値を入力してください。"},
        {kDeburrR, "wsChamferB", "C4", 2 * TestGear().rb() - 0.00011,
         "wsChamferB C4 のフィレット発生径は基礎円径以上の値を入力してください。"},
        // The deburring's pitch divides the tangent lengths into stations.
        {kDeburrL, "wsChamferB", "C21", 0.0, "wsChamferB C21 のプログラム座標ピッチは 0 より大きな値を入力してください。"},
        {kDeburrR, "wsChamferB", "D21", -0.1, "wsChamferB D21 のプログラム座標ピッチは 0 より大きな値を入力してください。"},
        // The side chamfer's angle and amounts.
        {kSideL, "wsChamferBall", "C22", 16.0,
         "wsChamferBall C22 の面取角度はこの歯面のねじれ角より大きな値を入力してください。"},
        {kSideR, "wsChamferBall", "D22", 90.0,
         "wsChamferBall D22 の面取角度は 0 より大きく 90 より小さな値を入力してください。"},
        {kSideL, "wsChamferBall", "C19", 2.0,
         "wsChamferBall C19 の面取量は 0 以上、その径の歯厚以下の値を入力してください。"},
        {kSideR, "wsChamferBall", "D20", -0.1,
         "wsChamferBall D20 の面取量は 0 以上、その径の歯厚以下の値を入力してください。"},
        // The semi-top chamfer.
        {kSemitopRun, "wsSemitopGeneration", "C20", 0.0,
         "wsSemitopGeneration C20 の工具使用長さは 0 より大きな値を入力してください。"},
        {kSemitopRun, "wsSemitopGeneration", "C19", 90.0,
         "wsSemitopGeneration C19 の面取り圧力角は 90 より小さな値を入力してください。"},
        // A shift, or a flank allowance below 0, that opens the space on the base circle
        // (4.1 degrees at the shift 0) to more than the pitch of 12 degrees leaves no tooth.
        {kSemitopRun, "wsSemitopGeneration", "C14", -5.0,
         "wsSemitopGeneration C14 の転位係数は基礎円上に歯厚が残る値を入力してください。"},
        {kSemitopRun, "wsSemitopGeneration", "C14", -99999.0,
         "wsSemitopGeneration C14 の転位係数は基礎円上に歯厚が残る値を入力してください。"},
        {kSemitopRun, "wsSemitopGeneration", "C15", -50.0,
         "wsSemitopGeneration C15 の歯面取り代は取り代を除いても基礎円上に歯厚が残る値を入力してください。"},
    };
    expectEachRefused(
        *app, cases, [&](const RefusalProcess& p) { run(p); },
        [&](const char* sheetName, const char* address, const Variant& v) { set(sheetName, address, v); },
        [&] { return takePrompts(); });
}

// A number cell that holds a text, or a number beyond the Double range, is refused by its
// cell wherever the computation reads it: the process inputs, the tool block, and the gear
// sheet's hob cells the semi-top chamfer takes.
TEST_F(RefusedInputs, ATextInAProcessNumberCellIsRefusedNamingItsCell) {
    const std::vector<Refusal> cases = {
        {kDeburrL, "wsChamferB", "C18", "abc", "wsChamferB C18 のオーバーラップは数値を入力してください。"},
        {kDeburrR, "wsChamferB", "C4", "abc", "wsChamferB C4 のフィレット発生径は数値を入力してください。"},
        {kDeburrR, "wsChamferB", "D16", "1,5", "wsChamferB D16 の工具傾き角は数値を入力してください。"},
        {kDeburrL, "wsChamferB", "C27", "abc", "wsChamferB C27 のテーパ角は数値を入力してください。"},
        {kSideL, "wsChamferBall", "C21", "70mm", "wsChamferBall C21 の歯先側加工開始径は数値を入力してください。"},
        {kSideR, "wsChamferBall", "D25", "abc", "wsChamferBall D25 のプログラム座標ピッチは数値を入力してください。"},
        {kSemitopRun, "wsSemitopGeneration", "C18", "abc",
         "wsSemitopGeneration C18 の面取り創成径は数値を入力してください。"},
        {kSemitopRun, "wsSemitopGeneration", "C14", "NaN",
         "wsSemitopGeneration C14 の転位係数は数値を入力してください。"},
        {kSemitopRun, "wsSemitopGeneration", "C25", "abc",
         "wsSemitopGeneration C25 の刃先幅は数値を入力してください。"},
        {kSemitopRun, "wsGearInput", "C22", "abc", "wsGearInput C22 のホブ歯先Rは数値を入力してください。"},
    };
    expectEachRefused(
        *app, cases, [&](const RefusalProcess& p) { run(p); },
        [&](const char* sheetName, const char* address, const Variant& v) { set(sheetName, address, v); },
        [&] { return takePrompts(); });
}

// A process number beyond what the program's words carry is refused by its cell before its
// arithmetic overflows (a tilt of 1e308 turned into radians is an infinity).
TEST_F(RefusedInputs, AProcessNumberBeyondTheProgramsWordsIsRefusedNamingItsCell) {
    const std::string words = "はNCプログラムに書ける範囲（±99999.999）の値を入力してください。";
    const std::string tiltL = "wsChamferB C16 の工具傾き角" + words, tiltR = "wsChamferB D16 の工具傾き角" + words;
    const std::string pitch = "wsChamferBall D25 のプログラム座標ピッチ" + words;
    const std::string shift = "wsSemitopGeneration C14 の転位係数" + words;
    const std::string allowance = "wsSemitopGeneration C15 の歯面取り代" + words;
    const std::string holder = "wsSemitopGeneration C22 のホルダ位置" + words;
    const std::vector<Refusal> cases = {
        {kDeburrL, "wsChamferB", "C16", 1e308, tiltL.c_str()},
        {kDeburrR, "wsChamferB", "D16", -1e308, tiltR.c_str()},
        {kSideR, "wsChamferBall", "D25", 1e308, pitch.c_str()},
        {kSemitopRun, "wsSemitopGeneration", "C14", -1e9, shift.c_str()},
        {kSemitopRun, "wsSemitopGeneration", "C15", 1e308, allowance.c_str()},
        {kSemitopRun, "wsSemitopGeneration", "C22", 1e6, holder.c_str()},
    };
    expectEachRefused(
        *app, cases, [&](const RefusalProcess& p) { run(p); },
        [&](const char* sheetName, const char* address, const Variant& v) { set(sheetName, address, v); },
        [&] { return takePrompts(); });
}

// A side chamfer whose ball leaves the tooth space it works in: at some point of its strokes
// a section of the tool from the end face down reaches past the other flank of the space or
// below the root circle (the gear sheet's S11, here the fixture's 57.117). Refused by the
// ball's tip radius: a start diameter near the base circle, where the space is 2.4 mm wide
// and the strokes' overrun carries the ball R 1 across it; a ball of R 3 (its shank 6 wide,
// as a ball end mill without shoulder has it).
TEST_F(RefusedInputs, ASideChamferBallThatLeavesItsToothSpaceIsRefusedByItsTipRadius) {
    set("wsGearInput", "S11", 2 * TestGear().rootRadius());
    const std::vector<Refusal> cases = {
        {kSideL, "wsChamferBall", "C21", 58.2,
         "wsChamferBall C29 の刃先Rは歯溝の反対側の歯面に届かない値を入力してください。"},
        {kSideR, "wsChamferBall", "D21", 58.2,
         "wsChamferBall D29 の刃先Rは歯溝の反対側の歯面に届かない値を入力してください。"},
    };
    expectEachRefused(
        *app, cases, [&](const RefusalProcess& p) { run(p); },
        [&](const char* sheetName, const char* address, const Variant& v) { set(sheetName, address, v); },
        [&] { return takePrompts(); });

    for (const RefusalProcess* process : {&kSideL, &kSideR}) {
        const std::string column = process == &kSideL ? "C" : "D";
        SCOPED_TRACE(column);
        run(*process);
        ASSERT_EQ(takePrompts(), std::vector<std::string>{});
        const WorkbookSnapshot before = WorkbookSnapshot::take(*app, process->out);
        set("wsChamferBall", column + "29", 3.0);
        set("wsChamferBall", column + "34", 6.0);
        run(*process);
        EXPECT_EQ(takePrompts(), std::vector<std::string>{"wsChamferBall " + column +
                                                          "29 の刃先Rは歯溝の反対側の歯面に届かない値を入力してください。"
                                                          "\r\n計算を中止します。"});
        expectAtRest(*app, process->out, before);
        set("wsChamferBall", column + "29", 1.0);
        set("wsChamferBall", column + "34", 2.0);
    }
}

// Inside the ranges: a depth equal to the ball radius, an overlap of 0 and one equal to the
// contact radius (0.866 at the depth 0.5), a fillet generating diameter typed as the base
// diameter rounded to four decimals, an obtuse chamfer angle just above the flank's helix
// angle, an acute one below it, a semi-top shift that still leaves the tooth its base.
TEST_F(RefusedInputs, TheEdgesOfTheRangesCompute) {
    const std::pair<const RefusalProcess*, std::pair<const char*, double>> cases[] = {
        {&kDeburrL, {"C19", 1.0}},
        {&kDeburrR, {"D18", 0.0}},
        {&kDeburrR, {"D18", std::sqrt(0.75)}},
        {&kDeburrR, {"C4", 2 * TestGear().rb() - 0.00009}},
        // Its chamfer meets the flank 29 mm below the face: its strokes keep to the space
        // only as the space turns with the helix down there.
        {&kSideL, {"C22", 17.0}},
        {&kSideR, {"D22", 10.0}},
        {&kSemitopRun, {"C14", -2.0}},  // the space on the base circle 9.7 degrees of the pitch's 12
    };
    for (const auto& [process, input] : cases) {
        SCOPED_TRACE(input.first);
        const char* sheetName = process == &kSideL || process == &kSideR ? "wsChamferBall"
                                : process == &kSemitopRun                ? "wsSemitopGeneration"
                                                                         : "wsChamferB";
        set(sheetName, input.first, input.second);
        run(*process);
        EXPECT_EQ(takePrompts(), std::vector<std::string>{});
        EXPECT_EQ(toText(cell("wsNcProgram", process->out.doneCell)), "済");
    }
}

}  // namespace
}  // namespace hxk::test
