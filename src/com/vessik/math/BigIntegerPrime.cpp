// Powers, modular inverse and the prime test.
#include <memory>
#include <vector>

#include "com/vessik/math/BigInteger.h"
#include "com/vessik/math/IReduction.h"
#include "com/vessik/util/Errors.h"

namespace tw::vessik {

namespace {

// A non-positive modulus would make the reductions loop or return
// meaningless values.
void requirePositive(const BigInteger& m) {
    if (m.sigNum() <= 0) throwError("BigInteger: the modulus must be positive");
}

}  // namespace

BigInteger BigInteger::exp(int64_t e, IReduction& z) const {
    if (e > 0xffffffffLL || e < 1) return ONE();
    BigInteger r, r2;
    const BigInteger g = z.convert(*this);
    int32_t i = nbits(static_cast<int32_t>(static_cast<uint32_t>(e))) - 1;
    g.copyTo(r);
    while (--i >= 0) {
        z.sqrTo(r, r2);
        if ((e & (int64_t{1} << i)) > 0) z.mulTo(r2, g, r);
        else std::swap(r, r2);
    }
    return z.revert(r);
}

BigInteger BigInteger::pow(int32_t e) const {
    NullReduction z;
    return exp(e, z);
}

BigInteger BigInteger::modPowInt(int32_t e, const BigInteger& m) const {
    if (e < 1) return ONE();
    requirePositive(m);
    if (e < 256 || m.isEven()) {
        ClassicReduction z(m);
        return exp(e, z);
    }
    MontgomeryReduction z(m);
    return exp(e, z);
}

BigInteger BigInteger::modPow(const BigInteger& e, const BigInteger& m) const {
    int32_t i = e.bitLength();
    BigInteger r = nbv(1);
    if (i <= 0) return r;
    requirePositive(m);
    int32_t k;
    if (i < 18) k = 1;
    else if (i < 48) k = 3;
    else if (i < 144) k = 4;
    else if (i < 768) k = 5;
    else k = 6;
    std::unique_ptr<IReduction> z;
    if (i < 8) z = std::make_unique<ClassicReduction>(m);
    else if (m.isEven()) z = std::make_unique<BarrettReduction>(m);
    else z = std::make_unique<MontgomeryReduction>(m);

    std::vector<BigInteger> g(static_cast<size_t>(1) << k);
    int32_t n = 3;
    const int32_t k1 = k - 1, km = (1 << k) - 1;
    g[1] = z->convert(*this);
    if (k > 1) {
        BigInteger g2;
        z->sqrTo(g[1], g2);
        while (n <= km) {
            z->mulTo(g2, g[static_cast<size_t>(n - 2)], g[static_cast<size_t>(n)]);
            n += 2;
        }
    }
    int32_t j = e.t - 1, w;
    bool is1 = true;
    BigInteger r2;
    i = nbits(static_cast<int32_t>(e.at(j))) - 1;
    while (j >= 0) {
        if (i >= k1) {
            w = static_cast<int32_t>((e.at(j) >> (i - k1)) & km);
        } else {
            w = static_cast<int32_t>((e.at(j) & ((int64_t{1} << (i + 1)) - 1)) << (k1 - i));
            if (j > 0) w |= static_cast<int32_t>(e.at(j - 1) >> (DB + i - k1));
        }
        n = k;
        while ((w & 1) == 0) {
            w >>= 1;
            --n;
        }
        if ((i -= n) < 0) {
            i += DB;
            --j;
        }
        if (is1) {
            g[static_cast<size_t>(w)].copyTo(r);
            is1 = false;
        } else {
            while (n > 1) {
                z->sqrTo(r, r2);
                z->sqrTo(r2, r);
                n -= 2;
            }
            if (n > 0) z->sqrTo(r, r2);
            else std::swap(r, r2);
            z->mulTo(r2, g[static_cast<size_t>(w)], r);
        }
        while (j >= 0 && (e.at(j) & (int64_t{1} << i)) == 0) {
            z->sqrTo(r, r2);
            std::swap(r, r2);
            if (--i < 0) {
                i = DB - 1;
                --j;
            }
        }
    }
    for (auto& x : g) x.dispose();
    r2.dispose();
    return z->revert(r);
}

BigInteger BigInteger::modInverse(const BigInteger& m) const {
    const bool ac = m.isEven();
    if ((isEven() && ac) || m.sigNum() == 0) return ZERO();
    // No inverse of zero (the loop below would not end on it); a negative
    // modulus has none here either, and a negative receiver is taken
    // modulo m first.
    if (sigNum() == 0 || m.sigNum() < 0) return ZERO();
    if (s < 0) return mod(m).modInverse(m);
    BigInteger u = m.clone(), v = clone();
    BigInteger a = nbv(1), b = nbv(0), c = nbv(0), d = nbv(1);
    while (u.sigNum() != 0) {
        while (u.isEven()) {
            u.rShiftTo(1, u);
            if (ac) {
                if (!a.isEven() || !b.isEven()) {
                    a.addTo(*this, a);
                    b.subTo(m, b);
                }
                a.rShiftTo(1, a);
            } else if (!b.isEven()) {
                b.subTo(m, b);
            }
            b.rShiftTo(1, b);
        }
        while (v.isEven()) {
            v.rShiftTo(1, v);
            if (ac) {
                if (!c.isEven() || !d.isEven()) {
                    c.addTo(*this, c);
                    d.subTo(m, d);
                }
                c.rShiftTo(1, c);
            } else if (!d.isEven()) {
                d.subTo(m, d);
            }
            d.rShiftTo(1, d);
        }
        if (u.compareTo(v) >= 0) {
            u.subTo(v, u);
            if (ac) a.subTo(c, a);
            b.subTo(d, b);
        } else {
            v.subTo(u, v);
            if (ac) c.subTo(a, c);
            d.subTo(b, d);
        }
    }
    if (v.compareTo(ONE()) != 0) return ZERO();
    if (d.compareTo(m) >= 0) return d.subtract(m);
    if (d.sigNum() < 0) d.addTo(m, d);
    else return d;
    if (d.sigNum() < 0) return d.add(m);
    return d;
}

bool BigInteger::isProbablePrime(int32_t t) const {
    const BigInteger x = abs();
    const size_t count = lowprimes.size();
    if (x.t == 1 && x.at(0) <= lowprimes[count - 1]) {
        for (int32_t p : lowprimes)
            if (x.at(0) == p) return true;
        return false;
    }
    if (x.isEven()) return false;
    size_t i = 1;
    while (i < count) {
        int64_t m = lowprimes[i];
        size_t j = i + 1;
        while (j < count && m < lplim) m *= lowprimes[j++];
        int32_t r = x.modInt(static_cast<int32_t>(m));
        while (i < j)
            if (r % lowprimes[i++] == 0) return false;
    }
    return x.millerRabin(t);
}

bool BigInteger::millerRabin(int32_t t) const {
    if (sigNum() < 0) return false;
    const BigInteger n1 = subtract(ONE());
    const int32_t k = n1.getLowestSetBit();
    if (k <= 0) return false;
    const BigInteger r = n1.shiftRight(k);
    int32_t bases = (t + 1) >> 1;
    if (bases > static_cast<int32_t>(lowprimes.size())) bases = static_cast<int32_t>(lowprimes.size());
    BigInteger a;
    for (int32_t i = 0; i < bases; ++i) {
        a.fromInt(lowprimes[static_cast<size_t>(i)]);
        BigInteger y = a.modPow(r, *this);
        if (y.compareTo(ONE()) != 0 && y.compareTo(n1) != 0) {
            int32_t j = 1;
            while (j++ < k && y.compareTo(n1) != 0) {
                y = y.modPowInt(2, *this);
                if (y.compareTo(ONE()) == 0) return false;
            }
            if (y.compareTo(n1) != 0) return false;
        }
    }
    return true;
}

void BigInteger::primify(int32_t bits, int32_t t) {
    // Below 2 bits there is no odd prime to reach and the search would not
    // end.
    if (bits < 2) throwError("BigInteger.primify: at least 2 bits are needed");
    if (!testBit(bits - 1)) bitwiseTo(ONE().shiftLeft(bits - 1), op_or, *this);
    if (isEven()) dAddOffset(1, 0);
    while (!isProbablePrime(t)) {
        dAddOffset(2, 0);
        while (bitLength() > bits) subTo(ONE().shiftLeft(bits - 1), *this);
    }
}

}  // namespace tw::vessik
