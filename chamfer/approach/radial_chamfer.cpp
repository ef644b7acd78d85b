// RadialChamferModule: the radial-approach flank chamfer, its results and its charts.
//
// Flank rows. For the pressure angle u of a flank point (u from the start radius's to a
// little beyond the outside diameter's, in steps of the pitch), the involute point lies
// t = rb tan u along the base tangent from its touching point, at the polar angle
// beta_s / 2 + inv u from the tooth-space centre line (beta_s the space width on the base
// circle). The tool centre lies on the flank normal, which is that base tangent, e = R -
// depth beyond the flank point, so that the tool circle of radius R cuts the depth into
// the flank: at r = sqrt((t + e)^2 + rb^2) and polar angle beta_s / 2 + inv u + u - phi
// with phi = atan((t + e) / rb), the pressure angle of the tool centre. C turns the tool
// centre into the machine frame: (X, Y) is the centre turned by -C.
//
// Approach rows keep the tool centre on the circle through the first flank row while C
// runs from its approach start to its flank start; one row per whole degree between them.
#include "chamfer/approach/radial_chamfer.h"

#include <cmath>
#include <utility>
#include <vector>

#include "chamfer/approach/module_state.h"
#include "chamfer/approach/space_fit.h"
#include "geometry/gear_functions.h"
#include "geometry/involute.h"
#include "platform/host/application.h"
#include "platform/host/chart.h"
#include "platform/host/controls.h"
#include "platform/host/range.h"
#include "platform/host/worksheet.h"
#include "platform/host/worksheet_function.h"
#include "platform/value/arith.h"
#include "platform/value/convert.h"
#include "platform/value/elementary.h"
#include "shell/document_registry.h"
#include "shell/program_constants.h"
#include "shell/restoring_guard.h"
#include "shell/startup.h"
#include "tools/tool_support.h"

namespace hxk::approach::radial {

namespace {

RadialChamferModuleState& state() { return rt::moduleState<RadialChamferModuleState>(); }

// Entries of a chart series' work array: x in the first row, y in the second.
constexpr std::int32_t kWorkEntries = 100001;
// Arc divisions of the end-mill outlines.
constexpr double kOutlineArcDivisions = 30;

struct Point {
    double x, y;
};
Point turnDeg(double x, double y, double degrees) {
    double g = degrees * PI / 180.0;
    return {x * vbCos(g) - y * vbSin(g), x * vbSin(g) + y * vbCos(g)};
}

// A chart series collected entry by entry (x, y, or an empty entry between polylines),
// then cut after its last point and turned into rows (1 To m, 1 To 2) by the host. At most
// kWorkEntries entries; they are kept only as far as they are filled, since a series
// rarely needs more than a few thousand. An entry beyond them raises subscript out of
// range, or, for a series whose size an input chooses, is dropped and full() answers true
// so that the input is refused.
class SeriesWork {
public:
    enum class WhenFull { Raise, Stop };
    explicit SeriesWork(WhenFull whenFull = WhenFull::Raise) : whenFull_(whenFull) {}
    void point(double x, double y) {
        if (!room()) return;
        x_.emplace_back(x);
        y_.emplace_back(y);
    }
    void gap() {
        if (!room()) return;
        x_.emplace_back();
        y_.emplace_back();
    }
    bool full() const { return full_; }
    std::int32_t entries() const { return next(); }
    // Rows of the entries up to the last point (the trailing gap dropped).
    Array rows() {
        const std::int32_t n = next();
        Array work = Array::dynamic(VarType::Variant, {{0, 1}, {0, n > 0 ? n - 1 : 0}});
        for (std::int32_t i = 0; i < n; ++i) {
            work.ref({0, i}) = std::move(x_[static_cast<std::size_t>(i)]);
            work.ref({1, i}) = std::move(y_[static_cast<std::size_t>(i)]);
        }
        work.redim({{0, 1}, {0, n - 2}}, true);
        return shell::application()->WorksheetFunction()->Transpose(Variant(std::move(work))).arrayValue();
    }

private:
    std::int32_t next() const { return static_cast<std::int32_t>(x_.size()); }
    bool room() {
        if (next() < kWorkEntries) return true;
        if (whenFull_ == WhenFull::Raise) raise(kErrSubscript);
        full_ = true;
        return false;
    }
    WhenFull whenFull_;
    bool full_ = false;
    std::vector<Variant> x_, y_;
};

// The one-row form of a section series that found no contour: (0 To 0, 0 To 1) of 999999.
Array noSection() {
    Array a = Array::dynamic(VarType::Variant, {{0, 0}, {0, 1}});
    a.set({0, 0}, Variant(tools::kNoContact));
    a.set({0, 1}, Variant(tools::kNoContact));
    return a;
}

// Appends the contour of the cutter tip at the level, moved to (X, Y) and turned by C.
// Answers whether the plane cuts the tip.
bool appendSection(SeriesWork& work, const tools::CutterTip& tip, double tilt, double level, double C, double X,
                   double Y) {
    double depth = level;  // the contour negates the variable it is given
    Variant contour = tip.cutterTipContour(tilt, depth);
    const Array& c = contour.arrayValue();
    if (c.ubound(1) < 2) return false;
    for (std::int32_t i = c.lbound(1); i <= c.ubound(1); ++i) {
        Point p = turnDeg(toDouble(c(i, 0)) + X, toDouble(c(i, 1)) + Y, C);
        work.point(p.x, p.y);
    }
    work.gap();
    return true;
}

Array sectionsOrNone(SeriesWork& work) { return work.entries() >= 4 ? work.rows() : noSection(); }

// The flank's columns and series on the three sheets.
struct FlankLayout {
    std::int32_t path, circles, atPoints, atSteps, viewAtPoints, viewAtSteps, approachSilhouettes,
        chamferSilhouettes, table;
    std::int32_t pathSeries, circleSeries, atPointsSeries, atStepsSeries;  // "グラフ 1" on wsChamferX
    std::int32_t viewAtPointsSeries, viewAtStepsSeries;                    // "グラフ 2" on wsChamferX
    std::int32_t chamferSilhouetteSeries, approachSilhouetteSeries, tableSeries;  // wsChamferXCoords
    const char* tiltCell;
};
constexpr FlankLayout kLeft{2, 17, 22, 31, 26, 35, 50, 52, 2, 11, 12, 9, 10, 9, 10, 5, 6, 7, "B5"};
constexpr FlankLayout kRight{9, 19, 24, 33, 28, 37, 54, 56, 6, 15, 16, 13, 14, 11, 12, 8, 9, 10, "F5"};
// The outline blocks, shared by both flanks.
constexpr std::int32_t kOutlineColumn = 59, kTiltedOutlineColumn = 61, kOutlineAboutTipColumn = 63;

const FlankLayout& layoutOf(const std::string& flank) {
    if (flank == "L") return kLeft;
    if (flank == "R") return kRight;
    raise(kErrInvalidCall);
}

// The sheets of the radial approach with their three charts, unprotected through the guard.
struct XSheets {
    host::Worksheet& process = sheetOf(shell::kWsChamferX);
    host::Worksheet& data = sheetOf(shell::kWsChamferXData);
    host::Worksheet& coords = sheetOf(shell::kWsChamferXCoords);
    Ref<host::Chart> coordsChart = chartNamed(coords, "グラフ 1");
    Ref<host::Chart> chart1 = chartNamed(process, "グラフ 1");
    Ref<host::Chart> chart2 = chartNamed(process, "グラフ 2");
    explicit XSheets(shell::RestoringGuard& guard) {
        for (host::Worksheet* s : {&process, &data, &coords}) guard.unprotect(*s);
    }
    void protect(shell::RestoringGuard& guard) {
        for (host::Worksheet* s : {&process, &data, &coords}) guard.protect(*s);
    }
};

// Writes an array into columns from row top to top + its upper bound of rows (+ extra).
void writeBlock(host::Worksheet& sheet, std::int32_t top, std::int32_t column, const Array& a, std::int32_t extra) {
    const std::int32_t u = a.ubound(1), columns = a.ubound(2) - a.lbound(2) + 1;
    block(sheet, top, column, top + u + extra, column + columns - 1)->setValue(Variant(a));
}

void clearColumns(host::Worksheet& sheet, std::int32_t top, std::int32_t column, std::int32_t count) {
    block(sheet, top, column, kLastClearedRow, column + count - 1)->ClearContents();
}

bool isFlag(const std::string& text) { return text == "あり" || text == "なし"; }

}  // namespace

const ChamferStepBinding kSteps{"H9", "H10", true, shell::kWsChamferX, ToolBlockKind::EndMillWithTip, 29,
                                shell::kWsChamferXData, 0.0, false};

void markProcessDone(Variant& flank) { approach::markProcessDone(kSteps, flankText(flank)); }
void clearProcessDoneMark(Variant& flank) { approach::clearProcessDoneMark(kSteps, flankText(flank)); }
void readGearData() { approach::readGearData(kSteps, state().steps); }
void readCutterTipData(std::int16_t& toolColumn) { approach::readCutterTipData(kSteps, state().steps, toolColumn); }
void checkEndMillShape(double& tipRadius, double& tipWidth, double& taperAngle, double& edgeLength,
                       double& holderLevel, double& shoulderAngle, double& shankDiameter, double& holderDiameter) {
    approach::checkEndMillShape(state().steps, tipRadius, tipWidth, taperAngle, edgeLength, holderLevel,
                                shoulderAngle, shankDiameter, holderDiameter);
}
void rotateProfilePoints(std::int16_t& sourceColumn, std::int16_t& targetColumn, double& angle) {
    approach::rotateProfilePoints(kSteps, sourceColumn, targetColumn, angle);
}

namespace {
// After the tool is read. The tool circle of radius R reaches the cut depth into the flank
// with its centre on the flank normal, R - depth outside the flank: a negative depth leaves
// it clear of the flank, one beyond R puts its centre inside the tooth. The depth runs
// linearly between its two cells, so the two ends bound every row.
bool cutDepthsHold(RadialChamferModuleState& s, std::int16_t column) {
    host::Worksheet& sheet = sheetOf(shell::kWsChamferX);
    for (auto [row, depth] : {std::pair{25, s.radialDepthAtStart}, std::pair{24, s.radialDepthAtEnd}})
        if (!inputHolds(s.steps, sheet, row, column, depth >= 0 && depth <= s.radialTipRadius, "切込み量",
                        " 0 以上、刃先R以下の値"))
            return false;
    return true;
}

// The end mill's cells before its shape is judged: each holds a number, and the lengths that
// must be positive are.
bool endMillCellsHold(RadialChamferModuleState& s, std::int16_t column) {
    host::Worksheet& sheet = sheetOf(shell::kWsChamferX);
    double R, w, a, L, sh, D, H, Dh;
    return readEndMillBlock(s.steps, sheet, kSteps.toolBlockRow, column, R, w, a, L, sh, D, H, Dh) &&
           endMillExists(s.steps, sheet, kSteps.toolBlockRow, column, R, L, H, D, Dh, true);
}

// Before the end mill's shape is judged, so that a tip too large for the space is named by
// its cell whatever else its outline does not agree with: at every row of the path the
// tool's sections in the planes from the face down, about its axis at (X, Y) turned by C,
// keep to the space of the flank (the right one, before a left path is mirrored). A tip
// whose width or edge length the shape check refuses is left to it.
bool toolFitsSpace(RadialChamferModuleState& s, std::int16_t column) {
    host::Worksheet& sheet = sheetOf(shell::kWsChamferX);
    const std::int32_t r = kSteps.toolBlockRow + 2;
    const double R = numberAt(sheet, r, column), w = numberAt(sheet, r + 1, column);
    tools::CutterTip tip;
    tip.setTipRadius(R);
    tip.setTipWidth(w);
    tip.setTipAngle(numberAt(sheet, r + 2, column));
    tip.setEdgeLength(numberAt(sheet, r + 3, column));
    if (w != 0 && w < tip.fullRadiusTipWidth()) return true;
    if (R - R * vbSin(tip.TipAngleRad()) > tip.EdgeLength()) return true;
    // The path is the right flank's; the left flank's is its mirror image.
    const ToothSpace space(gearOf(s.steps), s.steps.outsideDiameter, gearSheetRootDiameter(), textAt(sheet, "C3"),
                           column == 3);
    const Array& a = s.radialPathPoints;
    std::vector<CutterStation> stations;
    for (std::int32_t i = a.lbound(1); i <= a.ubound(1); ++i)
        stations.push_back({toDouble(a(i, 4)), toDouble(a(i, 5)), toDouble(a(i, 3)) * PI / 180.0, -toDouble(a(i, 6)), 1});
    return tipKeepsToSpace(s.steps, sheet, r, column, space, tip, s.radialToolTilt, stations, kAboveRootCircle);
}
}  // namespace

void computeRadialChamfer(Variant& flankValue, std::int16_t& sectionMode, double& sectionPosition) {
    const std::string flank = flankText(flankValue);
    RadialChamferModuleState& s = state();
    s.steps.abort = 0;
    std::int16_t flankColumn = flank == "L" ? 3 : flank == "R" ? 4 : 0;
    approach::readGearData(kSteps, s.steps);
    checkRadialChamferInputs(flankColumn);
    if (s.steps.abort == -1) return;
    if (!endMillCellsHold(s, flankColumn) || !cutDepthsHold(s, flankColumn)) return;
    buildRadialChamferPoints();
    if (s.steps.abort == -1) return;
    if (!toolFitsSpace(s, flankColumn)) return;
    approach::readCutterTipData(kSteps, s.steps, flankColumn);
    if (s.steps.abort == -1) return;
    if (flank == "L") mirrorLeftFlankPoints();
    buildRadialToolCircles();
    buildRadialTipSections(sectionPosition);
    if (s.steps.abort == -1) return;
    buildRadialCoordTable();

    shell::RestoringGuard guard;
    guard.screenUpdatingOff();
    clearRadialChamferResults(flankValue, sectionMode);
    drawRadialChamferCharts(flankValue, sectionMode);
    guard.screenUpdatingOn();
    // A section view redraws views only: the done mark stays what the full result made it.
    if (sectionMode == 0) approach::markProcessDone(kSteps, flank);
    sheetOf(shell::kWsChamferX).Select();
}

void drawRadialChamferSection() {
    shell::RestoringGuard guard;
    guard.screenUpdatingOff();
    host::Worksheet& input = sheetOf(shell::kWsGearInput);
    host::Worksheet& process = sheetOf(shell::kWsChamferX);
    // Every way out leaves screen updating on and wsChamferX in front, as the normal end.
    auto leave = [&]() {
        guard.screenUpdatingOn();
        process.Select();
    };
    // The profile copies turn by the gear's lead: the gear is judged by the gear sheet's
    // rules before any of them is written.
    if (!hxk::input::numbersHold(hxk::input::kGearCells, kStopComputing)) {
        leave();
        return;
    }
    double z = numberAt(input, "C5"), mn = numberAt(input, "C6"), beta = numberAt(input, "C8");
    if (!hxk::input::gearHolds(z, mn, numberAt(input, "C7"), beta, kStopComputing)) {
        leave();
        return;
    }
    const std::string hand = toText(process.Range("C3")->Value());
    // A new request: the section depth is judged whatever the last one left.
    ChamferStepState& steps = state().steps;
    steps.abort = 0;
    NumberCells number(steps, process);
    double w = number("R4", "断面位置");
    if (!number.held()) {
        leave();
        return;
    }
    if (w < 0) {
        tools::showCheckMessage("軸座標の値がプラスです。 ", kStopComputing);
        process.Range("R4")->setValue(Variant(0.0));
        leave();
        return;
    }
    const double lead = toDouble(geometry::helixLead(z, mn, beta));
    double turn = lead == 0 ? 0.0 : 2.0 * PI * w / lead;
    if (hand == "RH") turn = -turn;
    for (std::int16_t source : {22, 24, 26}) {
        std::int16_t target = static_cast<std::int16_t>(source + 18);
        approach::rotateProfilePoints(kSteps, source, target, turn);
    }
    if (toText(process.Range("C15")->Value()) == "なし" && toText(process.Range("D15")->Value()) == "なし") {
        tools::showCheckMessage("加工（あり、なし）をどちらかの歯面で 'あり' を選択してください。", kStopComputing);
        leave();
        return;
    }
    std::int16_t sectionMode = -1;
    double position = -w;
    for (const char* flank : {"L", "R"}) {
        if (!toBool(process.Controls(std::string("OptionButton_") + flank)->Value())) continue;
        Variant f{std::string(flank)};
        computeRadialChamfer(f, sectionMode, position);
    }
    leave();
}

namespace {
// Z is the axial coordinate of the tool with the end face at 0 and the gear below it. The
// approach rows turn C on the circle through the first chamfer point while they go down
// from the first approach row to the first flank row: they start in the air above the face
// and above every flank row, and the flank rows end at the face or below it, where there is
// a flank to chamfer.
bool approachStaysAboveFace(RadialChamferModuleState& s, host::Worksheet& sheet, std::int16_t c) {
    const double ZA = s.radialApproachStartZ;
    return inputHolds(s.steps, sheet, 19, c, ZA > 0, "アプローチ開始Z座標", " 0（端面）より大きな値") &&
           inputHolds(s.steps, sheet, 19, c, ZA > s.radialFlankStartZ && ZA > s.radialFlankEndZ,
                      "アプローチ開始Z座標", "加工開始Z座標と加工終了Z座標より大きな値") &&
           inputHolds(s.steps, sheet, 22, c, s.radialFlankEndZ <= 0, "加工終了Z座標", " 0（端面）以下の値");
}
}  // namespace

void checkRadialChamferInputs(std::int16_t& flankColumn) {
    RadialChamferModuleState& s = state();
    host::Worksheet& sheet = sheetOf(shell::kWsChamferX);
    const std::int16_t c = flankColumn;
    NumberCells number(s.steps, sheet);
    s.radialFlankColumn = c;
    s.radialToolTilt = number(16, c, "工具傾き角");
    s.radialPitch = number(17, c, "プログラム座標ピッチ") * PI / 180.0;
    s.radialStartRadius = number(18, c, "歯元加工開始径") / 2.0;
    s.radialApproachStartZ = number(19, c, "アプローチ開始Z座標");
    s.radialApproachOffset = number(20, c, "アプローチ開始X方向ずれ量");
    s.radialApproachStartC = -number(21, c, "アプローチ開始C角度");
    s.radialFlankEndZ = number(22, c, "加工終了Z座標");
    s.radialFlankStartZ = number(23, c, "加工開始Z座標");
    s.radialDepthAtEnd = number(24, c, "切込み量");
    s.radialDepthAtStart = number(25, c, "切込み量");
    s.radialFlankEndC = -number(26, c, "加工終了C角度");
    s.radialFlankStartC = -number(27, c, "加工開始C角度");
    s.radialTipRadius = number(31, c, "刃先R");
    s.radialApproachZStep = number("J36", "ｱﾌﾟﾛｰﾁ表示Z座標分割量");
    if (!number.held()) return;
    const geometry::InvoluteGear& gear = gearOf(s.steps);
    if (!gearExists(s.steps, gear)) return;
    const double db = gear.BaseDiameter();
    const double d = 2.0 * s.radialStartRadius;
    // A start diameter typed as the rounded base diameter passes.
    if (belowBaseWithinAllowance(d, db)) s.radialStartRadius += kBaseDiameterAllowance / 2.0;
    if (s.radialStartRadius < db / 2.0)
        refuseInput(s.steps, "歯元加工開始径は基礎円径より大きな値を入力してください。");
    else if (s.radialStartRadius > s.steps.outsideDiameter / 2.0)
        refuseInput(s.steps, "歯元加工開始径は外径より小さな値を入力してください。");
    // The flank rows lie one pitch of pressure angle apart, the drawn tip sections one
    // display step apart along the approach (either way along it).
    else if (inputHolds(s.steps, sheet, 17, c, s.radialPitch > 0, "プログラム座標ピッチ", kAboveZero) &&
             inputHolds(s.steps, sheet, 36, 10, s.radialApproachZStep != 0, "ｱﾌﾟﾛｰﾁ表示Z座標分割量", " 0 以外の値"))
        approachStaysAboveFace(s, sheet, c);
}

void buildRadialChamferPoints() {
    RadialChamferModuleState& s = state();
    const geometry::InvoluteGear& gear = gearOf(s.steps);
    const double rb = gear.BaseDiameter() / 2.0, r0 = s.radialStartRadius, ra = s.steps.outsideDiameter / 2.0;
    const double p = s.radialPitch, R = s.radialTipRadius, halfSpace = gear.baseHalfToothAngle() / 2.0;
    const double uS = geometry::arcCos(divide(rb, r0)), uE = geometry::arcCos(divide(rb, ra));
    // Counted before they become Longs, so that too fine a pitch meets the limit.
    const double flankSteps = vbInt(divide(uE - uS, p)) + 1;
    const double approachRows = std::fmax(vbFix(std::fabs(s.radialApproachStartC - s.radialFlankStartC)), 1.0);
    if (approachRows + flankSteps > 200) {
        refuseInput(s.steps, "座標数が200を超えました。\r\n「プログラム座標ピッチ」 と 「ｱﾌﾟﾛｰﾁ表示Z座標分割量」 を見直して下さい。");
        return;
    }
    // The last flank row lies a pitch or less past the outside diameter; at a pressure angle
    // of 90 degrees or more it lies on no involute.
    host::Worksheet& sheet = sheetOf(shell::kWsChamferX);
    if (!inputHolds(s.steps, sheet, 17, s.radialFlankColumn, uS + flankSteps * p < PI / 2.0, "プログラム座標ピッチ",
                    " 0 より大きく、最後の点の圧力角が 90 度より小さくなる値"))
        return;
    const std::int32_t nF = toLong(Variant(flankSteps)), nA = toLong(Variant(approachRows));
    s.radialFlankCount = nF;
    s.radialApproachCount = nA;
    Array& a = s.radialPathPoints;
    a = Array::dynamic(VarType::Double, {{0, nA + nF}, {0, 6}});
    auto setRow = [&](std::int32_t row, double phiDeg, double x, double y, double C, double Z) {
        Point m = turnDeg(x, y, -C);
        const double values[7] = {phiDeg, x, y, C, m.x, m.y, Z};
        for (std::int32_t j = 0; j <= 6; ++j) a.set({row, j}, Variant(values[j]));
    };
    const double D1 = s.radialDepthAtStart, D2 = s.radialDepthAtEnd;
    const double C1 = s.radialFlankStartC, C2 = s.radialFlankEndC;
    const double Z1 = s.radialFlankStartZ, Z2 = s.radialFlankEndZ;
    for (std::int32_t k = 0; k <= nF; ++k) {
        double u = uS + k * p;
        double t = rb * vbTan(u);
        double e = R - (D1 + divide(k * (D2 - D1), nF));
        double r = sqr((t + e) * (t + e) + rb * rb);
        double phi = vbAtn(divide(t + e, rb));
        double theta = halfSpace + geometry::involute(u) + u - phi;
        double C = (C1 + divide(k * (C2 - C1), nF)) - phi * 180.0 / PI;
        setRow(nA + k, phi * 180.0 / PI, r * vbSin(theta), r * vbCos(theta), C, Z1 + divide(k * (Z2 - Z1), nF));
    }
    const double phi0 = toDouble(a(nA, 0)), x0 = toDouble(a(nA, 1)), y0 = toDouble(a(nA, 2));
    const double rho = sqr(x0 * x0 + y0 * y0);
    const double A = s.radialApproachOffset, CA = s.radialApproachStartC, ZA = s.radialApproachStartZ;
    // The approach rows run on the circle through the first chamfer point, from the offset
    // in x back to the point: the first of them must lie on it too.
    if (!inputHolds(s.steps, sheet, 20, s.radialFlankColumn, std::fabs(x0 + A) <= rho, "アプローチ開始X方向ずれ量",
                    "開始点が1点目の面取り点を通る円の上にとれる値"))
        return;
    for (std::int32_t i = 0; i < nA; ++i) {
        double x = x0 + A - divide(i * A, nA);
        double y = sqr(rho * rho - x * x);
        setRow(i, phi0, x, y, (CA - phi0) + divide(i * (C1 - CA), nA), ZA + divide(i * (Z1 - ZA), nA));
    }
}

void mirrorLeftFlankPoints() {
    Array& a = state().radialPathPoints;
    const Array copy = a;
    for (std::int32_t i = copy.lbound(1); i <= copy.ubound(1); ++i)
        for (std::int32_t j : {1, 3, 4}) a.set({i, j}, Variant(-toDouble(copy(i, j))));
}

void buildRadialToolCircles() {
    RadialChamferModuleState& s = state();
    const Array& a = s.radialPathPoints;
    const std::int32_t nA = s.radialApproachCount, nF = s.radialFlankCount;
    const double R = s.radialTipRadius;
    Array circles = Array::dynamic(VarType::Variant, {{0, 38 * (nF + 1) - 2}, {0, 1}});
    std::int32_t row = 0;
    for (std::int32_t k = 0; k <= nF; ++k) {
        double x = toDouble(a(nA + k, 1)), y = toDouble(a(nA + k, 2));
        for (std::int32_t j = 0; j <= 36; ++j) {
            double g = j * 10.0 * PI / 180.0;
            circles.set({row, 0}, Variant(x + R * vbCos(g)));
            circles.set({row, 1}, Variant(y + R * vbSin(g)));
            ++row;
        }
        ++row;  // one empty pair between circles
    }
    s.radialToolCircles = std::move(circles);
}

void buildRadialTipSections(double& sectionPosition) {
    RadialChamferModuleState& s = state();
    const Array& a = s.radialPathPoints;
    const tools::CutterTip& tip = cutterTipOf(s.steps);
    const std::int32_t nA = s.radialApproachCount, nF = s.radialFlankCount;
    const double T = s.radialToolTilt;
    auto col = [&](std::int32_t row, std::int32_t j) { return toDouble(a(row, j)); };

    SeriesWork atPoints;
    for (std::int32_t k = nA; k <= nA + nF; ++k)
        appendSection(atPoints, tip, T, sectionPosition - col(k, 6), col(k, 3), col(k, 4), col(k, 5));
    s.radialSectionAtPoints = sectionsOrNone(atPoints);

    SeriesWork atSteps(SeriesWork::WhenFull::Stop);
    const double ZA = s.radialApproachStartZ, Z1 = s.radialFlankStartZ, step = std::fabs(s.radialApproachZStep);
    const double q = divide(std::fabs(ZA - Z1), step);
    const double whole = vbInt(q);
    // No more levels than the work array could take a section of, nor more sections than it takes.
    auto stepsFit = [&](bool fits) {
        return inputHolds(s.steps, sheetOf(shell::kWsChamferX), 36, 10, fits, "ｱﾌﾟﾛｰﾁ表示Z座標分割量",
                          "アプローチ開始Z座標から加工開始Z座標までの断面がグラフの系列に収まる値");
    };
    if (!stepsFit(whole < kWorkEntries)) return;
    const std::int32_t levels = static_cast<std::int32_t>(q > whole ? whole + 1 : whole);
    const double towards = Z1 >= ZA ? 1.0 : -1.0;
    for (std::int32_t j = 0; j < levels && !atSteps.full(); ++j) {
        const double h = ZA + towards * step * j;
        for (std::int32_t seg = 0; seg < nA; ++seg) {
            double za = col(seg, 6), zb = col(seg + 1, 6);
            if (h < std::fmin(za, zb) || h > std::fmax(za, zb)) continue;
            double f = divide(h - za, zb - za);
            auto at = [&](std::int32_t c) { return col(seg, c) + f * (col(seg + 1, c) - col(seg, c)); };
            appendSection(atSteps, tip, T, sectionPosition - h, at(3), at(4), at(5));
            break;
        }
    }
    if (!stepsFit(!atSteps.full())) return;
    s.radialSectionAtSteps = sectionsOrNone(atSteps);
}

void buildRadialToolOutlines() {
    RadialChamferModuleState& s = state();
    tools::ToolShape& tool = toolShapeOf(s.steps);
    double divisions = kOutlineArcDivisions, tilt = s.radialToolTilt, none = 0.0;
    std::int16_t noTurn = 0;
    s.radialToolOutline = tool.toolOutline(divisions).arrayValue();
    // Tilted by the tool tilt, not stretched for a helix.
    s.radialToolOutlineTilted = tool.toolOutlineTilted(divisions, noTurn, tilt, none).arrayValue();
    s.radialToolOutlineAboutTip = tool.toolOutlineAboutTipCentre(divisions, noTurn, tilt).arrayValue();
}

void buildRadialCoordTable() {
    buildRadialToolOutlines();
    RadialChamferModuleState& s = state();
    const Array& a = s.radialPathPoints;
    const std::int32_t last = a.ubound(1), nA = s.radialApproachCount;
    Array table = Array::dynamic(VarType::Double, {{0, last}, {0, 3}});
    for (std::int32_t i = 0; i <= last; ++i)
        for (std::int32_t j = 0; j <= 3; ++j) table.set({i, j}, a(i, 3 + j));
    s.radialCoordTable = std::move(table);
    const Array& outline = s.radialToolOutlineAboutTip;
    auto silhouettes = [&](std::int32_t from, std::int32_t to) {
        SeriesWork work;
        for (std::int32_t i = from; i <= to; ++i) {
            double X = toDouble(a(i, 4)), Y = toDouble(a(i, 5));
            for (std::int32_t j = 1; j <= outline.ubound(1); ++j)
                work.point(X + toDouble(outline(j, 1)), Y + toDouble(outline(j, 2)));
            work.gap();
        }
        return work.rows();
    };
    s.radialApproachSilhouettes = silhouettes(0, nA - 1);
    s.radialChamferSilhouettes = silhouettes(nA, last);
}

Variant pickFlankPatternValue(Variant& firstFlag, Variant& secondFlag, double& firstValue, double& secondValue) {
    const std::string a = toText(firstFlag), b = toText(secondFlag);
    if (!isFlag(a) || !isFlag(b)) return Variant(0.0);
    if (a == "あり" && b == "あり") return Variant(firstValue >= secondValue ? firstValue : secondValue);
    if (a == "あり") return Variant(firstValue);
    if (b == "あり") return Variant(secondValue);
    return Variant(1.0);
}

void clearRadialChamferResults(Variant& flankValue, std::int16_t& sectionMode) {
    const std::string flank = flankText(flankValue);
    const FlankLayout& f = layoutOf(flank);
    if (sectionMode == 0) approach::withdrawProcessDoneMark(kSteps, flank);
    shell::RestoringGuard guard;
    guard.screenUpdatingOff();
    XSheets x(guard);
    if (sectionMode == 0) {
        clearColumns(x.data, 7, f.path, 7);
        clearColumns(x.data, 7, f.circles, 2);
        clearColumns(x.data, 7, f.atPoints, 2);
        clearColumns(x.data, 7, f.atSteps, 2);
        clearColumns(x.data, 7, f.approachSilhouettes, 4);
        clearColumns(x.data, 7, kOutlineColumn, 6);
        link(*x.chart1, f.pathSeries, x.data, 7, 10, f.path + 1);
        link(*x.chart1, f.circleSeries, x.data, 7, 10, f.circles);
        link(*x.chart1, f.atPointsSeries, x.data, 7, 10, f.atPoints);
        link(*x.chart1, f.atStepsSeries, x.data, 7, 10, f.atSteps);
        link(*x.coordsChart, f.approachSilhouetteSeries, x.data, 7, 10, f.approachSilhouettes);
        link(*x.coordsChart, f.chamferSilhouetteSeries, x.data, 7, 10, f.chamferSilhouettes);
    }
    clearColumns(x.data, 7, f.viewAtPoints, 2);
    clearColumns(x.data, 7, f.viewAtSteps, 2);
    link(*x.chart2, f.viewAtPointsSeries, x.data, 7, 10, f.viewAtPoints);
    link(*x.chart2, f.viewAtStepsSeries, x.data, 7, 10, f.viewAtSteps);
    if (sectionMode == 0) {
        clearColumns(x.coords, 8, f.table, 4);
        x.coords.Range(f.tiltCell)->ClearContents();
        link(*x.coordsChart, f.tableSeries, x.coords, 8, 10, f.table + 1);
    }
    x.protect(guard);
    // The section view leaves the mark of the full result alone.
    if (sectionMode == 0) approach::clearProcessDoneMark(kSteps, flank);
    guard.screenUpdatingOn();
    x.process.Select();
}

void drawRadialChamferCharts(Variant& flankValue, std::int16_t& sectionMode) {
    const FlankLayout& f = layoutOf(flankText(flankValue));
    RadialChamferModuleState& s = state();
    shell::RestoringGuard guard;
    guard.screenUpdatingOff();
    XSheets x(guard);
    // Each block from row 7 to 7 + its upper bound; its series three rows further.
    auto draw = [&](host::Chart* chart, std::int32_t series, std::int32_t column, const Array& a, std::int32_t xColumn) {
        writeBlock(x.data, 7, column, a, 0);
        if (chart) link(*chart, series, x.data, 7, a.ubound(1) + 10, xColumn);
    };
    if (sectionMode == 0) {
        draw(x.chart1.get(), f.pathSeries, f.path, s.radialPathPoints, f.path + 1);
        draw(x.chart1.get(), f.circleSeries, f.circles, s.radialToolCircles, f.circles);
        draw(x.chart1.get(), f.atPointsSeries, f.atPoints, s.radialSectionAtPoints, f.atPoints);
        draw(x.chart1.get(), f.atStepsSeries, f.atSteps, s.radialSectionAtSteps, f.atSteps);
        draw(nullptr, 0, kOutlineColumn, s.radialToolOutline, 0);
        draw(nullptr, 0, kTiltedOutlineColumn, s.radialToolOutlineTilted, 0);
        draw(nullptr, 0, kOutlineAboutTipColumn, s.radialToolOutlineAboutTip, 0);
        // The silhouettes fill rows 7 to 6 + their upper bound exactly.
        for (auto [series, column, a] : {std::tuple{f.approachSilhouetteSeries, f.approachSilhouettes,
                                                    &s.radialApproachSilhouettes},
                                         std::tuple{f.chamferSilhouetteSeries, f.chamferSilhouettes,
                                                    &s.radialChamferSilhouettes}}) {
            writeBlock(x.data, 7, column, *a, -1);
            link(*x.coordsChart, series, x.data, 7, a->ubound(1) + 10, column);
        }
        writeBlock(x.coords, 8, f.table, s.radialCoordTable, 0);
        x.coords.Range(f.tiltCell)->setValue(Variant(s.radialToolTilt));
        link(*x.coordsChart, f.tableSeries, x.coords, 8, s.radialCoordTable.ubound(1) + 10, f.table + 1);
    } else if (sectionMode == -1) {
        draw(x.chart2.get(), f.viewAtPointsSeries, f.viewAtPoints, s.radialSectionAtPoints, f.viewAtPoints);
        draw(x.chart2.get(), f.viewAtStepsSeries, f.viewAtSteps, s.radialSectionAtSteps, f.viewAtSteps);
    }
    x.protect(guard);
    guard.screenUpdatingOn();
    x.process.Select();
}

}  // namespace hxk::approach::radial
