// Screen 43, the goblin forge's blessings ("地精灵融合"): the fusable skills
// with their extra blessing, the paid refresh and the forge's level. Picking
// an entry opens the fusion screen (42) with that blessing; opened for a pet
// (its menu), an entry whose skill the pet lacks is refused.
#pragma once

#include <memory>
#include <string>

#include "game/ui/LandStoneNpcShopUI.h"

namespace tw {

class Pet;

class MapTotem03NPCView : public LandStoneNpcShopUI {
public:
    std::string className() const override { return "MapTotem03NPCView"; }
    void initialize() override;
    void show(const rt::Value& param) override;
    void onClick(rt::Event& e);
    void listRender(const rt::Value& cell, int index);
    void onChange(rt::Event& e);
    void flushList();

private:
    std::shared_ptr<Pet> _main_pet;
};

}  // namespace tw
