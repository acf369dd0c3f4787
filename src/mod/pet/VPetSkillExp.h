// A pet's skill proficiency: experience per skill id, for at most three
// skills at a time. Made when a pet first earns skill experience (the
// expedition, the manor's training); the code that raises a skill compares
// and clears it. Saved in the pet row's "ext"."skillexp" as pairs
// [skill id, code, ...].
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "db/CDbExt.h"
#include "rt/core/Value.h"
#include "utl/ValueHelp.h"

namespace tw {

class VPetSkillExp {
public:
    // Skills counted at once.
    static constexpr int32_t MAX_SKILLS = 3;
    // Entries at or above this are never pushed out by a new skill.
    static constexpr int32_t KEEP_EXP = 100000;
    // The codec key of the saved values: the pet table's own constant, the
    // key the migration of old text rows already writes them with.
    static constexpr int32_t CODEC_KEY = CDbExt::DMASK_PET;

    VPetSkillExp() = default;
    // Loads a saved form (as the pet's load does).
    explicit VPetSkillExp(const rt::Value& stored) { cache_obj(stored); }
    virtual ~VPetSkillExp() = default;

    // Adds to the skill's entry; a new skill when three are counted pushes
    // out the entry with the least experience below KEEP_EXP. Ties: the
    // entry counted first goes (entries are kept in the order they came).
    void addExp(int32_t skill, int32_t exp);
    int32_t getSkillExp(int32_t skill) const;
    // Sets an existing entry to 0; the entry stays counted.
    void resetSkillExp(int32_t skill);
    int32_t count() const { return _count.v(); }

    // The saved form: the first three entries met, those at 0 left out.
    virtual rt::Value cache_obj() const;
    // Loads a saved form; a missing or empty one changes nothing.
    void cache_obj(const rt::Value& data);

private:
    ValueHelp _count;
    // In the order the skills came: the documented tie order.
    std::vector<std::pair<int32_t, std::shared_ptr<ValueHelp>>> _quick_dic;
    rt::Value _unread;  // a saved form that was no pair list
};

}  // namespace tw
