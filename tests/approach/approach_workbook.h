// What the flank chamfer tests share: the library of this build loaded by the stand-in
// host with the process sheets protected as the workbook ships them, a small gear on the
// gear input sheet, and short ways to write inputs, read cells and see the messages.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/host/range.h"
#include "platform/value/convert.h"
#include "standin/chart.h"
#include "standin/layout.h"
#include "standin/range.h"
#include "standin/worksheet.h"
#include "tests/support/loaded_library.h"
#include "tests/support/prompts.h"

namespace hxk::test {

class ApproachWorkbook : public LoadedLibrary {
protected:
    ApproachWorkbook() {
        standin::protectAsShipped(*app);
        // Spur gear: 30 teeth, module 2, 20 degrees, no profile shift; d 60, db 56.381557,
        // outside diameter 64, root diameter 55.
        put("wsGearInput", "C5", 30.0);
        put("wsGearInput", "C6", 2.0);
        put("wsGearInput", "C7", 20.0);
        put("wsGearInput", "C8", 0.0);
        put("wsGearInput", "C9", std::string("歯直転位係数"));
        put("wsGearInput", "C10", 0.0);
        put("wsGearInput", "C12", 0.0);
        put("wsGearInput", "C13", 64.0);
        put("wsGearInput", "S11", 55.0);
    }

    standin::Worksheet& sheet(const std::string& codeName) { return app->sheet(codeName); }
    // Writes an input as the user types it (into an unlocked cell of a protected sheet).
    void put(const std::string& codeName, const std::string& address, const Variant& v) {
        sheet(codeName).Range(address)->setValue(v);
    }
    Variant cell(const std::string& codeName, const std::string& address) {
        return sheet(codeName).Range(address)->Value();
    }
    Variant cell(const std::string& codeName, std::int32_t row, std::int32_t column) {
        return sheet(codeName).value(row, column);
    }
    double number(const std::string& codeName, std::int32_t row, std::int32_t column) {
        return toDouble(cell(codeName, row, column));
    }
    bool isProtected(const std::string& codeName) { return sheet(codeName).ProtectContents(); }

    // The prompts of the message boxes shown so far, and forgets them.
    std::vector<std::string> prompts() { return takePrompts(app->dialogs()); }

    standin::Series& series(const std::string& codeName, const char* chart, int n) {
        for (const auto& c : sheet(codeName).charts())
            if (c->Name() == chart) return c->chart().series(n);
        throw std::runtime_error("no chart");
    }
    // The A1 address of what a series' X or Y values are linked to ("" for none).
    std::string linkOf(const standin::Series::Source& s) {
        if (!s.sheet) return "";
        return s.sheet->CodeName() + "!" + s.sheet->rangeOf(s.area)->Address();
    }
    std::string xLink(const std::string& codeName, const char* chart, int n) {
        return linkOf(series(codeName, chart, n).xSource());
    }
    std::string yLink(const std::string& codeName, const char* chart, int n) {
        return linkOf(series(codeName, chart, n).ySource());
    }
};

}  // namespace hxk::test
