// The tool and equipment databases' exports, defined from their export table.
#include "data/settings/database_setup_form.h"
#include "data/settings/db_core.h"
#include "data/settings/db_tables.h"
#include "data/settings/end_mill_db.h"
#include "data/settings/end_mill_registry_form.h"
#include "data/settings/nc_settings_sheet.h"
#include "data/settings/output_settings_form.h"
#include "data/settings/post_setting_store.h"
#include "platform/abi/export_define.h"

#include "data/settings/exports.inc"
