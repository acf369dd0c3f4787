// The container of the two image asset files: an index of named pictures
// followed by the pictures as PNG files. All numbers are big-endian:
//
//   "TWPK", version u16 (1), count u32,
//   count x { name length u16, name (UTF-8), width u16, height u16,
//             offset u32, length u32 }           offsets from the file start
//   the PNG files
//
// Reading checks every field against the file before using it: a damaged
// or foreign file is refused as a whole with a reason.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace rt {
class BitmapData;
class ByteArray;
}  // namespace rt

namespace tw {

struct AssetPackEntry {
    std::string name;  // full class name, e.g. "png.comp.bg4"
    std::shared_ptr<rt::BitmapData> picture;
};

class AssetPack {
public:
    AssetPack() = delete;

    static constexpr uint32_t kMaxEntries = 4096;
    static constexpr uint32_t kMaxNameBytes = 256;

    // The file's pictures in file order; false with the reason in `error`
    // when the bytes are not a sound pack.
    static bool read(const rt::ByteArray& file, std::vector<AssetPackEntry>& out, std::string& error);
    // The file for the pictures, in the given order.
    static std::shared_ptr<rt::ByteArray> write(const std::vector<AssetPackEntry>& entries);
    // The file name an asset file of the code is stored under: ".swf"
    // becomes ".twpk" (the code keeps its names).
    static std::string storedName(const std::string& url);
};

}  // namespace tw
