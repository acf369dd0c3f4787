// The card of one fighter on the battle screen. STAND-IN: built on its
// layout, without behaviour until the battle screen lands.
#pragma once

#include "game/ui/FightRoleUI.h"

namespace tw {

class FightRoleView : public FightRoleUI {
public:
    std::string className() const override { return "FightRoleView"; }
};

}  // namespace tw
