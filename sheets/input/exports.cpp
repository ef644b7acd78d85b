// The gear and hob input sheets' exports, defined from their export table.
#include "platform/abi/export_define.h"
#include "sheets/input/hob_generation_sheet.h"

#include "sheets/input/exports.inc"
