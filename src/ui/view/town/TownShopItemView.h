// The manor shop (screen 37): the joined manor's goods with their prices
// against what the player holds and the purchases left today; a tap buys
// at once (the manor model checks, pays and says why not).
#pragma once

#include <memory>
#include <string>

#include "game/ui/TownShopItemUI.h"

namespace tw {

class ItemObject;
class Label;
class VTown;

class TownShopItemView : public TownShopItemUI {
public:
    std::string className() const override { return "TownShopItemView"; }
    void initialize() override;
    void show(const rt::Value& param) override;
    void listRender(const rt::Value& cell, int index);
    // A price held against asked: an item's count, or the manor's reputation.
    static void getPrice(Label& label, const ItemObject* priceType, int32_t price, int32_t reput);
    void onClickBuy(rt::Event& e);

    std::shared_ptr<VTown> _data;
};

}  // namespace tw
