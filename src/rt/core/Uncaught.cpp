/*
 * Passes errors that nobody caught, and errors that were caught but are worth noting, to sinks the
 * program can set, with stderr as the fallback. Uncaught errors go to their sink as the exception
 * itself; handled ones are first described and flattened into one line. The reporting functions
 * are noexcept and swallow what a sink throws, so they can be called from a catch block.
 */
#include "rt/core/Uncaught.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <typeinfo>

#include "rt/core/Error.h"

namespace rt {

namespace {

// Built on first use, so a sink can be set even during static initialisation.
UncaughtErrorSink& sink() {
    static UncaughtErrorSink s;
    return s;
}

HandledErrorSink& handledSink() {
    static HandledErrorSink s;
    return s;
}

void defaultSink(std::exception_ptr e) {
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        std::fprintf(stderr, "uncaught error: %s\n", ex.what());
    } catch (...) {
        std::fprintf(stderr, "uncaught error of unknown type\n");
    }
}

// The demangler allocates its result with malloc, hence free, which accepts null. If it fails, the
// raw name is returned.
std::string uncaughtDemangle(const char* name) {
    int status = 0;
    char* d = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    std::string out = (status == 0 && d) ? d : name;
    std::free(d);
    return out;
}

}  // namespace

void setUncaughtErrorSink(UncaughtErrorSink s) { sink() = std::move(s); }

void reportUncaughtError(std::exception_ptr e) noexcept {
    if (!e) return;
    try {
        if (sink()) sink()(e);
        else defaultSink(e);
    } catch (...) {
        // A failing sink must not take the frame loop down with it.
        std::fputs("uncaught error while reporting an uncaught error\n", stderr);
    }
}

ErrorDescription describeError(std::exception_ptr e) {
    ErrorDescription d;
    if (!e) {
        d.name = "unknown";
        d.message = "no error";
        return d;
    }
    try {
        // An exception_ptr can only be inspected by throwing it again. Error is tried first so
        // that its own name() is used rather than a type name.
        std::rethrow_exception(e);
    } catch (const Error& ex) {
        d.name = ex.name();
        d.message = ex.what();
    } catch (const std::exception& ex) {
        // Through the reference typeid gives the thrown type, not std::exception.
        d.name = uncaughtDemangle(typeid(ex).name());
        d.message = ex.what();
    } catch (...) {
        d.name = "unknown";
        d.message = "an error of unknown type";
    }
    return d;
}

std::string handledErrorLine(const std::string& where, const ErrorDescription& d) {
    std::string line = where + " " + d.name + ": " + d.message;
    // Line breaks become spaces, so one error stays one line: "load", "TypeError" and a message of
    // two lines "a" and "b" give "load TypeError: a b".
    for (char& c : line)
        if (c == '\n' || c == '\r') c = ' ';
    return line;
}

void setHandledErrorSink(HandledErrorSink s) { handledSink() = std::move(s); }

void recordHandledError(const std::string& where, std::exception_ptr e) noexcept {
    try {
        // Built inside the try because it allocates; an exception leaving a noexcept function
        // would end the program.
        std::string line = handledErrorLine(where, describeError(e));
        if (handledSink())
            handledSink()(line);
        else
            std::fprintf(stderr, "%s\n", line.c_str());
    } catch (...) {
        std::fputs("error while recording a handled error\n", stderr);
    }
}

void recordHandledNote(const std::string& where, const std::string& what) noexcept {
    try {
        std::string line = where + ": " + what;
        for (char& c : line)
            if (c == '\n' || c == '\r') c = ' ';
        if (handledSink())
            handledSink()(line);
        else
            std::fprintf(stderr, "%s\n", line.c_str());
    } catch (...) {
        std::fputs("error while recording a note\n", stderr);
    }
}

}  // namespace rt
