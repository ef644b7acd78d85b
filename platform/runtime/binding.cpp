// Loading and binding the runtime services library.
#include "platform/runtime/binding.h"

#include <dlfcn.h>
#include <link.h>

#include <cstring>
#include <limits>

#include "platform/runtime/services.h"
#include "platform/value/date.h"

#ifndef HXK_RUNTIME_FILE
#error "HXK_RUNTIME_FILE names the runtime library of this build"
#endif

namespace hxk::rt::binding {

namespace {
void* g_handle = nullptr;
const HxkRuntimeTable* g_table = nullptr;

// Message boxes through the bound runtime services.
class RuntimeBackend : public ServicesBackend {
public:
    std::int32_t messageBox(const std::string& prompt, std::int32_t buttons,
                            const std::string& title) override {
        if (!g_table) raise(kErrObjectNotSet);
        return g_table->messageBox(prompt.c_str(), buttons, title.c_str());
    }
    std::int32_t fileExists(const std::string& path, bool& exists) override {
        exists = false;
        if (!g_table) raise(kErrObjectNotSet);
        std::int32_t flag = 0;
        std::int32_t error = g_table->fileExists(path.c_str(), &flag);
        exists = error == 0 && flag != 0;
        return error;
    }
    std::int32_t openOutput(const std::string& path, std::int32_t& fileNumber) override {
        if (!g_table) raise(kErrObjectNotSet);
        return g_table->openOutput(path.c_str(), &fileNumber);
    }
    std::int32_t writeLine(std::int32_t fileNumber, const std::string& line) override {
        if (!g_table) raise(kErrObjectNotSet);
        return g_table->writeLine(fileNumber, line.c_str());
    }
    std::int32_t closeOutput(std::int32_t fileNumber, bool complete) override {
        if (!g_table) raise(kErrObjectNotSet);
        return g_table->closeOutput(fileNumber, complete ? 1 : 0);
    }
};
RuntimeBackend g_backend;
ServicesBackend* g_previousBackend = nullptr;

std::string ownFolder() {
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void*>(&ownFolder), &info) || !info.dli_fname) return {};
    std::string path = info.dli_fname;
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
}
}  // namespace

const char* runtimeFileName() noexcept { return HXK_RUNTIME_FILE; }

bool load() noexcept {
    if (g_handle) return true;
    try {
        std::string path = ownFolder() + runtimeFileName();
        g_handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    } catch (...) {
        g_handle = nullptr;
    }
    return g_handle != nullptr;
}

// Now and Date read the host's clock through the runtime while it is bound.
static double runtimeClock() { return g_table ? g_table->hostClock() : std::numeric_limits<double>::quiet_NaN(); }

bool loaded() noexcept { return g_handle != nullptr; }

bool bind() noexcept {
    if (g_table) return true;
    if (!g_handle) return false;
    using TableEntry = const HxkRuntimeTable* (*)();
    auto entry = reinterpret_cast<TableEntry>(dlsym(g_handle, "hxkrt_runtime_table"));
    if (!entry) return false;
    const HxkRuntimeTable* t = entry();
    if (!t || t->size < sizeof(HxkRuntimeTable)) return false;
    g_table = t;
    g_previousBackend = setServicesBackend(&g_backend);
    setClock(&runtimeClock);
    return true;
}

bool bound() noexcept { return g_table != nullptr; }

void unbind() noexcept {
    if (!g_table) return;
    g_table = nullptr;
    setClock(nullptr);
    setServicesBackend(g_previousBackend);
    g_previousBackend = nullptr;
}

void release() noexcept {
    if (!g_handle) return;
    dlclose(g_handle);
    g_handle = nullptr;
}

const HxkRuntimeTable* table() noexcept { return g_table; }

std::int32_t errorDisposition(std::int32_t errorNumber) noexcept {
    return g_table ? g_table->errorDisposition(errorNumber) : 1;
}

bool endPending() noexcept { return g_table && g_table->endPending() != 0; }

void setEndPending(bool pending) noexcept {
    if (g_table) g_table->setEndPending(pending ? 1 : 0);
}

std::string loadedRuntimePath() {
    struct Search {
        const char* name;
        std::string found;
    } search{runtimeFileName(), {}};
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* data) -> int {
            auto* s = static_cast<Search*>(data);
            if (!info->dlpi_name) return 0;
            const char* base = std::strrchr(info->dlpi_name, '/');
            base = base ? base + 1 : info->dlpi_name;
            if (std::strcmp(base, s->name) != 0) return 0;
            s->found = info->dlpi_name;
            return 1;
        },
        &search);
    return search.found;
}

}  // namespace hxk::rt::binding
