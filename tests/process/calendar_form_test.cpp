// The date picker opened as the workbook opens it (the host makes the form through callback
// 5): the month grid, the marked day, stepping the month, and a pick by a click on a day,
// which closes the form; every month from 1900 to 2100 checked against std::chrono.
#include <gtest/gtest.h>

#include <chrono>

#include "tests/process/process_workbook.h"

namespace hxk::test {
namespace {

constexpr std::int32_t kMarked = rgb(200, 200, 200);

class CalendarForm : public ProcessWorkbook {
protected:
    standin::Form& open() {
        Ref<host::Instance> made = app->newInstance(2);
        standin::Form* f = form("CalendarForm");
        EXPECT_NE(f, nullptr);
        f->Show(0);
        return *f;
    }
    void show(standin::Form& f, int year, int month) {
        f.control("ComboBox1").setValue(Variant(year));
        f.control("ComboBox2").setValue(Variant(month));
    }
    std::string caption(standin::Form& f, int k) { return f.control("Label" + std::to_string(k)).Caption(); }
    // The cells that show a day: (first cell, last cell), each day d in cell first + d - 1.
    std::pair<int, int> filled(standin::Form& f) {
        int first = 0, last = 0;
        for (int k = 1; k <= 37; ++k) {
            const std::string c = caption(f, k);
            if (c.empty()) continue;
            if (!first) first = k;
            EXPECT_EQ(c, std::to_string(k - first + 1)) << "cell " << k;
            last = k;
        }
        return {first, last};
    }
    std::vector<int> marked(standin::Form& f) {
        std::vector<int> cells;
        for (int k = 1; k <= 37; ++k)
            if (f.control("Label" + std::to_string(k)).BackColor() == kMarked) cells.push_back(k);
        return cells;
    }
};

TEST_F(CalendarForm, BeforeAnyPickItOpensOnDecember1899WithTheThirtiethMarked) {
    standin::Form& f = open();
    EXPECT_EQ(f.Caption(), "カレンダー");
    Array years = f.control("ComboBox1").List().arrayValue();
    ASSERT_EQ(years.size(), 7u);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(toText(years(i)), std::to_string(1896 + i));
    EXPECT_EQ(f.control("ComboBox2").ListCount(), 12);
    EXPECT_EQ(toText(f.control("ComboBox1").Value()), "1899");
    EXPECT_EQ(toText(f.control("ComboBox2").Value()), "12");
    EXPECT_EQ(filled(f), (std::pair{6, 36}));
    EXPECT_EQ(marked(f), std::vector<int>{35});
}

TEST_F(CalendarForm, TheFirstDayStandsInTheColumnOfItsWeekday) {
    struct Case {
        int year, month, first, last;
    } cases[] = {
        {2015, 2, 1, 28},  // a Sunday: cell 1
        {2021, 5, 7, 37},  // a Saturday with 31 days: the last cell
        {2024, 2, 5, 33},  // a leap February from a Thursday
        {1900, 2, 5, 32},  // 1900 is no leap year
        {2000, 2, 3, 31},  // 2000 is one
    };
    standin::Form& f = open();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.year) + "/" + std::to_string(c.month));
        show(f, c.year, c.month);
        EXPECT_EQ(filled(f), (std::pair{c.first, c.last}));
        EXPECT_TRUE(marked(f).empty());
    }
}

TEST_F(CalendarForm, EveryMonthFrom1900To2100AgreesWithTheCivilCalendar) {
    using namespace std::chrono;
    standin::Form& f = open();
    for (int y = 1900; y <= 2100; ++y)
        for (unsigned m = 1; m <= 12; ++m) {
            const year_month ym{year{y}, month{m}};
            const int column = static_cast<int>(weekday{sys_days{ym / 1}}.c_encoding());
            const int days = static_cast<int>(static_cast<unsigned>(year_month_day_last{ym / last}.day()));
            show(f, y, static_cast<int>(m));
            const auto [first, lastCell] = filled(f);
            ASSERT_EQ(first, column + 1) << y << "/" << m;
            ASSERT_EQ(lastCell - first + 1, days) << y << "/" << m;
        }
}

TEST_F(CalendarForm, NextAndPreviousCrossTheYear) {
    standin::Form& f = open();
    show(f, 2024, 12);
    f.control("CommandButton_Next").click();
    EXPECT_EQ(toText(f.control("ComboBox1").Value()), "2025");
    EXPECT_EQ(toText(f.control("ComboBox2").Value()), "1");
    EXPECT_EQ(filled(f), (std::pair{4, 34}));  // 2025-01-01 is a Wednesday
    f.control("CommandButton_Previous").click();
    EXPECT_EQ(toText(f.control("ComboBox1").Value()), "2024");
    EXPECT_EQ(toText(f.control("ComboBox2").Value()), "12");
    EXPECT_EQ(filled(f), (std::pair{1, 31}));
    f.control("CommandButton_Previous").click();
    EXPECT_EQ(toText(f.control("ComboBox2").Value()), "11");
    // A year stepped out of the list stands in the box.
    show(f, 1902, 12);
    f.control("CommandButton_Next").click();
    EXPECT_EQ(toText(f.control("ComboBox1").Value()), "1903");
    EXPECT_EQ(f.control("ComboBox1").ListIndex(), -1);
    EXPECT_EQ(filled(f), (std::pair{5, 35}));
}

TEST_F(CalendarForm, AnEmptyBoxLeavesTheGridAsItWas) {
    standin::Form& f = open();
    show(f, 2015, 2);
    f.control("ComboBox2").setValue(Variant(""));
    EXPECT_EQ(filled(f), (std::pair{1, 28}));
}

TEST_F(CalendarForm, APickStoresTheDayClosesTheFormAndMarksItAtTheNextOpening) {
    standin::Form& f = open();
    show(f, 2024, 5);  // 2024-05-01 is a Wednesday: the 17th stands in cell 20
    f.control("Label1").click();  // a blank cell: nothing
    ASSERT_EQ(form("CalendarForm"), &f);
    f.control("Label20").click();
    EXPECT_EQ(form("CalendarForm"), nullptr) << "unloaded through the host's callback";
    bool terminated = false;
    for (const auto& e : app->events().log)
        if (e.owner == "CalendarForm" && e.event == "Terminate" && e.ran) terminated = true;
    EXPECT_TRUE(terminated);

    standin::Form& again = open();
    EXPECT_EQ(toText(again.control("ComboBox1").Value()), "2024");
    EXPECT_EQ(toText(again.control("ComboBox2").Value()), "5");
    EXPECT_EQ(toText(again.control("ComboBox1").List().arrayValue()(0)), "2021");
    EXPECT_EQ(marked(again), std::vector<int>{20});
    // Stepping away and back marks it again, and only in its month.
    again.control("CommandButton_Next").click();
    EXPECT_TRUE(marked(again).empty());
    again.control("CommandButton_Previous").click();
    EXPECT_EQ(marked(again), std::vector<int>{20});
    show(again, 2023, 5);
    EXPECT_TRUE(marked(again).empty());
}

TEST_F(CalendarForm, ThePublicProceduresTakeTheFormOrItsRecord) {
    standin::Form& f = open();
    show(f, 2015, 2);
    f.control("Label3").setCaption("");
    lib->call("p1gj90jiai", {Variant(ObjectRef(f.instanceRecord()))});  // DrawCalendar, bare
    EXPECT_EQ(filled(f), (std::pair{1, 28}));
    lib->call("n1ig9aymp", {Variant(static_cast<Object*>(&f)), Variant(static_cast<std::int16_t>(30))});
    EXPECT_EQ(form("CalendarForm"), &f) << "cell 30 is blank in February 2015";
    lib->call("e5m9ihcdw9", {Variant(ObjectRef(f.instanceRecord())), Variant(static_cast<std::int16_t>(14))});
    EXPECT_EQ(form("CalendarForm"), nullptr);
    EXPECT_EQ(marked(open()), std::vector<int>{14});
}

}  // namespace
}  // namespace hxk::test
