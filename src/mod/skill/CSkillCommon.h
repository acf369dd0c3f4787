// A fighter's record of skill-enhancement values: numbers that talents,
// equipment and other effects add to (effect type 6 of the attribute effect
// centre), read by the profession skills and the buff-landing rolls. All
// monsters of a kind may share one record. The array form (net_cache) is how
// the player's values travel in the hill's role data.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "rt/core/Value.h"
#include "utl/FValueHelp.h"

namespace tw {

class CSkillCommon : public rt::NativeObject {
public:
    static constexpr size_t CACHE_LEN = 23;

    CSkillCommon() = default;
    CSkillCommon(const CSkillCommon&) = delete;
    CSkillCommon& operator=(const CSkillCommon&) = delete;

    // A record from the pool, marked as handed out (a shutdown keeps it).
    static std::shared_ptr<CSkillCommon> getInst();
    // The neutral record for fighters that need one without owning one. It is
    // shared, so it is never reset or pooled.
    static const std::shared_ptr<CSkillCommon>& nobody();

    bool _dirty = false;

    FValueHelp electric_space;
    FValueHelp fighter_hurt_ext1;
    FValueHelp fighter_hurt_ext2;
    FValueHelp fighter_hpatk_ext1;
    FValueHelp ppet_shield_ext1;
    FValueHelp ppet_atk_ext1;
    FValueHelp ppet_atk_ext2;
    FValueHelp ppet_cure_ext1;
    FValueHelp ppet_cure_ext2;
    FValueHelp ex_pet_exp;
    FValueHelp ex_pet_exp1;
    FValueHelp ex_pet_exp2;
    FValueHelp magic_jump_ext1;
    FValueHelp magic_jump_ext2;
    FValueHelp magic_light_ext1;
    FValueHelp magic_light_ext2;
    FValueHelp pdex_dex_ext1;
    FValueHelp pdex_critsize;
    FValueHelp pdex_trap;
    FValueHelp pdex_2_atk;
    FValueHelp _ex_eqp_skill_hit;
    FValueHelp _ex_eqp_skill_miss;
    FValueHelp reduce_atk;
    FValueHelp reduce_def;
    FValueHelp reduce_dex;
    FValueHelp reduce_crit;

    // Adds value to the holder of the sub type (unknown sub types are
    // ignored); 604 then refreshes the effective pet experience.
    virtual void changeFromAttrcenter(int32_t subType, int32_t value);
    virtual void reset() {}
    // A record handed out by getInst (possibly shared) stays as it is; any
    // other record except nobody is emptied and returned to the pool.
    virtual void shutdown();
    // The 23 values of the array form, in its order.
    virtual std::vector<int32_t> net_cache() const;
    // Stores element i into holder i for i below both lengths; null is ignored.
    virtual void net_cache(const std::vector<int32_t>* arr);
    virtual void flushPetExp();
    virtual int32_t ex_eqp_skill_hit() const { return _ex_eqp_skill_hit.v(); }
    virtual void ex_eqp_skill_hit(int32_t v) { _ex_eqp_skill_hit.v(v); }
    virtual int32_t ex_eqp_skill_miss() const { return _ex_eqp_skill_miss.v(); }
    virtual void ex_eqp_skill_miss(int32_t v) { _ex_eqp_skill_miss.v(v); }

    // The holder that changeFromAttrcenter changes for a sub type, or null.
    FValueHelp* typeHolder(int32_t subType);

private:
    static const std::array<FValueHelp CSkillCommon::*, CACHE_LEN> _cache_arr;
};

}  // namespace tw
