/*
 * Decides what a seal task asks for and takes matching goods from the player. newCreate rolls the
 * requirement and stores a raw demand that grows with the rebirth count; demand_max turns that raw
 * number into the real demand at each call, and des and updateCount both use the result.
 * updateCount raises the count in memory and leaves writing it to the caller.
 */
#include "mod/rebirth/VSealTask.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "db/GameDb.h"
#include "db/XGameDbTalent.h"
#include "mod/conf/CDrop.h"
#include "mod/conf/CItem.h"
#include "mod/conf/CMap.h"
#include "mod/conf/CMst.h"
#include "mod/conf/CProTalent.h"
#include "mod/conf/CSkill.h"
#include "mod/core/Global.h"
#include "mod/items/Equip.h"
#include "mod/items/Material.h"
#include "mod/player/Bag.h"
#include "mod/player/PetsBag.h"
#include "mod/role/Pet.h"
#include "mod/role/Player.h"
#include "rt/core/Int32.h"
#include "rt/core/Number.h"
#include "rt/core/Random.h"

namespace tw {

namespace {

// The voucher that stands for one piece of equipment of a skill level.
const ItemObject* sealTaskVoucher(int32_t lvl) {
    const ItemObject* vouchers[] = {CItem::ITEM_SKILL_EQP_2,  CItem::ITEM_SKILL_EQP_3, CItem::ITEM_SKILL_EQP_4,
                                    CItem::ITEM_SKILL_EQP_5,  CItem::ITEM_SKILL_EQP_6, CItem::ITEM_SKILL_EQP_7,
                                    CItem::ITEM_SKILL_EQP_8,  CItem::ITEM_SKILL_EQP_9, CItem::ITEM_SKILL_EQP_10,
                                    CItem::ITEM_SKILL_EQP_11, CItem::ITEM_SKILL_EQP_12};
    // The array starts at level 2, so level 2 reads index 0 and level 12 index 10; the check keeps
    // other levels out of it.
    if (lvl < 2 || lvl > 12) return nullptr;
    return vouchers[lvl - 2];
}

std::string sealTaskNum(int32_t v) { return rt::numberToString(v); }

}  // namespace

// ---- equipment -------------------------------------------------------------------

void VSealTaskEquip::newCreate(int32_t a) {
    // At 40 lv is 11; above that it climbs by one per hundred up to 17. The rolled level runs from
    // 2 to lv + 1, so at most 18.
    const int32_t lv = a > 40 ? std::min(rt::toInt32(a / 100.0 + 11), 17) : rt::toInt32(3 + a / 5.0);
    req2(rt::toInt32(lv * rt::random() + 2));
    req1(rt::toInt32(rt::random() * 4 + 1));
    demand_max(rt::add32(1, 2 * rt::toInt32(a / 5.0)));
    // The cached label belongs to the old requirement.
    _des_head.clear();
}

int32_t VSealTaskEquip::demand_max() const {
    int32_t C = 0;
    if (req1() >= 1 && req1() <= 4 && GameDb::talent && Global::player)
        C = GameDb::talent->getTalentLvl(CProTalent::SEAL_SKILL_1 - 1 + req1(), Global::player.ref()->id());
    // Talent level C takes C squared off: stored 41 with C = 3 leaves 22, which is 8 pieces at
    // level 12 and 4 at level 13.
    const double V = std::trunc(static_cast<double>(_demand.v()) - static_cast<double>(C) * C - 10);
    const int32_t r2 = req2();
    double result;
    if (r2 <= 10)
        result = V;
    else if (r2 == 11)
        result = V * (2.0 / 3);
    else if (r2 == 12)
        result = V * 0.4;
    else if (r2 == 13)
        result = V / 5;
    else if (r2 == 14)
        result = V / 8;
    else if (r2 == 15)
        result = V / 15;
    else if (r2 == 16)
        result = V / 20;
    else if (r2 == 17)
        result = V / 30;
    else if (r2 == 18)
        result = V / 40;
    else
        result = V / 60;
    const int32_t d = rt::toInt32(result);
    return d < 1 ? 1 : d;
}

std::string VSealTaskEquip::des() {
    if (_des_head.empty()) _des_head = "带【" + CSkill::getLabel(req1(), req2()) + "】的装备";
    return _des_head + "( " + sealTaskNum(count()) + " / " + sealTaskNum(demand_max()) + " )";
}

void VSealTaskEquip::updateCount(bool useMaterial, bool useVoucher) {
    // Pieces go first, then material, then vouchers, each stage covering just what the one before
    // left short.
    const int32_t d = demand_max();
    Bag::sort();
    // A copy: handing in changes the bag.
    std::vector<std::shared_ptr<Equip>> pieces = Bag::data.ref();
    for (const auto& e : pieces) {
        if (count() >= d) break;
        if (!e || e->eqplock() != 0 || e->skill() != req1() || e->skill_lvl() != req2() || e->sub_type() != 0) continue;
        if (Bag::removeEquip(e, true, true)) count(count() + 1);
    }
    const auto& split = CDrop::EQP_SKILL_SPLIT();
    if (useMaterial && count() < d && req2() <= 10 && req1() >= 0 && static_cast<size_t>(req1()) < split.size() &&
        split[static_cast<size_t>(req1())]) {
        const ItemObject* material = split[static_cast<size_t>(req1())];
        // A piece of level 6 costs 216 / 3 + 1 = 73 material; with 200 in hand u is at most 2, and
        // 146 are taken.
        const double price = std::trunc(std::pow(req2(), 3) / 3 + 1);
        const int32_t u =
            rt::toInt32(std::min(std::trunc(Material::getItemNum(material) / price), static_cast<double>(d - count())));
        if (u > 0) {
            Material::removeMaterial(material, rt::toInt32(u * price));
            count(count() + u);
        }
    }
    if (useVoucher && count() < d && req2() <= 12) {
        if (const ItemObject* voucher = sealTaskVoucher(req2()))
            count(rt::add32(count(), Material::checkForceConsum(voucher, d - count())));
    }
}

// ---- pets ----------------------------------------------------------------------------

void VSealTaskPet::newCreate(int32_t a) {
    const int32_t mapId = rt::toInt32(100 + rt::random() * 6);
    int32_t species = 3;
    const CMap::MapObj* map = CMap::getMapObj(mapId);
    const int32_t roll = rt::toInt32(rt::random() * 100);
    if (map && map->mst.size() >= 2) {
        const auto& list = map->mst;
        species = list[1];
        // The list holds pairs of upper bound and species: with {30, 7, 100, 9} a roll of 45 gives
        // 9. The first species stands in when no bound exceeds the roll or the entry is 0.
        for (size_t k = 0; k + 1 < list.size(); k += 2) {
            if (list[k] > roll) {
                if (list[k + 1] != 0) species = list[k + 1];
                break;
            }
        }
    }
    req1(species);
    // At 275 w is 9, so the level falls between 125 and 133; the cap of 15 keeps it at 140 or
    // below.
    int32_t w = rt::toInt32(std::log((a - 140) / 50.0) / std::log(1.7) * 5);
    w = std::min(rt::toInt32(w * rt::random()), 15);
    req2(w + 125);
    demand_max(rt::add32(1, 2 * rt::toInt32(a / 5.0)));
}

int32_t VSealTaskPet::demand_max() const {
    const double D = _demand.v();
    if (D / 2 * 5 < 190) return 1;
    // D / 2 * 5 roughly restores the rebirth count behind the stored demand: D = 111 gives 277.5,
    // hence 3 pets at level 125 and 2 at level 130.
    return rt::toInt32(1 + ((D / 2 * 5 - 140) / 50) / std::pow(1.7, req2() / 5.0 - 25));
}

std::string VSealTaskPet::des() {
    return "不低于Lv." + sealTaskNum(req2()) + "的【" + CMst::getName(req1()) + "】( " + sealTaskNum(count()) + " / " +
           sealTaskNum(demand_max()) + " )";
}

void VSealTaskPet::updateCount(bool, bool) {
    // Copied because removePet changes the bag while the loop runs.
    std::vector<std::shared_ptr<Pet>> pets = PetsBag::pets.ref();
    for (const auto& p : pets) {
        if (count() >= demand_max()) break;
        if (!p || p->color() != 0 || p->mid() != req1() || p->lvl() < req2() || static_cast<int32_t>(p->out) != 0)
            continue;
        if (PetsBag::removePet(p, true)) count(count() + 1);
    }
}

}  // namespace tw
