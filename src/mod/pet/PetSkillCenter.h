// Gives pets their skills (the gold-pet pool, the species totem and the map
// of capture, the fixed skills of special species) and rebuilds a pet's live
// fighter skills from its saved list. Static only.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "rt/core/Value.h"

namespace tw {

class Pet;
class BaseUserRole;

class PetSkillCenter {
public:
    PetSkillCenter() = delete;

    static constexpr int32_t _SKILL_NUM_MAX = 3;
    static constexpr int32_t _LVL_MAX = 7;

    using Skills = std::vector<std::pair<int32_t, int32_t>>;  // (id, level) pairs

    static void createOneSkill(Pet* pet, int32_t lvl);
    static void createMapSkill(Pet* pet, int32_t index, int32_t zone);
    // Appends up to count skills of the list at random levels below cap;
    // returns how many are still wanted.
    static int32_t getRandSkill(const std::vector<int32_t>* list, int32_t count, int32_t cap, Pet* pet);
    static void appendSkillToPet(Pet* pet, int32_t id, int32_t lvl);
    static int32_t createSpecialSkill(Pet* pet, int32_t lvl);
    // Builds the role's fighter skills from the pairs and the armed pair
    // numbers (null: the first three). An armed number past the list is
    // skipped; a skill whose class is not built is kept in the list, left out
    // of fights and reported on stderr.
    static void createSkillByCache(const Skills* skills, BaseUserRole* role, rt::Value equipped);
    static double _getTrigerScale(int32_t n);
    static void changeEquipedSkill(Pet* pet, const rt::Value& equipped);
    static int32_t getMaxSkillIndex(const Pet* pet, int32_t id);
    static int32_t getMaxSkillLv(const Pet* pet, int32_t id);
    static bool checkEquipedSkillLv(Pet* pet, int32_t id, int32_t lvl);

private:
    static void makeFighterSkill(BaseUserRole* role, int32_t id, int32_t lvl, double scale);
};

}  // namespace tw
