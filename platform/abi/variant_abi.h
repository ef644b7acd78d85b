// The Variant as it lies at the C boundary of every export: a plain struct of the OLE
// layout sizes (16 bytes in the 32-bit build, 24 in the 64-bit one), our own definition.
//
// Ownership: a VariantAbi owns its payload. A text is a heap `std::string`, an array a
// heap `Array`, an object one reference of its `Object`. Whoever holds a VariantAbi clears
// it with `abiClear`; `toAbi` writes into a cleared one. Both the library and the host
// link these functions, so either side may free what the other made.
#pragma once

#include <cstdint>

#include "platform/value/variant.h"

#if HXK_BITS == 32
#define HXK_STDCALL __attribute__((stdcall))
#else
#define HXK_STDCALL
#endif

namespace hxk::abi {

struct VariantAbi {
    std::uint16_t vt;  // VarType
    std::uint16_t reserved1;
    std::uint16_t reserved2;
    std::uint16_t reserved3;
    union {
        std::int16_t integer;
        std::int32_t whole;
        double real;      // Double and Date
        std::int16_t boolean;  // -1 or 0
        std::int32_t scode;    // Error
        void* pointer;         // String: std::string*; Object: Object*; Array: Array*
        struct {
            void* first;
            void* second;
        } record;  // gives the struct its full OLE size
    };
};
static_assert(sizeof(VariantAbi) == (HXK_BITS == 32 ? 16 : 24), "OLE Variant size");

inline VariantAbi emptyAbi() {
    VariantAbi v{};
    v.vt = static_cast<std::uint16_t>(VarType::Empty);
    return v;
}

// A Variant argument by value: on the stack in the 32-bit build, by address in the
// 64-bit build. The caller keeps ownership. A null address (a caller that passes no
// Variant at all) reads as Empty, never as memory at address 0.
#if HXK_BITS == 32
using VariantByVal = VariantAbi;
inline const VariantAbi& byValRef(const VariantByVal& v) { return v; }
#else
using VariantByVal = const VariantAbi*;
inline const VariantAbi& byValRef(VariantByVal v) {
    static const VariantAbi empty = emptyAbi();
    return v ? *v : empty;
}
#endif

// A host object at the boundary (a document, the workbook, a class instance's object).
using ObjectAbi = Object*;

// An array variable passed by reference (a path table): the address of the caller's
// pointer to a heap `Array` that the caller owns. A null pointer is a dynamic array never
// dimensioned; a body that dimensions it stores a new heap Array there, which then is the
// caller's to delete. 4 bytes on the 32-bit stack, as every by-reference argument.
using ArrayByRef = Array**;

Variant fromAbi(const VariantAbi& v);
void toAbi(const Variant& value, VariantAbi& out);  // out must be cleared
void abiClear(VariantAbi& v) noexcept;

}  // namespace hxk::abi
