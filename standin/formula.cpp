// A small reader and evaluator of formula cells.
#include "standin/formula.h"

#include <cctype>
#include <cstdlib>

#include "platform/value/arith.h"
#include "platform/value/convert.h"
#include "platform/value/text.h"
#include "standin/application.h"
#include "standin/range.h"
#include "standin/workbook.h"
#include "standin/worksheet_function.h"

namespace hxk::standin {

namespace {

struct NameError {};
struct DivisionByZero {};

class Reader {
public:
    Reader(Application& app, Worksheet& sheet, const std::string& text) : app_(app), sheet_(sheet), s_(text) {}

    Variant formula() {
        if (s_.empty() || s_[0] != '=') throw NameError{};
        i_ = 1;
        Variant v = comparison();
        blanks();
        if (i_ != s_.size()) throw NameError{};
        return v;
    }

private:
    void blanks() {
        while (i_ < s_.size() && s_[i_] == ' ') ++i_;
    }
    bool take(char c) {
        blanks();
        if (i_ < s_.size() && s_[i_] == c) {
            ++i_;
            return true;
        }
        return false;
    }

    // A comparison of two sums, the loosest bond: = <> < > <= >= give TRUE or FALSE as two
    // cell values compare (numbers as numbers, texts exactly, a number below any text, an
    // empty cell as 0 or ""); an error value on either side passes on.
    Variant comparison() {
        Variant v = expression();
        blanks();
        static const char* const kOperators[] = {"<=", ">=", "<>", "=", "<", ">"};
        std::string op;
        for (const char* o : kOperators)
            if (s_.compare(i_, std::char_traits<char>::length(o), o) == 0) {
                op = o;
                break;
            }
        if (op.empty()) return v;
        i_ += op.size();
        Variant w = expression();
        if (skipping_) return Variant();
        if (v.isError()) return v;
        if (w.isError()) return w;
        const int c = compare(v, w, CompareAs::Variants);
        if (op == "=") return Variant(c == 0);
        if (op == "<>") return Variant(c != 0);
        if (op == "<") return Variant(c < 0);
        if (op == ">") return Variant(c > 0);
        if (op == "<=") return Variant(c <= 0);
        return Variant(c >= 0);
    }

    // Sums and differences of products and quotients, with the usual precedence; an
    // operand that is no number (a text, an error value, an area) makes the cell #VALUE!.
    Variant expression() {
        Variant v = term();
        for (;;) {
            if (take('+')) v = Variant(number(v) + number(term()));
            else if (take('-')) v = Variant(number(v) - number(term()));
            else return v;
        }
    }

    Variant term() {
        Variant v = unary();
        for (;;) {
            if (take('*')) {
                v = Variant(number(v) * number(unary()));
            } else if (take('/')) {
                double a = number(v), b = number(unary());
                if (b == 0 && !skipping_) return divisionByZero();
                v = Variant(skipping_ ? 0.0 : a / b);
            } else {
                return v;
            }
        }
    }

    // An operand's number; while a branch not taken is read, nothing is converted.
    double number(const Variant& v) const { return skipping_ ? 0.0 : toDouble(v); }

    Variant unary() {
        if (take('-')) return Variant(-number(unary()));
        if (take('+')) return Variant(number(unary()));
        if (take('(')) {
            Variant v = comparison();
            if (!take(')')) throw NameError{};
            return v;
        }
        blanks();
        if (i_ >= s_.size()) throw NameError{};
        char c = s_[i_];
        if (c == '"') return text();
        if (std::isdigit(static_cast<unsigned char>(c)) || c == '.') return literal();
        return nameOrReference();
    }

    [[noreturn]] static Variant divisionByZero() { throw DivisionByZero{}; }

    Variant text() {
        std::string t;
        ++i_;
        for (;;) {
            if (i_ >= s_.size()) throw NameError{};
            if (s_[i_] == '"') {
                if (i_ + 1 < s_.size() && s_[i_ + 1] == '"') {
                    t += '"';
                    i_ += 2;
                    continue;
                }
                ++i_;
                return Variant(t);
            }
            t += s_[i_++];
        }
    }

    Variant literal() {
        const char* start = s_.c_str() + i_;
        char* end = nullptr;
        double x = std::strtod(start, &end);
        if (end == start) throw NameError{};
        i_ += static_cast<std::size_t>(end - start);
        return Variant(x);
    }

    Variant nameOrReference() {
        // A word: letters, digits, "$", "_", ".", ":" and a quoted or plain sheet name with "!".
        std::size_t start = i_;
        if (s_[i_] == '\'') {
            std::size_t close = s_.find('\'', i_ + 1);
            if (close == std::string::npos) throw NameError{};
            i_ = close + 1;
        }
        while (i_ < s_.size()) {
            unsigned char ch = static_cast<unsigned char>(s_[i_]);
            if (std::isalnum(ch) || ch == '$' || ch == '_' || ch == '.' || ch == ':' || ch == '!' || ch >= 0x80) ++i_;
            else break;
        }
        std::string word = s_.substr(start, i_ - start);
        if (word.empty()) throw NameError{};
        if (take('(')) return call(word);
        if (vbUCase(word) == "TRUE") return Variant(true);
        if (vbUCase(word) == "FALSE") return Variant(false);
        return reference(word);
    }

    Variant reference(const std::string& word) {
        ParsedAddress p;
        if (!parseAddress(word, p) || p.isTable) throw NameError{};
        Worksheet* sheet = &sheet_;
        if (!p.sheet.empty()) {
            sheet = app_.workbook().sheetByName(p.sheet);
            if (!sheet) throw NameError{};
        }
        app_.noteFormulaReference(*sheet, p.area);
        if (skipping_) return Variant();
        if (p.area.cells() == 1) return sheet->value(p.area.top, p.area.left);
        return Variant(static_cast<Object*>(sheet->rangeOf(p.area).get()));
    }

    Variant call(const std::string& name) {
        std::vector<Variant> args;
        if (vbUCase(name) == "IF") return choice();
        if (!take(')')) {
            for (;;) {
                args.push_back(comparison());
                if (take(')')) break;
                if (!take(',')) throw NameError{};
            }
        }
        if (skipping_) return Variant();
        return app_.callWorksheetFunction(name, args);
    }

    // IF(test, then, else): only the branch taken is evaluated, so that a function the
    // other branch would call with unsuitable inputs cannot make the cell an error. A
    // missing else gives FALSE; a test that is an error value passes it on.
    Variant choice() {
        Variant test = comparison();
        if (!take(',')) throw NameError{};
        const bool outer = skipping_;  // this IF stands in a branch not taken itself
        const bool failed = !outer && test.isError();
        const bool taken = !outer && !failed && toBool(test);
        auto branch = [&](bool evaluate) {
            skipping_ = outer || failed || !evaluate;
            Variant v = comparison();
            skipping_ = outer;
            return v;
        };
        Variant then = branch(taken);
        Variant otherwise(false);
        if (take(',')) otherwise = branch(!taken);
        if (!take(')')) throw NameError{};
        if (outer) return Variant();
        if (failed) return test;
        return taken ? then : otherwise;
    }

    Application& app_;
    Worksheet& sheet_;
    const std::string& s_;
    std::size_t i_ = 0;
    bool skipping_ = false;  // reading a branch of IF that is not taken
};

}  // namespace

Variant evaluateFormula(Application& app, Worksheet& sheet, const std::string& formula) {
    try {
        return Reader(app, sheet, formula).formula();
    } catch (const NameError&) {
        return Variant::error(kErrorName);
    } catch (const DivisionByZero&) {
        return Variant::error(kErrorDivisionByZero);
    } catch (const RuntimeError& e) {
        if (e.number() == kErrorName) return Variant::error(kErrorName);
        return Variant::error(kErrorValue);
    }
}

}  // namespace hxk::standin
