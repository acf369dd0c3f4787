#include "com/vessik/math/ModPowIfma.h"

#include <algorithm>
#include <vector>

#include "com/vessik/util/Cpu.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define TW_IFMA52 1
#define TW_IFMA52_TARGET __attribute__((target("avx512f,avx512vl,avx512ifma")))
#endif

namespace tw::vessik::ifma52 {

namespace {

constexpr uint64_t kMask52 = (uint64_t{1} << 52) - 1;
// Four 52-bit limbs per 256-bit vector; 2 to 20 vectors (moduli up to 4158
// bits).
constexpr int kMinVectors = 2;
constexpr int kMaxVectors = 20;

// Vectors for a modulus of `bits` bits: the almost-Montgomery products below
// stay under 2m when 4m < 2^(52n).
int vectorsFor(int32_t bits) { return (bits + 2 + 4 * 52 - 1) / (4 * 52); }

std::vector<uint64_t> ifmaLimbs(const BigInteger& x, size_t n) {
    std::vector<uint64_t> w(n, 0);
    for (int32_t i = 0; i < x.t; ++i) {
        const uint64_t d = static_cast<uint64_t>(x.a[static_cast<size_t>(i)]) & BigInteger::DM;
        const size_t bit = static_cast<size_t>(i) * BigInteger::DB;
        const size_t limb = bit / 52, shift = bit % 52;
        if (limb < n) w[limb] |= (d << shift) & kMask52;
        if (shift + BigInteger::DB > 52 && limb + 1 < n) w[limb + 1] |= d >> (52 - shift);
    }
    return w;
}

BigInteger ifmaFromLimbs(const uint64_t* w, size_t n) {
    BigInteger r;
    const int32_t digits = static_cast<int32_t>((n * 52 + BigInteger::DB - 1) / BigInteger::DB);
    r.reserveDigits(digits);
    for (int32_t i = 0; i < digits; ++i) {
        const size_t bit = static_cast<size_t>(i) * BigInteger::DB;
        const size_t limb = bit / 52, shift = bit % 52;
        uint64_t d = w[limb] >> shift;
        if (shift + BigInteger::DB > 52 && limb + 1 < n) d |= w[limb + 1] << (52 - shift);
        r.a[static_cast<size_t>(i)] = static_cast<int64_t>(d & BigInteger::DM);
    }
    r.t = digits;
    r.s = 0;
    r.clamp();
    return r;
}

#if defined(TW_IFMA52)

// Almost-Montgomery multiplication in radix 2^52 (n = 4V limbs, R = 2^52n):
// r = a * b / R mod m, for a, b below 2m, with r below 2m; limbs below 2^52
// in and out; r may be a or b. Word by word: the accumulator gets the low
// halves of a * b[i] and m * y (y makes its lowest limb 0 mod 2^52), moves
// down one limb, then gets the high halves. The lowest limb is kept in a
// scalar register (the vector's lowest lane is not read), so the next y
// waits only for the second lane.
template <int V>
TW_IFMA52_TARGET void ifmaMul(const uint64_t* a, const uint64_t* b, const uint64_t* m, uint64_t k0, uint64_t* r) {
    constexpr int N = 4 * V;
    __m256i R[V], A[V], M[V];
    #pragma GCC unroll 32
    for (int v = 0; v < V; ++v) {
        R[v] = _mm256_setzero_si256();
        A[v] = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(a + 4 * v));
        M[v] = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(m + 4 * v));
    }
    const uint64_t a0 = a[0], m0 = m[0];
    uint64_t r0 = 0;
    for (int i = 0; i < N; ++i) {
        const uint64_t bi = b[i];
        const __m256i Bv = _mm256_set1_epi64x(static_cast<long long>(bi));
        const unsigned __int128 pa = static_cast<unsigned __int128>(a0) * bi;
        r0 += static_cast<uint64_t>(pa) & kMask52;
        const uint64_t y = (r0 * k0) & kMask52;
        const __m256i Yv = _mm256_set1_epi64x(static_cast<long long>(y));
        const unsigned __int128 pm = static_cast<unsigned __int128>(m0) * y;
        r0 += static_cast<uint64_t>(pm) & kMask52;
        const uint64_t carry = r0 >> 52;
        #pragma GCC unroll 32
        for (int v = 0; v < V; ++v) R[v] = _mm256_madd52lo_epu64(R[v], A[v], Bv);
        #pragma GCC unroll 32
        for (int v = 0; v < V; ++v) R[v] = _mm256_madd52lo_epu64(R[v], M[v], Yv);
        r0 = static_cast<uint64_t>(_mm256_extract_epi64(R[0], 1)) + carry + static_cast<uint64_t>(pa >> 52) +
             static_cast<uint64_t>(pm >> 52);
        #pragma GCC unroll 32
        for (int v = 0; v + 1 < V; ++v) R[v] = _mm256_alignr_epi64(R[v + 1], R[v], 1);
        R[V - 1] = _mm256_alignr_epi64(_mm256_setzero_si256(), R[V - 1], 1);
        #pragma GCC unroll 32
        for (int v = 0; v < V; ++v) R[v] = _mm256_madd52hi_epu64(R[v], A[v], Bv);
        #pragma GCC unroll 32
        for (int v = 0; v < V; ++v) R[v] = _mm256_madd52hi_epu64(R[v], M[v], Yv);
    }
    R[0] = _mm256_mask_mov_epi64(R[0], 1, _mm256_set1_epi64x(static_cast<long long>(r0)));
    // Back to 52-bit limbs: one step of carries in the vectors, and the
    // rare case of a carry that moves on further limb by limb.
    const __m256i maskv = _mm256_set1_epi64x(static_cast<long long>(kMask52));
    __m256i C[V];
    #pragma GCC unroll 32
    for (int v = 0; v < V; ++v) {
        C[v] = _mm256_srli_epi64(R[v], 52);
        R[v] = _mm256_and_si256(R[v], maskv);
    }
    __mmask8 over = 0;
    #pragma GCC unroll 32
    for (int v = 0; v < V; ++v) {
        const __m256i in = _mm256_alignr_epi64(C[v], v == 0 ? _mm256_setzero_si256() : C[v - 1], 3);
        R[v] = _mm256_add_epi64(R[v], in);
        over |= _mm256_cmpgt_epu64_mask(R[v], maskv);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(r + 4 * v), R[v]);
    }
    if (over) {
        uint64_t c = 0;
        for (int j = 0; j < N; ++j) {
            const uint64_t x = r[j] + c;
            r[j] = x & kMask52;
            c = x >> 52;
        }
    }
}

// Table entry w (0 .. 31) read by a scan of the whole table.
template <int V>
TW_IFMA52_TARGET void ifmaSelect(const uint64_t* table, uint32_t w, uint64_t* out) {
    constexpr int N = 4 * V;
    __m256i S[V];
    #pragma GCC unroll 32
    for (int v = 0; v < V; ++v) S[v] = _mm256_setzero_si256();
    for (uint32_t j = 0; j < 32; ++j) {
        const __m256i sel = _mm256_set1_epi64x(-static_cast<long long>(j == w));
        #pragma GCC unroll 32
        for (int v = 0; v < V; ++v)
            S[v] = _mm256_or_si256(
                S[v], _mm256_and_si256(sel, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(table + j * N + 4 * v))));
    }
    #pragma GCC unroll 32
    for (int v = 0; v < V; ++v) _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 4 * v), S[v]);
}

// base^e with fixed windows of 5 bits; every window multiplies (by R mod m
// for a zero window).
template <int V>
void ifmaPow(const uint64_t* base, const std::vector<uint32_t>& windows, const uint64_t* m, const uint64_t* rr,
             uint64_t k0, uint64_t* out) {
    constexpr int N = 4 * V;
    std::vector<uint64_t> table(32 * N);
    uint64_t one[N] = {1}, acc[N], sel[N];
    ifmaMul<V>(rr, one, m, k0, table.data());           // R mod m
    ifmaMul<V>(base, rr, m, k0, table.data() + N);      // base R mod m
    for (int j = 2; j < 32; ++j) ifmaMul<V>(table.data() + (j - 1) * N, table.data() + N, m, k0, table.data() + j * N);
    ifmaSelect<V>(table.data(), windows.back(), acc);
    for (size_t k = windows.size() - 1; k-- > 0;) {
        for (int s = 0; s < 5; ++s) ifmaMul<V>(acc, acc, m, k0, acc);
        ifmaSelect<V>(table.data(), windows[k], sel);
        ifmaMul<V>(acc, sel, m, k0, acc);
    }
    ifmaMul<V>(acc, one, m, k0, out);
    std::fill(table.begin(), table.end(), 0);
    std::fill(acc, acc + N, 0);
    std::fill(sel, sel + N, 0);
}

template <int V>
void ifmaPowDispatch(int vectors, const uint64_t* base, const std::vector<uint32_t>& windows, const uint64_t* m,
                     const uint64_t* rr, uint64_t k0, uint64_t* out) {
    if constexpr (V <= kMaxVectors) {
        if (vectors == V) ifmaPow<V>(base, windows, m, rr, k0, out);
        else ifmaPowDispatch<V + 1>(vectors, base, windows, m, rr, k0, out);
    }
}

#endif

}  // namespace

bool takes(int32_t modulusBits) {
#if defined(TW_IFMA52)
    const int v = vectorsFor(modulusBits);
    return modulusBits >= 256 && v >= kMinVectors && v <= kMaxVectors && cpu::ifma();
#else
    (void)modulusBits;
    return false;
#endif
}

BigInteger modPow(const BigInteger& base, const BigInteger& e, const BigInteger& m) {
#if defined(TW_IFMA52)
    const int vectors = vectorsFor(m.bitLength());
    const size_t n = static_cast<size_t>(4 * vectors);
    std::vector<uint64_t> ml = ifmaLimbs(m, n), bl = ifmaLimbs(base, n);
    std::vector<uint64_t> rr = ifmaLimbs(BigInteger::ONE().shiftLeft(static_cast<int32_t>(2 * 52 * n)).mod(m), n);
    // -1/m mod 2^52 by Newton's iteration on the lowest limb (m is odd).
    uint64_t inv = ml[0];
    for (int i = 0; i < 6; ++i) inv *= 2 - ml[0] * inv;
    const uint64_t k0 = (~inv + 1) & kMask52;
    // The exponent's 5-bit windows, lowest first.
    const int32_t bits = e.bitLength();
    std::vector<uint32_t> windows(static_cast<size_t>((bits + 4) / 5), 0);
    for (int32_t b = 0; b < bits; ++b)
        if (e.testBit(b)) windows[static_cast<size_t>(b / 5)] |= 1u << (b % 5);
    std::vector<uint64_t> out(n, 0);
    ifmaPowDispatch<kMinVectors>(vectors, bl.data(), windows, ml.data(), rr.data(), k0, out.data());
    BigInteger r = ifmaFromLimbs(out.data(), n);
    // The last product is at most m (m itself for a zero base).
    if (r.compareTo(m) >= 0) r.subTo(m, r);
    std::fill(bl.begin(), bl.end(), 0);
    std::fill(out.begin(), out.end(), 0);
    std::fill(windows.begin(), windows.end(), 0);
    return r;
#else
    (void)base;
    (void)e;
    (void)m;
    return BigInteger();
#endif
}

}  // namespace tw::vessik::ifma52
