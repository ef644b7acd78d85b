// Importing a TQZ job (loadTqzRecord): the header and the gear and hob data of the
// selected row of ALL_DATA come into the current job as a job not yet stored (C2 empty);
// the results of every process sheet are cleared, the other inputs stay.
#pragma once

namespace hxk::jobs {

// No row selected: the selection's message. Yes to the save question and a failed save:
// nothing imported. A row that is gone or whose hobGeneration has fewer than 21 items: a
// message before anything is written.
void loadTqzRecord();

}  // namespace hxk::jobs
