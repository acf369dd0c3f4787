/*
 * Adds up finished fights for the running mode and turns the sums into a win rate and an hourly
 * experience figure. The object keeps reset bound to map_obj for its lifetime, so the destructor
 * has to release that binding.
 */
#include "mod/advanture/AdvCount.h"

#include "dragon/binding/DgBindingUtils.h"
#include "dragon/binding/DgStaticSide.h"
#include "mod/advanture/map/MapAdventure.h"
#include "mod/conf/CCV.h"
#include "rt/core/Int32.h"

namespace tw {

AdvCount::AdvCount() {
    DgBindingUtils::bindSetter(rt::Handler(this, &AdvCount::reset), &MapAdventure::statics(), "map_obj");
}

AdvCount::~AdvCount() {
    DgBindingUtils::unbindSetter(rt::Handler(this, &AdvCount::reset), &MapAdventure::statics(), "map_obj");
}

void AdvCount::append(int32_t result, int32_t rounds, int32_t pExp) {
    round = rt::add32(round, rounds);
    if (result == 2) return;
    if (result == 1) ++win_fight;
    ++total_fight;
    exp = rt::add32(exp, pExp);
}

void AdvCount::reset(const rt::Value&) {
    round = 0;
    total_fight = 0;
    win_fight = 0;
    exp = 0;
}

int32_t AdvCount::win_rate() const {
    if (total_fight == 0) return 0;
    return rt::toInt32(static_cast<double>(win_fight) / total_fight * 100);
}

int32_t AdvCount::exp_speed() const {
    // Guards the division below. At 600 ms a step, 100 steps make 60000 ms, so 50 experience gives
    // 3000 an hour.
    if (round == 0) return 0;
    return rt::toInt32(static_cast<double>(exp) / (static_cast<double>(round) * round_delay()) * 1000 * 3600);
}

int32_t AdvCount::round_frame() { return CCV::INT_18; }
int32_t AdvCount::round_delay() { return CCV::INT_6 * CCV::INT_100; }

}  // namespace tw
