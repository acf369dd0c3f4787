/*
 * Brings products back below a modulus m_ in three ways: long division, Barrett's precomputed
 * reciprocal and Montgomery form. Values enter through convert; mulTo and sqrTo write the full
 * product to r and reduce it there in place. Montgomery values stay scaled by a power of the digit
 * base until revert. Barrett's reduce overwrites r2_ and q3_ on each call, so one object must not
 * serve two threads at once.
 */
#include "com/vessik/math/IReduction.h"

namespace tw::vessik {

// ---- Classic

BigInteger ClassicReduction::convert(const BigInteger& x) {
    if (x.s < 0 || x.compareTo(m_) >= 0) return x.mod(m_);
    return x;
}

void ClassicReduction::reduce(BigInteger& x) { x.divRemTo(m_, nullptr, &x); }

void ClassicReduction::mulTo(const BigInteger& x, const BigInteger& y, BigInteger& r) {
    x.multiplyTo(y, r);
    reduce(r);
}

void ClassicReduction::sqrTo(const BigInteger& x, BigInteger& r) {
    x.squareTo(r);
    reduce(r);
}

// ---- Barrett

BarrettReduction::BarrettReduction(const BigInteger& m) : m_(m) {
    BigInteger::ONE().dlShiftTo(2 * m_.t, r2_);
    mu_ = r2_.divide(m_);
}

BigInteger BarrettReduction::convert(const BigInteger& x) {
    if (x.s < 0 || x.t > 2 * m_.t) return x.mod(m_);
    if (x.compareTo(m_) < 0) return x;
    BigInteger r;
    x.copyTo(r);
    reduce(r);
    return r;
}

void BarrettReduction::reduce(BigInteger& x) {
    // With decimal digits, m = 97 gives mu_ = 10000 / 97 = 103. For x = 5000, r2_ = 500, x is cut
    // to 0, q3_ = 51500 / 1000 = 51 and r2_ = 4947 mod 1000 = 947; x is below that, so 1000 is
    // added back and 53 remains.
    x.drShiftTo(m_.t - 1, r2_);
    if (x.t > m_.t + 1) {
        x.t = m_.t + 1;
        x.clamp();
    }
    mu_.multiplyUpperTo(r2_, m_.t + 1, q3_);
    m_.multiplyLowerTo(q3_, m_.t + 1, r2_);
    while (x.compareTo(r2_) < 0) x.dAddOffset(1, m_.t + 1);
    x.subTo(r2_, x);
    while (x.compareTo(m_) >= 0) x.subTo(m_, x);
}

void BarrettReduction::mulTo(const BigInteger& x, const BigInteger& y, BigInteger& r) {
    x.multiplyTo(y, r);
    reduce(r);
}

void BarrettReduction::sqrTo(const BigInteger& x, BigInteger& r) {
    x.squareTo(r);
    reduce(r);
}

// ---- Montgomery

MontgomeryReduction::MontgomeryReduction(const BigInteger& m) : m_(m) {
    mp = m_.invDigit();
    mpl = mp & 0x7fff;
    mph = mp >> 15;
    um = (1 << ((BigInteger::DB - 15) & 31)) - 1;
    mt2 = 2 * m_.t;
}

BigInteger MontgomeryReduction::convert(const BigInteger& x) {
    BigInteger r;
    x.abs().dlShiftTo(m_.t, r);
    r.divRemTo(m_, nullptr, &r);
    // Zero must stay zero: m - 0 would give m itself.
    if (x.s < 0 && r.compareTo(BigInteger::ZERO()) > 0) m_.subTo(r, r);
    return r;
}

BigInteger MontgomeryReduction::revert(const BigInteger& x) {
    BigInteger r;
    x.copyTo(r);
    reduce(r);
    return r;
}

void MontgomeryReduction::reduce(BigInteger& x) {
    while (x.t <= mt2) x.put(x.t++, 0);
    const int32_t k = m_.t;
    x.reserveDigits(x.t + 1);
    for (int32_t i = 0; i < k; ++i) {
        // (digit i · mp) mod DV, the multiplier that clears digit i.
        const int64_t u0 = (x.a[static_cast<size_t>(i)] * mp) & BigInteger::DM;
        int32_t j = i + k;
        // The carry that am returns belongs at digit i + k; the loop below ripples an overflow
        // upward.
        x.put(j, x.at(j) + m_.am(0, u0, x, i, 0, k));
        while (x.at(j) >= BigInteger::DV) {
            x.put(j, x.at(j) - BigInteger::DV);
            ++j;
            x.put(j, x.at(j) + 1);
        }
    }
    x.clamp();
    // The low k digits are zero now, so the shift divides exactly; for x < m * DV^k the result is
    // below 2m and one subtraction suffices.
    x.drShiftTo(k, x);
    if (x.compareTo(m_) >= 0) x.subTo(m_, x);
}

void MontgomeryReduction::mulTo(const BigInteger& x, const BigInteger& y, BigInteger& r) {
    x.multiplyTo(y, r);
    reduce(r);
}

void MontgomeryReduction::sqrTo(const BigInteger& x, BigInteger& r) {
    x.squareTo(r);
    reduce(r);
}

}  // namespace tw::vessik
