// The runtime services library (hxkrt64.so / hxkrt32.so): what is process-wide for the
// library's procedures. It holds the bound workbook and host application, the close
// handler, the hooks, the value receiver, the error disposition, the message box and the
// end-pending flag, and the sequential text output to the host's file system. The host
// configures it through `hxkrt_host_control`; the library binds `hxkrt_runtime_table`.
#include <cstring>
#include <limits>
#include <string>

#include "platform/runtime/code_page.h"
#include "platform/runtime/runtime_abi.h"
#include "platform/value/errors.h"

namespace {

using hxk::abi::ObjectAbi;

struct RuntimeState {
    ObjectAbi workbook = nullptr;
    ObjectAbi application = nullptr;
    HxkCloseHandler closeHandler = nullptr;
    HxkProcedure shutdownHooks[2] = {nullptr, nullptr};
    HxkFlagHook1 flagHook1 = nullptr;
    HxkFlagHook2 flagHook2 = nullptr;
    HxkValueReceiver valueReceiver = nullptr;
    HxkDisposition disposition = nullptr;
    void* dispositionContext = nullptr;
    HxkMessageBox messageBox = nullptr;
    void* messageBoxContext = nullptr;
    std::int32_t endPending = 0;
    std::int32_t startupStage = -1;
    HxkFileHandler files{};
    void* filesContext = nullptr;
    HxkClock clock = nullptr;
};
RuntimeState g_state;

// --- the library's table ---

std::int32_t HXK_STDCALL bindWorkbook(ObjectAbi workbook) {
    g_state.workbook = workbook;
    return 0;
}
void HXK_STDCALL registerCloseHandler(HxkCloseHandler handler) { g_state.closeHandler = handler; }
ObjectAbi HXK_STDCALL hostApplication() { return g_state.application; }
void HXK_STDCALL startupNotification(std::int32_t stage) { g_state.startupStage = stage; }
HxkProcedure HXK_STDCALL shutdownHook(std::int32_t which) {
    return which == 1 || which == 2 ? g_state.shutdownHooks[which - 1] : nullptr;
}
HxkFlagHook1 HXK_STDCALL flagHook1() { return g_state.flagHook1; }
HxkFlagHook2 HXK_STDCALL flagHook2() { return g_state.flagHook2; }
void HXK_STDCALL receiveValue(std::int32_t code, std::uint64_t word) {
    if (g_state.valueReceiver) g_state.valueReceiver(code, word);
}
void HXK_STDCALL afterCreateNotification(std::int32_t) {}
std::int32_t HXK_STDCALL errorDisposition(std::int32_t errorNumber) {
    return g_state.disposition ? g_state.disposition(errorNumber, g_state.dispositionContext) : 1;
}
std::int32_t HXK_STDCALL messageBox(const char* prompt, std::int32_t buttons, const char* title) {
    if (g_state.messageBox)
        return g_state.messageBox(prompt, buttons, title, g_state.messageBoxContext);
    return 1;
}
void HXK_STDCALL setEndPending(std::int32_t pending) { g_state.endPending = pending; }
std::int32_t HXK_STDCALL endPending() { return g_state.endPending; }

// Without a file system every operation is a path/file access error.
std::int32_t HXK_STDCALL fileExists(const char* path, std::int32_t* exists) {
    if (!exists) return hxk::kErrInvalidCall;
    *exists = 0;
    if (!g_state.files.exists) return hxk::kErrFileAccess;
    return g_state.files.exists(path ? path : "", exists, g_state.filesContext);
}
std::int32_t HXK_STDCALL openOutput(const char* path, std::int32_t* fileNumber) {
    if (!fileNumber) return hxk::kErrInvalidCall;
    *fileNumber = 0;
    if (!g_state.files.open) return hxk::kErrFileAccess;
    return g_state.files.open(path ? path : "", fileNumber, g_state.filesContext);
}
std::int32_t HXK_STDCALL writeLine(std::int32_t fileNumber, const char* line) {
    if (!g_state.files.write) return hxk::kErrFileAccess;
    try {
        std::string bytes = hxk::rt::toCodePage932(line ? line : "");
        bytes += "\r\n";
        return g_state.files.write(fileNumber, bytes.data(), static_cast<std::int32_t>(bytes.size()),
                                   g_state.filesContext);
    } catch (...) {
        return hxk::kErrOutOfMemory;
    }
}
std::int32_t HXK_STDCALL closeOutput(std::int32_t fileNumber, std::int32_t complete) {
    if (!g_state.files.close) return hxk::kErrFileAccess;
    return g_state.files.close(fileNumber, complete, g_state.filesContext);
}

double HXK_STDCALL hostClock() { return g_state.clock ? g_state.clock() : std::numeric_limits<double>::quiet_NaN(); }

const HxkRuntimeTable kRuntimeTable = {
    sizeof(HxkRuntimeTable), 1,
    bindWorkbook, registerCloseHandler, hostApplication, startupNotification,
    shutdownHook, flagHook1, flagHook2, receiveValue, afterCreateNotification,
    errorDisposition, messageBox, setEndPending, endPending,
    fileExists, openOutput, writeLine, closeOutput, hostClock,
};

// --- the host's control ---

void HXK_STDCALL setDisposition(HxkDisposition disposition, void* context) {
    g_state.disposition = disposition;
    g_state.dispositionContext = context;
}
void HXK_STDCALL setShutdownHooks(HxkProcedure first, HxkProcedure second) {
    g_state.shutdownHooks[0] = first;
    g_state.shutdownHooks[1] = second;
}
void HXK_STDCALL setFlagHooks(HxkFlagHook1 first, HxkFlagHook2 second) {
    g_state.flagHook1 = first;
    g_state.flagHook2 = second;
}
void HXK_STDCALL setValueReceiver(HxkValueReceiver receiver) { g_state.valueReceiver = receiver; }
void HXK_STDCALL setMessageBoxHandler(HxkMessageBox handler, void* context) {
    g_state.messageBox = handler;
    g_state.messageBoxContext = context;
}
void HXK_STDCALL setApplication(ObjectAbi application) { g_state.application = application; }
ObjectAbi HXK_STDCALL boundWorkbook() { return g_state.workbook; }
HxkCloseHandler HXK_STDCALL closeHandler() { return g_state.closeHandler; }
std::int32_t HXK_STDCALL hostEndPending() { return g_state.endPending; }
std::int32_t HXK_STDCALL startupStage() { return g_state.startupStage; }
void HXK_STDCALL setFileHandler(const HxkFileHandler* handler, void* context) {
    g_state.files = handler ? *handler : HxkFileHandler{};
    g_state.filesContext = context;
}

void HXK_STDCALL setClock(HxkClock clock) { g_state.clock = clock; }

HxkHostControl g_hostControl = {
    sizeof(HxkHostControl), 1,
    setDisposition, setShutdownHooks, setFlagHooks, setValueReceiver, setMessageBoxHandler,
    setApplication, boundWorkbook, closeHandler, hostEndPending, startupStage,
    setFileHandler, setClock,
};

}  // namespace

extern "C" __attribute__((visibility("default"))) const HxkRuntimeTable* hxkrt_runtime_table(void) {
    return &kRuntimeTable;
}

extern "C" __attribute__((visibility("default"))) HxkHostControl* hxkrt_host_control(void) {
    return &g_hostControl;
}
