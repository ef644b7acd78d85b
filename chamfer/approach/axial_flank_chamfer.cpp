// AxialFlankChamferModule, and the pieces it shares with the root-side module.
//
// Stations: with rb the base radius and L the length of the base tangent from its
// touching point to the involute point, the involute point lies at roll angle L / rb,
// which is a + inv a for a = atan(L / rb). Turned by theta = that roll angle plus half
// the base space width, the touching point lies on the y axis at (0, rb) and the involute
// point at (L, rb); the tool centre is placed on the same tangent, w - h beyond the
// involute point (w the contact radius of the inclined tip at depth z, h the chamfer
// amount).
#include "chamfer/approach/axial_flank_chamfer.h"

#include <algorithm>
#include <cmath>

#include "chamfer/approach/module_state.h"
#include "chamfer/approach/space_fit.h"
#include "geometry/involute.h"
#include "platform/host/application.h"
#include "platform/host/chart.h"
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

namespace hxk::approach {

namespace axial {

namespace {

// A point (x, y) turned by phi radians.
struct Turned {
    double x, y;
};
// Positive phi turns counterclockwise, from the x axis toward the y axis. The angle columns hold
// degrees, so callers convert them first.
Turned turn(double x, double y, double phi) {
    return {x * vbCos(phi) - y * vbSin(phi), x * vbSin(phi) + y * vbCos(phi)};
}

// The comparison is exact, so it only recognises the value as the tip returned it. Once it has
// been added to or scaled, it passes as an ordinary number.
bool noContact(const Variant& v) { return toDouble(v) == tools::kNoContact; }

Ref<host::Chart> chartOn(host::Worksheet& sheet) { return chartNamed(sheet, "グラフ 1"); }

// The three sheets of the axial approach and their two charts, unprotected through the guard.
struct ZSheets {
    host::Worksheet& process = sheetOf(shell::kWsChamferZ);
    host::Worksheet& coords = sheetOf(shell::kWsChamferZCoords);
    host::Worksheet& data = sheetOf(shell::kWsChamferZData);
    // Members are initialised in the order they are declared, so the charts must stay below the
    // sheets they are looked up on.
    Ref<host::Chart> tableChart = chartOn(coords);
    Ref<host::Chart> sheetChart = chartOn(process);
    explicit ZSheets(shell::RestoringGuard& guard) {
        for (host::Worksheet* sheet : {&process, &coords, &data}) guard.unprotect(*sheet);
    }
    void protect(shell::RestoringGuard& guard) {
        for (host::Worksheet* sheet : {&process, &coords, &data}) guard.protect(*sheet);
    }
};

}  // namespace

bool isKnownAxisSet(const std::string& axisSet) {
    return axisSet == "C-X" || axisSet == "C-Y-(X)" || axisSet == "X-Y";
}

// Pythagoras on the right angle at the touching point: d = 50 and rb = 20 give sqr(625 - 400) =
// 15. A diameter below 2 * rb would make the radicand negative; checkAxialFlankInputs refuses such
// a start diameter before a path is built.
double tangentLength(double d, double rb) { return sqr(std::pow(d / 2.0, 2) - rb * rb); }

double stationAngle(const geometry::InvoluteGear& gear, double L, double rb) {
    double a = vbAtn(divide(L, rb));
    return (180.0 / PI) * (a + geometry::involute(a)) + gear.baseHalfToothAngleDeg() / 2.0;
}

// The row only fills the return value. computeAxialFlankChamfer recognises a stopped path by the
// abort flag, not by looking for this row, so whoever returns it must have refused an input first.
Variant stoppedPath() {
    Array a = Array::dynamic(VarType::Double, {{0, 0}, {0, 3}});
    for (std::int32_t j = 0; j <= 3; ++j) a.set({0, j}, Variant(static_cast<double>(tools::kNoContact)));
    return Variant(std::move(a));
}

bool touchesAtEveryStation(ChamferStepState& s, double p, const Array& points) {
    const tools::CutterTip& tip = cutterTipOf(s);
    for (std::int32_t i = points.lbound(1); i <= points.ubound(1); ++i) {
        double q = -toDouble(points(i, 3));
        // One failing member at one station refuses the whole path. Later steps calculate with
        // these answers, for instance toNcAxes subtracts tipContactPoint from y, and the
        // no-contact value would enter the coordinates as a length.
        if (noContact(tip.tipContactRadius(p, q)) || noContact(tip.tipContactPoint(p, q)) ||
            noContact(tip.contactHalfChord(p, q))) {
            refuseInput(s, "工具が歯面に接触しない点が有ります。工具傾き角と接触深さを見直して下さい");
            return false;
        }
    }
    return true;
}

bool cutterKeepsToSpace(ChamferStepState& s, double p, const Array& points, const ToothSpace& space,
                        std::int32_t firstRightRow, std::int16_t toolColumn, const char* root) {
    const tools::CutterTip& tip = cutterTipOf(s);
    std::vector<CutterStation> stations;
    for (std::int32_t i = points.lbound(1); i <= points.ubound(1); ++i) {
        double q = -toDouble(points(i, 3));
        // The tool's sections lie about its own axis, the contact chord's centre c off it.
        const double axis = toDouble(points(i, 2)) - toDouble(tip.tipContactPoint(p, q));
        // Angles change here from the degrees of the path to radians. The last field names the
        // side: -1 for rows below firstRightRow, 1 from that row on.
        stations.push_back({toDouble(points(i, 1)), axis, toDouble(points(i, 0)) * PI / 180.0, q,
                            i < firstRightRow ? -1 : 1});
    }
    return tipKeepsToSpace(s, sheetOf(shell::kWsChamferZ), 32, toolColumn, space, tip, p, stations, root);
}

Array toNcAxes(const Array& points, const std::string& axisSet, double tilt, const tools::CutterTip& tip) {
    const std::int32_t n = points.ubound(1);
    Array table = Array::dynamic(VarType::Double, {{0, n}, {0, 3}});
    for (std::int32_t i = 0; i <= n; ++i) {
        double theta = toDouble(points(i, 0)), x = toDouble(points(i, 1)), y = toDouble(points(i, 2));
        double z = toDouble(points(i, 3));
        // Columns are C in degrees, two linear axes and Z. A column that a branch leaves alone
        // stays 0, and an unknown axis set leaves the whole row 0.
        double row[4] = {0, 0, 0, 0};
        if (axisSet == "C-X") {
            // C turns the tool centre onto the second linear axis.
            double a = vbAtn(divide(x, y));
            Turned t = turn(x, y, a);
            row[0] = theta - a * 180.0 / PI, row[1] = t.x, row[2] = t.y, row[3] = z;
        } else if (axisSet == "C-Y-(X)") {
            double p = 90.0 - tilt, q = -z;
            // The path's y belongs to the centre of the contact chord, while the machine moves the
            // tool's axis. The offset c between them depends on inclination and depth, so it is
            // taken anew for each row.
            double c = toDouble(tip.tipContactPoint(p, q));
            row[0] = theta, row[1] = x, row[2] = y - c, row[3] = z;
        } else if (axisSet == "X-Y") {
            // Here the gear stands still: the whole station angle goes into the linear axes and C
            // remains 0, so turning a row by its C later changes nothing.
            Turned t = turn(x, y, theta * PI / 180.0);
            row[1] = t.x, row[2] = t.y, row[3] = z;
        }
        for (std::int32_t j = 0; j <= 3; ++j) table.set({i, j}, Variant(row[j]));
    }
    return table;
}

Variant contactCircleSeries(const Array& table, double tilt, const tools::CutterTip& tip) {
    const std::int32_t rows = table.ubound(1) + 1;
    // Each row takes 37 points and one separator, less the separator after the last: 3 rows give
    // 38 * 3 - 1 = 113 columns, with points at 0 to 36, 38 to 74 and 76 to 112.
    const std::int32_t m = 38 * rows - 1;
    // Built lying on its side, four rows by m columns, and transposed at the end for the sheet.
    // The element type must be Variant so that the separator columns, never set, stay Empty
    // instead of becoming zeros that would plot as points.
    Array work = Array::dynamic(VarType::Variant, {{0, 3}, {0, m - 1}});
    double p = 90.0 - tilt;
    std::int32_t k = 0;
    for (std::int32_t i = 0; i < rows; ++i) {
        double a = toDouble(table(i, 0)) * PI / 180.0;
        double x = toDouble(table(i, 1)), y = toDouble(table(i, 2)), q = -toDouble(table(i, 3));
        // e owns the array that points refers to, so it has to live as long as the inner loop.
        Variant e = tip.contactCirclePoints(p, q);
        const Array& points = e.arrayValue();
        for (std::int32_t j = 0; j <= 36; ++j) {
            double u = x + toDouble(points(j, 0)), v = y + toDouble(points(j, 1));
            Turned t = turn(u, v, a);
            work.set({0, k}, Variant(u));
            work.set({1, k}, Variant(v));
            // Rows 0 and 1 hold the point in the NC frame, rows 2 and 3 the same point turned by
            // the row's C. writeResults relies on this order when it links the two charts.
            work.set({2, k}, Variant(t.x));
            work.set({3, k}, Variant(t.y));
            ++k;
        }
        ++k;  // the empty row between ellipses; none after the last
    }
    return shell::application()->WorksheetFunction()->Transpose(Variant(std::move(work)));
}

void writeResults(const AxialBlocks& b, const Array& table, const Array& gearPath, const Array& circles,
                  double tilt) {
    shell::RestoringGuard guard;
    guard.screenUpdatingOff();
    ZSheets z(guard);
    host::Worksheet &coords = z.coords, &data = z.data;
    host::Chart &tableChart = *z.tableChart, &sheetChart = *z.sheetChart;
    // The two bounds count differently: n is the last index of a table starting at 0, m the number
    // of rows of a series starting at 1. Hence the blocks end at 8 + n and 7 + n, but at 6 + m.
    const std::int32_t n = table.ubound(1), m = circles.ubound(1);
    const std::int32_t c = b.tableColumn, d = b.gearPathColumn, e = b.circleColumn;
    block(coords, 8, c, 8 + n, c + 3)->setValue(Variant(table));
    coords.Cells(5, c)->setValue(Variant(90.0 - tilt));
    // Starting at c + 1 skips the C column, so the chart draws the two linear coordinates.
    link(tableChart, b.tablePathSeries, coords, 8, n + 10, c + 1);
    block(data, 7, d, 7 + n, d + 1)->setValue(Variant(gearPath));
    block(data, 7, e, 6 + m, e + 3)->setValue(Variant(circles));
    link(tableChart, b.tableCircleSeries, data, 7, m + 10, e);
    link(sheetChart, b.sheetPathSeries, data, 7, n + 10, d);
    // The process sheet's chart takes the turned pair of columns, e + 2 and e + 3; the table chart
    // above takes the NC pair at e.
    link(sheetChart, b.sheetCircleSeries, data, 7, m + 10, e + 2);
    z.protect(guard);
    guard.screenUpdatingOn();
    reselectProcessSheet();
}

void clearResults(const AxialBlocks& b, bool screenUpdatingFirst) {
    shell::RestoringGuard guard;
    if (screenUpdatingFirst) guard.screenUpdatingOff();
    ZSheets z(guard);
    host::Worksheet &coords = z.coords, &data = z.data;
    host::Chart &tableChart = *z.tableChart, &sheetChart = *z.sheetChart;
    const std::int32_t c = b.tableColumn, d = b.gearPathColumn, e = b.circleColumn;
    // Clearing runs to a fixed last row, not to the length of the former table, so a shorter new
    // table cannot be followed by rows of a longer old one.
    block(coords, 8, c, kLastClearedRow, c + 3)->ClearContents();
    coords.Cells(5, c)->ClearContents();
    // The series is kept and given rows just emptied. writeResults addresses series by number, so
    // deleting one would shift the numbers of those behind it.
    link(tableChart, b.tablePathSeries, coords, 8, 10, c + 1);
    block(data, 7, d, kLastClearedRow, d + 1)->ClearContents();
    block(data, 7, e, kLastClearedRow, e + 3)->ClearContents();
    link(tableChart, b.tableCircleSeries, data, 7, 10, e);
    link(sheetChart, b.sheetPathSeries, data, 7, 10, d);
    link(sheetChart, b.sheetCircleSeries, data, 7, 10, e + 2);
    z.protect(guard);
}

void reselectProcessSheet() {
    host::Worksheet& stored = sheetOf(shell::kWsStoredData);
    // Excel cannot select a hidden sheet, so it is made visible before Select. It stays visible
    // afterwards.
    stored.setVisible(host::kXlSheetVisible);
    stored.Select();
    sheetOf(shell::kWsChamferZ).Select();
}

}  // namespace axial

namespace axial_flank {

namespace {
// The exported steps share this one state: inputs read by checkAxialFlankInputs are used by the
// path, transform, circle and write steps, so those depend on the check having run for the same
// flank.
AxialFlankChamferModuleState& state() { return rt::moduleState<AxialFlankChamferModuleState>(); }

// The blocks must not overlap. Tables are four columns wide, at 2 to 5 and 10 to 13; on the data
// sheet the paths take 2 to 3 and 6 to 7, the circle series 9 to 12 and 17 to 20.
constexpr axial::AxialBlocks kLeftBlocks{2, 2, 9, 5, 6, 1, 2};
constexpr axial::AxialBlocks kRightBlocks{10, 6, 17, 9, 10, 5, 6};

// The blocks of "L" or "R"; any other flank text raises invalid call (5) before anything
// is touched.
const axial::AxialBlocks& blocksOf(const std::string& flank) {
    if (flank == "L") return kLeftBlocks;
    if (flank == "R") return kRightBlocks;
    raise(kErrInvalidCall);
}

std::int16_t toolColumnOf(const std::string& flank) { return flank == "L" ? 3 : flank == "R" ? 5 : 0; }

// The flank step of the NC table: "L" runs from the outer end, "R" is mirrored.
Array forFlank(const Array& table, const std::string& flank) {
    const std::int32_t n = table.ubound(1);
    Array out = Array::dynamic(VarType::Double, {{0, n}, {0, 3}});
    if (flank != "L" && flank != "R") return out;
    for (std::int32_t i = 0; i <= n; ++i)
        for (std::int32_t j = 0; j <= 3; ++j) {
            if (flank == "L") {
                // Stations are built from the start diameter outward, so reading them backwards
                // makes the table begin at the outer end: with n = 2, row 0 takes station 2.
                out.set({i, j}, table(n - i, j));
            } else {
                double v = toDouble(table(i, j));
                // Negating both C and the first linear coordinate mirrors the path in the gear
                // frame across the y axis. The second linear coordinate and Z are unaffected by
                // that mirror, and the row order stays.
                out.set({i, j}, Variant(j <= 1 ? -v : v));
            }
        }
    return out;
}

void clearFlank(const std::string& flank) {
    // Looked up first so that an unknown flank raises before the done mark or the sheets are
    // touched.
    const axial::AxialBlocks& blocks = blocksOf(flank);
    approach::withdrawProcessDoneMark(kSteps, flank);
    axial::clearResults(blocks, true);
    approach::clearProcessDoneMark(kSteps, flank);
    shell::application()->setScreenUpdating(true);
    axial::reselectProcessSheet();
}
}  // namespace

// The 1.0 is what the steps' outside diameter carries beyond the tooth tip, so that the path runs
// out past the edge. Where the real tip is meant, the code subtracts outsideDiameterAddend again.
const ChamferStepBinding kSteps{"H6", "H8", true, shell::kWsChamferZ, ToolBlockKind::CutterTip, 32, 0, 1.0, false};

void markProcessDone(Variant& flank) { approach::markProcessDone(kSteps, flankText(flank)); }
void clearProcessDoneMark(Variant& flank) { approach::clearProcessDoneMark(kSteps, flankText(flank)); }
void readGearData() { approach::readGearData(kSteps, state().steps); }
void readCutterTipData(std::int16_t& toolColumn) { approach::readCutterTipData(kSteps, state().steps, toolColumn); }
Variant rotatePathToGearFrame(Array& path) { return approach::rotatePathToGearFrame(path); }

void computeAxialFlankChamfer(Variant& flankValue) {
    const std::string flank = flankText(flankValue);
    AxialFlankChamferModuleState& s = state();
    // The state outlives a request, so a refusal left by the previous one has to be reset here, or
    // the first test below would stop this one too.
    s.steps.abort = 0;
    std::int16_t toolColumn = toolColumnOf(flank);
    approach::readGearData(kSteps, s.steps);
    // Needs the gear and outside diameter read just before. The tip is read only after these
    // inputs pass, and buildAxialFlankPath needs all three steps.
    checkAxialFlankInputs(toolColumn);
    if (s.steps.abort == -1) return;
    approach::readCutterTipData(kSteps, s.steps, toolColumn);
    if (s.steps.abort == -1) return;
    Variant points = buildAxialFlankPath();
    if (s.steps.abort == -1) return;
    Array table = forFlank(axial::toNcAxes(points.arrayValue(), s.axialFlankAxisSet, s.axialFlankTilt, cutterTipOf(s.steps)),
                           flank);
    // Path and circles for the charts are derived from the flank's finished table, so reversal or
    // mirroring is already in them and must not be applied again.
    Variant gearPath = approach::rotatePathToGearFrame(table);
    Variant circles = axial::contactCircleSeries(table, s.axialFlankTilt, cutterTipOf(s.steps));

    shell::RestoringGuard guard;
    guard.screenUpdatingOff();
    // From here on the sheets change. Old results go first, and the done mark is set only after
    // the new ones are written.
    clearFlank(flank);
    axial::writeResults(blocksOf(flank), table, gearPath.arrayValue(), circles.arrayValue(), s.axialFlankTilt);
    approach::markProcessDone(kSteps, flank);
    axial::reselectProcessSheet();
    guard.screenUpdatingOn();
}

void clearAxialFlankResults(Variant& flank) { clearFlank(flankText(flank)); }

void checkAxialFlankInputs(std::int16_t& toolColumn) {
    AxialFlankChamferModuleState& s = state();
    host::Worksheet& sheet = sheetOf(shell::kWsChamferZ);
    NumberCells number(s.steps, sheet);
    const std::int16_t c = toolColumn;
    s.axialFlankToolColumn = c;
    s.axialFlankTilt = number(16, c, "工具傾き角");
    s.axialFlankAxisSet = textAt(sheet, 17, c);
    s.axialFlankAmountAtTip = number(19, c, "面取量");
    s.axialFlankDepthAtTip = number(20, c, "接触深さ");
    s.axialFlankAmountAtStart = number(21, c, "面取量");
    s.axialFlankDepthAtStart = number(22, c, "接触深さ");
    s.axialFlankStartDiameter = number(23, c, "歯底面取加工開始径");
    s.axialFlankPitch = number(24, c, "プログラム座標ピッチ");
    if (!number.held()) return;
    const geometry::InvoluteGear& gear = gearOf(s.steps);
    if (!gearExists(s.steps, gear)) return;
    const double db = gear.BaseDiameter();
    // A reference, not a copy: raising it by the allowance below also changes the stored diameter
    // from which buildAxialFlankPath starts.
    double& start = s.axialFlankStartDiameter;
    // A start diameter typed as the rounded base diameter passes.
    if (belowBaseWithinAllowance(start, db)) start += kBaseDiameterAllowance;
    if (db > start)
        refuseInput(s.steps, "歯底面取加工開始径は基礎円径より大きな値を入力してください。");
    else if (start > s.steps.outsideDiameter)
        refuseInput(s.steps, "歯底面取加工開始径は外径より小さな値を入力してください。");
    else if (s.axialFlankTilt != 0 && s.axialFlankAxisSet != "C-Y-(X)")
        refuseInput(s.steps, "工具を傾けた場合のNC制御軸は、「C-Y-(X)」 を選択してください。");
    else if (!axial::isKnownAxisSet(s.axialFlankAxisSet))
        refuseInput(s.steps, "NC制御軸は、「C-X」、「C-Y-(X)」、「X-Y」 のいずれかを選択してください。");
    else if (amountFitsTooth(s.steps, sheet, 21, toolColumn, s.axialFlankAmountAtStart, gear, start) &&
             // The outer end lies past the tip, where the tooth carries what its tip carries.
             amountFitsTooth(s.steps, sheet, 19, toolColumn, s.axialFlankAmountAtTip, gear,
                             std::max(s.steps.outsideDiameter - kSteps.outsideDiameterAddend, start)) &&
             // The stations lie one pitch apart along the base tangent.
             inputHolds(s.steps, sheet, 24, toolColumn, s.axialFlankPitch > 0, "プログラム座標ピッチ", kAboveZero)) {
        // The amounts and depths run from the start to the outer end in the path's steps:
        // a path shorter than one pitch has none to run in.
        const double length = axial::tangentLength(s.steps.outsideDiameter, db / 2.0) -
                              axial::tangentLength(start, db / 2.0);
        // The pitch was tested above zero first, so the division is valid. At least one whole step
        // also keeps the divisor g in buildAxialFlankPath from being 0. With a length of 15 and a
        // pitch of 2 there are 7 steps.
        inputHolds(s.steps, sheet, 24, toolColumn, vbInt(divide(length, s.axialFlankPitch)) >= 1,
                   "プログラム座標ピッチ", " 0 より大きく、加工開始径から外径 + 1 までの基礎円接線長以下の値");
    }
}

Variant buildAxialFlankPath() {
    AxialFlankChamferModuleState& s = state();
    const geometry::InvoluteGear& gear = gearOf(s.steps);
    const tools::CutterTip& tip = cutterTipOf(s.steps);
    const double rb = gear.BaseDiameter() / 2.0;
    double p = 90.0 - s.axialFlankTilt;
    // Either radius may be the no-contact value. Row 0 carries the start depth and row g the tip
    // depth, so touchesAtEveryStation meets the same failure and stops the path before its points
    // are used.
    const double w1 = toDouble(tip.tipContactRadius(p, s.axialFlankDepthAtStart));
    const double w2 = toDouble(tip.tipContactRadius(p, s.axialFlankDepthAtTip));
    const double Ls = axial::tangentLength(s.axialFlankStartDiameter, rb);
    const double Le = axial::tangentLength(s.steps.outsideDiameter, rb);
    const double pitch = s.axialFlankPitch;
    // Counted before they become Integers, so that too fine a pitch meets the limit.
    const double steps = vbInt(divide(Le - Ls, pitch));
    // This is the last row index, so the limit of 200 allows 201 rows. The extra rows carry the
    // path past Le: Ls = 0, Le = 15 and pitch 2 give 7 + 0 + 1 = 8, ending at L = 16; pitch 0.5
    // gives 30 + 2 + 1 = 33, ending at 16.5.
    const double stations = steps + vbInt(divide(1.0, pitch)) + 1;
    if (stations > 200) {
        refuseInput(s.steps, "座標数が200を超えました。プログラム座標ピッチを見直して下さい");
        return axial::stoppedPath();
    }
    const std::int32_t g = toInteger(Variant(steps)), n = toInteger(Variant(stations));
    Array points = Array::dynamic(VarType::Double, {{0, n}, {0, 3}});
    for (std::int32_t i = 0; i <= n; ++i) {
        double L = Ls + pitch * i;
        // Radius, amount and depth run linearly and reach their tip values at i = g. Rows beyond g
        // continue the same slope: a depth from 2 to 3 with g = 7 is about 3.14 at i = 8.
        double w = w1 + divide((w2 - w1) * i, g);
        double h = s.axialFlankAmountAtStart + divide((s.axialFlankAmountAtTip - s.axialFlankAmountAtStart) * i, g);
        double z = s.axialFlankDepthAtStart + divide((s.axialFlankDepthAtTip - s.axialFlankDepthAtStart) * i, g);
        points.set({i, 0}, Variant(axial::stationAngle(gear, L, rb)));
        // The contact radius reaches back from the centre to L - h, so the cut takes in the amount
        // h behind the involute point: L = 15, w = 3 and h = 0.5 put the centre at 17.5 and the
        // cut's edge at 14.5.
        points.set({i, 1}, Variant(L + w - h));
        points.set({i, 2}, Variant(rb));
        points.set({i, 3}, Variant(-z));
    }
    // The tip's members answer 999999 where it cannot touch; such a station is no path.
    if (!axial::touchesAtEveryStation(s.steps, p, points)) return axial::stoppedPath();
    // The stations are the left flank's; the right flank's table is their mirror image.
    const ToothSpace space(gear, s.steps.outsideDiameter - kSteps.outsideDiameterAddend, gearSheetRootDiameter(),
                           textAt(sheetOf(shell::kWsChamferZ), "C3"), s.axialFlankToolColumn == 5);
    // With n + 1 as first right row, all rows 0 to n count as working the left flank, for either
    // tool column.
    if (!axial::cutterKeepsToSpace(s.steps, p, points, space, n + 1, s.axialFlankToolColumn, kAboveRootCircle))
        return axial::stoppedPath();
    return Variant(std::move(points));
}

Variant transformAxialPathToNcAxes(Variant& flank, Variant& points) {
    AxialFlankChamferModuleState& s = state();
    return Variant(forFlank(axial::toNcAxes(points.arrayValue(), s.axialFlankAxisSet, s.axialFlankTilt,
                                            cutterTipOf(s.steps)),
                            flankText(flank)));
}

// Expects the table already transformed for its flank, since the circles are placed and turned by
// the values in its rows.
Variant buildFlankContactCircleSeries(Variant& table) {
    AxialFlankChamferModuleState& s = state();
    return axial::contactCircleSeries(table.arrayValue(), s.axialFlankTilt, cutterTipOf(s.steps));
}

// Neither empties the former blocks nor sets the done mark; computeAxialFlankChamfer does these
// before and after its own writing. The series must be the transposed, 1-based one, because its
// upper bound is taken as the row count.
void writeAxialFlankResults(Variant& flank, Variant& table, Variant& gearPath, Variant& series) {
    axial::writeResults(blocksOf(flankText(flank)), table.arrayValue(), gearPath.arrayValue(), series.arrayValue(),
                        state().axialFlankTilt);
}

}  // namespace axial_flank

}  // namespace hxk::approach
