// The window's side of the X display, for what SDL leaves to its program:
// Xlib's errors are recorded instead of ending the program (Xlib's default
// handler prints them and exits with status 1), the window is known to be
// gone once a request for it fails, and a frame can be put on the window
// without the shared memory (MIT-SHM) that SDL and the GL driver draw
// through, and a lost connection ends the program in order instead of by
// Xlib's exit(1). Xlib's own types stay inside X11Link.cpp: its macros
// (Bool, None, Status) clash with the runtime's names.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;

namespace rt::x11 {

// Puts the error recorder in place of Xlib's error handler, and the end
// below in place of Xlib's I/O error handler. Called before SDL opens its
// X11 driver, whose own error handler then passes every error on to the
// recorder. False when libX11 cannot be loaded (no X display will be used).
bool trapErrors();

// A connection to the display lost (the X server ended, or closed the
// connection: xkill) leaves no way back: Xlib's call that met the loss may
// not return to its caller. The process ends there instead: `before` runs
// once, with the display's name, on the first thread that meets the loss,
// and the process ends with `status` (standard output and error flushed,
// no static destructors: they would reach the dead display). `before`
// must not use the display. A loss met again on the same thread while
// `before` runs ends the process at once; another thread that meets it
// waits for the end. Nothing set: one line on stderr and status 1.
void onConnectionLost(std::function<void(const std::string& display)> before, int status);

// What the display refused since the last look.
struct DisplayReport {
    // A request on the window failed and the window is no longer there
    // (destroyed from outside).
    bool windowGone = false;
    // A shared-memory request failed while the window is there.
    bool sharedMemoryFailed = false;
    // Other refusals, one line for each kind the first time it is met.
    std::vector<std::string> others;
};

class WindowLink {
public:
    // The X side of an SDL window; null when the window is not on X11.
    static std::unique_ptr<WindowLink> attach(SDL_Window* window);
    ~WindowLink();
    WindowLink(const WindowLink&) = delete;
    WindowLink& operator=(const WindowLink&) = delete;

    // Sorts the errors the window's display reported since the last call.
    DisplayReport check();
    // Puts 32-bit 0xAARRGGBB pixels on the window at (0, 0) with a plain
    // image request. False, with `why`, when the window's visual cannot
    // take them.
    bool putPlain(const uint32_t* pixels, int pitch, int width, int height, std::string* why);

private:
    struct Impl;
    explicit WindowLink(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace rt::x11
