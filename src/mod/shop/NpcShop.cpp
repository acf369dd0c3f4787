/*
 * Sells a drawn stock of offers at the selected exchange shop. openShop selects the shop and
 * points _rand_list at its entry in _rand_list_s, so the other methods work on that one shop and
 * find no stock before a first successful openShop. getRandList hands out the stock and has
 * randList draw it when it is empty. NpcShop::buy checks that the entry is current and in stock,
 * lets the entry take the payment and deliver, then counts the purchase for the day, which raises
 * the prices of later draws.
 */
#include "mod/shop/NpcShop.h"

#include <algorithm>

#include "mod/advanture/map/MapLadderPets.h"
#include "mod/base/ItemObject.h"
#include "mod/base/VShopItem.h"
#include "mod/conf/CItem.h"
#include "mod/conf/CShop.h"
#include "mod/core/GameUi.h"
#include "mod/core/GlobalGold.h"
#include "mod/core/ViewIds.h"
#include "mod/daily/DailyLogic.h"
#include "mod/items/Material.h"
#include "mod/log/Pop.h"
#include "mod/mapnpc/MapNpcUi.h"
#include "rt/core/Int32.h"
#include "rt/core/Random.h"
#include "utl/ValueHelpConst.h"

namespace tw {

int32_t VNpcShopItem::sortId() const { return si && si->tar_item ? si->tar_item->v() : 0; }

std::string VNpcShopItem::getShowName() const { return si ? si->getShowName() : "?"; }

std::string VNpcShopItem::getItemDes() const { return si ? si->getItemDes() : "?"; }

// Expects a unit in stock: gold() reads 0 once item_prices is empty, so NpcShop::buy tests
// left_count first.
bool VNpcShopItem::buy() {
    if (!si) return false;
    // Both costs are tested before the coins are taken, so a missing material costs the player
    // nothing.
    if (!si->cost_item1 || !GlobalGold::preConsumableMaterial(si->cost_item1, si->price1())) return false;
    if (!si->cost_item2 || !GlobalGold::preConsumableMaterial(si->cost_item2, si->price2())) return false;
    if (!GlobalGold::consumableGold(gold())) return false;
    GlobalGold::consumableMaterial(si->cost_item1, si->price1());
    GlobalGold::consumableMaterial(si->cost_item2, si->price2());
    // The front price was the one just paid; the next unit's price moves up to take its place.
    if (!item_prices.empty()) item_prices.erase(item_prices.begin());
    if (si->tar_item == CItem::ITAG_AGE_PIECE) {
        // For this item the offer's count is passed on as stype instead of a quantity, and lv is
        // drawn from 1 to 3.
        rt::Value rec = rt::Value::object(
            {{"stype", rt::Value(si->count())}, {"lv", rt::Value(1 + rt::toInt32(rt::random() * 3))}});
        MapLadderPets::get().createStonePet(rt::Value::array({rec}), true, 0);
    } else {
        Material::addMaterial(si->tar_item, si->count(), false);
    }
    return true;
}

NpcShop& NpcShop::getInst() {
    auto& inst = _inst.ref();
    if (!inst) inst = std::make_shared<NpcShop>();
    return *inst;
}

int32_t NpcShop::flush_price() const {
    const CShop::NpcShop* shop = CShop::NPC_SHOP(_shop_id);
    return shop && shop->fprice ? shop->fprice->v() : 0;
}

void NpcShop::openShop(int32_t id) {
    if (!CShop::NPC_SHOP(id)) return;
    _shop_id = id;
    // Map elements keep their address when other shops are added, so this pointer stays valid.
    _rand_list = &_rand_list_s[id];
    getRandList();
    GameUi::openPop(PopIds::NPC_SHOP, rt::Value(id));
}

const std::vector<std::shared_ptr<VNpcShopItem>>& NpcShop::getRandList() {
    static const std::vector<std::shared_ptr<VNpcShopItem>> none;
    if (!_rand_list) return none;
    if (_rand_list->empty()) randList(false);
    return *_rand_list;
}

bool NpcShop::randList(bool free) {
    const CShop::NpcShop* shop = CShop::NPC_SHOP(_shop_id);
    if (!shop || !_rand_list || shop->items.empty()) return false;
    if (!free && !GlobalGold::consumableGold(flush_price())) return false;
    // Every three purchases of the day raise h by one, and with it both ends of the price range by
    // 500.
    const int32_t h = std::max(0, DailyLogic::checkTodayTimes(_shop_id) / 3);
    auto& list = *_rand_list;
    list.clear();
    for (int32_t n = 0; n < DRAWS; ++n) {
        const int32_t roll = rt::toInt32(rt::random() * 10000);
        std::shared_ptr<VShopItem> offer = shop->items.front().second;
        // The thresholds must ascend: the search runs from the end and takes the first one
        // strictly below the roll. With 0, 3000 and 7000, a roll of 3000 gives the first offer and
        // 3001 the second; a roll of 0 falls back to the front.
        for (size_t i = shop->items.size(); i-- > 0;) {
            if (shop->items[i].first < roll) {
                offer = shop->items[i].second;
                break;
            }
        }
        // A repeated offer adds a unit to its existing entry, so the list may be shorter than
        // DRAWS while the units still total DRAWS.
        auto it = std::find_if(list.begin(), list.end(), [&](const auto& v) { return v->si == offer; });
        std::shared_ptr<VNpcShopItem> item;
        if (it == list.end()) {
            item = std::make_shared<VNpcShopItem>(offer);
            list.push_back(item);
        } else {
            item = *it;
        }
        // After 7 purchases h is 2, which gives prices from 2000 to 11999.
        item->item_prices.push_back(rt::toInt32(500 * (h + 2 + rt::random() * 20)));
    }
    return true;
}

bool NpcShop::buy(const std::shared_ptr<VNpcShopItem>& item) {
    // Matches by pointer, so an entry the screen still holds from before a redraw is refused.
    if (!item || !_rand_list || std::find(_rand_list->begin(), _rand_list->end(), item) == _rand_list->end())
        return false;
    if (item->left_count() <= 0) {
        Pop::pop(TEXT_SOLD_OUT);
        return false;
    }
    if (!item->buy()) return false;
    DailyLogic::setTodayTimes(_shop_id, 1);
    return true;
}

std::string NpcShop::desText() const {
    const CShop::NpcShop* shop = CShop::NPC_SHOP(_shop_id);
    std::vector<std::string> names;
    if (shop) {
        // Offers that share a name are listed once.
        for (const auto& [threshold, offer] : shop->items) {
            const std::string n = offer ? offer->getShowName() : "?";
            if (std::find(names.begin(), names.end(), n) == names.end()) names.push_back(n);
        }
    }
    std::string text = "兑换物品可能是:\n ";
    for (size_t i = 0; i < names.size(); ++i) text += (i ? ",  " : "") + names[i];
    return text;
}

void NpcShop::showDes() const { MapNpcUi::showMsg(desText()); }

}  // namespace tw
