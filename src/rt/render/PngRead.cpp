/*
 * Decodes plain 8-bit PNGs into premultiplied 32-bit pixels, and rewrites such files with
 * unfiltered rows. Both entry points read the header first and turn away other kinds before
 * touching any pixel data. Bytes come from memory through a read callback, and libpng's errors
 * come back as a false result from the helper that was running. Those helpers use raw pointers to
 * buffers owned by the entry points, so a jump out of libpng skips no destructor and the buffers
 * are released by normal returns.
 */
#include "rt/render/PngRead.h"

#include <png.h>

#include <bit>
#include <csetjmp>
#include <cstring>
#include <exception>

#include "rt/core/Uncaught.h"
#include "rt/render/Surface.h"

namespace rt::render {

namespace {

// The cursor libpng reads through. libpng keeps only a pointer to it, so it must stay in place
// until the last read; pos does not pass size.
struct PngSource {
    const uint8_t* data;
    size_t size;
    size_t pos;
};

void pngReadFromSource(png_structp png, png_bytep out, png_size_t n) {
    auto* src = static_cast<PngSource*>(png_get_io_ptr(png));
    // Subtracting keeps the test free of overflow, which pos + n could suffer. png_error does not
    // return, so the copy below runs only when enough bytes remain.
    if (src->size - src->pos < n) png_error(png, "the picture's data ends early");
    std::memcpy(out, src->data + src->pos, n);
    src->pos += n;
}

// Errors leave through the jump below, quietly: the caller says what failed.
void pngQuietError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void pngQuietWarning(png_structp, png_const_charp) {}

struct PngHeader {
    png_uint_32 width = 0, height = 0;
    int depth = 0, colorType = 0, interlace = 0;
    bool transparencyChunk = false;
};

// libpng reports errors by longjmp: no C++ object lives in these two frames.
bool pngReadHeader(png_structp png, png_infop info, PngHeader* h) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_info(png, info);
    png_get_IHDR(png, info, &h->width, &h->height, &h->depth, &h->colorType, &h->interlace, nullptr, nullptr);
    // A transparency chunk would give an RGB picture see-through pixels, which the opaque row path
    // cannot express, so the callers need to know of it.
    h->transparencyChunk = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    return true;
}

// Cairo's rounding of a colour channel times alpha.
inline uint32_t pngMultiplyAlpha(uint32_t alpha, uint32_t color) {
    // Divides by 255 with rounding, using only shifts. Alpha 128 and colour 200 give 25728, then
    // (25728 + 100) >> 8 = 100; alpha 255 leaves a colour unchanged.
    uint32_t t = alpha * color + 0x80;
    return (t + (t >> 8)) >> 8;
}

// One row of 8-bit RGB into opaque 32-bit pixels; separate buffers, so the
// compiler may do several pixels at a time.
void pngSpreadRgbRow(const uint8_t* __restrict rgb, uint32_t* __restrict out, size_t w) {
    size_t x = 0;
    if constexpr (std::endian::native == std::endian::little) {
        // Four pixels from three 32-bit reads: a = r0 g0 b0 r1, b = g1 b1 r2 g2,
        // c = b2 r3 g3 b3 (lowest byte first).
        for (; x + 4 <= w; x += 4) {
            // The three reads cover exactly the 12 bytes of these four pixels, so nothing past the
            // row is touched.
            uint32_t a, b, c;
            std::memcpy(&a, rgb + 3 * x, 4);
            std::memcpy(&b, rgb + 3 * x + 4, 4);
            std::memcpy(&c, rgb + 3 * x + 8, 4);
            out[x] = 0xFF000000u | ((a & 0xFFu) << 16) | (a & 0xFF00u) | ((a >> 16) & 0xFFu);
            out[x + 1] = 0xFF000000u | ((a >> 24) << 16) | ((b & 0xFFu) << 8) | ((b >> 8) & 0xFFu);
            out[x + 2] = 0xFF000000u | (b & 0xFF0000u) | ((b >> 24) << 8) | (c & 0xFFu);
            out[x + 3] = 0xFF000000u | ((c << 8) & 0xFF0000u) | ((c >> 8) & 0xFF00u) | (c >> 24);
        }
    }
    // Finishes the one to three pixels left over, or does the whole row on a big-endian machine.
    // Bytes 10 20 30 (hex) become 0xFF102030.
    for (; x < w; ++x)
        out[x] = 0xFF000000u | (uint32_t{rgb[3 * x]} << 16) | (uint32_t{rgb[3 * x + 1]} << 8) | uint32_t{rgb[3 * x + 2]};
}

// One row of 8-bit RGBA into premultiplied 32-bit pixels, in place.
void pngPremultiplyRow(uint8_t* row, size_t w) {
    if constexpr (std::endian::native == std::endian::little) {
        // Most pixels are opaque or empty: an opaque one only swaps red and
        // blue (read as R | G << 8 | B << 16 | A << 24).
        for (size_t x = 0; x < w; ++x) {
            uint32_t p;
            std::memcpy(&p, row + 4 * x, 4);
            const uint32_t a = p >> 24;
            // Stays 0 for a fully transparent pixel: premultiplied, its colour must vanish
            // whatever the file stored there.
            uint32_t v = 0;
            if (a == 0xFF) {
                v = (p & 0xFF00FF00u) | ((p & 0xFFu) << 16) | ((p >> 16) & 0xFFu);
            } else if (a != 0) {
                v = (a << 24) | (pngMultiplyAlpha(a, p & 0xFFu) << 16) | (pngMultiplyAlpha(a, (p >> 8) & 0xFFu) << 8) |
                    pngMultiplyAlpha(a, (p >> 16) & 0xFFu);
            }
            std::memcpy(row + 4 * x, &v, 4);
        }
        return;
    }
    // The same result from single bytes, without relying on the byte order. All four are read
    // before the pixel is overwritten, which is what makes working in place possible.
    for (size_t x = 0; x < w; ++x) {
        uint8_t* p = row + 4 * x;
        uint32_t a = p[3], r = p[0], g = p[1], b = p[2];
        uint32_t v = 0;
        if (a == 0xFF) {
            v = 0xFF000000u | (r << 16) | (g << 8) | b;
        } else if (a != 0) {
            v = (a << 24) | (pngMultiplyAlpha(a, r) << 16) | (pngMultiplyAlpha(a, g) << 8) | pngMultiplyAlpha(a, b);
        }
        std::memcpy(p, &v, 4);
    }
}

// `rgbRow` holds one row of 3-byte pixels (opaque pictures only).
bool pngReadPixels(png_structp png, png_infop info, uint8_t* pixels, size_t stride, uint8_t* rgbRow,
                   const PngHeader* h) {
    // A jump target is valid only while the function that set it is still running. pngReadHeader
    // has returned by now, so this helper has to set its own before calling libpng.
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_update_info(png, info);
    const size_t w = h->width;
    const bool alpha = h->colorType == PNG_COLOR_TYPE_RGB_ALPHA;
    for (png_uint_32 y = 0; y < h->height; ++y) {
        uint8_t* row = pixels + static_cast<size_t>(y) * stride;
        if (alpha) {
            png_read_row(png, row, nullptr);
            pngPremultiplyRow(row, w);
        } else {
            png_read_row(png, rgbRow, nullptr);
            pngSpreadRgbRow(rgbRow, reinterpret_cast<uint32_t*>(row), w);
        }
    }
    // Reads on to the end of the file, so data cut short after the last row still counts as a
    // failure.
    png_read_end(png, info);
    return true;
}

// Keeps the samples as stored, neither reordered nor premultiplied, because they go back into a
// PNG. Rows lie rowBytes apart with no padding.
bool pngReadRawRows(png_structp png, png_infop info, uint8_t* rows, size_t rowBytes, const PngHeader* h) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_update_info(png, info);
    for (png_uint_32 y = 0; y < h->height; ++y) png_read_row(png, rows + static_cast<size_t>(y) * rowBytes, nullptr);
    png_read_end(png, info);
    return true;
}

void pngWriteToVector(png_structp png, png_bytep data, png_size_t n) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + n);
}
void pngFlushNothing(png_structp) {}

bool pngWriteUnfiltered(png_structp png, png_infop info, const uint8_t* rows, size_t rowBytes, const PngHeader* h) {
    if (setjmp(png_jmpbuf(png))) return false;
    // The depth is fixed at 8 because the caller admits nothing else. Only the header fields are
    // carried over; other chunks of the source, such as text or gamma, are not copied.
    png_set_IHDR(png, info, h->width, h->height, 8, h->colorType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // Must come before the first row is written. The rows are still compressed; only the per-row
    // prediction is dropped.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_write_info(png, info);
    for (png_uint_32 y = 0; y < h->height; ++y)
        png_write_row(png, const_cast<png_bytep>(rows + static_cast<size_t>(y) * rowBytes));
    png_write_end(png, info);
    return true;
}

struct PngWriter {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~PngWriter() {
        // info is still null when creating it failed, and libpng then has only the main struct to
        // free.
        if (png) png_destroy_write_struct(&png, info ? &info : nullptr);
    }
};

struct PngReader {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~PngReader() {
        if (png) png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    }
};

}  // namespace

std::unique_ptr<Surface> decodeCommonPng(const uint8_t* data, size_t size, bool& handled) {
    // Stays false through setup and the header checks, so the caller can try another reader. Once
    // it is true, a null result is final.
    handled = false;
    PngReader r;
    r.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, pngQuietError, pngQuietWarning);
    if (!r.png) return nullptr;
    r.info = png_create_info_struct(r.png);
    if (!r.info) return nullptr;
    PngSource src{data, size, 0};
    png_set_read_fn(r.png, &src, pngReadFromSource);
#ifdef PNG_IGNORE_ADLER32
    // Every chunk's CRC-32 is still checked, which already covers the
    // compressed bytes; zlib's own sum over the inflated rows was a tenth of
    // the work.
    png_set_option(r.png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
#endif
    PngHeader h;
    if (!pngReadHeader(r.png, r.info, &h)) return nullptr;  // Cairo's reader says the same of it
    if (h.depth != 8 || h.interlace != PNG_INTERLACE_NONE || h.transparencyChunk ||
        (h.colorType != PNG_COLOR_TYPE_RGB && h.colorType != PNG_COLOR_TYPE_RGB_ALPHA))
        return nullptr;
    handled = true;
    // The limit also keeps the casts to int below within range.
    if (h.width == 0 || h.height == 0 || h.width > 32767 || h.height > 32767) return nullptr;
    std::unique_ptr<Surface> s;
    try {
        s = Surface::forWholeWrite(static_cast<int>(h.width), static_cast<int>(h.height), true);
    } catch (const std::exception&) {
        // No memory for the picture: the caller gets none, as for bad data.
        recordHandledError("decoding a PNG picture", std::current_exception());
        return nullptr;
    }
    // Left empty for RGBA, whose rows are read straight into the picture and premultiplied there.
    std::vector<uint8_t> rgbRow(h.colorType == PNG_COLOR_TYPE_RGB ? static_cast<size_t>(h.width) * 3 : 0);
    if (!pngReadPixels(r.png, r.info, s->data(), static_cast<size_t>(s->stride()), rgbRow.data(), &h)) return nullptr;
    // The pixels were written behind the surface's back through data(), so it is told once they
    // are complete.
    s->markDirty();
    return s;
}

// Decodes to raw rows, then encodes those again. Each failure on the way returns the input
// unchanged, so a half-written result does not get out.
std::vector<uint8_t> pngWithoutFilters(const std::vector<uint8_t>& png) {
    PngReader r;
    r.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, pngQuietError, pngQuietWarning);
    if (!r.png) return png;
    r.info = png_create_info_struct(r.png);
    if (!r.info) return png;
    PngSource src{png.data(), png.size(), 0};
    png_set_read_fn(r.png, &src, pngReadFromSource);
    PngHeader h;
    if (!pngReadHeader(r.png, r.info, &h) || h.depth != 8 || h.interlace != PNG_INTERLACE_NONE ||
        h.transparencyChunk || (h.colorType != PNG_COLOR_TYPE_RGB && h.colorType != PNG_COLOR_TYPE_RGB_ALPHA))
        return png;
    // Must match what libpng writes for one row: 300 bytes for 100 RGB pixels, 400 for RGBA.
    const size_t rowBytes = static_cast<size_t>(h.width) * (h.colorType == PNG_COLOR_TYPE_RGB ? 3 : 4);
    std::vector<uint8_t> rows(rowBytes * h.height);
    if (!pngReadRawRows(r.png, r.info, rows.data(), rowBytes, &h)) return png;
    PngWriter w;
    w.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, pngQuietError, pngQuietWarning);
    if (!w.png) return png;
    w.info = png_create_info_struct(w.png);
    if (!w.info) return png;
    std::vector<uint8_t> out;
    png_set_write_fn(w.png, &out, pngWriteToVector, pngFlushNothing);
    if (!pngWriteUnfiltered(w.png, w.info, rows.data(), rowBytes, &h)) return png;
    return out;
}

}  // namespace rt::render
