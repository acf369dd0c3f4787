// One good of the diamond shop: its name, the headline and the body
// RShopLogic describes it with (the body wrapped and, when longer than its
// place, scrolled), and the buy button with its price in diamonds. Buying
// closes the dialog at once; RShopLogic reports the outcome.
#pragma once

#include <string>

#include "game/ui/vvip/RShopDetailUI.h"
#include "ui/view/frame/ScreenNode.h"

namespace tw {

class RShopDetailView : public RShopDetailUI, public ScreenNode {
public:
    RShopDetailView() : ScreenNode(this) {}
    std::string className() const override { return "RShopDetailView"; }
    void initialize() override;

    void flush(const rt::Value& good);
    void onClickBuy(rt::Event& e);

    rt::Value _show_conf = rt::Value(nullptr);
};

}  // namespace tw
