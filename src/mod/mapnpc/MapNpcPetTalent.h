// The talent NPC ("PetTExp1", also the map screen's "天赋boss"): shows the
// pending talent boss and lets a chosen pet challenge it, or offers a paid
// refresh (10 soul pearls of a drawn element, 10 a local day). The boss
// itself belongs to the pet talent service, reached through `service`
// (installed by the pet talent service; without it the NPC is not open).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "iterface/IMapNpc.h"
#include "rt/core/Reset.h"

namespace tw {

class ItemObject;
class Pet;

class MapNpcPetTalent : public IMapNpc, public std::enable_shared_from_this<MapNpcPetTalent> {
public:
    static constexpr int32_t ICON = 96;
    static constexpr int32_t REFRESH_PRICE = 10;
    static constexpr const char* TEXT_WAIT = "稍等";
    static constexpr const char* TEXT_FIGHTING = "战斗中,稍等";
    static constexpr const char* TEXT_NO_BOSS = "当前没有boss，是否需要刷新 ?\n今天已经刷新{0} / {1}次";
    static constexpr const char* TEXT_USED_UP = "今天次数用完了";

    // What the NPC asks of the pet talent service.
    struct Service {
        std::function<bool()> fightingLock;
        std::function<void()> changeConfig;
        // The pending boss's nickname; none when no boss is pending.
        std::function<std::optional<std::string>()> nextBossName;
        std::function<bool()> flushExpBoss;
        std::function<std::string()> fightName;
        std::function<int32_t()> fightFailed;
        std::function<void(const std::shared_ptr<Pet>&)> fight;
    };
    static inline Service service;
    static void resetStatics() { service = Service{}; }
    static inline rt::ResetHook resetHook_{rt::ResetPhase::Game, &resetStatics};

    void start(const rt::Value& obj) override;
    void _readyFlushBoss();
    void _flushBoss();
    void _flushFightDetail(const std::optional<std::string>& bossName);
    void _enterFight();
    const ItemObject* lastItem() const { return _last_exp_boss_item; }

private:
    const ItemObject* _last_exp_boss_item = nullptr;
};

}  // namespace tw
