/*
 * Supplies what the map sub-modes share: the current map, the level offsets for its monsters, the
 * enemy draw and the payment after a win. startMap() has to come first, since it stores the map
 * and derives _add_lvl, which enemyUnit() then chooses against _add_lvl2. Sub-modes call the draw
 * from getEnermy() and the payments from endFight(). Without a map the draw gives no enemy.
 */
#include "mod/advanture/map/MapAdvBSubBase.h"

#include <algorithm>
#include <cmath>

#include "mod/advanture/map/MapMst.h"
#include "mod/base/VSkillData.h"
#include "mod/conf/CCV.h"
#include "mod/conf/CMst.h"
#include "mod/core/ExtGlobal.h"
#include "mod/core/Global.h"
#include "mod/role/Player.h"
#include "rt/core/Int32.h"
#include "rt/core/Random.h"

namespace tw {

MapAdvBSubBase::MapAdvBSubBase() = default;

Player* MapAdvBSubBase::_player() { return Global::player.get(); }
DropItemsPlug* MapAdvBSubBase::_drop_plug() { return DropItemsPlug::getInst(); }

// Does nothing on purpose of the interface: a map sub-mode becomes active through startMap(),
// which runs the base start itself.
void MapAdvBSubBase::start(const rt::Value&) {}

void MapAdvBSubBase::startMap(const CMap::MapObj* map) {
    BaseAdvanture::start(rt::Value());
    _map_obj = map;
    const int32_t age = _player() ? _player()->age() : 0;
    const int32_t lvl = map ? map->lvl() : 0;
    // Five levels for each full ten of age, at most half the map's level: age 37 gives 15, but a
    // map of level 20 cuts it to 10.
    int32_t h = rt::imul32(age / 10, 5);
    if (h > (lvl >> 1)) h = lvl >> 1;
    // Uses _add_lvl2 as it stands now; a later change to it does not reach _add_lvl until the next
    // call.
    _add_lvl.v(rt::add32(_add_lvl2.v(), h));
}

bool MapAdvBSubBase::endFight(bool, const AdvFightInfo&) { return true; }

bool MapAdvBSubBase::enable_auto_cure() { return _map_obj && _map_obj->auto_heal; }

std::shared_ptr<MapMst> MapAdvBSubBase::_getEnemyUnit(int32_t) { return enemyUnit(false); }
std::shared_ptr<MapMst> MapAdvBSubBase::_getEnemyUnitX(int32_t) { return enemyUnit(true); }

std::shared_ptr<MapMst> MapAdvBSubBase::enemyUnit(bool second) {
    if (!_map_obj) return nullptr;
    const int32_t L = _map_obj->lvl();
    const int32_t P = _player() ? _player()->lvl() : 0;
    const int32_t n = rt::toInt32(rt::random() * 100);
    // T is a chance in 1000 of a level 1 monster. On a level 100 map with no bonus it is 25 by the
    // first rules and 28 by the second, and it shrinks as the map's level rises.
    const int32_t T = second ? rt::toInt32(38 + ExtGlobal::ex_mst_lvl_1() - L / 10.0)
                             : rt::toInt32(30 + ExtGlobal::ex_mst_lvl_1() - L / 20.0);
    const int32_t N = rt::toInt32(rt::random() * (static_cast<double>(L) + 100 + ExtGlobal::map_special_rate_add()));
    const std::vector<int32_t>& list = _map_obj->mst;
    if (list.empty()) return nullptr;
    const int32_t* pair = nullptr;
    // The pairs are (upper bound, species) with rising bounds, and the first bound above n wins:
    // with 30 and 100, n = 29 takes the first species and n = 30 the second. If the last bound is
    // below 100, higher rolls leave the position empty.
    for (size_t k = 0; k + 1 < list.size(); k += 2) {
        if (list[k] > n) {
            pair = &list[k];
            break;
        }
    }
    if (!pair) return nullptr;
    const int32_t V = rt::toInt32(rt::random() * 1000);
    const int32_t s = pair[1];
    const bool lvl1Allowed = second ? true : P > L;
    if (V < T && CMst::getPetCfg(s) && lvl1Allowed) return MapMst::getNewInst(1, s, 0, 1.0, 0, false);
    // Two to seven levels above the map's.
    const int32_t level = rt::toInt32(L + (V % 6) + 2.0);
    // With no rate bonus, N can reach 131 only on maps above level 31. 131 gives special 3, while
    // 136 gives 0, an ordinary monster.
    const int32_t special = N >= 131 ? N % 8 : 0;
    int32_t add;
    if (second) {
        const int32_t pl = Global::player ? Global::player->lvl() : 0;
        add = pl < 100 ? _add_lvl.v() : _add_lvl2.v();
    } else {
        // The part that comes from age counts only while the player is below the map's level.
        add = P < L ? _add_lvl.v() : _add_lvl2.v();
    }
    std::shared_ptr<MapMst> m = MapMst::getNewInst(level, s, special, _map_obj->strength_scale(), add, false);
    // For a player at level 40, maps from level 51 up triple the hit points; level 1 monsters have
    // already been returned above.
    if (m && !second && L > P + 10) m->hp(rt::imul32(m->hp(), 3));
    return m;
}

void MapAdvBSubBase::addGold(double g) {
    // A reward that would pass the maximum fills the purse to the maximum
    // (the setter would otherwise drop the whole reward).
    double next = std::min(std::trunc(Global::gold() + g), CCV::MAX_GOLD);
    Global::gold(next);
}

void MapAdvBSubBase::_dropGold() {
    const int32_t L = _map_obj ? _map_obj->lvl() : 0;
    // From L to L + 99, before the percentage bonus: a bonus of 50 multiplies the coins by 1.5.
    const int32_t g = rt::toInt32(rt::random() * 100 + L);
    addGold(g * (1 + ExtGlobal::ex_mst_gold() / 100.0));
}

void MapAdvBSubBase::_dropNor() {
    if (!_map_obj) return;
    const int32_t L = _map_obj->lvl();
    // From 2L to 2L + 9, so a level 30 map pays 60 to 69 before the bonus.
    const int32_t g = rt::toInt32(rt::random() * 10 + L * 2.0);
    addGold(g * (1 + ExtGlobal::ex_mst_gold() / 100.0));
    DropMapRef ref = DropMapRef::of(*_map_obj);
    _drop_plug()->_dropMaterial(_map_obj->has_materials ? &_map_obj->materials : nullptr, &ref, 1);
}

void MapAdvBSubBase::_addSkillArr(BaseMst* mst, const std::vector<int32_t>* skills, int32_t lvl) {
    // A list of odd length is not made of whole pairs and is ignored altogether.
    if (!mst || !skills || skills->empty() || skills->size() % 2 != 0) return;
    for (size_t k = 0; k + 1 < skills->size(); k += 2) {
        const int32_t id = (*skills)[k];
        // A monster skill is found in the monster-skill registry first, then
        // the main one (as getMstSkill looks it up); one whose class this
        // build does not have is left out rather than stopping the adventure.
        VSkillData::ClassState state = VSkillData::classState(id, true);
        if (state == VSkillData::ClassState::Unknown) state = VSkillData::classState(id);
        if (state == VSkillData::ClassState::NotBuilt) continue;
        mst->addSkill(VSkillData::getMstSkill(id, rt::add32((*skills)[k + 1], lvl)));
    }
}

}  // namespace tw
