/*
 * Each skill works in two steps: apply2 sets the starting state, in some cases with a one-time
 * change to the owner's attributes, and puts the skill on a buff list; afterFight then runs per
 * attack. There, from is the attacker and to the one attacked, so the owner is from on the
 * outgoing hook and to on the incoming one. The damage comes in as hurt and the return value
 * replaces it; only SBD_FIRE_DAMAGE and SBD_HPBack return a different figure, while the others act
 * through side effects. State kept between attacks lives in the skill object.
 */
#include "mod/skill/SPassiveSkills.h"

#include "mod/base/BaseRole.h"
#include "mod/base/VBuffData.h"
#include "mod/base/VFightReport.h"
#include "mod/conf/CCV.h"
#include "mod/conf/CSkill.h"
#include "mod/log/Log.h"
#include "mod/skill/CSkillCommon.h"
#include "mod/skill/base/SkillText.h"
#include "rt/core/Int32.h"
#include "rt/core/Number.h"
#include "rt/core/Random.h"

namespace tw {

namespace {
std::string spassiveskills_n(double v) { return rt::numberToString(v); }

// "X触发【name】 对Y造成<font color="#dd0000">N</font>伤害".
std::string spassiveskills_redLine(const std::string& from, const std::string& skill, const std::string& to,
                                   int32_t damage) {
    return from + "触发【" + skill + "】 对" + to + "造成<font color=\"#dd0000\">" + spassiveskills_n(damage) +
           "</font>伤害";
}

// "X触发【name】对Y造成N伤害".
std::string spassiveskills_plainLine(const std::string& from, const std::string& skill, const std::string& to,
                                     int32_t damage) {
    return from + "触发【" + skill + "】对" + to + "造成" + spassiveskills_n(damage) + "伤害";
}
}  // namespace

SPassiveBuff::SPassiveBuff(int32_t cost, int32_t hookType) : _hook(hookType) {
    triger_type = CSkill::TRIGER_TYPE_STEADY;
    triger_rate = 100;
    this->cost(cost);
}

bool SPassiveBuff::attachOnce(BaseRole* self) {
    // The test uses type, so 311 and 312, which share apply2, are told apart by their ids.
    if (self->checkAndSetBuffState(type)) {
        Log::addFightAlert("同种光环特效不叠加");
    } else {
        attach(self);
    }
    return true;
}

// ---- 65 --------------------------------------------------------------------

SAttackMp::SAttackMp() : SPassiveBuff(0, CSkill::BUFF_TRIGER_FROM) {}

int32_t SAttackMp::mp_hurt() const { return lvl() * CCV::INT_15; }

bool SAttackMp::apply2(BaseRole* self, BaseRole*, const RoleList*, const RoleList*, const RoleList*) {
    self->f_atk.v(rt::toInt32(static_cast<double>(self->f_atk.v()) * CCV::INT_4 / CCV::INT_5));
    attach(self);
    return true;
}

int32_t SAttackMp::afterFight(BaseRole* from, BaseRole* to, const RoleList&, const RoleList&, int32_t hurt, int32_t) {
    // The burn is 18% of the mana the target has now plus 15 per level: with 1000 mana and level
    // 10 it is 180 + 150 = 330.
    const int32_t burn =
        rt::toInt32(static_cast<double>(to->f_mp()) * CCV::INT_18 / CCV::INT_100 + mp_hurt());
    to->fHurtMp(burn);
    bool silence;
    // The burn is dealt first so that this test sees what mana is left. An empty target not yet
    // silenced is silenced for certain; one already silenced goes to the random draw like the
    // rest.
    if (to->checkBuffType(CSkill::BTYPE_SILENCE) == 0 && to->f_mp() <= 0) {
        silence = true;
    } else {
        silence = rt::random() < 0.3001;
    }
    if (silence) to->addBuff(VBuffData::getInst(CSkill::BTYPE_SILENCE, 1, 1));
    VFightReport::sb(from, to, this, burn, "");
    return hurt;
}

std::string SAttackMp::getLogModul(const std::string& from, const std::string& to, int32_t damage) {
    if (damage <= 0) return from + "触发【" + name() + "】";
    return from + "触发【" + name() + "】,令【" + to + "】气力燃烧" + spassiveskills_n(damage);
}

std::string SAttackMp::des() const {
    return skillLang(
        "攻击额外消耗敌方{0}点+18%气力(可以同3段攻击叠加),30%几率附加沉默效果(如果目标气力为0必定沉默)\n开局降低攻击力18%",
        {rt::Value(mp_hurt())});
}

std::string SAttackMp::eft() const { return "," + spassiveskills_n(mp_hurt()) + "气力伤害"; }

// ---- 132 -------------------------------------------------------------------

SBD_FIRE_DAMAGE::SBD_FIRE_DAMAGE() : SPassiveBuff(0, CSkill::BUFF_TRIGER_FROM) {}

int32_t SBD_FIRE_DAMAGE::cure_val() const { return lvl() * 300; }

bool SBD_FIRE_DAMAGE::apply2(BaseRole* self, BaseRole*, const RoleList*, const RoleList*, const RoleList*) {
    attach(self);
    VFightReport::sb(self, self, this, 0, name());
    return true;
}

int32_t SBD_FIRE_DAMAGE::afterFight(BaseRole* from, BaseRole* to, const RoleList&, const RoleList&, int32_t hurt,
                                    int32_t) {
    // Only a lead in soul_3 counts. At level 2 a lead of 3 adds 3 * 600 = 1800 to the hit; a tie
    // or a deficit leaves it as it came.
    const int32_t d = from->soul_3() - to->soul_3();
    if (d >= 1) return rt::toInt32(static_cast<double>(hurt) + static_cast<double>(d) * cure_val());
    return hurt;
}

std::string SBD_FIRE_DAMAGE::getLogModul(const std::string& from, const std::string& to, int32_t damage) {
    return spassiveskills_plainLine(from, name(), to, damage);
}

std::string SBD_FIRE_DAMAGE::des() const {
    return "攻击时,对目标造成额外:（角色火属性-敌方火属性）x" + spassiveskills_n(cure_val()) + "点伤害";
}

// ---- 6 ---------------------------------------------------------------------

SBD_Black_Cure::SBD_Black_Cure() : SPassiveBuff(0, CSkill::BUFF_TRIGER_FROM) {}

double SBD_Black_Cure::cure_rate() const {
    // The cast keeps the half points: level 1 gives 13.5% and level 10 gives 18%.
    return (CCV::INT_13 + static_cast<double>(lvl()) / CCV::INT_2) / CCV::INT_100;
}

// The skill goes to the members of list a with rtype 2 and self is not used, which is why
// afterFight heals from, whoever struck, instead of a stored owner. A null list attaches nothing
// and still counts as success.
bool SBD_Black_Cure::apply2(BaseRole*, BaseRole*, const RoleList* a, const RoleList*, const RoleList*) {
    if (!a) return true;
    for (BaseRole* m : *a)
        if (m->rtype == 2) attach(m);
    return true;
}

int32_t SBD_Black_Cure::afterFight(BaseRole* from, BaseRole*, const RoleList&, const RoleList&, int32_t hurt,
                                   int32_t) {
    from->cure(rt::toInt32(static_cast<double>(hurt) * cure_rate()));
    return hurt;
}

std::string SBD_Black_Cure::getLogModul(const std::string& from, const std::string&, int32_t damage) {
    return from + "攻击恢复生命" + spassiveskills_n(damage);
}

std::string SBD_Black_Cure::des() const { return "全体宠物攻击附带(13%+技能等级*0.5%)吸血"; }

// ---- 311, 312 --------------------------------------------------------------

SBD_Poison_HpMax::SBD_Poison_HpMax() : SPassiveBuff(40, CSkill::BUFF_TRIGER_FROM) {}

int32_t SBD_Poison_HpMax::value() const { return lvl() * CCV::INT_250; }

bool SBD_Poison_HpMax::apply2(BaseRole* self, BaseRole*, const RoleList*, const RoleList*, const RoleList*) {
    return attachOnce(self);
}

int32_t SBD_Poison_HpMax::afterFight(BaseRole*, BaseRole* to, const RoleList&, const RoleList&, int32_t hurt,
                                     int32_t) {
    int32_t u = value();
    // A poisoned target takes three times the cut: at level 2 that is 1500 instead of 500.
    if (to->checkBuffType(CSkill::TYPE_POISON) > 0) u = rt::mul32(u, CCV::INT_3);
    to->f_hp_max.change(rt::neg32(u), 0);
    to->fHurtHp(CCV::INT_1);
    return hurt;
}

std::string SBD_Poison_HpMax::getLogModul(const std::string& from, const std::string&, int32_t) {
    return from + "触发【" + name() + "】";
}

std::string SBD_Poison_HpMax::des() const {
    return "被动效果,每次攻击降低目标" + spassiveskills_n(value()) +
           "生命上限(如果目标当前处于中毒状态,效果提高200%)\n开局消耗40气力";
}

// 312 keeps the cost, the hook and the attachOnce step of 311. Its figure per level is smaller,
// and its afterFight cuts f_dex and deals no hp damage.
int32_t SBD_Poison_Dex::value() const { return lvl() * CCV::INT_100; }

int32_t SBD_Poison_Dex::afterFight(BaseRole*, BaseRole* to, const RoleList&, const RoleList&, int32_t hurt, int32_t) {
    int32_t u = value();
    if (to->checkBuffType(CSkill::TYPE_POISON) > 0) u = rt::mul32(u, CCV::INT_3);
    to->f_dex.change(rt::neg32(u), 0);
    return hurt;
}

std::string SBD_Poison_Dex::des() const {
    return "攻击降低目标" + spassiveskills_n(value()) + "敏捷(如果目标当前处于中毒状态,效果提高200%)\n开局消耗40气力";
}

// ---- 511 -------------------------------------------------------------------

SBD_Passive_Sleep::SBD_Passive_Sleep() : SPassiveBuff(900, CSkill::BUFF_TRIGER_FROM) {}

bool SBD_Passive_Sleep::apply2(BaseRole* self, BaseRole*, const RoleList*, const RoleList*, const RoleList*) {
    // The count starts afresh here; hits of an earlier fight would otherwise shorten the warm-up.
    _wait_round.v(0);
    attach(self);
    return true;
}

int32_t SBD_Passive_Sleep::afterFight(BaseRole* from, BaseRole* to, const RoleList&, const RoleList&, int32_t hurt,
                                      int32_t) {
    const int32_t n = _wait_round.v() + 1;
    _wait_round.v(n);
    // Hits 1 to 4 only count. The counter is not set back here, so the fifth hit and each one
    // after it may roll.
    if (n < CCV::INT_5) return hurt;
    const double roll = rt::random() * 100;
    const int32_t base = from->f_def.v() > to->f_def.v() ? CCV::INT_30 : CCV::INT_20;
    const int32_t hit = from->skill_common ? from->skill_common->ex_eqp_skill_hit() : 0;
    // The threshold is the chance to fail, in percent. At level 10 with the higher defence it
    // starts at 100 - 40 - 30 = 30. If the target's two resistances together exceed the attacker's
    // hit by 30, half of that is added, and a roll below 45 does nothing.
    const double threshold =
        (100.0 - static_cast<double>(lvl()) * 4 - base) +
        (static_cast<double>(to->f_eqp_skill_miss.v()) + to->f_anti_sleep.v() - hit) * 0.5;
    if (roll < threshold) return hurt;
    // The duration is set before the buff is handed over. Without a buff from getInst the hit goes
    // through with no sleep.
    if (std::shared_ptr<VBuffDataBase> buff = VBuffData::getInst(CSkill::TYPE_SLEEP, lvl(), 1)) {
        buff->left_round(1);
        to->addBuff(buff);
    }
    return hurt;
}

std::string SBD_Passive_Sleep::getLogModul(const std::string& from, const std::string& to, int32_t damage) {
    return spassiveskills_redLine(from, name(), to, damage);
}

std::string SBD_Passive_Sleep::des() const {
    return "攻击时, 概率(基础20%, 每级+4%)额外附带昏睡精灵, 冷却时间5回合\n如果角色当前防御大于目标防御, "
           "则提高昏睡精灵命中率10%";
}

// ---- 101 -------------------------------------------------------------------

SBD_HPBack::SBD_HPBack() : SPassiveBuff(0, CSkill::BUFF_TRIGER_TO) {}

int32_t SBD_HPBack::back_rate() const { return rt::toInt32(static_cast<double>(lvl()) * 10 + 30); }

bool SBD_HPBack::apply2(BaseRole* self, BaseRole*, const RoleList*, const RoleList*, const RoleList*) {
    _trigered_ = 0;
    // The cast makes 6 / 10 a real 0.6; as an integer division it would be 0 and wipe out the
    // attack. An attack of 1000 becomes 600, and the next step turns a defence of 1000 into 1200.
    self->f_atk.v(rt::toInt32(static_cast<double>(self->f_atk.v()) *
                              (static_cast<double>(CCV::INT_6) / CCV::INT_10)));
    self->f_def.v(rt::toInt32(static_cast<double>(self->f_def.v()) *
                              (static_cast<double>(CCV::INT_6) / CCV::INT_5)));
    attach(self);
    return true;
}

// Without this reset, every attack after the first one of the fight would be halved.
void SBD_HPBack::update(BaseRole*) { _trigered_ = CCV::INT_0; }

int32_t SBD_HPBack::afterFight(BaseRole* from, BaseRole* to, const RoleList&, const RoleList&, int32_t hurt, int32_t) {
    // The first attack after a reset counts in full and later ones at half. Since hurt itself is
    // halved, the reflection shrinks with it.
    if (_trigered_ != 0) {
        hurt = rt::sar32(hurt, CCV::INT_1);
    } else {
        _trigered_ = 1;
    }
    // The reflection is based on the damage or on twice the owner's current hp, whichever is less.
    // At level 5 (80%), 1000 damage against 300 hp is capped at 600 and reflects 480. The doubling
    // is done in double, so it cannot overflow int32.
    const double twice = static_cast<double>(to->f_hp()) * CCV::INT_2;
    const double capped = twice > hurt ? hurt : twice;
    const int32_t reflect = rt::toInt32(capped * (static_cast<double>(back_rate()) / 100));
    from->fHurtHp(reflect);
    VFightReport::sb(to, from, this, reflect, "");
    // The cap does not apply here: the owner takes 80% of the damage, 800 of 1000, whatever was
    // reflected.
    return rt::toInt32(static_cast<double>(hurt) * (static_cast<double>(reduce()) / 100));
}

std::string SBD_HPBack::getLogModul(const std::string& from, const std::string& to, int32_t damage) {
    return spassiveskills_redLine(from, name(), to, damage);
}

std::string SBD_HPBack::des() const {
    return skillLang(
        "被攻击时,反弹{0}%(不超过自己当前生命200%)伤害给敌人, 自己受到伤害降低{1}%（反弹不降低）;\n回合内多次被攻击伤害降低50%"
        "\n开局降低40%攻击,提高20%防御",
        {rt::Value(back_rate()), rt::Value(100 - reduce())});
}

// ---- 34 --------------------------------------------------------------------

SBD_FightBack::SBD_FightBack() : SPassiveBuff(0, CSkill::BUFF_TRIGER_TO) {}

double SBD_FightBack::atk() const {
    return (static_cast<double>(CCV::INT_50) + CCV::INT_2 * lvl()) / CCV::INT_100;
}

bool SBD_FightBack::apply2(BaseRole* self, BaseRole*, const RoleList*, const RoleList*, const RoleList*) {
    attach(self);
    return true;
}

int32_t SBD_FightBack::afterFight(BaseRole* from, BaseRole* to, const RoleList& ateam, const RoleList& bteam,
                                  int32_t hurt, int32_t) {
    // Leaving here does not touch _untrigger, so the count of misses moves only when a counter
    // attack is made.
    if (rt::random() > 0.18) return hurt;
    const int32_t bonus =
        rt::toInt32(static_cast<double>(from->f_dex.v()) * _untrigger.v() / CCV::INT_4);
    from->f_dex.v(rt::add32(from->f_dex.v(), bonus));
    // Held for the counter attack: a hook under it may take the skill away.
    auto keep = shared_from_this();
    // Attacker and defender change places, and so do their teams: the owner strikes back with its
    // own side as the first list.
    const bool hit = apply(to, from, bteam, ateam, true);
    from->f_dex.v(rt::sub32(from->f_dex.v(), bonus));
    if (hit) {
        _untrigger.v(CCV::INT_0);
    } else {
        _untrigger.change(CCV::INT_1);
    }
    return hurt;
}

std::string SBD_FightBack::des() const {
    return skillLang(
        "被攻击时有20%几率立刻反击( 少量提高保底命中, 造成{0}%伤害 )\n如果反击未命中,将累计提高下次反击时的命中(敏捷) ",
        {rt::Value(lvl() * 2 + 50)});
}

// ---- 316 -------------------------------------------------------------------

SBD_ATKED_ATK::SBD_ATKED_ATK() : SPassiveBuff(40, CSkill::BUFF_TRIGER_TO) {}

int32_t SBD_ATKED_ATK::value() const { return lvl() * CCV::INT_10; }

bool SBD_ATKED_ATK::apply2(BaseRole* self, BaseRole*, const RoleList*, const RoleList*, const RoleList*) {
    return attachOnce(self);
}

int32_t SBD_ATKED_ATK::afterFight(BaseRole*, BaseRole* to, const RoleList&, const RoleList&, int32_t hurt, int32_t) {
    // The gain adds up with each attack: at level 5, ten attacks bring 500. What does not stack is
    // the skill itself, which attachOnce lets in one time.
    to->f_atk.change(value(), 0);
    return hurt;
}

std::string SBD_ATKED_ATK::des() const {
    return "每次被攻击提高" + spassiveskills_n(value()) + "攻击(唯一不可叠加)\n开局消耗40气力";
}

// ---- 133 -------------------------------------------------------------------

SBD_FIRE_SRROUND::SBD_FIRE_SRROUND() : SPassiveBuff(0, CSkill::BUFF_TRIGER_TO) {}

int32_t SBD_FIRE_SRROUND::btype() const { return CSkill::TYPE_B_FIRE_SRROUND; }
int32_t SBD_FIRE_SRROUND::cure_val() const { return lvl() * CCV::INT_1000; }
int32_t SBD_FIRE_SRROUND::add_atk() const { return lvl() * CCV::INT_250; }

bool SBD_FIRE_SRROUND::apply2(BaseRole* self, BaseRole*, const RoleList*, const RoleList*, const RoleList*) {
    attach(self);
    return true;
}

// bteam is the side of the one attacked, so the attack gain goes to the owner's own team.
int32_t SBD_FIRE_SRROUND::afterFight(BaseRole* from, BaseRole*, const RoleList&, const RoleList& bteam, int32_t hurt,
                                     int32_t) {
    from->fHurtHp(cure_val());
    // The cut works on the current defence, so each one is smaller than the last: 1000 becomes
    // 940, then about 883. The attack gain below is a fixed 250 per level each time.
    from->f_def.v(rt::toInt32(static_cast<double>(from->f_def.v()) * (CCV::INT_100 - CCV::INT_6) / CCV::INT_100));
    for (BaseRole* m : bteam) m->f_atk.v(rt::add32(m->f_atk.v(), add_atk()));
    return hurt;
}

std::string SBD_FIRE_SRROUND::getLogModul(const std::string& from, const std::string& to, int32_t damage) {
    return spassiveskills_plainLine(from, name(), to, damage);
}

std::string SBD_FIRE_SRROUND::des() const {
    return "被攻击时,火焰会对攻击者造成, " + spassiveskills_n(cure_val()) + " 伤害并-6%防御\n同时提高全体攻击" +
           spassiveskills_n(add_atk());
}

}  // namespace tw
