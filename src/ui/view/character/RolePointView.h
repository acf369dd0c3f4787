// The character screen's growth panel: the player's growth points of
// stamina, attack, defence and dexterity, each with a paid wash that moves
// some of its points to the other three.
#pragma once

#include "game/ui/nv/RolePointUI.h"

namespace tw {

class RolePointView : public RolePointUI {
public:
    std::string className() const override { return "RolePointView"; }
    void initialize() override;
    void setVisible(bool v) override;
    void flush();
    void onClick(rt::Event& e);
};

}  // namespace tw
