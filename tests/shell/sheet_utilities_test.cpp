// The credit block and the event switch through their exports.
#include <gtest/gtest.h>

#include "standin/hyperlinks.h"
#include "tests/shell/shell_workbook.h"

namespace hxk::test {
namespace {

using standin::Area;

class SheetUtilities : public ShellWorkbook {
protected:
    // The block at (c1, r, c2, cL): the credit line, the label and the link, each merged;
    // the link cells alone unlocked; the sheet protected; one link on the link cells.
    void expectCreditBlock(const std::string& codeName, std::int32_t c1, std::int32_t r, std::int32_t c2,
                           std::int32_t cL) {
        standin::Worksheet& s = sheet(codeName);
        const Area line{r, c1, r, c2}, label{r + 1, c1, r + 1, cL - 1}, link{r + 1, cL, r + 1, c2};
        struct Part {
            const char* what;
            Area area;
            std::int32_t alignment;
            bool locked;
        } parts[] = {{"credit line", line, host::kXlLeft, true},
                     {"label", label, host::kXlCenter, true},
                     {"link", link, host::kXlLeft, false}};
        for (const Part& p : parts) {
            SCOPED_TRACE(p.what);
            Ref<host::Range> cells = s.rangeOf(p.area);
            if (p.area.cells() > 1) { EXPECT_TRUE(toBool(cells->MergeCells())); }
            EXPECT_FALSE(toText(s.value(p.area.top, p.area.left)).empty());
            EXPECT_EQ(toLong(cells->HorizontalAlignment()), p.alignment);
            EXPECT_EQ(toBool(cells->Locked()), p.locked);
        }
        const std::string linkText = toText(s.value(link.top, link.left));
        int onLinkCells = 0;
        for (std::int32_t i = 1; i <= s.hyperlinks().Count(); ++i) {
            auto& h = dynamic_cast<standin::Hyperlink&>(*s.hyperlinks().Item(i));
            if (h.anchor() != link) continue;
            ++onLinkCells;
            EXPECT_EQ(h.Address(), linkText);
            EXPECT_EQ(h.TextToDisplay(), linkText);
        }
        EXPECT_EQ(onLinkCells, 1);
        EXPECT_TRUE(isProtected(codeName));
    }
};

TEST_F(SheetUtilities, StampMacrosWriteTheirSheetsBlocks) {
    struct Case {
        const char* macro;
        const char* sheet;
        std::int32_t c1, r, c2, cL;
    } cases[] = {
        {"stampCreditBlockHelperSheet", "wsInputHelper", 4, 18, 7, 6},
        {"stampCreditBlockGearSheet", "wsGearInput", 3, 31, 6, 5},
        {"stampCreditBlockHobSheet", "wsHobData", 13, 27, 17, 15},
        {"stampCreditBlockThicknessSheet", "wsThicknessConversion", 9, 20, 12, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.macro);
        standOn(c.sheet);
        sheet(c.sheet).Protect();
        run(c.macro);
        expectCreditBlock(c.sheet, c.c1, c.r, c.c2, c.cL);
    }
}

TEST_F(SheetUtilities, StampingAgainGivesTheSameBlock) {
    standOn("wsHobData");
    run("stampCreditBlockHobSheet");
    run("stampCreditBlockHobSheet");
    expectCreditBlock("wsHobData", 13, 27, 17, 15);
}

// The block, its protection and its link all go to the sheet handed in, also while
// another, protected sheet is active: the active sheet is left as it was.
TEST_F(SheetUtilities, StampActsOnTheGivenSheetNotTheActiveOne) {
    standOn("wsNcSettings");
    sheet("wsNcSettings").Protect();
    sheet("wsAuxiliaryB").Protect();
    const std::int32_t linksBefore = sheet("wsNcSettings").hyperlinks().Count();
    lib->call("stampCreditBlock", {Variant(static_cast<Object*>(&sheet("wsAuxiliaryB"))), Variant(std::int16_t(6)),
                                   Variant(std::int16_t(36)), Variant(std::int16_t(10)), Variant(std::int16_t(8))});
    expectCreditBlock("wsAuxiliaryB", 6, 36, 10, 8);
    EXPECT_TRUE(isProtected("wsNcSettings"));
    EXPECT_EQ(sheet("wsNcSettings").hyperlinks().Count(), linksBefore);
    EXPECT_EQ(active(), "wsNcSettings");
    for (Area a : {Area{36, 6, 36, 10}, Area{37, 6, 37, 10}})
        EXPECT_TRUE(sheet("wsNcSettings").value(a.top, a.left).isEmpty());
}

TEST_F(SheetUtilities, OneCellLabelIsStampedAsWell) {
    // Column P alone holds the label of the radial-approach sheet's block.
    lib->call("stampCreditBlock", {Variant(static_cast<Object*>(&sheet("wsChamferX"))), Variant(std::int16_t(16)),
                                   Variant(std::int16_t(36)), Variant(std::int16_t(18)), Variant(std::int16_t(17))});
    expectCreditBlock("wsChamferX", 16, 36, 18, 17);
}

TEST_F(SheetUtilities, EnableEventsOnSwitchesEventsOn) {
    app->setEnableEvents(false);
    run("EnableEventsOn");
    EXPECT_TRUE(app->EnableEvents());
    run("EnableEventsOn");
    EXPECT_TRUE(app->EnableEvents());
}

}  // namespace
}  // namespace hxk::test
