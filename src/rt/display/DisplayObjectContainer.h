// A display object with an ordered child list (index 0 is drawn first, at
// the bottom). Adding a child that has a parent takes it from that parent
// first. Events, in order:
//   add:    the child is inserted; "added" (bubbling) on the child; when the
//           container is on the stage, "addedToStage" on the child and then
//           on each descendant, parents before children.
//   remove: "removed" (bubbling) on the child; when on the stage,
//           "removedFromStage" on the child and each descendant; then the
//           child is taken out of the list.
// Moving a child within the same container (addChild of a present child,
// setChildIndex, swapChildren) sends no events.
#pragma once

#include <climits>
#include <memory>
#include <string_view>
#include <vector>

#include "rt/display/DisplayObject.h"

namespace rt {

// A child argument given either as a plain pointer or as a shared_ptr.
struct ChildRef {
    DisplayObject* p;
    ChildRef(DisplayObject* obj) : p(obj) {}
    ChildRef(const DisplayObject* obj) : p(const_cast<DisplayObject*>(obj)) {}
    template <class T>
    ChildRef(const std::shared_ptr<T>& s) : p(s.get()) {}
    ChildRef(std::nullptr_t) : p(nullptr) {}
};

class DisplayObjectContainer : public InteractiveObject {
public:
    DisplayObjectContainer();
    ~DisplayObjectContainer() override;
    std::string className() const override { return "DisplayObjectContainer"; }

    int numChildren() const { return static_cast<int>(children_.size()); }
    const std::vector<std::shared_ptr<DisplayObject>>& children() const { return children_; }

    // Errors as in the app runtime: a null child is a TypeError (2007), adding
    // an object to itself or to its own descendant an ArgumentError (2024,
    // 2150), an index outside 0..numChildren a RangeError (2006), removing a
    // non-child an ArgumentError (2025).
    virtual std::shared_ptr<DisplayObject> addChild(const std::shared_ptr<DisplayObject>& child);
    virtual std::shared_ptr<DisplayObject> addChildAt(const std::shared_ptr<DisplayObject>& child, int index);
    virtual std::shared_ptr<DisplayObject> removeChild(ChildRef child);
    virtual std::shared_ptr<DisplayObject> removeChildAt(int index);
    // Removes children begin..end (inclusive; INT_MAX means the last).
    void removeChildren(int begin = 0, int end = INT_MAX);

    std::shared_ptr<DisplayObject> getChildAt(int index) const;
    // The first child (lowest index) with that name, or null.
    std::shared_ptr<DisplayObject> getChildByName(std::string_view name) const;
    int getChildIndex(ChildRef child) const;
    void setChildIndex(ChildRef child, int index);
    void swapChildren(ChildRef a, ChildRef b);
    void swapChildrenAt(int a, int b);
    // True for this object itself and every descendant.
    bool contains(ChildRef obj) const;

    // False: the children do not take the pointer; a hit on any of them
    // goes to this container (when it is mouse-enabled).
    virtual bool mouseChildren() const { return mouseChildren_; }
    virtual void setMouseChildren(bool v) { mouseChildren_ = v; }
    bool tabChildren() const { return tabChildren_; }
    void setTabChildren(bool v) { tabChildren_ = v; }

    bool isContainer() const override { return true; }
    DisplayObject* deepestHit(const Point& parentPoint, const DisplayObject* skip) override;

    static const PropertyTable& classProperties();
    const PropertyTable& propertyTable() const override { return classProperties(); }

protected:
    void setStageRecursive(Stage* s) override;
    Rectangle childrenBounds() const override;
    Rectangle paintedChildrenBounds() const override;
    void renderChildren(DrawContext& ctx, const Matrix& m, double alpha) const override;
    void collectChildrenCovers(const Matrix& m, double alpha, std::vector<Cover>& out) const override;
    Rectangle collectChildrenDamage(const Matrix& m, double alpha, uint64_t pass, uint64_t lastPass,
                                    std::vector<Rectangle>& out) const override;
    // Inserts without events (the child has no parent).
    void insertChild(const std::shared_ptr<DisplayObject>& child, int index);
    // Sends "removed" and "removedFromStage", then takes the child out (the
    // base operation behind removeChild; overrides are not called).
    std::shared_ptr<DisplayObject> detachWithEvents(DisplayObject* child);

    // A child moved to another place in the list: what it drew is drawn
    // again in the new order.
    void damageMoved(const DisplayObject& child) const;

    std::vector<std::shared_ptr<DisplayObject>> children_;
    // Moves with every change of the child list (the stage draws a frame in
    // parts across such changes, not across changes of its own look).
    uint64_t childListVersion_ = 0;
    bool mouseChildren_ = true;
    bool tabChildren_ = true;
};

}  // namespace rt
