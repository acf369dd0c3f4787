// Where errors that escape an event handler, a frame job or a deferred call
// end up. The frame loop and the schedulers catch them and report them here
// instead of unwinding through the runtime; the platform layer installs the
// real sink (uncaught-error event, crash log). The default writes to stderr.
//
// Errors that the program catches on purpose and goes on from (a challenge
// mode that fails and returns to the map, a clean-up that failed while the
// game stops) are not uncaught, but they are never dropped silently either:
// recordHandledError writes one line naming where it happened, the error's
// kind and its message (the crash log once the platform layer installed it).
#pragma once

#include <exception>
#include <functional>
#include <string>

namespace rt {

using UncaughtErrorSink = std::function<void(std::exception_ptr)>;

// Replaces the sink; an empty function restores the default.
void setUncaughtErrorSink(UncaughtErrorSink sink);
// Reports an error; never throws.
void reportUncaughtError(std::exception_ptr e) noexcept;

// The kind of an error ("RangeError" for the runtime's errors, the demangled
// class name of other exceptions, "unknown" for anything else) and its
// message.
struct ErrorDescription {
    std::string name;
    std::string message;
};
ErrorDescription describeError(std::exception_ptr e);

// One line for an error caught on purpose: `where` says what failed (for
// example "mode 百人道场"), and the text has no line break in it.
std::string handledErrorLine(const std::string& where, const ErrorDescription& d);

using HandledErrorSink = std::function<void(const std::string& line)>;
// Replaces the sink of handled errors; an empty function restores the
// default (stderr).
void setHandledErrorSink(HandledErrorSink sink);
// Records an error the caller caught and goes on from; never throws.
void recordHandledError(const std::string& where, std::exception_ptr e) noexcept;
// Records, on the same line-per-entry log, something the program met and
// went on from without an error object (a damaged record it skipped):
// "<where>: <what>", on one line.
void recordHandledNote(const std::string& where, const std::string& what) noexcept;

}  // namespace rt
