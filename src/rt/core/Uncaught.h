// Where errors that escape an event handler, a frame job or a deferred call
// end up. The frame loop and the schedulers catch them and report them here
// instead of unwinding through the runtime; the platform layer installs the
// real sink (uncaught-error event, crash log). The default writes to stderr.
#pragma once

#include <exception>
#include <functional>

namespace rt {

using UncaughtErrorSink = std::function<void(std::exception_ptr)>;

// Replaces the sink; an empty function restores the default.
void setUncaughtErrorSink(UncaughtErrorSink sink);
// Reports an error; never throws.
void reportUncaughtError(std::exception_ptr e) noexcept;

}  // namespace rt
