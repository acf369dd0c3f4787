// A picture in memory (the app runtime's BitmapData): 32-bit ARGB pixels,
// transparent or opaque, with pixel access, rectangle fills and copies, and
// drawing of another picture or a display object through a matrix with a
// clip rectangle. Colours are unpremultiplied 0xAARRGGBB at the interface.
// Using a disposed picture throws ArgumentError 2015 (drawing one shows
// nothing).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "rt/core/Value.h"
#include "rt/render/Geom.h"

namespace rt {

namespace render {
class Surface;
}
class ByteArray;
class DisplayObject;

class BitmapData : public NativeObject {
public:
    // Width and height 1..8191 and at most 16777215 pixels, else
    // ArgumentError 2015.
    BitmapData(int width, int height, bool transparent = true, uint32_t fillColor = 0xFFFFFFFF);
    ~BitmapData() override;
    std::string className() const override { return "BitmapData"; }

    // A picture with no fill (transparent black, or black when opaque) that
    // the caller draws over whole at once, such as a nine-grid's cells: its
    // pixels are mapped in one step rather than a page at a time as the
    // drawing reaches them. Sizes as the constructor's.
    static std::shared_ptr<BitmapData> forWholeDraw(int width, int height, bool transparent);
    // Decodes a PNG file's bytes; null when they are not a PNG.
    static std::shared_ptr<BitmapData> fromPng(const uint8_t* data, size_t size);
    // The same, decoded when its pixels are first needed (a game's pictures
    // are most of its start-up otherwise); only its size and its soundness
    // (header, chunk checksums) are read now. Null when they are not a sound
    // PNG. Should the decoding still fail, the picture is transparent.
    static std::shared_ptr<BitmapData> fromPngDeferred(const uint8_t* data, size_t size);

    int width() const;
    int height() const;
    bool transparent() const { return transparent_; }
    Rectangle rect() const { return {0, 0, static_cast<double>(width()), static_cast<double>(height())}; }
    bool disposed() const { return !surface_ && png_.empty(); }

    uint32_t getPixel(int x, int y) const;    // 0xRRGGBB
    uint32_t getPixel32(int x, int y) const;  // 0xAARRGGBB
    void setPixel(int x, int y, uint32_t rgb);
    void setPixel32(int x, int y, uint32_t argb);
    // Replaces the pixels of the rectangle (clipped to the picture).
    void fillRect(const Rectangle& r, uint32_t argb);
    // Copies a rectangle of `src` to `destPoint`. Without mergeAlpha the
    // source pixels replace the destination's; with it they blend over.
    void copyPixels(const BitmapData& src, const Rectangle& srcRect, const Point& destPoint,
                    const BitmapData* alphaBitmapData = nullptr, const Point* alphaPoint = nullptr,
                    bool mergeAlpha = false);
    // Draws a picture through `matrix` (identity when absent), inside
    // `clipRect` (in this picture's pixels) when given, blending over.
    void draw(const BitmapData& src, const std::optional<Matrix>& matrix = std::nullopt,
              const std::optional<Rectangle>& clipRect = std::nullopt, bool smoothing = false);
    // Draws a display object's content and children through `matrix`; the
    // object's own position, scale, alpha and visibility are ignored.
    void draw(const DisplayObject& src, const std::optional<Matrix>& matrix = std::nullopt,
              const std::optional<Rectangle>& clipRect = std::nullopt, bool smoothing = false);
    // Reads 32-bit ARGB values from `bytes` (its endianness and position)
    // into the rectangle, row by row; EOFError when the bytes run out.
    void setPixels(const Rectangle& r, ByteArray& bytes);
    std::shared_ptr<ByteArray> getPixels(const Rectangle& r) const;
    void setVector(const Rectangle& r, const std::vector<uint32_t>& argb);
    std::vector<uint32_t> getVector(const Rectangle& r) const;
    std::shared_ptr<BitmapData> clone() const;
    void dispose();
    void lock() {}
    void unlock() {}

    // The stored pixels (null after dispose), for reading: a clone shares
    // them until either picture is written.
    const render::Surface* surface() const {
        if (!surface_ && !png_.empty()) decodeDeferred();
        return surface_.get();
    }
    // The stored pixels for writing in place (copied first when shared);
    // the writer calls markDirty() after.
    render::Surface* writableSurface();

    // For a cache of pictures made from others: a hold on these pixels that
    // does not keep them alive, and a new picture showing held pixels (null
    // once every picture showing them is gone). Pictures sharing pixels copy
    // them before a write, as clones do; a picture that alone has them writes
    // in place (`Surface::writes()` tells).
    std::weak_ptr<render::Surface> pixelsHold() const;
    static std::shared_ptr<BitmapData> fromHeldPixels(const std::weak_ptr<render::Surface>& held, bool transparent);

    // Moves on with every change of this picture's pixels (a write, a
    // dispose): what shows it is drawn again then, and only then.
    uint64_t version() const { return version_; }

private:
    BitmapData(std::unique_ptr<render::Surface> s, bool transparent);
    BitmapData() = default;
    BitmapData(std::shared_ptr<render::Surface> s, bool transparent);
    // The pixels to read, decoded first when deferred.
    const render::Surface& live() const;
    // The pixels to write: shared ones are copied first.
    render::Surface& writable();
    void decodeDeferred() const;
    // Before any change of the pixels.
    void changed();

    // Made from the PNG bytes (then dropped) on first use when deferred.
    // Shared by clones (a picture class hands every user a clone, most of
    // which are never written) until one is written.
    mutable std::shared_ptr<render::Surface> surface_;
    mutable std::vector<uint8_t> png_;
    int pngWidth_ = 0, pngHeight_ = 0;
    bool transparent_ = true;
    uint64_t version_ = 0;
};

using BitmapDataPtr = std::shared_ptr<BitmapData>;

}  // namespace rt
