// Every export of the library as data: its body's name, frame kind, both builds' names,
// the byte count of its declared arguments, and an invoker that calls the export found
// in a loaded library with Variant arguments, as a macro stub of the workbook would.
//
// Built from the same export tables as the library itself (all_exports.inc), so the
// names that tests and the stand-in host look for are the names the library exports.
// By-reference arguments are written back into the argument vector after the call.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/abi/variant_abi.h"
#include "platform/value/array.h"
#include "platform/value/convert.h"

namespace hxk::abi {

using Invoker = Variant (*)(void* symbol, std::vector<Variant>& args);

// One C argument as any caller of the boundary may pass it, not only as a macro stub makes
// it from a Variant: the argument's address null (a by-reference argument, or a Variant
// by value in the 64-bit build, which passes it by its address), or a Variant struct laid
// out bit for bit (a type tag no Variant has, a text or an array with a null payload). A
// raw Variant must own nothing: the invoker clears what the call leaves in it.
struct RawArgument {
    enum class Form { Value, NullAddress, RawVariant };
    Form form = Form::Value;
    Variant value;   // Form::Value: converted as the Variant invoker converts it
    VariantAbi raw;  // Form::RawVariant

    RawArgument() : raw(emptyAbi()) {}
    explicit RawArgument(Variant v) : value(std::move(v)), raw(emptyAbi()) {}
    static RawArgument nullAddress() {
        RawArgument a;
        a.form = Form::NullAddress;
        return a;
    }
    static RawArgument rawVariant(const VariantAbi& v) {
        RawArgument a;
        a.form = Form::RawVariant;
        a.raw = v;
        return a;
    }
};
// Calls the export with raw arguments; `nullResult` passes a null result pointer to a
// function whose Variant result comes through it. Answers nothing: what a raw call returns
// is not the caller's to read.
using RawInvoker = void (*)(void* symbol, std::vector<RawArgument>& args, bool nullResult);

struct ExportDescriptor {
    const char* body;         // the C++ body, e.g. "hxk::geometry::involuteCell"
    const char* kind;         // "Procedure", "Function", ..., "Entry"
    const char* x64Name;
    const char* x86Name;      // with its at sign: "_s0pnv1ef@4"
    int declaredBytes;        // N of the 32-bit name
    int argumentBytes;        // what the C argument types occupy on the 32-bit stack
    int arity;
    Invoker invoke;
    const char* argumentTypes;  // the C argument types as the row spells them, comma-separated
    RawInvoker rawInvoke;

    const char* name() const { return HXK_BITS == 32 ? x86Name : x64Name; }
};

// All exports of the library; `findExport` by body name (with or without its namespace)
// or by either export name. Null when there is none.
const std::vector<ExportDescriptor>& allExports();
const ExportDescriptor* findExport(std::string_view name);

namespace detail {

// Bytes an argument of C type T takes on the 32-bit stack.
template <class T>
constexpr int stackBytes() {
    if constexpr (std::is_pointer_v<T>) return 4;
    else if constexpr (std::is_same_v<T, double>) return 8;
    else if constexpr (std::is_same_v<T, VariantAbi>) return 16;
    else return 4;
}

// One C argument made from a Variant, and written back after the call. Never copied: an
// argument owns what its C form points to.
struct NoCopy {
    NoCopy() = default;
    NoCopy(const NoCopy&) = delete;
    NoCopy& operator=(const NoCopy&) = delete;
};

template <class T>
struct InvokeArg;

template <class T>
    requires std::is_arithmetic_v<T>
struct InvokeArg<T> : NoCopy {
    T v;
    explicit InvokeArg(Variant& a) : v(static_cast<T>(toDouble(a))) {
        if constexpr (std::is_integral_v<T>) v = static_cast<T>(toLong(a));
    }
    T get() { return v; }
};

template <class T>
    requires std::is_arithmetic_v<T>
struct InvokeArg<T*> : NoCopy {
    Variant& a;
    T v;
    explicit InvokeArg(Variant& arg) : a(arg), v{} {
        if constexpr (std::is_same_v<T, double>) v = toDouble(a);
        else if constexpr (std::is_same_v<T, std::int16_t>) v = toInteger(a);
        else v = static_cast<T>(toLong(a));
    }
    // What the call left in the caller's storage is the caller's, as it left it.
    ~InvokeArg() {
        if constexpr (std::is_same_v<T, double>) a = Variant::handedIn(v);
        else a = Variant(v);
    }
    T* get() { return &v; }
};

template <>
struct InvokeArg<VariantAbi*> : NoCopy {
    Variant& a;
    VariantAbi v;
    explicit InvokeArg(Variant& arg) : a(arg) { toAbi(a, v); }
    ~InvokeArg() {
        a = fromAbi(v);
        abiClear(v);
    }
    VariantAbi* get() { return &v; }
};

template <>
struct InvokeArg<const VariantAbi*> : NoCopy {
    VariantAbi v;
    explicit InvokeArg(Variant& arg) { toAbi(arg, v); }
    ~InvokeArg() { abiClear(v); }
    const VariantAbi* get() { return &v; }
};

template <>
struct InvokeArg<VariantAbi> : NoCopy {
    VariantAbi v;
    explicit InvokeArg(Variant& arg) { toAbi(arg, v); }
    ~InvokeArg() { abiClear(v); }
    VariantAbi get() { return v; }
};

template <>
struct InvokeArg<Object*> : NoCopy {
    Object* p;
    explicit InvokeArg(Variant& arg) : p(arg.isEmpty() ? nullptr : arg.objectValue().get()) {}
    Object* get() { return p; }
};

template <>
struct InvokeArg<Object**> : NoCopy {
    Variant& a;
    Object* p;
    explicit InvokeArg(Variant& arg) : a(arg), p(arg.isEmpty() ? nullptr : arg.objectValue().get()) {}
    ~InvokeArg() {
        if (p != (a.isObject() ? a.objectValue().get() : nullptr)) a = Variant(ObjectRef(p));
    }
    Object** get() { return &p; }
};

// An array by reference from a Variant holding an array (Empty: never dimensioned); the
// array the call leaves goes back into the Variant.
template <>
struct InvokeArg<Array**> : NoCopy {
    Variant& a;
    Array* p = nullptr;
    explicit InvokeArg(Variant& arg) : a(arg) {
        if (arg.isArray()) p = new Array(arg.arrayValue());
        else if (!arg.isEmpty()) raise(kErrTypeMismatch);
    }
    ~InvokeArg() {
        if (!p) return;
        try {
            a = Variant(*p);
        } catch (...) {
        }
        delete p;
    }
    Array** get() { return &p; }
};

// Function addresses (callbacks) cannot come from a Variant.
template <class T>
    requires(std::is_pointer_v<T> && std::is_function_v<std::remove_pointer_t<T>>)
struct InvokeArg<T> : NoCopy {
    explicit InvokeArg(Variant& arg) {
        if (!arg.isEmpty()) raise(kErrTypeMismatch);
    }
    T get() { return nullptr; }
};

// One C argument of a raw call: a null address or a raw Variant where the C type can carry
// it, else the argument made from its Variant as above.
template <class T>
struct RawInvokeArg : NoCopy {
    InvokeArg<T> made;
    explicit RawInvokeArg(RawArgument& arg) : made(arg.value) {}
    T get() { return made.get(); }
};

template <class T>
    requires std::is_arithmetic_v<T>
struct RawInvokeArg<T*> : NoCopy {
    InvokeArg<T*> made;
    bool null;
    explicit RawInvokeArg(RawArgument& arg) : made(arg.value), null(arg.form == RawArgument::Form::NullAddress) {}
    T* get() { return null ? nullptr : made.get(); }
};

// A Variant by reference or (64-bit) by value: null, the raw struct, or made from a Variant.
template <class P>
struct RawVariantArg : NoCopy {
    RawArgument& a;
    VariantAbi v;
    explicit RawVariantArg(RawArgument& arg) : a(arg) {
        if (arg.form == RawArgument::Form::RawVariant) v = arg.raw;
        else toAbi(arg.form == RawArgument::Form::Value ? arg.value : Variant(), v);
    }
    ~RawVariantArg() { abiClear(v); }
    P get() { return a.form == RawArgument::Form::NullAddress ? nullptr : &v; }
};
template <>
struct RawInvokeArg<VariantAbi*> : RawVariantArg<VariantAbi*> {
    using RawVariantArg::RawVariantArg;
};
template <>
struct RawInvokeArg<const VariantAbi*> : RawVariantArg<const VariantAbi*> {
    using RawVariantArg::RawVariantArg;
};

// A Variant by value on the 32-bit stack: no address to make null; a raw struct is passed.
template <>
struct RawInvokeArg<VariantAbi> : NoCopy {
    VariantAbi v;
    explicit RawInvokeArg(RawArgument& arg) {
        if (arg.form == RawArgument::Form::RawVariant) v = arg.raw;
        else toAbi(arg.form == RawArgument::Form::Value ? arg.value : Variant(), v);
    }
    ~RawInvokeArg() { abiClear(v); }
    VariantAbi get() { return v; }
};

template <class Q>
    requires(std::is_same_v<Q, Object**> || std::is_same_v<Q, Array**>)
struct RawInvokeArg<Q> : NoCopy {
    InvokeArg<Q> made;
    bool null;
    explicit RawInvokeArg(RawArgument& arg)
        : made(arg.form == RawArgument::Form::Value ? arg.value : arg.value = Variant()),
          null(arg.form == RawArgument::Form::NullAddress) {}
    Q get() { return null ? nullptr : made.get(); }
};

template <class CRET>
Variant resultVariant(CRET r) {
    if constexpr (std::is_same_v<CRET, VbBool>) return Variant(r != 0);
    else if constexpr (std::is_same_v<CRET, double>) return Variant::handedIn(r);
    else return Variant(r);
}

// Calls a C function of type CRET(T...) at `symbol` with the arguments converted.
template <class CRET, class... T>
Variant invokeScalar(void* symbol, std::vector<Variant>& args) {
    if (args.size() != sizeof...(T)) raise(kErrInvalidCall, "wrong number of arguments");
    return [&]<std::size_t... I>(std::index_sequence<I...>) {
        [[maybe_unused]] std::tuple<InvokeArg<T>...> holders(args[I]...);  // made in place: they own payloads
        auto fn = reinterpret_cast<CRET(HXK_STDCALL*)(T...)>(symbol);
        if constexpr (std::is_void_v<CRET>) {
            fn(std::get<I>(holders).get()...);
            return Variant();
        } else {
            return resultVariant<CRET>(fn(std::get<I>(holders).get()...));
        }
    }(std::index_sequence_for<T...>{});
}

// The same for an export whose result is a Variant through the hidden result pointer.
template <class... T>
Variant invokeVariant(void* symbol, std::vector<Variant>& args) {
    if (args.size() != sizeof...(T)) raise(kErrInvalidCall, "wrong number of arguments");
    return [&]<std::size_t... I>(std::index_sequence<I...>) {
        [[maybe_unused]] std::tuple<InvokeArg<T>...> holders(args[I]...);  // made in place: they own payloads
        auto fn = reinterpret_cast<VariantAbi*(HXK_STDCALL*)(VariantAbi*, T...)>(symbol);
        VariantAbi result = emptyAbi();
        fn(&result, std::get<I>(holders).get()...);
        Variant value = fromAbi(result);
        abiClear(result);
        return value;
    }(std::index_sequence_for<T...>{});
}

template <class CRET, class... T>
void invokeRawScalar(void* symbol, std::vector<RawArgument>& args, bool) {
    if (args.size() != sizeof...(T)) raise(kErrInvalidCall, "wrong number of arguments");
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        [[maybe_unused]] std::tuple<RawInvokeArg<T>...> holders(args[I]...);
        auto fn = reinterpret_cast<CRET(HXK_STDCALL*)(T...)>(symbol);
        fn(std::get<I>(holders).get()...);
    }(std::index_sequence_for<T...>{});
}

template <class... T>
void invokeRawVariant(void* symbol, std::vector<RawArgument>& args, bool nullResult) {
    if (args.size() != sizeof...(T)) raise(kErrInvalidCall, "wrong number of arguments");
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        [[maybe_unused]] std::tuple<RawInvokeArg<T>...> holders(args[I]...);
        auto fn = reinterpret_cast<VariantAbi*(HXK_STDCALL*)(VariantAbi*, T...)>(symbol);
        VariantAbi result = emptyAbi();
        fn(nullResult ? nullptr : &result, std::get<I>(holders).get()...);
        abiClear(result);
    }(std::index_sequence_for<T...>{});
}

}  // namespace detail
}  // namespace hxk::abi
