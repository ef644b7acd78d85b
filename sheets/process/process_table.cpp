// Shading of the NC program sheet's process table, and the helix hand's five cells.
#include "sheets/process/process_table.h"

#include "platform/host/range.h"
#include "shell/document_registry.h"
#include "shell/restoring_guard.h"

namespace hxk::process {

namespace {

std::string block(char first, char last, std::int32_t top, std::int32_t bottom) {
    return std::string(1, first) + std::to_string(top) + ":" + std::string(1, last) + std::to_string(bottom);
}

void fill(host::Worksheet& sheet, const std::string& address, std::int32_t colour) {
    sheet.Range(address)->Interior()->setColor(colour);
}

void text(host::Worksheet& sheet, const std::string& address, std::int32_t colour) {
    sheet.Range(address)->Font()->setColor(colour);
}

}  // namespace

void shadeInUse(host::Worksheet& program, std::int32_t top, std::int32_t bottom, char greenFrom) {
    fill(program, block(greenFrom, 'F', top, bottom), kInUseGreen);
    fill(program, block('G', 'H', top, bottom), kInUseBlue);
    fill(program, block('K', 'O', top, bottom), kInUseBlue);
    fill(program, block('I', 'J', top, bottom), kInUseRed);
    fill(program, block('P', 'P', top, bottom), kInUseRed);
    text(program, block('C', 'P', top, bottom), kBlackText);
}

void shadeDisabled(host::Worksheet& program, const std::string& cells) {
    fill(program, cells, kDisabledFill);
    text(program, cells, kDisabledText);
}

void shadeRowNotMachined(host::Worksheet& program, std::int32_t row) {
    shadeDisabled(program, block('F', 'O', row, row));
}

void writeKeepingProtection(host::Worksheet& sheet, const std::string& address, const Variant& value) {
    shell::RestoringGuard guard;  // a write that fails leaves the sheet protected as it was
    const bool wasProtected = sheet.ProtectContents();
    if (wasProtected) guard.unprotect(sheet);
    sheet.Range(address)->setValue(value);
    if (wasProtected) guard.protect(sheet);
}

void copyHelixHand(const std::string& hand) {
    const Variant value(hand);
    for (std::int32_t code : {shell::kWsChamferZ, shell::kWsChamferX, shell::kWsChamferBall, shell::kWsChamferB})
        writeKeepingProtection(shell::document<host::Worksheet>(code), "C3", value);
    writeKeepingProtection(shell::document<host::Worksheet>(shell::kWsNcProgram), "E17", value);
}

}  // namespace hxk::process
