// Applying a stored equipment setting to the NC settings sheet through its export.
#include <gtest/gtest.h>

#include "tests/settings/settings_workbook.h"

namespace hxk::test {
namespace {

// The list has 31 items, one for each row from R6 to R36, so item k (counted from 0) belongs to
// row 6 + k: #517 is item 9 and lands in R15. The empty item 10 holds the place of R16; without it
// every later value would move up one row.
const char* const kMacroV =
    "#500,#501,#502,#503,#504,#510,#511,#512,#513,#517,,#521,#522,#523,#524,#525,#526,#533,#540,#541,#560,#561,#562,"
    "#563,#564,#565,#566,#567,#568,#569,#570";

class NcSettingsSheet : public SettingsWorkbook {
protected:
    void SetUp() override {
        // The base set-up has to come first: it creates the database file and assigns settingsDb.
        SettingsWorkbook::SetUp();
        addSettingsTable(settingsDb);
    }
    // The head, tail and third flags end up in M6, M7 and M8. coordSet is a list of nine items:
    // four for L15 to L18, four for M15 to M18 and the last for L19. Of the six program numbers
    // the first goes to row 24 and the sixth to row 29. macroV is a Variant so that a test can
    // store null.
    void store(const std::string& name, const std::string& coordSet, const Variant& macroV = Variant(kMacroV),
               bool head = true, bool tail = false) {
        addSetting(settingsDb, {Variant(name), Variant(head), Variant(tail), Variant(true), Variant("txt"),
                                Variant("FANUC MELDAS"), Variant(coordSet), Variant("O6031"), Variant("O6032"),
                                Variant("O6033"), Variant("O6034"), Variant("O6035"), Variant("O6036"), macroV});
    }
    void apply(const std::string& name) { run("applyPostSettingToSheet", {Variant(name)}); }
    Variant nc(const char* address) { return cell("wsNcSettings", address); }
    // Every settings cell and R16, as text, to tell that nothing changed.
    std::vector<std::string> snapshot() {
        std::vector<std::string> all;
        for (const char* a : {"M6", "M7", "M8", "M9", "L10", "M10", "L15", "L16", "L17", "L18", "M15", "M16", "M17",
                              "M18", "L19", "L24", "M24", "L29", "M29"})
            all.push_back(describe(nc(a)));
        for (int r = 6; r <= 36; ++r) all.push_back(describe(nc(("R" + std::to_string(r)).c_str())));
        return all;
    }
};

TEST_F(NcSettingsSheet, AStoredSettingFillsEveryCellButR16) {
    store("NC旋盤_左軸_Y軸なし（マスター）", "X,－,Z,C,＋,＋,＋,＋,True");
    range("wsNcSettings", "R16")->setValue(Variant("keep"));
    sheet("wsNcSettings").Protect();
    apply("NC旋盤_左軸_Y軸なし（マスター）");
    // The streamed part runs only when the check fails, so front() is not called on an empty
    // vector.
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_TRUE(messages().empty());
    EXPECT_TRUE(sameValue(nc("M6"), Variant(true)));
    EXPECT_TRUE(sameValue(nc("M7"), Variant(false)));
    EXPECT_TRUE(sameValue(nc("M8"), Variant(true)));
    EXPECT_TRUE(sameValue(nc("M9"), Variant("txt")));
    for (const char* a : {"L10", "M10"}) EXPECT_TRUE(sameValue(nc(a), Variant("FANUC MELDAS"))) << a;
    const char* coord[][2] = {{"L15", "X"}, {"L16", "－"}, {"L17", "Z"}, {"L18", "C"}, {"M15", "＋"},
                              {"M16", "＋"}, {"M17", "＋"}, {"M18", "＋"}};
    for (auto [address, value] : coord) EXPECT_TRUE(sameValue(nc(address), Variant(value))) << address;
    EXPECT_EQ(toText(nc("L19")), "True") << "the host reads the text True as a logical value";
    for (const char* a : {"L24", "M24"}) EXPECT_TRUE(sameValue(nc(a), Variant("O6031"))) << a;
    for (const char* a : {"L29", "M29"}) EXPECT_TRUE(sameValue(nc(a), Variant("O6036"))) << a;
    EXPECT_TRUE(sameValue(nc("R6"), Variant("#500")));
    EXPECT_TRUE(sameValue(nc("R15"), Variant("#517")));
    EXPECT_TRUE(sameValue(nc("R16"), Variant("keep")));
    EXPECT_TRUE(sameValue(nc("R17"), Variant("#521")));
    EXPECT_TRUE(sameValue(nc("R36"), Variant("#570")));
    // The sheet was protected before the call, so the export has to leave it protected after
    // writing its cells.
    EXPECT_TRUE(sheet("wsNcSettings").ProtectContents());
}

// Both lists are one item too long: "extra" is a tenth axis item, and #999 is item 31, one past
// the item for R36. The surplus must neither count as an error nor disturb the items before it.
TEST_F(NcSettingsSheet, ListItemsKeepTheirBlanksAndExtraItemsAreIgnored) {
    store("a'b", " X ,Y,Z,C,＋,－,＋,＋,False,extra", Variant(std::string(kMacroV) + ",#999"));
    apply("a'b");
    EXPECT_TRUE(sameValue(nc("L15"), Variant(" X ")));
    EXPECT_TRUE(sameValue(nc("M16"), Variant("－")));
    EXPECT_EQ(toText(nc("L19")), "False");
    EXPECT_TRUE(sameValue(nc("R36"), Variant("#570")));
    EXPECT_TRUE(messages().empty()) << "a name with a quote is found as itself";
}

// "short axes" has eight of the nine axis items, "short macros" two of the 31 macro items, and a
// null list counts as short too. Both lists must be checked before the first cell is written, or a
// refusal would leave the sheet half filled.
TEST_F(NcSettingsSheet, AMissingNameOrAShortListChangesNoCell) {
    store("short axes", "X,Y,Z,C,＋,＋,＋,＋");
    store("short macros", "X,Y,Z,C,＋,＋,＋,＋,True", Variant("#500,#501"));
    store("no macros", "X,Y,Z,C,＋,＋,＋,＋,True", Variant::null());
    store("x' OR '1'='1", "X,Y,Z,C,＋,＋,＋,＋,True");
    sheet("wsNcSettings").Protect();
    const auto before = snapshot();
    const struct {
        const char* name;
        const char* message;
    } cases[] = {
        {"", "出力設備が空欄かデータベースにデータがありません。"},
        {"not stored", "出力設備が空欄かデータベースにデータがありません。"},
        {"' OR '1'='1", "出力設備が空欄かデータベースにデータがありません。"},
        {"short axes", "「short axes」の軸設定かマクロ変数の項目が足りません。\r\n処理を中止します。"},
        {"short macros", "「short macros」の軸設定かマクロ変数の項目が足りません。\r\n処理を中止します。"},
        {"no macros", "「no macros」の軸設定かマクロ変数の項目が足りません。\r\n処理を中止します。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The log gathers over the whole test, so it is emptied to leave only this case's message
        // for the exact comparison below.
        app->dialogs().log.clear();
        apply(c.name);
        EXPECT_EQ(messages(), std::vector<std::string>{c.message});
        EXPECT_EQ(snapshot(), before);
        EXPECT_TRUE(sheet("wsNcSettings").ProtectContents());
        EXPECT_TRUE(errors.empty()) << errors.front();
    }
    // The link is closed: another connection takes the write lock at once.
    Ref<standin::Connection> other = makeObject<standin::Connection>();
    other->Open(connectionString(settingsDb));
    other->BeginTrans();
    other->RollbackTrans();
}

// A null in a plain column is a valid value, unlike a null macro list, which stops the export.
// Both lists are therefore complete here.
TEST_F(NcSettingsSheet, AnEmptyPlainColumnGivesEmptyCells) {
    addSetting(settingsDb, {Variant("bare"), Variant(false), Variant(false), Variant(false), Variant::null(),
                            Variant::null(), Variant("X,Y,Z,C,＋,＋,＋,＋,True"), Variant::null(), Variant::null(),
                            Variant::null(), Variant::null(), Variant::null(), Variant::null(), Variant(kMacroV)});
    // The old value shows that the null is really written over the cell, not skipped.
    range("wsNcSettings", "M9")->setValue(Variant("old"));
    apply("bare");
    EXPECT_TRUE(nc("M9").isEmpty()) << describe(nc("M9"));
    EXPECT_TRUE(nc("L24").isEmpty());
}

}  // namespace
}  // namespace hxk::test
