// Never installed: a program that references every function the game looks
// up in the libraries it opens when first needed (libcurl, SDL2, libX11,
// SQLCipher), taken from the loaders' own lists, so that dpkg-shlibdeps
// reads from each library's symbols file the oldest version that has them
// all and the package depends on at least that one (build-deb.sh).
#include "rt/backend/SdlLibrary.h"
#include "rt/backend/XlibFunctions.h"
#include "rt/net/CurlLibrary.h"
#include "rt/sql/SqlCipherLibrary.h"

#define TW_DEPS_REFERENCE(name) reinterpret_cast<const void*>(&::name),
extern "C" const void* const tw_deps_referenced[] = {
    TW_CURL_FUNCTIONS(TW_DEPS_REFERENCE) TW_SDL_FUNCTIONS(TW_DEPS_REFERENCE) TW_SDL_SYSWM_FUNCTIONS(TW_DEPS_REFERENCE)
        TW_XLIB_FUNCTIONS(TW_DEPS_REFERENCE) TW_SQLCIPHER_FUNCTIONS(TW_DEPS_REFERENCE)};
#undef TW_DEPS_REFERENCE

int main() {
    // Each entry is used, so the linker keeps every reference.
    int missing = 0;
    for (const void* f : tw_deps_referenced) missing += f == nullptr;
    return missing;
}
