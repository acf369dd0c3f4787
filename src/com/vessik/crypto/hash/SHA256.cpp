#include "com/vessik/crypto/hash/SHA256.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define TW_SHA256_AVX2 1
#endif

#include "com/vessik/crypto/hash/Digest.h"
#include "com/vessik/crypto/hash/SHA256K.h"
#include "com/vessik/util/Cpu.h"
#include "rt/io/ByteArray.h"

namespace tw::vessik {

namespace {

using sha256::K256;

using digest::be32;
using digest::rol;
using digest::rrol;

}  // namespace

std::shared_ptr<rt::ByteArray> SHABase::hash(rt::ByteArray& src) {
    auto out = std::make_shared<rt::ByteArray>();
    if (hasCore()) {
        uint32_t st[8] = {};
        initState(st);
        const auto& in = src.bytes();
        digest::runMany(in.data(), in.size(), true,
                        [&](const uint8_t* b, size_t count) { compressBlocks(st, b, count); });
        uint32_t words = getHashSize() / 4;
        for (uint32_t i = 0; i < words; ++i) out->writeUnsignedInt(st[i]);
    }
    src.setPosition(src.length());
    return out;
}

void SHA1::initState(uint32_t* s) const {
    s[0] = 0x67452301u;
    s[1] = 0xefcdab89u;
    s[2] = 0x98badcfeu;
    s[3] = 0x10325476u;
    s[4] = 0xc3d2e1f0u;
}

void SHA1::compress(uint32_t* s, const uint8_t* block) const {
    uint32_t W[80];
    for (int t = 0; t < 16; ++t) W[t] = be32(block + 4 * t);
    for (int t = 16; t < 80; ++t) W[t] = rol(W[t - 3] ^ W[t - 8] ^ W[t - 14] ^ W[t - 16], 1);
    uint32_t a = s[0], b = s[1], c = s[2], d = s[3], e = s[4];
    for (int t = 0; t < 80; ++t) {
        uint32_t f, k;
        if (t < 20) {
            f = (b & c) | (~b & d);
            k = 0x5a827999u;
        } else if (t < 40) {
            f = b ^ c ^ d;
            k = 0x6ed9eba1u;
        } else if (t < 60) {
            f = (b & c) | (b & d) | (c & d);
            k = 0x8f1bbcdcu;
        } else {
            f = b ^ c ^ d;
            k = 0xca62c1d6u;
        }
        uint32_t T = rol(a, 5) + f + e + W[t] + k;
        e = d;
        d = c;
        c = rol(b, 30);
        b = a;
        a = T;
    }
    s[0] += a;
    s[1] += b;
    s[2] += c;
    s[3] += d;
    s[4] += e;
}

SHA256::SHA256() : h{0x6a09e667u, 0xbb67ae85u, 0x3c6ef372u, 0xa54ff53au, 0x510e527fu, 0x9b05688cu, 0x1f83d9abu, 0x5be0cd19u} {}

void SHA256::initState(uint32_t* s) const {
    for (int i = 0; i < 8; ++i) s[i] = h[i];
}

// The 64 rounds over precomputed W[t] + K[t] (wk[t * stride]). The sums are
// grouped so that the next e waits for four steps after e: d + h + W + K is
// ready early, Ch adds in one step and Sigma1 in the next. The next a is
// that e - d + Maj + Sigma0 (h + W + K + Ch + Sigma1 is e - d), with
// Maj(a,b,c) = (a & (b ^ c)) + (b & c) (the two never share a bit) and b ^ c
// the previous round's a ^ b: one operation fewer than the textbook sums.
// The empty asm keeps the compiler from regrouping the sums.
#if defined(__GNUC__) || defined(__clang__)
#define TW_SHA256_KEEP(v) __asm__("" : "+r"(v))
#else
#define TW_SHA256_KEEP(v) (void)(v)
#endif
__attribute__((always_inline)) static inline void sha256RoundsWk(uint32_t* s, const uint32_t* wk, size_t stride) {
    uint32_t a = s[0], b = s[1], c = s[2], d = s[3], e = s[4], f = s[5], g = s[6], hh = s[7];
    uint32_t x = b ^ c, y;
#define TW_SHA256_RWK(a, b, c, d, e, f, g, h, i, ab, bc)                          \
    do {                                                                          \
        uint32_t dp_ = d + h + wk[(i)*stride];                                    \
        const uint32_t ch_ = g ^ (e & (f ^ g));                                   \
        const uint32_t s1_ = rrol(e, 6) ^ rrol(e, 11) ^ rrol(e, 25);              \
        uint32_t x_ = (b & c) - d;                                                \
        dp_ += ch_;                                                               \
        TW_SHA256_KEEP(dp_);                                                      \
        x_ += a & bc;                                                             \
        TW_SHA256_KEEP(x_);                                                       \
        d = dp_ + s1_;                                                            \
        x_ += d;                                                                  \
        TW_SHA256_KEEP(x_);                                                       \
        ab = a ^ b;                                                               \
        h = x_ + (rrol(a, 2) ^ rrol(a, 13) ^ rrol(a, 22));                        \
    } while (0)
    for (int i = 0; i < 64; i += 8) {
        TW_SHA256_RWK(a, b, c, d, e, f, g, hh, i + 0, y, x);
        TW_SHA256_RWK(hh, a, b, c, d, e, f, g, i + 1, x, y);
        TW_SHA256_RWK(g, hh, a, b, c, d, e, f, i + 2, y, x);
        TW_SHA256_RWK(f, g, hh, a, b, c, d, e, i + 3, x, y);
        TW_SHA256_RWK(e, f, g, hh, a, b, c, d, i + 4, y, x);
        TW_SHA256_RWK(d, e, f, g, hh, a, b, c, i + 5, x, y);
        TW_SHA256_RWK(c, d, e, f, g, hh, a, b, i + 6, y, x);
        TW_SHA256_RWK(b, c, d, e, f, g, hh, a, i + 7, x, y);
    }
    s[0] += a;
    s[1] += b;
    s[2] += c;
    s[3] += d;
    s[4] += e;
    s[5] += f;
    s[6] += g;
    s[7] += hh;
}

#if defined(TW_SHA256_AVX2)
// The wide paths, one per set of instructions: the same code compiled for
// AVX2 (the schedule's rotations as shifts) and for AVX-512VL (rotations
// and a three-way xor).
#define TW_SHA256_WIDE_AVX512 0
#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2,bmi,bmi2"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2,bmi,bmi2")
#endif
namespace sha256avx2 {
#include "com/vessik/crypto/hash/SHA256Wide.inc"
}  // namespace sha256avx2
#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif
#undef TW_SHA256_WIDE_AVX512
#define TW_SHA256_WIDE_AVX512 1
#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2,bmi,bmi2,avx512f,avx512vl"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2,bmi,bmi2,avx512f,avx512vl")
#endif
namespace sha256avx512 {
#include "com/vessik/crypto/hash/SHA256Wide.inc"
}  // namespace sha256avx512
#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif
#undef TW_SHA256_WIDE_AVX512

// The SHA extensions: one block at a time, each instruction two rounds.
#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("sha,sse4.1"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("sha,sse4.1")
#endif
namespace sha256ni {
static inline __m128i rnds2(__m128i cdgh, __m128i abef, __m128i wk) { return _mm_sha256rnds2_epu32(cdgh, abef, wk); }
static inline __m128i msg1(__m128i a, __m128i b) { return _mm_sha256msg1_epu32(a, b); }
static inline __m128i msg2(__m128i a, __m128i b) { return _mm_sha256msg2_epu32(a, b); }
#include "com/vessik/crypto/hash/SHA256Ni.inc"
}  // namespace sha256ni
#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif
#endif

// The SHA extensions where the processor has them, then the wide paths; else four blocks at a time:
// their message schedules are independent of the state, so they are
// computed side by side, one block per 32-bit lane (SSE2, part of every
// x86-64), then the rounds run block after block.
void SHA256::compressBlocks(uint32_t* s, const uint8_t* blocks, size_t count) const {
#if defined(TW_SHA256_AVX2)
    if (cpu::shaNi()) {
        sha256ni::blocks(s, blocks, count);
        return;
    }
    if (cpu::avx512vl()) {
        sha256avx512::blocks(s, blocks, count);
        return;
    }
    if (cpu::avx2Bmi2()) {
        sha256avx2::blocks(s, blocks, count);
        return;
    }
#endif
    size_t i = 0;
#if defined(__SSE2__)
    alignas(16) uint32_t wk[64][4];
    for (; i + 4 <= count; i += 4) {
        const uint8_t* p = blocks + 64 * i;
        __m128i W[16];
        for (int t = 0; t < 16; ++t) {
            W[t] = _mm_set_epi32(static_cast<int>(be32(p + 192 + 4 * t)), static_cast<int>(be32(p + 128 + 4 * t)),
                                 static_cast<int>(be32(p + 64 + 4 * t)), static_cast<int>(be32(p + 4 * t)));
            _mm_store_si128(reinterpret_cast<__m128i*>(wk[t]),
                            _mm_add_epi32(W[t], _mm_set1_epi32(static_cast<int>(K256[t]))));
        }
        auto ror = [](__m128i x, int n) { return _mm_or_si128(_mm_srli_epi32(x, n), _mm_slli_epi32(x, 32 - n)); };
#pragma GCC unroll 48
        for (int t = 16; t < 64; ++t) {
            const __m128i x15 = W[(t - 15) & 15], x2 = W[(t - 2) & 15];
            const __m128i s0 = _mm_xor_si128(_mm_xor_si128(ror(x15, 7), ror(x15, 18)), _mm_srli_epi32(x15, 3));
            const __m128i s1 = _mm_xor_si128(_mm_xor_si128(ror(x2, 17), ror(x2, 19)), _mm_srli_epi32(x2, 10));
            W[t & 15] = _mm_add_epi32(_mm_add_epi32(W[t & 15], s0), _mm_add_epi32(W[(t - 7) & 15], s1));
            _mm_store_si128(reinterpret_cast<__m128i*>(wk[t]),
                            _mm_add_epi32(W[t & 15], _mm_set1_epi32(static_cast<int>(K256[t]))));
        }
        for (int lane = 0; lane < 4; ++lane) sha256RoundsWk(s, &wk[0][lane], 4);
    }
#endif
    for (; i < count; ++i) compress(s, blocks + 64 * i);
}

// One block: its schedule, then the rounds.
void SHA256::compress(uint32_t* s, const uint8_t* block) const {
    uint32_t wk[64], W[64];
    for (int t = 0; t < 16; ++t) W[t] = be32(block + 4 * t);
    for (int t = 16; t < 64; ++t) {
        const uint32_t x15 = W[t - 15], x2 = W[t - 2];
        W[t] = W[t - 16] + (rrol(x15, 7) ^ rrol(x15, 18) ^ (x15 >> 3)) + W[t - 7] +
               (rrol(x2, 17) ^ rrol(x2, 19) ^ (x2 >> 10));
    }
    for (int t = 0; t < 64; ++t) wk[t] = W[t] + K256[t];
    sha256RoundsWk(s, wk, 1);
}

const char* SHA256::path() {
#if defined(TW_SHA256_AVX2)
    if (cpu::shaNi()) return "SHA-NI";
    if (cpu::avx512vl()) return "AVX-512VL";
    if (cpu::avx2Bmi2()) return "AVX2";
#endif
#if defined(__SSE2__)
    return "SSE2";
#else
    return "portable";
#endif
}

SHA224::SHA224() {
    h = {0xc1059ed8u, 0x367cd507u, 0x3070dd17u, 0xf70e5939u, 0xffc00b31u, 0x68581511u, 0x64f98fa7u, 0xbefa4fa4u};
}

}  // namespace tw::vessik
