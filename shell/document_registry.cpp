// The document registry, the host callbacks and the binding entries.
#include "shell/document_registry.h"

#include <array>
#include <cstring>
#include <map>

#include "platform/runtime/binding.h"

namespace hxk::shell {

namespace {
constexpr std::int32_t kCodes[] = {2,  3,  4,  6,  7,  8,  9,  10, 11, 12, 13, 14, 19, 20, 21,
                                   22, 23, 24, 25, 26, 28, 30, 31, 32, 33, 34, 35, 38, 39, 40};
std::array<Object*, 41> g_documents{};
std::array<abi::AnyCallback, 8> g_callbacks{};
std::map<std::int16_t, ObjectRef>& defaultInstances() {
    static auto* instances = new std::map<std::int16_t, ObjectRef>;  // never destroyed
    return *instances;
}

template <class F>
F callback(std::int32_t code) {
    abi::AnyCallback cb = g_callbacks[static_cast<std::size_t>(code)];
    if (!cb) raise(kErrObjectNotSet, "host callback not registered");
    return reinterpret_cast<F>(cb);
}

// The path length the folder lookup has room for.
constexpr std::size_t kMaxPath = 1024;
}  // namespace

bool isDocumentCode(std::int32_t code) noexcept {
    for (std::int32_t c : kCodes)
        if (c == code) return true;
    return false;
}

Object* document(std::int32_t code) {
    Object* d = isDocumentCode(code) ? g_documents[static_cast<std::size_t>(code)] : nullptr;
    if (!d) raise(kErrObjectNotSet);
    return d;
}

std::int32_t registerDocument(std::int32_t code, abi::ObjectAbi doc) noexcept {
    if (isDocumentCode(code)) g_documents[static_cast<std::size_t>(code)] = doc;
    return code;
}

std::int32_t registerHostCallback(std::int32_t code, abi::AnyCallback cb) noexcept {
    if (code >= 1 && code <= 7) g_callbacks[static_cast<std::size_t>(code)] = cb;
    return code;
}

std::int32_t forwardHostValue(std::int32_t code, abi::VariantByVal value) noexcept {
    const HxkRuntimeTable* rt = rt::binding::table();
    if (!rt) return 0;
    const abi::VariantAbi& v = abi::byValRef(value);
    std::uint64_t word = 0;
    std::memcpy(&word, &v.real, sizeof word);  // the data part, without the type tag
    rt->receiveValue(code, word);
    return 0;
}

std::int16_t resolveFlagThroughHooks(std::int16_t* flag) noexcept {
    if (!flag) return 0;
    if (*flag != 0) return *flag;
    const HxkRuntimeTable* rt = rt::binding::table();
    if (!rt) return 0;
    if (HxkFlagHook1 hook = rt->flagHook1()) hook(flag);
    if (*flag != 0) return *flag;
    if (HxkFlagHook2 hook = rt->flagHook2()) return hook();
    return 0;
}

Variant runtimeFolder() {
    std::string path = rt::binding::loadedRuntimePath();
    if (path.empty() || path.size() >= kMaxPath) return Variant();
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return Variant();
    return Variant(path.substr(0, slash + 1));
}

Variant createObjectByName(const std::string& progId, const std::string& server) {
    auto create = callback<abi::CreateObjectCallback>(abi::kCallbackCreateObject);
    abi::VariantAbi result = abi::emptyAbi();
    create(&result, progId.c_str(), server.c_str());
    Variant object = abi::fromAbi(result);
    abi::abiClear(result);
    if (const HxkRuntimeTable* rt = rt::binding::table()) rt->afterCreateNotification(0);
    if (object.isError()) raise(object.errorCode(), "cannot create " + progId);
    if (!object.isObject() || !object.objectValue()) raise(kErrHost, "cannot create " + progId);
    return object;
}

ObjectRef newInstance(std::int16_t classNumber) {
    auto create = callback<abi::NewInstanceCallback>(abi::kCallbackNewInstance);
    Object* made = create(classNumber);
    if (!made) raise(kErrObjectNotSet);
    ObjectRef ref(made);
    made->release();  // the callback's reference is now ref's
    return ref;
}

ObjectRef defaultInstance(std::int16_t classNumber) {
    ObjectRef& slot = defaultInstances()[classNumber];
    if (!slot) slot = newInstance(classNumber);
    return slot;
}

void holdSingleInstance(std::int16_t classNumber, Object* form) {
    ObjectRef& slot = defaultInstances()[classNumber];
    if (!slot) slot = ObjectRef(form);
}

void dropSingleInstance(std::int16_t classNumber, Object* form) {
    auto it = defaultInstances().find(classNumber);
    if (it != defaultInstances().end() && it->second.get() == form) it->second.reset();
}

void releaseDefaultInstances() { defaultInstances().clear(); }

void requestFormClose(Object* form) {
    callback<abi::FormCloseCallback>(abi::kCallbackFormClose)(form);
}

void debugLine(const std::string& line) {
    callback<abi::DebugLineCallback>(abi::kCallbackDebugLine)(line.c_str());
}

}  // namespace hxk::shell
