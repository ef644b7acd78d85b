// The per-process checks of the create-NC-program request.
#include "nc/planning/process_checks.h"

#include <string>
#include <vector>

#include "nc/planning/module_state.h"
#include "nc/planning/planning_messages.h"
#include "nc/planning/process_table.h"
#include "platform/host/range.h"
#include "platform/host/worksheet.h"
#include "platform/value/arith.h"
#include "platform/value/convert.h"
#include "shell/document_registry.h"
#include "shell/restoring_guard.h"

namespace hxk::planning {

bool sameToolValue(const Variant& a, const Variant& b) {
    if (a.isError() || b.isError()) return sameValue(a, b);
    return isEqual(a, b, CompareAs::Variants);
}

namespace {

constexpr const char* kSwitchedOn = "あり";
constexpr const char* kDone = "済";
constexpr const char* kDropped = "―";

host::Worksheet& programSheet() { return shell::document<host::Worksheet>(shell::kWsNcProgram); }
void stopRequest() { rt::moduleState<NcProgramCreationState>().ncAbortFlag = -1; }

// A cell compared exactly with one of the sheet's fixed texts.
bool cellIs(const Variant& v, const char* text) { return v.isString() && v.stringValue() == text; }

// One flank row of the process list, all read before anything is tested.
struct FlankRow {
    std::int32_t row = 0;
    Variant flankSwitch, doneMark, toolNumber, offsetNumber, toolKind, toolName, speed, feed;
    bool on() const { return cellIs(flankSwitch, kSwitchedOn); }
    bool done() const { return cellIs(doneMark, kDone); }
    bool sameToolData(const FlankRow& o) const {
        return sameToolValue(offsetNumber, o.offsetNumber) && sameToolValue(toolKind, o.toolKind) &&
               sameToolValue(toolName, o.toolName) && sameToolValue(speed, o.speed) && sameToolValue(feed, o.feed);
    }
};

FlankRow readFlankRow(host::Worksheet& sheet, std::int32_t row, bool toolData) {
    auto at = [&](std::int32_t column) { return sheet.Cells(row, column)->Value(); };
    FlankRow f;
    f.row = row;
    f.flankSwitch = at(7);
    f.doneMark = at(8);
    if (toolData) {
        f.toolNumber = at(9);
        f.offsetNumber = at(10);
        f.toolKind = at(11);
        f.toolName = at(12);
        f.speed = at(14);
        f.feed = at(15);
    }
    return f;
}

// A process group with flank rows, as its check sees it.
struct FlankGroup {
    ProcessKind kind;
    const char* groupMark;
    std::int32_t firstRow;
    std::int32_t rowCount;
    bool comparesTools;
    const char* title;  // the group's name in the messages
    std::vector<std::string> noFlankQuestion;
};

std::string quoted(const FlankGroup& g) { return std::string("「") + g.title + "」"; }

void writeCodes(Array& codes, ProcessKind kind, const std::vector<std::int16_t>& list) {
    std::int32_t slot = 1;
    for (std::int16_t code : list) codes.set({kind, slot++}, Variant(code));
}

// The sub-step codes of a two-flank group by the switched-on flanks and the end face;
// false for an end-face text the program cannot machine.
bool flankPairCodes(bool left, bool right, bool sharedTool, const std::string& endFace,
                    std::vector<std::int16_t>& out) {
    const bool front = endFace == kFrontEndFace;
    const bool back = endFace == kBackEndFace;
    const bool both = endFace == kBothEndFaces;
    if (!front && !back && !both) return false;
    auto add = [&](std::int16_t frontCode, std::int16_t backCode) {
        if (front || both) out.push_back(frontCode);
        if (back || both) out.push_back(backCode);
    };
    if (left && right && sharedTool) {
        add(kBothFlanks, kBackBothFlanks);
    } else {
        if (left) add(kLeftFlank, kBackLeftFlank);
        if (right) add(kRightFlank, kBackRightFlank);
    }
    return true;
}

// The axial approach's sub-steps by its switched-on rows and sharing code.
std::vector<std::int16_t> axialCodes(const std::vector<FlankRow>& rows, std::int16_t sharing) {
    std::vector<std::int16_t> own;
    for (const FlankRow& r : rows)
        if (r.on()) own.push_back(static_cast<std::int16_t>(r.row - 5));  // rows 6, 7, 8: codes 1, 2, 3
    if (own.size() == 1) return own;
    if (own.size() == 2) return sharing == 0 ? own : std::vector<std::int16_t>{sharing};
    switch (sharing) {
        case kLeftAndRoot: return {kLeftAndRoot, kRightFlank};
        case kBothFlanks: return {kBothFlanks, kRootSide};
        case kRootAndRight: return {kLeftFlank, kRootAndRight};
        case kAllThree: return {kAllThree};
        default: return {kLeftFlank, kRootSide, kRightFlank};
    }
}

void checkFlankGroup(const FlankGroup& g, Array& codes) {
    host::Worksheet& sheet = programSheet();
    std::vector<FlankRow> rows;
    for (std::int32_t r = g.firstRow; r < g.firstRow + g.rowCount; ++r) rows.push_back(readFlankRow(sheet, r, g.comparesTools));
    std::size_t onCount = 0;
    for (const FlankRow& r : rows) onCount += r.on() ? 1 : 0;

    // Completion: a switched-off flank is not looked at, whatever its done mark.
    for (const FlankRow& r : rows) {
        if (r.on() && !r.done()) {
            showStopMessage({quoted(g) + "に計算されていない工程があります。", "計算してから、再度NCプログラムの作成を行ってください。"});
            stopRequest();
            return;
        }
    }

    // Shared tools: flanks on one tool number are one sub-step and need the same tool data.
    std::int16_t sharing = 0;
    if (g.comparesTools) {
        bool conflict = false;
        bool sameNameOtherNumber = false;
        for (std::size_t a = 0; a < rows.size(); ++a) {
            for (std::size_t b = a + 1; b < rows.size(); ++b) {
                if (!rows[a].on() || !rows[b].on()) continue;
                if (sameToolValue(rows[a].toolNumber, rows[b].toolNumber)) {
                    if (!rows[a].sameToolData(rows[b])) conflict = true;
                    // Pair codes: rows 1+2 -> 4, 1+3 -> 5, 2+3 -> 6 (a group of two: 5);
                    // a second counting pair means all three share the tool.
                    const std::int16_t pairCode =
                        static_cast<std::int16_t>(rows.size() == 2 ? std::size_t{kBothFlanks} : kLeftAndRoot + a + b - 1);
                    sharing = sharing == 0 ? pairCode : static_cast<std::int16_t>(kAllThree);
                } else if (sameToolValue(rows[a].toolName, rows[b].toolName)) {
                    sameNameOtherNumber = true;
                }
            }
        }
        if (conflict) {
            showStopMessage({quoted(g) + "で、工具番号が同じなのに、オフセット番号、工具種別、工具名称・型式、回転数、送り、のいづれかの値が異なります。",
                             kReviewLine});
            stopRequest();
            return;
        }
        if (sameNameOtherNumber &&
            !askYes({quoted(g) + "で、工具名称・型式が同じなのに、工具番号が違います。", "このまま、別工具で加工しますか？"})) {
            showMessage({kStopLine});
            stopRequest();
            return;
        }
    }

    if (onCount == 0) {
        if (askYes(g.noFlankQuestion)) {
            // The process list stays protected: open for this one write only.
            shell::RestoringGuard guard;
            guard.unprotect(sheet);
            sheet.Range(g.groupMark)->setValue(Variant(kDropped));
            guard.protect(sheet);
        } else {
            showMessage({kStopLine});
            stopRequest();
        }
        return;
    }

    std::vector<std::int16_t> list;
    if (g.kind == kAxialChamfer) {
        list = axialCodes(rows, sharing);
    } else {
        const std::string& endFace = rt::moduleState<NcProgramCreationState>().endFaceText;
        if (!flankPairCodes(rows[0].on(), rows[1].on(), sharing != 0, endFace, list)) {
            // Without a known end face the group would silently drop out of the program.
            showStopMessage({quoted(g) + "で、加工する端面の選択が「" + kFrontEndFace + "」、「" + kBackEndFace + "」、「" +
                                 kBothEndFaces + "」のいづれでもありません。",
                             kReviewLine});
            stopRequest();
            return;
        }
    }
    writeCodes(codes, g.kind, list);
}

const FlankGroup kAxialGroup = {
    kAxialChamfer, "B6", 6, 3, true, "歯側面面取（軸方向アプローチ）",
    {"「歯側面面取（軸方向アプローチ）」で、左歯面、歯底、右歯面の全てが加工「なし」となっています。",
     "「歯側面面取（軸方向アプローチ）は加工しなくても良いですか？"}};
const FlankGroup kRadialGroup = {
    kRadialChamfer, "B9", 9, 2, false, "歯側面面取（径方向アプローチ）",
    {"「歯側面面取（径方向アプローチ）」で、左歯面、右歯面の全てが加工「なし」となっています。",
     "「歯側面面取（径方向アプローチ）は加工しなくても良いですか？"}};
const FlankGroup kBallChamferGroup = {
    kBallChamfer, "B11", 11, 2, false, "歯側面面取（ボールエンドミル）",
    {"「歯側面面取（ボールエンドミル）」で、左歯面・右歯面の全てが加工「なし」となっています。"}};
const FlankGroup kBallDeburrGroup = {
    kBallDeburr, "B13", 13, 2, true, "ボールエンドミルバリ取り",
    {"「ボールエンドミルバリ取り」で、左歯面・右歯面の全てが加工「なし」となっています。"}};

}  // namespace

void checkPositioningProcess(Array& codes) { writeCodes(codes, kPositioning, {1}); }

void checkAxialChamferProcess(Array& codes) { checkFlankGroup(kAxialGroup, codes); }
void checkRadialChamferProcess(Array& codes) { checkFlankGroup(kRadialGroup, codes); }
void checkBallChamferProcess(Array& codes) { checkFlankGroup(kBallChamferGroup, codes); }
void checkBallDeburrProcess(Array& codes) { checkFlankGroup(kBallDeburrGroup, codes); }

void checkSemitopProcess(Array& codes) {
    // The tip chamfer has no flank switch: its done mark alone decides.
    if (!cellIs(programSheet().Range("H15")->Value(), kDone)) {
        showStopMessage({"「歯先面取り（セミトップ）」に計算されていない工程があります。", "計算してから、再度NCプログラムの作成を行ってください。"});
        stopRequest();
        return;
    }
    writeCodes(codes, kSemitopChamfer, {1});
}

}  // namespace hxk::planning
