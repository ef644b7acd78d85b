// Inputs for which the flank chamfer paths do not exist, refused before anything is
// written: a gear that is no gear, a tool length that is not positive, a chamfer amount the
// tooth does not carry, a cut depth that leaves the tool clear of the flank or its centre
// inside the tooth. Each is refused with a message that names the cell and what it must
// hold; the workbook stays at rest and the process keeps its last table and done mark.
#include <vector>

#include "tests/approach/approach_workbook.h"
#include "tests/support/refusal_check.h"

namespace hxk::test {
namespace {

const RefusalProcess kAxialL{"hxk::approach::axial_flank::computeAxialFlankChamfer", {Variant("L")},
                      {"wsChamferZCoords", 2, "H6"}};
const RefusalProcess kAxialR{"hxk::approach::axial_flank::computeAxialFlankChamfer", {Variant("R")},
                      {"wsChamferZCoords", 10, "H8"}};
const RefusalProcess kRoot{"hxk::approach::axial_root::computeAxialRootChamfer", {}, {"wsChamferZCoords", 6, "H7"}};
const RefusalProcess kRadialL{"hxk::approach::radial::computeRadialChamfer",
                       {Variant("L"), Variant(std::int16_t{0}), Variant(0.0)},
                       {"wsChamferXCoords", 2, "H9"}};
const RefusalProcess kRadialR{"hxk::approach::radial::computeRadialChamfer",
                       {Variant("R"), Variant(std::int16_t{0}), Variant(0.0)},
                       {"wsChamferXCoords", 6, "H10"}};

class RefusedInputs : public ApproachWorkbook {
protected:
    RefusedInputs() {
        fillAxialInputs();
        fillRadialInputs();
    }
    void run(const RefusalProcess& p) { call(p.exportName, p.args); }
};

// The fixture's gear (z 30, m 2, 20 degrees, spur) carries 3.62 mm at d 58 and 1.47 mm at
// its outside diameter 64; the root diameter is 55. The radial end mill has R 1.
TEST_F(RefusedInputs, EachIsRefusedNamingItsCellAndLeavesTheLastResult) {
    const std::vector<Refusal> cases = {
        // The gear.
        {kAxialR, "wsGearInput", "C6", -2.0, "wsGearInput C6 の歯直角モジュールは 0 より大きな値を入力してください。"},
        {kRadialL, "wsGearInput", "C6", 0.0, "wsGearInput C6 の歯直角モジュールは 0 より大きな値を入力してください。"},
        {kRoot, "wsGearInput", "C5", -30.0, "wsGearInput C5 の歯数は 0 より大きな値を入力してください。"},
        {kAxialL, "wsGearInput", "C7", 90.0,
         "wsGearInput C7 の歯直角圧力角は 0 より大きく 90 より小さな値を入力してください。"},
        {kRadialR, "wsGearInput", "C7", 0.0,
         "wsGearInput C7 の歯直角圧力角は 0 より大きく 90 より小さな値を入力してください。"},
        {kAxialR, "wsGearInput", "C8", -90.0, "wsGearInput C8 のねじれ角は 0 以上 90 より小さな値を入力してください。"},
        {kRadialL, "wsGearInput", "C8", 95.0, "wsGearInput C8 のねじれ角は 0 以上 90 より小さな値を入力してください。"},
        // A whole number of teeth, and a helix angle without a sign: the hand is its own cell.
        {kAxialL, "wsGearInput", "C5", 24.5, "wsGearInput C5 の歯数は 0 より大きな整数を入力してください。"},
        {kRadialR, "wsGearInput", "C5", 0.5, "wsGearInput C5 の歯数は 0 より大きな整数を入力してください。"},
        {kRoot, "wsGearInput", "C8", -30.0, "wsGearInput C8 のねじれ角は 0 以上 90 より小さな値を入力してください。"},
        {kRadialL, "wsGearInput", "C8", -1e-9, "wsGearInput C8 のねじれ角は 0 以上 90 より小さな値を入力してください。"},
        // A text where the gear holds a number, refused as the gear sheet refuses it.
        {kAxialL, "wsGearInput", "C6", "1,5", "wsGearInput C6 の歯直角モジュールは数値を入力してください。"},
        {kRoot, "wsGearInput", "C10", "x", "wsGearInput C10 の切削時の歯厚は数値を入力してください。"},
        {kRadialR, "wsGearInput", "C13", "NaN", "wsGearInput C13 の外径は数値を入力してください。"},
        // The gear sheet's rules for the measure and the outside diameter: a negative tooth on
        // the base circle, teeth whose spaces close below the outside diameter, a gear beyond
        // every coordinate the program holds.
        {kRadialL, "wsGearInput", "C10", -3.0,
         "wsGearInput C10 の切削時の歯厚は基礎円上の歯厚が 0 より大きくなる値を入力してください。"},
        {kAxialL, "wsGearInput", "C10", 5.0,
         "wsGearInput C13 の外径は歯底径と基礎円径より大きく、歯形の描ける値を入力してください。"},
        {kRadialR, "wsGearInput", "C10", 5.0,
         "wsGearInput C13 の外径は歯底径と基礎円径より大きく、歯形の描ける値を入力してください。"},
        {kRoot, "wsGearInput", "C13", 50.0,
         "wsGearInput C13 の外径は歯底径と基礎円径より大きく、歯形の描ける値を入力してください。"},
        {kAxialR, "wsGearInput", "C6", 1e308,
         "wsGearInput C6 の歯直角モジュールは基準円径（歯数×モジュール÷cos ねじれ角）が 199999.998 以下となる値を入力して"
         "ください。"},
        // The over-ball measure chosen before its ball is typed (the fixture's C12 is 0).
        {kRadialL, "wsGearInput", "C9", "OBD", "wsGearInput C12 のボール径・またぎ歯数は 0 より大きな値を入力してください。"},
        // The tool.
        {kAxialR, "wsChamferZ", "E35", 0.0, "wsChamferZ E35 の刃長は 0 より大きな値を入力してください。"},
        {kRoot, "wsChamferZ", "D32", -0.5, "wsChamferZ D32 の刃先Rは 0 以上の値を入力してください。"},
        {kRadialL, "wsChamferX", "C31", 0.0, "wsChamferX C31 の刃先Rは 0 より大きな値を入力してください。"},
        {kRadialR, "wsChamferX", "D29", -30.0, "wsChamferX D29 のホルダ位置は 0 より大きな値を入力してください。"},
        {kRadialR, "wsChamferX", "D36", 0.0, "wsChamferX D36 のシャンク径は 0 より大きな値を入力してください。"},
        // Chamfer amounts: wider than the tooth, or on the far side of the edge.
        {kAxialR, "wsChamferZ", "E19", 99999.0, "wsChamferZ E19 の面取量は 0 以上、その径の歯厚以下の値を入力してください。"},
        {kAxialL, "wsChamferZ", "C19", 1.5, "wsChamferZ C19 の面取量は 0 以上、その径の歯厚以下の値を入力してください。"},
        {kAxialL, "wsChamferZ", "C21", -0.1, "wsChamferZ C21 の面取量は 0 以上、その径の歯厚以下の値を入力してください。"},
        {kRoot, "wsChamferZ", "E26", 3.7, "wsChamferZ E26 の面取量は 0 以上、その径の歯厚以下の値を入力してください。"},
        {kRoot, "wsChamferZ", "D26", 27.5,
         "wsChamferZ D26 の面取量は 0 以上、歯底径の半分より小さな値を入力してください。"},
        // The steps of the paths.
        {kAxialL, "wsChamferZ", "C24", 0.0, "wsChamferZ C24 のプログラム座標ピッチは 0 より大きな値を入力してください。"},
        {kAxialR, "wsChamferZ", "E24", -0.1, "wsChamferZ E24 のプログラム座標ピッチは 0 より大きな値を入力してください。"},
        {kRoot, "wsChamferZ", "D29", 0.0, "wsChamferZ D29 のプログラム座標ピッチは 0 より大きな値を入力してください。"},
        {kRadialL, "wsChamferX", "C17", 0.0, "wsChamferX C17 のプログラム座標ピッチは 0 より大きな値を入力してください。"},
        {kRadialR, "wsChamferX", "J36", 0.0, "wsChamferX J36 のｱﾌﾟﾛｰﾁ表示Z座標分割量は 0 以外の値を入力してください。"},
        {kRadialL, "wsChamferX", "J36", Variant(), "wsChamferX J36 のｱﾌﾟﾛｰﾁ表示Z座標分割量は 0 以外の値を入力してください。"},
        // Cut depths of the radial approach.
        {kRadialL, "wsChamferX", "C25", -0.1, "wsChamferX C25 の切込み量は 0 以上、刃先R以下の値を入力してください。"},
        {kRadialR, "wsChamferX", "D24", 1.2, "wsChamferX D24 の切込み量は 0 以上、刃先R以下の値を入力してください。"},
    };
    expectEachRefused(
        *app, cases, [&](const RefusalProcess& p) { run(p); },
        [&](const char* sheetName, const char* address, const Variant& v) { put(sheetName, address, v); },
        [&] { return prompts(); });
}

// A number cell that holds a text, or a number beyond the Double range, is refused by its
// cell wherever the computation reads it: the process inputs, the tool block and the display
// step.
TEST_F(RefusedInputs, ATextInAProcessNumberCellIsRefusedNamingItsCell) {
    const std::vector<Refusal> cases = {
        {kAxialL, "wsChamferZ", "C19", "abc", "wsChamferZ C19 の面取量は数値を入力してください。"},
        {kAxialR, "wsChamferZ", "E16", "1,5", "wsChamferZ E16 の工具傾き角は数値を入力してください。"},
        {kAxialL, "wsChamferZ", "C24", "１.５", "wsChamferZ C24 のプログラム座標ピッチは数値を入力してください。"},
        {kAxialR, "wsChamferZ", "E23", "x", "wsChamferZ E23 の歯底面取加工開始径は数値を入力してください。"},
        {kAxialL, "wsChamferZ", "C33", "abc", "wsChamferZ C33 の刃先幅は数値を入力してください。"},
        {kRoot, "wsChamferZ", "D27", "abc", "wsChamferZ D27 の接触深さは数値を入力してください。"},
        {kRoot, "wsChamferZ", "E30", "NaN", "wsChamferZ E30 の加工開始角度は数値を入力してください。"},
        {kRoot, "wsChamferZ", "D34", "abc", "wsChamferZ D34 の刃先角度は数値を入力してください。"},
        {kRadialL, "wsChamferX", "C17", "abc", "wsChamferX C17 のプログラム座標ピッチは数値を入力してください。"},
        {kRadialR, "wsChamferX", "D21", "abc", "wsChamferX D21 のアプローチ開始C角度は数値を入力してください。"},
        {kRadialL, "wsChamferX", "J36", "abc", "wsChamferX J36 のｱﾌﾟﾛｰﾁ表示Z座標分割量は数値を入力してください。"},
        {kRadialR, "wsChamferX", "D33", "abc", "wsChamferX D33 のテーパ角は数値を入力してください。"},
        {kRadialL, "wsChamferX", "C35", "abc", "wsChamferX C35 の肩角は数値を入力してください。"},
    };
    expectEachRefused(
        *app, cases, [&](const RefusalProcess& p) { run(p); },
        [&](const char* sheetName, const char* address, const Variant& v) { put(sheetName, address, v); },
        [&] { return prompts(); });
}

// Values whose arithmetic would overflow, or that leave the path no room: a number beyond
// what the program's words carry, a pitch coarser than the path it steps or so fine that its
// count passes the point limit before it is counted, an approach offset that puts its
// start off the approach circle, a display step that gives more tip sections than the
// chart's series takes.
TEST_F(RefusedInputs, AValueTheArithmeticCannotCarryIsRefusedNamingItsCell) {
    const std::string words = "はNCプログラムに書ける範囲（±99999.999）の値を入力してください。";
    const std::string beyondTilt = "wsChamferX D16 の工具傾き角" + words, beyondEndC = "wsChamferX C26 の加工終了C角度" + words;
    const std::string beyondZ = "wsChamferX C19 のアプローチ開始Z座標" + words, beyondPitch = "wsChamferZ E24 のプログラム座標ピッチ" + words;
    const std::vector<Refusal> cases = {
        {kAxialR, "wsChamferZ", "E24", 1e308, beyondPitch.c_str()},
        {kRadialR, "wsChamferX", "D16", -1e308, beyondTilt.c_str()},
        {kRadialL, "wsChamferX", "C26", 1e308, beyondEndC.c_str()},
        {kRadialL, "wsChamferX", "C19", 1e9, beyondZ.c_str()},
        {kAxialL, "wsChamferZ", "C24", 1000.0,
         "wsChamferZ C24 のプログラム座標ピッチは 0 より大きく、加工開始径から外径 + 1 までの基礎円接線長以下の値を入力してください。"},
        {kAxialL, "wsChamferZ", "C24", 1e-9, "座標数が200を超えました。プログラム座標ピッチを見直して下さい"},
        {kRoot, "wsChamferZ", "D29", 1000.0,
         "wsChamferZ D29 のプログラム座標ピッチは 0 より大きく、歯底側の左右各部分の長さ以下の値を入力してください。"},
        {kRoot, "wsChamferZ", "D29", 1e-9, "座標数が200を超えました。プログラム座標ピッチを見直して下さい"},
        {kRadialL, "wsChamferX", "C17", 99999.0,
         "wsChamferX C17 のプログラム座標ピッチは 0 より大きく、最後の点の圧力角が 90 度より小さくなる値を入力してください。"},
        {kRadialR, "wsChamferX", "D17", 1e-12,
         "座標数が200を超えました。\r\n「プログラム座標ピッチ」 と 「ｱﾌﾟﾛｰﾁ表示Z座標分割量」 を見直して下さい。"},
        {kRadialR, "wsChamferX", "D20", 1000.0,
         "wsChamferX D20 のアプローチ開始X方向ずれ量は開始点が1点目の面取り点を通る円の上にとれる値を入力してください。"},
        {kRadialL, "wsChamferX", "C20", -1000.0,
         "wsChamferX C20 のアプローチ開始X方向ずれ量は開始点が1点目の面取り点を通る円の上にとれる値を入力してください。"},
        {kRadialL, "wsChamferX", "J36", 1e-9,
         "wsChamferX J36 のｱﾌﾟﾛｰﾁ表示Z座標分割量はアプローチ開始Z座標から加工開始Z座標までの断面がグラフの系列に収まる値を入力してください。"},
    };
    expectEachRefused(
        *app, cases, [&](const RefusalProcess& p) { run(p); },
        [&](const char* sheetName, const char* address, const Variant& v) { put(sheetName, address, v); },
        [&] { return prompts(); });
}

// A cutter larger than the tooth space: at some station a section of it reaches past the
// other flank of the space or below the root circle (the root-side pass: below its own
// chamfer of the root). Each is refused by the tip cell that sets its width, the tip width
// where one is typed and else the tip radius; a taper ball too large for the space is named
// so before its outline is judged. The fixture's space is 2.65 mm wide at the axial
// cutter's start station (d 58) and the base circle lies 0.69 mm above the root circle.
TEST_F(RefusedInputs, ACutterLargerThanItsToothSpaceIsRefusedByItsTipCell) {
    const std::vector<Refusal> cases = {
        {kAxialL, "wsChamferZ", "C33", 2.0, "wsChamferZ C33 の刃先幅は歯溝の反対側の歯面に届かない値を入力してください。"},
        {kAxialR, "wsChamferZ", "E33", 2.0, "wsChamferZ E33 の刃先幅は歯溝の反対側の歯面に届かない値を入力してください。"},
        {kAxialR, "wsChamferZ", "E23", 56.4, "wsChamferZ E33 の刃先幅は歯底円の内側に届かない値を入力してください。"},
        {kRoot, "wsChamferZ", "D33", 2.0, "wsChamferZ D33 の刃先幅は歯溝の反対側の歯面に届かない値を入力してください。"},
        {kRoot, "wsChamferZ", "C28", 56.4,
         "wsChamferZ D33 の刃先幅は歯底円の内側へ歯底の面取量（wsChamferZ D26）より深く届かない値を入力してください。"},
        {kRadialR, "wsChamferX", "D31", 3.0, "wsChamferX D31 の刃先Rは歯溝の反対側の歯面に届かない値を入力してください。"},
        // Its edge's top would be wider than the shank, which its outline would refuse as well.
        {kRadialL, "wsChamferX", "C31", 3.5, "wsChamferX C31 の刃先Rは歯溝の反対側の歯面に届かない値を入力してください。"},
        {kRadialL, "wsChamferX", "C32", 5.0, "wsChamferX C32 の刃先幅は歯溝の反対側の歯面に届かない値を入力してください。"},
        {kRadialR, "wsChamferX", "D18", 56.4, "wsChamferX D31 の刃先Rは歯底円の内側に届かない値を入力してください。"},
    };
    expectEachRefused(
        *app, cases, [&](const RefusalProcess& p) { run(p); },
        [&](const char* sheetName, const char* address, const Variant& v) { put(sheetName, address, v); },
        [&] { return prompts(); });
}

// Z is the tool's axial coordinate, the end face at 0 and the gear below it. The approach
// starts in the air, above the face and above the flank rows, and turns C on its way down;
// the flank rows end at the face or below it, where there is a flank to chamfer. A sign
// typed the wrong way round is refused by its cell.
TEST_F(RefusedInputs, ARadialApproachThatStartsInTheGearOrFlankRowsAboveTheFaceAreRefused) {
    const std::vector<Refusal> cases = {
        {kRadialL, "wsChamferX", "C19", -5.0, "wsChamferX C19 のアプローチ開始Z座標は 0（端面）より大きな値を入力してください。"},
        {kRadialR, "wsChamferX", "D19", 0.0, "wsChamferX D19 のアプローチ開始Z座標は 0（端面）より大きな値を入力してください。"},
        {kRadialR, "wsChamferX", "D23", 5.0,
         "wsChamferX D19 のアプローチ開始Z座標は加工開始Z座標と加工終了Z座標より大きな値を入力してください。"},
        {kRadialL, "wsChamferX", "C22", 1.0, "wsChamferX C22 の加工終了Z座標は 0（端面）以下の値を入力してください。"},
        {kRadialR, "wsChamferX", "D22", 0.0001, "wsChamferX D22 の加工終了Z座標は 0（端面）以下の値を入力してください。"},
    };
    expectEachRefused(
        *app, cases, [&](const RefusalProcess& p) { run(p); },
        [&](const char* sheetName, const char* address, const Variant& v) { put(sheetName, address, v); },
        [&] { return prompts(); });
}

// The edges of the ranges are inside them: a depth equal to the tip radius, a depth of 0, an
// amount of 0 and one equal to the tooth's thickness, a negative display step (the sections
// are drawn along the approach either way) and a spur gear compute.
TEST_F(RefusedInputs, TheEdgesOfTheRangesCompute) {
    const std::pair<const RefusalProcess*, std::pair<const char*, double>> cases[] = {
        {&kRadialR, {"D24", 1.0}}, {&kRadialL, {"C25", 0.0}}, {&kAxialL, {"C21", 0.0}},
        {&kAxialR, {"E19", 1.4747999}},  // just inside the tooth's 1.4748 mm at d 64
        {&kRadialL, {"J36", -1.0}},
        // The flank rows ending on the face; the approach starting just above it.
        {&kRadialL, {"C22", 0.0}}, {&kRadialR, {"D19", 0.001}},
        // The taper ball tilted either way keeps to its space.
        {&kRadialR, {"D16", 5.0}}, {&kRadialL, {"C16", -5.0}},
    };
    for (const auto& [process, input] : cases) {
        SCOPED_TRACE(input.first);
        const char* sheetName = process == &kRadialR || process == &kRadialL ? "wsChamferX" : "wsChamferZ";
        put(sheetName, input.first, input.second);
        run(*process);
        EXPECT_TRUE(prompts().empty());
        EXPECT_EQ(toText(cell("wsNcProgram", process->out.doneCell)), "済");
    }
}

}  // namespace
}  // namespace hxk::test
