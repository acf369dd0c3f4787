// The functions the window looks up beside SDL, in the libX11 that SDL's X11
// driver runs on, and SDL's window-system query (declared beside SDL's X11
// types, so kept out of the table of SdlLibrary.h): the one list of each,
// read by the loader (X11Link.cpp) and by the package's dependency stub
// (packaging/deps-stub.cpp). XSetIOErrorExitHandler (libX11 1.7) is not
// among them: it is looked up on its own, and an older libX11 gives the
// window the rest. Includes Xlib's headers: keep out of unity batches.
#pragma once

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#define TW_XLIB_FUNCTIONS(X)                                                                          \
    X(XCreateGC) X(XDisplayString) X(XFreeGC) X(XGetErrorText) X(XGetWindowAttributes) X(XInitImage)   \
    X(XPutImage) X(XQueryExtension) X(XSetErrorHandler) X(XSetIOErrorHandler) X(XSync)

#define TW_SDL_SYSWM_FUNCTIONS(X) X(SDL_GetWindowWMInfo)
