/*
 * Keeps a key and the last stack trace in static state; errors are taken in only between start and
 * reset.
 */
#include "x2mod/CrashReporter.h"

#include "rt/platform/NativeApplication.h"

namespace tw {

void CrashReporter::start(const std::string& apiKey, const std::string&) {
    key_ = apiKey;
    started_ = true;
}

void CrashReporter::handleUncaughtError(rt::Event& e) {
    if (!started_) return;
    auto* ue = dynamic_cast<rt::UncaughtErrorEvent*>(&e);
    if (!ue) return;
    // An error gives its stack trace, anything else none.
    rt::Value trace = traceFn_ ? traceFn_(rt::Value(ue->stackTrace)) : rt::Value(nullptr);
    // An error without a trace empties lastTrace_, so it never shows the trace of an earlier
    // error.
    lastTrace_ = trace.isNullish() ? std::string() : trace.toString();
}

// Independent of start, which leaves traceFn_ alone, so either may be called first.
void CrashReporter::setStackTraceFunction(std::function<rt::Value(const rt::Value&)> fn) { traceFn_ = std::move(fn); }

void CrashReporter::reset() {
    started_ = false;
    key_.clear();
    lastTrace_.clear();
    traceFn_ = nullptr;
}

}  // namespace tw
