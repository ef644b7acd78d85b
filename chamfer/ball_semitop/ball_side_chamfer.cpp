// Ball end-mill side chamfer: inputs, path points, NC path, chart series, results.
#include "chamfer/ball_semitop/ball_side_chamfer.h"

#include <algorithm>

#include "chamfer/approach/chamfer_steps.h"
#include "chamfer/approach/space_fit.h"
#include "chamfer/ball_semitop/ball_series.h"
#include "chamfer/ball_semitop/ball_support.h"
#include "chamfer/ball_semitop/module_state.h"
#include "geometry/formula_functions.h"
#include "geometry/involute.h"
#include "platform/value/arith.h"
#include "platform/value/convert.h"
#include "shell/document_registry.h"
#include "shell/program_constants.h"

namespace hxk::ball_semitop::side_chamfer {

namespace {

// Inputs, gear, tool and the abort flag travel between the steps through this module state rather
// than through parameters, so each step relies on the earlier ones of computeBallChamfer having
// filled it.
BallSideChamferModuleState& state() { return rt::moduleState<BallSideChamferModuleState>(); }

const approach::ChamferStepBinding kSteps{"H11", "H12", true, shell::kWsChamferBall, approach::ToolBlockKind::EndMill, 27, shell::kWsChamferBallData, 0, false};
// Both limits apply to n, the index of the last row, so an accepted path has 7 to 201 rows.
constexpr std::int16_t kMinSteps = 6;
constexpr std::int16_t kMaxSteps = 200;

// Valid only once a gear stands in the state; computeBallChamfer therefore calls readGearData
// before anything that comes here. Without one, the call raises object not set instead of
// following an empty reference.
geometry::InvoluteGear& gear() {
    if (!state().steps.gear) raise(kErrObjectNotSet);
    return *state().steps.gear;
}
tools::ToolShape& tool() {
    if (!state().steps.toolShape) raise(kErrObjectNotSet);
    return *state().steps.toolShape;
}
// The chamfer angle in radians, measured from the gear axis: a stroke that goes down by f moves
// sideways by f tan(delta).
double delta() { return state().ballChamferAngle * PI / 180.0; }

bool isLeft(const std::string& flank) { return flank == "L"; }

// Columns and series numbers of a flank.
struct FlankLayout {
    std::int32_t coords;     // coordinate table on wsChamferBallCoords
    std::int32_t centre;     // gear-frame centre path on wsChamferBallData
    std::int32_t outline;    // tool-outline series; the footprint follows at outline + 2
    std::int32_t pathSeries; // coordinate-sheet chart; the outline is pathSeries + 1
    std::int32_t centreSeries;  // process-sheet chart; the footprint is centreSeries + 1
};
// The layout of "L" or "R"; any other flank text raises invalid call (5).
FlankLayout layoutOf(const std::string& flank) {
    // The flanks' blocks lie side by side without overlap: path columns 2-5 and 6-9, centre
    // columns 2-3 and 4-5, outline and footprint columns 7-10 and 11-14. A wider table would run
    // into its neighbour, and the clearing below uses the same widths.
    if (isLeft(flank)) return {2, 2, 7, 5, 1};
    if (flank == "R") return {6, 4, 11, 7, 3};
    raise(kErrInvalidCall);
}

ProcessSheets processSheets() { return ProcessSheets(shell::kWsChamferBall, shell::kWsChamferBallCoords, shell::kWsChamferBallData); }

// Rows (theta, t, r, Z) in the NC axis set, columns 0 and 1 negated for "R"; empty for a
// flank other than "L" and "R".
Array inNcAxes(const std::string& flank, const Array& rows) {
    if (flank != "L" && flank != "R") return Array::dynamic(VarType::Double);
    const std::int32_t n = rows.ubound(1);
    // The points are computed for the left flank only. The right flank is its mirror image, so the
    // first two axes change sign while the radial and axial ones stay.
    const double sign = isLeft(flank) ? 1.0 : -1.0;
    Array out = pathTable(n + 1, 4);
    for (std::int32_t i = 0; i <= n; ++i) {
        double v[4];
        toNcAxes(state().ballChamferAxisSet, at(rows, i, 0), at(rows, i, 1), at(rows, i, 2), at(rows, i, 3), v);
        put(out, i, 0, sign * v[0]);
        put(out, i, 1, sign * v[1]);
        put(out, i, 2, v[2]);
        put(out, i, 3, v[3]);
    }
    return out;
}

}  // namespace

// Reads the flank's column of the process sheet into the module state and then tests it against
// the gear, so the gear must have been read before. A refused entry ends the run through the abort
// flag, which the caller tests on return.
void checkBallChamferInputs(std::int16_t& flankColumn, Variant& flankValue) {
    BallSideChamferModuleState& s = state();
    host::Worksheet& sheet = sheetOf(shell::kWsChamferBall);
    const std::int32_t c = flankColumn;
    const std::string flank = toText(flankValue);
    approach::NumberCells number(s.steps, sheet);
    s.ballChamferTilt = number(16, c, "工具傾き角");
    s.ballChamferAxisSet = textAt(sheet, 17, c);
    s.ballChamferAmountAtTip = number(19, c, "面取量");
    s.ballChamferAmountAtStart = number(20, c, "面取量");
    // Truncated to four decimals and raised by 0.0001, so that an entry on the base circle passes.
    s.ballChamferStartDiameter = vbInt(number(21, c, "歯先側加工開始径") * 10000 + 1) / 10000;
    s.ballChamferAngle = number(22, c, "面取角度");
    s.ballChamferHand = textAt(sheet, "C3");
    s.ballChamferApproach = number(23, c, "アプローチ量");
    s.ballChamferOverrun = number(24, c, "オーバーラン量");
    s.ballChamferPitch = number(25, c, "プログラム座標ピッチ");
    if (!number.held()) return;
    // The side is acute when hand and flank letter agree (LH with L, RH with R) and obtuse in
    // every other case. It selects the formula variant in both chamferMeetsFlank and
    // buildBallChamferPoints, so the two must see the same value.
    s.ballChamferSide = "鈍角";
    if ((s.ballChamferHand == "LH" && flank == "L") || (s.ballChamferHand == "RH" && flank == "R"))
        s.ballChamferSide = "鋭角";
    if (!approach::gearExists(s.steps, gear())) return;
    // Keeps the start diameter from falling below the base circle, where the involute does not
    // exist and the root taken in buildBallChamferPoints would get a negative argument.
    if (gear().BaseDiameter() > s.ballChamferStartDiameter) {
        showStop("歯先側加工開始径は基礎円径より大きな値を入力してください。");
        s.steps.abort = -1;
    } else if (!isKnownAxisSet(s.ballChamferAxisSet)) {
        // A path in no known axis set would be written as zeros and marked done.
        showStop("NC制御軸の指定が正しく有りません。");
        s.steps.abort = -1;
    } else if (approach::inputHolds(s.steps, sheet, 22, c, s.ballChamferAngle > 0 && s.ballChamferAngle < 90,
                                    "面取角度", " 0 より大きく 90 より小さな値") &&
               approach::amountFitsTooth(s.steps, sheet, 20, c, s.ballChamferAmountAtStart, gear(),
                                         s.ballChamferStartDiameter)) {
        approach::amountFitsTooth(s.steps, sheet, 19, c, s.ballChamferAmountAtTip, gear(),
                                  std::max(s.steps.outsideDiameter, s.ballChamferStartDiameter));
    }
}

// Needs the tip radius, so it runs after readToolData, and it must pass before
// buildBallChamferPoints evaluates the chamfer formula with the same gear data and angle. The test
// is written as not greater than zero, so a divisor that is not a number is refused too.
bool chamferMeetsFlank(std::int16_t flankColumn) {
    BallSideChamferModuleState& s = state();
    geometry::InvoluteGear& g = gear();
    double z = g.TeethCount(), mn = g.NormalModule(), beta = g.HelixAngle();
    const bool acute = s.ballChamferSide == "鋭角";
    // The divisor is linear in the diameter, so its two ends, the first path diameter
    // D_a + R and the start diameter, bound every row.
    for (double d : {s.steps.outsideDiameter + tool().TipRadius(), s.ballChamferStartDiameter})
        if (!(geometry::flankSideChamferDivisor(z, mn, beta, d, s.ballChamferAngle, acute) > 0))
            return approach::inputHolds(s.steps, sheetOf(shell::kWsChamferBall), 22, flankColumn, false, "面取角度",
                                        "この歯面のねじれ角より大きな値");
    return true;
}

// Steps from D0 down to the start diameter Ds, one row for each pitch p on the radius. Each row
// turns the gear so that the flank point lies on a fixed tangent of the base circle. Its columns
// are the turn in degrees, the centre's place along the tangent, the base radius, the centre
// height, the height at the chamfer's end and the chamfer amount.
Variant buildBallChamferPoints() {
    BallSideChamferModuleState& s = state();
    geometry::InvoluteGear& g = gear();
    double z = g.TeethCount();
    double mn = g.NormalModule();
    double beta = g.HelixAngle();
    const double rb = g.BaseDiameter() / 2.0;
    const double Da = s.steps.outsideDiameter;
    const double R = tool().TipRadius();
    const double Ds = s.ballChamferStartDiameter;
    const double p = s.ballChamferPitch;
    // The path begins R / 2 outside the tip circle, measured on the radius.
    const double D0 = Da + R;
    // The added step makes the rows reach Ds even when the pitch does not divide the distance.
    // With Da = 100, R = 2, Ds = 90 and p = 0.7, the radial distance 6 gives Int(8.57) + 1 = 9;
    // row 8 lies at diameter 90.8 and row 9, computed as 89.4, is held at 90.
    const std::int16_t n =
        checkedAdd<std::int16_t>(toInteger(Variant(vbInt(divide((D0 - Ds) / 2.0, p)))), 1);
    if (n < kMinSteps) {
        showStop("座標数が5以下で少なすぎます。プログラム座標ピッチを見直して下さい");
        s.steps.abort = -1;
        return Variant(limitRow(7));
    }
    if (n > kMaxSteps) {
        showStop("座標数が200を超えました。プログラム座標ピッチを見直して下さい");
        s.steps.abort = -1;
        return Variant(limitRow(7));
    }
    const double as = s.ballChamferAmountAtStart;
    // Extends the line through the two entered amounts out to D0. With 0.3 at Ds = 90 and 0.5 at
    // Da = 100, D0 = 102 gets 0.3 + 0.2 * 12 / 10 = 0.54.
    const double c0 = as + (s.ballChamferAmountAtTip - as) * divide(D0 - Ds, Da - Ds);
    double angle = s.ballChamferAngle;
    Variant side(s.ballChamferSide);
    const double d = delta();
    const double halfSpace = g.baseHalfToothAngleDeg() / 2.0;
    Array rows = pathTable(n + 1, 6);
    for (std::int32_t i = 0; i <= n; ++i) {
        double Di = D0 - 2.0 * p * i;
        // Ds is not below the base diameter once the inputs have passed, so this clamp also keeps
        // the root's argument from going negative.
        if (Di < Ds) Di = Ds;
        // Length of the base circle's tangent up to the involute at diameter Di. With rb = 30 and
        // Di = 100 it is 40.
        const double si = sqr((Di / 2.0) * (Di / 2.0) - rb * rb);
        const double alpha = vbAtn(divide(si, rb));
        // The involute function is tan(alpha) - alpha, so eps comes to tan(alpha), the roll angle
        // si / rb. For si = 40 and rb = 30 it is 1.3333 rad, or 76.39 degrees.
        const double eps = geometry::involute(alpha) + alpha;
        // The amount is spread evenly over the row numbers, so row 0 gets c0 and row n gets the
        // start amount, even where the last diameter step is shorter than the others.
        double ci = c0 - (c0 - as) * i / n;
        const double fi = toDouble(geometry::flankSideChamferValue(z, mn, beta, Di, angle, ci, side));
        put(rows, i, 0, eps * 180.0 / PI + halfSpace);
        // The centre stands off the chamfer face by R along its normal (cos d, sin d), which puts
        // the ball's contact point at si - ci on the end face. With si = 17, R = 2, d = 30 degrees
        // and ci = 0.5, the centre is at 18.232 with height 1, and the contact at 16.5 with height
        // 0.
        put(rows, i, 1, si + R * vbCos(d) - ci);
        // Constant, because the turn in column 0 brings the flank point of each row onto the same
        // tangent line.
        put(rows, i, 2, rb);
        put(rows, i, 3, R * vbSin(d));
        // Column 3 minus column 4 gives back fi, the chamfer's axial length, which strokesOf uses
        // as the stroke length.
        put(rows, i, 4, R * vbSin(d) - fi);
        put(rows, i, 5, ci);
    }
    return Variant(std::move(rows));
}

// Takes only the first four columns, so the centre stays at its cutting height without approach or
// overrun. The charts of the process sheet are drawn from this path, not from the zigzag.
Array centrePath(const std::string& flank, const Array& points) { return inNcAxes(flank, points); }

namespace {
// The zigzag of strokes (theta, t, r, Z) before it is put into the NC axis set.
Array strokesOf(const Array& points) {
    const BallSideChamferModuleState& s = state();
    const std::int32_t n = points.ubound(1);
    const double tanDelta = vbTan(delta());
    Array strokes = pathTable(n + 1, 4);
    for (std::int32_t i = 0; i <= n; ++i) {
        const double theta = at(points, i, 0);
        const double t = at(points, i, 1);
        const double r = at(points, i, 2);
        const double zc = at(points, i, 3);
        const double ze = at(points, i, 4);
        put(strokes, i, 0, theta);
        put(strokes, i, 2, r);
        // Each row gives one end of a stroke: the tool goes down from an even row to the next odd
        // one and rises again to the following even one. With delta = 45 degrees, approach 2,
        // overrun 1 and f = 1, an even row lies at t - 2 and zc + 2, an odd one at t + 2 and zc -
        // 2. Both shifts follow the chamfer face, so the ball stays in its plane.
        if (i % 2 == 0) {
            // Start of a stroke, L_a above the end face along the chamfer direction.
            put(strokes, i, 1, t - s.ballChamferApproach * tanDelta);
            put(strokes, i, 3, zc + s.ballChamferApproach);
        } else {
            // End of a stroke, L_o beyond the end of the chamfer.
            const double f = zc - ze;
            put(strokes, i, 1, t + (f + s.ballChamferOverrun) * tanDelta);
            put(strokes, i, 3, ze - s.ballChamferOverrun);
        }
    }
    return strokes;
}

// Points of the path's moves at which the tool's place is judged: each row and these
// between two rows.
constexpr std::int32_t kMoveSteps = 4;
}  // namespace

Array ncPath(const std::string& flank, const Array& points) { return inNcAxes(flank, strokesOf(points)); }

// Judges the whole movement against the tooth space before any result is written. It works on the
// strokes before their sign change for the right flank and passes the flank to the space instead.
bool ballKeepsToSpace(std::int16_t flankColumn, const Array& points) {
    BallSideChamferModuleState& s = state();
    host::Worksheet& sheet = sheetOf(shell::kWsChamferBall);
    const tools::ToolShape& shape = tool();
    tools::CutterTip tip;
    tip.setTipRadius(shape.TipRadius());
    // The only tip dimension taken from the sheet; the other three come from the tool shape.
    tip.setTipWidth(numberAt(sheet, kSteps.toolBlockRow + 3, flankColumn));
    tip.setTipAngle(shape.TaperAngle());
    tip.setEdgeLength(shape.EdgeLength());
    // The path is the left flank's; the right flank's is its mirror image.
    const approach::ToothSpace space(gear(), s.steps.outsideDiameter, approach::gearSheetRootDiameter(),
                                     s.ballChamferHand, flankColumn == 4);
    const double p = 90.0 - s.ballChamferTilt;
    // The strokes are used rather than the centre path, so that approach and overrun are judged as
    // well.
    const Array strokes = strokesOf(points);
    const std::int32_t n = strokes.ubound(1);
    std::vector<approach::CutterStation> stations;
    // Four stations cover each move, and the last row adds only itself because no row follows it
    // to interpolate towards. For n = 13 that makes 13 * 4 + 1 = 53 stations.
    for (std::int32_t i = 0; i <= n; ++i)
        for (std::int32_t k = 0; k < (i < n ? kMoveSteps : 1); ++k) {
            const double f = static_cast<double>(k) / kMoveSteps;
            auto along = [&](std::int32_t j) { return at(strokes, i, j) + (i < n ? f * (at(strokes, i + 1, j) - at(strokes, i, j)) : 0.0); };
            // The angle changes from degrees to radians, and the height above the end face changes
            // sign to become a depth below it.
            stations.push_back({along(1), along(2), along(0) * PI / 180.0, -along(3), -1});
        }
    return approach::tipKeepsToSpace(s.steps, sheet, kSteps.toolBlockRow + 2, flankColumn, space, tip, p, stations,
                                     approach::kAboveRootCircle);
}

Variant transformBallCentrePath(Variant& flank, Variant& points) {
    return Variant(centrePath(toText(flank), tableOf(points)));
}

Variant buildBallChamferNcPath(Variant& flank, Variant& points) { return Variant(ncPath(toText(flank), tableOf(points))); }

Variant buildToolOutlineSeries(Variant& path) {
    return ball_semitop::buildToolOutlineSeries(tableOf(path), tool(), state().ballChamferTilt);
}

// A plane R sin(delta) from the centre cuts the ball in a circle of radius sqrt(R^2 - (R sin
// delta)^2) = R cos(delta); R = 2 and delta = 60 degrees give 1. This holds for the centre path
// only, since the height of the strokes varies.
Variant buildBallFootprintSeries(Variant& path) {
    // The ball's section by the end face while its centre stands R sin delta above it.
    return ball_semitop::buildBallFootprintSeries(tableOf(path), tool().TipRadius() * vbCos(delta()));
}

void writeBallChamferResults(Variant& flankValue, Variant& pointsValue, Variant& ncPathValue, Variant& gearFrameValue,
                             Variant& outlineValue, Variant& footprintValue) {
    const std::string flank = toText(flankValue);
    const Array& points = tableOf(pointsValue);
    const Array& path = tableOf(ncPathValue);
    const Array& gearFrame = tableOf(gearFrameValue);
    const Array& outline = tableOf(outlineValue);
    const Array& footprint = tableOf(footprintValue);
    // Raises for a flank text other than L and R before a sheet has been touched.
    const FlankLayout f = layoutOf(flank);
    const std::int32_t n = path.ubound(1);
    const std::int32_t m = outline.ubound(1);
    const std::int32_t k = footprint.ubound(1);
    shell::RestoringGuard guard;
    guard.screenUpdatingOff();
    ProcessSheets sheets = processSheets();
    // Both charts are fetched before the sheets are unprotected, so an error here leaves cells and
    // protection as they were.
    Ref<host::Chart> coordsChart = chartOne(sheets.coords);
    Ref<host::Chart> processChart = chartOne(sheets.process);
    sheets.unprotect(guard);
    writeTable(sheets.coords, 8, f.coords, path);
    sheets.coords.Cells(5, f.coords)->setValue(Variant(state().ballChamferTilt));
    // The linked range runs past the table: for n = 13 the rows end at 21 and the link at 23. The
    // rows below must therefore be empty, which the clearing before each write provides.
    link(*coordsChart, f.pathSeries, sheets.coords, 8, n + 10, f.coords + 1);
    writeTable(sheets.data, 7, f.centre, gearFrame);
    writeTable(sheets.data, 7, f.outline, outline);
    writeTable(sheets.data, 7, f.outline + 2, footprint);
    link(*coordsChart, f.pathSeries + 1, sheets.data, 7, m + 10, f.outline);
    link(*processChart, f.centreSeries, sheets.data, 7, n + 10, f.centre);
    link(*processChart, f.centreSeries + 1, sheets.data, 7, k + 10, f.outline + 2);
    // The centre height R sin(delta) is the same in every row, so the first row stands for all.
    sheets.process.Range("K4")->setValue(Variant(at(points, 0, 3)));
    sheets.protect(guard);
    guard.screenUpdatingOn();
    showStoredDataThenSelect(sheets.process);
}

void clearBallChamferResults(Variant& flankValue) {
    const std::string flank = toText(flankValue);
    const FlankLayout f = layoutOf(flank);
    // The mark is withdrawn before the first cell is emptied, so that an interrupted clearing does
    // not leave it standing over partly emptied tables.
    approach::withdrawProcessDoneMark(kSteps, flank);
    shell::RestoringGuard guard;
    guard.screenUpdatingOff();
    ProcessSheets sheets = processSheets();
    Ref<host::Chart> coordsChart = chartOne(sheets.coords);
    Ref<host::Chart> processChart = chartOne(sheets.process);
    sheets.unprotect(guard);
    clearColumns(sheets.coords, 8, f.coords, f.coords + 3);
    sheets.coords.Cells(5, f.coords)->ClearContents();
    // The series stay in the chart and are pointed at a few emptied rows, ready for the next write
    // to link them again.
    link(*coordsChart, f.pathSeries, sheets.coords, 8, 10, f.coords + 1);
    clearColumns(sheets.data, 7, f.centre, f.centre + 1);
    clearColumns(sheets.data, 7, f.outline, f.outline + 3);
    clearColumns(sheets.data, 7, 16, 21);  // the section data of both flanks
    link(*coordsChart, f.pathSeries + 1, sheets.data, 7, 10, f.outline);
    link(*processChart, f.centreSeries, sheets.data, 7, 10, f.centre);
    link(*processChart, f.centreSeries + 1, sheets.data, 7, 10, f.outline + 2);
    sheets.protect(guard);
    sheets.process.Select();
    approach::clearProcessDoneMark(kSteps, flank);
    guard.screenUpdatingOn();
    showStoredDataThenSelect(sheets.process);
}

void computeBallChamfer(Variant& flankValue) {
    BallSideChamferModuleState& s = state();
    const std::string flank = toText(flankValue);
    // The flag outlives a run in the module state; without this reset an earlier refusal would
    // stop the new run at the first test.
    s.steps.abort = 0;
    // The same column serves the flank's inputs and its tool block, and ballKeepsToSpace
    // recognises the right flank by the value 4.
    std::int16_t flankColumn = isLeft(flank) ? 3 : 4;
    Variant flankText(flank);
    readGearData();
    checkBallChamferInputs(flankColumn, flankText);
    if (s.steps.abort == -1) return;
    readToolData(flankColumn);
    if (s.steps.abort == -1) return;
    if (!chamferMeetsFlank(flankColumn)) return;
    Variant points = buildBallChamferPoints();
    if (s.steps.abort == -1) return;
    if (!ballKeepsToSpace(flankColumn, tableOf(points))) return;
    // All tables are complete before the old results are cleared, so a refused input or a failed
    // computation leaves the previous results on the sheets.
    Variant centre(centrePath(flank, tableOf(points)));
    Variant path(ncPath(flank, tableOf(points)));
    Variant gearFrame = approach::rotatePathToGearFrame(tableOf(centre));
    // The outline follows the zigzag of the NC path, while the footprint needs the centre path
    // with its constant height.
    Variant outline = buildToolOutlineSeries(path);
    Variant footprint = buildBallFootprintSeries(centre);
    shell::RestoringGuard guard;
    guard.screenUpdatingOff();
    // Must come before the write: a shorter path would otherwise leave rows of the longer old one
    // below it, inside the linked chart ranges.
    clearBallChamferResults(flankText);
    writeBallChamferResults(flankText, points, path, gearFrame, outline, footprint);
    guard.screenUpdatingOn();
    // Set last, since clearing takes the mark away and a failed write must not leave the flank
    // marked as done.
    approach::markProcessDone(kSteps, flank);
    showStoredDataThenSelect(sheetOf(shell::kWsChamferBall));
}

void markProcessDone(Variant& flank) { approach::markProcessDone(kSteps, approach::flankText(flank)); }
void clearProcessDoneMark(Variant& flank) { approach::clearProcessDoneMark(kSteps, approach::flankText(flank)); }

void readGearData() { approach::readGearData(kSteps, state().steps); }

// Puts the tool shape into the state; tool() raises until this has been done.
void readToolData(std::int16_t& toolColumn) {
    approach::readToolData(kSteps, state().steps, toolColumn);
}

void checkEndMillShape(double& R, double& w, double& a, double& L, double& H, double& s, double& D, double& Dh) {
    approach::checkEndMillShape(state().steps, R, w, a, L, H, s, D, Dh);
}

void rotateProfilePoints(std::int16_t& sourceColumn, std::int16_t& targetColumn, double& angle) {
    approach::rotateProfilePoints(kSteps, sourceColumn, targetColumn, angle);
}

Variant rotatePathToGearFrame(Array& path) { return approach::rotatePathToGearFrame(path); }

}  // namespace hxk::ball_semitop::side_chamfer
