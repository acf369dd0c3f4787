// The enchanter of manor 104 ("附魔师"): turns a weapon's poison-mist skill
// (level 30 or more) into the advanced poison skill of level 1 to 5, and
// raises an advanced poison skill with a chance that falls with its level,
// for 30 shell coins a try. Its own level (0 to 3, saved) caps the skill
// level it works on; it rises by paying materials or by beating a boss
// within 30 rounds. A new object is made for every tap.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "iterface/IMapNpc.h"
#include "mod/base/BaseRole.h"
#include "utl/ValueHelp.h"

namespace tw {

class Equip;
class ItemObject;

class TownNpcPoiEqp : public IMapNpc, public std::enable_shared_from_this<TownNpcPoiEqp> {
public:
    static constexpr int32_t MAX_LVL = 3;
    static constexpr int32_t PART_HAND = 1;
    static constexpr int32_t SKILL_MIST = 1;
    static constexpr int32_t SKILL_POISON = 93;
    static constexpr int32_t MIST_MIN_LVL = 30;
    static constexpr int32_t LVL_STEP = 5;
    static constexpr int32_t SHELL_FEE = 30;
    static constexpr int32_t BOSS_LVL = 100;
    static constexpr double BOSS_STRENGTH = 1.82;
    static constexpr int32_t BOSS_TRIES = 3;
    static constexpr int32_t BOSS_ROUNDS = 30;
    static constexpr int32_t DIALOGUE_HELLO = 32;
    static constexpr int32_t DIALOGUE_UPGRADE = 33;
    static constexpr int32_t DIALOGUE_ENCHANT = 34;
    static constexpr int32_t DIALOGUE_TOO_HIGH = 37;
    static constexpr const char* BOSS_NAME = "挑战BOSS";
    static constexpr const char* TEXT_BOSS_STEP = " 30回合内击败BOSS ";
    static constexpr const char* TEXT_MIST_LOW = "请先升级至30级毒雾精灵再来";
    static constexpr const char* TEXT_DONE = "成功附魔毒爪";
    static constexpr const char* TEXT_LEVELLED = "NPC 升级成功";

    // One step of the level-up: a cost list (item, count pairs) or a boss id.
    using Costs = std::vector<std::pair<const ItemObject*, int32_t>>;
    using Step = std::variant<Costs, int32_t>;
    static Step upStep(int32_t lvl);

    TownNpcPoiEqp();

    // The greeting, then the menu; obj (the manor id) is not read.
    void start(const rt::Value& obj) override;
    void _alertMenu();
    void _alertItem(const rt::Value& obj, int32_t type);
    // Opens the weapon picker.
    void forgePoisonN();
    // The picked weapon.
    void forgePicked(const std::shared_ptr<Equip>& weapon);
    void upgradeNpc();
    void _realUpgrade(int32_t lv);
    // The text of what the next level needs.
    std::string requirementText() const;
    // The weapons the picker offers.
    static std::vector<std::shared_ptr<Equip>> weapons();
    // The aura of the boss fight on the first fighter.
    static void poisonAura(const RoleList& team);
    // The end of the boss fight.
    void onBossEnd(bool win, int32_t fightLock);

    int32_t lvl() const { return _npc_lv.v(); }

private:
    ValueHelp _npc_lv{0};
};

}  // namespace tw
