// Runtime errors of the macro language, as C++ exceptions.
//
// Every failing operation of the value rules, of a host call or of a body raises
// `RuntimeError` with the macro language's error number. The export frames catch it
// and answer as their kind says (#VALUE!, 0, a normal return, a retry).
//
// `EndProgram` is the end operation: it is deliberately not a RuntimeError and not a
// std::exception, so that a body's own error handler (which catches RuntimeError only)
// cannot stop it; the outermost export frame catches it and runs the global reset.
#pragma once

#include <cstdint>
#include <string>

namespace hxk {

// The error numbers the system raises.
enum ErrorNumber : std::int32_t {
    kErrInvalidCall = 5,        // invalid procedure call or argument
    kErrOverflow = 6,
    kErrOutOfMemory = 7,
    kErrSubscript = 9,          // subscript out of range
    kErrFixedArray = 10,        // array fixed or temporarily locked
    kErrDivisionByZero = 11,
    kErrTypeMismatch = 13,
    kErrBadFileName = 52,       // bad file name or number
    kErrFileNotFound = 53,
    kErrFileAlreadyOpen = 55,
    kErrBadFileMode = 54,
    kErrDiskFull = 61,
    kErrPermissionDenied = 70,
    kErrFileAccess = 75,        // path/file access error
    kErrPathNotFound = 76,
    kErrObjectNotSet = 91,      // object variable not set
    kErrInvalidNull = 94,
    kErrObjectRequired = 424,
    kErrNoSuchMember = 438,     // object doesn't support this property or method
    kErrHost = 1004,            // application-defined or object-defined error
};

class RuntimeError {
public:
    explicit RuntimeError(std::int32_t number, std::string description = {})
        : number_(number), description_(std::move(description)) {}

    std::int32_t number() const noexcept { return number_; }
    const std::string& description() const noexcept { return description_; }

private:
    std::int32_t number_;
    std::string description_;
};

// Thrown by the end operation; caught only by the outermost export frame.
struct EndProgram {};

[[noreturn]] inline void raise(std::int32_t number, std::string description = {}) {
    throw RuntimeError(number, std::move(description));
}

}  // namespace hxk
