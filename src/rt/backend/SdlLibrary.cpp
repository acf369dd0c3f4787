#include "rt/backend/SdlLibrary.h"

#include "rt/core/Error.h"
#include "rt/core/LibraryLoader.h"

namespace rt::sdl {

namespace {

const char* const kSdlFunctionNames[] = {
#define TW_SDL_NAME(name) #name,
    TW_SDL_FUNCTIONS(TW_SDL_NAME)
#undef TW_SDL_NAME
};

struct SdlLoadState {
    bool tried = false;
    bool ok = false;
    std::string error;
    Functions functions{};
};

SdlLoadState& sdlLoadState() {
    static SdlLoadState s;
    return s;
}

}  // namespace

const Functions* load(std::string* error) {
    SdlLoadState& s = sdlLoadState();
    if (!s.tried) {
        s.tried = true;
        s.ok = loadLibraryTable(TW_SDL2_SONAME, kSdlFunctionNames, s.functions, &s.error);
    }
    if (!s.ok && error) *error = s.error;
    return s.ok ? &s.functions : nullptr;
}

const Functions& fn() {
    std::string why;
    const Functions* f = load(&why);
    if (!f) throw Error(why);
    return *f;
}

}  // namespace rt::sdl
