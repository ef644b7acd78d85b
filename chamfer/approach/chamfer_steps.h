// The steps that every chamfer compute module takes on the way from a process sheet to a
// tool path: the done mark in the process list, the gear from the gear input sheet, the
// cutting tool from the process sheet's tool block (a cutter tip or a checked end mill),
// the tooth profile turned into a chart-data sheet, and a computed path turned back into
// the gear's fixed frame.
//
// Each step is written once and takes the module's own values (`ChamferStepBinding`: its
// sheets, cells and rows) and its own state (`ChamferStepState`); a module binds its
// versions of the steps by passing its binding and state, so every module keeps its own
// gear, tool and abort flag. The steps never reset the abort flag: the module's main
// routine sets it to 0 at its start and tests it after each step.
//
// Units: lengths in mm as the cells hold them; angles in degrees on sheets and in the
// model objects, radians only where a trigonometric function takes them (with the program
// constant PI). Cell values are converted to Double as the macro language converts them:
// a text that is not a number raises a conversion error, an empty cell reads as 0.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "geometry/involute_gear.h"
#include "platform/runtime/module_state.h"
#include "platform/value/array.h"
#include "platform/value/variant.h"
#include "sheets/input/gear_input_checks.h"
#include "tools/cutter_tip.h"
#include "tools/tool_shape.h"

namespace hxk::host {
class Chart;
class Range;
class Worksheet;
}

namespace hxk::approach {

// The state each compute module keeps of these steps.
struct ChamferStepState {
    Ref<geometry::InvoluteGear> gear;  // replaced on every readGearData
    double outsideDiameter = 0;        // wsGearInput C13 (plus the module's addend)
    double rootDiameter = 0;           // wsGearInput S11, modules that read it
    std::unique_ptr<tools::ToolShape> toolShape;  // the end mill that passed its checks
    std::unique_ptr<tools::CutterTip> cutterTip;  // the accepted cutter tip
    std::int16_t abort = 0;            // -1 once a check has failed
    bool gearRefused = false;          // the last readGearData refused a gear cell
    void empty() {
        rt::emptyVariables(gear, outsideDiameter, rootDiameter, toolShape, cutterTip, abort, gearRefused);
    }
};

// How a module reads its cutting tool.
enum class ToolBlockKind {
    CutterTip,       // wsChamferZ rows 32-35: radius, width, angle, edge length
    EndMill,         // the eight-row end-mill block from its first row
    EndMillWithTip,  // the end-mill block, checked, and its tip rows again as a cutter tip
};

// The values that make one module's version of the steps.
struct ChamferStepBinding {
    const char* leftDoneCell;     // done cell of "L" on wsNcProgram
    const char* rightDoneCell;    // done cell of "R"; equal to leftDoneCell for one-cell processes
    bool flankChoosesCell;        // false: the flank text is ignored and leftDoneCell is written
    std::int32_t processSheet;    // document code of the sheet with the tool block
    ToolBlockKind toolKind;
    std::int32_t toolBlockRow;    // first row b of the end-mill block (32 for the cutter-tip block)
    std::int32_t chartDataSheet;  // document code of the sheet rotateProfilePoints writes (0: none)
    double outsideDiameterAddend; // added to C13 before it is stored
    bool readsRootDiameter;       // also stores S11
};

// Second lines of the step and module messages.
using input::kStopComputing;
using input::kStopDrawing;

// The shank diameter of an end mill without shoulder against its edge-top width: equal
// when they differ by less than this (mm). The widths come from
// tangents of angles in degrees turned into radians with the 15-digit PI, which leaves
// them a few units in the 15th digit off the value the user typed.
inline constexpr double kShankWidthTolerance = 1e-9;

// "済" into the done cell of the flank (wsNcProgram unprotected around the write); a
// flank other than "L" or "R" writes nothing where the flank chooses the cell.
void markProcessDone(const ChamferStepBinding& b, const std::string& flank);
// The empty text into the same cell; screen updating and event handling are off for the
// write and on afterwards, whatever they were before.
void clearProcessDoneMark(const ChamferStepBinding& b, const std::string& flank);
// Takes the done mark off before anything of its table is touched: every clear routine
// (and the semi-top write, which has none) begins with it, so that a clear or a write
// that fails on the way (a chart series link, a write into a protected sheet) leaves the
// mark off; it goes back only with markProcessDone after the table, its data and its
// series are written. The empty text goes in as clearProcessDoneMark writes it, with
// event handling off for the write; screen updating and event handling are left as found.
void withdrawProcessDoneMark(const ChamferStepBinding& b, const std::string& flank);

// The first four fields that every gear reader shares: a new gear with C5 to C8 of
// wsGearInput (teeth, normal module, normal pressure angle, helix angle).
Ref<geometry::InvoluteGear> newGearFromInput();
// A new gear from wsGearInput C5 to C12 and the outside diameter C13 (+ the addend); the
// root diameter S11 where the binding asks for it. A gear cell that holds no number is
// refused as the gear sheet refuses it, before its read would raise: the abort flag is set
// and the module's gear is an empty one, which gearExists does not judge again.
void readGearData(const ChamferStepBinding& b, ChamferStepState& s);

// Reads the tool block of the column as the binding's kind says. A refused tool shows
// its message and sets the abort flag; the previous tool objects then stay.
void readCutterTipData(const ChamferStepBinding& b, ChamferStepState& s, std::int16_t toolColumn);
// The end-mill block of the column, handed to checkEndMillShape.
void readToolData(const ChamferStepBinding& b, ChamferStepState& s, std::int16_t toolColumn);
// The eight rows of an end-mill block from its first row b, through NumberCells: holder
// level H, holder diameter Dh, tip radius R, tip width w, taper a, edge length L, shoulder
// angle sh, shank diameter D. False where a cell holds no number.
bool readEndMillBlock(ChamferStepState& s, host::Worksheet& sheet, std::int32_t b, std::int32_t column, double& R,
                      double& w, double& a, double& L, double& sh, double& D, double& H, double& Dh);
// The end-mill checks (tip radius R, tip width w, taper a, edge length L, holder level H,
// shoulder angle s, shank diameter D, holder diameter Dh); a tool that passes replaces the
// module's tool shape. The first failing check shows its message and sets the abort flag;
// the level-order check too, though its text speaks of going on: its tool's outline would
// be refused again by each outline the tool model draws.
void checkEndMillShape(ChamferStepState& s, double R, double w, double a, double L, double H, double sh,
                       double D, double Dh);

// The profile pair of wsProfileData from row 4 in columns sourceColumn, sourceColumn + 1,
// turned by angle (radians) into the binding's chart-data sheet from row 7 in columns
// targetColumn, targetColumn + 1, after those columns are cleared to row 900000. Rows with
// an empty x stay empty. With no profile rows the target is cleared and nothing written.
void rotateProfilePoints(const ChamferStepBinding& b, std::int16_t sourceColumn, std::int16_t targetColumn,
                         double angle);

// Rows (C degrees, X, Y, ...) from 0 turned by C each: a Double array (0 To n, 0 To 1).
Variant rotatePathToGearFrame(const Array& path);

// The flank a done-mark entry receives as a Variant, as the text it passes on.
std::string flankText(const Variant& flank);

// Small pieces the modules share: a registered sheet, a cell's value as Double or text,
// and a failed input check (its text, then "計算を中止します。"; the abort flag set).
host::Worksheet& sheetOf(std::int32_t code);
double numberAt(host::Worksheet& sheet, std::int32_t row, std::int32_t column);
double numberAt(host::Worksheet& sheet, const char* address);
std::string textAt(host::Worksheet& sheet, std::int32_t row, std::int32_t column);
std::string textAt(host::Worksheet& sheet, const char* address);
void refuseInput(ChamferStepState& s, const std::string& first);

// Reads the number cells of one computation's input check. A cell that holds no number (a
// text such as "abc" or "1,5", one beyond the Double range) is refused by its cell
// ("<sheet> <cell> の<field>は数値を入力してください。") instead of raising on its read, and
// reads as 0 with the abort flag set; once the flag is set nothing more is refused. So a
// check reads its cells to the last and then stops on held(), before any sheet changes.
// A process sheet's number is a length in mm, an angle in degrees or a coefficient that
// ends up in the program's words, which carry at most ±99999.999: one beyond that
// is refused too ("…はNCプログラムに書ける範囲（±99999.999）の値を入力してください。"),
// before its arithmetic overflows. The gear sheet's cells keep the gear sheet's own rules.
inline constexpr double kLargestProcessNumber = 99999.999;
class NumberCells {
public:
    enum class Bound { ProgramWord, GearSheet };
    NumberCells(ChamferStepState& s, host::Worksheet& sheet, Bound bound = Bound::ProgramWord)
        : s_(s), sheet_(sheet), bound_(bound) {}
    double operator()(std::int32_t row, std::int32_t column, const char* field);
    double operator()(const char* address, const char* field);
    // Every cell read so far held a number.
    bool held() const { return held_; }

private:
    ChamferStepState& s_;
    host::Worksheet& sheet_;
    Bound bound_;
    bool held_ = true;
};

// Inputs for which a path exists. Each test that fails refuses its cell with a message that
// names the sheet, the cell and what the cell must hold, then "計算を中止します。", and sets
// the abort flag; each answers whether its value passed, so the caller stops at the first
// refusal. They read no cell: the values come from what the computation has read.
//
// The phrases of what a cell must hold.
using input::kAboveZero;
using input::kNotBelowZero;
// `holds` is the test; the message reads "<sheet> <cell> の<field>は<phrase>を入力してください。".
bool inputHolds(ChamferStepState& s, host::Worksheet& sheet, std::int32_t row, std::int32_t column, bool holds,
                const char* field, const std::string& phrase);
// An involute gear exists by the rules of the gear input sheet (wsGearInput C5 to C8, as the
// gear holds them), the same rules by which the gear sheet's refresh refuses its gear. False
// without a message of its own where readGearData has refused a cell of the gear.
bool gearExists(ChamferStepState& s, const geometry::InvoluteGear& gear);
// A chamfer amount the tooth carries at the diameter d: not below 0 and not above the
// transverse arc tooth thickness there (d not below the base diameter).
bool amountFitsTooth(ChamferStepState& s, host::Worksheet& sheet, std::int32_t row, std::int32_t column,
                     double amount, const geometry::InvoluteGear& gear, double d);
// The lengths of an end-mill block from its first row b that must be positive: holder level
// (b), holder diameter (b+1), edge length (b+5), shank diameter (b+7); the tip radius (b+2)
// above 0 where the tip is the ball or the circle the path is built on (`tipIsCircle`),
// else not below 0.
bool endMillExists(ChamferStepState& s, host::Worksheet& sheet, std::int32_t b, std::int32_t column, double R,
                   double L, double H, double D, double Dh, bool tipIsCircle);

// The rectangle of cells (top, left) to (bottom, right) of a sheet.
Ref<host::Range> block(host::Worksheet& sheet, std::int32_t top, std::int32_t left, std::int32_t bottom,
                       std::int32_t right);
// Links series n of a chart to rows top..bottom of a sheet: X values in column xColumn,
// Y values in the column after it.
void link(host::Chart& chart, std::int32_t n, host::Worksheet& sheet, std::int32_t top, std::int32_t bottom,
          std::int32_t xColumn);
// The chart of a sheet's chart object by name ("グラフ 1").
Ref<host::Chart> chartNamed(host::Worksheet& sheet, const char* name);

// The module's objects as a step uses them; raises object not set (91) while no
// computation has made them, as a member call on Nothing does.
geometry::InvoluteGear& gearOf(ChamferStepState& s);
tools::CutterTip& cutterTipOf(ChamferStepState& s);
tools::ToolShape& toolShapeOf(ChamferStepState& s);

// The last row the clear steps empty.
inline constexpr std::int32_t kLastClearedRow = 900000;

// As inputHolds, the refusal's text after `what`, a sentence that says what could not be
// made of the input.
bool inputHolds(ChamferStepState& s, host::Worksheet& sheet, std::int32_t row, std::int32_t column, bool holds,
                const char* field, const std::string& phrase, const std::string& what);

// A diameter typed as the rounded base diameter (mm): one at most this far below it is
// taken as on the base circle, where the involute starts.
inline constexpr double kBaseDiameterAllowance = 0.0001;
// d lies below the base diameter db by no more than the allowance.
bool belowBaseWithinAllowance(double d, double db);

}  // namespace hxk::approach
