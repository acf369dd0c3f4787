/*
 * Counts attempts against a randomly drawn threshold and, on reaching it, restarts the count with
 * a new draw.
 */
#include "utl/FakeRandUtl.h"

#include <memory>

#include "rt/core/Int32.h"
#include "rt/core/Random.h"

namespace tw {

namespace {
std::unique_ptr<FakeRandUtl> g_fakeRand;
}

FakeRandUtl::FakeRandUtl() : _max(rt::toInt32(rt::random() * 3 + 2)) {}

bool FakeRandUtl::getRand() {
    ++_count;
    if (_count >= _max) {
        _count = 0;
        _max = rt::toInt32(rt::random() * 2 + 1);
        return true;
    }
    return false;
}

bool FakeRandUtl::getRandShared() {
    if (!g_fakeRand) g_fakeRand = std::make_unique<FakeRandUtl>();
    return g_fakeRand->getRand();
}

// The next shared call builds a new counter, so the longer first wait of 2 to 4 applies again.
void FakeRandUtl::resetShared() { g_fakeRand.reset(); }

}  // namespace tw
