// Pop-up 22: the blueprint picker. Lists the caller's blueprints, lets the
// player pick one or a given number, shows the card of the entry last
// tapped, and hands the choice to the caller's callback; with "kop" it stays
// open after a confirm and drops the blueprints the callback consumed.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/ui/PetSelectUI.h"

namespace tw {

class PetEggTipView;
class VPetEgg;

class PetEggSelectView : public PetSelectUI {
public:
    static constexpr const char* TEXT_EMPTY = "可选列表为空";
    static constexpr double PANEL_Y = 100;

    PetEggSelectView();
    std::string className() const override { return "PetEggSelectView"; }
    void initialize() override;
    // {cb, arr, cnt, kop}.
    void show(const rt::Value& param) override;
    void hide() override;

    std::shared_ptr<VPetEgg> selected_egg() const;
    void onChange(rt::Event& e);
    void onClick(rt::Event& e);
    void listRender(const rt::Value& cell, int index);

    const std::vector<std::shared_ptr<VPetEgg>>& picks() const { return _selected_arr; }
    const std::shared_ptr<PetEggTipView>& petTip() const { return _pet_tip; }

private:
    void close();

    int32_t _count = 1;
    bool _keep_open = false;
    rt::Value _cb;
    std::vector<std::shared_ptr<VPetEgg>> _selected_arr;
    std::shared_ptr<PetEggTipView> _pet_tip;
};

}  // namespace tw
