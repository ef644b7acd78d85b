// A small reader and evaluator of formula cells.
#include "standin/formula.h"

#include <cctype>
#include <cstdlib>

#include "platform/value/convert.h"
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
        Variant v = expression();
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

    // Sums and differences of products and quotients, with the usual precedence; an
    // operand that is no number (a text, an error value, an area) makes the cell #VALUE!.
    Variant expression() {
        Variant v = term();
        for (;;) {
            if (take('+')) v = Variant(toDouble(v) + toDouble(term()));
            else if (take('-')) v = Variant(toDouble(v) - toDouble(term()));
            else return v;
        }
    }

    Variant term() {
        Variant v = unary();
        for (;;) {
            if (take('*')) {
                v = Variant(toDouble(v) * toDouble(unary()));
            } else if (take('/')) {
                double a = toDouble(v), b = toDouble(unary());
                if (b == 0) return divisionByZero();
                v = Variant(a / b);
            } else {
                return v;
            }
        }
    }

    Variant unary() {
        if (take('-')) return Variant(-toDouble(unary()));
        if (take('+')) return Variant(toDouble(unary()));
        if (take('(')) {
            Variant v = expression();
            if (!take(')')) throw NameError{};
            return v;
        }
        blanks();
        if (i_ >= s_.size()) throw NameError{};
        char c = s_[i_];
        if (c == '"') return text();
        if (std::isdigit(static_cast<unsigned char>(c)) || c == '.') return number();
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

    Variant number() {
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
        std::string upper = word;
        for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        if (upper == "TRUE") return Variant(true);
        if (upper == "FALSE") return Variant(false);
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
        if (p.area.cells() == 1) return sheet->value(p.area.top, p.area.left);
        return Variant(static_cast<Object*>(sheet->rangeOf(p.area).get()));
    }

    Variant call(const std::string& name) {
        std::vector<Variant> args;
        if (!take(')')) {
            for (;;) {
                args.push_back(expression());
                if (take(')')) break;
                if (!take(',')) throw NameError{};
            }
        }
        return app_.callWorksheetFunction(name, args);
    }

    Application& app_;
    Worksheet& sheet_;
    const std::string& s_;
    std::size_t i_ = 0;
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
