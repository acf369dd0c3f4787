// The NPC dispatcher of the map screen: a tapped element's name (or a
// quick-entry id) is looked up in a fixed list of NPC ids and the service it
// names is started: a pop-up, a screen, a dialogue before a shop, a manor
// offer, or an NPC object. One dispatcher lives with the map screen; seven
// of its NPC objects are kept from one tap to the next (their in-memory
// state: time stamps, counters, selections), others are made per tap or are
// their class's single instance.
//
// NPCs and services that are not built yet answer the toast TEXT_NOT_OPEN;
// whoever builds one fills its maker or service below.
#pragma once

#include "mod/core/GameUi.h"
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "iterface/IMapNpc.h"
#include "rt/core/Reset.h"

namespace tw {

class MapNpcCenter {
public:
    static constexpr const char* TEXT_NOT_OPEN = GameUi::TEXT_NOT_OPEN;
    static constexpr const char* TEXT_EGG_AGE = "该功能需要主角{0}转后开放";
    static constexpr int32_t EGG_AGE = 20;
    static constexpr int32_t DIALOGUE_MATERIAL = 101;
    static constexpr int32_t DIALOGUE_MATERIAL2 = 102;
    static constexpr int32_t SHOP_MATERIAL = 9001;
    static constexpr int32_t SHOP_MATERIAL2 = 9002;
    static constexpr int32_t PET_ADV_ID = 1001;

    // The NPC classes the dispatcher starts.
    enum class Npc {
        MapNpc,             // "npcExp1", kept
        PetRebirth,         // "boss_rebirth", kept
        PetTalent,          // ids with "PetTExp" / "PetTEft", kept
        Black,              // "black", kept
        WBallMan,           // "woodball", kept
        ProSealMan,         // "petc", kept
        ProfessionAdvance,  // "protalent", kept
        UpgradeNpc,         // "gshopup", new per tap
        ProFight2,          // "jobf21", new per tap
        NMan,               // "nnman", new per tap
        EqpSkill,           // "eskill1", the class's single instance
        XLandJump,          // "xland1", the class's single instance
        Totem03,            // "ageNpc1", the class's single instance
        Totem03Forge,       // "ageNpc2", the class's single instance
        Count
    };
    // Gives the object to start: a new one for the kept and per-tap NPCs,
    // the class's single instance (made when none) for the others; null
    // when it cannot be had.
    using Maker = std::function<std::shared_ptr<IMapNpc>()>;

    // What the dispatcher asks of the rest of the game. An empty maker
    // makes the built class (MapNpcNMan, MapNpcUpgradeNpc), or nothing for
    // a class not built yet; an empty service is not open yet.
    struct Services {
        std::array<Maker, static_cast<size_t>(Npc::Count)> makers;
        // The speech bubble (dialogue id, close callback).
        std::function<void(int32_t id, std::function<void()> onClose)> dialogue;
        // The NPC exchange shop of a shop id (empty: NpcShop's).
        std::function<void(int32_t shop)> openShop;
        // The egg tower's reset offer (none: the open save's reset helper).
        std::function<void()> resetEggTower;
        // A manor's join offer, and the joined manor's screen.
        std::function<void(int32_t town)> checkTown;
        std::function<void()> currentTown;
    };
    static inline Services services;
    static void resetStatics() { services = Services{}; }
    static inline rt::ResetHook resetHook_{rt::ResetPhase::Game, &resetStatics};

    MapNpcCenter() = default;

    // Runs the NPC named id; true when id is one the dispatcher handles
    // ("ptot3" opens its screen but answers false).
    bool checkNpc(const std::string& id);
    // Whether checkNpc(id) would reach what id names (its NPC class,
    // service, pop-up or screen is built; "petegg0" below twenty rebirths
    // answers with its own toast) rather than the toast TEXT_NOT_OPEN or
    // nothing. The quick entries charge their fee only then.
    static bool canStart(const std::string& id);

private:
    // Starts the object kept in field, made on first use.
    static void startKept(std::shared_ptr<IMapNpc>& field, Npc npc, const rt::Value& obj);
    // Starts a new object (or the single instance) of npc.
    static void startMade(Npc npc, const rt::Value& obj);
    static Maker maker(Npc npc);

    std::shared_ptr<IMapNpc> _npc_logic;
    std::shared_ptr<IMapNpc> _npc_pet_rebirth;
    std::shared_ptr<IMapNpc> _npc_pet_talent;
    std::shared_ptr<IMapNpc> _npc_black;
    std::shared_ptr<IMapNpc> _wball_npc;
    std::shared_ptr<IMapNpc> _petc_npc;
    std::shared_ptr<IMapNpc> _pro_npc;
};

}  // namespace tw
