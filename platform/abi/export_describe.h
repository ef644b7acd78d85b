// Include this before the export tables to list them as ExportDescriptor rows (the
// definitions of export_define.h, read as data). Used only by export_invoke.cpp.
#pragma once

#include "platform/abi/export_invoke.h"
#include "platform/abi/host_callbacks.h"
#include "platform/abi/pp.h"

// Expands to one braced initializer with a trailing comma, so a table of rows can stand inside an
// array's braces. The values must follow the field order of ExportDescriptor; RAW is passed before
// the argument types but placed last. Adjacent literals join, so _s0pnv1ef with 4 gives
// "_s0pnv1ef@4". The leading 0 keeps the byte sum valid for a row without arguments. N is the
// declared size and the sum the one computed from the types, so the two can be compared.
#define HXK_DESCRIBE_ROW(KIND, BODY, X64, X86, N, INVOKER, RAW, ...)                       \
    {#BODY, KIND, #X64, #X86 "@" #N, N,                                                    \
     (0 __VA_OPT__(+ HXK_PP_STACK_BYTES(__VA_ARGS__))), HXK_PP_NARGS(__VA_ARGS__), INVOKER, #__VA_ARGS__, RAW},

// Pastes the argument count onto HXK_PP_SB_ to pick the matching macro. There is none for zero,
// which is why the row calls this only inside __VA_OPT__.
#define HXK_PP_STACK_BYTES(...) HXK_PP_CAT(HXK_PP_SB_, HXK_PP_NARGS(__VA_ARGS__))(__VA_ARGS__)
#define HXK_PP_SB(t) ::hxk::abi::detail::stackBytes<t>()
#define HXK_PP_SB_1(t1) HXK_PP_SB(t1)
#define HXK_PP_SB_2(t1, t2) HXK_PP_SB(t1) + HXK_PP_SB(t2)
// Each size builds on the one before under a different name, because the preprocessor does not
// expand a macro inside itself. Three arguments become the sum of three stackBytes terms.
#define HXK_PP_SB_3(t1, t2, t3) HXK_PP_SB_2(t1, t2) + HXK_PP_SB(t3)
#define HXK_PP_SB_4(t1, t2, t3, t4) HXK_PP_SB_3(t1, t2, t3) + HXK_PP_SB(t4)
#define HXK_PP_SB_5(t1, t2, t3, t4, t5) HXK_PP_SB_4(t1, t2, t3, t4) + HXK_PP_SB(t5)
#define HXK_PP_SB_6(t1, t2, t3, t4, t5, t6) HXK_PP_SB_5(t1, t2, t3, t4, t5) + HXK_PP_SB(t6)
#define HXK_PP_SB_7(t1, t2, t3, t4, t5, t6, t7) HXK_PP_SB_6(t1, t2, t3, t4, t5, t6) + HXK_PP_SB(t7)
#define HXK_PP_SB_8(t1, t2, t3, t4, t5, t6, t7, t8) HXK_PP_SB_7(t1, t2, t3, t4, t5, t6, t7) + HXK_PP_SB(t8)
#define HXK_PP_SB_9(t1, t2, t3, t4, t5, t6, t7, t8, t9) HXK_PP_SB_8(t1, t2, t3, t4, t5, t6, t7, t8) + HXK_PP_SB(t9)
#define HXK_PP_SB_10(t1, t2, t3, t4, t5, t6, t7, t8, t9, t10) HXK_PP_SB_9(t1, t2, t3, t4, t5, t6, t7, t8, t9) + HXK_PP_SB(t10)
#define HXK_PP_SB_11(t1, t2, t3, t4, t5, t6, t7, t8, t9, t10, t11) HXK_PP_SB_10(t1, t2, t3, t4, t5, t6, t7, t8, t9, t10) + HXK_PP_SB(t11)
// Twelve arguments is the limit here; a longer row needs a further macro in this chain.
#define HXK_PP_SB_12(t1, t2, t3, t4, t5, t6, t7, t8, t9, t10, t11, t12) HXK_PP_SB_11(t1, t2, t3, t4, t5, t6, t7, t8, t9, t10, t11) + HXK_PP_SB(t12)

// The row names match those of export_define.h with other bodies, so one source file cannot take
// both headers without undefining them in between. The parentheses around each invoker keep the
// commas of its template list from splitting the macro argument.
#define HXK_PROCEDURE(FRAME, BODY, X64, X86, N, ...) \
    HXK_DESCRIBE_ROW(#FRAME, BODY, X64, X86, N,      \
                     (&::hxk::abi::detail::invokeScalar<std::int32_t __VA_OPT__(, ) __VA_ARGS__>), \
                     (&::hxk::abi::detail::invokeRawScalar<std::int32_t __VA_OPT__(, ) __VA_ARGS__>) __VA_OPT__(, ) __VA_ARGS__)
// The invokers take just the argument types, as the result is always a Variant. The hidden result
// pointer is not in the list, so the byte sum leaves it out.
#define HXK_FUNCTION(FRAME, BODY, X64, X86, N, ...) \
    HXK_DESCRIBE_ROW(#FRAME, BODY, X64, X86, N,     \
                     (&::hxk::abi::detail::invokeVariant<__VA_ARGS__>), \
                     (&::hxk::abi::detail::invokeRawVariant<__VA_ARGS__>) __VA_OPT__(, ) __VA_ARGS__)
// The result type has to match the exported function's, since a calling convention may return a
// double differently from an integer.
#define HXK_DOUBLE_FUNCTION(FRAME, BODY, X64, X86, N, ...) \
    HXK_DESCRIBE_ROW(#FRAME, BODY, X64, X86, N,            \
                     (&::hxk::abi::detail::invokeScalar<double __VA_OPT__(, ) __VA_ARGS__>), \
                     (&::hxk::abi::detail::invokeRawScalar<double __VA_OPT__(, ) __VA_ARGS__>) __VA_OPT__(, ) __VA_ARGS__)
#define HXK_BOOLEAN_FUNCTION(FRAME, BODY, X64, X86, N, ...) \
    HXK_DESCRIBE_ROW(#FRAME, BODY, X64, X86, N,             \
                     (&::hxk::abi::detail::invokeScalar<::hxk::VbBool __VA_OPT__(, ) __VA_ARGS__>), \
                     (&::hxk::abi::detail::invokeRawScalar<::hxk::VbBool __VA_OPT__(, ) __VA_ARGS__>) __VA_OPT__(, ) __VA_ARGS__)
// There is no frame to name, so the kind is the fixed text "Second".
#define HXK_SECOND_EXPORT(CRET, BODY, X64, X86, N, ...) \
    HXK_DESCRIBE_ROW("Second", BODY, X64, X86, N,       \
                     (&::hxk::abi::detail::invokeScalar<CRET __VA_OPT__(, ) __VA_ARGS__>), \
                     (&::hxk::abi::detail::invokeRawScalar<CRET __VA_OPT__(, ) __VA_ARGS__>) __VA_OPT__(, ) __VA_ARGS__)
// Shares the kind "Second" with the scalar form; the invokers carry the difference in result type.
#define HXK_SECOND_FUNCTION(BODY, X64, X86, N, ...) \
    HXK_DESCRIBE_ROW("Second", BODY, X64, X86, N,   \
                     (&::hxk::abi::detail::invokeVariant<__VA_ARGS__>), \
                     (&::hxk::abi::detail::invokeRawVariant<__VA_ARGS__>) __VA_OPT__(, ) __VA_ARGS__)
#define HXK_ENTRY(CRET, FN, X64, X86, N, ...) \
    HXK_DESCRIBE_ROW("Entry", FN, X64, X86, N, \
                     (&::hxk::abi::detail::invokeScalar<CRET __VA_OPT__(, ) __VA_ARGS__>), \
                     (&::hxk::abi::detail::invokeRawScalar<CRET __VA_OPT__(, ) __VA_ARGS__>) __VA_OPT__(, ) __VA_ARGS__)
// export_define.h forwards this row kind to HXK_SECOND_FUNCTION; here it is spelled out so that
// the row says "Entry".
#define HXK_ENTRY_FUNCTION(FN, X64, X86, N, ...) \
    HXK_DESCRIBE_ROW("Entry", FN, X64, X86, N,  \
                     (&::hxk::abi::detail::invokeVariant<__VA_ARGS__>), \
                     (&::hxk::abi::detail::invokeRawVariant<__VA_ARGS__>) __VA_OPT__(, ) __VA_ARGS__)
