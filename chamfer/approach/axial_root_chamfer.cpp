// AxialRootChamferModule.
//
// The pass: the left part blends, station by station, the left start station (turned
// with the station angle) into the root point (x0, y0) (turned so that it arrives at the
// left end angle), the depth running from the left start depth to the root depth; between
// rows nL and nL + 1 the pass moves at the radius y0 from the left end angle to the
// negated right one; the right part is the mirror image of the same blend towards the
// right start station. y0 is the root radius less the chamfer amount at the root, plus
// the contact half-chord of the inclined tip at the root depth.
#include "chamfer/approach/axial_root_chamfer.h"

#include <cmath>

#include "chamfer/approach/axial_flank_chamfer.h"
#include "chamfer/approach/module_state.h"
#include "platform/host/application.h"
#include "platform/value/arith.h"
#include "platform/value/convert.h"
#include "platform/value/elementary.h"
#include "shell/document_registry.h"
#include "shell/program_constants.h"
#include "shell/restoring_guard.h"
#include "shell/startup.h"
#include "tools/tool_support.h"

namespace hxk::approach::axial_root {

namespace {
AxialRootChamferModuleState& state() { return rt::moduleState<AxialRootChamferModuleState>(); }

constexpr axial::AxialBlocks kRootBlocks{6, 4, 13, 7, 8, 3, 4};
const std::string kRootFlank = "root";
// What the tip cell must hold where the tip reached below the root chamfer.
constexpr const char* kBelowRootChamfer = "歯底円の内側へ歯底の面取量（wsChamferZ D26）より深く届かない値";

struct Point {
    double x, y;
};
// The point turned by phi degrees.
Point turnDeg(Point p, double phi) {
    double r = phi * PI / 180.0;
    return {p.x * vbCos(r) - p.y * vbSin(r), p.x * vbSin(r) + p.y * vbCos(r)};
}

void setRow(Array& a, std::int32_t i, double theta, double x, double y, double z) {
    a.set({i, 0}, Variant(theta));
    a.set({i, 1}, Variant(x));
    a.set({i, 2}, Variant(y));
    a.set({i, 3}, Variant(z));
}

// The start diameter typed as the rounded base diameter passes.
void nudge(double& start, double db) {
    if (approach::belowBaseWithinAllowance(start, db)) start += approach::kBaseDiameterAllowance;
}

void clearRoot() {
    approach::withdrawProcessDoneMark(kSteps, kRootFlank);
    axial::clearResults(kRootBlocks, false);
    approach::clearProcessDoneMark(kSteps, kRootFlank);
    shell::application()->setScreenUpdating(true);
    axial::reselectProcessSheet();
}
}  // namespace

const ChamferStepBinding kSteps{"H7", "H7", false, shell::kWsChamferZ, ToolBlockKind::CutterTip, 32, 0, 0.0, true};

void markProcessDone(Variant& flank) { approach::markProcessDone(kSteps, flankText(flank)); }
void clearProcessDoneMark(Variant& flank) { approach::clearProcessDoneMark(kSteps, flankText(flank)); }
void readGearData() { approach::readGearData(kSteps, state().steps); }
void readCutterTipData(std::int16_t& toolColumn) { approach::readCutterTipData(kSteps, state().steps, toolColumn); }
Variant rotatePathToGearFrame(Array& path) { return approach::rotatePathToGearFrame(path); }

void computeAxialRootChamfer() {
    AxialRootChamferModuleState& s = state();
    s.steps.abort = 0;
    std::int16_t toolColumn = 4;
    approach::readGearData(kSteps, s.steps);
    checkAxialRootInputs(toolColumn);
    if (s.steps.abort == -1) return;
    approach::readCutterTipData(kSteps, s.steps, toolColumn);
    if (s.steps.abort == -1) return;
    Variant points = buildAxialRootPath();
    if (s.steps.abort == -1) return;
    Array table = axial::toNcAxes(points.arrayValue(), s.axialRootAxisSet, s.axialRootTilt, cutterTipOf(s.steps));
    Variant gearPath = approach::rotatePathToGearFrame(table);
    Variant circles = axial::contactCircleSeries(table, s.axialRootTilt, cutterTipOf(s.steps));

    shell::RestoringGuard guard;
    guard.screenUpdatingOff();
    clearRoot();
    axial::writeResults(kRootBlocks, table, gearPath.arrayValue(), circles.arrayValue(), s.axialRootTilt);
    approach::markProcessDone(kSteps, kRootFlank);
    axial::reselectProcessSheet();
    guard.screenUpdatingOn();
}

void clearAxialRootResults() { clearRoot(); }

void checkAxialRootInputs(std::int16_t& toolColumn) {
    AxialRootChamferModuleState& s = state();
    host::Worksheet& sheet = sheetOf(shell::kWsChamferZ);
    NumberCells number(s.steps, sheet);
    s.axialRootTilt = number(16, toolColumn, "工具傾き角");
    s.axialRootAxisSet = textAt(sheet, 17, toolColumn);
    s.axialRootAmountLeft = number("C26", "面取量");
    s.axialRootDepthLeft = number("C27", "接触深さ");
    s.axialRootStartDiameterLeft = number("C28", "歯底側面取加工開始径");
    s.axialRootAmountCentre = number("D26", "面取量");
    s.axialRootDepthCentre = number("D27", "接触深さ");
    s.axialRootAmountRight = number("E26", "面取量");
    s.axialRootDepthRight = number("E27", "接触深さ");
    s.axialRootStartDiameterRight = number("E28", "歯底側面取加工開始径");
    s.axialRootPitch = number("D29", "プログラム座標ピッチ");
    s.axialRootEndAngleLeft = number("C30", "加工終了角度");
    s.axialRootEndAngleRight = number("E30", "加工開始角度");
    if (!number.held()) return;
    const geometry::InvoluteGear& gear = gearOf(s.steps);
    if (!gearExists(s.steps, gear)) return;
    // Without the gear's root diameter the root point would lie on the gear axis.
    if (!(s.steps.rootDiameter > 0)) {
        refuseInput(s.steps, "歯底径が有りません。歯車諸元の入力を確認して下さい");
        return;
    }
    const double db = gear.BaseDiameter();
    bool belowBaseCircle = false;
    struct Side {
        double& start;
        const char* belowBase;
        const char* aboveOutside;
    };
    Side sides[] = {
        {s.axialRootStartDiameterLeft, "左歯面の歯底側面取加工開始径は基礎円径より大きな値を入力してください。",
         "左歯面の歯底側面取加工開始径は外径より小さな値を入力してください。"},
        {s.axialRootStartDiameterRight, "右歯面の歯底側面取加工開始径は基礎円径より大きな値を入力してください。",
         "右歯面の歯底側面取加工開始径は外径より小さな値を入力してください。"},
    };
    for (Side& side : sides) {
        nudge(side.start, db);
        if (db > side.start) {
            // Told alone; the lone stop line follows once both flanks are looked at.
            tools::showCheckMessage(side.belowBase);
            belowBaseCircle = true;
        }
        if (side.start > s.steps.outsideDiameter) {
            refuseInput(s.steps, side.aboveOutside);
            return;
        }
    }
    if (s.axialRootTilt != 0 && s.axialRootAxisSet != "C-Y-(X)") {
        refuseInput(s.steps, "工具を傾けた場合のNC制御軸は、「C-Y-(X)」 を選択してください。");
        return;
    }
    if (!axial::isKnownAxisSet(s.axialRootAxisSet)) {
        refuseInput(s.steps, "NC制御軸は、「C-X」、「C-Y-(X)」、「X-Y」 のいずれかを選択してください。");
        return;
    }
    if (belowBaseCircle) {
        tools::showCheckMessage(kStopComputing);
        s.steps.abort = -1;
        return;
    }
    // At the root the chamfer goes into the rim: past the root radius the root point would
    // lie beyond the gear axis.
    if (amountFitsTooth(s.steps, sheet, 26, 3, s.axialRootAmountLeft, gear, s.axialRootStartDiameterLeft) &&
        amountFitsTooth(s.steps, sheet, 26, 5, s.axialRootAmountRight, gear, s.axialRootStartDiameterRight) &&
        inputHolds(s.steps, sheet, 26, 4,
                   s.axialRootAmountCentre >= 0 && s.axialRootAmountCentre < s.steps.rootDiameter / 2.0, "面取量",
                   " 0 以上、歯底径の半分より小さな値"))
        // The pitch divides the angles the pass turns through into its steps.
        inputHolds(s.steps, sheet, 29, 4, s.axialRootPitch > 0, "プログラム座標ピッチ", kAboveZero);
}

Variant buildAxialRootPath() {
    AxialRootChamferModuleState& s = state();
    const geometry::InvoluteGear& gear = gearOf(s.steps);
    const tools::CutterTip& tip = cutterTipOf(s.steps);
    const double rb = gear.BaseDiameter() / 2.0;
    double p = 90.0 - s.axialRootTilt;
    const double wL = toDouble(tip.tipContactRadius(p, s.axialRootDepthLeft));
    const double wR = toDouble(tip.tipContactRadius(p, s.axialRootDepthRight));
    const Point root{0.0, s.steps.rootDiameter / 2.0 - s.axialRootAmountCentre +
                              toDouble(tip.contactHalfChord(p, s.axialRootDepthCentre))};
    const double LL = axial::tangentLength(s.axialRootStartDiameterLeft, rb);
    const double thetaL = axial::stationAngle(gear, LL, rb);
    const Point PL{LL + wL - s.axialRootAmountLeft, rb};
    const double zL = s.axialRootDepthLeft;
    const double LR = axial::tangentLength(s.axialRootStartDiameterRight, rb);
    const double thetaR = axial::stationAngle(gear, LR, rb);
    const Point PR{LR + wR - s.axialRootAmountRight, rb};
    const double zR = s.axialRootDepthRight;
    const double endL = s.axialRootEndAngleLeft, endR = s.axialRootEndAngleRight, zC = s.axialRootDepthCentre;

    // Counted before they become Integers, so that too fine a pitch meets the limit.
    const double stepsL = vbInt(divide(rb * vbTan((thetaL - endL) * PI / 180.0), s.axialRootPitch));
    const double stepsR = vbInt(divide(rb * vbTan((thetaR - endR) * PI / 180.0), s.axialRootPitch));
    // An end angle beyond its start station would count its part backwards.
    if (stepsL < 0 || stepsR < 0) {
        refuseInput(s.steps, "歯底側の終了角度が加工開始位置の角度を超えています。終了角度を見直して下さい");
        return axial::stoppedPath();
    }
    if (stepsL + stepsR > 200) {
        refuseInput(s.steps, "座標数が200を超えました。プログラム座標ピッチを見直して下さい");
        return axial::stoppedPath();
    }
    // Each part runs from its start station to the root point in its steps: a part shorter
    // than one pitch has none to run in.
    if (!inputHolds(s.steps, sheetOf(shell::kWsChamferZ), 29, 4, stepsL >= 1 && stepsR >= 1, "プログラム座標ピッチ",
                    " 0 より大きく、歯底側の左右各部分の長さ以下の値"))
        return axial::stoppedPath();
    const std::int32_t nL = toInteger(Variant(stepsL)), nR = toInteger(Variant(stepsR));
    Array points = Array::dynamic(VarType::Double, {{0, nL + nR + 1}, {0, 3}});
    for (std::int32_t i = 0; i <= nL; ++i) {
        double theta = thetaL + divide((endL - thetaL) * i, nL);
        Point A = turnDeg(PL, thetaL - theta), B = turnDeg(root, endL - theta);
        setRow(points, i, theta, A.x + divide((B.x - A.x) * i, nL), A.y + divide((B.y - A.y) * i, nL),
               -zL - divide((zC - zL) * i, nL));
    }
    for (std::int32_t i = 0; i <= nR; ++i) {
        double theta = -endR - divide((thetaR - endR) * i, nR);
        Point A = turnDeg({-PR.x, PR.y}, -(thetaR + theta)), B = turnDeg({-root.x, root.y}, -endR - theta);
        setRow(points, nL + 1 + i, theta, B.x + divide((A.x - B.x) * i, nR), B.y + divide((A.y - B.y) * i, nR),
               -zC - divide((zR - zC) * i, nR));
    }
    if (!axial::touchesAtEveryStation(s.steps, p, points)) return axial::stoppedPath();
    // The pass chamfers the root as deep as its amount there; the left part works the left
    // flank's side, the right part the right one's, each clear of the other flank.
    const ToothSpace space(gear, s.steps.outsideDiameter, s.steps.rootDiameter - 2.0 * s.axialRootAmountCentre,
                           textAt(sheetOf(shell::kWsChamferZ), "C3"), false);
    if (!axial::cutterKeepsToSpace(s.steps, p, points, space, nL + 1, 4, kBelowRootChamfer))
        return axial::stoppedPath();
    return Variant(std::move(points));
}

Variant transformAxialRootPathToNcAxes(Variant& points) {
    AxialRootChamferModuleState& s = state();
    return Variant(axial::toNcAxes(points.arrayValue(), s.axialRootAxisSet, s.axialRootTilt, cutterTipOf(s.steps)));
}

Variant buildRootContactCircleSeries(Variant& table) {
    AxialRootChamferModuleState& s = state();
    return axial::contactCircleSeries(table.arrayValue(), s.axialRootTilt, cutterTipOf(s.steps));
}

void writeAxialRootResults(Variant& table, Variant& gearPath, Variant& series) {
    axial::writeResults(kRootBlocks, table.arrayValue(), gearPath.arrayValue(), series.arrayValue(),
                        state().axialRootTilt);
}

}  // namespace hxk::approach::axial_root
