// The saved-jobs sheet wsStoredData and its list of saved jobs (JobDataListModule), with
// what the list of TQZ jobs (tqz_data_list.h) shares with it: the selection of a list
// row, the look of a list mode, and the gear chart's window.
//
// The sheet's list table "保管データ" has its header in row 13, B:N, and one job a row
// below it; column B holds the key that a selection reads. G6 holds the mode marker,
// "TQZデータリストを選択中" while the TQZ list is shown, empty for the saved jobs.
#pragma once

#include <cstdint>

#include "platform/host/worksheet.h"

namespace hxk::jobs {

// How wsStoredData is protected while its list is filled and sorted: the four options
// (formatting columns and rows, sorting, filtering).
inline const host::ProtectOptions kListOptions{false, true, true, true, true};

// The mode marker in G6 of wsStoredData while the TQZ list is shown.
inline constexpr const char* kTqzModeMarker = "TQZデータリストを選択中";

// Refills the list of saved jobs on wsStoredData from ALL_DATA_HXK of the job database
// (path in K27 of the menu sheet), making or upgrading the table on the user's yes; it
// never selects or shows the sheet. The rows are written in one block below the header,
// sorted newest update first, the customers written into column R from R13, and the sheet
// given the saved-jobs look (protected without options). A table the user does not let
// it make or upgrade ends the listing with a message, the sheet as it was; a failure of
// the database or the host raises.
void listJobData();
// The distinct customer names of ALL_DATA_HXK into R13 downwards (R13:R1000 cleared first).
void listJobCustomers();

// The ID in column B of the active cell's row of wsStoredData. A row in 1 to 13, or an ID
// that is 0 or empty, shows "データのある行を選択してください。" and "処理を中止します。" and
// sets the module's abort flag to True (-1); a selection leaves the flag as it is.
void GetSelectedJobId(std::int32_t& id);
// The callers' form of the selection: the module's abort flag cleared, the row's ID into
// `id`; false when no data row is selected (the user has seen the message).
bool selectJobRow(std::int32_t& id);
bool selectTqzRow(std::int32_t& id);
// The look of the saved-jobs list: CommandButton1 offers the TQZ list, G6:H7 empty
// without borders or fill; the sheet protected again without options.
void ShowJobListMode();
// Sorts the list table by 更新日時, newest first.
void sortJobList();
// Selects wsGearInput and sets the window of its chart 1 from the gear (C5 teeth, C13
// outside and S11 root diameter): the tooth space's square window.
void ScaleGearChart();

// Shared by both list modules.
namespace list_detail {
// Fills the list table from the query's rows (13 columns), or clears it with the message
// when there are none; then the sort, the customers and the look of the mode.
void fillList(const char* query, const char* emptyMessage, bool tqz);
void listCustomers(const char* query);
void selectedId(std::int32_t& id, std::int16_t& abortFlag);
void showListMode(bool tqz);
void scaleGearChart();
}  // namespace list_detail

}  // namespace hxk::jobs
