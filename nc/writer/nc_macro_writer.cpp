// The NC macro-program writer.
#include "nc/writer/nc_macro_writer.h"

#include <string>

#include "nc/planning/coordinate_table_loading.h"
#include "nc/planning/nc_number_text.h"
#include "nc/planning/planning_messages.h"
#include "nc/planning/process_checks.h"
#include "nc/planning/process_path_assembly.h"
#include "nc/planning/process_table.h"
#include "nc/writer/flank_chamfer_blocks.h"
#include "nc/writer/module_state.h"
#include "nc/writer/positioning_block.h"
#include "nc/writer/program_lines.h"
#include "nc/writer/semitop_block.h"
#include "nc/writer/sequence_labels.h"
#include "nc/writer/writer_settings.h"
#include "platform/host/range.h"
#include "platform/host/worksheet.h"
#include "platform/value/convert.h"
#include "shell/document_registry.h"
#include "shell/startup.h"

namespace hxk::writer {

namespace {

using planning::formatNcNumber;

// Any other text becomes empty, so a second flip could not bring it back; restoreAxisSigns
// therefore reads the settings again instead of flipping twice.
std::string flipped(const std::string& sign) {
    if (isPlus(sign)) return "－";
    if (isMinus(sign)) return "＋";
    return "";
}

// The order of the lines counts: the program number must come first, because the export names its
// file after the text in row 3. The later lines use variables that the earlier ones set.
void writeHeader(ProgramLines& lines, const Array& table, std::int32_t rows) {
    const NcMacroWriterState& s = writerState();
    const std::string teeth = plainNumber(s.toothCount);
    lines.add(s.mainProgramNumber + "(" + commentText(s.programTitle) + ")");
    lines.add("");
    lines.add(macroName(18) + "=1(START NUNBER TOOTH)");
    lines.add(macroName(19) + "=" + teeth + "(PROCESSING NUMBER OF TEETH   - =PITCH STABILIZATION ON )");
    // Table row i gets the switch V(20 + i), so row 1 has V(21) and row 10 has V(30). The IF line
    // of the row's block must test the same number.
    for (std::int32_t i = 1; i <= rows; ++i)
        lines.add(macroName(20 + i) + "=1(ON=1 OFF=0 " + commentText(toText(table(i, planning::kColumnName))) + ")");
    lines.add("");
    lines.add(macroName(0) + "=" + teeth + "(NUMBER OF TEETH)");
    // The control works out the angle from V(0), so a tooth count changed there carries through:
    // 40 teeth give 9 degrees.
    lines.add(macroName(5) + "=360./" + macroName(0) + "(INDEX ANGLE)");
    lines.add(macroName(1) + "=" + formatNcNumber(s.outsideDiameter) + "(OUTSIDE DIAMETER)");
    lines.add(macroName(2) + "=" + formatNcNumber(toDouble(s.leadValue)) + "(LEAD SPUR=0 LH=+ RH=-)");
    // V(4) and V(16) are set only for back-face work. The back-face Z words of the path points add
    // or subtract V(4), so they depend on this line.
    if (planning::machinesBackFace(s.endFace)) {
        lines.add(macroName(4) + "=" + formatNcNumber(s.gearWidth) + "(GEAR WIDTH)");
        // The two IF lines exclude each other, which keeps a spur gear (lead 0) from dividing by
        // zero. A width of 20 and a lead of 720 give 360 * 20 / 720 = 10 degrees.
        lines.add("IF[" + macroName(2) + "NE0]THEN" + macroName(16) + "=360.*" + macroName(4) + "/" + macroName(2) +
                  "(ANGLE DIFFERENCE OF OPPOSITE SIDE)");
        lines.add("IF[" + macroName(2) + "EQ0]THEN" + macroName(16) + "=0");
    }
    lines.add("M98" + callForm(s.beginProgramNumber) + "(BEGINNING OF PROGRAM)");
}

// The tool and offset words come from process row 1, whichever tool the last row used, so the
// table must have at least that row.
void writeTrailer(ProgramLines& lines, const Array& table, std::int32_t rows) {
    const NcMacroWriterState& s = writerState();
    lines.add("N" + std::to_string(closingLabel(table)));
    lines.add("G65" + callForm(s.beginProcessingNumber) + toText(table(1, planning::kColumnTool)) +
              toText(table(1, planning::kColumnOffset)) + "B0.0S0(BEGINNING OF PROCESSING)");
    lines.add("M98" + callForm(s.endProgramNumber) + "(END OF PROGRAM)");
    lines.add("M30");
}

using BlockWriter = void (*)(std::int16_t, const Array&, std::int16_t&, std::int16_t&);

// One process row; false when the run must stop (the flag is -1).
bool writeProcessRow(std::int16_t i, const Array& table, std::int16_t& counter, std::int16_t& abortFlag) {
    NcMacroWriterState& s = writerState();
    const std::int16_t kind = toInteger(table(i, planning::kColumnKind));
    // Positioning needs no path and cannot refuse, so it leaves the abort flag alone.
    if (kind == planning::kPositioning) {
        writePositioningBlock(i, table, counter);
        return true;
    }
    // The semitop path is loaded from the tool tilt instead of being analysed from the table row,
    // so neither the path summary nor the sign flip takes part.
    if (kind == planning::kSemitopChamfer) {
        planning::loadSemitopPath(s.toolTilt, s.processPath);
        writeSemitopBlock(i, table, counter, abortFlag);
        return abortFlag != -1;
    }
    BlockWriter block = kind == planning::kAxialChamfer   ? &writeAxialChamferBlock
                        : kind == planning::kRadialChamfer ? &writeRadialChamferBlock
                        : kind == planning::kBallChamfer   ? &writeBallChamferBlock
                        : kind == planning::kBallDeburr    ? &writeBallDeburrBlock
                                                           : nullptr;
    // A kind without a block writer adds no lines and does not stop the run, though the header has
    // already given its row a switch.
    if (!block) return true;
    // The order is fixed: the analysis fills the shared path and summary, readPathSummary takes
    // its values from that summary, and only then can the block writer use them.
    planning::analyzeProcessPath(i, table, s.processPath, s.pathSummary.get(), abortFlag);
    if (abortFlag == -1) return false;
    readPathSummary();
    // The axial approach cannot machine the back face: its signs never turn over.
    const bool mirrored = kind != planning::kAxialChamfer;
    if (mirrored) flipAxisSignsForBackFace(i, table);
    block(i, table, counter, abortFlag);
    if (abortFlag == -1) return false;
    // The signs are shared by all rows. Left flipped, the Z sign would turn the approach position
    // of a following positioning row to the wrong side.
    if (mirrored) restoreAxisSigns(i, table);
    return true;
}

void writeWholeProgram(const Array& table, std::int16_t& abortFlag) {
    NcMacroWriterState& s = writerState();
    const std::int32_t rows = table.ubound(1);
    // This test stands before the sheet is cleared, so a refused table of, say, 11 rows leaves the
    // earlier program in column B.
    if (rows > kMaxProcessRows) {
        planning::showStopMessage({"NCプログラムに入れられる工程は" + std::to_string(kMaxProcessRows) +
                                       "までです（選択された工程：" + std::to_string(rows) + "）。",
                                   planning::kReviewLine});
        abortFlag = -1;
        return;
    }
    s.pointCheckFailed = false;
    loadNcSettings();
    // Each run starts with a new dictionary, so no summary entry of an earlier run can reach this
    // one; the rows of one run share it.
    s.pathSummary.reset();
    Variant dictionary = shell::createObjectByName("Scripting.Dictionary");
    s.pathSummary = dictionary.isObject() ? dictionary.objectValue() : ObjectRef();
    // Clearing comes before the first line because the export reads down to the last filled cell:
    // the tail of a longer old program would otherwise be saved with a shorter new one.
    clearProgramSheet();

    // The counter names the row above the next line, so 2 puts the program number in row 3, where
    // the export starts reading.
    ProgramLines header(2);
    writeHeader(header, table, rows);
    // One blank row separates the header from the first block. With one process row and no back
    // face, the header has 11 lines in rows 3 to 13, the counter becomes 14 and the block starts
    // in row 15.
    std::int16_t counter = header.counterAfter();
    for (std::int16_t i = 1; i <= rows; ++i) {
        if (!writeProcessRow(i, table, counter, abortFlag)) {
            // What stands on the sheet is no program the control can run.
            clearProgramSheet();
            return;
        }
    }
    ProgramLines trailer(counter);
    writeTrailer(trailer, table, rows);
}

}  // namespace

// A refusal returns normally with the flag at -1, while a runtime error passes through the catch
// and is thrown on unchanged. The flag is not reset here, so the caller should pass a value other
// than -1.
void writeMacroProgram(const Array& table, std::int16_t& abortFlag) {
    try {
        writeWholeProgram(table, abortFlag);
    } catch (...) {
        // A run that fails on the way (a value that does not convert, a program longer than
        // the row counter reaches) leaves no part of a program that the export could save.
        clearProgramSheet();
        throw;
    }
}

void flipAxisSignsForBackFace(std::int16_t row, const Array& table) {
    const std::int16_t code = toInteger(table(row, planning::kColumnCode));
    if (code != planning::kBackLeftFlank && code != planning::kBackRightFlank && code != planning::kBackBothFlanks) return;
    NcMacroWriterState& s = writerState();
    s.axisSignY = flipped(s.axisSignY);
    s.axisSignZ = flipped(s.axisSignZ);
    s.axisSignC = flipped(s.axisSignC);
}

// Neither argument is used: the three cells are read whether or not the row was flipped, which
// changes nothing for a front-face row.
void restoreAxisSigns(std::int16_t, const Array&) {
    NcMacroWriterState& s = writerState();
    host::Worksheet& settings = shell::document<host::Worksheet>(shell::kWsNcSettings);
    s.axisSignY = toText(settings.Range("M16")->Value());
    s.axisSignZ = toText(settings.Range("M17")->Value());
    s.axisSignC = toText(settings.Range("M18")->Value());
}

}  // namespace hxk::writer
