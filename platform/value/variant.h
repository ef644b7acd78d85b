// Variant: the one value type of the macro language, as every procedure, cell and host
// call sees it.
//
// Kinds and their tags (the OLE Automation numbers, which `VarType` answers):
//   Empty 0, Null 1, Integer 2 (16-bit), Long 3 (32-bit), Double 5, Date 7 (a Double of
//   days from 1899-12-30), String 8 (UTF-8 inside; lengths count characters), Object 9,
//   Error 10 (2015 shows as #VALUE!), Boolean 11 (True is -1), Array 0x2000 + element type.
// The conversions and arithmetic between kinds are in convert.h and arith.h; this file
// only holds and inspects values.
#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/value/errors.h"
#include "platform/value/object.h"

namespace hxk {

enum class VarType : std::uint16_t {
    Empty = 0,
    Null = 1,
    Integer = 2,
    Long = 3,
    Double = 5,
    Date = 7,
    String = 8,
    Object = 9,
    Error = 10,
    Boolean = 11,
    Variant = 12,  // only as an array's element type
    Array = 0x2000,
};

// The macro language's Boolean: True is -1, False 0.
using VbBool = std::int16_t;
constexpr VbBool kTrue = -1;
constexpr VbBool kFalse = 0;

// The error value shown as #VALUE!.
constexpr std::int32_t kErrorValue = 2015;
// The error value shown as #N/A.
constexpr std::int32_t kErrorNA = 2042;

class Array;

class Variant {
public:
    Variant() = default;                                   // Empty
    Variant(std::int16_t v) : v_(v) {}                     // Integer
    Variant(std::int32_t v) : v_(v) {}                     // Long
    // Double. The language holds no infinity and no NaN: its arithmetic raises overflow
    // where a result leaves the Double range, and a NaN only comes of an infinity on the
    // way. So a computed Double that is not finite raises overflow (6) here, where it
    // becomes a value of the system (a Variant, an array element, a cell), before any
    // table built from it is written anywhere.
    Variant(double v) : v_(checkedDouble(v)) {}
    Variant(bool v) : v_(Bool{v}) {}                       // Boolean
    Variant(std::string v) : v_(std::move(v)) {}           // String
    Variant(const char* v) : v_(std::string(v)) {}         // String
    Variant(ObjectRef v) : v_(std::move(v)) {}             // Object (Nothing when null)
    Variant(Object* v) : v_(ObjectRef(v)) {}               // Object
    Variant(Array a);                                      // Array

    static Variant null() { Variant v; v.v_ = NullTag{}; return v; }
    static Variant date(double serial) { Variant v; v.v_ = Date{serial}; return v; }
    static Variant error(std::int32_t code) { Variant v; v.v_ = Error{code}; return v; }
    // A Double exactly as a host hands it in across the boundary, infinities and NaN
    // included: what the host holds is the host's; only what the system computes is
    // checked.
    static Variant handedIn(double d) { Variant v; v.v_ = d; return v; }

    Variant(const Variant& o);
    Variant(Variant&&) noexcept = default;
    Variant& operator=(const Variant& o);
    Variant& operator=(Variant&&) noexcept = default;
    ~Variant();

    // The tag; for an array, Array + element type.
    VarType type() const noexcept;
    // The tag without the array bit's element type: Array for every array.
    VarType kind() const noexcept;

    bool isEmpty() const noexcept { return v_.index() == 0; }
    bool isNull() const noexcept { return std::holds_alternative<NullTag>(v_); }
    bool isNumber() const noexcept;  // Integer, Long, Double, Date or Boolean
    bool isString() const noexcept { return std::holds_alternative<std::string>(v_); }
    bool isObject() const noexcept { return std::holds_alternative<ObjectRef>(v_); }
    bool isError() const noexcept { return std::holds_alternative<Error>(v_); }
    bool isArray() const noexcept { return std::holds_alternative<ArrayBox>(v_); }
    bool isBoolean() const noexcept { return std::holds_alternative<Bool>(v_); }
    bool isDate() const noexcept { return std::holds_alternative<Date>(v_); }

    // Raw access to a value of exactly that kind; any other kind raises type mismatch.
    // Use convert.h for the language's conversions.
    std::int16_t integerValue() const;
    std::int32_t longValue() const;
    double doubleValue() const;
    bool booleanValue() const;
    double dateValue() const;
    const std::string& stringValue() const;
    const ObjectRef& objectValue() const;
    std::int32_t errorCode() const;
    const Array& arrayValue() const;
    Array& arrayValue();

    // Empties the value (the macro language's clearing of a Variant).
    void clear() noexcept { v_ = std::monostate{}; }

    // Exact identity of kind and content (arrays element by element); not the language's
    // comparison, which is in arith.h.
    friend bool sameValue(const Variant& a, const Variant& b);

private:
    static double checkedDouble(double v) {
        if (!std::isfinite(v)) [[unlikely]] raise(kErrOverflow);
        return v;
    }

    struct NullTag {};
    struct Bool { bool value; };
    struct Date { double serial; };
    struct Error { std::int32_t code; };
    struct ArrayBox { std::unique_ptr<Array> array; };

    std::variant<std::monostate, NullTag, std::int16_t, std::int32_t, double, Bool, Date,
                 std::string, ObjectRef, Error, ArrayBox>
        v_;
};

// A short readable form for test messages and debug lines ("Double 1.5", "Error 2015").
std::string describe(const Variant& v);

}  // namespace hxk

#include "platform/value/array.h"

namespace hxk {

// Inline: every export's result passes through these (the array's type is complete here).
inline Variant::~Variant() = default;

inline VarType Variant::kind() const noexcept {
    switch (v_.index()) {
        case 0: return VarType::Empty;
        case 1: return VarType::Null;
        case 2: return VarType::Integer;
        case 3: return VarType::Long;
        case 4: return VarType::Double;
        case 5: return VarType::Boolean;
        case 6: return VarType::Date;
        case 7: return VarType::String;
        case 8: return VarType::Object;
        case 9: return VarType::Error;
        default: return VarType::Array;
    }
}

}  // namespace hxk
