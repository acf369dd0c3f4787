/*
 * Holds the process's single on-demand SDL2 function table, which load and fn share.
 */
#include "rt/backend/SdlLibrary.h"

#include "rt/core/LibraryLoader.h"

namespace rt::sdl {

namespace {

// Expanded from the same list as the members of Functions, so names and slots keep one order.
const char* const kSdlFunctionNames[] = {
#define TW_SDL_NAME(name) #name,
    TW_SDL_FUNCTIONS(TW_SDL_NAME)
#undef TW_SDL_NAME
};

OnDemandLibrary<Functions>& library() {
    static OnDemandLibrary<Functions> lib(TW_SDL2_SONAME, kSdlFunctionNames);
    return lib;
}

}  // namespace

const Functions* load(std::string* error) { return library().load(error); }

const Functions& fn() { return library().fn(); }

}  // namespace rt::sdl
