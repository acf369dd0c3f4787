// The SDL2 window: shows the stage with "showAll" scaling (letterboxed,
// centred), follows window resizes, turns the pointer, wheel, keys and
// committed text (input methods included) into stage input in stage
// coordinates, reports focus changes as activate/deactivate and closing the
// window as the application's exit (a cancelable "exiting"). Escape is the
// device's back key.
//
// On X11 the window outlives what would end the program there: a display
// that refuses the first connection is asked once more; Xlib's errors are
// recorded instead of ending the program; drawing through shared memory
// that fails goes on with plain image requests; a window destroyed from
// outside ends the application (an "exiting" that cannot be cancelled, so
// the game writes what it keeps) instead of the process. A connection to
// the display that is lost (the X server ended, or closed it) leaves no way
// back to SDL: the application's exit runs right there, with nothing more
// sent to the display, and the process ends with kDisplayLostStatus.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "rt/backend/Backend.h"
#include "rt/backend/Viewport.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Cursor;
struct SDL_Surface;
union SDL_Event;

namespace rt {

class TextField;
namespace x11 {
class WindowLink;
}

class WindowBackend {
public:
    struct Options {
        std::string title = "Tarnwick";
        // Window size in pixels; 0 fits the stage into most of the display.
        int width = 0;
        int height = 0;
        // Renderer name for SDL ("software", "opengl"...); empty: SDL's choice.
        std::string renderer;
        // The window's class on X and its application id on Wayland, which
        // a desktop matches with the menu entry of that id; empty: SDL's.
        std::string appId;
        // A PNG file shown as the window's icon; none when empty or unreadable.
        std::string iconPng;
    };

    // The process's exit status when the connection to the display is lost.
    static constexpr int kDisplayLostStatus = 4;

    // Whether a window can be opened (a display is reachable); when not,
    // `reason` says why.
    static bool displayAvailable(std::string* reason = nullptr);

    explicit WindowBackend(Stage& stage);
    ~WindowBackend();
    WindowBackend(const WindowBackend&) = delete;
    WindowBackend& operator=(const WindowBackend&) = delete;

    // Opens the window; false with `error` set when it cannot.
    bool open(const Options& opts, std::string* error = nullptr);
    // Handles every pending window event. Returns false once the
    // application is exiting.
    bool pumpEvents();
    // Feeds one SDL event (tests).
    void handleEvent(const SDL_Event& e);
    // Runs one frame, draws it and presents it.
    void step();
    void present();
    // Runs at the stage's frame rate on the real clock until the
    // application exits or the frame count is reached.
    bool run(const RunOptions& opts, std::string* error = nullptr);

    // What tells that the connection to the display `display` was lost,
    // after the application's exit ran and before the process ends. It must
    // not use the display. Unset: one plain line on stderr.
    void setDisplayLostHandler(std::function<void(const std::string& display)> tell) {
        tellLost_ = std::move(tell);
    }

    // Puts UTF-8 text on the system clipboard (the log console's "Copy" in
    // window runs). False when the window is not open or the system refuses.
    bool setClipboardText(const std::string& text);

    bool exiting() const { return exiting_; }
    // Frames go to the window with plain image requests, since drawing
    // through shared memory failed.
    bool drawingWithoutSharedMemory() const { return plainDrawing_; }
    // The window was destroyed from outside.
    bool windowLost() const { return windowLost_; }
    int64_t framesRun() const { return frames_; }
    const render::Surface& frame() const { return *surface_; }
    ShowAllViewport viewport() const;
    SDL_Window* window() const { return window_; }

private:
    void setIcon(const std::string& pngFile);
    void resizeSurface();
    void updateCursor();
    void onTextFocus(TextField* field);
    // Looks at what the display refused since the last look.
    void checkDisplay();
    void startPlainDrawing();
    // The connection is gone: the application exits, nothing more is sent.
    void loseDisplay(const std::string& display);
    // The software renderer's picture has the window's size.
    void fitPlainSurface();

    Stage& stage_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    SDL_Cursor* arrow_ = nullptr;
    SDL_Cursor* hand_ = nullptr;
    bool handShown_ = false;
    std::unique_ptr<render::Surface> surface_;
    bool exiting_ = false;
    bool videoInit_ = false;
    std::unique_ptr<x11::WindowLink> x11_;
    bool plainDrawing_ = false;
    bool plainFailed_ = false;
    SDL_Surface* plainSurface_ = nullptr;
    bool windowLost_ = false;
    bool displayLost_ = false;
    std::function<void(const std::string&)> tellLost_;
    int64_t frames_ = 0;
};

}  // namespace rt
