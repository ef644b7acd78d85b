// Turning an export's C arguments into its body's C++ parameters.
//
// Each C argument gets a holder, made once per call before the first attempt, so that
// "run again" sees by-reference arguments as the failed attempt left them. A Variant by
// reference is copied in and written back when the call ends, error or not.
#pragma once

#include <cstdint>
#include <type_traits>

#include "platform/abi/variant_abi.h"
#include "platform/value/array.h"
#include "platform/value/convert.h"

namespace hxk::abi {

// A library class instance behind the object that a class-member export receives.
class ClassInstanceBase : public Object {};

template <class T>
class ClassInstance : public ClassInstanceBase {
public:
    T value;
};

// The host's object of one of the library's classes (created through callback 5): it
// carries the instance record that the class's construct entry made, until its release
// entry drops it.
class InstanceHolder : public Object {
public:
    virtual Object* instanceRecord() = 0;
    virtual void setInstanceRecord(Object* record) = 0;  // takes a reference; null drops it
};

// The instance of class T that an exported member receives: the record itself, or the
// record of the host's object. Raises object not set when there is none.
template <class T>
T& instanceOf(Object* p) {
    if (auto* direct = dynamic_cast<ClassInstance<T>*>(p)) return direct->value;
    if (auto* holder = dynamic_cast<InstanceHolder*>(p))
        if (auto* record = dynamic_cast<ClassInstance<T>*>(holder->instanceRecord()))
            return record->value;
    raise(kErrObjectNotSet);
}

// The construct and release entries of class T (no frame; never throw).
template <class T>
void constructInstance(Object* object) noexcept {
    auto* holder = dynamic_cast<InstanceHolder*>(object);
    if (!holder) return;
    try {
        holder->setInstanceRecord(new ClassInstance<T>());
    } catch (...) {
    }
}

template <class T>
void releaseInstance(Object* object) noexcept {
    // The record goes with the holder's reference; a member still holding it keeps it.
    if (auto* holder = dynamic_cast<InstanceHolder*>(object)) holder->setInstanceRecord(nullptr);
}

template <class T>
struct Holder;

// Doubles, integers and Booleans by reference: the body works on the caller's storage.
template <class T>
    requires std::is_arithmetic_v<T>
struct Holder<T*> {
    T* p;
    explicit Holder(T* ptr) : p(ptr) {}
    template <class P>
    decltype(auto) as() {
        if (!p) raise(kErrObjectNotSet);
        if constexpr (std::is_same_v<P, T&> || std::is_same_v<P, const T&>) return (*p);
        else return static_cast<std::remove_cvref_t<P>>(*p);
    }
};

// Doubles and integers by value.
template <class T>
    requires std::is_arithmetic_v<T>
struct Holder<T> {
    T v;
    explicit Holder(T value) : v(value) {}
    template <class P>
    std::remove_cvref_t<P> as() {
        return static_cast<std::remove_cvref_t<P>>(v);
    }
};

// Variant by reference: copied in, written back when the call ends.
template <>
struct Holder<VariantAbi*> {
    VariantAbi* p;
    Variant value;
    bool loaded = false;
    explicit Holder(VariantAbi* ptr) : p(ptr) {}
    ~Holder() {
        if (!loaded || !p) return;
        try {
            VariantAbi out;
            toAbi(value, out);
            abiClear(*p);
            *p = out;
        } catch (...) {
            // Out of memory while writing back: the caller keeps its old value.
        }
    }
    template <class P>
    Variant& as() {
        if (!p) raise(kErrObjectNotSet);
        if (!loaded) {
            value = fromAbi(*p);
            loaded = true;
        }
        return value;
    }
};

#if HXK_BITS == 64
// Variant by value, passed by address in the 64-bit build.
template <>
struct Holder<const VariantAbi*> {
    const VariantAbi* p;
    explicit Holder(const VariantAbi* ptr) : p(ptr) {}
    template <class P>
    Variant as() {
        return fromAbi(byValRef(p));
    }
};
#else
// Variant by value, on the stack in the 32-bit build.
template <>
struct Holder<VariantAbi> {
    const VariantAbi& v;
    explicit Holder(const VariantAbi& value) : v(value) {}
    template <class P>
    Variant as() {
        return fromAbi(v);
    }
};
#endif

// An object: a host object, or the instance record of one of the library's classes.
template <>
struct Holder<Object*> {
    Object* p;
    explicit Holder(Object* ptr) : p(ptr) {}
    template <class P>
    decltype(auto) as() {
        using T = std::remove_cvref_t<P>;
        if constexpr (std::is_pointer_v<T>) {
            if constexpr (std::is_same_v<T, Object*>) {
                return p;
            } else {
                auto* o = dynamic_cast<T>(p);
                if (p && !o) raise(kErrTypeMismatch);
                return o;
            }
        } else if constexpr (std::is_same_v<T, ObjectRef>) {
            return ObjectRef(p);
        } else {
            return instanceOf<T>(p);
        }
    }
};

// An object by reference: the body sees the object the caller's variable holds.
template <>
struct Holder<Object**> {
    Object** p;
    Holder<Object*> inner;
    explicit Holder(Object** ptr) : p(ptr), inner(ptr ? *ptr : nullptr) {}
    template <class P>
    decltype(auto) as() {
        if (!p) raise(kErrObjectNotSet);
        return inner.template as<P>();
    }
};

// An array by reference: the body works on the caller's array in place.
template <>
struct Holder<Array**> {
    Array** p;
    explicit Holder(Array** ptr) : p(ptr) {}
    template <class P>
    Array& as() {
        if (!p) raise(kErrObjectNotSet);
        if (!*p) *p = new Array(Array::dynamic(VarType::Variant));
        return **p;
    }
};

// Calls a body with its parameters taken from the holders.
template <class R, class... P, class... H>
R callBody(R (*body)(P...), H&... holders) {
    return body(holders.template as<P>()...);
}

// A member of a library class: the first holder is the object.
template <class R, class C, class... P, class H0, class... H>
R callBody(R (C::*body)(P...), H0& object, H&... holders) {
    C& self = object.template as<C&>();
    return (self.*body)(holders.template as<P>()...);
}

template <class R, class C, class... P, class H0, class... H>
R callBody(R (C::*body)(P...) const, H0& object, H&... holders) {
    C& self = object.template as<C&>();
    return (self.*body)(holders.template as<P>()...);
}

}  // namespace hxk::abi
