#pragma once
// The exception family of the run time. Every error the system raises derives from VornuError, so the
// application's exception handler can show any of them; the silent abort is the one the event dispatch
// drops without a box.
#include "platform/core/Api.h"
#include <stdexcept>
#include <string>

namespace vornu {

class VORNU_API VornuError : public std::runtime_error {
public:
    explicit VornuError(const std::string& message) : std::runtime_error(message) {}
};

// Raised after a validation has shown its own message: the dispatch swallows it silently.
class VORNU_API SilentAbort : public VornuError {
public:
    SilentAbort() : VornuError("Operation aborted") {}
};

// A value could not be converted to the kind asked for ("'abc' is not a valid floating point value").
class VORNU_API ConversionError : public VornuError {
public:
    using VornuError::VornuError;
};

// An error reported by the database; the message is the server's text, kept whole so the server-message
// mapper can read markers in it.
class VORNU_API DatabaseError : public VornuError {
public:
    explicit DatabaseError(const std::string& message, int code = 0) : VornuError(message), code_(code) {}
    int code() const noexcept { return code_; }
private:
    int code_;
};

// Any other failure of the system, with a Portuguese message for the user.
class VORNU_API GeneralError : public VornuError {
public:
    using VornuError::VornuError;
};

// Raises the silent abort; the form of "Abort" every validation ends with.
[[noreturn]] inline void Abort() { throw SilentAbort(); }

} // namespace vornu
