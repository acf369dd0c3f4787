// The SDL2 functions the window uses, looked up when a window is first
// wanted (`rt::OnDemandLibrary`): a headless run never maps SDL2 and the
// forty libraries it brings.
#pragma once

#include <SDL.h>

#include <string>

#define TW_SDL_FUNCTIONS(X)                                                                                   \
    X(SDL_CreateRenderer) X(SDL_CreateRGBSurfaceWithFormat) X(SDL_CreateSoftwareRenderer)                     \
    X(SDL_CreateSystemCursor) X(SDL_CreateTexture) X(SDL_CreateWindow)                                        \
    X(SDL_DestroyRenderer) X(SDL_DestroyTexture) X(SDL_DestroyWindow) X(SDL_FreeCursor) X(SDL_FreeSurface)    \
    X(SDL_GetCurrentVideoDriver) X(SDL_GetDisplayUsableBounds) X(SDL_GetError) X(SDL_GetModState)             \
    X(SDL_GetMouseState) X(SDL_GetRendererOutputSize) X(SDL_GetWindowSize) X(SDL_InitSubSystem)               \
    X(SDL_PollEvent) X(SDL_QuitSubSystem) X(SDL_RenderClear) X(SDL_RenderCopy) X(SDL_RenderPresent)           \
    X(SDL_SetClipboardText) X(SDL_SetCursor) X(SDL_SetHint) X(SDL_SetRenderDrawColor) X(SDL_SetWindowIcon)   \
    X(SDL_SetTextInputRect) X(SDL_StartTextInput) X(SDL_StopTextInput) X(SDL_UpdateTexture)                   \
    X(SDL_WaitEventTimeout) X(SDL_WasInit)

namespace rt::sdl {

struct Functions {
#define TW_SDL_SLOT(name) decltype(&::name) name;
    TW_SDL_FUNCTIONS(TW_SDL_SLOT)
#undef TW_SDL_SLOT
};

// Loads SDL2 once; null with `error` set when it cannot be loaded.
const Functions* load(std::string* error = nullptr);
// The loaded functions; throws rt::Error when SDL2 cannot be loaded.
const Functions& fn();

}  // namespace rt::sdl
