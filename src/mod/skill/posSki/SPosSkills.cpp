/*
 * Switches pet skills that depend on the pet's place in the party. apply2 and shutdown only tell
 * the pet position service about the pet; the effect itself is in applyEft, which every subclass
 * extends after calling the base version that records _actived. The effects change shared state
 * such as the player's attributes, a global value or map incidents, and off undoes the amount
 * computed from the current level, so calls must alternate and the level must stay the same in
 * between.
 */
#include "mod/skill/posSki/SPosSkills.h"

#include "db/GameDb.h"
#include "db/XGameDbPet.h"
#include "mod/advanture/map/MapIncident.h"
#include "mod/conf/CCV.h"
#include "mod/conf/CSkill.h"
#include "mod/core/ExtGlobal.h"
#include "mod/core/Global.h"
#include "mod/gameevent/GameEventCenter.h"
#include "mod/gameevent/VGameEvent.h"
#include "mod/pet/PetPosSkillEffect.h"
#include "mod/pet/VPetTalent.h"
#include "mod/role/Pet.h"
#include "mod/role/Player.h"
#include "rt/core/Int32.h"
#include "rt/core/Random.h"
#include "rt/core/Number.h"

namespace tw {

namespace {
// The player's level-up event.
const std::string& sposskills_levelUpType() {
    static const std::string t = std::string(VGameEvent::EVENT_NAME) + "23";
    return t;
}
std::string sposskills_num(double v) { return rt::numberToString(v); }
}  // namespace

// ---- base ----------------------------------------------------------------------

PosSkillBase::PosSkillBase() {
    triger_rate = 0;
    cost(0);
    triger_type = CSkill::TRIGER_TYPE_NOR;
}

bool PosSkillBase::apply2(BaseRole* self, BaseRole*, const RoleList*, const RoleList*, const RoleList*) {
    if (Global::pet_pos_skill_eft) Global::pet_pos_skill_eft->changePetPos(dynamic_cast<Pet*>(self));
    return true;
}

void PosSkillBase::shutdown(BaseRole* role) {
    // Comes before the base shutdown, so that effects are switched off while the skill still has
    // the level they were computed from.
    if (Global::pet_pos_skill_eft) Global::pet_pos_skill_eft->clearPetPosEft(dynamic_cast<Pet*>(role));
    VSkillData::shutdown(role);
}

void PosSkillBase::applyEft(BaseRole*, bool on) { _actived.v(on ? CCV::INT_1 : CCV::INT_0); }

// ---- 12101 to 12103 ------------------------------------------------------------

std::string SPS_MapKey::des() const {
    switch (type) {
        case 12101:
            return "宠物在出战C位时, Lv.132乌鲁鲁峰探索有几率抓到宠物(附带技能:毒克星技能,我方全体提高对毒攻击的闪避)";
        case 12102:
            return "宠物在出战C位时, Lv.132乌鲁鲁峰探索有几率抓到宠物(附带技能:强制攻击, 战斗前10回合可以攻击)";
        case 12103:
            return "宠物在出战C位时, Lv.132乌鲁鲁峰探索有几率抓到宠物(附带技能:伐木专业宠, 降低木材产量, "
                   "大幅提高珠子产量)";
        default:
            return "";
    }
}

void SPS_MapKey::applyEft(BaseRole* role, bool on) {
    PosSkillBase::applyEft(role, on);
    MapIncident::inst()->change(type, on ? rt::Value(CCV::INT_1) : rt::Value(nullptr));
}

// ---- 207 -----------------------------------------------------------------------

std::string SPS_PetCatchLow::des() const {
    return "任意出战生效, 降低抓到金色橙色宠物几率( 方便新玩家完成抓宠任务 )";
}

void SPS_PetCatchLow::shutdown(BaseRole* role) { PosSkillBase::shutdown(role); }

void SPS_PetCatchLow::applyEft(BaseRole* role, bool on) {
    PosSkillBase::applyEft(role, on);
    FValueHelp& low = ExtGlobal::low_pet_color.ref();
    // Level 5 gives 35, added when switched on and subtracted when switched off.
    const double d = static_cast<double>(CCV::INT_30) + lvl();
    low.v(rt::toInt32(on ? low.v() + d : low.v() - d));
}

// ---- 209, 210 ------------------------------------------------------------------

std::string SPS_PlayerAttr::des() const {
    if (type == 210) return "宠物作为骑宠时, 主角攻击+" + sposskills_num(lvl() * 200.0 + 500);
    return "给骑宠装备幻化石, 主角防御+" + sposskills_num(lvl() * 500.0 + 500);
}

void SPS_PlayerAttr::shutdown(BaseRole* role) { PosSkillBase::shutdown(role); }

void SPS_PlayerAttr::applyEft(BaseRole* role, bool on) {
    PosSkillBase::applyEft(role, on);
    Player* p = Global::player.get();
    if (!p) return;
    const double l = lvl();
    if (type == 210) {
        // Both signs must give the same size: level 3 adds 1100 attack and later takes 1100 away.
        // The text in des repeats the factors.
        const double m = on ? l * CCV::INT_200 + CCV::INT_500 : -(l * CCV::INT_200) - CCV::INT_500;
        p->atk(rt::toInt32(p->atk() + m));
    } else if (type == 209) {
        // Level 3 gives 3 x 500 + 500 = 2000 defence.
        const double m = (on ? 1 : -1) * (l * CCV::INT_500 + CCV::INT_500);
        p->def(rt::toInt32(p->def() + m));
    }
}

// ---- 320 -----------------------------------------------------------------------

void SPS_PetTalentExp::lvl(int32_t v) { VSkillData::lvl(v < 30 ? v : 30); }

std::string SPS_PetTalentExp::des() const {
    return "玩家100级以后每次升级时, 如果该宠物天赋经验低于" + sposskills_num(lvl() * 60.0 + 200) +
           "点, 并且处于出战状态, 有概率直接领悟获得天赋经验点";
}

void SPS_PetTalentExp::shutdown(BaseRole* role) {
    PosSkillBase::shutdown(role);
    // A pooled skill must not keep listening.
    GameEventCenter::inst().removeEventListener(sposskills_levelUpType(),
                                                rt::Handler(this, &SPS_PetTalentExp::onListener));
    // Cleared last, because an applyEft call during the base shutdown would set it again.
    _pet = nullptr;
}

void SPS_PetTalentExp::applyEft(BaseRole* role, bool on) {
    _pet = dynamic_cast<Pet*>(role);
    PosSkillBase::applyEft(role, on);
    GameEventCenter& center = GameEventCenter::inst();
    const rt::Handler h(this, &SPS_PetTalentExp::onListener);
    if (on) {
        // Only the first such skill switched on listens while it stays on.
        if (!center.hasEventListener(sposskills_levelUpType())) center.addEventListener(sposskills_levelUpType(), h);
    } else {
        center.removeEventListener(sposskills_levelUpType(), h);
    }
}

void SPS_PetTalentExp::onListener(rt::Event& e) {
    Player* p = Global::player.get();
    // The event must carry the player's own object; a level-up of anyone else is ignored.
    if (!p || e.data.native<Player>().get() != p) return;
    const int32_t plv = p->lvl();
    // A player level that already had its roll gets no second one if the event comes again.
    if (plv <= CCV::INT_100 || plv == _last_player_lv.v() || !_pet || !_pet->talent) return;
    VPetTalent& t = *_pet->talent;
    // At skill level 10 the pet may have up to 800 experience. This test stands before the level
    // is recorded, so a pet turned away here does not use up the attempt.
    if (t.talent_exp() > lvl() * CCV::INT_60 + CCV::INT_200) return;
    // Recorded before the roll, so a failed roll counts as this level's attempt.
    _last_player_lv.v(plv);
    const double r = rt::random();
    // The chance starts at 30% and loses 3 points per ten talent levels: level 25 gives 30 - 2 x 3
    // = 24%. From level 100 on it is 0.
    if (!(r * CCV::INT_100 < CCV::INT_30 - rt::toInt32(t.lvl() / static_cast<double>(CCV::INT_10)) * CCV::INT_3))
        return;
    // The random factor is below 1, so the index runs from 0 to 3; that entry gains one point.
    t.changePoint(_pet, rt::toInt32(rt::random() * CCV::INT_4), CCV::INT_1);
    if (GameDb::petDb) {
        // Saving needs a shared pointer to the pet, so a pet that no shared pointer owns is
        // changed but not saved.
        auto self = _pet->weak_from_this().lock();
        if (self) GameDb::petDb->updatePetExt(rt::Value(self));
    }
}

}  // namespace tw
