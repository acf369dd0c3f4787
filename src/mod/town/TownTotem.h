// The manor totems: each of the first three manors has a guardian totem of
// three levels. Feeding the manor's item fills the bar of the next level; a
// won challenge of the manor boss (up to three pets, 500,000 stone coins a
// try) raises it. Every level reached adds one permanent effect to the
// player, whatever manor the player belongs to. One object per open save,
// made by the load sequence; each manor's state is one packed word (level in
// bits 26 and up, experience below) in a "to301" row of the totem table.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "mod/conf/CTown.h"
#include "rt/core/Reset.h"
#include "rt/core/SaveState.h"
#include "rt/core/Value.h"
#include "utl/ValueHelpLock.h"

namespace tw {

class Pet;
class VTown;

class TownTotem : public std::enable_shared_from_this<TownTotem> {
public:
    static constexpr int32_t MAX_LVL = 3;
    static constexpr int32_t LVL_SHIFT = 26;
    static constexpr int32_t EXP_MASK = 0x3FFFFFF;
    static constexpr int32_t FIGHT_FEE = 500000;
    static constexpr int32_t MAX_PETS = 3;
    static constexpr int32_t FIGHT_TRIES = 3;
    static constexpr int32_t DIALOGUE_FIGHT = 24;
    static constexpr const char* BOSS_NAME = "庄园BOSS";
    static constexpr const char* TEXT_FULL_BAR = "挑战升级后才可以继续喂食";
    static constexpr const char* TEXT_FED = "图腾经验+";
    static constexpr const char* TEXT_TOP = "已经最高级";
    static constexpr const char* TEXT_NEED = "还需要 ";
    static constexpr const char* TEXT_NEED_END = "才能挑战升级";
    static constexpr const char* TEXT_LEVELLED = "获得庄园boss的加成效果";
    static constexpr const char* TEXT_ASK_FIGHT = "确定挑战守护兽? \n每次消费50W石币";

    // The manor the player belongs to (none: null); the manor service
    // installs it.
    static inline std::function<std::shared_ptr<VTown>()> currentTown;
    static void resetStatics() { currentTown = nullptr; }
    static inline rt::ResetHook resetHook_{rt::ResetPhase::Game, &resetStatics};

    // The open save's totems (made by the load sequence).
    static inline rt::PerSave<std::shared_ptr<TownTotem>> inst;

    // Reads the stored totems and applies their effects.
    TownTotem();

    void setTotemExpAdd(int32_t id, int32_t n);
    int32_t getTotemExp(int32_t id) const;
    void setTotemLvAdd(int32_t id);
    // The experience from level lvl to lvl + 1; -1 without such a level.
    int32_t getTotemExpMax(int32_t id, int32_t lvl) const;
    int32_t getTotemLvl(int32_t id) const;
    // Feeding: asks for the whole missing experience in items; true when
    // the prompt was shown. uiCb runs after a feeding.
    bool addExp(int32_t id, std::function<void()> uiCb);
    // The challenge of the player's current manor.
    void fightTotemBoss();
    // The chosen pets (an array, or one pet) start the boss fight.
    void _redayFightTotemBoss(const std::vector<std::shared_ptr<Pet>>& pets);
    void levelupTotem();
    // Level row lvl (1-based); null outside the manor's rows.
    static const CTown::TotemLevel* getLvCfg(int32_t id, int32_t lvl);
    // Applies (or removes) the effects of levels 1 to lvl.
    static void activeTotem(int32_t id, int32_t lvl, bool add);

    // The packed word of a manor (0 without an entry).
    int32_t packed(int32_t id) const;
    // The end of the boss fight (win or not).
    void onFightEnd(bool win, int32_t tmplv);

private:
    void store(int32_t id);
    std::shared_ptr<VTown> _town;
    std::map<int32_t, ValueHelpLock> _list;
};

}  // namespace tw
