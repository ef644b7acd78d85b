// The NC program is whole or absent: a create-NC request that fails on the way, by a value
// that does not convert, a program longer than the row counter reaches, or a coordinate
// table row that cannot be machined, leaves column B of the main NC program sheet empty,
// and the export then writes no file. Run end to end through the create-NC export and the
// export button, with the positioning, the radial approach on the left flank and the tip
// chamfer selected on the front end face.
#include <gtest/gtest.h>

#include <memory>

#include "platform/runtime/runtime_abi.h"
#include "tests/writer/writer_workbook.h"

namespace hxk::test {
namespace {

using Point = std::array<double, 4>;  // C, Y, X, Z

// The radial approach's left-flank table, rows 8 to 12 of wsChamferXCoords.
const std::vector<Point> kRadialTable = {
    {10, 1.5, 50, -2}, {10.5, 1.25, 49.5, -2.5}, {11, 1, 49, -3}, {11.25, 0.75, 48.75, -3.5}, {11.5, 0.5, 48.5, -3.75}};

constexpr const char* kNoProgram =
    "出力するNCプログラムがありません（1行目が空です）。\r\nNCプログラムを作成してから、再度出力を行ってください。\r\n"
    "処理を中止します。";

class WholeProgram : public WriterWorkbook {
protected:
    void SetUp() override {
        WriterWorkbook::SetUp();
        lib->hostControl()->setDisposition(&recordError, this);
        std::filesystem::create_directories(onDisk("C/NC"));
        typeGearAndProgramData();
        set("wsNcSettings", "X6", Variant("POSITIONING"));
        set("wsNcSettings", "X10", Variant("RADIAL"));
        set("wsNcSettings", "Y10", Variant("L"));
        set("wsNcSettings", "X16", Variant("TIP"));
        for (const auto& [address, value] : std::vector<std::pair<const char*, Variant>>{
                 {"B5", Variant("○")},         {"I5", Variant("T1")},           {"J5", Variant("H1")},
                 {"P5", Variant(5.0)},         {"B9", Variant("○")},            {"G9", Variant("あり")},
                 {"H9", Variant("済")},        {"G10", Variant("なし")},        {"I9", Variant("T5")},
                 {"J9", Variant("H5")},        {"N9", Variant("3000rpm")},      {"O9", Variant("300mm/min")},
                 {"P9", Variant(5.0)},         {"B15", Variant("○")},           {"H15", Variant("済")},
                 {"I15", Variant("T7")},       {"J15", Variant("H7")},          {"N15", Variant("3000rpm")},
                 {"O15", Variant("300mm/min")}, {"P15", Variant(5.0)}})
            set("wsNcProgram", address, value);
        putTable("wsChamferXCoords", 2, 0, kRadialTable);
    }

    static std::int32_t HXK_STDCALL recordError(std::int32_t number, void* self) {
        auto* t = static_cast<WholeProgram*>(self);
        // The trap asks twice for one error: recorded once.
        if (t->askedTwice_) t->askedTwice_ = false;
        else {
            t->errors.push_back(number);
            t->askedTwice_ = true;
        }
        return 1;
    }

    // The create-NC button, over an earlier program left on the hidden sheet.
    void create() {
        writeProgram({"O1(EARLIER)", "M30"});
        sheet("wsMainNcProgram").setVisible(host::kXlSheetHidden);
        app->dialogs().log.clear();
        errors.clear();
        call(HXK_EXPORT_NAME("k2hymir915f2", "_w1gjzpcd8gv1e@0"));
    }
    // The export button, to C:\NC: the messages it showed.
    std::vector<std::string> exportProgram() {
        app->dialogs().log.clear();
        app->dialogs().answerFolder("C:\\NC");
        dynamic_cast<standin::Control&>(*sheet("wsNcProgram").Controls("CommandButton_exportNc")).click();
        return prompts();
    }
    std::vector<std::string> prompts() {
        std::vector<std::string> p;
        for (const standin::PromptRecord& r : messages()) p.push_back(r.prompt);
        return p;
    }
    // What a failed request must leave: no program on the sheet, the sheet not shown, and an
    // export that writes no file.
    void expectNoProgramAndNoFile() {
        EXPECT_TRUE(programLines().empty());
        EXPECT_EQ(sheet("wsMainNcProgram").Visible(), host::kXlSheetHidden);
        EXPECT_EQ(exportProgram(), std::vector<std::string>{kNoProgram});
        EXPECT_TRUE(filesIn("C/NC").empty());
    }

    std::vector<std::int32_t> errors;

private:
    bool askedTwice_ = false;
};

TEST_F(WholeProgram, TheSelectionWritesAWholeProgramThatTheExportSaves) {
    create();
    EXPECT_TRUE(errors.empty());
    EXPECT_TRUE(messages().empty());
    const std::vector<std::string> lines = programLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "O1234(GEAR[A])");
    EXPECT_EQ(lines.back(), "M30");
    EXPECT_EQ(exportProgram(), std::vector<std::string>{"O1234 を作成しました。"});
    EXPECT_EQ(filesIn("C/NC"), std::vector<std::string>{"O1234.nc"});
}

// A runtime error anywhere in the writer ends the request through its trap, with column B
// emptied: the program is not half written.
TEST_F(WholeProgram, ARuntimeErrorInTheWriterLeavesNoProgram) {
    struct Case {
        const char* what;
        const char* sheet;
        const char* address;
        Variant value;
        std::int32_t error;
    };
    const Case cases[] = {
        {"a spindle speed whose unit is not removed", "wsNcProgram", "N15", Variant("3000RPM"), kErrTypeMismatch},
        {"a feed that is no number", "wsNcProgram", "O9", Variant("fast"), kErrTypeMismatch},
        {"a text in the tip chamfer's tool position", "wsSemitopCoords", "D8", Variant("abc"), kErrTypeMismatch},
        {"a tilt angle that is no number", "wsChamferXCoords", "B5", Variant("abc"), kErrTypeMismatch},
        {"an approach amount that is no number", "wsNcProgram", "P15", Variant("5mm"), kErrTypeMismatch},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Variant kept = cell(c.sheet, c.address);
        set(c.sheet, c.address, c.value);
        create();
        EXPECT_EQ(errors, std::vector<std::int32_t>{c.error});
        expectNoProgramAndNoFile();
        set(c.sheet, c.address, kept);
    }

    // A table whose program is longer than the 16-bit row counter reaches (32,767 rows).
    SCOPED_TRACE("more lines than the row counter reaches");
    std::vector<Point> longTable;
    for (int k = 0; k < 33000; ++k) longTable.push_back({10 + k * 0.0001, 1.5, 50, -2 - k * 0.0001});
    putTable("wsChamferXCoords", 2, 0, longTable);
    create();
    EXPECT_EQ(errors, std::vector<std::int32_t>{kErrOverflow});
    expectNoProgramAndNoFile();
}

// Rows that cannot be machined are refused when the table is loaded, before any joining,
// with one message naming the process and the sheet row; rows the control takes pass.
TEST_F(WholeProgram, ARowThatCannotBeMachinedIsRefusedOnLoad) {
    struct Case {
        const char* what;
        std::int32_t row, column;  // the cell of wsChamferXCoords changed (column 0: the whole row emptied)
        Variant value;
        bool inRadius;             // X programmed as a radius
        const char* fault;         // the message's reason; nullptr: the row is machined
    };
    const Case cases[] = {
        {"an empty row among the points", 10, 0, Variant(), false, "が空です。"},
        {"the marker of a point not found", 9, 3, Variant(999999.0), false, "に計算できなかった点の印（999999）があります。"},
        {"the marker negated", 12, 5, Variant(-999999.0), false, "に計算できなかった点の印（999999）があります。"},
        {"a Z of nine digits", 11, 5, Variant(100000.0), false,
         "にNCプログラムに書ける範囲（±99999.999）を超える座標があります。"},
        {"a Z that rounds to nine digits", 11, 5, Variant(-99999.9996), false,
         "にNCプログラムに書ける範囲（±99999.999）を超える座標があります。"},
        {"an X whose diameter has nine digits", 9, 4, Variant(50000.0), false,
         "にNCプログラムに書ける範囲（±99999.999）を超える座標があります。"},
        {"a C of nine digits", 12, 2, Variant(-123456.0), false,
         "にNCプログラムに書ける範囲（±99999.999）を超える座標があります。"},
        {"a text", 11, 2, Variant("abc"), false, "に数値でない値があります。"},
        {"a number as text", 11, 3, Variant("'1.5"), false, "に数値でない値があります。"},
        {"a Boolean", 11, 3, Variant(true), false, "に数値でない値があります。"},
        {"an error value", 11, 4, Variant::error(2015), false, "に数値でない値があります。"},
        {"a Z at the limit", 12, 5, Variant(99999.999), false, nullptr},
        {"an X whose radius is written", 9, 4, Variant(50000.0), true, nullptr},
        {"a single empty cell, as 0", 10, 3, Variant(), false, nullptr},
    };
    const std::string sheetName = sheet("wsChamferXCoords").Name();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        putTable("wsChamferXCoords", 2, 0, kRadialTable);
        for (std::int32_t column = 2; column <= 5; ++column)
            if (c.column == 0 || column == c.column) sheet("wsChamferXCoords").Cells(c.row, column)->setValue(c.value);
        set("wsNcSettings", "L19", Variant(!c.inRadius));
        create();
        EXPECT_TRUE(errors.empty());
        if (!c.fault) {
            EXPECT_TRUE(messages().empty());
            EXPECT_EQ(programLines().back(), "M30");
            continue;
        }
        const std::string row = std::to_string(c.row);
        EXPECT_EQ(prompts(), std::vector<std::string>{"「RADIAL L」の加工座標の" + row + "行目（" + sheetName + "のB" + row +
                                                      ":E" + row + "）" + c.fault +
                                                      "\r\n見直してから、再度NCプログラムの作成を行ってください。\r\n"
                                                      "処理を中止します。"});
        expectNoProgramAndNoFile();
    }
}

}  // namespace
}  // namespace hxk::test
