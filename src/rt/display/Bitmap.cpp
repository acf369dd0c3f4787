/*
 * Presents a BitmapData as a display object: size, hit area, opaque part and drawing are all
 * derived from the picture at the time of the call. A missing or disposed picture gives empty
 * rectangles and draws nothing, so it must be tested before the size is read, because width() and
 * height() throw on a disposed one.
 */
#include "rt/display/Bitmap.h"

#include "rt/display/DrawContext.h"
#include "rt/render/Painter.h"
#include "rt/render/Surface.h"

namespace rt {

Bitmap::Bitmap(std::shared_ptr<BitmapData> data, const std::string& pixelSnapping, bool smoothing)
    : data_(std::move(data)), pixelSnapping_(pixelSnapping), smoothing_(smoothing) {}

Rectangle Bitmap::contentBounds() const {
    if (!data_ || data_->disposed()) return {};
    return {0, 0, static_cast<double>(data_->width()), static_cast<double>(data_->height())};
}

uint64_t Bitmap::picturesVersion() const { return data_ ? data_->version() : 0; }

Rectangle Bitmap::opaqueArea() const {
    if (!data_ || data_->disposed()) return {};
    // x1 and y1 are exclusive, so x0 = 2 and x1 = 10 give a width of 8.
    const render::Surface::PixelRect r = data_->surface()->opaqueRect();
    if (r.empty()) return {};
    return {static_cast<double>(r.x0), static_cast<double>(r.y0), static_cast<double>(r.x1 - r.x0),
            static_cast<double>(r.y1 - r.y0)};
}

// A bitmap is hit anywhere in its rectangle, transparent pixels included.
bool Bitmap::hitTestContent(double lx, double ly, bool) const { return contentBounds().contains(lx, ly); }

void Bitmap::drawContent(DrawContext& ctx) const {
    if (!data_ || data_->disposed()) return;
    // copySurface takes no alpha, so this path is open only at full alpha.
    if (ctx.cover == this && ctx.alpha >= 1) {
        ctx.painter.copySurface(*data_->surface(), ctx.matrix, smoothing_);
        return;
    }
    ctx.painter.drawSurface(*data_->surface(), ctx.matrix, ctx.alpha, smoothing_);
}

const PropertyTable& Bitmap::classProperties() {
    static const PropertyTable t = [] {
        // The table keeps the address of the parent's table, which therefore has to be a static as
        // well.
        PropertyTable p(&DisplayObject::classProperties());
        p.add("smoothing", &Bitmap::smoothing, &Bitmap::setSmoothing)
            .add("pixelSnapping", &Bitmap::pixelSnapping, &Bitmap::setPixelSnapping)
            .add("bitmapData", &Bitmap::bitmapData, &Bitmap::setBitmapData);
        return p;
    }();
    return t;
}

}  // namespace rt
