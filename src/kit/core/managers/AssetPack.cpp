/*
 * Converts between a list of named pictures and the bytes of a pack file. read checks the header,
 * then walks the index entry by entry and hands over the list once every entry has passed. write
 * encodes all pictures first, because the index stands before them and needs their lengths.
 */
#include "kit/core/managers/AssetPack.h"

#include "rt/display/BitmapData.h"
#include "rt/io/ByteArray.h"
#include "rt/render/PngRead.h"
#include "rt/render/Surface.h"

namespace tw {

namespace {

constexpr char kMagic[4] = {'T', 'W', 'P', 'K'};
constexpr uint16_t kVersion = 1;

// Reads n bytes, the highest first: 01 02 gives 258. n may be at most 4 to fit the result, and the
// caller must have checked that the bytes exist.
uint32_t be(const uint8_t* p, int n) {
    uint32_t v = 0;
    for (int i = 0; i < n; ++i) v = v << 8 | p[i];
    return v;
}

}  // namespace

bool AssetPack::read(const rt::ByteArray& file, std::vector<AssetPackEntry>& out, std::string& error) {
    out.clear();
    const uint8_t* d = file.data();
    const uint64_t size = file.length();
    // The header takes 4 + 2 + 4 = 10 bytes. The size is tested first so that the comparison of
    // the magic stays inside the file.
    if (size < 10 || std::string(reinterpret_cast<const char*>(d), 4) != std::string(kMagic, 4)) {
        error = "not an asset pack";
        return false;
    }
    if (be(d + 4, 2) != kVersion) {
        error = "unknown asset pack version " + std::to_string(be(d + 4, 2));
        return false;
    }
    const uint32_t count = be(d + 6, 4);
    // Checked before the reserve below, so a damaged count cannot ask for a huge allocation.
    if (count > kMaxEntries) {
        error = "too many pictures in the asset pack";
        return false;
    }
    uint64_t pos = 10;
    std::vector<AssetPackEntry> entries;
    entries.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        if (pos + 2 > size) {
            error = "asset pack index cut short";
            return false;
        }
        const uint32_t nameLen = be(d + pos, 2);
        pos += 2;
        // The 12 bytes are the fixed fields after the name: 2 + 2 + 4 + 4. A name of 5 bytes thus
        // needs 17 more bytes in the file.
        if (nameLen == 0 || nameLen > kMaxNameBytes || pos + nameLen + 12 > size) {
            error = "asset pack index damaged at entry " + std::to_string(i);
            return false;
        }
        std::string name(reinterpret_cast<const char*>(d + pos), nameLen);
        pos += nameLen;
        const int w = static_cast<int>(be(d + pos, 2)), h = static_cast<int>(be(d + pos + 2, 2));
        const uint64_t offset = be(d + pos + 4, 4), length = be(d + pos + 8, 4);
        pos += 12;
        // The sum is made in 64 bits: offset 0xFFFFFFF0 with length 0x20 would wrap to 0x10 in 32
        // bits and pass.
        if (offset + length > size || length == 0) {
            error = "picture " + name + " lies outside the asset pack";
            return false;
        }
        auto picture = rt::BitmapData::fromPngDeferred(d + offset, static_cast<size_t>(length));
        if (!picture || picture->width() != w || picture->height() != h) {
            error = "picture " + name + " is damaged";
            return false;
        }
        entries.push_back({std::move(name), std::move(picture)});
    }
    // `out` was cleared at the start and is filled here, so a failed read leaves it empty, not
    // half full.
    out = std::move(entries);
    return true;
}

// Every entry needs a picture. For read to accept the result, names must have 1 to 256 bytes and
// there may be at most 4096 entries.
std::shared_ptr<rt::ByteArray> AssetPack::write(const std::vector<AssetPackEntry>& entries) {
    std::vector<std::vector<uint8_t>> pngs;
    uint32_t indexSize = 10;
    for (const AssetPackEntry& e : entries) {
        pngs.push_back(rt::render::pngWithoutFilters(e.picture->surface()->encodePng()));
        // Adds up where the pictures begin: a single entry named "a.b" takes 2 + 3 + 12 = 17
        // bytes, so its PNG starts at 27.
        indexSize += 2 + static_cast<uint32_t>(e.name.size()) + 12;
    }
    auto out = rt::ByteArray::make();
    out->setBigEndian(true);
    out->writeRaw(kMagic, 4);
    out->writeShort(kVersion);
    out->writeUnsignedInt(static_cast<uint32_t>(entries.size()));
    uint32_t offset = indexSize;
    for (size_t i = 0; i < entries.size(); ++i) {
        out->writeShort(static_cast<int32_t>(entries[i].name.size()));
        out->writeUTFBytes(entries[i].name);
        out->writeShort(entries[i].picture->width());
        out->writeShort(entries[i].picture->height());
        out->writeUnsignedInt(offset);
        out->writeUnsignedInt(static_cast<uint32_t>(pngs[i].size()));
        offset += static_cast<uint32_t>(pngs[i].size());
    }
    // Must follow the order in which the offsets were given out above.
    for (const auto& png : pngs) out->writeRaw(png.data(), png.size());
    return out;
}

std::string AssetPack::storedName(const std::string& url) {
    static const std::string swf = ".swf";
    // The match is on the exact ending: "ui/comp.swf" becomes "ui/comp.twpk", while "ui/comp.SWF"
    // stays as it is.
    if (url.size() >= swf.size() && url.compare(url.size() - swf.size(), swf.size(), swf) == 0)
        return url.substr(0, url.size() - swf.size()) + ".twpk";
    return url;
}

}  // namespace tw
