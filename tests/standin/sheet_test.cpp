// The stand-in's sheets: addresses, values, End, Intersect, protection, visibility and
// selection, list tables, hyperlinks.
#include <gtest/gtest.h>

#include <set>

#include "standin/address.h"
#include "platform/host/chart.h"
#include "standin/layout.h"
#include "standin/list_object.h"
#include "tests/standin/standin_test_support.h"

namespace hxk::test {
namespace {

using standin::Area;

TEST(Address, ReadsWhatCallersWrite) {
    struct Case {
        const char* text;
        // First row, first column, last row, last column, all counted from 1. "AB3:AI3" gives {3,
        // 28, 3, 35}, since AB is 26 + 2 and AI is 26 + 9. Corners given in reverse, as in
        // "C9:A1", come back sorted, and whole columns or rows run to the sheet's last row 1048576
        // or last column 16384.
        Area area;
    } cases[] = {
        {"A1", {1, 1, 1, 1}},
        {"$B$2", {2, 2, 2, 2}},
        {"B1: B90000 ", {1, 2, 90000, 2}},
        {" B8:G9000", {8, 2, 9000, 7}},
        {"C9:A1", {1, 1, 9, 3}},
        {"AB3:AI3", {3, 28, 3, 35}},
        {"A:C", {1, 1, 1048576, 3}},
        {"14:20", {14, 1, 20, 16384}},
        {"XFD1048576", {1048576, 16384, 1048576, 16384}},
    };
    for (const Case& c : cases) {
        // Declared anew for each case, so that an area left by the case before cannot pass for
        // this one.
        Area a;
        ASSERT_TRUE(standin::parseArea(c.text, a)) << c.text;
        EXPECT_EQ(a, c.area) << c.text;
    }
    // "XFE1" and "A1048577" lie one past the sheet's edge: XFD is 24 * 676 + 6 * 26 + 4 = 16384,
    // the last column. "A1:B" is refused because a cell is joined to a whole column.
    for (const char* bad : {"", "A0", "1A", "XFE1", "A1048577", "A1:", ":B2", "A1:B"}) {
        Area a;
        EXPECT_FALSE(standin::parseArea(bad, a)) << bad;
    }
    // An area of several cells is written as two corners; one whose corners coincide, as in the
    // next check, as a single cell.
    EXPECT_EQ(standin::absoluteAddress({2, 2, 9, 3}), "$B$2:$C$9");
    EXPECT_EQ(standin::absoluteAddress({5, 28, 5, 28}), "$AB$5");
}

TEST(Address, SheetsAndTables) {
    standin::ParsedAddress p;
    ASSERT_TRUE(standin::parseAddress("'メニュー画面'!K24", p));
    EXPECT_EQ(p.sheet, "メニュー画面");
    EXPECT_EQ(p.area, (Area{24, 11, 24, 11}));
    // The parse gets no workbook, so a table reference yields names and not cells. The list table
    // test further down checks which cells such a reference stands for.
    ASSERT_TRUE(standin::parseAddress("保管データ[更新日時]", p));
    EXPECT_TRUE(p.isTable);
    EXPECT_EQ(p.table, "保管データ");
    EXPECT_EQ(p.tableColumn, "更新日時");
}

using Sheet = StandinTest;

TEST_F(Sheet, TheLayoutHoldsTheThirtyDocumentsOfTheRegistry) {
    // The workbook's own code is in the set from the start. It counts as one of the thirty, and a
    // sheet that repeats it fails like any other duplicate.
    std::set<std::int32_t> codes{standin::kWorkbookCode};
    for (const standin::DocumentRow& d : standin::documentRows()) {
        // insert().second is false for a code already in the set. Rows with code 0 are left out,
        // so several of them may stand in the layout without counting as duplicates.
        if (d.code != 0) { EXPECT_TRUE(codes.insert(d.code).second) << "code " << d.code << " twice"; }
        EXPECT_EQ(app->workbook().sheetByCodeName(d.codeName)->Name(), d.tabName);
    }
    EXPECT_EQ(codes, (std::set<std::int32_t>{2,  3,  4,  6,  7,  8,  9,  10, 11, 12, 13, 14, 19, 20, 21,
                                             22, 23, 24, 25, 26, 28, 30, 31, 32, 33, 34, 35, 38, 39, 40}));
    EXPECT_EQ(sheet("wsMenu").Name(), "メニュー画面");
    EXPECT_EQ(sheet("wsMainNcProgram").Name(), "ﾒｲﾝNCﾌﾟﾛｸﾞﾗﾑ");
    // Worksheets looks a sheet up by the name on its tab, whereas the fixture's sheet() takes the
    // code name.
    EXPECT_EQ(app->Worksheets(Variant("DB連携保存"))->Range("B5")->Row(), 5);
    EXPECT_EQ(sheet("wsChamferX").ChartObjects(Variant("グラフ 1"))->Name(), "グラフ 1");
}

TEST_F(Sheet, WrittenValuesBecomeWhatTheHostStores) {
    struct Case {
        Variant written;
        Variant stored;
    } cases[] = {
        {Variant(std::int16_t(5)), Variant(5.0)},
        {Variant(std::int32_t(-7)), Variant(-7.0)},
        {Variant("12.5"), Variant(12.5)},
        {Variant(" 3 "), Variant(3.0)},
        {Variant("済"), Variant("済")},
        {Variant("G00 X1."), Variant("G00 X1.")},
        {Variant("'0123"), Variant("0123")},
        {Variant(""), Variant()},
        {Variant(true), Variant(true)},
        {Variant::date(45000.5), Variant::date(45000.5)},
        {Variant::error(kErrorValue), Variant::error(kErrorValue)},
    };
    // The cases pass through one cell in turn, so each write has to replace the value and the type
    // left by the one before: "" must leave the cell Empty although it held the text 0123.
    // Integers are stored as doubles, text that reads as a number becomes one, and a leading
    // apostrophe keeps digits as text and is itself dropped.
    for (const Case& c : cases) {
        range("wsGearInput", "C5")->setValue(c.written);
        EXPECT_TRUE(sameValue(cell("wsGearInput", "C5"), c.stored)) << describe(c.written);
    }
    // The text format has to be in place before the write, for it is what keeps "12" a text; in C5
    // above, "12.5" became a number.
    range("wsGearInput", "D5")->setNumberFormat("@");
    range("wsGearInput", "D5")->setValue(Variant("12"));
    EXPECT_TRUE(sameValue(cell("wsGearInput", "D5"), Variant("12")));
}

// Values of an n x m array written into a range, read back row by row.
std::vector<Variant> rowsOf(const Variant& v) {
    std::vector<Variant> out;
    // Needs a two-dimensional array. The loops take their limits from the array's own bounds, so
    // its lower bound may be 0 or 1.
    const Array& a = v.arrayValue();
    for (std::int32_t r = a.lbound(1); r <= a.ubound(1); ++r)
        for (std::int32_t c = a.lbound(2); c <= a.ubound(2); ++c) out.push_back(a(r, c));
    return out;
}

TEST_F(Sheet, ArraysFillTheRangeAndALargerTargetGetsNA) {
    // The same 2 x 2 array with lower bound 0 and with 1: the bounds must not shift where its
    // elements land.
    for (std::int32_t base : {0, 1}) {
        Array a = Array::fixed(VarType::Variant, {{base, base + 1}, {base, base + 1}});
        a.set({base, base}, Variant(1.0));
        a.set({base, base + 1}, Variant(2.0));
        a.set({base + 1, base}, Variant(3.0));  // (base+1, base+1) stays Empty
        // Without this, values left by the pass with base 0 could satisfy the pass with base 1.
        sheet("wsChamferXData").clearContents({1, 1, 10, 10});
        range("wsChamferXData", "B7:D9")->setValue(Variant(a));
        std::vector<Variant> got = rowsOf(range("wsChamferXData", "B7:D9")->Value());
        Variant na = Variant::error(kErrorNA);
        // Row by row over the 3 x 3 target: 1, 2, #N/A; then 3, Empty, #N/A; then a row of #N/A.
        // An element that the array has but that was not set is Empty; only cells beyond the array
        // get #N/A.
        std::vector<Variant> want = {Variant(1.0), Variant(2.0), na, Variant(3.0), Variant(), na, na, na, na};
        // Stops here when the sizes differ, since the loop below indexes got by want's size.
        ASSERT_EQ(got.size(), want.size());
        for (std::size_t i = 0; i < want.size(); ++i)
            EXPECT_TRUE(sameValue(got[i], want[i])) << "base " << base << " cell " << i << ": " << describe(got[i]);
    }
}

TEST_F(Sheet, ARowArrayRepeatsDownTheRange) {
    // One dimension only: the host takes such an array as a single row. It goes into both rows of
    // L10:N11, and column N, past its two elements, gets #N/A in each.
    Array row = Array::fixed(VarType::Variant, {{0, 1}});
    row.set({0}, Variant("x"));
    row.set({1}, Variant("y"));
    range("wsNcSettings", "L10:N11")->setValue(Variant(row));
    std::vector<Variant> got = rowsOf(range("wsNcSettings", "L10:N11")->Value());
    // nullptr stands for #N/A.
    const char* want[] = {"x", "y", nullptr, "x", "y", nullptr};
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(sameValue(got[i], want[i] ? Variant(want[i]) : Variant::error(kErrorNA))) << i;
    // A single value fills every cell of a two-cell range.
    range("wsNcSettings", "L15:M15")->setValue(Variant("X"));
    EXPECT_TRUE(sameValue(cell("wsNcSettings", "M15"), Variant("X")));
}

TEST_F(Sheet, EndUpFindsTheLastFilledRowOfAColumn) {
    standin::Worksheet& s = sheet("wsChamferZCoords");
    // Rows without an argument covers the whole sheet, so its Count is also the number of the
    // bottom row, from which lastRow starts.
    Ref<host::Range> rows = s.Rows();
    ASSERT_EQ(rows->Count(), 1048576);
    // Starts in the bottom row and goes up to the first filled cell. With none it stops at row 1,
    // so a result of 1 does not tell an empty column from one filled in row 1 alone.
    auto lastRow = [&](std::int32_t column) { return s.Cells(rows->Count(), column)->End(host::kXlUp)->Row(); };
    EXPECT_EQ(lastRow(2), 1) << "an empty column gives row 1";
    s.Cells(8, 2)->setValue(Variant(1.0));
    s.Cells(9, 2)->setValue(Variant(2.0));
    s.Cells(40, 2)->setValue(Variant(3.0));
    s.Cells(41, 2)->Interior()->setColor(0);  // formats alone are no value
    EXPECT_EQ(lastRow(2), 40);
    // From inside a block of filled cells: to the block's end.
    EXPECT_EQ(s.Cells(9, 2)->End(host::kXlUp)->Row(), 8);
    // The neighbour in row 9 is filled and row 10 is empty, so the move ends with the block, at 9.
    EXPECT_EQ(s.Cells(8, 2)->End(host::kXlDown)->Row(), 9);
    // Row 9 is the block's last cell, so the move crosses the gap of rows 10 to 39 and lands on
    // the next filled cell.
    EXPECT_EQ(s.Cells(9, 2)->End(host::kXlDown)->Row(), 40);
    // Row 41 has a colour but no value, so nothing stops the move before the sheet's last row. The
    // same holds to the right of B8, where it ends in column 16384.
    EXPECT_EQ(s.Cells(40, 2)->End(host::kXlDown)->Row(), 1048576);
    EXPECT_EQ(s.Cells(8, 1)->End(host::kXlToRight)->Column(), 2);
    EXPECT_EQ(s.Cells(8, 2)->End(host::kXlToRight)->Column(), 16384);
}

TEST_F(Sheet, OffsetResizeAndUsedRange) {
    standin::Worksheet& s = sheet("wsAuxiliaryA");
    // A sheet without values still has a used range, the single cell A1, so callers need not
    // expect Nothing.
    EXPECT_EQ(s.UsedRange()->Address(), "$A$1");
    s.Range("C3")->setValue(Variant("RH"));
    s.Range("K12")->setValue(Variant(1.0));
    // The box around both filled cells: it starts at C3, not at A1.
    EXPECT_EQ(s.UsedRange()->Address(), "$C$3:$K$12");
    Ref<host::Range> c = s.Range("C12");
    // Rows come first, then columns: from C12 one down and one left is B13.
    EXPECT_EQ(c->Offset(1, -1)->Address(), "$B$13");
    EXPECT_EQ(c->Offset(2, 0)->Resize(1, 2)->Address(), "$C$14:$D$14");
    // Row 12 - 12 would be row 0, above the sheet, which raises an error instead of stopping at
    // row 1.
    EXPECT_EQ(errorOf([&] { c->Offset(-12, 0); }), kErrHost);
    EXPECT_EQ(s.Range("B5:D9")->Count(), 15);
    // The Count of a range's Rows counts rows, 5 here, while the range's own Count gives its 5 * 3
    // = 15 cells.
    EXPECT_EQ(s.Range("B5:D9")->Rows()->Count(), 5);
    EXPECT_EQ(s.Range("B5:D9")->Columns()->Count(), 3);
}

TEST_F(Sheet, IntersectGivesTheSharedCellsOrNothing) {
    struct Case {
        const char* a;
        const char* b;
        const char* shared;  // nullptr: Nothing
    } cases[] = {
        {"C15", "C15", "$C$15"},
        {"B14:D16", "C15", "$C$15"},
        {"A1:C3", "B2:D4", "$B$2:$C$3"},
        {"B15", "C15", nullptr},
        {"B5:B15", "E19", nullptr},
        {"A:A", "3:3", "$A$3"},
    };
    for (const Case& c : cases) {
        Ref<host::Range> r = app->Intersect(range("wsNcProgram", c.a), range("wsNcProgram", c.b));
        // Ranges of one sheet that share no cell give an empty reference and no error, so the
        // caller has to test it before use. Ranges of two sheets, or a missing range, raise errors
        // instead, as checked after the loop.
        if (!c.shared) {
            EXPECT_FALSE(r) << c.a << " " << c.b;
        } else {
            ASSERT_TRUE(r) << c.a << " " << c.b;
            EXPECT_EQ(r->Address(), c.shared);
        }
    }
    EXPECT_EQ(errorOf([&] { app->Intersect(range("wsNcProgram", "A1"), range("wsMenu", "A1")); }), kErrHost);
    EXPECT_EQ(errorOf([&] { app->Intersect(nullptr, range("wsMenu", "A1")); }), kErrObjectNotSet);
}

TEST_F(Sheet, AProtectedSheetRefusesWritesToLockedCells) {
    standin::Worksheet& s = sheet("wsNcProgram");
    // Cells are locked unless told otherwise, which is why H7 below is refused without further
    // setup. Unlocking must come before Protect, because a protected sheet also refuses a change
    // of Locked.
    s.Range("H6")->setLocked(false);
    s.Protect();
    EXPECT_EQ(errorOf([&] { s.Range("H7")->setValue(Variant("済")); }), kErrHost);
    EXPECT_EQ(errorOf([&] { s.Range("H6:H7")->ClearContents(); }), kErrHost) << "one locked cell refuses the range";
    EXPECT_EQ(errorOf([&] { s.Range("H6")->setValue(Variant("済")); }), 0) << "unlocked cells stay writable";
    EXPECT_EQ(errorOf([&] { s.Range("B6")->Interior()->setColor(0); }), kErrHost);
    EXPECT_EQ(errorOf([&] { s.Range("B6")->setLocked(false); }), kErrHost);
    // The refused write and the refused clearing left nothing behind in H7.
    EXPECT_TRUE(cell("wsNcProgram", "H7").isEmpty());
    s.Unprotect();
    s.Range("H7")->setValue(Variant("済"));
    EXPECT_TRUE(sameValue(cell("wsNcProgram", "H7"), Variant("済")));
}

TEST_F(Sheet, ProtectionOptionsAllowTheirKindOfChange) {
    standin::Worksheet& s = sheet("wsStoredData");
    s.Protect({.AllowFormattingColumns = true, .AllowFormattingRows = true, .AllowSorting = true, .AllowFiltering = true});
    EXPECT_EQ(errorOf([&] { s.Rows(Variant("14:20"))->setRowHeight(13.5); }), 0);
    EXPECT_EQ(errorOf([&] { s.Columns(Variant("R"))->setColumnWidth(20); }), 0);
    // The options given cover row heights, column widths, sorting and filtering; a format of the
    // cells themselves remains refused.
    EXPECT_EQ(errorOf([&] { s.Range("B14")->setShrinkToFit(true); }), kErrHost);
    // Protecting again without Unprotect replaces the earlier options: the row height accepted
    // above is now refused.
    s.Protect();
    EXPECT_EQ(errorOf([&] { s.Rows(Variant(14))->setRowHeight(13.5); }), kErrHost);
}

TEST_F(Sheet, TheGearInputSheetsSideSheetsStartHidden) {
    for (const char* name : {"wsHobData", "wsInputHelper", "wsThicknessConversion"})
        EXPECT_EQ(sheet(name).Visible(), host::kXlSheetHidden) << name;
    EXPECT_EQ(sheet("wsGearInput").Visible(), host::kXlSheetVisible);
}

TEST_F(Sheet, VisibilityAndSelectionAsTheHostHasThem) {
    standin::Worksheet& menu = sheet("wsMenu");
    standin::Worksheet& x = sheet("wsChamferX");
    // Makes the sheet active first, so that hiding it has to pass the activation on to another.
    x.Select();
    EXPECT_EQ(app->ActiveSheet()->CodeName(), "wsChamferX");
    x.setVisible(host::kXlSheetHidden);
    EXPECT_NE(app->ActiveSheet()->CodeName(), "wsChamferX") << "hiding the active sheet activates another";
    EXPECT_EQ(errorOf([&] { x.Select(); }), kErrHost);
    // Hide all but the menu; the menu, the last visible sheet, cannot be hidden.
    for (const Ref<standin::Worksheet>& s : app->workbook().sheets())
        if (s.get() != &menu) s->setVisible(host::kXlSheetHidden);
    EXPECT_EQ(errorOf([&] { menu.setVisible(host::kXlSheetHidden); }), kErrHost);
    EXPECT_EQ(menu.Visible(), host::kXlSheetVisible);
    // The active cell follows the selection; a range of another sheet cannot be selected.
    menu.Select();
    // The menu has to be the active sheet for this; the same call on a range of wsNcProgram fails
    // below.
    menu.Range("K24")->Select();
    EXPECT_EQ(app->ActiveCell()->Address(), "$K$24");
    EXPECT_EQ(errorOf([&] { sheet("wsNcProgram").Range("A1")->Select(); }), kErrHost);
    // Found by tab name and checked by code name; a name that no tab bears raises the subscript
    // error.
    EXPECT_EQ(app->Sheets(Variant("メニュー画面"))->CodeName(), "wsMenu");
    EXPECT_EQ(app->Worksheets(Variant("ﾒｲﾝNCﾌﾟﾛｸﾞﾗﾑ"))->CodeName(), "wsMainNcProgram");
    EXPECT_EQ(errorOf([&] { app->Sheets(Variant("nope")); }), kErrSubscript);
}

TEST_F(Sheet, ActivateEventsRunWhileEventsAreOn) {
    std::vector<std::string> seen;
    app->events().bind("wsGearInput", "", "Activate", "gearActivate");
    app->events().setHandler("gearActivate", [&](std::vector<Variant>&) { seen.push_back("activate"); });
    sheet("wsGearInput").Select();
    // Leaves the gear sheet so that selecting it again is a real activation. That one would make
    // the count 2 if events were still on.
    sheet("wsMenu").Select();
    app->setEnableEvents(false);
    sheet("wsGearInput").Select();
    EXPECT_EQ(seen.size(), 1u);
}

TEST_F(Sheet, ChangeEventsFollowWritesWhileEventsAreOn) {
    std::vector<std::string> targets;
    app->events().setHandler("GearSheetChange", [&](std::vector<Variant>& args) {
        // The handler's first argument is the changed range, passed as an object.
        targets.push_back(host::as<host::Range>(args.at(0))->Address());
    });
    range("wsGearInput", "C9")->setValue(Variant("OBD"));
    // Clearing four cells raises one Change for the whole range, not one for each cell.
    range("wsGearInput", "C19:C22")->ClearContents();
    app->setEnableEvents(false);
    range("wsGearInput", "C9")->setValue(Variant("OBD"));
    EXPECT_EQ(targets, (std::vector<std::string>{"$C$9", "$C$19:$C$22"}));
}

// A user's entry commits before the sheet hears of it: Change sees the value written and
// the active cell where Enter or a pick left it; recalculation raises no Change.
TEST_F(Sheet, AUsersEntryMovesTheActiveCellBeforeChangeRuns) {
    struct Seen {
        std::string target, activeCell;
        Variant value;
    };
    std::vector<Seen> seen;
    standin::Worksheet& s = sheet("wsGearInput");
    // Address, active cell and value are recorded while the handler runs, because their state
    // after enter returns would not show which came first.
    app->events().setHandler("GearSheetChange", [&](std::vector<Variant>& args) {
        Ref<host::Range> target = host::as<host::Range>(args.at(0));
        seen.push_back({target->Address(), app->ActiveCell()->Address(), target->Value()});
    });
    // Starts from another sheet, so that the check of activeSheet below shows that an entry
    // activates the sheet it is made on.
    sheet("wsMenu").Select();
    s.enter("C9", Variant("OBD"), standin::EntryMove::Down);
    s.enter("C9", Variant("ﾏﾀｷﾞ歯厚"), standin::EntryMove::Stay);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].target, "$C$9");
    EXPECT_EQ(seen[0].activeCell, "$C$10") << "Enter moved down before Change ran";
    EXPECT_TRUE(sameValue(seen[0].value, Variant("OBD")));
    EXPECT_EQ(seen[1].activeCell, "$C$9") << "a pick leaves the active cell";
    EXPECT_EQ(app->activeSheet(), &s);

    s.Range("C6")->setFormula("=1+1");
    // Forgets what was seen up to and including the writing of the formula, so that only the
    // recalculations below could fill the list.
    seen.clear();
    app->Calculate();
    app->setCalculation(host::kXlCalculationManual);
    app->setCalculation(host::kXlCalculationAutomatic);
    EXPECT_TRUE(seen.empty()) << "recalculation is no change";

    s.Range("C9")->setLocked(true);
    s.Protect();
    // The same entry was accepted above, so the refusal comes from the locked cell and not from
    // the cell's list.
    EXPECT_EQ(errorOf([&] { s.enter("C9", Variant("OBD"), standin::EntryMove::Down); }), kErrHost);
    EXPECT_TRUE(seen.empty());
}

// An input cell with a drop-down list takes from the user only the texts of its list, exactly
// (no other case, width or blank); a refused entry writes nothing and raises no Change, and
// the library's own writes are not checked.
TEST_F(Sheet, AnEntryOutsideTheCellsListIsRefused) {
    struct Case {
        const char* sheet;
        const char* address;
        Variant entry;
        bool taken;
    };
    const Case cases[] = {
        {"wsNcProgram", "E17", Variant("RH"), true},
        {"wsNcProgram", "E17", Variant("LH"), true},
        {"wsNcProgram", "E17", Variant("rh"), false},
        {"wsNcProgram", "E17", Variant("R"), false},
        {"wsNcProgram", "E17", Variant("RH "), false},
        {"wsNcProgram", "E17", Variant("Right"), false},
        {"wsNcProgram", "E17", Variant("ＲＨ"), false},
        {"wsNcProgram", "E17", Variant(1.0), false},
        {"wsChamferB", "C3", Variant("lh"), false},
        {"wsNcProgram", "B6", Variant("○"), true},
        {"wsNcProgram", "B15", Variant("―"), true},
        {"wsNcProgram", "B9", Variant("O"), false},
        {"wsNcProgram", "B11", Variant("-"), false},
        {"wsNcProgram", "B6", Variant("〇"), false},
        {"wsChamferZ", "D15", Variant("なし"), true},
        {"wsChamferBall", "D15", Variant("有り"), false},
        {"wsGearInput", "C26", Variant("あり"), true},
        {"wsHobData", "D11", Variant("yes"), false},
        {"wsChamferZ", "D17", Variant("C-Y-(X)"), true},
        {"wsChamferB", "D17", Variant("C-X"), true},
        {"wsChamferBall", "C17", Variant("x-y"), false},
        {"wsChamferZ", "E17", Variant("C-Y"), false},
        {"wsGearInput", "C9", Variant("ﾏﾀｷﾞ歯厚"), true},
        {"wsGearInput", "C9", Variant("マタギ歯厚"), false},
        {"wsGearInput", "C9", Variant("obd"), false},
        {"wsThicknessConversion", "C12", Variant("軸直転位係数"), true},
        {"wsNcProgram", "E19", Variant("表側・裏側両端面"), true},
        {"wsNcProgram", "E19", Variant("表側(Z+側)端面"), false},
        // Cleared, and a cell without a list.
        {"wsNcProgram", "E17", Variant(""), true},
        {"wsNcProgram", "E21", Variant("anything"), true},
    };
    // This sheet starts hidden, and a hidden sheet cannot be selected; its case below is one that
    // must be accepted.
    sheet("wsThicknessConversion").setVisible(host::kXlSheetVisible);
    int changes = 0;
    app->events().setHandler("ProgramSheetChange", [&](std::vector<Variant>&) { ++changes; });
    for (const Case& c : cases) {
        standin::Worksheet& s = sheet(c.sheet);
        // Written as the library writes, past the list check, so that a refused entry can be told
        // by "before" still standing in the cell.
        s.Range(c.address)->setValue(Variant("before"));
        // Read after the preparing write, so that a Change raised by that write is not charged to
        // the entry.
        const int changesBefore = changes;
        const std::int32_t error = errorOf([&] { s.enter(c.address, c.entry, standin::EntryMove::Down); });
        const std::string id = std::string(c.sheet) + " " + c.address + " " + toText(c.entry);
        EXPECT_EQ(error, c.taken ? 0 : kErrHost) << id;
        EXPECT_EQ(toText(cell(c.sheet, c.address)), c.taken ? toText(c.entry) : "before") << id;
        if (!c.taken && std::string(c.sheet) == "wsNcProgram") { EXPECT_EQ(changes, changesBefore) << id; }
    }
    // Shows that the handler ran at all; with a counter that never moved, the comparisons in the
    // loop would hold for nothing.
    EXPECT_GT(changes, 0);
    // The library writes what it writes.
    range("wsNcProgram", "E17")->setValue(Variant("rh"));
    EXPECT_EQ(toText(cell("wsNcProgram", "E17")), "rh");
}

TEST_F(Sheet, ListTableGrowsSortsAndAnswersStructuredReferences) {
    standin::Worksheet& s = sheet("wsStoredData");
    Ref<host::ListObject> table = s.ListObjects(Variant(1));
    EXPECT_EQ(table->Name(), "保管データ");
    EXPECT_EQ(table->DataBodyRange()->Address(), "$B$14:$N$14");
    // Numbers go into the first column and dates into the third, which land in B and D; the second
    // stays Empty.
    Array rows = Array::fixed(VarType::Variant, {{1, 3}, {1, 3}});
    double ids[] = {1, 2, 3}, updated[] = {45001, 45003, 45002};
    for (int i = 0; i < 3; ++i) {
        rows.set({i + 1, 1}, Variant(ids[i]));
        rows.set({i + 1, 3}, Variant::date(updated[i]));
    }
    // The table has the single body row 14. Writing on into rows 15 and 16 makes it grow to take
    // them in, and it keeps its full width B:N though only B:D is written.
    s.Range("B14:D16")->setValue(Variant(rows));
    EXPECT_EQ(table->DataBodyRange()->Address(), "$B$14:$N$16");
    EXPECT_EQ(app->Range("保管データ[更新日時]")->Address(), "$D$14:$D$16");
    EXPECT_EQ(app->Range("保管データ")->Address(), "$B$14:$N$16");
    s.Protect({.AllowSorting = true});
    // AllowSorting alone is not enough: sorting rewrites the body's cells, so they have to be
    // unlocked as well, for which the protection must come off first.
    EXPECT_EQ(errorOf([&] { table->Sort()->Apply(); }), kErrHost) << "a locked body cannot be sorted";
    s.Unprotect();
    table->DataBodyRange()->setLocked(false);
    s.Protect({.AllowSorting = true});
    Ref<host::Sort> sort = table->Sort();
    sort->SortFields()->Clear();
    // Newest first by column D: 45003, 45002, 45001 belong to the rows numbered 2, 3, 1. Reading
    // column B afterwards shows that whole rows moved, not just the key column.
    sort->SortFields()->Add(app->Range("保管データ[更新日時]"), 0, host::kXlDescending, 0);
    sort->setHeader(host::kXlYes);
    sort->Apply();
    double sorted[] = {2, 3, 1};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(toDouble(s.Cells(14 + i, 2)->Value()), sorted[i]) << i;
    table->DataBodyRange()->Clear();
    EXPECT_EQ(table->DataBodyRange()->Address(), "$B$14:$N$16") << "clearing keeps the table's size";
}

TEST_F(Sheet, HyperlinksAndMergedCells) {
    standin::Worksheet& s = sheet("wsMenu");
    // Row 31, columns 31 to 35, which is AE31:AI31, since AE is 26 + 5 and AI is 26 + 9.
    Ref<host::Range> link = s.Range(s.Cells(31, 31), s.Cells(31, 35));
    link->Merge();
    EXPECT_TRUE(sameValue(link->MergeCells(), Variant(true)));
    s.Hyperlinks()->Add(link, "https://example.invalid/", "https://example.invalid/");
    EXPECT_EQ(s.Hyperlinks()->Count(), 1);
    EXPECT_EQ(s.Hyperlinks()->Item(1)->Range()->Address(), "$AE$31:$AI$31");
    // Adding the link also writes its text into the first cell of the merged range.
    EXPECT_TRUE(sameValue(s.Cells(31, 31)->Value(), Variant("https://example.invalid/")));
    s.Protect();
    EXPECT_EQ(errorOf([&] { s.Hyperlinks()->Add(link, "x", "x"); }), kErrHost);
}

TEST_F(Sheet, FormatsReadNullWhenTheCellsDiffer) {
    Ref<host::Range> r = range("wsChamferB", "F13:O13");
    r->Interior()->setColor(12566463);
    EXPECT_TRUE(sameValue(r->Interior()->Color(), Variant(12566463)));
    range("wsChamferB", "G13")->Font()->setColor(14408667);
    // F13 and G13 now differ in font colour, so the common value is Null and not the colour of the
    // first cell.
    EXPECT_TRUE(range("wsChamferB", "F13:G13")->Font()->Color().isNull());
    // The cells that shared G13's formats keep theirs, and G13 keeps its fill.
    EXPECT_TRUE(sameValue(range("wsChamferB", "H13:O13")->Font()->Color(), Variant(0)));
    // Each format is compared by itself: the differing font colours do not make the fill read
    // Null.
    EXPECT_TRUE(sameValue(r->Interior()->Color(), Variant(12566463)));
    // 0 is what the untouched neighbours read, so the row is uniform again and gives a value
    // instead of Null.
    range("wsChamferB", "G13")->Font()->setColor(0);
    EXPECT_TRUE(sameValue(r->Font()->Color(), Variant(0))) << "back to the same formats as its row";
    range("wsChamferB", "B10:C11")->Borders(5)->setLineStyle(1);
    // The border was set on a block of four cells; reading it from one of them shows that it
    // reached the single cell.
    EXPECT_TRUE(sameValue(range("wsChamferB", "C11")->Borders(5)->LineStyle(), Variant(1)));
    range("wsStoredData", "G6:H7")->Borders()->setLineStyle(1);
    EXPECT_TRUE(sameValue(range("wsStoredData", "G6:H7")->Borders()->LineStyle(), Variant(1)));
    // A cell whose number format was not set here reads as the general format, under its Japanese
    // name.
    EXPECT_TRUE(sameValue(range("wsStoredData", "G6")->NumberFormatLocal(), Variant("G/標準")));
}

}  // namespace
}  // namespace hxk::test
