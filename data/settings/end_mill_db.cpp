// The end-mill catalogue.
#include "data/settings/end_mill_db.h"

#include <string>
#include <vector>

#include "data/settings/db_core.h"
#include "data/settings/settings_dialogs.h"
#include "platform/host/application.h"
#include "platform/host/range.h"
#include "platform/host/worksheet.h"
#include "platform/runtime/services.h"
#include "platform/value/convert.h"
#include "shell/document_registry.h"
#include "shell/startup.h"

namespace hxk::settings {

namespace {

constexpr const char* kAll = "全て";
constexpr std::int32_t kListOnly = 2;
constexpr std::int32_t kFreeEntry = 0;

// The columns after model, with their controls, in the order the update writes them.
struct ColumnControl {
    const char* column;
    const char* control;
};
constexpr ColumnControl kColumns[] = {
    {"type", "ComboBox2"},      {"maker", "ComboBox3"},       {"noseR", "TextBox1"},   {"topland", "TextBox2"},
    {"taperAng", "TextBox3"},   {"cutLength", "TextBox4"},    {"shoulderAng", "TextBox5"},
    {"shankDia", "TextBox6"},   {"rotation", "TextBox7"},     {"feed", "TextBox8"},
};

// What a refresh does on each process sheet: the header cells for ComboBox18, the preset
// type filter and whether that filter takes typed text.
struct RefreshRow {
    const char* codeName;
    std::vector<const char*> headers;
    const char* type;
    bool freeEntry;
};
const RefreshRow kRefreshRows[] = {
    {"wsChamferX", {"C6", "D6"}, "テーパーボール", false},
    {"wsChamferZ", {"C6", "D6", "E6"}, "面取り用", false},
    {"wsChamferBall", {"C6", "D6"}, "ボール", true},
    {"wsChamferB", {"C6", "D6"}, "ボール", true},
    {"wsSemitopGeneration", {"B3"}, "面取り用", false},
};

DbDialog catalogDialog() { return dbDialogInstance(shell::kEndMillRegistryForm); }

// A column as a box shows it: a column without a value shows nothing.
Variant shown(const Variant& value) { return value.isNull() ? Variant("") : value; }

// Adds the first column of each row of the open record set to a list.
void addRows(host::Control& list, const char* column) {
    for (Ref<host::Recordset> rs = dbRecordset(); !rs->Eof(); rs->MoveNext()) list.AddItem(shown(fieldValue(column)));
}

// Whether a stored value compares as a number: a number, or nothing at all.
bool comparesAsNumber(const Variant& value) {
    if (value.isNull() || value.isNumber()) return true;
    double x = 0.0;
    return value.isString() && parseNumber(value.stringValue(), x);
}

// The models whose nose radius or top land holds a value that the filters cannot compare
// (a file that another tool wrote), joined for the message; "" when there is none. Runs
// on the open link and closes its record set.
std::string modelsWithoutNumbers() {
    openQuery("SELECT model, noseR, topland FROM ENDMIL;");
    std::string models;
    for (Ref<host::Recordset> rs = dbRecordset(); !rs->Eof(); rs->MoveNext())
        if (!comparesAsNumber(fieldValue("noseR")) || !comparesAsNumber(fieldValue("topland")))
            models += "「" + toText(shown(fieldValue("model"))) + "」";
    dbRecordset()->Close();
    return models;
}

// One filter box: "全て", then the values of its query; a box that compares numbers lists
// only the values that are numbers.
void fillFilter(host::Form& form, const char* box, const char* query, const char* column, bool closeAfter,
                bool numbers = false) {
    openQuery(query);
    Ref<host::Control> list = form.Controls(box);
    list->AddItem(Variant(kAll));
    for (Ref<host::Recordset> rs = dbRecordset(); !rs->Eof(); rs->MoveNext()) {
        const Variant value = fieldValue(column);
        if (!numbers || comparesAsNumber(value)) list->AddItem(shown(value));
    }
    if (closeAfter) dbRecordset()->Close();
    list->setListIndex(0);
    list->setStyle(kListOnly);
}

bool listHolds(host::Control& list, const std::string& entry) {
    for (std::int32_t i = 0, n = list.ListCount(); i < n; ++i)
        if (toText(list.List().arrayValue().get({i})) == entry) return true;
    return false;
}

// The read operations' handler: the error's text shown and written, with the statement.
void reportListFailure(const RuntimeError& e) {
    const std::string text = errorText(e);
    rt::msgBox(text, rt::kOkOnly);
    shell::debugLine(text);
    shell::debugLine(dbLink().sqlText);
}

const std::string kModelMissing = twoLines("データベースに、この「名称・型式」 は存在しません。", "リストから選択して下さい。");

}  // namespace

void showEndMill() {
    host::Form& form = catalogDialog().form;
    openSettingsDb(true);
    openQuery("SELECT * FROM ENDMIL WHERE model = ?;", {Variant(controlText(form, "ComboBox1"))});
    for (const ColumnControl& c : kColumns) setControlValue(form, c.control, shown(fieldValue(c.column)));
    closeDb(true);
}

std::int32_t writeEndMillColumns() {
    host::Form& form = catalogDialog().form;
    host::Parameters values;
    for (const ColumnControl& c : kColumns) values.push_back(Variant(controlText(form, c.control)));
    values.push_back(Variant(controlText(form, "ComboBox1")));
    return executeStatement(
        "UPDATE ENDMIL SET type = ?, maker = ?, noseR = ?, topland = ?, taperAng = ?, cutLength = ?, "
        "shoulderAng = ?, shankDia = ?, rotation = ?, feed = ? WHERE model = ?;",
        values);
}

void writeEndMillFields() { writeEndMillColumns(); }

void addEndMill() {
    const std::string model = controlText(catalogDialog().form, "ComboBox1");
    const bool done = runStoreChange(
        [&] {
            executeStatement("INSERT INTO ENDMIL(model) VALUES(?);", {Variant(model)});
            writeEndMillColumns();
            return true;
        },
        kModelMissing);
    if (!done) return;
    refreshEndMillLists();
    rt::msgBox("データベースに 「" + model + "」 を追加しました。", rt::kOkOnly);
}

void updateEndMill() {
    if (!runStoreChange([] { return writeEndMillColumns() > 0; }, kModelMissing)) return;
    refreshEndMillLists();
    rt::msgBox("正常にデータ更新しました", rt::kOkOnly);
}

void deleteEndMill() {
    host::Form& form = catalogDialog().form;
    const std::string model = controlText(form, "ComboBox1");
    for (const char* box : {"ComboBox4", "ComboBox5", "ComboBox6", "ComboBox7"}) form.Controls(box)->setListIndex(0);
    const bool done = runStoreChange(
        [&] {
            executeStatement("DELETE FROM ENDMIL WHERE model = ?;", {Variant(model)});
            return true;
        },
        kModelMissing);
    if (!done) return;
    refreshEndMillLists();
    clearEndMillForm();
    rt::msgBox("データベースから 「" + model + "」 を削除しました。", rt::kOkOnly);
}

void clearEndMillForm() {
    host::Form& form = catalogDialog().form;
    setControlValue(form, "ComboBox1", Variant(""));
    for (const ColumnControl& c : kColumns) setControlValue(form, c.control, Variant(""));
}

void refreshEndMillLists() {
    DbDialog d = catalogDialog();
    host::Form& form = d.form;
    // The filter boxes' change events that the refill raises must not run the filter: it
    // would open and close the link that the refill holds.
    struct Filling {
        bool& flag;
        explicit Filling(bool& f) : flag(f) { flag = true; }
        ~Filling() { flag = false; }
    } filling(d.fields.fillingLists);
    try {
        for (const char* box : {"ComboBox1", "ComboBox2", "ComboBox3", "ComboBox4", "ComboBox5", "ComboBox6",
                                "ComboBox7", "ComboBox18"})
            form.Controls(box)->setList(Variant());
        openSettingsDb(true);
        const std::string withoutNumbers = modelsWithoutNumbers();
        openQuery("SELECT model FROM ENDMIL;");
        addRows(*form.Controls("ComboBox1"), "model");
        dbRecordset()->Close();
        fillFilter(form, "ComboBox4", "SELECT DISTINCT type FROM ENDMIL;", "type", true);
        fillFilter(form, "ComboBox5", "SELECT DISTINCT maker FROM ENDMIL;", "maker", true);
        fillFilter(form, "ComboBox6", "SELECT DISTINCT noseR FROM ENDMIL order by noseR ;", "noseR", true, true);
        fillFilter(form, "ComboBox7", "SELECT DISTINCT topland FROM ENDMIL order by topland;", "topland", false, true);
        closeDb(true);
        if (!withoutNumbers.empty())
            rt::msgBox(twoLines(withoutNumbers + " の noseR または topland が数値ではありません。",
                                "その値では絞り込めません。"),
                       rt::kOkOnly);
        addListSheetColumn(*form.Controls("ComboBox2"), 2);  // B
        addListSheetColumn(*form.Controls("ComboBox3"), 4);  // D
        Ref<host::Worksheet> active = shell::application()->ActiveSheet();
        const std::string codeName = active->CodeName();
        for (const RefreshRow& row : kRefreshRows) {
            if (codeName != row.codeName) continue;
            Ref<host::Control> conditions = form.Controls("ComboBox18");
            for (const char* header : row.headers) conditions->AddItem(active->Range(header)->Value());
            if (row.headers.size() == 1) conditions->setListIndex(0);
            Ref<host::Control> typeFilter = form.Controls("ComboBox4");
            if (row.freeEntry) typeFilter->setStyle(kFreeEntry);
            // A list-only box shows the type only when the catalogue has it; else "全て".
            if (row.freeEntry || listHolds(*typeFilter, row.type)) typeFilter->setValue(Variant(row.type));
        }
        form.Controls("ComboBox18")->setStyle(kListOnly);
    } catch (const RuntimeError& e) {
        reportListFailure(e);
    }
}

void filterEndMills() {
    host::Form& form = catalogDialog().form;
    try {
        form.Controls("ComboBox1")->setList(Variant());
        std::string where;
        host::Parameters values;
        auto condition = [&](const char* box, const char* test, bool number) {
            const Variant v = controlValue(form, box);
            if (toText(v) == kAll) return;
            where += (where.empty() ? " WHERE " : " AND ") + std::string(test);
            values.push_back(number ? Variant(toDouble(v)) : Variant(toText(v)));
        };
        condition("ComboBox4", "type = ?", false);
        condition("ComboBox5", "maker = ?", false);
        condition("ComboBox6", "noseR = ?", true);
        condition("ComboBox7", "topland = ?", true);
        openSettingsDb(true);
        openQuery("SELECT model FROM ENDMIL" + where + ";", values);
        addRows(*form.Controls("ComboBox1"), "model");
        closeDb(true);
    } catch (const RuntimeError& e) {
        reportListFailure(e);
    }
}

}  // namespace hxk::settings
