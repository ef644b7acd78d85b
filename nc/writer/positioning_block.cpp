// The positioning block.
#include "nc/writer/positioning_block.h"

#include <string>

#include "nc/planning/nc_number_text.h"
#include "nc/planning/process_table.h"
#include "nc/writer/module_state.h"
#include "nc/writer/program_lines.h"
#include "nc/writer/sequence_labels.h"
#include "nc/writer/writer_settings.h"
#include "platform/value/convert.h"

namespace hxk::writer {

using planning::formatNcNumber;
using planning::signWord;

// The counter is read once at the start and set only after the last line, so an error on the way
// leaves the caller's value as it was.
void writePositioningBlock(std::int16_t processRow, const Array& table, std::int16_t& rowCounter) {
    const NcMacroWriterState& s = writerState();
    const std::int32_t i = processRow;
    const std::string name = toText(table(i, planning::kColumnName));
    const std::string tool = toText(table(i, planning::kColumnTool));
    const std::string offset = toText(table(i, planning::kColumnOffset));
    double a = toDouble(table(i, planning::kColumnApproach));
    if (isMinus(s.axisSignZ)) a = -a;
    // The sign is applied before the clearance, so the clearance always points away from the axis.
    // For an outside diameter of 100 and a minus X sign, the position is -100 - 10 in diameter or
    // -50 - 5 in radius, which is the same 5 on the radius.
    double d = s.outsideDiameter;
    if (isMinus(s.axisSignX)) d = -d;
    const std::string xPosition = s.xInDiameter ? "[" + formatNcNumber(d) + signWord(d) + "10.0]"
                                                : "[" + formatNcNumber(d / 2) + signWord(d) + "5.0]";

    ProgramLines lines(rowCounter);
    lines.add("(" + commentText(name) + ")");
    lines.add("N" + std::to_string(i));
    // The test stands right after the N label, so a jump to this row still obeys its switch. Row 2
    // tests V(22), and 0 skips the rest of the block, including the setting of V(3) and V(11).
    lines.add("IF[" + macroName(20 + i) + "EQ0]GOTO" + std::to_string(skipTarget(i, table)));
    lines.add(macroName(3) + "=" + formatNcNumber(a) + "(AXIAL APPROACH START POSITION)");
    lines.add(macroName(11) + "=" + xPosition + "(ADJUST RADIAL DIRECTION POSITION)");
    lines.add("G65" + callForm(s.beginProcessingNumber) + tool + offset + "B0.0S0(BEGINNING OF PROCESSING)");
    // Z and C move first and X follows on its own line, still at the rapid motion set here.
    lines.add("G00" + s.axisAddressZ + "[" + macroName(3) + "]" + s.axisAddressC + "0.0");
    lines.add(s.axisAddressX + "[" + macroName(11) + "]");
    lines.add("M01");
    lines.add("M98" + callForm(s.endProcessingNumber) + "(END OF PROCESSING)");
    rowCounter = lines.counterAfter();
}

}  // namespace hxk::writer
