/*
 * Tracks the sea zone shown, runs the crossing to another zone and words the drop texts.
 * changeZone compares the boss step reached with the one the zone needs: below it, the path goes
 * through fightZoneBoss to onZoneBoss; otherwise alertChangeZone asks for the fee. Both paths end
 * by setting _map_zone. The drop texts use no instance state, only the map record and the
 * configuration tables.
 */
#include "mod/advanture/map/MapLogic.h"

#include "App.h"
#include "db/CDbExt.h"
#include "db/GameDb.h"
#include "db/GameDbSysInt.h"
#include "mod/advanture/Advanture.h"
#include "mod/advanture/boss/BossAdvanture.h"
#include "mod/conf/CBoss.h"
#include "mod/conf/CItem.h"
#include "mod/conf/CMst.h"
#include "mod/conf/CMstObj.h"
#include "mod/conf/CPetEgg.h"
#include "mod/core/GameUi.h"
#include "mod/core/Global.h"
#include "mod/core/GlobalGold.h"
#include "mod/gameevent/GameEventCenter.h"
#include "mod/gameevent/VGameEvent.h"
#include "mod/log/Pop.h"
#include "mod/role/Player.h"
#include "rt/core/Handler.h"
#include "rt/core/Number.h"

namespace tw {

namespace {
constexpr int32_t kMapLogicSeaZone = 1;
constexpr int32_t kMapLogicN05Level = 100;
}  // namespace

MapLogic& MapLogic::getInst() {
    std::shared_ptr<MapLogic>& p = _inst;
    if (!p) p = std::make_shared<MapLogic>();
    return *p;
}

// The zone starts as that of the saved map, or as 1 while the pet tower runs. With neither it
// stays 0.
MapLogic::MapLogic() {
    int32_t mapId = GameDb::ext_int ? GameDb::ext_int->getTempExtVal(CDbExt::ADV_MAP_LVL) : 0;
    const CMap::MapObj* map = CMap::getMapObj(mapId);
    if (Advanture::cur_type() == Advanture::ADV_TYPE_PETTOWER)
        _map_zone.v(1);
    else if (map)
        _map_zone.v(map->zone.v());
}

void MapLogic::changeZone(int32_t zone, std::function<void()> cb) {
    const CMap::MapZone* z = CMap::getMapZoneObj(zone);
    // An unknown zone or one of another type is ignored, and cb does not run.
    if (!z || z->type != kMapLogicSeaZone) return;
    // Already there: cb runs at once, with no boss and no fee.
    if (zone == map_zone()) {
        if (cb) cb();
        return;
    }
    // 0 doubles as "not read yet", so a save still at step 0 is read again on each crossing.
    if (_boss_flag == 0 && GameDb::ext_int) _boss_flag = GameDb::ext_int->getTempExtVal(CDbExt::ADV_BOSS_STEP);
    std::function<void()> next;
    int32_t dia;
    // If the zone needs step 2 and the flag is 1, the boss comes first; once the flag is 2, the
    // ferry is offered. Only the ferry path carries cb.
    if (_boss_flag < z->map_boss_step) {
        dia = DIA_ZONE_BOSS;
        // The dialogue may close much later, so the instance is looked up at that moment instead
        // of being captured.
        next = [zone] { getInst().fightZoneBoss(zone); };
    } else {
        dia = DIA_FERRY;
        next = [zone, cb] { getInst().alertChangeZone(zone, cb); };
    }
    if (showDialogue)
        showDialogue(dia, next);
    else
        next();
}

std::shared_ptr<BossFightDes> MapLogic::zoneBossDesc(int32_t zone) {
    const CMap::MapZone* z = CMap::getMapZoneObj(zone);
    if (!z) return nullptr;
    auto d = std::make_shared<BossFightDes>();
    d->name = ZONE_BOSS_NAME;
    d->win_cb = [zone](bool win) { getInst().onZoneBoss(zone, win); };
    d->enemy = BossEntry::fromTeam(CBoss::getBoss(ZONE_BOSS_TEAM));
    // A zone without a boss level gives level 0. The number is copied into the callback, which
    // then no longer depends on the zone record.
    int32_t lvl = z->boss_lvl ? z->boss_lvl->v() : 0;
    d->lvl = [lvl] { return lvl; };
    d->fix = z->boss_str;
    return d;
}

void MapLogic::fightZoneBoss(int32_t zone) {
    std::shared_ptr<BossFightDes> desc = zoneBossDesc(zone);
    if (!desc) return;
    BossAdvanture::startFight(desc);
    GameUi::showView(GameUi::VIEW_FIGHT);
}

void MapLogic::onZoneBoss(int32_t zone, bool win) {
    // A defeat changes nothing, so the next crossing meets the boss again. A win raises the step
    // by one, saves it and moves to the zone without a fee.
    if (!win) return;
    _boss_flag = rt::add32(_boss_flag, 1);
    if (GameDb::ext_int) GameDb::ext_int->updateObj(CDbExt::ADV_BOSS_STEP, _boss_flag);
    _map_zone.v(zone);
    // Closes the fight view only while it is the one shown, so another view opened meanwhile
    // stays.
    if (GameUi::shownView() == GameUi::VIEW_FIGHT) GameUi::popView();
}

void MapLogic::alertChangeZone(int32_t zone, std::function<void()> cb) {
    const CMap::MapZone* z = CMap::getMapZoneObj(zone);
    if (!z) return;
    int32_t price = z->price ? z->price->v() : 0;
    // The fee is shown in units of ten thousand: 25000 reads as 2.5W. A zone without a price still
    // asks, with a fee of 0.
    std::string text = std::string(TEXT_FEE) + rt::numberToString(price * 0.0001) + "W";
    GameUi::showAlert(text, [zone, price, cb] {
        // The gold is taken only on confirmation, at the price shown; if that fails, the zone
        // stays and cb is not run.
        if (!GlobalGold::consumableGold(price)) return;
        getInst()._map_zone.v(zone);
        if (cb) cb();
    });
}

// Moves without the type check, boss or fee of changeZone, then raises the map-land event.
void MapLogic::changeZoneX(int32_t zone) {
    _map_zone.v(zone);
    GameEventCenter::inst().createUIEvent(VGameEvent::EVENT_MAP_LAND, 1, rt::Value(nullptr));
}

// ---- drop texts --------------------------------------------------------------

std::optional<std::string> MapLogic::getDropItemDes(const CMap::MapObj* map) {
    if (!map || !map->has_materials || map->materials.empty()) return std::nullopt;
    std::string text;
    // Walks the materials from last to first and skips id 0. A name already contained in the text
    // is not added again.
    for (auto it = map->materials.rbegin(); it != map->materials.rend(); ++it) {
        if (!it->second) continue;
        std::string name = CItem::getName(it->second);
        if (text.find(name) == std::string::npos) text += name + ". ";
    }
    return text;
}

std::optional<std::string> MapLogic::getDropEggDes(const CMap::MapObj* map) {
    if (!map || (map->type != CMap::TYPE_MID_EGG && map->type != CMap::TYPE_EGG_05 &&
                 map->type != CMap::TYPE_POISON1_EGG))
        return std::nullopt;
    if (!map->ext || map->ext->eggid.empty()) return std::nullopt;
    std::string text;
    // The first value of each pair is not needed for the text; rows without a name are skipped.
    for (const auto& [w, id] : map->ext->eggid) {
        const CPetEgg::Row& cfg = CPetEgg::getConfig(id);
        if (cfg.n) text += *cfg.n + ". ";
    }
    return text;
}

std::optional<std::string> MapLogic::getDropPetDes(const CMap::MapObj* map) {
    if (!map) return std::nullopt;
    const std::string& t = map->type;
    bool poison = t == CMap::TYPE_POISON1_EGG;
    if (t == CMap::TYPE_TIGER || t == CMap::TYPE_MID || t == CMap::TYPE_NOR_05 || t == CMap::TYPE_NOR) {
        if (map->mst.empty()) return std::nullopt;
        std::string text;
        // Monster ids sit at the odd positions: from {5, 101, 3, 102} the loop reads 101 and 102.
        for (size_t i = 1; i < map->mst.size(); i += 2) {
            const CMstObj* cfg = CMst::getPetCfg(map->mst[i]);
            if (cfg && cfg->nickname) text += *cfg->nickname + ". ";
        }
        if (!text.empty()) return text;
        // None of the monsters has a pet name, so an ordinary map falls back to the crystal text
        // that the poison egg maps use.
        poison = true;
    }
    if (!poison) return std::nullopt;
    if (!map->ext || !map->ext->po) return std::nullopt;
    return *map->ext->po == 0 ? std::string("乌鲁晶石") : std::string("乌鲁鲁石");
}

std::optional<std::string> MapLogic::getDropExt(const CMap::MapObj* map) {
    if (!map || map->type != CMap::TYPE_POISON1_EGG || !map->ext || !map->ext->eglv) return std::nullopt;
    return std::to_string(*map->ext->eglv) + "阶套装";
}

void MapLogic::tipCatchPetLv(const CMap::MapObj* map) {
    if (!map || !Global::player) return;
    const std::string& t = map->type;
    int32_t need = 0;
    // Types not named here keep a need of 0. Land-05 uses a fixed level instead of the map's own,
    // and a player exactly at the needed level gets no warning.
    if (t == CMap::TYPE_TIGER || t == CMap::TYPE_MID || t == CMap::TYPE_NOR)
        need = map->lvl();
    else if (t == CMap::TYPE_NOR_05)
        need = kMapLogicN05Level;
    if (Global::player->lvl() < need) Pop::pop(TEXT_LOW_LEVEL);
}

// Drops only the dialogue hook, after which crossings run their next step directly; the zone and
// boss step live in the per-save instance.
void MapLogic::resetAll() { showDialogue = nullptr; }

}  // namespace tw
