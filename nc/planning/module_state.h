// Module-level state of the NC process planning modules, as start-up, shut-down and the
// global reset see it.
//
// NcProgramCreation: what one create-NC-program request reads and builds. Nothing is reset
// between requests: the last names, table and flag stay until the next request.
// ProcessPathAssembly: the coordinate tables of the process row being written, the joined
// path built from them and its summary values (angles in degrees, lengths in mm, X always
// a radius).
#pragma once

#include <cstdint>
#include <string>

#include "platform/runtime/module_state.h"
#include "platform/value/variant.h"

namespace hxk::planning {

struct NcProgramCreationState {
    // Texts by process kind (rows 1 to 6) and column (0 the process name, 1 to 3 the flank
    // or side texts of its sub-steps); fixed bounds from the initialiser on.
    Array processNameTable = Array::dynamic(VarType::String);
    // The end-face selection of the NC program sheet (E19) as text.
    std::string endFaceText;
    // 0 go on, -1 stop the request (the user has been told why).
    std::int16_t ncAbortFlag = 0;
    // Rows 1 to n (one per sub-step, machining order) by columns 1 to 8: kind, sub-step
    // code, name, tool number, offset number, spindle speed, feed, approach amount.
    Array processTable = Array::dynamic(VarType::Variant);
    void empty() { rt::emptyVariables(processNameTable, endFaceText, ncAbortFlag, processTable); }
};
void NcProgramCreationInit();
extern const rt::ModuleEntry kNcProgramCreationEntry;

struct ProcessPathAssemblyState {
    // Joined path: rows from 1 by six columns C, Y, X, Z, motion, flank.
    Array joinedPath = Array::dynamic(VarType::Variant);
    // Loaded coordinate tables: rows from 1 by four columns C, Y, X, Z.
    Array leftTable = Array::dynamic(VarType::Variant);
    Array rootTable = Array::dynamic(VarType::Variant);
    Array rightTable = Array::dynamic(VarType::Variant);
    double leftTilt = 0, rootTilt = 0, rightTilt = 0;
    double leftMinRadius = 0, rootMinRadius = 0, rightMinRadius = 0;
    double pathTilt = 0;
    double pathMinRadius = 0;
    double pathZMaxLeft = 0, pathZMaxRight = 0;
    // -1 once a path check of the current process row failed.
    std::int16_t pathError = 0;
    void empty() {
        rt::emptyVariables(joinedPath, leftTable, rootTable, rightTable, leftTilt, rootTilt, rightTilt,
                           leftMinRadius, rootMinRadius, rightMinRadius, pathTilt, pathMinRadius,
                           pathZMaxLeft, pathZMaxRight, pathError);
    }
};
void ProcessPathAssemblyInit();
extern const rt::ModuleEntry kProcessPathAssemblyEntry;

}  // namespace hxk::planning
