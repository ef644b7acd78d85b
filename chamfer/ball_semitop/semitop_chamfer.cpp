// Semi-top tip chamfer: inputs, geometry of the one tool point, tool outlines, results.
//
// The allowance s thickens the tooth on both flanks: on the base circle it narrows the
// space by 2 s / cos(beta_b) of arc, 720 s / (cos(beta_b) d_b PI) degrees, and the profile
// shift is the one whose space width is that much smaller. The chamfer gear (the gear with
// the chamfer pressure angle) gives the generating point on d_g: its involute there lies
// theta = arccos(d_bC / d_g) - alpha_tC from the centre line. The tool-flank gear is the same
// base cylinder seen with the tool's taper angle as its normal pressure angle; the
// difference of the two transverse pressure angles is the turn that lays the tool's flank
// along the chamfer line.
#include "chamfer/ball_semitop/semitop_chamfer.h"

#include "chamfer/approach/chamfer_steps.h"
#include "chamfer/ball_semitop/ball_support.h"
#include "chamfer/ball_semitop/module_state.h"
#include "geometry/formula_functions.h"
#include "geometry/gear_functions.h"
#include "geometry/involute.h"
#include "platform/value/arith.h"
#include "platform/value/convert.h"
#include "shell/document_registry.h"
#include "shell/program_constants.h"
#include "shell/restoring_guard.h"

namespace hxk::ball_semitop::semitop {

namespace {

SemitopChamferModuleState& state() { return rt::moduleState<SemitopChamferModuleState>(); }

// The three done-mark functions at the end of the file all pass this one binding, so they act on
// the same mark.
const approach::ChamferStepBinding kSteps{"H15", "H15", false, shell::kWsSemitopGeneration, approach::ToolBlockKind::EndMill, 22, 0, 0, false};
// All three tool outlines are built with this one count. The placing and writing steps walk them
// side by side with a row count taken from a single outline, so the outlines must keep equal
// numbers of rows.
constexpr double kOutlineDivisions = 30;

// Raises kErrObjectNotSet while readSemitopInputs has not yet stored a gear, so a step called out
// of order stops here and does not go through a null pointer.
geometry::InvoluteGear& gear() {
    if (!state().semitopGear) raise(kErrObjectNotSet);
    return *state().semitopGear;
}
tools::HobModel& hob() {
    if (!state().semitopHob) raise(kErrObjectNotSet);
    return *state().semitopHob;
}
// The shape is owned by the common steps' state. The two disk builders below replace it there, so
// a reference from here must not be kept across such a call.
tools::ToolShape& tool() {
    if (!state().steps.toolShape) raise(kErrObjectNotSet);
    return *state().steps.toolShape;
}

// A gear with zero profile shift. It serves the chamfer gear and the tool-flank gear, from which
// only angles and the base diameter are read, and the shift changes none of these.
Ref<geometry::InvoluteGear> gearOf(double z, double mn, double an, double beta) {
    Ref<geometry::InvoluteGear> g = makeObject<geometry::InvoluteGear>();
    g->setTeethCount(z);
    g->setNormalModule(mn);
    g->setNormalPressureAngle(an);
    g->setHelixAngle(beta);
    g->setThicknessMethod(Variant(geometry::kNormalShiftKind));
    g->setInputValue(0);
    return g;
}

// Shows the message and sets the abort flag, but throws nothing: the caller has to return at once,
// hence the "return fail(...)" form, and computeSemitopChamfer then tests the flag.
void fail(const char* first, const char* second = "計算を中止します。") {
    showStop(first, second);
    state().steps.abort = -1;
}

// Rows of a table's first dimension from its lower bound: m of a 1-based outline.
std::int32_t upperRow(const Array& table) { return table.ubound(1); }

// The edge-top width of a tip (the width that a disk's shank diameter takes).
double edgeTopWidth(double tipRadius, double tipWidth, double taperAngle, double edgeLength) {
    const double a = taperAngle * PI / 180.0;
    // A tip width of 0 means a tip given by its radius alone; the width is then taken where the
    // two tapered flanks, drawn on, would meet the tip's end plane. Radius 1 with taper 30 gives 2
    // tan(30) = 1.155, and with taper 0 the full 2.
    const double base = tipWidth == 0 ? 2.0 * tipRadius * vbTan((90.0 * PI / 180.0 - a) / 2.0) : tipWidth;
    // Each flank moves out by edgeLength tan(a). With the 1.155 above and an edge length of 10 the
    // width becomes 1.155 + 11.547 = 12.70.
    return base + 2.0 * edgeLength * vbTan(a);
}

// The part that both disk builders share. The shank takes the width at the top of the edge and the
// shoulder ends at the edge length, so the shape has no shoulder section beyond the edge. The
// caller owns the result and adds its own body outline.
std::unique_ptr<tools::ToolShape> tipOf(const char* type, double tipRadius, double tipWidth, double taperAngle,
                                        double edgeLength) {
    auto t = std::make_unique<tools::ToolShape>();
    t->setToolType(Variant(type));
    t->setTaperAngle(taperAngle);
    t->setTipRadius(tipRadius);
    t->setTipWidth(tipWidth);
    t->setShankDiameter(edgeTopWidth(tipRadius, tipWidth, taperAngle, edgeLength));
    t->setEdgeLength(edgeLength);
    t->setShoulderEndLength(edgeLength);
    return t;
}

struct Sheets {
    host::Worksheet& generation = sheetOf(shell::kWsSemitopGeneration);
    host::Worksheet& table = sheetOf(shell::kWsSemitopTable);
    host::Worksheet& coords = sheetOf(shell::kWsSemitopCoords);
};

}  // namespace

// Fills the module state that the later steps work from. Failure is reported only through the
// abort flag, which is not reset here, so the caller clears it first. After an abort the state may
// hold a mixture of new and old values and must not be used.
void readSemitopInputs(std::int16_t& inputColumn) {
    SemitopChamferModuleState& s = state();
    host::Worksheet& input = sheetOf(shell::kWsGearInput);
    host::Worksheet& sheet = sheetOf(shell::kWsSemitopGeneration);
    const std::int32_t c = inputColumn;
    if (!hxk::input::numbersHold(hxk::input::kGearCells, approach::kStopComputing)) {
        s.steps.abort = -1;
        return;
    }
    Ref<geometry::InvoluteGear> g = makeObject<geometry::InvoluteGear>();
    g->setTeethCount(numberAt(input, "C5"));
    g->setNormalModule(numberAt(input, "C6"));
    g->setNormalPressureAngle(numberAt(input, "C7"));
    g->setHelixAngle(numberAt(input, "C8"));
    g->setThicknessMethod(Variant(geometry::kNormalShiftKind));
    // Two readers, one for each sheet, each remembering whether its cells held numbers. Their
    // verdicts and that of the end-mill block are tested together further down, after the last
    // read.
    approach::NumberCells number(s.steps, sheet), gearNumber(s.steps, input, approach::NumberCells::Bound::GearSheet);
    g->setInputValue(number(14, c, "転位係数"));
    s.semitopGear = g;
    s.semitopFlankAllowance = number(15, c, "歯面取り代");
    // Every number cell the computation takes, before the first of them is judged.
    const double addendum = gearNumber("C19", "ホブ歯末のたけ"), thickness = gearNumber("C20", "ホブ歯厚");
    const double wholeDepth = gearNumber("C21", "ホブ全歯たけ"), tipRadius = gearNumber("C22", "ホブ歯先R");
    // Read from the fixed column C. With input column 3 it is the same cell as the row 19 read
    // below, so the hob's chamfer and the chamfer gear work with one angle.
    const double chamferAngle = number("C19", "面取り圧力角");
    const double outsideDiameter = gearNumber("C13", "外径");
    double R, w, a, L, sh, D, H, Dh;
    const bool toolHeld = approach::readEndMillBlock(s.steps, sheet, 22, c, R, w, a, L, sh, D, H, Dh);
    s.semitopGeneratingDiameter = number(18, c, "面取り創成径");
    s.semitopChamferPressureAngle = number(19, c, "面取り圧力角");
    s.semitopUsedLength = number(20, c, "工具使用長さ");
    if (!number.held() || !gearNumber.held() || !toolHeld) return;
    if (!approach::gearExists(s.steps, *g)) return;
    const double db = g->BaseDiameter();
    const double space = g->baseHalfToothAngleDeg();
    // The angle in degrees that is left of the space once both flanks carry the allowance. For a
    // spur gear with s = 0.1 and d_b = 50 the space loses 72 / 157.08 = 0.458 degrees. A negative
    // allowance widens it.
    Variant narrowed(space - divide(divide(720.0 * s.semitopFlankAllowance, vbCos(g->BaseHelixAngle())), db * PI));
    // The space on the base circle, as the shift leaves it and as the flank allowance on both
    // flanks changes it, is narrower than one pitch: the tooth, widest there, is left a
    // thickness. (On gears of many teeth the space there is below 0: the flanks meet below
    // the root circle, which is no fault.)
    const double pitch = 360.0 / g->TeethCount();
    // With 30 teeth the limit is 12 degrees. A positive allowance only narrows the space, so once
    // the first test has passed, the second can fail only for a negative allowance.
    if (!approach::inputHolds(s.steps, sheet, 14, c, space < pitch, "転位係数", "基礎円上に歯厚が残る値") ||
        !approach::inputHolds(s.steps, sheet, 15, c, toDouble(narrowed) < pitch, "歯面取り代",
                              "取り代を除いても基礎円上に歯厚が残る値"))
        return;
    // Replaces the shift read from row 14 by the one that yields the narrowed space. From here on
    // the gear carries the allowance, so the root diameter, the hob solution and the charted
    // flanks all include it.
    g->setInputValue(toDouble(g->baseHalfToothAngleFor(narrowed)));

    // The hob takes its module and pressure angle from the gear, so the two always mesh. Its
    // chamfer height is not known yet; computeSemitopGeometry solves for it.
    auto h = std::make_shared<tools::HobModel>();
    h->setModule(g->NormalModule());
    h->setPressureAngle(g->NormalPressureAngle());
    h->setAddendum(addendum);
    h->setToothThickness(thickness);
    h->setWholeDepth(wholeDepth);
    h->setTipRadius(tipRadius);
    h->setChamferFlag(Variant("あり"));
    h->setChamferAngle(chamferAngle);
    h->setProtuberanceFlag(Variant("なし"));
    s.semitopHob = h;
    s.semitopOutsideDiameter = outsideDiameter;

    // The hob's addendum and tooth thickness build the root and the chamfer's start.
    if (!approach::inputHolds(s.steps, input, 19, 3, h->Addendum() > 0, "ホブ歯末のたけ", approach::kAboveZero) ||
        !approach::inputHolds(s.steps, input, 20, 3, h->ToothThickness() > 0, "ホブ歯厚", approach::kAboveZero))
        return;
    if (!approach::endMillExists(s.steps, sheet, 22, c, R, L, H, D, Dh, false)) return;
    // The arguments are all doubles, and their order differs from that of readEndMillBlock: here
    // the holder level H comes before the shoulder angle sh. The compiler would not notice a swap.
    // The outcome comes back through the abort flag, which is why it is tested next.
    checkEndMillShape(R, w, a, L, H, sh, D, Dh);
    if (s.steps.abort == -1) return;
    // The chamfer gear takes the chamfer pressure angle as its own; the tool reaches the
    // chamfer with the used length from its tip.
    if (approach::inputHolds(s.steps, sheet, 19, c, s.semitopChamferPressureAngle < 90, "面取り圧力角",
                             " 90 より小さな値"))
        approach::inputHolds(s.steps, sheet, 20, c, s.semitopUsedLength > 0, "工具使用長さ", approach::kAboveZero);
}

// Turns the inputs into one tool point. The hob's root and chamfer height come first, then the
// generating point, the tip point on the outside circle, the turn that lays the tool's flank on
// the chamfer line, and last the tool position with its mirror image. It needs the gear, the hob
// and the tool shape in the state.
void computeSemitopGeometry(std::int16_t& toolOrientation) {
    SemitopChamferModuleState& s = state();
    geometry::InvoluteGear& g = gear();
    tools::HobModel& h = hob();
    double z = g.TeethCount();
    const double mn = g.NormalModule();
    double beta = g.HelixAngle();
    double xn = g.NormalProfileShift();
    const double an = g.NormalPressureAngle();
    const double da = s.semitopOutsideDiameter;
    double dg = s.semitopGeneratingDiameter;
    const double ac = s.semitopChamferPressureAngle;
    double Lu = s.semitopUsedLength;
    const double o = toolOrientation;

    s.semitopRootDiameter = h.generatedRootDiameter(z, beta, xn);
    const double df = s.semitopRootDiameter;
    // The generating diameter must lie above the root circle and may at most equal the outside
    // diameter. The chamfer angle must be steeper than the hob's pressure angle, or the chamfer
    // would not cut away from the flank.
    if (dg > da) return fail("面取り発生径が外径より大きいです。");
    if (df >= dg) return fail("面取り発生径が歯底径より小さいです。");
    if (an >= ac) return fail("面取り圧力角がホブ圧力角より小さいです。");
    // One row each, indexed from 0. An anchor row holds tilt, x and y; an NC row holds tilt, x and
    // y, followed by the same three for the opposite flank.
    s.semitopAnchorPoints = pathTable(1, 3);
    s.semitopNcPoints = pathTable(1, 6);

    Ref<geometry::InvoluteGear> chamferGear = gearOf(z, mn, ac, beta);
    // Has to come before ChamferHeight() is read below: this sets the height at which the hob's
    // chamfer starts to cut exactly at d_g.
    h.setChamferHeight(h.hobSolveForDiameter(z, beta, xn, dg));

    double aT = tool().TaperAngle();
    double mnArg = mn;
    double acArg = ac;
    double xnArg = 0;
    double zArg = 30;
    Variant moduleSelector("mn");
    Variant helixSelector("beta");
    // Both calls take the same arguments; the selector decides whether the normal module or the
    // helix angle comes back. Together they describe the tool-flank gear.
    const double toolModule = toDouble(geometry::helicalConversion(mnArg, acArg, beta, aT, moduleSelector, xnArg, zArg));
    const double toolHelix = toDouble(geometry::helicalConversion(mnArg, acArg, beta, aT, helixSelector, xnArg, zArg));
    Ref<geometry::InvoluteGear> toolFlankGear = gearOf(z, toolModule, aT, toolHelix);

    // The generating point on d_g.
    const double atC = chamferGear->TransversePressureAngle();
    const double dbC = chamferGear->BaseDiameter();
    // In radians. For a spur gear with z = 30, module 2 and a 45 degree chamfer angle, d_bC is
    // 42.43; d_g = 64 gives 48.48 - 45 = 3.48 degrees, so Xg = 1.942 and Yg = 31.941. Below the
    // pitch circle theta and Xg turn negative.
    const double theta = geometry::arcCos(divide(dbC, dg)) - atC;
    const double Xg = (dg / 2.0) * vbSin(theta);
    const double Yg = (dg / 2.0) * vbCos(theta);

    // Half the hob tooth at that height, along the pitch circle.
    const double height = Yg - df / 2.0;
    const double Hc = h.ChamferHeight();
    // The flank spreads with the pressure angle up to Hc and with the chamfer angle above it,
    // starting from half the tip land; the cosine turns the normal width into a transverse one.
    // For a spur gear with height 4, Hc 3, angles 20 and 45 and a land of 1: 1 + 1.092 + 0.5 =
    // 2.592.
    const double w = divide((height - Hc) * vbTan(h.ChamferAngleRad()) + Hc * vbTan(h.PressureAngleRad()) +
                                h.tipLandWidth() / 2.0,
                            vbCos(g.HelixAngleRad()));
    // An arc on the pitch circle turned into degrees. With w = 2.592, Xg = 1.942 and a pitch
    // diameter of 60 it is 4.534 x 360 / 188.50 = 8.66.
    s.semitopChamferAngleOffset = divide((w + Xg) * 360.0, g.PitchDiameter() * PI);

    // The chamfer line through the generating point meets the outside circle.
    const double k = divide(-1.0, vbTan(atC));
    const double b = Yg - k * Xg;
    double qa = k * k + 1;
    double qb = 2 * k * b;
    double qc = b * b - (da / 2.0) * (da / 2.0);
    Variant minus("minus");
    // The line crosses the circle twice and the smaller x is the crossing near the tooth tip.
    // Carrying on the spur example with d_a = 66: k = -1 and b = 33.883 give the roots 0.895 and
    // 32.99, so the tip point is (0.895, 32.988).
    const double Xt = toDouble(geometry::quadraticRoot(qa, qb, qc, minus));
    const double Yt = sqr((da / 2.0) * (da / 2.0) - Xt * Xt);

    // In radians. The tip point is turned back by delta into the frame where the tool stands
    // upright, and phi carries the same delta forward, so turning by phi later cancels it and
    // leaves only the gear's offset angle.
    const double delta = atC - toolFlankGear->TransversePressureAngle();
    const double phi = s.semitopChamferAngleOffset + delta * 180.0 / PI;
    const double Xr = Xt * vbCos(-delta) - Yt * vbSin(-delta);
    const double Yr = Xt * vbSin(-delta) + Yt * vbCos(-delta);

    // The used length may equal the edge length but not exceed it, since the taper that
    // toolReachAtLength follows belongs to the edge.
    if (Lu > tool().EdgeLength()) return fail("工具の使用長さが長すぎます", "歯先面取の描画を中止します。");
    const double betaT = toolFlankGear->HelixAngleRad();
    const double ru = tool().toolReachAtLength(Lu);
    // The tool stands to the right of the tip point by its reach at the used length, and its tip
    // lies that length below. Dividing by the cosine stretches the normal-plane reach into the
    // transverse plane.
    const double Px = Xr + divide(ru, vbCos(betaT));
    const double Py = Yr - Lu;
    put(s.semitopAnchorPoints, 0, 0, phi);
    // The anchor lies half the virtual tip width to the left of the tool point, while the NC point
    // below uses Px itself. The two are therefore not interchangeable when an outline is placed.
    put(s.semitopAnchorPoints, 0, 1, Px - divide(tool().virtualTipWidth(), 2.0 * vbCos(betaT)));
    put(s.semitopAnchorPoints, 0, 2, Py);

    const double psi = o * PI / 180.0;
    const double Qx = Px * vbCos(psi) - Py * vbSin(psi);
    const double Qy = Px * vbSin(psi) + Py * vbCos(psi);
    put(s.semitopNcPoints, 0, 0, phi - o);
    put(s.semitopNcPoints, 0, 1, Qx);
    put(s.semitopNcPoints, 0, 2, Qy);
    // The mirror axis turns with the orientation: at 0 it is the y axis, at 90 the x axis. For phi
    // = 23.66 the tilts are 23.66 and -23.66 at 0, and -66.34 and -113.66 at 90. Another
    // orientation fills only the first three columns.
    if (toolOrientation == 0) {
        put(s.semitopNcPoints, 0, 3, -(phi - o));
        put(s.semitopNcPoints, 0, 4, -Qx);
        put(s.semitopNcPoints, 0, 5, Qy);
    } else if (toolOrientation == 90) {
        put(s.semitopNcPoints, 0, 3, -180 - (phi - o));
        put(s.semitopNcPoints, 0, 4, Qx);
        put(s.semitopNcPoints, 0, 5, -Qy);
    }
    s.semitopToolHelixAngle = toolFlankGear->HelixAngle();
}

// Must run after computeSemitopGeometry, which leaves the tool helix angle in the state. Only the
// projected outline takes the tool orientation; the tilted one gets its turn later, in
// placeTiltedToolOutline.
void buildSemitopToolOutlines(std::int16_t& toolOrientation) {
    SemitopChamferModuleState& s = state();
    tools::ToolShape& t = tool();
    double divisions = kOutlineDivisions;
    std::int16_t noTurn = 0;
    double noTilt = 0;
    s.semitopToolOutline = tableOf(t.toolOutline(divisions));
    s.semitopToolOutlineTilted = tableOf(t.toolOutlineTilted(divisions, noTurn, noTilt, s.semitopToolHelixAngle));
    s.semitopToolOutlineProjected =
        tableOf(t.toolOutlineProjected(divisions, toolOrientation, s.semitopToolHelixAngle));
}

// Shifts the projected outline to each NC point without turning it, as the orientation is already
// in the outline. The columns are the tilt, x and y, and the mirrored x and y by the same rule as
// for the NC points.
void placeProjectedToolOutline(std::int16_t& toolOrientation) {
    SemitopChamferModuleState& s = state();
    const std::int32_t n = s.semitopNcPoints.ubound(1);
    const Array& outline = s.semitopToolOutlineProjected;
    const std::int32_t m = upperRow(outline);
    // Each point takes a block of m rows with two rows left free between blocks. With m = 31 and
    // two points (n = 1) the blocks are rows 1 to 31 and 34 to 64, and the size is 33 + 31 = 64.
    Array placed = Array::dynamic(VarType::Double, {{1, n * (m + 2) + m}, {1, 5}});
    for (s.semitopRow = 0; s.semitopRow <= n; ++s.semitopRow) {
        const std::int32_t i = s.semitopRow;
        for (s.semitopColumn = 1; s.semitopColumn <= m; ++s.semitopColumn) {
            const std::int32_t j = s.semitopColumn;
            const std::int32_t r = (m + 2) * i + j;
            const double x = toDouble(outline(j, 1)) + at(s.semitopNcPoints, i, 1);
            const double y = toDouble(outline(j, 2)) + at(s.semitopNcPoints, i, 2);
            placed.set({r, 1}, Variant(at(s.semitopNcPoints, i, 0)));
            placed.set({r, 2}, Variant(x));
            placed.set({r, 3}, Variant(y));
            if (toolOrientation == 0) {
                placed.set({r, 4}, Variant(-x));
                placed.set({r, 5}, Variant(y));
            } else if (toolOrientation == 90) {
                placed.set({r, 4}, Variant(x));
                placed.set({r, 5}, Variant(-y));
            }
        }
    }
    s.semitopPlacedProjectedOutline = std::move(placed);
}

// Draws the tool in its tilted position on the gear, in the same block layout as the projected
// outline. The row count comes from the projected outline, so both must exist with equal rows. The
// mirror image is in the y axis whatever the orientation.
void placeTiltedToolOutline() {
    SemitopChamferModuleState& s = state();
    const std::int32_t n = s.semitopNcPoints.ubound(1);
    const std::int32_t m = upperRow(s.semitopToolOutlineProjected);
    const Array& tilted = s.semitopToolOutlineTilted;
    Array placed = Array::dynamic(VarType::Double, {{1, n * (m + 2) + m}, {1, 4}});
    for (s.semitopRow = 0; s.semitopRow <= n; ++s.semitopRow) {
        const std::int32_t i = s.semitopRow;
        const double gamma = at(s.semitopAnchorPoints, i, 0) * PI / 180.0;
        for (s.semitopColumn = 1; s.semitopColumn <= m; ++s.semitopColumn) {
            const std::int32_t j = s.semitopColumn;
            const std::int32_t r = (m + 2) * i + j;
            // Shift first, then turn: the rotation is about the gear axis at the origin, so it
            // swings the anchor round the gear together with the outline. The other order would
            // leave the anchor unturned.
            const double u = toDouble(tilted(j, 1)) + at(s.semitopAnchorPoints, i, 1);
            const double v = toDouble(tilted(j, 2)) + at(s.semitopAnchorPoints, i, 2);
            const double x = u * vbCos(gamma) - v * vbSin(gamma);
            const double y = u * vbSin(gamma) + v * vbCos(gamma);
            placed.set({r, 1}, Variant(x));
            placed.set({r, 2}, Variant(y));
            placed.set({r, 3}, Variant(-x));
            placed.set({r, 4}, Variant(y));
        }
    }
    s.semitopPlacedTiltedOutline = std::move(placed);
}

// Expects the sheets to be unprotected already. The done mark is withdrawn before the first cell
// is cleared and set again only after the last write, so a failure in between leaves the process
// unmarked.
void writeSemitopResults(Variant& inputColumn, Variant& tableColumnValue, Variant& coordColumnValue) {
    SemitopChamferModuleState& s = state();
    const std::int32_t tableColumn = toInteger(tableColumnValue);
    const std::int32_t coordColumn = toInteger(coordColumnValue);
    // Everything written is made before the first cell changes.
    geometry::InvoluteGear& g = gear();
    double dg = s.semitopGeneratingDiameter;
    const Variant circle = g.circlePoints(dg);
    double da = s.semitopOutsideDiameter;
    double psi = g.baseHalfToothAngleDeg();
    const Variant flanks = g.involuteFlankPoints(da, psi);
    Sheets sheets;
    withdrawProcessDoneMark();
    sheets.coords.Range("B8:G9000")->ClearContents();
    writeTable(sheets.coords, 8, coordColumn, s.semitopNcPoints);
    sheets.coords.Cells(5, coordColumn)->setValue(Variant(0.0));

    const Array& outline = s.semitopToolOutline;
    const std::int32_t m = upperRow(outline);
    // The 13 columns are 2 for the plain outline, 2 tilted, 5 placed projected and 4 placed
    // tilted. With table column 2 they fill B to N, the circle starts at O and the flanks at Q,
    // inside the cleared range B to R.
    Array table = Array::dynamic(VarType::Variant, {{1, m}, {1, 13}});
    // Copies the first m rows of any source. For the placed outlines that is the block of the
    // first point, which is the whole table as long as a run gives one point.
    auto copy = [&](std::int32_t column, const Array& from, std::int32_t fromColumn) {
        for (std::int32_t i = 1; i <= m; ++i) table.ref({i, column}) = from(i, fromColumn);
    };
    copy(1, outline, 1);
    copy(2, outline, 2);
    copy(3, s.semitopToolOutlineTilted, 1);
    copy(4, s.semitopToolOutlineTilted, 2);
    for (std::int32_t c = 1; c <= 5; ++c) copy(4 + c, s.semitopPlacedProjectedOutline, c);
    for (std::int32_t c = 1; c <= 4; ++c) copy(9 + c, s.semitopPlacedTiltedOutline, c);
    sheets.table.Range("B7:R9000")->ClearContents();
    writeTable(sheets.table, 7, tableColumn, table);

    writeTable(sheets.table, 7, tableColumn + 13, tableOf(circle));
    writeTable(sheets.table, 7, tableColumn + 15, tableOf(flanks));
    markProcessDone();
}

void protectSemitopSheets() {
    Sheets sheets;
    sheets.generation.Protect();
    sheets.table.Protect();
    sheets.coords.Protect();
}

// Plain calls with nothing to undo them if a later step fails; computeSemitopChamfer works through
// RestoringGuard for that reason.
void unprotectSemitopSheets() {
    Sheets sheets;
    sheets.generation.Unprotect();
    sheets.table.Unprotect();
    sheets.coords.Unprotect();
}

// Runs the whole process. All computing is done before a sheet is unprotected, so an aborted run
// leaves the earlier results and their done mark in place.
void computeSemitopChamfer(std::int16_t& inputColumn, std::int16_t& tableColumn, std::int16_t& coordColumn,
                           std::int16_t& toolOrientation) {
    SemitopChamferModuleState& s = state();
    // The flag outlives a run in the module state; without this reset an earlier abort would stop
    // every later run after the inputs.
    s.steps.abort = 0;
    readSemitopInputs(inputColumn);
    if (s.steps.abort == -1) return;
    computeSemitopGeometry(toolOrientation);
    if (s.steps.abort == -1) return;
    buildSemitopToolOutlines(toolOrientation);
    placeProjectedToolOutline(toolOrientation);
    placeTiltedToolOutline();
    // A failure while writing puts back the switches and the protection.
    Sheets sheets;
    shell::RestoringGuard guard;
    guard.unprotect(sheets.generation);
    guard.unprotect(sheets.table);
    guard.unprotect(sheets.coords);
    guard.screenUpdatingOff();
    // Keeps the many cell writes from setting off the workbook's own event handlers.
    guard.eventsOff();
    Variant input(inputColumn);
    Variant table(tableColumn);
    Variant coords(coordColumn);
    writeSemitopResults(input, table, coords);
    guard.screenUpdatingOn();
    guard.eventsOn();
    guard.protect(sheets.generation);
    guard.protect(sheets.table);
    guard.protect(sheets.coords);
    sheets.generation.Select();
}

// Reverses both tables together, so that row i of one still belongs to row i of the other. The
// rows are read from the tables as they stood before: writing in place would overwrite rows still
// to be read. A single row stays as it is.
void reverseSemitopPointOrder() {
    SemitopChamferModuleState& s = state();
    const std::int32_t n = s.semitopAnchorPoints.ubound(1);
    const Array anchors = s.semitopAnchorPoints;
    const Array points = s.semitopNcPoints;
    for (std::int32_t i = 0; i <= n; ++i) {
        for (std::int32_t j = 0; j <= anchors.ubound(2); ++j) put(s.semitopAnchorPoints, i, j, at(anchors, n - i, j));
        for (std::int32_t j = 0; j <= points.ubound(2); ++j) put(s.semitopNcPoints, i, j, at(points, n - i, j));
    }
}

// Puts a disk tool in place of the current tool shape. Angles are in degrees, and lengths along
// the tool are half differences of diameters: outer 100, body 40 and end 60 give a body end of 30
// and an outline end of 20. The left side is straight at half the shank width.
void buildDiskToolShape(double& tipRadius, double& tipWidth, double& taperAngle, double& edgeLength,
                        double& bodyDiameter, double& outerDiameter, double& sideAngle, double& sideOffset,
                        double& endDiameter) {
    auto t = tipOf("disk", tipRadius, tipWidth, taperAngle, edgeLength);
    t->setDiskRadius(outerDiameter / 2.0);
    t->setBodyEndLength((outerDiameter - bodyDiameter) / 2.0);
    t->setOutlineEndLength((outerDiameter - endDiameter) / 2.0);
    const double rightX2 = t->ShankDiameter() / 2.0 + sideOffset;
    t->setOutlineRightX2(rightX2);
    // The side slopes in by half the diameter difference over tan(sideAngle): with end 60, body 40
    // and 45 degrees, X1 lies 10 inside X2.
    t->setOutlineRightX1(rightX2 - divide(std::fabs(endDiameter - bodyDiameter), vbTan(sideAngle * PI / 180.0)) / 2.0);
    t->setOutlineRightX3(sideOffset + outerDiameter / 2.0);
    t->setOutlineLeftX1(-t->ShankDiameter() / 2.0);
    t->setOutlineLeftX2(-t->ShankDiameter() / 2.0);
    t->setOutlineLeftX3(-t->ShankDiameter() / 2.0);
    state().steps.toolShape = std::move(t);
}

// Unlike the plain disk, this outline is symmetric, with straight sides at half the outer
// diameter, and the body and the outline end at the same length.
void buildDiskHobToolShape(double& tipRadius, double& tipWidth, double& taperAngle, double& edgeLength,
                           double& bodyDiameter, double& outerDiameter) {
    auto t = tipOf("disk_hob", tipRadius, tipWidth, taperAngle, edgeLength);
    t->setBodyEndLength((outerDiameter - bodyDiameter) / 2.0);
    t->setOutlineEndLength((outerDiameter - bodyDiameter) / 2.0);
    t->setOutlineRightX1(outerDiameter / 2.0);
    t->setOutlineRightX2(outerDiameter / 2.0);
    t->setOutlineRightX3(outerDiameter / 2.0);
    t->setOutlineLeftX1(-outerDiameter / 2.0);
    t->setOutlineLeftX2(-outerDiameter / 2.0);
    t->setOutlineLeftX3(-outerDiameter / 2.0);
    state().steps.toolShape = std::move(t);
}

void markProcessDone() { approach::markProcessDone(kSteps, "L"); }
void clearProcessDoneMark() { approach::clearProcessDoneMark(kSteps, "L"); }
void withdrawProcessDoneMark() { approach::withdrawProcessDoneMark(kSteps, "L"); }

// Supplies this module's step state, so a shape that is turned down sets the abort flag that
// readSemitopInputs tests.
void checkEndMillShape(double& R, double& w, double& a, double& L, double& H, double& s, double& D, double& Dh) {
    approach::checkEndMillShape(state().steps, R, w, a, L, H, s, D, Dh);
}

}  // namespace hxk::ball_semitop::semitop
