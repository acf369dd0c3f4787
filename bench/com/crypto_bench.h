// What the crypto benchmarks share: the 1 MiB input, the AES key, and the
// turn-about loop that times ours and OpenSSL's side by side.
#pragma once

#include <benchmark/benchmark.h>

#include <time.h>

#include <cstdint>
#include <vector>

namespace cryptobench {

constexpr size_t kSize = 1 << 20;

inline std::vector<uint8_t> data() {
    std::vector<uint8_t> v(kSize);
    for (size_t i = 0; i < kSize; ++i) v[i] = static_cast<uint8_t>(i * 131 + 7);
    return v;
}

inline const std::vector<uint8_t> kKey = {0x2b, 0x7e, 0x15, 0x16, 0x28, 0xae, 0xd2, 0xa6,
                                          0xab, 0xf7, 0x15, 0x88, 0x09, 0xcf, 0x4f, 0x3c};

inline double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Each iteration runs ours, then the reference, each timed on this thread's
// processor clock. ratio = our speed / the reference's speed; a goal of 0
// means none.
template <class Ours, class Ref>
void versus(benchmark::State& state, Ours&& ours, Ref&& ref, double goalRatio) {
    double tOurs = 0, tRef = 0;
    for (auto _ : state) {
        double a = threadSeconds();
        ours();
        double b = threadSeconds();
        ref();
        double c = threadSeconds();
        tOurs += b - a;
        tRef += c - b;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["ours_us"] = tOurs / n * 1e6;
    state.counters["openssl_us"] = tRef / n * 1e6;
    state.counters["ratio"] = tRef / tOurs;
    if (goalRatio > 0) state.counters["goal_ratio"] = goalRatio;
}

}  // namespace cryptobench
