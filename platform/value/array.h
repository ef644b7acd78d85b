// Arrays of the macro language: one to several dimensions, each with its own lower and
// upper bound, elements of one type (Integer, Double, String or Variant).
//
// Elements are stored with the first index varying fastest, as the language stores them,
// so enumeration (For Each) visits (1,1), (2,1), ... (n,1), (1,2), ...
// An array is fixed (its bounds were declared and never change; Erase empties its
// elements but keeps its bounds) or dynamic (created empty, resized with ReDim; Erase
// removes every element). Copying an Array copies its elements, as assignment does.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "platform/value/variant.h"

namespace hxk {

struct Bounds {
    std::int32_t lower;
    std::int32_t upper;
    std::int32_t count() const { return upper - lower + 1; }
};

class Array {
public:
    // A fixed array with the given bounds, every element the empty value of its type.
    static Array fixed(VarType elementType, std::vector<Bounds> bounds);
    // An empty dynamic array (no elements, no dimensions).
    static Array dynamic(VarType elementType);
    // A dynamic array with the given bounds (ReDim of a new array).
    static Array dynamic(VarType elementType, std::vector<Bounds> bounds);
    // The empty list that Split of an empty text gives: one dimension 0 To -1, no
    // elements; LBound 0, UBound -1, and ReDim Preserve can grow it.
    static Array emptyList(VarType elementType);

    VarType elementType() const noexcept { return elementType_; }
    bool isFixed() const noexcept { return fixed_; }
    // Number of dimensions; 0 for an empty dynamic array.
    int dimensions() const noexcept { return static_cast<int>(bounds_.size()); }
    std::size_t size() const noexcept { return elements_.size(); }
    // LBound / UBound of a dimension counted from 1; raises subscript out of range for a
    // dimension that is not there (also on an empty dynamic array).
    std::int32_t lbound(int dimension = 1) const;
    std::int32_t ubound(int dimension = 1) const;
    const std::vector<Bounds>& bounds() const noexcept { return bounds_; }

    // Element by its indices (as many as dimensions); raises subscript out of range.
    const Variant& get(std::initializer_list<std::int32_t> index) const;
    const Variant& operator()(std::int32_t i) const { return get({i}); }
    const Variant& operator()(std::int32_t i, std::int32_t j) const { return get({i, j}); }
    // Stores a value converted to the element type (a Variant array keeps it as it is).
    void set(std::initializer_list<std::int32_t> index, const Variant& value);
    // Writable element of a Variant array.
    Variant& ref(std::initializer_list<std::int32_t> index);

    // ReDim: new bounds; with preserve only the last dimension's upper bound may change
    // and the elements that still fit are kept. Raises on a fixed array.
    void redim(std::vector<Bounds> bounds, bool preserve);
    // Erase: a dynamic array loses all elements, a fixed one resets them.
    void erase();

    // The elements in storage order (For Each).
    const std::vector<Variant>& elements() const noexcept { return elements_; }

private:
    Array(VarType elementType, bool fixed) : elementType_(elementType), fixed_(fixed) {}
    std::size_t offset(std::initializer_list<std::int32_t> index) const;
    void allocate();

    VarType elementType_;
    bool fixed_;
    std::vector<Bounds> bounds_;
    std::vector<Variant> elements_;
};

// The value a fresh element of that type holds: 0, 0.0, "" or Empty.
Variant emptyValueOf(VarType elementType);

// Inline with the array complete: every export's result asks it.
inline VarType Variant::type() const noexcept {
    if (const auto* box = std::get_if<ArrayBox>(&v_))
        return static_cast<VarType>(0x2000 | static_cast<std::uint16_t>(box->array->elementType()));
    return kind();
}

}  // namespace hxk
