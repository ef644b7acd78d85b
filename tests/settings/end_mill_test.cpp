// The end-mill catalogue and its registration dialog through the exports and the dialog's
// controls: the lists and filters, add, select, update and delete with their questions,
// the refusals, and the end mill written into the active process sheet's tool block.
#include <gtest/gtest.h>

#include <set>

#include "platform/runtime/services.h"
#include "standin/controls.h"
#include "tests/settings/settings_workbook.h"

namespace hxk::test {
namespace {

// Fills the catalogue before each test and drives the dialog through its controls. The dialog is
// looked up by name, so the helpers work from the moment a test has opened it.
class EndMills : public SettingsWorkbook {
protected:
    void SetUp() override {
        SettingsWorkbook::SetUp();
        // The values overlap on purpose: three models share the nose radius 0.5, and each topland
        // occurs twice, so a single filter leaves several models and a combination is needed to
        // reach one. The quote in em'4 breaks any statement that pastes the name in unescaped.
        const struct {
            const char* model;
            const char* type;
            const char* maker;
            double noseR, topland;
        } rows[] = {{"EM-1", "ボール", "A社", 0.5, 0.1},
                    {"EM-2", "ボール", "B社", 1.0, 0.1},
                    {"EM-3", "面取り用", "A社", 0.5, 0.2},
                    {"em'4", "テーパーボール", "A社", 0.5, 0.2}};
        Ref<standin::Connection> c = makeObject<standin::Connection>();
        c->Open(connectionString(settingsDb));
        // The values are passed as parameters, so em'4 needs no escaping here.
        for (const auto& r : rows)
            c->Execute("INSERT INTO ENDMIL(model, type, maker, noseR, topland, feed) VALUES(?, ?, ?, ?, ?, 300);",
                       {Variant(r.model), Variant(r.type), Variant(r.maker), Variant(r.noseR), Variant(r.topland)});
        c->Close();
    }
    // Opens the dialog from that sheet, as the process sheets' macro does.
    standin::Form& open(const char* codeName = "wsMenu", const char* activeCell = "C5") {
        // Excel cannot select a hidden sheet, so it is made visible first. The sheet and the cell
        // must both be selected before the macro runs, because the dialog takes its presets from
        // them.
        sheet(codeName).setVisible(host::kXlSheetVisible);
        sheet(codeName).Select();
        sheet(codeName).Range(activeCell)->Select();
        run("showEndMillRegistryForm");
        standin::Form* f = app->loadedForm("EndMillRegistryForm");
        // An exception and not an expectation, since there is no form to return a reference to and
        // the test cannot go on.
        if (!f) throw std::runtime_error("no dialog");
        return *f;
    }
    standin::Control& box(const std::string& name) { return app->loadedForm("EndMillRegistryForm")->control(name); }
    std::vector<std::string> entries(const std::string& name) {
        std::vector<std::string> out;
        // The list of an empty box is not an array; it is returned as an empty vector, so tests
        // can compare it like any other.
        Variant list = box(name).List();
        if (list.isArray())
            for (const Variant& v : list.arrayValue().elements()) out.push_back(toText(v));
        return out;
    }
    // A set, because the tests care which models are listed and not about their order.
    std::set<std::string> models() {
        auto e = entries("ComboBox1");
        return {e.begin(), e.end()};
    }
    // The default radius 0.8 occurs in no catalogue row, so finding it later proves a write.
    // TextBox2 to TextBox8 get ten times their number, so a value tells which box it came from: 70
    // is TextBox7.
    void fill(const std::string& model, const char* noseR = "0.8") {
        box("ComboBox1").setValue(Variant(model));
        box("ComboBox2").setValue(Variant("ボール"));
        box("ComboBox3").setValue(Variant("B社"));
        box("TextBox1").setValue(Variant(noseR));
        for (int k = 2; k <= 8; ++k) box("TextBox" + std::to_string(k)).setValue(Variant(std::to_string(k * 10)));
    }
    // A cell of a process sheet as the user left it, without the sheet's change handling.
    void put(const char* codeName, const char* address, const char* value) {
        app->setEnableEvents(false);
        // A write to a protected sheet would be refused. The sheet stays unprotected afterwards.
        sheet(codeName).Unprotect();
        sheet(codeName).Range(address)->setValue(Variant(value));
        app->setEnableEvents(true);
    }
    std::vector<std::vector<Variant>> rowsOfModel(const std::string& model) {
        return rowsOf(settingsDb, "SELECT * FROM ENDMIL WHERE model = ?;", {Variant(model)});
    }
};

TEST_F(EndMills, FiltersNarrowTheModelList) {
    open();
    struct Case {
        const char* type;
        const char* maker;
        const char* noseR;
        const char* topland;
        std::set<std::string> models;
    };
    // The entry 全て switches a filter off, and the others are combined. In the case without a
    // result, ボール leaves EM-1 and EM-2, A社 leaves EM-1, and the radius 1 removes that one too.
    const Case cases[] = {
        {"全て", "全て", "全て", "全て", {"EM-1", "EM-2", "EM-3", "em'4"}},
        {"全て", "全て", "全て", "0.1", {"EM-1", "EM-2"}},
        {"全て", "全て", "0.5", "0.2", {"EM-3", "em'4"}},
        {"面取り用", "A社", "0.5", "0.2", {"EM-3"}},
        {"ボール", "A社", "1", "全て", {}},
        {"テーパーボール", "全て", "全て", "全て", {"em'4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.maker + " " + c.noseR + " " + c.topland);
        // The boxes change one after another, so the list passes through mixtures with the
        // previous case's filters. It is compared once all four are set.
        box("ComboBox4").setValue(Variant(c.type));
        box("ComboBox5").setValue(Variant(c.maker));
        box("ComboBox6").setValue(Variant(c.noseR));
        box("ComboBox7").setValue(Variant(c.topland));
        EXPECT_EQ(models(), c.models);
    }
    EXPECT_TRUE(errors.empty());
    EXPECT_TRUE(messages().empty());
}

TEST_F(EndMills, TheListsComeFromTheCatalogueAndTheListSheet) {
    open();
    EXPECT_EQ(models(), (std::set<std::string>{"EM-1", "EM-2", "EM-3", "em'4"}));
    EXPECT_EQ(entries("ComboBox6"), (std::vector<std::string>{"全て", "0.5", "1"})) << "distinct, ascending";
    EXPECT_EQ(entries("ComboBox7"), (std::vector<std::string>{"全て", "0.1", "0.2"}));
    // The entry for all, then A社 and B社, although A社 stands in three rows.
    EXPECT_EQ(entries("ComboBox5").size(), 3u);
    // The types come from the list sheet and not from the catalogue, so their order is that of the
    // sheet.
    EXPECT_EQ(entries("ComboBox2"), (std::vector<std::string>{"テーパーボール", "面取り用", "ボール"}));
    EXPECT_TRUE(sameValue(box("ComboBox4").Value(), Variant("全て")));
    EXPECT_TRUE(entries("ComboBox18").empty()) << "no process sheet is active";
    EXPECT_EQ(box("ComboBox4").Style(), 2);
    EXPECT_TRUE(box("ComboBox1").Value().isEmpty() || toText(box("ComboBox1").Value()).empty());
    // A list column with nothing from row 5 down gives an empty list.
    sheet("wsDbLists").Range("B5:B7")->ClearContents();
    // With the list cleared, the last filled cell of the column lies above the first list row. A
    // range from row 5 to that cell would run upwards and pick up this text as an entry.
    sheet("wsDbLists").Range("B4")->setValue(Variant("above"));
    run("refreshEndMillLists");
    EXPECT_TRUE(entries("ComboBox2").empty());
}

// A catalogue whose table another tool made with looser checks may hold an infinity, or a
// text that the host would read as a number beyond the Double range: the dialog lists and
// shows every model, names the one whose numbers the filters cannot compare, and leaves
// its value out of the filter lists.
TEST_F(EndMills, AModelWithAnInfinityIsNamedAndTheOthersStillList) {
    // The first case stores a real infinity, since the number 1e999 is beyond what a Double holds.
    // The second stores the same digits as text, which the box then shows unchanged.
    const struct {
        const char* beyond;  // SQL values
        const char* beyondNegative;
        const char* shown;   // EM-2's nose radius in its box
    } cases[] = {{"1e999", "-1e999", "Inf"}, {"'1e999'", "'-1E400'", "1e999"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.beyond);
        // The table is rebuilt because its normal columns would not take these values. SQLite does
        // not convert values put into a column whose declared type contains BLOB, so the quoted
        // '1e999' stays text. The second pass rebuilds it again and overwrites the same three
        // values.
        ASSERT_EQ(runAsAnotherTool(settingsDb,
                                   "CREATE TABLE OLD AS SELECT * FROM ENDMIL; DROP TABLE ENDMIL; "
                                   "CREATE TABLE ENDMIL(model TEXT, type TEXT, maker TEXT, noseR BLOB_DOUBLE, topland "
                                   "BLOB_DOUBLE, taperAng BLOB_DOUBLE, cutLength BLOB_DOUBLE, shoulderAng BLOB_DOUBLE, "
                                   "shankDia BLOB_DOUBLE, rotation BLOB_DOUBLE, feed BLOB_DOUBLE); "
                                   "INSERT INTO ENDMIL SELECT * FROM OLD; DROP TABLE OLD; "
                                   "UPDATE ENDMIL SET noseR = " + std::string(c.beyond) + " WHERE model = 'EM-2'; "
                                   "UPDATE ENDMIL SET topland = " + c.beyondNegative + ", taperAng = " + c.beyond +
                                       " WHERE model = 'EM-3';"),
                  "");
        open();
        EXPECT_TRUE(errors.empty());
        EXPECT_EQ(models(), (std::set<std::string>{"EM-1", "EM-2", "EM-3", "em'4"}));
        ASSERT_FALSE(messages().empty());
        EXPECT_EQ(messages().back(), "「EM-2」「EM-3」 の noseR または topland が数値ではありません。\r\nその値では絞り込めません。");
        // The radius 1 is gone from the list because EM-2 was the one model that had it.
        EXPECT_EQ(entries("ComboBox6"), (std::vector<std::string>{"全て", "0.5"}));
        // EM-3 lost its topland, but 0.2 stays in the list because em'4 has it as well.
        EXPECT_EQ(entries("ComboBox7"), (std::vector<std::string>{"全て", "0.1", "0.2"}));
        // The model shows, its unreadable value as text; the filters still narrow.
        box("ComboBox1").setValue(Variant("EM-2"));
        box("CommandButton_Select").click();
        EXPECT_EQ(toText(box("TextBox1").Value()), c.shown);
        EXPECT_EQ(toText(box("ComboBox3").Value()), "B社");
        box("ComboBox6").setValue(Variant("0.5"));
        // EM-2 drops out since its radius cannot be compared. EM-3 stays: its radius is 0.5, and
        // the filter on its unreadable topland is off.
        EXPECT_EQ(models(), (std::set<std::string>{"EM-1", "EM-3", "em'4"}));
        EXPECT_TRUE(errors.empty());
    }
}

// Goes through three process sheets with one open dialog. Each refresh has to read the active
// sheet anew and replace what the previous sheet had put into the boxes.
TEST_F(EndMills, TheRefreshPresetsTheProcessSheetsTypeAndHeaders) {
    put("wsChamferBall", "C6", "左歯面");
    put("wsChamferBall", "D6", "右歯面");
    open("wsChamferBall");
    EXPECT_TRUE(sameValue(box("ComboBox4").Value(), Variant("ボール")));
    EXPECT_EQ(box("ComboBox4").Style(), 0) << "free entry on the ball sheets";
    EXPECT_EQ(entries("ComboBox18"), (std::vector<std::string>{"左歯面", "右歯面"}));
    // Two of the four models are not of the type ボール, so the full list shows that the preset
    // leaves the models unfiltered.
    EXPECT_EQ(models(), (std::set<std::string>{"EM-1", "EM-2", "EM-3", "em'4"})) << "the preset does not filter";
    // A second refresh on the same sheet: without emptying the header box first, the two entries
    // would become four.
    run("refreshEndMillLists");
    EXPECT_EQ(entries("ComboBox18").size(), 2u) << "each header once";
    sheet("wsChamferX").setVisible(host::kXlSheetVisible);
    sheet("wsChamferX").Select();
    run("refreshEndMillLists");
    EXPECT_TRUE(sameValue(box("ComboBox4").Value(), Variant("テーパーボール")));
    EXPECT_EQ(box("ComboBox4").Style(), 2);
    sheet("wsSemitopGeneration").setVisible(host::kXlSheetVisible);
    // On this sheet the header stands in B3 and not in row 6. As the single entry, it is also
    // expected to be selected already.
    put("wsSemitopGeneration", "B3", "工具");
    sheet("wsSemitopGeneration").Select();
    run("refreshEndMillLists");
    EXPECT_EQ(entries("ComboBox18"), std::vector<std::string>{"工具"});
    EXPECT_TRUE(sameValue(box("ComboBox18").Value(), Variant("工具")));
    EXPECT_TRUE(errors.empty());
}

TEST_F(EndMills, AnAddedModelIsStoredAsItselfAndSelectedBack) {
    open();
    // The name would end the statement and drop the table if it were pasted into the SQL text.
    // Stored as data, it is an ordinary model name.
    const std::string model = "x'); DROP TABLE ENDMIL;--";
    fill(model);
    box("CommandButton_Add").click();
    EXPECT_EQ(messages().back(), "データベースに 「" + model + "」 を追加しました。");
    auto rows = rowsOfModel(model);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_TRUE(sameValue(rows[0][3], Variant(0.8))) << "noseR as a number";
    EXPECT_TRUE(models().count(model)) << "the lists are refreshed";
    // Empties the controls, so that the values read after the selection come from the database and
    // not from what fill had typed.
    run("clearEndMillForm");
    box("ComboBox1").setValue(Variant(model));
    box("CommandButton_Select").click();
    EXPECT_EQ(toText(box("TextBox1").Value()), "0.8");
    EXPECT_EQ(toText(box("TextBox8").Value()), "80");
    EXPECT_EQ(toText(box("ComboBox3").Value()), "B社");
    // Present now: a second add tells so.
    box("CommandButton_Add").click();
    EXPECT_EQ(messages().back(), "データベースに、この「名称・型式」 が存在します。\r\n名称を変更して下さい。");
    EXPECT_EQ(rowsOfModel(model).size(), 1u);
    EXPECT_TRUE(errors.empty());
}

TEST_F(EndMills, AnAddWhoseUpdateIsRefusedLeavesNoRow) {
    open();
    // The radius "abc" is no number. The add inserts the row with its key first and then updates
    // the values, so the refusal comes when the row already exists inside the transaction.
    fill("EM-9", "abc");
    box("CommandButton_Add").click();
    // The insert has been undone together with the refused update; otherwise a row with a name and
    // no values would stay behind.
    EXPECT_TRUE(rowsOfModel("EM-9").empty());
    ASSERT_GE(app->debugLines.size(), 2u);
    // The error text is logged before the statement that caused it, so it is the last line but
    // one. The user sees the same text.
    const std::string error = app->debugLines[app->debugLines.size() - 2];
    EXPECT_NE(error.find("abc"), std::string::npos) << error;
    EXPECT_EQ(messages().back(), error);
    EXPECT_EQ(app->debugLines.back().rfind("UPDATE ENDMIL SET type = ?", 0), 0u) << app->debugLines.back();
    EXPECT_FALSE(models().count("EM-9"));
}

TEST_F(EndMills, UpdatesAndDeletesReachEveryRowOfTheModel) {
    // A second row of the same model, written past the dialog, whose add button would refuse the
    // name.
    runStatements(settingsDb, {"INSERT INTO ENDMIL(model, type) VALUES('EM-1', 'copy');"});
    open();
    fill("EM-1");
    app->dialogs().answerMessageBox(rt::kAnswerYes);
    box("CommandButton_Update").click();
    EXPECT_EQ(messages().back(), "正常にデータ更新しました");
    auto rows = rowsOfModel("EM-1");
    ASSERT_EQ(rows.size(), 2u);
    // Column 3 is noseR. Both rows carry the new value, since the update selects by model and not
    // by a single row.
    for (const auto& r : rows) EXPECT_TRUE(sameValue(r[3], Variant(0.8)));
    box("ComboBox6").setValue(Variant("0.5"));  // a filter set before the delete
    app->dialogs().answerMessageBox(rt::kAnswerYes);
    box("CommandButton_Delete").click();
    EXPECT_EQ(messages().back(), "データベースから 「EM-1」 を削除しました。");
    EXPECT_TRUE(rowsOfModel("EM-1").empty());
    EXPECT_FALSE(models().count("EM-1"));
    // After a delete the filters go back to 全て and the input boxes are emptied, so the remaining
    // models are all listed again.
    EXPECT_TRUE(sameValue(box("ComboBox6").Value(), Variant("全て")));
    EXPECT_EQ(toText(box("ComboBox1").Value()), "");
    EXPECT_EQ(toText(box("TextBox8").Value()), "");
    // Answered No: nothing changes.
    box("ComboBox1").setValue(Variant("EM-2"));
    // The delete has to stop at this answer, with the row still present and the user told of it.
    app->dialogs().answerMessageBox(rt::kAnswerNo);
    box("CommandButton_Delete").click();
    EXPECT_EQ(messages().back(), "処理を中断します");
    EXPECT_EQ(rowsOfModel("EM-2").size(), 1u);
}

TEST_F(EndMills, MissingModelsAreToldAndAnUpdateThatFindsNoRowIsRefused) {
    open();
    // Pasted into a WHERE clause, this text would make the condition true for each row. As a value
    // it names a model that does not exist.
    box("ComboBox1").setValue(Variant("' OR '1'='1"));
    box("TextBox1").setValue(Variant("9"));
    box("CommandButton_Select").click();
    EXPECT_EQ(messages().back(), "データベースに、この「名称・型式」 は存在しません。\r\nリストから選択して下さい。");
    EXPECT_EQ(toText(box("TextBox1").Value()), "9") << "the controls stay";
    // A delete of an unknown model still asks first. On Yes it clears the input boxes and leaves
    // the table alone, as the count of 4 shows.
    app->dialogs().answerMessageBox(rt::kAnswerYes);
    box("CommandButton_Delete").click();
    EXPECT_EQ(messages().back(), "入力値のみ消去を行います。");
    EXPECT_EQ(toText(box("TextBox1").Value()), "");
    EXPECT_EQ(countOf(settingsDb, "ENDMIL"), 4u);
    // The update itself, called for a model that no row bears.
    box("ComboBox1").setValue(Variant("nowhere"));
    // The macro is run directly and not through its button, so it meets the missing model itself.
    // It has to notice that no row was changed and must not report a success.
    run("updateEndMill");
    EXPECT_EQ(messages().back(), "データベースに、この「名称・型式」 は存在しません。\r\nリストから選択して下さい。");
    // An empty model box: the buttons do nothing at all.
    box("ComboBox1").setValue(Variant(""));
    // The count is taken before the presses, so that any message, whichever button caused it,
    // would make a difference.
    const std::size_t shown = messages().size();
    for (const char* b : {"CommandButton_Select", "CommandButton_Add", "CommandButton_Update", "CommandButton_Delete"})
        box(b).click();
    EXPECT_EQ(messages().size(), shown);
    EXPECT_TRUE(errors.empty());
}

TEST_F(EndMills, TheExistenceTestKnowsOnlyTheCataloguesKey) {
    standin::Form& f = open();
    const Variant form(static_cast<Object*>(&f));
    // The first call asks for the one permitted pair and raises no error. The two calls after it,
    // one with another field and one with SQL appended to the table name, each raise an
    // invalid-call error, which gives the two entries expected below.
    run("hxk::settings::end_mill_form::RecordExists", {form, Variant("ENDMIL"), Variant("model"), Variant("EM-1")});
    run("hxk::settings::end_mill_form::RecordExists", {form, Variant("ENDMIL"), Variant("type"), Variant("x")});
    run("hxk::settings::output_settings_form::RecordExists",
        {form, Variant("ENDMIL; DROP TABLE ENDMIL"), Variant("model"), Variant("x")});
    EXPECT_EQ(errors, (std::vector<std::int32_t>{kErrInvalidCall, kErrInvalidCall}));
    EXPECT_EQ(countOf(settingsDb, "ENDMIL"), 4u);
}

TEST_F(EndMills, TheEndMillGoesIntoTheToolColumnOfItsHeader) {
    standin::Worksheet& z = sheet("wsChamferZ");
    // Row 6 holds the headers, so 右 stands for column E. The "keep" in E35 is there to be
    // overwritten: that cell belongs to the block the dialog writes.
    for (auto [address, value] : {std::pair{"C6", "左"}, {"D6", "歯底"}, {"E6", "右"}, {"E8", "EM-3"}, {"E35", "keep"}})
        put("wsChamferZ", address, value);
    // The active cell is in column E, so the dialog takes its model from E8.
    open("wsChamferZ", "E9");
    EXPECT_TRUE(sameValue(box("ComboBox1").Value(), Variant("EM-3"))) << "row 8 of the active cell's column";
    fill("EM-3");
    box("ComboBox18").setValue(Variant("右"));
    // Gives the check after the button press a known starting state: event handling is on before
    // it and must be on again afterwards.
    app->setEnableEvents(true);
    box("CommandButton_Apply").click();
    EXPECT_TRUE(sameValue(z.Range("E7")->Value(), Variant("ボール")));
    EXPECT_TRUE(sameValue(z.Range("E8")->Value(), Variant("EM-3")));
    // The value is 7 * 10 from fill; in the same way, the 40 in E35 is that of TextBox4.
    EXPECT_EQ(toText(z.Range("E9")->Value()), "70") << "TextBox7, the speed";
    EXPECT_EQ(toText(z.Range("E32")->Value()), "0.8");
    EXPECT_EQ(toText(z.Range("E35")->Value()), "40");
    EXPECT_TRUE(z.Range("E36")->Value().isEmpty()) << "TextBox5 and 6 are not written here";
    // The column of the other flank stays empty, so the header alone decided where the values
    // went.
    EXPECT_TRUE(z.Range("C7")->Value().isEmpty());
    EXPECT_TRUE(app->EnableEvents()) << "event handling is put back";
    // No header matches: nothing is written.
    box("ComboBox18").setValue(Variant(""));
    // A marker value: if the button wrote anything in spite of the missing header, E9 would change
    // from 70 to 999.
    box("TextBox7").setValue(Variant("999"));
    box("CommandButton_Apply").click();
    EXPECT_EQ(toText(z.Range("E9")->Value()), "70");
    // Another sheet: nothing.
    sheet("wsMenu").Select();
    box("CommandButton_Apply").click();
    EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace hxk::test
