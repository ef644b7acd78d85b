// The NC macro writer's settings and shared line builders.
#include "nc/writer/writer_settings.h"

#include <cmath>

#include "nc/planning/nc_number_text.h"
#include "nc/planning/process_table.h"
#include "nc/writer/module_state.h"
#include "platform/host/dictionary.h"
#include "platform/host/range.h"
#include "platform/host/worksheet.h"
#include "platform/value/convert.h"
#include "platform/value/text.h"
#include "shell/document_registry.h"

namespace hxk::writer {

namespace {

// Full-width characters: a half-width "+" or "-" in a settings cell matches neither sign.
constexpr const char* kPlusSign = "＋";
constexpr const char* kMinusSign = "－";
constexpr const char* kNoLeadText = "∞";
constexpr std::int32_t kFirstMacroNameRow = 6;
constexpr std::int32_t kMacroNameColumn = 18;  // R
constexpr std::int32_t kLastMacroName = 30;
// Steps per unit, making one step of nearlyEqual 0.000001.
constexpr double kMicroSteps = 1000000;

Variant valueOf(host::Worksheet& sheet, const char* address) { return sheet.Range(address)->Value(); }
std::string textOf(host::Worksheet& sheet, const char* address) { return toText(valueOf(sheet, address)); }
double numberOf(host::Worksheet& sheet, const char* address) { return toDouble(valueOf(sheet, address)); }

}  // namespace

// The fields are converted in order, and the first cell that does not convert ends the read, so
// the caller gets no half-filled row. Speed and feed lose their unit first ("1200rpm" becomes
// 1200); the approach cell is converted as it stands.
ProcessRowValues readProcessRow(const Array& table, std::int16_t row) {
    ProcessRowValues v;
    v.kind = toInteger(table(row, planning::kColumnKind));
    v.code = toInteger(table(row, planning::kColumnCode));
    v.name = toText(table(row, planning::kColumnName));
    v.tool = toText(table(row, planning::kColumnTool));
    v.offset = toText(table(row, planning::kColumnOffset));
    v.speed = toDouble(withoutUnit(table(row, planning::kColumnSpeed), kSpeedUnit));
    v.feed = toDouble(withoutUnit(table(row, planning::kColumnFeed), kFeedUnit));
    v.approach = toDouble(table(row, planning::kColumnApproach));
    return v;
}

// The result is text even when the cell held a number, so the caller still has to convert it. Each
// occurrence of the unit is removed.
Variant withoutUnit(const Variant& cell, const char* unit) { return Variant(vbReplace(toText(cell), unit, "")); }

// Has to run before any block writer, since macroName, noYAxis and the axis words all read the
// state filled here. Fields are stored one by one as their cells are read.
void loadNcSettings() {
    NcMacroWriterState& s = writerState();
    host::Worksheet& gear = shell::document<host::Worksheet>(shell::kWsGearInput);
    s.toothCount = numberOf(gear, "C5");
    s.outsideDiameter = numberOf(gear, "C13");

    host::Worksheet& program = shell::document<host::Worksheet>(shell::kWsNcProgram);
    s.leadValue = valueOf(program, "F17");
    // The lead stays a Variant because its cell may hold a number or a text. Just the exact text
    // "∞" is replaced, by an Integer 0; other texts stay as they are.
    if (s.leadValue.isString() && s.leadValue.stringValue() == kNoLeadText) s.leadValue = Variant(std::int16_t(0));
    s.endFace = textOf(program, "E19");
    s.gearWidth = numberOf(program, "J19");
    s.oppositeSideValue = numberOf(program, "M19");
    s.mainProgramNumber = textOf(program, "E21");
    s.programTitle = textOf(program, "J21");

    host::Worksheet& settings = shell::document<host::Worksheet>(shell::kWsNcSettings);
    s.axisAddressX = textOf(settings, "L15");
    s.axisAddressY = textOf(settings, "L16");
    s.axisAddressZ = textOf(settings, "L17");
    s.axisAddressC = textOf(settings, "L18");
    s.xInDiameter = toBool(valueOf(settings, "L19"));
    s.axisSignX = textOf(settings, "M15");
    s.axisSignY = textOf(settings, "M16");
    s.axisSignZ = textOf(settings, "M17");
    s.axisSignC = textOf(settings, "M18");
    s.beginProgramNumber = textOf(settings, "L24");
    s.precalculationNumber = textOf(settings, "L25");
    s.beginProcessingNumber = textOf(settings, "L26");
    s.sequenceDecisionNumber = textOf(settings, "L27");
    s.endProcessingNumber = textOf(settings, "L28");
    s.endProgramNumber = textOf(settings, "L29");

    // V(k) stands in row 6 + k of column R: V(0) in R6, V(12) in R18, V(30) in R36.
    for (std::int32_t k = 0; k <= kLastMacroName; ++k)
        s.macroVariableNames.set({k}, Variant(toText(settings.Cells(kFirstMacroNameRow + k, kMacroNameColumn)->Value())));
}

// pathSummary must already hold a Dictionary, as it is dereferenced at once. This overwrites
// minRadius, so a writer that sets its own value, as writeSemitopBlock does, must do so
// afterwards; that block also takes its B word from the toolTilt read here.
void readPathSummary() {
    NcMacroWriterState& s = writerState();
    host::Dictionary& summary = *host::as<host::Dictionary>(s.pathSummary.get());
    s.toolTilt = toDouble(summary.Item(Variant("theta")));
    s.minRadius = toDouble(summary.Item(Variant("minR")));
    s.zMaxLeft = toDouble(summary.Item(Variant("zMaxL")));
    s.zMaxRight = toDouble(summary.Item(Variant("zMaxR")));
}

// Compares steps, not distance. 1.0000011 and 1.0000019 both floor to 1000001 and are equal, while
// 0.9999999 and 1.0000001 fall into steps 999999 and 1000000 and differ though they are closer
// together.
bool nearlyEqual(const Variant& a, const Variant& b) {
    return std::floor(toDouble(a) * kMicroSteps) == std::floor(toDouble(b) * kMicroSteps);
}

// A smallest radius of 45 gives X 45, or 90 with X in diameter, negated for the sign "－". With any
// other sign text the line carries no X word, so it moves nothing.
std::string minRadiusAdjustXLine() {
    const NcMacroWriterState& s = writerState();
    const double r = s.xInDiameter ? 2 * s.minRadius : s.minRadius;
    if (isPlus(s.axisSignX)) return "G00" + s.axisAddressX + planning::formatNcNumber(r) + "(ADJUST X VALUE)";
    if (isMinus(s.axisSignX)) return "G00" + s.axisAddressX + planning::formatNcNumber(-r) + "(ADJUST X VALUE)";
    return "G00(ADJUST X VALUE)";
}

std::string outsideDiameterAdjustXLine() {
    const NcMacroWriterState& s = writerState();
    // V(1) is written by name and evaluated at the control, not here. Halving it goes together
    // with halving 10.0 to 5.0, so both settings give the same radial distance. If V(1) is named
    // #101, X as a radius with sign "＋" reads [#101/2+5.0].
    const std::string e = s.xInDiameter ? macroName(1) : macroName(1) + "/2";
    const std::string c = s.xInDiameter ? "10.0" : "5.0";
    if (isPlus(s.axisSignX)) return "G00" + s.axisAddressX + "[" + e + "+" + c + "](ADJUST X VALUE)";
    if (isMinus(s.axisSignX)) return "G00" + s.axisAddressX + "[-" + e + "-" + c + "](ADJUST X VALUE)";
    return "G00" + e + "(ADJUST X VALUE)";
}

std::string macroName(std::int32_t k) { return toText(writerState().macroVariableNames({k})); }

std::string callForm(const std::string& programNumber) { return vbReplace(programNumber, "O", "P"); }

// "TIP (R)" becomes "TIP [R]".
std::string commentText(const std::string& text) { return vbReplace(vbReplace(text, "(", "["), ")", "]"); }

std::string plainNumber(double x) { return doubleToText(x); }

// isPlus and isMinus can both be false, for an empty cell for instance, so callers need a third
// case.
bool isPlus(const std::string& sign) { return sign == kPlusSign; }
bool isMinus(const std::string& sign) { return sign == kMinusSign; }
// Looks at the Y address (L16), not at the Y sign (M16): the same character in M16 only reverses
// the axis.
bool noYAxis() { return writerState().axisAddressY == kMinusSign; }

}  // namespace hxk::writer
