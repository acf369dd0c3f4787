// A paced success source for pet devouring: instead of a probability it
// grants a success after a short, randomly chosen number of attempts.
#pragma once

#include <cstdint>

#include "rt/core/Reset.h"

namespace tw {

// Success after 2 to 4 attempts the first time,
// then after 1 or 2.
class FakeRandUtl {
public:
    FakeRandUtl();
    bool getRand();
    // The shared instance's getRand (created on first use).
    static bool getRandShared();
    // The shared counter lives for one run of the program.
    static void resetShared();
    static inline rt::ResetHook resetHook_{rt::ResetPhase::Game, &resetShared};

private:
    int32_t _count = 0;
    int32_t _max = 0;
};

}  // namespace tw
