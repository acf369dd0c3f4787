/*
 * Holds one worn piece and offers the actions on it. show stores the piece before anything else,
 * since flush and onClick both work from it. Strengthening keeps the pop-up open and refreshes it,
 * while taking the piece off or going to the skill screen closes it.
 */
#include "ui/view/character/RoleEquipDetailView.h"

#include <algorithm>

#include "kit/core/components/Button.h"
#include "kit/core/components/Label.h"
#include "mod/conf/CSkill.h"
#include "mod/core/Global.h"
#include "mod/items/Equip.h"
#include "mod/items/Forge.h"
#include "mod/log/Pop.h"
#include "mod/player/ArmsCtl.h"
#include "rt/core/Number.h"
#include "ui/view/bag/EqpTipView.h"
#include "ui/view/frame/NotOpenYet.h"
#include "ui/view/frame/ViewRegistry.h"
#include "utl/StageClickUtl.h"

namespace tw {

TW_POPUP(PopIds::ROLE_EQUIP_DETAIL, RoleEquipDetailView)

RoleEquipDetailView::RoleEquipDetailView() {
    setX(3);
    setY(160);
}

void RoleEquipDetailView::initialize() {
    RoleEquipDetailUI::initialize();
    on(btnClose2, "select", &RoleEquipDetailView::onClose2);
    for (const auto& b : {btn_strength, btn_undress, btn_skill}) on(b, "select", &RoleEquipDetailView::onClick);
}

void RoleEquipDetailView::show(const rt::Value& param) {
    _eqp = param.native<Equip>();
    if (!_eqp) {
        // Without a piece the base class's show is never reached.
        close();
        return;
    }
    RoleEquipDetailUI::show(param);
    flush();
}

void RoleEquipDetailView::close() { StageClickUtl::remove(selfAs<RoleEquipDetailView>()); }

void RoleEquipDetailView::flush() {
    if (!_eqp) return;
    const auto& l = CSkill::eqp_skill_up;
    // The blessing button works only for a piece whose skill is in the eqp_skill_up list.
    btn_skill->setDisabled(std::find(l.begin(), l.end(), _eqp->skill()) == l.end());
    tip1->flush(_eqp, true);
    strength_gold->setText(rt::numberToString(_eqp->strength_gold()) + " g");
    strength_rate->setText(rt::toFixed(_eqp->strength_rate(), 1) + "%");
}

void RoleEquipDetailView::onClick(rt::Event& e) {
    if (!_eqp) return;
    auto* t = e.currentTarget();
    if (t == btn_strength.get()) {
        Forge::forgeUp(_eqp.get());
        // Price and rate are read again from the piece, whatever the attempt brought.
        flush();
    } else if (t == btn_undress.get()) {
        // If the piece cannot be taken off, the pop-up stays open on it with a message.
        if (!Global::armsCtl || !Global::armsCtl->disArm(_eqp, true)) {
            Pop::pop("背包容量不足");
            return;
        }
        close();
    } else if (t == btn_skill.get()) {
        if (_eqp->skill_lvl() == 0) return;
        // A local owner keeps the piece for the switch, which happens after close() has taken this
        // pop-up down.
        std::shared_ptr<Equip> piece = _eqp;
        close();
        NotOpenYet::switchView(ViewIds::VIEW_SKILL, rt::Value(piece));
    }
}

void RoleEquipDetailView::onClose2(rt::Event&) { close(); }

}  // namespace tw
