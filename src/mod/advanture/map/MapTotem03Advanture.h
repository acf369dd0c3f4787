// The totem-03 map ("T03X"): the cave ladder with one shared skill record
// for all its enemies (attack and crit reductions from the map's "extdef"),
// the poison land's hit rules, and a stone blueprint on every twentieth
// floor.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "mod/advanture/map/BossMapAdvanture.h"

namespace tw {

class CSkillCommon;

class MapTotem03Advanture : public BossMapAdvanture {
public:
    void startMap(const CMap::MapObj* map) override;
    std::shared_ptr<BaseRole> getEnermy(int32_t i) override;
    void ready(const RoleList& team, const RoleList& enemies) override;
    bool endFight(bool win, const AdvFightInfo& info) override;
    bool enable_auto_cure() override;
    std::string map_name() const override;
    // The blueprint of a twentieth floor, or null.
    virtual std::shared_ptr<VPetEgg> dropEgg(int32_t floor);

    const std::shared_ptr<CSkillCommon>& adv_common() const { return _adv_common; }

private:
    std::optional<int32_t> _ext_def;
    // Made at the first start and shared by every enemy of this object.
    std::shared_ptr<CSkillCommon> _adv_common;
};

}  // namespace tw
