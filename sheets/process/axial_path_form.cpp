// The axial tool-path dialog.
#include "sheets/process/axial_path_form.h"

#include <algorithm>
#include <string>

#include "chamfer/ball_semitop/ball_side_chamfer.h"
#include "platform/host/controls.h"
#include "platform/host/range.h"
#include "platform/host/worksheet.h"
#include "platform/runtime/services.h"
#include "platform/value/convert.h"
#include "platform/value/format.h"
#include "sheets/process/form_record.h"

namespace hxk::process {

namespace {

namespace side_chamfer = ball_semitop::side_chamfer;
using View = FormView<AxialPathFields>;

// The axial coordinate's column of the path table.
constexpr std::int32_t kZColumn = 3;
// Applies to messages and text boxes alike. The boxes are read back as limits, so limits taken
// from them carry three decimals.
constexpr const char* kPositionFormat = "0.000";

// K4 is the current position itself, not a copy: each step reads it, moves it and writes it back.
Ref<host::Range> axialPositionCell() { return shell::document<host::Worksheet>(shell::kWsChamferBall).Range("K4"); }

double boxNumber(host::Form& form, const char* box) { return toDouble(form.Controls(box)->Value()); }

std::string shown(double z) { return vbFormat(Variant(z), kPositionFormat); }

// The memo lives in a text box of the form. Only a number equal to 0 means the notice is still
// due; an empty or unreadable box counts as already shown.
bool noticeShown(host::Form& form) {
    double memo = 0;
    return !(parseNumber(toText(form.Controls("TextBox_dummyMemo")->Value()), memo) && memo == 0);
}

void setNoticeShown(host::Form& form, bool noticed) {
    form.Controls("TextBox_dummyMemo")->setValue(Variant(static_cast<std::int16_t>(noticed ? 1 : 0)));
}

}  // namespace

void stepAxialPositionDown(Object* form) {
    View v = formView<AxialPathFields>(form);
    AxialPathFields& f = v.fields;
    f.zStep = boxNumber(v.form, "TextBox1");
    f.endTipZ = boxNumber(v.form, "TextBox_E_tip");
    f.endRootZ = boxNumber(v.form, "TextBox_E_root");
    Ref<host::Range> k4 = axialPositionCell();
    f.axialPosition = toDouble(k4->Value()) - f.zStep;
    k4->setValue(Variant(f.axialPosition));
    // Tip and root can end in either order, so the limits are taken by size and not by name.
    const double lowerEnd = std::min(f.endTipZ, f.endRootZ);
    const double upperEnd = std::max(f.endTipZ, f.endRootZ);
    if (lowerEnd > f.axialPosition) {
        rt::msgBox(std::string("軸方向座標(Z方向)が、全ての加工終了位置(歯面側)よりマイナスです。 ") + "\r\n" +
                       "加工終了位置 " + shown(lowerEnd) + " で計算します。",
                   rt::kOkOnly);
        // Because the next step starts from K4, the overshoot is dropped for good; axialPosition
        // in the record keeps the value before the correction.
        k4->setValue(Variant(lowerEnd));
    } else if (upperEnd > f.axialPosition && !noticeShown(v.form)) {
        rt::msgBox(std::string("軸方向座標(Z方向)が、一部の加工終了位置(歯面側)よりマイナスです。 ") + "\r\n" +
                       "これより、加工終了位置を超えたパスは、加工終了位置の軸方向座標で計算します。",
                   rt::kOkOnly);
        setNoticeShown(v.form, true);
    }
    // Runs after K4 has its final value, so the path is computed once per step and after any
    // correction.
    side_chamfer::computeBallChamferAxialPath(f.axialPath);
}

void stepAxialPositionUp(Object* form) {
    View v = formView<AxialPathFields>(form);
    AxialPathFields& f = v.fields;
    f.zStep = boxNumber(v.form, "TextBox1");
    f.startZ = boxNumber(v.form, "TextBox_S");
    Ref<host::Range> k4 = axialPositionCell();
    f.axialPosition = toDouble(k4->Value()) + f.zStep;
    k4->setValue(Variant(f.axialPosition));
    // Landing exactly on the start position is allowed; only going beyond it is corrected.
    if (f.axialPosition > f.startZ) {
        rt::msgBox(std::string("軸方向座標(Z方向)の加工開始位置(端面側)よりプラスです。 ") + "\r\n" + "加工開始位置 " +
                       shown(f.startZ) + " で計算します。",
                   rt::kOkOnly);
        k4->setValue(Variant(f.startZ));
    }
    side_chamfer::computeBallChamferAxialPath(f.axialPath);
    // Any step up rearms the notice, so the next descent past the first end reports it again.
    setNoticeShown(v.form, false);
}

void AxialPathFormInitialize(Object* form) {
    View v = createFormRecord<AxialPathFields>(form, shell::kAxialPathForm);
    // The record owns the array, and each later step passes the same one to be filled again.
    v.fields.axialPath = Array::dynamic(VarType::Double);
    side_chamfer::computeBallChamferAxialPath(v.fields.axialPath);
    setNoticeShown(v.form, false);
    const Array& path = v.fields.axialPath;
    // Without a two-dimensional path there are no limits to read, and the three position boxes
    // keep what they hold.
    if (path.dimensions() != 2 || path.size() == 0) return;
    double start = 0, tipEnd = 0, rootEnd = 0;
    // Relies on row numbers starting at 0: row 0 is the start, row 1 the tip end, and the last odd
    // row the root end. For rows 0 to 5 the root end comes from row 5; with rows 0 and 1 alone
    // both ends are row 1.
    for (std::int32_t row = path.lbound(1); row <= path.ubound(1); ++row) {
        const double z = toDouble(path(row, kZColumn));
        if (row == 0) start = z;
        if (row == 1) tipEnd = z;
        if (row % 2 != 0) rootEnd = z;
    }
    // The step handlers take their limits from these boxes, not from the path, so a value the user
    // changes here takes effect at the next step.
    v.form.Controls("TextBox_S")->setValue(Variant(shown(start)));
    v.form.Controls("TextBox_E_tip")->setValue(Variant(shown(tipEnd)));
    v.form.Controls("TextBox_E_root")->setValue(Variant(shown(rootEnd)));
}

void AxialPathFormTerminate(Object* form) { releaseFormRecord(form, shell::kAxialPathForm); }

}  // namespace hxk::process
