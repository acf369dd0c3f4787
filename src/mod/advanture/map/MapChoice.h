// The map choice: what the pop-up of one map says about it (its type, its
// drops, the pets that can be caught there) and entering it, which moves the
// adventure to that map. There is no level gate and no cost; below the map's
// level the player only gets the catch hint and a warning.
#pragma once

#include <optional>
#include <string>

#include "mod/conf/CMap.h"

namespace tw {

class MapChoice {
public:
    MapChoice() = delete;

    static constexpr const char* TEXT_NO_MAP = "bad";
    static constexpr const char* TEXT_UNKNOWN = "未知";
    static constexpr const char* HEAD_MATERIALS = "<b><font size='25' color='#ccffcc'>掉落材料:</font></b> ";
    static constexpr const char* HEAD_EGGS = "<b><font size='25' color='#ccffcc'>掉落图纸:</font></b> ";
    static constexpr const char* HEAD_PETS = "<b><font size='25' color='#ccffcc'>可抓宠物:</font></b> ";

    // The map's name, as plain text.
    static std::string title(const CMap::MapObj* map) { return map ? map->name : TEXT_NO_MAP; }
    // The text of the map's type.
    static std::string typeText(const CMap::MapObj* map);
    // The drop description (HTML; the names in it are escaped): materials
    // or "未知", then blueprints, catchable pets (or, on the catch maps
    // while the player is not above the map's level, the level from which
    // level-1 pets can be caught), then the special drops.
    static std::string dropText(const CMap::MapObj* map, int32_t playerLevel);
    static std::string dropText(const CMap::MapObj* map);
    // The same from the four drop texts of a map of type `type` and level
    // `mapLevel` (nullopt or "": nothing to say).
    struct Drops {
        std::optional<std::string> materials, eggs, pets, ext;
    };
    static std::string dropText(const Drops& drops, const std::string& type, int32_t mapLevel, int32_t playerLevel);

    // Enters the map: keeps it as the chosen map (a map without index is not
    // kept), warns below its level, and asks the adventure controller for
    // the map mode on it (applied at the next fight tick when a mode runs).
    // The battle screen is the caller's to show.
    static void enter(const CMap::MapObj* map);
};

}  // namespace tw
