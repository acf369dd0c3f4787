// What the suit skills (SBD_Passive_POi, SR_Poi_Dmg) read of the player's
// worn equipment: the pieces of the active set by part, and which of them
// belong to the suit whose effect is the skill. The equipment module hands
// in the worn set through WornEquipment::source (ArmsCtl installs its active
// set when a save's sets are made); without a source nothing is worn.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

namespace tw {

class BaseRole;

struct WornPiece {
    int32_t sub_type = 0;  // the suit
    int32_t atk = 0;
    int32_t def = 0;
    int32_t dex = 0;
};

// Parts 0 to 7 of the active set; an empty entry has nothing worn.
using WornSet = std::array<std::optional<WornPiece>, 8>;

struct SuitSums {
    int32_t count = 0;
    double atk = 0;
    double def = 0;
    double dex = 0;
};

// The suit is the one of the first worn piece whose suit effect names
// skillId; the sums cover every worn piece of that suit.
SuitSums surveySuit(const WornSet& worn, int32_t skillId);

class WornEquipment {
public:
    using Source = std::function<WornSet()>;
    // Set by the equipment module; an empty source means nothing is worn.
    static void source(Source s);
    static WornSet current();
};

// True for the player's own fighter (Global::player).
bool isThePlayer(const BaseRole* role);

}  // namespace tw
