// What the input sheets' tests share: the library of this build on the stand-in with the
// gear input sheet, its data sheet and its side sheets protected as shipped, entries made
// as the user makes them, and the message boxes shown.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/host/range.h"
#include "standin/layout.h"
#include "tests/shell/shell_workbook.h"

namespace hxk::test {

class InputWorkbook : public ShellWorkbook {
protected:
    void SetUp() override {
        ShellWorkbook::SetUp();
        standin::protectAsShipped(*app, standin::inputSheetProtectionRows());
    }

    standin::Worksheet& gear() { return sheet("wsGearInput"); }
    // Entries into a sheet's input cells; `enter` keeps the sheet's change handler out.
    void type(const std::string& codeName, const std::map<std::string, Variant>& cells) {
        for (const auto& [address, value] : cells) sheet(codeName).Range(address)->setValue(value);
    }
    void enter(const std::map<std::string, Variant>& cells, const std::string& codeName = "wsGearInput") {
        bool events = app->EnableEvents();
        app->setEnableEvents(false);
        type(codeName, cells);
        app->setEnableEvents(events);
    }
    void enter(const std::string& address, const Variant& value) { enter({{address, value}}); }
    // Cells that are no inputs (the workbook's own formulas), written as the workbook holds them.
    void hold(const std::string& codeName, const std::map<std::string, Variant>& cells) {
        standin::Worksheet& s = sheet(codeName);
        const bool wasProtected = s.ProtectContents();
        s.Unprotect();
        enter(cells, codeName);
        if (wasProtected) s.Protect();
    }

    // The looks of a value cell of the measure rows, and the label beside it: an input, or
    // grey text on grey and struck through.
    static constexpr std::int32_t kInputFill = 230 + 184 * 256 + 183 * 65536;
    static constexpr std::int32_t kGreyedOut = 166 + 166 * 256 + 166 * 65536;
    std::int32_t fill(const std::string& codeName, const char* address) {
        return toLong(sheet(codeName).Range(address)->Interior()->Color());
    }
    std::int32_t font(const std::string& codeName, const char* address) {
        return toLong(sheet(codeName).Range(address)->Font()->Color());
    }
    std::int32_t diagonal(const std::string& codeName, const char* address) {
        return toLong(sheet(codeName).Range(address)->Borders(host::kXlDiagonalDown)->LineStyle());
    }
    void expectValueCell(const std::string& codeName, const char* value, const char* label, bool input) {
        EXPECT_EQ(fill(codeName, value), input ? kInputFill : kGreyedOut);
        EXPECT_EQ(font(codeName, value), input ? 0 : kGreyedOut);
        const std::int32_t line = input ? host::kXlNone : host::kXlContinuous;
        EXPECT_EQ(diagonal(codeName, value), line);
        EXPECT_EQ(diagonal(codeName, label), line);
    }

    // The prompts of the message boxes shown.
    std::vector<std::string> messages() {
        std::vector<std::string> out;
        for (const auto& p : app->dialogs().log)
            if (p.kind == "MsgBox") out.push_back(p.prompt);
        return out;
    }
};

}  // namespace hxk::test
