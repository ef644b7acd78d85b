// The loader: opens the library's file (hxklib64.so or hxklib32.so, matching this
// build) and the runtime services library beside it (hxkrt64.so / hxkrt32.so), and binds
// the library to a stand-in application as the workbook does when it opens: it registers
// every document of the layout and host callbacks 2, 3, 5 and 6, routes the runtime's
// message boxes to the scripted dialogs, hands the runtime the application, and calls
// SetThisWorkbook. Events of the workbook then run the library's exports by body name,
// and formula cells its worksheet functions.
//
// One library is loaded at a time (the callbacks are plain C functions that find the
// application through the loader). Destroying the loader calls TearDown, drops what the
// host holds of the library's objects and unloads both files.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/runtime/runtime_abi.h"
#include "platform/value/variant.h"

namespace hxk::standin {

class Application;

class Library {
public:
    // Raises std::runtime_error when a file cannot be opened or an entry is missing.
    // With `startUp` false the documents and callbacks are registered but SetThisWorkbook
    // waits for `startUp()`: the library as the workbook holds it in the moment before
    // its start-up entry.
    Library(Application& app, const std::string& libraryPath, bool startUp = true);
    ~Library();
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    // Calls SetThisWorkbook, as the workbook does once it has registered everything.
    void startUp();
    // What SetThisWorkbook answered: 1 ready, 0 not started.
    std::int32_t startResult() const { return started_; }
    bool started() const { return started_ == 1; }
    // The runtime services library's host side; null when there is no runtime library.
    HxkHostControl* hostControl() const { return control_; }
    const std::string& folder() const { return folder_; }

    // Whether the library exports that body (its name with or without namespace) or
    // export name.
    bool has(std::string_view name) const;
    // Calls an export with Variant arguments, as a macro stub does; by-reference
    // arguments come back changed. Raises 438 for an export the library does not have;
    // an end operation left pending by a nested call goes on as hxk::EndProgram.
    Variant call(std::string_view name, std::vector<Variant>& args);
    Variant call(std::string_view name, std::initializer_list<Variant> args = {});
    void* symbol(const std::string& exportName) const;
    // The present that the library's Now and Date read, as a test fixes it; nullopt: the
    // system's clock.
    void setClock(std::optional<double> serial);

    // Values the library forwarded to the runtime's value receiver: (code, word).
    std::vector<std::pair<std::int32_t, std::uint64_t>> receivedValues;

private:
    void bindWorkbook();

    Application& app_;
    std::string folder_;
    void* library_ = nullptr;
    void* runtime_ = nullptr;
    HxkHostControl* control_ = nullptr;
    std::int32_t started_ = 0;
};

// The file name of the library of this build: "hxklib64.so" or "hxklib32.so".
std::string libraryFileName();

}  // namespace hxk::standin
