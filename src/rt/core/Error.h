// Error kinds of the app runtime. Each carries the runtime's error id
// (0 when it has none) and its message.
#pragma once

#include <stdexcept>
#include <string>

namespace rt {

// Catching rt::Error also takes the kinds declared below, and name() still tells which one was
// thrown, because each kind overrides it.
class Error : public std::runtime_error {
public:
    explicit Error(const std::string& msg, int errorID = 0) : std::runtime_error(msg), errorID_(errorID) {}
    int errorID() const { return errorID_; }
    virtual const char* name() const { return "Error"; }

private:
    int errorID_;
};

// Each use makes a class whose name() returns the macro argument as text, so
// RT_DECLARE_ERROR(TypeError) yields "TypeError". The kinds are siblings under Error: a handler
// for one does not catch another.
#define RT_DECLARE_ERROR(Name)                                                              \
    class Name : public Error {                                                             \
    public:                                                                                 \
        explicit Name(const std::string& msg, int errorID = 0) : Error(msg, errorID) {}    \
        const char* name() const override { return #Name; }                                \
    };

RT_DECLARE_ERROR(TypeError)
RT_DECLARE_ERROR(RangeError)
RT_DECLARE_ERROR(ArgumentError)
RT_DECLARE_ERROR(IOError)
RT_DECLARE_ERROR(EOFError)
RT_DECLARE_ERROR(SecurityError)
RT_DECLARE_ERROR(IllegalOperationError)

#undef RT_DECLARE_ERROR

}  // namespace rt
