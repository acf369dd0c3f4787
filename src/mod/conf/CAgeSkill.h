// Level ranges and requirement coefficients of the skills that work as the
// player's age effects. Row 0 stands in for every id without a row.
#pragma once

#include <cstdint>

#include "rt/core/Reset.h"

namespace tw {

class CAgeSkill {
public:
    CAgeSkill() = delete;
    static void classInit();
    // Drops the built table (benchmarks rebuild it).
    static void classReset();
    static inline rt::ResetHook resetHook_{rt::ResetPhase::Tables, &classReset};

    // Stores the row of id; a later call for the same id replaces it.
    static void registSkill(int32_t id, int32_t a, int32_t b, int32_t mi, int32_t ma);
    static int32_t getMaxLv(int32_t id);
    static int32_t getMinLv(int32_t id);
    // int(lvl * (lvl * a) + lvl * b + 500)
    static int32_t getReqVal(int32_t id, int32_t lvl);
};

}  // namespace tw
