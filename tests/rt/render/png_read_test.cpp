// The direct PNG reader against Cairo's own reader (the oracle): the same
// premultiplied pixels for every kind of file, the common kinds read
// directly, the others still through Cairo; damaged files give no picture;
// the asset files' unfiltered form keeps every pixel. The quick writer of
// screenshots gives files Cairo reads back to the surface's own pixels, as
// it does the files of Cairo's own writer.
#include <gtest/gtest.h>

#include <cairo.h>
#include <png.h>
#include <zlib.h>

#include <cstring>
#include <string>
#include <vector>

#include <unistd.h>

#include <filesystem>

#include "rt/render/PngRead.h"
#include "rt/render/PngWrite.h"
#include "rt/render/Surface.h"

namespace {

// One row of the picture table. colorType, interlace and filters hold libpng's own constants and
// go straight to libpng; name is used in failure messages.
struct PngSpec {
    const char* name;
    int width, height, colorType, depth, interlace, filters;
};

// libpng hands its output here in pieces, in file order. The io pointer is the vector given to
// png_set_write_fn, so that vector must outlive the write struct.
void pngTestWrite(png_structp png, png_bytep d, png_size_t n) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), d, d + n);
}
// Nothing is buffered, so there is nothing to do, but the function must exist: given a null flush,
// libpng falls back to its stdio one, which takes the io pointer for a FILE.
void pngTestFlush(png_structp) {}

// Deterministic sample values covering alpha 0, 1, 254, 255 and the rest.
uint8_t pngSample(int x, int y, int c) {
    uint32_t v = static_cast<uint32_t>(x * 73 + y * 151 + c * 29 + ((x ^ y) & 7) * 17);
    // Channel 3 stands for alpha. One step right moves one entry in the table and one step down
    // moves three, so eight pixels in a row or a column meet all of it: (1, 1) gives entry 4,
    // which is 128.
    if (c == 3) {
        static const uint8_t alphas[] = {0, 1, 254, 255, 128, 77, 255, 255};
        return alphas[(x + 3 * y) % 8];
    }
    // The product wraps at 32 bits and its top byte is the sample, so near positions get unrelated
    // values: at (0, 0) channel 0 gives 0 and channel 1, with v = 29, gives 236.
    return static_cast<uint8_t>(v * 2654435761u >> 24);
}

// Encodes the picture of a spec in memory. The samples depend on position and channel alone, so
// two calls with one spec build the same picture.
std::vector<uint8_t> pngTestFile(const PngSpec& s) {
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &out, pngTestWrite, pngTestFlush);
    png_set_IHDR(png, info, s.width, s.height, s.depth, s.colorType, s.interlace, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // The filters are a mask: with several bits set, libpng chooses among them row by row. It must
    // be set before the rows are written.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, s.filters);
    png_write_info(png, info);
    const int channels = s.colorType == PNG_COLOR_TYPE_RGB ? 3 : s.colorType == PNG_COLOR_TYPE_RGB_ALPHA ? 4
                                                            : s.colorType == PNG_COLOR_TYPE_GRAY_ALPHA ? 2 : 1;
    const int bytesPer = s.depth / 8;
    std::vector<std::vector<uint8_t>> rows(s.height, std::vector<uint8_t>(static_cast<size_t>(s.width) * channels * bytesPer));
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x)
            for (int c = 0; c < channels; ++c)
                for (int b = 0; b < bytesPer; ++b) {
                    // Alpha is the second channel of grey and alpha but the fourth of RGBA; both
                    // are sent to channel 3, so both kinds draw on the alpha table.
                    int channel = (channels == 2 && c == 1) || (channels == 4 && c == 3) ? 3 : c;
                    // At 16 bits the first byte is the high one and the second is the same sample
                    // XOR 0x5A, so the halves differ: alpha 128 is stored as 0x80, 0xDA. At 8 bits
                    // b stays 0 and the sample is unchanged.
                    rows[y][(static_cast<size_t>(x) * channels + c) * bytesPer + b] = pngSample(x, y, channel) ^ (b * 0x5A);
                }
    std::vector<png_bytep> ptrs;
    // These pointers lead into rows, which must not be resized until png_write_image returns. That
    // call also makes the seven passes of an interlaced file.
    for (auto& r : rows) ptrs.push_back(r.data());
    png_write_image(png, ptrs.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

// A read position over borrowed bytes; the vector must stay alive and unchanged while Cairo reads.
struct PngCairoSource {
    const std::vector<uint8_t>* bytes;
    size_t pos;
};

cairo_status_t pngCairoRead(void* closure, unsigned char* data, unsigned int length) {
    auto* src = static_cast<PngCairoSource*>(closure);
    // pos never passes the size, so the subtraction cannot wrap. A request for more than is left
    // fails whole, with no part copied, which is how Cairo learns that a file ends early.
    if (src->bytes->size() - src->pos < length) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, src->bytes->data() + src->pos, length);
    src->pos += length;
    return CAIRO_STATUS_SUCCESS;
}

// Cairo's reading of the file as 32-bit pixels (opaque ones with alpha 255),
// empty when Cairo refuses it.
std::vector<uint32_t> cairoPixels(const std::vector<uint8_t>& file, int* w, int* h) {
    PngCairoSource src{&file, 0};
    cairo_surface_t* s = cairo_image_surface_create_from_png_stream(pngCairoRead, &src);
    std::vector<uint32_t> px;
    if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
        *w = cairo_image_surface_get_width(s);
        *h = cairo_image_surface_get_height(s);
        // In RGB24 the top byte of a pixel has no defined value, so it is set to 255 below;
        // otherwise equal pictures could compare as different.
        bool opaque = cairo_image_surface_get_format(s) == CAIRO_FORMAT_RGB24;
        const uint8_t* d = cairo_image_surface_get_data(s);
        int st = cairo_image_surface_get_stride(s);
        for (int y = 0; y < *h; ++y)
            for (int x = 0; x < *w; ++x) {
                uint32_t p;
                std::memcpy(&p, d + static_cast<size_t>(y) * st + 4 * x, 4);
                px.push_back(opaque ? (0xFF000000u | p) : p);
            }
    }
    // Cairo returns a surface object even when it fails, so it is released on both paths.
    cairo_surface_destroy(s);
    return px;
}

// The pixels as stored, row by row without the padding of the stride. No alpha is forced here, so
// an opaque decoded surface must itself hold 255 in the top byte to match cairoPixels.
std::vector<uint32_t> surfacePixels(const rt::render::Surface& s) {
    std::vector<uint32_t> px;
    const uint8_t* d = s.data();
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x) {
            uint32_t p;
            std::memcpy(&p, d + static_cast<size_t>(y) * s.stride() + 4 * x, 4);
            px.push_back(p);
        }
    return px;
}

// The first five rows are the kinds the direct reader takes. The damage test picks its picture by
// index 2, so a row put in before that changes what it damages.
const PngSpec kPngKinds[] = {
    {"rgb paeth", 37, 23, PNG_COLOR_TYPE_RGB, 8, PNG_INTERLACE_NONE, PNG_FILTER_PAETH},
    {"rgb every filter", 641, 9, PNG_COLOR_TYPE_RGB, 8, PNG_INTERLACE_NONE, PNG_ALL_FILTERS},
    {"rgba every filter", 33, 17, PNG_COLOR_TYPE_RGB_ALPHA, 8, PNG_INTERLACE_NONE, PNG_ALL_FILTERS},
    {"rgba one pixel", 1, 1, PNG_COLOR_TYPE_RGB_ALPHA, 8, PNG_INTERLACE_NONE, PNG_FILTER_NONE},
    {"rgb one column", 1, 5, PNG_COLOR_TYPE_RGB, 8, PNG_INTERLACE_NONE, PNG_FILTER_UP},
    // Read by Cairo as before.
    {"rgba interlaced", 19, 13, PNG_COLOR_TYPE_RGB_ALPHA, 8, PNG_INTERLACE_ADAM7, PNG_ALL_FILTERS},
    {"rgba 16 bits", 11, 7, PNG_COLOR_TYPE_RGB_ALPHA, 16, PNG_INTERLACE_NONE, PNG_ALL_FILTERS},
    {"grey", 12, 6, PNG_COLOR_TYPE_GRAY, 8, PNG_INTERLACE_NONE, PNG_ALL_FILTERS},
    {"grey and alpha", 12, 6, PNG_COLOR_TYPE_GRAY_ALPHA, 8, PNG_INTERLACE_NONE, PNG_ALL_FILTERS},
};

TEST(PngRead, GivesCairosPixelsForEveryKind) {
    for (const PngSpec& k : kPngKinds) {
        std::vector<uint8_t> file = pngTestFile(k);
        int w = 0, h = 0;
        std::vector<uint32_t> want = cairoPixels(file, &w, &h);
        ASSERT_FALSE(want.empty()) << k.name;
        auto got = rt::render::Surface::decodePng(file.data(), file.size());
        ASSERT_TRUE(got) << k.name;
        EXPECT_EQ(got->width(), w) << k.name;
        EXPECT_EQ(got->height(), h) << k.name;
        EXPECT_TRUE(surfacePixels(*got) == want) << k.name;
        // handled tells a kind the direct reader leaves to others from one it takes on: for the
        // former both a false flag and a null picture are expected.
        bool handled = false;
        auto direct = rt::render::decodeCommonPng(file.data(), file.size(), handled);
        bool common = k.depth == 8 && k.interlace == PNG_INTERLACE_NONE &&
                      (k.colorType == PNG_COLOR_TYPE_RGB || k.colorType == PNG_COLOR_TYPE_RGB_ALPHA);
        EXPECT_EQ(handled, common) << k.name;
        EXPECT_EQ(direct != nullptr, common) << k.name;
    }
}

// The bytes of every IDAT chunk inflated: the rows with their filter bytes.
std::vector<uint8_t> pngInflatedRows(const std::vector<uint8_t>& file) {
    std::vector<uint8_t> z;
    // Skips the 8-byte signature, then steps from chunk to chunk: 4 bytes of length, 4 of type,
    // the data and 4 of CRC. The 13-byte IHDR at 8 thus leads to the next chunk at 33.
    for (size_t pos = 8; pos + 12 <= file.size();) {
        uint32_t len = (uint32_t{file[pos]} << 24) | (uint32_t{file[pos + 1]} << 16) | (uint32_t{file[pos + 2]} << 8) |
                       file[pos + 3];
        // The compressed stream may be split between IDAT chunks at any byte, so the pieces are
        // joined before inflating.
        if (std::memcmp(&file[pos + 4], "IDAT", 4) == 0) z.insert(z.end(), &file[pos + 8], &file[pos + 8] + len);
        pos += 12 + len;
    }
    // One mebibyte is ample for the table: its widest picture has 9 rows of 1 + 641 * 3 bytes,
    // 17316 in all.
    std::vector<uint8_t> out(1 << 20);
    // Goes in as the room in out and comes back as the number of bytes inflated, to which out is
    // then cut.
    uLongf n = out.size();
    EXPECT_EQ(uncompress(out.data(), &n, z.data(), z.size()), Z_OK);
    out.resize(n);
    return out;
}

TEST(PngRead, UnfilteredFormKeepsEveryPixel) {
    for (const PngSpec& k : kPngKinds) {
        std::vector<uint8_t> file = pngTestFile(k);
        std::vector<uint8_t> plain = rt::render::pngWithoutFilters(file);
        int w = 0, h = 0, w2 = 0, h2 = 0;
        EXPECT_TRUE(cairoPixels(plain, &w2, &h2) == cairoPixels(file, &w, &h)) << k.name;
        bool common = k.depth == 8 && k.interlace == PNG_INTERLACE_NONE &&
                      (k.colorType == PNG_COLOR_TYPE_RGB || k.colorType == PNG_COLOR_TYPE_RGB_ALPHA);
        if (!common) {
            EXPECT_EQ(plain, file) << k.name << " comes back as it was";
            continue;
        }
        std::vector<uint8_t> rows = pngInflatedRows(plain);
        // A row is one filter byte and then the pixels: 112 bytes for the RGB picture 37 wide. The
        // size check that follows also keeps the indexing by row within the data.
        size_t rowBytes = 1 + static_cast<size_t>(k.width) * (k.colorType == PNG_COLOR_TYPE_RGB ? 3 : 4);
        ASSERT_EQ(rows.size(), rowBytes * k.height) << k.name;
        // Filter type 0 means the row's bytes are stored as they are.
        for (int y = 0; y < k.height; ++y) EXPECT_EQ(rows[y * rowBytes], 0) << k.name << " row " << y;
    }
}

TEST(PngRead, DamagedFilesGiveNoPicture) {
    std::vector<uint8_t> file = pngTestFile(kPngKinds[2]);
    // Cut inside the picture's data.
    std::vector<uint8_t> cut(file.begin(), file.begin() + static_cast<long>(file.size() / 2));
    EXPECT_FALSE(rt::render::Surface::decodePng(cut.data(), cut.size()));
    // A byte of the compressed rows changed: the chunk's CRC-32 no longer fits.
    std::vector<uint8_t> flipped = file;
    for (size_t pos = 8; pos + 12 <= flipped.size();) {
        uint32_t len = (uint32_t{flipped[pos]} << 24) | (uint32_t{flipped[pos + 1]} << 16) |
                       (uint32_t{flipped[pos + 2]} << 8) | flipped[pos + 3];
        if (std::memcmp(&flipped[pos + 4], "IDAT", 4) == 0) {
            // Flips one bit in the middle of the first IDAT chunk's data and leaves the stored CRC
            // and the lengths alone, so the chunk layout stays readable.
            flipped[pos + 8 + len / 2] ^= 0x40;
            break;
        }
        pos += 12 + len;
    }
    EXPECT_FALSE(rt::render::Surface::decodePng(flipped.data(), flipped.size()));
    // Only a header.
    std::vector<uint8_t> header(file.begin(), file.begin() + 33);
    // 33 bytes are the signature and the whole IHDR chunk, 8 + 25, so the size is known but there
    // are no rows.
    EXPECT_FALSE(rt::render::Surface::decodePng(header.data(), header.size()));
}

// Cairo's reader of a file: its pixels row by row, its width and format.
struct PngCairoPicture {
    int width = 0, height = 0;
    // Stays invalid, with size 0 and no pixels, when Cairo cannot read the file.
    cairo_format_t format = CAIRO_FORMAT_INVALID;
    std::vector<uint32_t> pixels;
};

PngCairoPicture pngCairoReadFile(const std::string& path) {
    PngCairoPicture out;
    cairo_surface_t* img = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(img) == CAIRO_STATUS_SUCCESS) {
        out.width = cairo_image_surface_get_width(img);
        out.height = cairo_image_surface_get_height(img);
        out.format = cairo_image_surface_get_format(img);
        const uint8_t* data = cairo_image_surface_get_data(img);
        const int stride = cairo_image_surface_get_stride(img);
        for (int y = 0; y < out.height; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(stride) * y);
            for (int x = 0; x < out.width; ++x)
                out.pixels.push_back(out.format == CAIRO_FORMAT_RGB24 ? row[x] | 0xFF000000u : row[x]);
        }
    }
    cairo_surface_destroy(img);
    return out;
}

TEST(PngWrite, CairoReadsTheSurfacesOwnPixelsBackAsFromItsOwnWriter) {
    // The process number keeps test runs going on at the same time out of each other's folder.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("tw-png-write-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    for (bool transparent : {false, true}) {
        SCOPED_TRACE(transparent ? "transparent" : "opaque");
        // Odd sizes, so that no row ends on a word; every alpha of pngSample.
        rt::render::Surface s(37, 23, transparent);
        std::vector<uint32_t> expected;
        for (int y = 0; y < s.height(); ++y)
            for (int x = 0; x < s.width(); ++x) {
                const uint32_t a = transparent ? pngSample(x, y, 3) : 255;
                s.setPixel32(x, y, a << 24 | uint32_t{pngSample(x, y, 0)} << 16 | uint32_t{pngSample(x, y, 1)} << 8 |
                                       pngSample(x, y, 2));
            }
        // What is expected is read from the surface's own memory, not worked out from the samples,
        // so rounding when alpha is multiplied in plays no part.
        const auto* data = s.data();
        for (int y = 0; y < s.height(); ++y)
            for (int x = 0; x < s.width(); ++x) {
                const uint32_t p = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(s.stride()) * y)[x];
                expected.push_back(transparent ? p : p | 0xFF000000u);
            }
        const std::string quick = (dir / "quick.png").string(), cairos = (dir / "cairo.png").string();
        ASSERT_TRUE(s.writePng(quick));
        ASSERT_EQ(cairo_surface_write_to_png(s.native(), cairos.c_str()), CAIRO_STATUS_SUCCESS);
        const PngCairoPicture a = pngCairoReadFile(quick), b = pngCairoReadFile(cairos);
        EXPECT_EQ(a.width, 37);
        EXPECT_EQ(a.height, 23);
        // The format shows whether the file carries alpha: Cairo reads a PNG without it as RGB24,
        // so an opaque surface must be written without an alpha channel.
        EXPECT_EQ(a.format, transparent ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24);
        EXPECT_EQ(a.pixels, expected);
        EXPECT_EQ(a.pixels, b.pixels);
        EXPECT_EQ(a.format, b.format);
    }
    // A file that cannot be made is a failure, not a success.
    rt::render::Surface s(4, 4, true);
    EXPECT_FALSE(s.writePng((dir / "no-such-folder" / "x.png").string()));
    std::filesystem::remove_all(dir);
}

}  // namespace
