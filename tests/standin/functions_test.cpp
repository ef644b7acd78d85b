// The host's worksheet functions and formula cells in the stand-in.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "standin/formula.h"
#include "standin/worksheet_function.h"
#include "tests/standin/standin_test_support.h"

namespace hxk::test {
namespace {

using Functions = StandinTest;

TEST_F(Functions, TransposeOfATwoByNArrayBasedAtZero) {
    // Two rows (x, y) of n = 3 points with an empty separator point, as the chart series
    // are built.
    Array work = Array::fixed(VarType::Variant, {{0, 1}, {0, 3}});
    work.set({0, 0}, Variant(1.0));
    work.set({1, 0}, Variant(10.0));
    work.set({0, 1}, Variant(2.0));
    work.set({1, 1}, Variant(20.0));
    work.set({0, 3}, Variant(4.0));
    work.set({1, 3}, Variant(40.0));
    Variant t = app->WorksheetFunction()->Transpose(Variant(work));
    const Array& a = t.arrayValue();
    ASSERT_EQ(a.dimensions(), 2);
    EXPECT_EQ(a.lbound(1), 1);
    EXPECT_EQ(a.ubound(1), 4);
    EXPECT_EQ(a.lbound(2), 1);
    EXPECT_EQ(a.ubound(2), 2);
    for (std::int32_t i = 0; i <= 3; ++i)
        for (std::int32_t j = 0; j <= 1; ++j)
            EXPECT_TRUE(sameValue(a(i + 1, j + 1), work(j, i))) << i << "," << j;
    EXPECT_TRUE(a(3, 1).isEmpty() && a(3, 2).isEmpty()) << "the separator stays empty";
    // Written to cells, the separator row is two empty cells that break the chart line.
    range("wsChamferBallData", "R7:S10")->setValue(t);
    EXPECT_TRUE(cell("wsChamferBallData", "R9").isEmpty());
    EXPECT_TRUE(sameValue(cell("wsChamferBallData", "S10"), Variant(40.0)));
}

TEST_F(Functions, TransposeOfRowsAndColumns) {
    Array row = Array::fixed(VarType::Double, {{0, 2}});
    row.set({1}, Variant(5.0));
    Variant column = app->WorksheetFunction()->Transpose(Variant(row));
    ASSERT_EQ(column.arrayValue().dimensions(), 2);
    EXPECT_EQ(column.arrayValue().ubound(1), 3);
    EXPECT_TRUE(sameValue(column.arrayValue()(2, 1), Variant(5.0)));
    Variant back = app->WorksheetFunction()->Transpose(column);
    ASSERT_EQ(back.arrayValue().dimensions(), 1) << "a column becomes a one-dimensional row";
    EXPECT_EQ(back.arrayValue().lbound(1), 1);
    EXPECT_TRUE(sameValue(back.arrayValue()(2), Variant(5.0)));
}

TEST(RoundDecimal, AwayFromAndTowardZeroAsShown) {
    struct Case {
        double x;
        std::int32_t digits;
        double up, down;
    } cases[] = {
        {3.14159, 2, 3.15, 3.14},
        {-3.14159, 2, -3.15, -3.14},
        {0.29 * 100, 0, 29, 29},  // 28.999999999999996 is shown as 29
        {2.5, 0, 3, 2},
        {1234.5, -2, 1300, 1200},
        {0.004, 2, 0.01, 0},
        {7, 3, 7, 7},
        {99.99, 1, 100, 99.9},
        {0, 2, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(standin::roundDecimal(c.x, c.digits, true), c.up) << c.x << " " << c.digits;
        EXPECT_EQ(standin::roundDecimal(c.x, c.digits, false), c.down) << c.x << " " << c.digits;
    }
}

TEST_F(Functions, MinAndMaxSkipEmptyCells) {
    standin::Worksheet& s = sheet("wsGearInput");
    s.Range("X19")->setValue(Variant(3.0));
    s.Range("X21")->setValue(Variant(-2.0));
    s.Range("X22")->setValue(Variant("なし"));  // texts in ranges are skipped too
    Variant r(static_cast<Object*>(s.Range("X19:X23").get()));
    EXPECT_EQ(app->WorksheetFunction()->Max({r}), 3.0);
    EXPECT_EQ(app->WorksheetFunction()->Min({r}), -2.0);
    EXPECT_EQ(app->WorksheetFunction()->CountA({r}), 3.0);
    Variant empty(static_cast<Object*>(s.Range("Y19:Y23").get()));
    EXPECT_EQ(app->WorksheetFunction()->Max({empty}), 0.0) << "no numbers at all give 0";
    EXPECT_EQ(app->WorksheetFunction()->Min({empty, Variant(4.0)}), 4.0);
    EXPECT_EQ(app->WorksheetFunction()->CountA({empty}), 0.0);
    Variant column(static_cast<Object*>(s.Range("X:X").get()));
    EXPECT_EQ(app->WorksheetFunction()->Max({column}), 3.0) << "a whole column reads only its values";
    s.Range("X20")->setValue(Variant::error(kErrorNA));
    EXPECT_EQ(errorOf([&] { app->WorksheetFunction()->Max({r}); }), kErrHost);
}

TEST_F(Functions, FormulaCellsFollowTheirInputsUnderAutomaticCalculation) {
    int calls = 0;
    app->setWorksheetFunction("twice", [&](std::vector<Variant>& args) {
        ++calls;
        return Variant(2 * toDouble(args.at(0)));
    });
    standin::Worksheet& s = sheet("wsGearInput");
    s.Range("C5")->setValue(Variant(20.0));
    s.Range("F10")->setFormula("=twice(C5)");
    s.Range("F11")->setFormula("=ROUNDDOWN(twice(F10), -1)");
    EXPECT_EQ(toDouble(s.Range("F10")->Value()), 40.0);
    EXPECT_EQ(toDouble(s.Range("F11")->Value()), 80.0);
    app->setCalculation(host::kXlCalculationManual);
    s.Range("C5")->setValue(Variant(21.0));
    EXPECT_EQ(toDouble(s.Range("F10")->Value()), 40.0) << "manual calculation keeps the values";
    app->Calculate();
    EXPECT_EQ(toDouble(s.Range("F10")->Value()), 42.0);
    EXPECT_EQ(toDouble(s.Range("F11")->Value()), 80.0);
    EXPECT_EQ(s.Range("F10")->Formula(), "=twice(C5)");
    s.Range("F12")->setFormula("=nosuch(1)");
    app->Calculate();
    EXPECT_TRUE(sameValue(s.Range("F12")->Value(), Variant::error(standin::kErrorName)));
    app->setWorksheetFunction("fails", [](std::vector<Variant>&) -> Variant { raise(kErrDivisionByZero); });
    s.Range("F13")->setFormula("=fails()");
    app->Calculate();
    EXPECT_TRUE(sameValue(s.Range("F13")->Value(), Variant::error(kErrorValue)));
    EXPECT_GT(calls, 0);
}

TEST_F(Functions, FormulaCellsRecalculateOnlyWhereAFormulaStillStands) {
    // The recalculation visits the formula cells it has noted: a formula overwritten,
    // cleared, merged away or moved by a sort must leave that note with it.
    standin::Worksheet& s = sheet("wsDbLists");
    s.Range("A1")->setValue(Variant(2.0));
    for (const char* address : {"B1", "B2", "B3", "C4", "B6"}) s.Range(address)->setFormula("=A1*10");
    s.Range("B7")->setValue(Variant(1.0));
    s.Range("B1")->setValue(Variant(7.0));
    s.Range("B2")->ClearContents();
    s.Range("B3")->Clear();
    s.Range("B4:C4")->Merge();
    s.reorderRows(standin::Area{6, 2, 7, 2}, {7, 6});
    s.Range("A1")->setValue(Variant(3.0));
    EXPECT_EQ(toDouble(s.Range("B1")->Value()), 7.0);
    for (const char* address : {"B2", "B3", "C4"}) {
        EXPECT_TRUE(s.Range(address)->Value().isEmpty()) << address;
        EXPECT_EQ(s.Range(address)->Formula(), "") << address;
    }
    EXPECT_EQ(toDouble(s.Range("B6")->Value()), 1.0) << "the value moved up";
    EXPECT_EQ(s.Range("B7")->Formula(), "=A1*10") << "the formula moved down";
    EXPECT_EQ(toDouble(s.Range("B7")->Value()), 30.0);
    s.Range("B7")->setFormula("=A1*20");
    EXPECT_EQ(toDouble(s.Range("B7")->Value()), 60.0) << "a formula rewritten in place";
    s.Range("B7")->setFormula("=A1*20");
    EXPECT_EQ(toDouble(s.Range("B7")->Value()), 60.0) << "the same formula written again";
}

TEST_F(Functions, AWriteRecalculatesOnlyWhenItFallsWhereTheFormulasRead) {
    int calls = 0;
    app->setWorksheetFunction("counted", [&](std::vector<Variant>& args) {
        ++calls;
        return Variant(toDouble(args.at(0)) + 1);
    });
    standin::Worksheet& s = sheet("wsDbLists");
    standin::Worksheet& other = sheet("wsGearInput");
    other.Range("C5")->setValue(Variant(1.0));
    s.Range("A1")->setValue(Variant(true));
    s.Range("A2")->setValue(Variant(10.0));
    s.Range("A3")->setValue(Variant(20.0));
    // Another sheet through a formula cell, an area passed on, and both branches of IF.
    s.Range("B1")->setFormula("=counted(" + other.Name() + "!C5)");
    s.Range("B2")->setFormula("=B1*2+COUNTA(D1:D3)");
    s.Range("B3")->setFormula("=IF(A1,A2,A3)");
    EXPECT_EQ(toDouble(s.Range("B2")->Value()), 4.0);
    const int before = calls;
    s.Range("E1")->setValue(Variant(5.0));
    other.Range("Z99")->setValue(Variant(5.0));
    EXPECT_EQ(calls, before) << "writes beside what the formulas read change nothing";
    other.Range("C5")->setValue(Variant(2.0));
    EXPECT_EQ(toDouble(s.Range("B2")->Value()), 6.0) << "through the formula cell of another sheet";
    s.Range("D2")->setValue(Variant("x"));
    EXPECT_EQ(toDouble(s.Range("B2")->Value()), 7.0) << "into the area passed on";
    s.Range("A3")->setValue(Variant(30.0));
    EXPECT_EQ(toDouble(s.Range("B3")->Value()), 10.0);
    s.Range("A1")->setValue(Variant(false));
    EXPECT_EQ(toDouble(s.Range("B3")->Value()), 30.0) << "the branch not taken before";
    // A name that was unknown counts once it is set.
    s.Range("B4")->setFormula("=later(A2)");
    EXPECT_TRUE(sameValue(s.Range("B4")->Value(), Variant::error(standin::kErrorName)));
    app->setWorksheetFunction("later", [](std::vector<Variant>& args) { return Variant(-toDouble(args.at(0))); });
    s.Range("E2")->setValue(Variant(1.0));
    EXPECT_EQ(toDouble(s.Range("B4")->Value()), -10.0);
}


TEST_F(Functions, FormulaArithmeticWithPrecedenceParenthesesAndAngles) {
    standin::Worksheet& s = sheet("wsDbLists");
    s.Range("A1")->setValue(Variant(2.0));
    s.Range("A2")->setValue(Variant(20.0));
    s.Range("A3")->setValue(Variant("なし"));
    struct Case {
        const char* formula;
        double value;
    };
    const Case cases[] = {
        {"=1+2*3", 7},
        {"=(1+2)*3", 9},
        {"=10-4-3", 3},
        {"=12/3/2", 2},
        {"=-A1*3", -6},
        {"=2*-A1", -4},
        {"= 1 - -1", 2},
        {"=PI()/2*A1", std::numbers::pi},
        {"=COS(RADIANS(60))", std::cos(std::numbers::pi / 3)},
        {"=A1*COS(RADIANS(A2))", 2 * std::cos(20 * std::numbers::pi / 180)},
        {"=0.38*A1", 0.76},
        {"=MAX(A1,5)-MIN(A1,5)", 3},
        {"=+A4+1", 1},  // an empty cell counts as 0
    };
    for (const Case& c : cases) {
        s.Range("B1")->setFormula(c.formula);
        EXPECT_EQ(toDouble(s.Range("B1")->Value()), c.value) << c.formula;
    }
    struct Bad {
        const char* formula;
        std::int32_t error;
    };
    const Bad bad[] = {
        {"=1/0", standin::kErrorDivisionByZero}, {"=A1/(A2-20)", standin::kErrorDivisionByZero},
        {"=A3*2", kErrorValue},                  {"=(1+2", standin::kErrorName},
        {"=1+", standin::kErrorName},            {"=2*)", standin::kErrorName},
        {"=1 2", standin::kErrorName},
    };
    for (const Bad& b : bad) {
        s.Range("B1")->setFormula(b.formula);
        EXPECT_TRUE(sameValue(s.Range("B1")->Value(), Variant::error(b.error))) << b.formula;
    }
}

// IF takes one branch and evaluates only that one; = and <> compare as two cell values do.
TEST_F(Functions, FormulaChoicesAndComparisons) {
    standin::Worksheet& s = sheet("wsDbLists");
    s.Range("A1")->setValue(Variant(2.0));
    s.Range("A3")->setValue(Variant("なし"));
    s.Range("A5")->setValue(Variant::error(kErrorNA));
    sheet("wsMenu").Range("K24")->setValue(Variant("OBD"));
    struct Case {
        const char* formula;
        Variant value;
    };
    const Case cases[] = {
        {"=IF(A3=\"なし\",1,2)", Variant(1.0)},
        {"=IF(A1=\"2\",1,2)", Variant(2.0)},  // a number never equals a text
        {"=IF(A4=0,1,2)", Variant(1.0)},       // an empty cell equals 0 and ""
        {"=IF(A4=\"\",1,2)", Variant(1.0)},
        {"=A1<>2", Variant(false)},
        {"=A1+1=3", Variant(true)},
        {"=IF(A1=2,3)", Variant(3.0)},
        {"=IF(A1=3,3)", Variant(false)},
        {"=IF(A1=2,5,1/0)", Variant(5.0)},  // the branch not taken is not evaluated
        {"=IF(A1=3,A3*2,INT(-2.5))", Variant(-3.0)},
        {"=IF(A1=2,IF(A3=\"あり\",1,2),3)", Variant(2.0)},
        {"=IF(1/0,1,2)", Variant::error(standin::kErrorDivisionByZero)},
        {"=IF(A5=1,1,2)", Variant::error(kErrorNA)},  // an error value passes on
        {"=IF(A3*2=1,1,2)", Variant::error(kErrorValue)},
        {"=A1<3", Variant(true)},
        {"=A3>A1", Variant(true)},  // a text lies above every number
        {"=A1>=2", Variant(true)},
        {"=A1<=1", Variant(false)},
        {"=AND(A1=2,A3=\"なし\")", Variant(true)},
        {"=AND(A1=2,A4=1)", Variant(false)},
        {"=OR(A1=3,A4=0)", Variant(true)},
        {"=IF('メニュー画面'!K24=\"OBD\",A1*2,0)", Variant(4.0)},  // another sheet by its quoted tab name
        {"=IF(A1=2,A1", Variant::error(standin::kErrorName)},
        {"=IF(A1=2)", Variant::error(standin::kErrorName)},
    };
    for (const Case& c : cases) {
        s.Range("B1")->setFormula(c.formula);
        EXPECT_TRUE(sameValue(s.Range("B1")->Value(), c.value)) << c.formula;
    }
}

TEST_F(Functions, TheStandardHobValuesFollowTheModule) {
    standin::Worksheet& s = sheet("wsGearInput");
    s.Range("C6")->setValue(Variant(2.0));
    EXPECT_EQ(toDouble(s.Range("F19")->Value()), 2.5);
    EXPECT_EQ(toDouble(s.Range("F20")->Value()), std::numbers::pi);
    EXPECT_EQ(toDouble(s.Range("F21")->Value()), 4.5);
    EXPECT_EQ(toDouble(s.Range("F22")->Value()), 0.76);
    app->setCalculation(host::kXlCalculationManual);
    s.Range("C6")->setValue(Variant(3.0));
    EXPECT_EQ(toDouble(s.Range("F21")->Value()), 4.5) << "manual calculation keeps the values";
    app->Calculate();
    EXPECT_EQ(toDouble(s.Range("F21")->Value()), 6.75);
    EXPECT_EQ(s.Range("F10")->Formula(), "=profileShiftFromInput(C5,C6,C7,C8,C10,C12,C9)");
}

}  // namespace
}  // namespace hxk::test
