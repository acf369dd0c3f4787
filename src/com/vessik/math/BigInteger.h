// BigInteger: arbitrary-precision signed integers with 30-bit digits, least
// significant first, and a sign word (0 or -1) that stands for all digits
// above the top one: an infinite two's complement. Numbers are values here;
// the operations named ...To write into a target the caller supplies, which
// may be the number itself or an operand where the member says so.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rt {
class ByteArray;
}

namespace tw::vessik {

class IReduction;

class BigInteger {
public:
    static constexpr int32_t DB = 30;
    static constexpr int32_t DV = 1 << DB;
    static constexpr int32_t DM = DV - 1;
    static constexpr int32_t BI_FP = 52;
    static constexpr double FV = 4503599627370496.0;  // 2^52
    static constexpr int32_t F1 = BI_FP - DB;
    static constexpr int32_t F2 = 2 * DB - BI_FP;
    // The 97 primes below 512, and the bound that keeps a product of them
    // below 2^26 in the prime test.
    static const std::array<int32_t, 97> lowprimes;
    static constexpr int32_t lplim = (1 << 26) / 509;

    static const BigInteger& ZERO();
    static const BigInteger& ONE();

    // The bitwise operations on digits, passed to bitwiseTo and changeBit.
    using BitOp = int32_t (*)(int32_t, int32_t);
    static int32_t op_and(int32_t x, int32_t y) { return x & y; }
    static int32_t op_or(int32_t x, int32_t y) { return x | y; }
    static int32_t op_xor(int32_t x, int32_t y) { return x ^ y; }
    static int32_t op_andnot(int32_t x, int32_t y) { return x & ~y; }

    BigInteger() = default;
    // Hexadecimal text, read as two's complement unless asUnsigned ("ff" is
    // -1, "00ff" 255). Any radix but 0 and 16 is refused.
    explicit BigInteger(std::string_view hex, int32_t radix = 0, bool asUnsigned = false);
    // Big-endian bytes from the buffer's position: `radix` bytes when it is
    // not 0, else all that remain. The position moves past them.
    explicit BigInteger(rt::ByteArray& bytes, int32_t radix = 0, bool asUnsigned = false);
    static BigInteger nbv(int32_t value);
    static BigInteger nbi() { return BigInteger(); }
    // Text in any radix from 2 to 36 (fromRadix).
    static BigInteger parse(std::string_view text, int32_t radix = 10);

    // ---- representation and conversions
    void fromInt(int32_t value);
    void fromArray(rt::ByteArray& value, int32_t length, bool asUnsigned = false);
    void copyTo(BigInteger& r) const;
    BigInteger clone() const { return *this; }
    void clamp();
    // Radix 2, 4, 8, 16 or 32 from the digits' bits; other radixes from 2 to
    // 32 through toRadix. Negative values get a leading "-".
    std::string toString(double radix = 16) const;
    // The digits' bytes without leading zeros or sign byte, written at the
    // buffer's position; returns how many.
    uint32_t toArray(rt::ByteArray& array) const;
    // Shortest big-endian two's-complement bytes, at least one.
    std::vector<uint8_t> toByteArray() const;
    double valueOf() const;
    int32_t intValue() const;
    int32_t byteValue() const;
    int32_t shortValue() const;
    int32_t sigNum() const;
    bool isEven() const;
    int32_t bitLength() const;
    static int32_t nbits(int32_t x);
    // The first non-zero difference, not reduced to -1 or 1.
    int64_t compareTo(const BigInteger& v) const;
    bool equals(const BigInteger& a) const { return compareTo(a) == 0; }
    BigInteger min(const BigInteger& a) const { return compareTo(a) < 0 ? *this : a; }
    BigInteger max(const BigInteger& a) const { return compareTo(a) > 0 ? *this : a; }
    BigInteger abs() const;
    BigInteger negate() const;
    // Wipes the digits.
    void dispose();
    void addTo(const BigInteger& a, BigInteger& r) const;
    void subTo(const BigInteger& a, BigInteger& r) const;

    // ---- multiplication, division, radix
    // Multiply-accumulate over n digits from digit i into w from digit j;
    // returns the final carry.
    int64_t am(int32_t i, int64_t x, BigInteger& w, int32_t j, int64_t c, int32_t n) const;
    void dMultiply(int64_t n);
    void dAddOffset(int64_t n, int32_t w);
    void multiplyTo(const BigInteger& a, BigInteger& r) const;
    void squareTo(BigInteger& r) const;
    void multiplyLowerTo(const BigInteger& a, int32_t n, BigInteger& r) const;
    void multiplyUpperTo(const BigInteger& a, int32_t n, BigInteger& r) const;
    void dlShiftTo(int32_t n, BigInteger& r) const;
    void drShiftTo(int32_t n, BigInteger& r) const;
    void lShiftTo(int32_t n, BigInteger& r) const;
    void rShiftTo(int32_t n, BigInteger& r) const;
    // Quotient truncated toward zero, remainder with the dividend's sign;
    // either target may be omitted; a zero divisor leaves both untouched.
    void divRemTo(const BigInteger& m, BigInteger* q, BigInteger* r) const;
    int32_t invDigit() const;
    BigInteger mod(const BigInteger& v) const;
    BigInteger add(const BigInteger& a) const;
    BigInteger subtract(const BigInteger& a) const;
    BigInteger multiply(const BigInteger& a) const;
    BigInteger divide(const BigInteger& a) const;
    BigInteger remainder(const BigInteger& a) const;
    std::array<BigInteger, 2> divideAndRemainder(const BigInteger& a) const;
    void fromRadix(std::string_view s, int32_t b = 10);
    static int32_t intAt(std::string_view str, size_t index);
    static int32_t chunkSize(double r);
    std::string toRadix(uint32_t b = 10) const;

    // ---- bit operations, gcd, small remainders
    void bitwiseTo(const BigInteger& a, BitOp op, BigInteger& r) const;
    BigInteger and_(const BigInteger& a) const;
    BigInteger or_(const BigInteger& a) const;
    BigInteger xor_(const BigInteger& a) const;
    BigInteger andNot(const BigInteger& a) const;
    BigInteger not_() const;
    // A negative n shifts the other way by -n, exactly for every n: INT32_MIN
    // is a shift by 2^31 (right: 0 or -1 for anything that fits in memory).
    BigInteger shiftLeft(int32_t n) const;
    BigInteger shiftRight(int32_t n) const;
    static int32_t lbit(int32_t x);
    int32_t getLowestSetBit() const;
    static int32_t cbit(int32_t x);
    int32_t bitCount() const;
    bool testBit(int32_t n) const;
    BigInteger changeBit(int32_t n, BitOp op) const;
    BigInteger setBit(int32_t n) const { return changeBit(n, op_or); }
    BigInteger clearBit(int32_t n) const { return changeBit(n, op_andnot); }
    BigInteger flipBit(int32_t n) const { return changeBit(n, op_xor); }
    BigInteger gcd(const BigInteger& a) const;
    // this mod n in 0 .. n-1; 0 for n <= 0.
    int32_t modInt(int32_t n) const;

    // ---- powers, inverse, primes
    BigInteger exp(int64_t e, IReduction& z) const;
    BigInteger pow(int32_t e) const;
    // The modulus must be positive (an error otherwise).
    BigInteger modPowInt(int32_t e, const BigInteger& m) const;
    BigInteger modPow(const BigInteger& e, const BigInteger& m) const;
    // 0 when there is no inverse.
    BigInteger modInverse(const BigInteger& m) const;
    // Trial division by the small primes, then ceil(t/2) fixed
    // Miller-Rabin bases 2, 3, 5, ...
    bool isProbablePrime(int32_t t) const;
    bool millerRabin(int32_t t) const;
    // In place: an odd probable prime of exactly `bits` bits (at least 2).
    void primify(int32_t bits, int32_t t);

    // The digits, for the reductions and tests.
    int32_t t = 0;
    int32_t s = 0;
    std::vector<int64_t> a;

    int64_t at(int32_t i) const { return i >= 0 && static_cast<size_t>(i) < a.size() ? a[static_cast<size_t>(i)] : 0; }
    void put(int32_t i, int64_t v) {
        if (static_cast<size_t>(i) >= a.size()) a.resize(static_cast<size_t>(i) + 1, 0);
        a[static_cast<size_t>(i)] = v;
    }
    // Makes room for digits 0 .. n-1 (new ones are 0).
    void reserveDigits(int32_t n) {
        if (n > 0 && a.size() < static_cast<size_t>(n)) a.resize(static_cast<size_t>(n), 0);
    }
};

}  // namespace tw::vessik
