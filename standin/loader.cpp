// Loading the library, the host callbacks it calls, and calls of its exports by name.
#include "standin/loader.h"

#include <dlfcn.h>

#include <cctype>
#include <limits>
#include <optional>
#include <stdexcept>

#include "platform/abi/export_invoke.h"
#include "platform/abi/host_callbacks.h"
#include "standin/application.h"
#include "standin/layout.h"

namespace hxk::standin {

namespace {

using abi::ObjectAbi;
using abi::VariantAbi;

// The loaded library's application and loader, for the C callbacks.
Application* g_app = nullptr;
Library* g_library = nullptr;
std::optional<double> g_clock;  // the present a test fixed, as a date serial

double HXK_STDCALL clockCallback() { return g_clock.value_or(std::numeric_limits<double>::quiet_NaN()); }

void HXK_STDCALL createObjectCallback(VariantAbi* result, const char* progId, const char*) {
    try {
        Variant v = g_app ? g_app->createObject(progId ? progId : "") : Variant();
        abi::toAbi(v, *result);
    } catch (const RuntimeError& e) {
        abi::toAbi(Variant::error(e.number()), *result);
    } catch (...) {
        abi::toAbi(Variant::error(kErrHost), *result);
    }
}

void HXK_STDCALL formCloseCallback(ObjectAbi form) {
    // No exception may leave a callback; an end operation stays pending in the runtime and
    // ends the run when the outermost export returns.
    try {
        if (auto* f = dynamic_cast<Form*>(form); f && g_app) g_app->unloadForm(*f);
    } catch (...) {
    }
}

ObjectAbi HXK_STDCALL newInstanceCallback(std::int16_t classNumber) {
    try {
        if (!g_app) return nullptr;
        Ref<host::Instance> instance = g_app->newInstance(classNumber);
        if (!instance) return nullptr;
        Object* object = instance.get();
        object->addRef();  // the caller's reference
        return object;
    } catch (...) {
        return nullptr;
    }
}

void HXK_STDCALL debugLineCallback(const char* line) {
    try {
        if (g_app) g_app->debugLines.emplace_back(line ? line : "");
    } catch (...) {
    }
}

// The answer of a box closed without a choice: Cancel where it has one, Abort, or No.
std::int32_t declinedAnswer(std::int32_t buttons) {
    switch (buttons & 7) {
        case 0: return 1;  // OK only
        case 2: return 3;  // abort, retry, ignore
        case 4: return 7;  // yes, no
        default: return 2;  // the boxes with Cancel
    }
}

std::int32_t HXK_STDCALL messageBoxHandler(const char* prompt, std::int32_t buttons, const char* title, void*) {
    try {
        if (!g_app) return 2;
        return g_app->dialogs().messageBox(prompt ? prompt : "", buttons, title ? title : "");
    } catch (...) {
        // A box the script has no answer for: recorded as a failure, and declined with the
        // answer that changes least (No to a yes/no question, so an existing file stays).
        return declinedAnswer(buttons);
    }
}

// The runtime's file operations, on the application's file system.
std::int32_t HXK_STDCALL fileExistsHandler(const char* path, std::int32_t* exists, void*) {
    try {
        bool found = false;
        std::int32_t error = g_app ? g_app->files().exists(path ? path : "", found) : kErrFileAccess;
        if (exists) *exists = found ? -1 : 0;
        return error;
    } catch (...) {
        return kErrFileAccess;
    }
}

std::int32_t HXK_STDCALL fileOpenHandler(const char* path, std::int32_t* fileNumber, void*) {
    try {
        std::int32_t number = 0;
        std::int32_t error = g_app ? g_app->files().open(path ? path : "", number) : kErrFileAccess;
        if (fileNumber) *fileNumber = number;
        return error;
    } catch (...) {
        return kErrFileAccess;
    }
}

std::int32_t HXK_STDCALL fileWriteHandler(std::int32_t fileNumber, const char* bytes, std::int32_t length, void*) {
    try {
        if (!g_app || length < 0 || (!bytes && length > 0)) return kErrFileAccess;
        return g_app->files().write(fileNumber, std::string(bytes ? bytes : "", static_cast<std::size_t>(length)));
    } catch (...) {
        return kErrFileAccess;
    }
}

std::int32_t HXK_STDCALL fileCloseHandler(std::int32_t fileNumber, std::int32_t complete, void*) {
    try {
        return g_app ? g_app->files().close(fileNumber, complete != 0) : kErrFileAccess;
    } catch (...) {
        return kErrFileAccess;
    }
}

const HxkFileHandler kFileHandler = {fileExistsHandler, fileOpenHandler, fileWriteHandler, fileCloseHandler};

void HXK_STDCALL valueReceiver(std::int32_t code, std::uint64_t word) {
    try {
        if (g_library) g_library->receivedValues.emplace_back(code, word);
    } catch (...) {
    }
}

std::string folderOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

const abi::ExportDescriptor& entry(const char* body) {
    const abi::ExportDescriptor* d = abi::findExport(body);
    if (!d) throw std::runtime_error(std::string("the export list has no ") + body);
    return *d;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

std::string_view shortBody(std::string_view body) {
    std::size_t colon = body.rfind("::");
    return colon == std::string_view::npos ? body : body.substr(colon + 2);
}

}  // namespace

std::string libraryFileName() { return HXK_BITS == 32 ? "hxklib32.so" : "hxklib64.so"; }

Library::Library(Application& app, const std::string& libraryPath, bool startUp)
    : app_(app), folder_(folderOf(libraryPath)) {
    if (g_library) throw std::runtime_error("a library is loaded already");
    // The runtime first, from the library's folder: the library's own start-up finds the
    // same module loaded.
    std::string runtimePath = folder_ + (HXK_BITS == 32 ? "/hxkrt32.so" : "/hxkrt64.so");
    runtime_ = dlopen(runtimePath.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (runtime_) {
        auto control = reinterpret_cast<HxkHostControl* (*)()>(dlsym(runtime_, "hxkrt_host_control"));
        control_ = control ? control() : nullptr;
    }
    library_ = dlopen(libraryPath.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library_) {
        std::string why = dlerror();
        if (runtime_) dlclose(runtime_);
        throw std::runtime_error("cannot open " + libraryPath + ": " + why);
    }
    g_app = &app_;
    g_library = this;
    try {
        bindWorkbook();
        if (startUp) this->startUp();
    } catch (...) {
        g_app = nullptr;
        g_library = nullptr;
        dlclose(library_);
        if (runtime_) dlclose(runtime_);
        throw;
    }
}

void Library::bindWorkbook() {
    using RegisterDocument = std::int32_t(HXK_STDCALL*)(std::int32_t, ObjectAbi);
    using RegisterCallback = std::int32_t(HXK_STDCALL*)(std::int32_t, abi::AnyCallback);
    auto find = [&](const char* body) {
        const abi::ExportDescriptor& d = entry(body);
        void* s = dlsym(library_, d.name());
        if (!s) throw std::runtime_error(std::string("the library does not export ") + d.name() + " (" + body + ")");
        return s;
    };
    auto registerDocument = reinterpret_cast<RegisterDocument>(find("hxk::shell::registerDocument"));
    auto registerCallback = reinterpret_cast<RegisterCallback>(find("hxk::shell::registerHostCallback"));
    find("hxk::shell::SetThisWorkbook");  // missing: not this system's library

    Workbook& book = app_.workbook();
    for (const DocumentRow& d : documentRows())
        if (d.code != 0) registerDocument(d.code, book.sheetByCodeName(d.codeName));
    registerDocument(kWorkbookCode, &book);
    registerCallback(abi::kCallbackCreateObject, reinterpret_cast<abi::AnyCallback>(&createObjectCallback));
    registerCallback(abi::kCallbackFormClose, reinterpret_cast<abi::AnyCallback>(&formCloseCallback));
    registerCallback(abi::kCallbackNewInstance, reinterpret_cast<abi::AnyCallback>(&newInstanceCallback));
    registerCallback(abi::kCallbackDebugLine, reinterpret_cast<abi::AnyCallback>(&debugLineCallback));

    if (control_) {
        control_->setMessageBoxHandler(&messageBoxHandler, nullptr);
        control_->setValueReceiver(&valueReceiver);
        control_->setApplication(&app_);
        control_->setFileHandler(&kFileHandler, nullptr);
        control_->setClock(&clockCallback);
        HxkHostControl* control = control_;
        app_.setEndPending([control] { return control->endPending() != 0; });
    }
    app_.events().setFallback([this](const std::string& body, std::vector<Variant>& args) {
        const abi::ExportDescriptor* d = abi::findExport(body);
        if (!d || !dlsym(library_, d->name())) return false;
        // The stubs pass what the export declares: a form's events hand in the form, a
        // sheet's Change its Target, exports that take nothing get nothing.
        std::vector<Variant> passed(args.begin(), args.begin() + std::min<std::size_t>(args.size(), d->arity));
        passed.resize(d->arity);
        d->invoke(dlsym(library_, d->name()), passed);
        for (std::size_t i = 0; i < passed.size() && i < args.size(); ++i) args[i] = passed[i];
        return true;
    });
    // A cell calls a worksheet function by the name the workbook knows it by; the body
    // is that name, or that name with "Cell" where the name belongs to a primitive of
    // the same name ("involute" -> involuteCell).
    app_.setFunctionFallback([this](const std::string& name, std::vector<Variant>& args, Variant& result) {
        for (const std::string& body : {name, name + "Cell"})
            for (const abi::ExportDescriptor& d : abi::allExports()) {
                if (std::string_view(d.kind) != "Function" || !equalsIgnoringCase(shortBody(d.body), body)) continue;
                void* s = dlsym(library_, d.name());
                if (!s) return false;
                result = d.invoke(s, args);
                return true;
            }
        return false;
    });
}

void Library::startUp() {
    using SetThisWorkbook = std::int32_t(HXK_STDCALL*)(ObjectAbi);
    void* s = dlsym(library_, entry("hxk::shell::SetThisWorkbook").name());
    if (!s) throw std::runtime_error("the library does not export SetThisWorkbook");
    started_ = reinterpret_cast<SetThisWorkbook>(s)(&app_.workbook());
}

Library::~Library() {
    if (void* tearDown = dlsym(library_, entry("hxk::shell::TearDown").name()))
        reinterpret_cast<void(HXK_STDCALL*)()>(tearDown)();
    app_.releaseLibraryObjects();
    app_.events().setFallback(nullptr);
    app_.setFunctionFallback(nullptr);
    app_.setEndPending(nullptr);
    if (control_) {
        control_->setMessageBoxHandler(nullptr, nullptr);
        control_->setValueReceiver(nullptr);
        control_->setApplication(nullptr);
        control_->setFileHandler(nullptr, nullptr);
        control_->setClock(nullptr);
        g_clock.reset();
    }
    dlclose(library_);
    if (runtime_) dlclose(runtime_);
    g_app = nullptr;
    g_library = nullptr;
}

void Library::setClock(std::optional<double> serial) { g_clock = serial; }

void* Library::symbol(const std::string& exportName) const { return dlsym(library_, exportName.c_str()); }

bool Library::has(std::string_view name) const {
    const abi::ExportDescriptor* d = abi::findExport(name);
    return d && dlsym(library_, d->name());
}

Variant Library::call(std::string_view name, std::vector<Variant>& args) {
    const abi::ExportDescriptor* d = abi::findExport(name);
    if (!d) raise(kErrNoSuchMember, "no export " + std::string(name));
    void* s = dlsym(library_, d->name());
    if (!s) raise(kErrNoSuchMember, "the library does not export " + std::string(d->name()));
    Variant result = d->invoke(s, args);
    app_.passOnPendingEnd();
    return result;
}

Variant Library::call(std::string_view name, std::initializer_list<Variant> args) {
    std::vector<Variant> a(args);
    return call(name, a);
}

}  // namespace hxk::standin
