// STAND-IN: see UsrDocView.h.
#include "ui/view/UsrDocView.h"

#include "mod/log/Pop.h"
#include "utl/StageClickUtl.h"
#include "x2mod/UsrDocHelp.h"

namespace tw {

UsrDocView::UsrDocView(std::function<void()> cb) : _cb(std::move(cb)) {
    // The panel covers x 40 to 600 and y 200 to 720; the positions below are measured from the
    // screen's origin, not from the panel.
    graphics().beginFill(0x101820, 0.92);
    graphics().drawRoundRect(40, 200, 560, 520, 24, 24);
    graphics().endFill();
    addLabel("用户协议与隐私政策", 70, 230, 500, 50, 30, 0xffe8a0);
    addLabel("请阅读并同意《用户协议》和《隐私政策》后开始游戏。", 70, 300, 500, 120, 22, 0xffffff);
    // The box's own label stays "□"; toggleTick shows the tick in the text beside it.
    tick = addButton("□", 70, 450, 60, 60, [this] { toggleTick(); });
    _tick_text = addLabel("我已阅读并同意", 150, 462, 400, 40, 22, 0xffffff);
    btn_agree = addButton("同意", 90, 600, 200, 70, [this] { agree(); });
    btn_refuse = addButton("拒绝", 350, 600, 200, 70, [this] { refuse(); });
}

void UsrDocView::show(const rt::Value& dtl) {
    // A param that is not native leaves the current helper in place, while a native of another
    // type sets it to null. The later calls test for that.
    if (dtl.isNative()) _help = std::dynamic_pointer_cast<UsrDocHelp>(dtl.asNative());
}

void UsrDocView::toggleTick() {
    _ticked = !_ticked;
    _tick_text->setText(_ticked ? "✔ 我已阅读并同意" : "我已阅读并同意");
}

void UsrDocView::close() {
    auto me = std::static_pointer_cast<rt::DisplayObject>(shared_from_this());
    StageClickUtl::remove(me);
}

void UsrDocView::agree() {
    if (!_ticked) {
        Pop::pop("请勾选同意协议后继续游戏");
        return;
    }
    // Closing may release the last outside reference to this view, yet _help and _cb are read
    // afterwards. The local pointer keeps the view alive until the end of the method.
    auto keep = std::static_pointer_cast<rt::DisplayObject>(shared_from_this());
    close();
    if (_help) _help->save();
    if (_cb) _cb();
}

void UsrDocView::refuse() {
    // Held for the same reason as in agree; here _help is still needed after the close.
    auto keep = std::static_pointer_cast<rt::DisplayObject>(shared_from_this());
    close();
    if (_help) _help->cancel();
}

}  // namespace tw
