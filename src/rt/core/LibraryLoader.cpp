/*
 * Opens a shared library at run time and writes the address of each named function into the
 * caller's slot array, reporting the first failure as text.
 */
#include "rt/core/LibraryLoader.h"

#include <dlfcn.h>

namespace rt {

bool loadLibraryFunctions(const char* soname, const char* const* names, void** slots, size_t count,
                          std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = std::string("cannot load ") + soname + ": " + why;
        return false;
    };
    // Kept open for the program's life: its functions may be called until exit.
    void* lib = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
        const char* why = dlerror();
        return fail(why ? why : "not found");
    }
    for (size_t i = 0; i < count; ++i) {
        dlerror();
        void* f = dlsym(lib, names[i]);
        // Slots before the missing name are already filled by now, so a caller must go by the
        // result and not by the slots.
        if (!f) return fail(std::string("it has no function ") + names[i]);
        slots[i] = f;
    }
    return true;
}

}  // namespace rt
