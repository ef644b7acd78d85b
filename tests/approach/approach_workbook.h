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

    // The axial approach: both flank columns (C left, E right) and the root column D.
    void fillAxialInputs() {
        for (const char* col : {"C", "D", "E"}) {
            std::string c = col;
            put("wsChamferZ", c + "16", 0.0);
            put("wsChamferZ", c + "17", std::string("X-Y"));
            put("wsChamferZ", c + "19", 0.4);   // amount at the tip end
            put("wsChamferZ", c + "20", 1.2);   // depth at the tip end
            put("wsChamferZ", c + "21", 0.2);   // amount at the start
            put("wsChamferZ", c + "22", 1.0);   // depth at the start
            put("wsChamferZ", c + "23", 58.0);  // start diameter
            put("wsChamferZ", c + "24", 0.1);   // pitch
            put("wsChamferZ", c + "32", 0.5);   // tip radius
            put("wsChamferZ", c + "33", 1.0);   // tip width
            put("wsChamferZ", c + "34", 30.0);  // tip angle
            put("wsChamferZ", c + "35", 5.0);   // edge length
        }
        // Root side: amounts, depths and start diameters left (C), at the root (D), right (E).
        put("wsChamferZ", "C26", 0.2), put("wsChamferZ", "D26", 0.3), put("wsChamferZ", "E26", 0.2);
        put("wsChamferZ", "C27", 1.0), put("wsChamferZ", "D27", 1.1), put("wsChamferZ", "E27", 1.0);
        put("wsChamferZ", "C28", 58.0), put("wsChamferZ", "E28", 58.0);
        put("wsChamferZ", "D29", 0.1);
        put("wsChamferZ", "C30", 2.0), put("wsChamferZ", "E30", 2.0);
    }

    // The radial approach: both flank columns (C left, D right) with a taper ball end mill R 1.
    void fillRadialInputs() {
        put("wsChamferX", "C3", std::string("LH"));
        put("wsChamferX", "C15", std::string("あり"));
        put("wsChamferX", "D15", std::string("あり"));
        put("wsChamferX", "J36", 1.0);
        for (const char* col : {"C", "D"}) {
            const std::string c = col;
            const std::pair<int, double> inputs[] = {
                {16, 0.0},   // tilt
                {17, 1.0},   // pitch, degrees of pressure angle
                {18, 58.0},  // start diameter
                {19, 5.0},   // approach start Z
                {20, 2.0},   // approach offset
                {21, 10.7},  // approach start C
                {22, -1.0},  // flank end Z
                {23, 0.0},   // flank start Z
                {24, 0.3},   // depth at the end
                {25, 0.2},   // depth at the start
                {26, 0.0},   // flank end C
                {27, 0.0},   // flank start C
                // End mill: holder level, holder diameter, tip radius, tip width, taper,
                // edge length, shoulder angle, shank diameter.
                {29, 30.0}, {30, 20.0}, {31, 1.0}, {32, 0.0}, {33, 20.0}, {34, 5.0}, {35, 45.0}, {36, 8.0},
            };
            for (auto [row, v] : inputs) put("wsChamferX", c + std::to_string(row), v);
        }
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
