// Sin, Cos, Tan, Atn, Exp, Log and ^: close to the exact values, exact where the result
// is, the language's errors, and the same bits in both builds.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "platform/value/elementary.h"
#include "tests/value/error_of.h"

namespace hxk {
namespace {

std::int64_t orderedBits(double x) {
    std::int64_t b;
    std::memcpy(&b, &x, sizeof b);
    return b < 0 ? INT64_MIN - b : b;  // monotone in x, so differences count units in the last place
}

std::int64_t ulpsApart(double a, double b) {
    std::int64_t d = orderedBits(a) - orderedBits(b);
    return d < 0 ? -d : d;
}

enum class Fn { Sin, Cos, Tan, Atn, Exp, Log, Pow };

double apply(Fn f, double x, double y) {
    switch (f) {
        case Fn::Sin: return vbSin(x);
        case Fn::Cos: return vbCos(x);
        case Fn::Tan: return vbTan(x);
        case Fn::Atn: return vbAtn(x);
        case Fn::Exp: return vbExp(x);
        case Fn::Log: return vbLog(x);
        default: return vbPow(x, y);
    }
}

// Expected: the exact value rounded to the nearest Double (400-bit arithmetic).
struct Case {
    int id;
    Fn f;
    double x, y;
    double expected;
};
const Case kCases[] = {
        {1, Fn::Sin, 0.5, 0.0, 0.479425538604203},
        {2, Fn::Sin, 1.0, 0.0, 0.8414709848078965},
        {3, Fn::Sin, -2.0, 0.0, -0.9092974268256817},
        {4, Fn::Sin, 3.14159265358979, 0.0, 3.2310891488651735e-15},
        {5, Fn::Sin, 1e-08, 0.0, 1e-08},
        {6, Fn::Sin, 100.0, 0.0, -0.5063656411097588},
        {7, Fn::Sin, 1000000.0, 0.0, -0.34999350217129294},
        {8, Fn::Sin, 1e+22, 0.0, -0.8522008497671888},
        {9, Fn::Sin, -7.5e+300, 0.0, -0.39243625776174046},
        {10, Fn::Sin, 0.7853981633974483, 0.0, 0.7071067811865475},
        {11, Fn::Cos, 0.5, 0.0, 0.8775825618903728},
        {12, Fn::Cos, 1.0, 0.0, 0.5403023058681398},
        {13, Fn::Cos, -2.0, 0.0, -0.4161468365471424},
        {14, Fn::Cos, 3.14159265358979, 0.0, -1.0},
        {15, Fn::Cos, 1.5707963267948966, 0.0, 6.123233995736766e-17},
        {16, Fn::Cos, 100.0, 0.0, 0.8623188722876839},
        {17, Fn::Cos, 1000000.0, 0.0, 0.9367521275331447},
        {18, Fn::Cos, 1e+22, 0.0, 0.523214785395139},
        {19, Fn::Cos, 0.349065850398866, 0.0, 0.9396926207859083},
        {20, Fn::Tan, 0.5, 0.0, 0.5463024898437905},
        {21, Fn::Tan, 1.0, 0.0, 1.5574077246549023},
        {22, Fn::Tan, -2.0, 0.0, 2.185039863261519},
        {23, Fn::Tan, 0.349065850398866, 0.0, 0.36397023426620245},
        {24, Fn::Tan, 1.5707884728525308, 0.0, 127324.59106477778},
        {25, Fn::Tan, 1.57, 0.0, 1255.7655915007897},
        {26, Fn::Tan, 100.0, 0.0, -0.5872139151569291},
        {27, Fn::Tan, 10000000000.0, 0.0, -0.5583496378112418},
        {28, Fn::Atn, 0.5, 0.0, 0.4636476090008061},
        {29, Fn::Atn, 1.0, 0.0, 0.7853981633974483},
        {30, Fn::Atn, -1.0, 0.0, -0.7853981633974483},
        {31, Fn::Atn, 0.2, 0.0, 0.19739555984988078},
        {32, Fn::Atn, 2.5, 0.0, 1.1902899496825317},
        {33, Fn::Atn, 2.53125, 0.0, 1.1945543161575232},
        {34, Fn::Atn, 3.0, 0.0, 1.2490457723982544},
        {35, Fn::Atn, 10000000000.0, 0.0, 1.5707963266948965},
        {36, Fn::Atn, -1e+300, 0.0, -1.5707963267948966},
        {37, Fn::Atn, 0.0149, 0.0, 0.014898897497189596},
        {38, Fn::Exp, 1.0, 0.0, 2.718281828459045},
        {39, Fn::Exp, -1.0, 0.0, 0.36787944117144233},
        {40, Fn::Exp, 0.5, 0.0, 1.6487212707001282},
        {41, Fn::Exp, 10.0, 0.0, 22026.465794806718},
        {42, Fn::Exp, -10.0, 0.0, 4.5399929762484854e-05},
        {43, Fn::Exp, 700.0, 0.0, 1.0142320547350045e+304},
        {44, Fn::Exp, -700.0, 0.0, 9.85967654375977e-305},
        {45, Fn::Exp, 1e-10, 0.0, 1.0000000001},
        {46, Fn::Log, 2.0, 0.0, 0.6931471805599453},
        {47, Fn::Log, 10.0, 0.0, 2.302585092994046},
        {48, Fn::Log, 0.5, 0.0, -0.6931471805599453},
        {49, Fn::Log, 1e-300, 0.0, -690.7755278982137},
        {50, Fn::Log, 1.0000001, 0.0, 9.999999505838704e-08},
        {51, Fn::Log, 123456.789, 0.0, 11.723646487185881},
        {52, Fn::Log, 1e+300, 0.0, 690.7755278982137},
        {53, Fn::Log, 5e-324, 0.0, -744.4400719213812},
        {54, Fn::Pow, 2.0, 0.5, 1.4142135623730951},
        {55, Fn::Pow, 10.0, -2.0, 0.01},
        {56, Fn::Pow, 1.5, 3.0, 3.375},
        {57, Fn::Pow, 2.0, 10.0, 1024.0},
        {58, Fn::Pow, 7.0, 0.3333333333333333, 1.912931182772389},
        {59, Fn::Pow, 0.1, 2.0, 0.010000000000000002},
        {60, Fn::Pow, 1.0000001, 10000000.0, 2.7182816941320818},
        {61, Fn::Pow, 3.0, -5.0, 0.00411522633744856},
        {62, Fn::Pow, -2.0, 3.0, -8.0},
        {63, Fn::Pow, -1.5, 2.0, 2.25},
        {64, Fn::Pow, 123.456, 2.5, 169348.16848325965},
};

TEST(Elementary, WithinOneUnitInTheLastPlaceOfTheExactValue) {
    for (const Case& c : kCases) EXPECT_LE(ulpsApart(apply(c.f, c.x, c.y), c.expected), 1) << "case " << c.id;
}

TEST(Elementary, ExactWhereTheResultIs) {
    struct Exact { int id; double got, expected; } cases[] = {
        {1, vbSin(0.0), 0.0},          {2, vbCos(0.0), 1.0},
        {3, vbTan(0.0), 0.0},          {4, vbAtn(0.0), 0.0},
        {5, vbExp(0.0), 1.0},          {6, vbLog(1.0), 0.0},
        {7, vbAtn(1.0), 0.7853981633974483},                 // pi/4 rounded
        {8, vbPow(1.7, 2.0), 1.7 * 1.7},                     // a square is the product
        {9, vbPow(-3.0, 2.0), 9.0},    {10, vbPow(2.0, -3.0), 0.125},
        {11, vbPow(0.0, 0.0), 1.0},    {12, vbPow(0.0, 2.5), 0.0},
        {13, vbPow(5.0, 0.0), 1.0},    {14, vbPow(-2.0, 31.0), -2147483648.0},
        {15, vbPow(2.0, 1023.0), 0x1p1023},                  // no intermediate overflow
        {16, vbPow(0.5, 1074.0), 0x1p-1074},
        {17, vbExp(-800.0), 0.0},      {18, vbPow(10.0, -400.0), 0.0},
        // Bases in the top binade, whose exponent 1023 is taken out in two steps.
        {19, vbPow(1e308, 1.0), 1e308},                      {20, vbPow(-1e308, 1.0), -1e308},
        {21, vbPow(0x1.fffffffffffffp1023, 1.0), 0x1.fffffffffffffp1023},
        {22, vbPow(1e308, -1.0), 1.0 / 1e308},               // subnormal, rounded once
        {23, vbPow(0x1p1023, -1.0), 0x1p-1023},              {24, vbPow(-0x1p1023, -1.0), -0x1p-1023},
        {25, vbPow(0x1.8p1023, -2.0), 0.0},                  {26, vbPow(0x1p-1074, 1.0), 0x1p-1074},
    };
    for (const Exact& c : cases) EXPECT_EQ(c.got, c.expected) << "case " << c.id;
}

TEST(Elementary, RaiseTheLanguagesErrors) {
    struct Raise { int id; int error; double (*f)(); } cases[] = {
        {1, kErrInvalidCall, [] { return vbLog(0.0); }},
        {2, kErrInvalidCall, [] { return vbLog(-1.0); }},
        {3, kErrOverflow, [] { return vbExp(710.0); }},
        {4, kErrInvalidCall, [] { return vbPow(-8.0, 1.0 / 3.0); }},  // negative base, fractional power
        {5, kErrInvalidCall, [] { return vbPow(0.0, -1.0); }},
        {6, kErrOverflow, [] { return vbPow(10.0, 309.0); }},
        {7, kErrOverflow, [] { return vbPow(1e250, 1.5); }},
        {8, kErrOverflow, [] { return vbPow(1e308, 2.0); }},
        {9, kErrOverflow, [] { return vbPow(-1e308, 3.0); }},
        {10, kErrOverflow, [] { return vbPow(0x1p-1074, -1.0); }},
    };
    for (const Raise& c : cases) EXPECT_EQ(test::errorOf(c.f), c.error) << "case " << c.id;
}

// One digest of the bits of many results; the same literal in both builds shows that the
// two builds compute every one of them alike.
TEST(Elementary, SameBitsInBothBuilds) {
    std::uint64_t h = 14695981039346656037ull;
    auto mix = [&h](double r) {
        std::uint64_t b;
        std::memcpy(&b, &r, sizeof b);
        for (int i = 0; i < 8; ++i) {
            h ^= (b >> (8 * i)) & 0xFF;
            h *= 1099511628211ull;
        }
    };
    std::uint32_t s = 12345;
    auto next = [&s] { s = s * 1103515245u + 12345u; return static_cast<double>(s >> 8) / 16777216.0; };
    for (int i = 0; i < 20000; ++i) {
        double x = next() * 20.0 - 10.0;
        mix(vbSin(x));
        mix(vbCos(x));
        mix(vbTan(x));
        mix(vbAtn(x * 3.0));
        mix(vbExp(x * 30.0));
        mix(vbLog(next() * 1000.0 + 1e-3));
        mix(vbPow(next() * 10.0, x));
    }
    EXPECT_EQ(h, 11371570731143945950ull);
}

}  // namespace
}  // namespace hxk
