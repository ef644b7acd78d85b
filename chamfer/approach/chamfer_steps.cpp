// The chamfer modules' common steps, once for every module.
//
// The full-radius tip width of a tip of radius R whose flanks lean by a from the axis is
// 2 R tan((90 deg - a) / 2): the tip circle touches both flank lines, and each touching
// point lies (90 deg - a) / 2 from the tip face as seen from the circle's centre. An end
// mill's cutting edge of length L opens from that width (or the entered tip width) to
// E = width + 2 L tan a at its top.
#include "chamfer/approach/chamfer_steps.h"

#include <cmath>

#include "geometry/angles.h"
#include "platform/host/application.h"
#include "platform/host/chart.h"
#include "platform/host/range.h"
#include "platform/host/worksheet.h"
#include "platform/value/arith.h"
#include "platform/value/convert.h"
#include "platform/value/elementary.h"
#include "shell/document_registry.h"
#include "shell/restoring_guard.h"
#include "shell/sheet_utilities.h"
#include "shell/startup.h"
#include "tools/tool_support.h"

namespace hxk::approach {

using geometry::radians;

namespace {

// The done cell of the flank, or null when the flank chooses none.
const char* doneCell(const ChamferStepBinding& b, const std::string& flank) {
    // The flank text is not even looked at here, so the "root" that the axial root module passes
    // still reaches its one cell, H7.
    if (!b.flankChoosesCell) return b.leftDoneCell;
    if (flank == "L") return b.leftDoneCell;
    if (flank == "R") return b.rightDoneCell;
    // The comparison is exact: a lower-case "l" or an empty text also ends here, and writeDoneCell
    // then writes no mark.
    return nullptr;
}

// The guard belongs to the caller, so the event and screen switches the caller has already made
// through it stay in force during this write.
void writeDoneCell(shell::RestoringGuard& guard, const ChamferStepBinding& b, const std::string& flank,
                   const char* text) {
    host::Worksheet& program = sheetOf(shell::kWsNcProgram);
    guard.unprotect(program);
    // Only the write depends on the flank; the sheet is unprotected and protected again even when
    // no cell is chosen.
    if (const char* address = doneCell(b, flank)) program.Range(address)->setValue(Variant(std::string(text)));
    guard.protect(program);
}

// aR is in radians. With R = 2 and no lean the width is 4 tan 45° = 4, the full tip diameter; with
// a lean of 30° it shrinks to 4 tan 30° = 2.309.
double fullRadiusWidth(double R, double aR) { return 2.0 * R * vbTan((radians(90.0) - aR) / 2.0); }

// For refusals whose second line is not the fixed one of refuseInput. It only shows the text and
// sets the flag; the calling check has to return by itself.
void refuse(ChamferStepState& s, const char* first, const char* second) {
    tools::showCheckMessage(first, second);
    s.abort = -1;
}

}  // namespace

std::string flankText(const Variant& flank) { return toText(flank); }

host::Worksheet& sheetOf(std::int32_t code) { return shell::document<host::Worksheet>(code); }

double numberAt(host::Worksheet& sheet, std::int32_t row, std::int32_t column) {
    return toDouble(sheet.Cells(row, column)->Value());
}

double numberAt(host::Worksheet& sheet, const char* address) { return toDouble(sheet.Range(address)->Value()); }

std::string textAt(host::Worksheet& sheet, std::int32_t row, std::int32_t column) {
    return toText(sheet.Cells(row, column)->Value());
}

std::string textAt(host::Worksheet& sheet, const char* address) { return toText(sheet.Range(address)->Value()); }

Ref<host::Range> block(host::Worksheet& sheet, std::int32_t top, std::int32_t left, std::int32_t bottom,
                       std::int32_t right) {
    return sheet.Range(sheet.Cells(top, left), sheet.Cells(bottom, right));
}

void link(host::Chart& chart, std::int32_t n, host::Worksheet& sheet, std::int32_t top, std::int32_t bottom,
          std::int32_t xColumn) {
    Ref<host::Series> series = chart.FullSeriesCollection(n);
    series->setXValues(Variant(ObjectRef(block(sheet, top, xColumn, bottom, xColumn).get())));
    series->setValues(Variant(ObjectRef(block(sheet, top, xColumn + 1, bottom, xColumn + 1).get())));
}

Ref<host::Chart> chartNamed(host::Worksheet& sheet, const char* name) {
    return sheet.ChartObjects(Variant(std::string(name)))->Chart();
}

// The reference is borrowed from the state. readGearData puts another gear object there, so take
// the reference anew after each read.
geometry::InvoluteGear& gearOf(ChamferStepState& s) {
    if (!s.gear) raise(kErrObjectNotSet);
    return *s.gear;
}

// The state is the only owner of the tip: when readCutterTipData accepts a new one, the old one is
// destroyed and references taken earlier dangle.
tools::CutterTip& cutterTipOf(ChamferStepState& s) {
    if (!s.cutterTip) raise(kErrObjectNotSet);
    return *s.cutterTip;
}

tools::ToolShape& toolShapeOf(ChamferStepState& s) {
    if (!s.toolShape) raise(kErrObjectNotSet);
    return *s.toolShape;
}

void refuseInput(ChamferStepState& s, const std::string& first) {
    tools::showCheckMessage(first, kStopComputing);
    s.abort = -1;
}

// The caller has already evaluated the test. A pass leaves the abort flag untouched, so it cannot
// hide an earlier refusal.
bool inputHolds(ChamferStepState& s, host::Worksheet& sheet, std::int32_t row, std::int32_t column, bool holds,
                const char* field, const std::string& phrase) {
    if (input::cellHolds(sheet, row, column, holds, field, phrase, kStopComputing)) return true;
    s.abort = -1;
    return false;
}

double NumberCells::operator()(std::int32_t row, std::int32_t column, const char* field) {
    Variant v = sheet_.Cells(row, column)->Value();
    const bool number = input::holdsNumber(v);
    // The limit itself still passes: 99999.999 and -99999.999 are accepted, 100000 is refused.
    // With the GearSheet bound the size is not tested at all.
    if (number && (bound_ == Bound::GearSheet || std::fabs(toDouble(v)) <= kLargestProcessNumber))
        return toDouble(v);
    // A flag set by an earlier step silences this message too, so the user sees one refusal per
    // computation, not one per cell.
    if (s_.abort != -1)
        inputHolds(s_, sheet_, row, column, false, field,
                   number ? "NCプログラムに書ける範囲（±99999.999）の値" : "数値");
    s_.abort = -1;
    // Kept apart from the abort flag, which may already be set by another step such as
    // readGearData; held() speaks only for the cells this reader has read.
    held_ = false;
    // The 0 only lets the caller go on reading its remaining cells. It must not enter a
    // computation before held() has been tested.
    return 0;
}

// The address is resolved to row and column so that both forms share one test and one way of
// naming the cell in a refusal.
double NumberCells::operator()(const char* address, const char* field) {
    Ref<host::Range> cell = sheet_.Range(address);
    return (*this)(cell->Row(), cell->Column(), field);
}

bool gearExists(ChamferStepState& s, const geometry::InvoluteGear& gear) {
    if (s.gearRefused) return false;
    if (input::gearHolds(gear.TeethCount(), gear.NormalModule(), gear.NormalPressureAngle(), gear.HelixAngle(),
                         kStopComputing))
        return true;
    s.abort = -1;
    return false;
}

bool amountFitsTooth(ChamferStepState& s, host::Worksheet& sheet, std::int32_t row, std::int32_t column,
                     double amount, const geometry::InvoluteGear& gear, double d) {
    // Measured along the base tangent the chamfer runs into the tooth; wider than the
    // tooth it would cut through to the other flank.
    const double thickness = toDouble(gear.toothThicknessAngle(d));
    return inputHolds(s, sheet, row, column, amount >= 0 && amount <= thickness, "面取量",
                      " 0 以上、その径の歯厚以下の値");
}

// The chain stops at the first failing row, so only one message appears. Tip width, taper and
// shoulder angle (b+3, b+4, b+6) are not judged here; they only make sense together and are left
// to checkEndMillShape.
bool endMillExists(ChamferStepState& s, host::Worksheet& sheet, std::int32_t b, std::int32_t column, double R,
                   double L, double H, double D, double Dh, bool tipIsCircle) {
    return inputHolds(s, sheet, b, column, H > 0, "ホルダ位置", kAboveZero) &&
           inputHolds(s, sheet, b + 1, column, Dh > 0, "ホルダ径", kAboveZero) &&
           inputHolds(s, sheet, b + 2, column, tipIsCircle ? R > 0 : R >= 0, "刃先R",
                      tipIsCircle ? kAboveZero : kNotBelowZero) &&
           inputHolds(s, sheet, b + 5, column, L > 0, "刃長", kAboveZero) &&
           inputHolds(s, sheet, b + 7, column, D > 0, "シャンク径", kAboveZero);
}

// Only the sheet protection is handled here; event handling and screen updating stay as the caller
// has set them.
void markProcessDone(const ChamferStepBinding& b, const std::string& flank) {
    shell::RestoringGuard guard;
    writeDoneCell(guard, b, flank, "済");
}

void clearProcessDoneMark(const ChamferStepBinding& b, const std::string& flank) {
    shell::RestoringGuard guard;
    guard.screenUpdatingOff();
    guard.eventsOff();
    writeDoneCell(guard, b, flank, "");
    guard.screenUpdatingOn();
    guard.eventsOn();
}

void withdrawProcessDoneMark(const ChamferStepBinding& b, const std::string& flank) {
    shell::RestoringGuard guard;
    guard.eventsOff();
    writeDoneCell(guard, b, flank, "");
}

Ref<geometry::InvoluteGear> newGearFromInput() {
    host::Worksheet& input = sheetOf(shell::kWsGearInput);
    Ref<geometry::InvoluteGear> gear = makeObject<geometry::InvoluteGear>();
    // These reads raise on a text that is no number, so readGearData checks the cells with
    // numbersHold before it calls this function.
    gear->setTeethCount(numberAt(input, "C5"));
    gear->setNormalModule(numberAt(input, "C6"));
    gear->setNormalPressureAngle(numberAt(input, "C7"));
    gear->setHelixAngle(numberAt(input, "C8"));
    return gear;
}

void readGearData(const ChamferStepBinding& b, ChamferStepState& s) {
    // The second group of cells is checked only when the first holds, which keeps it to one
    // refusal.
    s.gearRefused = !input::numbersHold(input::kGearCells, kStopComputing) ||
                    !input::numbersHold(input::kGearDataCells, kStopComputing);
    if (s.gearRefused) {
        // An empty gear replaces the previous one, so gearOf does not raise and no later step
        // computes with the old gear. The stored diameters keep their earlier values, so they must
        // not be used after a refusal.
        s.gear = makeObject<geometry::InvoluteGear>();
        s.abort = -1;
        return;
    }
    s.gear = newGearFromInput();
    host::Worksheet& input = sheetOf(shell::kWsGearInput);
    s.gear->setThicknessMethod(Variant(toText(input.Range("C9")->Value())));
    s.gear->setInputValue(numberAt(input, "C10"));
    s.gear->setBallDiameter(numberAt(input, "C12"));
    // Kept without the addend, because the outside diameter rule below judges what the user typed.
    // With C13 = 50 and an addend of 0.5, 50.5 is stored and 50 is checked.
    Variant outside = input.Range("C13")->Value();
    s.outsideDiameter = b.outsideDiameterAddend != 0 ? toDouble(add(outside, Variant(b.outsideDiameterAddend)))
                                                     : toDouble(outside);
    if (b.readsRootDiameter) s.rootDiameter = numberAt(input, "S11");
    // The gear sheet's own rules for the gear, its measure and its outside diameter: a gear
    // that the sheet's refresh refuses is not computed either. The root circle is the
    // hob's, which the computations do not read: the refresh holds the outside above it.
    const geometry::InvoluteGear& g = *s.gear;
    // Unlike the refusal above, this one leaves the filled gear in the state; gearRefused is what
    // makes gearExists turn it down without a second message.
    s.gearRefused =
        !input::gearHolds(g.TeethCount(), g.NormalModule(), g.NormalPressureAngle(), g.HelixAngle(),
                          kStopComputing) ||
        !input::measureHolds(g, 10, "切削時の歯厚", kStopComputing) ||
        !input::outsideDiameterHolds(g, toDouble(outside), 0, kStopComputing);
    if (s.gearRefused) s.abort = -1;
}

void readCutterTipData(const ChamferStepBinding& b, ChamferStepState& s, std::int16_t toolColumn) {
    host::Worksheet& sheet = sheetOf(b.processSheet);
    const std::int32_t r = b.toolBlockRow;
    if (b.toolKind == ToolBlockKind::CutterTip) {
        NumberCells number(s, sheet);
        double R = number(r, toolColumn, "刃先R"), w = number(r + 1, toolColumn, "刃先幅");
        double a = number(r + 2, toolColumn, "刃先角度"), L = number(r + 3, toolColumn, "刃長");
        if (!number.held()) return;
        if (!inputHolds(s, sheet, r, toolColumn, R >= 0, "刃先R", kNotBelowZero) ||
            !inputHolds(s, sheet, r + 3, toolColumn, L > 0, "刃長", kAboveZero))
            return;
        // A width of 0 stands for the full-radius tip and skips the test. With R = 1 and angle 0
        // the full width is 2: an entered 2 passes, 1.8 is refused.
        if (w != 0 && w - fullRadiusWidth(R, radians(a)) < 0) {
            refuse(s, "仮想刃先幅が刃先フル時より小さいです。", kStopDrawing);
            return;
        }
        auto tip = std::make_unique<tools::CutterTip>();
        tip->setTipRadius(R);
        tip->setTipWidth(w);
        tip->setTipAngle(a);
        tip->setEdgeLength(L);
        s.cutterTip = std::move(tip);
        return;
    }
    readToolData(b, s, toolColumn);
    // A plain end mill is finished here. The abort test also keeps the old cutter tip when
    // readToolData has refused the block.
    if (b.toolKind != ToolBlockKind::EndMillWithTip || s.abort == -1) return;
    // The tip rows of the end-mill block once more, as the tip the sections are cut from.
    auto tip = std::make_unique<tools::CutterTip>();
    // Plain numberAt is enough for these rows: readToolData has just read the same cells through
    // NumberCells, and a cell without a number would have returned above.
    tip->setTipRadius(numberAt(sheet, r + 2, toolColumn));
    tip->setTipWidth(numberAt(sheet, r + 3, toolColumn));
    tip->setTipAngle(numberAt(sheet, r + 4, toolColumn));
    tip->setEdgeLength(numberAt(sheet, r + 5, toolColumn));
    s.cutterTip = std::move(tip);
}

void readToolData(const ChamferStepBinding& b, ChamferStepState& s, std::int16_t toolColumn) {
    host::Worksheet& sheet = sheetOf(b.processSheet);
    const std::int32_t r = b.toolBlockRow;
    double R, w, a, L, sh, D, H, Dh;
    // Mind the order of the arguments: this call takes D before H, the two checks below take H
    // before D. All are doubles, so the compiler does not notice a swap.
    if (!readEndMillBlock(s, sheet, r, toolColumn, R, w, a, L, sh, D, H, Dh)) return;
    // The ball of the ball end-mill processes and the tool circle of the radial approach.
    if (!endMillExists(s, sheet, r, toolColumn, R, L, H, D, Dh, true)) return;
    checkEndMillShape(s, R, w, a, L, H, sh, D, Dh);
}

bool readEndMillBlock(ChamferStepState& s, host::Worksheet& sheet, std::int32_t b, std::int32_t column, double& R,
                      double& w, double& a, double& L, double& sh, double& D, double& H, double& Dh) {
    // Every output is assigned even when the result is false; a refused cell then leaves 0 in its
    // variable.
    NumberCells number(s, sheet);
    H = number(b, column, "ホルダ位置"), Dh = number(b + 1, column, "ホルダ径");
    R = number(b + 2, column, "刃先R"), w = number(b + 3, column, "刃先幅");
    a = number(b + 4, column, "テーパ角"), L = number(b + 5, column, "刃長");
    sh = number(b + 6, column, "肩角"), D = number(b + 7, column, "シャンク径");
    return number.held();
}

void checkEndMillShape(ChamferStepState& s, double R, double w, double a, double L, double H, double sh,
                       double D, double Dh) {
    const double aR = radians(a), sR = radians(sh);
    // E is the width at the top of the cutting edge. With R = 1, w = 0, a = 5° and L = 10 it is
    // 1.833 + 1.750 = 3.582.
    const double E = (w == 0 ? fullRadiusWidth(R, aR) : w) + 2.0 * L * vbTan(aR);
    // Without a shoulder the shank must continue the edge at the same width. This also keeps the
    // division by tan(sh) below away from an angle of 0.
    if (sh == 0 && std::fabs(D - E) >= kShankWidthTolerance) {
        refuse(s, "肩角（ash）が 0 のため形状が成立しません。", kStopDrawing);
        return;
    }
    if (w != 0 && w - fullRadiusWidth(R, aR) < 0) {
        refuse(s, "刃先径が刃先フルR時より小さいです。", kStopDrawing);
        return;
    }
    // R - R sin a is the height above the tip face at which the tip circle passes into the flank.
    // With R = 2 and a = 30° it is 1, so an edge shorter than 1 would end on the circle.
    if (R - R * vbSin(aR) > L) {
        refuse(s, "刃長が刃先Rに対して小さすぎます。", kStopDrawing);
        return;
    }
    // S is the level where the shoulder reaches the shank diameter. With L = 20, D = 10, E = 6 and
    // a shoulder of 45° it is 20 + 2 / 1 = 22.
    const double S = sh == 0 ? L : L + divide((D - E) / 2.0, vbTan(sR));
    // The levels must rise in the order edge end, shoulder end, holder; equal levels pass. With a
    // shoulder angle between 0° and 90°, a shank narrower than the edge top gives S below L and is
    // caught here.
    if (L > S || S > H) {
        refuse(s, "工具の刃丈方向に形状不整合の可能性が有ります",
               "描画は継続しますが、工具形状に問題が有れば、工具入力値を訂正してください。");
        return;
    }
    if (D > Dh) {
        refuse(s, "ホルダ径がシャンク径より小さいです。", "工具入力値を訂正してください。");
        return;
    }
    auto tool = std::make_unique<tools::ToolShape>();
    tool->setToolType(Variant(std::string("endmil")));
    tool->setTaperAngle(a);
    tool->setTipRadius(R);
    tool->setTipWidth(w);
    tool->setShankDiameter(D);
    tool->setEdgeLength(L);
    tool->setShoulderEndLength(S);
    tool->setBodyEndLength(H);
    tool->setOutlineEndLength(H);
    // The same half diameter at all three points makes the holder outline a straight cylinder: Dh
    // = 40 gives 20 on the right and -20 on the left.
    tool->setOutlineRightX1(Dh / 2.0);
    tool->setOutlineRightX2(Dh / 2.0);
    tool->setOutlineRightX3(Dh / 2.0);
    tool->setOutlineLeftX1(-Dh / 2.0);
    tool->setOutlineLeftX2(-Dh / 2.0);
    tool->setOutlineLeftX3(-Dh / 2.0);
    s.toolShape = std::move(tool);
}

void rotateProfilePoints(const ChamferStepBinding& b, std::int16_t sourceColumn, std::int16_t targetColumn,
                         double angle) {
    host::Worksheet& profile = sheetOf(shell::kWsProfileData);
    const std::int32_t lastRow = profile.Cells(profile.Rows()->Count(), sourceColumn)->End(host::kXlUp)->Row();
    // n is the last index, not the count: a last row of 10 gives n = 6 and seven points. A column
    // with nothing from row 4 down gives a negative n.
    const std::int32_t n = lastRow - 4;
    Array points = Array::dynamic(VarType::Variant, {{0, n < 0 ? 0 : n}, {0, 1}});
    for (std::int32_t i = 0; i <= n; ++i) {
        Variant x = profile.Cells(4 + i, sourceColumn)->Value();
        // A skipped row keeps its index, so a gap in the profile stays a gap in the target. The
        // array holds Variants for this reason; Doubles would write 0 there.
        if (x.isEmpty() || (x.isString() && x.stringValue().empty())) continue;
        double xv = toDouble(x), yv = numberAt(profile, 4 + i, sourceColumn + 1);
        points.set({i, 0}, Variant(xv * vbCos(angle) - yv * vbSin(angle)));
        points.set({i, 1}, Variant(xv * vbSin(angle) + yv * vbCos(angle)));
    }
    // The target is touched only after the whole profile has been read and turned, so a cell that
    // fails to convert raises while the old chart data is still in place.
    host::Worksheet& data = sheetOf(b.chartDataSheet);
    shell::RestoringGuard guard;
    guard.unprotect(data);
    // Clearing far beyond the new rows removes the tail that a longer earlier profile would leave.
    data.Range(data.Cells(7, targetColumn), data.Cells(kLastClearedRow, targetColumn + 1))->ClearContents();
    if (n >= 0)
        data.Range(data.Cells(7, targetColumn), data.Cells(n + 7, targetColumn + 1))->setValue(Variant(points));
    guard.protect(data);
}

Variant rotatePathToGearFrame(const Array& path) {
    const std::int32_t n = path.ubound(1);
    Array q = Array::dynamic(VarType::Double, {{0, n}, {0, 1}});
    for (std::int32_t i = 0; i <= n; ++i) {
        // Column 0 must hold degrees. A row with C = 90, X = 0, Y = 25 becomes (-25, 0); the
        // columns after Y are not carried over.
        double c = toDouble(path(i, 0)) * PI / 180.0;
        double x = toDouble(path(i, 1)), y = toDouble(path(i, 2));
        q.set({i, 0}, Variant(x * vbCos(c) - y * vbSin(c)));
        q.set({i, 1}, Variant(x * vbSin(c) + y * vbCos(c)));
    }
    return Variant(std::move(q));
}

// The sentence in `what` is joined directly to the cell's requirement, so it has to bring its own
// closing punctuation or space.
bool inputHolds(ChamferStepState& s, host::Worksheet& sheet, std::int32_t row, std::int32_t column, bool holds,
                const char* field, const std::string& phrase, const std::string& what) {
    if (holds) return true;
    refuseInput(s, what + shell::cellRequirement(sheet, row, column, field, phrase));
    return false;
}

bool belowBaseWithinAllowance(double d, double db) { return d - db >= -kBaseDiameterAllowance && d - db < 0; }

}  // namespace hxk::approach
