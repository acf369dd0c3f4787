/*
 * Forwards fight preparation, enemy creation, waiting and fight end to a sub-mode object picked by
 * the current map's type code. A move to another map goes through set_map_obj, which switches the
 * sub-mode, notifies the listeners of map_obj and tells the ready plug the new type. ready and
 * endFight bracket a fight: the first hands the map to the pet catcher, the second takes it back
 * and may then switch maps for an incident trip or the way home.
 */
#include "mod/advanture/map/MapAdventure.h"

#include "db/CDbExt.h"
#include "db/GameDb.h"
#include "db/GameDbSysInt.h"
#include "dragon/binding/DgBindingUtils.h"
#include "dragon/binding/DgStaticSide.h"
#include "mod/advanture/AdvFightReady.h"
#include "mod/advanture/map/BossMapAdvanture.h"
#include "mod/advanture/map/MapAdvSubModes.h"
#include "mod/advanture/map/MapTotem03Advanture.h"
#include "mod/advanture/map/PoisonLandAdvanture.h"
#include "mod/advanture/map/MapIncident.h"
#include "mod/pet/CatchPetPlug.h"
#include "rt/core/Random.h"

namespace tw {

// The side is built on the first call and never deleted, so the reference stays valid. Its getter
// reads _map_obj when asked, not when defined.
DgStaticSide& MapAdventure::statics() {
    static DgStaticSide* side = [] {
        auto* s = new DgStaticSide();
        s->define("map_obj", [] { return _map_obj ? rt::Value(_map_obj->index) : rt::Value(nullptr); });
        return s;
    }();
    return *side;
}

// Notifies nobody and leaves existing mode objects with their sub-mode; the next one constructed
// reads the saved map id again.
void MapAdventure::resetClass() {
    _map_obj = nullptr;
    _incident_cache = nullptr;
}

MapAdventure::MapAdventure(AdvFightReady* fightReady) : _fight_ready_plug(fightReady) {
    // Only a mode object that finds no current map loads the saved id. Others skip this and have
    // no sub-mode until start or set_map_obj runs, hence the null checks on _adv_inst below.
    if (!_map_obj) set_map_obj(GameDb::ext_int ? GameDb::ext_int->getTempExtVal(CDbExt::ADV_MAP_LVL) : 0, false);
    MapIncident::inst()->changeMapCondition(_map_obj);
}

void MapAdventure::set_map_obj(int32_t index, bool save) { set_map_obj(CMap::getMapObj(index), save); }

void MapAdventure::set_map_obj(const CMap::MapObj* map, bool save) {
    if (!map) map = CMap::getMapObj(100);
    _map_obj = map;
    // Switched before the notification, so a listener that looks up the sub-mode gets the one for
    // the new map.
    changeAdvMod();
    // Incident trips pass save as false: the saved id and the incident offer both stay those of
    // the home map.
    if (save) {
        MapIncident::inst()->changeMapCondition(_map_obj);
        if (GameDb::ext_int) GameDb::ext_int->updateObj(CDbExt::ADV_MAP_LVL, _map_obj->index);
    }
    DgBindingUtils::propertyChanged(&statics(), "map_obj");
    if (_fight_ready_plug) _fight_ready_plug->setAdvType(1, _map_obj->type);
}

std::shared_ptr<MapAdvBSubBase> MapAdventure::createSubMode(const std::string& code) {
    std::shared_ptr<MapAdvBSubBase> m;
    bool canCatch = true;
    if (code == CMap::TYPE_TIGER) {
        m = std::make_shared<MapAdvSubTiger>();
    } else if (code == CMap::TYPE_MID || code == CMap::TYPE_POISON1_NOR) {
        m = std::make_shared<MapAdvSubMid>();
    } else if (code == CMap::TYPE_MID_BOSS || code == CMap::TYPE_CAVE_05 || code == CMap::TYPE_MID_EGG ||
               code == CMap::TYPE_EGG_05 || code == CMap::TYPE_TOT03_X || code == CMap::TYPE_POISON1_EGG) {
        // The ladder maps: nothing is caught there.
        if (code == CMap::TYPE_MID_EGG || code == CMap::TYPE_EGG_05)
            m = std::make_shared<MapEggAdvanture>();
        else if (code == CMap::TYPE_TOT03_X)
            m = std::make_shared<MapTotem03Advanture>();
        else if (code == CMap::TYPE_POISON1_EGG)
            m = std::make_shared<PoisonLandAdvanture>();
        else
            m = std::make_shared<BossMapAdvanture>();
        canCatch = false;
    } else if (code == CMap::TYPE_INCIDENT) {
        m = std::make_shared<MapIncidentAdvSubNor>();
        canCatch = false;
    } else if (code == CMap::TYPE_NOR_05) {
        m = std::make_shared<MapAdvSubLand05>();
    } else {
        m = std::make_shared<MapAdvSubNor>();
    }
    // Only ever raised here; a sub-mode for a map without catching keeps the value it was built
    // with.
    if (canCatch) m->enable_catch = true;
    return m;
}

void MapAdventure::changeAdvMod() {
    if (!_map_obj) {
        _adv_inst.reset();
        enable_catch = false;
        return;
    }
    const std::string& code = _map_obj->type;
    // Cached by type code, not by map: two maps of one type share a sub-mode object and whatever
    // state it holds, and startMap tells it which map it now serves.
    auto it = _adv_inst_list.find(code);
    if (it != _adv_inst_list.end()) {
        _adv_inst = it->second;
    } else {
        _adv_inst = createSubMode(code);
        _adv_inst_list[code] = _adv_inst;
    }
    sub_type = code;
    enable_catch = _adv_inst->enable_catch;
    _adv_inst->startMap(_map_obj);
}

void MapAdventure::start(const rt::Value& obj) {
    BaseAdvanture::start(obj);
    if (!obj.isNullish()) set_map_obj(obj.toInt32(), true);
    // On a resume, where obj is null, this is what gives a fresh mode object its sub-mode. After a
    // move it starts the sub-mode once more.
    changeAdvMod();
}

void MapAdventure::ready(const RoleList& team, const RoleList& enemies) {
    CatchPetPlug::inst()->setMapObj(_map_obj);
    if (_adv_inst) _adv_inst->ready(team, enemies);
}

bool MapAdventure::endFight(bool win, const AdvFightInfo& info) {
    const bool r = _adv_inst ? _adv_inst->endFight(win, info) : true;
    // Done before the early return, so the catcher loses the map even when the sub-mode answers
    // false.
    CatchPetPlug::inst()->setMapObj(nullptr);
    if (!r) return false;
    // The fight just ended was on the event map. Returning here skips the draw, so one incident
    // cannot lead straight into another.
    if (_incident_cache) {
        const CMap::MapObj* back = _incident_cache;
        set_map_obj(back, false);
        _incident_cache = nullptr;
        return true;
    }
    // A win always draws; a defeat draws only when the random number exceeds 0.8, about one time
    // in five.
    if (win || rt::random() > 0.8) {
        const CMap::MapObj* m = MapIncident::inst()->getIncident();
        if (m) {
            // Must precede set_map_obj, which overwrites _map_obj.
            _incident_cache = _map_obj;
            set_map_obj(m, false);
        }
    }
    return true;
}

std::shared_ptr<BaseRole> MapAdventure::getEnermy(int32_t i) { return _adv_inst ? _adv_inst->getEnermy(i) : nullptr; }
bool MapAdventure::waiting() { return _adv_inst && _adv_inst->waiting(); }
bool MapAdventure::enable_auto_cure() { return _adv_inst ? _adv_inst->enable_auto_cure() : true; }

std::string MapAdventure::map_name() const {
    std::string n = _adv_inst ? _adv_inst->map_name() : std::string();
    if (!n.empty()) return n;
    return _map_obj ? _map_obj->name : std::string();
}

}  // namespace tw
