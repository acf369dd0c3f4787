/*
 * Builds a button menu with a white, wrapping message label above it. The label is made in
 * initialize(), so popView() may run only after that.
 */
#include "ui/view/frame/MsgPopBtnsView.h"

#include "kit/core/components/Label.h"
#include "utl/StageClickUtl.h"

namespace tw {

// The label starts at y 40, which leaves 80 units for the message above this base.
MsgPopBtnsView::MsgPopBtnsView() { _base_y = 120; }

void MsgPopBtnsView::constructed() {
    PopBtnView::constructed();
    setY(320);
    setHeight(380);
}

void MsgPopBtnsView::initialize() {
    PopBtnView::initialize();
    _lb = Component::create<Label>();
    _lb->setText("");
    _lb->setColor(rt::Value(0xFFFFFF));
    _lb->setBold(rt::Value(true));
    _lb->setSize(rt::Value(20));
    _lb->setX(20);
    _lb->setY(40);
    _lb->setWidth(600);
    _lb->setWordWrap(true);
    addChild(_lb);
}

void MsgPopBtnsView::popView(const std::string& text, const rt::Value& config) {
    _lb->setText(text);
    init(config, true, true);
    StageClickUtl::add(self(), rt::Value(1));
}

}  // namespace tw
