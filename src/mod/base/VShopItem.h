// One offer of an exchange shop: the item sold, how many per purchase, and
// up to two cost items with their prices. Counts are IValues so a table may
// pass a fixed constant or a holder the game changes.
#pragma once

#include <cstdint>
#include <string>

namespace tw {

class IValue;
class ItemObject;

class VShopItem {
public:
    VShopItem(const ItemObject* tar_item, const IValue* tar_count, const ItemObject* cost_item1,
              const IValue* price1, const ItemObject* cost_item2, const IValue* price2);
    virtual ~VShopItem() = default;

    const ItemObject* tar_item;
    const ItemObject* cost_item1;
    const ItemObject* cost_item2;

    virtual int32_t count() const;
    virtual int32_t price1() const;
    virtual int32_t price2() const;
    virtual std::string getShowName() const;
    virtual std::string getItemDes() const;

private:
    const IValue* _tar_count;
    const IValue* _price_item1;
    const IValue* _price_item2;
};

}  // namespace tw
