// What the library's code asks of the runtime services: message boxes, the end
// operation, the sequential text output to files, and the other process-wide services as
// they are added.
//
// Inside the library the calls go to the runtime services library that `SetThisWorkbook`
// bound. Unit tests that link library sources without the runtime install their own
// `ServicesBackend` (see tests/support/recording_services.h).
#pragma once

#include <cstdint>
#include <string>

namespace hxk::rt {

// Message box buttons and answers of the macro language.
enum MsgBoxButtons : std::int32_t {
    kOkOnly = 0,
    kCritical = 16,
    kYesNoCancelQuestion = 35,
    kYesNoQuestion = 36,
    kInformation = 64,
};
enum MsgBoxAnswer : std::int32_t { kAnswerOk = 1, kAnswerCancel = 2, kAnswerYes = 6, kAnswerNo = 7 };

class ServicesBackend {
public:
    virtual ~ServicesBackend() = default;
    virtual std::int32_t messageBox(const std::string& prompt, std::int32_t buttons,
                                    const std::string& title) = 0;
    // File operations answer 0 or the runtime error number; a backend without a file
    // system answers path/file access error (75).
    virtual std::int32_t fileExists(const std::string& path, bool& exists);
    virtual std::int32_t openOutput(const std::string& path, std::int32_t& fileNumber);
    virtual std::int32_t writeLine(std::int32_t fileNumber, const std::string& line);
    virtual std::int32_t closeOutput(std::int32_t fileNumber, bool complete);
};

// Installs the backend the calls below go to (nullptr: none); returns the previous one.
ServicesBackend* setServicesBackend(ServicesBackend* backend) noexcept;

// Shows a message box and answers the button the user pressed. The title "" is the
// host's default title. Raises object not set when no runtime services are bound.
std::int32_t msgBox(const std::string& prompt, std::int32_t buttons = kOkOnly,
                    const std::string& title = std::string());

// Whether an ordinary file (not hidden, system or a folder) has that path. Raises the
// host's error.
bool fileExists(const std::string& path);

// A text file open for sequential output (one line a call, the runtime ends each line).
// The file replaces an existing one only when `close` is called: a file dropped unclosed
// (an error on the way) is abandoned, and whatever had the path before stays as it was.
// Open, write and close raise the host's error; after a failed write the file is
// abandoned.
class TextOutput {
public:
    explicit TextOutput(const std::string& path);
    ~TextOutput();
    TextOutput(const TextOutput&) = delete;
    TextOutput& operator=(const TextOutput&) = delete;

    void writeLine(const std::string& line);
    void close();

private:
    void abandon() noexcept;
    std::int32_t fileNumber_ = 0;
};

// The end operation: stops every running procedure of the library; the outermost export
// frame then empties the state of every module. Never returns.
[[noreturn]] void endProgram();

}  // namespace hxk::rt
