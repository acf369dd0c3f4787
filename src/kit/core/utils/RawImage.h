// The compressed raw image file (".K6", the creature pictures): one zlib
// stream holding a signed 16-bit big-endian width, a 32-bit big-endian
// height field (the height XOR the width) and width x height 32-bit
// big-endian ARGB pixels (not premultiplied), row by row from the top.
//
// The header comes from a file, so it is checked before anything is
// allocated: a width or height below 1 or beyond what a picture may hold,
// pixel data that is short, or a damaged stream give no picture.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace rt {
class BitmapData;
class ByteArray;
}  // namespace rt

namespace tw {

class RawImage {
public:
    RawImage() = default;

    // The largest side and pixel count accepted (the runtime's picture limits).
    static constexpr int kMaxSide = 8191;
    static constexpr int64_t kMaxPixels = 16777215;

    // The picture held by the file's bytes (from their start), or null with
    // the reason in `error` when given.
    static std::shared_ptr<rt::BitmapData> decode(const rt::ByteArray& file, std::string* error = nullptr);
    // The file's bytes for a picture.
    static std::shared_ptr<rt::ByteArray> encode(const rt::BitmapData& picture);
};

}  // namespace tw
