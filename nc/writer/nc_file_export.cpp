// The NC program file export.
#include "nc/writer/nc_file_export.h"

#include <vector>

#include "nc/writer/module_state.h"
#include "platform/host/application.h"
#include "platform/host/range.h"
#include "platform/host/shell.h"
#include "platform/host/workbook.h"
#include "platform/host/worksheet.h"
#include "platform/runtime/services.h"
#include "platform/value/convert.h"
#include "platform/value/errors.h"
#include "platform/value/text.h"
#include "shell/document_registry.h"
#include "shell/startup.h"

namespace hxk::writer {

namespace {

constexpr std::int32_t kBrowseFileSystemFoldersWithEditBox = 1 + 16;
constexpr const char* kMainProgramTabName = "ﾒｲﾝNCﾌﾟﾛｸﾞﾗﾑ";
constexpr std::int16_t kFirstProgramRow = 3;
constexpr std::int16_t kProgramColumn = 2;

bool isOn(const Variant& option) { return toText(option) == "True"; }

bool isDigit(const std::string& c) { return c.size() == 1 && c[0] >= '0' && c[0] <= '9'; }

// A character that no file name may hold: the separators and reserved characters of the
// machine's file system and every control character.
bool refusedInFileName(unsigned char c) {
    return c < 0x20 || c == 0x7F || c == '\\' || c == '/' || c == ':' || c == '<' || c == '>' || c == '"' ||
           c == '|' || c == '?' || c == '*';
}

// A device of the Windows machines that carry the programs to the control (CON, PRN, AUX,
// NUL, COM0 to COM9, LPT0 to LPT9, the last two also with the digits ¹ ² ³), in any case:
// a file of that name before its first ".", blanks there ignored, opens the device.
bool isDeviceName(const std::string& fileName) {
    std::string base = vbUCase(fileName.substr(0, fileName.find('.')));
    while (!base.empty() && base.back() == ' ') base.pop_back();
    if (base == "CON" || base == "PRN" || base == "AUX" || base == "NUL") return true;
    if (base.compare(0, 3, "COM") != 0 && base.compare(0, 3, "LPT") != 0) return false;
    const std::string digit = base.substr(3);
    return (digit.size() == 1 && digit[0] >= '0' && digit[0] <= '9') || digit == "¹" || digit == "²" ||
           digit == "³";
}

// The name and extension make one ordinary file inside the chosen folder that a Windows
// machine holds under that very name: the name not empty and not starting with "." (no
// folder of its own, no hidden or relative name), neither part holding a separator, a
// reserved or a control character, the whole name no device and not ending in "." or a
// blank (Windows drops those, so an empty extension would lose its ".").
bool usableFileName(const std::string& name, const std::string& extension) {
    if (name.empty() || name[0] == '.') return false;
    for (const std::string* part : {&name, &extension})
        for (unsigned char c : *part)
            if (refusedInFileName(c)) return false;
    const std::string fileName = name + "." + extension;
    return !isDeviceName(fileName) && fileName.back() != '.' && fileName.back() != ' ';
}

// What keeps the host from writing the file, for its message: the error's own text where
// it has one, else what its number means for a file.
std::string fileFault(const RuntimeError& e) {
    if (!e.description().empty()) return e.description();
    switch (e.number()) {
    case kErrBadFileName: return "ファイル名が使えません";
    case kErrDiskFull: return "ディスクに空きがありません";
    case kErrPermissionDenied: return "書き込みが許されていません";
    case kErrFileAccess: return "同じ名前のフォルダがあるか、書き込めない場所です";
    case kErrPathNotFound: return "フォルダがありません";
    default: return "実行時エラー " + std::to_string(e.number());
    }
}

// The host could not test or write the file: the user learns which file and why, and the
// export ends as a cancelled folder dialog ends it, with the sheets as they were.
void refuseFile(const std::string& path, const RuntimeError& e) {
    rt::msgBox("NCプログラムのファイル「" + path + "」を書き込めません（" + fileFault(e) + "）。\r\n" +
                   "出力先のフォルダとファイルを見直してください。\r\n処理を中止します。",
               rt::kCritical);
    exportState().ncExportAbort = -1;
}

}  // namespace

void exportMainNcProgram() {
    NcFileExportState& s = exportState();
    s.ncProgramKind = "main";
    s.ncExportAbort = 0;
    chooseNcFolder();
    if (s.ncExportAbort == -1) return;
    host::Worksheet& settings = shell::document<host::Worksheet>(shell::kWsNcSettings);
    Variant head(toText(settings.Range("M6")->Value()));
    Variant end(toText(settings.Range("M7")->Value()));
    Variant prefix(toText(settings.Range("M8")->Value()));
    Variant extension(toText(settings.Range("M9")->Value()));
    writeNcFile(s.ncFolderPath, Variant(kMainProgramTabName), kFirstProgramRow, kProgramColumn, head, end, prefix,
                extension);
    if (s.ncExportAbort == -1) return;
    shell::document<host::Worksheet>(shell::kWsNcProgram).Select();
    shell::document<host::Worksheet>(shell::kWsMainNcProgram).setVisible(host::kXlSheetHidden);
}

void chooseNcFolder() {
    NcFileExportState& s = exportState();
    const std::string prompt = s.ncProgramKind == "main" ? "メインNCプログラムを格納するフォルダを選んでください" : "";
    Variant root(shell::document<host::Workbook>(shell::kThisWorkbook).Path());
    std::string path;
    {
        Ref<host::ShellApplication> shellApp =
            host::as<host::ShellApplication>(shell::createObjectByName("Shell.Application"));
        Ref<host::Folder> folder = shellApp->BrowseForFolder(0, prompt, kBrowseFileSystemFoldersWithEditBox, root);
        if (!folder) {
            rt::msgBox("処理を中止します。", rt::kCritical);
            s.ncExportAbort = -1;
            return;
        }
        path = folder->Items()->Item()->Path();
    }  // the shell's objects are released here
    s.ncFolderPath = Variant(path);
}

void writeNcFile(const Variant& folder, const Variant& sheetName, std::int16_t startRow, std::int16_t column,
                 const Variant& headOption, const Variant& endOption, const Variant& prefixOption,
                 const Variant& extension) {
    Ref<host::Application> app = shell::application();
    Ref<host::Worksheet> sheet = app->Worksheets(Variant(toText(sheetName)));
    const std::string firstLine = toText(sheet->Cells(startRow, column)->Value());
    if (firstLine.empty()) {
        // The writer clears the column when it cannot write the whole program.
        rt::msgBox("出力するNCプログラムがありません（1行目が空です）。\r\n"
                   "NCプログラムを作成してから、再度出力を行ってください。\r\n処理を中止します。",
                   rt::kCritical);
        return;
    }

    std::string name;
    const std::string lead = vbLeft(firstLine, 1);
    if (lead == "O") name = toText(ncWordValue(Variant(firstLine), Variant("O")));
    else if (lead == ";") name = vbReplace(firstLine, ";", "");
    if (isOn(prefixOption)) name = "O" + name;
    const std::string ext = toText(extension);

    if (!usableFileName(name, ext)) {
        rt::msgBox("NCプログラムのファイル名「" + name + "." + ext + "」は使えません。\r\n" +
                       "1行目のプログラム番号と拡張子を見直してください。\r\n処理を中止します。",
                   rt::kCritical);
        return;
    }
    const std::string path = toText(folder) + "\\" + name + "." + ext;

    bool exists = false;
    try {
        exists = rt::fileExists(path);
    } catch (const RuntimeError& e) {
        refuseFile(path, e);
        return;
    }
    if (exists) {
        std::int32_t answer = rt::msgBox(name + " は既に存在します。\r\n上書きしますか？", rt::kYesNoQuestion, "");
        if (answer == rt::kAnswerNo) {
            rt::msgBox(name + " の上書きを中止しました。", rt::kCritical);
            return;
        }
    }

    // Every line is read before the file is opened, so that a cell that cannot be read
    // leaves no file behind; the old file is replaced only by a complete one.
    std::vector<std::string> lines;
    if (isOn(headOption)) lines.emplace_back("%");
    const std::int32_t lastRow = sheet->Cells(app->Rows()->Count(), column)->End(host::kXlUp)->Row();
    for (std::int32_t row = startRow; row <= lastRow; ++row) lines.push_back(toText(sheet->Cells(row, column)->Value()));
    if (isOn(endOption)) lines.emplace_back("%");

    try {
        rt::TextOutput file(path);
        for (const std::string& line : lines) file.writeLine(line);
        file.close();
    } catch (const RuntimeError& e) {
        refuseFile(path, e);
        return;
    }

    rt::msgBox(name + " を作成しました。", rt::kInformation);
}

Variant ncWordValue(const Variant& lineValue, const Variant& letterValue) {
    const std::string line = toText(lineValue);
    const std::string letter = toText(letterValue);
    // One pass over the text: taking each character by its position from the start would
    // read a long line once per character.
    const std::vector<std::string> chars = vbCharacters(line);

    Variant result;
    bool inComment = false;
    for (std::size_t i = 0; i < chars.size(); ++i) {
        if (chars[i] == "(") inComment = true;
        else if (chars[i] == ")") inComment = false;
        if (inComment || chars[i] != letter || i + 1 >= chars.size()) continue;
        const std::string& next = chars[i + 1];
        if (!(isDigit(next) || next == "." || next == "-" || next == "+")) continue;
        std::string number = next;
        for (std::size_t k = i + 2; k < chars.size() && (isDigit(chars[k]) || chars[k] == "."); ++k) number += chars[k];
        result = Variant(number);
    }
    return result;
}

}  // namespace hxk::writer
