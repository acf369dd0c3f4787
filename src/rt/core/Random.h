// The one random source of the program. Math.random() of the game is
// rt::random(); tests and benchmarks seed it, the game seeds it from the
// clock. The order of draws is behaviour, so nothing else may draw from it
// for its own purposes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace rt {

// Uniform double in [0, 1), 53 random bits.
double random();
void seedRandom(uint64_t seed);
// Number of draws since the last seed (for tests that pin the draw order).
uint64_t randomDrawCount();

// Test hook: the next draws return these values, in order, before the
// generator resumes. Cleared by seedRandom.
void scriptRandom(const std::vector<double>& draws);
size_t scriptedDrawsLeft();

}  // namespace rt
