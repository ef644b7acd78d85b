// The NC process planning's exports, defined from its export table.
#include "platform/abi/export_define.h"
#include "nc/planning/nc_number_text.h"
#include "nc/planning/nc_program_creation.h"
#include "nc/planning/process_checks.h"
#include "nc/planning/process_path_assembly.h"

#include "nc/planning/exports.inc"
