// System libraries that only some runs need (the window's SDL2, the HTTP
// client's libcurl) are opened when first used instead of being linked:
// every library linked is mapped and relocated at each start, also by a
// headless run that never opens a window or a connection.
#pragma once

#include <cstddef>
#include <string>

#include "rt/core/Error.h"

namespace rt {

// Opens the library `soname` (once; later calls find it open) and looks up
// `count` functions by name into `slots`. False, with `error` naming the
// library and the reason, when the library or any function is missing.
bool loadLibraryFunctions(const char* soname, const char* const* names, void** slots, size_t count,
                          std::string* error);

// Fills `table` (a struct of function pointers only, in the order of
// `names`) from `soname`.
template <class Table, size_t N>
bool loadLibraryTable(const char* soname, const char* const (&names)[N], Table& table, std::string* error) {
    static_assert(sizeof(Table) == N * sizeof(void*), "one name for each function of the table");
    return loadLibraryFunctions(soname, names, reinterpret_cast<void**>(&table), N, error);
}

// A library opened on first use: the first call tries it, every later call
// gives the same answer (the table, or why there is none).
template <class Table>
class OnDemandLibrary {
public:
    template <size_t N>
    OnDemandLibrary(const char* soname, const char* const (&names)[N]) : soname_(soname), names_(names), count_(N) {
        static_assert(sizeof(Table) == N * sizeof(void*), "one name for each function of the table");
    }

    // The table, or null with `error` (when given) saying why.
    const Table* load(std::string* error) {
        if (!tried_) {
            tried_ = true;
            ok_ = loadLibraryFunctions(soname_, names_, reinterpret_cast<void**>(&table_), count_, &error_);
        }
        if (!ok_ && error) *error = error_;
        return ok_ ? &table_ : nullptr;
    }

    // The table; an `rt::Error` naming the library when it cannot be had.
    const Table& fn() {
        std::string why;
        const Table* t = load(&why);
        if (!t) throw Error(why);
        return *t;
    }

private:
    const char* soname_;
    const char* const* names_;
    size_t count_;
    bool tried_ = false;
    bool ok_ = false;
    std::string error_;
    Table table_{};
};

}  // namespace rt
