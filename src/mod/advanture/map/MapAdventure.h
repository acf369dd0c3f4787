// The map mode of the adventure: the party explores the current map on its
// own, fight after fight. The current map is kept at class level (it outlives
// the mode objects the controller makes at every switch) and saved; the work
// of each kind of map is done by a sub-mode chosen by the map's type code.
// After a fight an unlocked incident may send the party to an event map for
// one fight, then back.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "mod/advanture/BaseAdvanture.h"
#include "mod/conf/CMap.h"

namespace tw {

class AdvFightReady;
class DgStaticSide;
class MapAdvBSubBase;

class MapAdventure : public BaseAdvanture {
public:
    explicit MapAdventure(AdvFightReady* fightReady);

    // The current map (null before the first map mode).
    static const CMap::MapObj* map_obj() { return _map_obj; }
    // While on an event map: the map to go back to.
    static const CMap::MapObj* incident_cache() { return _incident_cache; }
    // The source of "map_obj" (its value: the current map's id).
    static DgStaticSide& statics();
    // Forgets the current map (a new start; tests).
    static void resetClass();

    // Makes a map current (an unknown one: the first map, 100); save also
    // recomputes the incidents and saves the map.
    void set_map_obj(const CMap::MapObj* map, bool save);
    void set_map_obj(int32_t index, bool save);
    // Picks (or reuses) and starts the sub-mode of the current map.
    void changeAdvMod();

    // obj: a map id to move to, or null to resume.
    void start(const rt::Value& obj) override;
    void ready(const RoleList& team, const RoleList& enemies) override;
    bool endFight(bool win, const AdvFightInfo& info) override;
    std::shared_ptr<BaseRole> getEnermy(int32_t i) override;
    bool waiting() override;
    bool enable_auto_cure() override;
    std::string map_name() const override;

    MapAdvBSubBase* sub_mode() const { return _adv_inst.get(); }

private:
    std::shared_ptr<MapAdvBSubBase> createSubMode(const std::string& code);

    static inline const CMap::MapObj* _map_obj = nullptr;
    static inline const CMap::MapObj* _incident_cache = nullptr;

    std::shared_ptr<MapAdvBSubBase> _adv_inst;
    std::map<std::string, std::shared_ptr<MapAdvBSubBase>> _adv_inst_list;
    AdvFightReady* _fight_ready_plug = nullptr;
};

}  // namespace tw
