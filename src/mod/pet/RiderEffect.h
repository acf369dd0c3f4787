// What the ridden pet adds to the player: four share factors (attack,
// defence, dexterity, hit points, in thousandths of the player's own figure)
// and the extra-global effects its riding skills switched on. Each change of
// ridden pet is a reset followed by the new pet's riding skills, so effects
// never pile up across ridden pets.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "utl/FValueHelp.h"

namespace tw {

class RiderEffect {
public:
    virtual ~RiderEffect() = default;

    // One extra effect granted: [kind, type, value] (kind 5, the attribute
    // centre's extra-global effects).
    struct Entry {
        int32_t kind;
        int32_t type;
        std::unique_ptr<FValueHelp> value;
    };
    std::vector<Entry> _arrt_list;
    // 0 until the first reset, then 700 (0.7).
    FValueHelp _atk{0}, _def{0}, _dex{0}, _hp{0};

    double add_hp() const { return _hp.v() / 1000.0; }
    double add_atk() const { return _atk.v() / 1000.0; }
    double add_def() const { return _def.v() / 1000.0; }
    double add_dex() const { return _dex.v() / 1000.0; }

    // Switches off every recorded extra effect and sets every factor to 0.7.
    virtual void reset();
    // One riding-skill effect: 201 to 204 raise a factor (never below 0);
    // any other type switches an extra-global effect on and records it.
    virtual void apply(int32_t type, int32_t value);
};

}  // namespace tw
