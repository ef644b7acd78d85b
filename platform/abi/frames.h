// The frames that every export runs its body in.
//
// A frame catches everything its body raises and answers as its kind says, so that no
// C++ exception ever crosses an export:
//   - a runtime error asks the runtime services' disposition twice: 0 leaves with the
//     result as it stands (Empty, 0 or False), 1 handles it (a Variant function answers
//     the error value 2015, shown as #VALUE!), anything else runs the body again with
//     the arguments as they are now (at most kMaxAttempts times, then it is handled);
//   - the end operation (`EndProgram`) passes every frame but the outermost, which
//     empties the state of every module once the stack has unwound. A nested export
//     (an event the host raised while an outer export was running) marks the end as
//     pending in the runtime services; the host then throws it on into the outer frame.
//   - a guarded frame does nothing and answers 0 while the runtime services are not bound.
#pragma once

#include <cstdint>
#include <type_traits>
#include <utility>

#include "platform/value/convert.h"
#include "platform/value/variant.h"

namespace hxk::abi {

enum class FrameKind {
    Procedure,    // macros and procedures of standard modules
    Function,     // worksheet functions
    Guarded,      // sheet, workbook and form event procedures: nothing before binding
    FormMember,   // form members that other modules call
    ClassMember,  // members of the geometry and tool classes
    OwnHandler,   // bodies that handle their own errors; the frame is their last resort
};

// How many times a body is run again on "run again" answers before the error is handled.
inline constexpr int kMaxAttempts = 100;

// The bound state and the disposition, from the runtime binding of the library.
bool runtimeBound() noexcept;
std::int32_t errorDisposition(std::int32_t errorNumber) noexcept;

// The global reset that the outermost frame runs after an end operation; set once by the
// module table at load.
void setGlobalReset(void (*reset)()) noexcept;

// Depth of export frames now running (0 when the host is not inside the library).
int frameDepth() noexcept;

// What a failed call answers, by result type: the error value 2015 as the caller sees it.
template <class R>
R handledErrorResult() {
    if constexpr (std::is_same_v<R, Variant>) return Variant::error(kErrorValue);
    else if constexpr (std::is_same_v<R, double>) return static_cast<double>(kErrorValue);
    else if constexpr (std::is_same_v<R, VbBool>) return kTrue;  // 2015 is not 0
    else return R{};
}

namespace detail {
class FrameScope {
public:
    FrameScope() noexcept;
    ~FrameScope();
    // The end operation reached this frame: the outermost resets, a nested one passes it on.
    void endReached() noexcept;
};
std::int32_t errorNumberOfCurrentException() noexcept;
// The end operation reached an export that has no frame (a second export).
void endReachedWithoutFrame() noexcept;
}  // namespace detail

// Runs `body` in a frame of the given kind and answers the frame's result of type R
// (Variant, double, VbBool or std::int32_t for procedures). Never throws.
template <class R, class Body>
R runInFrame(FrameKind kind, Body&& body) noexcept {
    if (kind == FrameKind::Guarded && !runtimeBound()) return R{};
    detail::FrameScope scope;
    for (int attempt = 1;; ++attempt) {
        std::int32_t error;
        try {
            if constexpr (std::is_same_v<R, std::int32_t>) {
                body();
                return 0;
            } else {
                return R(body());
            }
        } catch (const EndProgram&) {
            scope.endReached();
            return R{};
        } catch (...) {
            error = detail::errorNumberOfCurrentException();
        }
        // A body that did not finish leaves the result as it stands: Empty, 0 or False.
        if (errorDisposition(error) == 0) return R{};
        std::int32_t second = errorDisposition(error);
        if (second == 1 || attempt >= kMaxAttempts) {
            try {
                return handledErrorResult<R>();
            } catch (...) {
                return R{};
            }
        }
    }
}

}  // namespace hxk::abi
