// A non-negative BigInteger packed into machine limbs and back: the fast
// modular powers run on 64-bit words or on 52-bit limbs (IFMA) and convert
// at their edges only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "com/vessik/math/BigInteger.h"

namespace tw::vessik::limbs {

// `n` limbs of `bits` bits (52 or 64), least significant first; digits past
// the last limb are dropped.
inline std::vector<uint64_t> toLimbs(const BigInteger& x, size_t n, unsigned bits) {
    const uint64_t mask = bits >= 64 ? ~uint64_t{0} : (uint64_t{1} << bits) - 1;
    std::vector<uint64_t> w(n, 0);
    for (int32_t i = 0; i < x.t; ++i) {
        const uint64_t d = static_cast<uint64_t>(x.a[static_cast<size_t>(i)]) & BigInteger::DM;
        const size_t bit = static_cast<size_t>(i) * BigInteger::DB;
        const size_t limb = bit / bits, shift = bit % bits;
        if (limb < n) w[limb] |= (d << shift) & mask;
        if (shift + BigInteger::DB > bits && limb + 1 < n) w[limb + 1] |= d >> (bits - shift);
    }
    return w;
}

// The number of `n` limbs of `bits` bits.
inline BigInteger fromLimbs(const uint64_t* w, size_t n, unsigned bits) {
    BigInteger r;
    const int32_t digits = static_cast<int32_t>((n * bits + BigInteger::DB - 1) / BigInteger::DB);
    r.reserveDigits(digits);
    for (int32_t i = 0; i < digits; ++i) {
        const size_t bit = static_cast<size_t>(i) * BigInteger::DB;
        const size_t limb = bit / bits, shift = bit % bits;
        uint64_t d = w[limb] >> shift;
        if (shift + BigInteger::DB > bits && limb + 1 < n) d |= w[limb + 1] << (bits - shift);
        r.a[static_cast<size_t>(i)] = static_cast<int64_t>(d & BigInteger::DM);
    }
    r.t = digits;
    r.s = 0;
    r.clamp();
    return r;
}

}  // namespace tw::vessik::limbs
