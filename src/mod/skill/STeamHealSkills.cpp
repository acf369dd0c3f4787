/*
 * Each skill works out one amount, offers it to every living member of its own side and files one
 * report with that amount. The log line is built from the reported number, so it shows the heal
 * offered and not what each member gained. SPassiveHpTeamLand5 also uses its own type as a mark on
 * the healed members, to tell a first heal from later ones.
 */
#include "mod/skill/STeamHealSkills.h"

#include "mod/base/BaseRole.h"
#include "mod/base/VFightReport.h"
#include "mod/conf/CCV.h"
#include "mod/conf/CSkill.h"
#include "mod/skill/base/SkillSetup.h"
#include "rt/core/Int32.h"
#include "rt/core/Number.h"

namespace tw {

namespace {
std::string steamhealskills_n(double v) { return rt::numberToString(v); }

// One sentence serves all three skills; only the word for who is healed differs.
std::string steamhealskills_line(const std::string& from, const std::string& skill, const char* whom, int32_t v) {
    return from + "触发【" + skill + "】为己方全体" + whom + "分别恢复" + steamhealskills_n(v) + "HP";
}

// A missing list heals nobody, and dead members are skipped, so this heal is not offered to them.
void steamhealskills_cureAll(const RoleList* a, int32_t v) {
    if (!a) return;
    for (BaseRole* m : *a)
        if (!m->f_die) m->cure(v);
}
}  // namespace

// ---- 102 -------------------------------------------------------------------

S_Passive_Hp_Team::S_Passive_Hp_Team() { setTriggered(*this, CSkill::TRIGER_TYPE_LAZY_FROM, 100, 2); }

int32_t S_Passive_Hp_Team::cure_val() const { return rt::toInt32(static_cast<double>(lvl()) * CCV::INT_500); }

bool S_Passive_Hp_Team::apply2(BaseRole* self, BaseRole*, const RoleList* a, const RoleList*, const RoleList*) {
    int32_t n = rt::toInt32(static_cast<double>(self->f_atk.v()) * CCV::INT_15 / CCV::INT_100);
    // A negative attack must not eat into the level bonus, so the attack share stops at 0. With
    // attack 2000 at level 3 the heal is 300 + 1500 = 1800.
    if (n < 0) n = 0;
    const int32_t v = rt::toInt32(static_cast<double>(n) + cure_val());
    steamhealskills_cureAll(a, v);
    VFightReport::sb(self, self, this, v, name());
    return true;
}

std::string S_Passive_Hp_Team::getLogModul(const std::string& from, const std::string&, int32_t damage) {
    return steamhealskills_line(from, name(), "成员", damage);
}

std::string S_Passive_Hp_Team::des() const {
    return "每回合进攻时为己方全体成员恢复当前攻击力15%+" + steamhealskills_n(cure_val()) +
           "的生命(如果中毒,恢复效果减半)";
}

// ---- 1015 ------------------------------------------------------------------

SPassiveHpTeamLand5::SPassiveHpTeamLand5() { setTriggered(*this, CSkill::TRIGER_TYPE_LAZY_FROM, 100, 20); }

bool SPassiveHpTeamLand5::apply2(BaseRole* self, BaseRole*, const RoleList* a, const RoleList* b, const RoleList*) {
    const int32_t n = rt::toInt32(static_cast<double>(self->f_atk.v()) * CCV::INT_15 / CCV::INT_100 +
                                  static_cast<double>(lvl()) * CCV::INT_500 * CCV::INT_4);
    int32_t s = n;
    // The factor is what remains of the critical rate: a rate of 50 falls to 40, or to 30 on the
    // sea map, where the heal is tripled as well.
    double factor = static_cast<double>(CCV::INT_8) / CCV::INT_10;
    if (self->checkBuffType(CSkill::MAP_BTAG_LANG05) >= 1) {
        s = rt::toInt32(static_cast<double>(n) * CCV::INT_3);
        factor = static_cast<double>(CCV::INT_6) / CCV::INT_10;
    }
    // Only the first heal of the side cuts: every member it heals is marked.
    if (self->checkBuffType(type) == CCV::INT_0 && b) {
        for (BaseRole* e : *b)
            if (!e->f_die) e->f_crit_rate.v(rt::toInt32(factor * e->f_crit_rate.v()));
    }
    // An amount below 1 ends the call with no mark, heal or report.
    if (s < 1) return false;
    if (a) {
        for (BaseRole* m : *a) {
            if (m->f_die) continue;
            // Dead members get neither the mark nor the heal.
            m->changeBuffState(type, CCV::INT_1);
            m->cure(s);
        }
    }
    VFightReport::sb(self, self, this, s, name());
    return true;
}

std::string SPassiveHpTeamLand5::getLogModul(const std::string& from, const std::string&, int32_t damage) {
    return steamhealskills_line(from, name(), "成员", damage);
}

std::string SPassiveHpTeamLand5::des() const {
    return "每回合进攻时为己方全体成员恢复当前攻击力15%+" + steamhealskills_n(static_cast<double>(lvl()) * 1000) +
           "的生命(在尼斯海域效果*300%, 中毒状态,效果减半)\n初次发动技能降低敌方全体20%暴击率(海域加倍, 可叠加)";
}

// ---- 10508 -----------------------------------------------------------------

S_Passive_PetHp_Player::S_Passive_PetHp_Player() { setTriggered(*this, CSkill::TRIGER_TYPE_LAZY_FROM, 100, 1); }

int32_t S_Passive_PetHp_Player::cure_val() const {
    switch (lvl()) {
        case 1: return CCV::INT_1000;
        case 2: return CCV::INT_1000 + CCV::INT_500;
        // Every level other than 1 and 2 lands here and gives 2500.
        default: return CCV::INT_500 + 2 * CCV::INT_1000;
    }
}

bool S_Passive_PetHp_Player::apply2(BaseRole* self, BaseRole*, const RoleList* a, const RoleList*, const RoleList*) {
    // The amount ignores the owner's attack and depends on the level alone.
    const int32_t v = cure_val();
    steamhealskills_cureAll(a, v);
    VFightReport::sb(self, self, this, v, name());
    return true;
}

std::string S_Passive_PetHp_Player::getLogModul(const std::string& from, const std::string&, int32_t damage) {
    return steamhealskills_line(from, name(), "宠物", damage);
}

std::string S_Passive_PetHp_Player::des() const {
    return "玩家每回合进攻时为全体宠物 +" + steamhealskills_n(cure_val()) + "的生命(如果中毒,恢复效果减半)";
}

}  // namespace tw
