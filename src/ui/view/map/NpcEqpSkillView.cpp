/*
 * Draws the enchanter's level and experience from MapNpcEqpSkill and sends the two buttons back to
 * it. onClick redraws nothing itself: the labels change through flush, which show calls directly
 * and which the "uiFlag" binding calls afterwards.
 */
#include "ui/view/map/NpcEqpSkillView.h"

#include "kit/core/components/Button.h"
#include "kit/core/components/Label.h"
#include "mod/mapnpc/MapNpcEqpSkill.h"
#include "ui/view/frame/ViewRegistry.h"

namespace tw {

TW_POPUP(PopIds::NPC_ESKILL, NpcEqpSkillView)

NpcEqpSkillView::NpcEqpSkillView() { setY(220); }

void NpcEqpSkillView::initialize() {
    NpcEqpSkillUI::initialize();
    on(btn1, "select", &NpcEqpSkillView::onClick);
    on(btn2, "select", &NpcEqpSkillView::onClick);
}

void NpcEqpSkillView::show(const rt::Value& param) {
    NpcEqpSkillUI::show(param);
    // The NPC is the open save's: a binding per NPC object (one made for
    // another save went with it).
    auto npc = MapNpcEqpSkill::getInst();
    // Showing the panel again for the same NPC object adds no second binding; _bound serves only
    // for this comparison.
    if (_bound != npc.get()) {
        _bound = npc.get();
        bindSetter(&NpcEqpSkillView::flush, npc.get(), "uiFlag");
    }
    title->setText(param.isString() && param.toString() == "eskill1" ? TITLE_HAT : TITLE);
    flush(rt::Value(false));
}

void NpcEqpSkillView::flush(const rt::Value&) {
    auto npc = MapNpcEqpSkill::getInst();
    const int32_t lv = npc->getLv();
    if (lv < npc->getLvMax()) {
        lb0->setText("Lv. " + std::to_string(lv) + " ( exp " + std::to_string(npc->getExp()) + " / " +
                     std::to_string(npc->getExpMax()) + " )");
        // At 30 of 100 experience the button is disabled, at 100 of 100 it is enabled.
        btn2->setDisabled(npc->getExp() < npc->getExpMax());
    } else {
        lb0->setText("Lv. " + std::to_string(lv) + " (满级)");
        btn2->setDisabled(true);
    }
}

void NpcEqpSkillView::onClick(rt::Event& e) {
    if (e.currentTarget() == btn1.get())
        MapNpcEqpSkill::getInst()->forgeSkill();
    else
        MapNpcEqpSkill::getInst()->levelUp();
}

}  // namespace tw
