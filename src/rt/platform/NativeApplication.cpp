/*
 * Drives the application's focus and exit state and turns uncaught errors into crash log entries
 * and events. Focus and exit calls change flags first or guard themselves with one, so listeners
 * may call back into them. The installed sink describes an error, appends it with a stack trace to
 * the log, and only then dispatches the event, so a failing listener cannot cost the entry. Stack
 * traces come from libbacktrace when it is built in and yields frames, otherwise from the execinfo
 * functions.
 */
#include "rt/platform/NativeApplication.h"

#include <cxxabi.h>
#include <execinfo.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <typeinfo>

#if defined(TW_HAVE_LIBBACKTRACE)
#include <backtrace.h>
#endif

#include "rt/core/Clock.h"
#include "rt/core/Error.h"
#include "rt/core/Uncaught.h"
#include "rt/io/File.h"

namespace rt {

namespace {

// Returns the name unchanged when it is not a mangled C++ name. The demangler allocates its result
// with malloc, hence the free, which accepts null as well.
std::string demangle(const char* name) {
    int status = 0;
    char* d = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    std::string out = (status == 0 && d) ? d : name;
    std::free(d);
    return out;
}

// Reports a listener's error instead of passing it on, so the caller's own sequence continues.
void dispatchSafely(EventDispatcher& target, const EventPtr& e) {
    try {
        target.dispatchEvent(e);
    } catch (...) {
        reportUncaughtError(std::current_exception());
    }
}

// Formats milliseconds since the epoch as UTC. For example, 1500 gives 1 whole second and a
// remainder of 500, so "1970-01-01T00:00:01.500Z".
std::string isoTime(double ms) {
    std::time_t secs = static_cast<std::time_t>(ms / 1000.0);
    std::tm tm{};
    gmtime_r(&secs, &tm);
    char buf[80];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(static_cast<int64_t>(ms) % 1000));
    return buf;
}

void describe(std::exception_ptr e, std::string& name, std::string& message) {
    ErrorDescription d = describeError(e);
    name = std::move(d.name);
    message = std::move(d.message);
}

// The crash log is capped: a log above this size is moved to crash.log.old.
constexpr uintmax_t kCrashLogMax = 1u << 20;

// True when the entry reached the file (made 0600: it may quote the
// player's data).
bool appendCrashLog(const std::string& entry) {
    try {
        std::string path = crashLogPath();
        ensureDirectory(dataDirectory());
        std::error_code ec;
        // The size is tested before the append, so a log can pass the 1,048,576 byte limit by its
        // last entry and is moved aside at the next one. The rename replaces an earlier .old file,
        // so one previous log is kept.
        if (std::filesystem::exists(path, ec) && std::filesystem::file_size(path, ec) > kCrashLogMax)
            std::filesystem::rename(path, path + ".old", ec);
        int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        bool ok = fd >= 0;
        size_t off = 0;
        // write() may take only part of the entry or be interrupted by a signal: advance by what
        // was written, and retry on EINTR without counting it as a failure.
        while (ok && off < entry.size()) {
            ssize_t n = ::write(fd, entry.data() + off, entry.size() - off);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) ok = false;
            else off += static_cast<size_t>(n);
        }
        if (fd >= 0 && ::close(fd) != 0) ok = false;
        if (!ok) std::fprintf(stderr, "could not write the crash log %s: %s\n", path.c_str(), std::strerror(errno));
        return ok;
    } catch (const std::exception& ex) {
        std::fprintf(stderr, "could not write the crash log: %s\n", ex.what());
        return false;
    }
}

// Set while crashSink is reporting. An error that arrives meanwhile goes to stderr only, which
// stops a failing report from recursing.
bool& insideSink() {
    static bool inside = false;
    return inside;
}

void crashSink(std::exception_ptr e) {
    std::string name, message;
    describe(e, name, message);
    if (insideSink()) {
        // An error raised while an earlier one is being reported.
        std::fprintf(stderr, "uncaught %s while reporting an uncaught error: %s\n", name.c_str(), message.c_str());
        return;
    }
    insideSink() = true;
    std::string trace = currentStackTrace(2);
    if (appendCrashLog("=== " + isoTime(dateNow()) + " uncaught " + name + ": " + message + "\n" + trace + "\n"))
        std::fprintf(stderr, "uncaught %s: %s (written to %s)\n", name.c_str(), message.c_str(), crashLogPath().c_str());
    else
        std::fprintf(stderr, "uncaught %s: %s\n", name.c_str(), message.c_str());
    auto ev = std::make_shared<UncaughtErrorEvent>();
    ev->exception = e;
    ev->errorName = name;
    ev->message = message;
    ev->stackTrace = trace;
    ev->error = Value(message);
    // The listener's error is caught here so that the flag is still cleared below; otherwise later
    // errors would be treated as nested and never reach the log.
    try {
        uncaughtErrorEvents().dispatchEvent(ev);
    } catch (...) {
        std::string n2, m2;
        describe(std::current_exception(), n2, m2);
        std::fprintf(stderr, "an uncaughtError listener failed: %s: %s\n", n2.c_str(), m2.c_str());
        appendCrashLog("=== " + isoTime(dateNow()) + " uncaughtError listener failed: " + n2 + ": " + m2 + "\n\n");
    }
    insideSink() = false;
}

#if defined(TW_HAVE_LIBBACKTRACE)
backtrace_state* btState() {
    // Created once and kept for the life of the process, since libbacktrace has no call to free a
    // state. The empty callback keeps its errors quiet.
    static backtrace_state* s = backtrace_create_state(nullptr, 0, [](void*, const char*, int) {}, nullptr);
    return s;
}

// Carried through libbacktrace's void pointer: the state for symbol lookups, the text so far and
// the number of the next frame.
struct TraceCollector {
    backtrace_state* state = nullptr;
    std::string out;
    int n = 0;
};

// The name of the function at pc in the program's symbol table: a frame
// whose debug information names no function (clang's line tables leave
// out the functions that inline nothing) is still named.
const char* symbolName(backtrace_state* s, uintptr_t pc) {
    const char* name = nullptr;
    backtrace_syminfo(
        s, pc,
        [](void* data, uintptr_t, const char* sym, uintptr_t, uintptr_t) {
            *static_cast<const char**>(data) = sym;
        },
        [](void*, const char*, int) {}, &name);
    return name;
}
#endif

}  // namespace

// --- NativeApplication ----------------------------------------------------

std::shared_ptr<NativeApplication> NativeApplication::nativeApplication() {
    static std::shared_ptr<NativeApplication> app = std::make_shared<NativeApplication>();
    return app;
}

void NativeApplication::activate() {
    if (active_) return;
    // Changed before the broadcast, so a listener that calls activate() again sends nothing.
    active_ = true;
    broadcastEvent(Event::ACTIVATE);
}

void NativeApplication::deactivate() {
    if (!active_) return;
    active_ = false;
    broadcastEvent(Event::DEACTIVATE);
}

// If the application is already inactive, no "deactivate" is sent, but the clock still moves and
// "activate" still follows.
void NativeApplication::simulateSuspend(int64_t ms) {
    deactivate();
    advanceClock(ms);
    activate();
}

void NativeApplication::sendExiting(bool cancelable, bool& prevented) {
    auto ev = std::make_shared<Event>(Event::EXITING, false, cancelable);
    dispatchSafely(*this, ev);
    prevented = ev->isDefaultPrevented();
}

// The first request wins: after exit(3), a later exit(0) returns at once and the code stays 3. A
// listener of "exiting" that calls exit() also returns here, because exiting_ is set during the
// dispatch. The event is not cancelable, so its prevented result is not looked at.
void NativeApplication::exit(int code) {
    if (exitRequested_ || exiting_) return;
    exiting_ = true;
    bool prevented = false;
    sendExiting(false, prevented);
    exiting_ = false;
    exitRequested_ = true;
    exitCode_ = code;
    if (exitHandler_) exitHandler_(code);
}

bool NativeApplication::requestExitFromSystem() {
    if (exitRequested_) return true;
    // Asked from inside an "exiting" listener, where the outcome is still open.
    if (exiting_) return false;
    exiting_ = true;
    bool prevented = false;
    sendExiting(true, prevented);
    exiting_ = false;
    // Nothing was recorded, so a later request sends "exiting" afresh and may succeed.
    if (prevented) return false;
    exitRequested_ = true;
    exitCode_ = 0;
    if (exitHandler_) exitHandler_(0);
    return true;
}

void NativeApplication::reset() {
    // Every listener goes, including those for focus changes and "exiting", so they must be added
    // again after a reset, as must the exit handler.
    removeAllEventListeners();
    executeInBackground = false;
    active_ = true;
    exitRequested_ = false;
    exiting_ = false;
    exitCode_ = 0;
    exitHandler_ = nullptr;
}

void NativeApplication::resetInstance() { nativeApplication()->reset(); }

// --- uncaught errors ---------------------------------------------------------

EventDispatcher& uncaughtErrorEvents() {
    static EventDispatcher d;
    return d;
}

void installCrashSignals();
void uninstallCrashSignals();

void installCrashLog() {
    installCrashSignals();
    setUncaughtErrorSink(crashSink);
    // An error the game caught and went on from: one line in the same log.
    setHandledErrorSink([](const std::string& line) {
        if (!appendCrashLog("=== " + isoTime(dateNow()) + " " + line + "\n"))
            std::fprintf(stderr, "%s\n", line.c_str());
    });
}

void uninstallCrashLog() {
    uninstallCrashSignals();
    setUncaughtErrorSink({});
    setHandledErrorSink({});
}

std::string crashLogPath() { return dataDirectory() + "/crash.log"; }

std::string currentStackTrace(int skip) {
#if defined(TW_HAVE_LIBBACKTRACE)
    TraceCollector c;
    if (backtrace_state* s = btState()) {
        c.state = s;
        // The extra skipped frame is this function itself, so a skip of 0 starts at its caller.
        backtrace_full(
            s, skip + 1,
            [](void* data, uintptr_t pc, const char* file, int line, const char* fn) -> int {
                auto* tc = static_cast<TraceCollector*>(data);
                if (!fn) fn = symbolName(tc->state, pc);
                // A frame with neither name nor file is left out without using up a number, so the
                // numbering has no gaps.
                if (!fn && !file) return 0;
                char addr[32];
                std::snprintf(addr, sizeof addr, "0x%lx", static_cast<unsigned long>(pc));
                tc->out += "#" + std::to_string(tc->n++) + " " + (fn ? demangle(fn) : std::string(addr));
                if (file) tc->out += " at " + std::string(file) + ":" + std::to_string(line);
                tc->out += "\n";
                // A nonzero result ends the walk, here after 64 printed frames.
                return tc->n >= 64 ? 1 : 0;
            },
            [](void*, const char*, int) {}, &c);
        // With no usable frame, fall through to the execinfo trace below.
        if (!c.out.empty()) return c.out;
    }
#endif
    void* frames[64];
    int n = ::backtrace(frames, 64);
    char** syms = ::backtrace_symbols(frames, n);
    std::string out;
    // Frame 0 is this function, so a skip of 2 starts at frame 3, which is printed as #0.
    for (int i = skip + 1, k = 0; i < n; ++i, ++k) {
        std::string s = syms ? syms[i] : "?";
        // "module(mangled+0x12) [0x...]": demangle the name part.
        auto open = s.find('('), plus = s.find('+', open == std::string::npos ? 0 : open);
        // "app(_Z3foov+0x12)" becomes "app(foo()+0x12)". A frame without a symbol, "app(+0x12)",
        // has nothing between the two marks and stays as it is.
        if (open != std::string::npos && plus != std::string::npos && plus > open + 1)
            s = s.substr(0, open + 1) + demangle(s.substr(open + 1, plus - open - 1).c_str()) + s.substr(plus);
        out += "#" + std::to_string(k) + " " + s + "\n";
    }
    // The strings lie in the same block as the array, so this one call frees them all.
    std::free(syms);
    return out;
}

}  // namespace rt
