// STAND-IN for the rider effect: the four ride factors of the ridden pet, in
// thousandths. Riding skills raise them through their own effects, which come
// with the pets.
#pragma once

#include "utl/FValueHelp.h"

namespace tw {

class RiderEffect {
public:
    virtual ~RiderEffect() = default;

    FValueHelp _hp{0}, _atk{0}, _def{0}, _dex{0};

    double add_hp() const { return _hp.v() / 1000.0; }
    double add_atk() const { return _atk.v() / 1000.0; }
    double add_def() const { return _def.v() / 1000.0; }
    double add_dex() const { return _dex.v() / 1000.0; }

    // Withdraws what riding skills added and sets every factor to 0.7.
    virtual void reset() {
        _hp.v(700);
        _atk.v(700);
        _def.v(700);
        _dex.v(700);
    }
};

}  // namespace tw
