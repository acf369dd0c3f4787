/*
 * Runs the climb through the floors of boss and egg maps, with _lvl as the floor that strength,
 * drops, cures and titles are read from. startMap() sets floor 1 and the top floor, getEnermy()
 * builds the team for the current floor, and endFight() pays for the floor just won before it
 * climbs or starts over. That order matters, because the drops are chosen by the floor number. Egg
 * maps reuse the climb but bring their own drops and cure rule.
 */
#include "mod/advanture/map/BossMapAdvanture.h"

#include <cmath>

#include "dragon/binding/DgBindingUtils.h"
#include "dragon/binding/DgStaticSide.h"
#include "mod/advanture/Advanture.h"
#include "mod/advanture/map/MapLadderPets.h"
#include "mod/advanture/map/MapMst.h"
#include "mod/conf/CBossSkill.h"
#include "mod/conf/CCV.h"
#include "mod/core/ExtGlobal.h"
#include "mod/base/BaseRole.h"
#include "mod/log/Log.h"
#include "mod/mapTotem/MapTot03Effect.h"
#include "rt/core/Int32.h"
#include "rt/core/Random.h"
#include "rt/core/Str.h"
#include "utl/DropRand.h"

namespace tw {

// ---- boss caves ----------------------------------------------------------------

BossMapAdvanture::BossMapAdvanture() : _heal_plug(std::make_unique<HealRolePlug>()) {}

void BossMapAdvanture::startMap(const CMap::MapObj* map) {
    MapAdvBSubBase::startMap(map);
    _lvl.v(1);
    _heal_plug->reset();
    if (map && map->ext && map->ext->max)
        _max_lvl.v(rt::toInt32(static_cast<double>(rt::utf16Length(*map->ext->max)) * 10));
    else
        _max_lvl.v(10);
}

std::shared_ptr<BaseRole> BossMapAdvanture::getEnermy(int32_t i) {
    if (!_map_obj || i < 0) return nullptr;
    const std::vector<int32_t>& team = _map_obj->mst;
    // The list holds (species, skill set) pairs, so position 1 reads entries 2 and 3.
    const size_t at = static_cast<size_t>(i) * 2;
    // A position past the list reads as species 0: empty.
    const int32_t species = at < team.size() ? team[at] : 0;
    const int32_t skills = at + 1 < team.size() ? team[at + 1] : 0;
    if (species == 0) return nullptr;
    // Whole steps of five floors: floors 1 to 4 give 0, floors 5 to 9 give 1, floor 12 gives 2.
    // The step is the exponent of the strength factor and is also added to each skill's level.
    const int32_t step = _lvl.v() / 5;
    const double strength = _map_obj->strength_scale() * std::pow(1 + CCV::NUM_03, step);
    std::shared_ptr<MapMst> m =
        MapMst::getNewInst(_map_obj->lvl(), species, _map_obj->special_type, strength, _lvl.v(), true);
    if (!m) return nullptr;
    m->mp(1000);
    _addSkillArr(m.get(), CBossSkill::common_skill(skills), step);
    return m;
}

// Reports "cur_type" as changed although only the floor has moved. climbed(), lost() and
// winMaxLevel() do not send this themselves; a caller that wants it calls it after the floor is
// set.
void BossMapAdvanture::signalMode() { DgBindingUtils::propertyChanged(&Advanture::statics(), "cur_type"); }

void BossMapAdvanture::valleyHits(const RoleList& team, const RoleList& enemies) {
    const int32_t add = MapTot03Effect::adv_hit.ref().v();
    // The party's bonus is added to the present value, so a second call on the same roles would
    // raise it again; the enemies' value is simply overwritten.
    for (BaseRole* r : team) r->f_base_hit.v(rt::add32(r->f_base_hit.v(), add));
    for (BaseRole* e : enemies) e->f_base_hit.v(35);
}

void BossMapAdvanture::climbed() {
    _lvl.v(rt::add32(_lvl.v(), 1));
    Log::addLog("挑战成功,进入" + std::to_string(_lvl.v()) + "层", 0);
}

void BossMapAdvanture::lost() {
    Log::addLog("战斗挑战失败", 0);
    _lvl.v(1);
}

bool BossMapAdvanture::endFight(bool win, const AdvFightInfo&) {
    if (!win) {
        lost();
        return true;
    }
    // Taken before climbPaid() changes the floor.
    const int32_t f = _lvl.v();
    if (f % 5 == 0 && _map_obj && _map_obj->has_materials) {
        // Pair k of the material list belongs to floor 5k.
        const size_t k = static_cast<size_t>(f / 5);
        const CMap::MaterialList& list = _map_obj->materials;
        // Floor 15 gives k = 3 and so entry 2 of the list. Floors beyond the list drop nothing.
        if (k >= 1 && k <= list.size() && list[k - 1].second) {
            const double r = 10000 * rt::random();
            // The first value is the bar the roll has to pass, so a higher one means a rarer drop:
            // 9000 leaves about one chance in ten.
            if (list[k - 1].first < r) {
                DropMapRef ref = DropMapRef::of(*_map_obj);
                _drop_plug()->_dropItems(list[k - 1].second, &ref, 1);
            }
        }
    }
    return climbPaid();
}

bool BossMapAdvanture::climbPaid() {
    bool closed;
    if (_lvl.v() < _max_lvl.v()) {
        climbed();
        closed = false;
    } else {
        winMaxLevel();
        closed = true;
    }
    _dropGold();
    // Sent last, so that listeners read the new floor and the coins already paid.
    signalMode();
    return closed;
}

void BossMapAdvanture::winMaxLevel() {
    _lvl.v(1);
    Log::addLog("通关,从1层开始", 0);
}

bool BossMapAdvanture::waiting() {
    // Called for its effect on the team; the result is not used.
    _heal_plug->checkHeal(&getMyTeam(), false);
    return false;
}

bool BossMapAdvanture::enable_auto_cure() {
    // Floors 1, 6, 11 and so on cure without touching the owed heal, which stays for a later
    // floor. Elsewhere asking spends it, so a second call on the same floor returns false.
    if (_lvl.v() % 5 == 1) return true;
    if (!_heal_plug->force_heal()) return false;
    _heal_plug->force_heal(false);
    return true;
}

std::string BossMapAdvanture::floorText() const {
    return std::to_string(_lvl.v()) + " / " + std::to_string(_max_lvl.v()) + "层";
}

std::string BossMapAdvanture::map_name() const {
    if (!_map_obj) return std::string();
    const bool deepSea = _map_obj->type == CMap::TYPE_CAVE_05 || _map_obj->type == CMap::TYPE_EGG_05;
    return (deepSea ? "[深海] " : "[BOSS] ") + _map_obj->name + floorText();
}

// ---- egg maps ----------------------------------------------------------------

void MapEggAdvanture::startMap(const CMap::MapObj* map) {
    BossMapAdvanture::startMap(map);
    // Needs the map set by the base call above. The pointer borrows the map's own list, and an
    // empty list counts as none.
    _egg_array = _map_obj && _map_obj->ext && !_map_obj->ext->eggid.empty() ? &_map_obj->ext->eggid : nullptr;
}

bool MapEggAdvanture::endFight(bool win, const AdvFightInfo&) {
    if (!win || !_map_obj) {
        lost();
        return true;
    }
    const int32_t f = _lvl.v();
    const CMap::MaterialList* materials = _map_obj->has_materials ? &_map_obj->materials : nullptr;
    DropMapRef ref = DropMapRef::of(*_map_obj);
    // On a ladder of 20 floors, floors 10 and 20 draw here; floor 20 then goes on to the five-fold
    // chance and back to floor 1.
    if (f % 10 == 0) {
        _drop_plug()->_dropMaterial(materials, &ref, 1);
        dropEgg(f);
    }
    if (f < _max_lvl.v()) {
        climbed();
        signalMode();
        return false;
    }
    // Egg maps pay no stone coins; a cleared ladder may draw five-fold.
    if (f >= 10 && 100 * rt::random() < ExtGlobal::ex_drop_win_egg_map.ref().v())
        _drop_plug()->_dropMaterial(materials, &ref, 5);
    winMaxLevel();
    signalMode();
    return true;
}

bool BossMapAdvanture::cureOwedOrFirstFloor() {
    // Unlike the boss caves' rule, the owed heal is looked at first, so it is spent even on floor
    // 1.
    if (_heal_plug->force_heal()) {
        _heal_plug->force_heal(false);
        return true;
    }
    return _lvl.v() == 1;
}

bool MapEggAdvanture::enable_auto_cure() { return cureOwedOrFirstFloor(); }

std::shared_ptr<VPetEgg> MapEggAdvanture::dropEgg(int32_t floor) {
    MapLadderPets::Service& pets = MapLadderPets::get();
    // Without bag room the draw ends here, before any roll and before the auto-eat plug is asked.
    if (!pets.petsBagAval()) return nullptr;
    int32_t colour = 0;
    int32_t extra = 0;
    switch (floor) {
        case 10: colour = pets.createEggColor(0, 4); break;
        case 20: colour = pets.createEggColor(1, 5); break;
        case 30: colour = pets.createEggColor(3, 5); break;
        case 40:
            colour = pets.createEggColor(3, 5);
            // Gives 0 to 3.
            extra = rt::toInt32(rt::random() * 4);
            break;
        default: break;
    }
    // Floors outside the four cases keep colour 0 and end here too.
    if (colour < 2) return nullptr;
    // A map without a list gives no blueprint.
    if (!_egg_array) return nullptr;
    // A roll from 0 to 9999 picks from the pairs; 0 is the fallback for no match and yields no
    // blueprint.
    const int32_t id = DropRand::getRand2Pairs<int32_t>(rt::toInt32(rt::random() * 10000), *_egg_array, 0);
    if (id <= 0) return nullptr;
    // With low_lucky on, only about 35 % of the draws go on.
    if (ExtGlobal::low_lucky.ref() && !(rt::random() < 0.35)) return nullptr;
    AutoEatEggPlug& eat = AutoEatEggPlug::getInst();
    // When pushEgg() returns true the blueprint is not created in the bag. Otherwise the
    // experience from the plug is added to the extra of floor 40.
    if (eat.pushEgg(id, colour, extra)) return nullptr;
    return pets.createEgg(id, colour, 10, rt::add32(extra, eat.getEggExp(id)));
}

}  // namespace tw
