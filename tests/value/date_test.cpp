// Serial dates: the calendar, DateSerial's carries, Weekday, DateAdd with month ends,
// reading date texts, and a clock that tests set.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/value/convert.h"
#include "platform/value/date.h"
#include "tests/value/error_of.h"

namespace hxk {
namespace {

TEST(Dates, SerialsAndCalendarDays) {
    struct Case { int id; int y, m, d; double serial; } cases[] = {
        {1, 1899, 12, 30, 0.0},       {2, 1899, 12, 31, 1.0},
        {3, 1900, 3, 1, 61.0},        // 1900 was no leap year
        {4, 1970, 1, 1, 25569.0},     {5, 2024, 5, 17, 45429.0},
        {6, 2024, 2, 29, 45351.0},    {7, 100, 1, 1, -657434.0},
        {8, 9999, 12, 31, 2958465.0}, {9, 1899, 12, 29, -1.0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(daysFromCivil(c.y, c.m, c.d), c.serial) << "case " << c.id;
        CivilDate back = civilFromSerial(c.serial);
        EXPECT_EQ(back.year * 10000 + back.month * 100 + back.day, c.y * 10000 + c.m * 100 + c.d) << "case " << c.id;
    }
    // Dates that the host hands in outside the calendar the language knows.
    for (double serial : {-657435.0, 2958466.0, 1e308, -1e308, std::nan("")})
        EXPECT_EQ(test::errorOf([serial] { civilFromSerial(serial); }), kErrOverflow) << serial;
}

TEST(Dates, TimeOfDayCountsForwardAndRoundsToTheSecond) {
    struct Case { int id; double serial; int y, m, d, h, n, s; } cases[] = {
        {1, 0.5, 1899, 12, 30, 12, 0, 0},
        {2, -1.25, 1899, 12, 29, 6, 0, 0},                  // before serial 0 the time still runs forward
        {3, 45429.0 + 49530.0 / 86400.0, 2024, 5, 17, 13, 45, 30},
        {4, 45429.0 + 86399.6 / 86400.0, 2024, 5, 18, 0, 0, 0},  // 23:59:59.6 is the next midnight
    };
    for (const Case& c : cases) {
        CivilDate t = civilFromSerial(c.serial);
        EXPECT_EQ(t.year * 10000 + t.month * 100 + t.day, c.y * 10000 + c.m * 100 + c.d) << "case " << c.id;
        EXPECT_EQ(t.hour * 3600 + t.minute * 60 + t.second, c.h * 3600 + c.n * 60 + c.s) << "case " << c.id;
    }
    Variant v("2024/5/17 13:45:30");
    EXPECT_EQ(vbYear(v) * 10000 + vbMonth(v) * 100 + vbDay(v), 20240517);
    EXPECT_EQ(vbHour(v) * 10000 + vbMinute(v) * 100 + vbSecond(v), 134530);
}

// Every serial that a Date holds, at both ends of the range and between -1 and 0, comes
// back from its exact text bit for bit; just beyond either end there is no Date.
TEST(Dates, EveryDateComesBackFromItsExactTextBitForBit) {
    auto bits = [](double x) {
        std::uint64_t b;
        std::memcpy(&b, &x, sizeof b);
        return b;
    };
    struct Case {
        const char* what;
        double serial;
        const char* text;  // nullptr: any text that reads back
    } cases[] = {
        {"the first day", -657434.0, "0100/01/01"},
        {"noon of the first day", -657434.5, "0100/01/01 12:00:00"},
        {"the first day's last instant", std::nextafter(-657435.0, 0.0), nullptr},
        {"the last day", 2958465.0, "9999/12/31"},
        {"the last day's last second", 2958465.0 + 86399.0 / 86400.0, "9999/12/31 23:59:59"},
        {"within the last second", 2958465.9999999884, nullptr},
        {"the last instant", std::nextafter(2958466.0, 0.0), nullptr},
        {"a time between -1 and 0", -0.25, "1899/12/30 6:00:00"},
        {"its positive twin", 0.25, "6:00:00"},
        {"just below 0", std::nextafter(0.0, -1.0), nullptr},
        {"just below -0.5", std::nextafter(-0.5, -1.0), nullptr},
        {"a time far below a second before the epoch", -1e-300, nullptr},
        {"minus zero", -0.0, "1899/12/30 0:00:00"},
        {"zero", 0.0, "0:00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(test::errorOf([&] { checkDateRange(c.serial); }), 0);
        const std::string text = exactDateText(c.serial);
        if (c.text) { EXPECT_EQ(text, c.text); }
        double back = 1.0;
        ASSERT_TRUE(readExactDateText(text, back)) << text;
        EXPECT_EQ(bits(back), bits(c.serial)) << text;
    }
    // CStr's text of the last second's fraction stays on the last day.
    EXPECT_EQ(dateToText(2958465.9999999884), "9999/12/31 23:59:59");
    for (double serial : {-657435.0, std::nextafter(-657435.0, -1e9), 2958466.0, 1e300})
        EXPECT_EQ(test::errorOf([serial] { checkDateRange(serial); }), kErrOverflow) << serial;
}

TEST(Dates, DateSerialCarriesMonthsAndDays) {
    struct Case { int id; int y, m, d; double serial; int error; } cases[] = {
        {1, 2024, 13, 1, 45658.0, 0},       // month 13: January of the next year
        {2, 2024, 3, 0, 45351.0, 0},        // day 0: the last day of February
        {3, 2024, 0, 1, 45261.0, 0},        // month 0: December before
        {4, 2024, 1, -1, 45290.0, 0},
        {5, 24, 1, 1, 45292.0, 0},          // 0 to 29 mean 2000 to 2029
        {6, 99, 1, 1, 36161.0, 0},          // 30 to 99 mean 1930 to 1999
        {7, 10000, 1, 1, 0.0, kErrInvalidCall},
        {8, 9999, 12, 32, 0.0, kErrInvalidCall},
    };
    for (const Case& c : cases) {
        test::expectOutcome(c.id, c.error, c.serial, [&] { return dateSerial(c.y, c.m, c.d); });
    }
    EXPECT_EQ(timeSerial(18, 0, 0), 0.75);
}

TEST(Dates, WeekdayCountsFromSunday) {
    struct Case { int id; double serial; int firstDay; int expected; } cases[] = {
        {1, 0.0, 1, 7},            // 1899-12-30 was a Saturday
        {2, 1.0, 1, 1},
        {3, -1.0, 1, 6},           // 1899-12-29, a Friday
        {4, 45429.0, 1, 6},        // 2024-05-17, a Friday
        {5, 45429.0, 2, 5},        // counted from Monday
        {6, 42036.0, 1, 1},        // 2015-02-01, a Sunday
        {7, 44317.0, 1, 7},        // 2021-05-01, a Saturday
        {8, 45323.0, 1, 5},        // 2024-02-01, a Thursday
        {9, 45429.99, 1, 6},       // the time of day does not change the day
    };
    for (const Case& c : cases) EXPECT_EQ(vbWeekday(Variant::date(c.serial), c.firstDay), c.expected) << "case " << c.id;
    EXPECT_EQ(test::errorOf([] { vbWeekday(Variant::date(0.0), 8); }), kErrInvalidCall);
}

TEST(Dates, DateAddClampsMonthEndsAndKeepsTheTime) {
    struct Case { int id; const char* interval; double n; Variant date; double expected; int error; } cases[] = {
        {1, "m", 1, Variant::date(45322.0), 45351.0, 0},        // 2024-01-31 -> 2024-02-29
        {2, "m", 1, Variant::date(44957.0), 44985.0, 0},        // 2023-01-31 -> 2023-02-28
        {3, "m", -1, Variant::date(45382.0), 45351.0, 0},       // 2024-03-31 -> 2024-02-29
        {4, "yyyy", 1, Variant::date(45351.0), 45716.0, 0},     // 2024-02-29 -> 2025-02-28
        {5, "d", 1, Variant::date(45657.0), 45658.0, 0},        // over the year's end
        {6, "m", 1, Variant::date(45429.5), 45460.5, 0},        // the time of day stays
        {7, "d", 1.9, Variant::date(45429.0), 45430.0, 0},      // the whole part of the number
        {8, "m", 12, Variant("2024/5/17"), 45794.0, 0},
        {9, "w", 1, Variant::date(45429.0), 0.0, kErrInvalidCall},
        {10, "d", 1, Variant::date(2958465.0), 0.0, kErrInvalidCall},
    };
    for (const Case& c : cases) {
        test::expectOutcome(c.id, c.error, c.expected, [&] { return dateAdd(c.interval, c.n, c.date); });
    }
}

TEST(Dates, ReadingDateTexts) {
    struct Case { int id; const char* text; bool ok; double serial; } cases[] = {
        {1, "2024/5/17", true, 45429.0},
        {2, "2024-05-17", true, 45429.0},
        {3, " 2024/05/17 ", true, 45429.0},
        {4, "2024/5/17 18:00", true, 45429.75},
        {5, "6:00:00", true, 0.25},
        {6, "24/5/17", true, 45429.0},          // two-digit year
        {7, "1899/12/30", true, 0.0},
        {8, "2024/5", false, 0.0},
        {9, "2024/13/1", false, 0.0},
        {10, "2023/2/29", false, 0.0},
        {11, "2024/5-17", false, 0.0},
        {12, "2024/5/17x", false, 0.0},
        {13, "25:00", false, 0.0},
        {14, "", false, 0.0},
        {15, "2024年5月17日", false, 0.0},
    };
    for (const Case& c : cases) {
        double got = -1.0;
        EXPECT_EQ(parseDate(c.text, got), c.ok) << "case " << c.id;
        if (c.ok) {
            EXPECT_EQ(got, c.serial) << "case " << c.id;
        }
    }
    EXPECT_EQ(dateToText(-1.25), "1899/12/29 6:00:00");
}

double fixedClock() { return 45429.0 + 49530.4 / 86400.0; }  // 2024-05-17 13:45:30.4

TEST(Dates, NowAndTodayReadTheClockThatIsSet) {
    setClock(fixedClock);
    EXPECT_EQ(now(), 45429.0 + 49530.0 / 86400.0);  // whole seconds
    EXPECT_EQ(today(), 45429.0);
    setClock(nullptr);
    EXPECT_GT(now(), 45000.0);  // the system clock again
}

}  // namespace
}  // namespace hxk
