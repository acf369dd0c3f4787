/*
 * Lends fight values to a fighter, with the skill object itself serving as the buff. apply or
 * apply2 prepares the object's state and calls attach; add then makes the changes and remove
 * reverses them. Amounts that must come back exactly are either kept in fields between the two or
 * worked out again from the role's persistent values. SBD_HP2_ATK has no such pair and adjusts the
 * attack step by step in update. Since state lives in the skill object, each new use has to set it
 * afresh.
 */
#include "mod/skill/SBoostSkills.h"

#include "mod/base/BaseRole.h"
#include "mod/base/VFightReport.h"
#include "mod/conf/CCV.h"
#include "mod/conf/CSkill.h"
#include "mod/skill/base/SkillSetup.h"
#include "mod/skill/base/SkillText.h"
#include "rt/core/Int32.h"
#include "rt/core/Number.h"
#include "rt/core/Random.h"

namespace tw {

namespace {
std::string sboostskills_n(double v) { return rt::numberToString(v); }
int32_t sboostskills_int(double v) { return rt::toInt32(v); }
}  // namespace

// ---- 103 -------------------------------------------------------------------

SBD_Dog::SBD_Dog() { setRolled(*this, 30, 25); }

// The level is stored first because the rate is worked out from lvl(). Level 5 gives 5 x 2 + 20 =
// 30.
void SBD_Dog::lvl(int32_t v) {
    SOneTurnBoost::lvl(v);
    triger_rate = sboostskills_int(static_cast<double>(lvl()) * 2 + 20);
}

int32_t SBD_Dog::cure_hp() const { return sboostskills_int(static_cast<double>(lvl()) * CCV::INT_250); }
int32_t SBD_Dog::add_def() const { return sboostskills_int(static_cast<double>(lvl()) * 15); }

// Gives null when no player is set, or when the fighter is gone. The lock ends with this call, so
// the raw pointer is good only while something else owns the fighter; use it at once and don't
// store it.
BaseRole* SBD_Dog::target() const {
    return std::dynamic_pointer_cast<BaseRole>(_target.lock()).get();
}

bool SBD_Dog::apply(BaseRole* attacker, BaseRole* victim, const RoleList& own, const RoleList& enemies, bool) {
    // The old link is dropped before the search, so a player from an earlier use can't be taken
    // for a new find.
    if (BaseRole* t = target()) t->removeBuff(this);
    _target.reset();
    // The loop doesn't stop at the first match, so the last living member with rtype 1 wins.
    for (BaseRole* m : own)
        if (m->rtype == 1 && !m->f_die) _target = m->weak_from_this();
    if (target()) {
        // add reads _target to link the puppet, so the player must be chosen before this call.
        attach(attacker);
        VFightReport::sz(attacker, this, "");
        return true;
    }
    // With no living player to guard, the default skill acts in place of this one and the buff
    // isn't attached.
    return VSkillData::def().apply(attacker, victim, own, enemies, true);
}

void SBD_Dog::add(BaseRole* role) {
    if (BaseRole* t = target()) t->addPuppet(role);
    role->cure(cure_hp());
    // Both amounts are kept so that remove returns exactly these, even if the role's values or the
    // level change meanwhile. Dexterity 200 gives 200 x 30 / 100 = 60 to take away; critical
    // defence 100 at level 2 gives 30 to add.
    _m_dex = sboostskills_int(static_cast<double>(role->dex()) * reduce_dex() / 100);
    _m_crit_def = sboostskills_int(static_cast<double>(role->crit_def()) * add_def() / 100);
    role->f_dex.change(rt::neg32(_m_dex));
    role->f_crit_def.change(_m_crit_def);
}

void SBD_Dog::remove(BaseRole* role) {
    role->f_dex.change(_m_dex);
    role->f_crit_def.change(rt::neg32(_m_crit_def));
    // The puppet link is cut through _target, so this must come before the reset. Clearing the
    // amounts means a repeated remove shifts no values.
    if (BaseRole* t = target()) t->removePuppet(role);
    _target.reset();
    _m_dex = 0;
    _m_crit_def = 0;
}

std::string SBD_Dog::des() const {
    return skillLang("恢复{0}生命本回合降低自身{1}%敏捷,提升{2}%暴抗,\n可以代替主人遭受攻击1次",
                     {rt::Value(cure_hp()), rt::Value(reduce_dex()), rt::Value(add_def())});
}

// ---- 315 -------------------------------------------------------------------

SBD_JumpFight::SBD_JumpFight() { setRolled(*this, 30, 15); }

int32_t SBD_JumpFight::getCritRate(int32_t x) const { return sboostskills_int(static_cast<double>(x) * CCV::INT_30); }

bool SBD_JumpFight::apply(BaseRole* attacker, BaseRole*, const RoleList&, const RoleList&, bool) {
    // The level is frozen here, and add and remove both use the frozen one, so a level change in
    // between can't unbalance them. Level 3 lends 3 base hit and 90 dexterity. No strike is
    // called, which is how the attack is skipped.
    _buff_lvl.v(lvl());
    attach(attacker);
    VFightReport::sz(attacker, this, "蓄力, 提高下回合基础命中率, 暴击率");
    return true;
}

void SBD_JumpFight::add(BaseRole* role) {
    role->f_base_hit.change(getHitRate(_buff_lvl.v()));
    role->f_dex.change(getCritRate(_buff_lvl.v()));
}

void SBD_JumpFight::remove(BaseRole* role) {
    role->f_base_hit.change(rt::neg32(getHitRate(_buff_lvl.v())));
    role->f_dex.change(rt::neg32(getCritRate(_buff_lvl.v())));
}

std::string SBD_JumpFight::des() const {
    return skillLang("跳过本回合攻击, 提高下回合基础命中率{0}, 暴击率{1}",
                     {rt::Value(getHitRate(lvl())), rt::Value(getCritRate(lvl()))});
}

// ---- 105 -------------------------------------------------------------------

SBD_Atk3::SBD_Atk3() { setTriggered(*this, CSkill::TRIGER_TYPE_LAZY_FROM, 50, 0); }

// Returned as a fraction, not in percent: level 10 gives (30 + 20) / 100 = 0.5.
double SBD_Atk3::eftRate() const {
    return (static_cast<double>(CCV::INT_3) * lvl() + CCV::INT_20) / CCV::INT_100;
}

bool SBD_Atk3::apply2(BaseRole* self, BaseRole*, const RoleList*, const RoleList*, const RoleList*) {
    attach(self);
    VFightReport::sb(self, self, this, 0, name());
    return true;
}

// The amounts are taken from the persistent values, not from the f_ values changed here. Nothing
// is stored, so remove cancels add only if the level and those persistent values are the same at
// both calls.
void SBD_Atk3::shift(BaseRole* role, double sign) {
    const double r = eftRate();
    role->f_atk.change(sboostskills_int(sign * (role->atk() * r)));
    role->f_crit_rate.change(sboostskills_int(sign * (role->crit_rate() * r)));
    role->f_dex.change(sboostskills_int(sign * (role->dex() * r)));
}

void SBD_Atk3::add(BaseRole* role) { shift(role, 1); }
void SBD_Atk3::remove(BaseRole* role) { shift(role, -1); }

std::string SBD_Atk3::getLogModul(const std::string& from, const std::string&, int32_t) {
    return from + "触发【" + name() + "】+50%攻击,+50%敏捷,+50%暴击率";
}

std::string SBD_Atk3::des() const {
    return "攻击时," + sboostskills_n(triger_rate) + "%几率瞬间+50%攻击,+50%敏捷,+50%暴击率";
}

// ---- 104 -------------------------------------------------------------------

SBD_GROUND_DEF::SBD_GROUND_DEF() { setTriggered(*this, CSkill::TRIGER_TYPE_LAZY_TO, 15, 0); }

// Level 2 gives 50, so a persistent defence of 1000 lends 500.
int32_t SBD_GROUND_DEF::cure_val() const { return sboostskills_int(static_cast<double>(lvl()) * 5 + 40); }

bool SBD_GROUND_DEF::apply2(BaseRole* self, BaseRole*, const RoleList*, const RoleList*, const RoleList*) {
    attach(self);
    VFightReport::sb(self, self, this, 0, name());
    return true;
}

void SBD_GROUND_DEF::add(BaseRole* role) {
    role->f_def.change(sboostskills_int(static_cast<double>(role->def()) / 100 * cure_val()));
}

// Works the amount out again, so it relies on the same level and persistent defence that add saw.
void SBD_GROUND_DEF::remove(BaseRole* role) {
    role->f_def.change(sboostskills_int(-static_cast<double>(role->def()) / 100 * cure_val()));
}

std::string SBD_GROUND_DEF::getLogModul(const std::string& from, const std::string&, int32_t) {
    return from + "触发【" + name() + "】+" + sboostskills_n(cure_val()) + "%防御";
}

std::string SBD_GROUND_DEF::des() const {
    return "被攻击时," + sboostskills_n(triger_rate) + "%几率触发大地庇护,+" + sboostskills_n(cure_val()) + "%防御";
}

// ---- 510, 514 --------------------------------------------------------------

SForceFight::SForceFight() { setSteady(*this, 200); }

// The cap is applied before storing, so level 20 is kept as 15 and whatever reads lvl() sees at
// most 15.
void SForceFight::lvl(int32_t v) { SSharedBuff::lvl(v > CCV::INT_15 ? CCV::INT_15 : v); }

int32_t SBD_FFight_R3::getAddRoundRate() const { return sboostskills_int(static_cast<double>(lvl()) * CCV::INT_5); }

bool SBD_FFight_R3::apply2(BaseRole* self, BaseRole*, const RoleList*, const RoleList*, const RoleList*) {
    const double roll = rt::random() * 100;
    _hit_add.v(roll > getAddRoundRate() ? CCV::INT_2 : CCV::INT_1);
    // The countdown lives in this object, so it must be refilled on each use, before the buff is
    // attached.
    __round_left.v(CCV::INT_3);
    attach(self);
    return true;
}

void SBD_FFight_R3::add(BaseRole* role) {
    // f_disabled is a count, not a flag: with two disabling effects it goes from 2 to 1, so just
    // one is cancelled. remove adds the one back.
    role->f_disabled -= 1;
    role->f_base_hit.v(rt::add32(role->f_base_hit.v(), _hit_add.v()));
}

void SBD_FFight_R3::remove(BaseRole* role) {
    role->f_disabled += 1;
    // Takes back the stored bonus, since a new roll could give a different one.
    role->f_base_hit.v(rt::sub32(role->f_base_hit.v(), _hit_add.v()));
}

std::string SBD_FFight_R3::des() const {
    return "消耗200气, 战斗前3回合, 宠物解除禁止战斗状态1次\n命中+1(" + sboostskills_n(getAddRoundRate()) +
           "几率额外+1)\n( 被晕眩, 石化状态, 昏睡状态, 出战C )";
}

bool SBD_FFight_R6::apply2(BaseRole* self, BaseRole*, const RoleList*, const RoleList*, const RoleList*) {
    // What remove gives back is what this fight took, never an older amount.
    _reduce_atk.v(0);
    __round_left.v(CCV::INT_6);
    attach(self);
    return true;
}

void SBD_FFight_R6::add(BaseRole* role) {
    role->f_disabled -= 1;
    if (role->f_atk.v() >= 1) {
        // The shift by one halves the attack: 1001 gives 500 taken and 501 left. An attack below 1
        // is left alone and _reduce_atk stays at the 0 set in apply2.
        _reduce_atk.v(rt::sar32(role->f_atk.v(), CCV::INT_1));
        role->f_atk.v(role->f_atk.v() - _reduce_atk.v());
    }
    role->f_crit_def.v(rt::add32(role->f_crit_def.v(), CCV::INT_400));
}

void SBD_FFight_R6::remove(BaseRole* role) {
    role->f_disabled += 1;
    role->f_crit_def.v(rt::sub32(role->f_crit_def.v(), CCV::INT_400));
    // Adds the taken amount instead of doubling, so changes made meanwhile survive: 1000 halved to
    // 500, then raised by 200, ends at 1200.
    role->f_atk.change(_reduce_atk.v());
}

std::string SBD_FFight_R6::des() const {
    return "消耗200气, 前10回合宠物解除禁止战斗状态1次\n\n( 被晕眩, 石化状态, 昏睡状态, 出战C ), 并且提升" +
           sboostskills_n(static_cast<double>(lvl()) * 400) + "暴击抵抗,降低50%攻击";
}

// ---- 106 -------------------------------------------------------------------

SBD_HP2_ATK::SBD_HP2_ATK() { setSteady(*this, 0); }

int32_t SBD_HP2_ATK::stepRate() const { return sboostskills_int(static_cast<double>(lvl()) * 0.5 + 5); }

bool SBD_HP2_ATK::apply2(BaseRole* self, BaseRole*, const RoleList*, const RoleList*, const RoleList*) {
    // Steps counted in an earlier fight must not carry over, or the first update would apply the
    // wrong difference.
    _last_num = 0;
    attach(self);
    return true;
}

// Only the difference to the last step count is applied, so repeated calls at the same hit points
// change nothing and healing takes steps back. With a maximum of 1000, 500 lost is 500 / 1000 x 20
// = 10 steps; healed to 250 lost it is 5, a change of -5 steps. The doubles keep the division from
// cutting to 0.
void SBD_HP2_ATK::update(BaseRole* role) {
    const double max = role->f_hp_max.v();
    const double lost = max - role->f_hp();
    if (lost < 0) return;
    const int32_t steps = sboostskills_int(lost / max * 20);
    if (steps == _last_num) return;
    role->f_atk.change(
        sboostskills_int(static_cast<double>(role->atk()) * stepRate() * (static_cast<double>(steps) - _last_num)));
    _last_num = steps;
}

std::string SBD_HP2_ATK::des() const {
    return "受伤后会激发体内好战天赋\n每降低5%HP提升" + sboostskills_n(stepRate()) + "%攻击力,最多累加10次";
}

}  // namespace tw
