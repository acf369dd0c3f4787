// The player's age effects: bonuses that the map-03 totem equips, each
// priced in spare base points (points of one base attribute above a floor).
// An effect works while its points are free; while it works, its points are
// taken out of the player's final base and given back when it stops. The
// centre re-decides, in equip order, whenever the player's final base
// changes from outside.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "rt/core/Value.h"

namespace tw {

class IPlayerAgeEft;

class PlayerAgeAttrEftCenter {
public:
    // Binds onBaseChange to the player's "base_final" (no call at once). The
    // player must exist.
    PlayerAgeAttrEftCenter();
    virtual ~PlayerAgeAttrEftCenter();
    PlayerAgeAttrEftCenter(const PlayerAgeAttrEftCenter&) = delete;
    PlayerAgeAttrEftCenter& operator=(const PlayerAgeAttrEftCenter&) = delete;

    virtual void onBaseChange(const rt::Value& attr = rt::Value());
    virtual void equipEft(IPlayerAgeEft* eft);
    virtual void unequipEft(IPlayerAgeEft* eft);
    virtual bool checkAttrVal(int32_t type, int32_t value) const;
    // Spare points of a requirement type (1 hp, 3 atk, 4 def, 5 dex; others 0).
    virtual int32_t getBaseVal(int32_t type) const;
    virtual bool checkDemand(IPlayerAgeEft* eft) const;
    // Occupies (or frees) the effect's points and switches it. The points
    // stay occupied even when the effect declines to work (its goblin level
    // is too low): its answer is not looked at.
    virtual void activeEft(IPlayerAgeEft* eft, bool on);

    const std::vector<IPlayerAgeEft*>& efts() const { return _efts; }
    const std::vector<IPlayerAgeEft*>& actived_efts() const { return _actived_efts; }

private:
    bool _paused_listen = false;
    std::vector<IPlayerAgeEft*> _efts;
    std::vector<IPlayerAgeEft*> _actived_efts;
};

}  // namespace tw
