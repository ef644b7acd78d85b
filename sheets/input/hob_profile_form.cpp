// The standard hob tooth-profile dialog.
#include "sheets/input/hob_profile_form.h"

#include <vector>

#include "platform/host/application.h"
#include "platform/host/controls.h"
#include "platform/host/form.h"
#include "platform/host/range.h"
#include "platform/host/worksheet.h"
#include "platform/runtime/services.h"
#include "platform/value/arith.h"
#include "platform/value/convert.h"
#include "shell/program_constants.h"
#include "shell/startup.h"
#include "sheets/process/form_record.h"
#include "tools/hob_model.h"

namespace hxk::input {

namespace {

using View = process::FormView<HobProfileFields>;
View viewOf(Object* form) { return process::formView<HobProfileFields>(form); }

// These three names are constants because code below compares against them: kStub in
// applyProfileType, the other two in toggleProtuberanceOption. The remaining types are told apart
// only by their row in kProfiles.
const char* const kPreShaving = "プリシェービング歯形";
const char* const kPreGrinding = "プリグラインディング歯形";
const char* const kStub = "標準低歯（スタブ）歯形";

struct Category {
    const char* name;
    // Each text goes into ComboBox2 and is later looked up in kProfiles by exact comparison, so
    // the spelling here and there must stay identical, full-width brackets included.
    std::vector<const char*> types;
};
// A new type needs a row here to be offered and one in kProfiles to have dimensions.
const Category kCategories[] = {
    {"仕上げ用歯形", {"標準歯形", "トッピング歯形", kStub}},
    {"前加工用歯形", {kPreShaving, kPreGrinding}},
    {"JIS インボリュートスプライン",
     {"旧JIS 平底型（PA20°）", "旧JIS 丸底型（PA20°）", "新JIS 平底型（PA30°）", "新JIS 丸底型（PA30°）",
      "新JIS 丸底型（PA37.5°）", "新JIS 丸底型（PA45°）"}},
    {"DIN・ANSI・SAE インボリュートスプライン", {"DIN インボリュートスプライン"}},
};

// Factors of the module; a tip radius factor of 0 marks the finishing profiles whose tip
// radius follows the pressure angle (0.375 at 20 degrees, 0.333 at 14.5, else unchanged).
enum class Stock { None, Shaving, Grinding };
struct Profile {
    const char* type;
    // At module 2 the first row gives an addendum of 1.25 * 2 = 2.5 and a whole depth of 2.5 * 2 =
    // 5.
    double addendum, depth, tip;
    // Selects the stock table, and with it the wider tooth formula and whether CheckBox2 is
    // offered.
    Stock stock;
    // Whether CheckBox1 is offered once this type is picked.
    bool chamferBox;
};
const Profile kProfiles[] = {
    {"標準歯形", 1.25, 2.5, 0, Stock::None, true},
    {"トッピング歯形", 1.25, 2.25, 0, Stock::None, true},
    {kStub, 1.0, 2.0, 0.3, Stock::None, true},
    {kPreShaving, 1.35, 2.6, 0.3, Stock::Shaving, true},
    {kPreGrinding, 1.35, 2.6, 0.3, Stock::Grinding, true},
    {"旧JIS 平底型（PA20°）", 1.0, 1.3, 0.3, Stock::None, true},
    {"旧JIS 丸底型（PA20°）", 1.146, 1.446, 0.526, Stock::None, true},
    {"新JIS 平底型（PA30°）", 0.75, 1.5, 0.2, Stock::None, true},
    {"新JIS 丸底型（PA30°）", 0.9, 1.8, 0.4, Stock::None, true},
    {"新JIS 丸底型（PA37.5°）", 0.7, 1.4, 0.3, Stock::None, false},
    {"新JIS 丸底型（PA45°）", 0.6, 1.2, 0.25, Stock::None, false},
    {"DIN インボリュートスプライン", 0.55, 1.3, 0.16, Stock::None, false},
};

// Stock step tables: inclusive module ranges; a module between two rows has no stock.
struct StockRow {
    double from, to, stock;
};
// The gaps are real for modules with three decimals: 1.995 is above the first row's 1.99 and below
// the second row's 2, so it finds nothing.
const StockRow kShavingStock[] = {{1, 1.99, 0.04}, {2, 2.99, 0.05}, {3, 4.99, 0.06}, {5, 5.99, 0.07}, {6, 10, 0.08}};
// The row limits differ from those of the shaving table: module 2 still belongs to the first row
// here, giving 0.2, but opens the second row there, giving 0.05.
const StockRow kGrindingStock[] = {{1, 2, 0.2},     {2.01, 3, 0.25}, {3.01, 3.99, 0.3},
                                   {4, 5.99, 0.35}, {6, 7.99, 0.4},  {8, 10, 0.5}};

template <std::size_t N>
Variant stockOf(const StockRow (&rows)[N], Variant& module) {
    // Works on a local copy, so replacing a cell by its value leaves the caller's variant holding
    // the cell.
    Variant value = module;
    if (value.isObject()) value = host::as<host::Range>(value)->Value();
    const double m = toDouble(value);
    for (const StockRow& r : rows)
        if (m >= r.from && m <= r.to) return Variant(r.stock);
    // Empty, not 0, lets a caller tell a module outside the table from a stock of nothing.
    // stockFor gives up that distinction, since Empty converts to 0.
    return Variant();
}
double stockFor(Stock kind, double module) {
    // stockOf takes its module by non-const reference, so the number needs a named variant.
    Variant m(module);
    if (kind == Stock::Shaving) return toDouble(stockOf(kShavingStock, m));
    if (kind == Stock::Grinding) return toDouble(stockOf(kGrindingStock, m));
    return 0;
}

// The protuberance of the pre-machining profiles at 20 and 14.5 degrees: amount = share of
// the stock per flank; height = a + b amount over the module.
struct Protuberance {
    // Together with the pressure angle this is the key of the row; toggleProtuberanceOption needs
    // both to match.
    Stock stock;
    double pressureAngle, share, angle, heightPerModule, heightPerAmount;
};
const Protuberance kProtuberances[] = {
    {Stock::Shaving, 20, 0.75, 5.0, 0.2974, 11.0828},
    {Stock::Shaving, 14.5, 0.75, 3.5, 0.3249, 16.0795},
    {Stock::Grinding, 20, 0.7, 8.0, 0.2774, 7.0283},
    {Stock::Grinding, 14.5, 0.7, 6.0, 0.2849, 9.4617},
};

// A number as a label shows it: rounded to three decimals.
std::string shown(double x) { return doubleToText(vbRound(x, 3)); }
void setCaption(host::Form& form, const char* label, const std::string& caption) {
    form.Controls(label)->setCaption(caption);
}
// Changes visibility only. A box that is hidden keeps its tick, which is why the callers that
// start afresh also untick.
void setBoxes(host::Form& form, bool chamferShown, bool protuberanceShown) {
    form.Controls("CheckBox1")->setVisible(chamferShown);
    form.Controls("CheckBox2")->setVisible(protuberanceShown);
}
// Unticking from here runs the box's own handler, as the user's unticking does.
void untick(host::Form& form, const char* box) { form.Controls(box)->setValue(Variant(false)); }

// Returns a pointer into the static table, or null for a text that is in no row, such as an empty
// choice. The caller must test it.
const Profile* profileFor(const std::string& type) {
    for (const Profile& p : kProfiles)
        if (type == p.type) return &p;
    return nullptr;
}

}  // namespace

void HobProfileFormInitialize(Object* form) { process::createFormRecord<HobProfileFields>(form, shell::kHobProfileForm); }
void HobProfileFormTerminate(Object* form) { process::releaseFormRecord(form, shell::kHobProfileForm); }

// Everything is prepared before Show, because the dialog is modal and its handlers run while that
// call is still pending.
void ShowHobProfileForm(Object* form, Variant& module, Variant& pressureAngle) {
    View v = viewOf(form);
    for (const Category& c : kCategories) v.form.Controls("ComboBox1")->AddItem(Variant(c.name));
    // These two labels are also the dialog's store for its inputs: applyProfileType converts the
    // captions back to numbers, so they must hold the plain number without a unit or prefix.
    setCaption(v.form, "Label_mn", toText(module));
    setCaption(v.form, "Label_alpha", toText(pressureAngle));
    setBoxes(v.form, false, false);
    HobProfileFields& f = v.fields;
    // The options start switched off in the record, so a transfer to the sheet without touching a
    // check box writes defined values to C23 to C29.
    f.hobChamferFlag = tools::kFlagWithout;
    f.hobChamferHeight = 0;
    f.hobChamferAngle = 0;
    f.hobProtuberanceFlag = tools::kFlagWithout;
    f.hobProtuberanceAmount = 0;
    f.hobProtuberanceAngle = 0;
    f.hobProtuberanceHeight = 0;
    v.form.Show();
}

// Refills the second list for the category chosen in the first. Clearing comes first so that types
// of the previous category cannot remain; a category text that matches no entry leaves the list
// empty.
void fillProfileTypeList(Object* form) {
    View v = viewOf(form);
    const std::string category = toText(v.form.Controls("ComboBox1")->Value());
    Ref<host::Control> types = v.form.Controls("ComboBox2");
    types->Clear();
    for (const Category& c : kCategories)
        if (category == c.name)
            for (const char* t : c.types) types->AddItem(Variant(t));
    setBoxes(v.form, false, false);
    untick(v.form, "CheckBox1");
    untick(v.form, "CheckBox2");
}

// Turns the chosen type into dimensions in the record, then shows them. The record keeps full
// precision for the sheet; only the labels are rounded.
void applyProfileType(Object* form) {
    View v = viewOf(form);
    HobProfileFields& f = v.fields;
    f.hobModule = toDouble(Variant(v.form.Controls("Label_mn")->Caption()));
    f.hobPressureAngle = toDouble(Variant(v.form.Controls("Label_alpha")->Caption()));
    setBoxes(v.form, false, false);
    const std::string type = toText(v.form.Controls("ComboBox2")->Value());
    // A text without a row computes nothing: the dimensions keep their previous values, and the
    // labels below show those again with both options reset.
    if (const Profile* p = profileFor(type)) {
        setBoxes(v.form, p->chamferBox, p->stock != Stock::None);
        const double m = f.hobModule;
        // Becomes 0 for a profile without stock, and also when the module lies outside the stock
        // table, in which case the tooth is not reduced.
        const double stock = stockFor(p->stock, m);
        f.hobAddendum = p->addendum * m;
        // A finishing hob has half the pitch as its tooth, PI / 2 * m. Pre-machining widens that
        // by 0.02 m and takes off the stock: pre-shaving at module 2 gives 1.5908 * 2 - 0.05 =
        // 3.1316.
        f.hobToothThickness = p->stock == Stock::None ? PI / 2 * m : (PI / 2 + 0.02) * m - stock;
        f.hobWholeDepth = p->depth * m;
        // At module 2 a finishing profile gets 0.75 at 20 degrees and 0.666 at 14.5. The exact
        // comparisons work because both angles are exactly representable as doubles.
        if (p->tip != 0) {
            f.hobTipRadius = p->tip * m;
        } else if (f.hobPressureAngle == 20) {
            f.hobTipRadius = 0.375 * m;
        } else if (f.hobPressureAngle == 14.5) {
            f.hobTipRadius = 0.333 * m;
        }
        // A stub tooth at another pressure angle keeps the dialog as it stands.
        if (type == kStub && f.hobPressureAngle != 20) return;
    }
    setCaption(v.form, "Label_hk", shown(f.hobAddendum));
    setCaption(v.form, "Label_s", shown(f.hobToothThickness));
    setCaption(v.form, "Label_h", shown(f.hobWholeDepth));
    setCaption(v.form, "Label_r", shown(f.hobTipRadius));
    untick(v.form, "CheckBox1");
    setCaption(v.form, "Label_chamfer", tools::kFlagWithout);
    setCaption(v.form, "Label_hd", shown(0));
    setCaption(v.form, "Label_alphad", shown(0));
    // Unticking lets the box's handler zero the protuberance fields; otherwise figures of the
    // previous type could reach the sheet together with the new tooth.
    untick(v.form, "CheckBox2");
    setCaption(v.form, "Label_prochu", tools::kFlagWithout);
    setCaption(v.form, "Label_p_h", shown(0));
    setCaption(v.form, "Label_p_theta", shown(0));
    setCaption(v.form, "Label_p_c", shown(0));
}

void toggleChamferOption(Object* form) {
    View v = viewOf(form);
    const char* flag = tools::kFlagWithout;
    if (toBool(v.form.Controls("CheckBox1")->Value())) {
        rt::msgBox("面取りは、まだ設定出来ていません");
        flag = tools::kFlagWith;
    }
    setCaption(v.form, "Label_chamfer", flag);
    setCaption(v.form, "Label_hd", shown(0));
    setCaption(v.form, "Label_alphad", shown(0));
}

// Ticking derives the protuberance from the type, module and pressure angle, unticking zeroes it;
// both end by showing the record. The module and angle come from the record, so applyProfileType
// must have run first.
void toggleProtuberanceOption(Object* form) {
    View v = viewOf(form);
    HobProfileFields& f = v.fields;
    if (toBool(v.form.Controls("CheckBox2")->Value())) {
        f.hobProtuberanceFlag = tools::kFlagWith;
        const std::string type = toText(v.form.Controls("ComboBox2")->Value());
        // Any type other than the two pre-machining ones gives None and skips the calculation.
        const Stock kind = type == kPreShaving ? Stock::Shaving : type == kPreGrinding ? Stock::Grinding : Stock::None;
        if (kind != Stock::None) {
            const double stock = stockFor(kind, f.hobModule);
            for (const Protuberance& p : kProtuberances)
                if (p.stock == kind && f.hobPressureAngle == p.pressureAngle) {
                    // The stock is halved to get one flank. Pre-grinding at module 4 has stock
                    // 0.35, so the amount is 0.7 * 0.35 / 2 = 0.1225.
                    f.hobProtuberanceAmount = p.share * stock / 2;
                    f.hobProtuberanceAngle = p.angle;
                    // Uses the amount just stored, so the order of these assignments matters.
                    // Continuing at module 4 and 20 degrees: 0.2774 * 4 + 7.0283 * 0.1225 =
                    // 1.9706, shown as 1.971.
                    f.hobProtuberanceHeight = p.heightPerModule * f.hobModule + p.heightPerAmount * f.hobProtuberanceAmount;
                }
        }
    } else {
        f.hobProtuberanceFlag = tools::kFlagWithout;
        f.hobProtuberanceAmount = 0;
        f.hobProtuberanceAngle = 0;
        f.hobProtuberanceHeight = 0;
    }
    setCaption(v.form, "Label_prochu", f.hobProtuberanceFlag);
    // The label names do not follow the field names: Label_p_h takes the amount and Label_p_c the
    // height.
    setCaption(v.form, "Label_p_h", shown(f.hobProtuberanceAmount));
    setCaption(v.form, "Label_p_theta", shown(f.hobProtuberanceAngle));
    setCaption(v.form, "Label_p_c", shown(f.hobProtuberanceHeight));
}

// Copies the record, not the rounded captions, into C19 to C29. It writes to whichever sheet is
// active, so the gear input sheet must be the active one when this is called.
void writeHobProfileToSheet(Object* form) {
    const HobProfileFields& f = viewOf(form).fields;
    Ref<host::Worksheet> sheet = shell::application()->ActiveSheet();
    sheet->Range("C19")->setValue(Variant(f.hobAddendum));
    sheet->Range("C20")->setValue(Variant(f.hobToothThickness));
    sheet->Range("C21")->setValue(Variant(f.hobWholeDepth));
    sheet->Range("C22")->setValue(Variant(f.hobTipRadius));
    sheet->Range("C23")->setValue(Variant(f.hobChamferFlag));
    sheet->Range("C24")->setValue(Variant(f.hobChamferHeight));
    sheet->Range("C25")->setValue(Variant(f.hobChamferAngle));
    sheet->Range("C26")->setValue(Variant(f.hobProtuberanceFlag));
    sheet->Range("C27")->setValue(Variant(f.hobProtuberanceAmount));
    sheet->Range("C28")->setValue(Variant(f.hobProtuberanceAngle));
    sheet->Range("C29")->setValue(Variant(f.hobProtuberanceHeight));
}

// The tables need nothing of the form they are members of.
Variant ShavingStockByModule(Object*, Variant& module) { return stockOf(kShavingStock, module); }
// Module 3 gives 0.25, while 3.995 falls between two rows and gives Empty.
Variant GrindingStockByModule(Object*, Variant& module) { return stockOf(kGrindingStock, module); }

}  // namespace hxk::input
