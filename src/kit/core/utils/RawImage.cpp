/*
 * Converts between pictures and one zlib stream of header and pixels. decode unpacks in two steps
 * from the same z_stream, first six header bytes and then exactly the pixels the header promises;
 * encode writes the same fields in the same order and compresses at the end.
 */
#include "kit/core/utils/RawImage.h"

#include <zlib.h>

#include <cstring>
#include <vector>

#include "rt/display/BitmapData.h"
#include "rt/io/ByteArray.h"

namespace tw {

namespace {

// Inflates into `out` until it is full; false when the stream ends early
// or is damaged.
bool inflateInto(z_stream& zs, uint8_t* out, size_t size) {
    zs.next_out = out;
    zs.avail_out = static_cast<uInt>(size);
    while (zs.avail_out > 0) {
        int rc = inflate(&zs, Z_NO_FLUSH);
        // A stream may end on the very byte that fills the buffer, which still counts as success.
        if (rc == Z_STREAM_END) return zs.avail_out == 0;
        if (rc != Z_OK) return false;
        // With the input used up and room left, another round could not make progress.
        if (zs.avail_in == 0 && zs.avail_out > 0) return false;
    }
    return true;
}

std::shared_ptr<rt::BitmapData> fail(std::string* error, const char* why) {
    if (error) *error = why;
    return nullptr;
}

}  // namespace

std::shared_ptr<rt::BitmapData> RawImage::decode(const rt::ByteArray& file, std::string* error) {
    if (file.length() == 0) return fail(error, "empty file");
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK) return fail(error, "zlib could not start");
    // Declared after inflateInit succeeded, so each later return frees the zlib state.
    struct End {
        z_stream& z;
        ~End() { inflateEnd(&z); }
    } end{zs};
    zs.next_in = const_cast<Bytef*>(file.data());
    zs.avail_in = file.length();

    uint8_t header[6];
    if (!inflateInto(zs, header, sizeof header)) return fail(error, "damaged or short header");
    // The cast to int16_t keeps the sign: bytes FF FF give -1, which the range check rejects.
    const int32_t width = static_cast<int16_t>(static_cast<uint16_t>(header[0] << 8 | header[1]));
    const uint32_t heightField =
        uint32_t(header[2]) << 24 | uint32_t(header[3]) << 16 | uint32_t(header[4]) << 8 | uint32_t(header[5]);
    // The height is the field XOR the width taken as 32-bit integers.
    const int64_t height = static_cast<int32_t>(heightField ^ static_cast<uint32_t>(width));
    // The pixel limit is needed besides the sides: 8191 x 8191 is 67092481, over kMaxPixels. It
    // also keeps the buffer below at 67108860 bytes or less.
    if (width < 1 || width > kMaxSide || height < 1 || height > kMaxSide ||
        int64_t(width) * height > kMaxPixels)
        return fail(error, "picture size out of range");

    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    std::vector<uint8_t> raw(count * 4);
    if (!inflateInto(zs, raw.data(), raw.size())) return fail(error, "pixel data damaged or short");
    std::vector<uint32_t> argb(count);
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* p = &raw[i * 4];
        argb[i] = uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
    }
    auto bmd = std::make_shared<rt::BitmapData>(width, static_cast<int>(height), true, 0xFFFFFFFF);
    bmd->setVector(bmd->rect(), argb);
    return bmd;
}

std::shared_ptr<rt::ByteArray> RawImage::encode(const rt::BitmapData& picture) {
    auto out = rt::ByteArray::make();
    out->setBigEndian(true);
    const int w = picture.width(), h = picture.height();
    out->writeShort(w);
    // Width 32 and height 64 store 96, and 96 XOR 32 gives decode 64 again.
    out->writeUnsignedInt(static_cast<uint32_t>(h) ^ static_cast<uint32_t>(w));
    for (uint32_t px : picture.getVector(picture.rect())) out->writeUnsignedInt(px);
    out->compress("zlib");
    return out;
}

}  // namespace tw
