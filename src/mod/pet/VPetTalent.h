// One pet's talent: a talent level, four point pools (defence, hit points,
// attack, dexterity) capped by maxima that grow with the level, the species
// and the rebirth count, up to two level effects drawn from an effect pool,
// and the pool's id. The pet adds what the talent gives after every
// recomputation of its attributes and keeps the record in its row's "ext".
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "mod/items/EquipCommon.h"
#include "rt/core/Value.h"
#include "utl/ValueHelp.h"

namespace tw {

class BaseUserRole;

class VPetTalent : public EquipCommon {
public:
    // A point type's attribute name: 0 "def", 1 "hp", 2 "atk", 3 "dex".
    static const char* typeName(int32_t type);
    // The most level effects a talent holds (two triples).
    static constexpr size_t MAX_ATTR_ENTRIES = 6;

    VPetTalent(int32_t mid, int32_t color);
    std::string className() const override { return "VPetTalent"; }

    ValueHelp _mid{0};
    ValueHelp _color{0};
    ValueHelp _lvl{0};
    ValueHelp _talent_exp{0};
    ValueHelp s0{0};
    ValueHelp s1{0};
    ValueHelp s2{0};
    ValueHelp s3{0};
    ValueHelp _eft_id{0};
    // Maximum of each type (def, hp, atk, dex); the hit-point maximum is in
    // hit points. None until first computed.
    std::optional<std::array<double, 4>> mMax;
    // Level effects as flat triples (type, parameter, value); none until one
    // is drawn or loaded.
    std::optional<std::vector<int32_t>> lvl_attr;
    bool _has_active_attr = false;

    int32_t lvl() const { return _lvl.v(); }
    void lvl(int32_t v) { _lvl.v(v); }
    int32_t talent_exp() const { return _talent_exp.v(); }
    int32_t talent_exp_max() const;
    // The chosen pool; 101 while none was chosen.
    int32_t eft_pool_id() const;
    void eft_pool_id(int32_t v) { _eft_id.v(v); }
    // The pool of a type (0 to 3); null for any other type.
    ValueHelp* pool(int32_t type);
    const ValueHelp* pool(int32_t type) const;

    // The form kept under "talent" in the pet row's "ext".
    rt::Value cache_obj() const;
    // Loads the saved form; age is the pet's rebirth count. Null changes nothing.
    void initCache(const rt::Value& saved, int32_t age);

    int32_t getAttrByType(std::string_view name) const;
    // Whether adding `add` points to a type would reach its maximum.
    bool checkTypeMax(int32_t type, int32_t add) const;
    // Adds points; a pool past its maximum is set to the maximum.
    void changePoint(BaseUserRole* role, int32_t type, int32_t add);
    // One level up when the experience suffices and the ceiling allows it.
    void changeTalentLvl(int32_t age);
    void changeMax(int32_t type, const std::array<double, 4>& max);
    // Level 1, no effects, pool 101; the points stay.
    void resetTalent(BaseUserRole* role);

    // Adds to / takes from the role what the talent gives: the points and
    // the level effects. clearAttr ignores index; activeAttr adds the points
    // again only for index -1 when they are already added.
    void activeAttr(BaseUserRole* role, int32_t index);
    void clearAttr(BaseUserRole* role, int32_t index);

    void _flushLvl();
    void _flushMax(int32_t age);

private:
    void addPoints(BaseUserRole* role, int32_t sign);
    // Keys of the saved form this record does not use, written back as read.
    rt::Value _other_keys;
};

}  // namespace tw
