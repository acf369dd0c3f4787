// STAND-IN: see Pet.h.
#include "mod/role/Pet.h"

#include "mod/conf/CCV.h"
#include "rt/core/Int32.h"

namespace tw {

Pet::Pet() { rtype = 2; }

int32_t Pet::max_lvl() const { return CCV::INT_140; }

void Pet::aquireExp(int32_t exp, int32_t) {
    if (f_die) return;
    gainedExp = rt::add32(gainedExp, exp);
}

bool Pet::getEnableFightExp(int32_t playerLvl) const { return lvl() > playerLvl + 5; }

void Pet::fightFail() { ++lostFights; }

}  // namespace tw
