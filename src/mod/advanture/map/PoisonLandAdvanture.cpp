/*
 * Runs the fights of a cave ladder and pays its rewards. After a win endFight() tries a blueprint
 * on tenth floors and then lets climbPaid() settle the climb. winMaxLevel() adds the prize of a
 * cleared ladder: either an equipment piece or a stone pet, followed by a material draw. The draws
 * read their odds and limits from the map row's ext, and a missing field there ends that draw
 * without a reward.
 */
#include "mod/advanture/map/PoisonLandAdvanture.h"

#include "mod/advanture/map/MapLadderPets.h"
#include "mod/conf/CDrop.h"
#include "mod/core/ExtGlobal.h"
#include "mod/items/Equip.h"
#include "mod/items/EquipLogic.h"
#include "mod/player/Bag.h"
#include "rt/core/Int32.h"
#include "rt/core/Random.h"
#include "utl/DropRand.h"

namespace tw {

void PoisonLandAdvanture::ready(const RoleList& team, const RoleList& enemies) { valleyHits(team, enemies); }

bool PoisonLandAdvanture::endFight(bool win, const AdvFightInfo&) {
    if (!win) {
        lost();
        return true;
    }
    // No material draw on tenth floors here.
    if (_lvl.v() % 10 == 0) dropEgg(_lvl.v());
    return climbPaid();
}

void PoisonLandAdvanture::winMaxLevel() {
    BossMapAdvanture::winMaxLevel();
    // The base class's clear handling has already run by now, so a map without ext loses only the
    // extra prizes below.
    if (!_map_obj || !_map_obj->ext) return;
    if (rt::random() < 0.6)
        dropPoiEquip();
    else
        dropPoiStone();
    const CMap::MaterialList* materials = _map_obj->has_materials ? &_map_obj->materials : nullptr;
    DropMapRef ref = DropMapRef::of(*_map_obj);
    // The setting works as a percentage: at 20, one clear in five draws with a count of 5 and the
    // others with 1.
    const int32_t count = 100 * rt::random() < ExtGlobal::ex_drop_win_egg_map.ref().v() ? 5 : 1;
    _drop_plug()->_dropMaterial(materials, &ref, count);
}

std::shared_ptr<VPetEgg> PoisonLandAdvanture::dropEgg(int32_t floor) {
    if (!_map_obj || !_map_obj->ext || _map_obj->ext->eggid.empty()) return nullptr;
    const CMap::MapExt& ext = *_map_obj->ext;
    std::shared_ptr<VPetEgg> egg = MapEggAdvanture::dropEgg(floor);
    // The skill roll is made whether or not a blueprint came.
    int32_t b = 0;
    if (ext.eslv) {
        // With eslv 3 the roll gives 0, 1 or 2. Up to floor 20 it is halved downwards, leaving 0
        // or 1.
        b = rt::toInt32(rt::random() * *ext.eslv);
        if (floor <= 20) b = rt::sar32(b, 1);
    }
    if (!egg) return nullptr;
    MapLadderPets::Service& pets = MapLadderPets::get();
    // The player's poison age effect adds experience.
    const int32_t t = ExtGlobal::getLowData("poi268441596", 0);
    const int32_t exp0 = pets.eggExp(*egg);
    // The remainder of t by 4 sets the chance of the larger bonus. With t = 6 it is 2 in 4: the
    // blueprint gains 3 (1.5 + 2, cut), otherwise 2 (1.5 + 1, cut). With t = 4 the remainder is 0
    // and t is not above 4, so nothing is added.
    if (t > 0) {
        if (rt::mod32(t, 4) > 4 * rt::random())
            pets.setEggExp(*egg, rt::toInt32(exp0 + t / 4.0 + 2));
        else if (t > 4)
            pets.setEggExp(*egg, rt::toInt32(exp0 + t / 4.0 + 1));
    }
    if (b > 0) pets.setGSkill(*egg, b);
    // The blueprint's row was written when it was made: added experience
    // is saved as well, not only an extra-skill level.
    if (b > 0 || pets.eggExp(*egg) != exp0) pets.saveEgg(*egg);
    return egg;
}

void PoisonLandAdvanture::dropPoiEquip() {
    if (!_map_obj || !_map_obj->ext || !_map_obj->ext->eglv) return;
    // Room is tested before the piece is made, so a full bag costs no roll.
    if (!Bag::avail()) {
        Bag::lostToFullBag();
        return;
    }
    std::shared_ptr<Equip> e = EquipLogic::createPoiEquip(*_map_obj->ext->eglv, _map_obj->ext->esuits);
    if (e) Bag::aquireEquip(e, true, false);
}

void PoisonLandAdvanture::dropPoiStone() {
    if (!_map_obj || !_map_obj->ext || !_map_obj->ext->po) return;
    const CMap::MapExt& ext = *_map_obj->ext;
    const auto& pages = CDrop::POI_PAGE_MAP();
    auto page = pages.find(std::to_string(*ext.po));
    if (page == pages.end()) return;
    const CDrop::IdPairs& list = page->second;
    const int32_t first = DropRand::getRand2Pairs<int32_t>(rt::toInt32(rt::random() * 10000), list, 0);
    if (first <= 0) return;
    // With pl 2 the level lies from 1 to just under 6; without pl it stays under 4. It is kept as
    // a fraction.
    const double lv = ext.pl ? rt::random() * (3 + *ext.pl) + 1 : rt::random() * 3 + 1;
    rt::ValueArray records;
    records.push_back(rt::Value::object({{"stype", rt::Value(first)}, {"lv", rt::Value(lv)}}));
    MapLadderPets::Service& pets = MapLadderPets::get();
    // One time in four a second stone is drawn from the same list. If it repeats the first or
    // comes up empty, the code falls through to the one-stone pet below. The second stone's level
    // ignores pl and lies from 1 to just under 5.
    if (4 * rt::random() < 1) {
        const int32_t second = DropRand::getRand2Pairs<int32_t>(rt::toInt32(rt::random() * 10000), list, 0);
        if (second != first && second > 0) {
            records.push_back(
                rt::Value::object({{"stype", rt::Value(second)}, {"lv", rt::Value(rt::random() * 4 + 1)}}));
            pets.createStonePet(rt::Value::array(std::move(records)), false, 4);
            return;
        }
    }
    pets.createStonePet(rt::Value::array(std::move(records)), false, 3);
}

std::string PoisonLandAdvanture::map_name() const {
    return _map_obj ? _map_obj->name + floorText() : std::string();
}

}  // namespace tw
