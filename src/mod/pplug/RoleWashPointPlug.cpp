/*
 * Redistributes the player's growth points through a working copy, `_growth`, that randGrwth()
 * shuffles and sureChange() writes back. init() has to fill the copy from the player first, since
 * an absent key reads as 0. The player's record holds hit points and the copy holds stamina
 * points, so hp is converted by 5 per point plus 60 on the way in and out.
 */
#include "mod/pplug/RoleWashPointPlug.h"

#include <algorithm>

#include "mod/base/BaseAttr.h"
#include "mod/conf/CShop.h"
#include "mod/core/Global.h"
#include "mod/log/Pop.h"
#include "mod/role/Player.h"
#include "rt/core/Int32.h"
#include "rt/core/Random.h"

namespace tw {

namespace {

rt::PerSave<std::shared_ptr<RoleWashPointPlug>> roleWashPointInst;

}  // namespace

RoleWashPointPlug& RoleWashPointPlug::inst() {
    auto& p = roleWashPointInst.ref();
    if (!p) p = std::make_shared<RoleWashPointPlug>();
    return *p;
}

int32_t RoleWashPointPlug::point(int32_t key) const {
    auto it = _growth.find(key);
    return it == _growth.end() ? 0 : it->second;
}

int32_t RoleWashPointPlug::budget() const {
    Player* p = Global::player.ref().get();
    const int32_t age = p ? p->age() : 0;
    // Only full blocks of 50 rebirths count: 120 rebirths give 38 + 2 * 3 = 44.
    return rt::toInt32(38.0 + rt::toInt32(age / 50.0) * static_cast<double>(get50AgeGrowthAdd()));
}

void RoleWashPointPlug::checkGrowthPointMax() {
    Player* p = Global::player.ref().get();
    if (!p || !p->growth()) return;
    BaseAttr& g = *p->growth();
    const int32_t B = budget();
    int32_t total = rt::toInt32(static_cast<double>(g.atk()) + g.def() + g.dex());
    if (total == B) return;
    // Overspent growth is not scaled down but cleared, and the whole budget goes to stamina.
    if (total > B) {
        g.atk(0);
        g.def(0);
        g.dex(0);
        total = 0;
    }
    // Stamina takes whatever the other three leave: a budget of 44 with 30 spent gives 14 * 5 + 60
    // = 130 hit points.
    g.hp(rt::toInt32((static_cast<double>(B) - total) * 5 + 60));
    p->recalculateGrowth();
    p->save();
}

void RoleWashPointPlug::init() {
    // The check runs first, so the copy is taken from a corrected record.
    checkGrowthPointMax();
    Player* p = Global::player.ref().get();
    if (!p || !p->growth()) return;
    const BaseAttr& g = *p->growth();
    _growth[KEY_ATK] = g.atk();
    _growth[KEY_DEF] = g.def();
    _growth[KEY_DEX] = g.dex();
    _growth[KEY_HP] = rt::toInt32((g.hp() - 60.0) / 5);
}

void RoleWashPointPlug::randGrwth(int32_t key) {
    if (point(key) < 2) {
        Pop::pop(TEXT_NO_MORE);
        return;
    }
    Player* p = Global::player.ref().get();
    const int32_t lvl = p ? p->lvl() : 0;
    // The price rises with every full ten levels, so level 87 pays 8 times the base price. The
    // point check comes before it, so a refused wash costs nothing.
    if (!Global::consumableGold(rt::mul32(CShop::ROLE_WASH_PRICE_GROWTH.v(), rt::toInt32(lvl / 10.0)))) return;
    randGroup(key, _growth);
}

void RoleWashPointPlug::randGroup(int32_t key, Group& group) {
    // The source stat is skipped inside getRand(). Each target draws from what the earlier ones
    // left, so one wash moves at most 6 points.
    for (int32_t to : {KEY_ATK, KEY_DEF, KEY_DEX, KEY_HP}) getRand(group, to, key);
}

void RoleWashPointPlug::getRand(Group& group, int32_t to, int32_t from) {
    if (to == from) return;
    if (group[from] < 2) return;
    // Gives 0, 1 or 2 with chances of 40, 40 and 20 percent.
    int32_t n = rt::toInt32(rt::random() * 2.5);
    if (n == 0) return;
    n = std::min(n, group[from]);
    group[to] = rt::add32(group[to], n);
    group[from] -= n;
}

void RoleWashPointPlug::sureChange() {
    Player* p = Global::player.ref().get();
    if (!p || !p->growth()) return;
    const int32_t B = budget();
    const double S = static_cast<double>(point(KEY_HP)) + point(KEY_ATK) + point(KEY_DEF) + point(KEY_DEX);
    if (S > B) {
        _growth[KEY_HP] = B;
        _growth[KEY_ATK] = 0;
        _growth[KEY_DEF] = 0;
        _growth[KEY_DEX] = 0;
    } else {
        // Unassigned points go to stamina, so the written total meets the budget: 41 of 44
        // assigned adds 3.
        _growth[KEY_HP] = rt::toInt32(point(KEY_HP) + (B - S));
    }
    BaseAttr& g = *p->growth();
    g.atk(point(KEY_ATK));
    g.def(point(KEY_DEF));
    g.dex(point(KEY_DEX));
    g.hp(rt::toInt32(point(KEY_HP) * 5.0 + 60));
    p->recalculateGrowth();
    p->save();
}

}  // namespace tw
