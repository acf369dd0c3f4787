#include "rt/render/Surface.h"

#include <cairo.h>
#include <sys/mman.h>
#include <unistd.h>
#include <zlib.h>

#include <cstring>
#include <stdexcept>

#include "rt/core/Error.h"
#include "rt/core/Uncaught.h"
#include "rt/render/PngRead.h"
#include "rt/render/PngWrite.h"

namespace rt::render {

uint32_t premultiply(uint32_t argb) {
    uint32_t a = argb >> 24;
    if (a == 255) return argb;
    if (a == 0) return 0;
    auto mul = [a](uint32_t c) { return (c * a + 127) / 255; };
    return (a << 24) | (mul((argb >> 16) & 255) << 16) | (mul((argb >> 8) & 255) << 8) | mul(argb & 255);
}

uint32_t unpremultiply(uint32_t p) {
    uint32_t a = p >> 24;
    if (a == 255) return p;
    if (a == 0) return 0;
    auto div = [a](uint32_t c) {
        uint32_t v = (c * 255 + a / 2) / a;
        return v > 255 ? 255u : v;
    };
    return (a << 24) | (div((p >> 16) & 255) << 16) | (div((p >> 8) & 255) << 8) | div(p & 255);
}

namespace {
uint64_t nextSurfaceSerial() {
    static uint64_t next = 0;
    return ++next;
}

// Pixels mapped whole (MAP_POPULATE): one call instead of a page fault per
// 4 KiB as the first writes reach them, which on this kind of machine cost
// more than the writing. Only for surfaces written whole at once, so no page
// is made resident that would not have been anyway.
constexpr size_t kSurfaceMapWholeMin = 64 * 1024;

struct SurfaceMappedPixels {
    void* data;
    size_t bytes;
};

const cairo_user_data_key_t kSurfaceMappedKey{};

void releaseSurfacePixels(void* p) {
    auto* m = static_cast<SurfaceMappedPixels*>(p);
    munmap(m->data, m->bytes);
    delete m;
}

// Pictures of 2 MiB and more (the frame, a background) start on a 2 MiB
// boundary and ask for huge pages: on a virtual machine whose memory is
// mapped page by page on first touch, 10 MB took 18-22 ms in 4 KiB pages
// and about 1 ms in huge ones (a few ms when the host has to find them).
// The pages past the last whole 2 MiB stay small, so nothing more is
// resident. Where the system gives no huge pages the advice is refused and
// the pixels are small pages made present at once, as below.
constexpr size_t kHugePage = 2 * 1024 * 1024;

void* mapOnHugePages(size_t bytes) {
    void* raw = mmap(nullptr, bytes + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) return MAP_FAILED;
    const auto start = reinterpret_cast<uintptr_t>(raw);
    const uintptr_t aligned = (start + kHugePage - 1) & ~(uintptr_t{kHugePage} - 1);
    if (aligned > start) munmap(raw, aligned - start);
    // The tail from the page after the pixels' last (munmap takes whole pages).
    const auto page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    const uintptr_t end = (aligned + bytes + page - 1) & ~(page - 1), rawEnd = start + bytes + kHugePage;
    if (rawEnd > end) munmap(reinterpret_cast<void*>(end), rawEnd - end);
    void* data = reinterpret_cast<void*>(aligned);
#ifdef MADV_HUGEPAGE
    madvise(data, bytes, MADV_HUGEPAGE);
#endif
#ifdef MADV_POPULATE_WRITE
    // Refused (an older kernel): the pages come as the pixels are written.
    madvise(data, bytes, MADV_POPULATE_WRITE);
#endif
    return data;
}

cairo_surface_t* createSurfaceImage(cairo_format_t format, int width, int height, bool wholeWrite) {
    const int stride = cairo_format_stride_for_width(format, width);
    const size_t bytes = static_cast<size_t>(stride) * static_cast<size_t>(height);
    if (wholeWrite && stride > 0 && bytes >= kSurfaceMapWholeMin) {
        void* data = bytes >= kHugePage ? mapOnHugePages(bytes)
                                        : mmap(nullptr, bytes, PROT_READ | PROT_WRITE,
                                               MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
        if (data != MAP_FAILED) {
            cairo_surface_t* s =
                cairo_image_surface_create_for_data(static_cast<unsigned char*>(data), format, width, height, stride);
            auto* owned = new SurfaceMappedPixels{data, bytes};
            if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS &&
                cairo_surface_set_user_data(s, &kSurfaceMappedKey, owned, releaseSurfacePixels) == CAIRO_STATUS_SUCCESS)
                return s;
            cairo_surface_destroy(s);
            releaseSurfacePixels(owned);
        }
    }
    return cairo_image_surface_create(format, width, height);
}
}  // namespace

Surface::Surface(int width, int height, bool transparent) : Surface(width, height, transparent, !transparent) {}

std::unique_ptr<Surface> Surface::forWholeWrite(int width, int height, bool transparent) {
    return std::unique_ptr<Surface>(new Surface(width, height, transparent, true));
}

Surface::Surface(int width, int height, bool transparent, bool wholeWrite)
    : width_(width), height_(height), transparent_(transparent), surface_(nullptr), serial_(nextSurfaceSerial()) {
    if (width <= 0 || height <= 0 || width > 32767 || height > 32767)
        throw ArgumentError("Invalid surface size " + std::to_string(width) + "x" + std::to_string(height));
    surface_ = createSurfaceImage(transparent ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24, width, height, wholeWrite);
    if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface_);
        throw std::runtime_error("cannot allocate a " + std::to_string(width) + "x" + std::to_string(height) +
                                 " surface");
    }
    // Fresh image surfaces are zeroed; opaque ones read as black.
    if (!transparent) clear(0xFF000000);
}

Surface::Surface(_cairo_surface* adopted, int width, int height, bool transparent)
    : width_(width), height_(height), transparent_(transparent), surface_(adopted), serial_(nextSurfaceSerial()) {}

Surface::~Surface() { cairo_surface_destroy(surface_); }

int Surface::stride() const { return cairo_image_surface_get_stride(surface_); }

uint8_t* Surface::data() {
    ++writes_;
    cairo_surface_flush(surface_);
    return cairo_image_surface_get_data(surface_);
}

const uint8_t* Surface::data() const {
    cairo_surface_flush(surface_);
    return cairo_image_surface_get_data(surface_);
}

void Surface::markDirty() {
    ++writes_;
    cairo_surface_mark_dirty(surface_);
}

uint32_t Surface::getPixel32(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    const uint8_t* row = data() + static_cast<size_t>(y) * stride();
    uint32_t p;
    std::memcpy(&p, row + x * 4, 4);
    if (!transparent_) return 0xFF000000u | (p & 0xFFFFFF);
    return unpremultiply(p);
}

void Surface::setPixel32(int x, int y, uint32_t argb) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* row = data() + static_cast<size_t>(y) * stride();
    uint32_t p = transparent_ ? premultiply(argb) : (0xFF000000u | (argb & 0xFFFFFF));
    std::memcpy(row + x * 4, &p, 4);
    markDirty();
}

void Surface::fillRect(int x, int y, int w, int h, uint32_t argb) {
    int x0 = std::max(0, x), y0 = std::max(0, y);
    int x1 = std::min(width_, x + w), y1 = std::min(height_, y + h);
    if (x1 <= x0 || y1 <= y0) return;
    uint32_t p = transparent_ ? premultiply(argb) : (0xFF000000u | (argb & 0xFFFFFF));
    uint8_t* base = data();
    int st = stride();
    for (int yy = y0; yy < y1; ++yy) {
        auto* row = reinterpret_cast<uint32_t*>(base + static_cast<size_t>(yy) * st);
        for (int xx = x0; xx < x1; ++xx) row[xx] = p;
    }
    markDirty();
}

void Surface::clear(uint32_t argb) { fillRect(0, 0, width_, height_, argb); }

namespace {
// The largest rectangle around the middle of a w x h picture whose pixels
// all pass `in`: the middle row's run grown up and down while whole rows of
// it pass, or the middle column's run grown sideways, whichever is larger.
template <class In>
Surface::PixelRect surfaceRectAroundMiddle(int w, int h, In in) {
    auto rowIn = [&](int y, int x0, int x1) {
        for (int x = x0; x < x1; ++x)
            if (!in(x, y)) return false;
        return true;
    };
    auto colIn = [&](int x, int y0, int y1) {
        for (int y = y0; y < y1; ++y)
            if (!in(x, y)) return false;
        return true;
    };
    const int cx = w / 2, cy = h / 2;
    if (!in(cx, cy)) return {};
    int l = cx, r = cx + 1;
    while (l > 0 && in(l - 1, cy)) --l;
    while (r < w && in(r, cy)) ++r;
    int t = cy, b = cy + 1;
    while (t > 0 && rowIn(t - 1, l, r)) --t;
    while (b < h && rowIn(b, l, r)) ++b;
    const Surface::PixelRect across{l, t, r, b};
    int t2 = cy, b2 = cy + 1;
    while (t2 > 0 && in(cx, t2 - 1)) --t2;
    while (b2 < h && in(cx, b2)) ++b2;
    int l2 = cx, r2 = cx + 1;
    while (l2 > 0 && colIn(l2 - 1, t2, b2)) --l2;
    while (r2 < w && colIn(r2, t2, b2)) ++r2;
    const Surface::PixelRect down{l2, t2, r2, b2};
    auto area = [](const Surface::PixelRect& p) { return static_cast<long long>(p.x1 - p.x0) * (p.y1 - p.y0); };
    return area(across) >= area(down) ? across : down;
}

uint32_t surfacePixelAt(const uint8_t* base, int stride, int x, int y) {
    uint32_t p;
    std::memcpy(&p, base + static_cast<size_t>(y) * stride + static_cast<size_t>(x) * 4, 4);
    return p;
}
}  // namespace

Surface::PixelRect Surface::opaqueRect() const {
    if (opaqueWrites_ == writes_) return opaque_;
    if (!transparent_) {
        opaque_ = {0, 0, width_, height_};
    } else {
        const uint8_t* base = data();
        const int st = stride();
        opaque_ = surfaceRectAroundMiddle(width_, height_,
                                          [&](int x, int y) { return (surfacePixelAt(base, st, x, y) >> 24) == 255; });
    }
    opaqueWrites_ = writes_;
    return opaque_;
}

std::unique_ptr<Surface> Surface::clone() const {
    auto s = std::make_unique<Surface>(width_, height_, transparent_);
    const uint8_t* src = data();
    uint8_t* dst = s->data();
    std::memcpy(dst, src, static_cast<size_t>(stride()) * height_);
    s->markDirty();
    return s;
}

namespace {
cairo_status_t writeToVector(void* closure, const unsigned char* data, unsigned int length) {
    auto* out = static_cast<std::vector<uint8_t>*>(closure);
    out->insert(out->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

struct ReadState {
    const uint8_t* data;
    size_t size;
    size_t pos;
};

cairo_status_t readFromBuffer(void* closure, unsigned char* data, unsigned int length) {
    auto* st = static_cast<ReadState*>(closure);
    if (st->size - st->pos < length) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, st->data + st->pos, length);
    st->pos += length;
    return CAIRO_STATUS_SUCCESS;
}
}  // namespace

std::vector<uint8_t> Surface::encodePng() const {
    std::vector<uint8_t> out;
    cairo_surface_flush(surface_);
    cairo_surface_write_to_png_stream(surface_, writeToVector, &out);
    return out;
}

bool Surface::writePng(const std::string& path) const {
    cairo_surface_flush(surface_);
    return writeQuickPng(*this, path);
}

bool Surface::checkPng(const uint8_t* data, size_t size, int* width, int* height) {
    static const uint8_t kSig[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (!data || size < 8 || std::memcmp(data, kSig, 8) != 0) return false;
    auto be32 = [](const uint8_t* p) {
        return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
    };
    size_t pos = 8;
    bool first = true;
    while (pos + 12 <= size) {
        const uint32_t len = be32(data + pos);
        if (len > size - pos - 12) return false;
        const uint8_t* type = data + pos + 4;
        const uint32_t crc = static_cast<uint32_t>(crc32(0L, type, static_cast<uInt>(len) + 4));
        if (crc != be32(type + 4 + len)) return false;
        if (first) {
            if (std::memcmp(type, "IHDR", 4) != 0 || len != 13) return false;
            const uint32_t w = be32(type + 4), h = be32(type + 8);
            if (w == 0 || h == 0 || w > 32767 || h > 32767) return false;
            if (width) *width = static_cast<int>(w);
            if (height) *height = static_cast<int>(h);
            first = false;
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            return true;
        }
        pos += 12 + len;
    }
    return false;
}

std::unique_ptr<Surface> Surface::decodePng(const uint8_t* data, size_t size) {
    static const uint8_t kSig[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (!data || size < 8 || std::memcmp(data, kSig, 8) != 0) return nullptr;
    bool handled = false;
    std::unique_ptr<Surface> direct = decodeCommonPng(data, size, handled);
    if (handled) return direct;
    ReadState st{data, size, 0};
    cairo_surface_t* img = cairo_image_surface_create_from_png_stream(readFromBuffer, &st);
    if (cairo_surface_status(img) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(img);
        return nullptr;
    }
    int w = cairo_image_surface_get_width(img), h = cairo_image_surface_get_height(img);
    bool transparent = cairo_image_surface_get_format(img) != CAIRO_FORMAT_RGB24;
    // Cairo's own premultiplied ARGB picture is kept as it is: a second
    // copy doubled the memory a large picture took while it was decoded.
    if (cairo_image_surface_get_format(img) == CAIRO_FORMAT_ARGB32 && w > 0 && h > 0 && w <= 32767 && h <= 32767) {
        // Cairo keeps the PNG's bytes with the picture; a flush lets go of
        // them (not needed here, and marking it dirty would refuse them).
        cairo_surface_flush(img);
        std::unique_ptr<Surface> s(new Surface(img, w, h, true));
        s->markDirty();
        return s;
    }
    std::unique_ptr<Surface> s;
    try {
        s = std::make_unique<Surface>(w, h, true);
    } catch (const std::exception&) {
        // No memory for the picture: the caller gets none, as for bad data.
        recordHandledError("decoding a PNG picture", std::current_exception());
        cairo_surface_destroy(img);
        return nullptr;
    }
    const uint8_t* src = cairo_image_surface_get_data(img);
    int sst = cairo_image_surface_get_stride(img);
    uint8_t* dst = s->data();
    int dst_st = s->stride();
    for (int y = 0; y < h; ++y) {
        const auto* in = reinterpret_cast<const uint32_t*>(src + static_cast<size_t>(y) * sst);
        auto* out = reinterpret_cast<uint32_t*>(dst + static_cast<size_t>(y) * dst_st);
        for (int x = 0; x < w; ++x) out[x] = transparent ? in[x] : (0xFF000000u | in[x]);
    }
    s->markDirty();
    cairo_surface_destroy(img);
    return s;
}

}  // namespace rt::render
