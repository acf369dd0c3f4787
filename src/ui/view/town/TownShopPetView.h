// The manor's pet school (screen 38): the skills its trainings teach, the
// skills a pet must know first and the price; a pet picked from the idle
// ones starts learning (the manor model checks and asks the server's time).
// A running training is shown in the training pop-up on every opening.
#pragma once

#include <memory>
#include <string>

#include "game/ui/TownShopPetUI.h"

namespace tw {

class ItemObject;
class Label;
class VTown;

class TownShopPetView : public TownShopPetUI {
public:
    static constexpr const char* TEXT_BUSY = "已经有宠物在学习中";

    std::string className() const override { return "TownShopPetView"; }
    void initialize() override;
    void show(const rt::Value& param) override;
    void listRender(const rt::Value& cell, int index);
    static void getPrice(Label& label, const ItemObject* priceType, int32_t price, int32_t reput);
    void onTip(rt::Event& e);
    void onClickBuy(rt::Event& e);
    void flushUI();

    std::shared_ptr<VTown> _data;
};

}  // namespace tw
