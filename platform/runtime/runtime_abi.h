// The runtime services library (hxkrt64 / hxkrt32) as the library and the host see it:
// two C tables of operations, each with its size and version first. New slots are only
// ever appended, so an older table stays readable.
//
// - `hxkrt_runtime_table()` is what `SetThisWorkbook` binds: the process-wide services the
//   library's procedures call.
// - `hxkrt_host_control()` is the host's side: it sets the error disposition, the hooks,
//   the value receiver, the message box handler and the application object, and reads
//   the end-pending flag after an event it raised.
#pragma once

#include <cstdint>

#include "platform/abi/variant_abi.h"

extern "C" {

typedef void(HXK_STDCALL* HxkProcedure)(void);
// The workbook's before-close procedure: sets *cancel to True (-1) to keep it open.
typedef void(HXK_STDCALL* HxkCloseHandler)(std::int16_t* cancel);
typedef void(HXK_STDCALL* HxkFlagHook1)(std::int16_t* flag);
typedef std::int16_t(HXK_STDCALL* HxkFlagHook2)(void);
typedef void(HXK_STDCALL* HxkValueReceiver)(std::int32_t code, std::uint64_t word);
// Asked twice after a runtime error: 0 leave, 1 handle, anything else run again.
typedef std::int32_t(HXK_STDCALL* HxkDisposition)(std::int32_t errorNumber, void* context);
typedef std::int32_t(HXK_STDCALL* HxkMessageBox)(const char* prompt, std::int32_t buttons,
                                                 const char* title, void* context);
// The host's present as a date serial (days from 1899-12-30, the time as its fraction).
typedef double(HXK_STDCALL* HxkClock)(void);

// The host's file system, for the runtime's sequential text output. Each answers 0 or the
// runtime error number of the failure. `open` makes a new file for output that replaces an
// existing one only when `close` is called with complete = 1 (with 0 the existing file stays
// as it was and nothing new is left behind); `write` takes bytes as they go into the file.
struct HxkFileHandler {
    // *exists := -1 when an ordinary file (not hidden, system or a folder) has that path, else 0.
    std::int32_t(HXK_STDCALL* exists)(const char* path, std::int32_t* exists, void* context);
    std::int32_t(HXK_STDCALL* open)(const char* path, std::int32_t* fileNumber, void* context);
    std::int32_t(HXK_STDCALL* write)(std::int32_t fileNumber, const char* bytes, std::int32_t length,
                                     void* context);
    std::int32_t(HXK_STDCALL* close)(std::int32_t fileNumber, std::int32_t complete, void* context);
};

struct HxkRuntimeTable {
    std::uint32_t size;
    std::uint32_t version;
    std::int32_t(HXK_STDCALL* bindWorkbook)(hxk::abi::ObjectAbi workbook);  // 0 = accepted
    void(HXK_STDCALL* registerCloseHandler)(HxkCloseHandler handler);
    hxk::abi::ObjectAbi(HXK_STDCALL* hostApplication)(void);
    void(HXK_STDCALL* startupNotification)(std::int32_t stage);
    HxkProcedure(HXK_STDCALL* shutdownHook)(std::int32_t which);  // 1 or 2; null: none
    HxkFlagHook1(HXK_STDCALL* flagHook1)(void);                   // null: none
    HxkFlagHook2(HXK_STDCALL* flagHook2)(void);                   // null: none
    void(HXK_STDCALL* receiveValue)(std::int32_t code, std::uint64_t word);
    void(HXK_STDCALL* afterCreateNotification)(std::int32_t stage);
    std::int32_t(HXK_STDCALL* errorDisposition)(std::int32_t errorNumber);
    std::int32_t(HXK_STDCALL* messageBox)(const char* prompt, std::int32_t buttons,
                                          const char* title);
    void(HXK_STDCALL* setEndPending)(std::int32_t pending);
    std::int32_t(HXK_STDCALL* endPending)(void);
    // Sequential text output and the test for an existing file. Paths and lines are UTF-8;
    // a line goes into the file in code page 932 (a character it lacks as "?") followed by
    // CR LF, as a Japanese-locale host writes it. Each answers 0 or the runtime error number;
    // see HxkFileHandler for `complete`.
    std::int32_t(HXK_STDCALL* fileExists)(const char* path, std::int32_t* exists);
    std::int32_t(HXK_STDCALL* openOutput)(const char* path, std::int32_t* fileNumber);
    std::int32_t(HXK_STDCALL* writeLine)(std::int32_t fileNumber, const char* line);
    std::int32_t(HXK_STDCALL* closeOutput)(std::int32_t fileNumber, std::int32_t complete);
    // The present that Now and Date read: the host's clock, or NaN while the host has set
    // none (the system's clock then counts).
    double(HXK_STDCALL* hostClock)(void);
};

struct HxkHostControl {
    std::uint32_t size;
    std::uint32_t version;
    void(HXK_STDCALL* setDisposition)(HxkDisposition disposition, void* context);  // null: always 1
    void(HXK_STDCALL* setShutdownHooks)(HxkProcedure first, HxkProcedure second);
    void(HXK_STDCALL* setFlagHooks)(HxkFlagHook1 first, HxkFlagHook2 second);
    void(HXK_STDCALL* setValueReceiver)(HxkValueReceiver receiver);
    void(HXK_STDCALL* setMessageBoxHandler)(HxkMessageBox handler, void* context);
    void(HXK_STDCALL* setApplication)(hxk::abi::ObjectAbi application);
    hxk::abi::ObjectAbi(HXK_STDCALL* boundWorkbook)(void);
    HxkCloseHandler(HXK_STDCALL* closeHandler)(void);
    // Set when the end operation passed through a nested export; the host, on getting
    // control back from such an export, throws hxk::EndProgram so that the outermost
    // export frame ends the run.
    std::int32_t(HXK_STDCALL* endPending)(void);
    std::int32_t(HXK_STDCALL* startupStage)(void);  // last start-up notification, -1 none
    // The host's file system (copied; null: none, every file operation fails with 75).
    void(HXK_STDCALL* setFileHandler)(const HxkFileHandler* handler, void* context);
    // The host's clock (null: the system's), so that a host can fix the present.
    void(HXK_STDCALL* setClock)(HxkClock clock);
};

// The entries of hxkrt64.so / hxkrt32.so (plain names in both builds).
const HxkRuntimeTable* hxkrt_runtime_table(void);
HxkHostControl* hxkrt_host_control(void);
}

static_assert(sizeof(std::int32_t) == 4);
