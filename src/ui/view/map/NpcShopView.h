// Pop-up 33: the exchange shop of the material NPCs (杂货黑店). One row per
// offer of the open shop's stock: name, the two costs, the next unit's
// stone-coin price, the stock and a buy button; the redraw button asks
// before it charges; "商品说明" lists what the shop may offer. The stock is
// NpcShop's (kept in memory only, which the panel tells).
#pragma once

#include <string>

#include "game/ui/NpcShopUI.h"

namespace tw {

class NpcShopView : public NpcShopUI {
public:
    NpcShopView();
    std::string className() const override { return "NpcShopView"; }
    void initialize() override;
    void show(const rt::Value& param) override;
    void listRender(const rt::Value& cell, int index);
    void onClickBuy(rt::Event& e);
    void onClick(rt::Event& e);
    void onClickDes(rt::Event& e);

private:
    void flushList();
};

}  // namespace tw
