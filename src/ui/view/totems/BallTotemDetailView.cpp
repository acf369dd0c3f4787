/*
 * Shows the totem's level and its effect on rebirth, and passes the two buttons on to
 * MapNpcBallTotem. A binding on the totem's "ui" calls flush, which reads everything from the
 * totem again.
 */
#include "ui/view/totems/BallTotemDetailView.h"

#include "kit/core/components/Button.h"
#include "kit/core/components/Label.h"
#include "mod/mapnpc/MapNpcBallTotem.h"
#include "ui/view/frame/ViewRegistry.h"

namespace tw {

TW_POPUP(PopIds::BALL_TOTEM, BallTotemDetailView)

BallTotemDetailView::BallTotemDetailView() { setY(230); }

void BallTotemDetailView::initialize() {
    BallTotemUI::initialize();
    on(btn1, "select", &BallTotemDetailView::onClick);
    on(btn2, "select", &BallTotemDetailView::onClick);
}

void BallTotemDetailView::show(const rt::Value& param) {
    BallTotemUI::show(param);
    auto totem = MapNpcBallTotem::getInst();
    // The same totem is bound only once, however often the pop-up is opened. The direct flush
    // below fills the labels even when no new binding is made.
    if (_bound != totem.get()) {
        _bound = totem.get();
        bindSetter(&BallTotemDetailView::flush, totem.get(), "ui");
    }
    flush(rt::Value(nullptr));
}

void BallTotemDetailView::flush(const rt::Value&) {
    auto totem = MapNpcBallTotem::getInst();
    const int32_t lv = totem->getLv();
    lblv->setText("Lv." + std::to_string(lv));
    // Level 0 has no effect to state, so the hint to upgrade stands in its place.
    detail->setText(lv != 0 ? "当前效果: 人物每次转生额外获得" + std::to_string(totem->getAddSoulItem()) + "地水火风灵珠"
                            : TEXT_NONE);
}

void BallTotemDetailView::onClick(rt::Event& e) {
    if (e.currentTarget() == btn1.get())
        MapNpcBallTotem::getInst()->levelUp();
    else
        MapNpcBallTotem::getInst()->wishView();
}

}  // namespace tw
