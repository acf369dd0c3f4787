/*
 * Places, measures, hit-tests and draws one node of the display tree. Setters move version
 * counters on this object and its ancestors. The damage pass compares those counters, the matrix
 * and the alpha with what it recorded last time, and lists the device rectangles to repaint.
 * Drawing then goes from render() either straight to the own content and the children, or through
 * a layer on which the filters run and which is kept for later frames. In a partial redraw the
 * damage pass has to come first, because render() relies on its record to pass over whole
 * subtrees.
 */
#include "rt/display/DisplayObject.h"

#include <algorithm>
#include <cmath>

#include "rt/display/DisplayObjectContainer.h"
#include "rt/display/DrawContext.h"
#include "rt/display/Filters.h"
#include "rt/display/Stage.h"
#include "rt/render/Filters.h"
#include "rt/render/Surface.h"

namespace rt {

namespace {
constexpr double kPi = 3.141592653589793;

// Brings an angle into the range above -180 up to and including 180: 270 becomes -90, and -180
// becomes 180. Infinity and NaN come back as they are.
double normaliseDegrees(double d) {
    if (!std::isfinite(d)) return d;
    // fmod keeps the sign and leaves a value strictly between -360 and 360, so one correction
    // below is enough.
    d = std::fmod(d, 360.0);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
}
}  // namespace

namespace {
// Shared by all display objects: the first moves on with each invalidation and each bitmap change,
// the second with bitmap changes alone.
uint64_t displayObjectGeneration = 1;
uint64_t displayObjectBitmapGeneration = 1;

// A filtered object is placed on whole device pixels: moved by whole pixels
// its filtered picture stays the same, so a glowing text that rises keeps
// its picture instead of running its filters every frame.
Matrix filteredObjectMatrix(const Matrix& m) {
    // Only the translation is rounded; scale and rotation stay exact. The damage pass and render()
    // both use this function, so the rectangle reported is the one drawn.
    Matrix s = m;
    s.tx = std::round(m.tx);
    s.ty = std::round(m.ty);
    return s;
}

// Stops at the first object found that draws bitmaps. Hidden children count too, which can cost a
// needless redraw but cannot leave an old picture on show.
bool subtreeDrawsBitmaps(const DisplayObject& o) {
    if (o.drawsBitmaps()) return true;
    if (auto* c = dynamic_cast<const DisplayObjectContainer*>(&o))
        for (const auto& child : c->children())
            if (child && subtreeDrawsBitmaps(*child)) return true;
    return false;
}

}  // namespace

// The layer after its filters have run, with the matrix and device rectangle it was made for and
// the counters read just before it was drawn. All of these are compared before the layer is used
// again.
struct DisplayObject::FilteredPicture {
    std::unique_ptr<render::Surface> layer;
    int x0 = 0, y0 = 0;
    Matrix matrix;
    Rectangle area;
    uint64_t version = 0;
    uint64_t bitmaps = 0;
    // Whether the subtree shows bitmaps (else their pixels do not matter).
    bool usesBitmaps = true;
};

// Constructor and destructor are defined here because the unique_ptr member needs the complete
// FilteredPicture type, which the header only declares.
DisplayObject::DisplayObject() = default;
DisplayObject::~DisplayObject() = default;

// Walks from this object to the top of its tree, so that every filtered ancestor finds its kept
// picture out of date. ownVersion_ moves for this object alone, which lets the damage pass tell
// its change from a child's.
void DisplayObject::invalidateDrawing() {
    ++ownVersion_;
    for (DisplayObject* o = this; o; o = o->parent_) ++o->drawingVersion_;
    ++displayObjectGeneration;
}

// Where and how strongly the object is drawn: its subtree's own picture
// (what a filtered object keeps) stays, its ancestors' pictures change.
void DisplayObject::invalidatePlacement() {
    // The walk below starts at the parent, so drawingVersion_ of this object stays and its
    // filtered layer remains usable. ownVersion_ still moves, as the damage pass compares it for
    // an unfiltered object.
    ++ownVersion_;
    for (DisplayObject* o = parent_; o; o = o->parent_) ++o->drawingVersion_;
    ++displayObjectGeneration;
}

uint64_t DisplayObject::displayGeneration() { return displayObjectGeneration; }
uint64_t DisplayObject::bitmapGeneration() { return displayObjectBitmapGeneration; }
void DisplayObject::noteBitmapChanged() {
    ++displayObjectBitmapGeneration;
    ++displayObjectGeneration;
}

// parent_ is a plain pointer, so ownership is taken through the parent's weak reference. The
// result is null, not an exception, when no shared_ptr owns the parent any more.
std::shared_ptr<DisplayObjectContainer> DisplayObject::parentPtr() const {
    if (!parent_) return nullptr;
    return std::static_pointer_cast<DisplayObjectContainer>(parent_->weak_from_this().lock());
}

EventDispatcher* DisplayObject::eventParent() const { return parent_; }

// NaN leaves a geometric property unchanged, as the app runtime ignores it.
// Sets a field of the object's placement (transform, alpha, visibility).
#define TW_SET_PLACED(field, value)              \
    do {                                         \
        const auto v_ = (value);                 \
        if (!(v_ == field)) invalidatePlacement(); \
        field = v_;                              \
    } while (0)

// The macro compares before it stores, so setting the value an object already has moves no version
// and causes no redraw.
void DisplayObject::setX(double v) {
    if (!std::isnan(v)) TW_SET_PLACED(x_, v);
}
void DisplayObject::setY(double v) {
    if (!std::isnan(v)) TW_SET_PLACED(y_, v);
}
void DisplayObject::setScaleX(double v) {
    if (!std::isnan(v)) TW_SET_PLACED(scaleX_, v);
}
void DisplayObject::setScaleY(double v) {
    if (!std::isnan(v)) TW_SET_PLACED(scaleY_, v);
}
// The comparison is made after normalising: 370 set on an object that stands at 10 is no change.
void DisplayObject::setRotation(double degrees) {
    if (!std::isnan(degrees)) TW_SET_PLACED(rotation_, normaliseDegrees(degrees));
}
// Stored as given and limited to 0..1 only for drawing, so 1.5 reads back as 1.5.
void DisplayObject::setAlpha(double v) {
    if (!std::isnan(v)) TW_SET_PLACED(alpha_, v);
}
void DisplayObject::setVisible(bool v) { TW_SET_PLACED(visible_, v); }

// Scales, then rotates, then moves: with scaleX 2 and rotation 90 the local point (1, 0) lands at
// (x, y + 2). It reads the fields, not the virtual getters, so a subclass overriding x() does not
// thereby change where it is drawn.
Matrix DisplayObject::matrix() const {
    if (rotation_ == 0) return {scaleX_, 0, 0, scaleY_, x_, y_};
    double r = rotation_ * kPi / 180.0;
    double cs = std::cos(r), sn = std::sin(r);
    return {scaleX_ * cs, scaleX_ * sn, -scaleY_ * sn, scaleY_ * cs, x_, y_};
}

// Splits the matrix into position, scales and the angle of its x axis; skew has no field and is
// not kept. A mirroring goes into scaleY: a horizontal flip (a = -1, d = 1) reads back as scaleX
// 1, scaleY -1 and rotation 180, which gives the same matrix again.
void DisplayObject::setMatrix(const Matrix& m) {
    invalidatePlacement();
    x_ = m.tx;
    y_ = m.ty;
    scaleX_ = std::sqrt(m.a * m.a + m.b * m.b);
    scaleY_ = std::sqrt(m.c * m.c + m.d * m.d);
    if (m.determinant() < 0) scaleY_ = -scaleY_;
    rotation_ = (m.b == 0 && m.a >= 0) ? 0 : normaliseDegrees(std::atan2(m.b, m.a) * 180.0 / kPi);
}

// Measures the box around the transformed bounds, so rotation counts: content of 100 by 50 turned
// by 90 degrees is 50 wide.
double DisplayObject::width() const { return boundsInSpace(localToParentMatrix()).width; }
double DisplayObject::height() const { return boundsInSpace(localToParentMatrix()).height; }

// Changes the scale so that the unrotated bounds take the size; an object
// with no content keeps its scale.
void DisplayObject::setWidth(double v) {
    if (std::isnan(v)) return;
    // Local bounds leave the object's own scale out, so repeated calls do not build up: content 50
    // wide set to 200 gets scaleX 4 whatever the scale was before.
    Rectangle b = localBounds();
    if (b.width > 0) TW_SET_PLACED(scaleX_, v / b.width);
}

void DisplayObject::setHeight(double v) {
    if (std::isnan(v)) return;
    Rectangle b = localBounds();
    if (b.height > 0) TW_SET_PLACED(scaleY_, v / b.height);
}

#undef TW_SET_PLACED

// Counted as a change of drawing, not of placement: another part of the subtree shows, so a kept
// filtered picture no longer fits.
void DisplayObject::setScrollRect(const std::optional<Rectangle>& r) {
    invalidateDrawing();
    scrollRect_ = r;
}

FilterList DisplayObject::filters() const {
    FilterList out;
    for (auto& f : filters_)
        if (f) out.push_back(f->clone());
    return out;
}

void DisplayObject::setFilters(const FilterList& f) {
    invalidateDrawing();
    // The version change already makes the kept layer stale; dropping it also frees its memory
    // when the new list is empty and no filtered drawing follows.
    filtered_.reset();
    filters_.clear();
    for (auto& x : f)
        if (x) filters_.push_back(x->clone());
}

// The scroll offset is applied before the object's own transform, so the rectangle's top left
// corner appears at the object's origin. With a scroll rectangle at (10, 20), local (10, 20) maps
// to (x, y).
Matrix DisplayObject::localToParentMatrix() const {
    Matrix m = matrix();
    if (scrollRect_) return Matrix::translation(-scrollRect_->x, -scrollRect_->y).then(m);
    return m;
}

// Multiplies upwards to the top of the tree. The rounding used for drawing filtered objects is not
// included, so such an object can be drawn up to half a device pixel away from this position on
// each axis.
Matrix DisplayObject::concatenatedMatrix() const {
    Matrix m = localToParentMatrix();
    for (const DisplayObject* p = parent_; p; p = p->parent_) m = m.then(p->localToParentMatrix());
    return m;
}

Point DisplayObject::localToGlobal(const Point& p) const { return concatenatedMatrix().transformPoint(p); }
Point DisplayObject::globalToLocal(const Point& p) const {
    return concatenatedMatrix().inverted().transformPoint(p);
}

double DisplayObject::mouseX() const {
    if (!stage_) return 0;
    return globalToLocal({stage_->mouseStageX(), stage_->mouseStageY()}).x;
}

double DisplayObject::mouseY() const {
    if (!stage_) return 0;
    return globalToLocal({stage_->mouseStageX(), stage_->mouseStageY()}).y;
}

// A scroll rectangle replaces the measured bounds altogether, even when the content is smaller
// than it or empty.
Rectangle DisplayObject::localBounds() const {
    if (scrollRect_) return *scrollRect_;
    return contentBounds().unionWith(childrenBounds());
}

Rectangle DisplayObject::paintedBounds() const {
    if (scrollRect_) return *scrollRect_;
    return drawnBounds().unionWith(paintedChildrenBounds());
}

Rectangle DisplayObject::boundsInSpace(const Matrix& toTarget) const {
    Rectangle b = localBounds();
    // An object without content still has a place: its origin is returned as a rectangle of zero
    // size.
    if (b.isEmpty()) {
        Point o = toTarget.transformPoint({0, 0});
        return {o.x, o.y, 0, 0};
    }
    return toTarget.transformRect(b);
}

Rectangle DisplayObject::getBounds(const DisplayObject* target) const {
    if (!target || target == this) return localBounds();
    // Goes up to the top of this object's tree and down again through the target's inverse, so
    // both objects need the same top for the result to be meaningful.
    Matrix m = concatenatedMatrix().then(target->concatenatedMatrix().inverted());
    return boundsInSpace(m);
}

// The box test does not look at this object's visibility, while the shape test misses a hidden
// object.
bool DisplayObject::hitTestPoint(double sx, double sy, bool shapeFlag) const {
    if (!shapeFlag) {
        Rectangle b = boundsInSpace(concatenatedMatrix());
        return b.contains(sx, sy);
    }
    // deepestHit() expects a point in the parent's space, so the stage point is taken back through
    // the parent's matrix, not through this object's own.
    Matrix parentToStage = parent_ ? parent_->concatenatedMatrix() : Matrix();
    Point pp = parentToStage.inverted().transformPoint({sx, sy});
    return const_cast<DisplayObject*>(this)->deepestHit(pp, nullptr) != nullptr;
}

// Compares the upright boxes in stage space, so two rotated objects can meet here while their
// shapes are apart.
bool DisplayObject::hitTestObject(const DisplayObject& other) const {
    Rectangle a = boundsInSpace(concatenatedMatrix());
    Rectangle b = other.boundsInSpace(other.concatenatedMatrix());
    return a.intersects(b);
}

// The default knows no shape and tests the content's box whatever the flag says.
bool DisplayObject::hitTestContent(double lx, double ly, bool) const { return contentBounds().contains(lx, ly); }

void DisplayObject::drawContent(DrawContext&) const {}

// The case without children. The converted point includes the scroll offset, so it can be compared
// directly with the scroll rectangle and with the content.
DisplayObject* DisplayObject::deepestHit(const Point& parentPoint, const DisplayObject* skip) {
    if (this == skip || !visible_) return nullptr;
    Point p = localToParentMatrix().inverted().transformPoint(parentPoint);
    if (scrollRect_ && !scrollRect_->contains(p.x, p.y)) return nullptr;
    return hitTestContent(p.x, p.y, true) ? this : nullptr;
}

void DisplayObject::setStageRecursive(Stage* s) { stage_ = s; }

namespace {

// A device rectangle grown to whole pixels, with room for antialiased edges.
Rectangle displayObjectPixelArea(const Rectangle& r) {
    // Without this an empty rectangle would grow into a small patch that is reported and redrawn
    // for nothing.
    if (r.isEmpty()) return {};
    // Example: x from 10.3 to 15.5 becomes 8 to 18, that is 10 and 16 with two pixels more on each
    // side.
    const double x0 = std::floor(r.x) - 2, y0 = std::floor(r.y) - 2;
    const double x1 = std::ceil(r.right()) + 2, y1 = std::ceil(r.bottom()) + 2;
    return {x0, y0, x1 - x0, y1 - y0};
}

// False for an empty list, so a partial pass without damage draws no content.
bool displayObjectMeetsAny(const Rectangle& r, const std::vector<Rectangle>& rects) {
    for (const Rectangle& d : rects)
        if (r.intersects(d)) return true;
    return false;
}

}  // namespace

void DisplayObject::render(DrawContext& ctx, const Matrix& parentMatrix, double parentAlpha) const {
    if (!visible_) return;
    double a = parentAlpha * std::max(0.0, std::min(1.0, alpha_));
    if (!(a > 0)) return;
    // Drawing again in part: a subtree that covered none of it last pass
    // (the damage pass just before) is passed over whole.
    if (ctx.damage && stage_ && drawn_.pass == stage_->lastDrawPass() &&
        !displayObjectMeetsAny(drawn_.subtree, *ctx.damage))
        return;
    // The parent's matrix comes last, as this object's result is given in the parent's space.
    Matrix m = localToParentMatrix().then(parentMatrix);
    // With a covering object set, drawing begins there. Reaching it clears startAt, so the objects
    // that follow in drawing order take the normal path.
    if (ctx.startAt) {
        if (this == ctx.startAt) {
            ctx.startAt = nullptr;
            ctx.cover = this;
        } else {
            // Before the covering object: only its ancestors are entered.
            const auto& up = *ctx.startAncestors;
            // An ancestor's own content lies beneath its children and so under the cover; it is
            // left out. Its clip and filters are bypassed as well, which fits because
            // collectCovers() does not descend into filtered or scrolled objects.
            if (std::find(up.begin(), up.end(), this) != up.end()) renderChildren(ctx, m, a);
            return;
        }
    }
    if (!filters_.empty())
        renderFiltered(ctx, filteredObjectMatrix(m), a);
    else
        renderInner(ctx, m, a);
}

// Works out what the object would draw now, compares that with drawn_, adds the old and new
// rectangles when they differ, and then overwrites drawn_. It changes the record although it is
// const, so a call is not a mere query.
void DisplayObject::collectDamage(const Matrix& pm, double pa, uint64_t pass, uint64_t lastPass,
                                  std::vector<Rectangle>& out) const {
    // The record counts only if it was written in the pass just before. Descendants of a hidden
    // object are not visited and keep an older number, so they are reported as new when they show
    // again.
    const bool wasDrawn = drawn_.pass == lastPass;
    const double a = visible_ ? pa * std::max(0.0, std::min(1.0, alpha_)) : 0;
    if (!(a > 0)) {
        // Not drawn now: what it drew last time goes.
        if (wasDrawn && !drawn_.subtree.isEmpty()) out.push_back(drawn_.subtree);
        drawn_.pass = 0;
        return;
    }
    // Bounds first: a text field sizing itself may move (and so change its
    // transform) while they are taken.
    const Rectangle local = filters_.empty() ? (scrollRect_ ? *scrollRect_ : drawnBounds()) : paintedBounds();
    const Matrix m = filters_.empty() ? localToParentMatrix().then(pm)
                                      : filteredObjectMatrix(localToParentMatrix().then(pm));
    // A filtered subtree's bitmaps are not looked at one by one: any
    // picture's change counts for it.
    const uint64_t bitmaps = filters_.empty() ? picturesVersion() : bitmapGeneration();
    Rectangle rect, subtree;
    bool changed;
    if (!filters_.empty()) {
        // A filtered subtree is one picture: any change in it redraws it.
        int margin = 0;
        // Margins add up because each filter can spread the result of the one before: 6 and 4 make
        // 10.
        for (auto& f : filters_) margin += f->margin();
        Rectangle b = local;
        if (!b.isEmpty()) {
            b = m.transformRect(b);
            b.inflate(margin, margin);
            rect = displayObjectPixelArea(b);
        }
        // The children are not visited and their records stay old. That does no harm, as
        // renderFiltered() draws them with a context that has no damage list.
        subtree = rect;
        // Pixels of bitmaps matter only to a subtree that shows some.
        const bool bitmapsMatter = !filtered_ || filtered_->version != drawingVersion_ || filtered_->usesBitmaps;
        changed = !wasDrawn || drawn_.version != drawingVersion_ || (bitmapsMatter && drawn_.bitmaps != bitmaps);
    } else {
        // A scroll rectangle's object stands for everything shown through it.
        const Rectangle& cb = local;
        if (!cb.isEmpty()) rect = displayObjectPixelArea(m.transformRect(cb));
        // Children add their own rectangles to `out`. Their union is kept here so that render()
        // can test the subtree as a whole.
        subtree = rect.unionWith(collectChildrenDamage(m, a, pass, lastPass, out));
        changed = !wasDrawn || drawn_.version != ownVersion_ || (drawsBitmaps() && drawn_.bitmaps != bitmaps);
    }
    // A moved or faded ancestor is noticed here: it changes the matrix or alpha passed down, while
    // this object's own version stays the same.
    changed = changed || !(drawn_.matrix == m) || drawn_.alpha != a;
    if (changed) {
        // Both places are needed: the old one to uncover what lay beneath, the new one to show the
        // object.
        if (wasDrawn && !drawn_.rect.isEmpty()) out.push_back(drawn_.rect);
        if (!rect.isEmpty()) out.push_back(rect);
    }
    drawn_.rect = rect;
    drawn_.subtree = subtree;
    drawn_.matrix = m;
    drawn_.alpha = a;
    drawn_.version = filters_.empty() ? ownVersion_ : drawingVersion_;
    drawn_.bitmaps = bitmaps;
    // Written even when nothing changed. With an old number the next pass would take the object
    // for new, and render() could not pass over it.
    drawn_.pass = pass;
}

namespace {
// Infinity equals its own floor, so it has to be ruled out separately.
bool displayObjectWhole(double v) { return std::isfinite(v) && v == std::floor(v); }
}  // namespace

void DisplayObject::collectCovers(const Matrix& pm, double pa, std::vector<Cover>& out) const {
    if (!visible_) return;
    const double a = pa * std::max(0.0, std::min(1.0, alpha_));
    // Filtered subtrees are drawn through a layer, scrolled ones clipped.
    if (!(a > 0) || !filters_.empty() || scrollRect_) return;
    const Matrix m = localToParentMatrix().then(pm);
    // Exact comparisons on purpose: at x = 10.5 or at scale 0.99 the edge pixels would be blended
    // with what lies behind, and objects beneath could not be left out.
    if (a == 1 && m.a == 1 && m.d == 1 && m.b == 0 && m.c == 0 && displayObjectWhole(m.tx) &&
        displayObjectWhole(m.ty)) {
        Rectangle o = opaqueArea();
        if (!o.isEmpty()) {
            o.x += m.tx;
            o.y += m.ty;
            out.push_back({this, o});
        }
    }
    // Children are asked even if this object does not qualify: one at scale 0.5 in a parent at
    // scale 2 comes out at 1. The object's own area is added first, which keeps the list in
    // drawing order.
    collectChildrenCovers(m, a, out);
}

// `m` takes the place of the object's own transform, so the scroll offset has to be added here.
// Going straight to renderInner() also means the object's own filters do not run, while its
// children are drawn as usual.
void DisplayObject::renderContentOnly(DrawContext& ctx, const Matrix& m) const {
    Matrix inner = scrollRect_ ? Matrix::translation(-scrollRect_->x, -scrollRect_->y).then(m) : m;
    renderInner(ctx, inner, 1.0);
}

// Expects a matrix that already holds the scroll offset, so the scroll rectangle can be clipped in
// local coordinates.
void DisplayObject::renderInner(DrawContext& ctx, const Matrix& m, double alpha) const {
    if (scrollRect_) {
        ctx.painter.save();
        ctx.painter.clipRect(m, *scrollRect_);
    }
    Rectangle cb = drawnBounds();
    Rectangle device = cb.isEmpty() ? Rectangle() : m.transformRect(cb);
    // Tests the same grown rectangle the damage pass reports, so content that touches the damage
    // only with its soft edge is drawn too.
    if (!cb.isEmpty() && device.intersects(ctx.visible) &&
        (!ctx.damage || displayObjectMeetsAny(displayObjectPixelArea(device), *ctx.damage))) {
        // The context is shared along the walk, so its matrix and alpha are put back for whoever
        // draws next.
        Matrix savedM = ctx.matrix;
        double savedA = ctx.alpha;
        ctx.matrix = m;
        ctx.alpha = alpha;
        drawContent(ctx);
        ctx.matrix = savedM;
        ctx.alpha = savedA;
    }
    // Children are drawn even when the own content was skipped, since they can lie outside it.
    // They come after it to appear on top, and before restore() so that the clip holds for them.
    renderChildren(ctx, m, alpha);
    if (scrollRect_) ctx.painter.restore();
}

// The object and its children are drawn into a layer in device space, the
// filters run on the layer, and the layer is composited with the object's
// alpha. Filter sizes are in device pixels (they do not scale with the
// object).
void DisplayObject::renderFiltered(DrawContext& ctx, const Matrix& m, double alpha) const {
    int margin = 0;
    for (auto& f : filters_) margin += f->margin();
    Rectangle b = m.transformRect(paintedBounds());
    if (b.isEmpty()) return;
    b.inflate(margin, margin);
    if (ctx.damage && !displayObjectMeetsAny(displayObjectPixelArea(b), *ctx.damage)) return;
    Rectangle area = ctx.damage ? ctx.layerArea : ctx.painter.clipExtents().intersection(ctx.visible);
    // Pixels just outside the area can spread into it through a filter, so the layer reaches that
    // much further. Cutting it to this area keeps a large object from needing a layer of its full
    // size.
    area.inflate(margin, margin);
    b = b.intersection(area);
    if (b.isEmpty()) return;
    int x0 = static_cast<int>(std::floor(b.x)), y0 = static_cast<int>(std::floor(b.y));
    int x1 = static_cast<int>(std::ceil(b.right())), y1 = static_cast<int>(std::ceil(b.bottom()));
    if (x1 <= x0 || y1 <= y0) return;
    // The filtered picture depends on the subtree, the bitmaps it may show,
    // the linear part of the transform and the layer's rectangle relative to
    // the translation (whole pixels: a layer cut by the frame's edge
    // changes when the object moves): while none of them changes, last
    // frame's picture is drawn again where the object now is.
    const Rectangle layerRect(x0, y0, x1 - x0, y1 - y0);
    FilteredPicture* cached = filtered_.get();
    if (cached && cached->version == drawingVersion_ && (!cached->usesBitmaps || cached->bitmaps == bitmapGeneration()) &&
        cached->matrix.a == m.a && cached->matrix.b == m.b && cached->matrix.c == m.c && cached->matrix.d == m.d) {
        // Example: tx goes from 20 to 25 and the layer's left edge from 12 to 17, so the picture
        // is used again. Had the frame cut the layer at 0 both times, 0 + 5 would not equal 0 and
        // it would be drawn anew.
        const double dx = m.tx - cached->matrix.tx, dy = m.ty - cached->matrix.ty;
        const Rectangle& was = cached->area;
        if (was.x + dx == layerRect.x && was.y + dy == layerRect.y && was.width == layerRect.width &&
            was.height == layerRect.height) {
            // Alpha is not among the conditions because it is applied here, so a fading object
            // keeps its layer.
            ctx.painter.drawSurface(*cached->layer, Matrix::translation(x0, y0), alpha, false);
            return;
        }
    }
    if (!cached) {
        filtered_ = std::make_unique<FilteredPicture>();
        cached = filtered_.get();
    }
    // Read before drawing: should the drawing itself invalidate something, the stored numbers are
    // already behind and the next frame draws the layer again.
    const uint64_t version = drawingVersion_, bitmaps = bitmapGeneration();
    auto layerOwned = std::make_unique<render::Surface>(x1 - x0, y1 - y0, true);
    render::Surface& layer = *layerOwned;
    {
        render::Painter lp(layer);
        // A fresh context without damage or clip from the frame: the layer is kept for later
        // frames, so it has to be complete.
        DrawContext lctx{lp, {0, 0, static_cast<double>(x1 - x0), static_cast<double>(y1 - y0)}, {}, 1};
        // Device pixel (x0, y0) becomes the layer's (0, 0). The alpha is 1 because the object's
        // own is applied when the layer is composited.
        renderInner(lctx, m.then(Matrix::translation(-x0, -y0)), 1.0);
    }
    // Filters run in list order, each on the result of the one before. A filter of another kind
    // leaves the pixels alone, though its margin has been counted.
    for (auto& f : filters_) {
        if (auto* g = dynamic_cast<const GlowFilter*>(f.get())) {
            render::GlowParams p;
            p.color = g->color;
            p.alpha = g->alpha;
            p.blurX = g->blurX;
            p.blurY = g->blurY;
            p.strength = g->strength;
            p.quality = g->quality;
            p.inner = g->inner;
            p.knockout = g->knockout;
            render::applyGlow(layer, p);
        } else if (auto* cm = dynamic_cast<const ColorMatrixFilter*>(f.get())) {
            render::applyColorMatrix(layer, cm->matrix);
        }
    }
    ctx.painter.drawSurface(layer, Matrix::translation(x0, y0), alpha, false);
    cached->layer = std::move(layerOwned);
    cached->matrix = m;
    cached->area = layerRect;
    cached->version = version;
    cached->bitmaps = bitmaps;
    // Lets later passes ignore bitmap changes for a subtree without bitmaps. A child added since
    // then moves drawingVersion_, which makes the layer stale anyway.
    cached->usesBitmaps = subtreeDrawsBitmaps(*this);
}

// Built once, on first use, and shared by all objects. `parent` and `stage` are given a getter and
// no setter.
const PropertyTable& DisplayObject::classProperties() {
    static const PropertyTable t = [] {
        PropertyTable p;
        p.add("x", &DisplayObject::x, &DisplayObject::setX)
            .add("y", &DisplayObject::y, &DisplayObject::setY)
            .add("scaleX", &DisplayObject::scaleX, &DisplayObject::setScaleX)
            .add("scaleY", &DisplayObject::scaleY, &DisplayObject::setScaleY)
            .add("rotation", &DisplayObject::rotation, &DisplayObject::setRotation)
            .add("alpha", &DisplayObject::alpha, &DisplayObject::setAlpha)
            .add("visible", &DisplayObject::visible, &DisplayObject::setVisible)
            .add("width", &DisplayObject::width, &DisplayObject::setWidth)
            .add("height", &DisplayObject::height, &DisplayObject::setHeight)
            .add("name", &DisplayObject::name, &DisplayObject::setName)
            .add("cacheAsBitmap", &DisplayObject::cacheAsBitmap, &DisplayObject::setCacheAsBitmap)
            .addReadOnly("mouseX", &DisplayObject::mouseX)
            .addReadOnly("mouseY", &DisplayObject::mouseY);
        PropertyDef parent;
        parent.get = [](const PropertyHost& h) {
            return Value(static_cast<const DisplayObject&>(h).parentPtr());
        };
        p.add("parent", parent);
        PropertyDef stage;
        stage.get = [](const PropertyHost& h) {
            Stage* s = static_cast<const DisplayObject&>(h).stage();
            // The object holds its stage by plain pointer; locking gives the value a share in it,
            // or null when the object is off the stage.
            auto sp = s ? s->weak_from_this().lock() : nullptr;
            return sp ? Value(sp) : Value(Null{});
        };
        p.add("stage", stage);
        return p;
    }();
    return t;
}

const PropertyTable& InteractiveObject::classProperties() {
    static const PropertyTable t = [] {
        // The base table is passed by pointer. It is a static built before this one is finished,
        // so it is also destroyed after it.
        PropertyTable p(&DisplayObject::classProperties());
        p.add("mouseEnabled", &InteractiveObject::mouseEnabled, &InteractiveObject::setMouseEnabled)
            .add("doubleClickEnabled", &InteractiveObject::doubleClickEnabled,
                 &InteractiveObject::setDoubleClickEnabled)
            .add("tabEnabled", &InteractiveObject::tabEnabled, &InteractiveObject::setTabEnabled)
            .add("tabIndex", &InteractiveObject::tabIndex, &InteractiveObject::setTabIndex)
            .add("focusRect", &InteractiveObject::focusRect, &InteractiveObject::setFocusRect);
        return p;
    }();
    return t;
}

}  // namespace rt
