/*
 * Heals a team a little at a time between fights, and pools the experience of absorbed eggs by
 * kind until it is collected.
 */
#include "mod/advanture/plug/HealRolePlug.h"

#include "mod/base/BaseRole.h"
#include "mod/core/ExtGlobal.h"
#include "rt/core/Int32.h"

namespace tw {

int32_t HealRolePlug::checkHeal(const RoleList* team, bool healDead) {
    if (!team || _force_heal) return 0;
    int32_t total = 0;
    for (BaseRole* r : *team) {
        // Negative hit points are set to 0 first, so a revival with healDead starts from 0 and not
        // from a debt.
        if (r->f_hp() <= 0) {
            r->f_hp(0);
            if (!healDead) continue;
        }
        if (r->f_mp() < 0) r->f_mp(0);
        total = rt::add32(total, r->cure(ExtGlobal::map_mid_hp()));
        r->cureMP(ExtGlobal::map_mid_mp());
    }
    return total;
}

AutoEatEggPlug& AutoEatEggPlug::getInst() {
    static AutoEatEggPlug plug;
    return plug;
}

AutoEatEggPlug::Pool* AutoEatEggPlug::find(int32_t kind) {
    for (auto& [k, p] : _pools)
        if (k == kind) return &p;
    return nullptr;
}

bool AutoEatEggPlug::pushEgg(int32_t kind, int32_t quality, int32_t exp) {
    if (quality >= ExtGlobal::auto_eat_low_egg.v()) return false;
    // Each absorbed egg counts for at least 1.
    if (exp < 1) exp = 1;
    Pool* p = find(kind);
    if (!p) {
        _pools.push_back({kind, Pool{}});
        p = &_pools.back().second;
    }
    p->exp = rt::add32(p->exp, exp);
    p->flag = true;
    return true;
}

int32_t AutoEatEggPlug::getEggExp(int32_t kind) {
    Pool* p = find(kind);
    if (!p || !p->flag) return 0;
    int32_t e = p->exp;
    p->exp = 0;
    p->flag = false;
    // Collecting empties the pool: eggs of 5 and 3 return 9 once, then 0 until another egg is
    // absorbed.
    return e > 0 ? e + 1 : e;
}

void AutoEatEggPlug::reset() { _pools.clear(); }

}  // namespace tw
