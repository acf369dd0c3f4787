// The convenience store (screen 7): on the first tab the lucky draw, quick
// fight and, once the store was upgraded at the map NPC, the scratch card;
// on the second the bag upgrades for stone coins and the storage
// extensions for the bag-expansion item. The goods are GoldShop's; the
// screen shows prices and the player's stone coins, checks the bags before
// a draw and the upgrade limits before asking.
#pragma once

#include <cstdint>
#include <string>

#include "game/ui/GoldShopUI.h"
#include "mod/shop/GoldShop.h"

namespace tw {

class GoldShopView : public GoldShopUI {
public:
    static constexpr const char* TEXT_BAG_FULL = "背包容量不足";
    static constexpr const char* ASK_BAG = "确认升级背包";
    static constexpr const char* ASK_PET_BAG = "确认升级宠物背包";
    static constexpr const char* ASK_STORAGE = "升级空间需要消耗 [背包扩充符]x{0}";

    std::string className() const override { return "GoldShopView"; }
    void initialize() override;
    void show(const rt::Value& param) override;

    void gset(int32_t gold);
    void onClickGroup(rt::Event& e);
    void flushBagPrice();
    void flushDoubleFightBtn();
    void onClick(rt::Event& e);
    // Held buttons: the lucky draw and the scratch card, every 2 frames.
    void click10w();
    void click150w();
    void _buyEqpBag();
    void _buyPetBag();

    // "(" L "次)" or "(" L "+" E "次)" for the local and extra quick-fight uses.
    static std::string quickUses(int32_t local, int32_t extra);

    GoldShop _logic;

    // Frames between two draws while a buy button is held.
    static constexpr int HOLD_FRAMES = 2;
};

}  // namespace tw
