/*
 * Connects a dialog's children with the shared managers. Showing, closing and dragging are handed
 * to App::dialog and App::drag together with a shared pointer to the dialog. One click listener
 * turns the name of a closing button into a close(). The drag rectangle is held here and decides
 * whether a mouse press starts a drag.
 */
#include "kit/core/components/Dialog.h"

#include "App.h"
#include "kit/core/components/Button.h"
#include "kit/core/handlers/Handler.h"
#include "kit/core/managers/DialogManager.h"
#include "kit/core/managers/DragManager.h"
#include "kit/core/utils/StringUtils.h"
#include "rt/core/Number.h"
#include "rt/display/Events.h"

namespace tw {

void Dialog::initialize() {
    View::initialize();
    // The child is only a marker. One at 10,5 sized 200 by 30 becomes "10,5,200,30" and is then
    // taken out of the dialog.
    if (auto drag = getChildByName("drag")) {
        setDragArea(rt::numberToString(drag->x()) + "," + rt::numberToString(drag->y()) + "," +
                    rt::numberToString(drag->width()) + "," + rt::numberToString(drag->height()));
        removeElement(drag);
    }
    // Clicks of every descendant reach the dialog.
    addEventListener(rt::MouseEvent::CLICK, rt::Handler(this, &Dialog::onClick));
}

void Dialog::onClick(rt::Event& e) {
    // The target is the object clicked, not the dialog, so a click on anything but a Button ends
    // here.
    auto* button = dynamic_cast<Button*>(e.target());
    if (!button) return;
    const std::string& name = button->name();
    for (const char* closing : {CLOSE, CANCEL, SURE, NO, OK, YES})
        if (name == closing) {
            close(rt::Value(name));
            return;
        }
}

void Dialog::show(bool closeOther) { App::dialog->show(selfAs<Dialog>(), closeOther); }

void Dialog::popup(bool closeOther) { App::dialog->popup(selfAs<Dialog>(), closeOther); }

void Dialog::close(const rt::Value& type) {
    // Kept alive through the handler, which may drop the last owner.
    auto keep = selfAs<Dialog>();
    App::dialog->close(keep);
    // Runs after the manager has closed the dialog. The local copy keeps the handler alive even if
    // it replaces closeHandler while it runs.
    if (auto h = _closeHandler) h->executeWith({type});
}

rt::Value Dialog::dragArea() const {
    auto s = StringUtils::rectToString(_dragArea ? &*_dragArea : nullptr);
    return s ? rt::Value(*s) : rt::Value(nullptr);
}

void Dialog::setDragArea(const std::string& v) {
    rt::Handler listener(this, &Dialog::onMouseDown);
    if (v.empty()) {
        _dragArea.reset();
        removeEventListener(rt::MouseEvent::MOUSE_DOWN, listener);
        return;
    }
    // Missing numbers keep the zeros of the first array: "10,20" gives 10,20,0,0.
    rt::ValueArray a = StringUtils::fillArray(rt::ValueArray{0, 0, 0, 0}, v, StringUtils::Type::Number);
    _dragArea = rt::Rectangle{a[0].toNumber(), a[1].toNumber(), a[2].toNumber(), a[3].toNumber()};
    addEventListener(rt::MouseEvent::MOUSE_DOWN, listener);
}

void Dialog::onMouseDown(rt::Event&) {
    if (_dragArea && _dragArea->contains(mouseX(), mouseY()) && App::drag)
        App::drag->doDrag(selfAs<rt::Sprite>());
}

const rt::PropertyTable& Dialog::classProperties() {
    static const rt::PropertyTable t = [] {
        rt::PropertyTable p(&View::classProperties());
        p.add("dragArea", &Dialog::dragArea, &Dialog::setDragArea)
            .addReadOnly("isPopup", &Dialog::isPopup)
            .add("popupCenter", &Dialog::popupCenter, &Dialog::setPopupCenter)
            .add("closeHandler", &Dialog::closeHandler, &Dialog::setCloseHandler);
        for (const char* m : {"onClick", "show", "popup", "close", "onMouseDown"}) p.addMethod(m);
        return p;
    }();
    return t;
}

}  // namespace tw
