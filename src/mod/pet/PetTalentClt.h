// What the player does with a pet's talent: creating it, feeding element
// pearls for points, raising the level, choosing the effect pool, drawing
// the two level effects, resetting; and the talent boss of the talent NPC
// (a daily call-up, a pet fighting it alone in the boss mode, points won or
// lost). Every change saves the pet's row and shows the talent screen again.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "mod/advanture/boss/BossMst.h"
#include "mod/conf/CPetTalent.h"
#include "rt/core/SaveState.h"
#include "rt/core/Value.h"
#include "utl/ValueHelp.h"

namespace tw {

class BossFightDes;
class Pet;

class PetTalentClt {
public:
    PetTalentClt() = delete;
    using PetPtr = std::shared_ptr<Pet>;

    static constexpr const char* TEXT_NO_TALENT = "宠物天赋信息不存在";
    static constexpr const char* TEXT_EXP_ZERO = "天赋经验为0不可以执行该操作";
    static constexpr const char* TEXT_POOL_LVL = "该天赋池要求天赋等级>";
    static constexpr const char* TEXT_POOL_DONE = "天赋技能池更新成功";
    static constexpr const char* TEXT_POOL_RESET = "重置天赋池需要: \n贝壳币x30, ";
    static constexpr const char* TEXT_POOL_CHANGE = "更换天赋池消耗需要: \n ";
    static constexpr const char* TEXT_LVL_LOW = "该宠物天赋等级不足";
    static constexpr const char* TEXT_SLOT0_EMPTY = "槽位1不能为空";
    static constexpr const char* TEXT_NOTHING = "似乎什么也没发生....";
    static constexpr const char* TEXT_DRAW = "换上天赋: {0}\n( 随机上限{1} )\n\n占用技能点{2} ";
    static constexpr const char* TEXT_GAINED = "获得效果: ";
    static constexpr const char* TEXT_NO_BUDGET = "宠物可分配天赋点数不足";
    static constexpr const char* TEXT_EXP_LOW = "天赋经验不足";
    static constexpr const char* TEXT_TOP = "已经达到最高等级";
    static constexpr const char* TEXT_ABOVE_60 = "天赋等级大于60级后,每级需要天赋经验值由50提高到60";
    static constexpr const char* TEXT_LVL_COST = "提升天赋等级消耗 {0} x{1},\n地、水、火、风灵珠各 x{2}";
    static constexpr const char* TEXT_FULL = "属性已满, 请提升天赋等级";
    static constexpr const char* TEXT_FEED = "喂食消耗 {0} x{1}, \n{2} x{3}";
    static constexpr const char* TEXT_BOSS_AGE = "出战A位置宠物至少1转才能进行挑战";
    static constexpr const char* BOSS_NAME = "宠物BOSS";
    // Stone coins per fed point.
    static constexpr int32_t FEED_GOLD = 4000;
    static constexpr int32_t POOL_RESET_SHELLS = 30;
    static constexpr int32_t BOSS_FAIL_MAX = 3;

    // ---- the talent -----------------------------------------------------------
    // Idle bag pets, in bag order.
    static std::vector<PetPtr> getInitList();
    // Gives the pet a new talent (level 0, pool 101, no points) when it has none.
    static void _checkPetTalentInit(const PetPtr& pet);
    // Budget points its level effects use, and the budget.
    static int32_t getPetTalentPoint(const Pet* pet);
    static int32_t getPetTalentPointMax(const Pet* pet);
    // Points of a type; a talent above its pet's talent cap is frozen.
    static void changePoint(const PetPtr& pet, int32_t type, int32_t add);
    // Feeds 1 (or 10) points' worth of pearls of the type's element.
    static void eatTalentStone(const PetPtr& pet, int32_t type, bool ten);
    static void changeTalentLvl(const PetPtr& pet);
    static void _changeTalenLvl(const PetPtr& pet);
    // The pools the pet may switch to: the current pool's successor, then
    // the heads of the other groups.
    static std::vector<int32_t> getEftPoolIds(const Pet* pet);
    static void flushTalentEftPool(const PetPtr& pet, int32_t poolId);
    // Draws a level effect for slot 0 or 1 (pays the pool's draw material).
    static void createLvlEftSelect(const PetPtr& pet, int32_t slot);
    static void createLvlEft(const PetPtr& pet, const std::vector<int32_t>& effects, int32_t cap, int32_t slot);
    static void resetTalentLv(const PetPtr& pet);

    // ---- the talent boss ----------------------------------------------------
    static void changeConfig(const CPetTalent::NpcConfig* config);
    // True while a talent boss fight runs or waits to start: the lock is a
    // token the fight's end callback owns, so it clears when the callback
    // has run and also when the boss mode drops the fight without calling
    // back (another mode took over, the adventure was reset) or another
    // save is opened.
    static bool fighting_lock() { return !_fighting_lock.ref().expired(); }
    static int32_t fight_failed() { return _boss_failer.ref().v(); }
    // The boss's element as coloured markup ("" before any boss).
    static std::string fight_name();
    static int32_t _checkNextBoss();
    // Calls up a boss; false when today's calls are used up.
    static bool flushExpBoss();
    // The boss a call-up's roll (0 to 999) gives.
    static int32_t bossOfRoll(int32_t roll);
    // The waiting boss's team with its element; none while a fight runs.
    static std::optional<std::vector<BossEntry>> getNextBossData();
    static void fight(const PetPtr& pet);
    static void _checkAfterFight(bool win);
    // The boss's element (0 earth, 1 water, 2 fire, 3 wind).
    static int32_t soul_rand() { return _soul_rand.ref().v(); }

    // Shows the talent screen again (no history, forced) with the parameter.
    static void refreshView(const rt::Value& param);
    static void savePet(const PetPtr& pet);

private:
    static void onBossEnd(const std::weak_ptr<Pet>& pet, bool win);

    static inline rt::PerSave<const CPetTalent::NpcConfig*> _talent_npc{nullptr};
    static inline rt::PerSave<std::weak_ptr<const void>> _fighting_lock{};
    static inline rt::PerSave<bool> _boss_inited{false};
    static inline rt::PerSave<ValueHelp> _next_boss_id{0};
    static inline rt::PerSave<ValueHelp> _soul_rand{0};
    static inline rt::PerSave<ValueHelp> _boss_failer{0};
};

}  // namespace tw
