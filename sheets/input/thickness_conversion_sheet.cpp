// The tooth-thickness conversion sheet's procedures.
#include "sheets/input/thickness_conversion_sheet.h"

#include <string>

#include "geometry/involute_gear.h"
#include "platform/host/application.h"
#include "platform/host/range.h"
#include "platform/host/worksheet.h"
#include "platform/value/convert.h"
#include "shell/document_registry.h"
#include "shell/restoring_guard.h"
#include "shell/sheet_utilities.h"
#include "shell/startup.h"
#include "sheets/input/gear_hob_sheet.h"
#include "sheets/input/input_cells.h"
#include "sheets/process/sheet_template.h"

namespace hxk::input {

namespace {


// The conversion sheet's result cells for each kind: the measure (into C10 and C11) and
// the ball diameter or span count (into C12; none for the profile-shift kinds).
struct Transfer {
    const char* kind;
    // Read once and written to both C10 and C11, so the cutting and the finished measure start out
    // equal.
    const char* measure;
    // Null leaves C12 of the gear sheet as it is.
    const char* second;
};
// The addresses are tied to the layout of the conversion sheet: moving a result row there means
// changing it here too.
const Transfer kTransfers[] = {
    {geometry::kNormalShiftKind, "G11", nullptr},
    {geometry::kTransverseShiftKind, "G12", nullptr},
    {geometry::kOverBallKind, "G13", "J13"},
    {geometry::kSpanKind, "G15", "J15"},
};

}  // namespace

void ThicknessSheetChange(host::Range* target) {
    host::Worksheet& conversion = sheetOf(shell::kWsThicknessConversion);
    shell::RestoringGuard guard;
    // Events go off before anything is written, since a write to this sheet from its own change
    // handler would call the handler again.
    guard.eventsOff();
    guard.unprotect(conversion);
    Ref<host::Range> kindCell = conversion.Range("C12");
    // The test is for overlap, so a pasted or cleared block that includes C12 counts as well.
    if (process::InRange(target, kindCell.get()))
        relabelThicknessRows(*kindCell, toText(kindCell->Value()), ThicknessRows::ConversionSheet);
    shell::stampCreditBlockThicknessSheet();
    guard.protect(conversion);
    guard.eventsOn();
}

void transferThicknessResults() {
    host::Worksheet& gear = sheetOf(shell::kWsGearInput);
    host::Worksheet& conversion = sheetOf(shell::kWsThicknessConversion);
    shell::RestoringGuard guard;
    // The gear sheet has to be active before C9 is selected, because a cell can only be selected
    // on the active sheet.
    gear.Select();
    // Holds recalculation back while several cells change; the one Calculate call below then
    // brings the workbook up to date in a single pass.
    guard.calculationManual();
    guard.eventsOff();
    const std::string kind = toText(conversion.Range("F20")->Value());
    const Transfer* transfer = nullptr;
    for (const Transfer& t : kTransfers)
        if (kind == t.kind) transfer = &t;
    // A text that is no kind would end the next drawing of the gear sheet: it stays out of C9.
    if (transfer) {
        Ref<host::Range> kindCell = gear.Range("C9");
        kindCell->Select();
        kindCell->setValue(Variant(kind));
        // Comes before the relabelling and the writes to C10 to C12, which change the gear sheet;
        // protection returns at the end, after the last change.
        guard.unprotect(gear);
        relabelThicknessRows(*kindCell, kind, ThicknessRows::GearSheet);
        const Variant measure = conversion.Range(transfer->measure)->Value();
        gear.Range("C10")->setValue(measure);
        gear.Range("C11")->setValue(measure);
        if (transfer->second) gear.Range("C12")->setValue(conversion.Range(transfer->second)->Value());
    }
    shell::hideSheet(conversion);
    shell::application()->Calculate();
    guard.calculationAutomatic();
    // Done while events are still off, so this selection sets off no handler.
    gear.Range("A1")->Select();
    guard.protect(gear);
    guard.eventsOn();
}

void closeThicknessConversionSheet() {
    host::Worksheet& gear = sheetOf(shell::kWsGearInput);
    shell::stampCreditBlockThicknessSheet();
    // The gear sheet is shown before the other one is hidden: a hidden sheet cannot be selected,
    // and a workbook must keep at least one visible sheet.
    shell::showSheet(gear);
    gear.Select();
    shell::hideSheet(sheetOf(shell::kWsThicknessConversion));
    gear.Range("A1")->Select();
    // Switches events on outright; unlike the transfer, this path holds no guard that would
    // restore them.
    shell::EnableEventsOn();
}

}  // namespace hxk::input
