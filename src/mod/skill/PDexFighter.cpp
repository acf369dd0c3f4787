/*
 * Implements four skills that work at two moments. The double attack and the trap act in apply,
 * when they are used on a target. The other two act in apply2: one raises critical values
 * directly, the other puts itself on its owner as a buff, whose afterFight then runs for later
 * hits. Each skill reads one talent number from the user's CSkillCommon record through
 * proSkillCommon, and that talent part is skipped when the number is zero.
 */
#include "mod/skill/PDexFighter.h"

#include "mod/base/BaseRole.h"
#include "mod/base/VBuffData.h"
#include "mod/base/VFightReport.h"
#include "mod/conf/CCV.h"
#include "mod/conf/CProfession.h"
#include "mod/conf/CSkill.h"
#include "mod/skill/BAttr.h"
#include "mod/skill/CSkillCommon.h"
#include "mod/skill/ProSkillHelp.h"
#include "mod/skill/base/SkillText.h"
#include "rt/core/Int32.h"
#include "rt/core/Number.h"

namespace tw {

// ---- 双重攻击 -----------------------------------------------------------------

PDexFighter::a::a() : SAttackMult(2) {
    type = CSkill::TYPE_MULT_ATTACK_2;
    profession_type = CProfession::TYPE_DEX_FIGHT;
    cost(15);
    _name = "双重攻击";
}

double PDexFighter::a::atk() const {
    // Level 1 gives 0.84 of the attack and level 9 gives 1.4. The cast comes first because 7 / 100
    // in integers would be 0.
    return static_cast<double>(CCV::INT_7) / CCV::INT_100 * (CCV::INT_11 + lvl());
}

bool PDexFighter::a::apply(BaseRole* user, BaseRole* target, const RoleList& own, const RoleList& enemies, bool) {
    const int32_t w = proSkillCommon(user, &CSkillCommon::pdex_2_atk);
    const bool r = SAttackMult::apply(user, target, own, enemies, true);
    if (w > CCV::INT_0) {
        // Added after the attack, so the present hits do not gain from it, and whether or not they
        // landed. Each further use adds w again: with w = 50 the second use strikes with 50 more,
        // the third with 100 more.
        user->f_atk2.change(w, 0);
        VFightReport::sz(user, this, "最终伤害 +" + rt::numberToString(w));
    }
    return r;
}

std::string PDexFighter::a::des() const {
    return skillLang("攻击目标{0}次,每次造成{1}%的伤害", {rt::Value(2), rt::Value(rt::toFixed(atk() * 100, 1))});
}

// ---- 弱点洞察 -----------------------------------------------------------------

PDexFighter::b::b() {
    triger_type = CSkill::TRIGER_TYPE_STEADY;
    triger_rate = 100;
    profession_type = CProfession::TYPE_DEX_FIGHT;
    _name = "弱点洞察";
}

bool PDexFighter::b::apply2(BaseRole* self, BaseRole*, const RoleList* own, const RoleList*, const RoleList*) {
    const double l = lvl();
    // Talent times level in percent: talent 2 at level 5 gives 1.1. l is a double, so the division
    // keeps its fraction. Without the talent x is exactly 1 and the team is left alone.
    const double x = CCV::INT_1 + (proSkillCommon(self, &CSkillCommon::pdex_critsize) * l) / CCV::INT_100;
    if (x > CCV::INT_1 && own)
        for (BaseRole* m : *own)
            if (m != self) m->f_crit_size.v(rt::toInt32(x * m->f_crit_size.v()));
    // The owner's part is a flat addition, 300 at level 5, and needs no talent.
    self->f_crit_rate.v(rt::toInt32(self->f_crit_rate.v() + (CCV::INT_100 + l * CCV::INT_40)));
    VFightReport::sz(self, this, des());
    return true;
}

std::string PDexFighter::b::des() const { return skillLang("提升暴击率{0}", {rt::Value(lvl() * 40 + 100)}); }

// ---- 迟缓陷阱 -----------------------------------------------------------------

PDexFighter::c::c() : VSkillData(rt::Value::object({{"type", CSkill::TYPE_ATTACK_WITH_BUFF_DEDEX}})) {
    tar_num = 3;
    cost(40);
    triger_rate = 30;
    profession_type = CProfession::TYPE_DEX_FIGHT;
    triger_type = CSkill::TRIGER_TYPE_MAIN;
}

double PDexFighter::c::atk() const { return static_cast<double>(CCV::INT_1) / CCV::INT_5; }

bool PDexFighter::c::apply(BaseRole* user, BaseRole* target, const RoleList& own, const RoleList& enemies, bool) {
    const double l = lvl();
    // Null if the registry gives no BAttr for this kind; the slowing is then left out, but the
    // attack below still takes place.
    auto buff = std::dynamic_pointer_cast<BAttr>(VBuffData::getInst(CSkill::BTYPE_DEXFIGHT_TRAP, 1));
    const int32_t t = proSkillCommon(user, &CSkillCommon::pdex_trap);
    if (buff) {
        buff->left_round(CCV::INT_2);
        // A target with zero or negative dexterity gets no buff: a percentage of a negative number
        // would turn the loss into a gain.
        if (target->f_dex.v() > CCV::INT_0) {
            // The loss is 1 percent plus 2 a level of the dexterity the target has now: level 5 on
            // 400 stores -44. BAttr adds the negative amount when it lands and subtracts it at its
            // removal, which gives the 44 back.
            buff->setAttrType(5, rt::toInt32(-(CCV::INT_1 + CCV::INT_2 * l) / CCV::INT_100 * target->f_dex.v()));
            target->addBuffSingle(buff);
        }
    }
    // Each poison buff hurts separately, by talent times poison level times skill level: 3, 2 and
    // 5 give 30.
    if (t >= 1 && target->checkBuffType(CSkill::TYPE_POISON) != 0) {
        // A copy: a hurt may change the buff list.
        const auto buffs = target->buffs;
        for (const auto& p : buffs)
            if (p && p->btype() == CSkill::TYPE_POISON)
                target->fHurtHp(rt::toInt32(static_cast<double>(t) * p->lvl() * l));
    }
    // The normal attack comes last, so it meets a target that is already slowed. Its result is
    // dropped: the skill counts as used even on a miss.
    VSkillData::apply(user, target, own, enemies, true);
    return true;
}

std::string PDexFighter::c::des() const {
    return skillLang("对{0}个目标造成35%伤害,降低敏捷{1}%\nBuff效果持续{2}回合（重复释放覆盖不叠加）",
                     {rt::Value(tar_num), rt::Value(lvl() * 2 + 1), rt::Value(3)});
}

// ---- 额外一击 -----------------------------------------------------------------

PDexFighter::d::d() {
    type = CSkill::TYPE_ATTACK_AFT_DAMAGE;
    _name = CSkill::getName(type);
    triger_rate = 100;
    profession_type = CProfession::TYPE_DEX_FIGHT;
    triger_type = CSkill::TRIGER_TYPE_STEADY;
}

int32_t PDexFighter::d::btriger_type() const { return CSkill::BUFF_TRIGER_FROM; }
int32_t PDexFighter::d::btype() const { return CSkill::BTYPE_AFT_DAMAGE_FROM; }

bool PDexFighter::d::apply2(BaseRole* self, BaseRole*, const RoleList*, const RoleList*, const RoleList*) {
    // From here on the skill works through afterFight below.
    self->addBuff(asBuff());
    return true;
}

int32_t PDexFighter::d::afterFight(BaseRole* from, BaseRole* to, const std::vector<BaseRole*>&,
                                   const std::vector<BaseRole*>&, int32_t hurt, int32_t) {
    // Uses the dexterity of the moment, so slowing or raising the owner during the fight changes
    // it. Dexterity 300 at level 3 gives 20 percent, so 60; a talent of 50 then makes it 90.
    int32_t j = rt::toInt32(static_cast<double>(from->f_dex.v()) * (CCV::INT_11 + CCV::INT_3 * lvl()) / CCV::INT_100);
    const int32_t n = proSkillCommon(from, &CSkillCommon::pdex_dex_ext1);
    if (n >= 1) j = rt::toInt32(j * (CCV::INT_1 + static_cast<double>(n) / CCV::INT_100));
    // Dealt as a hurt of its own. The hit's own number is returned unchanged, so the bonus is not
    // passed on as part of it.
    to->fHurtHp(j);
    VFightReport::sk(from, to, this, j, 1, 0);
    return hurt;
}

std::string PDexFighter::d::des() const {
    return skillLang("猎人以超高敏捷为傲\n猎人每次攻击都附加 {0}%自身敏捷的伤害", {rt::Value(lvl() * 3 + 11)});
}

// ---- the profession -------------------------------------------------------------

PDexFighter::PDexFighter() {
    type = CProfession::TYPE_DEX_FIGHT;
    // New skill objects for every profession object, so levels and buff state are not shared
    // between players.
    _skills = {std::make_shared<a>(), std::make_shared<b>(), std::make_shared<c>(), std::make_shared<d>()};
    setSkillType();
}

void PDexFighter::addProfessionChallenge() { makeChallenge("猎人的试炼", 1004); }

}  // namespace tw
