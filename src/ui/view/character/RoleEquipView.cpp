/*
 * Displays the eight parts of the worn set and switches between the sets through Global::armsCtl.
 * Slots and labels are found by composed property names, and each slot's tag is its part number,
 * which lets a single click listener on the page serve all of them. flushEqps is bound to the
 * controller's "data" and redraws every part. A choice of a locked set is sent back to the first
 * entry by resetEquipGroup.
 */
#include "ui/view/character/RoleEquipView.h"

#include "kit/core/components/Image.h"
#include "kit/core/components/Label.h"
#include "kit/core/components/SelectGroup.h"
#include "mod/conf/CEquip.h"
#include "mod/conf/CSkill.h"
#include "mod/core/Global.h"
#include "mod/items/Equip.h"
#include "mod/log/Pop.h"
#include "mod/player/Arms.h"
#include "mod/player/ArmsCtl.h"
#include "mod/player/Bag.h"
#include "ui/view/frame/AlertView.h"
#include "ui/view/frame/PopViewControll.h"

namespace tw {

// The name is the letter plus the number: slot(3) reads the property "i3", and the two label
// getters below do the same with "t" and "s".
std::shared_ptr<Image> RoleEquipView::slot(int k) const {
    return getProperty("i" + std::to_string(k)).native<Image>();
}
std::shared_ptr<Label> RoleEquipView::nameLabel(int k) const {
    return getProperty("t" + std::to_string(k)).native<Label>();
}
std::shared_ptr<Label> RoleEquipView::skillLabel(int k) const {
    return getProperty("s" + std::to_string(k)).native<Label>();
}

void RoleEquipView::initialize() {
    RoleEquipUI::initialize();
    for (int k = 0; k < 8; ++k) slot(k)->setTag(rt::Value(k));
    // The current set is selected before listening: this switches nothing.
    int pos = Global::armsCtl ? Global::armsCtl->cur_pos() : 0;
    // Set numbers run from 2 to 5 and the selector from 0 to 3, so set C, number 4, becomes index
    // 2. Any other position leaves the selector alone.
    if (pos >= SET_A && pos <= SET_D) eqpGroup->setSelectedIndex(pos - SET_A);
    on(eqpGroup, "select", &RoleEquipView::onClickGroup);
    if (Global::armsCtl) bindSetter(&RoleEquipView::flushEqps, Global::armsCtl.get(), "data");
    on(selfAs<RoleEquipView>(), "click", &RoleEquipView::onClick);
}

void RoleEquipView::setVisible(bool v) {
    RoleEquipUI::setVisible(v);
    if (v)
        resumeNode();
    else
        pauseNode();
}

void RoleEquipView::flushEqps(const rt::Value&) {
    Arms* arms = Global::armsCtl ? Global::armsCtl->arms() : nullptr;
    for (int k = 0; k < 8; ++k) {
        // Without a set every part is drawn as empty.
        std::shared_ptr<Equip> piece = arms ? arms->getEqpByPart(k) : nullptr;
        auto name = nameLabel(k);
        if (piece) {
            // The labels are reused, so both branches set the alpha; otherwise a piece put into an
            // empty part would stay as faint as the placeholder.
            name->setAlpha(1);
            name->setText(piece->full_name());
            skillLabel(k)->setText(CSkill::getHtmlLabel(piece->skill()));
        } else {
            name->setText(CEquip::PART_NAME[static_cast<size_t>(k)]);
            name->setAlpha(0.2);
            skillLabel(k)->setText("");
        }
    }
}

void RoleEquipView::onClick(rt::Event& e) {
    auto* c = dynamic_cast<Component*>(e.target());
    if (!c) return;
    const rt::Value& tag = c->tag();
    // The click may come from any component on the page. One without a tag is no slot, and the
    // text tag must be caught before toInt32 turns it into a part number.
    if (tag.isNullish() || (tag.isString() && tag.asString() == "eqp_tag")) return;
    if (!Global::armsCtl || !Global::armsCtl->arms()) return;
    if (auto piece = Global::armsCtl->arms()->getEqpByPart(tag.toInt32()))
        PopViewControll::call(PopIds::ROLE_EQUIP_DETAIL, rt::Value(piece));
}

void RoleEquipView::onClickGroup(rt::Event&) {
    auto& ctl = Global::armsCtl.ref();
    if (!ctl) return;
    switch (eqpGroup->selectedIndex()) {
        case 3:
            if (!ctl->getUnlockTag(SET_D)) {
                // The selector goes back to A once this handler is done, and D is selected again
                // only if the player agrees.
                callLater(rt::Handler(this, &RoleEquipView::resetEquipGroup));
                AlertView::show("是否激活装备栏D ?\n注意: 该操作会占用20格背包空位!", [this] {
                    auto& c = Global::armsCtl.ref();
                    if (!c) return;
                    // The capacity is tested, not the free places.
                    if (Bag::MAX_BAS_CAP() >= D_MIN_CAPACITY) {
                        // The unlock comes before the switch and the selection, so a select event
                        // raised by the latter would find D open and not ask again.
                        c->setUnlocktag(SET_D);
                        c->siwtchArms(SET_D, true, true);
                        eqpGroup->setSelectedIndex(3);
                    } else {
                        Pop::pop("请至少有81格背包后再执行该操作");
                    }
                });
                return;
            }
            ctl->siwtchArms(SET_D, true, true);
            break;
        case 2:
            // C has no question to ask: it is either open or refused, and the refusal's message
            // comes from resetEquipGroup.
            if (!ctl->checkLockC()) {
                callLater(rt::Handler(this, &RoleEquipView::resetEquipGroup));
                return;
            }
            ctl->siwtchArms(SET_C, true, true);
            break;
        case 0:
        case 1:
            ctl->siwtchArms(eqpGroup->selectedIndex() == 0 ? SET_A : SET_B, true, true);
            break;
        default:
            break;
    }
}

void RoleEquipView::resetEquipGroup() {
    // Both refusals, C's and D's, end here, so the lock of C is tested anew. If it is closed,
    // whatever is worn in C is taken off before the selector returns to A.
    if (auto& ctl = Global::armsCtl.ref(); ctl && !ctl->checkLockC()) {
        ctl->disArmsGroup(SET_C);
        Pop::pop("开通vip后可以解锁装备栏C");
    }
    eqpGroup->setSelectedIndex(0);
}

}  // namespace tw
