#include "rt/core/Random.h"

#include <deque>

namespace rt {

namespace {

// xoshiro256** seeded through splitmix64: small, fast, and the same on every
// platform (std distributions are not).
struct State {
    uint64_t s[4];
    uint64_t draws = 0;
    std::deque<double> scripted;
};

uint64_t splitmix64(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

State& state() {
    static State st = [] {
        State s{};
        uint64_t x = 0x5eed;
        for (auto& w : s.s) w = splitmix64(x);
        return s;
    }();
    return st;
}

inline uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

double random() {
    auto& st = state();
    if (!st.scripted.empty()) {
        double v = st.scripted.front();
        st.scripted.pop_front();
        ++st.draws;
        return v;
    }
    uint64_t* s = st.s;
    uint64_t result = rotl(s[1] * 5, 7) * 9;
    uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = rotl(s[3], 45);
    ++st.draws;
    return static_cast<double>(result >> 11) * 0x1.0p-53;
}

void seedRandom(uint64_t seed) {
    auto& st = state();
    uint64_t x = seed;
    for (auto& w : st.s) w = splitmix64(x);
    st.draws = 0;
    st.scripted.clear();
}

void scriptRandom(const std::vector<double>& draws) {
    auto& st = state();
    st.scripted.insert(st.scripted.end(), draws.begin(), draws.end());
}

size_t scriptedDrawsLeft() { return state().scripted.size(); }

uint64_t randomDrawCount() { return state().draws; }

}  // namespace rt
