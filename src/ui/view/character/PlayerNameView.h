// The rename pop-up: renames the player of the open slot. It checks the
// typed text's characters and length only; another slot's name and the
// clock are not its business.
#pragma once

#include "game/ui/PetNameUI.h"

namespace tw {

class PlayerNameView : public PetNameUI {
public:
    std::string className() const override { return "PlayerNameView"; }
    void initialize() override;
    void show(const rt::Value& param) override;
    void onClick(rt::Event& e);

    // Where the panel shows on the stage.
    static constexpr double PANEL_Y = 260;
};

}  // namespace tw
