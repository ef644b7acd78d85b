// The list of TQZ jobs on wsStoredData (TqzDataListModule): table ALL_DATA of the job
// database, which the system only reads. Its selection, look and chart window behave as
// those of the saved-jobs list (job_data_list.h), with the module's own abort flag.
#pragma once

#include <cstdint>

namespace hxk::jobs {

// Fills the list table from ALL_DATA, as listJobData does from ALL_DATA_HXK, and gives the
// sheet the TQZ look; an empty table shows "空のデータベースです。".
void listTqzData();
void ListTqzCustomers();
void GetSelectedTqzId(std::int32_t& id);
// The look of the TQZ list: CommandButton1 offers the saved jobs, G6:H7 hold the mode
// marker with a thick red border on yellow; the sheet protected again without options.
void ShowTqzListMode();
void ScaleGearChartTqz();

}  // namespace hxk::jobs
