#include "rt/core/Random.h"

#include <deque>

namespace rt {

namespace {

// xoshiro256** seeded through splitmix64: small, fast, and the same on every
// platform (std distributions are not).
struct RandomState {
    uint64_t s[4];
    uint64_t draws = 0;
};

constexpr uint64_t randomSplitmix64(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

constexpr RandomState randomSeeded(uint64_t seed) {
    RandomState s{};
    uint64_t x = seed;
    for (auto& w : s.s) w = randomSplitmix64(x);
    return s;
}

// Made at compile time, so a draw reads it without a guard; the fight
// loops draw hundreds of times a fight.
constinit RandomState randomState = randomSeeded(0x5eed);
// Test-scripted draws; their count is kept beside the state so the usual
// draw tests one word.
constinit size_t randomScriptedLeft = 0;

std::deque<double>& randomScripted() {
    static std::deque<double> d;
    return d;
}

inline uint64_t randomRotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

[[gnu::noinline]] double randomNextScripted() {
    auto& q = randomScripted();
    double v = q.front();
    q.pop_front();
    randomScriptedLeft = q.size();
    ++randomState.draws;
    return v;
}

}  // namespace

double random() {
    if (randomScriptedLeft != 0) [[unlikely]]
        return randomNextScripted();
    uint64_t* s = randomState.s;
    uint64_t result = randomRotl(s[1] * 5, 7) * 9;
    uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = randomRotl(s[3], 45);
    ++randomState.draws;
    return static_cast<double>(result >> 11) * 0x1.0p-53;
}

void seedRandom(uint64_t seed) {
    randomState = randomSeeded(seed);
    randomScripted().clear();
    randomScriptedLeft = 0;
}

void scriptRandom(const std::vector<double>& draws) {
    auto& q = randomScripted();
    q.insert(q.end(), draws.begin(), draws.end());
    randomScriptedLeft = q.size();
}

size_t scriptedDrawsLeft() { return randomScriptedLeft; }

uint64_t randomDrawCount() { return randomState.draws; }

}  // namespace rt
