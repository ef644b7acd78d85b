// Scripted dialogs and their log.
#include "standin/dialogs.h"

#include <algorithm>

#include "standin/form.h"

namespace hxk::standin {

namespace {

// The answers a message box of these buttons can give (the low three bits of the code).
bool answerFits(std::int32_t buttons, std::int32_t answer) {
    // The mask leaves out the higher bits of the code: 36 & 7 is 4, so only the answers 6 and 7
    // fit.
    switch (buttons & 7) {
        case 0: return answer == 1;
        case 1: return answer == 1 || answer == 2;
        case 2: return answer >= 3 && answer <= 5;
        case 3: return answer == 6 || answer == 7 || answer == 2;
        case 4: return answer == 6 || answer == 7;
        case 5: return answer == 4 || answer == 2;
        default: return false;
    }
}

}  // namespace

void Dialogs::answerMessageBox(std::int32_t answer) { messageAnswers_.push_back(answer); }

void Dialogs::answerFileOpen(std::vector<std::string> paths) { fileAnswers_.push_back(std::move(paths)); }

void Dialogs::answerFolder(std::optional<std::string> path) { folderAnswers_.push_back(std::move(path)); }

void Dialogs::scriptForm(const std::string& className, std::function<void(Form&)> session) {
    // Sessions of one class queue in the order they were scripted, and those of other classes do
    // not hold them up, since runModal searches by class name.
    sessions_.emplace_back(className, std::move(session));
}

void Dialogs::missing(const std::string& what) {
    std::string message = "no scripted answer for " + what;
    // Recorded before the raise, which leaves this function, so the failure stays on the list even
    // when the calling procedure handles the error.
    failures.push_back(message);
    if (onFailure) onFailure(message);
    raise(kErrHost, message);
}

std::int32_t Dialogs::messageBox(const std::string& prompt, std::int32_t buttons, const std::string& title) {
    // Logged before an answer is sought, so a prompt that finds none still shows in the log, with
    // an empty answer.
    log.push_back({"MsgBox", prompt, buttons, title, "", 0, ""});
    // Returns before the queue is touched, so a scripted answer waits for the next box that offers
    // a choice.
    if ((buttons & 7) == 0) {
        log.back().answer = "1";
        return 1;
    }
    if (messageAnswers_.empty()) {
        // The order of the standing answers decides: with 2, 6 standing, a box of buttons 4 gets
        // 6, while one of buttons 3 gets 2.
        auto standing = std::find_if(standing_.begin(), standing_.end(), [&](std::int32_t a) { return answerFits(buttons, a); });
        if (standing != standing_.end()) {
            log.back().answer = std::to_string(*standing);
            return *standing;
        }
    }
    // Reached with an empty queue only when no standing answer fits either; missing does not
    // return, so front() below always has an element.
    if (messageAnswers_.empty())
        missing("the message box \"" + prompt + "\" (buttons " + std::to_string(buttons) + ", title \"" + title + "\")");
    std::int32_t answer = messageAnswers_.front();
    messageAnswers_.pop_front();
    log.back().answer = std::to_string(answer);
    // An answer that does not fit is already taken from the queue and is still returned; unlike a
    // missing one it raises nothing, so the run goes on.
    if (!answerFits(buttons, answer)) {
        std::string message = "the scripted answer " + std::to_string(answer) + " is no button of the message box \"" +
                              prompt + "\" (buttons " + std::to_string(buttons) + ")";
        failures.push_back(message);
        if (onFailure) onFailure(message);
    }
    return answer;
}

std::optional<std::vector<std::string>> Dialogs::fileOpen(const std::string& initialFileName) {
    log.push_back({"FileOpen", initialFileName, 0, "", "", 0, ""});
    // An empty path list is the form of a cancel, so an unscripted dialog follows the same way out
    // as a scripted one.
    if (fileAnswers_.empty() && !standing_.empty()) fileAnswers_.emplace_back();
    if (fileAnswers_.empty()) missing("the file-open dialog at \"" + initialFileName + "\"");
    std::vector<std::string> paths = std::move(fileAnswers_.front());
    fileAnswers_.pop_front();
    if (paths.empty()) {
        log.back().answer = "cancel";
        return std::nullopt;
    }
    // Only the first path is logged, though all are returned.
    log.back().answer = paths.front();
    return paths;
}

std::optional<std::string> Dialogs::browseForFolder(const std::string& title, std::int32_t options,
                                                    std::int32_t window, const std::string& root) {
    log.push_back({"Folder", title, options, "", "", window, root});
    if (folderAnswers_.empty() && !standing_.empty()) folderAnswers_.emplace_back(std::nullopt);
    if (folderAnswers_.empty()) missing("the folder browser \"" + title + "\"");
    std::optional<std::string> path = std::move(folderAnswers_.front());
    folderAnswers_.pop_front();
    log.back().answer = path ? *path : "cancel";
    return path;
}

void Dialogs::runModal(Form& form, const std::string& className) {
    log.push_back({"Form", className, 0, "", "", 0, ""});
    auto it = std::find_if(sessions_.begin(), sessions_.end(), [&](const auto& s) { return s.first == className; });
    if (it == sessions_.end() && !standing_.empty()) {
        log.back().answer = "cancel";
        return;
    }
    if (it == sessions_.end()) missing("the modal form " + className);
    // Taken out of the list before it runs: the session may script or show further forms, which
    // changes sessions_ and would invalidate the iterator.
    std::function<void(Form&)> session = std::move(it->second);
    sessions_.erase(it);
    // Must come before the session, whose own prompts append to the log and would make back()
    // another entry.
    log.back().answer = "session";
    session(form);
}

std::vector<std::string> Dialogs::unusedAnswers() const {
    std::vector<std::string> left;
    for (std::int32_t a : messageAnswers_) left.push_back("MsgBox " + std::to_string(a));
    for (const auto& f : fileAnswers_) left.push_back("FileOpen " + (f.empty() ? std::string("cancel") : f.front()));
    for (const auto& f : folderAnswers_) left.push_back("Folder " + (f ? *f : std::string("cancel")));
    for (const auto& s : sessions_) left.push_back("Form " + s.first);
    return left;
}

std::int32_t FileDialog::Show() {
    std::optional<std::vector<std::string>> chosen = dialogs_->fileOpen(initial_);
    // A cancel also clears the selection of an earlier Show.
    selected_ = chosen ? *chosen : std::vector<std::string>{};
    return chosen ? -1 : 0;
}

Ref<host::FileDialogSelectedItems> FileDialog::SelectedItems() {
    return makeObject<FileDialogSelectedItems>(selected_);
}

std::string FileDialogSelectedItems::Item(std::int32_t index) {
    // The index counts from 1: with two files, 1 and 2 are valid, 0 and 3 raise.
    if (index < 1 || index > Count()) raise(kErrInvalidCall);
    return items_[index - 1];
}

}  // namespace hxk::standin
