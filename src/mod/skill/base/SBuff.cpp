/*
 * Runs an attack that may leave a buff on its target. apply makes the ordinary attack first, then
 * asks check_skill_hit, and on success creates the buff whose kind is the skill's own type, with
 * b_lvl as level and round as duration. Subclasses change single steps by overriding these
 * methods.
 */
#include "mod/skill/base/SBuff.h"

#include "mod/base/BaseRole.h"
#include "mod/base/VBuffData.h"
#include "mod/conf/CCV.h"
#include "mod/conf/CSkill.h"
#include "mod/core/ExtGlobal.h"
#include "mod/skill/CSkillCommon.h"
#include "rt/core/Number.h"
#include "rt/core/Random.h"

namespace tw {

SBuff::SBuff() {
    tar_num = 2;
    triger_rate = 30;
    cost(20);
    triger_type = CSkill::TRIGER_TYPE_MAIN;
}

double SBuff::atk() const { return (static_cast<double>(CCV::INT_60) + lvl()) / CCV::INT_100; }

int32_t SBuff::round() const {
    const int32_t l = lvl();
    if (l <= 5) return 1;
    if (l <= 10) return 2;
    if (l <= 20) return 3;
    if (l <= 30) return 4;
    return 1;
}

int32_t SBuff::b_lvl() const {
    const int32_t cap = ExtGlobal::skill_lvl() + CCV::INT_30;
    return lvl() > cap ? cap : lvl();
}

bool SBuff::rollLanding(BaseRole* attacker, BaseRole* target, double extraMiss) {
    // With miss and hit both 0 the threshold is 60, a 40% chance. A miss of 30 against a hit of 10
    // raises it to 70, which leaves 30%.
    const double r = rt::random();
    const int32_t hit = attacker->skill_common ? attacker->skill_common->ex_eqp_skill_hit() : 0;
    return 100 * r >= 60 + (extraMiss + target->f_eqp_skill_miss.v() - hit) * 0.5;
}

bool SBuff::check_skill_hit(BaseRole* attacker, BaseRole* target) { return rollLanding(attacker, target, 0); }

bool SBuff::apply(BaseRole* attacker, BaseRole* target, const RoleList& own, const RoleList& enemies, bool) {
    // The caller's flag is ignored and true is passed on. A failed roll afterwards still returns
    // true, as the attack has been made.
    VSkillData::apply(attacker, target, own, enemies, true);
    if (check_skill_hit(attacker, target)) {
        std::shared_ptr<VBuffDataBase> b = VBuffData::getInst(type, b_lvl());
        if (!b) return false;
        b->left_round(round());
        target->addBuff(b);
    }
    return true;
}

std::string SBuff::des() const {
    return "攻击" + rt::numberToString(tar_num) + "个目标, 分别造成" + rt::numberToString(atk() * 100) +
           "%伤害, \n敌方概率" + CSkill::getBuffName(type) + rt::numberToString(round()) + "回合\n" + buffDes();
}

}  // namespace tw
