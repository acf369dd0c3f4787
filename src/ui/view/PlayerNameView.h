// The rename pop-up: renames the player of the open slot with the same
// checks as a new character (the same-name check leaves the slot itself out).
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
