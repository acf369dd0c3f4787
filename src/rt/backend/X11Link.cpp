#include "rt/backend/X11Link.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <bit>
#include <cstdio>
#include <mutex>
#include <set>
#include <tuple>

#include "rt/core/LibraryLoader.h"

// Xlib's headers come by SDL_syswm.h. Kept out of unity batches: their
// macros (Bool, None, Status, True) would reach the files batched after.

namespace rt::x11 {

namespace {

// The Xlib functions used beside SDL, looked up in the libX11 that SDL's
// X11 driver runs on (`rt::OnDemandLibrary`): a headless run never maps it.
#define TW_XLIB_FUNCTIONS(X)                                                                          \
    X(XCreateGC) X(XFreeGC) X(XGetErrorText) X(XGetWindowAttributes) X(XInitImage) X(XPutImage)        \
    X(XQueryExtension) X(XSetErrorHandler) X(XSync)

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
    decltype(&::SDL_GetWindowWMInfo) SDL_GetWindowWMInfo;
};
const char* const kSysWmNames[] = {"SDL_GetWindowWMInfo"};

const SysWmFunctions* sysWm() {
    static auto* lib = new OnDemandLibrary<SysWmFunctions>(TW_SDL2_SONAME, kSysWmNames);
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

}  // namespace

bool trapErrors() {
    const XlibFunctions* x = xlib();
    if (!x) return false;
    x->XSetErrorHandler(&recordError);
    return true;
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
