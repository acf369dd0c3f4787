// What the map screens ask of the adventure world: which sea zone is shown,
// crossing to another zone (a zone boss to beat once per boss step, then a
// ferry fee in stone coins), and the short texts about a map's drops.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "mod/conf/CMap.h"
#include "rt/core/Reset.h"
#include "rt/core/SaveState.h"
#include "utl/ValueHelp.h"

namespace tw {

class BossFightDes;

class MapLogic {
public:
    static constexpr const char* ZONE_BOSS_NAME = "海主人";
    static constexpr int32_t DIA_ZONE_BOSS = 3;
    static constexpr int32_t DIA_FERRY = 4;
    static constexpr int32_t ZONE_BOSS_TEAM = 3;
    static constexpr const char* TEXT_FEE = "渡海小费";
    static constexpr const char* TEXT_LOW_LEVEL = " 玩家等级低于地图等级, 怪物实力加强";

    // The dialogue box: shows dialogue `id` and runs `next` when it closes.
    // Until the dialogue screen is wired in, the story is skipped and
    // `next` runs at once.
    static inline std::function<void(int32_t id, std::function<void()> next)> showDialogue;

    static MapLogic& getInst();

    int32_t map_zone() const { return _map_zone.v(); }
    // The zone record shown (null for a zone the table lacks).
    const CMap::MapZone* getMapZoneObj() const { return CMap::getMapZoneObj(map_zone()); }
    void changeZone(int32_t zone, std::function<void()> cb);
    void alertChangeZone(int32_t zone, std::function<void()> cb);
    void changeZoneX(int32_t zone);

    // The drop texts of a map record (nullopt: nothing to say).
    static std::optional<std::string> getDropItemDes(const CMap::MapObj* map);
    static std::optional<std::string> getDropEggDes(const CMap::MapObj* map);
    static std::optional<std::string> getDropPetDes(const CMap::MapObj* map);
    static std::optional<std::string> getDropExt(const CMap::MapObj* map);
    // Warns (toast) when the player's level is below the map's.
    static void tipCatchPetLv(const CMap::MapObj* map);

    // The zone-boss steps reached (cached from the save; 0: not read yet).
    int32_t boss_flag() const { return _boss_flag; }
    // What the boss mode is asked to fight for zone's boss: "海主人", the
    // boss team 3 at the zone's level and strength, the end callback.
    static std::shared_ptr<BossFightDes> zoneBossDesc(int32_t zone);
    // The zone-boss fight's end.
    void onZoneBoss(int32_t zone, bool win);

    static void resetAll();
    static inline rt::ResetHook resetHook_{rt::ResetPhase::Game, &resetAll};

    MapLogic();

private:
    void fightZoneBoss(int32_t zone);

    int32_t _boss_flag = 0;
    ValueHelp _map_zone{0};
    static inline rt::PerSave<std::shared_ptr<MapLogic>> _inst;
};

}  // namespace tw
