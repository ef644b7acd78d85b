// The NC program writer's and file export's exports, defined from their export table.
#include "platform/abi/export_define.h"
#include "nc/writer/nc_file_export.h"

#include "nc/writer/exports.inc"
