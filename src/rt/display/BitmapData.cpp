/*
 * Holds the pixels of a picture and runs the reads, writes, copies and draws on them. Pixels sit
 * in a surface or wait as PNG bytes that are decoded on first need, and live() is the gate that
 * does this for readers. Clones share one surface; writers go through writable(), which splits it
 * off before the first change. Writers also call changed(), so that the version moves and
 * DisplayObject is told. After dispose() neither form is left, and access to the pixels throws
 * ArgumentError.
 */
#include "rt/display/BitmapData.h"

#include <cmath>

#include "rt/core/Error.h"
#include "rt/display/DisplayObject.h"
#include "rt/display/DrawContext.h"
#include "rt/io/ByteArray.h"
#include "rt/render/Painter.h"
#include "rt/render/Surface.h"

namespace rt {

namespace {
[[noreturn]] void invalid() { throw ArgumentError("Error #2015: Invalid BitmapData.", 2015); }

struct IntRect {
    int x0, y0, x1, y1;
};

// The integer pixel rectangle of `r` inside a w x h picture.
IntRect clipRect(const Rectangle& r, int w, int h) {
    // Edges are floored, and the right and bottom ones are exclusive: x = 1.5 with width 2 gives 1
    // to 3, which covers pixels 1 and 2.
    IntRect out;
    out.x0 = std::max(0, static_cast<int>(std::floor(r.x)));
    out.y0 = std::max(0, static_cast<int>(std::floor(r.y)));
    out.x1 = std::min(w, static_cast<int>(std::floor(r.x + r.width)));
    out.y1 = std::min(h, static_cast<int>(std::floor(r.y + r.height)));
    // A rectangle outside the picture would end before it starts. It is made empty instead,
    // because callers multiply these differences as size_t, where a negative one would become
    // huge.
    if (out.x1 < out.x0) out.x1 = out.x0;
    if (out.y1 < out.y0) out.y1 = out.y0;
    return out;
}
}  // namespace

BitmapData::BitmapData(int width, int height, bool transparent, uint32_t fillColor) : transparent_(transparent) {
    // Both limits apply: 4096 x 4095 passes, while 4096 x 4096 is one pixel over the area limit
    // although each side is short enough.
    if (width <= 0 || height <= 0 || width > 8191 || height > 8191 ||
        static_cast<long long>(width) * height > 16777215)
        invalid();
    // Fresh surfaces are transparent black already: only another colour
    // (or an opaque picture) is written over every pixel.
    if (transparent && fillColor == 0) {
        surface_ = std::make_unique<render::Surface>(width, height, true);
        return;
    }
    surface_ = render::Surface::forWholeWrite(width, height, transparent);
    // An opaque picture gets full alpha whatever the caller passed: 0x00FF0000 is filled in as
    // 0xFFFF0000.
    surface_->clear(transparent ? fillColor : (0xFF000000u | fillColor));
}

BitmapData::BitmapData(std::unique_ptr<render::Surface> s, bool transparent)
    : surface_(std::move(s)), transparent_(transparent) {}

// Lets two pictures hold the same surface; writable() separates them at the first write.
BitmapData::BitmapData(std::shared_ptr<render::Surface> s, bool transparent)
    : surface_(std::move(s)), transparent_(transparent) {}

BitmapData::~BitmapData() = default;

// Has the constructor's size limits but no clear after the allocation, so the caller must draw
// over every pixel instead of counting on a start colour.
std::shared_ptr<BitmapData> BitmapData::forWholeDraw(int width, int height, bool transparent) {
    if (width <= 0 || height <= 0 || width > 8191 || height > 8191 ||
        static_cast<long long>(width) * height > 16777215)
        invalid();
    return std::shared_ptr<BitmapData>(
        new BitmapData(render::Surface::forWholeWrite(width, height, transparent), transparent));
}

std::shared_ptr<BitmapData> BitmapData::fromPng(const uint8_t* data, size_t size) {
    auto s = render::Surface::decodePng(data, size);
    if (!s) return nullptr;
    return std::shared_ptr<BitmapData>(new BitmapData(std::move(s), true));
}

std::shared_ptr<BitmapData> BitmapData::fromPngDeferred(const uint8_t* data, size_t size) {
    int w = 0, h = 0;
    // The check yields the size now and the decode waits for live(). The bytes are copied, so the
    // caller may release its buffer afterwards.
    if (!render::Surface::checkPng(data, size, &w, &h)) return nullptr;
    std::shared_ptr<BitmapData> out(new BitmapData());
    out->png_.assign(data, data + size);
    out->pngWidth_ = w;
    out->pngHeight_ = h;
    return out;
}

void BitmapData::decodeDeferred() const {
    auto s = render::Surface::decodePng(png_.data(), png_.size());
    // Decoding can still fail after the earlier check. A blank surface of the announced size keeps
    // width() and height() the same for code that has already read them.
    if (!s || s->width() != pngWidth_ || s->height() != pngHeight_)
        s = std::make_unique<render::Surface>(pngWidth_, pngHeight_, true);
    surface_ = std::move(s);
    // Swapping with a temporary frees the memory, which clear() need not do.
    std::vector<uint8_t>().swap(png_);
}

const render::Surface& BitmapData::live() const {
    if (!surface_) {
        if (png_.empty()) invalid();
        decodeDeferred();
    }
    return *surface_;
}

void BitmapData::changed() {
    ++version_;
    DisplayObject::noteBitmapChanged();
}

render::Surface& BitmapData::writable() {
    live();
    // Copy on write: with another owner present, this picture moves to its own copy and the other
    // keeps the old pixels. References taken from surface_ earlier then no longer name this
    // picture's surface.
    if (surface_.use_count() > 1) surface_ = surface_->clone();
    return *surface_;
}

// The change is counted at the call, before the caller has written. Fetch the pointer again for
// later writes: through an old one the version would not move, and after a clone() it would write
// into shared pixels.
render::Surface* BitmapData::writableSurface() {
    if (disposed()) return nullptr;
    changed();
    return &writable();
}

// Before the decode the noted size answers, so layout code can ask without paying for the pixels.
int BitmapData::width() const { return !surface_ && !png_.empty() ? pngWidth_ : live().width(); }
int BitmapData::height() const { return !surface_ && !png_.empty() ? pngHeight_ : live().height(); }

uint32_t BitmapData::getPixel(int x, int y) const { return live().getPixel32(x, y) & 0xFFFFFF; }
uint32_t BitmapData::getPixel32(int x, int y) const { return live().getPixel32(x, y); }

void BitmapData::setPixel(int x, int y, uint32_t rgb) {
    changed();
    // rgb carries no alpha, so a transparent picture keeps the alpha the pixel already has.
    uint32_t a = transparent_ ? (live().getPixel32(x, y) & 0xFF000000u) : 0xFF000000u;
    writable().setPixel32(x, y, a | (rgb & 0xFFFFFF));
}

void BitmapData::setPixel32(int x, int y, uint32_t argb) {
    changed();
    writable().setPixel32(x, y, argb);
}

void BitmapData::fillRect(const Rectangle& r, uint32_t argb) {
    changed();
    auto& s = writable();
    IntRect c = clipRect(r, s.width(), s.height());
    s.fillRect(c.x0, c.y0, c.x1 - c.x0, c.y1 - c.y0, argb);
}

void BitmapData::copyPixels(const BitmapData& src, const Rectangle& srcRect, const Point& destPoint,
                            const BitmapData*, const Point*, bool mergeAlpha) {
    changed();
    auto& dst = writable();
    // Taken after writable(), which may replace surface_. When src is this same picture, both
    // references then name the same surface.
    auto& from = src.live();
    IntRect sr = clipRect(srcRect, from.width(), from.height());
    // Source pixels clipped off at the top-left shift the destination too.
    int dx = static_cast<int>(std::floor(destPoint.x)) + (sr.x0 - static_cast<int>(std::floor(srcRect.x)));
    // With srcRect.y = -3, height 10 and destPoint.y = 20, the clipped source starts at 0, so dy
    // is 23 and 7 rows remain.
    int dy = static_cast<int>(std::floor(destPoint.y)) + (sr.y0 - static_cast<int>(std::floor(srcRect.y)));
    int w = sr.x1 - sr.x0, h = sr.y1 - sr.y0;
    if (w <= 0 || h <= 0) return;
    render::Painter p(dst);
    // The whole source surface is drawn, shifted so that the corner of sr lands on (dx, dy); this
    // clip is what limits it to the w x h part.
    p.clipRect(Matrix(), Rectangle(dx, dy, w, h));
    Matrix m = Matrix::translation(dx - sr.x0, dy - sr.y0);
    if (mergeAlpha)
        p.drawSurface(from, m, 1.0, false);
    else
        p.copySurface(from, m, false);
}

void BitmapData::draw(const BitmapData& src, const std::optional<Matrix>& matrix,
                      const std::optional<Rectangle>& clip, bool smoothing) {
    changed();
    auto& dst = writable();
    // A disposed source draws nothing, but by then the target has been counted as changed and must
    // itself be live.
    if (src.disposed()) return;
    render::Painter p(dst);
    p.keepScaledPictures(false);
    if (clip) p.clipRect(Matrix(), *clip);
    p.drawSurface(*src.surface(), matrix.value_or(Matrix()), 1.0, smoothing);
}

void BitmapData::draw(const DisplayObject& src, const std::optional<Matrix>& matrix,
                      const std::optional<Rectangle>& clip, bool) {
    changed();
    auto& dst = writable();
    render::Painter p(dst);
    // The identity matrix makes the clip count in target pixels; the drawing matrix does not move
    // it.
    if (clip) p.clipRect(Matrix(), *clip);
    DrawContext ctx{p, {0, 0, static_cast<double>(dst.width()), static_cast<double>(dst.height())}, {}, 1};
    src.renderContentOnly(ctx, matrix.value_or(Matrix()));
}

namespace {
// Writes unpremultiplied ARGB values row by row into a rectangle.
template <class Next>
void writePixels(render::Surface& s, bool transparent, const IntRect& c, Next&& next) {
    uint8_t* base = s.data();
    int st = s.stride();
    for (int y = c.y0; y < c.y1; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(base + static_cast<size_t>(y) * st);
        for (int x = c.x0; x < c.x1; ++x) {
            uint32_t v = next();
            // The rows are written directly, so the stored form has to be produced here:
            // premultiplied for a transparent picture, full alpha for an opaque one.
            row[x] = transparent ? render::premultiply(v) : (0xFF000000u | v);
        }
    }
    // Direct writes bypass the surface's own setters, so it has to be told that its pixels
    // changed.
    s.markDirty();
}
}  // namespace

void BitmapData::setPixels(const Rectangle& r, ByteArray& bytes) {
    changed();
    auto& s = writable();
    IntRect c = clipRect(r, s.width(), s.height());
    // Four bytes a pixel: a 2 x 2 rectangle needs 16. With 10 available, two pixels are written,
    // two bytes stay unread and the EOFError follows.
    size_t need = static_cast<size_t>(c.x1 - c.x0) * (c.y1 - c.y0) * 4;
    if (bytes.bytesAvailable() < need) {
        // As in the app runtime: the pixels that are there are written, then the
        // end of the data is an error.
        size_t whole = bytes.bytesAvailable() / 4;
        size_t i = 0;
        for (int y = c.y0; y < c.y1 && i < whole; ++y)
            for (int x = c.x0; x < c.x1 && i < whole; ++x, ++i) s.setPixel32(x, y, bytes.readUnsignedInt());
        throw EOFError("Error #2030: End of file was encountered.", 2030);
    }
    writePixels(s, transparent_, c, [&] { return bytes.readUnsignedInt(); });
}

std::shared_ptr<ByteArray> BitmapData::getPixels(const Rectangle& r) const {
    auto& s = live();
    IntRect c = clipRect(r, s.width(), s.height());
    auto out = std::make_shared<ByteArray>();
    for (int y = c.y0; y < c.y1; ++y)
        for (int x = c.x0; x < c.x1; ++x) out->writeUnsignedInt(s.getPixel32(x, y));
    // Rewound so that the caller can read the pixels, or pass them to setPixels, from the start.
    out->setPosition(0);
    return out;
}

void BitmapData::setVector(const Rectangle& r, const std::vector<uint32_t>& argb) {
    changed();
    auto& s = writable();
    IntRect c = clipRect(r, s.width(), s.height());
    size_t need = static_cast<size_t>(c.x1 - c.x0) * (c.y1 - c.y0);
    // Unlike setPixels, a short vector is refused before any pixel is written. Extra values at the
    // end are ignored.
    if (argb.size() < need) throw RangeError("Error #1125: The index is out of range.", 1125);
    size_t i = 0;
    writePixels(s, transparent_, c, [&] { return argb[i++]; });
}

std::vector<uint32_t> BitmapData::getVector(const Rectangle& r) const {
    auto& s = live();
    IntRect c = clipRect(r, s.width(), s.height());
    std::vector<uint32_t> out;
    out.reserve(static_cast<size_t>(c.x1 - c.x0) * (c.y1 - c.y0));
    for (int y = c.y0; y < c.y1; ++y)
        for (int x = c.x0; x < c.x1; ++x) out.push_back(s.getPixel32(x, y));
    return out;
}

std::shared_ptr<BitmapData> BitmapData::clone() const {
    // Decoding first gives both pictures one surface to share; without it surface_ could still be
    // null.
    live();
    return std::shared_ptr<BitmapData>(new BitmapData(surface_, transparent_));
}

// A weak reference does not keep the pixels alive and does not count as an owner in writable(), so
// a later write may go into the held surface itself.
std::weak_ptr<render::Surface> BitmapData::pixelsHold() const {
    if (disposed()) return {};
    live();
    return surface_;
}

// Gives null once the last owner of the surface is gone. The hold does not carry the transparency,
// so the caller has to supply it.
std::shared_ptr<BitmapData> BitmapData::fromHeldPixels(const std::weak_ptr<render::Surface>& held, bool transparent) {
    auto s = held.lock();
    if (!s) return nullptr;
    return std::shared_ptr<BitmapData>(new BitmapData(std::move(s), transparent));
}

void BitmapData::dispose() {
    changed();
    surface_.reset();
    // The PNG bytes must go as well, or live() would decode them and bring the picture back.
    // Pictures that share the surface keep it.
    std::vector<uint8_t>().swap(png_);
}

}  // namespace rt
