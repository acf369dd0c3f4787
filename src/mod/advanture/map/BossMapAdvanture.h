// The ladder maps: a fixed enemy team per map that grows stronger every five
// floors, one floor up per won fight, back to floor 1 after the top floor or
// any loss (the floor is never saved). Boss caves ("f4", "CA05") drop a
// material every fifth floor and stone coins for every win; egg maps ("f5",
// "E05") draw a material and a stone blueprint every tenth floor.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "mod/advanture/map/MapAdvBSubBase.h"
#include "mod/advanture/plug/HealRolePlug.h"
#include "utl/ValueHelp.h"

namespace tw {

class VPetEgg;

class BossMapAdvanture : public MapAdvBSubBase {
public:
    BossMapAdvanture();

    void startMap(const CMap::MapObj* map) override;
    std::shared_ptr<BaseRole> getEnermy(int32_t i) override;
    // True when the fight closed a run (a loss or the top floor): the map
    // adventure then runs its incident step.
    bool endFight(bool win, const AdvFightInfo& info) override;
    // Between-fight recovery; the ladder never holds the adventure back.
    bool waiting() override;
    bool enable_auto_cure() override;
    std::string map_name() const override;
    // The top floor was won.
    virtual void winMaxLevel();

    int32_t lvl() const { return _lvl.v(); }
    int32_t max_lvl() const { return _max_lvl.v(); }
    HealRolePlug& heal_plug() { return *_heal_plug; }

protected:
    // "挑战成功,进入N层" and the change signal of the adventure's mode.
    void climbed();
    void lost();
    // After a win: one floor up or the clear, the stone coins, the signal;
    // true for the clear.
    bool climbPaid();
    // The egg maps' heal rule: the owed full heal, else floor 1 only.
    bool cureOwedOrFirstFloor();
    static void signalMode();
    // The valley's hit rules (poison land, totem-03 map): the party's base
    // hit raised by the goblin totem's bonus, every enemy's set to 35.
    static void valleyHits(const RoleList& team, const RoleList& enemies);
    // Floor and top floor as the title shows them ("3 / 20层").
    std::string floorText() const;

    std::unique_ptr<HealRolePlug> _heal_plug;
    ValueHelp _max_lvl{0};
    ValueHelp _lvl{1};
};

class MapEggAdvanture : public BossMapAdvanture {
public:
    void startMap(const CMap::MapObj* map) override;
    bool endFight(bool win, const AdvFightInfo& info) override;
    bool enable_auto_cure() override;
    // The blueprint of a tenth floor (kept in the pet bag), or null.
    virtual std::shared_ptr<VPetEgg> dropEgg(int32_t floor);

protected:
    // The map's (threshold, blueprint id) pairs; null when it has none.
    const CMap::IdPairs* _egg_array = nullptr;
};

}  // namespace tw
