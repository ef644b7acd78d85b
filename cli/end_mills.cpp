// The end mills of the sample's end-mills file put into the process sheets' tool blocks
// through the end-mill dialog, as a user registers, selects and applies them.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "cli/job_flow.h"
#include "cli/job_stages.h"
#include "platform/value/convert.h"
#include "platform/value/errors.h"
#include "standin/address.h"
#include "standin/application.h"
#include "standin/controls.h"
#include "standin/form.h"
#include "standin/worksheet.h"

namespace hxk::cli {

namespace {

// The export name the workbook binds the end-mill dialog's button to (its trapped entry).
constexpr const char* kShowEndMillDialog = "x0br5qcj8";

// The fields of a line separated by spaces, a field with spaces in double quotes; what is
// wrong when a quote is not closed or a field has a quote inside it (empty when nothing),
// so that a misplaced quote does not shift the fields into the wrong boxes.
std::string splitFields(const std::string& line, std::vector<std::string>& fields) {
    fields.clear();
    std::size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ') {
            ++i;
            continue;
        }
        std::size_t end;
        if (line[i] == '"') {
            const std::size_t close = line.find('"', i + 1);
            if (close == std::string::npos) return "a double quote that is not closed";
            fields.push_back(line.substr(i + 1, close - i - 1));
            end = close + 1;
        } else {
            end = std::min(line.find(' ', i), line.size());
            fields.push_back(line.substr(i, end - i));
            if (fields.back().find('"') != std::string::npos)
                return "a double quote inside the field " + fields.back() + ": a field stands whole in double quotes";
        }
        if (end < line.size() && line[end] != ' ')
            return "no blank after the closing double quote of \"" + fields.back() + "\"";
        i = end;
    }
    return {};
}

// The names of an end mill's eight values, in their order on its line.
constexpr const char* kEndMillValueNames[] = {"noseR",       "topland",  "taperAng", "cutLength",
                                              "shoulderAng", "shankDia", "rotation", "feed"};

// The dialog's entry boxes in the order of an end mill's fields: model, type, maker, then
// noseR, topland, taperAng, cutLength, shoulderAng, shankDia, spindle speed and feed.
constexpr const char* kEndMillBoxes[] = {"ComboBox1", "ComboBox2", "ComboBox3", "TextBox1", "TextBox2", "TextBox3",
                                         "TextBox4",  "TextBox5",  "TextBox6",  "TextBox7", "TextBox8"};


}  // namespace

// The fields of a line of the end-mills file; what is wrong when it is neither form.
std::string endMillLine(const std::string& line, std::vector<std::string>& f) {
    if (const std::string fault = splitFields(line, f); !fault.empty()) return fault;
    const std::size_t endMillFields = 1 + std::size(kEndMillBoxes);
    if (f[0] == "endmill" && f.size() != endMillFields)
        return "an endmill line has MODEL TYPE MAKER and 8 values, " + std::to_string(endMillFields - 1) +
               " fields after the word endmill; this one has " + std::to_string(f.size() - 1);
    if (f[0] == "apply" && f.size() != 4)
        return "an apply line has SHEET COLUMN MODEL, 3 fields after the word apply; this one has " +
               std::to_string(f.size() - 1);
    if (f[0] != "endmill" && f[0] != "apply")
        return "neither endmill MODEL TYPE MAKER and 8 values nor apply SHEET COLUMN MODEL: the line begins with " + f[0];
    // The eight values go into the dialog's number boxes, where an empty one stays empty.
    if (f[0] == "endmill")
        for (std::size_t k = 0; k < std::size(kEndMillValueNames); ++k) {
            const std::string& v = f[4 + k];
            if (const std::string fault = v.empty() ? std::string() : numberFault(v, false); !fault.empty())
                return std::string(kEndMillValueNames[k]) + ": " + fault;
        }
    return {};
}

namespace {

// The semi-top sheet has one tool, its model in C6; the flank sheets have their tool
// columns' headers in row 6 and their models in row 8.
const std::string kSemitopSheet = "wsSemitopGeneration";
constexpr std::int32_t kToolHeaderRow = 6;
constexpr std::int32_t kFlankModelRow = 8;
constexpr std::int32_t kSemitopModelRow = 6;

bool listed(standin::Control& box, const std::string& entry) {
    const Variant list = box.List();
    if (!list.isArray()) return false;
    for (const Variant& v : list.arrayValue().elements())
        if (toText(v) == entry) return true;
    return false;
}

}  // namespace

bool JobSession::applyEndMills() {
    if (o_.endMills.empty()) return true;
    // Each end mill's fields by its model, and whether it is in the catalogue yet.
    std::map<std::string, std::vector<std::string>> endMills;
    std::set<std::string> registered;
    return eachLine(o_.endMills, "end mills", [&](const std::string& line, const std::string& where) {
        std::vector<std::string> f;
        if (const std::string fault = endMillLine(line, f); !fault.empty()) {
            complain(where + fault);
            return false;
        }
        if (f[0] == "endmill") {
            endMills[f[1]].assign(f.begin() + 1, f.end());
            return true;
        }
        const std::string& model = f[3];
        const auto mill = endMills.find(model);
        if (mill == endMills.end()) {
            complain(where + "no endmill line for " + model + " above");
            return false;
        }
        try {
            standin::Worksheet& sheet = app_->sheet(f[1]);
            const bool semitop = f[1] == kSemitopSheet;
            const std::int32_t modelRow = semitop ? kSemitopModelRow : kFlankModelRow;
            const std::int32_t column = sheet.areaOf(f[2] + "1").left;
            // The user opens the dialog from the tool column's model cell.
            sheet.Select();
            sheet.select(standin::cellArea(modelRow, column));
            if (!press(kShowEndMillDialog, "end-mill dialog")) return false;
            standin::Form* form = app_->loadedForm("EndMillRegistryForm");
            if (!form) {
                complain(where + "the end-mill dialog did not open");
                return false;
            }
            if (registered.count(model)) {
                form->control("ComboBox1").setValue(Variant(model));
                if (!click(form->control("CommandButton_Select"), "end-mill dialog's select")) return false;
            } else {
                for (std::size_t k = 0; k < std::size(kEndMillBoxes); ++k)
                    form->control(kEndMillBoxes[k]).setValue(Variant(mill->second[k]));
                if (!click(form->control("CommandButton_Add"), "end-mill dialog's add")) return false;
                // A stored model is in the refreshed model list; an add the database refused
                // has told the user so and must not be applied as though it were stored.
                if (!listed(form->control("ComboBox1"), model)) {
                    complain(where + "the end mill " + model + " was not added to the catalogue");
                    return false;
                }
                registered.insert(model);
            }
            // The chamfer condition: the tool column's header (the semi-top sheet's one tool
            // is chosen by the dialog itself).
            if (!semitop) form->control("ComboBox18").setValue(sheet.value(kToolHeaderRow, column));
            if (!click(form->control("CommandButton_Apply"), "end-mill dialog's apply")) return false;
            if (toText(sheet.value(modelRow, column)) != model) {
                complain(where + "the end mill " + model + " did not reach " + f[1] + " " + f[2]);
                return false;
            }
        } catch (const RuntimeError& e) {
            printBoxes();
            complain(where + e.description());
            return false;
        }
        return true;
    });
}

}  // namespace hxk::cli
