// Pop-up 18: the further functions of the player, eight buttons each
// leading to a screen (the diamond shop through its goods list). The shell
// bank, rider training and the job agency are locked until enough rebirths
// or levels, their buttons saying when they open.
#pragma once

#include "game/ui/OtherUI.h"

namespace tw {

class OtherView : public OtherUI {
public:
    static constexpr double PANEL_Y = 450;

    OtherView();
    std::string className() const override { return "OtherView"; }
    void initialize() override;
    void show(const rt::Value& param) override;
    void onClick(rt::Event& e);
};

}  // namespace tw
