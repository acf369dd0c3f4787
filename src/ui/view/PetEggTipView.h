// STAND-IN for the stone card of the pet screens: shows a stone's name,
// level, kind and material slots on its layout, enough for the pet bag's
// stone tab. Replaced by the stone screens' card.
#pragma once

#include <memory>

#include "game/ui/pet2tipUI.h"

namespace tw {

class VPetEgg;

class PetEggTipView : public pet2tipUI {
public:
    std::string className() const override { return "PetEggTipView"; }
    // Shows a stone (null hides the card).
    void flush(const std::shared_ptr<VPetEgg>& egg);
};

}  // namespace tw
