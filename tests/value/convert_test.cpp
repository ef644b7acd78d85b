// CDbl, CInt, CLng, CBool, CStr and CDate: halves to even, overflow, type mismatch, Empty
// and Null, and the texts that numbers and dates become.
#include <gtest/gtest.h>

#include "platform/value/convert.h"
#include "tests/value/error_of.h"

namespace hxk {
namespace {

// serial 45429 is 2024-05-17
const double kMay17 = 45429.0;

TEST(Convert, ToDouble) {
    struct Case { int id; Variant v; double expected; int error; } cases[] = {
        {1, Variant("1.5"), 1.5, 0},
        {2, Variant(" 12 "), 12.0, 0},
        {3, Variant("-3e2"), -300.0, 0},
        {4, Variant("+.5"), 0.5, 0},
        {5, Variant("&HFF"), 255.0, 0},
        {6, Variant("&HFFFF"), -1.0, 0},          // 16-bit two's complement
        {7, Variant("&H10000"), 65536.0, 0},
        {8, Variant(), 0.0, 0},                   // Empty
        {9, Variant(true), -1.0, 0},
        {10, Variant::date(kMay17 + 0.5), kMay17 + 0.5, 0},
        {11, Variant("abc"), 0.0, kErrTypeMismatch},
        {12, Variant(""), 0.0, kErrTypeMismatch},
        {13, Variant("1e"), 0.0, kErrTypeMismatch},
        {14, Variant("inf"), 0.0, kErrTypeMismatch},
        {15, Variant("1e400"), 0.0, kErrTypeMismatch},
        {16, Variant("+-1"), 0.0, kErrTypeMismatch},
        {17, Variant::null(), 0.0, kErrInvalidNull},
        {18, Variant::error(kErrorValue), 0.0, kErrTypeMismatch},
        {19, Variant(std::int16_t{-7}), -7.0, 0},
    };
    for (const Case& c : cases) {
        test::expectOutcome(c.id, c.error, c.expected, [&] { return toDouble(c.v); });
    }
}

TEST(Convert, WholeNumbersRoundHalvesToEvenAndOverflow) {
    struct Case { int id; Variant v; std::int32_t asInteger; int integerError; std::int32_t asLong; int longError; } cases[] = {
        {1, Variant(2.5), 2, 0, 2, 0},
        {2, Variant(3.5), 4, 0, 4, 0},
        {3, Variant(-2.5), -2, 0, -2, 0},
        {4, Variant(0.5), 0, 0, 0, 0},
        {5, Variant(1.4999999999999998), 1, 0, 1, 0},
        {6, Variant(32767.4), 32767, 0, 32767, 0},
        {7, Variant(32767.5), 0, kErrOverflow, 32768, 0},    // rounds to 32768
        {8, Variant(-32768.5), -32768, 0, -32768, 0},        // the even neighbour is in range
        {9, Variant(2147483647.5), 0, kErrOverflow, 0, kErrOverflow},
        {10, Variant(-2147483648.5), 0, kErrOverflow, -2147483647 - 1, 0},
        {11, Variant("12.5"), 12, 0, 12, 0},
        {12, Variant(), 0, 0, 0, 0},
        {13, Variant(true), -1, 0, -1, 0},
        {14, Variant(1e10), 0, kErrOverflow, 0, kErrOverflow},
        {15, Variant::null(), 0, kErrInvalidNull, 0, kErrInvalidNull},
        {16, Variant("x"), 0, kErrTypeMismatch, 0, kErrTypeMismatch},
    };
    for (const Case& c : cases) {
        test::expectOutcome(c.id, c.integerError, c.asInteger, [&] { return toInteger(c.v); });
        test::expectOutcome(c.id, c.longError, c.asLong, [&] { return toLong(c.v); });
    }
}

TEST(Convert, ToBool) {
    struct Case { int id; Variant v; bool expected; int error; } cases[] = {
        {1, Variant("True"), true, 0},   {2, Variant("false"), false, 0},
        {3, Variant("TRUE"), true, 0},   {4, Variant("1"), true, 0},
        {5, Variant("0"), false, 0},     {6, Variant(0.0), false, 0},
        {7, Variant(-0.5), true, 0},     {8, Variant(), false, 0},
        {9, Variant("yes"), false, kErrTypeMismatch},
        {10, Variant::null(), false, kErrInvalidNull},
    };
    for (const Case& c : cases) {
        test::expectOutcome(c.id, c.error, c.expected, [&] { return toBool(c.v); });
    }
}

TEST(Convert, ToTextWritesFifteenSignificantDigits) {
    struct Case { int id; Variant v; const char* expected; } cases[] = {
        {1, Variant(1.5), "1.5"},
        {2, Variant(1.0 / 3.0), "0.333333333333333"},
        {3, Variant(2.0 / 3.0), "0.666666666666667"},
        {4, Variant(0.1 + 0.2), "0.3"},
        {5, Variant(100.0), "100"},
        {6, Variant(123456789012345.0), "123456789012345"},
        {7, Variant(1e15), "1E+15"},
        {8, Variant(-1.5e20), "-1.5E+20"},
        {9, Variant(1e-5), "0.00001"},
        {10, Variant(1.5e-6), "1.5E-06"},
        {11, Variant(-0.0), "0"},
        {12, Variant(std::int16_t{-5}), "-5"},
        {13, Variant(std::int32_t{70000}), "70000"},
        {14, Variant(true), "True"},
        {15, Variant(), ""},
        {16, Variant::date(kMay17 + 0.5), "2024/05/17 12:00:00"},
        {17, Variant::date(kMay17), "2024/05/17"},
        {18, Variant::date(0.0), "0:00:00"},
        {19, Variant::error(kErrorValue), "Error 2015"},
        {20, Variant(3000.0), "3000"},
        {21, Variant(12.5), "12.5"},
    };
    for (const Case& c : cases) EXPECT_EQ(toText(c.v), c.expected) << "case " << c.id;
    EXPECT_EQ(test::errorOf([] { toText(Variant::null()); }), kErrInvalidNull);
    // A host can hand in what no arithmetic of the language makes.
    for (double x : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                     std::numeric_limits<double>::quiet_NaN()})
        EXPECT_EQ(test::errorOf([x] { toText(Variant(x)); }), kErrOverflow) << x;
}

TEST(Convert, ToDateReadsTextsAndChecksTheRange) {
    struct Case { int id; Variant v; double expected; int error; } cases[] = {
        {1, Variant("2024/5/17"), kMay17, 0},
        {2, Variant("2024-05-17 13:45"), kMay17 + (13.0 * 60 + 45) / 1440.0, 0},
        {3, Variant(kMay17), kMay17, 0},
        {4, Variant(), 0.0, 0},
        {5, Variant("abc"), 0.0, kErrTypeMismatch},
        {6, Variant("2024/2/30"), 0.0, kErrTypeMismatch},   // not a real day
        {7, Variant(1e7), 0.0, kErrOverflow},                // beyond 9999-12-31
        {8, Variant::null(), 0.0, kErrInvalidNull},
    };
    for (const Case& c : cases) {
        test::expectOutcome(c.id, c.error, c.expected, [&] { return toDate(c.v); });
    }
    // A Date's text reads back as the same Date.
    for (double serial : {kMay17, kMay17 + 0.75, 0.25, -1.25})
        EXPECT_EQ(toDate(Variant(toText(Variant::date(serial)))), serial) << serial;
}

}  // namespace
}  // namespace hxk
