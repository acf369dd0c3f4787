// The ring totem (杉木图腾): a level from 0 to 20, raised one step at a time
// by sending a pet of level 100 or less against the totem boss; after a won
// fight the pet is sacrificed. The level is the ceiling of ring enchanting:
// a ring (part 6) is re-enchanted against fir wood with one of the blessing
// skills 601 to 603, its level rising towards the totem level. One per save;
// the level is the saved value 323.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dragon/binding/DgPropertyHost.h"
#include "rt/core/SaveState.h"
#include "utl/ValueHelp.h"

namespace tw {

class BossFightDes;
class Equip;
class Pet;

class RingTotem : public DgPropertyHost, public std::enable_shared_from_this<RingTotem> {
public:
    static constexpr int32_t MAX_LV = 20;
    static constexpr int32_t PET_MAX_LV = 100;
    static constexpr int32_t BOSS_MID = 10122;
    static constexpr int32_t BOSS_LV = 80;
    static constexpr int32_t BOSS_TRIES = 3;
    static constexpr int32_t RING_PART = 6;
    static constexpr const char* BOSS_NAME = "图腾BOSS";
    static constexpr const char* TEXT_FULL = "已经满级了";
    static constexpr const char* TEXT_PRECIOUS = "快收回去, 这个宠物太贵重了, 这里收不起!";
    static constexpr const char* TEXT_PET_LV = "宠物等级不符合";
    static constexpr const char* TEXT_PET_STATE = "宠物状态异常";
    static constexpr const char* TEXT_SUPPRESSED = "受图腾压制, 宠物生命大幅降低了";
    static constexpr const char* TEXT_SACRIFICE = "消耗：{0}, 升级图腾";
    static constexpr const char* TEXT_LEVEL_UP = "图腾等级+1";
    static constexpr const char* TEXT_RING_GONE = "该戒指已不在背包中";

    // The open save's; made and loaded on the first call.
    static std::shared_ptr<RingTotem> getInst();
    RingTotem();

    // Closes the ring totem pop-up (installed by the shell).
    static inline std::function<void()> closePop;

    int32_t getLv() const { return _lv.v(); }
    // The upgrade: the pet pick list.
    void upgradeTotem();
    // The pick list's answer: checks the pet and starts the boss fight.
    void ready_fight(const std::shared_ptr<Pet>& pet);
    // Whether a pet may fight for the totem (with the refusal's toast).
    bool checkPet(const Pet& pet) const;
    // The boss fight for a pet at the current level.
    std::shared_ptr<BossFightDes> fightDes(const std::shared_ptr<Pet>& pet);
    // Before each fight of the challenge.
    void onReady(Pet& pet) const;
    // The challenge's end.
    void onEnd(const std::shared_ptr<Pet>& pet, bool win);
    // The sacrifice question of a won fight; declining it loses the win.
    void askSacrifice(const std::shared_ptr<Pet>& pet);
    // The confirmed sacrifice: the pet goes, the level rises.
    bool sacrifice(const std::shared_ptr<Pet>& pet);

    void forgeRing();
    // The rings that may be enchanted, in bag order.
    static std::vector<std::shared_ptr<Equip>> rings();
    // The enchanting question for a ring.
    std::string forgeQuestion(const Equip& ring) const;
    // The confirmed enchanting of one ring.
    bool forgeOne(const std::shared_ptr<Equip>& ring);
    int32_t getForgeItemcount(const Equip& eqp) const;

    // "lv": announced when the level changes (the pop-up follows it).
    const DgProperty* findProperty(std::string_view name) const override;

private:
    void startFight(const std::shared_ptr<Pet>& pet);
    void save();

    ValueHelp _lv{0};
    static inline rt::PerSave<std::shared_ptr<RingTotem>> _inst;
};

}  // namespace tw
