#include "rt/core/Uncaught.h"

#include <cstdio>

#include "rt/core/Error.h"

namespace rt {

namespace {

UncaughtErrorSink& sink() {
    static UncaughtErrorSink s;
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

}  // namespace rt
