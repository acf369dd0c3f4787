// The rules of the four soul elements (earth, water, fire, wind): the packed
// value of four 5-bit fields (earth at bit 0, water 5, fire 10, wind 15), the
// ways a role's soul is set, the one-step change and the battle factor. One
// stateless instance serves every role.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace tw {

class BaseRole;

class SoulPlug {
public:
    SoulPlug();
    virtual ~SoulPlug() = default;
    SoulPlug(const SoulPlug&) = delete;
    SoulPlug& operator=(const SoulPlug&) = delete;

    // The one instance, alive for the whole process.
    static SoulPlug* inst();

    // The opposite element of each index: earth-fire, water-wind.
    std::array<int32_t, 4> _add_soul_help;

    // A packed value within the total limit of 10 stays; otherwise the
    // role's soul becomes 0. A packed 0 is ignored.
    virtual void initSoulByInt(BaseRole* role, int32_t packed);
    // A monster's soul: each value masked to 5 bits, no total limit.
    virtual void initMstSoul(BaseRole* role, const std::vector<double>* values);
    // A player's or pet's soul: positive values in order until the total
    // would pass 10 (that value and all later ones are dropped).
    virtual void initSoul(BaseRole* role, const std::vector<double>* values);
    virtual int32_t getSoulValue(int32_t index, int32_t packed) const;
    virtual int32_t getSoulValue2(int32_t shift, int32_t packed) const;
    virtual int32_t setSoulValue(int32_t packed, int32_t index, int32_t value) const;
    virtual int32_t setSoulValue2(int32_t earth, int32_t water, int32_t fire, int32_t wind) const;
    // One step towards element type (1 .. 4): wears down the opposite first.
    virtual bool addSoul(BaseRole* role, int32_t type);
    // The element damage factor of attacker against target (0 without both).
    virtual double calDamageAdd(const BaseRole* attacker, const BaseRole* target) const;
    virtual int32_t getDamageAdd_(int32_t a, int32_t b) const;
};

}  // namespace tw
