/*
 * Shows one piece with the odds of its next skill upgrade and carries the upgrade out. A press
 * runs from onClick, through a question if there is a risk, to _skill, which redraws the figures
 * or leaves the screen by the result code. The coin and protection texts are not part of that
 * redraw: they follow their own values through the setters bound in initialize.
 */
#include "ui/view/bag/SkillView.h"

#include <algorithm>

#include "dragon/binding/DgStaticSide.h"
#include "kit/core/components/Button.h"
#include "kit/core/components/Label.h"
#include "mod/conf/CSkill.h"
#include "mod/core/Global.h"
#include "mod/items/Equip.h"
#include "mod/log/Pop.h"
#include "mod/role/Player.h"
#include "mod/skill/CSkillDes.h"
#include "mod/skill/SkillLogic.h"
#include "rt/core/Number.h"
#include "ui/view/frame/AlertView.h"
#include "ui/view/frame/ViewRegistry.h"

namespace tw {

TW_SCREEN(ViewIds::VIEW_SKILL, SkillView)

void SkillView::initialize() {
    SkillUI::initialize();
    on(btn1, "select", &SkillView::onClick);
    on(btn_quick, "select", &SkillView::onClickView);
    bindSetter(&SkillView::gset, &Global::statics(), "gold");
    bindSetter(&SkillView::boom, &SkillLogic::getInst(), "prevent_boom");
}

bool SkillView::accepts(const Equip* piece) {
    const auto& up = CSkill::eqp_skill_up;
    // A null piece, skill level 0 and a skill outside eqp_skill_up are all refused.
    return piece && piece->skill_lvl() != 0 && std::find(up.begin(), up.end(), piece->skill()) != up.end();
}

void SkillView::show(const rt::Value& param) {
    SkillUI::show(param);
    _data = param.native<Equip>();
    if (!accepts(_data.get())) {
        ViewControl::pop();
        return;
    }
    Pop::pop(TEXT_WARN);
    // Hidden without a player; age 150 is not enough, 151 is.
    btn_quick->setVisible(Global::player && Global::player->age() > 150);
    flushPrice();
}

void SkillView::flushSkill() {
    if (!_data) return;
    eqpname->setText(_data->full_name());
    skill1->setText(CSkill::getLabel(_data->skill(), _data->skill_lvl()));
    skill1des->setText(CSkillDes::getSkillDes(_data->skill(), _data->skill_lvl()).value_or(""));
}

void SkillView::flushPrice() {
    flushSkill();
    if (!_data) return;
    const SkillLogic& logic = SkillLogic::getInst();
    // Chance and price both depend on the current level, so they are read again after a successful
    // upgrade.
    rate_light->setText(rt::numberToString(logic.getRate(_data->skill_lvl())) + "%");
    gold->setText(rt::numberToString(logic.getPrice(_data->skill_lvl())) + "G");
}

void SkillView::onClick(rt::Event& e) {
    if (e.currentTarget() != btn1.get() || !_data) return;
    const bool risky = _data->skill_lvl() > 10 || !Global::player || Global::player->age() < 3;
    // The question comes only if the protection does not reach the level. At level 11 a protection
    // of 10 asks and one of 11 does not; level 5 with a player aged 20 is not risky and never
    // asks.
    if (risky && SkillLogic::getInst().prevent_boom() < _data->skill_lvl()) {
        // The answer blesses the piece shown then, if the screen still shows it.
        std::weak_ptr<SkillView> self = selfAs<SkillView>();
        std::weak_ptr<Equip> asked = _data;
        AlertView::show(TEXT_RISK, [self, asked] {
            auto v = self.lock();
            auto p = asked.lock();
            if (v && p && v->_data == p) v->_skill();
        });
        return;
    }
    _skill();
}

void SkillView::_skill() {
    // The local pointer keeps the piece alive during the upgrade, even if _data changes meanwhile.
    std::shared_ptr<Equip> piece = _data;
    if (!piece) return;
    const int32_t rc = SkillLogic::getInst().upgrade(piece, 1);
    // -1 leaves the screen and 1 redraws the new level; other codes change nothing here.
    if (rc == -1) {
        ViewControl::pop();
    } else if (rc == 1) {
        flushPrice();
    }
}

void SkillView::onClickView(rt::Event&) { PopViewControll::call(PopIds::EQP_SKILL_REBIRTH, rt::Value(1)); }

void SkillView::gset(int32_t coins) { g->setText("剩余: " + rt::numberToString(coins) + "G"); }

void SkillView::boom(int32_t level) {
    fboom->setText(rt::numberToString(level) + "级及以下装备");
    fboom->setToolTip(rt::Value(rt::numberToString(level) + "级以下装备升级技能失败不会消失x1次 "));
}

}  // namespace tw
