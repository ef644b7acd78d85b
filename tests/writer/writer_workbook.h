// What the writer's end-to-end tests share: the library of this build loaded by the
// stand-in host, a file system of their own under a fresh folder, the NC settings sheet as
// the master equipment settings leave it, and short ways to read the main NC program sheet
// and the files the export wrote.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/value/text.h"
#include "standin/controls.h"
#include "standin/loader.h"
#include "standin/worksheet.h"
#include "tests/standin/standin_test_support.h"
#include "tests/support/loaded_library.h"

namespace hxk::test {

// The master equipment settings' macro-variable names, V(0) to V(30); V(10) is empty.
inline const char* const kMasterMacroNames[31] = {
    "#500", "#501", "#502", "#503", "#504", "#510", "#511", "#512", "#513", "#517", "",
    "#521", "#522", "#523", "#524", "#525", "#526", "#533", "#540", "#541", "#560", "#561",
    "#562", "#563", "#564", "#565", "#566", "#567", "#568", "#569", "#570"};

class WriterWorkbook : public StandinTest {
protected:
    explicit WriterWorkbook(const char* library = HXK_LIBRARY) : library_(library) {}
    void SetUp() override {
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root = std::filesystem::temp_directory_path() /
               ("hxk-writer-" + std::to_string(HXK_BITS) + "-" + std::to_string(getpid()) + "-" +
                info->test_suite_name() + "-" + info->name());
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        app->files().setRoot(root);
        lib = std::make_unique<standin::Library>(*app, library_);
        ASSERT_TRUE(lib->started());
        // The sheets' own event handlers are not under test here.
        app->setEnableEvents(false);
        applyMasterSettings();
    }
    void TearDown() override {
        lib.reset();
        std::filesystem::remove_all(root);
    }

    Variant call(const std::string& name, std::vector<Variant> args = {}) { return lib->call(name, args); }
    void set(const std::string& codeName, const std::string& address, const Variant& value) {
        range(codeName, address)->setValue(value);
    }

    // wsNcSettings as the apply of a master row of the equipment settings leaves it (the
    // 5-axis machine): file options on, extension "nc", axes X Y Z C all "＋", X in
    // diameter, program numbers O6031 to O6036, the master macro-variable names.
    void applyMasterSettings() {
        set("wsNcSettings", "L10", Variant("FANUC MELDAS"));
        set("wsNcSettings", "M6", Variant(true));
        set("wsNcSettings", "M7", Variant(true));
        set("wsNcSettings", "M8", Variant(true));
        set("wsNcSettings", "M9", Variant("nc"));
        const char* letters[] = {"X", "Y", "Z", "C"};
        for (int k = 0; k < 4; ++k) {
            set("wsNcSettings", "L" + std::to_string(15 + k), Variant(letters[k]));
            set("wsNcSettings", "M" + std::to_string(15 + k), Variant("＋"));
        }
        set("wsNcSettings", "L19", Variant(true));
        for (int k = 0; k < 6; ++k) set("wsNcSettings", "L" + std::to_string(24 + k), Variant("O603" + std::to_string(k + 1)));
        for (int k = 0; k <= 30; ++k)
            if (k != 10) sheet("wsNcSettings").Cells(6 + k, 18)->setValue(Variant(kMasterMacroNames[k]));
    }

    // The gear and program data the writer reads: 40 teeth of module 2, 20 degrees, helix
    // 30 degrees, outside diameter 100, a right-hand lead, the front end face, gear width
    // 20, program O1234 titled "GEAR(A)"; and the tip chamfer's one tool position (C 12.5,
    // Y 1.25, X 23.4, tilt 0).
    void typeGearAndProgramData() {
        set("wsGearInput", "C5", Variant(40.0));
        set("wsGearInput", "C6", Variant(2.0));
        set("wsGearInput", "C7", Variant(20.0));
        set("wsGearInput", "C8", Variant(30.0));
        set("wsGearInput", "C13", Variant(100.0));
        set("wsNcProgram", "F17", Variant(-125.664));
        set("wsNcProgram", "E19", Variant("表側（Z+側）端面"));
        set("wsNcProgram", "J19", Variant(20.0));
        set("wsNcProgram", "M19", Variant(0.0));
        set("wsNcProgram", "E21", Variant("O1234"));
        set("wsNcProgram", "J21", Variant("GEAR(A)"));
        set("wsSemitopCoords", "B5", Variant(0.0));
        set("wsSemitopCoords", "B8", Variant(12.5));
        set("wsSemitopCoords", "C8", Variant(1.25));
        set("wsSemitopCoords", "D8", Variant(23.4));
    }

    // Column B of the main NC program sheet from row 3, one text a row ("" for empty cells),
    // down to the last filled cell.
    std::vector<std::string> programLines() {
        standin::Worksheet& s = sheet("wsMainNcProgram");
        std::int32_t last = s.Cells(1048576, 2)->End(host::kXlUp)->Row();
        std::vector<std::string> lines;
        for (std::int32_t r = 3; r <= last; ++r) lines.push_back(toText(s.Cells(r, 2)->Value()));
        return lines;
    }
    void writeProgram(const std::vector<std::string>& lines) {
        standin::Worksheet& s = sheet("wsMainNcProgram");
        s.Range("B1:B90000")->ClearContents();
        for (std::size_t i = 0; i < lines.size(); ++i)
            s.Cells(static_cast<std::int32_t>(3 + i), 2)->setValue(Variant(lines[i]));
    }

    std::filesystem::path onDisk(const std::string& relative) { return root / relative; }
    std::string fileBytes(const std::string& relative) {
        std::ifstream in(onDisk(relative), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::vector<std::string> filesIn(const std::string& relative) {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(onDisk(relative))) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    std::vector<standin::PromptRecord> messages() {
        std::vector<standin::PromptRecord> boxes;
        for (const standin::PromptRecord& r : app->dialogs().log)
            if (r.kind == "MsgBox") boxes.push_back(r);
        return boxes;
    }

    std::filesystem::path root;
    std::unique_ptr<standin::Library> lib;

private:
    const char* library_;
};

}  // namespace hxk::test
