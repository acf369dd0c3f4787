#include "rt/backend/X11Link.h"

#include "rt/backend/XlibFunctions.h"

#include <unistd.h>

#include <atomic>
#include <bit>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <set>
#include <tuple>

#include "rt/core/LibraryLoader.h"

// Xlib's headers come by SDL_syswm.h. Kept out of unity batches: their
// macros (Bool, None, Status, True) would reach the files batched after.

namespace rt::x11 {

namespace {

// The Xlib functions used beside SDL (XlibFunctions.h), looked up when
// first wanted (`rt::OnDemandLibrary`): a headless run never maps libX11.
struct XlibFunctions {
#define TW_XLIB_SLOT(name) decltype(&::name) name;
    TW_XLIB_FUNCTIONS(TW_XLIB_SLOT)
#undef TW_XLIB_SLOT
};

const char* const kXlibFunctionNames[] = {
#define TW_XLIB_NAME(name) #name,
    TW_XLIB_FUNCTIONS(TW_XLIB_NAME)
#undef TW_XLIB_NAME
};

const XlibFunctions* xlib() {
    static auto* lib = new OnDemandLibrary<XlibFunctions>(TW_X11_SONAME, kXlibFunctionNames);
    return lib->load(nullptr);
}

// SDL's window-system query, declared beside SDL's X11 types and so kept
// out of the SDL table the rest of the window uses.
struct SysWmFunctions {
#define TW_SYSWM_SLOT(name) decltype(&::name) name;
    TW_SDL_SYSWM_FUNCTIONS(TW_SYSWM_SLOT)
#undef TW_SYSWM_SLOT
};
const char* const kSysWmNames[] = {
#define TW_SYSWM_NAME(name) #name,
    TW_SDL_SYSWM_FUNCTIONS(TW_SYSWM_NAME)
#undef TW_SYSWM_NAME
};

const SysWmFunctions* sysWm() {
    static auto* lib = new OnDemandLibrary<SysWmFunctions>(TW_SDL2_SONAME, kSysWmNames);
    return lib->load(nullptr);
}

// libX11 1.7 and later: the end a display takes once its I/O error handler
// returned (Xlib's own calls exit(1)). Declared here rather than taken from
// the header, so that older headers build too; looked up on its own, so
// that an older libX11 still gives the window the rest.
using IOErrorExitHandler = void (*)(Display*, void*);
struct ExitHandlerFunctions {
    void (*XSetIOErrorExitHandler)(Display*, IOErrorExitHandler, void*);
};
const char* const kExitHandlerNames[] = {"XSetIOErrorExitHandler"};

const ExitHandlerFunctions* exitHandlerFunctions() {
    static auto* lib = new OnDemandLibrary<ExitHandlerFunctions>(TW_X11_SONAME, kExitHandlerNames);
    return lib->load(nullptr);
}

struct Recorded {
    Display* display;
    int errorCode;
    int requestCode;
    int minorCode;
    unsigned long resource;
};

// Errors wait here until the window looks at them. Xlib calls the handler
// on the thread that made the request; the cap keeps a display nobody looks
// at (the start-up probe's) from growing it without end.
std::mutex& recordedMutex() {
    static auto* m = new std::mutex;
    return *m;
}
std::vector<Recorded>& recorded() {
    static auto* v = new std::vector<Recorded>;
    return *v;
}
constexpr size_t kMaxRecorded = 256;

int recordError(Display* display, XErrorEvent* e) {
    std::lock_guard<std::mutex> lock(recordedMutex());
    if (recorded().size() < kMaxRecorded)
        recorded().push_back({display, e->error_code, e->request_code, e->minor_code, e->resourceid});
    return 0;
}

// Takes every error recorded and keeps those of `display` (those of other
// connections, such as the start-up probe's, are of no use once looked at).
std::vector<Recorded> takeRecorded(Display* display) {
    std::lock_guard<std::mutex> lock(recordedMutex());
    std::vector<Recorded> mine;
    for (const Recorded& r : recorded())
        if (r.display == display) mine.push_back(r);
    recorded().clear();
    return mine;
}

// What runs when a connection is lost, and the status the process ends with.
struct LostConnection {
    std::mutex mutex;
    std::function<void(const std::string&)> before;
    int status = 1;
};
LostConnection& lostConnection() {
    static auto* l = new LostConnection;
    return *l;
}
std::atomic<bool> g_lostMet{false};
thread_local bool t_ending = false;

[[noreturn]] void endProcess(int status) {
    std::fflush(nullptr);
    std::_Exit(status);
}

// Xlib calls this from inside the request that found the connection gone,
// with the display unusable for good. It never returns there: neither Xlib
// nor SDL may go on with a dead connection.
[[noreturn]] void endForLostConnection(Display* display) {
    // The name is kept by Xlib: reading it sends nothing.
    const XlibFunctions* x = xlib();
    const char* shown = display && x ? x->XDisplayString(display) : nullptr;
    const std::string name = shown ? shown : "";
    std::function<void(const std::string&)> before;
    int status;
    {
        std::lock_guard<std::mutex> lock(lostConnection().mutex);
        before = lostConnection().before;
        status = lostConnection().status;
    }
    if (t_ending) {
        // Met again on the way out (what ran before the end reached the
        // display after all): nothing more can be done here.
        std::fprintf(stderr, "the connection to the display %s was lost again while the program was ending\n",
                     name.c_str());
        endProcess(status);
    }
    if (g_lostMet.exchange(true)) {
        // Another thread met the loss first and ends the process; this one
        // waits for that end instead of cutting it short.
        for (;;) pause();
    }
    t_ending = true;
    try {
        if (before) before(name);
        else std::fprintf(stderr, "the connection to the display %s was lost\n", name.c_str());
    } catch (...) {
        std::fprintf(stderr, "the connection to the display %s was lost; ending failed half-way\n", name.c_str());
    }
    endProcess(status);
}

int lostConnectionHandler(Display* display) { endForLostConnection(display); }
void lostConnectionExit(Display* display, void*) { endForLostConnection(display); }

}  // namespace

bool trapErrors() {
    const XlibFunctions* x = xlib();
    if (!x) return false;
    x->XSetErrorHandler(&recordError);
    x->XSetIOErrorHandler(&lostConnectionHandler);
    return true;
}

void onConnectionLost(std::function<void(const std::string& display)> before, int status) {
    std::lock_guard<std::mutex> lock(lostConnection().mutex);
    lostConnection().before = std::move(before);
    lostConnection().status = status;
}

struct WindowLink::Impl {
    const XlibFunctions* x = nullptr;
    Display* display = nullptr;
    Window window = 0;
    GC gc = nullptr;
    int shmOpcode = -1;
    // Kinds of other refusals already told.
    std::set<std::tuple<int, int, int>> told;
};

WindowLink::WindowLink(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

WindowLink::~WindowLink() {
    if (impl_->gc) impl_->x->XFreeGC(impl_->display, impl_->gc);
}

std::unique_ptr<WindowLink> WindowLink::attach(SDL_Window* window) {
    const XlibFunctions* x = xlib();
    const SysWmFunctions* wm = sysWm();
    if (!x || !wm || !window) return nullptr;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!wm->SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
    auto impl = std::make_unique<Impl>();
    impl->x = x;
    impl->display = info.info.x11.display;
    impl->window = info.info.x11.window;
    int event = 0, error = 0;
    if (!x->XQueryExtension(impl->display, "MIT-SHM", &impl->shmOpcode, &event, &error)) impl->shmOpcode = -1;
    // Should a library put an I/O error handler of its own in place of the
    // end set by trapErrors, one that returns, Xlib would then end the
    // program with exit(1): where libX11 lets it be chosen, the window's
    // display ends the same way as the handler does.
    if (const ExitHandlerFunctions* e = exitHandlerFunctions())
        e->XSetIOErrorExitHandler(impl->display, &lostConnectionExit, nullptr);
    // What was recorded before belongs to connections that are gone (a
    // closed one's address may be given to this one).
    takeRecorded(nullptr);
    return std::unique_ptr<WindowLink>(new WindowLink(std::move(impl)));
}

DisplayReport WindowLink::check() {
    DisplayReport report;
    std::vector<Recorded> errors = takeRecorded(impl_->display);
    if (errors.empty()) return report;
    // Only a window that is still there answers; asking about a gone one
    // is refused too, which is dropped with the rest.
    XWindowAttributes attrs;
    bool there = impl_->x->XGetWindowAttributes(impl_->display, impl_->window, &attrs) != 0;
    takeRecorded(impl_->display);
    if (!there) {
        report.windowGone = true;
        return report;
    }
    for (const Recorded& e : errors) {
        if (impl_->shmOpcode >= 0 && e.requestCode == impl_->shmOpcode) {
            report.sharedMemoryFailed = true;
            continue;
        }
        if (!impl_->told.insert({e.errorCode, e.requestCode, e.minorCode}).second) continue;
        char name[128] = "";
        impl_->x->XGetErrorText(impl_->display, e.errorCode, name, sizeof name);
        char line[256];
        std::snprintf(line, sizeof line, "the display refused a request (%s, request %d.%d)", name, e.requestCode,
                      e.minorCode);
        report.others.emplace_back(line);
    }
    return report;
}

bool WindowLink::putPlain(const uint32_t* pixels, int pitch, int width, int height, std::string* why) {
    Impl& m = *impl_;
    XWindowAttributes attrs;
    if (!m.x->XGetWindowAttributes(m.display, m.window, &attrs)) {
        if (why) *why = "the window is gone";
        return false;
    }
    const Visual* v = attrs.visual;
    if ((attrs.depth != 24 && attrs.depth != 32) || !v || v->red_mask != 0xFF0000 || v->green_mask != 0xFF00 ||
        v->blue_mask != 0xFF) {
        if (why) *why = "the window's pixel format (depth " + std::to_string(attrs.depth) + ") is not 8-bit RGB";
        return false;
    }
    XImage image{};
    image.width = width;
    image.height = height;
    image.xoffset = 0;
    image.format = ZPixmap;
    image.data = const_cast<char*>(reinterpret_cast<const char*>(pixels));
    image.byte_order = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
    image.bitmap_unit = 32;
    image.bitmap_bit_order = image.byte_order;
    image.bitmap_pad = 32;
    image.depth = attrs.depth;
    image.bytes_per_line = pitch;
    image.bits_per_pixel = 32;
    image.red_mask = v->red_mask;
    image.green_mask = v->green_mask;
    image.blue_mask = v->blue_mask;
    if (!m.x->XInitImage(&image)) {
        if (why) *why = "Xlib cannot describe the frame";
        return false;
    }
    if (!m.gc) m.gc = m.x->XCreateGC(m.display, m.window, 0, nullptr);
    m.x->XPutImage(m.display, m.window, m.gc, &image, 0, 0, 0, 0, static_cast<unsigned>(width),
                   static_cast<unsigned>(height));
    // A refusal is reported with this frame, not some frames later.
    m.x->XSync(m.display, False);
    return true;
}

}  // namespace rt::x11
