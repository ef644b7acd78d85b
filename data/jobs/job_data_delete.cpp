// Deleting a saved job.
#include "data/jobs/job_data_delete.h"

#include <string>

#include "data/jobs/job_data_list.h"
#include "data/jobs/module_state.h"
#include "data/settings/db_core.h"
#include "platform/host/range.h"
#include "platform/host/worksheet.h"
#include "platform/runtime/services.h"
#include "platform/value/convert.h"
#include "shell/document_registry.h"

namespace hxk::jobs {

void deleteJobRecord() {
    std::int32_t id = 0;
    // selectJobRow reads the ID from the active cell's row and has already shown its message when
    // it returns false.
    if (!selectJobRow(id)) return;
    host::Worksheet& stored = shell::document<host::Worksheet>(shell::kWsStoredData);
    // Both lists fill the same table, so a TQZ number could equal a saved job's ID; the marker is
    // checked before the question.
    if (toText(stored.Range("G6")->Value()) == kTqzModeMarker) {
        rt::msgBox(settings::twoLines("TQZデータリストの行は削除できません。", "処理を中止します。"), rt::kOkOnly);
        return;
    }
    const std::string idText = std::to_string(id);
    if (rt::msgBox(settings::twoLines("ID : " + idText + "を削除しようとしています。", "削除しても本当に大丈夫ですか？"),
                   rt::kYesNoQuestion, "確認") != rt::kAnswerYes) {
        rt::msgBox("処理を中断します", rt::kOkOnly);
        return;
    }
    rt::msgBox("ID : " + idText + "を削除します。", rt::kOkOnly);
    const std::string sql = "DELETE FROM ALL_DATA_HXK WHERE ID = ?;";
    shell::debugLine(sql);
    settings::openDataDb(false);
    settings::executeStatement(sql, {Variant(id)});
    // Closed before the reload, since listJobData opens the database again for its own query.
    settings::closeDb(false);
    listJobData();
    sortJobList();
}

}  // namespace hxk::jobs
