/*
 * Shows the ring totem's level and asks before an upgrade or a forging starts. The model's "lv"
 * drives flush through a binding made in show, so the text and the forge button follow the level
 * while the pop-up lives. Both buttons share onClick, which tells them apart by the event's
 * target.
 */
#include "ui/view/totems/RingTotemDetailView.h"

#include "kit/core/components/Button.h"
#include "kit/core/components/Label.h"
#include "mod/core/GameUi.h"
#include "mod/ringtotem/RingTotem.h"
#include "ui/view/frame/ViewRegistry.h"

namespace tw {

TW_POPUP(PopIds::RING_TOTEM, RingTotemDetailView)

RingTotemDetailView::RingTotemDetailView() { setY(250); }

void RingTotemDetailView::initialize() {
    RingTotemUI::initialize();
    on(btn1, "select", &RingTotemDetailView::onClick);
    on(btn2, "select", &RingTotemDetailView::onClick);
}

void RingTotemDetailView::show(const rt::Value& param) {
    RingTotemUI::show(param);
    auto totem = RingTotem::getInst();
    // The bound model is remembered because show can run many times: the same instance is bound
    // once, a different one is bound anew.
    if (_bound != totem.get()) {
        _bound = totem.get();
        bindSetter(&RingTotemDetailView::flush, totem.get(), "lv");
    }
    flush();
}

void RingTotemDetailView::flush(const rt::Value&) {
    const int32_t lv = RingTotem::getInst()->getLv();
    lblv->setText("Lv." + std::to_string(lv));
    // Level 0 blocks forging, so each branch sets the button's state; without the enabling call it
    // would stay disabled after the first upgrade.
    if (lv != 0) {
        btn2->setDisabled(false);
        detail->setText("戒指附魔随机获得祝福技能( 提高防御,幸运,恢复 )\n当前最高获得Lv." + std::to_string(lv) +
                        "祝福( 高阶戒指附魔需要更多材料 )");
    } else {
        detail->setText(TEXT_NONE);
        btn2->setDisabled(true);
    }
}

void RingTotemDetailView::onClick(rt::Event& e) {
    if (e.currentTarget() == btn1.get()) {
        GameUi::showAlert(TEXT_ASK_UPGRADE, [] { RingTotem::getInst()->upgradeTotem(); });
    } else {
        GameUi::showAlert(TEXT_ASK_FORGE, [] { RingTotem::getInst()->forgeRing(); });
    }
}

}  // namespace tw
