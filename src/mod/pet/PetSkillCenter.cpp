/*
 * Turns (id, level) pairs into live fighter skills, both when a pet gains a skill and when its
 * armed choice changes. The create methods pick ids and levels and hand them to appendSkillToPet,
 * which stores the pair and builds the skill, while createSkillByCache builds from pairs already
 * stored. Both ways end in makeFighterSkill. The lookups at the end read either the saved pairs or
 * the live skills, and the two can differ.
 */
#include "mod/pet/PetSkillCenter.h"

#include <cstdio>

#include "mod/base/VSkillData.h"
#include "mod/conf/CBossSkill.h"
#include "mod/conf/CCV.h"
#include "mod/pet/PetTotem.h"
#include "mod/role/Pet.h"
#include "rt/core/Int32.h"
#include "rt/core/Random.h"
#include "utl/ArrayUtl.h"

namespace tw {

void PetSkillCenter::makeFighterSkill(BaseUserRole* role, int32_t id, int32_t lvl, double scale) {
    try {
        role->checkEquipSkillByID(id, lvl, true, 1, scale);
    } catch (const SkillClassNotBuilt&) {
        // The pair stays in the pet's list and in its save; only the fight
        // goes without it.
        std::fprintf(stderr, "tarnwick: pet %d: skill %d has no skill class; kept, left out of fights\n", role->id(),
                     id);
    }
}

void PetSkillCenter::appendSkillToPet(Pet* pet, int32_t id, int32_t lvl) {
    if (!pet) return;
    pet->skills.emplace_back(id, lvl);
    auto n = static_cast<int32_t>(pet->skills.size());
    makeFighterSkill(pet, id, lvl, _getTrigerScale(n));
}

void PetSkillCenter::createOneSkill(Pet* pet, int32_t lvl) {
    std::vector<int32_t> pool(CMstSkill::_GOLD_PET.begin(), CMstSkill::_GOLD_PET.end());
    const int32_t* id = ArrayUtl::getRandValue(&pool);
    appendSkillToPet(pet, id ? *id : 0, rt::add32(lvl, CCV::INT_5));
}

void PetSkillCenter::createMapSkill(Pet* pet, int32_t index, int32_t /*zone*/) {
    if (!pet) return;
    int32_t n = rt::toInt32(rt::random() * 4);
    if (n == 0) return;
    // Levels come out below cap: color 4 shifted by one bit gives 2 + 7 = 9, so levels 1 to 8.
    int32_t cap = rt::sar32(pet->color(), CCV::INT_1) + 7;
    PetTotem* totem = PetTotem::getInst();
    // The totem's list goes first and the map's list gets the count it leaves over. Without a
    // totem the null list hands n back whole.
    int32_t left = getRandSkill(totem ? totem->getTotemSkillTypes(pet) : nullptr, n, cap, pet);
    if (const auto* list = CMstSkill::_PET_SKILL(index)) getRandSkill(list, left, cap, pet);
}

int32_t PetSkillCenter::getRandSkill(const std::vector<int32_t>* list, int32_t count, int32_t cap, Pet* pet) {
    if (count <= 0 || !list) return count;
    for (int32_t id : *list) {
        // A drawn level of 0 passes over this id without using up the count. Each id gets one try,
        // so a short list can leave some still wanted.
        int32_t level = rt::toInt32(cap * rt::random());
        if (level == 0) continue;
        appendSkillToPet(pet, id, level);
        if (count == 1) return 0;
        --count;
    }
    return count;
}

int32_t PetSkillCenter::createSpecialSkill(Pet* pet, int32_t lvl) {
    if (!pet) return 0;
    const auto* list = CMstSkill::SPECIAL_MST(pet->mid());
    if (!list) return 0;
    for (int32_t id : *list) appendSkillToPet(pet, id, lvl);
    return static_cast<int32_t>(list->size());
}

void PetSkillCenter::createSkillByCache(const Skills* skills, BaseUserRole* role, rt::Value equipped) {
    if (!role || !skills) return;
    auto pairs = static_cast<int32_t>(skills->size());
    // Null and an empty array differ: null arms the first pairs (0 and 1 when there are two), an
    // empty array builds nothing.
    if (equipped.isNullish() && pairs > 0) {
        rt::ValueArray first;
        for (int32_t k = 0; k < std::min(CCV::INT_3, pairs); ++k) first.emplace_back(k);
        equipped = rt::Value::array(std::move(first));
    }
    if (!equipped.isArray()) return;
    auto count = static_cast<int32_t>(std::min<size_t>(equipped.length(), static_cast<size_t>(pairs)));
    for (int32_t i = 0; i < count; ++i) {
        int32_t k = equipped[static_cast<size_t>(i)].toInt32();
        if (k < 0 || k >= pairs) continue;  // an armed number past the list
        const auto& [id, lvl] = (*skills)[static_cast<size_t>(k)];
        // The scale follows the place in the armed list, not the pair number: for [4, 0] pair 4
        // gets 2.0 and pair 0 gets 1.5. A skipped number still uses up its place.
        makeFighterSkill(role, id, lvl, _getTrigerScale(i));
    }
}

double PetSkillCenter::_getTrigerScale(int32_t n) {
    if (n == 0) return 2.0;
    if (n == 1) return 1.5;
    return 1.0;
}

void PetSkillCenter::changeEquipedSkill(Pet* pet, const rt::Value& equipped) {
    if (!pet) return;
    pet->dynamic_skill_list_clear(1);
    pet->equiped_skills = equipped;
    // The default choice is filled into the callee's own copy, so a null choice is stored as null.
    createSkillByCache(&pet->skills, pet, equipped);
    pet->save();
}

int32_t PetSkillCenter::getMaxSkillIndex(const Pet* pet, int32_t id) {
    if (!pet) return -1;
    int32_t best = 0;
    int32_t index = -1;
    for (size_t k = 0; k < pet->skills.size(); ++k) {
        const auto& [sid, lvl] = pet->skills[k];
        if (sid == id && lvl > best) {
            best = lvl;
            // Counts in a flat id, level, id, level row: pairs (5,2), (7,1), (5,4) give 4 for id
            // 5. On equal levels the earlier pair stays.
            index = static_cast<int32_t>(k * 2);
        }
    }
    return index;
}

int32_t PetSkillCenter::getMaxSkillLv(const Pet* pet, int32_t id) {
    if (!pet || id == 0) return CCV::INT_0;
    int32_t best = 0;
    for (const auto& [sid, lvl] : pet->skills)
        if (sid == id && lvl > best) best = lvl;
    return best;
}

bool PetSkillCenter::checkEquipedSkillLv(Pet* pet, int32_t id, int32_t lvl) {
    if (!pet) return false;
    // Reads the live skills, so a pair that is saved but was not built does not count.
    for (const auto& skill : pet->dynamic_skill_list())
        if (skill && skill->type == id && skill->lvl() >= lvl) return true;
    return false;
}

}  // namespace tw
