/*
 * Writes a surface to disk as a PNG, one row at a time through a single reused buffer.
 * writeQuickPng owns the buffer, the file and the libpng structs, and pngWriteAll makes the libpng
 * calls that can jump out on error. Cleanup therefore runs in one place, whether the write
 * succeeded or not.
 */
#include "rt/render/PngWrite.h"

#include <png.h>

#include <cstdio>
#include <vector>

#include "rt/render/Surface.h"

namespace rt::render {

namespace {

// Errors leave through the jump below; the caller says what failed.
void pngWriteError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void pngWriteWarning(png_structp, png_const_charp) {}

// One row of native-endian premultiplied pixels as the file's bytes.
void pngPackRow(const uint32_t* pixels, uint8_t* out, int width, bool alpha) {
    for (int x = 0; x < width; ++x) {
        // Alpha 128 with a stored red of 64 gives (64 * 255 + 64) / 128 = 128 in the file.
        const uint32_t p = alpha ? unpremultiply(pixels[x]) : pixels[x];
        *out++ = static_cast<uint8_t>(p >> 16);
        *out++ = static_cast<uint8_t>(p >> 8);
        *out++ = static_cast<uint8_t>(p);
        if (alpha) *out++ = static_cast<uint8_t>(p >> 24);
    }
}

// libpng reports errors by longjmp: no C++ object lives in this frame.
bool pngWriteAll(png_structp png, png_infop info, FILE* file, const Surface& s, const uint8_t* pixels,
                 uint8_t* row) {
    // Set before the calls below, since an error in any of them lands here a second time.
    if (setjmp(png_jmpbuf(png))) return false;
    const bool alpha = s.transparent();
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(s.width()), static_cast<png_uint_32>(s.height()), 8,
                 alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 1);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_write_info(png, info);
    const size_t stride = static_cast<size_t>(s.stride());
    for (int y = 0; y < s.height(); ++y) {
        pngPackRow(reinterpret_cast<const uint32_t*>(pixels + stride * static_cast<size_t>(y)), row, s.width(), alpha);
        png_write_row(png, row);
    }
    png_write_end(png, info);
    return true;
}

}  // namespace

bool writeQuickPng(const Surface& surface, const std::string& path) {
    // Four bytes a pixel cover both layouts: a 100 pixel row uses 400 with alpha, 300 without.
    std::vector<uint8_t> row(static_cast<size_t>(surface.width()) * 4);
    FILE* file = std::fopen(path.c_str(), "wbe");
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, pngWriteError, pngWriteWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool ok = info && pngWriteAll(png, info, file, surface, surface.data(), row.data());
    // Accepts null pointers, so a failed create needs no branch of its own.
    png_destroy_write_struct(&png, &info);
    // Closing flushes buffered bytes, so a full disk may show up only here.
    if (std::fclose(file) != 0) ok = false;
    return ok;
}

}  // namespace rt::render
