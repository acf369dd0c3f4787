// The diamond shop (screen 24): the goods the game server prices in
// diamonds, in four categories (VIP, pets, materials, other), with the
// player's diamond balance. The parameter is the goods list RShopLogic
// received; a tapped row opens the detail dialog, which buys through
// RShopLogic. Diamonds are bought outside the game: the layout's "充值"
// button is not shown, so no button of the game spends real money.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "game/ui/RShopUI.h"

namespace tw {

class RShopDetailView;
class ServerData;

class RShopView : public RShopUI {
public:
    std::string className() const override { return "RShopView"; }
    void initialize() override;
    void show(const rt::Value& param) override;

    void _flushList(int32_t type);
    void onClick(rt::Event& e);
    void onChange(rt::Event& e);
    void flushGold(int32_t n);
    void listRender(const rt::Value& cell, int index);

    rt::Value _data = rt::Value::array({});
    int32_t _select_idx = 0;
    std::shared_ptr<RShopDetailView> _pop_view;

private:
    // The open save's server data the balance is bound to.
    std::weak_ptr<ServerData> _gold_src;
};

}  // namespace tw
