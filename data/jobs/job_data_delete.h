// Deleting a saved job (JobDataDeleteModule): the job of the selected list row is removed
// from ALL_DATA_HXK after the user's yes, without a transaction, and the list is reloaded.
// The current job's header (C2:C9) is not touched.
#pragma once

namespace hxk::jobs {

// No row selected: the selection's message, nothing deleted. While the TQZ list is shown
// the rows' IDs are TQZ numbers, which name no saved job: refused with a message. No to the
// question: "処理を中断します". A failure of the database raises (the list is not reloaded).
void deleteJobRecord();

}  // namespace hxk::jobs
