/*
 * Lays the children of a box out in a column or a row and repeats that after a change. Adding or
 * removing a child, a child's resize event, a new gap or a new alignment just queues changeItems
 * through callLater, while commitMeasure asks for the queued pass at once. VBox and HBox both hand
 * over to stackItems, differing in the axis flag and the three alignment words.
 */
#include "kit/core/components/LayoutBox.h"

#include <algorithm>
#include <vector>

namespace tw {

// The listener on a child's "resize". Children that outlive the box lose it
// with the box (the box owns its listeners).
rt::Handler LayoutBox::resizeListener() { return rt::Handler(this, &LayoutBox::onResize); }

void LayoutBox::queueItems() { callLater(rt::Handler(this, &LayoutBox::changeItems)); }

std::shared_ptr<rt::DisplayObject> LayoutBox::addChild(const std::shared_ptr<rt::DisplayObject>& child) {
    if (child) child->addEventListener(rt::Event::RESIZE, resizeListener());
    queueItems();
    return Box::addChild(child);
}

std::shared_ptr<rt::DisplayObject> LayoutBox::addChildAt(const std::shared_ptr<rt::DisplayObject>& child, int index) {
    if (child) child->addEventListener(rt::Event::RESIZE, resizeListener());
    queueItems();
    return Box::addChildAt(child, index);
}

std::shared_ptr<rt::DisplayObject> LayoutBox::removeChild(rt::ChildRef child) {
    // The handler is built anew here, so removal relies on handlers matching by object and method;
    // it must name the same pair as resizeListener.
    if (child.p) child.p->removeEventListener(rt::Event::RESIZE, rt::Handler(this, &LayoutBox::onResize));
    queueItems();
    return Box::removeChild(child);
}

std::shared_ptr<rt::DisplayObject> LayoutBox::removeChildAt(int index) {
    if (index >= 0 && index < numChildren())
        getChildAt(index)->removeEventListener(rt::Event::RESIZE, rt::Handler(this, &LayoutBox::onResize));
    queueItems();
    return Box::removeChildAt(index);
}

void LayoutBox::commitMeasure() { exeCallLater(rt::Handler(this, &LayoutBox::changeItems)); }

void LayoutBox::onResize(rt::Event&) { queueItems(); }

void LayoutBox::refresh() { queueItems(); }

void LayoutBox::setSpace(int v) {
    _space = v;
    queueItems();
}

void LayoutBox::setAlign(const std::string& v) {
    _align = v;
    queueItems();
}

namespace {

std::vector<std::shared_ptr<Component>> componentChildren(const rt::DisplayObjectContainer& box) {
    std::vector<std::shared_ptr<Component>> items;
    for (const auto& c : box.children())
        if (auto comp = std::dynamic_pointer_cast<Component>(c)) items.push_back(comp);
    return items;
}

}  // namespace

// The axis flag becomes four small accessors, so one loop serves both directions. Children that
// are not Components take no part in the sort, the sizes or the offsets and keep their place.
void LayoutBox::stackItems(bool vertical, const char* start, const char* center, const char* end) {
    auto items = componentChildren(*this);
    auto along = [vertical](const Component& c) { return vertical ? c.displayHeight() : c.displayWidth(); };
    auto across = [vertical](const Component& c) { return vertical ? c.displayWidth() : c.displayHeight(); };
    auto setAlong = [vertical](Component& c, double v) { vertical ? c.setY(v) : c.setX(v); };
    auto setAcross = [vertical](Component& c, double v) { vertical ? c.setX(v) : c.setY(v); };
    // Starts at 0, so a box without components skips both loops and still reaches changeSize.
    double widest = 0;
    for (const auto& c : items) widest = std::max(widest, across(*c));
    // Stacked in the order of the positions they had; ties keep child order.
    std::stable_sort(items.begin(), items.end(), [vertical](const auto& a, const auto& b) {
        return vertical ? a->y() < b->y() : a->x() < b->x();
    });
    double offset = 0;
    for (const auto& c : items) {
        setAlong(*c, offset);
        // With a widest child of 100, a child of 40 goes to 0 for start, 30 for center and 60 for
        // end.
        if (_align == start) setAcross(*c, 0);
        else if (_align == center) setAcross(*c, (widest - across(*c)) * 0.5);
        else if (_align == end) setAcross(*c, widest - across(*c));
        // Sizes 20, 30 and 10 with a gap of 5 land at 0, 25 and 60.
        offset += along(*c) + _space;
    }
    changeSize();
}

void VBox::changeItems() { stackItems(true, LEFT, CENTER, RIGHT); }

void HBox::changeItems() { stackItems(false, TOP, MIDDLE, BOTTOM); }

const rt::PropertyTable& LayoutBox::classProperties() {
    static const rt::PropertyTable t = [] {
        rt::PropertyTable p(&Box::classProperties());
        p.add("space", &LayoutBox::space, &LayoutBox::setSpace).add("align", &LayoutBox::align, &LayoutBox::setAlign);
        for (const char* m : {"onResize", "refresh", "changeItems"}) p.addMethod(m);
        return p;
    }();
    return t;
}

}  // namespace tw
