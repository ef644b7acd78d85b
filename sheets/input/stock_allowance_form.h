// The stock-allowance dialog (StockAllowanceForm, class number 3): the cutting size of the
// gear's tooth-thickness measure for a stock allowance per flank left for finishing, and
// the stock for a cutting size. The finished measure is C11 of the gear input sheet; the
// cutting size goes into C10.
//
// A stock s per flank moves each flank by s in the transverse section along the base
// tangent (the transverse stock); normal to the tooth surface it is s cos(beta_b). The
// profile shift at cutting is the finished one plus s / (mn sin(alpha_t)): a positive
// stock leaves a thicker tooth. Lengths in mm.
#pragma once

#include "geometry/involute_gear.h"
#include "platform/value/object.h"

namespace hxk::input {

struct StockAllowanceFields {
    double stockNormal = 0;      // Label7
    double stockTransverse = 0;  // Label8
    Ref<geometry::InvoluteGear> gear;  // read from the gear input sheet when the form opens
    double cuttingValue = 0;     // TextBox2, into C10
};

// Form events: the form (or, for the bare body of ConvertCuttingSize, its record).
void StockAllowanceFormInitialize(Object* form);
void StockAllowanceFormTerminate(Object* form);
void onStockAllowanceEdited(Object* form);
void onCuttingValueEdited(Object* form);
// C10 from the stock in TextBox1 (never from a value typed into TextBox2); a measure kind
// that the form does not convert leaves C10 as it is.
void applyCuttingValue(Object* form);
// The two stocks and the cutting size from a stock s: s is the normal stock when
// OptionButton1 is selected, else the transverse one.
void ConvertCuttingSize(Object* form, double& stock);

}  // namespace hxk::input
