// The stock-allowance dialog.
#include "sheets/input/stock_allowance_form.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "geometry/gear_functions.h"
#include "platform/host/controls.h"
#include "platform/host/form.h"
#include "platform/runtime/services.h"
#include "platform/value/arith.h"
#include "platform/value/convert.h"
#include "platform/value/elementary.h"
#include "platform/value/format.h"
#include "platform/value/text.h"
#include "sheets/input/input_cells.h"
#include "sheets/process/form_record.h"

namespace hxk::input {

namespace {

using View = process::FormView<StockAllowanceFields>;

View viewOf(Object* form) { return process::formView<StockAllowanceFields>(form); }

// The captions of the cutting-size and finished values by measure kind.
struct KindCaptions {
    // Compared as text with the gear's thickness method.
    const char* kind;
    const char* cutting;   // Label2
    const char* finished;  // Label3
};
// The table also serves as the list of kinds the form can convert. A new row therefore needs a
// branch in ConvertCuttingSize and one in onCuttingValueEdited, where a kind without its own
// branch is treated as a span measurement.
const KindCaptions kCaptions[] = {
    {geometry::kNormalShiftKind, "歯直転位係数(歯切時) ： ", "歯直転位係数(完成)   ： "},
    {geometry::kTransverseShiftKind, "軸直転位係数(歯切時) ： ", "軸直転位係数(完成)   ： "},
    {geometry::kOverBallKind, "OBD(歯切時) ： ", "OBD(完成)   ： "},
    {geometry::kSpanKind, "ﾏﾀｷﾞ歯厚(歯切時) ： ", "ﾏﾀｷﾞ歯厚(完成)   ： "},
};
// Null means a kind without conversion; the handlers use that as their test, not just for
// captions.
const KindCaptions* captionsFor(const std::string& kind) {
    for (const KindCaptions& k : kCaptions)
        if (kind == k.kind) return &k;
    return nullptr;
}
std::string kindOf(const geometry::InvoluteGear& gear) { return toText(gear.ThicknessMethod()); }

std::string fourDecimals(double x) { return vbFormat(Variant(x), "0.0000"); }
void setCaption(host::Form& form, const char* label, const std::string& caption) {
    form.Controls(label)->setCaption(caption);
}
void showStocks(View v) {
    setCaption(v.form, "Label7", fourDecimals(v.fields.stockNormal));
    setCaption(v.form, "Label8", fourDecimals(v.fields.stockTransverse));
}
// Clears the labels only; the stocks in the record stay.
void emptyStocks(host::Form& form) {
    setCaption(form, "Label7", "");
    setCaption(form, "Label8", "");
}
// A text box's number, or false when its text is none.
bool numberInBox(host::Form& form, const char* box, double& out) {
    // Going through text makes an empty box an empty string, which is not numeric, so it is
    // refused instead of counting as 0. On false the output is left unset and must not be read.
    const Variant text(toText(form.Controls(box)->Value()));
    if (!vbIsNumeric(text)) return false;
    out = toDouble(text);
    return true;
}

// Turns a missing gear into the object-not-set error instead of dereferencing a null reference.
geometry::InvoluteGear& gearOf(View v) {
    if (!v.fields.gear) raise(kErrObjectNotSet, "the form has no gear");
    return *v.fields.gear;
}

}  // namespace

// Builds the gear once from the sheet; later handlers calculate from this object, so edits to
// those cells while the form is open do not reach it. A text that is no number in a numeric cell
// raises the conversion error here.
void StockAllowanceFormInitialize(Object* object) {
    View v = process::createFormRecord<StockAllowanceFields>(object, shell::kStockAllowanceForm);
    host::Worksheet& sheet = sheetOf(shell::kWsGearInput);
    v.fields.gear = makeObject<geometry::InvoluteGear>();
    geometry::InvoluteGear& g = *v.fields.gear;
    g.setTeethCount(numberIn(sheet, "C5"));
    g.setNormalModule(numberIn(sheet, "C6"));
    g.setNormalPressureAngle(numberIn(sheet, "C7"));
    g.setHelixAngle(numberIn(sheet, "C8"));
    g.setThicknessMethod(textIn(sheet, "C9"));
    g.setInputValue(numberIn(sheet, "C11"));
    // C12 holds the ball diameter or, for the span kind, the number of teeth spanned; both travel
    // in this one property.
    g.setBallDiameter(numberIn(sheet, "C12"));
    // Sharing a group name makes the two buttons exclude each other, which ConvertCuttingSize
    // relies on when it tests just the first.
    v.form.Controls("OptionButton1")->setGroupName("GroupA");
    v.form.Controls("OptionButton2")->setGroupName("GroupA");
    if (const KindCaptions* c = captionsFor(kindOf(g))) {
        setCaption(v.form, "Label2", c->cutting);
        setCaption(v.form, "Label3", c->finished);
    }
    setCaption(v.form, "Label6", fourDecimals(g.InputValue()));
    emptyStocks(v.form);
}

void StockAllowanceFormTerminate(Object* form) { process::releaseFormRecord(form, shell::kStockAllowanceForm); }

// Works from stock to size: it fills both stocks, shifts the profile and expresses the shift in
// the gear's measure kind. It only updates the record; showing or storing the result is the
// caller's part. A kind without a branch leaves cuttingValue unchanged.
void ConvertCuttingSize(Object* form, double& stock) {
    View v = viewOf(form);
    geometry::InvoluteGear& g = gearOf(v);
    StockAllowanceFields& f = v.fields;
    double s = stock;
    // One stock is taken as given and the other derived from it. They differ by the cosine of the
    // base helix angle and so coincide on straight teeth.
    if (toBool(v.form.Controls("OptionButton1")->Value())) {
        f.stockNormal = s;
        f.stockTransverse = g.fromBaseNormal(s);
    } else {
        f.stockNormal = g.toBaseNormal(s);
        f.stockTransverse = s;
    }
    const double xf = g.NormalProfileShift();
    // The shift follows from the transverse stock whichever button is selected. For straight teeth
    // of module 2 at 20 degrees, a stock of 0.1 adds 0.1 / (2 * 0.3420), about 0.146.
    double xc = xf + g.profileShiftFromRadial(f.stockTransverse);
    double z = g.TeethCount(), mn = g.NormalModule(), an = g.NormalPressureAngle(), beta = g.HelixAngle();
    double ball = g.BallDiameter();
    const std::string kind = kindOf(g);
    if (kind == geometry::kNormalShiftKind) {
        f.cuttingValue = xc;
    } else if (kind == geometry::kTransverseShiftKind) {
        // The shift distance is the same in both sections, but the transverse module is mn /
        // cos(beta), so the coefficient shrinks by cos(beta).
        f.cuttingValue = xc * vbCos(g.HelixAngleRad());
    } else if (kind == geometry::kOverBallKind) {
        f.cuttingValue = toDouble(geometry::overBallFromShift(z, mn, an, beta, ball, xc));
    } else if (kind == geometry::kSpanKind) {
        std::int16_t k = toInteger(Variant(ball));  // the nearest whole number of teeth
        f.cuttingValue = toDouble(geometry::spanMeasurement(z, mn, an, beta, k, xc));
    }
}

// The inverse of ConvertCuttingSize: from a cutting size back to the normal shift, then to the two
// stocks. It also runs when onStockAllowanceEdited fills TextBox2, not only when the user types.
void onCuttingValueEdited(Object* form) {
    View v = viewOf(form);
    geometry::InvoluteGear& g = gearOf(v);
    StockAllowanceFields& f = v.fields;
    double cutting;
    if (!numberInBox(v.form, "TextBox2", cutting)) {
        emptyStocks(v.form);
        return;
    }
    f.cuttingValue = cutting;
    const std::string kind = kindOf(g);
    // A kind without a conversion has no stock to show.
    if (!captionsFor(kind)) {
        emptyStocks(v.form);
        return;
    }
    double z = g.TeethCount(), mn = g.NormalModule(), an = g.NormalPressureAngle(), beta = g.HelixAngle();
    double ball = g.BallDiameter();
    double xc;
    // Each branch undoes the one for the same kind in ConvertCuttingSize. The last needs no test,
    // because the captions check above has left only the span kind.
    if (kind == geometry::kNormalShiftKind) xc = cutting;
    else if (kind == geometry::kTransverseShiftKind) xc = divide(cutting, vbCos(g.HelixAngleRad()));
    else if (kind == geometry::kOverBallKind) xc = toDouble(geometry::shiftFromOverBall(z, mn, an, beta, cutting, ball));
    else xc = toDouble(geometry::shiftFromSpanMeasurement(z, mn, an, beta, cutting, ball));
    // A cutting size thicker than the finished one gives a positive difference and so a positive
    // stock.
    double dx = xc - g.NormalProfileShift();
    f.stockTransverse = g.radialFromShift(dx);
    f.stockNormal = g.toBaseNormal(f.stockTransverse);
    showStocks(v);
}

void onStockAllowanceEdited(Object* form) {
    View v = viewOf(form);
    double stock;
    if (numberInBox(v.form, "TextBox1", stock)) {
        ConvertCuttingSize(form, stock);
        // Setting the box runs its own change handler first, on the four-decimal value.
        v.form.Controls("TextBox2")->setValue(Variant(fourDecimals(v.fields.cuttingValue)));
        showStocks(viewOf(form));
    } else {
        // Emptying the size keeps it from standing beside a stock that is no longer a number.
        v.form.Controls("TextBox2")->setValue(Variant(""));
        emptyStocks(v.form);
    }
}

void applyCuttingValue(Object* form) {
    View v = viewOf(form);
    double stock;
    if (!numberInBox(v.form, "TextBox1", stock)) {
        rt::msgBox("取り代の値を入力してください");
        return;
    }
    // Converts again from TextBox1 because the handler of TextBox2 has replaced cuttingValue by
    // its four-decimal text. C10 thus receives the unrounded size.
    ConvertCuttingSize(form, stock);
    // A kind without a conversion has no cutting size: C10 keeps what it holds.
    if (captionsFor(kindOf(gearOf(v)))) sheetOf(shell::kWsGearInput).Range("C10")->setValue(Variant(v.fields.cuttingValue));
}

}  // namespace hxk::input
