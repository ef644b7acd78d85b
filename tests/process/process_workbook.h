// What the process sheets' and viewing dialogs' tests share: the library of this build
// loaded by the stand-in host as the workbook loads it, inputs written as the user types
// them (so that the sheets' change events run), and short ways to read colours, series,
// forms and the message boxes shown.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/host/chart.h"
#include "platform/host/range.h"
#include "standin/chart.h"
#include "standin/form.h"
#include "standin/layout.h"
#include "tests/shell/shell_workbook.h"
#include "tests/support/prompts.h"

namespace hxk::test {

// An RGB colour number as the host keeps it.
constexpr std::int32_t rgb(std::int32_t r, std::int32_t g, std::int32_t b) { return r + 256 * g + 65536 * b; }

inline constexpr std::int32_t kGreen = rgb(216, 228, 188);
inline constexpr std::int32_t kBlue = rgb(184, 204, 228);
inline constexpr std::int32_t kRed = rgb(230, 184, 183);
inline constexpr std::int32_t kGrey = rgb(191, 191, 191);
inline constexpr std::int32_t kLightGrey = rgb(219, 219, 219);
inline constexpr std::int32_t kBlack = 0;
// A colour no procedure writes, to see what is left alone.
inline constexpr std::int32_t kUntouched = rgb(1, 2, 3);

class ProcessWorkbook : public ShellWorkbook {
protected:
    // The process sheets and the NC program sheet protected as the workbook ships them,
    // with the user's input cells unlocked.
    void SetUp() override {
        ShellWorkbook::SetUp();
        standin::protectAsShipped(*app);
    }
    // Writes a cell as the user types it: the sheet's change event runs.
    void put(const std::string& codeName, const std::string& address, const Variant& v) {
        range(codeName, address)->setValue(v);
    }
    // Writes a cell without any event running and whatever its protection, as the
    // workbook held it before.
    void preset(const std::string& codeName, const std::string& address, const Variant& v) {
        const bool events = app->EnableEvents();
        const bool wasProtected = isProtected(codeName);
        app->setEnableEvents(false);
        sheet(codeName).Unprotect();
        range(codeName, address)->setValue(v);
        if (wasProtected) sheet(codeName).Protect();
        app->setEnableEvents(events);
    }
    std::string text(const std::string& codeName, const std::string& address) {
        return toText(cell(codeName, address));
    }

    // The fill and the text colour of a block; -1 when its cells differ.
    std::int32_t fill(const std::string& address, const std::string& codeName = "wsNcProgram") {
        Variant v = range(codeName, address)->Interior()->Color();
        return v.isNull() ? -1 : toLong(v);
    }
    std::int32_t ink(const std::string& address, const std::string& codeName = "wsNcProgram") {
        Variant v = range(codeName, address)->Font()->Color();
        return v.isNull() ? -1 : toLong(v);
    }
    // Paints the process table (and row 19) in a colour no procedure writes.
    void paintTable() {
        sheet("wsNcProgram").Unprotect();
        range("wsNcProgram", "C5:P19")->Interior()->setColor(kUntouched);
        range("wsNcProgram", "C5:P19")->Font()->setColor(kUntouched);
    }

    standin::Series& series(const std::string& codeName, int chart, int n) {
        return chart_(codeName, chart).series(n);
    }
    bool hidden(const std::string& codeName, int chart, int n) { return series(codeName, chart, n).IsFiltered(); }
    void setHidden(const std::string& codeName, int chart, int n, bool h) {
        bool wasProtected = isProtected(codeName);
        sheet(codeName).Unprotect();
        series(codeName, chart, n).setIsFiltered(h);
        if (wasProtected) sheet(codeName).Protect();
    }

    standin::Control& control(const std::string& codeName, const std::string& name) {
        return dynamic_cast<standin::Control&>(*sheet(codeName).Controls(name));
    }
    bool on(const std::string& codeName, const std::string& name) { return toBool(control(codeName, name).Value()); }

    // The prompts of the message boxes shown so far; forgets them.
    std::vector<std::string> prompts() { return takePrompts(app->dialogs()); }

    // The form of that class opened through its sheet procedure or the host.
    standin::Form& openForm(const std::string& className, std::int16_t classNumber) {
        if (standin::Form* f = form(className)) return *f;
        Ref<host::Instance> made = app->newInstance(classNumber);
        standin::Form* f = form(className);
        EXPECT_NE(f, nullptr) << className;
        return *f;
    }

private:
    standin::Chart& chart_(const std::string& codeName, int index) { return chart(codeName, index); }
};

}  // namespace hxk::test
