// Powers, modular inverse and the prime test.
#include <algorithm>
#include <memory>
#include <vector>

#include "com/vessik/math/BigInteger.h"
#include "com/vessik/math/IReduction.h"
#include "com/vessik/math/Limbs.h"
#include "com/vessik/math/ModPowIfma.h"
#include "com/vessik/util/Errors.h"

namespace tw::vessik {

namespace {

// A non-positive modulus would make the reductions loop or return
// meaningless values.
void requirePositive(const BigInteger& m) {
    if (m.sigNum() <= 0) throwError("BigInteger: the modulus must be positive");
}

// ---- Montgomery exponentiation on 64-bit words
// The digits of a number are 30 bits wide; the private-key powers run on
// 64-bit words with 128-bit products instead and are converted back. The
// value is the same: x^e mod m has one representative in 0 .. m-1.

using primeU128 = unsigned __int128;

// The words of a non-negative number, least significant first, n of them.
std::vector<uint64_t> primeToWords(const BigInteger& x, size_t n) { return limbs::toLimbs(x, n, 64); }

BigInteger primeFromWords(const std::vector<uint64_t>& w) { return limbs::fromLimbs(w.data(), w.size(), 64); }

// Holds one odd modulus m with its precomputed constants and computes powers modulo it. Callers
// pass a base already below m through pow, which picks a powN instance; powN does all its work
// with mul and sqr, and both end in finish. The methods share the scratch t_, so one object cannot
// run two powers at once.
class PrimeMontgomery64 {
public:
    explicit PrimeMontgomery64(const BigInteger& m) : n_(static_cast<size_t>((m.bitLength() + 63) / 64)) {
        m_ = primeToWords(m, n_);
        // -m^-1 mod 2^64 by Newton's iteration (m is odd).
        uint64_t inv = m_[0];
        // For odd m, m * m is 1 mod 8, so the start value inv = m is already right in its low 3
        // bits. Each round doubles that: 6, 12, 24, 48, 96, which passes the 64 bits needed.
        for (int i = 0; i < 6; ++i) inv *= 2 - m_[0] * inv;
        m0inv_ = ~inv + 1;
        // R^2 mod m, R = 2^(64n), for entering the Montgomery form.
        r2_ = primeToWords(BigInteger::ONE().shiftLeft(static_cast<int32_t>(128 * n_)).mod(m), n_);
        // mul uses the first n + 2 words and sqr the first 2n + 1, so this size serves both.
        t_.assign(2 * n_ + 2, 0);
    }
    size_t size() const { return n_; }

    // r = a * b / R mod m; r may be a or b.
    // NN: the number of words when it is known at compile time (0: n_).
    template <size_t NN>
    void mul(const uint64_t* a, const uint64_t* b, uint64_t* r) {
        // With NN fixed, n is a compile-time constant and the word loops can unroll; NN = 0 falls
        // back to the run-time count.
        const size_t n = NN ? NN : n_;
        uint64_t* t = t_.data();
        std::fill(t, t + n + 2, 0);
        for (size_t i = 0; i < n; ++i) {
            uint64_t c = 0;
            const uint64_t bi = b[i];
#pragma GCC unroll 16
            for (size_t j = 0; j < n; ++j) {
                // This cannot overflow: (2^64-1)^2 + 2 * (2^64-1) is exactly 2^128 - 1.
                const primeU128 v = static_cast<primeU128>(a[j]) * bi + t[j] + c;
                t[j] = static_cast<uint64_t>(v);
                c = static_cast<uint64_t>(v >> 64);
            }
            primeU128 v = static_cast<primeU128>(t[n]) + c;
            t[n] = static_cast<uint64_t>(v);
            t[n + 1] = static_cast<uint64_t>(v >> 64);
            // q is chosen so that t + q * m is 0 mod 2^64. The lowest word is therefore not
            // stored, only its carry is kept, and the loop below writes to t[j - 1], which divides
            // by 2^64 in the same pass. After n rows the division by R is complete.
            const uint64_t q = t[0] * m0inv_;
            v = static_cast<primeU128>(q) * m_[0] + t[0];
            c = static_cast<uint64_t>(v >> 64);
#pragma GCC unroll 16
            for (size_t j = 1; j < n; ++j) {
                v = static_cast<primeU128>(q) * m_[j] + t[j] + c;
                t[j - 1] = static_cast<uint64_t>(v);
                c = static_cast<uint64_t>(v >> 64);
            }
            v = static_cast<primeU128>(t[n]) + c;
            t[n - 1] = static_cast<uint64_t>(v);
            t[n] = t[n + 1] + static_cast<uint64_t>(v >> 64);
        }
        // r is written only here, after the last read of a and b, which is what allows r to be one
        // of them.
        finish<NN>(t, t[n], r);
    }

    // r = the n words of t (with `top` above them), less m when that is at
    // least m: t < 2m, one subtraction at most.
    template <size_t NN>
    void finish(const uint64_t* t, uint64_t top, uint64_t* r) const {
        const size_t n = NN ? NN : n_;
        // A non-zero top means the value is at least R, hence above m. Otherwise the highest
        // differing word decides; with no difference geq stays true, so a value equal to m becomes
        // 0.
        bool geq = top != 0;
        if (!geq) {
            geq = true;
            for (size_t j = n; j-- > 0;) {
                if (t[j] != m_[j]) {
                    geq = t[j] > m_[j];
                    break;
                }
            }
        }
        if (geq) {
            uint64_t borrow = 0;
            for (size_t j = 0; j < n; ++j) {
                // A negative difference wraps modulo 2^128 and leaves bit 64 set, which is the
                // borrow for the next word. The borrow out of the last word cancels top and is
                // dropped.
                const primeU128 d = static_cast<primeU128>(t[j]) - m_[j] - borrow;
                r[j] = static_cast<uint64_t>(d);
                borrow = static_cast<uint64_t>(d >> 64) & 1;
            }
        } else {
            std::copy(t, t + n, r);
        }
    }

    // r = a * a / R mod m; r may be a. The square first, each product of two
    // different words once and doubled, then the reduction word by word.
    template <size_t NN>
    void sqr(const uint64_t* a, uint64_t* r) {
        const size_t n = NN ? NN : n_;
        uint64_t* t = t_.data();
        std::fill(t, t + 2 * n + 1, 0);
        // Adds up a[i] * a[j] for i < j only. Row i is the first to reach word i + n, so its final
        // carry is assigned there, not added.
        for (size_t i = 0; i + 1 < n; ++i) {
            uint64_t c = 0;
            const uint64_t ai = a[i];
            for (size_t j = i + 1; j < n; ++j) {
                const primeU128 v = static_cast<primeU128>(ai) * a[j] + t[i + j] + c;
                t[i + j] = static_cast<uint64_t>(v);
                c = static_cast<uint64_t>(v >> 64);
            }
            t[i + n] = c;
        }
        // Runs from the top down, because each word takes in the highest bit of its lower
        // neighbour before that one is shifted itself.
        for (size_t k = 2 * n - 1; k > 0; --k) t[k] = (t[k] << 1) | (t[k - 1] >> 63);
        t[0] <<= 1;
        uint64_t c = 0;
        for (size_t i = 0; i < n; ++i) {
            // The square of word i belongs at words 2i and 2i + 1; c carries into the next pair.
            primeU128 v = static_cast<primeU128>(a[i]) * a[i] + t[2 * i] + c;
            t[2 * i] = static_cast<uint64_t>(v);
            v = static_cast<primeU128>(t[2 * i + 1]) + static_cast<uint64_t>(v >> 64);
            t[2 * i + 1] = static_cast<uint64_t>(v);
            c = static_cast<uint64_t>(v >> 64);
        }
        // t < R * m: add q * m word by word so that the low words vanish.
        uint64_t top = 0;
        for (size_t i = 0; i < n; ++i) {
            const uint64_t q = t[i] * m0inv_;
            uint64_t cm = 0;
#pragma GCC unroll 16
            for (size_t j = 0; j < n; ++j) {
                const primeU128 v = static_cast<primeU128>(q) * m_[j] + t[i + j] + cm;
                t[i + j] = static_cast<uint64_t>(v);
                cm = static_cast<uint64_t>(v >> 64);
            }
            // The carry out of word i + n belongs to word i + n + 1, which is the word the next
            // row finishes, so top is simply added there. After the last row the result is the
            // upper half of t with top above it.
            const primeU128 v = static_cast<primeU128>(t[i + n]) + cm + top;
            t[i + n] = static_cast<uint64_t>(v);
            top = static_cast<uint64_t>(v >> 64);
        }
        finish<NN>(t + n, top, r);
    }

    // base^e mod m for 0 <= base < m, e > 0: fixed windows of 5 bits. The
    // common sizes (512 to 4096 bits) with their word counts fixed, so the
    // loops over words unroll.
    std::vector<uint64_t> pow(const std::vector<uint64_t>& base, const BigInteger& e) {
        switch (n_) {
            case 8: return powN<8>(base, e);
            case 16: return powN<16>(base, e);
            case 24: return powN<24>(base, e);
            case 32: return powN<32>(base, e);
            case 48: return powN<48>(base, e);
            case 64: return powN<64>(base, e);
            default: return powN<0>(base, e);
        }
    }

    // Reads the exponent from its highest window down: five squarings per window, then one product
    // with the table entry g[w] = base^w in Montgomery form. For e = 37 (00001 00101) acc starts
    // as base^1, five squarings give base^32, and g[5] makes it base^37.
    template <size_t NN>
    std::vector<uint64_t> powN(const std::vector<uint64_t>& base, const BigInteger& e) {
        const size_t n = n_;
        constexpr int kWin = 5;
        std::vector<std::vector<uint64_t>> g(1u << kWin, std::vector<uint64_t>(n));
        std::vector<uint64_t> one(n, 0);
        one[0] = 1;
        mul<NN>(one.data(), r2_.data(), g[0].data());  // R mod m
        mul<NN>(base.data(), r2_.data(), g[1].data());
        for (size_t i = 2; i < g.size(); ++i) mul<NN>(g[i - 1].data(), g[1].data(), g[i].data());
        std::vector<uint64_t> acc = g[0];
        const int32_t bits = e.bitLength();
        // The bit length rounded up to a multiple of 5: 17 bits give 20, so windows start at bits
        // 15, 10, 5 and 0. testBit yields 0 above the top of a non-negative e, which pads the
        // first window.
        const int32_t top = (bits + kWin - 1) / kWin * kWin;
        bool started = false;
        for (int32_t at = top - kWin; at >= 0; at -= kWin) {
            uint32_t w = 0;
            for (int b = kWin - 1; b >= 0; --b) w = (w << 1) | (e.testBit(at + b) ? 1u : 0u);
            // Nothing is squared until the first non-zero window has been loaded into acc, since
            // squaring one would be wasted work.
            if (started) {
                for (int k = 0; k < kWin; ++k) sqr<NN>(acc.data(), acc.data());
            }
            if (w != 0) {
                if (started) {
                    mul<NN>(acc.data(), g[w].data(), acc.data());
                } else {
                    acc = g[w];
                    started = true;
                }
            }
        }
        // Out of the Montgomery form.
        mul<NN>(acc.data(), one.data(), acc.data());
        for (auto& x : g) std::fill(x.begin(), x.end(), 0);
        return acc;
    }

    ~PrimeMontgomery64() {
        std::fill(t_.begin(), t_.end(), 0);
        std::fill(r2_.begin(), r2_.end(), 0);
    }

private:
    size_t n_;
    std::vector<uint64_t> m_;
    // -m^-1 mod 2^64; times the lowest word of t it gives the multiple of m that clears that word.
    uint64_t m0inv_ = 0;
    std::vector<uint64_t> r2_;
    std::vector<uint64_t> t_;
};

}  // namespace

// Square-and-multiply from the top bit, which the copy of g into r already accounts for. For e =
// 13 (1101) r goes through the powers 1, 3, 6, 12 and 13. An e outside 1 .. 2^32-1 returns one
// without touching z.
BigInteger BigInteger::exp(int64_t e, IReduction& z) const {
    if (e > 0xffffffffLL || e < 1) return ONE();
    BigInteger r, r2;
    const BigInteger g = z.convert(*this);
    int32_t i = nbits(static_cast<int32_t>(static_cast<uint32_t>(e))) - 1;
    g.copyTo(r);
    // The square goes to r2, so that r is free to take the product; when the bit is 0 a swap makes
    // the square current without copying it.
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

// An exponent below 1 returns one before the modulus is checked. Montgomery reduction needs an odd
// modulus, so even ones go to long division, as do exponents below 256, which take at most 7
// squaring steps.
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

// Odd moduli of 128 bits or more, with a non-negative base and an exponent of at least 8 bits, go
// to the limb-based code; everything else runs a sliding window over the digits of e. An exponent
// of bit length 0 returns one before the modulus is checked.
BigInteger BigInteger::modPow(const BigInteger& e, const BigInteger& m) const {
    int32_t i = e.bitLength();
    BigInteger r = nbv(1);
    if (i <= 0) return r;
    requirePositive(m);
    // Odd moduli of a few words (the RSA private operation) on 64-bit words.
    if (i >= 8 && s >= 0 && e.s == 0 && !m.isEven() && m.bitLength() >= 128) {
        // Both fast paths need a base below m.
        const BigInteger base = compareTo(m) < 0 ? *this : mod(m);
        if (ifma52::takes(m.bitLength())) return ifma52::modPow(base, e, m);
        PrimeMontgomery64 z(m);
        std::vector<uint64_t> b = primeToWords(base, z.size());
        std::vector<uint64_t> out = z.pow(b, e);
        BigInteger result = primeFromWords(out);
        std::fill(b.begin(), b.end(), 0);
        std::fill(out.begin(), out.end(), 0);
        return result;
    }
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

    // Only odd indices are filled, because every window is stripped down to an odd value: k = 4
    // uses g[1], g[3] .. g[15], each the previous one times g2, the square of g[1].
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
    // j is the digit and i the bit within it where the next window starts; bit i of digit j is set
    // at the top of each round.
    int32_t j = e.t - 1, w;
    bool is1 = true;
    BigInteger r2;
    i = nbits(static_cast<int32_t>(e.at(j))) - 1;
    while (j >= 0) {
        if (i >= k1) {
            w = static_cast<int32_t>((e.at(j) >> (i - k1)) & km);
        } else {
            // The window reaches below this digit: its i + 1 remaining bits move up and the next
            // digit supplies the rest. With k = 5 and i = 2, three bits shift left by 2 and the
            // lower digit, shifted right by 28, gives two. Below digit 0 the gap stays zero.
            w = static_cast<int32_t>((e.at(j) & ((int64_t{1} << (i + 1)) - 1)) << (k1 - i));
            if (j > 0) w |= static_cast<int32_t>(e.at(j - 1) >> (DB + i - k1));
        }
        n = k;
        // Drops trailing zeros so that w is odd, with n the bits really consumed: 10100 becomes
        // 101 and n = 3. It ends because the window's top bit is set, and it also removes any
        // padding below digit 0.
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
            // Squares n times, in pairs that return to r without a swap. Whether one squaring is
            // left over or none, the value must end in r2, the source of the product below.
            while (n > 1) {
                z->sqrTo(r, r2);
                z->sqrTo(r2, r);
                n -= 2;
            }
            if (n > 0) z->sqrTo(r, r2);
            else std::swap(r, r2);
            z->mulTo(r2, g[static_cast<size_t>(w)], r);
        }
        // Zero bits between windows cost one squaring each; stopping at a set bit restores what
        // the next window relies on.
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

// Binary extended Euclid. With x the receiver, u = a*m + b*x and v = c*m + d*x hold throughout, so
// once v is 1, d is the inverse modulo m. For x = 3 and m = 7 the loop ends with v = 1 and d = -2,
// which is corrected to 5, and 3 * 5 = 15 is 1 mod 7. For odd m, a and c are not needed and are
// left alone.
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
                // Adding x to a and taking m from b leaves a*m + b*x unchanged and makes both
                // even, so that halving them is exact. For odd m, subtracting m from an odd b does
                // the same modulo m.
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
        // u and v are both odd here, so the difference is even and the next round can halve it. v
        // is reduced only when it is larger than u, so it never reaches 0.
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
    // v is now the gcd; anything but 1 means there is no inverse, reported as zero.
    if (v.compareTo(ONE()) != 0) return ZERO();
    if (d.compareTo(m) >= 0) return d.subtract(m);
    if (d.sigNum() < 0) d.addTo(m, d);
    else return d;
    if (d.sigNum() < 0) return d.add(m);
    return d;
}

// The sign is ignored. Values up to the last table prime are settled by lookup, the others by
// trial division and then millerRabin with the same t.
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
        // One long remainder serves a whole batch: as each prime p of the batch divides m, x mod p
        // equals r mod p. With a batch 3 * 5 * 7 = 105, 1001 leaves 56, which 7 divides, so 1001
        // is composite. The product has to fit an int32_t.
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
    // k is -1 for the number 1, where n1 is zero, and 0 for even numbers, where n1 is odd.
    if (k <= 0) return false;
    const BigInteger r = n1.shiftRight(k);
    // Half of t, rounded up, and no more than the table holds: t = 10 gives 5 bases. They are
    // taken from the start of the table, so the answer for a given number and t is repeatable.
    int32_t bases = (t + 1) >> 1;
    if (bases > static_cast<int32_t>(lowprimes.size())) bases = static_cast<int32_t>(lowprimes.size());
    BigInteger a;
    for (int32_t i = 0; i < bases; ++i) {
        a.fromInt(lowprimes[static_cast<size_t>(i)]);
        BigInteger y = a.modPow(r, *this);
        if (y.compareTo(ONE()) != 0 && y.compareTo(n1) != 0) {
            int32_t j = 1;
            // At most k - 1 squarings. Reaching 1 without meeting n1 first exposes a square root
            // of 1 other than 1 and -1, which a prime does not have. For 41, n1 = 2^3 * 5; base 2
            // gives 32, and its square 1024 is 40 = n1 mod 41, so this base passes.
            while (j++ < k && y.compareTo(n1) != 0) {
                y = y.modPowInt(2, *this);
                if (y.compareTo(ONE()) == 0) return false;
            }
            if (y.compareTo(n1) != 0) return false;
        }
    }
    return true;
}

// Turns the receiver into a probable prime of the given bit length, searching upwards through odd
// numbers from its present value; t goes to isProbablePrime.
void BigInteger::primify(int32_t bits, int32_t t) {
    // Below 2 bits there is no odd prime to reach and the search would not
    // end.
    if (bits < 2) throwError("BigInteger.primify: at least 2 bits are needed");
    // Sets the top bit, so that the number is not shorter than asked for.
    if (!testBit(bits - 1)) bitwiseTo(ONE().shiftLeft(bits - 1), op_or, *this);
    if (isEven()) dAddOffset(1, 0);
    while (!isProbablePrime(t)) {
        // Steps of 2 keep the candidate odd. One that grows past the length is brought back by
        // 2^(bits-1): with bits = 4, 15 becomes 17 and then 9.
        dAddOffset(2, 0);
        while (bitLength() > bits) subTo(ONE().shiftLeft(bits - 1), *this);
    }
}

}  // namespace tw::vessik
