// The buff-applying skills: chaos, sleep and stone attacks, and the ring's
// start-of-fight state marker.
#include "mod/base/BaseRole.h"
#include "mod/conf/CCV.h"
#include "mod/conf/CSkill.h"
#include "mod/skill/SBuffChaos.h"
#include "mod/skill/SBuffSleep.h"
#include "mod/skill/SBuffState.h"
#include "mod/skill/SBuffStone.h"

namespace tw {

// The base constructor has already run, so this replaces only the target count it left.
SBuffChaos::SBuffChaos() { tar_num = 2; }
std::string SBuffChaos::buffDes() const { return "(目标几率攻击错误的目标)"; }

SBuffSleep::SBuffSleep() { tar_num = 3; }
// The cast keeps the division fractional; in integers, levels below 100 would add nothing. At
// level 20 the factor is 0.3 + 0.2 = 0.5.
double SBuffSleep::atk() const { return CCV::NUM_03 + static_cast<double>(lvl()) / CCV::INT_100; }
// Each test relies on the ones before it having failed: level 10 gives 3 rounds, level 11 gives 4.
// Above 30 no band matches and the result is 1.
int32_t SBuffSleep::round() const {
    const int32_t l = lvl();
    if (l <= 5) return 2;
    if (l <= 10) return 3;
    if (l <= 20) return 4;
    if (l <= 30) return 5;
    return 1;
}
bool SBuffSleep::check_skill_hit(BaseRole* attacker, BaseRole* target) {
    return rollLanding(attacker, target, target->f_anti_sleep.v());
}
std::string SBuffSleep::buffDes() const { return "(无法攻击, 闪避0, 被攻击会中断buff)"; }

SBuffStone::SBuffStone() { tar_num = 2; }
int32_t SBuffStone::round() const {
    const int32_t l = lvl();
    if (l <= 10) return 2;
    if (l <= 20) return 3;
    if (l <= 25) return 4;
    if (l <= 30) return 5;
    return 1;
}
std::string SBuffStone::buffDes() const { return "(目标 +33%防御, -20%暴击抵抗, -10%敏捷, 无法攻击且附带沉默效果)"; }

SBuffState::SBuffState() {
    triger_type = CSkill::TRIGER_TYPE_STEADY;
    cost(0);
    triger_rate = 100;
}
// The state switched on is the skill's own type, so the id this object carries decides which
// marker the wearer gets.
bool SBuffState::apply2(BaseRole* self, BaseRole*, const RoleList*, const RoleList*, const RoleList*) {
    self->checkAndSetBuffState(type);
    return true;
}
std::string SBuffState::des() const { return type == CSkill::RING_FIGHT1 ? "战士反弹伤害 +100" : "?"; }

}  // namespace tw
