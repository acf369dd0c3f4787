#include "rt/display/Stage.h"

#include <algorithm>
#include <cmath>

#include "rt/core/Clock.h"
#include "rt/core/Timer.h"
#include "rt/core/Uncaught.h"
#include "rt/display/DrawContext.h"
#include "rt/display/Events.h"
#include "rt/display/Sprite.h"
#include "rt/display/TextField.h"
#include "rt/render/Painter.h"
#include "rt/render/Surface.h"

namespace rt {

namespace {

std::shared_ptr<InteractiveObject> sharedOf(InteractiveObject* o) {
    if (!o) return nullptr;
    return std::static_pointer_cast<InteractiveObject>(o->weak_from_this().lock());
}

// The interactive object that takes a hit at `parentPt` (in o's parent
// space) within o's subtree, or null when the point passes through.
InteractiveObject* pick(DisplayObject* o, const Point& parentPt) {
    if (!o->visible()) return nullptr;
    Point p = o->localToParentMatrix().inverted().transformPoint(parentPt);
    if (o->scrollRect() && !o->scrollRect()->contains(p.x, p.y)) return nullptr;
    if (!o->isContainer()) {
        if (!o->isInteractive()) return nullptr;
        auto* io = static_cast<InteractiveObject*>(o);
        return io->mouseEnabled() && o->hitTestContent(p.x, p.y, true) ? io : nullptr;
    }
    auto* c = static_cast<DisplayObjectContainer*>(o);
    const auto& kids = c->children();
    if (!c->mouseChildren()) {
        // The whole subtree counts as the container.
        if (!c->mouseEnabled()) return nullptr;
        for (auto it = kids.rbegin(); it != kids.rend(); ++it)
            if ((*it)->deepestHit(p, nullptr)) return c;
        return c->hitTestContent(p.x, p.y, true) ? c : nullptr;
    }
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        DisplayObject* child = it->get();
        if (child->isInteractive()) {
            if (InteractiveObject* r = pick(child, p)) return r;
        } else if (c->mouseEnabled() && child->deepestHit(p, nullptr)) {
            // Shapes and bitmaps hand their hits to their container.
            return c;
        }
    }
    return c->mouseEnabled() && c->hitTestContent(p.x, p.y, true) ? c : nullptr;
}

std::vector<std::shared_ptr<InteractiveObject>> chainOf(const std::shared_ptr<InteractiveObject>& o) {
    std::vector<std::shared_ptr<InteractiveObject>> out;
    if (!o) return out;
    out.push_back(o);
    for (DisplayObjectContainer* p = o->parent(); p; p = p->parent())
        if (auto sp = sharedOf(p)) out.push_back(sp);
    return out;
}

bool inChain(const std::vector<std::shared_ptr<InteractiveObject>>& chain, const InteractiveObject* o) {
    for (auto& c : chain)
        if (c.get() == o) return true;
    return false;
}

}  // namespace

Stage::Stage(int width, int height)
    : stageWidth_(width), stageHeight_(height), screenW_(width), screenH_(height) {
    stage_ = this;
}

Stage::~Stage() {
    for (auto& c : children_) c->setStageRecursive(nullptr);
}

void Stage::setStageWidth(int w) {
    if (w > 0) stageWidth_ = w;
}

void Stage::setStageHeight(int h) {
    if (h > 0) stageHeight_ = h;
}

void Stage::setFrameRate(double fps) {
    if (std::isnan(fps)) return;
    frameRate_ = std::max(0.01, std::min(1000.0, fps));
}

void Stage::setScreenSize(int w, int h) {
    screenW_ = w;
    screenH_ = h;
}

void Stage::safely(const std::function<void()>& fn) {
    try {
        fn();
    } catch (...) {
        reportUncaughtError(std::current_exception());
    }
}

void Stage::setFocus(const std::shared_ptr<InteractiveObject>& obj) { changeFocus(obj); }

void Stage::changeFocus(const std::shared_ptr<InteractiveObject>& next) {
    auto held = focus_.lock();
    // A focus that left the display list gets no focusOut, but loses its caret.
    auto prev = held && held->stage() == this ? held : nullptr;
    if (held == next) return;
    focus_ = next;
    if (auto* t = dynamic_cast<TextField*>(held.get())) t->setHasFocus(false);
    if (auto* t = dynamic_cast<TextField*>(next.get())) t->setHasFocus(true);
    if (prev) {
        auto e = std::make_shared<FocusEvent>(FocusEvent::FOCUS_OUT);
        e->relatedObject = next;
        safely([&] { prev->dispatchEvent(e); });
    }
    if (next) {
        auto e = std::make_shared<FocusEvent>(FocusEvent::FOCUS_IN);
        e->relatedObject = prev;
        safely([&] { next->dispatchEvent(e); });
    }
    if (onTextFocus) {
        auto* t = dynamic_cast<TextField*>(next.get());
        onTextFocus(t && t->type() == TextFieldType::INPUT ? t : nullptr);
    }
}

std::shared_ptr<InteractiveObject> Stage::hitTarget(double x, double y) {
    InteractiveObject* r = mouseChildren_ ? nullptr : this;
    if (mouseChildren_) {
        Point p{x, y};
        for (auto it = children_.rbegin(); it != children_.rend() && !r; ++it) {
            DisplayObject* child = it->get();
            if (child->isInteractive())
                r = pick(child, p);
            else if (child->deepestHit(p, nullptr))
                r = this;
        }
    }
    if (!r || r == this) return selfShared();
    return sharedOf(r);
}

std::shared_ptr<InteractiveObject> Stage::selfShared() {
    if (auto sp = sharedOf(this)) return sp;
    // A stage that is not held by a shared_ptr (a test's local) still takes
    // input: a non-owning pointer.
    return std::shared_ptr<InteractiveObject>(std::shared_ptr<InteractiveObject>{}, this);
}

void Stage::dispatchMouse(const std::shared_ptr<InteractiveObject>& target, const char* type, KeyModifiers mods,
                          int delta, const std::shared_ptr<InteractiveObject>& related) {
    if (!target) return;
    std::string t = type;
    bool bubbles = t != MouseEvent::ROLL_OVER && t != MouseEvent::ROLL_OUT;
    auto e = std::make_shared<MouseEvent>(t, bubbles, false);
    Point local = target->globalToLocal({mouseX_, mouseY_});
    e->localX = local.x;
    e->localY = local.y;
    e->stageX = mouseX_;
    e->stageY = mouseY_;
    e->relatedObject = related;
    e->ctrlKey = mods.ctrl;
    e->altKey = mods.alt;
    e->shiftKey = mods.shift;
    e->buttonDown = buttonDown_;
    e->delta = delta;
    safely([&] { target->dispatchEvent(e); });
}

void Stage::updateOver(KeyModifiers mods) {
    std::shared_ptr<InteractiveObject> next = pointerInside_ ? hitTarget(mouseX_, mouseY_) : nullptr;
    auto prev = over_.lock();
    if (prev && prev->stage() != this) prev = nullptr;  // it left the display list
    if (next == prev) return;
    over_ = next;
    auto prevChain = chainOf(prev), nextChain = chainOf(next);
    if (prev) dispatchMouse(prev, MouseEvent::MOUSE_OUT, mods, 0, next);
    for (auto& o : prevChain)
        if (!inChain(nextChain, o.get())) dispatchMouse(o, MouseEvent::ROLL_OUT, mods, 0, next);
    for (auto it = nextChain.rbegin(); it != nextChain.rend(); ++it)
        if (!inChain(prevChain, it->get())) dispatchMouse(*it, MouseEvent::ROLL_OVER, mods, 0, prev);
    if (next) dispatchMouse(next, MouseEvent::MOUSE_OVER, mods, 0, prev);
}

void Stage::mouseMove(double x, double y, KeyModifiers mods) {
    mouseX_ = x;
    mouseY_ = y;
    pointerInside_ = true;
    moveDragged();
    updateOver(mods);
    if (drag_.sprite) updateDropTarget();
    dispatchMouse(hitTarget(x, y), MouseEvent::MOUSE_MOVE, mods);
}

void Stage::mouseDown(double x, double y, KeyModifiers mods) {
    mouseX_ = x;
    mouseY_ = y;
    pointerInside_ = true;
    moveDragged();
    updateOver(mods);
    buttonDown_ = true;
    auto target = hitTarget(x, y);
    changeFocus(target->takesFocusOnPress() ? target : nullptr);
    // A press in an input field puts its caret under the finger, before
    // the press's listeners run.
    if (auto* tf = dynamic_cast<TextField*>(target.get()); tf && tf->type() == TextFieldType::INPUT) {
        const Point local = tf->globalToLocal({x, y});
        safely([&] { tf->placeCaretAt(local.x, local.y); });
    }
    pressed_ = target;
    dispatchMouse(target, MouseEvent::MOUSE_DOWN, mods);
}

void Stage::mouseUp(double x, double y, KeyModifiers mods) {
    mouseX_ = x;
    mouseY_ = y;
    moveDragged();
    updateOver(mods);
    buttonDown_ = false;
    auto target = hitTarget(x, y);
    if (drag_.sprite) updateDropTarget();
    dispatchMouse(target, MouseEvent::MOUSE_UP, mods);
    auto pressed = pressed_.lock();
    pressed_.reset();
    if (pressed && pressed == target) dispatchMouse(target, MouseEvent::CLICK, mods);
}

void Stage::mouseWheel(double x, double y, int delta, KeyModifiers mods) {
    mouseX_ = x;
    mouseY_ = y;
    pointerInside_ = true;
    updateOver(mods);
    dispatchMouse(hitTarget(x, y), MouseEvent::MOUSE_WHEEL, mods, delta);
}

void Stage::mouseLeave() {
    if (!pointerInside_) return;
    pointerInside_ = false;
    updateOver({});
    safely([&] { dispatchEvent(std::make_shared<Event>("mouseLeave")); });
}

std::shared_ptr<InteractiveObject> Stage::keyTarget() {
    auto f = focus_.lock();
    if (f && f->stage() != this) f = nullptr;
    return f ? f : selfShared();
}

void Stage::keyDown(uint32_t keyCode, uint32_t charCode, KeyModifiers mods) {
    auto target = keyTarget();
    auto e = KeyboardEvent::make(KeyboardEvent::KEY_DOWN, keyCode, charCode, mods.ctrl, mods.alt, mods.shift);
    safely([&] { target->dispatchEvent(e); });
    if (e->isDefaultPrevented()) return;
    if (auto* tf = dynamic_cast<TextField*>(target.get()))
        if (tf->type() == TextFieldType::INPUT) safely([&] { tf->handleEditKey(keyCode); });
}

void Stage::keyUp(uint32_t keyCode, uint32_t charCode, KeyModifiers mods) {
    auto target = keyTarget();
    auto e = KeyboardEvent::make(KeyboardEvent::KEY_UP, keyCode, charCode, mods.ctrl, mods.alt, mods.shift);
    safely([&] { target->dispatchEvent(e); });
}

void Stage::textInput(const std::string& utf8) {
    auto f = focus_.lock();
    auto* tf = dynamic_cast<TextField*>(f.get());
    if (!tf || tf->stage() != this || tf->type() != TextFieldType::INPUT || utf8.empty()) return;
    auto e = std::make_shared<TextEvent>(TextEvent::TEXT_INPUT, true, true, utf8);
    safely([&] { tf->dispatchEvent(e); });
    if (!e->isDefaultPrevented()) safely([&] { tf->insertTyped(utf8); });
}

void Stage::beginDrag(Sprite* s, bool lockCenter, const std::optional<Rectangle>& bounds) {
    drag_ = Drag{};
    drag_.sprite = s;
    drag_.keep = std::static_pointer_cast<DisplayObject>(s->weak_from_this().lock());
    drag_.lockCenter = lockCenter;
    drag_.bounds = bounds;
    if (!lockCenter) {
        Point pp = s->parent() ? s->parent()->globalToLocal({mouseX_, mouseY_}) : Point{mouseX_, mouseY_};
        drag_.offX = s->x() - pp.x;
        drag_.offY = s->y() - pp.y;
    }
    moveDragged();
}

void Stage::endDrag(Sprite* s) {
    if (drag_.sprite != s) return;
    updateDropTarget();
    drag_ = Drag{};
}

void Stage::moveDragged() {
    if (!drag_.sprite) return;
    auto keep = drag_.keep.lock();
    if (!keep || drag_.sprite->stage() != this) {
        drag_ = Drag{};
        return;
    }
    Sprite* s = drag_.sprite;
    Point pp = s->parent() ? s->parent()->globalToLocal({mouseX_, mouseY_}) : Point{mouseX_, mouseY_};
    double nx = pp.x + drag_.offX, ny = pp.y + drag_.offY;
    if (drag_.bounds) {
        const Rectangle& b = *drag_.bounds;
        nx = std::max(std::min(b.x, b.right()), std::min(nx, std::max(b.x, b.right())));
        ny = std::max(std::min(b.y, b.bottom()), std::min(ny, std::max(b.y, b.bottom())));
    }
    safely([&] {
        if (s->x() != nx) s->setX(nx);
        if (s->y() != ny) s->setY(ny);
    });
}

void Stage::updateDropTarget() {
    if (!drag_.sprite || !drag_.keep.lock()) return;
    DisplayObject* hit = nullptr;
    Point p{mouseX_, mouseY_};
    for (auto it = children_.rbegin(); it != children_.rend() && !hit; ++it) hit = (*it)->deepestHit(p, drag_.sprite);
    if (hit)
        drag_.sprite->dropTarget_ = std::static_pointer_cast<DisplayObject>(hit->weak_from_this().lock());
    else
        drag_.sprite->dropTarget_.reset();
}

void Stage::runFrame() {
    ++frames_;
    broadcastEventReportingErrors(Event::ENTER_FRAME);
    Timer::runDue(getTimer());
    if (invalidated_) {
        invalidated_ = false;
        broadcastEventReportingErrors(Event::RENDER);
    }
    // The display list may have moved under a still pointer.
    if (pointerInside_) updateOver({});
}

namespace {
constexpr size_t kStagePartialMaxAreas = 128;

uint64_t stageNextDrawPass() {
    static uint64_t pass = 0;
    return ++pass;
}

// Damage is gathered on a grid of square tiles: merging overlapping
// rectangles into their bounding boxes snowballs over a busy frame, while
// tiles add at most a tile's width around each change. Touched tiles are
// joined into runs along each row, and equal runs of neighbouring rows into
// one rectangle (a clip of many rectangles makes every draw slow).
constexpr int kStageTile = 8;

std::vector<Rectangle> stageDamageTiles(const std::vector<Rectangle>& damage, const Rectangle& frame) {
    std::vector<Rectangle> rects;
    const int cols = (static_cast<int>(frame.width) + kStageTile - 1) / kStageTile;
    const int rows = (static_cast<int>(frame.height) + kStageTile - 1) / kStageTile;
    if (cols <= 0 || rows <= 0) return rects;
    std::vector<uint8_t> touched(static_cast<size_t>(cols) * static_cast<size_t>(rows), 0);
    bool any = false;
    for (const Rectangle& d : damage) {
        const Rectangle r = d.intersection(frame);
        if (r.isEmpty()) continue;
        const int c0 = static_cast<int>(std::floor(r.x)) / kStageTile;
        const int r0 = static_cast<int>(std::floor(r.y)) / kStageTile;
        const int c1 = std::min(cols - 1, (static_cast<int>(std::ceil(r.right())) - 1) / kStageTile);
        const int r1 = std::min(rows - 1, (static_cast<int>(std::ceil(r.bottom())) - 1) / kStageTile);
        for (int y = r0; y <= r1; ++y)
            for (int x = c0; x <= c1; ++x) touched[static_cast<size_t>(y * cols + x)] = 1;
        any = true;
    }
    if (!any) return rects;
    // Runs of the row above that may still grow downwards: index in rects.
    std::vector<std::pair<std::pair<int, int>, size_t>> open, next;
    for (int y = 0; y < rows; ++y) {
        next.clear();
        for (int x = 0; x < cols;) {
            if (!touched[static_cast<size_t>(y * cols + x)]) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < cols && touched[static_cast<size_t>(y * cols + x)]) ++x;
            const std::pair<int, int> run{start, x};
            size_t index = rects.size();
            for (const auto& o : open)
                if (o.first == run) index = o.second;
            const Rectangle cell = Rectangle(start * kStageTile, y * kStageTile, (x - start) * kStageTile, kStageTile)
                                       .intersection(frame);
            if (index == rects.size())
                rects.push_back(cell);
            else
                rects[index] = rects[index].unionWith(cell);
            next.push_back({run, index});
        }
        open.swap(next);
    }
    return rects;
}
}  // namespace

namespace {
// Opaque objects worth a pass of their own, and the least area a cover must
// hide to have the areas it meets cut along its edges.
constexpr size_t kStageMaxCoverPasses = 8;
constexpr double kStageMinCoverArea = 4096;

// `r` cut by `c`: the part inside it, and the rest in up to four pieces.
void stageSplit(const Rectangle& r, const Rectangle& c, std::vector<Rectangle>& inside,
                std::vector<Rectangle>& outside) {
    const Rectangle in = r.intersection(c);
    if (in.isEmpty()) {
        outside.push_back(r);
        return;
    }
    inside.push_back(in);
    if (in.y > r.y) outside.push_back({r.x, r.y, r.width, in.y - r.y});
    if (in.bottom() < r.bottom()) outside.push_back({r.x, in.bottom(), r.width, r.bottom() - in.bottom()});
    if (in.x > r.x) outside.push_back({r.x, in.y, in.x - r.x, in.height});
    if (in.right() < r.right()) outside.push_back({in.right(), in.y, r.right() - in.right(), in.height});
}
}  // namespace

// The areas to draw, each drawn from the top-most opaque object that hides
// all of it (what lies under it never shows: the background under a panel,
// the log's box on that panel), the rest from the bottom. The objects hiding
// most of what is left are taken first; the part a chosen object hides is
// then offered to the objects drawn above it in the same way.
std::vector<Stage::DrawPass> Stage::drawPasses(const std::vector<Rectangle>& rects) const {
    // In drawing order: an object comes before its children and after what
    // it is drawn over.
    std::vector<DisplayObject::Cover> covers;
    collectChildrenCovers(Matrix(), 1.0, covers);
    auto hidden = [](const std::vector<Rectangle>& rs, const Rectangle& c) {
        double area = 0;
        for (const Rectangle& r : rs) {
            const Rectangle in = r.intersection(c);
            if (!in.isEmpty()) area += in.width * in.height;
        }
        return area;
    };
    // Takes from `rest` the parts hidden by the covers from `first` on, best
    // first, as passes at the end of `passes`.
    std::vector<DrawPass> passes;
    std::vector<size_t> coverOf;
    auto take = [&](std::vector<Rectangle>& rest, size_t first) {
        while (passes.size() < kStageMaxCoverPasses && !rest.empty()) {
            size_t best = covers.size();
            double bestArea = 0;
            bool bestSplits = false;
            for (size_t i = first; i < covers.size(); ++i) {
                const Rectangle& c = covers[i].device;
                double area = hidden(rest, c);
                // Below the least area only areas it hides whole are
                // worth it: they move to its pass without cutting.
                const bool splits = area >= kStageMinCoverArea;
                if (!splits) {
                    area = 0;
                    for (const Rectangle& r : rest)
                        if (c.containsRect(r)) area += r.width * r.height;
                }
                if (area > 0 && area >= bestArea) {
                    best = i;
                    bestArea = area;
                    bestSplits = splits;
                }
            }
            if (best == covers.size()) return;
            std::vector<Rectangle> inside, outside;
            for (const Rectangle& r : rest) {
                if (bestSplits)
                    stageSplit(r, covers[best].device, inside, outside);
                else
                    (covers[best].device.containsRect(r) ? inside : outside).push_back(r);
            }
            passes.push_back({covers[best].object, std::move(inside)});
            coverOf.push_back(best);
            rest = std::move(outside);
        }
    };
    std::vector<Rectangle> rest = rects;
    take(rest, 0);
    // Passes added while refining are refined in their turn.
    for (size_t k = 0; k < passes.size() && passes.size() < kStageMaxCoverPasses; ++k) {
        std::vector<Rectangle> mine = std::move(passes[k].rects);
        take(mine, coverOf[k] + 1);
        passes[k].rects = std::move(mine);
    }
    std::erase_if(passes, [](const DrawPass& p) { return p.rects.empty(); });
    if (!rest.empty()) passes.insert(passes.begin(), DrawPass{nullptr, std::move(rest)});
    return passes;
}

// A frame is drawn whole when the target is new to the stage (or was
// written since), when the stage itself changed, or when most of it
// changed; otherwise only the areas that changed are cleared and drawn
// again, clipped to them. A frame where nothing changed draws nothing.
void Stage::drawTo(render::Surface& target) const {
    const uint64_t generation = displayGeneration();
    const bool sameTarget = target.serial() == drawnSerial_ && target.writes() == drawnWrites_ &&
                            target.width() == drawnWidth_ && target.height() == drawnHeight_;
    drawnArea_ = 0;
    if (sameTarget && generation == drawnGeneration_) return;
    const Rectangle frame(0, 0, static_cast<double>(target.width()), static_cast<double>(target.height()));
    const uint64_t pass = stageNextDrawPass();
    std::vector<Rectangle> damage;
    damage.swap(pendingDamage_);
    collectChildrenDamage(Matrix(), 1.0, pass, lastDrawPass_, damage);
    // Children added, removed or moved give their own areas; any other
    // change of the stage itself (its colour) is drawn whole.
    const bool partial = sameTarget && lastDrawPass_ != 0 &&
                         ownVersion_ - drawnOwnVersion_ == childListVersion_ - drawnChildListVersion_;
    // Layouts settled while the damage was taken count as drawn.
    const uint64_t drawnGeneration = displayGeneration();
    lastDrawPass_ = pass;
    const std::vector<Rectangle> rects = stageDamageTiles(damage, frame);
    double area = 0;
    for (const Rectangle& r : rects) area += r.width * r.height;
    // Clipped drawing still pays for every object meeting the clip: with
    // most of the frame changed, drawing it whole is as quick.
    const bool many = rects.size() > kStagePartialMaxAreas || area > 0.9 * frame.width * frame.height;
    const bool whole = !partial || many;
    drawnArea_ = whole ? frame.width * frame.height : area;
    if (whole || !rects.empty()) {
        render::Painter p(target);
        std::vector<Rectangle> one(1);
        for (const DrawPass& pass : drawPasses(whole ? std::vector<Rectangle>{frame} : rects)) {
            std::vector<const DisplayObject*> ancestors;
            if (pass.start)
                for (const DisplayObject* o = pass.start->parent_; o; o = o->parent_) ancestors.push_back(o);
            // One rectangle at a time: Cairo gives an edge that is not on
            // whole pixels another coverage under a clip of several
            // rectangles than under one (or none), so the frame would not
            // be the frame drawn whole.
            for (const Rectangle& box : pass.rects) {
                one[0] = box;
                p.save();
                p.clipDeviceRects(one);
                // Under an opaque object the background never shows.
                if (!pass.start) p.fillAll(0xFF000000u | color_);
                DrawContext ctx{p, box, {}, 1};
                ctx.damage = &one;
                ctx.layerArea = frame;
                if (pass.start) {
                    ctx.startAt = pass.start;
                    ctx.startAncestors = &ancestors;
                }
                renderChildren(ctx, Matrix(), 1.0);
                p.restore();
            }
        }
    }
    drawnSerial_ = target.serial();
    drawnWrites_ = target.writes();
    drawnWidth_ = target.width();
    drawnHeight_ = target.height();
    drawnGeneration_ = drawnGeneration;
    drawnOwnVersion_ = ownVersion_;
    drawnChildListVersion_ = childListVersion_;
}

const PropertyTable& Stage::classProperties() {
    static const PropertyTable t = [] {
        PropertyTable p(&DisplayObjectContainer::classProperties());
        p.add("stageWidth", &Stage::stageWidth, &Stage::setStageWidth)
            .add("stageHeight", &Stage::stageHeight, &Stage::setStageHeight)
            .add("frameRate", &Stage::frameRate, &Stage::setFrameRate)
            .add("align", &Stage::align, &Stage::setAlign)
            .add("scaleMode", &Stage::scaleMode, &Stage::setScaleMode)
            .add("color", &Stage::color, &Stage::setColor)
            .add("stageFocusRect", &Stage::stageFocusRect, &Stage::setStageFocusRect)
            .addReadOnly("quality", &Stage::quality)
            .addReadOnly("fullScreenWidth", &Stage::fullScreenWidth)
            .addReadOnly("fullScreenHeight", &Stage::fullScreenHeight);
        PropertyDef focus;
        focus.get = [](const PropertyHost& h) {
            auto f = static_cast<const Stage&>(h).focus();
            return f ? Value(f) : Value(Null{});
        };
        focus.set = [](PropertyHost& h, const Value& v) {
            static_cast<Stage&>(h).setFocus(v.native<InteractiveObject>());
        };
        p.add("focus", focus);
        return p;
    }();
    return t;
}

}  // namespace rt
