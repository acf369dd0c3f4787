// What the crypto benchmarks share: the 1 MiB input, the AES key, the
// turn-about loop that times ours and OpenSSL's side by side, and the
// AES-128-CBC encryption row both programs run (each on its own paths).
#pragma once

#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <time.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "com/vessik/crypto/symmetric/AESKey.h"
#include "com/vessik/crypto/symmetric/IVMode.h"
#include "com/vessik/crypto/symmetric/PKCS5.h"
#include "rt/io/ByteArray.h"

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

// AES-128-CBC encryption of 1 MiB through the mode, ours beside OpenSSL's
// EVP, each side copying its input once as the mode does.
inline void aes128CbcEncryptVersus(benchmark::State& state, double goalRatio) {
    using namespace tw::vessik;
    auto plain = data();
    CBCMode mode(std::make_shared<AESKey>(rt::ByteArray(kKey)), std::make_shared<NullPad>());
    mode.setIV(std::make_shared<rt::ByteArray>(std::vector<uint8_t>(16, 1)));
    std::vector<uint8_t> out(kSize + 16), iv(16, 1);
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    versus(
        state,
        [&] {
            rt::ByteArray b(plain);
            mode.encrypt(b);
            benchmark::DoNotOptimize(b.data());
        },
        [&] {
            rt::ByteArray b(plain);  // the same copy as ours makes
            int n = 0;
            EVP_EncryptInit_ex(ctx, EVP_aes_128_cbc(), nullptr, kKey.data(), iv.data());
            EVP_CIPHER_CTX_set_padding(ctx, 0);
            EVP_EncryptUpdate(ctx, out.data(), &n, b.data(), static_cast<int>(kSize));
            benchmark::DoNotOptimize(out.data());
        },
        goalRatio);
    EVP_CIPHER_CTX_free(ctx);
}

}  // namespace cryptobench
