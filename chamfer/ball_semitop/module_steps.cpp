// The chamfer modules' common steps as the ball end-mill and semi-top modules take them.
#include "chamfer/ball_semitop/module_steps.h"

#include <cmath>

#include "chamfer/ball_semitop/ball_support.h"
#include "platform/host/application.h"
#include "platform/value/arith.h"
#include "platform/value/convert.h"
#include "shell/document_registry.h"
#include "shell/program_constants.h"
#include "shell/startup.h"

namespace hxk::ball_semitop {

namespace {
const char* doneCell(DoneCells cells, const std::string& flank) {
    if (flank == "L") return cells.left;
    if (flank == "R") return cells.right;
    return nullptr;
}

// Any flank other than "L" or "R" gets a null cell from doneCell, so nothing is written, but the
// sheet still goes through Unprotect and Protect and ends up protected.
void writeDoneCell(DoneCells cells, const std::string& flank, const char* text) {
    host::Worksheet& program = sheetOf(shell::kWsNcProgram);
    program.Unprotect();
    if (const char* cell = doneCell(cells, flank)) program.Range(cell)->setValue(Variant(text));
    program.Protect();
}

// An edge-top width that equals the shank diameter but for the rounding of PI.
constexpr double kShankWidthTolerance = 1e-9;
}  // namespace

void markProcessDone(DoneCells cells, const std::string& flank) { writeDoneCell(cells, flank, "済"); }

void clearProcessDoneMark(DoneCells cells, const std::string& flank) {
    Ref<host::Application> app = shell::application();
    app->setScreenUpdating(false);
    app->setEnableEvents(false);
    writeDoneCell(cells, flank, "");
    app->setScreenUpdating(true);
    app->setEnableEvents(true);
}

// Cell C11 is not read. C10 is taken as a plain number whichever thickness method C9 names, and
// C13 goes to the caller because it is not set on the gear.
Ref<geometry::InvoluteGear> readGearData(double& outsideDiameter) {
    host::Worksheet& input = sheetOf(shell::kWsGearInput);
    Ref<geometry::InvoluteGear> gear = makeObject<geometry::InvoluteGear>();
    gear->setTeethCount(cellNumber(input, "C5"));
    gear->setNormalModule(cellNumber(input, "C6"));
    gear->setNormalPressureAngle(cellNumber(input, "C7"));
    gear->setHelixAngle(cellNumber(input, "C8"));
    gear->setThicknessMethod(Variant(cellText(input, "C9")));
    gear->setInputValue(cellNumber(input, "C10"));
    gear->setBallDiameter(cellNumber(input, "C12"));
    outsideDiameter = cellNumber(input, "C13");
    return gear;
}

// The sheet's row order differs from the argument order of checkEndMillShape: the first two rows
// hold H and Dh, and R, w, a, L, s and D follow from b + 2 on.
void readToolData(std::int32_t sheetCode, std::int32_t b, std::int16_t column, ToolSlot slot) {
    host::Worksheet& sheet = sheetOf(sheetCode);
    const double R = cellNumber(sheet, b + 2, column);
    const double w = cellNumber(sheet, b + 3, column);
    const double a = cellNumber(sheet, b + 4, column);
    const double L = cellNumber(sheet, b + 5, column);
    const double s = cellNumber(sheet, b + 6, column);
    const double D = cellNumber(sheet, b + 7, column);
    const double H = cellNumber(sheet, b, column);
    const double Dh = cellNumber(sheet, b + 1, column);
    checkEndMillShape(R, w, a, L, H, s, D, Dh, slot);
}

// Runs the checks in order and stops at the first failure, so slot.tool keeps its former tool
// unless every check passes. A pass does not clear abortFlag; a caller that reuses the slot has to
// reset it beforehand.
void checkEndMillShape(double R, double w, double a, double L, double H, double s, double D, double Dh,
                       ToolSlot slot) {
    const double aR = a * PI / 180.0;
    const double sR = s * PI / 180.0;
    // Tip width at which the two corner radii merge into one arc, measured where the taper lines
    // meet the end plane. For R = 0.5 and a = 0 it is 2 * 0.5 * tan(45°) = 1.
    const double fullWidth = 2.0 * R * vbTan((90.0 * PI / 180.0 - aR) / 2.0);
    // Width at the top of the cutting edge: the taper adds L * tan(a) on each side. w = 0 stands
    // for a full-radius tip, so the computed width replaces it.
    const double E = (w == 0 ? fullWidth : w) + 2.0 * L * vbTan(aR);
    auto fail = [&](const char* first, const char* second) {
        showStop(first, second);
        slot.abortFlag = -1;
    };
    // With no shoulder angle there is no cone to bridge a step between edge and shank, so the two
    // widths must agree within the tolerance.
    if (s == 0 && std::fabs(D - E) > kShankWidthTolerance)
        return fail("肩角（ash）が 0 のため形状が成立しません。", "描画を中止します。");
    if (w != 0 && w - fullWidth < 0) return fail("刃先径が刃先フルR時より小さいです。", "描画を中止します。");
    // The tip arc touches the taper line at the height R - R * sin(a), which the cutting edge must
    // reach: R = 2 and a = 30 need L of at least 1.
    if (R - R * vbSin(aR) > L) return fail("刃長が刃先Rに対して小さすぎます。", "描画を中止します。");
    // Height where the shoulder cone reaches the shank diameter. D = 10, E = 6, s = 45 and L = 12
    // give 12 + 2 / 1 = 14; s = 0 is taken apart because its tangent would be a zero divisor.
    const double S = s == 0 ? L : L + divide((D - E) / 2.0, vbTan(sR));
    // Only a warning: the tool is still built. L > S arises when the shank is narrower than the
    // edge top, S > H when the shoulder ends above the holder level.
    if (L > S || S > H)
        showStop("工具の刃丈方向に形状不整合の可能性が有ります",
                 "描画は継続しますが、工具形状に問題が有れば、工具入力値を訂正してください。");
    if (D > Dh) return fail("ホルダ径がシャンク径より小さいです。", "工具入力値を訂正してください。");
    auto tool = std::make_shared<tools::ToolShape>();
    tool->setToolType(Variant("endmil"));
    tool->setTaperAngle(a);
    tool->setTipRadius(R);
    tool->setTipWidth(w);
    tool->setShankDiameter(D);
    tool->setEdgeLength(L);
    tool->setShoulderEndLength(S);
    tool->setBodyEndLength(H);
    tool->setOutlineEndLength(H);
    tool->setOutlineRightX1(Dh / 2.0);
    tool->setOutlineRightX2(Dh / 2.0);
    tool->setOutlineRightX3(Dh / 2.0);
    tool->setOutlineLeftX1(-Dh / 2.0);
    tool->setOutlineLeftX2(-Dh / 2.0);
    tool->setOutlineLeftX3(-Dh / 2.0);
    slot.tool = std::move(tool);
}

void rotateProfilePoints(std::int32_t dataSheetCode, std::int16_t source, std::int16_t target, double angle) {
    host::Worksheet& profile = sheetOf(shell::kWsProfileData);
    host::Worksheet& data = sheetOf(dataSheetCode);
    const std::int32_t last = profile.Cells(profile.Rows()->Count(), source)->End(host::kXlUp)->Row();
    // n is the last index, not a count: data down to row 10 give n = 6 and seven rows, while a
    // last row of 3 gives -1.
    const std::int32_t n = last - 4;
    // Clearing comes before the early return, so points of an earlier run do not remain when the
    // profile is empty.
    clearColumns(data, 7, target, target + 1);
    if (n < 0) return;  // no profile rows: the target pair stays empty
    Array P = Array::dynamic(VarType::Variant, {{0, n}, {0, 1}});
    for (std::int32_t i = 0; i <= n; ++i) {
        const Variant x = profile.Cells(4 + i, source)->Value();
        const Variant y = profile.Cells(4 + i, source + 1)->Value();
        // A row with a blank x stays unset in P instead of being closed up, so the later points
        // keep their row offsets.
        if (toText(x).empty()) continue;
        const double xv = toDouble(x);
        const double yv = toDouble(y);
        P.ref({i, 0}) = Variant(xv * vbCos(angle) - yv * vbSin(angle));
        P.ref({i, 1}) = Variant(xv * vbSin(angle) + yv * vbCos(angle));
    }
    writeTable(data, 7, target, P);
}

Array rotatePathToGearFrame(const Array& path) {
    const std::int32_t n = path.ubound(1);
    // pathTable takes a row count, hence n + 1 for the upper bound n. A row with C = 90, x = 10, y
    // = 0 becomes (0, 10).
    Array Q = pathTable(n + 1, 2);
    for (std::int32_t i = 0; i <= n; ++i) {
        const double c = at(path, i, 0) * PI / 180.0;
        const double x = at(path, i, 1);
        const double y = at(path, i, 2);
        put(Q, i, 0, x * vbCos(c) - y * vbSin(c));
        put(Q, i, 1, x * vbSin(c) + y * vbCos(c));
    }
    return Q;
}

}  // namespace hxk::ball_semitop
