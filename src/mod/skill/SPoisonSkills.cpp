/*
 * Poison skills strike through the shared poisonStrike, which settles the miss, the damage, the
 * resistance and the poison in that order. SPoison and SPoisonN1 reach it through SPoison::apply,
 * where the virtual b_lvl and round supply each class's own figures, while SPoisonMst1 calls it
 * directly with harsher odds. SBD_POI_Poinson_DEF works from the other side: it raises the
 * resistance buff whose level poisonStrike subtracts.
 */
#include "mod/skill/SPoisonSkills.h"

#include "mod/base/BaseRole.h"
#include "mod/base/VBuffData.h"
#include "mod/base/VFightReport.h"
#include "mod/conf/CCV.h"
#include "mod/conf/CSkill.h"
#include "mod/skill/CSkillCommon.h"
#include "mod/skill/base/SkillSetup.h"
#include "rt/core/Int32.h"
#include "rt/core/Number.h"
#include "rt/core/Random.h"

namespace tw {

namespace {
// The target's buff of a kind, found by kind.
IBuffData* spoisonskills_buff(BaseRole* role, int32_t kind) {
    // The lookup uses find, so asking for a missing kind adds no empty entry. The returned pointer
    // is borrowed from the map and must not outlive the buff there.
    auto it = role->buffs_dic.find(kind);
    return it == role->buffs_dic.end() ? nullptr : it->second.get();
}

std::string spoisonskills_n(double v) { return rt::numberToString(v); }
}  // namespace

// ---- 1 ---------------------------------------------------------------------

SPoison::SPoison() {
    setRolled(*this, 30, 20);
    tar_num = 3;
}

double SPoison::atk() const { return static_cast<double>(CCV::INT_6) / CCV::INT_10; }

// The poison level follows the skill level up to 30 and stays there.
int32_t SPoison::b_lvl() const { return lvl() < CCV::INT_30 ? lvl() : CCV::INT_30; }

// Each bound belongs to the shorter duration: level 5 still gives 2 rounds, level 6 gives 3, level
// 20 gives 4 and level 21 gives 5.
int32_t SPoison::round() const {
    const int32_t l = lvl();
    if (l <= 5) return 2;
    if (l <= 10) return 3;
    if (l <= 20) return 4;
    return 5;
}

bool SPoison::poisonStrike(BaseRole* attacker, BaseRole* target, const RoleList& own, const RoleList& enemies,
                           int32_t failAdd, int32_t resistBase, int32_t level, bool tickNow) {
    if (IBuffData* fail = spoisonskills_buff(target, CSkill::BTYPE_POISON_FAIL)) {
        // The miss chance is the buff level plus failAdd, so level 20 with 10 added misses 30
        // percent of the time. A miss ends the call before the strike, so no damage is dealt.
        if (rt::random() * 100 < static_cast<double>(fail->lvl()) + failAdd) {
            VFightReport::st(attacker, "毒精灵落空了");
            return false;
        }
    }
    const bool result = VSkillData::apply(attacker, target, own, enemies, true);
    // An attacker without skill_common has a skill hit of 0.
    const int32_t hit = attacker->skill_common ? attacker->skill_common->ex_eqp_skill_hit() : 0;
    // Half the gap between the target's skill miss and the attacker's skill hit shifts the base
    // chance. A miss of 60 against a hit of 20 with a base of 40 gives 60 percent. At 0 or below
    // the poison is never resisted here, at 100 or above it always is.
    const double x = (static_cast<double>(target->f_eqp_skill_miss.v()) - hit) * 0.5 + resistBase;
    // Resisting stops only the poison; the strike has already landed and its result is still
    // returned.
    if (rt::random() * 100 < x) return result;
    if (IBuffData* def = spoisonskills_buff(target, CSkill::BTYPE_POISON_DEF))
        level = rt::toInt32(static_cast<double>(level) - def->lvl());
    // Resistance can cancel the poison entirely: level 12 against 5 leaves 7, but against 12
    // leaves 0 and no buff is made.
    if (level > CCV::INT_0) {
        std::shared_ptr<VBuffDataBase> buff = VBuffData::getInst(CSkill::TYPE_POISON, level);
        buff->left_round(round());
        target->addBuff(buff);
        // The first round runs only after the buff has been handed to the target.
        if (tickNow) buff->update(target);
    }
    return result;
}

bool SPoison::apply(BaseRole* attacker, BaseRole* target, const RoleList& own, const RoleList& enemies, bool) {
    // b_lvl is virtual, so when SPoisonN1 calls this method its own poison level is used.
    return poisonStrike(attacker, target, own, enemies, 10, 40, b_lvl(), false);
}

std::string SPoison::des() const {
    return "攻击" + spoisonskills_n(tar_num) + "个目标, 分别造成" + spoisonskills_n(atk() * 100) + "%伤害, \n概率" +
           CSkill::getBuffName(type) + spoisonskills_n(round()) + "回合,中毒角色补血效果减半,每回合伤害" +
           spoisonskills_n(lvl() * 200);
}

// ---- 93 --------------------------------------------------------------------

SPoisonN1::SPoisonN1() {
    cost(40);
    triger_rate = 35;
    tar_num = 2;
}

// Level 5 gives 30 + 15 = 45; from level 15 on the result is fixed at 70.
int32_t SPoisonN1::b_lvl() const {
    return lvl() < CCV::INT_15 ? rt::toInt32(CCV::INT_30 + static_cast<double>(lvl()) * CCV::INT_3) : CCV::INT_70;
}

int32_t SPoisonN1::round() const { return CCV::INT_3; }

bool SPoisonN1::apply(BaseRole* attacker, BaseRole* target, const RoleList& own, const RoleList& enemies,
                      bool doApply) {
    // The bonus lasts for this strike only. No return may be added between here and the matching
    // subtraction, or the attacker would keep the 4 points.
    attacker->f_base_hit.v(rt::add32(attacker->f_base_hit.v(), CCV::INT_4));
    const bool result = SPoison::apply(attacker, target, own, enemies, doApply);
    // A strike that returns false, as on a poison-spirit miss, leaves defence alone. The cut
    // follows the damage, so it helps later hits and not this one.
    if (result) {
        // The cut never takes the fight defence below 0.
        const int32_t n = rt::toInt32(static_cast<double>(target->f_def.v()) - static_cast<double>(lvl()) * CCV::INT_100);
        target->f_def.v(n < 0 ? 0 : n);
    }
    attacker->f_base_hit.v(rt::sub32(attacker->f_base_hit.v(), CCV::INT_4));
    return result;
}

std::string SPoisonN1::des() const {
    return "基础命中+4, 攻击" + spoisonskills_n(tar_num) + "个目标, 分别造成" + spoisonskills_n(atk() * 100) +
           "%伤害并且降低" + spoisonskills_n(lvl() * 100) + "防御, \n概率" + CSkill::getBuffName(CSkill::TYPE_POISON) +
           spoisonskills_n(round()) + "回合,中毒角色补血效果减半,每回合伤害" + spoisonskills_n(lvl() * 400 + 6000);
}

// ---- 31006 -----------------------------------------------------------------

SPoisonMst1::SPoisonMst1() {
    triger_rate = 70;
    cost(10);
    tar_num = 1;
}

double SPoisonMst1::atk() const { return CCV::INT_1; }

int32_t SPoisonMst1::round() const {
    // The duration is 2 rounds plus one for every ten levels, so level 20 gives 4.
    return rt::toInt32(static_cast<double>(lvl()) / CCV::INT_10 + CCV::INT_2);
}

bool SPoisonMst1::apply(BaseRole* attacker, BaseRole* target, const RoleList& own, const RoleList& enemies, bool) {
    // This level bypasses b_lvl and its cap of 30: skill level 10 already gives 50 before
    // resistance.
    return poisonStrike(attacker, target, own, enemies, 30, 70, rt::toInt32(CCV::INT_5 * static_cast<double>(lvl())),
                        true);
}

std::string SPoisonMst1::des() const {
    return "攻击目标, 概率额外中毒" + spoisonskills_n(round()) + "回合\n中毒角色补血效果减半,每回合伤害" +
           spoisonskills_n(static_cast<double>(lvl()) * 2 * 200);
}

// ---- 10503 -----------------------------------------------------------------

SBD_POI_Poinson_DEF::SBD_POI_Poinson_DEF() {
    triger_type = CSkill::TRIGER_TYPE_STEADY;
    triger_rate = 100;
    cost(30);
}

bool SBD_POI_Poinson_DEF::apply2(BaseRole* self, BaseRole*, const RoleList* a, const RoleList*, const RoleList*) {
    // Level 4 gives 13, doubled to 26 on the poison land.
    int32_t level = rt::toInt32(static_cast<double>(lvl()) * CCV::INT_2 + CCV::INT_5);
    if (self->checkBuffType(CSkill::MAP_BTAG_POISONLAND_1) != 0) level = rt::shl32(level, CCV::INT_1);
    // The hit bonus goes to the owner alone, even when there is no side list. Integer division
    // makes level 7 worth 2 and levels below 3 worth nothing.
    self->f_base_hit.v(rt::add32(self->f_base_hit.v(), lvl() / CCV::INT_3));
    if (!a) return true;
    for (BaseRole* m : *a) {
        auto it = m->buffs_dic.find(CSkill::BTYPE_POISON_DEF);
        auto held = it == m->buffs_dic.end() ? nullptr : std::dynamic_pointer_cast<VBuffDataBase>(it->second);
        if (!held) {
            m->addBuff(VBuffData::getInst(CSkill::BTYPE_POISON_DEF, level));
        } else {
            // Copies from several owners add up: two of level 13 leave one buff of level 26.
            held->lvl(rt::add32(held->lvl(), level));
        }
    }
    return true;
}

std::string SBD_POI_Poinson_DEF::des() const {
    return "全体减免" + spoisonskills_n(lvl() * 400 + 1000) + "毒伤害( 在乌鲁鲁地图效果加倍), 发动者额外+" +
           spoisonskills_n(lvl() / 3) + "基础命中\n(可以每只宠物携带3条技能互相叠加)";
}

}  // namespace tw
