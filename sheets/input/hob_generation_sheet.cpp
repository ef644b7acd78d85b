// HobGenerationSheet: reading the gear and hob inputs, the refreshes of the gear input
// sheet and the hob generation drawing.
//
// The finished flanks (X:Y) leave the base circle at half the tooth-space angle on either
// side of the vertical axis, that angle being the space width on the base circle of the
// gear at its finished size: e = (PI - 4 xf cos(beta) tan(alpha_t)) / z - 2 inv(alpha_t),
// with xf the profile shift of the finished measure (C11), not of the cutting one (C10).
#include "sheets/input/hob_generation_sheet.h"

#include "geometry/gear_functions.h"
#include "geometry/involute_gear.h"
#include "platform/host/chart.h"
#include "platform/host/controls.h"
#include "platform/host/range.h"
#include "platform/host/worksheet.h"
#include "platform/value/convert.h"
#include "platform/value/errors.h"
#include "shell/document_registry.h"
#include "shell/program_constants.h"
#include "shell/restoring_guard.h"
#include "shell/sheet_utilities.h"
#include "sheets/input/gear_input_checks.h"
#include "sheets/input/input_cells.h"
#include "sheets/input/module_state.h"
#include "tools/hob_model.h"
#include "tools/tool_support.h"

namespace hxk::input {

namespace {

// The arc step of every hob outline, degrees.
constexpr double outlineStepDegrees = 5;
// The first row of every block on the data sheet, and the last column that the full
// refresh clears (AX).
constexpr std::int32_t kFirstRow = 4;
constexpr std::int32_t kLastClearedColumn = 50;
// The column width that shows a column pair again; 0 hides it.
constexpr double kShownWidth = 8.22;
// The series of the chart that the drawing binds: hob positions, envelope, finished flanks.
constexpr std::int32_t kHobSeries = 1;
constexpr std::int32_t kEnvelopeSeries = 2;
constexpr std::int32_t kFlankSeries = 7;
// A series range runs to the array's last row index + this, below the last point.
constexpr std::int32_t kSeriesRowsPastIndex = 10;

// The first column of each block (x; y is the next column).
enum Column : std::int32_t {
    kHobOutline = 2,        // B:C
    kPlacedOutline = 4,     // D:E
    kRollingPositions = 6,  // F:G
    kOutsideCircle = 8,     // H:I
    kPitchCircle = 10,      // J:K
    kBaseCircle = 12,       // L:M
    kRootCircle = 14,       // N:O
    kFormCircle = 16,       // P:Q
    kObdCircle1 = 18,       // R:S
    kObdCircle2 = 20,       // T:U
    kEnvelope = 22,         // V:W
    kFinishedFlanks = 24,   // X:Y
    kCentreLines = 26,      // Z:AA
    kBall = 28,             // AB:AC
    kBallSection = 30,      // AD:AE
    kBallContactCircle = 32,  // AF:AG
    kBallFlanks = 34,       // AH:AI
};

HobGenerationSheetState& state() { return rt::moduleState<HobGenerationSheetState>(); }
host::Worksheet& gearSheet() { return sheetOf(shell::kWsGearInput); }
host::Worksheet& dataSheet() { return sheetOf(shell::kWsProfileData); }


// The models as the last reads left them; object not set before the first read.
geometry::InvoluteGear& gear() {
    if (!state().currentGear) raise(kErrObjectNotSet, "no gear has been read");
    return *state().currentGear;
}
tools::HobModel& hob() {
    if (!state().currentHob) raise(kErrObjectNotSet, "no hob has been read");
    return *state().currentHob;
}

Ref<host::Range> columnRange(host::Worksheet& sheet, std::int32_t column, std::int32_t firstRow,
                             std::int32_t lastRow) {
    return sheet.Range(sheet.Cells(firstRow, column), sheet.Cells(lastRow, column));
}

// Writes a two-column point table in one assignment, its first row in row 4, over exactly
// as many rows as the array has (its rows may count from 0 or from 1). Answers the array's
// last row index, from which the series ranges are measured.
std::int32_t writeBlock(host::Worksheet& data, std::int32_t column, const Variant& points) {
    const Array& table = points.arrayValue();
    const std::int32_t first = table.lbound(1), last = table.ubound(1);
    data.Range(data.Cells(kFirstRow, column), data.Cells(kFirstRow + (last - first), column + 1))
        ->setValue(points);
    return last;
}

void writeCircle(host::Worksheet& data, std::int32_t column, double diameter) {
    writeBlock(data, column, gear().circlePoints(diameter));
}

// Binds series n to the column pair from row 4 to the array's last index + 10.
void bindSeries(host::Chart& chart, std::int32_t n, host::Worksheet& data, std::int32_t column,
                std::int32_t lastIndex) {
    const std::int32_t lastRow = lastIndex + kSeriesRowsPastIndex;
    Ref<host::Series> series = chart.FullSeriesCollection(n);
    series->setXValues(Variant(ObjectRef(columnRange(data, column, kFirstRow, lastRow))));
    series->setValues(Variant(ObjectRef(columnRange(data, column + 1, kFirstRow, lastRow))));
}

// Shows a circle pair with the points of the diameter, or hides it when the diameter is 0.
void drawCirclePair(host::Worksheet& data, const char* widthCells, std::int32_t column, double diameter) {
    if (diameter == 0) {
        data.Range(widthCells)->setColumnWidth(0);
        return;
    }
    data.Range(widthCells)->setColumnWidth(kShownWidth);
    writeCircle(data, column, diameter);
}

// The tooth-space angle on the base circle of the finished gear, degrees.
double finishedSpaceAngle(geometry::InvoluteGear& g, double finishedMeasure) {
    double z = g.TeethCount(), mn = g.NormalModule(), ball = g.BallDiameter();
    Variant kind = g.ThicknessMethod();
    double xf = toDouble(geometry::profileShiftFromInput(z, mn, g.NormalPressureAngle(), g.HelixAngle(),
                                                         finishedMeasure, ball, kind));
    double e = toDouble(geometry::baseThicknessAngle(z, g.NormalPressureAngle(), g.HelixAngle(), xf));
    return e * 180 / PI;
}

// The ball construction of an over-ball measure: the ball, its transverse section, the
// circle through its contact points and the flanks through them.
void drawBallConstruction(host::Worksheet& data, geometry::InvoluteGear& g, double outside) {
    double ball = g.BallDiameter();
    data.Range("AB3:AI3")->setColumnWidth(kShownWidth);
    writeBlock(data, kBall, g.toothProfilePointsA(ball));
    writeBlock(data, kBallSection, g.toothProfilePointsB(ball));
    writeCircle(data, kBallContactCircle, toDouble(g.ballContactDiameter(ball)));
    Variant ballValue(ball);
    double angle = toDouble(g.toothThicknessAngleB(ballValue));
    writeBlock(data, kBallFlanks, g.involuteFlankPoints(outside, angle));
}

// The number cells that only the gear sheet reads: the finished measure, the circles of
// S17 and S18 (gear side), and the hob block with the rolling step.
constexpr GearSheetCell kSheetGearCells[] = {{11, 3, "仕上げの歯厚"}, {17, 19, "表示円径"}, {18, 19, "表示円径"}};
constexpr GearSheetCell kHobCells[] = {
    {19, 3, "ホブ歯末のたけ"}, {20, 3, "ホブ歯厚"},      {21, 3, "ホブ全歯たけ"}, {22, 3, "ホブ歯先R"},
    {24, 3, "ホブ面取り高さ"}, {25, 3, "ホブ面取り角度"}, {27, 3, "プロチュ量"}, {28, 3, "プロチュ角度"},
    {29, 3, "プロチュ刃丈"},   {17, 3, "ホブ送り"},      {18, 3, "ホブ送り"},
};

// Every number cell that readGearInputs takes holds a number.
bool gearNumbersHold() {
    return numbersHold(kGearCells, kStopDrawing) && numbersHold(kGearDataCells, kStopDrawing) &&
           numbersHold(kSheetGearCells, kStopDrawing);
}

// The most generating positions on each side that the hob's rolled table counts.
constexpr double kMostPositions = 32767;

// The finished measure (C11) gives the gear teeth as the cutting one does: the finished
// flanks are drawn from it.
bool finishedMeasureHolds(geometry::InvoluteGear& g, double finished) {
    const double cutting = g.InputValue();
    g.setInputValue(finished);
    const bool holds = measureHolds(g, 11, "仕上げの歯厚", kStopDrawing);
    g.setInputValue(cutting);
    return holds;
}

// The inputs of the full refresh make a gear and its generation: every number cell a
// number, the gear by the rules that every computation applies, a rolling step of a part
// of the pitch above 0 that the hob's positions can be counted in, a hob that leaves the
// gear a root circle (the hob's tip line does not reach the gear's centre), and an outside
// diameter above the root and base circles and within the reach of the drawn flanks.
// Needs the models of the reads; reads no cell that the reads did not check.
// The hob's tooth has a size: an addendum and a tooth thickness above 0, a whole depth
// beyond the addendum (the rest of it is the tooth's dedendum, which cuts the gear's tip
// side), a tip radius and, where the protuberance is on, its amount not below 0. A sign the
// other way turns the tooth inside out and generates a profile of no hob.
bool hobCellsHold(host::Worksheet& sheet, tools::HobModel& h, const char* stop) {
    const bool protuberance = toText(h.ProtuberanceFlag()) == tools::kFlagWith;
    return cellHolds(sheet, 19, 3, h.Addendum() > 0, "ホブ歯末のたけ", kAboveZero, stop) &&
           cellHolds(sheet, 20, 3, h.ToothThickness() > 0, "ホブ歯厚", kAboveZero, stop) &&
           cellHolds(sheet, 21, 3, h.WholeDepth() > h.Addendum(), "ホブ全歯たけ", "ホブ歯末のたけ（C19）より大きな値", stop) &&
           cellHolds(sheet, 22, 3, h.TipRadius() >= 0, "ホブ歯先R", kNotBelowZero, stop) &&
           cellHolds(sheet, 27, 3, !protuberance || h.ProtuberanceAmount() >= 0, "プロチュ量", kNotBelowZero, stop);
}

bool generationInputsHold(host::Worksheet& sheet) {
    geometry::InvoluteGear& g = gear();
    tools::HobModel& h = hob();
    HobGenerationSheetState& st = state();
    const char* stop = kStopDrawing;
    const double numerator = st.rollStepNumerator, denominator = st.rollStepDenominator;
    if (!gearHolds(g.TeethCount(), g.NormalModule(), g.NormalPressureAngle(), g.HelixAngle(), stop) ||
        !measureHolds(g, 10, "切削時の歯厚", stop) || !finishedMeasureHolds(g, st.finishedMeasure) ||
        !cellHolds(sheet, 17, 3, numerator > 0, "ホブ送り", kAboveZero, stop) ||
        !cellHolds(sheet, 18, 3, denominator > 0, "ホブ送り", kAboveZero, stop) || !hobCellsHold(sheet, h, stop))
        return false;
    double z = g.TeethCount(), beta = g.HelixAngle(), shift = g.NormalProfileShift();
    const double root = h.generatedRootDiameter(z, beta, shift);
    const double outside = st.outsideDiameter;
    return cellHolds(sheet, 5, 3, root > 0, "歯数", "歯底径が 0 より大きくなる値", stop) &&
           outsideDiameterHolds(g, outside, root, stop) &&
           cellHolds(sheet, 18, 3, h.generatingPositions(z, beta, shift, numerator, denominator) <= kMostPositions,
                     "ホブ送り", "ホブ位置が片側 32767 以内となる値", stop);
}

}  // namespace

void readGearInputs() {
    host::Worksheet& sheet = gearSheet();
    HobGenerationSheetState& st = state();
    st.currentGear = makeObject<geometry::InvoluteGear>();
    geometry::InvoluteGear& g = *st.currentGear;
    g.setTeethCount(numberIn(sheet, "C5"));
    g.setNormalModule(numberIn(sheet, "C6"));
    g.setNormalPressureAngle(numberIn(sheet, "C7"));
    g.setHelixAngle(numberIn(sheet, "C8"));
    g.setThicknessMethod(textIn(sheet, "C9"));
    g.setInputValue(numberIn(sheet, "C10"));
    g.setBallDiameter(numberIn(sheet, "C12"));
    st.finishedMeasure = numberIn(sheet, "C11");
    st.outsideDiameter = numberIn(sheet, "C13");
    st.obdCircleDiameter1 = numberIn(sheet, "S17");
    st.obdCircleDiameter2 = numberIn(sheet, "S18");
}

void readHobInputs() {
    host::Worksheet& sheet = gearSheet();
    HobGenerationSheetState& st = state();
    st.currentHob = std::make_unique<tools::HobModel>();
    tools::HobModel& h = *st.currentHob;
    h.setModule(numberIn(sheet, "C6"));
    h.setPressureAngle(numberIn(sheet, "C7"));
    h.setAddendum(numberIn(sheet, "C19"));
    h.setToothThickness(numberIn(sheet, "C20"));
    h.setWholeDepth(numberIn(sheet, "C21"));
    h.setTipRadius(numberIn(sheet, "C22"));
    h.setChamferFlag(textIn(sheet, "C23"));
    h.setChamferHeight(numberIn(sheet, "C24"));
    h.setChamferAngle(numberIn(sheet, "C25"));
    h.setProtuberanceFlag(textIn(sheet, "C26"));
    h.setProtuberanceAmount(numberIn(sheet, "C27"));
    h.setProtuberanceAngle(numberIn(sheet, "C28"));
    h.setProtuberanceHeight(numberIn(sheet, "C29"));
    st.rollStepNumerator = numberIn(sheet, "C17");
    st.rollStepDenominator = numberIn(sheet, "C18");
}

void clearProfileData() {
    host::Worksheet& data = dataSheet();
    Ref<host::Range> used = data.UsedRange();
    const std::int32_t lastRow = used->Row() + used->Rows()->Count() - 1;
    if (lastRow < kFirstRow) return;
    data.Range(data.Cells(kFirstRow, 1), data.Cells(lastRow, kLastClearedColumn))->ClearContents();
}

void drawObdCircles() {
    host::Worksheet& data = dataSheet();
    drawCirclePair(data, "R3:S3", kObdCircle1, state().obdCircleDiameter1);
    drawCirclePair(data, "T3:U3", kObdCircle2, state().obdCircleDiameter2);
}

void refreshObdColumns() {
    host::Worksheet& sheet = gearSheet();
    host::Worksheet& data = dataSheet();
    shell::RestoringGuard guard;
    guard.screenUpdatingOff();
    guard.unprotect(sheet);
    guard.unprotect(data);
    if (!gearNumbersHold()) return;
    readGearInputs();
    drawObdCircles();
    guard.screenUpdatingOn();
    guard.protect(data);
    guard.protect(sheet);
}

void refreshHobGeneration() {
    host::Worksheet& sheet = gearSheet();
    host::Worksheet& data = dataSheet();
    shell::RestoringGuard guard;
    guard.screenUpdatingOff();
    guard.unprotect(sheet);
    guard.unprotect(data);
    guard.eventsOff();
    // Inputs from which no gear is generated are refused before the data sheet changes.
    if (!gearNumbersHold() || !numbersHold(kHobCells, kStopDrawing)) return;
    readGearInputs();
    readHobInputs();
    if (!generationInputsHold(sheet)) return;
    clearProfileData();
    drawHobGeneration();
    guard.screenUpdatingOn();
    guard.protect(data);
    guard.eventsOn();
    guard.protect(sheet);
    shell::hideSheet(data);
    shell::stampCreditBlockGearSheet();
    shell::EnableEventsOn();
}

void drawHobGeneration() {
    host::Worksheet& sheet = gearSheet();
    host::Worksheet& data = dataSheet();
    Ref<host::Chart> chart = sheet.ChartObjects(Variant("グラフ 1"))->Chart();
    tools::HobModel& h = hob();
    HobGenerationSheetState& st = state();

    // A hob that fails its checks has shown why, and so has a generation whose tooth space
    // cannot be traced; the chart shows nothing of it and no result of an earlier hob stays
    // beside the empty drawing.
    auto drawNothing = [&] {
        bindSeries(*chart, kHobSeries, data, kRollingPositions, 0);
        bindSeries(*chart, kEnvelopeSeries, data, kEnvelope, 0);
        bindSeries(*chart, kFlankSeries, data, kFinishedFlanks, 0);
        sheet.Range("S5:S11")->ClearContents();
    };
    if (h.validateHob() != kFalse) {
        drawNothing();
        return;
    }

    double step = outlineStepDegrees;
    geometry::InvoluteGear& g = gear();
    double z = g.TeethCount(), beta = g.HelixAngle(), shift = g.NormalProfileShift();
    // The tooth space is traced before anything of the generation is drawn.
    // A trace that does not reach the space's centre line (no position reaches down to
    // where it came, or it runs to its bound) has met hob positions too far apart for the
    // few teeth: a finer rolling step generates the space.
    tools::HobModel::TraceEnd end{};
    const Variant envelope =
        h.tracedEnvelope(step, z, beta, shift, st.rollStepNumerator, st.rollStepDenominator, end);
    if (end != tools::HobModel::TraceEnd::CentreLine) {
        cellHolds(sheet, 18, 3, false, "ホブ送り", "歯溝の形状が求まる細かな送りとなる値", kStopDrawing);
        drawNothing();
        return;
    }
    writeBlock(data, kHobOutline, h.hobOutline(step));
    writeBlock(data, kPlacedOutline, h.hobOutlinePlaced(step, beta, shift));
    std::int32_t last = writeBlock(
        data, kRollingPositions,
        h.hobOutlineAtRoot(step, z, beta, shift, st.rollStepNumerator, st.rollStepDenominator));
    bindSeries(*chart, kHobSeries, data, kRollingPositions, last);

    double outside = st.outsideDiameter;
    writeCircle(data, kOutsideCircle, outside);
    writeCircle(data, kPitchCircle, g.PitchDiameter());
    writeCircle(data, kBaseCircle, g.BaseDiameter());
    writeCircle(data, kRootCircle, h.generatedRootDiameter(z, beta, shift));
    writeCircle(data, kFormCircle, h.formDiameter(z, beta, shift));

    last = writeBlock(data, kEnvelope, envelope);
    bindSeries(*chart, kEnvelopeSeries, data, kEnvelope, last);

    double spaceAngle = finishedSpaceAngle(g, st.finishedMeasure);
    last = writeBlock(data, kFinishedFlanks, g.involuteFlankPoints(outside, spaceAngle));
    bindSeries(*chart, kFlankSeries, data, kFinishedFlanks, last);

    writeBlock(data, kCentreLines, g.toothCentreLines(outside));

    const bool overBall = toText(g.ThicknessMethod()) == geometry::kOverBallKind;
    if (overBall) {
        drawBallConstruction(data, g, outside);
    } else {
        data.Range("AB3:AI3")->setColumnWidth(0);
    }
    sheet.Controls("CommandButton_obdOnOff")->setVisible(overBall);

    // Where the hob's tip chamfer starts to cut and the tooth thickness it leaves at the
    // outside diameter; without a chamfer, the outside diameter and the full thickness.
    double start = outside, tipThickness;
    if (toText(h.ChamferFlag()) == tools::kFlagWith) {
        start = h.chamferStartDiameter(z, beta, shift);
        tipThickness = h.chamferAmountAt(z, beta, shift, outside);
    } else {
        tipThickness = toDouble(g.toothThicknessAngle(outside));
    }
    // A chamfer that starts nowhere on the tooth has no depth.
    const double chamferDepth = start == tools::kNoContact ? 0.0 : (outside - start) / 2;
    sheet.Range("S5")->setValue(Variant(start));
    sheet.Range("S6")->setValue(Variant(tipThickness));
    sheet.Range("S7")->setValue(Variant(chamferDepth));
    sheet.Range("S8")->setValue(Variant((toDouble(g.toothThicknessAngle(outside)) - tipThickness) / 2));
    sheet.Range("S9")->setValue(h.undercutFlag(z, beta, shift));
    sheet.Range("S10")->setValue(Variant(h.formDiameter(z, beta, shift)));
    sheet.Range("S11")->setValue(Variant(h.generatedRootDiameter(z, beta, shift)));

    drawObdCircles();
}

}  // namespace hxk::input
