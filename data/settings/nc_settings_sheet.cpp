// Applying a stored equipment setting to the NC settings sheet.
#include "data/settings/nc_settings_sheet.h"

#include "data/settings/db_core.h"
#include "platform/host/range.h"
#include "platform/host/worksheet.h"
#include "platform/runtime/services.h"
#include "platform/value/convert.h"
#include "platform/value/text.h"
#include "shell/document_registry.h"
#include "shell/restoring_guard.h"

namespace hxk::settings {

const SettingCell kProgramNumberCells[6] = {
    {"BEGINING_OF_PROGRAM", "L24:M24"},           {"PRECALCULATION", "L25:M25"},
    {"BEGINING_OF_PROCESSING", "L26:M26"},        {"TOOTH_PROCESS_SEQUENCE_DECISION", "L27:M27"},
    {"END_OF_PROCESSING", "L28:M28"},             {"END_OF_PROGRAM", "L29:M29"},
};

const SettingCell kFileOptionCells[5] = {
    {"PHeadPercent", "M6"}, {"PEndPercent", "M7"}, {"outputfileO", "M8"}, {"MPextension", "M9"}, {"NCdevice", "L10:M10"},
};

const char* const kCoordSetCells[kCoordSetItems] = {"L15", "L16", "L17", "L18", "M15", "M16", "M17", "M18", "L19"};

std::string macroVariableCell(std::size_t item) { return "R" + std::to_string(6 + item); }

std::vector<std::string> listItems(const Variant& column) {
    std::vector<std::string> items;
    if (column.isNull() || column.isEmpty()) return items;
    const Array parts = vbSplit(toText(column), ",");
    for (const Variant& item : parts.elements()) items.push_back(toText(item));
    return items;
}

void applyPostSettingToSheet(const Variant& name) {
    const std::string equipment = toText(name);
    openSettingsDb(true);
    openQuery("SELECT * FROM POST_PROGRAM_HXK WHERE POST_NAME = ?;", {Variant(equipment)});
    if (noRows()) {
        rt::msgBox("出力設備が空欄かデータベースにデータがありません。", rt::kOkOnly);
        closeDb(true);
        return;
    }
    // The whole row is read and its lists counted before the first cell changes, so that
    // a short list leaves the sheet as it was.
    auto cellValue = [](const Variant& v) { return v.isNull() ? Variant() : v; };
    std::vector<Variant> programNumbers, fileOptions;
    for (const SettingCell& c : kProgramNumberCells) programNumbers.push_back(cellValue(fieldValue(c.column)));
    for (const SettingCell& c : kFileOptionCells) fileOptions.push_back(cellValue(fieldValue(c.column)));
    const std::vector<std::string> coordSet = listItems(fieldValue("coordSet"));
    const std::vector<std::string> macroV = listItems(fieldValue("Macro_V"));
    if (coordSet.size() < kCoordSetItems || macroV.size() < kMacroVItems) {
        rt::msgBox(twoLines("「" + equipment + "」の軸設定かマクロ変数の項目が足りません。", "処理を中止します。"), rt::kOkOnly);
        closeDb(true);
        return;
    }
    host::Worksheet& sheet = shell::document<host::Worksheet>(shell::kWsNcSettings);
    shell::RestoringGuard guard;
    guard.unprotect(sheet);
    for (std::size_t i = 0; i < std::size(kProgramNumberCells); ++i) sheet.Range(kProgramNumberCells[i].cell)->setValue(programNumbers[i]);
    for (std::size_t i = 0; i < std::size(kFileOptionCells); ++i) sheet.Range(kFileOptionCells[i].cell)->setValue(fileOptions[i]);
    for (std::size_t k = 0; k < kCoordSetItems; ++k) sheet.Range(kCoordSetCells[k])->setValue(Variant(coordSet[k]));
    for (std::size_t k = 0; k < kMacroVItems; ++k)
        if (k != kUnusedMacroItem) sheet.Range(macroVariableCell(k))->setValue(Variant(macroV[k]));
    guard.protect(sheet);
    closeDb(true);
}

}  // namespace hxk::settings
