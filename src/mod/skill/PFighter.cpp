/*
 * Implements a passive attribute bonus, two defensive skills and one attack. The two defensive
 * skills put themselves on their owner as buffs in apply2, and their afterFight then sees the hits
 * on that owner: one strikes back and passes the hit on unchanged, the other returns a smaller
 * one. The attack trades the user's own hit points for damage in apply, with temporary changes to
 * user and target around the normal attack. Talent numbers come from CSkillCommon through
 * proSkillCommon.
 */
#include "mod/skill/PFighter.h"

#include <algorithm>

#include "mod/base/BaseRole.h"
#include "mod/base/VFightReport.h"
#include "mod/conf/CCV.h"
#include "mod/conf/CProfession.h"
#include "mod/conf/CSkill.h"
#include "mod/log/Log.h"
#include "mod/skill/CSkillCommon.h"
#include "mod/skill/ProSkillHelp.h"
#include "mod/skill/base/SkillText.h"
#include "rt/core/Int32.h"
#include "rt/core/Number.h"

namespace tw {

namespace {
std::string pfighter_n(double v) { return rt::numberToString(v); }
}  // namespace

// ---- HP天赋 -------------------------------------------------------------------

PFighter::a::a() {
    profession_type = CProfession::TYPE_FIGHT;
    _name = "HP天赋";
}

// Level 5 gives 20.
int32_t PFighter::a::attr_value() const { return rt::toInt32(static_cast<double>(lvl()) * CCV::INT_4); }

// ---- 战士反伤(群) ---------------------------------------------------------------

PFighter::b::b() {
    proSkillSetup(*this, CProfession::TYPE_FIGHT, CSkill::TRIGER_TYPE_STEADY, 100, 0);
    _name = "战士反伤(群)";
}

// The owner is the role being hit, so afterFight finds it in its second argument and the attacker
// in its first.
int32_t PFighter::b::btriger_type() const { return CSkill::BUFF_TRIGER_TO; }

bool PFighter::b::apply2(BaseRole* self, BaseRole*, const RoleList*, const RoleList*, const RoleList*) {
    // Computed once, when the skill is applied: level 5 with a talent of 10 adds 10 + 10 + 10 =
    // 30.
    self->f_enmity_add.change(
        rt::toInt32(CCV::INT_10 + static_cast<double>(lvl()) * CCV::INT_2 +
                    proSkillCommon(self, &CSkillCommon::fighter_hurt_ext1)),
        0);
    self->addBuff(asBuff());
    return true;
}

int32_t PFighter::b::afterFight(BaseRole* from, BaseRole* to, const std::vector<BaseRole*>& ateam,
                                const std::vector<BaseRole*>&, int32_t hurt, int32_t) {
    // A hit larger than the hit points left is not answered; one exactly equal to them still is.
    if (to->f_hp() < hurt) return hurt;
    const double l = lvl();
    // A buff of kind 5011 on the attacker raises the answer for its whole team: at level 5 each
    // member takes 700 in place of 450.
    const int32_t r = from->checkBuffType(5011) != 0 ? rt::toInt32(l * CCV::INT_100 + CCV::INT_200)
                                                     : rt::toInt32(l * CCV::INT_9 * CCV::INT_10);
    for (BaseRole* m : ateam) {
        if (m->f_die) continue;
        m->fHurtHp(r);
        VFightReport::sb(to, m, this, r, "");
    }
    // The talent part strikes the attacker alone and lowers its maximum by k as well as its
    // current hit points, so that k cannot simply be healed back.
    const int32_t k = proSkillCommon(to, &CSkillCommon::fighter_hurt_ext2);
    if (k > 0) {
        from->f_hp_max.change(-k, 0);
        from->fHurtHp(k);
    }
    return hurt;
}

std::string PFighter::b::des() const {
    return skillLang(
        "对所有敌人分别造成{0}伤害, 提高角色仇恨( 10 + 等级*2 )( 角色初始仇恨值1~100随机, 战斗优先攻击仇恨高的敌人 )",
        {rt::Value(lvl() * 90)});
}

std::string PFighter::b::getLogModul(const std::string& from, const std::string& to, int32_t damage) {
    return from + "触发【" + name() + "】 对" + to + "造成" + "<font color=\"#dd0000\">" + pfighter_n(damage) + "</font>伤害";
}

// ---- 伤害减免 -----------------------------------------------------------------

PFighter::c::c() {
    proSkillSetup(*this, CProfession::TYPE_FIGHT, CSkill::TRIGER_TYPE_STEADY, 100, 0);
    _name = "伤害减免";
}

int32_t PFighter::c::value() const { return rt::toInt32(static_cast<double>(lvl()) * CCV::INT_3); }

int32_t PFighter::c::btriger_type() const { return CSkill::BUFF_TRIGER_TO; }

bool PFighter::c::apply2(BaseRole* self, BaseRole*, const RoleList*, const RoleList*, const RoleList*) {
    self->addBuff(asBuff());
    return true;
}

int32_t PFighter::c::afterFight(BaseRole*, BaseRole* to, const std::vector<BaseRole*>&, const std::vector<BaseRole*>&,
                                int32_t hurt, int32_t) {
    // At level 5 a hit of 1000 is cut by 15 percent: 150 is reported and 850 returned. The cut is
    // made whole first, so the two numbers add up to the hit.
    const int32_t w = rt::toInt32(static_cast<double>(hurt) * value() / CCV::INT_100);
    VFightReport::sb(to, to, this, w, "");
    return rt::toInt32(static_cast<double>(hurt) - w);
}

std::string PFighter::c::des() const { return "降低" + pfighter_n(value()) + "%" + "伤害"; }

std::string PFighter::c::getLogModul(const std::string& from, const std::string&, int32_t damage) {
    return from + "触发【" + name() + "】 减免了 " + pfighter_n(damage) + " 伤害";
}

// ---- 双刃剑 -------------------------------------------------------------------

PFighter::d::d() {
    proSkillSetup(*this, CProfession::TYPE_FIGHT, CSkill::TRIGER_TYPE_MAIN, 30, 15);
    _name = "双刃剑";
    type = CSkill::TYPE_FIGHT_D;
}

bool PFighter::d::apply(BaseRole* user, BaseRole* target, const RoleList& own, const RoleList& enemies, bool) {
    // The hit bonus and the target's silence are meant for this one attack. Both are taken back
    // right after it, before the miss is checked, so no return can leave them behind.
    user->f_base_hit.change(CCV::INT_15, 0);
    // A counter, not a flag: a target already silenced by something else stays silenced after the
    // decrement below.
    target->f_silence += 1;
    const bool hit = VSkillData::apply(user, target, own, enemies, true);
    user->f_base_hit.change(-15, 0);
    target->f_silence -= 1;
    if (!hit) return false;
    const int32_t x = rt::toInt32(static_cast<double>(user->f_hp()) / CCV::INT_5);
    // True only for a user at zero or below, since a positive number is larger than its fifth.
    // Such a user has nothing to pay with, and the skill ends as a plain hit.
    if (user->f_hp() <= x) return true;
    const auto at = std::find(enemies.begin(), enemies.end(), target);
    const int64_t i = at == enemies.end() ? -1 : at - enemies.begin();
    const double ext = proSkillCommon(user, &CSkillCommon::fighter_hpatk_ext1);
    // The talent lowers the price, not the damage. With 1000 hit points x is 200; a talent of 25
    // makes the user pay 150, while level 5 still deals 200 * 1.5 = 300.
    user->f_hp(rt::toInt32(user->f_hp() - x * (CCV::INT_1 - ext / CCV::INT_100)));
    const int32_t dmg = rt::toInt32(x * (CCV::INT_1 + static_cast<double>(lvl()) / CCV::INT_10));
    // Measured before the damage below: a target with 1000 hit points loses 50 of its maximum.
    // This needs a talent of at least 10.
    if (ext >= CCV::INT_10) target->f_hp_max.change(-rt::toInt32(target->f_hp() / static_cast<double>(CCV::INT_20)), 0);
    target->fHurtHp(dmg);
    Log::addFightReport(CSkill::TYPE_FIGHT_D, user->nickname, target->nickname, 1, dmg, name(), "");
    // A target not in the list (i = -1) has no neighbours to splash.
    if (i < 0) return true;
    // Half the damage, rounded down: 301 splashes 150.
    const int32_t s = dmg >> 1;
    // Neighbours are the list positions directly beside the target. The first and last have one
    // each, and a dead neighbour is skipped without looking further along.
    for (int64_t j : {i - 1, i + 1}) {
        if (j < 0 || j >= static_cast<int64_t>(enemies.size())) continue;
        BaseRole* n = enemies[static_cast<size_t>(j)];
        if (!n || n->f_die) continue;
        n->fHurtHp(s);
        Log::addFightReport(CSkill::TYPE_FIGHT_D, user->nickname, n->nickname, 1, s, name(), "");
    }
    return true;
}

std::string PFighter::d::des() const {
    return "基础命中率+15,若命中则自己损失生命X(X=当前生命20%),对目标X*(100%+技能等级*10%)伤害,无视防御、技能buff,对目标两侧溅射50%"
           "伤害";
}

// ---- the profession -------------------------------------------------------------

PFighter::PFighter() {
    type = CProfession::TYPE_FIGHT;
    _skills = {std::make_shared<a>(), std::make_shared<b>(), std::make_shared<c>(), std::make_shared<d>()};
    setSkillType();
}

void PFighter::addProfessionChallenge() { makeChallenge("战士的试炼", 1002); }

}  // namespace tw
