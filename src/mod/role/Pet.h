// STAND-IN for the pet record until the pets land: only the members the
// player's pet places and experience use (place code, loyalty, experience
// gain, lost-fight handling). The real pet keeps these names and meanings.
#pragma once

#include <cstdint>

#include "mod/base/BaseUserRole.h"

namespace tw {

class Pet : public BaseUserRole {
public:
    Pet();

    // The pet's place code (0 bag, 1 first fighting place, 2 ridden, 3 second,
    // 7 third; others are training, expeditions and the like).
    int32_t out = 0;
    int32_t _loyal = 1000;

    int32_t loyal() const override { return _loyal; }
    virtual void loyal(int32_t v) { _loyal = v; }
    int32_t max_lvl() const override;

    // Experience of a won fight; `flag` tells a fighting or ridden pet (1)
    // from the second fighting pet (0).
    virtual void aquireExp(int32_t exp, int32_t flag);
    // Whether the pet gets only half experience at the player's level.
    virtual bool getEnableFightExp(int32_t playerLvl) const;
    void fightFail() override;

    // Stand-in bookkeeping for tests of the places.
    int32_t gainedExp = 0;
    int32_t lostFights = 0;
};

}  // namespace tw
