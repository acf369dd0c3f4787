// The pet picker (pop-up 13): lists the candidates of the caller's
// parameter, lets the player pick one pet or a given number of pets, shows
// the card of the pet last tapped, and calls the caller back once.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/ui/PetSelectUI.h"

namespace tw {

class Pet;
class PetTipView;

class PetSelectView : public PetSelectUI {
public:
    PetSelectView();
    std::string className() const override { return "PetSelectView"; }
    void initialize() override;
    void show(const rt::Value& param) override;
    void hide() override;

    static constexpr const char* TEXT_TITLE = "选择宠物";
    static constexpr const char* TEXT_EMPTY = "可选列表为空";
    static constexpr double PANEL_Y = 100;

    std::shared_ptr<Pet> selected_pet() const;
    void onChange(rt::Event& e);
    void onClick(rt::Event& e);
    void flushTitle();
    void listRender(const rt::Value& cell, int index);

    // The picks, oldest first.
    const std::vector<std::shared_ptr<Pet>>& picks() const { return _selected_arr; }
    const std::shared_ptr<PetTipView>& petTip() const { return _pet_tip; }

private:
    void close();

    int32_t _count = 1;
    rt::Value _cb;
    std::optional<std::string> _t;
    std::vector<std::shared_ptr<Pet>> _selected_arr;
    std::shared_ptr<PetTipView> _pet_tip;
};

}  // namespace tw
