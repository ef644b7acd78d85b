// Loading a saved job into every sheet (JobDataLoadModule): the row of ALL_DATA_HXK of
// the selected list row is read and checked whole first, then written into the cells of
// the job record; the process results are cleared, the menu's process check boxes and the
// process sheets follow the job's selection, and its equipment setting is applied.
#pragma once

namespace hxk::jobs {

// No row selected: the selection's message. Yes to the save question and a failed save:
// nothing loaded. A row that is gone or incomplete (a list with fewer items than its
// cells, offsetN shorter than toolN): a message, nothing written. A failure while the
// cells are written puts back every cell written so far, switches screen updating and
// event handling on and tells the user.
void loadJobRecord();

// Loading also clears the radial-approach results of both flanks.
void clearRadialChamferResultsBoth();

}  // namespace hxk::jobs
