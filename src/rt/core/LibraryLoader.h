// System libraries that only some runs need (the window's SDL2, the HTTP
// client's libcurl) are opened when first used instead of being linked:
// every library linked is mapped and relocated at each start, also by a
// headless run that never opens a window or a connection.
#pragma once

#include <cstddef>
#include <string>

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

}  // namespace rt
