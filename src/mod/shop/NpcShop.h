// The NPC exchange shops 9001 and 9002 of the material NPCs: a drawn stock
// of offers, each unit with its own stone-coin price that rises with the
// day's purchases at that shop, paid with two costs (materials or shell
// coins) on top; a paid redraw. The stock is kept in memory only: it
// survives closing the pop-up, not a restart (the pop-up says so).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "rt/core/SaveState.h"
#include "rt/core/Value.h"

namespace tw {

class VShopItem;

class VNpcShopItem : public rt::NativeObject {
public:
    explicit VNpcShopItem(std::shared_ptr<VShopItem> si) : si(std::move(si)) {}
    std::shared_ptr<VShopItem> si;
    std::vector<int32_t> item_prices;

    int32_t left_count() const { return static_cast<int32_t>(item_prices.size()); }
    int32_t gold() const { return item_prices.empty() ? 0 : item_prices.front(); }
    int32_t sortId() const;
    bool buy();
    std::string getShowName() const;
    std::string getItemDes() const;
};

class NpcShop {
public:
    static constexpr const char* TEXT_SOLD_OUT = "商品库存不足, 请刷新";
    static constexpr int32_t DRAWS = 15;

    // One per open save, made on first use; nothing of it is saved.
    static NpcShop& getInst();

    int32_t flush_price() const;
    int32_t shop_id() const { return _shop_id; }
    // Selects a shop and opens its pop-up (33) with the stock.
    void openShop(int32_t id);
    const std::vector<std::shared_ptr<VNpcShopItem>>& getRandList();
    // Text of the offers the open shop may draw.
    std::string desText() const;
    void showDes() const;
    bool randList(bool free);
    bool buy(const std::shared_ptr<VNpcShopItem>& item);

private:
    static inline rt::PerSave<std::shared_ptr<NpcShop>> _inst;
    std::map<int32_t, std::vector<std::shared_ptr<VNpcShopItem>>> _rand_list_s;
    std::vector<std::shared_ptr<VNpcShopItem>>* _rand_list = nullptr;
    int32_t _shop_id = 0;
};

}  // namespace tw
