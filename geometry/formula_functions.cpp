// Formula functions: plane geometry of lines and circles, chamfers on helical flanks, and
// NC block words.
//
// Chamfer on a helical flank: at the tooth end the flank meets the end face at the angle
// 90 deg - bd on one side of the tooth (acute) and 90 deg + bd on the other (obtuse), so a
// chamfer of axial leg h reaches h tan bd less (acute) or more (obtuse) across the flank
// than its leg w would on a spur gear.
#include "geometry/formula_functions.h"

#include <string>

#include "geometry/angles.h"
#include "geometry/gear_functions.h"
#include "platform/host/application.h"
#include "platform/host/range.h"
#include "platform/host/worksheet.h"
#include "platform/host/worksheet_function.h"
#include "platform/runtime/services.h"
#include "platform/value/arith.h"
#include "platform/value/convert.h"
#include "platform/value/elementary.h"
#include "platform/value/text.h"
#include "shell/program_constants.h"

namespace hxk::geometry {

namespace {
double discriminant(double a, double b, double c) { return b * b - 4.0 * a * c; }

// The helix angle on the cylinder of diameter d (radians, the sign of beta).
double helixAngleOnDiameter(double& z, double& mn, double& beta, double d) {
    if (beta == 0.0) return 0.0;
    return vbAtn(divide(PI * d, toDouble(helixLead(z, mn, beta))));
}

bool isAcuteSide(const std::string& s) { return s == "左歯面（鋭角）" || s == "右歯面（鋭角）"; }
bool isObtuseSide(const std::string& s) { return s == "左歯面（鈍角）" || s == "右歯面（鈍角）"; }
}  // namespace

Variant quadraticRoot(double& a, double& b, double& c, Variant& sign) {
    std::string s = toText(sign);
    if (s == "plus") return Variant(divide(-b + sqr(discriminant(a, b, c)), 2.0 * a));
    if (s == "minus") return Variant(divide(-b - sqr(discriminant(a, b, c)), 2.0 * a));
    return Variant();
}

Variant segmentIntersection(double& y1, double& x1, double& y2, double& x2, double& y3,
                            double& x3, double& y4, double& x4, Variant& mode) {
    double X = kNoIntersection, Y = kNoIntersection;
    double k1 = 0, c1 = 0, k2 = 0, c2 = 0;
    if (x1 != x2) {
        k1 = divide(y2 - y1, x2 - x1);
        c1 = y1 - k1 * x1;
    }
    if (x3 != x4) {
        k2 = divide(y4 - y3, x4 - x3);
        c2 = y3 - k2 * x3;
    }
    if (x1 != x2 && x3 != x4) {
        X = divide(c2 - c1, k1 - k2);
        Y = k1 * X + c1;
    } else if (x1 == x2 && x3 != x4) {
        X = x1;
        Y = k2 * X + c2;
    } else if (x3 == x4 && x1 != x2) {
        X = x3;
        Y = k1 * X + c1;
    }
    // The segments cross or touch when each one's end points lie on opposite sides of (or
    // on) the other one's line.
    double t1 = (y3 - y4) * (x1 - x3) + (x3 - x4) * (y3 - y1);
    double t2 = (y3 - y4) * (x2 - x3) + (x3 - x4) * (y3 - y2);
    double t3 = (y1 - y2) * (x3 - x1) + (x1 - x2) * (y1 - y3);
    double t4 = (y1 - y2) * (x4 - x1) + (x1 - x2) * (y1 - y4);
    bool onBoth = t1 * t2 <= 0.0 && t3 * t4 <= 0.0;
    double onX = onBoth ? X : kNoIntersection, onY = onBoth ? Y : kNoIntersection;
    std::string m = toText(mode);
    if (m == "Y") return Variant(Y);
    if (m == "X") return Variant(X);
    if (m == "onY") return Variant(onY);
    if (m == "onX") return Variant(onX);
    return Variant();
}

Variant lineCircleAngle(double& r, Variant& x1, Variant& y1, Variant& x2, Variant& y2) {
    // y = k x + c into x^2 + y^2 = r^2: (1 + k^2) x^2 + 2 k c x + c^2 - r^2 = 0.
    double ax = toDouble(x1), ay = toDouble(y1), bx = toDouble(x2), by = toDouble(y2);
    double k = divide(ay - by, ax - bx);
    double c = ay - k * ax;
    double qa = 1.0 + k * k, qb = 2.0 * k * c, qc = c * c - r * r;
    Variant minus("minus");
    double X = toDouble(quadraticRoot(qa, qb, qc, minus));
    double Y = k * X + c;
    return Variant(vbAtn(divide(X, Y)));
}

Variant flankChamferMeasure(double& z, double& mn, double& beta, double& d, double& w, double& h,
                            Variant& side, Variant& quantity) {
    double bd = helixAngleOnDiameter(z, mn, beta, d);
    std::string s = toText(side);
    double c = 0.0;
    if (isAcuteSide(s)) c = w - h * vbTan(bd);
    else if (isObtuseSide(s)) c = w + h * vbTan(bd);
    double size = sqr(h * h + c * c);
    double angle = degrees(vbAtn(divide(c, h)));
    std::string q = toText(quantity);
    if (q == "面取量") return Variant(size);
    if (q == "角度") return Variant(angle);
    return Variant();
}

Variant flankSideChamferValue(double& z, double& mn, double& beta, double& d, double& psi,
                              double& w, Variant& side) {
    // flankChamferMeasure's angle atan(c / h) = psi solved for h.
    std::string s = toText(side);
    if (isAcuteSide(s) || s == "鋭角" || s == "左歯面" || s == "右歯面")
        return Variant(divide(w, flankSideChamferDivisor(z, mn, beta, d, psi, true)));
    if (isObtuseSide(s) || s == "鈍角") return Variant(divide(w, flankSideChamferDivisor(z, mn, beta, d, psi, false)));
    return Variant();
}

double flankSideChamferDivisor(double& z, double& mn, double& beta, double d, double psi, bool acute) {
    double bd = helixAngleOnDiameter(z, mn, beta, d);
    double psiR = radians(psi);
    return acute ? vbTan(bd) + vbTan(psiR) : vbTan(psiR) - vbTan(bd);
}

Variant flankSideChamferLength(double& z, double& mn, double& beta, double& d, double& psi,
                               double& w, Variant& side) {
    double h = toDouble(flankSideChamferValue(z, mn, beta, d, psi, w, side));
    return Variant(divide(h, vbCos(radians(psi))));
}

namespace {
bool isDigit(const std::string& ch) { return vbIsNumeric(Variant(ch)); }
bool startsNumber(const std::string& ch) { return isDigit(ch) || ch == "." || ch == "-" || ch == "+"; }
}  // namespace

Variant extractNcWord(Variant& text, Variant& address, Variant& mode) {
    const std::string t = toText(text), a = toText(address), m = toText(mode);
    const bool everyWord = m == "value" || m == "string" || m == "G0123";
    std::string word;
    int count = 0;
    bool inComment = false;
    Variant result;
    const std::vector<std::string> chars = vbCharacters(t);
    const std::size_t length = chars.size();
    for (std::size_t j = 0; j < length; ++j) {
        const std::string& ch = chars[j];
        if (ch == "(") inComment = true;
        if (ch == ")") inComment = false;  // comments do not nest
        if (inComment || ch != a) continue;
        if (j + 1 >= length || !startsNumber(chars[j + 1])) continue;
        word = chars[j + 1];
        for (std::size_t k = j + 2; k < length && (chars[k] == "." || isDigit(chars[k])); ++k) word += chars[k];
        if (m == "G0123") {
            double v = vbVal(word);
            if (v >= 0.0 && v <= 3.0) {
                ++count;
                result = Variant(v);
            } else {
                result = Variant("");
            }
        } else if (!everyWord) {
            // Only the first word of the address is compared with the mode's value.
            if (vbVal(word) == vbVal(m)) word = "skip";
            break;
        }
    }
    if (word.empty()) return Variant("");
    if (m == "value" || m == "string") return Variant(word);
    if (m == "G0123") {
        if (count >= 2) rt::msgBox("位置決めのGコードが重複しています", rt::kOkOnly);
        return result;
    }
    return word == "skip" ? Variant("skip") : Variant();
}

Variant extractNcWordValue(Variant& text, Variant& address) {
    Variant mode("value");
    return extractNcWord(text, address, mode);
}

Variant extractNcWordText(Variant& text, Variant& address) {
    Variant mode("string");
    return extractNcWord(text, address, mode);
}

void extractNcWordTest() {
    Variant text("P891"), address("P");
    std::string word = toText(extractNcWordValue(text, address));
    (void)word;
}

std::int16_t lastFilledRowOn(host::Application& app, const std::string& sheetName,
                             std::int16_t r0, std::int16_t c0, std::int16_t n) {
    Ref<host::Worksheet> sheet = app.Sheets(Variant(sheetName));
    std::int16_t lastColumn = checkedSubtract<std::int16_t>(checkedAdd(c0, n), 1);
    Ref<host::WorksheetFunction> functions = app.WorksheetFunction();
    std::int16_t r = r0;
    while (true) {
        Ref<host::Range> row = app.Range(sheet->Cells(r, c0), sheet->Cells(r, lastColumn));
        if (functions->CountA({Variant(ObjectRef(row))}) == 0) break;
        r = checkedAdd<std::int16_t>(r, 1);
    }
    return checkedSubtract<std::int16_t>(r, 1);
}

void stampFooterOn(host::Application& app, const std::string& sheetName, std::int16_t c,
                   std::int16_t r, const std::string& credit, const std::string& label,
                   const std::string& link) {
    Ref<host::Worksheet> sheet = app.Worksheets(Variant(sheetName));
    Ref<host::Worksheet> active = app.ActiveSheet();
    std::int16_t below = checkedAdd<std::int16_t>(r, 1);

    active->Unprotect();
    Ref<host::Range> creditCell = sheet->Cells(r, c);
    creditCell->setValue(Variant(credit));
    creditCell->setHorizontalAlignment(host::kXlRight);
    creditCell->setLocked(true);

    active->Unprotect();
    Ref<host::Range> labelCell = sheet->Cells(below, checkedSubtract<std::int16_t>(c, 2));
    labelCell->setValue(Variant(label));
    labelCell->setHorizontalAlignment(host::kXlRight);
    labelCell->setLocked(true);

    active->Unprotect();
    Ref<host::Range> linkCells =
        sheet->Range(sheet->Cells(below, checkedSubtract<std::int16_t>(c, 1)), sheet->Cells(below, c));
    linkCells->Merge();
    linkCells->setValue(Variant(link));
    linkCells->setHorizontalAlignment(host::kXlCenter);
    active->Hyperlinks()->Add(linkCells, link, link);
    linkCells->setLocked(false);

    active->Protect();
}

}  // namespace hxk::geometry
