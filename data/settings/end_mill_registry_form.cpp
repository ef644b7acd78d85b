// The end-mill registration dialog.
#include "data/settings/end_mill_registry_form.h"

#include <string>

#include "data/settings/db_core.h"
#include "data/settings/end_mill_db.h"
#include "data/settings/settings_dialogs.h"
#include "platform/host/application.h"
#include "platform/host/range.h"
#include "platform/host/worksheet.h"
#include "platform/runtime/services.h"
#include "platform/value/convert.h"
#include "shell/document_registry.h"
#include "shell/restoring_guard.h"
#include "shell/startup.h"

namespace hxk::settings {

namespace {

constexpr const char* kModelBox = "ComboBox1";
constexpr const char* kModelName = "「名称・型式」";

// The rows of a tool column that receive each control (0: not written), in the order of
// kToolControls, and how many header columns from C are searched (0: always C).
constexpr const char* kToolControls[10] = {"ComboBox2", "ComboBox1", "TextBox7", "TextBox8", "TextBox1",
                                           "TextBox2",  "TextBox3",  "TextBox4", "TextBox5", "TextBox6"};
struct ToolBlock {
    const char* codeName;
    int headerColumns;
    std::int32_t rows[10];
};
constexpr ToolBlock kToolBlocks[] = {
    {"wsChamferX", 2, {7, 8, 9, 10, 31, 32, 33, 34, 35, 36}},
    {"wsChamferZ", 3, {7, 8, 9, 10, 32, 33, 34, 35, 0, 0}},
    {"wsChamferBall", 2, {7, 8, 9, 10, 29, 30, 31, 32, 33, 34}},
    {"wsChamferB", 2, {7, 8, 9, 10, 25, 26, 27, 28, 29, 30}},
    {"wsSemitopGeneration", 0, {5, 6, 7, 8, 24, 25, 26, 27, 28, 29}},
};
constexpr std::int32_t kColumnC = 3;
constexpr std::int32_t kHeaderRow = 6;
constexpr std::int32_t kModelRow = 8;

bool modelMissing(DbDialog d, const std::string& model) {
    recordExists(d, "ENDMIL", "model", model);
    return d.fields.recordMissing;
}

void tellMissing() {
    rt::msgBox(twoLines(std::string("データベースに、この") + kModelName + " は存在しません。", "リストから選択して下さい。"),
               rt::kOkOnly);
}

void filterChanged(Object* form) {
    if (dbDialog(form).fields.fillingLists) return;
    filterEndMills();
}

const ToolBlock* toolBlockOf(const std::string& codeName) {
    for (const ToolBlock& b : kToolBlocks)
        if (codeName == b.codeName) return &b;
    return nullptr;
}

}  // namespace

void endMillFormInitialize(Object* form) { process::createFormRecord<DbDialogFields>(form, shell::kEndMillRegistryForm); }

void endMillFormTerminate(Object* form) { process::releaseFormRecord(form, shell::kEndMillRegistryForm); }

void endMillFilterChange1(Object* form) { filterChanged(form); }
void endMillFilterChange2(Object* form) { filterChanged(form); }
void endMillFilterChange3(Object* form) { filterChanged(form); }
void endMillFilterChange4(Object* form) { filterChanged(form); }

void selectEndMillClick(Object* form) {
    DbDialog d = dbDialog(form);
    const std::string model = controlText(d.form, kModelBox);
    if (model.empty()) return;
    if (modelMissing(d, model)) tellMissing();
    else showEndMill();
    d.fields.recordMissing = false;
}

void addEndMillClick(Object* form) {
    DbDialog d = dbDialog(form);
    const std::string model = controlText(d.form, kModelBox);
    if (model.empty()) return;
    if (modelMissing(d, model)) addEndMill();
    else rt::msgBox(twoLines(std::string("データベースに、この") + kModelName + " が存在します。", "名称を変更して下さい。"), rt::kOkOnly);
    d.fields.recordMissing = false;
}

void updateEndMillClick(Object* form) {
    DbDialog d = dbDialog(form);
    const std::string model = controlText(d.form, kModelBox);
    if (model.empty()) return;
    if (modelMissing(d, model)) tellMissing();
    else if (confirmed("データベース内の 「" + model + "」 のデータを", "本当に更新しても良いですか？")) updateEndMill();
    d.fields.recordMissing = false;
}

void deleteEndMillClick(Object* form) {
    DbDialog d = dbDialog(form);
    const std::string model = controlText(d.form, kModelBox);
    if (model.empty()) return;
    if (modelMissing(d, model)) {
        if (confirmed(std::string("データベースに、この") + kModelName + " は存在しません。", "入力値のみ消去しますか？")) {
            rt::msgBox("入力値のみ消去を行います。", rt::kOkOnly);
            clearEndMillForm();
        }
    } else if (confirmed("データベース内の 「" + model + "」 のデータを", "本当に削除しても良いですか？")) {
        deleteEndMill();
    }
    d.fields.recordMissing = false;
}

void applyEndMillClick(Object* form) { ApplyEndMillToSheet(form); }

void ApplyEndMillToSheet(Object* object) {
    host::Form& form = dbDialog(object).form;
    Ref<host::Application> app = shell::application();
    Ref<host::Worksheet> sheet = app->ActiveSheet();
    const ToolBlock* block = toolBlockOf(sheet->CodeName());
    if (!block) return;
    std::int32_t column = kColumnC;
    shell::RestoringGuard guard(app);
    if (block->headerColumns > 0) {
        const std::string condition = controlText(form, "ComboBox18");
        column = 0;
        for (std::int32_t c = kColumnC; c < kColumnC + block->headerColumns && column == 0; ++c)
            if (toText(sheet->Cells(kHeaderRow, c)->Value()) == condition) column = c;
        if (column == 0) return;  // no chamfer condition picked for this sheet: nothing to write
        guard.eventsOff();
    }
    for (std::size_t i = 0; i < std::size(kToolControls); ++i)
        if (block->rows[i] > 0) sheet->Cells(block->rows[i], column)->setValue(controlValue(form, kToolControls[i]));
}

void end_mill_form::RecordExists(Object* form, const Variant& table, const Variant& field, const Variant& value) {
    recordExists(dbDialog(form), toText(table), toText(field), toText(value));
}

void showEndMillRegistryForm() {
    refreshEndMillLists();
    host::Form& form = dbDialogInstance(shell::kEndMillRegistryForm).form;
    Ref<host::Application> app = shell::application();
    Ref<host::Worksheet> sheet = app->ActiveSheet();
    const std::string codeName = sheet->CodeName();
    const std::int16_t column = toInteger(Variant(app->ActiveCell()->Column()));
    const ToolBlock* block = toolBlockOf(codeName);
    if (block && block->headerColumns > 0) setControlValue(form, kModelBox, sheet->Cells(kModelRow, column)->Value());
    else if (block) setControlValue(form, kModelBox, sheet->Range("C6")->Value());
    form.Show(0);
}

}  // namespace hxk::settings
