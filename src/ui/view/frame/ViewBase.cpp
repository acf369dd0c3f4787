/*
 * Ties showing and hiding to the node's resume and pause, and the layout's optional btnClose to
 * the navigation.
 */
#include "ui/view/frame/ViewBase.h"

#include "rt/display/DisplayObjectContainer.h"
#include "ui/view/frame/ViewControl.h"

namespace tw {

void ViewBase::initialize() {
    View::initialize();
    rt::Value close = getProperty("btnClose");
    if (close.isNative())
        if (auto btn = std::dynamic_pointer_cast<rt::EventDispatcher>(close.asNative()))
            on(btn, "select", &ViewBase::onClose);
}

void ViewBase::show(const rt::Value&) { resumeNode(); }

void ViewBase::hide() {
    pauseNode();
    if (parent()) parent()->removeChild(this);
}

void ViewBase::fitToContent() {
    // With the view at y 0 and children covering 300 to 500 and 450 to 700, top is 300 and bottom
    // 700: the children move to 0 and 150, the height becomes 400 and the view's y 300, so nothing
    // shifts on the stage.
    const int n = numChildren();
    if (n == 0) return;
    double top = 0, bottom = 0;
    for (int i = 0; i < n; ++i) {
        auto c = getChildAt(i);
        if (i == 0 || c->y() < top) top = c->y();
        if (i == 0 || c->y() + c->height() > bottom) bottom = c->y() + c->height();
    }
    for (int i = 0; i < n; ++i) {
        auto c = getChildAt(i);
        c->setY(c->y() - top);
    }
    setHeight(bottom - top);
    setY(y() + top);
}

void ViewBase::onClose(rt::Event&) {
    if (_pop_)
        ViewControl::pop();
    else
        ViewControl::switchView(ViewControl::VIEW_BASIC);
}

const rt::PropertyTable& ViewBase::classProperties() {
    static const rt::PropertyTable t = rt::PropertyTable(&View::classProperties());
    return t;
}

}  // namespace tw
