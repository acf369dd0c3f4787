#include "com/vessik/math/ModPowIfma.h"
#include "com/vessik/math/Limbs.h"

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

#if defined(TW_IFMA52)
constexpr uint64_t kMask52 = (uint64_t{1} << 52) - 1;
// Four 52-bit limbs per 256-bit vector; 2 to 20 vectors (moduli up to 4158
// bits).
constexpr int kMinVectors = 2;
constexpr int kMaxVectors = 20;

// Vectors for a modulus of `bits` bits: the almost-Montgomery products below
// stay under 2m when 4m < 2^(52n).
int vectorsFor(int32_t bits) { return (bits + 2 + 4 * 52 - 1) / (4 * 52); }

std::vector<uint64_t> ifmaLimbs(const BigInteger& x, size_t n) { return limbs::toLimbs(x, n, 52); }

BigInteger ifmaFromLimbs(const uint64_t* w, size_t n) { return limbs::fromLimbs(w, n, 52); }

// One product of the almost-Montgomery multiplication below.
struct IfmaOp {
    const uint64_t* a;
    const uint64_t* b;
    const uint64_t* m;
    uint64_t k0;
    uint64_t* r;
};

// Almost-Montgomery multiplication in radix 2^52 (n = 4V limbs, R = 2^52n):
// r = a * b / R mod m, for a, b below 2m, with r below 2m; limbs below 2^52
// in and out; r may be a or b. Word by word: the accumulator gets the low
// halves of a * b[i] and m * y (y makes its lowest limb 0 mod 2^52), moves
// down one limb, then gets the high halves. The lowest limb is kept in a
// scalar register (the vector's lowest lane is not read), so the next y
// waits only for the second lane. K independent products (the two halves
// of a private-key operation) run in the same loop so that one's chain of
// waits fills the other's.
template <int V, int K>
TW_IFMA52_TARGET void ifmaMul(const IfmaOp* ops) {
    constexpr int N = 4 * V;
    __m256i R[K][V], A[K][V], M[K][V];
    uint64_t a0[K], m0[K], k0[K], r0[K];
#pragma GCC unroll 2
    for (int k = 0; k < K; ++k) {
#pragma GCC unroll 32
        for (int v = 0; v < V; ++v) {
            R[k][v] = _mm256_setzero_si256();
            A[k][v] = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(ops[k].a + 4 * v));
            M[k][v] = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(ops[k].m + 4 * v));
        }
        a0[k] = ops[k].a[0];
        m0[k] = ops[k].m[0];
        k0[k] = ops[k].k0;
        r0[k] = 0;
    }
    for (int i = 0; i < N; ++i) {
#pragma GCC unroll 2
        for (int k = 0; k < K; ++k) {
            const uint64_t bi = ops[k].b[i];
            const __m256i Bv = _mm256_set1_epi64x(static_cast<long long>(bi));
            const unsigned __int128 pa = static_cast<unsigned __int128>(a0[k]) * bi;
            r0[k] += static_cast<uint64_t>(pa) & kMask52;
            const uint64_t y = (r0[k] * k0[k]) & kMask52;
            const __m256i Yv = _mm256_set1_epi64x(static_cast<long long>(y));
            const unsigned __int128 pm = static_cast<unsigned __int128>(m0[k]) * y;
            r0[k] += static_cast<uint64_t>(pm) & kMask52;
            const uint64_t carry = r0[k] >> 52;
#pragma GCC unroll 32
            for (int v = 0; v < V; ++v) R[k][v] = _mm256_madd52lo_epu64(R[k][v], A[k][v], Bv);
#pragma GCC unroll 32
            for (int v = 0; v < V; ++v) R[k][v] = _mm256_madd52lo_epu64(R[k][v], M[k][v], Yv);
            r0[k] = static_cast<uint64_t>(_mm256_extract_epi64(R[k][0], 1)) + carry + static_cast<uint64_t>(pa >> 52) +
                    static_cast<uint64_t>(pm >> 52);
#pragma GCC unroll 32
            for (int v = 0; v + 1 < V; ++v) R[k][v] = _mm256_alignr_epi64(R[k][v + 1], R[k][v], 1);
            R[k][V - 1] = _mm256_alignr_epi64(_mm256_setzero_si256(), R[k][V - 1], 1);
#pragma GCC unroll 32
            for (int v = 0; v < V; ++v) R[k][v] = _mm256_madd52hi_epu64(R[k][v], A[k][v], Bv);
#pragma GCC unroll 32
            for (int v = 0; v < V; ++v) R[k][v] = _mm256_madd52hi_epu64(R[k][v], M[k][v], Yv);
        }
    }
    // Back to 52-bit limbs: one step of carries in the vectors, and the
    // rare case of a carry that moves on further limb by limb.
    const __m256i maskv = _mm256_set1_epi64x(static_cast<long long>(kMask52));
#pragma GCC unroll 2
    for (int k = 0; k < K; ++k) {
        uint64_t* r = ops[k].r;
        R[k][0] = _mm256_mask_mov_epi64(R[k][0], 1, _mm256_set1_epi64x(static_cast<long long>(r0[k])));
        __m256i C[V];
#pragma GCC unroll 32
        for (int v = 0; v < V; ++v) {
            C[v] = _mm256_srli_epi64(R[k][v], 52);
            R[k][v] = _mm256_and_si256(R[k][v], maskv);
        }
        __mmask8 over = 0;
#pragma GCC unroll 32
        for (int v = 0; v < V; ++v) {
            const __m256i in = _mm256_alignr_epi64(C[v], v == 0 ? _mm256_setzero_si256() : C[v - 1], 3);
            R[k][v] = _mm256_add_epi64(R[k][v], in);
            over |= _mm256_cmpgt_epu64_mask(R[k][v], maskv);
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(r + 4 * v), R[k][v]);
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

// One power's operands: base and modulus in limbs, R^2 mod m, -1/m mod
// 2^52, the exponent's 5-bit windows (lowest first) and where the result
// goes.
struct IfmaPower {
    const uint64_t* base;
    const uint64_t* m;
    const uint64_t* rr;
    uint64_t k0;
    std::vector<uint32_t> windows;
    uint64_t* out;
};

// K powers side by side with fixed windows of 5 bits; every window
// multiplies (by R mod m for a zero window). A power with fewer windows
// starts with zero windows (R mod m squared stays R mod m).
template <int V, int K>
void ifmaPow(IfmaPower* pw) {
    constexpr int N = 4 * V;
    size_t windows = 0;
    for (int k = 0; k < K; ++k) windows = std::max(windows, pw[k].windows.size());
    for (int k = 0; k < K; ++k) pw[k].windows.resize(windows, 0);
    std::vector<uint64_t> table(static_cast<size_t>(K) * 32 * N);
    uint64_t one[N] = {1}, acc[K][N], sel[K][N];
    IfmaOp ops[K];
    auto entry = [&](int k, int j) { return table.data() + (static_cast<size_t>(k) * 32 + static_cast<size_t>(j)) * N; };
    for (int k = 0; k < K; ++k) ops[k] = {pw[k].rr, one, pw[k].m, pw[k].k0, entry(k, 0)};  // R mod m
    ifmaMul<V, K>(ops);
    for (int k = 0; k < K; ++k) ops[k] = {pw[k].base, pw[k].rr, pw[k].m, pw[k].k0, entry(k, 1)};  // base R mod m
    ifmaMul<V, K>(ops);
    for (int j = 2; j < 32; ++j) {
        for (int k = 0; k < K; ++k) ops[k] = {entry(k, j - 1), entry(k, 1), pw[k].m, pw[k].k0, entry(k, j)};
        ifmaMul<V, K>(ops);
    }
    for (int k = 0; k < K; ++k) ifmaSelect<V>(entry(k, 0), pw[k].windows.back(), acc[k]);
    for (size_t w = windows - 1; w-- > 0;) {
        for (int k = 0; k < K; ++k) ops[k] = {acc[k], acc[k], pw[k].m, pw[k].k0, acc[k]};
        for (int s = 0; s < 5; ++s) ifmaMul<V, K>(ops);
        for (int k = 0; k < K; ++k) {
            ifmaSelect<V>(entry(k, 0), pw[k].windows[w], sel[k]);
            ops[k] = {acc[k], sel[k], pw[k].m, pw[k].k0, acc[k]};
        }
        ifmaMul<V, K>(ops);
    }
    for (int k = 0; k < K; ++k) ops[k] = {acc[k], one, pw[k].m, pw[k].k0, pw[k].out};
    ifmaMul<V, K>(ops);
    std::fill(table.begin(), table.end(), 0);
    for (int k = 0; k < K; ++k) {
        std::fill(acc[k], acc[k] + N, 0);
        std::fill(sel[k], sel[k] + N, 0);
        std::fill(pw[k].windows.begin(), pw[k].windows.end(), 0);
    }
}

template <int V, int K>
void ifmaPowDispatch(int vectors, IfmaPower* pw) {
    if constexpr (V <= kMaxVectors) {
        if (vectors == V) ifmaPow<V, K>(pw);
        else ifmaPowDispatch<V + 1, K>(vectors, pw);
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

#if defined(TW_IFMA52)
namespace {

// A power's operands in limbs; the result limbs in `out`.
struct IfmaInput {
    std::vector<uint64_t> m, base, rr, out;
    IfmaPower power;

    IfmaInput(const BigInteger& b, const BigInteger& e, const BigInteger& mod, int vectors) {
        const size_t n = static_cast<size_t>(4 * vectors);
        m = ifmaLimbs(mod, n);
        base = ifmaLimbs(b, n);
        rr = ifmaLimbs(BigInteger::ONE().shiftLeft(static_cast<int32_t>(2 * 52 * n)).mod(mod), n);
        out.assign(n, 0);
        // -1/m mod 2^52 by Newton's iteration on the lowest limb (m is odd).
        uint64_t inv = m[0];
        for (int i = 0; i < 6; ++i) inv *= 2 - m[0] * inv;
        const int32_t bits = e.bitLength();
        std::vector<uint32_t> windows(static_cast<size_t>((bits + 4) / 5), 0);
        for (int32_t k = 0; k < bits; ++k)
            if (e.testBit(k)) windows[static_cast<size_t>(k / 5)] |= 1u << (k % 5);
        power = {base.data(), m.data(), rr.data(), (~inv + 1) & kMask52, std::move(windows), out.data()};
    }
    ~IfmaInput() {
        std::fill(base.begin(), base.end(), 0);
        std::fill(out.begin(), out.end(), 0);
    }
    // The last product is at most m (m itself for a zero base).
    BigInteger result(const BigInteger& mod) const {
        BigInteger r = ifmaFromLimbs(out.data(), out.size());
        if (r.compareTo(mod) >= 0) r.subTo(mod, r);
        return r;
    }
};

}  // namespace
#endif

BigInteger modPow(const BigInteger& base, const BigInteger& e, const BigInteger& m) {
#if defined(TW_IFMA52)
    IfmaInput in(base, e, m, vectorsFor(m.bitLength()));
    ifmaPowDispatch<kMinVectors, 1>(vectorsFor(m.bitLength()), &in.power);
    return in.result(m);
#else
    (void)base;
    (void)e;
    (void)m;
    return BigInteger();
#endif
}

bool modPowPair(const BigInteger& b1, const BigInteger& e1, const BigInteger& m1, const BigInteger& b2,
                const BigInteger& e2, const BigInteger& m2, BigInteger& r1, BigInteger& r2) {
#if defined(TW_IFMA52)
    const int32_t bits1 = m1.bitLength(), bits2 = m2.bitLength();
    if (!takes(bits1) || vectorsFor(bits1) != vectorsFor(bits2)) return false;
    const int vectors = vectorsFor(bits1);
    IfmaInput in1(b1, e1, m1, vectors), in2(b2, e2, m2, vectors);
    IfmaPower pw[2] = {std::move(in1.power), std::move(in2.power)};
    ifmaPowDispatch<kMinVectors, 2>(vectors, pw);
    r1 = in1.result(m1);
    r2 = in2.result(m2);
    return true;
#else
    (void)b1, (void)e1, (void)m1, (void)b2, (void)e2, (void)m2, (void)r1, (void)r2;
    return false;
#endif
}

}  // namespace tw::vessik::ifma52
