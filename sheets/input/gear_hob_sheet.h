// GearHobSheet: the gear and hob input sheet's own procedures (wsGearInput): the change
// handler that relabels the rows of the tooth-thickness measure for the kind in C9, the
// relabelling itself (also used by the conversion sheet), the standard hob values, the
// zoom of the hob generation chart on one tooth, and the buttons that open the side
// sheets and dialogs.
//
// The measure kinds are compared exactly (characters, case and width) with the four
// texts of geometry/involute_gear.h; any other text relabels nothing.
#pragma once

#include <string>

#include "platform/host/range.h"

namespace hxk::input {

// The sheets whose measure rows the relabelling knows, each with its own layout relative
// to the kind cell: the gear input sheet (C9: labels B10 to B12, value C12, the over-ball
// button) and the conversion sheet (C12: labels B13 and B14, value C14).
enum class ThicknessRows { GearSheet, ConversionSheet };

// Labels, the look of the value cell (an input for "OBD" and "ﾏﾀｷﾞ歯厚", greyed out and
// struck through for the two profile-shift kinds) and, on the gear sheet, the over-ball
// button, for `kind`. The rows are addressed from `kindCell`, whichever cell is active.
void relabelThicknessRows(host::Range& kindCell, const std::string& kind, ThicknessRows rows);

// The sheet's change handler: relabels the rows when the change meets C9, with the kind
// read from C9 itself (an entry confirmed with Enter has moved the active cell away).
// Event handling is on again and the sheet's protection as the change found it, also when
// the handler fails.
void GearSheetChange(host::Range* target);

// The sheet procedures.
void refreshGearSheetObdColumns();
void openHobDataSheet();
void openThicknessConversionSheet();
void openStockAllowanceForm();
// The standard hob profile dialog for the module C6 and pressure angle C7 of the active sheet.
void openHobProfileForm();
void openHelperInputSheet();
void zoomGearChartToTooth();
// The series switches of "グラフ 1": the hob positions against the generated space, and
// the group of series 10 to 13 against them.
void swapGearChartSeries();
void toggleGearChartSeriesGroup();
// Keeps the module's reference to wsProfileData and unprotects that sheet.
void unprotectGearProfileData();
// C19 to C22 from the standard values F19 to F22, the tip radius capped at 0.3 module and
// cut to 4 decimals; no chamfer, no protuberance; C24, C25, C27 to C29 kept.
void applyStandardHobValues();

}  // namespace hxk::input
