// The flank chamfer process blocks: one routine, the members told apart by their form.
#include "nc/writer/flank_chamfer_blocks.h"

#include <string>

#include "nc/planning/coordinate_table_loading.h"
#include "nc/planning/nc_number_text.h"
#include "nc/planning/planning_messages.h"
#include "nc/planning/process_table.h"
#include "nc/writer/module_state.h"
#include "nc/writer/path_point_block.h"
#include "nc/writer/program_lines.h"
#include "nc/writer/sequence_labels.h"
#include "nc/writer/writer_settings.h"
#include "platform/value/convert.h"
#include "platform/value/format.h"

namespace hxk::writer {

namespace {

using planning::formatNcNumber;

// Which X line, if any, a block form puts at one of its three places; None leaves the line out
// altogether rather than writing an empty one.
enum class XLine { None, MinRadius, OutsideDiameter };

// What sets the four flank blocks apart, so that writeFlankBlock can stay one routine. The
// constants below fill the fields by position: a field added or moved here has to be changed in
// all four of them, as two swapped flags or two swapped XLine values would still compile.
struct BlockForm {
    std::int16_t kind;
    bool approachCheck;     // the radial approach amount must reach path point 2
    bool backFaceForms;     // codes 8, 9, 10 mirror the approach, positioning and V(8) lines
    XLine afterPositioning;
    XLine afterLoopLabel;
    bool pointOneByAxes;    // point 1 in three lines: Y and C, X to the outside, X in at feed
    XLine beforeRetract;
};

// The axial form has backFaceForms off, so its approach, positioning and V(8) lines keep the
// front-face shape whatever the row's code is.
constexpr BlockForm kAxial = {planning::kAxialChamfer, false, false, XLine::MinRadius, XLine::None, false, XLine::None};
constexpr BlockForm kRadial = {planning::kRadialChamfer, true, true, XLine::OutsideDiameter, XLine::OutsideDiameter,
                               true, XLine::OutsideDiameter};
constexpr BlockForm kBallSide = {planning::kBallChamfer, false, true, XLine::OutsideDiameter, XLine::None, false,
                                 XLine::OutsideDiameter};
constexpr BlockForm kBallDeburr = {planning::kBallDeburr, false, true, XLine::MinRadius, XLine::None, false,
                                   XLine::None};

void addXLine(ProgramLines& lines, XLine x) {
    if (x == XLine::MinRadius) lines.add(minRadiusAdjustXLine());
    else if (x == XLine::OutsideDiameter) lines.add(outsideDiameterAdjustXLine());
}

bool isBackFace(std::int16_t code) {
    return code == planning::kBackLeftFlank || code == planning::kBackRightFlank || code == planning::kBackBothFlanks;
}

// Which flanks the path's points are labelled with.
bool pathHoldsFlank(const Array& path, const char* flank) {
    // Points count from 1, and a path without points holds no flank. The label must match exactly:
    // "L" and "l" differ.
    const std::int32_t n = planning::pointCount(path);
    for (std::int32_t k = 1; k <= n; ++k)
        if (toText(path(k, planning::kColumnFlank)) == flank) return true;
    return false;
}

// The shape-adjustment lines of the axial block: the left one for the codes that machine
// the left flank, the right one for those that machine the right flank. A path of the
// root side (codes 2, 4, 6) also has points labelled with a flank, whose Z words scale by
// that flank's variable: it gets the line of every flank its points carry.
void addShapeLines(ProgramLines& lines, std::int16_t code, const Array& path) {
    // The root codes are settled separately below. A code found in none of these lists leaves both
    // flags false and gets no shape line.
    bool left = code == planning::kLeftFlank || code == planning::kBothFlanks || code == planning::kAllThree;
    bool right = code == planning::kRightFlank || code == planning::kBothFlanks || code == planning::kAllThree;
    if (code == planning::kRootSide || code == planning::kLeftAndRoot || code == planning::kRootAndRight) {
        // The flank that the code names gets its line in any case, the other one only when a point
        // carries its label. For kLeftAndRoot the left line is certain and the right one depends
        // on an "R" point; for kRootSide both depend on the labels.
        left = code == planning::kLeftAndRoot || pathHoldsFlank(path, "L");
        right = code == planning::kRootAndRight || pathHoldsFlank(path, "R");
    }
    // The variable is a factor, so its neutral value is 1.0, unlike the offsets V(11) to V(13),
    // which start at 0.0.
    if (left) lines.add(macroName(14) + "=1.0(L AXIAL DIRECTION CHAMFER SHAPE ADJUSTMENT)");
    if (right) lines.add(macroName(15) + "=1.0(R AXIAL DIRECTION CHAMFER SHAPE ADJUSTMENT)");
}

// One path-point line; false (abort flag -1) when the point could not be written.
bool addPathPoint(ProgramLines& lines, std::int32_t point, const ProcessRowValues& row, std::int16_t code,
                  const char* mode, std::int16_t& abortFlag) {
    // The point writer reports failure through pointCheckFailed in the shared state, not through
    // its result, so the flag has to be read right after each call.
    lines.add(writePathPointBlock(static_cast<std::int16_t>(point), row.feed, row.kind, code, Variant(mode)));
    if (!writerState().pointCheckFailed) return true;
    abortFlag = -1;
    return false;
}

// Works in three steps: refuse a short approach, turn signs and values into text, then add the
// lines in program order. lineCounter moves only at the marked stages, so a caller must look at
// abortFlag before it goes on from the counter.
void writeFlankBlock(const BlockForm& form, std::int16_t processNumber, const Array& table, std::int16_t& lineCounter,
                     std::int16_t& abortFlag) {
    NcMacroWriterState& s = writerState();
    // The path is a reference into the writer's state, not a copy: nothing called below may
    // replace processPath while this block is being written.
    const ProcessRowValues row = readProcessRow(table, processNumber);
    const Array& path = s.processPath;
    const std::int32_t points = planning::pointCount(path);
    const std::int32_t i = processNumber;
    const std::string label = std::to_string(i);

    if (form.approachCheck) {
        // A path of one point has no point 2: its only point is where the tool comes in.
        const double approachZ = planning::coordinate(path, points >= 2 ? 2 : 1, planning::kColumnZ);
        // Compares the amount as entered, before the axis sign is applied. An approach equal to
        // the point's Z passes; 5 against a Z of 6 is refused. The return comes before any line is
        // added, so the counter stays as it was.
        if (row.approach < approachZ) {
            planning::showStopMessage({"「NCプログラム作成」のシートで入力したアプローチ量が「歯側面面取（径方向アプローチ）」"
                                       "で入力したアプローチ座標より小さいです。",
                                       planning::kReviewLine});
            abortFlag = -1;
            return;
        }
    }
    // With a minus Z axis an entered 50 becomes -50. On a back face zSign turns with it, so the
    // start reads [50+V(4)] or [-50-V(4)] and both terms point the same way.
    double approach = row.approach;
    if (isMinus(s.axisSignZ)) approach = -approach;
    const bool backFace = form.backFaceForms && isBackFace(row.code);
    double side = 0;
    if (backFace) {
        side = isMinus(s.axisSignC) ? -s.oppositeSideValue : s.oppositeSideValue;
        // The sign is turned in the shared state, not just in this block's text, so whatever reads
        // toolTilt afterwards sees the mirrored tilt. It must happen before the tilt text is made
        // below.
        s.toolTilt = -s.toolTilt;
    }
    const std::string approachText = formatNcNumber(approach);
    const std::string tilt = form.kind == planning::kAxialChamfer ? formatNcNumber(s.toolTilt)
                                                                  : vbFormat(Variant(s.toolTilt), "0.0");
    const std::string speed = plainNumber(row.speed);
    const std::string zSign = isMinus(s.axisSignZ) ? "-" : "+";
    // The back-face shift of the positioning line runs against the C axis sign: a minus axis gives
    // "+V(16)", any other "-V(16)". The index line takes its sign from `side` instead.
    const std::string cSign = isMinus(s.axisSignC) ? "+" : "-";
    const std::string retract = "G00" + s.axisAddressZ + "[" + macroName(3) + "]";
    const std::string beginCall = "G65" + callForm(s.beginProcessingNumber);

    ProgramLines lines(lineCounter);
    lines.add("(" + commentText(row.name) + ")");
    lines.add("N" + label);
    // Process 3 is switched by V(23). The state holds names up to V(30), which leaves switches for
    // processes 1 to 10.
    lines.add("IF[" + macroName(20 + i) + "EQ0]GOTO" + std::to_string(skipTarget(i, table)));
    if (backFace)
        lines.add(macroName(3) + "=[" + approachText + zSign + macroName(4) + "](AXIAL APPROACH START POSITION)");
    else
        lines.add(macroName(3) + "=" + approachText + "(AXIAL APPROACH START POSITION)");
    lines.add(macroName(11) + "=0.0(AXIAL DIRECTION OFFSET)");
    lines.add(macroName(12) + "=0.0(ROTATIONAL DIRECTION OFFSET)");
    lines.add(macroName(13) + "=0.0(ROTATIONAL DIRECTION CHAMFER SIZE ADJUSTMENT)");
    if (form.kind == planning::kAxialChamfer) addShapeLines(lines, row.code, path);
    else lines.add(macroName(14) + "=0.0(RADIAL DIRECTION OFFSET)");
    lines.add(beginCall + row.tool + row.offset + "B" + tilt + "S" + speed + "(BEGINNING OF PROCESSING)");
    lines.add(retract + startToothRotaryWord(backFace ? cSign + macroName(16) : std::string()));
    addXLine(lines, form.afterPositioning);
    lines.add("/M01");
    lines.add(beginCall + "T0H0B" + tilt + "S" + speed + "(BEGINNING OF PROCESSING)");
    // The loop labels append a digit to the process number: process 3 owns N3, N31 and N32. They
    // stay distinct up to process 10, whereas a process 11 would repeat the N11 of process 1.
    lines.add("N" + label + "1");
    addXLine(lines, form.afterLoopLabel);
    lines.add("M98" + callForm(s.sequenceDecisionNumber) + "(TOOTH_PROCESS_SEQUENCE_DECISION)");
    std::string indexLine = macroName(8) + "=" + macroName(5) + "*" + macroName(7);
    if (backFace) indexLine += planning::signWord(side) + macroName(16);
    lines.add(indexLine);
    // The test has to follow the sequence call, which sets V(7), and precede the path, or the tool
    // would run once more for the end mark -1.
    lines.add("IF[" + macroName(7) + "EQ-1]GOTO" + label + "2");
    // A point refused from here on leaves the counter at this line, before the path.
    lineCounter = lines.counterAtLast();

    std::int32_t first = 1;
    if (form.pointOneByAxes) {
        // Each call writes only the axes its mode names, so the order of the modes is the order of
        // the moves: Y and C are in place before X comes in.
        for (const char* mode : {"0YC", "0X", "1X"})
            if (!addPathPoint(lines, 1, row, row.code, mode, abortFlag)) return;
        lineCounter = lines.counterAtLast();
        // Point 1 is done, so the loop below starts at 2; for a path of one point it does not run
        // at all.
        first = 2;
    }
    // The axial block hands the point writer 0 in place of the row's code; the other three pass
    // the code on.
    const std::int16_t pointCode = form.kind == planning::kAxialChamfer ? 0 : row.code;
    for (std::int32_t k = first; k <= points; ++k)
        if (!addPathPoint(lines, k, row, pointCode, "0", abortFlag)) return;

    // X is dealt with before the rapid Z move to V(3), so a form with an X line here does not
    // retract along Z from its last path point.
    addXLine(lines, form.beforeRetract);
    lines.add(retract);
    lines.add("GOTO" + label + "1");
    lines.add("N" + label + "2");
    lines.add("M98" + callForm(s.endProcessingNumber) + "(END OF PROCESSING)");
    lines.add("/M01");
    // Moves on to the row below the last line, where the next block starts. The axial block with 2
    // shape lines and 10 points writes 33 lines and advances the counter by 34.
    lineCounter = lines.counterAfter();
}

}  // namespace

std::string startToothRotaryWord(const std::string& backFaceShift) {
    const NcMacroWriterState& s = writerState();
    // ABS makes the sign of V(18) irrelevant here. With V(5) = 15 and V(18) = -3 the angle is 15 *
    // (3 - 1) = 30; a shift of "-V(16)" with V(16) = 7.5 is added after the product and gives
    // 22.5.
    return s.axisAddressC + "[" + macroName(5) + "*[ABS[" + macroName(18) + "]-1]" + backFaceShift + "]";
}

void writeAxialChamferBlock(std::int16_t processNumber, const Array& table, std::int16_t& lineCounter,
                            std::int16_t& abortFlag) {
    writeFlankBlock(kAxial, processNumber, table, lineCounter, abortFlag);
}

void writeRadialChamferBlock(std::int16_t processNumber, const Array& table, std::int16_t& lineCounter,
                             std::int16_t& abortFlag) {
    writeFlankBlock(kRadial, processNumber, table, lineCounter, abortFlag);
}

void writeBallChamferBlock(std::int16_t processNumber, const Array& table, std::int16_t& lineCounter,
                           std::int16_t& abortFlag) {
    writeFlankBlock(kBallSide, processNumber, table, lineCounter, abortFlag);
}

void writeBallDeburrBlock(std::int16_t processNumber, const Array& table, std::int16_t& lineCounter,
                          std::int16_t& abortFlag) {
    writeFlankBlock(kBallDeburr, processNumber, table, lineCounter, abortFlag);
}

}  // namespace hxk::writer
