#include "kit/core/components/Container.h"

#include <cmath>

namespace tw {

void Container::constructed() {
    Box::constructed();
    addEventListener(rt::Event::ADDED, rt::Handler(this, &Container::onAdded));
    addEventListener(rt::Event::REMOVED, rt::Handler(this, &Container::onRemoved));
}

void Container::queueReset() { callLater(rt::Handler(this, &Container::resetPosition)); }

void Container::onAdded(rt::Event& e) {
    // "added" bubbles up from descendants too.
    if (e.target() != this || !parent()) return;
    // A parent that outlives this container without a "removed" reaching it
    // first loses the listener with the container.
    parent()->addEventListener(rt::Event::RESIZE, rt::Handler(this, &Container::onResize));
    queueReset();
}

void Container::onRemoved(rt::Event& e) {
    if (e.target() != this || !parent()) return;
    parent()->removeEventListener(rt::Event::RESIZE, rt::Handler(this, &Container::onResize));
}

void Container::onResize(rt::Event&) { queueReset(); }

void Container::commitMeasure() { exeCallLater(rt::Handler(this, &Container::resetPosition)); }

void Container::setTop(double v) {
    _top = v;
    queueReset();
}
void Container::setBottom(double v) {
    _bottom = v;
    queueReset();
}
void Container::setLeft(double v) {
    _left = v;
    queueReset();
}
void Container::setRight(double v) {
    _right = v;
    queueReset();
}
void Container::setCenterX(double v) {
    _centerX = v;
    queueReset();
}
void Container::setCenterY(double v) {
    _centerY = v;
    queueReset();
}

void Container::resetPosition() {
    rt::DisplayObjectContainer* p = parent();
    if (!p) return;
    double w = p->width();
    double h = p->height();
    if (!std::isnan(_centerX)) {
        setX(_centerX + (w - displayWidth()) * 0.5);
    } else if (!std::isnan(_left)) {
        setX(_left);
        if (!std::isnan(_right)) setWidth(w - _left - _right);
    } else if (!std::isnan(_right)) {
        setX(w - displayWidth() - _right);
    }
    if (!std::isnan(_centerY)) {
        setY(_centerY + (h - displayHeight()) * 0.5);
    } else if (!std::isnan(_top)) {
        setY(_top);
        if (!std::isnan(_bottom)) setHeight(h - _top - _bottom);
    } else if (!std::isnan(_bottom)) {
        setY(h - displayHeight() - _bottom);
    }
}

const rt::PropertyTable& Container::classProperties() {
    static const rt::PropertyTable t = [] {
        rt::PropertyTable p(&Box::classProperties());
        p.add("top", &Container::top, &Container::setTop)
            .add("bottom", &Container::bottom, &Container::setBottom)
            .add("left", &Container::left, &Container::setLeft)
            .add("right", &Container::right, &Container::setRight)
            .add("centerX", &Container::centerX, &Container::setCenterX)
            .add("centerY", &Container::centerY, &Container::setCenterY);
        for (const char* m : {"onRemoved", "onAdded", "onResize", "resetPosition"}) p.addMethod(m);
        return p;
    }();
    return t;
}

}  // namespace tw
