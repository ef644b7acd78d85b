// ThicknessConversionSheet: the tooth-thickness conversion sheet (wsThicknessConversion).
// Its own formulas convert a known measure (kind C12, value C13, ball or span count C14)
// into the four measures; its module relabels the input rows for the kind, hands the
// measure of the kind in F20 back to the gear input sheet, or returns without it.
#pragma once

namespace hxk::host {
class Range;
}

namespace hxk::input {

// The sheet's change handler: relabels the input rows when the change meets C12 (the kind
// read from C12 itself); after any change the sheet's credit block is stamped. Event
// handling and the sheet's protection are put back also when it fails.
void ThicknessSheetChange(host::Range* target);

// The measure of the kind in F20 into C10 and C11 (and the ball diameter or span count
// into C12) of the gear input sheet, with C9 and its rows relabelled. An F20 that is no
// kind leaves the gear sheet as it is. In every case the conversion sheet is hidden, the
// workbook recalculated and the gear sheet left protected and active with A1 selected.
void transferThicknessResults();
// Back to the gear input sheet without handing anything over.
void closeThicknessConversionSheet();

}  // namespace hxk::input
