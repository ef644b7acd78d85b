// The NC macro writer's settings and the line builders every block writer shares: the
// settings, gear data and macro-variable names loaded at the start of every run, the path
// summary of the row being written taken over, the near-equality with which a path point
// decides whether a coordinate changed, and the "(ADJUST X VALUE)" lines.
//
// The program text refers to the machine's macro variables only through the names V(0) to
// V(30) of the NC settings (`macroName`). A program number of the settings (an "O" number)
// is called with every capital "O" turned into "P" (`callForm`: O9001 -> P9001).
#pragma once

#include <cstdint>
#include <string>

#include "platform/value/array.h"
#include "platform/value/variant.h"

namespace hxk::writer {

// Row i of the process table as the block writers of kinds 2 to 6 read it: the name, tool
// and offset numbers as texts, the speed without "rpm", the feed without "mm/min" (both
// case-sensitive) and the approach amount as numbers. Raises when a value does not convert.
struct ProcessRowValues {
    std::int16_t kind = 0;
    std::int16_t code = 0;
    std::string name;
    std::string tool;
    std::string offset;
    double speed = 0;
    double feed = 0;
    double approach = 0;
};
ProcessRowValues readProcessRow(const Array& table, std::int16_t row);
// A speed or feed cell as those block writers read its number: its text with the unit
// ("rpm", "mm/min") removed, case-sensitively.
Variant withoutUnit(const Variant& cell, const char* unit);
// The unit texts that a speed and a feed cell may carry.
inline constexpr const char* kSpeedUnit = "rpm";
inline constexpr const char* kFeedUnit = "mm/min";

// Reads the writer's settings afresh: wsGearInput C5, C13; wsNcProgram F17, E19, J19, M19,
// E21, J21; wsNcSettings L15:L19, M15:M18, L24:L29 and R6:R36. Raises when a cell does not
// convert; what was read before it keeps its new value.
void loadNcSettings();

// toolTilt, minRadius, zMaxLeft, zMaxRight := the path summary's "theta", "minR", "zMaxL",
// "zMaxR", each as a number.
void readPathSummary();

// True when a and b fall into the same step of 0.000001: the whole parts (Int) of a and b
// times 1000000 are equal.
bool nearlyEqual(const Variant& a, const Variant& b);

// "G00", the X address and the smallest radius of the row (a diameter when X is in
// diameter, on the side of the X sign), "(ADJUST X VALUE)".
std::string minRadiusAdjustXLine();
// "G00", the X address and the outside diameter plus 10.0 (radius plus 5.0) as a macro
// expression over V(1), on the side of the X sign, "(ADJUST X VALUE)".
std::string outsideDiameterAdjustXLine();

// V(k), the k-th macro-variable name of the settings (0 to 30).
std::string macroName(std::int32_t k);
// A program number as it is called after M98 and G65: every capital "O" becomes "P".
std::string callForm(const std::string& programNumber);
// A text put between "(" and ")" of an NC comment: its own parentheses would end the
// comment early at the control, so they become "[" and "]".
std::string commentText(const std::string& text);
// Numbers joined to the text without a pattern (a spindle speed, a feed, a tooth count):
// the shortest decimal text of the double.
std::string plainNumber(double x);

// The axis signs of the settings.
bool isPlus(const std::string& sign);   // "＋"
bool isMinus(const std::string& sign);  // "－"
// The address text that means the machine has no Y axis.
bool noYAxis();

}  // namespace hxk::writer
