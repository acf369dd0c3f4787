// The character's worn equipment (a page of the character screen): the eight
// parts of the current set and the selector of the four sets A to D. A tap on
// a worn piece opens its detail (pop-up 17).
#pragma once

#include "game/ui/nv/RoleEquipUI.h"

namespace tw {

class Image;
class Label;

class RoleEquipView : public RoleEquipUI {
public:
    std::string className() const override { return "RoleEquipView"; }
    void initialize() override;
    // Hidden: its binding paused; shown: resumed (with the current sets).
    void setVisible(bool v) override;

    void flushEqps(const rt::Value& ignored = rt::Value());
    void onClick(rt::Event& e);
    void onClickGroup(rt::Event& e);
    void resetEquipGroup();

    // The composed parts of slot k (0 to 7).
    std::shared_ptr<Image> slot(int k) const;
    std::shared_ptr<Label> nameLabel(int k) const;
    std::shared_ptr<Label> skillLabel(int k) const;

    static constexpr int SET_A = 2;
    static constexpr int SET_B = 3;
    static constexpr int SET_C = 4;
    static constexpr int SET_D = 5;
    // Set D needs this bag capacity (it takes 20 places).
    static constexpr int D_MIN_CAPACITY = 81;
};

}  // namespace tw
