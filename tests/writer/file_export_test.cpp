// The NC program file export end to end: the export button, the folder dialog, the file
// name from the first line, the options of the NC settings sheet, the overwrite question,
// the bytes of the file, and what a failing file leaves behind.
#include <gtest/gtest.h>

#include "tests/writer/writer_workbook.h"

namespace hxk::test {
namespace {

// Each test starts with the program sheet visible and the menu sheet active. A finished or refused
// export hides the one and leaves the other, while a cancelled dialog or a failing file must keep
// both, so the two kinds of ending can be told apart.
class FileExport : public WriterWorkbook {
protected:
    void SetUp() override {
        WriterWorkbook::SetUp();
        // The folder must really exist on disk, because the tests read the exported bytes back
        // from it: C:\NC in the dialog is C/NC under onDisk.
        std::filesystem::create_directories(onDisk("C/NC"));
        sheet("wsMainNcProgram").setVisible(host::kXlSheetVisible);
        sheet("wsMenu").Select();
    }
    // The cast is to a reference, so a control of another type throws std::bad_cast and fails the
    // test instead of clicking nothing.
    void clickExport() {
        dynamic_cast<standin::Control&>(*sheet("wsNcProgram").Controls("CommandButton_exportNc")).click();
    }
    // The answer is set before the click because the whole export, dialogs included, runs inside
    // it. An answer to the overwrite question has to be set before this call for the same reason.
    void exportTo(const std::string& folder) {
        app->dialogs().answerFolder(folder);
        clickExport();
    }
    // Both halves are needed: the active sheet alone would not show that the program sheet was
    // hidden again.
    bool leftOnNcProgramSheet() {
        return app->activeSheet()->CodeName() == "wsNcProgram" &&
               sheet("wsMainNcProgram").Visible() == host::kXlSheetHidden;
    }
};

// The program stands in column B from row 3. Row 1 gets a text here to prove that nothing above
// row 3 reaches the file.
TEST_F(FileExport, WritesEveryCellFromRowThreeAsACodePageLineEndedByCrLf) {
    writeProgram({"O1234(TITLE)", "", "#518=1(START NUNBER TOOTH)", "(ﾒｲﾝ歯面取り)", "M30"});
    sheet("wsMainNcProgram").Cells(1, 2)->setValue(Variant("never exported"));
    exportTo("C:\\NC");
    // The empty second line stays as a bare CR LF. Half-width katakana take one byte each (ﾒｲﾝ is
    // D2 B2 DD), the other Japanese characters two (歯 is 8E 95), so a UTF-8 file would fail here.
    EXPECT_EQ(fileBytes("C/NC/O1234.nc"),
              "%\r\nO1234(TITLE)\r\n\r\n#518=1(START NUNBER TOOTH)\r\n(\xd2\xb2\xdd\x8e\x95\x96\xca\x8e\xe6\x82\xe8)\r\n"
              "M30\r\n%\r\n");
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].prompt, "O1234 を作成しました。");
    EXPECT_EQ(messages()[0].buttons, 64);
    EXPECT_TRUE(leftOnNcProgramSheet());
    EXPECT_EQ(app->files().openCount(), 0u);
}

TEST_F(FileExport, TheFolderDialogGetsItsFourArguments) {
    writeProgram({"O1(T)"});
    exportTo("C:\\NC");
    // The folder dialog has to be the first entry of the log; at() throws when no dialog was
    // shown, where an index would read past the end.
    const standin::PromptRecord& folder = app->dialogs().log.at(0);
    EXPECT_EQ(folder.kind, "Folder");
    EXPECT_EQ(folder.window, 0);
    EXPECT_EQ(folder.prompt, "メインNCプログラムを格納するフォルダを選んでください");
    EXPECT_EQ(folder.buttons, 17);
    EXPECT_EQ(folder.root, "/tmp/hxk-standin-test");
}

// The two options are Variants because their type decides, not just their value: the Boolean true
// and the text True put the O in front, while the text TRUE and the number 1 do not.
struct NameCase {
    const char* firstLine;
    Variant prefix;     // M8
    Variant extension;  // M9
    const char* file;   // under C/NC
    const char* name;   // as the message shows it
};

// The name is the value of the O word, with an O in front if the prefix is on: O1234(TITLE) gives
// O1234 or 1234. A line that begins with a semicolon gives its text without the semicolons, so
// ;PRG;12 becomes PRG12. O(ABC) has no value, and the prefix alone still makes the name O.
TEST_F(FileExport, NameComesFromTheFirstLineAndTheOptions) {
    const NameCase cases[] = {
        {"O1234(TITLE)", Variant(true), Variant("nc"), "O1234.nc", "O1234"},
        {"O1234(TITLE)", Variant(false), Variant("nc"), "1234.nc", "1234"},
        {"O1234(TITLE)", Variant("True"), Variant("nc"), "O1234.nc", "O1234"},
        // The text TRUE in capitals (typed with an apostrophe, so that it stays a text).
        {"O1234(TITLE)", Variant("'TRUE"), Variant("nc"), "1234.nc", "1234"},
        {"O1234(TITLE)", Variant(1.0), Variant("nc"), "1234.nc", "1234"},
        {";PRG;12", Variant(false), Variant("nc"), "PRG12.nc", "PRG12"},
        {"O(ABC)", Variant(true), Variant("nc"), "O.nc", "O"},
        {"O+", Variant(false), Variant("txt"), "+.txt", "+"},
        // Near the names of the Windows devices, but none of them.
        {";NUL", Variant(true), Variant("txt"), "ONUL.txt", "ONUL"},
        {";COM10", Variant(false), Variant("nc"), "COM10.nc", "COM10"},
        {";CONSOLE", Variant(false), Variant("nc"), "CONSOLE.nc", "CONSOLE"},
        {";LPT", Variant(false), Variant("nc"), "LPT.nc", "LPT"},
        {";AB ", Variant(false), Variant("nc"), "AB .nc", "AB "},
        {";AB.", Variant(false), Variant("nc"), "AB..nc", "AB."},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.firstLine + std::string(" ") + c.file);
        // Several cases give the same name, such as 1234.nc. A file left by the case before would
        // bring up the overwrite question and spoil the list of files checked below.
        std::filesystem::remove_all(onDisk("C/NC"));
        std::filesystem::create_directories(onDisk("C/NC"));
        app->dialogs().log.clear();
        set("wsNcSettings", "M8", c.prefix);
        set("wsNcSettings", "M9", c.extension);
        writeProgram({c.firstLine, "M30"});
        exportTo("C:\\NC");
        // The list must hold this one name, so a working file left beside the export fails the
        // test too.
        EXPECT_EQ(filesIn("C/NC"), std::vector<std::string>{c.file});
        // The first line goes into the file as it stands; only the file name is cut out of it.
        EXPECT_EQ(fileBytes(std::string("C/NC/") + c.file), std::string("%\r\n") + c.firstLine + "\r\nM30\r\n%\r\n");
        // back() on an empty vector is undefined, so the test stops here if no message was shown.
        ASSERT_FALSE(messages().empty());
        EXPECT_EQ(messages().back().prompt, std::string(c.name) + " を作成しました。");
    }
}

// The opening and closing percent lines are switched separately, M6 for the first and M7 for the
// last. The text True counts as on, like the Boolean.
TEST_F(FileExport, PercentLinesFollowTheirOptions) {
    struct Case {
        Variant head, end;
        std::vector<std::string> program;
        const char* bytes;
    } cases[] = {
        {Variant(true), Variant(true), {}, "%\r\n%\r\n"},
        {Variant(false), Variant(false), {}, ""},
        {Variant(true), Variant(false), {"O7(A)"}, "%\r\nO7(A)\r\n"},
        {Variant(false), Variant("True"), {"O7(A)"}, "O7(A)\r\n%\r\n"},
    };
    for (const Case& c : cases) {
        set("wsNcSettings", "M6", c.head);
        set("wsNcSettings", "M7", c.end);
        writeProgram(c.program);
        set("wsNcSettings", "M8", Variant(false));
        // An empty program writes no file whatever the percent options say, so two percent lines
        // alone are never exported.
        if (c.program.empty()) {
            // No first line: no program number to take a name from.
            exportTo("C:\\NC");
            EXPECT_TRUE(filesIn("C/NC").empty());
            continue;
        }
        // The prefix is off, so O7(A) is written to 7.nc in more than one case. Removing it first
        // avoids the overwrite question; remove() does not mind if the file is not there yet.
        std::filesystem::remove(onDisk("C/NC/7.nc"));
        exportTo("C:\\NC");
        EXPECT_EQ(fileBytes("C/NC/7.nc"), c.bytes);
    }
}

TEST_F(FileExport, AnEmptyFirstLineIsNoProgramAndWritesNoFile) {
    // What a create request that could not write the whole program leaves, with the prefix
    // on or off; row 3 decides, whatever stands below it.
    for (const std::vector<std::string>& program :
         {std::vector<std::string>{}, std::vector<std::string>{"", "G00X1.0", "M30"}})
        for (bool prefix : {true, false}) {
            SCOPED_TRACE(std::to_string(program.size()) + (prefix ? " lines, prefix on" : " lines, prefix off"));
            // Both logs are cleared on each pass, so that the counts below belong to this export
            // alone.
            app->dialogs().log.clear();
            app->files().log.clear();
            set("wsNcSettings", "M8", Variant(prefix));
            writeProgram(program);
            exportTo("C:\\NC");
            // The refusal comes before any file operation, which an empty folder alone would not
            // prove.
            EXPECT_TRUE(app->files().log.empty());
            ASSERT_EQ(messages().size(), 1u);
            EXPECT_EQ(messages()[0].prompt,
                      "出力するNCプログラムがありません（1行目が空です）。\r\n"
                      "NCプログラムを作成してから、再度出力を行ってください。\r\n処理を中止します。");
            EXPECT_EQ(messages()[0].buttons, 16);
            // This refusal still ends on the NC program sheet, unlike a cancelled folder dialog,
            // which leaves the sheets alone.
            EXPECT_TRUE(leftOnNcProgramSheet());
        }
    EXPECT_TRUE(filesIn("C/NC").empty());
}

TEST_F(FileExport, EmptyCellsInBetweenAreEmptyLinesAndNumbersTheirText) {
    standin::Worksheet& s = sheet("wsMainNcProgram");
    s.Cells(3, 2)->setValue(Variant("O55(X)"));
    s.Cells(4, 2)->setValue(Variant(12.5));
    s.Cells(6, 2)->setValue(Variant("M30"));
    set("wsNcSettings", "M6", Variant(false));
    set("wsNcSettings", "M7", Variant(false));
    exportTo("C:\\NC");
    EXPECT_EQ(fileBytes("C/NC/O55.nc"), "O55(X)\r\n12.5\r\n\r\nM30\r\n");
}

// Code page 932 has no euro sign, so that one becomes a question mark. The other three have
// two-byte codes and must survive: Ω is 83 B6, the full-width minus 81 7C and ∞ 81 87.
TEST_F(FileExport, CharactersTheCodePageLacksBecomeQuestionMarks) {
    writeProgram({"O9(€Ω－∞)"});
    set("wsNcSettings", "M6", Variant(false));
    set("wsNcSettings", "M7", Variant(false));
    exportTo("C:\\NC");
    EXPECT_EQ(fileBytes("C/NC/O9.nc"), "O9(?\x83\xb6\x81\x7c\x81\x87)\r\n");
}

// The check covers the whole name, number and extension together. The prefix is part of it: ;NUL
// is refused here with the prefix off, but passes as ONUL with it on. A blank before the dot is
// allowed, as in AB .nc, but not at the very end of the name.
TEST_F(FileExport, NamesThatNoFileSystemOrWindowsMachineHoldsAreRefused) {
    struct Case {
        const char* firstLine;
        Variant prefix;
        const char* extension;
        // The refused name up to and including its dot. The extension is added when the message is
        // compared, so O12. with n/c is expected as O12.n/c, and an empty extension leaves the
        // bare dot of 12. at the end.
        const char* shown;
    } cases[] = {
        {"1234(TITLE)", Variant(false), "nc", "."},
        {";.;profile", Variant(false), "nc", ".profile."},
        {";..\\..\\x", Variant(false), "nc", "..\\..\\x."},
        {";A:B", Variant(false), "nc", "A:B."},
        {";A/B", Variant(false), "nc", "A/B."},
        {";A*", Variant(false), "nc", "A*."},
        {";A\tB", Variant(false), "nc", "A\tB."},
        {"O12(T)", Variant(true), "n/c", "O12."},
        {"O12(T)", Variant(true), "n?", "O12."},
        // The devices of a Windows machine, in any case, with or without an extension.
        {";NUL", Variant(false), "txt", "NUL."},
        {";nul", Variant(false), "nc", "nul."},
        {";Con", Variant(false), "nc", "Con."},
        {";PRN", Variant(false), "nc", "PRN."},
        {";aux", Variant(false), "nc", "aux."},
        {";COM1", Variant(false), "nc", "COM1."},
        {";com9", Variant(false), "nc", "com9."},
        {";COM0", Variant(false), "nc", "COM0."},
        {";LPT1", Variant(false), "nc", "LPT1."},
        {";lpt9", Variant(false), "nc", "lpt9."},
        {";COM¹", Variant(false), "nc", "COM¹."},
        {";LPT³", Variant(false), "nc", "LPT³."},
        {";NUL.tar", Variant(false), "gz", "NUL.tar."},
        {";CON  ", Variant(false), "nc", "CON  ."},
        {";PRN..x", Variant(false), "nc", "PRN..x."},
        // A name that Windows would store without its last "." or blank.
        {"O12(T)", Variant(false), "", "12."},
        {"O12(T)", Variant(true), "nc ", "O12."},
        {"O12(T)", Variant(true), "nc.", "O12."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.firstLine);
        app->dialogs().log.clear();
        app->files().log.clear();
        set("wsNcSettings", "M8", c.prefix);
        set("wsNcSettings", "M9", Variant(c.extension));
        writeProgram({c.firstLine});
        exportTo("C:\\NC");
        // The name is judged before the host is asked to do anything with a file, so a device name
        // is never opened.
        EXPECT_TRUE(app->files().log.empty());
        // A single message also proves that the overwrite question was not asked for a name that
        // cannot be used.
        ASSERT_EQ(messages().size(), 1u);
        EXPECT_EQ(messages()[0].prompt, std::string("NCプログラムのファイル名「") + c.shown + c.extension +
                                            "」は使えません。\r\n1行目のプログラム番号と拡張子を見直してください。\r\n"
                                            "処理を中止します。");
        EXPECT_EQ(messages()[0].buttons, 16);
    }
    EXPECT_TRUE(filesIn("C/NC").empty());
}

TEST_F(FileExport, AnExistingFileIsReplacedOnlyWhenTheUserSaysYes) {
    {
        // The inner block closes the stream before the export runs, so the old bytes are on disk
        // and no handle of the test holds the file.
        std::ofstream old(onDisk("C/NC/O1234.nc"), std::ios::binary);
        old << "old program";
    }
    writeProgram({"O1234(NEW)"});
    // Answer 7 declines: the old bytes stay, and a second message reports that the overwriting was
    // stopped.
    app->dialogs().answerMessageBox(7);
    exportTo("C:\\NC");
    EXPECT_EQ(fileBytes("C/NC/O1234.nc"), "old program");
    ASSERT_EQ(messages().size(), 2u);
    EXPECT_EQ(messages()[0].prompt, "O1234 は既に存在します。\r\n上書きしますか？");
    EXPECT_EQ(messages()[0].buttons, 36);
    EXPECT_EQ(messages()[0].title, "");
    EXPECT_EQ(messages()[1].prompt, "O1234 の上書きを中止しました。");
    EXPECT_EQ(messages()[1].buttons, 16);
    EXPECT_TRUE(leftOnNcProgramSheet());

    // The declined export has hidden the program sheet. It is shown again so that the last check
    // proves the second export hid it by itself.
    sheet("wsMainNcProgram").setVisible(host::kXlSheetVisible);
    // Answer 6 accepts, and the new program replaces the old content completely.
    app->dialogs().answerMessageBox(6);
    exportTo("C:\\NC");
    EXPECT_EQ(fileBytes("C/NC/O1234.nc"), "%\r\nO1234(NEW)\r\n%\r\n");
    EXPECT_EQ(messages().back().prompt, "O1234 を作成しました。");
    EXPECT_TRUE(leftOnNcProgramSheet());
}

TEST_F(FileExport, ACancelledFolderDialogChangesNothing) {
    writeProgram({"O1(T)"});
    // An empty optional stands for a dialog closed without a choice. The export then ends with its
    // message before touching a file or a sheet.
    app->dialogs().answerFolder(std::nullopt);
    clickExport();
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].prompt, "処理を中止します。");
    EXPECT_EQ(messages()[0].buttons, 16);
    EXPECT_TRUE(app->files().log.empty());
    EXPECT_EQ(app->activeSheet()->CodeName(), "wsMenu");
    EXPECT_EQ(sheet("wsMainNcProgram").Visible(), host::kXlSheetVisible);
}

// The user has already agreed to the overwriting when the write fails. The old file must survive
// even so, which means the new bytes may not go straight into O1234.nc.
TEST_F(FileExport, AFailingWriteLeavesTheOldFileAndNoPartOfTheNewOne) {
    {
        std::ofstream old(onDisk("C/NC/O1234.nc"), std::ios::binary);
        old << "old program";
    }
    writeProgram({"O1234(NEW)", "G00X1.0", "M30"});
    app->files().failWrite(3, kErrDiskFull);
    app->dialogs().answerMessageBox(6);
    exportTo("C:\\NC");
    // One name in the folder means that no partly written file stays beside the old one.
    EXPECT_EQ(filesIn("C/NC"), std::vector<std::string>{"O1234.nc"});
    EXPECT_EQ(fileBytes("C/NC/O1234.nc"), "old program");
    // The failing path has to close its file as well, just as the successful one does.
    EXPECT_EQ(app->files().openCount(), 0u);
    // The error ends the export, naming the file: no success message, the sheets stay as
    // they were.
    ASSERT_EQ(messages().size(), 2u);
    EXPECT_EQ(messages()[0].prompt, "O1234 は既に存在します。\r\n上書きしますか？");
    EXPECT_EQ(messages()[1].prompt, "NCプログラムのファイル「C:\\NC\\O1234.nc」を書き込めません（ディスクに空きがありません）。\r\n"
                                    "出力先のフォルダとファイルを見直してください。\r\n処理を中止します。");
    EXPECT_EQ(messages()[1].buttons, 16);
    EXPECT_EQ(app->activeSheet()->CodeName(), "wsMenu");
}

// A file that the host cannot open is named with its path and the cause, and the export
// ends there without a file and with the sheets as they were.
TEST_F(FileExport, AFileThatCannotBeOpenedIsNamedAndEndsTheExport) {
    // The loop compares the text of what to choose the extra set-up of a case, so a changed
    // wording here must be changed there too.
    const struct {
        const char* what;
        const char* folder;
        const char* path;
        const char* cause;
    } cases[] = {
        {"a folder that is not there", "D:\\missing", "D:\\missing\\O1.nc", "フォルダがありません"},
        {"a folder of the file's name", "C:\\NC", "C:\\NC\\O1.nc", "同じ名前のフォルダがあるか、書き込めない場所です"},
        {"a file the host may not write", "C:\\NC", "C:\\NC\\O1.nc", "書き込みが許されていません"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The second case leaves a folder named O1.nc. It has to go before the third, which would
        // otherwise fail with the cause of the second.
        std::filesystem::remove_all(onDisk("C/NC/O1.nc"));
        if (std::string(c.what) == "a folder of the file's name") std::filesystem::create_directories(onDisk("C/NC/O1.nc"));
        if (std::string(c.what) == "a file the host may not write") app->files().failNextOpen(kErrPermissionDenied);
        app->dialogs().log.clear();
        sheet("wsMenu").Select();
        writeProgram({"O1(T)"});
        exportTo(c.folder);
        // The open is the last operation logged, so nothing more was tried on the file after it
        // failed.
        EXPECT_EQ(app->files().log.back().operation, "open");
        EXPECT_EQ(app->files().openCount(), 0u);
        ASSERT_EQ(messages().size(), 1u);
        EXPECT_EQ(messages()[0].prompt, std::string("NCプログラムのファイル「") + c.path + "」を書き込めません（" + c.cause +
                                            "）。\r\n出力先のフォルダとファイルを見直してください。\r\n処理を中止します。");
        // This asks for a regular file, not for mere existence, because in the second case a
        // folder of that name does stand there.
        EXPECT_FALSE(std::filesystem::is_regular_file(onDisk("C/NC/O1.nc")));
        EXPECT_EQ(app->activeSheet()->CodeName(), "wsMenu");
        EXPECT_EQ(sheet("wsMainNcProgram").Visible(), host::kXlSheetVisible);
    }
}

// Both exports are called by name, without the button. The first gives the same file as a click
// would; the second takes its options as arguments instead of from the settings sheet.
TEST_F(FileExport, TheSecondExportAndTheFileWriterRunOnTheirOwn) {
    writeProgram({"O321(T)"});
    app->dialogs().answerFolder("C:\\NC");
    call(HXK_EXPORT_NAME("r8rqf9f8pk", "_p7r90lc2bf@0"));
    EXPECT_EQ(fileBytes("C/NC/O321.nc"), "%\r\nO321(T)\r\n%\r\n");

    // The numbers 3 and 2 match the first program cell, row 3 of column 2. The three texts after
    // them are the opening percent line, the closing one and the prefix: False, True, False gives
    // 321.txt with a percent line only at its end.
    std::vector<Variant> args = {Variant("C:\\NC"), Variant("ﾒｲﾝNCﾌﾟﾛｸﾞﾗﾑ"), Variant(std::int16_t(3)),
                                 Variant(std::int16_t(2)), Variant("False"), Variant("True"),
                                 Variant("False"), Variant("txt")};
    lib->call(HXK_EXPORT_NAME("a5gh2zeucdakz", "_k7m5de0no0x49@32"), args);
    EXPECT_EQ(fileBytes("C/NC/321.txt"), "O321(T)\r\n%\r\n");
    // The arguments are passed in a vector the call could write to, so the folder and the
    // extension are checked to come back unchanged.
    EXPECT_EQ(toText(args[0]), "C:\\NC");
    EXPECT_EQ(toText(args[7]), "txt");
}

// Text in parentheses is skipped and the last matching word wins: (O1)O22 gives 22 and O1234O5678
// gives 5678. A sign counts only at the start of a number, so O1-2 gives 1, yet a lone sign is
// taken as a value. The letter must match in case and be a single one.
TEST_F(FileExport, NcWordValueReadsTheLastNumberOutsideComments) {
    struct Case {
        const char* line;
        const char* letter;
        Variant value;
    } cases[] = {
        {"O1234(TITLE)", "O", Variant("1234")}, {"O(ABC)", "O", Variant()},
        {"G00X1.0", "O", Variant()},            {"(O1)O22", "O", Variant("22")},
        {"X-12.5Y3.", "X", Variant("-12.5")},   {"O1-2", "O", Variant("1")},
        {"O1234O5678", "O", Variant("5678")},   {"O+", "O", Variant("+")},
        {"o123", "O", Variant()},               {"O12", "OO", Variant()},
        {"O12(A)B)O3", "O", Variant("3")},      {"O", "O", Variant()},
        {"歯O7", "O", Variant("7")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Variant got = call(HXK_EXPORT_NAME("j5npd21tsj", "_a7mahinygn98@8"), {Variant(c.line), Variant(c.letter)});
        // Emptiness is compared first, because no value found is an empty Variant and must not be
        // mixed up with an empty text.
        EXPECT_EQ(got.isEmpty(), c.value.isEmpty());
        if (!c.value.isEmpty()) {
            EXPECT_EQ(toText(got), toText(c.value));
        }
    }
}

}  // namespace
}  // namespace hxk::test
