/*
 * Deals lightning damage from skill level, mana and talents, and keeps the static field that the
 * two main skills set off as their last blow. The steady skill's apply2 stores the field's
 * percentage in the fighter's common skill record, and electric reads it back from there, so a
 * value of zero or less, or a fighter without a record, means no field. The thunder strike alters
 * both fighters' attributes for one attack and takes the changes back before returning. The fourth
 * skill stands outside this flow and only supplies an attribute figure.
 */
#include "mod/skill/PMagic.h"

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

namespace tw {

// ---- 闪电跳跃 -----------------------------------------------------------------

PMagic::a::a() {
    proSkillSetup(*this, CProfession::TYPE_MAGIC, CSkill::TRIGER_TYPE_MAIN, 40, 10);
    _name = "闪电跳跃";
}

bool PMagic::a::apply(BaseRole* user, BaseRole* target, const RoleList&, const RoleList& enemies, bool) {
    const double l = lvl();
    const int32_t t = proSkillCommon(user, &CSkillCommon::magic_jump_ext2);
    // Level 4 with a talent value of 20 gives 4 * 50 * 1.2 = 240 for each jump. The cast keeps the
    // talent's fraction, which an integer division by 100 would lose.
    const int32_t n = rt::toInt32(
        l * CCV::INT_50 * (CCV::INT_1 + proSkillCommon(user, &CSkillCommon::magic_jump_ext1) / static_cast<double>(CCV::INT_100)));
    if (t >= 1 && !target->f_die) {
        target->fHurtHp(t);
        VFightReport::sk(user, target, this, t, 1, 1);
    }
    // j is the place in the enemy list and h counts the living enemies struck in the current pass.
    size_t j = 0;
    int32_t h = 0;
    // Each step visits one list entry, and a dead entry uses up its step too. Level 4 has 6 steps:
    // three living enemies are struck twice each, but if one of them is dead from the start only 4
    // strikes land.
    for (int32_t k = lvl() + 2; k > 0; --k) {
        if (j >= enemies.size()) {
            // A whole pass without a living enemy ends the jumps. An empty list also stops here,
            // before enemies[j] could be read out of range.
            if (h == 0) break;
            j = 0;
            h = 0;
        }
        BaseRole* e = enemies[j];
        if (!e->f_die) {
            e->fHurtHp(n);
            VFightReport::sk(user, e, this, n, 1, 1);
            ++h;
        }
        ++j;
    }
    PMagic::b::electric(user, enemies);
    return true;
}

std::string PMagic::a::des() const {
    return skillLang("在敌人之间跳跃{0}次,每次造成{1}伤害\n触发静电场\n除了第一目标外其他目标不会打破昏睡",
                     {rt::Value(lvl() + 2), rt::Value(lvl() * 50)});
}

// ---- 静电场 -------------------------------------------------------------------

PMagic::b::b() {
    proSkillSetup(*this, CProfession::TYPE_MAGIC, CSkill::TRIGER_TYPE_STEADY, 100, 0);
    _name = "静电场";
}

bool PMagic::b::apply2(BaseRole* self, BaseRole*, const RoleList*, const RoleList*, const RoleList*) {
    // Levels 1, 2, 3 and 4 store 1, 2, 2 and 3 percent. Level 0 needs its own case, since the
    // formula alone would still give 1.
    if (self->skill_common) self->skill_common->electric_space.v(lvl() > 0 ? (lvl() >> 1) + 1 : 0);
    return true;
}

// Stays with its profession: not pooled.
void PMagic::b::shutdown(BaseRole* role) {
    if (role && role->skill_common) role->skill_common->electric_space.v(0);
}

// Static, because the calling skills hold no pointer to the steady skill; the owner's record is
// the only link between them.
void PMagic::b::electric(BaseRole* owner, const RoleList& enemies) {
    const int32_t v = proSkillCommon(owner, &CSkillCommon::electric_space);
    if (v <= 0) return;
    for (BaseRole* m : enemies) {
        if (m->f_die) continue;
        // A value of 3 against a maximum of 2000 hit points deals 60. The product is formed in
        // double, so a large maximum cannot overflow int32 before the division.
        const int32_t h = rt::toInt32(static_cast<double>(v) * m->f_hp_max.v() / CCV::INT_100);
        m->fHurtHp(h);
        VFightReport::sb(owner, m, nullptr, h, "静电场");
    }
}

std::string PMagic::b::des() const {
    return skillLang("对所有敌人造成：对方最大生命的{0}%伤害\n不会打破目标昏睡状态", {rt::Value((lvl() >> 1) + 1)});
}

// ---- 雷击 ---------------------------------------------------------------------

PMagic::c::c() {
    proSkillSetup(*this, CProfession::TYPE_MAGIC, CSkill::TRIGER_TYPE_MAIN, 40, 100);
    _name = "雷击";
    type = CSkill::TYPE_MAGIC_D;
}

// The three amounts are worked out before anything is changed and are kept until the end, because
// recomputing them from the altered attributes would not restore the old values.
bool PMagic::c::apply(BaseRole* user, BaseRole* target, const RoleList& own, const RoleList& enemies, bool) {
    const double l = lvl();
    const int32_t s = rt::mul32(lvl(), user->f_mp());
    const int32_t c = rt::toInt32(user->f_crit_rate.v() * CCV::INT_2 * CCV::NUM_03);
    // At level 5 the share is 10 + 15 = 25 percent, so a defence of 400 drops by 100 during the
    // strike.
    const int32_t p = rt::toInt32(target->f_def.v() * (CCV::INT_10 + CCV::INT_3 * l) / CCV::INT_100);
    target->f_def.change(-p, 0);
    user->f_atk.change(s, 0);
    user->f_crit_rate.change(-c, 0);
    // Both talent effects depend on the base attack reporting success; the static field below does
    // not.
    if (VSkillData::apply(user, target, own, enemies, true)) {
        const int32_t y = proSkillCommon(user, &CSkillCommon::magic_light_ext1);
        if (y >= 1) {
            // A target of rtype 4 takes the full talent share, others a tenth of it: with s = 2000
            // and y = 5 that is 100 against 10.
            const int32_t d = target->rtype == 4
                                  ? rt::toInt32(static_cast<double>(s) * y / CCV::INT_100)
                                  : rt::toInt32(s * (y / static_cast<double>(CCV::INT_10)) / CCV::INT_100);
            target->fHurtHp(d);
            VFightReport::sb(user, target, nullptr, d, "雷电操纵");
        }
        const int32_t z = proSkillCommon(user, &CSkillCommon::magic_light_ext2);
        if (z >= 1) {
            const int32_t m = rt::toInt32(static_cast<double>(z) * user->mp() / CCV::INT_100);
            user->cureMP(m);
            Log::addFightCureMp(user->nickname, user->nickname, name(), m);
        }
    }
    PMagic::b::electric(user, enemies);
    // No path returns between the changes above and these three lines; an early return added there
    // would leave the attributes altered.
    target->f_def.change(p, 0);
    user->f_atk.change(-s, 0);
    user->f_crit_rate.change(c, 0);
    return true;
}

std::string PMagic::c::des() const {
    return skillLang("攻击附带 (当前气力x技能等级 )的攻击力\n暴击率降低60%,穿透{0}%防御", {rt::Value(lvl() * 3 + 10)});
}

// ---- 气力充沛 -----------------------------------------------------------------

PMagic::d::d() {
    profession_type = CProfession::TYPE_MAGIC;
    _name = "气力充沛";
}

int32_t PMagic::d::attr_value() const { return rt::toInt32(static_cast<double>(lvl()) * CCV::INT_100); }

// ---- the profession -------------------------------------------------------------

PMagic::PMagic() {
    type = CProfession::TYPE_MAGIC;
    _skills = {std::make_shared<a>(), std::make_shared<b>(), std::make_shared<c>(), std::make_shared<d>()};
    setSkillType();
}

void PMagic::addProfessionChallenge() { makeChallenge("法师的试炼", 1003); }

}  // namespace tw
