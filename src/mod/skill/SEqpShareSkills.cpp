/*
 * Copies part of the player's worn equipment onto the pets and can take exactly that part off
 * again. Each skill keeps what it has given in its own _eft_attr. Applying it looks up the worn
 * items, removes the old share, works out a new one and adds it, so repeated calls replace the
 * share and do not stack it. The record must therefore stay unchanged between adding and removing.
 * Both directions go through one helper that updates the pet-equipment record and the pets
 * together.
 */
#include "mod/skill/SEqpShareSkills.h"

#include <algorithm>

#include "mod/attr/AttrCenter.h"
#include "mod/base/BaseAttr.h"
#include "mod/conf/CCV.h"
#include "mod/conf/CEquip.h"
#include "mod/conf/CSkill.h"
#include "mod/core/Global.h"
#include "mod/items/Equip.h"
#include "mod/player/Arms.h"
#include "mod/player/ArmsCtl.h"
#include "mod/role/Pet.h"
#include "mod/role/Player.h"
#include "rt/core/Int32.h"
#include "rt/core/Number.h"

namespace tw {

namespace {
// Gives null when the equipment controller or its Arms is not there, so callers treat that like an
// empty slot.
std::shared_ptr<Equip> seqpshare_part(int32_t part) {
    ArmsCtl* ctl = Global::armsCtl.get();
    Arms* arms = ctl ? ctl->arms() : nullptr;
    return arms ? arms->getEqpByPart(part) : nullptr;
}

// The pet-equipment record, then the fighting and ridden pets in order.
void seqpshare_give(const BaseAttr& eft, int32_t sign) {
    // The shared record changes even when there is no player; only the pets are then skipped.
    AttrCenter::getInst()->pet_equip_all_attr().add(&eft, sign);
    Player* p = Global::player.get();
    if (!p) return;
    for (Pet* pet : {p->fighting_pet(), p->fighting_pet2(), p->fighting_pet3(), p->ride_pet.get()})
        if (pet) pet->add(&eft, sign);
}

std::string seqpshare_defDes(int32_t lvl, const char* middle, const char* levels) {
    return std::string("集齐\"帽子+腰带+鞋子\"套装3个部位, 出战宠物获得3件装备") +
           rt::numberToString(lvl * 50.0 + 250) + middle + levels +
           "\n( 强化装备后需要脱下再装备后生效, 所有地图都有效 )";
}
}  // namespace

// ---- 5001, 5006 ---------------------------------------------------------------------

SNorEqpPetAttr::SNorEqpPetAttr() : _eft_attr(std::make_shared<BaseAttr>()) {
    triger_type = CSkill::TRIGER_TYPE_NOR;
}

void SNorEqpPetAttr::applyAttr(int32_t sign) {
    // This also makes removal harmless before anything was given, so apply2 and shutdown can ask
    // for it without checking.
    if (_eft_attr->combat() == CCV::INT_0) return;
    seqpshare_give(*_eft_attr, sign);
}

bool SNorEqpPetAttr::apply2(BaseRole* self, BaseRole*, const RoleList*, const RoleList*, const RoleList*) {
    if (!self || self != Global::player.get()) return false;
    auto item = seqpshare_part(CEquip::PART_NECK);
    // The old share has to come off while the record still holds it; refilling the record first
    // would leave the old amounts on the pets.
    applyAttr(CCV::INT_1_MIN);
    if (!item) {
        _eft_attr->reset();
        return true;
    }
    _eft_attr->convert(static_cast<const BaseAttr*>(item.get()));
    // A shift by one halves the mp, 301 becoming 150. It comes before the add so that the later
    // removal uses the same halved figure.
    _eft_attr->mp(rt::sar32(_eft_attr->mp(), CCV::INT_1));
    applyAttr(CCV::INT_1);
    return true;
}

void SNorEqpPetAttr::shutdown(BaseRole* role) {
    applyAttr(CCV::INT_1_MIN);
    // Emptying the record turns a second shutdown into a no-op.
    _eft_attr->reset();
    VSkillData::shutdown(role);
}

std::string SNorEqpPetAttr::des() const {
    return "该装备属性加成(其中气力加成效果减半)对所有出战宠物也有效\n( 装备强化成功需要重新装备后生效 )";
}

bool SNorEqpPetAttr2::apply2(BaseRole* self, BaseRole*, const RoleList*, const RoleList*, const RoleList*) {
    if (!self || self != Global::player.get()) return false;
    auto item = seqpshare_part(CEquip::PART_NECK);
    applyAttr(CCV::INT_1_MIN);
    // The add below builds on what the record holds, so the old share must be cleared first.
    _eft_attr->reset();
    if (!item) return true;
    _eft_attr->add(item.get(), CCV::NUM_03);
    applyAttr(CCV::INT_1);
    return true;
}

std::string SNorEqpPetAttr2::des() const { return "出战宠物获得该装备30%加成\n( 装备强化成功需要重新装备后生效 )"; }

// ---- 10506, 10507 -------------------------------------------------------------------

SNorEqpDefPet::SNorEqpDefPet() : _eft_attr(std::make_shared<BaseAttr>()) {
    triger_type = CSkill::TRIGER_TYPE_NOR;
}

// One level for each full 300 luck above 1200, fractions dropped: 1499 gives 0 and 1500 gives 1.
// The clamp turns the negative result of a low luck into 0.
int32_t SNorEqpDefPet::getLuckEftLevel() const {
    const int32_t n = rt::toInt32((_eft_attr->lucky() - CCV::INT_1000 - CCV::INT_200) / static_cast<double>(CCV::INT_100) /
                                  CCV::INT_3);
    return std::clamp(n, 0, CCV::INT_3);
}

void SNorEqpDefPet::lvl(int32_t v) { VSkillData::lvl(v > CCV::INT_3 ? CCV::INT_3 : v); }

void SNorEqpDefPet::applyAttr(int32_t sign) {
    // Only the defence goes to the pets; the luck only decides its level.
    if (sign >= 0 && _given) return;
    // Together with the test above, this makes calls idempotent: the share goes on once and comes
    // off once.
    if (sign < 0 && !_given) return;
    auto def = std::make_shared<BaseAttr>();
    def->def(_eft_attr->def());
    seqpshare_give(*def, sign >= 0 ? 1 : -1);
    if (sign >= 0) {
        _given = true;
        // Kept for the removal, so the bonus is withdrawn at the level it was granted, whatever
        // the record says by then.
        _given_luck_lv = getLuckEftLevel();
    }
    // Must run before the block below sets the stored luck level to 0. The last argument tells
    // addAttr whether to add or remove.
    if (type == 10507 && _given_luck_lv > 0)
        AttrCenter::getInst()->addAttr(Global::player.get(), 4, 10508, _given_luck_lv, sign >= 0);
    if (sign < 0) {
        _given = false;
        _given_luck_lv = 0;
        _eft_attr->reset();
    }
}

bool SNorEqpDefPet::apply2(BaseRole* self, BaseRole*, const RoleList*, const RoleList*, const RoleList*) {
    if (!self || self != Global::player.get()) return false;
    auto head = seqpshare_part(CEquip::PART_HEAD);
    auto belt = seqpshare_part(CEquip::PART_PANTS);
    auto shoes = seqpshare_part(CEquip::PART_SHOES);
    applyAttr(CCV::INT_1_MIN);
    // The old share is already off here, so losing one piece of the set ends the bonus.
    if (!head || !belt || !shoes) return true;
    // The luck has to be stored before the defence is finished, because getLuckEftLevel reads it
    // from this record.
    _eft_attr->lucky(rt::add32(rt::add32(head->lucky(), belt->lucky()), shoes->lucky()));
    const double sum = static_cast<double>(head->def()) + belt->def() + shoes->def();
    // At level 3 the factor is (3 * 50 + 250) / 100 = 4, so a summed defence of 900 gives 3600.
    _eft_attr->def(rt::toInt32(sum * (lvl() * static_cast<double>(CCV::INT_50) + CCV::INT_250) / CCV::INT_100));
    // A flat 5000 for each luck level, added after the multiplication so the skill level does not
    // scale it.
    if (type == 10506)
        _eft_attr->def(rt::toInt32(_eft_attr->def() + static_cast<double>(CCV::INT_5) * CCV::INT_1000 * getLuckEftLevel()));
    applyAttr(CCV::INT_1);
    return true;
}

void SNorEqpDefPet::shutdown(BaseRole* role) {
    applyAttr(CCV::INT_1_MIN);
    _eft_attr->reset();
    VSkillData::shutdown(role);
}

std::string SNorEqpDefPet::des() const {
    if (type == 10507)
        return seqpshare_defDes(lvl(),
                                "%防御加成. \n如果该套装幸运值满足下面条件, 战斗中每回合主角发动技能给所有宠物恢复生命:\n",
                                "幸运1500, 每回合给宠物恢复1000生命; 幸运大于2000, 每回合给宠物恢复1500生命; "
                                "幸运大于2500, 每回合给宠物恢复2500生命");
    return seqpshare_defDes(lvl(), "%防御加成. \n如果该套装幸运值满足:\n",
                            "幸运1500, 全体防御+5000; 幸运大于2000, 全体防御+10000; 幸运大于2500, 全体防御+15000");
}

}  // namespace tw
