/*
 * One shared dialog is made on the first showMsg and reused afterwards: each call swaps the text,
 * measures it and sets the scroll range from its height, and the bar's change event then moves the
 * clipping window down the box.
 */
#include "ui/view/frame/BigMsgView.h"

#include "kit/core/components/Box.h"
#include "kit/core/components/Label.h"
#include "kit/core/components/ScrollBar.h"
#include "kit/core/managers/DialogManager.h"

namespace tw {

void BigMsgView::initialize() {
    BigMsgUI::initialize();
    setDragArea("");
    _bar->setTarget(_msg_box);
    _msg_box->setScrollRect(rt::Rectangle{0, 0, kWindowW, kWindowH});
    setSize(640, 600);
    on(_bar, rt::Event::CHANGE, &BigMsgView::onScrollBarChange);
}

void BigMsgView::onScrollBarChange(rt::Event&) {
    rt::Rectangle r = _msg_box->scrollRect().value_or(rt::Rectangle{0, 0, kWindowW, kWindowH});
    r.y = _bar->value();
    _msg_box->setScrollRect(r);
}

void BigMsgView::close(const rt::Value&) { svc().dialog->close(selfAs<Dialog>()); }

void BigMsgView::showMsg(const std::string& text) {
    if (!_inst) _inst = Component::create<BigMsgView>();
    _inst->_msg->setText(text);
    _inst->_bar->setTarget(_inst->_msg_box);
    double h = _inst->_msg->height();
    // An invisible fill makes the box as tall as the text, so it can scroll.
    auto& g = _inst->_msg_box->graphics();
    g.clear();
    g.beginFill(0xffff00, 0);
    g.drawRect(0, 0, kWindowW, h);
    // A text 800 high gives a range of 0 to 320; at 320 the window ends at 830, leaving 30 empty
    // points under the text.
    _inst->_bar->setScroll(0, h - kShownH, 0);
    _inst->popup(false);
}

}  // namespace tw
