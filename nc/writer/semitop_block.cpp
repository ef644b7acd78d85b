// The tip-chamfer process block.
//
// Its signs are its own: X and Z follow their signs as the path points do, but the C value
// is the negated angle for the sign "＋" and the Y value the coordinate itself, the
// reverse of the path-point rules; a sign text other than "＋" or "－" gives 0.
#include "nc/writer/semitop_block.h"

#include <string>

#include "nc/planning/coordinate_table_loading.h"
#include "nc/planning/nc_number_text.h"
#include "nc/planning/planning_messages.h"
#include "nc/writer/flank_chamfer_blocks.h"
#include "nc/writer/module_state.h"
#include "nc/writer/program_lines.h"
#include "nc/writer/sequence_labels.h"
#include "nc/writer/writer_settings.h"
#include "platform/value/format.h"

namespace hxk::writer {

namespace {

using planning::formatNcNumber;
using planning::formatSignedNcNumber;

// The radial clearance beyond the outside radius at which the tool moves between passes.
constexpr double kClearanceBeyondRadius = 2.5;

// v for the sign "＋", -v for "－", 0 for any other text.
double bySign(const std::string& sign, double v) { return isPlus(sign) ? v : isMinus(sign) ? -v : 0.0; }

}  // namespace

// Reads the table row and the path point, works out the signed values, then adds the lines in the
// order the control runs them. lineCounter is assigned only after the last line, so an error on
// the way leaves the caller's counter as it was. abortFlag is written only on refusal, so the
// caller has to start it at a value other than -1.
void writeSemitopBlock(std::int16_t processNumber, const Array& table, std::int16_t& lineCounter,
                       std::int16_t& abortFlag) {
    NcMacroWriterState& s = writerState();
    // Tested before anything is read or stored, so a refusal also leaves minRadius untouched. Both
    // tooth positions below need a Y word.
    if (noYAxis()) {
        planning::showStopMessage({"Y座標を出力しない設定では、歯先面取りを行うことが出来ません。", planning::kReviewLine});
        abortFlag = -1;
        return;
    }
    const ProcessRowValues row = readProcessRow(table, processNumber);
    const Array& position = s.processPath;
    const double angle = planning::coordinate(position, 1, planning::kColumnC);
    const double y = planning::coordinate(position, 1, planning::kColumnY);
    const double radius = planning::coordinate(position, 1, planning::kColumnX);

    double approachStart = row.approach;
    // With Z sign "＋", width 20 and approach 3 the stroke runs from 3 to -23, overrunning both
    // faces by the approach amount. The sign "－" mirrors this to -3 and 23.
    double strokeEnd = -s.gearWidth - row.approach;
    if (isMinus(s.axisSignZ)) {
        approachStart = -approachStart;
        strokeEnd = -strokeEnd;
    }
    // The order matters: the 2.5 is a radial amount, so it is added before the doubling. Outside
    // diameter 100 gives 52.5, or 105 with X in diameter, and the X sign "－" makes that -105.
    double clearance = s.outsideDiameter / 2 + kClearanceBeyondRadius;
    if (s.xInDiameter) clearance *= 2;
    if (isMinus(s.axisSignX)) clearance = -clearance;
    s.minRadius = clearance;
    const double xValue = bySign(s.axisSignX, s.xInDiameter ? 2 * radius : radius);
    double cValue = bySign(s.axisSignC, -angle);
    double yValue = bySign(s.axisSignY, y);

    const std::int32_t i = processNumber;
    const std::string label = std::to_string(i);
    const std::string feed = plainNumber(row.feed);
    const std::string clear = formatNcNumber(clearance);
    const std::string X = s.axisAddressX, Y = s.axisAddressY, Z = s.axisAddressZ, C = s.axisAddressC;
    // cValue is captured by reference, so calls after the negation further down write the mirrored
    // angle. No operator is put before the formatted angle, because the signed format has to bring
    // its own.
    auto rotary = [&](bool withStroke) {
        return C + "[" + macroName(8) + formatSignedNcNumber(cValue) + "+" + macroName(12) +
               (withStroke ? "+" + macroName(6) : std::string()) + "]";
    };
    // signWord takes the place of the operator between the number and the offset variable, so the
    // side on which the offset acts follows the sign of xValue.
    auto feedIn = [&](std::int32_t offsetVariable) {
        return "G01" + X + "[" + formatNcNumber(xValue) + planning::signWord(xValue) + macroName(offsetVariable) +
               "]F" + feed;
    };

    ProgramLines lines(lineCounter);
    lines.add("(" + commentText(row.name) + ")");
    lines.add("N" + label);
    // Row i is switched by V(20 + i), row 1 by V(21). Names are loaded up to V(30), so this
    // reaches row 10.
    lines.add("IF[" + macroName(20 + i) + "EQ0]GOTO" + std::to_string(skipTarget(i, table)));
    lines.add(macroName(3) + "=" + formatNcNumber(approachStart) + "(AXIAL APPROACH START POSITION)");
    lines.add(macroName(4) + "=" + formatNcNumber(strokeEnd) + "(AXIAL STROKE END POSITION)");
    // The three offsets are zeroed before the M98 call, so the C and X words that add them never
    // meet a value left from an earlier block.
    lines.add(macroName(12) + "=0.0(ROTATIONAL DIRECTION OFFSET)");
    lines.add(macroName(14) + "=0.0(L RADIAL DIRECTION OFFSET)");
    lines.add(macroName(15) + "=0.0(R RADIAL DIRECTION OFFSET)");
    lines.add("M98" + callForm(s.precalculationNumber) + "(PRECALCULATION) ");
    lines.add("G65" + callForm(s.beginProcessingNumber) + row.tool + row.offset + "B" +
              vbFormat(Variant(s.toolTilt), "0.0") + "S" + plainNumber(row.speed) + "(BEGINNING OF PROCESSING)");
    lines.add("G00" + Z + "0.0" + startToothRotaryWord());
    lines.add("G00" + X + clear);
    lines.add("/M01");

    lines.add("N" + label + "1");
    lines.add("M98" + callForm(s.sequenceDecisionNumber) + "(TOOTH_PROCESS_SEQUENCE_DECISION)");
    lines.add(macroName(8) + "=" + macroName(5) + "*" + macroName(7) + "-" + macroName(17));
    // The exit test follows the decision call, which therefore has to leave -1 in V(7) when no
    // tooth remains. For row 4 the loop head is N41 and the exit N42.
    lines.add("IF[" + macroName(7) + "EQ-1]GOTO" + label + "2");

    lines.add("(R)");
    lines.add("G00" + Z + "[" + macroName(3) + "]");
    // This line and the next carry no G code and rely on the G00 before them staying in force. X
    // is brought to the clearance before C and Y turn and shift to the tooth.
    lines.add(X + clear);
    lines.add(rotary(false) + Y + formatNcNumber(yValue));
    lines.add(feedIn(15));
    lines.add("G01" + Z + "[" + macroName(4) + "]" + rotary(true));
    lines.add("G00" + X + clear);

    // The left-hand position mirrors the right-hand one about the tooth's centre line.
    cValue = -cValue;
    // Only C and Y change sign; X keeps its value. The left side starts at the stroke end, so its
    // first C word already includes V(6) and the stroke back to V(3) drops it.
    yValue = -yValue;
    lines.add("(L)");
    lines.add(rotary(true) + Y + formatNcNumber(yValue));
    lines.add(feedIn(14));
    lines.add("G01" + Z + "[" + macroName(3) + "]" + rotary(false));
    lines.add("G00" + X + clear);

    lines.add("GOTO" + label + "1");
    lines.add("N" + label + "2");
    lines.add("M98" + callForm(s.endProcessingNumber) + "(END OF PROCESSING)");
    lines.add("/M01");
    // From a counter of 10 the 33 lines fill rows 11 to 43 and the counter becomes 44, the empty
    // separating row.
    lineCounter = lines.counterAfter();
}

}  // namespace hxk::writer
