#pragma once
// Exception classes of the run-time library. Every error the platform raises
// derives from rtl::Exception, which carries a class name for error reports.
#include <stdexcept>
#include <string>

namespace rtl {

class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
    // Name of the exception class as shown in technical error details.
    virtual const char* className() const noexcept { return "Exception"; }
};

// Text that does not convert to a number, integer or date.
class EConvertError : public Exception {
public:
    using Exception::Exception;
    const char* className() const noexcept override { return "EConvertError"; }
};

// A variant holding a kind that the requested operation cannot use.
class EVariantError : public Exception {
public:
    using Exception::Exception;
    const char* className() const noexcept override { return "EVariantError"; }
};

// The silent abort: ends an action without a message. Exception hooks skip it.
class EAbort : public Exception {
public:
    EAbort() : Exception("Operation aborted") {}
    const char* className() const noexcept override { return "EAbort"; }
};

[[noreturn]] inline void abortSilently() { throw EAbort(); }

}  // namespace rtl
