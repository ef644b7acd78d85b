// The path-point motion block.
#include "nc/writer/path_point_block.h"

#include <cmath>

#include "nc/planning/coordinate_table_loading.h"
#include "nc/planning/nc_number_text.h"
#include "nc/planning/planning_messages.h"
#include "nc/planning/process_table.h"
#include "nc/writer/module_state.h"
#include "nc/writer/writer_settings.h"
#include "platform/value/convert.h"
#include "platform/value/format.h"
#include "platform/value/text.h"

namespace hxk::writer {

namespace {

using planning::formatNcNumber;
using planning::formatSignedNcNumber;

// The largest |Y| that a machine without a Y axis lets pass as 0.
constexpr double kNoYTolerance = 0.00001;

// With isFrontFaceCode this selects the Z expression for kinds 3 to 5. A code in neither group
// leaves the Z word empty.
bool isBackFaceCode(std::int16_t code) {
    return code == planning::kBackLeftFlank || code == planning::kBackRightFlank || code == planning::kBackBothFlanks;
}
bool isFrontFaceCode(std::int16_t code) {
    return code == planning::kLeftFlank || code == planning::kRightFlank || code == planning::kBothFlanks;
}

// The words of one point, from its path row and the settings.
struct PointWords {
    // An empty word drops out of the line when the words are joined, which is how a machine
    // without a Y axis gets no Y.
    std::string x, y, z, c;
    double xValue = 0;  // x as written, for the sign of the approach line
};

PointWords wordsOf(const Array& path, std::int32_t i, std::int16_t kind, std::int16_t code) {
    const NcMacroWriterState& s = writerState();
    const std::string flank = toText(path(i, planning::kColumnFlank));
    const bool left = flank == "L";

    // Doubling comes before the sign: a path X of 25 in diameter with a minus sign is written as
    // -50.
    double x = planning::coordinate(path, i, planning::kColumnX);
    if (s.xInDiameter) x *= 2;
    if (isMinus(s.axisSignX)) x = -x;
    double y = planning::coordinate(path, i, planning::kColumnY);
    // Y turns over on plus, whereas X, Z and C turn over on minus: 1.5 becomes -1.5 under "＋" and
    // stays 1.5 under "－".
    if (isPlus(s.axisSignY)) y = -y;
    double z = planning::coordinate(path, i, planning::kColumnZ);
    if (isMinus(s.axisSignZ)) z = -z;
    double c = planning::coordinate(path, i, planning::kColumnC);
    if (isMinus(s.axisSignC)) c = -c;

    PointWords w;
    w.xValue = x;
    w.x = kind == planning::kAxialChamfer ? s.axisAddressX + formatNcNumber(x)
                                          : s.axisAddressX + "[" + formatNcNumber(x) + "+" + macroName(14) + "]";
    if (!noYAxis()) w.y = s.axisAddressY + formatNcNumber(y);
    if (kind == planning::kAxialChamfer) {
        // V(14) or V(15) scales the distance from zMax, which itself stays in place. For z 3 and
        // zMax 5, a factor of 1 gives 3 and 0.5 gives 4, before V(11) is added. zMax must take the
        // same sign as z, or the path would be scaled about a point on the other side.
        double zMax = left ? s.zMaxLeft : s.zMaxRight;
        if (isMinus(s.axisSignZ)) zMax = -zMax;
        w.z = s.axisAddressZ + "[[" + formatNcNumber(z) + formatSignedNcNumber(-zMax) + "]*" +
              macroName(left ? 14 : 15) + formatSignedNcNumber(zMax) + "+" + macroName(11) + "]";
    } else if (isFrontFaceCode(code)) {
        w.z = s.axisAddressZ + "[" + formatNcNumber(z) + "+" + macroName(11) + "]";
    } else if (isBackFaceCode(code)) {
        // The signs arrive here already flipped for the back face. With "＋" in the settings, a
        // path Z of 2 becomes Z[-2+V(11)-V(4)], so the gear width is added in the direction in
        // which z was turned.
        const std::string sZ = isMinus(s.axisSignZ) ? "-" : "+";
        w.z = s.axisAddressZ + "[" + formatNcNumber(z) + "+" + macroName(11) + sZ + macroName(4) + "]";
    }
    // The two flanks take V(13) with opposite signs, and a minus C sign swaps them: left gets +
    // under plus and - under minus, right the reverse.
    const bool leftPlus = !isMinus(s.axisSignC);
    const std::string sC = left == leftPlus ? "+" : "-";
    w.c = s.axisAddressC + "[" + formatNcNumber(c) + "+" + macroName(8) + "+" + macroName(12) + sC + macroName(13) + "]";
    return w;
}

bool yLeftOnMachineWithoutY(const Array& path, std::int32_t i) {
    return noYAxis() && std::fabs(planning::coordinate(path, i, planning::kColumnY)) > kNoYTolerance;
}

}  // namespace

std::string writePathPointBlock(std::int16_t pointIndex, double feedRate, std::int16_t processKind,
                                std::int16_t subStepCode, const Variant& approachMode) {
    NcMacroWriterState& s = writerState();
    const Array& path = s.processPath;
    const std::int32_t i = pointIndex;

    // This test covers point 1 in every approach mode, even where no Y word would be written. The
    // caller must look at pointCheckFailed, because an ordinary point at which nothing changed
    // also gives an empty text.
    if (yLeftOnMachineWithoutY(path, i)) {
        planning::showStopMessage({"Y座標を出力しない設定なのに、Y座標に値があります。", planning::kReviewLine});
        s.pointCheckFailed = true;
        return "";
    }
    const PointWords w = wordsOf(path, i, processKind, subStepCode);
    // The feed is written as a whole number, so 120.4 becomes 120.
    const std::string feed = vbTrim(vbFormat(Variant(feedRate), "0"));

    // Point 1 has no row before it to compare with, so its words are written whether or not they
    // changed. None of its forms holds a Z word, and a mode not listed gets the full rapid line.
    if (i == 1) {
        const std::string mode = toText(approachMode);
        if (mode == "0YC") return "G00" + w.y + w.c;
        if (mode == "0X") {
            // In radius the outside diameter variable is halved, as the retract X line does.
            const std::string od = s.xInDiameter ? macroName(1) : macroName(1) + "/2";
            // This line has no G word, so it runs under the motion in force when the control
            // reaches it. The sign comes from x as written, which keeps the tool on the side of
            // the path.
            return s.axisAddressX + "[" + planning::signPrefix(w.xValue) + od + "](ADJUST X VALUE)";
        }
        if (mode == "1X") return "G01" + w.x + "F" + feed;
        return "G00" + w.x + w.y + w.c;
    }

    // The path values are compared, not the finished words, so a macro variable changed at the
    // control has no effect on which words are written.
    auto changed = [&](std::int32_t column) { return !nearlyEqual(path(i, column), path(i - 1, column)); };
    std::string line;
    if (changed(planning::kColumnX)) line += w.x;
    if (changed(planning::kColumnY)) line += w.y;
    if (changed(planning::kColumnZ)) line += w.z;
    // A change of flank alone still needs the C word, because V(13) then enters with the other
    // sign although c is the same.
    if (changed(planning::kColumnC)) line += w.c;
    else if (toText(path(i, planning::kColumnFlank)) != toText(path(i - 1, planning::kColumnFlank))) line += w.c;

    const double motion = toDouble(path(i, planning::kColumnMotion));
    const double previousMotion = toDouble(path(i - 1, planning::kColumnMotion));
    // The words gathered above are dropped here: the retract moves Z alone, to the position held
    // in V(3).
    if (motion == 0 && previousMotion == 1) return "G00" + s.axisAddressZ + "[" + macroName(3) + "]";
    // The feed word is written only on this change and stays in force afterwards; a different
    // feedRate passed for a later feed point does not show in its line.
    if (motion == 1 && previousMotion == 0) return "G01" + line + "F" + feed;
    return line;
}

}  // namespace hxk::writer
