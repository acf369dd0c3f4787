/*
 * Ties a screen's bindings and close button to its life on the stage. initialize makes the binding
 * list and wires the button, show resumes the bindings, and hide pauses them and detaches the
 * screen from its parent.
 */
#include "ui/view/ViewBase.h"

#include "rt/display/DisplayObjectContainer.h"
#include "ui/view/ViewControl.h"

namespace tw {

void ViewBase::initialize() {
    View::initialize();
    _w = std::make_unique<DgBindingList>();
    // The button is looked up by property name, so a layout without one is simply skipped.
    rt::Value close = getProperty("btnClose");
    if (close.isNative())
        if (auto btn = std::dynamic_pointer_cast<rt::EventDispatcher>(close.asNative()))
            btn->addEventListener("select", rt::Handler(this, &ViewBase::onClose));
}

void ViewBase::show(const rt::Value&) {
    if (_w) _w->pauseAll(false);
}

void ViewBase::hide() {
    if (_w) _w->pauseAll(true);
    if (parent()) parent()->removeChild(this);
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
