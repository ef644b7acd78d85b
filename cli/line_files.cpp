// The front end's line files (the inputs, the workbook's cells and the end mills): read
// line by line, each line's form checked before any work, and the inputs typed into the
// sheets as the user types them.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "cli/job_flow.h"
#include "cli/job_stages.h"
#include "data/jobs/job_text_limits.h"
#include "platform/value/convert.h"
#include "platform/value/errors.h"
#include "platform/value/text.h"
#include "standin/application.h"
#include "standin/dialogs.h"
#include "standin/worksheet.h"

namespace hxk::cli {

namespace {

// An input line's address as the sheet reads it: capital letters, no $ signs ("$c$9" is C9).
std::string cellName(const std::string& address) {
    std::string a;
    for (char c : address)
        if (c != '$') a += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return a;
}

// The byte-order mark that some editors put at the start of a UTF-8 file.
const std::string kByteOrderMark = "\xEF\xBB\xBF";

// What stands outside the double quotes of a line of a line file that its fields cannot
// hold: a tab, or a comment after the fields (a # after a blank); empty when nothing.
std::string strayOutsideQuotes(const std::string& line) {
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"') quoted = !quoted;
        if (quoted) continue;
        if (line[i] == '\t') return "a tab in the line: its fields are separated by blanks";
        if (line[i] == '#' && i > 0 && line[i - 1] == ' ')
            return "a comment after the fields: a comment stands on a line of its own that starts with #";
    }
    return {};
}

// The full-width forms of the characters of a number (U+FF0B plus, U+FF0D minus, U+FF0E
// full stop, U+FF10 to U+FF19 the digits), which an input method types for a number, as
// the ASCII characters they stand for.
std::string halfWidthNumber(const std::string& text, bool& hadFullWidth) {
    std::string out;
    hadFullWidth = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char ascii = 0;
        if (i + 2 < text.size() && text[i] == '\xEF' && text[i + 1] == '\xBC') {
            const unsigned char last = static_cast<unsigned char>(text[i + 2]);
            if (last >= 0x90 && last <= 0x99) ascii = static_cast<char>('0' + (last - 0x90));
            else if (last == 0x8B) ascii = '+';
            else if (last == 0x8D) ascii = '-';
            else if (last == 0x8E) ascii = '.';
        }
        if (ascii) {
            out += ascii;
            hadFullWidth = true;
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}


}  // namespace

// What keeps a field from being read as a number, said so that the user can mend it; empty
// when it is a finite number. `orText`: a text in double quotes would be taken there too.
std::string numberFault(const std::string& text, bool orText) {
    const std::string shown = "the value " + text;
    if (orText && text.front() == '"') return shown + " has no closing double quote";
    if (orText && text.find('"') != std::string::npos)
        return shown + " has a double quote inside it: a text stands whole in double quotes";
    bool fullWidth = false;
    const std::string half = halfWidthNumber(text, fullWidth);
    if (fullWidth) return shown + " has full-width digits or signs: write them in ASCII, " + half;
    char* end = nullptr;
    const double number = std::strtod(text.c_str(), &end);
    const std::size_t read = static_cast<std::size_t>(end - text.c_str());
    if (read == 0)
        return orText ? shown + " is a text without double quotes: write \"" + text + "\"" : shown + " is no number";
    // No cell holds an infinity or a NaN, nor a number beyond the Double range.
    if (read == text.size()) return std::isfinite(number) ? std::string() : shown + " is no finite number";
    const std::string rest = text.substr(read);
    if (rest[0] == ',' && rest.size() > 1 && std::isdigit(static_cast<unsigned char>(rest[1]))) {
        std::string point = text;
        std::replace(point.begin(), point.end(), ',', '.');
        return shown + " has a decimal comma: write the number with a decimal point, " + point;
    }
    const std::string after = rest.substr(std::min(rest.find_first_not_of(' '), rest.size()));
    return shown + " has \"" + after + "\" after the number " + text.substr(0, read) +
           ": write the number alone (lengths in mm, angles in degrees)";
}

namespace {

// One input line: its sheet, address and value; what is wrong with it when it is none of
// the forms (empty when it is one).
std::string parseInput(const std::string& line, std::string& sheet, std::string& address, Variant& value) {
    const std::string form = "not SHEET ADDRESS VALUE: ";
    if (line[0] == ' ') return form + "a blank before the sheet's code name";
    const std::size_t a = line.find(' ');
    if (a == std::string::npos) return form + "only one field";
    const std::size_t b = line.find(' ', a + 1);
    if (b == a + 1) return form + "two blanks between the sheet and the address";
    if (b == std::string::npos) return form + "no VALUE after the address";
    sheet = line.substr(0, a);
    address = line.substr(a + 1, b - a - 1);
    std::string text = line.substr(b + 1);
    text.erase(0, text.find_first_not_of(' ') == std::string::npos ? text.size() : text.find_first_not_of(' '));
    while (!text.empty() && text.back() == ' ') text.pop_back();
    if (text.empty()) return form + "no VALUE after the address";
    if (text.front() == '"' && text.size() >= 2 && text.back() == '"') {
        value = Variant(text.substr(1, text.size() - 2));
        return {};
    }
    if (const std::string fault = numberFault(text, true); !fault.empty()) return fault;
    value = Variant(std::strtod(text.c_str(), nullptr));
    return {};
}

}  // namespace

// Reads a file of lines of the front end's forms: a UTF-8 byte-order mark at its start is
// read as nothing, blank lines and lines whose first character after any blanks is # are
// skipped, a CR before the line
// end dropped. Every line, a skipped one too, must be UTF-8 text, and no tab or comment
// may stand outside a quoted text. `line` gets each other line and its place ("FILE:N: ")
// and answers whether to go on.
bool JobSession::eachLine(const std::string& file, const std::string& what,
                          const std::function<bool(const std::string&, const std::string&)>& line) {
    if (const std::string fault = cannotRead(file, what); !fault.empty()) {
        complain(fault);
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    std::string text;
    for (int number = 1; std::getline(in, text); ++number) {
        const std::string where = file + ":" + std::to_string(number) + ": ";
        if (number == 1 && text.compare(0, kByteOrderMark.size(), kByteOrderMark) == 0)
            text.erase(0, kByteOrderMark.size());
        if (!text.empty() && text.back() == '\r') text.pop_back();
        if (!isWellFormedUtf8(text)) {
            complain(where + "the line is not UTF-8 text (a file saved in another encoding, such as Shift-JIS): "
                             "save the file as UTF-8");
            return false;
        }
        const std::size_t first = text.find_first_not_of(' ');
        if (first == std::string::npos || text[first] == '#') continue;
        if (const std::string fault = strayOutsideQuotes(text); !fault.empty()) {
            complain(where + fault);
            return false;
        }
        if (!line(text, where)) return false;
    }
    return true;
}

bool JobSession::typeInputs(const std::string& file) {
    return eachLine(file, "inputs", [&](const std::string& line, const std::string& where) {
        std::string sheet, address;
        Variant value;
        if (const std::string fault = parseInput(line, sheet, address, value); !fault.empty()) {
            complain(where + fault);
            return false;
        }
        std::size_t failures = app_->dialogs().failures.size();
        runtimeError_ = 0;
        try {
            // The stand-in's layout does not know every input cell of the shipped
            // workbook as unlocked, so the sheet's protection is lifted for the entry.
            standin::Worksheet& target = app_->sheet(sheet);
            const bool wasProtected = target.ProtectContents();
            const host::ProtectOptions options = target.protectOptions();
            target.Unprotect();
            // Typed and entered with Enter: the sheet's Change sees the cell below active.
            target.enter(address, value, standin::EntryMove::Down);
            if (wasProtected) target.Protect(options);
        } catch (const RuntimeError& e) {
            printBoxes();
            complain(where + sheet + " " + address + ": " + e.description());
            return false;
        }
        printBoxes();
        return checked(failures, "input " + sheet + " " + address);
    });
}

bool JobSession::typeCells() { return o_.cells.empty() || typeInputs(o_.cells); }

bool JobSession::checkLineForms() {
    const bool saved = !o_.inputs.empty();
    const auto inputForms = [&](const std::string& file, const char* what, bool inputs) {
        return file.empty() || eachLine(file, what, [&](const std::string& line, const std::string& where) {
                   std::string sheet, address;
                   Variant value;
                   if (const std::string fault = parseInput(line, sheet, address, value); !fault.empty()) {
                       complain(where + fault);
                       return false;
                   }
                   const std::string cell = cellName(address);
                   if (inputs && sheet == kNcProgramSheet && cell == "J17") typedEquipment_ = toText(value);
                   // The sample saves what its files type: a text longer than its column of the
                   // saved job holds is refused before the work, as the save would refuse it.
                   if (saved && !value.isEmpty()) {
                       const std::int32_t limit = jobs::jobTextLimit(sheet, cell);
                       const std::string text = toText(value);
                       if (limit > 0 && !jobs::jobTextFits(text, limit)) {
                           complain(where + sheet + " " + cell + ": the text is longer than the " +
                                    std::to_string(limit) + " characters that a saved job holds of this cell");
                           return false;
                       }
                   }
                   return true;
               });
    };
    if (!inputForms(o_.cells, "workbook's cells", false) || !inputForms(o_.inputs, "inputs", true)) return false;
    return o_.endMills.empty() || eachLine(o_.endMills, "end mills", [&](const std::string& line, const std::string& where) {
               std::vector<std::string> fields;
               const std::string fault = endMillLine(line, fields);
               if (!fault.empty()) complain(where + fault);
               return fault.empty();
           });
}

}  // namespace hxk::cli
