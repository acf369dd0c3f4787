// STAND-IN for the goblin totem's contract effects: only the adventure bonus
// they hold, the hit added to the party on the poison land and the totem-03
// map. The contracts themselves join with the goblin totem.
#pragma once

#include "rt/core/SaveState.h"
#include "utl/ValueHelp.h"

namespace tw {

class MapTot03Effect {
public:
    MapTot03Effect() = delete;

    // Added to every fighter's base hit at the start of a fight there.
    static inline rt::PerSave<ValueHelp> adv_hit{0};
};

}  // namespace tw
