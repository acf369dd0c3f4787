/*
 * Records fills and lines as a list of paths and draws them through cached coverages. Drawing
 * calls append to an open section, one fill path plus the strokes made meanwhile; beginFill and
 * endFill move that section to the finished items. The const readers walk finished items and open
 * section alike, so they see an unfinished fill too. Calls that alter the paths first drop the
 * kept bounds, coverages and picture, which are rebuilt on demand.
 */
#include "rt/display/Graphics.h"

#include "rt/display/DrawContext.h"

#include <algorithm>
#include <cmath>

#include "rt/render/Surface.h"

namespace rt {

namespace {
// Above this area no combined picture is made; 2048 x 1024 pixels is exactly at the limit and
// still allowed.
constexpr double kGraphicsPictureMaxPixels = 2.0 * 1024 * 1024;
}  // namespace

// Visits the finished items, then the open fill, then its strokes: the order in which flushSection
// stores them, so closing a section does not change what lies on top. An ItemRef only borrows its
// path and stroke, so f must not keep it.
template <class F>
void Graphics::forEachItem(F&& f) const {
    static const render::StrokeStyle noStroke{};
    for (const auto& it : items_) f(ItemRef{it.isFill, it.path, it.color, it.alpha, it.stroke});
    if (filling_ && !fillPath_.empty()) f(ItemRef{true, fillPath_, fillColor_, fillAlpha_, noStroke});
    for (const auto& it : sectionStrokes_) f(ItemRef{it.isFill, it.path, it.color, it.alpha, it.stroke});
}

// coverage_ is matched to the items by index alone, so a change to the list must empty it;
// picture_ is made from those coverages and goes with them.
void Graphics::changed() {
    bounds_.reset();
    coverage_.clear();
    picture_.reset();
}

void Graphics::clear() {
    changed();
    items_.clear();
    filling_ = false;
    fillPath_.clear();
    sectionStrokes_.clear();
    lining_ = false;
    strokeOpen_ = false;
    penX_ = penY_ = 0;
}

// Strokes go in after the fill so that outlines lie over it. Pen and line style stay, so the next
// segment opens a new stroke at the pen in the same style.
void Graphics::flushSection() {
    if (filling_ && !fillPath_.empty()) items_.push_back(Item{true, fillPath_, fillColor_, fillAlpha_, {}});
    for (auto& s : sectionStrokes_) items_.push_back(std::move(s));
    fillPath_.clear();
    sectionStrokes_.clear();
    strokeOpen_ = false;
}

void Graphics::beginFill(uint32_t color, double alpha) {
    changed();
    // The old section must be stored before fillColor_ and fillAlpha_ are overwritten, or it would
    // take the new fill's colour.
    flushSection();
    filling_ = true;
    fillColor_ = color & 0xFFFFFF;
    fillAlpha_ = std::isnan(alpha) ? 1.0 : std::max(0.0, std::min(1.0, alpha));
}

void Graphics::endFill() {
    changed();
    flushSection();
    filling_ = false;
}

void Graphics::lineStyle(double thickness, uint32_t color, double alpha, bool, const std::string& scaleMode,
                         const std::string& caps, const std::string& joints, double miterLimit) {
    // Ends the current stroke item, so the next segment copies the new line_ into an item of its
    // own and earlier strokes keep their style. Nothing already drawn alters, so the caches stay.
    strokeOpen_ = false;
    if (std::isnan(thickness)) {
        lining_ = false;
        return;
    }
    lining_ = true;
    line_ = render::StrokeStyle{};
    line_.thickness = std::max(0.0, std::min(255.0, thickness));
    line_.color = color & 0xFFFFFF;
    line_.alpha = std::isnan(alpha) ? 1.0 : std::max(0.0, std::min(1.0, alpha));
    line_.scaleWithTransform = scaleMode.empty() || scaleMode == "normal";
    line_.caps = caps == "none" ? render::LineCap::None : caps == "square" ? render::LineCap::Square : render::LineCap::Round;
    line_.joints = joints == "miter" ? render::LineJoin::Miter
                   : joints == "bevel" ? render::LineJoin::Bevel
                                       : render::LineJoin::Round;
    line_.miterLimit = std::max(1.0, miterLimit);
}

// Gives the stroke that takes new segments, opening one at the pen if none is open. The reference
// points into sectionStrokes_ and must not be held while that vector grows.
render::Path& Graphics::strokePath() {
    if (!strokeOpen_) {
        sectionStrokes_.push_back(Item{false, {}, 0, 1, line_});
        sectionStrokes_.back().path.moveTo(penX_, penY_);
        strokeOpen_ = true;
    }
    return sectionStrokes_.back().path;
}

void Graphics::moveTo(double x, double y) {
    changed();
    if (filling_) fillPath_.moveTo(x, y);
    if (lining_) strokePath().moveTo(x, y);
    penX_ = x;
    penY_ = y;
}

void Graphics::lineTo(double x, double y) {
    changed();
    if (filling_) {
        // A fill begun without a moveTo starts where the pen was left.
        if (fillPath_.empty()) fillPath_.moveTo(penX_, penY_);
        fillPath_.lineTo(x, y);
    }
    if (lining_) strokePath().lineTo(x, y);
    penX_ = x;
    penY_ = y;
}

void Graphics::curveTo(double cx, double cy, double x, double y) {
    changed();
    if (filling_) {
        if (fillPath_.empty()) fillPath_.moveTo(penX_, penY_);
        fillPath_.curveTo(cx, cy, x, y);
    }
    if (lining_) strokePath().curveTo(cx, cy, x, y);
    penX_ = x;
    penY_ = y;
}

namespace {
void appendPath(render::Path& to, const render::Path& from) {
    for (const auto& c : from.commands()) {
        switch (c.op) {
            case render::Path::Op::MoveTo: to.moveTo(c.x, c.y); break;
            case render::Path::Op::LineTo: to.lineTo(c.x, c.y); break;
            case render::Path::Op::CurveTo: to.curveTo(c.cx, c.cy, c.x, c.y); break;
            case render::Path::Op::Close: to.close(); break;
        }
    }
}
}  // namespace

// Builds the shape once and replays it into the fill and the stroke. The pen moves to the shape's
// first point last, because strokePath() may still open a stroke at the old position.
#define TW_ADD_SHAPE(build)                                        \
    do {                                                           \
        changed();                                                 \
        render::Path shape;                                        \
        build;                                                     \
        if (filling_) appendPath(fillPath_, shape);                \
        if (lining_) appendPath(strokePath(), shape);              \
        Point start = shape.empty() ? Point{penX_, penY_}          \
                                    : Point{shape.commands()[0].x, \
                                            shape.commands()[0].y}; \
        penX_ = start.x;                                           \
        penY_ = start.y;                                           \
    } while (0)

void Graphics::drawRect(double x, double y, double w, double h) { TW_ADD_SHAPE(shape.rect(x, y, w, h)); }

void Graphics::drawRoundRect(double x, double y, double w, double h, double ew, double eh) {
    // Has to come before the halving: ew 10 with a NaN eh gives corner radii of 5 and 5.
    if (std::isnan(eh)) eh = ew;
    TW_ADD_SHAPE(shape.roundRect(x, y, w, h, ew / 2, eh / 2));
}

void Graphics::drawCircle(double x, double y, double r) { TW_ADD_SHAPE(shape.ellipse(x, y, r, r)); }

// x and y are the corner of the surrounding box: (10, 20, 40, 20) gives the centre (30, 30) and
// radii 20 and 10.
void Graphics::drawEllipse(double x, double y, double w, double h) {
    TW_ADD_SHAPE(shape.ellipse(x + w / 2, y + h / 2, w / 2, h / 2));
}

#undef TW_ADD_SHAPE

bool Graphics::empty() const {
    bool any = false;
    forEachItem([&](const ItemRef& it) { any = any || !it.path.empty(); });
    return !any;
}

Rectangle Graphics::bounds() const {
    if (bounds_) return *bounds_;
    Rectangle r;
    forEachItem([&](const ItemRef& it) {
        Rectangle b = it.path.bounds();
        if (!it.isFill) {
            // Lines thinner than 1 count as 1 wide: a hairline adds 0.5 per side, a thickness of 4
            // adds 2. hitTest uses the same widths.
            double half = std::max(it.stroke.thickness, 1.0) / 2;
            if (it.path.commands().size() < 2) return;
            b.inflate(half, half);
        }
        r = r.unionWith(b);
    });
    bounds_ = r;
    return r;
}

bool Graphics::hitTest(double x, double y) const {
    bool hit = false;
    forEachItem([&](const ItemRef& it) {
        if (hit) return;
        if (it.isFill)
            hit = it.path.containsEvenOdd(x, y);
        else if (it.path.commands().size() > 1)
            hit = it.path.nearStroke(x, y, std::max(it.stroke.thickness, 1.0) / 2);
    });
    return hit;
}

// Each item is drawn through its coverage, made again only when the
// transform changes by more than whole pixels (moving shapes cost one
// blend each). With full alpha, several items are blended into one picture
// first (one blend per frame); with less, each item keeps its own alpha over
// what lies below, so the items are blended one by one.
void Graphics::draw(DrawContext& ctx, const Matrix& m, double alpha) const {
    size_t i = 0;
    bool remade = false, whole = true;
    forEachItem([&](const ItemRef& it) {
        // Skipped items are counted too, so k names the same item here, in the second pass and in
        // makePicture.
        const size_t k = i++;
        if (coverage_.size() <= k) coverage_.resize(k + 1);
        if (!it.isFill && it.path.commands().size() < 2) return;
        auto& c = coverage_[k];
        if (!c || !c->fits(m)) {
            c = it.isFill ? render::Coverage::ofFill(it.path, m) : render::Coverage::ofStroke(it.path, m, it.stroke);
            remade = true;
        }
        // One coverage that could not be made rules out the combined picture; that item is then
        // drawn straight from its path below.
        if (!c) whole = false;
    });
    if (i > 1 && whole && alpha >= 1) {
        if (remade || !picture_) picture_ = makePicture();
        if (picture_) {
            // The picture's origin is relative to the whole-pixel part of the translation: tx 10.7
            // with x0 -3 puts its left edge at 7.
            ctx.painter.drawPictureAt(*picture_->surface, static_cast<int>(std::floor(m.tx)) + picture_->x0,
                                      static_cast<int>(std::floor(m.ty)) + picture_->y0);
            return;
        }
    }
    i = 0;
    forEachItem([&](const ItemRef& it) {
        const size_t k = i++;
        const bool stroke = !it.isFill;
        if (stroke && it.path.commands().size() < 2) return;
        const double a = stroke ? alpha * it.stroke.alpha : alpha * it.alpha;
        if (!(a > 0)) return;
        // The direct strokePath call gets the plain alpha, as it.stroke brings its own along; the
        // other two calls take the product.
        if (const auto& c = coverage_[k])
            ctx.painter.fillCoverage(*c, m, stroke ? it.stroke.color : it.color, a);
        else if (stroke)
            ctx.painter.strokePath(it.path, m, it.stroke, alpha);
        else
            ctx.painter.fillPath(it.path, m, it.color, a);
    });
}

// The items' coverages blended in order into one picture just large enough
// for all of them; null when it would be too large.
std::shared_ptr<const Graphics::Picture> Graphics::makePicture() const {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool any = false;
    for (const auto& c : coverage_) {
        if (!c) continue;
        // The first coverage sets the box; growing it from the zeros would stretch it to the
        // origin.
        if (!any) {
            x0 = c->x0();
            y0 = c->y0();
            x1 = c->x0() + c->width();
            y1 = c->y0() + c->height();
            any = true;
        } else {
            x0 = std::min(x0, c->x0());
            y0 = std::min(y0, c->y0());
            x1 = std::max(x1, c->x0() + c->width());
            y1 = std::max(y1, c->y0() + c->height());
        }
    }
    // The cast makes this a double product, so a very large box does not overflow int in the
    // multiplication.
    if (!any || static_cast<double>(x1 - x0) * (y1 - y0) > kGraphicsPictureMaxPixels) return nullptr;
    auto pic = std::make_shared<Picture>();
    pic->surface = std::make_unique<render::Surface>(x1 - x0, y1 - y0, true);
    pic->x0 = x0;
    pic->y0 = y0;
    render::Painter p(*pic->surface);
    size_t i = 0;
    forEachItem([&](const ItemRef& it) {
        const auto& c = coverage_[i++];
        if (!c) return;
        const bool stroke = !it.isFill;
        p.fillCoverageAt(*c, c->x0() - x0, c->y0() - y0, stroke ? it.stroke.color : it.color,
                         stroke ? it.stroke.alpha : it.alpha);
    });
    return pic;
}

}  // namespace rt
