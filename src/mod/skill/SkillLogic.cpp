/*
 * An upgrade checks the piece, works out chance and price from its present level, takes the
 * payment and only then rolls. Success moves the level up by one, while failure either destroys
 * the piece or uses up the protection. That protection is a level limit kept in memory per save
 * and mirrored to the database when one is open. Screens bound to prevent_boom are notified after
 * each roll.
 */
#include "mod/skill/SkillLogic.h"

#include <cmath>
#include <string>

#include "db/CDbExt.h"
#include "db/GameDb.h"
#include "db/GameDbSysObj.h"
#include "dragon/binding/DgBindingUtils.h"
#include "mod/conf/CCV.h"
#include "mod/conf/CShop.h"
#include "mod/conf/CSkill.h"
#include "mod/core/Global.h"
#include "mod/gameevent/GameEventCenter.h"
#include "mod/gameevent/VGameEvent.h"
#include "mod/items/Equip.h"
#include "mod/log/Pop.h"
#include "mod/player/Arms.h"
#include "mod/player/ArmsCtl.h"
#include "mod/player/Bag.h"
#include "mod/role/Player.h"
#include "mod/shop/ShellBank.h"
#include "rt/core/Int32.h"
#include "rt/core/Random.h"
#include "utl/TimeHelp.h"

namespace tw {

SkillLogic& SkillLogic::getInst() {
    static SkillLogic s;
    return s;
}

SkillLogic::SkillLogic() {
    define("prevent_boom", [this] { return rt::Value(prevent_boom()); });
}

ValueHelp& SkillLogic::lastBoom() {
    auto& h = _last_boom.ref();
    // The stored value is read only once per save, and later calls use the copy in memory. With no
    // database object the value starts at 0.
    if (!h) {
        const int32_t saved =
            GameDb::ext_obj ? GameDb::ext_obj->getXInt(CDbExt::SKILL_UP_PROTECT, CDbExt::SKILL_UP_PROTECT) : 0;
        h = std::make_unique<ValueHelp>(saved);
    }
    return *h;
}

void SkillLogic::setLastBoom(int32_t v) {
    // Memory is updated first, so the protection works even when there is no database object to
    // write to.
    lastBoom().v(v);
    if (GameDb::ext_obj) GameDb::ext_obj->updateXInt(CDbExt::SKILL_UP_PROTECT, v, CDbExt::SKILL_UP_PROTECT);
}

int32_t SkillLogic::prevent_boom() const { return lastBoom().v(); }

int32_t SkillLogic::luckBonus() {
    const Player* p = Global::player.get();
    // Luck counts for a twentieth, capped at 30 points: 200 luck adds 10. Without a player the
    // bonus is 0.
    const int32_t b = rt::toInt32((p ? p->lucky() : 0) * 0.05);
    return b > CCV::INT_30 ? CCV::INT_30 : b;
}

int32_t SkillLogic::getRate(int32_t L) const {
    if (L >= 30) return CCV::INT_0;
    // The chance shrinks by a fifth per level: level 2 gives 100 * 0.64 = 64 plus luck. Scheme 2
    // adds another 20, making 84.
    return rt::toInt32(luckBonus() + CCV::INT_100 * std::pow(static_cast<double>(CCV::INT_8) / CCV::INT_10, L));
}

int32_t SkillLogic::getRate2(int32_t L) const {
    if (L >= 30) return CCV::INT_0;
    return rt::toInt32(luckBonus() + CCV::INT_100 * std::pow(static_cast<double>(CCV::INT_8) / CCV::INT_10, L) +
                       CCV::INT_20);
}

namespace {
double skilllogic_factor(int32_t L) {
    // The price grows by 33 percent per level, so level 2 costs about 1.77 times the base.
    return std::pow(static_cast<double>(CCV::INT_100 + CCV::INT_30 + CCV::INT_3) / CCV::INT_100, L);
}
}  // namespace

int32_t SkillLogic::getPrice(int32_t L) const {
    if (L >= 30) return CCV::INT_0;
    return rt::toInt32(skilllogic_factor(L) * CShop::SKILL_UP_PRICE.v());
}

int32_t SkillLogic::getPrice2(int32_t L) const {
    if (L >= 30) return CCV::INT_0;
    return rt::toInt32(skilllogic_factor(L) * CShop::SKILL_UP_PRICE.v() * CCV::INT_5);
}

int32_t SkillLogic::upgrade(const std::shared_ptr<Equip>& equip, int32_t kind) {
    if (!equip) return 0;
    const int32_t L = equip->skill_lvl();
    const int32_t rate = kind == 1 ? getRate(L) : getRate2(L);
    const int32_t price = kind == 1 ? getPrice(L) : getPrice2(L);
    // From level 16 on this check can refuse the upgrade. It stands before the payment, so a
    // refusal costs nothing.
    if (L >= 16 && !TimeHelp::checkLogicTime(60, true)) return 0;
    // The price is spent before the roll and is not returned on either kind of failure.
    if (!Global::consumableGold(price)) return 0;
    const double r = rt::random();
    ArmsCtl* ctl = Global::armsCtl.get();
    Arms* arms = ctl ? ctl->arms() : nullptr;
    const bool worn = arms && arms->checkEquipDressed(equip.get());
    const int32_t skill = equip->skill();
    if (r * 100 <= rate) {
        GameEventCenter::inst().createEvent(VGameEvent::ETYPE_STRENGTH_EQP_SKILL, rt::Value(true));
        DgBindingUtils::propertyChanged(this, "prevent_boom");
        Pop::pop("获得Morvane祝福：\n" + CSkill::getLabel(skill, L) + "--->" + CSkill::getLabel(skill, L + 1));
        if (worn) {
            if (Player* p = Global::player.get()) {
                // A worn piece already has its skill counted on the player, so the old level is
                // withdrawn before the new one is granted.
                p->checkEquipSkillByID(skill, L, false, 0, 1.0);
                p->checkEquipSkillByID(skill, L + 1, true, 0, 1.0);
            }
        }
        equip->skill_lvl(L + 1);
        equip->save();
        return 1;
    }
    GameEventCenter::inst().createEvent(VGameEvent::ETYPE_STRENGTH_EQP_SKILL, rt::Value(false));
    // A piece above the protected level is destroyed, and that loss sets the limit nine levels
    // higher. Losing a level 5 piece stores 14, so the next failure at level 14 or below is
    // forgiven.
    if (lastBoom().v() < L) {
        setLastBoom(L + 9);
        // The piece is taken off before it leaves the bag. A true worn flag implies that ctl is
        // not null.
        if (worn) ctl->disArm(equip, false);
        Bag::removeEquip(equip, true, true);
        Pop::pop("获得一次精灵祝福防爆");
        DgBindingUtils::propertyChanged(this, "prevent_boom");
        return -1;
    }
    // Forgiving one failure uses up the whole protection; the piece keeps its level.
    setLastBoom(0);
    Pop::pop("精灵祝福防爆效果消失");
    DgBindingUtils::propertyChanged(this, "prevent_boom");
    return 0;
}

void SkillLogic::downSkillLvl(const std::shared_ptr<Equip>& equip, int32_t delta) {
    // A positive delta is refused, since it would raise the level without any roll.
    if (!equip || delta > CCV::INT_0) return;
    const int32_t L = equip->skill_lvl();
    // The lowest level is tested before the coin is taken, so a piece that cannot go lower costs
    // nothing.
    if (L <= CCV::INT_1) {
        Pop::pop("不能再降了");
        return;
    }
    if (!ShellBank::getInst()->checkConsume(1)) return;
    int32_t n = rt::add32(L, delta);
    // Level 2 with a delta of -5 would reach -3 and is held at 1.
    if (n < 1) n = 1;
    equip->skill_lvl(n);
    equip->save();
    Pop::pop(CSkill::getName(equip->skill()) + " 等级" + std::to_string(delta));
}

}  // namespace tw
