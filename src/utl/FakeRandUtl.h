// A paced success source for pet devouring: instead of a probability it
// grants a success after a short, randomly chosen number of attempts.
#pragma once

#include <cstdint>

namespace tw {

// Success after 2 to 4 attempts the first time,
// then after 1 or 2.
class FakeRandUtl {
public:
    FakeRandUtl();
    bool getRand();
    // The shared instance's getRand (created on first use).
    static bool getRandShared();

private:
    int32_t _count = 0;
    int32_t _max = 0;
};

}  // namespace tw
