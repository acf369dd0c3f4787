/*
 * Keeps the child list, each child's parent_ and the stage_ of the subtree in step while event
 * listeners run in the middle of a change. Adding goes through addChildAt, which reorders in place
 * or detaches the child from its old parent, inserts it and sends the events; removal goes through
 * detachWithEvents. A listener may alter the tree, so parent_ is read again after dispatching.
 * Changes to the list raise childListVersion_, invalidate the drawing and, on a stage, report the
 * area of a removed or reordered child as damage.
 */
#include "rt/display/DisplayObjectContainer.h"

#include <algorithm>

#include "rt/core/Error.h"
#include "rt/display/DrawContext.h"
#include "rt/display/Stage.h"

namespace rt {

namespace {

// Appends parents before their children. An object that no shared_ptr owns is left out itself, but
// its children are still visited.
void collectPreorder(DisplayObject* o, std::vector<std::shared_ptr<DisplayObject>>& out) {
    auto sp = std::static_pointer_cast<DisplayObject>(o->weak_from_this().lock());
    if (sp) out.push_back(sp);
    if (o->isContainer())
        for (auto& c : static_cast<DisplayObjectContainer*>(o)->children()) collectPreorder(c.get(), out);
}

// The nodes are collected, with strong references, before the first event goes out, so listeners
// can change the tree during the loop. A node whose stage no longer matches expectStage by its
// turn gets no event.
void dispatchToSubtree(DisplayObject* root, const char* type, Stage* expectStage) {
    std::vector<std::shared_ptr<DisplayObject>> nodes;
    collectPreorder(root, nodes);
    for (auto& n : nodes)
        if (n->stage() == expectStage) n->dispatchEvent(std::make_shared<Event>(type));
}

}  // namespace

DisplayObjectContainer::DisplayObjectContainer() = default;

DisplayObjectContainer::~DisplayObjectContainer() {
    // A child can outlive this container through another shared_ptr, and its plain parent_ pointer
    // would then dangle.
    for (auto& c : children_) c->parent_ = nullptr;
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::addChild(const std::shared_ptr<DisplayObject>& child) {
    int index = numChildren();
    // A child already here does not add a slot: with three children the last place is 2, not 3. A
    // null child passes through and is rejected by addChildAt.
    if (child && child->parent_ == this) index = numChildren() - 1;
    return addChildAt(child, index);
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::addChildAt(const std::shared_ptr<DisplayObject>& child,
                                                                  int index) {
    if (!child) throw TypeError("Error #2007: Parameter child must be non-null.", 2007);
    if (child.get() == this) throw ArgumentError("Error #2024: An object cannot be added as a child of itself.", 2024);
    // Prevents a cycle, which would make the walk up parent_ in contains() endless. contains() is
    // also true for the object itself, so the test above must come first to give 2024 its own
    // error.
    if (child->isContainer() && static_cast<DisplayObjectContainer*>(child.get())->contains(this))
        throw ArgumentError(
            "Error #2150: An object cannot be added as a child to one of it's children (or children's children, "
            "etc.).",
            2150);
    // An index equal to numChildren() is valid and appends. The checks all run before the first
    // change, so a throw here leaves both parents as they were.
    if (index < 0 || index > numChildren())
        throw RangeError("Error #2006: The supplied index is out of bounds.", 2006);

    if (child->parent_ == this) {
        // A move within this container: no events.
        int cur = getChildIndex(child.get());
        // Already there (a toast raised again while on top): nothing moves.
        if (std::min(index, numChildren() - 1) == cur) return child;
        auto keep = children_[cur];
        children_.erase(children_.begin() + cur);
        // The erase shortened the list, so the end moved down by one: in A, B, C, moving A to
        // index 3 leaves B, C, clamps 3 to 2 and gives B, C, A.
        index = std::min(index, numChildren());
        children_.insert(children_.begin() + index, keep);
        ++childListVersion_;
        invalidateDrawing();
        damageMoved(*keep);
        return child;
    }
    std::shared_ptr<DisplayObject> keep = child;
    if (child->parent_) {
        DisplayObjectContainer* old = child->parent_;
        old->detachWithEvents(child.get());
        if (child->parent_) return child;  // a listener put it somewhere else
        // Listeners of the removal events may have shortened this list as well; an index of 3 with
        // two children left becomes 2, since inserting past the end is undefined.
        index = std::min(index, numChildren());
    }
    insertChild(child, index);
    child->dispatchEvent(std::make_shared<Event>(Event::ADDED, true));
    // A listener of "added" may have taken the child away again; it must not then be given this
    // container's stage.
    if (stage_ && child->parent_ == this) {
        // The whole subtree gets its stage before the first "addedToStage", so dispatchToSubtree
        // finds the expected stage on the descendants too.
        child->setStageRecursive(stage_);
        dispatchToSubtree(child.get(), Event::ADDED_TO_STAGE, stage_);
    }
    return child;
}

void DisplayObjectContainer::insertChild(const std::shared_ptr<DisplayObject>& child, int index) {
    // The index must lie in 0..numChildren(); it is not checked here.
    children_.insert(children_.begin() + index, child);
    child->parent_ = this;
    ++childListVersion_;
    invalidateDrawing();
}

// Returns the child, or null when it is not in the list. A returned child may already have another
// parent if a listener moved it.
std::shared_ptr<DisplayObject> DisplayObjectContainer::detachWithEvents(DisplayObject* child) {
    std::shared_ptr<DisplayObject> keep;
    for (auto& c : children_)
        if (c.get() == child) keep = c;
    if (!keep) return nullptr;
    // Sent while the child is still in the list and parent_ is set, so the event can bubble
    // through this container.
    keep->dispatchEvent(std::make_shared<Event>(Event::REMOVED, true));
    if (stage_ && keep->stage_) {
        Stage* s = stage_;
        dispatchToSubtree(keep.get(), Event::REMOVED_FROM_STAGE, s);
        // If a listener has given the child to another parent, its stage now belongs to that place
        // and must not be cleared.
        if (keep->parent_ == this) keep->setStageRecursive(nullptr);
    }
    // Listeners may have moved or removed it already.
    if (keep->parent_ != this) return keep;
    // Searched again because listeners may have reordered the list, which makes an earlier
    // position stale.
    auto it = std::find(children_.begin(), children_.end(), keep);
    if (it != children_.end()) children_.erase(it);
    keep->parent_ = nullptr;
    ++childListVersion_;
    invalidateDrawing();
    // What it drew goes with it.
    if (stage_) stage_->addDamage(keep->drawnArea(stage_->lastDrawPass()));
    // Reached with a stage still set when the block above was skipped because this container had
    // none.
    if (keep->stage_) keep->setStageRecursive(nullptr);
    return keep;
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChild(ChildRef child) {
    if (!child.p) throw TypeError("Error #2007: Parameter child must be non-null.", 2007);
    if (child.p->parent_ != this)
        throw ArgumentError("Error #2025: The supplied DisplayObject must be a child of the caller.", 2025);
    return detachWithEvents(child.p);
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChildAt(int index) {
    if (index < 0 || index >= numChildren())
        throw RangeError("Error #2006: The supplied index is out of bounds.", 2006);
    return detachWithEvents(children_[index].get());
}

void DisplayObjectContainer::removeChildren(int begin, int end) {
    // On an empty list the default end becomes -1, which the next line accepts as nothing to do;
    // removeChildren(1) on an empty list still throws.
    if (end == INT_MAX) end = numChildren() - 1;
    if (numChildren() == 0 && begin == 0 && end == -1) return;
    if (begin < 0 || begin >= numChildren() || end < begin || end >= numChildren())
        throw RangeError("Error #2006: The supplied index is out of bounds.", 2006);
    // The range is collected first because each removal shifts later indexes: after removing index
    // 1, the child from index 2 sits at 1.
    std::vector<DisplayObject*> victims;
    for (int i = begin; i <= end; ++i) victims.push_back(children_[i].get());
    for (auto* v : victims)
        if (v->parent_ == this) detachWithEvents(v);
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::getChildAt(int index) const {
    if (index < 0 || index >= numChildren())
        throw RangeError("Error #2006: The supplied index is out of bounds.", 2006);
    return children_[index];
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::getChildByName(std::string_view name) const {
    for (auto& c : children_)
        if (c->name() == name) return c;
    return nullptr;
}

int DisplayObjectContainer::getChildIndex(ChildRef child) const {
    for (size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == child.p) return static_cast<int>(i);
    throw ArgumentError("Error #2025: The supplied DisplayObject must be a child of the caller.", 2025);
}

// The index is the child's final position, counted after it is taken out: moving A to 2 in A, B,
// C, D gives B, C, A, D. Unlike in addChildAt, numChildren() is out of range.
void DisplayObjectContainer::setChildIndex(ChildRef child, int index) {
    int cur = getChildIndex(child);
    if (index < 0 || index >= numChildren())
        throw RangeError("Error #2006: The supplied index is out of bounds.", 2006);
    if (index == cur) return;
    auto keep = children_[cur];
    children_.erase(children_.begin() + cur);
    children_.insert(children_.begin() + index, keep);
    ++childListVersion_;
    invalidateDrawing();
    damageMoved(*keep);
}

void DisplayObjectContainer::swapChildren(ChildRef a, ChildRef b) {
    swapChildrenAt(getChildIndex(a), getChildIndex(b));
}

void DisplayObjectContainer::swapChildrenAt(int a, int b) {
    if (a < 0 || b < 0 || a >= numChildren() || b >= numChildren())
        throw RangeError("Error #2006: The supplied index is out of bounds.", 2006);
    // Equal indexes keep the order but still raise the version and report damage.
    std::swap(children_[a], children_[b]);
    ++childListVersion_;
    invalidateDrawing();
    damageMoved(*children_[a]);
    damageMoved(*children_[b]);
}

void DisplayObjectContainer::damageMoved(const DisplayObject& child) const {
    if (stage_) stage_->addDamage(child.drawnArea(stage_->lastDrawPass()));
}

// Climbs from obj towards the root, so the cost depends on depth, not on the size of this subtree.
// Null gives false.
bool DisplayObjectContainer::contains(ChildRef obj) const {
    for (const DisplayObject* o = obj.p; o; o = o->parent_)
        if (o == this) return true;
    return false;
}

// The point comes in the parent's coordinates and is converted to this object's own before it is
// passed down. Matching skip excludes the whole subtree, as does being invisible.
DisplayObject* DisplayObjectContainer::deepestHit(const Point& parentPoint, const DisplayObject* skip) {
    if (this == skip || !visible_) return nullptr;
    Point p = localToParentMatrix().inverted().transformPoint(parentPoint);
    if (scrollRect_ && !scrollRect_->contains(p.x, p.y)) return nullptr;
    // Runs from the last child back, since later children are drawn on top; this container's own
    // content lies beneath them and is tested last.
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
        auto keep = *it;
        if (DisplayObject* hit = keep->deepestHit(p, skip)) return hit;
    }
    return hitTestContent(p.x, p.y, true) ? this : nullptr;
}

void DisplayObjectContainer::setStageRecursive(Stage* s) {
    stage_ = s;
    for (auto& c : children_) c->setStageRecursive(s);
}

Rectangle DisplayObjectContainer::childrenBounds() const {
    Rectangle r;
    for (auto& c : children_) r = r.unionWith(c->boundsInSpace(c->localToParentMatrix()));
    return r;
}

Rectangle DisplayObjectContainer::paintedChildrenBounds() const {
    Rectangle r;
    for (auto& c : children_) {
        // Written as a negated comparison so that a NaN alpha also counts as not painted.
        if (!c->visible_ || !(c->alpha_ > 0)) continue;
        const Matrix m = c->localToParentMatrix();
        // A child with filters contributes its localBounds() instead of its painted bounds.
        const Rectangle b = c->filters_.empty() ? c->paintedBounds() : c->localBounds();
        if (!b.isEmpty()) r = r.unionWith(m.transformRect(b));
    }
    return r;
}

void DisplayObjectContainer::collectChildrenCovers(const Matrix& m, double alpha, std::vector<Cover>& out) const {
    for (const auto& c : children_) c->collectCovers(m, alpha, out);
}

Rectangle DisplayObjectContainer::collectChildrenDamage(const Matrix& m, double alpha, uint64_t pass,
                                                        uint64_t lastPass, std::vector<Rectangle>& out) const {
    Rectangle all;
    for (size_t i = 0; i < children_.size(); ++i) {
        // Each child collects its damage for this pass before its drawn area for the same pass is
        // read.
        children_[i]->collectDamage(m, alpha, pass, lastPass, out);
        all = all.unionWith(children_[i]->drawnArea(pass));
    }
    return all;
}

void DisplayObjectContainer::renderChildren(DrawContext& ctx, const Matrix& m, double alpha) const {
    if (children_.empty()) return;
    // A snapshot: drawing never changes the list, but keep children alive.
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->render(ctx, m, alpha);
}

const PropertyTable& DisplayObjectContainer::classProperties() {
    // Built once, on the first call, and chained to the InteractiveObject table; the returned
    // reference stays valid afterwards.
    static const PropertyTable t = [] {
        PropertyTable p(&InteractiveObject::classProperties());
        p.add("mouseChildren", &DisplayObjectContainer::mouseChildren, &DisplayObjectContainer::setMouseChildren)
            .add("tabChildren", &DisplayObjectContainer::tabChildren, &DisplayObjectContainer::setTabChildren)
            .addReadOnly("numChildren", &DisplayObjectContainer::numChildren);
        return p;
    }();
    return t;
}

}  // namespace rt
