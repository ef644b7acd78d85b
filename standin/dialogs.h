// Dialogs of the stand-in answered from a script: message boxes, the file-open dialog,
// the shell's folder browser and modal forms. Every prompt is logged with its button
// code, title and answer.
//
// A dialog that finds no answer in the script does not wait for one: the failure is
// recorded (and handed to `onFailure`, which a test turns into a test failure) and the
// call raises 1004 with the prompt in its description, so the procedure that asked ends.
// Message boxes with only an OK button answer OK (1) without a scripted answer.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/host/dialogs.h"

namespace hxk::standin {

class Form;

struct PromptRecord {
    std::string kind;       // "MsgBox", "FileOpen", "Folder", "Form"
    std::string prompt;     // the prompt, the dialog's title text, the starting folder or the form's class
    std::int32_t buttons = 0;
    std::string title;
    std::string answer;     // what the script answered ("6", a path, "cancel"), "" when it had none
    std::int32_t window = 0;  // the folder browser's window handle
    std::string root;         // the folder browser's root folder, as text ("" for Empty)
};

class Dialogs {
public:
    // Answers for message boxes that have more than an OK button, in order.
    void answerMessageBox(std::int32_t answer);
    // The files the next file-open dialog returns; none: the user cancels.
    void answerFileOpen(std::vector<std::string> paths);
    // The folder the next folder browser returns; nullopt: the user cancels.
    void answerFolder(std::optional<std::string> path);
    // What the user does while the modal form of that class is shown; called once per
    // Show, with the form. A form still shown when the session returns is closed.
    void scriptForm(const std::string& className, std::function<void(Form&)> session);
    // For runs that no script can foresee (the hostile-call driver): a message box with no
    // scripted answer takes the first of `answers` that is one of its buttons, and a
    // file-open dialog, folder browser or modal form with no script is cancelled. Still
    // logged; no failure is recorded.
    void answerUnscripted(std::vector<std::int32_t> answers) { standing_ = std::move(answers); }

    std::int32_t messageBox(const std::string& prompt, std::int32_t buttons, const std::string& title);
    // Nullopt when the user cancelled.
    std::optional<std::vector<std::string>> fileOpen(const std::string& initialFileName);
    std::optional<std::string> browseForFolder(const std::string& title, std::int32_t options,
                                               std::int32_t window = 0, const std::string& root = std::string());
    void runModal(Form& form, const std::string& className);

    // Script answers that no dialog took, as text ("MsgBox 6"), for a test's final check.
    std::vector<std::string> unusedAnswers() const;

    std::vector<PromptRecord> log;
    std::vector<std::string> failures;
    std::function<void(const std::string&)> onFailure;

private:
    [[noreturn]] void missing(const std::string& what);

    std::deque<std::int32_t> messageAnswers_;
    std::deque<std::vector<std::string>> fileAnswers_;
    std::deque<std::optional<std::string>> folderAnswers_;
    std::vector<std::pair<std::string, std::function<void(Form&)>>> sessions_;
    std::vector<std::int32_t> standing_;
};

// The host's file-open dialog, answered by the Dialogs.
class FileDialog final : public host::FileDialog {
public:
    explicit FileDialog(Dialogs* dialogs) : dialogs_(dialogs) {}
    std::string InitialFileName() override { return initial_; }
    void setInitialFileName(const std::string& name) override { initial_ = name; }
    std::int32_t Show() override;
    Ref<host::FileDialogSelectedItems> SelectedItems() override;

private:
    Dialogs* dialogs_;
    std::string initial_;
    std::vector<std::string> selected_;
};

class FileDialogSelectedItems final : public host::FileDialogSelectedItems {
public:
    explicit FileDialogSelectedItems(std::vector<std::string> items) : items_(std::move(items)) {}
    std::int32_t Count() override { return static_cast<std::int32_t>(items_.size()); }
    std::string Item(std::int32_t index) override;

private:
    std::vector<std::string> items_;
};

}  // namespace hxk::standin
