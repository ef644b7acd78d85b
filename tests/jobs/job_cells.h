// The cells of a job record as the tests know them: every single cell and every list's
// cells in item order, sheet by sheet, written out from the workbook's layout on their own
// (not taken from the library), so that a cell the library misplaces shows.
#pragma once

#include <string>
#include <vector>

namespace hxk::test {

// One list column of the record. The load tests build a table from these column names and snapshot
// the cells, so a wrong entry here fails them.
struct JobList {
    const char* column;
    const char* sheet;
    // Position matters: the nth address belongs to the nth item of the stored comma-separated
    // text, as in makeProgram, where E17 takes the first item.
    std::vector<std::string> cells;
};

// Keeps the rows in the order given, without sorting or dropping repeats: "C" with {15, 7} gives
// "C15", "C7".
inline std::vector<std::string> cellsOf(const char* col, std::initializer_list<int> rows) {
    std::vector<std::string> out;
    // to_string yields a std::string, so the plus joins text instead of moving the char pointer.
    for (int r : rows) out.push_back(col + std::to_string(r));
    return out;
}

// The 13 single columns: column, sheet, cell.
struct JobSingle {
    const char* column;
    const char* sheet;
    const char* cell;
};
// Built on the first call and then shared, so the returned reference stays valid for later
// callers.
inline const std::vector<JobSingle>& jobSingles() {
    static const std::vector<JobSingle> s = {
        {"ID", "wsStoredData", "C2"},          {"createdDate", "wsStoredData", "C3"},
        {"updateTime", "wsStoredData", "C4"},  {"productionNum", "wsStoredData", "C5"},
        {"customerName", "wsStoredData", "C6"}, {"partName", "wsStoredData", "C7"},
        {"partNum", "wsStoredData", "C8"},     {"comment", "wsStoredData", "C9"},
        {"Z", "wsGearInput", "C5"},            {"Mn", "wsGearInput", "C6"},
        {"Pa", "wsGearInput", "C7"},           {"Beta", "wsGearInput", "C8"},
        {"Machine", "wsNcProgram", "J17"},
    };
    return s;
}

// The 16 lists in the order of collecting.
inline const std::vector<JobList>& jobLists() {
    static const std::vector<JobList> l = [] {
        // C9 to C14 are 6 cells and C17 to C29 are 13; with S17 and S18 the list has 21 items. C13
        // is therefore the fifth item, the 100 in the TQZ hob text.
        std::vector<std::string> hob = cellsOf("C", {9, 10, 11, 12, 13, 14, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29});
        hob.push_back("S17");
        hob.push_back("S18");
        // Row 15 comes before row 7 on purpose of item order, so sorting these rows would pair
        // items with the wrong cells. Both flanks share the 17 rows and differ only in the column
        // letter.
        auto axis = {15, 7, 8, 9, 10, 16, 17, 19, 20, 21, 22, 23, 24, 32, 33, 34, 35};
        // 25 rows, with 28 left out.
        auto dia = {15, 7, 8, 9, 10, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 29, 30, 31, 32, 33, 34, 35, 36};
        // 22 rows, with 18 and 26 left out.
        auto ball = {15, 7, 8, 9, 10, 16, 17, 19, 20, 21, 22, 23, 24, 25, 27, 28, 29, 30, 31, 32, 33, 34};
        // 19 rows, with 22 left out.
        auto deburr = {15, 7, 8, 9, 10, 16, 17, 18, 19, 20, 21, 23, 24, 25, 26, 27, 28, 29, 30};
        // C17 belongs to the list although a load leaves it unwritten; the round-trip test expects
        // exactly that one difference.
        std::vector<std::string> semitop = cellsOf("C", {4, 5, 6, 7, 8, 14, 15, 17, 18, 19, 20, 22, 23, 24, 25, 26, 27, 28, 29});
        return std::vector<JobList>{
            {"HobGeneration", "wsGearInput", hob},
            {"axisApp_L", "wsChamferZ", cellsOf("C", axis)},
            {"axisApp_R", "wsChamferZ", cellsOf("E", axis)},
            {"axisApp_Root", "wsChamferZ",
             {"D15", "D7", "D8", "D9", "D10", "D16", "D17", "C26", "C27", "C28", "C30", "D26", "D27", "D29", "E26", "E27",
              "E28", "E30", "D32", "D33", "D34", "D35"}},
            {"diaApp_L", "wsChamferX", cellsOf("C", dia)},
            {"diaApp_R", "wsChamferX", cellsOf("D", dia)},
            {"ballChamfering_L", "wsChamferBall", cellsOf("C", ball)},
            {"ballChamfering_R", "wsChamferBall", cellsOf("D", ball)},
            {"ballDeburr_L", "wsChamferB", cellsOf("C", deburr)},
            {"ballDeburr_R", "wsChamferB", cellsOf("D", deburr)},
            {"semitop", "wsSemitopGeneration", semitop},
            {"makeProgram", "wsNcProgram", {"E17", "E19", "J19", "E21", "J21"}},
            {"isUse", "wsNcProgram", {"B5", "B6", "B9", "B11", "B13", "B15"}},
            {"toolN", "wsNcProgram", cellsOf("I", {5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15})},
            {"offsetN", "wsNcProgram", cellsOf("J", {5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15})},
            {"approach", "wsNcProgram", {"P5", "P6", "P9", "P11", "P13", "P15"}},
        };
    }();
    return l;
}

}  // namespace hxk::test
