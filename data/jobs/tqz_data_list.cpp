// The list of TQZ jobs.
#include "data/jobs/tqz_data_list.h"

#include "data/jobs/job_data_list.h"
#include "data/jobs/module_state.h"

namespace hxk::jobs {

void listTqzData() { list_detail::fillList("SELECT * FROM ALL_DATA ;", "空のデータベースです。", true); }

void ListTqzCustomers() { list_detail::listCustomers("SELECT DISTINCT customerName FROM ALL_DATA;"); }

void GetSelectedTqzId(std::int32_t& id) {
    list_detail::selectedId(id, rt::moduleState<TqzDataListModuleState>().abortFlag);
}

bool selectTqzRow(std::int32_t& id) {
    std::int16_t& abortFlag = rt::moduleState<TqzDataListModuleState>().abortFlag;
    abortFlag = kFalse;
    GetSelectedTqzId(id);
    return !abortFlag;
}

void ShowTqzListMode() { list_detail::showListMode(true); }

void ScaleGearChartTqz() { list_detail::scaleGearChart(); }

}  // namespace hxk::jobs
