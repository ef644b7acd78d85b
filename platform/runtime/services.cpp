// The library's side of the runtime services: forwards to the installed backend.
#include "platform/runtime/services.h"

#include "platform/value/errors.h"

namespace hxk::rt {

namespace {
ServicesBackend* g_backend = nullptr;
}

ServicesBackend* setServicesBackend(ServicesBackend* backend) noexcept {
    ServicesBackend* previous = g_backend;
    g_backend = backend;
    return previous;
}

std::int32_t msgBox(const std::string& prompt, std::int32_t buttons, const std::string& title) {
    if (!g_backend) raise(kErrObjectNotSet);
    return g_backend->messageBox(prompt, buttons, title);
}

std::int32_t ServicesBackend::fileExists(const std::string&, bool& exists) {
    exists = false;
    return kErrFileAccess;
}
std::int32_t ServicesBackend::openOutput(const std::string&, std::int32_t& fileNumber) {
    fileNumber = 0;
    return kErrFileAccess;
}
std::int32_t ServicesBackend::writeLine(std::int32_t, const std::string&) { return kErrFileAccess; }
std::int32_t ServicesBackend::closeOutput(std::int32_t, bool) { return kErrFileAccess; }

namespace {
ServicesBackend& backend() {
    if (!g_backend) raise(kErrObjectNotSet);
    return *g_backend;
}
void raiseIfFailed(std::int32_t error) {
    if (error != 0) raise(error);
}
}  // namespace

bool fileExists(const std::string& path) {
    bool exists = false;
    raiseIfFailed(backend().fileExists(path, exists));
    return exists;
}

TextOutput::TextOutput(const std::string& path) {
    std::int32_t number = 0;
    raiseIfFailed(backend().openOutput(path, number));
    fileNumber_ = number;
}

TextOutput::~TextOutput() { abandon(); }

void TextOutput::writeLine(const std::string& line) {
    if (fileNumber_ == 0) raise(kErrBadFileName);
    std::int32_t error = backend().writeLine(fileNumber_, line);
    if (error != 0) {
        abandon();
        raise(error);
    }
}

void TextOutput::close() {
    if (fileNumber_ == 0) raise(kErrBadFileName);
    std::int32_t number = fileNumber_;
    fileNumber_ = 0;
    raiseIfFailed(backend().closeOutput(number, true));
}

void TextOutput::abandon() noexcept {
    if (fileNumber_ == 0) return;
    std::int32_t number = fileNumber_;
    fileNumber_ = 0;
    try {
        if (g_backend) g_backend->closeOutput(number, false);
    } catch (...) {
    }
}

void endProgram() { throw EndProgram{}; }

}  // namespace hxk::rt
