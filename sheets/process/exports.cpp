// The process sheets' exports, defined from their export table.
#include "platform/abi/export_define.h"
#include "sheets/process/axial_path_form.h"
#include "sheets/process/calendar_form.h"
#include "sheets/process/chart_range_form.h"
#include "sheets/process/path_display_form.h"
#include "sheets/process/process_sheet.h"
#include "sheets/process/program_sheet.h"
#include "sheets/process/section_step_form.h"
#include "sheets/process/sheet_template.h"
#include "shell/sheet_utilities.h"

#include "sheets/process/exports.inc"
