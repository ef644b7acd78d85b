// The section and axial-path views of the ball end-mill side chamfer.
//
// Section view: the transverse section at the depth d below the end face. The tooth
// profiles are turned by the helix twist over d, 2 PI d / L for the lead L (negated for a
// right-hand helix); the ball, its centre at a stroke's end point, cuts the plane in a
// circle of radius sqrt(R^2 - dz^2) when its centre lies dz <= R from the plane.
// Axial-path view: on each leg between two NC path rows the ball centre stands at the
// axial position Zc (never below the leg's lower end); while |Zc| <= R the ball cuts the
// end face (Z = 0) in a circle of radius sqrt(R^2 - Zc^2) about the point of the leg at Zc.
//
// Both write only wsChamferBallData, unprotecting it for the writes, and leave screen
// updating on at every way out.
#include <cmath>

#include "chamfer/ball_semitop/ball_side_chamfer.h"
#include "chamfer/ball_semitop/ball_support.h"
#include "chamfer/ball_semitop/module_state.h"
#include "geometry/gear_functions.h"
#include "platform/host/application.h"
#include "platform/host/controls.h"
#include "platform/value/arith.h"
#include "platform/value/convert.h"
#include "shell/document_registry.h"
#include "shell/program_constants.h"
#include "shell/restoring_guard.h"
#include "shell/startup.h"
#include "sheets/input/gear_input_checks.h"

namespace hxk::ball_semitop::side_chamfer {

namespace {

BallSideChamferModuleState& state() { return rt::moduleState<BallSideChamferModuleState>(); }

struct ViewColumns {
    std::int16_t flankColumn;
    std::int32_t output;
};
bool viewColumns(const std::string& flank, bool section, ViewColumns& out) {
    if (flank == "L") out = {3, section ? 18 : 9};
    else if (flank == "R") out = {4, section ? 20 : 13};
    else return false;
    return true;
}

bool optionChosen(host::Worksheet& sheet, const char* name) { return toBool(sheet.Controls(name)->Value()); }

bool noFlankMachined(host::Worksheet& sheet) {
    if (textAt(sheet, "C15") == "なし" && textAt(sheet, "D15") == "なし") {
        showStop("加工（あり、なし）をどちらかの歯面で 'あり' を選択してください。");
        return true;
    }
    return false;
}

// The flank's NC path by the steps of the main computation; false after a failed check.
bool flankPath(const std::string& flank, std::int16_t flankColumn, Array& path) {
    BallSideChamferModuleState& s = state();
    s.steps.abort = 0;
    Variant flankText(flank);
    readGearData();
    checkBallChamferInputs(flankColumn, flankText);
    if (s.steps.abort == -1) return false;
    readToolData(flankColumn);
    if (s.steps.abort == -1) return false;
    if (!chamferMeetsFlank(flankColumn)) return false;
    Variant points = buildBallChamferPoints();
    if (s.steps.abort == -1) return false;
    if (!ballKeepsToSpace(flankColumn, tableOf(points))) return false;
    path = ncPath(flank, tableOf(points));
    return true;
}

double ballRadius() {
    if (!state().steps.toolShape) raise(kErrObjectNotSet);
    return state().steps.toolShape->TipRadius();
}

// The 37 points of the circle of radius r about (p, q), turned by the C angle (degrees).
void addCircle(SeriesBuilder& circles, double c, double p, double q, double r) {
    const double a = c * PI / 180.0;
    for (std::int32_t j = 0; j <= 36; ++j) {
        const double x = p + r * vbCos(10 * j * PI / 180.0);
        const double y = q + r * vbSin(10 * j * PI / 180.0);
        circles.point(x * vbCos(a) - y * vbSin(a), x * vbSin(a) + y * vbCos(a));
    }
    circles.gap();
}

void writeCircles(host::Worksheet& data, std::int32_t column, SeriesBuilder& circles, bool any) {
    if (!any) return;
    const Variant rows = circles.finish();
    writeTable(data, 7, column, tableOf(rows));
}

}  // namespace

void drawBallChamferSectionFlank(Variant& flankValue, double& sectionZ) {
    const std::string flank = toText(flankValue);
    ViewColumns v;
    if (!viewColumns(flank, true, v)) return;
    Array path = Array::dynamic(VarType::Double);
    if (!flankPath(flank, v.flankColumn, path)) return;
    const std::int32_t strokes = vbInt((path.ubound(1) + 1) / 2.0);
    const double R = ballRadius();
    SeriesBuilder circles(38 * strokes + 1);
    bool any = false;
    for (std::int32_t i = 0; i < strokes; ++i) {
        const std::int32_t e = 2 * i + 1;
        const double dz = std::fabs(at(path, e, 3) - sectionZ);
        if (dz > R) continue;
        addCircle(circles, at(path, e, 0), at(path, e, 1), at(path, e, 2), sqr(R * R - dz * dz));
        any = true;
    }
    host::Worksheet& data = sheetOf(shell::kWsChamferBallData);
    shell::RestoringGuard guard;
    guard.unprotect(data);
    block(data, 7, 18, kLastClearedRow, 21)->ClearContents();
    writeCircles(data, v.output, circles, any);
    guard.protect(data);
}

void drawBallChamferAxialPathFlank(Variant& flankValue, double& axialZ, Array& pathTable) {
    const std::string flank = toText(flankValue);
    ViewColumns v;
    if (!viewColumns(flank, false, v)) return;
    Array path = Array::dynamic(VarType::Double);
    if (!flankPath(flank, v.flankColumn, path)) return;
    pathTable = path;
    const std::int32_t m = path.ubound(1);
    const double R = ballRadius();
    SeriesBuilder circles(38 * m + 1);
    bool any = false;
    for (std::int32_t i = 0; i < m; ++i) {
        const double z0 = at(path, i, 3);
        const double z1 = at(path, i + 1, 3);
        const double dZ = z1 - z0;
        const double lower = dZ < 0 ? z1 : z0;
        const double zc = axialZ > lower ? axialZ : lower;
        const double t = dZ != 0 ? (zc - z0) / dZ : 0.0;
        if (std::fabs(zc) > R) continue;
        auto along = [&](std::int32_t column) {
            return at(path, i, column) + (at(path, i + 1, column) - at(path, i, column)) * t;
        };
        addCircle(circles, along(0), along(1), along(2), sqr(R * R - zc * zc));
        any = true;
    }
    host::Worksheet& data = sheetOf(shell::kWsChamferBallData);
    shell::RestoringGuard guard;
    guard.unprotect(data);
    clearColumns(data, 7, 2, 5);
    clearColumns(data, 7, 9, 10);
    clearColumns(data, 7, 13, 14);
    writeCircles(data, v.output, circles, any);
    guard.protect(data);
}

void drawBallChamferSection() {
    shell::RestoringGuard guard;
    guard.screenUpdatingOff();
    state().steps.abort = 0;
    host::Worksheet& input = sheetOf(shell::kWsGearInput);
    host::Worksheet& process = sheetOf(shell::kWsChamferBall);
    // The profiles turn by the gear's lead: the gear is judged by the gear sheet's rules
    // before any of them is written.
    if (!input::numbersHold(input::kGearCells, input::kStopComputing)) {
        guard.screenUpdatingOn();
        return;
    }
    double z = numberAt(input, "C5");
    double mn = numberAt(input, "C6");
    double beta = numberAt(input, "C8");
    if (!input::gearHolds(z, mn, numberAt(input, "C7"), beta, input::kStopComputing)) {
        guard.screenUpdatingOn();
        return;
    }
    const std::string hand = textAt(process, "C3");
    const double d = numberAt(process, "S4");
    if (d < 0) {
        showStop("軸座標の値がプラスです。 ");
        process.Range("S4")->setValue(Variant(0.0));
        guard.screenUpdatingOn();
        return;
    }
    const double L = toDouble(geometry::helixLead(z, mn, beta));
    double theta = L == 0 ? 0.0 : 2 * PI * d / L;
    if (hand == "RH") theta = -theta;
    host::Worksheet& data = sheetOf(shell::kWsChamferBallData);
    guard.unprotect(data);
    std::int16_t profile = 22;
    std::int16_t turnedProfile = 16;
    rotateProfilePoints(profile, turnedProfile, theta);
    std::int16_t copy = 26;
    std::int16_t turnedCopy = 22;
    rotateProfilePoints(copy, turnedCopy, theta);
    guard.protect(data);
    if (noFlankMachined(process)) {
        guard.screenUpdatingOn();
        return;
    }
    double sectionZ = -d;
    if (optionChosen(process, "OptionButton_L")) {
        Variant flank("L");
        drawBallChamferSectionFlank(flank, sectionZ);
    }
    if (optionChosen(process, "OptionButton_R")) {
        Variant flank("R");
        drawBallChamferSectionFlank(flank, sectionZ);
    }
    guard.screenUpdatingOn();
    process.Select();
}

void computeBallChamferAxialPath(Array& pathTable) {
    shell::RestoringGuard guard;
    guard.screenUpdatingOff();
    state().steps.abort = 0;
    host::Worksheet& process = sheetOf(shell::kWsChamferBall);
    double axialZ = numberAt(process, "K4");
    if (noFlankMachined(process)) {
        guard.screenUpdatingOn();
        return;
    }
    if (optionChosen(process, "OptionButton_L0")) {
        Variant flank("L");
        drawBallChamferAxialPathFlank(flank, axialZ, pathTable);
    }
    if (optionChosen(process, "OptionButton_R0")) {
        Variant flank("R");
        drawBallChamferAxialPathFlank(flank, axialZ, pathTable);
    }
    guard.screenUpdatingOn();
    process.Select();
}

}  // namespace hxk::ball_semitop::side_chamfer
