// The operators and numeric functions on Variants: the kinds of the results, Integer and
// Long overflowing into the next kind, division by zero, Null, texts and Empty.
#include <gtest/gtest.h>

#include "platform/value/arith.h"
#include "tests/value/error_of.h"

namespace hxk {
namespace {

Variant I(int v) { return Variant(static_cast<std::int16_t>(v)); }
Variant L(std::int32_t v) { return Variant(v); }
Variant D(double v) { return Variant(v); }
Variant T(double serial) { return Variant::date(serial); }

enum class Op { Add, Sub, Mul, Div, IntDiv, Mod, Pow, Neg, Cat };

Variant apply(Op op, const Variant& a, const Variant& b) {
    switch (op) {
        case Op::Add: return add(a, b);
        case Op::Sub: return subtract(a, b);
        case Op::Mul: return multiply(a, b);
        case Op::Div: return divide(a, b);
        case Op::IntDiv: return intDivide(a, b);
        case Op::Mod: return modulo(a, b);
        case Op::Pow: return power(a, b);
        case Op::Neg: return negate(a);
        default: return concat(a, b);
    }
}

TEST(VariantArithmetic, ResultKindsValuesAndErrors) {
    struct Case { int id; Op op; Variant a, b; Variant expected; int error; } cases[] = {
        {1, Op::Add, I(1), I(2), I(3), 0},
        {2, Op::Add, I(32767), I(1), L(32768), 0},                  // Integer overflows into Long
        {3, Op::Add, L(2147483647), L(1), D(2147483648.0), 0},      // Long into Double
        {4, Op::Add, I(1), D(0.5), D(1.5), 0},
        {5, Op::Add, Variant("1"), Variant("2"), Variant("12"), 0},  // + of two texts joins
        {6, Op::Add, Variant("1"), I(2), D(3.0), 0},
        {7, Op::Add, Variant("a"), I(1), Variant(), kErrTypeMismatch},
        {8, Op::Add, Variant(), Variant(), I(0), 0},
        {9, Op::Add, Variant::null(), I(1), Variant::null(), 0},
        {10, Op::Add, T(45000.0), I(1), T(45001.0), 0},
        {11, Op::Add, Variant(true), Variant(true), I(-2), 0},
        {12, Op::Add, D(1e308), D(1e308), Variant(), kErrOverflow},
        {13, Op::Add, Variant::error(kErrorValue), I(1), Variant(), kErrTypeMismatch},
        {14, Op::Sub, T(45001.0), T(45000.0), D(1.0), 0},
        {15, Op::Sub, I(-32768), I(1), L(-32769), 0},
        {16, Op::Mul, I(200), I(200), L(40000), 0},
        {17, Op::Mul, L(65536), L(65536), D(4294967296.0), 0},
        {18, Op::Div, I(1), I(4), D(0.25), 0},
        {19, Op::Div, I(1), I(0), Variant(), kErrDivisionByZero},
        {20, Op::Div, I(0), Variant(), Variant(), kErrDivisionByZero},
        {21, Op::Div, Variant("6"), Variant("4"), D(1.5), 0},
        {22, Op::Div, D(1e300), D(1e-300), Variant(), kErrOverflow},
        {23, Op::IntDiv, I(7), I(2), I(3), 0},
        {24, Op::IntDiv, I(-7), I(2), I(-3), 0},
        {25, Op::IntDiv, D(7.5), I(2), L(4), 0},                    // 7.5 rounds to 8 first
        {26, Op::IntDiv, I(5), D(0.4), Variant(), kErrDivisionByZero},
        {27, Op::IntDiv, L(-2147483647 - 1), I(-1), Variant(), kErrOverflow},
        {28, Op::Mod, I(7), I(3), I(1), 0},
        {29, Op::Mod, I(-7), I(3), I(-1), 0},                       // the sign of the dividend
        {30, Op::Mod, I(7), I(-3), I(1), 0},
        {31, Op::Mod, D(5.5), I(2), L(0), 0},                       // 5.5 rounds to 6
        {32, Op::Mod, I(5), I(0), Variant(), kErrDivisionByZero},
        {33, Op::Pow, I(2), I(10), D(1024.0), 0},
        {34, Op::Pow, I(2), I(-1), D(0.5), 0},
        {35, Op::Pow, I(-8), D(1.0 / 3.0), Variant(), kErrInvalidCall},
        {36, Op::Neg, I(-32768), Variant(), L(32768), 0},
        {37, Op::Neg, Variant(), Variant(), I(0), 0},
        {38, Op::Neg, Variant("2.5"), Variant(), D(-2.5), 0},
        {39, Op::Cat, D(1.5), Variant("mm"), Variant("1.5mm"), 0},
        {40, Op::Cat, Variant::null(), Variant("a"), Variant("a"), 0},
        {41, Op::Cat, Variant::null(), Variant::null(), Variant::null(), 0},
        {42, Op::Cat, Variant(), Variant(true), Variant("True"), 0},
    };
    for (const Case& c : cases) {
        Variant got;
        EXPECT_EQ(test::errorOf([&] { got = apply(c.op, c.a, c.b); }), c.error) << "case " << c.id;
        if (!c.error) {
            EXPECT_TRUE(sameValue(got, c.expected)) << "case " << c.id << ": " << describe(got);
        }
    }
}

TEST(VariantArithmetic, Comparisons) {
    const CompareAs typed = CompareAs::Typed, variants = CompareAs::Variants;
    struct Case { int id; Variant a, b; CompareAs mode; int expected; int error; } cases[] = {
        {1, I(1), D(1.0), typed, 0, 0},
        {2, Variant("12"), I(12), typed, 0, 0},          // a number meets a text as a number
        {3, Variant("abc"), I(1), typed, 0, kErrTypeMismatch},
        {4, Variant("abc"), I(1), variants, 1, 0},       // between Variants a text is greater
        {5, I(1), Variant("0"), variants, -1, 0},
        {6, Variant(), I(0), typed, 0, 0},
        {7, Variant(), Variant(""), typed, 0, 0},
        {8, Variant(), Variant("a"), typed, -1, 0},
        {9, Variant("a"), Variant("A"), typed, 1, 0},    // case counts
        {10, Variant("あ"), Variant("ア"), typed, -1, 0},  // hiragana before katakana
        {11, Variant("B"), Variant("AB"), typed, 1, 0},
        {12, Variant("abc"), Variant("abd"), typed, -1, 0},
        {13, Variant(true), I(-1), typed, 0, 0},
        {14, T(45000.0), L(45000), typed, 0, 0},
        {15, Variant::null(), I(1), typed, 0, kErrInvalidNull},
        {16, Variant::error(kErrorValue), Variant("x"), variants, 0, kErrTypeMismatch},
    };
    for (const Case& c : cases) {
        test::expectOutcome(c.id, c.error, c.expected, [&] { return compare(c.a, c.b, c.mode); });
    }
}

TEST(VariantArithmetic, AbsIntFixRoundKeepTheKind) {
    enum class F { Abs, Int, Fix, Round };
    struct Case { int id; F f; Variant v; int digits; Variant expected; int error; } cases[] = {
        {1, F::Int, D(-2.5), 0, D(-3.0), 0},
        {2, F::Fix, D(-2.5), 0, D(-2.0), 0},
        {3, F::Int, I(-3), 0, I(-3), 0},
        {4, F::Abs, I(-32768), 0, L(32768), 0},
        {5, F::Abs, Variant("-1.5"), 0, D(1.5), 0},
        {6, F::Int, Variant::null(), 0, Variant::null(), 0},
        {7, F::Round, D(2.5), 0, D(2.0), 0},
        {8, F::Round, D(3.5), 0, D(4.0), 0},
        {9, F::Round, D(-2.5), 0, D(-2.0), 0},
        {10, F::Round, D(0.125), 2, D(0.12), 0},         // an exact binary half: to even
        {11, F::Round, D(0.285), 2, D(0.28), 0},         // 0.285 * 100 is a little below 28.5
        {12, F::Round, D(1.2345678), 4, D(1.2346), 0},
        {13, F::Round, D(1.5), -1, Variant(), kErrInvalidCall},
        {14, F::Round, I(7), 0, I(7), 0},
        {15, F::Round, T(45000.6), 0, T(45001.0), 0},
        {16, F::Fix, Variant(), 0, I(0), 0},
        {17, F::Int, Variant("x"), 0, Variant(), kErrTypeMismatch},
    };
    for (const Case& c : cases) {
        Variant got;
        int error = test::errorOf([&] {
            switch (c.f) {
                case F::Abs: got = vbAbs(c.v); break;
                case F::Int: got = vbInt(c.v); break;
                case F::Fix: got = vbFix(c.v); break;
                default: got = vbRound(c.v, c.digits); break;
            }
        });
        EXPECT_EQ(error, c.error) << "case " << c.id;
        if (!c.error) {
            EXPECT_TRUE(sameValue(got, c.expected)) << "case " << c.id << ": " << describe(got);
        }
    }
}

TEST(CheckedArithmetic, TypedWholeNumbersOverflowDoublesDivideAndRootChecked) {
    struct Case { int id; int error; double (*f)(); double expected; } cases[] = {
        {1, kErrOverflow, [] { return double(checkedAdd<std::int16_t>(32767, 1)); }, 0},
        {2, kErrOverflow, [] { return double(checkedSubtract<std::int16_t>(-32768, 1)); }, 0},
        {3, kErrOverflow, [] { return double(checkedMultiply<std::int32_t>(65536, 32768)); }, 0},
        {4, 0, [] { return double(checkedAdd<std::int16_t>(100, -50)); }, 50},
        {5, 0, [] { return double(checkedMultiply<std::int32_t>(-65536, 32768)); }, -2147483648.0},
        {6, kErrDivisionByZero, [] { return divide(1.0, 0.0); }, 0},
        {7, kErrDivisionByZero, [] { return divide(0.0, 0.0); }, 0},
        {8, 0, [] { return divide(1.0, 8.0); }, 0.125},
        {9, kErrInvalidCall, [] { return sqr(-1e-300); }, 0},
        {10, 0, [] { return sqr(2.25); }, 1.5},
        {16, kErrInvalidCall, [] { return sqr(INFINITY); }, 0},  // as every elementary function
        {17, kErrInvalidCall, [] { return sqr(-INFINITY); }, 0},
        {18, kErrInvalidCall, [] { return sqr(NAN); }, 0},
        {19, 0, [] { return sqr(0x1.fffffffffffffp1023); }, 0x1.fffffffffffffp511},
        {20, 0, [] { return sqr(0x1p-1074); }, 0x1p-537},
        {11, 0, [] { return vbInt(-0.5); }, -1.0},
        {12, 0, [] { return vbFix(-0.5); }, 0.0},
        {13, 0, [] { return vbRound(0.5); }, 0.0},
        {14, 0, [] { return vbRound(1.5); }, 2.0},
        {15, 0, [] { return vbRound(-1234.5678, 2); }, -1234.57},
    };
    for (const Case& c : cases) {
        test::expectOutcome(c.id, c.error, c.expected, [&] { return c.f(); });
    }
}

TEST(Rgb, ComponentsCombineClampAndRaise) {
    struct Case { int id; Variant r, g, b; std::int32_t expected; int error; } cases[] = {
        {1, I(102), I(204), I(255), 16764006, 0},
        {2, I(0), I(0), I(0), 0, 0},
        {3, I(255), I(255), I(255), 16777215, 0},
        {4, I(256), I(0), I(0), 255, 0},                  // above 255 counts as 255
        {5, I(-1), I(0), I(0), 0, kErrInvalidCall},
        {6, D(254.5), I(0), I(0), 254, 0},                // halves to even
        {7, Variant("12"), I(0), I(1), 65548, 0},
        {8, L(40000), I(0), I(0), 0, kErrOverflow},       // not an Integer
        {9, Variant::null(), I(0), I(0), 0, kErrInvalidNull},
    };
    for (const Case& c : cases) {
        test::expectOutcome(c.id, c.error, c.expected, [&] { return rgb(c.r, c.g, c.b); });
    }
}

}  // namespace
}  // namespace hxk
