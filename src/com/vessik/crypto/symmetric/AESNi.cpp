#include "com/vessik/crypto/symmetric/AESNi.h"

#if defined(TW_VESSIK_AESNI)

#include <immintrin.h>

// Every function here runs only where the processor has the instructions;
// the rest of the library is built for the baseline processor.
#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("aes,sse4.1"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("aes,sse4.1")
#endif

namespace tw::vessik::aesni {

namespace {

inline __m128i aesniLoad(const uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
inline void aesniStore(uint8_t* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }
inline __m128i aesniKey(const uint8_t* rk, uint32_t r) { return aesniLoad(rk + 16 * static_cast<size_t>(r)); }

// L blocks side by side: each round key goes over every lane before the
// next, so L independent rounds are in flight and the instruction's latency
// is hidden (ECB and CBC decryption have no chain between blocks).
template <int L>
inline void encryptLanes(__m128i* b, const uint8_t* rk, uint32_t rounds) {
    const __m128i first = aesniKey(rk, 0);
#pragma GCC unroll 8
    for (int j = 0; j < L; ++j) b[j] = _mm_xor_si128(b[j], first);
    for (uint32_t r = 1; r < rounds; ++r) {
        const __m128i k = aesniKey(rk, r);
#pragma GCC unroll 8
        for (int j = 0; j < L; ++j) b[j] = _mm_aesenc_si128(b[j], k);
    }
    const __m128i last = aesniKey(rk, rounds);
#pragma GCC unroll 8
    for (int j = 0; j < L; ++j) b[j] = _mm_aesenclast_si128(b[j], last);
}

template <int L>
inline void decryptLanes(__m128i* b, const uint8_t* dk, uint32_t rounds) {
    const __m128i first = aesniKey(dk, 0);
#pragma GCC unroll 8
    for (int j = 0; j < L; ++j) b[j] = _mm_xor_si128(b[j], first);
    for (uint32_t r = 1; r < rounds; ++r) {
        const __m128i k = aesniKey(dk, r);
#pragma GCC unroll 8
        for (int j = 0; j < L; ++j) b[j] = _mm_aesdec_si128(b[j], k);
    }
    const __m128i last = aesniKey(dk, rounds);
#pragma GCC unroll 8
    for (int j = 0; j < L; ++j) b[j] = _mm_aesdeclast_si128(b[j], last);
}

// Groups of L blocks from p; returns the blocks done.
template <int L, bool Encrypt>
size_t ecbGroups(const uint8_t* keys, uint32_t rounds, uint8_t* p, size_t n) {
    size_t i = 0;
    for (; i + L <= n; i += L) {
        uint8_t* q = p + 16 * i;
        __m128i b[L];
#pragma GCC unroll 8
        for (int j = 0; j < L; ++j) b[j] = aesniLoad(q + 16 * j);
        if constexpr (Encrypt) encryptLanes<L>(b, keys, rounds);
        else decryptLanes<L>(b, keys, rounds);
#pragma GCC unroll 8
        for (int j = 0; j < L; ++j) aesniStore(q + 16 * j, b[j]);
    }
    return i;
}

template <bool Encrypt>
void ecb(const uint8_t* keys, uint32_t rounds, uint8_t* p, size_t n) {
    size_t i = ecbGroups<8, Encrypt>(keys, rounds, p, n);
    i += ecbGroups<4, Encrypt>(keys, rounds, p + 16 * i, n - i);
    ecbGroups<1, Encrypt>(keys, rounds, p + 16 * i, n - i);
}

// Decryption of groups of L blocks; prev is the ciphertext block before p
// (the IV at the start) and is moved on.
template <int L>
size_t cbcDecryptGroups(const uint8_t* dk, uint32_t rounds, __m128i& prev, uint8_t* p, size_t n) {
    size_t i = 0;
    for (; i + L <= n; i += L) {
        uint8_t* q = p + 16 * i;
        __m128i c[L], b[L];
#pragma GCC unroll 8
        for (int j = 0; j < L; ++j) b[j] = c[j] = aesniLoad(q + 16 * j);
        decryptLanes<L>(b, dk, rounds);
        aesniStore(q, _mm_xor_si128(b[0], prev));
#pragma GCC unroll 8
        for (int j = 1; j < L; ++j) aesniStore(q + 16 * j, _mm_xor_si128(b[j], c[j - 1]));
        prev = c[L - 1];
    }
    return i;
}

// CBC encryption is one chain: each block waits for the one before. The
// next block's plaintext, with the first round key, is folded into the last
// round key (AddRoundKey is an xor), so the last round gives the next
// block's first state at once and the chain holds nothing but the rounds;
// the ciphertext is taken back out beside the chain. The common round
// counts keep their keys in registers.
template <uint32_t R>
void cbcEncryptRounds(const uint8_t* rk, const uint8_t* iv, uint8_t* p, size_t n) {
    if (n == 0) return;
    __m128i k[R + 1];
#pragma GCC unroll 15
    for (uint32_t r = 0; r <= R; ++r) k[r] = aesniKey(rk, r);
    __m128i x = _mm_xor_si128(aesniLoad(iv), _mm_xor_si128(aesniLoad(p), k[0]));
    for (size_t i = 0;; ++i) {
        uint8_t* q = p + 16 * i;
#pragma GCC unroll 14
        for (uint32_t r = 1; r < R; ++r) x = _mm_aesenc_si128(x, k[r]);
        if (i + 1 == n) {
            aesniStore(q, _mm_aesenclast_si128(x, k[R]));
            return;
        }
        const __m128i next = _mm_xor_si128(aesniLoad(q + 16), k[0]);
        x = _mm_aesenclast_si128(x, _mm_xor_si128(k[R], next));
        aesniStore(q, _mm_xor_si128(x, next));
    }
}

void cbcEncryptAnyRounds(const uint8_t* rk, uint32_t rounds, const uint8_t* iv, uint8_t* p, size_t n) {
    if (n == 0) return;
    const __m128i first = aesniKey(rk, 0), last = aesniKey(rk, rounds);
    __m128i x = _mm_xor_si128(aesniLoad(iv), _mm_xor_si128(aesniLoad(p), first));
    for (size_t i = 0;; ++i) {
        uint8_t* q = p + 16 * i;
        for (uint32_t r = 1; r < rounds; ++r) x = _mm_aesenc_si128(x, aesniKey(rk, r));
        if (i + 1 == n) {
            aesniStore(q, _mm_aesenclast_si128(x, last));
            return;
        }
        const __m128i next = _mm_xor_si128(aesniLoad(q + 16), first);
        x = _mm_aesenclast_si128(x, _mm_xor_si128(last, next));
        aesniStore(q, _mm_xor_si128(x, next));
    }
}

}  // namespace

void encryptBlocks(const uint8_t* rk, uint32_t rounds, uint8_t* p, size_t n) { ecb<true>(rk, rounds, p, n); }

void decryptBlocks(const uint8_t* dk, uint32_t rounds, uint8_t* p, size_t n) { ecb<false>(dk, rounds, p, n); }

void cbcEncrypt(const uint8_t* rk, uint32_t rounds, const uint8_t* iv, uint8_t* p, size_t n) {
    switch (rounds) {
        case 10: cbcEncryptRounds<10>(rk, iv, p, n); break;
        case 12: cbcEncryptRounds<12>(rk, iv, p, n); break;
        case 14: cbcEncryptRounds<14>(rk, iv, p, n); break;
        default: cbcEncryptAnyRounds(rk, rounds, iv, p, n); break;
    }
}

void cbcDecrypt(const uint8_t* dk, uint32_t rounds, const uint8_t* iv, uint8_t* p, size_t n) {
    __m128i prev = aesniLoad(iv);
    size_t i = cbcDecryptGroups<8>(dk, rounds, prev, p, n);
    i += cbcDecryptGroups<4>(dk, rounds, prev, p + 16 * i, n - i);
    cbcDecryptGroups<1>(dk, rounds, prev, p + 16 * i, n - i);
}

}  // namespace tw::vessik::aesni

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif

#endif
