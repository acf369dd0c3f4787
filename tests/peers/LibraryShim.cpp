// A stand-in for a system library the game opens on demand, for tests: it
// has the real library's run-time name, forwards every function of the
// game's own list for that library to the real one, and lacks what its link
// leaves out (a version script makes those local), so it plays a library
// of another version. Each function is a jump through a slot filled from
// the real library when the stand-in is loaded, which forwards any
// arguments (variadic ones too) unchanged. Built per case by
// tests/mod/core/CMakeLists.txt: TW_SHIM_HEADER is the list's header,
// TW_SHIM_LIST the list, TW_SHIM_REAL the real library's file.
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

#include TW_SHIM_HEADER

#if !defined(__x86_64__)
#error "the stand-in's jumps are written for x86-64"
#endif

extern "C" {
#define TW_SHIM_SLOT(name) __attribute__((visibility("hidden"))) void* tw_shim_##name = nullptr;
TW_SHIM_LIST(TW_SHIM_SLOT)
#undef TW_SHIM_SLOT
}

#define TW_SHIM_JUMP(name)                                                                        \
    __asm__(".text\n.globl " #name "\n.type " #name ", @function\n" #name ":\n\tjmp *tw_shim_" #name \
            "(%rip)\n.size " #name ", .-" #name "\n");
TW_SHIM_LIST(TW_SHIM_JUMP)
#undef TW_SHIM_JUMP

namespace {

#define TW_SHIM_NAME(name) #name,
const char* const kNames[] = {TW_SHIM_LIST(TW_SHIM_NAME)};
#undef TW_SHIM_NAME
#define TW_SHIM_ADDR(name) &tw_shim_##name,
void** const kSlots[] = {TW_SHIM_LIST(TW_SHIM_ADDR)};
#undef TW_SHIM_ADDR

__attribute__((constructor)) void loadTheRealLibrary() {
    void* real = dlopen(TW_SHIM_REAL, RTLD_NOW | RTLD_LOCAL);
    if (!real) {
        std::fprintf(stderr, "library stand-in: cannot open %s: %s\n", TW_SHIM_REAL, dlerror());
        std::abort();
    }
    for (size_t i = 0; i < sizeof kNames / sizeof kNames[0]; ++i) {
        *kSlots[i] = dlsym(real, kNames[i]);
        if (!*kSlots[i]) {
            std::fprintf(stderr, "library stand-in: %s has no %s\n", TW_SHIM_REAL, kNames[i]);
            std::abort();
        }
    }
}

}  // namespace
