// Include this before a subsystem's export table (exports.inc) to define its exports.
//
// A row names the body, its frame kind, both builds' export names and the C types of its
// arguments as exported:
//   HXK_PROCEDURE(Guarded, hxk::shell::navShowMenu, x64name, _x86name, 0)
//   HXK_FUNCTION(Function, hxk::geometry::involuteCell, g2ayvxbe96c8, _s0pnv1ef, 4, double*)
// The 32-bit name is written without its at sign: `_s0pnv1ef, 4` is exported as
// `_s0pnv1ef@4` (the sources give it a `$` that the post-link step turns into `@`).
// C argument types: `double*`, `std::int16_t*`, `std::int32_t*` (by reference),
// `double`, `std::int32_t` (by value), `hxk::abi::VariantAbi*` (Variant by reference),
// `hxk::abi::VariantByVal` (Variant by value), `hxk::abi::ObjectAbi` (an object),
// `hxk::abi::ArrayByRef` (an array by reference).
// Row kinds and what the C function returns:
//   HXK_PROCEDURE          int32 0 (guarded frames: 0 also when not bound)
//   HXK_FUNCTION           a Variant, through the hidden result pointer
//   HXK_DOUBLE_FUNCTION    a Double
//   HXK_BOOLEAN_FUNCTION   a Boolean (-1 / 0)
//   HXK_SECOND_EXPORT      a body exported again with no frame: CRET is its C result
//   HXK_SECOND_FUNCTION    the same for a body whose result is a Variant
//   HXK_ENTRY              a C entry taking and returning the C types as they are
//   HXK_ENTRY_FUNCTION     a C entry whose result is a Variant (no frame)
#pragma once

#include "platform/abi/frames.h"
#include "platform/abi/marshal.h"
#include "platform/abi/pp.h"
#include "platform/abi/variant_abi.h"

#define HXK_EXPORT_VISIBLE __attribute__((visibility("default")))

#if HXK_BITS == 32
#define HXK_EXPORT_SYMBOL(X64, X86, N) __asm__(#X86 "$" #N)
#else
#define HXK_EXPORT_SYMBOL(X64, X86, N) __asm__(#X64)
#endif

#define HXK_EXPORT_IDENT(X64) HXK_PP_CAT(hxk_export_, X64)

// extern "C" declaration with the build's symbol, then the definition's head.
#define HXK_EXPORT_HEAD(CRET, X64, X86, N, ...)                                           \
    extern "C" HXK_EXPORT_VISIBLE CRET HXK_STDCALL HXK_EXPORT_IDENT(X64)(__VA_ARGS__)     \
        HXK_EXPORT_SYMBOL(X64, X86, N);                                                   \
    extern "C" CRET HXK_STDCALL HXK_EXPORT_IDENT(X64)(__VA_ARGS__)

#define HXK_PROCEDURE(FRAME, BODY, X64, X86, N, ...)                                      \
    HXK_EXPORT_HEAD(std::int32_t, X64, X86, N, HXK_PP_PARAMS(__VA_ARGS__)) {              \
        HXK_PP_HOLDERS(__VA_ARGS__)                                                        \
        return ::hxk::abi::runInFrame<std::int32_t>(::hxk::abi::FrameKind::FRAME, [&]() { \
            ::hxk::abi::callBody(&BODY __VA_OPT__(, ) HXK_PP_HOLDER_NAMES(__VA_ARGS__));    \
        });                                                                                \
    }

#define HXK_FUNCTION(FRAME, BODY, X64, X86, N, ...)                                       \
    HXK_EXPORT_HEAD(::hxk::abi::VariantAbi*, X64, X86, N,                                 \
                    ::hxk::abi::VariantAbi* result __VA_OPT__(, ) HXK_PP_PARAMS(__VA_ARGS__)) { \
        HXK_PP_HOLDERS(__VA_ARGS__)                                                        \
        ::hxk::Variant value = ::hxk::abi::runInFrame<::hxk::Variant>(                     \
            ::hxk::abi::FrameKind::FRAME, [&]() {                                          \
                return ::hxk::Variant(                                                     \
                    ::hxk::abi::callBody(&BODY __VA_OPT__(, ) HXK_PP_HOLDER_NAMES(__VA_ARGS__))); \
            });                                                                            \
        ::hxk::abi::detail::storeResult(result, value);                                    \
        return result;                                                                     \
    }

#define HXK_SCALAR_FUNCTION(CRET, FRAME, BODY, X64, X86, N, ...)                          \
    HXK_EXPORT_HEAD(CRET, X64, X86, N, HXK_PP_PARAMS(__VA_ARGS__)) {                      \
        HXK_PP_HOLDERS(__VA_ARGS__)                                                        \
        return ::hxk::abi::runInFrame<CRET>(::hxk::abi::FrameKind::FRAME, [&]() {         \
            return ::hxk::abi::detail::cResult<CRET>(                                      \
                ::hxk::abi::callBody(&BODY __VA_OPT__(, ) HXK_PP_HOLDER_NAMES(__VA_ARGS__))); \
        });                                                                                \
    }
#define HXK_DOUBLE_FUNCTION(FRAME, BODY, X64, X86, N, ...) \
    HXK_SCALAR_FUNCTION(double, FRAME, BODY, X64, X86, N __VA_OPT__(, ) __VA_ARGS__)
#define HXK_BOOLEAN_FUNCTION(FRAME, BODY, X64, X86, N, ...) \
    HXK_SCALAR_FUNCTION(::hxk::VbBool, FRAME, BODY, X64, X86, N __VA_OPT__(, ) __VA_ARGS__)

// No frame: a runtime error is handled here, as the runtime services handle an error
// that no frame catches, and the call answers its empty result. The end operation still
// ends the run: at once when no frame is running, else through the outermost frame.
#define HXK_SECOND_EXPORT(CRET, BODY, X64, X86, N, ...)                                   \
    HXK_EXPORT_HEAD(CRET, X64, X86, N, HXK_PP_PARAMS(__VA_ARGS__)) {                      \
        try {                                                                              \
            HXK_PP_HOLDERS(__VA_ARGS__)                                                    \
            return ::hxk::abi::detail::secondResult<CRET>([&]() {                          \
                return ::hxk::abi::callBody(&BODY __VA_OPT__(, ) HXK_PP_HOLDER_NAMES(__VA_ARGS__)); \
            });                                                                            \
        } catch (const ::hxk::EndProgram&) {                                               \
            ::hxk::abi::detail::endReachedWithoutFrame();                                  \
        } catch (...) {                                                                    \
        }                                                                                  \
        return ::hxk::abi::detail::secondResult<CRET>(nullptr);                            \
    }

#define HXK_ENTRY_FUNCTION(FN, X64, X86, N, ...) \
    HXK_SECOND_FUNCTION(FN, X64, X86, N __VA_OPT__(, ) __VA_ARGS__)

#define HXK_SECOND_FUNCTION(BODY, X64, X86, N, ...)                                       \
    HXK_EXPORT_HEAD(::hxk::abi::VariantAbi*, X64, X86, N,                                 \
                    ::hxk::abi::VariantAbi* result __VA_OPT__(, ) HXK_PP_PARAMS(__VA_ARGS__)) { \
        ::hxk::Variant value;                                                              \
        try {                                                                              \
            HXK_PP_HOLDERS(__VA_ARGS__)                                                    \
            value = ::hxk::Variant(                                                        \
                ::hxk::abi::callBody(&BODY __VA_OPT__(, ) HXK_PP_HOLDER_NAMES(__VA_ARGS__))); \
        } catch (const ::hxk::EndProgram&) {                                               \
            value.clear();                                                                 \
            ::hxk::abi::detail::endReachedWithoutFrame();                                  \
        } catch (...) {                                                                    \
            value.clear();                                                                 \
        }                                                                                  \
        ::hxk::abi::detail::storeResult(result, value);                                    \
        return result;                                                                     \
    }

// A C entry with no frame (start-up, registration, instance entries): FN takes the C
// arguments and must itself be noexcept.
#define HXK_ENTRY(CRET, FN, X64, X86, N, ...)                                             \
    static_assert(noexcept(FN(HXK_PP_DECLVALS(__VA_ARGS__))), #FN " must be noexcept");   \
    HXK_EXPORT_HEAD(CRET, X64, X86, N, HXK_PP_PARAMS(__VA_ARGS__)) {                      \
        return FN(HXK_PP_NAMES(__VA_ARGS__));                                              \
    }

#define HXK_PP_DECLVALS(...) HXK_PP_CAT(HXK_PP_DECLVALS_, HXK_PP_NARGS(__VA_ARGS__))(__VA_ARGS__)
#define HXK_PP_DECLVALS_0()
#define HXK_PP_DECLVALS_1(t1) std::declval<t1>()
#define HXK_PP_DECLVALS_2(t1, t2) std::declval<t1>(), std::declval<t2>()
#define HXK_PP_DECLVALS_3(t1, t2, t3) std::declval<t1>(), std::declval<t2>(), std::declval<t3>()

namespace hxk::abi::detail {

inline void storeResult(VariantAbi* result, const Variant& value) noexcept {
    if (!result) return;
    try {
        toAbi(value, *result);
    } catch (...) {
        *result = emptyAbi();
    }
}

// A body's result as the C result type: a C++ bool becomes the language's True (-1).
template <class CRET, class V>
CRET cResult(const V& v) {
    if constexpr (std::is_same_v<V, bool>) return static_cast<CRET>(v ? kTrue : kFalse);
    else return static_cast<CRET>(v);
}

// The result of a second export: the body's value, or the empty value of CRET.
template <class CRET, class F>
CRET secondResult(F&& f) {
    if constexpr (std::is_same_v<F, std::nullptr_t>) {
        if constexpr (!std::is_void_v<CRET>) return CRET{};
    } else if constexpr (std::is_void_v<CRET>) {
        f();
    } else {
        return cResult<CRET>(f());
    }
}

}  // namespace hxk::abi::detail
