/*
 * Heals a whole side or the attacker alone. The side-wide skills share one setup helper and walk
 * the own side past its dead members, restoring HP at once or leaving a buff behind. The drain
 * strikes run the common VSkillData attack first, then heal the attacker by a share of the HP the
 * target lost. The derived strike wraps the basic one, raising the attacker's attributes before it
 * and taking the same amounts off after it.
 */
#include "mod/skill/SCureSkills.h"

#include "mod/base/BaseRole.h"
#include "mod/base/VBuffData.h"
#include "mod/base/VFightReport.h"
#include "mod/conf/CCV.h"
#include "mod/conf/CSkill.h"
#include "mod/skill/base/SkillSetup.h"
#include "rt/core/Int32.h"
#include "rt/core/Number.h"

namespace tw {

namespace {
// A cure skill: the fight loop gives it before the roll when an ally is low.
void scureskills_cure(VSkillData& s, int32_t cost, int32_t tarNum) {
    s.triger_type = CSkill::TRIGER_TYPE_MAIN_CURE;
    s.triger_rate = 0;
    s.cost(cost);
    s.tar_num = tarNum;
    s.tar_type = -1;
}

std::string scureskills_n(double v) { return rt::numberToString(v); }
}  // namespace

// ---- 4 ---------------------------------------------------------------------

SCure::SCure() { scureskills_cure(*this, 20, 100); }

// Two straight lines with a step between them: level 10 gives 10 * 450 + 500 = 5000, level 11
// gives 11 * 200 + 3500 = 5700.
int32_t SCure::cure_val() const {
    const double l = lvl();
    return l <= 10 ? rt::toInt32(l * 450 + 500) : rt::toInt32(l * 200 + 3500);
}

bool SCure::apply(BaseRole* attacker, BaseRole*, const RoleList& own, const RoleList&, bool) {
    for (BaseRole* m : own) {
        if (m->f_die) continue;
        // The heal happens while the arguments are evaluated, so the report receives what cure
        // returned, not the amount asked for.
        VFightReport::cure(attacker, m, this, m->cure(cure_val()));
    }
    return true;
}

std::string SCure::des() const { return "己方全体成员恢复" + scureskills_n(cure_val()) + "HP"; }

// ---- 509 -------------------------------------------------------------------

SCure2::SCure2() { scureskills_cure(*this, 100, 1); }

bool SCure2::apply(BaseRole* attacker, BaseRole*, const RoleList& own, const RoleList&, bool) {
    for (BaseRole* m : own) {
        if (m->f_die) continue;
        // Going to double first keeps a large maximum from overflowing int32 in the product. At
        // level 10 the share is 5 + 10 / 2 = 10 percent, so a maximum of 8000 gives 800.
        const int32_t heal = rt::toInt32(static_cast<double>(m->f_hp_max.v()) *
                                         (CCV::INT_5 + static_cast<double>(lvl()) / CCV::INT_2) / CCV::INT_100);
        VFightReport::cure(attacker, m, this, m->cure(heal));
    }
    return true;
}

std::string SCure2::des() const { return "己方全体成员恢复" + scureskills_n(lvl() * 0.5 + 5) + "% HP"; }

// ---- 508 -------------------------------------------------------------------

SCureFromAttacked::SCureFromAttacked() { scureskills_cure(*this, 300, 5); }

bool SCureFromAttacked::apply(BaseRole*, BaseRole*, const RoleList& own, const RoleList&, bool) {
    for (BaseRole* m : own) {
        if (m->f_die) continue;
        // Nothing is healed or reported here; the buff carries the skill level and does its work
        // later.
        m->addBuff(VBuffData::getInst(CSkill::BTYPE_CURE_FROM_ATTACKED, lvl()));
    }
    return true;
}

std::string SCureFromAttacked::des() const {
    return "我方全体获得光的精灵, 恢复10000HP, 下次攻击之前防止被击杀1次, 或在下回合恢复本回合受到最大伤害的" +
           scureskills_n(lvl() * 5) + "%";
}

// ---- 66 --------------------------------------------------------------------

SAttackCure::SAttackCure() { setRolled(*this, 30, 20); }

double SAttackCure::atk() const { return static_cast<double>(CCV::INT_60 + CCV::INT_25) / CCV::INT_100; }

// A percentage, not a factor: level 5 gives 5 * 6 + 30 = 60.
int32_t SAttackCure::heal_rate() const {
    return rt::toInt32(static_cast<double>(lvl()) * CCV::INT_6 + CCV::INT_30);
}

bool SAttackCure::apply(BaseRole* attacker, BaseRole* target, const RoleList& own, const RoleList& enemies, bool) {
    // The HP must be read before the strike, since the drain is measured from the real drop and
    // not from a computed damage figure.
    const int32_t before = target->f_hp();
    // Passes true whatever the caller asked for, because the drain below depends on this call
    // changing the target's HP.
    VSkillData::apply(attacker, target, own, enemies, true);
    const int32_t after = target->f_hp();
    // With 1000 HP before, 400 after and a rate of 60, the heal is 600 / 100 * 60 = 360. An
    // unchanged target gives 0.
    const int32_t heal =
        rt::toInt32((static_cast<double>(before) - after) / CCV::INT_100 * heal_rate());
    VFightReport::cure(attacker, attacker, this, attacker->cure(heal));
    return true;
}

std::string SAttackCure::des() const {
    return "攻击附带吸血" + scureskills_n(heal_rate()) + "%,攻击伤害为" + scureskills_n(rt::toInt32(atk() * 100)) + "%";
}

// ---- 69 --------------------------------------------------------------------

SAttackCure2::SAttackCure2() { triger_rate = 40; }

int32_t SAttackCure2::add_atk_dex() const { return lvl() * 3; }

// The raise lasts for this one strike. Both gains stay 0 when the attacker is not low, so the
// lines that undo them can run in either case.
bool SAttackCure2::apply(BaseRole* attacker, BaseRole* target, const RoleList& own, const RoleList& enemies,
                         bool doApply) {
    int32_t gainAtk = 0;
    int32_t gainDex = 0;
    if (attacker->f_hp() < static_cast<double>(attacker->f_hp_max.v()) * CCV::INT_2 * CCV::NUM_03) {
        // Both gains are worked out before either is added, and kept in locals: after the raise,
        // atk() and dex() could no longer give the same amounts back. At level 10 the share is 30
        // percent, so an attack of 500 gains 150.
        gainAtk = rt::toInt32(static_cast<double>(attacker->atk()) / CCV::INT_100 * add_atk_dex());
        gainDex = rt::toInt32(static_cast<double>(attacker->dex()) / CCV::INT_100 * add_atk_dex());
        attacker->f_atk.change(gainAtk, 0);
        attacker->f_dex.change(gainDex, 0);
        _name = CSkill::getName(CSkill::TYPE_ATTACK_CURE_2);
    } else {
        _name = CSkill::getName(CSkill::TYPE_ATTACK_CURE);
    }
    // The drain inside this call may lift the attacker's HP, which is why the undo below goes by
    // the stored gains and does not test the HP again.
    const bool result = SAttackCure::apply(attacker, target, own, enemies, doApply);
    attacker->f_atk.change(rt::neg32(gainAtk), 0);
    attacker->f_dex.change(rt::neg32(gainDex), 0);
    // The chosen name is in place only while the strike runs.
    _name.clear();
    return result;
}

std::string SAttackCure2::des() const {
    const std::string a = scureskills_n(add_atk_dex());
    return "攻击附带吸血" + scureskills_n(heal_rate()) + "%\n如果当前生命低于50%,攻击当回合附带" + a + "%攻击、" + a +
           "%敏捷提升效果";
}

}  // namespace tw
