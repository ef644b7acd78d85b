// The job data store's exports, defined from its export table.
#include "data/jobs/job_data_delete.h"
#include "data/jobs/job_data_list.h"
#include "data/jobs/job_data_load.h"
#include "data/jobs/job_data_save.h"
#include "data/jobs/job_record.h"
#include "data/jobs/stored_data_sheet.h"
#include "data/jobs/tqz_data_list.h"
#include "data/jobs/tqz_import.h"
#include "platform/abi/export_define.h"

#include "data/jobs/exports.inc"
