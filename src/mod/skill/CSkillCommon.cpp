/*
 * Holds a fighter's skill-enhancement numbers and offers two ways to reach them. Attribute effects
 * come in through changeFromAttrcenter, which finds the holder by sub type and adds to it. The
 * net_cache pair and shutdown instead walk one fixed table of members, so that table defines both
 * the array form and what is zeroed before pooling. The three pet-experience holders are outside
 * the table, and the effective one is derived from the other two by flushPetExp.
 */
#include "mod/skill/CSkillCommon.h"

#include <algorithm>

#include "dragon/core/DgObjectPool.h"
#include "rt/core/Int32.h"

namespace tw {

// The position here is the index in the array form: 1 is reduce_atk, 2 is _ex_eqp_skill_hit.
// Moving or inserting an entry shifts the values for whoever reads or wrote an array in the old
// order.
const std::array<FValueHelp CSkillCommon::*, CSkillCommon::CACHE_LEN> CSkillCommon::_cache_arr{
    &CSkillCommon::electric_space,     &CSkillCommon::reduce_atk,         &CSkillCommon::_ex_eqp_skill_hit,
    &CSkillCommon::_ex_eqp_skill_miss, &CSkillCommon::fighter_hurt_ext1,  &CSkillCommon::fighter_hpatk_ext1,
    &CSkillCommon::ppet_shield_ext1,   &CSkillCommon::ppet_atk_ext1,      &CSkillCommon::ppet_atk_ext2,
    &CSkillCommon::ppet_cure_ext1,     &CSkillCommon::ppet_cure_ext2,     &CSkillCommon::magic_jump_ext1,
    &CSkillCommon::magic_jump_ext2,    &CSkillCommon::magic_light_ext1,   &CSkillCommon::magic_light_ext2,
    &CSkillCommon::pdex_dex_ext1,      &CSkillCommon::pdex_critsize,      &CSkillCommon::pdex_trap,
    &CSkillCommon::pdex_2_atk,         &CSkillCommon::fighter_hurt_ext2,  &CSkillCommon::reduce_def,
    &CSkillCommon::reduce_dex,         &CSkillCommon::reduce_crit,
};

std::shared_ptr<CSkillCommon> CSkillCommon::getInst() {
    auto r = DgObjectPool::getObject<CSkillCommon>();
    r->_dirty = true;
    return r;
}

const std::shared_ptr<CSkillCommon>& CSkillCommon::nobody() {
    // Made directly, not taken from the pool, on the first call. The same object is returned from
    // then on, which the identity test in shutdown relies on.
    static const std::shared_ptr<CSkillCommon> n = std::make_shared<CSkillCommon>();
    return n;
}

// The pointer leads into this record and is valid only as long as the record lives.
// electric_space, ex_pet_exp and ex_pet_exp1 have no sub type and cannot be changed by this route.
FValueHelp* CSkillCommon::typeHolder(int32_t subType) {
    switch (subType) {
        case 602: return &_ex_eqp_skill_hit;
        case 603: return &_ex_eqp_skill_miss;
        case 604: return &ex_pet_exp2;
        case 613: return &reduce_atk;
        case 614: return &reduce_def;
        case 615: return &reduce_dex;
        case 618: return &reduce_crit;
        case 701: return &ppet_shield_ext1;
        case 702: return &ppet_atk_ext1;
        case 703: return &ppet_atk_ext2;
        case 704: return &ppet_cure_ext1;
        case 705: return &ppet_cure_ext2;
        case 721: return &fighter_hurt_ext1;
        case 722: return &fighter_hpatk_ext1;
        case 723: return &fighter_hurt_ext2;
        case 741: return &magic_jump_ext1;
        case 742: return &magic_jump_ext2;
        case 743: return &magic_light_ext1;
        case 744: return &magic_light_ext2;
        case 761: return &pdex_dex_ext1;
        case 762: return &pdex_critsize;
        case 763: return &pdex_trap;
        case 764: return &pdex_2_atk;
        default: return nullptr;
    }
}

void CSkillCommon::changeFromAttrcenter(int32_t subType, int32_t value) {
    FValueHelp* h = typeHolder(subType);
    if (!h) return;
    // Adds to the present value, so an effect is taken back by sending the same amount negated.
    h->v(rt::add32(value, h->v()));
    if (subType == 604) flushPetExp();
}

void CSkillCommon::shutdown() {
    if (_dirty) return;
    // The neutral record is shared by every fighter that uses it: emptying
    // and pooling it would hand it out as somebody's own record.
    if (this == nobody().get()) return;
    _dirty = false;
    // getInst clears no values, so this has to happen before the record is pooled.
    for (auto m : _cache_arr) (this->*m).v(0);
    DgObjectPool::freeObject(std::static_pointer_cast<CSkillCommon>(shared_from_this()));
}

std::vector<int32_t> CSkillCommon::net_cache() const {
    std::vector<int32_t> out;
    out.reserve(CACHE_LEN);
    for (auto m : _cache_arr) out.push_back((this->*m).v());
    return out;
}

void CSkillCommon::net_cache(const std::vector<int32_t>* arr) {
    if (!arr) return;
    // A shorter array leaves the remaining holders as they were: 20 elements do not touch
    // reduce_def, reduce_dex and reduce_crit.
    size_t n = std::min(arr->size(), CACHE_LEN);
    for (size_t i = 0; i < n; ++i) (this->*_cache_arr[i]).v((*arr)[i]);
}

// The first source wins when it is not zero; the two are never summed. 50 and 30 give 50, 0 and 30
// give 30.
void CSkillCommon::flushPetExp() { ex_pet_exp.v(ex_pet_exp1.v() != 0 ? ex_pet_exp1.v() : ex_pet_exp2.v()); }

}  // namespace tw
