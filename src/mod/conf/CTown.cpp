/*
 * Computes the manor's experience, cost and duration figures and looks up task names. The
 * experience rules all build on getTaskExp, which gives 0 outside levels 1 to 8, so that zero
 * carries through to the results derived from it.
 */
#include "mod/conf/CTown.h"

#include <cmath>
#include <iterator>

#include "rt/core/Int32.h"
#include "rt/core/Number.h"

namespace tw {

int32_t CTown::getTaskExp(int32_t level) {
    if (level <= 0 || level > max_town_lvl) return 0;
    return rt::toInt32(std::pow(2.0, static_cast<double>(level) - 1));
}

int32_t CTown::getTaskExpX(int32_t task, int32_t n) {
    if (n < 2) return 0;
    if (n >= 6) n = 6;
    return rt::mul32(getTaskExp(task), n);
}

// For level 3, e is 4 and the bracket is 9 + 27 * 4 / 10 = 19.8, which gives 19.8 * 4 * 10 = 792.
int32_t CTown::getTownExpNeed(int32_t level) {
    // Evaluated step by step in doubles: the order keeps level 3 at 792.
    const double x = level;
    const double e = getTaskExp(level);
    const double x2 = x * x;
    const double x3 = x * x2;
    return rt::toInt32((x2 + x3 * 4 / 10) * e * 10);
}

int32_t CTown::getAutoTaskScale(int32_t exp, int32_t lvl) {
    if (lvl <= 0 || lvl > getAutoTaskMaxLvl()) return 0;
    return rt::toInt32(static_cast<double>(exp) * lvl * 12);
}

int32_t CTown::getAutoTaskCostPetLvl(int32_t level) { return rt::toInt32((140.0 - 7) + static_cast<double>(level) * 4); }

int32_t CTown::getUpgradeTaskPetCount(int32_t n) { return rt::add32(n, 1); }

int32_t CTown::getTaskMinTime(int32_t) { return rt::toInt32(2.0 * 60 * 60); }

int32_t CTown::getTaskMaxTime(int32_t) { return rt::toInt32(6.0 * 60 * 60); }

int32_t CTown::getTrainTimeSec(int32_t) { return 60 * 30; }

std::optional<std::string> CTown::getTaskName(int32_t i) {
    // Subtracting in double keeps the smallest int32_t from overflowing; it simply becomes
    // negative and is rejected.
    const double pos = static_cast<double>(i) - 1;
    if (pos < 0 || pos >= static_cast<double>(std::size(_town_task))) return std::nullopt;
    return std::string(_town_task[static_cast<size_t>(pos)]);
}

}  // namespace tw
