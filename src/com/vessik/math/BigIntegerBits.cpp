// Bit operations on the infinite two's complement, gcd and the remainder by
// a small integer.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "com/vessik/math/BigInteger.h"

namespace tw::vessik {

void BigInteger::bitwiseTo(const BigInteger& o, BitOp op, BigInteger& r) const {
    const int32_t m = std::min(o.t, t);
    const int32_t ot = o.t, os = o.s, mt = t, ms = s;
    r.reserveDigits(std::max(ot, mt));
    for (int32_t i = 0; i < m; ++i) r.a[static_cast<size_t>(i)] = op(static_cast<int32_t>(at(i)), static_cast<int32_t>(o.at(i)));
    if (ot < mt) {
        const int32_t f = os & DM;
        for (int32_t i = m; i < mt; ++i) r.a[static_cast<size_t>(i)] = op(static_cast<int32_t>(at(i)), f);
        r.t = mt;
    } else {
        const int32_t f = ms & DM;
        for (int32_t i = m; i < ot; ++i) r.a[static_cast<size_t>(i)] = op(f, static_cast<int32_t>(o.at(i)));
        r.t = ot;
    }
    r.s = op(ms, os);
    r.clamp();
}

BigInteger BigInteger::and_(const BigInteger& o) const {
    BigInteger r;
    bitwiseTo(o, op_and, r);
    return r;
}

BigInteger BigInteger::or_(const BigInteger& o) const {
    BigInteger r;
    bitwiseTo(o, op_or, r);
    return r;
}

BigInteger BigInteger::xor_(const BigInteger& o) const {
    BigInteger r;
    bitwiseTo(o, op_xor, r);
    return r;
}

BigInteger BigInteger::andNot(const BigInteger& o) const {
    BigInteger r;
    bitwiseTo(o, op_andnot, r);
    return r;
}

BigInteger BigInteger::not_() const {
    BigInteger r;
    r.reserveDigits(t);
    for (int32_t i = 0; i < t; ++i) r.a[static_cast<size_t>(i)] = DM & ~at(i);
    r.t = t;
    r.s = ~s;
    return r;
}

namespace {

// The count of the opposite shift for a negative n: 1 .. 2^31, formed in
// unsigned arithmetic, since -n of the most negative int does not fit an int.
uint32_t oppositeCount(int32_t n) { return 0u - static_cast<uint32_t>(n); }

constexpr uint32_t kMaxCount = static_cast<uint32_t>(INT32_MAX);

// x shifted right by count bits (up to 2^31) into r. A shift by 2^31 is two
// shifts; floors compose, so the result is exact: 0, or -1 for a negative x.
void rShiftBy(const BigInteger& x, uint32_t count, BigInteger& r) {
    if (count <= kMaxCount) {
        x.rShiftTo(static_cast<int32_t>(count), r);
        return;
    }
    x.rShiftTo(static_cast<int32_t>(kMaxCount), r);
    r.rShiftTo(static_cast<int32_t>(count - kMaxCount), r);
}

// x shifted left by count bits (up to 2^31) into r. A shift by 2^31 is two
// shifts, the short one first, so that only the last one makes room for the
// result's digits (none for zero, which stays zero).
void lShiftBy(const BigInteger& x, uint32_t count, BigInteger& r) {
    if (count <= kMaxCount) {
        x.lShiftTo(static_cast<int32_t>(count), r);
        return;
    }
    x.lShiftTo(static_cast<int32_t>(count - kMaxCount), r);
    r.lShiftTo(static_cast<int32_t>(kMaxCount), r);
}

}  // namespace

BigInteger BigInteger::shiftLeft(int32_t n) const {
    BigInteger r;
    if (n < 0) rShiftBy(*this, oppositeCount(n), r);
    else lShiftTo(n, r);
    return r;
}

BigInteger BigInteger::shiftRight(int32_t n) const {
    BigInteger r;
    if (n < 0) lShiftBy(*this, oppositeCount(n), r);
    else rShiftTo(n, r);
    return r;
}

int32_t BigInteger::lbit(int32_t x) {
    if (x == 0) return -1;
    uint32_t u = static_cast<uint32_t>(x);
    int32_t r = 0;
    if ((u & 0xffff) == 0) {
        u >>= 16;
        r += 16;
    }
    if ((u & 0xff) == 0) {
        u >>= 8;
        r += 8;
    }
    if ((u & 0xf) == 0) {
        u >>= 4;
        r += 4;
    }
    if ((u & 3) == 0) {
        u >>= 2;
        r += 2;
    }
    if ((u & 1) == 0) ++r;
    return r;
}

int32_t BigInteger::getLowestSetBit() const {
    for (int32_t i = 0; i < t; ++i)
        if (at(i) != 0) return i * DB + lbit(static_cast<int32_t>(at(i)));
    if (s < 0) return t * DB;
    return -1;
}

int32_t BigInteger::cbit(int32_t x) {
    uint32_t u = static_cast<uint32_t>(x);
    int32_t r = 0;
    while (u != 0) {
        u &= u - 1;
        ++r;
    }
    return r;
}

int32_t BigInteger::bitCount() const {
    int32_t r = 0;
    const int64_t x = s & DM;
    for (int32_t i = 0; i < t; ++i) r += cbit(static_cast<int32_t>(at(i) ^ x));
    return r;
}

bool BigInteger::testBit(int32_t n) const {
    if (n < 0) return false;
    const int32_t j = n / DB;
    if (j >= t) return s != 0;
    return (at(j) & (int64_t{1} << (n % DB))) != 0;
}

BigInteger BigInteger::changeBit(int32_t n, BitOp op) const {
    BigInteger r = ONE().shiftLeft(n);
    bitwiseTo(r, op, r);
    return r;
}

BigInteger BigInteger::gcd(const BigInteger& o) const {
    BigInteger x = s < 0 ? negate() : clone();
    BigInteger y = o.s < 0 ? o.negate() : o.clone();
    if (x.compareTo(y) < 0) std::swap(x, y);
    int32_t i = x.getLowestSetBit(), g = y.getLowestSetBit();
    if (g < 0) return x;
    if (i < g) g = i;
    if (g > 0) {
        x.rShiftTo(g, x);
        y.rShiftTo(g, y);
    }
    while (x.sigNum() > 0) {
        if ((i = x.getLowestSetBit()) > 0) x.rShiftTo(i, x);
        if ((i = y.getLowestSetBit()) > 0) y.rShiftTo(i, y);
        if (x.compareTo(y) >= 0) {
            x.subTo(y, x);
            x.rShiftTo(1, x);
        } else {
            y.subTo(x, y);
            y.rShiftTo(1, y);
        }
    }
    if (g > 0) y.lShiftTo(g, y);
    return y;
}

int32_t BigInteger::modInt(int32_t n) const {
    if (n <= 0) return 0;
    // Exact for every positive n (the double-precision form is exact only up
    // to 2^26).
    const int64_t d = DV % n;
    int64_t r = s < 0 ? n - 1 : 0;
    if (t > 0) {
        if (d == 0) {
            r = at(0) % n;
        } else {
            for (int32_t i = t - 1; i >= 0; --i) r = (d * r + at(i)) % n;
        }
    }
    return static_cast<int32_t>(r);
}

}  // namespace tw::vessik
