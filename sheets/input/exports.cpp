// The gear and hob input sheets' exports, defined from their export table.
#include "platform/abi/export_define.h"
#include "sheets/input/gear_hob_sheet.h"
#include "sheets/input/helper_input_sheet.h"
#include "sheets/input/hob_data_sheet.h"
#include "sheets/input/hob_generation_sheet.h"
#include "sheets/input/hob_profile_form.h"
#include "sheets/input/stock_allowance_form.h"
#include "sheets/input/thickness_conversion_sheet.h"
#include "sheets/process/sheet_template.h"
#include "shell/sheet_utilities.h"

#include "sheets/input/exports.inc"
