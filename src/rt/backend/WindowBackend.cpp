#include "rt/backend/WindowBackend.h"


#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "rt/backend/KeyMap.h"
#include "rt/backend/SdlLibrary.h"
#include "rt/backend/StartCore.h"
#include "rt/backend/X11Link.h"
#include "rt/core/Clock.h"
#include "rt/core/Error.h"
#include "rt/core/Uncaught.h"
#include "rt/io/File.h"
#include "rt/display/Events.h"
#include "rt/display/Sprite.h"
#include "rt/display/Stage.h"
#include "rt/display/TextField.h"
#include "rt/platform/NativeApplication.h"
#include "rt/render/Surface.h"

namespace rt {

namespace {

KeyModifiers modsOf(uint16_t m) {
    KeyModifiers k;
    k.ctrl = (m & KMOD_CTRL) != 0;
    k.alt = (m & KMOD_ALT) != 0;
    k.shift = (m & KMOD_SHIFT) != 0;
    return k;
}

KeyModifiers currentMods() { return modsOf(static_cast<uint16_t>(sdl::fn().SDL_GetModState())); }

// When the named display cannot be reached SDL falls back to drivers that
// show nothing ("offscreen", "dummy"): the game would run unseen. Those count
// only when asked for by name.
bool invisibleDriverChosen() {
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (asked && *asked) return false;
    const char* drv = sdl::fn().SDL_GetCurrentVideoDriver();
    return drv && (std::strcmp(drv, "offscreen") == 0 || std::strcmp(drv, "dummy") == 0);
}

// How long a display that refused to connect gets before it is asked again.
constexpr auto kDisplayRetryPause = std::chrono::milliseconds(250);

// Starts SDL's video. A display that is there may still refuse a
// connection now and then (a busy server): it is asked once more before
// the window gives up. On an X display, Xlib's errors are recorded from
// here on instead of ending the program.
bool startVideo(std::string* why) {
    // A display that closes its connection while Xlib writes to it would end
    // the program by SIGPIPE, before the lost connection's exit could write
    // the save; ignored, the write fails and the I/O error handler runs.
    std::signal(SIGPIPE, SIG_IGN);
    const char* x = std::getenv("DISPLAY");
    const bool onX = x && *x;
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (attempt > 0) std::this_thread::sleep_for(kDisplayRetryPause);
        if (onX) x11::trapErrors();
        if (sdl::fn().SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
        if (why) *why = sdl::fn().SDL_GetError();
    }
    return false;
}

}  // namespace

bool WindowBackend::displayAvailable(std::string* reason) {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    if ((!x || !*x) && (!w || !*w)) {
        if (reason) *reason = "no display found (DISPLAY and WAYLAND_DISPLAY are unset)";
        return false;
    }
    std::string why;
    if (!sdl::load(&why)) {
        if (reason) *reason = "the window library is missing (" + why + ")";
        return false;
    }
    if (sdl::fn().SDL_WasInit(SDL_INIT_VIDEO)) return true;
    // Only an X display is named: probing the others adds nothing but noise
    // on stderr when the X server cannot be reached.
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if ((!w || !*w) && (!asked || !*asked)) sdl::fn().SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    // Nothing to write yet should the display go while it is asked.
    x11::onConnectionLost(nullptr, kDisplayLostStatus);
    if (!startVideo(&why)) {
        // A stale DISPLAY (SDL's own word is "x11 not available").
        if (reason) *reason = w && *w ? "cannot open the display: " + why : std::string("no display answers at ") + x;
        return false;
    }
    bool invisible = invisibleDriverChosen();
    sdl::fn().SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (invisible) {
        if (reason) *reason = std::string("cannot open the display ") + (x && *x ? x : w);
        return false;
    }
    return true;
}

WindowBackend::WindowBackend(Stage& stage) : stage_(stage) {}

WindowBackend::~WindowBackend() {
    x11::onConnectionLost(nullptr, kDisplayLostStatus);
    stage_.onTextFocus = nullptr;
    if (window_) NativeApplication::nativeApplication()->setExitHandler(nullptr);
    x11_.reset();
    if (texture_) sdl::fn().SDL_DestroyTexture(texture_);
    if (renderer_) sdl::fn().SDL_DestroyRenderer(renderer_);
    if (plainSurface_) sdl::fn().SDL_FreeSurface(plainSurface_);
    if (window_) sdl::fn().SDL_DestroyWindow(window_);
    if (arrow_) sdl::fn().SDL_FreeCursor(arrow_);
    if (hand_) sdl::fn().SDL_FreeCursor(hand_);
    if (videoInit_) sdl::fn().SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool WindowBackend::open(const Options& opts, std::string* error) {
    auto fail = [&](const std::string& what) {
        if (error) *error = what + ": " + sdl::fn().SDL_GetError();
        return false;
    };
    std::string why;
    if (!sdl::load(&why)) {
        if (error) *error = "the window library is missing (" + why + ")";
        return false;
    }
    sdl::fn().SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    sdl::fn().SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    if (!opts.renderer.empty()) sdl::fn().SDL_SetHint(SDL_HINT_RENDER_DRIVER, opts.renderer.c_str());
    // SDL reads the class from the environment as its video starts (one
    // the player set stands).
    if (!opts.appId.empty()) {
        setenv("SDL_VIDEO_X11_WMCLASS", opts.appId.c_str(), 0);
        setenv("SDL_VIDEO_WAYLAND_WMCLASS", opts.appId.c_str(), 0);
    }
    x11::onConnectionLost([this](const std::string& display) { loseDisplay(display); }, kDisplayLostStatus);
    if (!startVideo(&why)) {
        if (error) *error = "cannot open the display: " + why;
        return false;
    }
    videoInit_ = true;
    if (invisibleDriverChosen()) {
        if (error) *error = "cannot open the display: no visible video driver could reach it";
        return false;
    }

    int w = opts.width, h = opts.height;
    if (w <= 0 || h <= 0) {
        // Most of the display's usable height, stage aspect kept.
        SDL_Rect usable{0, 0, 1280, 1024};
        sdl::fn().SDL_GetDisplayUsableBounds(0, &usable);
        double scale = std::min(1.0, std::min(usable.w * 0.9 / stage_.stageWidth(), usable.h * 0.9 / stage_.stageHeight()));
        w = std::max(1, static_cast<int>(std::lround(stage_.stageWidth() * scale)));
        h = std::max(1, static_cast<int>(std::lround(stage_.stageHeight() * scale)));
    }
    window_ = sdl::fn().SDL_CreateWindow(opts.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) return fail("cannot create the window");
    setIcon(opts.iconPng);
    renderer_ = sdl::fn().SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) renderer_ = sdl::fn().SDL_CreateRenderer(window_, -1, 0);
    if (!renderer_) return fail("cannot create a renderer");
    // After the renderer: a GL renderer makes the window anew.
    x11_ = x11::WindowLink::attach(window_);
    stage_.setScreenSize(w, h);
    arrow_ = sdl::fn().SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    hand_ = sdl::fn().SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
    // Text input runs only while an input field has the focus.
    sdl::fn().SDL_StopTextInput();
    stage_.onTextFocus = [this](TextField* tf) { onTextFocus(tf); };
    auto app = NativeApplication::nativeApplication();
    app->setExitHandler([this](int) { exiting_ = true; });
    resizeSurface();
    return true;
}

void WindowBackend::setIcon(const std::string& pngFile) {
    if (pngFile.empty()) return;
    std::string bytes;
    try {
        bytes = readAll(pngFile);
    } catch (const Error&) {
        return;  // a window without an icon still plays
    }
    auto picture = bytes.empty() ? nullptr
                                 : render::Surface::decodePng(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    if (!picture) return;  // a window without an icon still plays
    SDL_Surface* icon = sdl::fn().SDL_CreateRGBSurfaceWithFormat(0, picture->width(), picture->height(), 32,
                                                                 SDL_PIXELFORMAT_ARGB8888);
    if (!icon) return;
    for (int y = 0; y < picture->height(); ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(icon->pixels) + y * icon->pitch);
        for (int x = 0; x < picture->width(); ++x) row[x] = picture->getPixel32(x, y);
    }
    sdl::fn().SDL_SetWindowIcon(window_, icon);
    sdl::fn().SDL_FreeSurface(icon);
}

bool WindowBackend::setClipboardText(const std::string& text) {
    if (!window_ || displayLost_) return false;
    return sdl::fn().SDL_SetClipboardText(text.c_str()) == 0;
}

void WindowBackend::onTextFocus(TextField* field) {
    if (displayLost_) return;
    if (!field) {
        sdl::fn().SDL_StopTextInput();
        return;
    }
    // The input method shows its candidates next to the field.
    Rectangle r = field->getBounds(&stage_);
    ShowAllViewport vp = viewport();
    Point tl = vp.stageToWindow(r.x, r.y);
    SDL_Rect rect{static_cast<int>(tl.x), static_cast<int>(tl.y), static_cast<int>(r.width * vp.scale),
                  static_cast<int>(r.height * vp.scale)};
    sdl::fn().SDL_SetTextInputRect(&rect);
    sdl::fn().SDL_StartTextInput();
}

void WindowBackend::resizeSurface() {
    if (!surface_ || surface_->width() != stage_.stageWidth() || surface_->height() != stage_.stageHeight()) {
        surface_ = std::make_unique<render::Surface>(stage_.stageWidth(), stage_.stageHeight(), false);
        if (texture_) sdl::fn().SDL_DestroyTexture(texture_);
        texture_ = nullptr;
    }
    if (!texture_ && renderer_) {
        texture_ = sdl::fn().SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                     surface_->width(), surface_->height());
    }
}

ShowAllViewport WindowBackend::viewport() const {
    int w = 0, h = 0;
    if (window_) sdl::fn().SDL_GetWindowSize(window_, &w, &h);
    return computeShowAll(w, h, stage_.stageWidth(), stage_.stageHeight());
}

void WindowBackend::handleEvent(const SDL_Event& e) {
    auto app = NativeApplication::nativeApplication();
    ShowAllViewport vp = viewport();
    switch (e.type) {
        case SDL_QUIT:
            app->requestExitFromSystem();
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED: app->activate(); break;
                case SDL_WINDOWEVENT_FOCUS_LOST: app->deactivate(); break;
                case SDL_WINDOWEVENT_LEAVE: stage_.mouseLeave(); break;
                case SDL_WINDOWEVENT_CLOSE: app->requestExitFromSystem(); break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    // The stage keeps its size; listeners may re-place what
                    // depends on the screen.
                    try {
                        stage_.dispatchEvent(std::make_shared<Event>(Event::RESIZE));
                    } catch (...) {
                        reportUncaughtError(std::current_exception());
                    }
                    break;
                default: break;
            }
            break;
        case SDL_MOUSEMOTION: {
            Point p = vp.windowToStage(e.motion.x, e.motion.y);
            stage_.mouseMove(p.x, p.y, currentMods());
            updateCursor();
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT) {
                Point p = vp.windowToStage(e.button.x, e.button.y);
                stage_.mouseDown(p.x, p.y, currentMods());
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT) {
                Point p = vp.windowToStage(e.button.x, e.button.y);
                stage_.mouseUp(p.x, p.y, currentMods());
            }
            break;
        case SDL_MOUSEWHEEL: {
            int mx = 0, my = 0;
            sdl::fn().SDL_GetMouseState(&mx, &my);
            Point p = vp.windowToStage(mx, my);
            int dy = e.wheel.y;
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) dy = -dy;
            if (dy != 0) stage_.mouseWheel(p.x, p.y, dy * 3, currentMods());
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            int32_t sym = e.key.keysym.sym;
            uint32_t code = keyCodeFromSdl(sym);
            KeyModifiers mods = modsOf(e.key.keysym.mod);
            uint32_t ch = charCodeFromSdl(sym, mods.shift);
            deliverKey(stage_, e.type == SDL_KEYDOWN, code, ch, mods);
            break;
        }
        case SDL_TEXTINPUT:
            stage_.textInput(e.text.text);
            break;
        default:
            break;
    }
}

bool WindowBackend::pumpEvents() {
    if (displayLost_) return false;
    SDL_Event e;
    while (!exiting_ && sdl::fn().SDL_PollEvent(&e)) handleEvent(e);
    checkDisplay();
    return !exiting_;
}

void WindowBackend::updateCursor() {
    bool hand = false;
    for (DisplayObject* o = stage_.overTarget().get(); o; o = o->parent()) {
        auto* s = dynamic_cast<Sprite*>(o);
        if (s && s->buttonMode() && s->useHandCursor()) {
            hand = true;
            break;
        }
    }
    if (hand != handShown_ && arrow_ && hand_) {
        sdl::fn().SDL_SetCursor(hand ? hand_ : arrow_);
        handShown_ = hand;
    }
}

void WindowBackend::step() {
    runFrameWork(stage_);
    ++frames_;
    resizeSurface();
    stage_.drawTo(*surface_);
    present();
    startcore::frameDrawn();
}

void WindowBackend::present() {
    if (displayLost_) return;
    if (plainDrawing_) fitPlainSurface();
    if (!renderer_ || !texture_ || !surface_) return;
    // Read-only access: a write would make the next frame a whole redraw.
    const render::Surface& frame = *surface_;
    sdl::fn().SDL_UpdateTexture(texture_, nullptr, frame.data(), frame.stride());
    int ow = 0, oh = 0;
    sdl::fn().SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    ShowAllViewport vp = computeShowAll(ow, oh, surface_->width(), surface_->height());
    sdl::fn().SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    sdl::fn().SDL_RenderClear(renderer_);
    SDL_Rect dst{static_cast<int>(std::lround(vp.x)), static_cast<int>(std::lround(vp.y)),
                 static_cast<int>(std::lround(vp.width)), static_cast<int>(std::lround(vp.height))};
    sdl::fn().SDL_RenderCopy(renderer_, texture_, nullptr, &dst);
    sdl::fn().SDL_RenderPresent(renderer_);
    if (plainDrawing_ && x11_ && plainSurface_) {
        std::string why;
        if (!x11_->putPlain(static_cast<const uint32_t*>(plainSurface_->pixels), plainSurface_->pitch,
                            plainSurface_->w, plainSurface_->h, &why) &&
            !plainFailed_) {
            plainFailed_ = true;
            std::fprintf(stderr, "warning: the window cannot be drawn without shared memory: %s\n", why.c_str());
        }
    }
    checkDisplay();
}

void WindowBackend::checkDisplay() {
    if (!x11_ || windowLost_ || displayLost_) return;
    x11::DisplayReport report = x11_->check();
    for (const std::string& line : report.others) std::fprintf(stderr, "warning: %s; going on\n", line.c_str());
    if (report.windowGone) {
        // Nothing can be shown any more, so the exit cannot be declined;
        // "exiting" still goes first, and the game writes what it keeps.
        windowLost_ = true;
        NativeApplication::nativeApplication()->exit(0);
        return;
    }
    if (report.sharedMemoryFailed && !plainDrawing_) {
        std::fprintf(stderr, "warning: drawing through shared memory failed; the window is drawn without it\n");
        startPlainDrawing();
        // The frame that was lost.
        present();
    }
}

void WindowBackend::loseDisplay(const std::string& display) {
    // Runs inside the Xlib call that met the loss, and the process ends
    // when it returns. Nothing is sent to the display from here on (not a
    // frame, a cursor, the text input or the clipboard, should an "exiting"
    // listener ask for them); the application exits as on a close that
    // cannot be declined, so it writes what it keeps.
    displayLost_ = true;
    exiting_ = true;
    NativeApplication::nativeApplication()->exit(kDisplayLostStatus);
    if (tellLost_)
        tellLost_(display);
    else
        std::fprintf(stderr, "the connection to the display %s was lost\n", display.c_str());
}

void WindowBackend::startPlainDrawing() {
    plainDrawing_ = true;
    if (texture_) sdl::fn().SDL_DestroyTexture(texture_);
    texture_ = nullptr;
    if (renderer_) sdl::fn().SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    fitPlainSurface();
}

void WindowBackend::fitPlainSurface() {
    int w = 0, h = 0;
    sdl::fn().SDL_GetWindowSize(window_, &w, &h);
    w = std::max(w, 1);
    h = std::max(h, 1);
    if (plainSurface_ && plainSurface_->w == w && plainSurface_->h == h && renderer_) return;
    if (texture_) sdl::fn().SDL_DestroyTexture(texture_);
    texture_ = nullptr;
    if (renderer_) sdl::fn().SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    if (plainSurface_) sdl::fn().SDL_FreeSurface(plainSurface_);
    // The picture SDL's software renderer scales the frame into, put on
    // the window by plain image requests (opaque: alpha 0xFF).
    plainSurface_ = sdl::fn().SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (plainSurface_) renderer_ = sdl::fn().SDL_CreateSoftwareRenderer(plainSurface_);
    resizeSurface();
}

bool WindowBackend::run(const RunOptions& opts, std::string* error) {
    double next = static_cast<double>(getTimer());
    for (int64_t i = 0; opts.frames < 0 || i < opts.frames; ++i) {
        if (!pumpEvents()) break;
        step();
        if (!opts.screenshot.empty() && opts.screenshotEvery > 0 && frames_ % opts.screenshotEvery == 0) {
            std::string path = numberedScreenshotPath(opts.screenshot, frames_);
            if (!surface_->writePng(path)) {
                if (error) *error = "cannot write screenshot " + path;
                return false;
            }
        }
        if (exiting_) break;
        // Wait for the next frame time, handling input meanwhile.
        next += 1000.0 / stage_.frameRate();
        double now = static_cast<double>(getTimer());
        if (next < now - 250) next = now;  // fell far behind: do not try to catch up
        while (now < next && !exiting_) {
            SDL_Event e;
            int wait = static_cast<int>(std::ceil(next - now));
            if (sdl::fn().SDL_WaitEventTimeout(&e, wait)) handleEvent(e);
            now = static_cast<double>(getTimer());
        }
    }
    if (!opts.screenshot.empty() && opts.screenshotEvery <= 0 && surface_ && !surface_->writePng(opts.screenshot)) {
        if (error) *error = "cannot write screenshot " + opts.screenshot;
        return false;
    }
    return true;
}

}  // namespace rt
