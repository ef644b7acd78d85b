// Saving the current job to the job database (JobDataSaveModule): ALL_DATA_HXK of the
// database whose path stands in K27 of the menu sheet. The record values that collecting
// fills are this module's state (job_record.h).
//
// A job whose value for ID equals the empty text is new: the save adds a row and writes
// its ID and creation time into C2 and C3 of wsStoredData. A stored job is first tested:
// its row must exist, changed key fields need the user's yes, and the stored update time
// must be the one the sheet received (else another workbook saved it since). All writes
// of one save run in one transaction, in which the update-time test is made once more.
#pragma once

#include <cstdint>

#include "platform/value/variant.h"

namespace hxk::jobs {

// Saves the current job. `ok` is the caller's success flag (True, -1, before the call):
// every failure the save reports sets it to False (0); a save that stored the job leaves
// it. No runtime error leaves the procedure; the key-field question's No ends the whole
// run (every module's state is emptied).
void saveJobRecord(std::int16_t& ok);

// Before a job is loaded or imported: asks "データベースに現在のデータを保存しますか？" and on
// Yes saves the current job; false when that save failed (the caller then stops).
bool saveCurrentJobIfAsked();

// Whether the row of the job's ID exists; when it does, changed key fields (production
// number, customer name, part name, part number, Z, Mn, Pa, Beta) are asked about, and No
// ends the run after "処理を中断します".
Variant checkKeyFieldChanges();
// Whether the stored update time is the one collected; when it is, the value for
// updateTime becomes the present date and time.
Variant checkUpdateTime();
// Add the job's row (its creation time only) and take its ID; write every column but ID
// and createdDate. Both run on the open link inside the save's transaction.
void insertJobRecord();
void updateJobRecord();

}  // namespace hxk::jobs
