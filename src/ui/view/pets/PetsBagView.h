// The pet bag screen (15): the pets and the stones of the bag on two tabs,
// the card of the selected entry (and of the fighting pet to compare), and
// three action buttons whose labels and keys follow the selection. The
// work is PetOp's; the screen chooses what to offer and follows the bag
// through two bindings.
#pragma once

#include <memory>
#include <string>

#include "game/ui/petsBagUI.h"

namespace tw {

class Pet;
class PetEggTipView;
class VPetEgg;

class PetsBagView : public petsBagUI {
public:
    PetsBagView();
    std::string className() const override { return "PetsBagView"; }
    void initialize() override;
    void show(const rt::Value& param) override;
    void hide() override;

    // 0 the pets, 1 the stones.
    int _state = 0;
    rt::Value _ext_config;
    rt::Value _ext_config_aft_egg;
    rt::Value _ext_config_egg_idl;
    rt::Value _ext_config_egg;
    rt::Value _ext_poi_stone;
    std::shared_ptr<PetEggTipView> _egg_tip;

    void listRender(const rt::Value& cell, int index);
    void onChange(rt::Event* e);
    void onSelect(rt::Event& e) { onChange(&e); }
    void onClick(rt::Event& e);
    void onClickTag(rt::Event& e);
    void onTipClick(rt::Event* e);
    void onTip2Click(rt::Event& e) { onTipClick(&e); }
    void _eggTipClick(rt::Event& e);
    void _flushList(const rt::Value& ignored);
    void _flushListPet(const rt::Value& item);
    void _show2DPetsEgg(const rt::Value& data);

private:
    void _flushPetBtns(const std::shared_ptr<Pet>& pet);
    void _flush2DPetBtns(const std::shared_ptr<Pet>& pet);
    void _flushEggBtns(int32_t state, const std::shared_ptr<VPetEgg>& egg);
    void _flushActiveEggBtns(const std::shared_ptr<VPetEgg>& egg);
    void _checkEggTip();
    void showFightingPet();
};

}  // namespace tw
