// The buttons of the saved-jobs sheet.
#include "data/jobs/stored_data_sheet.h"

#include "data/jobs/job_data_delete.h"
#include "data/jobs/job_data_load.h"
#include "data/jobs/job_data_list.h"
#include "data/jobs/tqz_data_list.h"
#include "data/jobs/tqz_import.h"
#include "platform/host/controls.h"
#include "platform/host/range.h"
#include "platform/host/worksheet.h"
#include "platform/value/convert.h"
#include "shell/document_registry.h"

namespace hxk::jobs {

namespace {
host::Worksheet& storedData() { return shell::document<host::Worksheet>(shell::kWsStoredData); }
bool tqzListShown() { return toText(storedData().Range("G6")->Value()) == kTqzModeMarker; }
}  // namespace

void switchJobList() {
    const bool toSavedJobs = tqzListShown();
    if (toSavedJobs) listJobData();
    else listTqzData();
    storedData().Controls("CommandButton3")->setVisible(!toSavedJobs);
}

void loadSelectedJob() {
    if (tqzListShown()) loadTqzRecord();
    else loadJobRecord();
}

void deleteSelectedJob() { deleteJobRecord(); }

}  // namespace hxk::jobs
