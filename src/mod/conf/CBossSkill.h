// Skill sets of bosses and tower bosses. A skill list is flat pairs:
// skill id, level, skill id, level, ...
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "rt/core/Reset.h"

namespace tw {

class CBossSkill {
public:
    CBossSkill() = delete;
    static void classInit();
    // Drops the built table (benchmarks rebuild it).
    static void classReset();
    static inline rt::ResetHook resetHook_{rt::ResetPhase::Tables, &classReset};

    using SkillList = std::vector<int32_t>;
    // One skill list per monster position (0 .. 3) of a tower boss floor.
    using TowerBoss = std::array<SkillList, 4>;
    // The entry for tower floor lvl (index lvl / 20 - 1, clamped to 0 .. 9).
    static const TowerBoss& getTowerBoss(int32_t lvl);

    // Skill-set number -> list; null for 0, 1 and numbers without an entry
    // (1 means "draw one of rand_skill", decided by the boss).
    static const SkillList* common_skill(int32_t n);
    // Whether the number has an entry at all (0 and 1 do, holding null).
    static bool hasCommonSkill(int32_t n);
    static size_t commonSkillCount();
    static const std::vector<SkillList>& rand_skill();
};

class CMstSkill {
public:
    CMstSkill() = delete;
    static void classInit();
    // Drops the built table (benchmarks rebuild it).
    static void classReset();
    static inline rt::ResetHook resetHook_{rt::ResetPhase::Tables, &classReset};

    // Pool for the one random skill of a new gold pet (plain ids).
    static constexpr std::array<int32_t, 6> _GOLD_PET{21, 22, 23, 24, 41, 42};
    // Origin key -> candidate skill ids; null for -1 and unknown keys.
    static const std::vector<int32_t>* _PET_SKILL(int32_t key);
    static bool hasPetSkillKey(int32_t key);
    // Species id -> skill ids a pet of that species always gets.
    static const std::vector<int32_t>* SPECIAL_MST(int32_t mid);
    static const std::map<int32_t, std::vector<int32_t>>& specialMstAll();
};

}  // namespace tw
