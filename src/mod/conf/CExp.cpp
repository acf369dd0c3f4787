/*
 * Computes experience amounts in floating point and converts to int32 last; getLevelExp scales the
 * result of getMstExp by the level's tens.
 */
#include "mod/conf/CExp.h"

#include <algorithm>
#include <cmath>

#include "rt/core/Int32.h"

namespace tw {

int32_t CExp::getMstExp(int32_t lvl) {
    int32_t k = rt::toInt32(lvl / 10.0);
    // Level 10 gives k = 1, so 1 * 1.3 + 40 = 41.3 before conversion.
    double kk = static_cast<double>(k) * k;
    return rt::toInt32(kk * std::pow(1.3, k) + lvl * 4.0);
}

int32_t CExp::getMstExp_130X(int32_t lvl) { return rt::toInt32(5000 + lvl * 5.0); }

int32_t CExp::getLevelExp(int32_t lvl) {
    if (lvl > 140) lvl = 140;
    int32_t k = rt::toInt32(lvl / 10.0);
    return rt::toInt32(std::pow(1.75, k) * 10 * getMstExp(lvl));
}

int32_t CExp::getExpfinal(int32_t exp, int32_t ownLvl, int32_t enemyLvl, bool halve) {
    if (halve) return exp >> 1;
    double d = static_cast<double>(enemyLvl) - ownLvl;
    // Limits the factor below to 0.65 to 1.35.
    d = std::clamp(d, -5.0, 5.0);
    return rt::toInt32(exp * (1 + d / 10 * 0.7));
}

double CExp::_create_exp_200(int32_t value, int32_t floor, int32_t age) {
    double r = std::max(static_cast<double>(floor), static_cast<double>(value) - age);
    if (r > 0) {
        // Each rebirth bracket allows a smaller reduction.
        double cap = age < 60 ? 60 : age < 100 ? 45 : age < 250 ? 30 : 0;
        r = std::min(r, cap);
    }
    // With value 80, floor 0 and age 70, r is 10 and the factor 0.9.
    return 1 - r / 100;
}

}  // namespace tw
