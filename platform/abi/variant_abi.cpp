// Marshalling Variants across the C boundary.
#include "platform/abi/variant_abi.h"

#include <string>

namespace hxk::abi {

Variant fromAbi(const VariantAbi& v) {
    auto type = static_cast<VarType>(v.vt);
    if (v.vt & static_cast<std::uint16_t>(VarType::Array))
        return v.pointer ? Variant(*static_cast<const Array*>(v.pointer)) : Variant();
    switch (type) {
        case VarType::Empty: return Variant();
        case VarType::Null: return Variant::null();
        case VarType::Integer: return Variant(v.integer);
        case VarType::Long: return Variant(v.whole);
        case VarType::Double: return Variant::handedIn(v.real);
        case VarType::Date: return Variant::date(v.real);
        case VarType::Boolean: return Variant(v.boolean != 0);
        case VarType::Error: return Variant::error(v.scode);
        case VarType::String:
            return v.pointer ? Variant(*static_cast<const std::string*>(v.pointer)) : Variant(std::string());
        case VarType::Object: return Variant(ObjectRef(static_cast<Object*>(v.pointer)));
        default: raise(kErrTypeMismatch);
    }
}

void toAbi(const Variant& value, VariantAbi& out) {
    out = emptyAbi();
    out.vt = static_cast<std::uint16_t>(value.type());
    switch (value.kind()) {
        case VarType::Empty: case VarType::Null: break;
        case VarType::Integer: out.integer = value.integerValue(); break;
        case VarType::Long: out.whole = value.longValue(); break;
        case VarType::Double: out.real = value.doubleValue(); break;
        case VarType::Date: out.real = value.dateValue(); break;
        case VarType::Boolean: out.boolean = value.booleanValue() ? kTrue : kFalse; break;
        case VarType::Error: out.scode = value.errorCode(); break;
        case VarType::String: out.pointer = new std::string(value.stringValue()); break;
        case VarType::Object: {
            Object* o = value.objectValue().get();
            if (o) o->addRef();
            out.pointer = o;
            break;
        }
        default: out.pointer = new Array(value.arrayValue()); break;
    }
}

void abiClear(VariantAbi& v) noexcept {
    if (v.vt & static_cast<std::uint16_t>(VarType::Array)) {
        delete static_cast<Array*>(v.pointer);
    } else if (v.vt == static_cast<std::uint16_t>(VarType::String)) {
        delete static_cast<std::string*>(v.pointer);
    } else if (v.vt == static_cast<std::uint16_t>(VarType::Object)) {
        if (v.pointer) static_cast<Object*>(v.pointer)->release();
    }
    v = emptyAbi();
}

}  // namespace hxk::abi
