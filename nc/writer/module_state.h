// Module-level state of the NC program writer (`NcMacroWriter`) and the program file export
// (`NcFileExport`), as start-up, shut-down and the global reset see it.
//
// The writer's state is one set of values that the main writer and every block writer
// read: the NC settings of the chosen equipment, the gear data, the face and program data
// of the NC program sheet, and the values of the process row being written. Lengths are
// mm, angles degrees; X of a path is a radius.
#pragma once

#include <cstdint>
#include <string>

#include "platform/runtime/module_state.h"
#include "platform/value/array.h"
#include "platform/value/variant.h"

namespace hxk::writer {

struct NcFileExportState {
    Variant ncFolderPath;           // the folder chosen last; Empty until the first choice
    std::int16_t ncExportAbort = 0;  // -1 after the folder dialog was cancelled or the file failed
    std::string ncProgramKind;      // "main" during an export; selects the dialog's prompt
    void empty() { rt::emptyVariables(ncFolderPath, ncExportAbort, ncProgramKind); }
};
extern const rt::ModuleEntry kNcFileExportEntry;

struct NcMacroWriterState {
    // V(0) to V(30): the names the NC settings give the machine's macro variables.
    Array macroVariableNames = Array::dynamic(VarType::String);
    double toothCount = 0;
    double outsideDiameter = 0;
    Variant leadValue;  // the lead cell's number, or 0 for a spur gear ("∞")
    std::string endFace;
    double gearWidth = 0;
    double oppositeSideValue = 0;
    std::string mainProgramNumber;
    std::string programTitle;
    std::string axisAddressX, axisAddressY, axisAddressZ, axisAddressC;
    bool xInDiameter = false;
    std::string axisSignX, axisSignY, axisSignZ, axisSignC;  // "＋" or "－"
    std::string beginProgramNumber, precalculationNumber, beginProcessingNumber;
    std::string sequenceDecisionNumber, endProcessingNumber, endProgramNumber;
    // The row being written: its path (C, Y, X, Z, motion, flank a row), its path summary
    // and what the writer took over from it.
    Array processPath = Array::dynamic(VarType::Variant);
    ObjectRef pathSummary;
    double toolTilt = 0;
    double minRadius = 0;
    double zMaxLeft = 0;
    double zMaxRight = 0;
    bool pointCheckFailed = false;
    void empty() {
        rt::emptyVariables(macroVariableNames, toothCount, outsideDiameter, leadValue, endFace, gearWidth,
                           oppositeSideValue, mainProgramNumber, programTitle, axisAddressX, axisAddressY,
                           axisAddressZ, axisAddressC, xInDiameter, axisSignX, axisSignY, axisSignZ, axisSignC,
                           beginProgramNumber, precalculationNumber, beginProcessingNumber, sequenceDecisionNumber,
                           endProcessingNumber, endProgramNumber, processPath, pathSummary, toolTilt, minRadius,
                           zMaxLeft, zMaxRight, pointCheckFailed);
    }
};
void NcMacroWriterInit();
extern const rt::ModuleEntry kNcMacroWriterEntry;

inline NcMacroWriterState& writerState() { return rt::moduleState<NcMacroWriterState>(); }
inline NcFileExportState& exportState() { return rt::moduleState<NcFileExportState>(); }

}  // namespace hxk::writer
