// A pixel buffer the rasteriser draws into: a Cairo image surface in
// premultiplied 32-bit ARGB (or 24-bit RGB for opaque pictures). Bitmap data,
// the stage's frame and off-screen layers for filters are all Surfaces.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct _cairo_surface;

namespace rt::render {

class Surface {
public:
    // Throws std::bad_alloc-like rt::ArgumentError when the size is not
    // positive or too large. The pixels start transparent black (opaque
    // surfaces: black).
    Surface(int width, int height, bool transparent = true);
    // A surface whose every pixel the caller writes at once (a decoded
    // picture, a fill): a large one is mapped whole in one step instead of a
    // page at a time as the first writes touch it.
    static std::unique_ptr<Surface> forWholeWrite(int width, int height, bool transparent = true);
    ~Surface();
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    bool transparent() const { return transparent_; }
    int stride() const;
    // Direct access to premultiplied pixels (native-endian uint32 per
    // pixel). Call markDirty() after writing.
    uint8_t* data();
    const uint8_t* data() const;
    void markDirty();
    _cairo_surface* native() const { return surface_; }
    // Which surface this is (never reused) and how many times it may have
    // been written; a drawer that finds both as it left them can skip
    // drawing the same picture again.
    uint64_t serial() const { return serial_; }
    uint64_t writes() const { return writes_; }
    void noteWrite() { ++writes_; }

    // A rectangle of pixels that are all fully opaque, as large as a quick
    // look finds (the middle row's and the middle column's opaque runs,
    // grown across as far as the pixels stay opaque): what is drawn under
    // it at full opacity never shows. Empty when there is none. Kept until
    // the next write.
    struct PixelRect {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool empty() const { return x1 <= x0 || y1 <= y0; }
    };
    PixelRect opaqueRect() const;

    // Unpremultiplied 0xAARRGGBB; out-of-range reads give 0.
    uint32_t getPixel32(int x, int y) const;
    void setPixel32(int x, int y, uint32_t argb);
    // Fills a rectangle (clipped to the surface) with one colour, replacing
    // the pixels.
    void fillRect(int x, int y, int w, int h, uint32_t argb);
    void clear(uint32_t argb);
    std::unique_ptr<Surface> clone() const;

    // PNG encoding (deterministic for equal pixels) and decoding. writePng
    // is for files the eye reads (rt/render/PngWrite.h): quicker, the same
    // pixels.
    std::vector<uint8_t> encodePng() const;
    bool writePng(const std::string& path) const;
    // Null when the bytes are not a PNG image.
    static std::unique_ptr<Surface> decodePng(const uint8_t* data, size_t size);
    // Checks a PNG file without decoding it: the signature, a header first,
    // an end last and every chunk's checksum. The picture's size when sound.
    static bool checkPng(const uint8_t* data, size_t size, int* width, int* height);

private:
    // Takes over a Cairo image surface already made (a decoded picture).
    Surface(_cairo_surface* adopted, int width, int height, bool transparent);
    Surface(int width, int height, bool transparent, bool wholeWrite);
    int width_;
    int height_;
    bool transparent_;
    _cairo_surface* surface_;
    uint64_t serial_;
    uint64_t writes_ = 0;
    mutable PixelRect opaque_;
    mutable uint64_t opaqueWrites_ = ~uint64_t(0);
};

// Converts between unpremultiplied ARGB and the premultiplied stored form.
uint32_t premultiply(uint32_t argb);
uint32_t unpremultiply(uint32_t premultiplied);

}  // namespace rt::render
