// The buttons of the saved-jobs sheet wsStoredData (StoredDataSheetModule): each reads the
// mode marker in G6 and hands over to the listing or deleting procedure.
#pragma once

namespace hxk::jobs {

// With the TQZ marker in G6 (exactly), brings up the saved jobs and hides CommandButton3;
// otherwise brings up the TQZ list and shows it. The visibility is set also when the
// listing stopped early.
void switchJobList();
// With the TQZ marker imports the selected TQZ job, otherwise loads the selected saved job.
void loadSelectedJob();
void deleteSelectedJob();

}  // namespace hxk::jobs
