#include "mod/advanture/map/MapTotem03Advanture.h"

#include "mod/advanture/map/MapLadderPets.h"
#include "mod/advanture/plug/HealRolePlug.h"
#include "mod/base/BaseRole.h"
#include "mod/core/ExtGlobal.h"
#include "mod/skill/CSkillCommon.h"
#include "rt/core/Int32.h"
#include "rt/core/Random.h"

namespace tw {

void MapTotem03Advanture::startMap(const CMap::MapObj* map) {
    if (map && map->ext) sub_type = map->ext->sub_type.value_or(std::string());
    _ext_def = map && map->ext ? map->ext->extdef : std::nullopt;
    // One record per sub-mode object: a later visit reuses it unchanged.
    if (!_adv_common) {
        _adv_common = CSkillCommon::getInst();
        const double def = _ext_def.value_or(0);
        _adv_common->reduce_atk.v(rt::toInt32(_adv_common->reduce_atk.v() + def * 100));
        _adv_common->reduce_crit.v(rt::toInt32(_adv_common->reduce_crit.v() + def * 50));
    }
    // The ladder always starts at floor 1 with "max" as its top floor.
    BossMapAdvanture::startMap(map);
}

std::shared_ptr<BaseRole> MapTotem03Advanture::getEnermy(int32_t i) {
    std::shared_ptr<BaseRole> m = BossMapAdvanture::getEnermy(i);
    if (m) m->skill_common = _adv_common;
    return m;
}

void MapTotem03Advanture::ready(const RoleList& team, const RoleList& enemies) { valleyHits(team, enemies); }

bool MapTotem03Advanture::endFight(bool win, const AdvFightInfo& info) {
    const bool r = BossMapAdvanture::endFight(win, info);
    if (win && _lvl.v() % 20 == 0) dropEgg(_lvl.v());
    return r;
}

bool MapTotem03Advanture::enable_auto_cure() { return cureOwedOrFirstFloor(); }

std::shared_ptr<VPetEgg> MapTotem03Advanture::dropEgg(int32_t floor) {
    if (!_map_obj || !_map_obj->ext) return nullptr;
    MapLadderPets::Service& pets = MapLadderPets::get();
    // Unlike the egg maps, the pet bag's room is not looked at: a full bag
    // loses the blueprint when it is added (an absorbed one still pools).
    const CMap::IdPairs& list = _map_obj->ext->eggid;
    // (w0, id0, w1, id1); a missing pair meets no condition.
    auto weight = [&list](size_t k) { return k < list.size() ? list[k].first : -1.0; };
    auto idOf = [&list](size_t k) { return k < list.size() ? list[k].second : 0; };
    const int32_t roll = rt::toInt32(rt::random() * 10000);
    int32_t id = 0;
    bool extraSkill = false;
    if (floor < 40) {
        if (roll < weight(0)) id = idOf(0);
    } else if (floor < 80) {
        if (roll < weight(0) * 0.5) {
            id = idOf(0);
            extraSkill = true;
        } else if (roll < weight(1)) {
            id = idOf(1);
        }
    } else if (roll < weight(1) * 0.5) {
        id = idOf(1);
        extraSkill = true;
    }
    const int32_t colour = pets.createEggColor(2, 5);
    const int32_t extra = rt::toInt32(rt::random() * 3);
    if (id <= 0) return nullptr;
    if (ExtGlobal::low_lucky.ref() && !(rt::random() < 0.35)) return nullptr;
    AutoEatEggPlug& eat = AutoEatEggPlug::getInst();
    if (eat.pushEgg(id, colour, extra)) return nullptr;
    std::shared_ptr<VPetEgg> egg = pets.createEgg(id, colour, 10, rt::add32(extra, eat.getEggExp(id)));
    if (extraSkill && egg) {
        pets.setGSkill(*egg, 1);
        pets.saveEgg(*egg);
    }
    return egg;
}

std::string MapTotem03Advanture::map_name() const {
    return _map_obj ? _map_obj->name + floorText() : std::string();
}

}  // namespace tw
