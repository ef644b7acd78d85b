// The messages and questions of the create-NC-program request.
#include "nc/planning/planning_messages.h"

#include "platform/runtime/services.h"

namespace hxk::planning {

// Turns lists of text lines into host message boxes; joinLines builds the body for all of them,
// with CR LF only between lines.
std::string joinLines(const std::vector<std::string>& lines) {
    std::string text;
    bool first = true;
    for (const std::string& line : lines) {
        // A flag, not text.empty(), so an empty first line still gets its break: {"", "a"} gives
        // CR LF, then "a".
        if (!first) text += "\r\n";
        text += line;
        first = false;
    }
    return text;
}

void showMessage(const std::vector<std::string>& lines) { rt::msgBox(joinLines(lines), rt::kOkOnly); }

// Only shows the box; the caller must still set its own abort flag and return.
void showStopMessage(const std::vector<std::string>& lines) {
    std::string text = joinLines(lines);
    text += "\r\n";
    text += kStopLine;
    rt::msgBox(text, rt::kOkOnly);
}

bool askYes(const std::vector<std::string>& lines) {
    return rt::msgBox(joinLines(lines), rt::kYesNoQuestion, "確認") == rt::kAnswerYes;
}

}  // namespace hxk::planning
