/*
 * Manages the children of a box and hands data objects down to them. The adding and inserting
 * methods end in addChild or addChildAt, and the removing ones in removeChild.
 */
#include "kit/core/components/Box.h"

#include <algorithm>

namespace tw {

void Box::constructed() {
    // The base runs first, so the setting below has the last word.
    Component::constructed();
    // Boxes pass pointer input on to their children.
    setMouseChildren(true);
}

// The position is set before adding, so the element never sits in the box at its old place. It
// must not be null.
void Box::addElement(const std::shared_ptr<rt::DisplayObject>& element, double x, double y) {
    element->setX(x);
    element->setY(y);
    addChild(element);
}

void Box::addElementAt(const std::shared_ptr<rt::DisplayObject>& element, int index, double x, double y) {
    element->setX(x);
    element->setY(y);
    addChildAt(element, index);
}

void Box::addElements(const std::vector<std::shared_ptr<rt::DisplayObject>>& elements) {
    for (const auto& e : elements) addChild(e);
}

void Box::removeElement(const std::shared_ptr<rt::DisplayObject>& element) {
    if (element && element->parent() == this) removeChild(element);
}

// Counting down keeps the indexes still to be visited valid after a removal. With the default
// null, no child is spared.
void Box::removeAllChild(const std::shared_ptr<rt::DisplayObject>& except) {
    for (int i = numChildren() - 1; i >= 0; --i) {
        auto c = getChildAt(i);
        if (c != except) removeChild(c);
    }
}

void Box::insertAbove(const std::shared_ptr<rt::DisplayObject>& element,
                      const std::shared_ptr<rt::DisplayObject>& compare) {
    // Taken out before the index is read, since its removal may shift compare. With children A, B,
    // C, putting A above C leaves B, C; C is then at 1, so A goes in at 2.
    if (element->parent() == this) removeChild(element);
    int index = std::min(getChildIndex(compare) + 1, numChildren());
    addChildAt(element, index);
}

void Box::insertBelow(const std::shared_ptr<rt::DisplayObject>& element,
                      const std::shared_ptr<rt::DisplayObject>& compare) {
    if (element->parent() == this) removeChild(element);
    int index = std::max(getChildIndex(compare), 0);
    addChildAt(element, index);
}

void Box::setDataSource(const rt::Value& v) {
    _dataSource = v;
    // Other values are stored but not passed on.
    if (!v.isObject()) return;
    auto entries = v.asObject()->entries();
    for (const auto& [key, value] : entries) {
        // Keys without a matching Component child give null and are skipped.
        auto child = std::dynamic_pointer_cast<Component>(getChildByName(key));
        if (child) child->setDataSource(value);
    }
}

const rt::PropertyTable& Box::classProperties() {
    static const rt::PropertyTable t = [] {
        rt::PropertyTable p(&Component::classProperties());
        for (const char* m :
             {"addElement", "addElementAt", "addElements", "removeElement", "removeAllChild", "insertAbove", "insertBelow"})
            p.addMethod(m);
        return p;
    }();
    return t;
}

}  // namespace tw
