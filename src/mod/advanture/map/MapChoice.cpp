/*
 * Builds the texts of the map pop-up and carries out the choice of a map. The dropText overloads
 * feed each other: the player's level is filled in, then the four drop strings are fetched from
 * MapLogic, then the markup is joined from plain values alone.
 */
#include "mod/advanture/map/MapChoice.h"

#include "db/CDbExt.h"
#include "db/GameDb.h"
#include "db/GameDbSysInt.h"
#include "mod/advanture/Advanture.h"
#include "mod/advanture/map/MapLogic.h"
#include "mod/core/Global.h"
#include "mod/role/Player.h"
#include "rt/core/Number.h"
#include "rt/core/Str.h"

namespace tw {

std::string MapChoice::typeText(const CMap::MapObj* map) { return map ? CMap::getTypeDes(map->type) : ""; }

std::string MapChoice::dropText(const Drops& d, const std::string& type, int32_t mapLevel, int32_t playerLevel) {
    // The names come from the tables: they enter the markup as text.
    auto some = [](const std::optional<std::string>& s) { return s && !s->empty(); };
    // The materials line is always present; the later parts are left out when null or empty, and
    // each brings its own leading line break.
    std::string text = some(d.materials) ? HEAD_MATERIALS + rt::escapeMarkup(*d.materials) : TEXT_UNKNOWN;
    if (some(d.eggs)) text += "\n" + std::string(HEAD_EGGS) + rt::escapeMarkup(*d.eggs);
    if (some(d.pets)) {
        bool catchMap = type == CMap::TYPE_NOR || type == CMap::TYPE_TIGER || type == CMap::TYPE_MID;
        // With a map level of 30, a player at 30 reads the hint naming level 31, and a player at
        // 31 gets the pet list.
        if (catchMap && !(playerLevel > mapLevel))
            text += "\n角色" + rt::numberToString(static_cast<double>(mapLevel) + 1) + "级后可能抓到1级宠物";
        else
            text += "\n" + std::string(HEAD_PETS) + rt::escapeMarkup(*d.pets);
    }
    if (some(d.ext)) text += "\n" + rt::escapeMarkup(*d.ext);
    return text;
}

std::string MapChoice::dropText(const CMap::MapObj* map, int32_t playerLevel) {
    if (!map) return "";
    Drops d{MapLogic::getDropItemDes(map), MapLogic::getDropEggDes(map), MapLogic::getDropPetDes(map),
            MapLogic::getDropExt(map)};
    return dropText(d, map->type, map->lvl(), playerLevel);
}

std::string MapChoice::dropText(const CMap::MapObj* map) {
    // Without a player the level counts as 0.
    return dropText(map, Global::player ? Global::player->lvl() : 0);
}

void MapChoice::enter(const CMap::MapObj* map) {
    if (!map) return;
    // Index 0 is not saved, yet the switch below still asks for it.
    if (map->index && GameDb::ext_int) GameDb::ext_int->updateObj(CDbExt::ADV_MAP_LVL, map->index);
    MapLogic::tipCatchPetLv(map);
    Advanture::switchAdvantureByType(Advanture::ADV_TYPE_MAP, rt::Value(map->index));
}

}  // namespace tw
