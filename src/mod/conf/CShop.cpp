/*
 * Computes the bag upgrade prices and limits from the player's current levels and holds the stock
 * of the two NPC exchange shops. The price functions read PlayerSet at each call and need no
 * table. The stock is built once by classInit, which needs the item catalogue, and NPC_SHOP then
 * hands out pointers into it that last until classReset. Prices and counts are passed around as
 * addresses of value holders, so the holders made here sit in the same heap object as the shops.
 */
#include "mod/conf/CShop.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "mod/base/VShopItem.h"
#include "mod/conf/CCV.h"
#include "mod/conf/CCVC.h"
#include "mod/conf/CItem.h"
#include "mod/conf/ConfTableState.h"
#include "mod/conf/PlayerSet.h"
#include "rt/core/Int32.h"

namespace tw {

namespace {

struct CShopData {
    std::unordered_map<int32_t, CShop::NpcShop> npc;
    // The rune offers carry the rune's effect id in their count holder.
    ValueHelpConst rune1{268441600};
    ValueHelpConst rune2{268441602};
    // Refresh prices of shops 9001 and 9002. NpcShop stores only their address, so they must live
    // as long as the shop entries are used.
    ValueHelpConst fprice9001{20000};
    ValueHelpConst fprice9002{50000};
};

ConfTableState g_cshopState("CShop");
std::unique_ptr<CShopData> g_cshopData;

int32_t cshopBagPrice(int32_t lvl) {
    // The cast makes the whole expression double; in integer arithmetic the division would drop
    // the fraction of the growth factor.
    double p = static_cast<double>(CCV::INT_4) * CCV::INT_4 / CCV::INT_10;
    // The price stops growing at level 21 while the bag can grow up to level 30, so level 25 pays
    // the same as level 21. At level 0 the power is 1 and the price is the base of 10000.
    int32_t l = std::min(lvl, CShop::BAG_NUM_LVL_MAX_1.v());
    return rt::toInt32(CShop::_BAG_BASE_UP_PRICE.v() * std::pow(p, l));
}

int32_t cshopTokenPrice(int32_t z) {
    double q = CCV::NUM_07 * CCV::INT_2;
    // Exponential growth plus one token per level, cut to an integer: level 0 gives 1 + 0 = 1.
    // There is no cap here; the limit is checked separately by ZBAG_IS_MAX and ZPET_BAG_IS_MAX.
    return rt::toInt32(std::pow(q, z) + z);
}

// Argument order is the item received and its count, then two costs, each an item followed by its
// price.
std::pair<int32_t, std::shared_ptr<VShopItem>> cshopOffer(int32_t threshold, const ItemObject* item, const IValue* count,
                                                          const ItemObject* cost1, const IValue* price1,
                                                          const ItemObject* cost2, const IValue* price2) {
    return {threshold, std::make_shared<VShopItem>(item, count, cost1, price1, cost2, price2)};
}

}  // namespace

void CShop::classInit() {
    if (g_cshopState.built()) return;
    CItem::ITEMS();  // the stock holds the catalogue's items: it must be built
    // Built on the heap from the start, so the addresses of its holders taken below stay valid
    // when the pointer is moved into g_cshopData.
    auto d = std::make_unique<CShopData>();
    using I = CItem;
    using C = CCVC;
    NpcShop s1{&d->fprice9001, {}};
    // The first offer is the shop's default, and the thresholds rise down each list; a new offer
    // belongs at the place its threshold gives it.
    s1.items.push_back(cshopOffer(0, I::ITEM_PET_FORGE_2, &C::V1, I::ITEM_PET_FORGE_1, &C::V60, I::ITAG_SHELL, &C::V600));
    s1.items.push_back(cshopOffer(600, I::TICKET_1, &C::V2, I::ITEM_ADS_ENERGY, &C::V20, I::ITEM_PET_TRAIN2, &C::V10));
    s1.items.push_back(cshopOffer(3200, I::ITEM_WOOD3, &C::V10, I::ITEM_WOOD2, &C::V200, I::ITAG_SHELL, &C::V1));
    // Here and in several offers below, the item received is also the first cost: V10 of
    // ITEM_TALENT1 plus V15 of LAND1_GOLD come back as V20 of ITEM_TALENT1.
    s1.items.push_back(cshopOffer(4850, I::ITEM_TALENT1, &C::V20, I::ITEM_TALENT1, &C::V10, I::LAND1_GOLD, &C::V15));
    s1.items.push_back(cshopOffer(5350, I::ITEM_TALENT2, &C::V15, I::ITEM_TALENT2, &C::V8, I::LAND1_GOLD, &C::V25));
    s1.items.push_back(cshopOffer(5650, I::ITEM_MAT_SOUL_GROUND1, &C::V30, I::ITEM_MAT_SOUL_GROUND1, &C::V15, I::LAND1_GOLD, &C::V15));
    s1.items.push_back(cshopOffer(6100, I::ITEM_MAT_SOUL_GROUND2, &C::V20, I::ITEM_MAT_SOUL_GROUND2, &C::V10, I::LAND1_GOLD, &C::V20));
    s1.items.push_back(cshopOffer(6350, I::ITEM_MAT_SOUL_FIRE1, &C::V30, I::ITEM_MAT_SOUL_FIRE1, &C::V15, I::LAND1_GOLD, &C::V15));
    s1.items.push_back(cshopOffer(6800, I::ITEM_MAT_SOUL_FIRE2, &C::V20, I::ITEM_MAT_SOUL_FIRE2, &C::V10, I::LAND1_GOLD, &C::V30));
    s1.items.push_back(cshopOffer(7290, I::ITEM_STONE1, &C::V40, I::ITEM_STONE1, &C::V20, I::LAND1_GOLD, &C::V15));
    s1.items.push_back(cshopOffer(8600, I::ITEM_SOUL_DOWN, &C::V5, I::ITEM_MAT_SOUL_GROUND1, &C::V50, I::ITEM_STONE4, &C::V1));
    s1.items.push_back(cshopOffer(9300, I::ITEM_SOUL_UP, &C::V5, I::ITEM_MAT_SOUL_FIRE1, &C::V50, I::ITEM_STONE4, &C::V1));
    NpcShop s2{&d->fprice9002, {}};
    s2.items.push_back(cshopOffer(3000, I::SRS_STONE0, &C::V3000, I::ITEM_WBALL3, &C::V1, I::ITEM_ADS_ENERGY, &C::V10));
    s2.items.push_back(cshopOffer(5400, I::ITEM_PETTALENT_ATK1, &C::V10, I::ITEM_JOB_ADV3, &C::V50, I::ITEM_WBALL2, &C::V3));
    s2.items.push_back(cshopOffer(6000, I::ITEM_PETTALENT_ATK2, &C::V10, I::ITEM_JOB_ADV3, &C::V200, I::ITEM_WBALL3, &C::V1));
    s2.items.push_back(cshopOffer(6900, I::ITEM_PETTALENT_DEX1, &C::V10, I::ITEM_JOB_ADV4, &C::V50, I::ITEM_WBALL2, &C::V3));
    s2.items.push_back(cshopOffer(7800, I::ITEM_PETTALENT_DEX2, &C::V10, I::ITEM_JOB_ADV4, &C::V200, I::ITEM_WBALL3, &C::V1));
    s2.items.push_back(cshopOffer(8400, I::ITEM_PETTALENT_DEF1, &C::V9, I::ITEM_JOB_ADV2, &C::V50, I::ITEM_WBALL2, &C::V3));
    s2.items.push_back(cshopOffer(9200, I::ITEM_PETTALENT_DEF2, &C::V9, I::ITEM_JOB_ADV2, &C::V200, I::ITEM_WBALL3, &C::V1));
    // This offer and the next have the same item and costs and differ only in the rune, so the
    // count holder is what tells them apart.
    s2.items.push_back(cshopOffer(9900, I::ITAG_AGE_PIECE, &d->rune1, I::Poi_Town_2, &C::V3, I::ITEM_WBALL2, &C::V3));
    s2.items.push_back(cshopOffer(9950, I::ITAG_AGE_PIECE, &d->rune2, I::Poi_Town_2, &C::V3, I::ITEM_WBALL2, &C::V3));
    d->npc.emplace(9001, std::move(s1));
    d->npc.emplace(9002, std::move(s2));
    g_cshopData = std::move(d);
    g_cshopState.markBuilt();
}

void CShop::classReset() {
    g_cshopData.reset();
    g_cshopState.reset();
}

bool CShop::built() { return g_cshopState.built(); }

const CShop::NpcShop* CShop::NPC_SHOP(int32_t id) {
    g_cshopState.require();
    auto it = g_cshopData->npc.find(id);
    return it == g_cshopData->npc.end() ? nullptr : &it->second;
}

// Nothing is cached: the price follows the stored level as soon as that changes.
int32_t CShop::BAG_UP_PRICE() { return cshopBagPrice(PlayerSet::BAG_LVL()); }
int32_t CShop::PET_BAG_UP_PRICE() { return cshopBagPrice(PlayerSet::PET_BAG_LVL()); }
int32_t CShop::zbag_price() { return cshopTokenPrice(PlayerSet::BAG_ZLVL()); }
int32_t CShop::zpet_bag_price() { return cshopTokenPrice(PlayerSet::PET_BAG_ZLVL()); }
// Compares with the hard limit of 30, not with level 21, where only the price stops rising; at 29
// the bag is not yet full. The test is >=, so a stored level above the limit also counts as full.
bool CShop::BAG_IS_MAX() { return PlayerSet::BAG_LVL() >= BAG_NUM_LVL_MAX_2.v(); }
bool CShop::PET_BAG_IS_MAX() { return PlayerSet::PET_BAG_LVL() >= BAG_NUM_LVL_MAX_2.v(); }
bool CShop::ZBAG_IS_MAX() { return PlayerSet::BAG_ZLVL() >= BAG_NUM_LVL_MAX_Z3.v(); }
bool CShop::ZPET_BAG_IS_MAX() { return PlayerSet::PET_BAG_ZLVL() >= BAG_NUM_LVL_MAX_Z3.v(); }

}  // namespace tw
