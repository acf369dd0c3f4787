/*
 * Pays out drops. A material list is reduced to one item by a weighted roll, and that item either
 * goes to the materials, with its count possibly multiplied by the zone's chances, or is turned
 * into a piece of equipment if it is a tag item. The two chance maps are kept per save, and
 * effects raise or lower them through the change methods.
 */
#include "mod/advanture/plug/DropItemsPlug.h"

#include "mod/base/ItemObject.h"
#include "mod/conf/CDrop.h"
#include "mod/conf/CItem.h"
#include "mod/core/Global.h"
#include "mod/items/EquipLogic.h"
#include "mod/items/Material.h"
#include "mod/player/Bag.h"
#include "mod/role/Player.h"
#include "rt/core/Int32.h"
#include "rt/core/Random.h"
#include "rt/core/SaveState.h"
#include "utl/DropRand.h"

namespace tw {

namespace {
// The open save's chances.
rt::PerSave<std::unique_ptr<DropItemsPlug>> dropItemsPlugInst;
}  // namespace

DropItemsPlug* DropItemsPlug::getInst() {
    auto& inst = dropItemsPlugInst.ref();
    if (!inst) inst = std::make_unique<DropItemsPlug>();
    return inst.get();
}

DropItemsPlug::DropItemsPlug() {
    // Both maps get the keys 0 to n inclusive; later calls change these holders and do not add new
    // ones.
    const int32_t n = CMap::zoneCount();
    for (int32_t z = n; z >= 0; --z) {
        _double_drop_map.emplace(z, FValueHelp(0));
        _trible_drop_map.emplace(z, FValueHelp(0));
    }
}

void DropItemsPlug::changeAllDrop(int32_t addRate, bool pDouble) {
    // No clamping is done, so an effect that ends can add the negative of its rate and restore the
    // earlier value exactly.
    for (auto& [z, h] : pDouble ? _double_drop_map : _trible_drop_map) h.v(rt::add32(h.v(), addRate));
}

void DropItemsPlug::changeLandDrop(int32_t zoneId, int32_t addRate, bool pDouble) {
    auto& m = pDouble ? _double_drop_map : _trible_drop_map;
    auto it = m.find(zoneId);
    if (it == m.end()) return;
    it->second.v(rt::add32(it->second.v(), addRate));
}

int32_t DropItemsPlug::doubleRate(int32_t zone) const {
    auto it = _double_drop_map.find(zone);
    return it == _double_drop_map.end() ? 0 : it->second.v();
}

int32_t DropItemsPlug::tripleRate(int32_t zone) const {
    auto it = _trible_drop_map.find(zone);
    return it == _trible_drop_map.end() ? 0 : it->second.v();
}

void DropItemsPlug::reset() {
    for (auto& [z, h] : _double_drop_map) h.v(0);
    for (auto& [z, h] : _trible_drop_map) h.v(0);
}

void DropItemsPlug::_dropMaterial(const CMap::MaterialList* materials, const DropMapRef* map, int32_t count) {
    if (!materials || materials->empty()) return;
    // A whole number from 0 to 9999 is rolled against the list's weights. If no entry matches, the
    // null default reaches _dropItems, which ignores it.
    const double r = rt::toInt32(rt::random() * 10000);
    const ItemObject* item = DropRand::getRand2Pairs<const ItemObject*>(
        r, std::span<const std::pair<double, const ItemObject*>>(*materials), nullptr);
    _dropItems(item, map, count);
}

void DropItemsPlug::_dropItems(const ItemObject* item, const DropMapRef* map, int32_t count) {
    if (!item || !map) return;
    const int32_t zone = map->zone;
    if (item->type_tag != 0) {
        _dropSpecial(item, map->lvl);
        return;
    }
    auto t = _trible_drop_map.find(zone);
    if (t != _trible_drop_map.end()) {
        // Doubling gets its own roll only after tripling fails, so the two never combine. With 100
        // for triple and 200 for double, 10 percent of drops triple and 18 percent (0.9 * 0.2)
        // double.
        if (rt::random() * 1000 < t->second.v()) {
            count = rt::mul32(count, 3);
        } else if (rt::random() * 1000 < doubleRate(zone)) {
            count = rt::mul32(count, 2);
        }
    }
    Material::addMaterial(item, count, true);
}

void DropItemsPlug::_dropSpecial(const ItemObject* item, int32_t lvl) {
    if (item->type_tag != CItem::TYPE_TAG_EQUIP) return;
    struct TotRow {
        const ItemObject* item;
        int32_t base;
        int32_t span;
        EquipLogic::SuitTable table;
    };
    // The piece's level is base plus a roll below span, cut to an integer: base 1 with span 3
    // gives 1 to 3, base 6 with span 3 gives 6 to 8.
    const TotRow tots[] = {
        {CItem::ITAG_EQUIP_TOT_0, 1, 2, CDrop::DROP_EQP_TOT_SUIT0},
        {CItem::ITAG_EQUIP_TOT_1, 1, 3, CDrop::DROP_EQP_TOT_SUIT1},
        {CItem::ITAG_EQUIP_TOT_2, 3, 3, CDrop::DROP_EQP_TOT_SUIT2},
        {CItem::ITAG_EQUIP_TOT_3, 5, 3, CDrop::DROP_EQP_TOT_SUIT2},
        {CItem::ITAG_EQUIP_TOT_4, 6, 3, CDrop::DROP_EQP_TOT_SUIT2},
    };
    const TotRow* tot = nullptr;
    for (const TotRow& r : tots)
        if (r.item == item) tot = &r;
    // An equipment tag that is neither the general one nor in the table yields nothing, even with
    // a full bag.
    if (item != CItem::ITAG_EQUIP && !tot) return;
    // A full bag loses the drop.
    if (!Bag::avail()) {
        Bag::lostToFullBag();
        return;
    }
    std::shared_ptr<Equip> e;
    if (!tot) {
        // The map level widens the colour roll: level 50 rolls 0 to 699.
        const int32_t color = DropRand::getRand(
            static_cast<double>(rt::toInt32((lvl + 650) * rt::random())), std::span<const int32_t>(CDrop::DROP_EQP_COLOR));
        // The piece's level grows by one every 40 map levels: level 100 gives 3.5, cut to 3.
        e = EquipLogic::creatEqp(rt::toInt32(lvl / 40.0 + 1), color, 6, 0);
        if (e && rt::random() * 100 < 15) EquipLogic::createSkill(e.get(), 1);
    } else {
        const int32_t level = rt::toInt32(tot->base + rt::random() * tot->span);
        e = EquipLogic::createTotEquip(level, Global::player ? Global::player->lucky() : 0, tot->table);
    }
    if (e) Bag::aquireEquip(e, true, false);
}

}  // namespace tw
