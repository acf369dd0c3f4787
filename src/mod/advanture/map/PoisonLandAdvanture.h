// The valley's cave maps ("PX1E"): the egg-map ladder with this land's hit
// rules (the party's hit raised by the goblin totem's bonus, every enemy at
// 35), stone coins for every win, blueprints that may get extra experience
// and an extra-skill level, and a cleared ladder that pays a piece of the
// poison-land suit or a crystal-stone pet plus a material draw.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "mod/advanture/map/BossMapAdvanture.h"

namespace tw {

class PoisonLandAdvanture : public MapEggAdvanture {
public:
    void ready(const RoleList& team, const RoleList& enemies) override;
    bool endFight(bool win, const AdvFightInfo& info) override;
    std::string map_name() const override;
    void winMaxLevel() override;
    std::shared_ptr<VPetEgg> dropEgg(int32_t floor) override;
    // One piece of the map's suit into the equipment bag (a full bag: none).
    virtual void dropPoiEquip();
    // One pet from one or two crystal stones of the map's list.
    virtual void dropPoiStone();
};

}  // namespace tw
