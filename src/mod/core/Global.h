// The registry of the game's long-lived singletons and the owner of the start
// sequence.
//
// STAND-IN until the global registry and its load sequence land: only what
// the shell needs now (the start time, the player and permanent-value slots,
// the static side for bindings, and a first start that builds this layer's
// tables and leaves an empty stage).
#pragma once

#include <cstdint>
#include <limits>
#include <memory>

#include "mod/core/GlobalGold.h"

namespace tw {

class CoreGold;
class EquipTotem;
class PetPosSkillEffect;
class Player;
class PlayerAgeAttrEftCenter;
class ServerData;
class SolidGlobal;
class DgStaticSide;
class DgPropertyHost;

class Global : public GlobalGold {
public:
    Global() = delete;

    // Device time in ms at which the runtime's millisecond timer read 0.
    static inline double start_time = std::numeric_limits<double>::quiet_NaN();
    static inline std::shared_ptr<Player> player;
    static inline std::shared_ptr<SolidGlobal> solid_global;
    // Fights won with this save.
    static inline int32_t fight_count = 0;
    // The pets' position skills.
    static inline std::shared_ptr<PetPosSkillEffect> pet_pos_skill_eft;
    // The rune slots.
    static inline std::shared_ptr<EquipTotem> equip_totem;
    // The player's age effects.
    static inline std::shared_ptr<PlayerAgeAttrEftCenter> player_age_attr_plug;
    // The double-fight counters.
    static inline std::shared_ptr<CoreGold> core_gold;
    // The server-held values.
    static inline std::shared_ptr<ServerData> server_data;

    // The source object of Global's watched static properties.
    static DgStaticSide& statics();

    // First start step, called once both asset files are loaded.
    static void initGlobal();
    // Builds the tables of this layer in their fixed order and sets start_time.
    static void preInitConfig();
    // The player's rebirth count (0 while no player is loaded).
    static int32_t playerAge();
    // The player record as a binding source (null while none is loaded).
    static DgPropertyHost* playerHost();
    // STAND-IN hooks until the player record lands: what the two above read.
    static inline DgPropertyHost* player_host_standin = nullptr;
    static inline int32_t player_age_standin = 0;
};

}  // namespace tw
