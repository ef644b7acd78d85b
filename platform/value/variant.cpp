// Holding and inspecting values; the language's rules between kinds are elsewhere.
#include "platform/value/variant.h"

#include <cstdio>

namespace hxk {

// Copies a value, reads it out as one exact kind, compares two values and prints one. An array
// sits behind a unique_ptr, so copying a Variant that holds one has to build a new Array. The
// const readers share one checked lookup that raises type mismatch, and sameValue and describe
// branch on kind() first, so the reader they then call fits the kind held.
Variant::Variant(Array a) : v_(ArrayBox{std::make_unique<Array>(std::move(a))}) {}

Variant::Variant(const Variant& o) { *this = o; }

Variant& Variant::operator=(const Variant& o) {
    if (this == &o) return *this;
    if (const auto* box = std::get_if<ArrayBox>(&o.v_)) {
        // The new Array is complete before v_ gives up its old content, so a failed allocation
        // leaves this value unchanged.
        v_ = ArrayBox{std::make_unique<Array>(*box->array)};
    } else {
        std::visit(
            [this](const auto& value) {
                using T = std::decay_t<decltype(value)>;
                // visit compiles this lambda for every alternative, and ArrayBox cannot be copied
                // because of its unique_ptr; without this test the assignment would not compile.
                if constexpr (!std::is_same_v<T, ArrayBox>) v_ = value;
            },
            o.v_);
    }
    return *this;
}

bool Variant::isNumber() const noexcept {
    switch (kind()) {
        case VarType::Integer: case VarType::Long: case VarType::Double:
        case VarType::Date: case VarType::Boolean:
            return true;
        default:
            return false;
    }
}

namespace {
// The match is exact: a Long 5 read as std::int16_t raises instead of being narrowed. The result
// refers into the variant and lasts only until that value is changed or destroyed.
template <class T, class V>
const T& exactly(const V& v) {
    if (const T* p = std::get_if<T>(&v)) return *p;
    raise(kErrTypeMismatch);
}
}  // namespace

std::int16_t Variant::integerValue() const { return exactly<std::int16_t>(v_); }
std::int32_t Variant::longValue() const { return exactly<std::int32_t>(v_); }
double Variant::doubleValue() const { return exactly<double>(v_); }
bool Variant::booleanValue() const { return exactly<Bool>(v_).value; }
double Variant::dateValue() const { return exactly<Date>(v_).serial; }
const std::string& Variant::stringValue() const { return exactly<std::string>(v_); }
const ObjectRef& Variant::objectValue() const { return exactly<ObjectRef>(v_); }
std::int32_t Variant::errorCode() const { return exactly<Error>(v_).code; }
const Array& Variant::arrayValue() const { return *exactly<ArrayBox>(v_).array; }
Array& Variant::arrayValue() {
    if (auto* box = std::get_if<ArrayBox>(&v_)) return *box->array;
    raise(kErrTypeMismatch);
}

bool sameValue(const Variant& a, const Variant& b) {
    // Integer 1 and Long 1 already differ here, and so do arrays of different element types, since
    // type() carries the element type.
    if (a.type() != b.type()) return false;
    switch (a.kind()) {
        case VarType::Empty: case VarType::Null: return true;
        case VarType::Integer: return a.integerValue() == b.integerValue();
        case VarType::Long: return a.longValue() == b.longValue();
        case VarType::Double: return a.doubleValue() == b.doubleValue();
        case VarType::Boolean: return a.booleanValue() == b.booleanValue();
        case VarType::Date: return a.dateValue() == b.dateValue();
        case VarType::String: return a.stringValue() == b.stringValue();
        case VarType::Object: return a.objectValue() == b.objectValue();
        case VarType::Error: return a.errorCode() == b.errorCode();
        default: {
            const Array& x = a.arrayValue();
            const Array& y = b.arrayValue();
            if (x.dimensions() != y.dimensions() || x.size() != y.size()) return false;
            // Equal sizes are not enough: 0 To 2 and 1 To 3 both have three elements. Dimensions
            // count from 1.
            for (int d = 1; d <= x.dimensions(); ++d)
                if (x.lbound(d) != y.lbound(d) || x.ubound(d) != y.ubound(d)) return false;
            // The size check above keeps i inside y as well; an element that is itself an array
            // recurses.
            for (std::size_t i = 0; i < x.size(); ++i)
                if (!sameValue(x.elements()[i], y.elements()[i])) return false;
            return true;
        }
    }
}

std::string describe(const Variant& v) {
    char buf[64];
    switch (v.kind()) {
        case VarType::Empty: return "Empty";
        case VarType::Null: return "Null";
        case VarType::Integer: return "Integer " + std::to_string(v.integerValue());
        case VarType::Long: return "Long " + std::to_string(v.longValue());
        // 17 significant digits tell any two doubles apart, so 0.1 prints as Double
        // 0.10000000000000001.
        case VarType::Double: std::snprintf(buf, sizeof buf, "Double %.17g", v.doubleValue()); return buf;
        case VarType::Date: std::snprintf(buf, sizeof buf, "Date %.17g", v.dateValue()); return buf;
        case VarType::Boolean: return v.booleanValue() ? "Boolean True" : "Boolean False";
        case VarType::String: return "String \"" + v.stringValue() + "\"";
        case VarType::Object: return v.objectValue() ? "Object" : "Nothing";
        case VarType::Error: return "Error " + std::to_string(v.errorCode());
        default: {
            std::string s = "Array(";
            const Array& a = v.arrayValue();
            for (int d = 1; d <= a.dimensions(); ++d)
                s += (d > 1 ? ", " : "") + std::to_string(a.lbound(d)) + " To " + std::to_string(a.ubound(d));
            return s + ")";
        }
    }
}

}  // namespace hxk
