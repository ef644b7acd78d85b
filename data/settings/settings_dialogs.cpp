// What the two database dialogs share.
#include "data/settings/settings_dialogs.h"

#include "data/settings/db_core.h"
#include "data/settings/db_tables.h"
#include "platform/host/application.h"
#include "platform/host/range.h"
#include "platform/host/worksheet.h"
#include "platform/runtime/services.h"
#include "platform/value/convert.h"
#include "shell/startup.h"

namespace hxk::settings {

namespace {
constexpr std::int32_t kFirstListRow = 5;
constexpr std::int32_t kLastSixteenBitRow = 32767;
}  // namespace

DbDialog dbDialog(Object* formOrRecord) { return process::formView<DbDialogFields>(formOrRecord); }

DbDialog dbDialogInstance(std::int16_t classNumber) {
    return dbDialog(process::singleInstance(classNumber).get());
}

void recordExists(DbDialog dialog, const std::string& table, const std::string& field, const std::string& value) {
    const std::string query = keyQuery(table, field);
    openSettingsDb(true);
    openQuery(query, {Variant(value)});
    const bool missing = noRows();
    closeDb(true);
    if (missing) dialog.fields.recordMissing = true;
}

bool confirmed(const std::string& question, const std::string& second) {
    if (rt::msgBox(twoLines(question, second), rt::kYesNoQuestion, "確認") == rt::kAnswerYes) return true;
    rt::msgBox("処理を中断します", rt::kOkOnly);
    return false;
}

Variant controlValue(host::Form& form, const std::string& name) { return form.Controls(name)->Value(); }

std::string controlText(host::Form& form, const std::string& name) { return toText(controlValue(form, name)); }

void setControlValue(host::Form& form, const std::string& name, const Variant& value) {
    form.Controls(name)->setValue(value);
}

void addListSheetColumn(host::Control& list, std::int32_t column) {
    Ref<host::Worksheet> sheet = shell::application()->Worksheets(Variant("DB連携保存"));
    const std::int32_t last = sheet->Cells(sheet->Rows()->Count(), column)->End(host::kXlUp)->Row();
    if (last > kLastSixteenBitRow) raise(kErrOverflow);
    for (std::int32_t row = kFirstListRow; row <= last; ++row) list.AddItem(sheet->Cells(row, column)->Value());
}

}  // namespace hxk::settings
