// Goods of the town shop: up to two prices, each in its own currency.
#pragma once

#include <cstdint>

namespace tw {

class ItemObject;

class ITownShop {
public:
    virtual ~ITownShop() = default;
    virtual int32_t id() const = 0;
    virtual int32_t dayMaxCount() const = 0;
    virtual int32_t price1() const = 0;
    // The currency of the price; a shared item reference owned by the item table.
    virtual const ItemObject* priceType1() const = 0;
    virtual int32_t price2() const = 0;
    virtual const ItemObject* priceType2() const = 0;
    virtual int32_t reqLvl() const = 0;
    virtual int32_t dayCount() const = 0;
    virtual bool daily() const = 0;
};

}  // namespace tw
