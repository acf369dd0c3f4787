// The sub-modes of the ordinary maps: normal ("f1" and unknown codes), mid
// (no free healing: "f3", "PX1N"), land-05 ("N05"), the white tiger ("f2")
// and the incident event maps ("f6").
#pragma once

#include <cstdint>
#include <memory>

#include "mod/advanture/map/MapAdvBSubBase.h"
#include "mod/advanture/plug/HealRolePlug.h"

namespace tw {

class MapAdvSubNor : public MapAdvBSubBase {
public:
    std::shared_ptr<BaseRole> getEnermy(int32_t i) override;
    bool endFight(bool win, const AdvFightInfo& info) override;
};

class MapAdvSubMid : public MapAdvBSubBase {
public:
    MapAdvSubMid();
    std::shared_ptr<BaseRole> getEnermy(int32_t i) override;
    bool endFight(bool win, const AdvFightInfo& info) override;
    // Slow healing between fights; true while anybody still needed hp.
    bool waiting() override;
    // A full heal once after each start.
    bool enable_auto_cure() override;
    void startMap(const CMap::MapObj* map) override;
    HealRolePlug& heal_plug() { return *_heal_plug; }

protected:
    std::unique_ptr<HealRolePlug> _heal_plug;
};

class MapAdvSubLand05 : public MapAdvSubMid {
public:
    MapAdvSubLand05();
    std::shared_ptr<BaseRole> getEnermy(int32_t i) override;
};

class MapAdvSubTiger : public MapAdvBSubBase {
public:
    static constexpr int32_t BOSS_MID = 66;
    static constexpr int32_t MAX_TOASTS = 20;

    std::shared_ptr<BaseRole> getEnermy(int32_t i) override;
    bool endFight(bool win, const AdvFightInfo& info) override;
    // The white tiger for this position, or null (one per fight at most).
    std::shared_ptr<MapMst> checkBoss();

    int32_t boss() const { return _boss; }
    int32_t pop_boss_times() const { return _pop_boss_times; }

private:
    int32_t _boss = 0;
    int32_t _pop_boss_times = 0;
};

class MapIncidentAdvSubNor : public MapAdvBSubBase {
public:
    std::shared_ptr<BaseRole> getEnermy(int32_t i) override;
    bool endFight(bool win, const AdvFightInfo& info) override;
};

}  // namespace tw
