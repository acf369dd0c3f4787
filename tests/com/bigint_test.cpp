// Big integers: the library's own numbers and edge cases, then randomised
// differential runs against Python's integers (signed, up to ~4000 bits).
#include <gtest/gtest.h>
#include <openssl/bn.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "com/vessik/math/BigInteger.h"
#include "com/vessik/math/IReduction.h"
#include "com/vessik/math/ModPowIfma.h"
#include "com/vessik/util/Cpu.h"
#include "com/vessik/util/Hex.h"
#include "crypto_test_util.h"
#include "rt/core/Error.h"

using namespace tw::vessik;
using namespace cryptotest;

namespace {

// The text constructor reads its top byte as a sign unless the third argument is true, so H strips
// the minus, parses the magnitude unsigned and negates afterwards. H("ff") is 255 and H("-ff") is
// -255, while BigInteger("ff", 16) is -1.
BigInteger H(std::string_view hex) {
    bool neg = !hex.empty() && hex[0] == '-';
    if (neg) hex.remove_prefix(1);
    BigInteger b(hex, 16, true);
    return neg ? b.negate() : b;
}

BigInteger I(int32_t v) { return BigInteger::nbv(v); }

// Comparing this text compares values, not layouts: a zero with no digits and a zero with one
// digit both print "0". The text is a sign and a magnitude, so -255 is "-ff", not a two's
// complement pattern.
std::string S(const BigInteger& b) { return b.toString(16); }

BigInteger x_pow0() { return H("abcdef").pow(0); }

}  // namespace

// Pins the internal layout as well as the conversions: t counts the 30-bit digits in a, and s is 0
// or -1 and extends the number upwards without end. The value is the digits plus s times 2^(30t).
TEST(BigInteger, RepresentationAndConversions) {
    BigInteger zero;
    EXPECT_EQ(zero.t, 0);
    EXPECT_EQ(zero.s, 0);
    EXPECT_EQ(S(zero), "0");
    EXPECT_EQ(hex(zero.toByteArray()), "00");
    rt::ByteArray out;
    // The two byte exports differ on zero: toByteArray gives one zero byte, toArray reports a
    // length of 0.
    EXPECT_EQ(zero.toArray(out), 0u);
    EXPECT_EQ(zero.sigNum(), 0);
    EXPECT_EQ(zero.bitLength(), 0);
    EXPECT_TRUE(zero.isEven());

    BigInteger m1 = I(-1);
    // -1 needs no digits at all: s alone means an endless run of one bits.
    EXPECT_EQ(m1.t, 0);
    EXPECT_EQ(m1.s, -1);
    EXPECT_EQ(S(m1), "-1");
    EXPECT_EQ(hex(m1.toByteArray()), "ff");
    EXPECT_EQ(m1.intValue(), -1);
    EXPECT_EQ(m1.byteValue(), -1);
    EXPECT_EQ(m1.shortValue(), -1);
    EXPECT_FALSE(m1.isEven());

    BigInteger mdv = I(-BigInteger::DV);
    EXPECT_EQ(mdv.t, 1);
    // The digit is 0 and the whole value comes from the sign: 0 - 2^30 = -0x40000000.
    EXPECT_EQ(mdv.a[0], 0);
    EXPECT_EQ(S(mdv), "-40000000");
    EXPECT_EQ(S(H("40000000")), "40000000");

    EXPECT_EQ(S(BigInteger("ff", 16)), "-1");
    BigInteger u("ff", 16, true);
    EXPECT_EQ(S(u), "ff");
    // The leading 00 keeps 255 positive when the bytes are read back as two's complement; a lone
    // ff would be -1.
    EXPECT_EQ(hex(u.toByteArray()), "00ff");
    EXPECT_EQ(S(BigInteger("80")), "-80");
    // The leading 00 makes the text positive, and toArray then writes the magnitude without it:
    // 0x0080 comes out as the single byte 80.
    BigInteger v128("0080");
    EXPECT_EQ(v128.toArray(out), 1u);
    EXPECT_EQ(hex(out), "80");
    // The text constructor refuses radix 10, so decimal text has to go through parse. A radix of 0
    // is accepted.
    EXPECT_THROW(BigInteger("12", 10), rt::Error);
    EXPECT_NO_THROW(BigInteger("12", 0));

    // Byte buffers: the count, the position, the sign from the first byte.
    rt::ByteArray five = bah("ff0102ff04");
    // Reading starts at the buffer's position and without a count runs to the end: from position 2
    // the bytes are 02 ff 04, giving 0x2ff04 and leaving the position at 5. The first byte read,
    // 02, decides the sign, so the ff after it does not matter.
    five.setPosition(2);
    BigInteger last3(five);
    EXPECT_EQ(S(last3), "2ff04");
    EXPECT_EQ(five.position(), 5u);
    five.setPosition(2);
    BigInteger two(five, 2);
    EXPECT_EQ(five.position(), 4u);
    EXPECT_EQ(S(two), "2ff");
    rt::ByteArray one = bah("01");
    // Asking for two bytes when one is there counts the absent low byte as zero, 01 00 = 0x100,
    // and the position moves only past the byte that exists.
    EXPECT_EQ(S(BigInteger(one, 2)), "100");
    EXPECT_EQ(one.position(), 1u);

    // Each row is the shortest two's complement form. An extra byte appears just where the top bit
    // would give the wrong sign: 127 fits in 7f but 128 needs 0080, and -128 fits in 80 but -129
    // needs ff7f.
    struct B {
        int32_t v;
        const char* bytes;
    } bs[] = {{0, "00"}, {-1, "ff"}, {127, "7f"}, {128, "0080"}, {255, "00ff"}, {-128, "80"}, {-129, "ff7f"}};
    for (const auto& b : bs) EXPECT_EQ(hex(I(b.v).toByteArray()), b.bytes) << b.v;
    rt::ByteArray neg;
    I(-128).toArray(neg);
    // toArray writes the raw digits without the sign, so a negative number does not survive it:
    // -128 is stored as the digit 2^30 - 128 = 0x3fffff80.
    EXPECT_EQ(hex(neg), "3fffff80");

    EXPECT_EQ(I(5).toString(2), "101");
    EXPECT_EQ(I(31).toString(32), "v");
    EXPECT_EQ(I(255).toString(16), "ff");
    // The narrowing conversions keep the low bits and reinterpret them as signed: 0x100000005
    // becomes 5, and 255 as a byte becomes -1.
    EXPECT_EQ(H("100000005").intValue(), 5);
    EXPECT_EQ(H("80000000").intValue(), INT32_MIN);
    EXPECT_EQ(I(255).byteValue(), -1);
    EXPECT_EQ(I(65535).shortValue(), -1);
    // 2^53 + 1 has no exact double and rounds to the even neighbour 2^53.
    EXPECT_EQ(H("20000000000001").valueOf(), 9007199254740992.0);
    EXPECT_EQ(I(-5).valueOf(), -5.0);
    EXPECT_EQ(I(255).bitLength(), 8);
    EXPECT_EQ(I(256).bitLength(), 9);
    // For negative numbers the length leaves out the sign bits: -256 is ...1 00000000, so 8 bits,
    // and -129 is ...1 01111111, also 8.
    EXPECT_EQ(I(-256).bitLength(), 8);
    EXPECT_EQ(I(-128).bitLength(), 7);
    EXPECT_EQ(I(-129).bitLength(), 8);
}

TEST(BigInteger, ComparisonAndAddition) {
    EXPECT_GT(I(-1).compareTo(I(-2)), 0);
    EXPECT_GT(I(-2).compareTo(H("-10000000000")), 0);
    EXPECT_GT(H("10000000000").compareTo(I(2)), 0);
    EXPECT_EQ(I(7).compareTo(I(7)), 0);
    // Operands of opposite sign are checked for exactly 1 and -1; the rows with equal signs check
    // only which side of zero the answer falls on.
    EXPECT_EQ(I(3).compareTo(I(-3)), 1);
    EXPECT_EQ(I(-3).compareTo(I(3)), -1);

    BigInteger one = I(1), minus = I(-1);
    BigInteger r;
    one.addTo(minus, r);
    // Digits that cancel have to be trimmed, or a zero would keep a leading zero digit and fail
    // the check on t.
    EXPECT_EQ(r.t, 0);
    EXPECT_EQ(r.s, 0);
    minus.addTo(minus, r);
    EXPECT_EQ(r.t, 1);
    // A negative sum keeps a non-negative digit under s = -1: -2 is stored as (2^30 - 2) - 2^30.
    // The result object still holds the previous sum, so this also shows that it is overwritten in
    // full.
    EXPECT_EQ(r.a[0], BigInteger::DV - 2);
    EXPECT_EQ(r.s, -1);
    BigInteger dm = I(BigInteger::DM);
    // The result is also an operand here and in the subTo below, so both must work in place. 2^30
    // - 1 plus 1 carries out of the only digit and leaves the digits 0 and 1.
    dm.addTo(one, dm);
    EXPECT_EQ(dm.t, 2);
    EXPECT_EQ(dm.a[0], 0);
    EXPECT_EQ(dm.a[1], 1);
    BigInteger x = I(10);
    x.subTo(x, x);
    EXPECT_EQ(S(x), "0");
    BigInteger d = I(5);
    d.dispose();
    EXPECT_EQ(d.t, 0);
    EXPECT_TRUE(d.a.empty());
}

TEST(BigInteger, MultiplicationDivisionAndRadix) {
    BigInteger r;
    I(-3).multiplyTo(I(5), r);
    EXPECT_EQ(S(r), "-f");
    H("123456789abcdef").multiplyTo(I(0), r);
    EXPECT_EQ(r.t, 0);
    EXPECT_EQ(r.s, 0);
    I(BigInteger::DM).squareTo(r);
    // The largest digit squared, where the carries are at their greatest: (2^30 - 1)^2 = 2^60 -
    // 2^31 + 1. The next check does the same with two full digits: (2^60 - 1)^2 = 2^120 - 2^61 +
    // 1.
    EXPECT_EQ(S(r), S(H("1000000000000000").subtract(H("80000000")).add(I(1))));
    H("fffffffffffffff").squareTo(r);
    EXPECT_EQ(S(r), S(H("1000000000000000000000000000000").subtract(H("2000000000000000")).add(I(1))));

    BigInteger z;
    z.dMultiply(7);
    EXPECT_EQ(z.t, 0);
    // The second argument counts digits, not bits: adding 1 at digit 3 of an empty number has to
    // create the digits below it and gives 2^90.
    z.dAddOffset(1, 3);
    EXPECT_EQ(S(z), S(I(1).shiftLeft(90)));
    BigInteger c = I(BigInteger::DM);
    // Adding 1 to a full digit carries past the top, so the number must grow to two digits.
    c.dAddOffset(1, 0);
    EXPECT_EQ(c.t, 2);

    // Division truncates toward zero and the remainder takes the sign of the dividend: -7 / 2 is
    // -3 with remainder -1, and 7 / -2 is -3 with remainder 1. Each row keeps a = q * b + r.
    struct D {
        int32_t a, b, q, r;
    } ds[] = {{7, 2, 3, 1}, {-7, 2, -3, -1}, {7, -2, -3, 1}, {-7, -2, 3, -1}, {5, 7, 0, 5}};
    for (const auto& x : ds) {
        auto qr = I(x.a).divideAndRemainder(I(x.b));
        EXPECT_EQ(qr[0].intValue(), x.q);
        EXPECT_EQ(qr[1].intValue(), x.r);
    }
    // The one-digit divisor DV itself.
    BigInteger dv = I(BigInteger::DV);
    BigInteger n = H("123456789abcdef0123");
    auto qr = n.divideAndRemainder(dv);
    // Dividing by 2^30 must equal a shift by 30 bits, with the low 30 bits as the remainder, which
    // gives an independent answer to compare with.
    EXPECT_EQ(S(qr[0]), S(n.shiftRight(30)));
    EXPECT_EQ(S(qr[1]), S(n.and_(I(BigInteger::DM))));
    // Divisors whose top 30 bits are all ones.
    for (const char* dsr : {"7fffffff", "fffffffffffffff"}) {
        BigInteger m = H(dsr), big = H("123456789abcdef0123456789abcdef0123456789");
        auto q2 = big.divideAndRemainder(m);
        // No expected quotient is written out: q * m + r = n together with r < m fixes both parts.
        EXPECT_EQ(S(q2[0].multiply(m).add(q2[1])), S(big));
        EXPECT_LT(q2[1].compareTo(m), 0);
    }
    // Division by zero gives 0.
    EXPECT_EQ(S(I(9).divide(I(0))), "0");
    EXPECT_EQ(S(I(9).remainder(I(0))), "0");
    EXPECT_EQ(S(I(9).mod(I(0))), "0");
    // Unlike remainder, mod is never negative for a positive modulus: -7 leaves -1, and 3 is added
    // to give 2. An exact multiple such as -6 must stay 0 and not become 3.
    EXPECT_EQ(I(-7).mod(I(3)).intValue(), 2);
    EXPECT_EQ(I(7).mod(I(3)).intValue(), 1);
    EXPECT_EQ(I(-6).mod(I(3)).intValue(), 0);
    BigInteger m5 = I(-5);
    // Drops three whole digits, more than -5 has, so only the sign is left. Right shifts round
    // down: 0 for non-negative numbers, -1 for negative ones, and -5 by one bit is -3.
    m5.drShiftTo(3, r);
    EXPECT_EQ(S(r), "-1");
    EXPECT_EQ(S(I(-1).shiftRight(100)), "-1");
    EXPECT_EQ(S(I(-5).shiftRight(1)), "-3");
    EXPECT_EQ(S(I(-1).shiftLeft(31)), "-80000000");

    // invDigit gives the negated inverse of the low digit modulo 2^30. For 3 that is 357913941,
    // since 3 * 357913941 = 2^30 - 1, which is -1 modulo 2^30. Even numbers and zero have no
    // inverse and give 0.
    EXPECT_EQ(I(1).invDigit(), BigInteger::DM);
    EXPECT_EQ(I(3).invDigit(), 357913941);
    EXPECT_EQ(I(4).invDigit(), 0);
    EXPECT_EQ(I(0).invDigit(), 0);

    // The chunk sizes of every radix.
    for (int b = 2; b <= 36; ++b) {
        // The chunk is the largest k for which b^k is at most 2^30: 10^9 fits and 10^10 does not,
        // 8^10 and 32^6 equal 2^30 exactly, and 33^6 is already too large, so 5 remains.
        int expect = b == 2 ? 30 : b == 3 ? 18 : b == 4 ? 15 : b == 5 ? 12 : b == 6 ? 11 : b <= 8 ? 10 : b <= 10 ? 9 : b <= 13 ? 8 : b <= 19 ? 7 : b <= 32 ? 6 : 5;
        EXPECT_EQ(BigInteger::chunkSize(b), expect) << b;
    }
    EXPECT_EQ(I(1).shiftLeft(64).toRadix(10), "18446744073709551616");
    // The low chunk of 30 binary digits holds only the value 1, so it must be padded with zeros;
    // otherwise the 41-digit text would come out short.
    EXPECT_EQ(I(1).shiftLeft(40).add(I(1)).toRadix(2), "1" + std::string(39, '0') + "1");
    // toRadix covers radixes 2 to 32 and answers "0" outside them, even for a non-zero number, so
    // "0" alone does not prove that the value is zero.
    EXPECT_EQ(I(5).toRadix(1), "0");
    EXPECT_EQ(I(5).toRadix(33), "0");
    EXPECT_EQ(BigInteger().toRadix(10), "0");
    // Without a radix, parse reads decimal. It skips blanks and does not hold digits to the radix:
    // "1z" is 1 * 10 + 35 = 45.
    EXPECT_EQ(S(BigInteger::parse("-123")), "-7b");
    EXPECT_EQ(BigInteger::parse("12 34").intValue(), 1234);
    EXPECT_EQ(BigInteger::parse("1z").intValue(), 45);
    BigInteger zeroText = BigInteger::parse("0");
    // Parsing "0" keeps one digit with value 0, unlike a default-built zero with none. Code that
    // tests for zero through t would miss it, while sigNum handles both.
    EXPECT_EQ(zeroText.t, 1);
    EXPECT_EQ(zeroText.sigNum(), 0);
    EXPECT_EQ(S(zeroText), "0");
}

TEST(BigInteger, BitOperationsGcdAndModInt) {
    BigInteger x = H("123456789abcdef");
    // -1 has no digits, so the shorter operand must be extended with its sign to keep every digit
    // of x.
    EXPECT_EQ(S(I(-1).and_(x)), S(x));
    EXPECT_EQ(S(x.or_(I(-1))), "-1");
    EXPECT_EQ(S(x.xor_(x)), "0");
    EXPECT_EQ(S(x.andNot(x)), "0");
    // Bitwise operations act on two's complement: -6 is ...11010, so and with 0111 gives 010 = 2,
    // and or with 1 gives ...11011 = -5.
    EXPECT_EQ(I(-6).and_(I(7)).intValue(), 2);
    EXPECT_EQ(I(-6).or_(I(1)).intValue(), -5);
    EXPECT_EQ(I(5).xor_(I(-1)).intValue(), -6);
    EXPECT_EQ(S(I(0).not_()), "-1");
    EXPECT_EQ(S(I(-1).not_()), "0");
    EXPECT_EQ(S(I(BigInteger::DM).not_()), "-40000000");
    EXPECT_EQ(S(x.shiftLeft(-3)), S(x.shiftRight(3)));
    EXPECT_EQ(BigInteger::lbit(0), -1);
    EXPECT_EQ(BigInteger::lbit(1), 0);
    EXPECT_EQ(BigInteger::lbit(INT32_MIN), 31);
    EXPECT_EQ(I(0).getLowestSetBit(), -1);
    // The only digit is zero, so the lowest set bit is the first one that the sign supplies, bit
    // 30. For 0x80000000 it is bit 1 of the second digit, 30 + 1 = 31.
    EXPECT_EQ(I(-BigInteger::DV).getLowestSetBit(), 30);
    EXPECT_EQ(H("80000000").getLowestSetBit(), 31);
    EXPECT_EQ(BigInteger::cbit(-1), 32);
    EXPECT_EQ(I(255).bitCount(), 8);
    // For a negative number the count is of bits that differ from the sign: -256 has eight zeros
    // below its ones, and -1 has none.
    EXPECT_EQ(I(-256).bitCount(), 8);
    EXPECT_EQ(I(-1).bitCount(), 0);
    // A position above the digits reads the sign, so it is true for -1 and false for 0. A negative
    // position is false whatever the number.
    EXPECT_TRUE(I(-1).testBit(1000));
    EXPECT_FALSE(I(0).testBit(5));
    EXPECT_FALSE(I(-1).testBit(-1));
    EXPECT_EQ(S(I(0).setBit(100)), S(I(1).shiftLeft(100)));
    EXPECT_EQ(I(-1).clearBit(0).intValue(), -2);
    EXPECT_EQ(S(x.flipBit(77).flipBit(77)), S(x));
    EXPECT_EQ(S(x.setBit(-4)), S(x));
    EXPECT_EQ(S(I(0).gcd(I(0))), "0");
    // The result is never negative, and a zero operand gives the absolute value of the other:
    // gcd(-12, 0) = 12.
    EXPECT_EQ(S(I(-12).gcd(I(0))), "c");
    EXPECT_EQ(I(-12).gcd(I(18)).intValue(), 6);
    // The result lies in 0 to n - 1 even for negative numbers, and a divisor of zero or less gives
    // 0 instead of an error.
    EXPECT_EQ(I(-1).modInt(8), 7);
    EXPECT_EQ(I(-2).modInt(8), 6);
    EXPECT_EQ(I(5).modInt(0), 0);
    EXPECT_EQ(I(5).modInt(-3), 0);
    // The value spans two digits: 2^30 leaves 1 when divided by 7, and 1 + 5 = 6.
    EXPECT_EQ(H("40000005").modInt(7), 6);
    // Beyond 2^26 the remainder stays exact.
    BigInteger big = H("123456789abcdef0123456789abcdef");
    EXPECT_EQ(big.modInt(2147483647), big.mod(I(2147483647)).intValue());
}

TEST(BigInteger, TheMostNegativeShiftCount) {
    // -INT32_MIN does not fit an int: the shifts and the bit changes take
    // it as a shift the other way by 2^31, exactly. Only results that stay
    // small are tried: a right shift by 2^31 of anything in memory is 0 or
    // -1, and a left shift by 2^31 stays small for zero alone.
    const int32_t m = INT32_MIN;
    // The expected text follows the sign alone: a right shift this long pushes out every digit,
    // leaving 0 or, for negative numbers, -1.
    struct Row {
        BigInteger x;
        const char* byMostNegativeLeft;
    } rows[] = {{I(0), "0"},
                {BigInteger::parse("0"), "0"},  // a zero with one digit
                {I(1), "0"},
                {I(5), "0"},
                {I(BigInteger::DV), "0"},
                {I(INT32_MAX), "0"},
                {H("123456789abcdef0123456789abcdef"), "0"},
                {I(-1), "-1"},
                {I(-5), "-1"},
                {I(-BigInteger::DV), "-1"},
                {I(INT32_MIN), "-1"},
                {H("-123456789abcdef0123456789abcdef"), "-1"}};
    for (const auto& r : rows) {
        const std::string x = S(r.x);
        EXPECT_EQ(S(r.x.shiftLeft(m)), r.byMostNegativeLeft) << x;
        // One above the minimum can still be negated, so this count goes by the ordinary route and
        // must agree with the special case.
        EXPECT_EQ(S(r.x.shiftLeft(m + 1)), r.byMostNegativeLeft) << x;
        EXPECT_EQ(S(r.x.shiftRight(INT32_MAX)), r.byMostNegativeLeft) << x;
        // changeBit builds 1 shifted left by n: by INT32_MIN that is 0, so
        // the value comes back unchanged, as for any negative n.
        EXPECT_EQ(S(r.x.setBit(m)), x);
        EXPECT_EQ(S(r.x.clearBit(m)), x);
        EXPECT_EQ(S(r.x.flipBit(m)), x);
        EXPECT_FALSE(r.x.testBit(m));
        EXPECT_EQ(S(r.x), x);  // the operand is untouched
    }
    // A left shift by 2^31 of zero is zero, without room made for the
    // 2^31 / 30 digits that a non-zero value would need.
    for (const BigInteger& z : {I(0), BigInteger::parse("0")}) {
        BigInteger r = z.shiftRight(m);
        EXPECT_EQ(S(r), "0");
        EXPECT_EQ(r.t, 0);
        EXPECT_EQ(r.s, 0);
        // Checks the allocated store and not just t, because a correct zero could still hide room
        // for over 71 million digits.
        EXPECT_LT(r.a.size(), 16u);
        BigInteger q = z.shiftLeft(INT32_MAX);
        EXPECT_EQ(S(q), "0");
        EXPECT_LT(q.a.size(), 16u);
    }
    // The neighbouring counts still shift exactly.
    EXPECT_EQ(S(I(-5).shiftLeft(-1)), "-3");
    EXPECT_EQ(S(I(3).shiftRight(-4)), "30");
}

TEST(BigInteger, HexTextCountsUtf16Units) {
    // The hexadecimal text constructor reads its text through Hex.toArray,
    // whose pairs are of UTF-16 units: it agrees with the bytes that
    // Hex.toArray gives, and those are counted by hand.
    struct Row {
        const char* text;
        const char* bytes;
        const char* asSigned;
        const char* asUnsigned;
    } rows[] = {{"ab中cd", "0a0bcd", "a0bcd", "a0bcd"},  // 0a|b中|cd
                {"7😀f", "0700", "700", "700"},          // 7 D83D|DE00 f
                {"ff中0", "ff00", "-100", "ff00"},       // ff|中0
                {"f中", "0f", "f", "f"},
                {"é", "00", "0", "0"},                   // 0é
                {"ü:ff", "00ff", "ff", "ff"}};           // 0ü|ff
    for (const auto& r : rows) {
        // "ab中cd" has five units, so a 0 is put in front and the pairs are 0a, b中 and cd. A pair
        // is read up to its first non-hexadecimal unit: b中 gives 0b, while 中0 gives 00. The colon
        // in "ü:ff" is dropped before pairing.
        auto b = Hex::toArray(r.text);
        EXPECT_EQ(hex(*b), r.bytes) << r.text;
        BigInteger fromText(r.text), fromBytes(*b);
        EXPECT_EQ(S(fromText), r.asSigned) << r.text;
        EXPECT_EQ(S(fromText), S(fromBytes)) << r.text;
        // Building fromBytes moved the first buffer's position to its end, so the unsigned
        // comparison needs a fresh buffer.
        auto b2 = Hex::toArray(r.text);
        BigInteger unsignedText(r.text, 16, true), unsignedBytes(*b2, 0, true);
        EXPECT_EQ(S(unsignedText), r.asUnsigned) << r.text;
        EXPECT_EQ(S(unsignedText), S(unsignedBytes)) << r.text;
    }
}

TEST(BigInteger, PowersInverseAndPrimes) {
    EXPECT_EQ(I(2).pow(10).intValue(), 1024);
    EXPECT_EQ(I(-3).pow(3).intValue(), -27);
    EXPECT_EQ(S(x_pow0()), "1");
    EXPECT_EQ(I(4).modPow(I(13), I(497)).intValue(), 445);
    // An exponent of 0 gives 1 with no reduction, even modulo 1, where the only residue is 0.
    EXPECT_EQ(I(4).modPow(I(0), I(1)).intValue(), 1);
    // A negative base still gives a result in 0 to m - 1: an odd power of -4 is the negative of
    // 445, so 497 - 445 = 52.
    EXPECT_EQ(I(-4).modPow(I(13), I(497)).intValue(), 497 - 445);
    EXPECT_EQ(I(9).modPowInt(0, I(7)).intValue(), 1);
    EXPECT_THROW(I(4).modPow(I(13), I(0)), rt::Error);
    EXPECT_THROW(I(4).modPowInt(3, I(-5)), rt::Error);

    // The reductions agree with the classic one at the thresholds.
    BigInteger e100 = H("f123456789abcdef123456789"), even = H("123456789abcdef123456789abcdef0"), odd = even.add(I(1));
    // The reduction depends on the parity of the modulus, so two neighbouring moduli are compared
    // with a slow power built only from ClassicReduction.
    for (const BigInteger* m : {&even, &odd}) {
        BigInteger base = H("abcdef0123456789abcdef");
        ClassicReduction classic(*m);
        BigInteger viaClassic = I(1);
        // square-and-multiply with the classic reduction by hand
        for (int i = e100.bitLength() - 1; i >= 0; --i) {
            // Each product goes into a fresh object and is then copied back, so the result is
            // never also an operand.
            BigInteger sq;
            classic.sqrTo(viaClassic, sq);
            viaClassic = sq;
            if (e100.testBit(i)) {
                BigInteger mul;
                classic.mulTo(viaClassic, base, mul);
                viaClassic = mul;
            }
        }
        EXPECT_EQ(S(base.modPow(e100, *m)), S(viaClassic));
    }

    EXPECT_EQ(I(3).modInverse(I(10)).intValue(), 7);
    EXPECT_EQ(I(10).modInverse(I(3)).intValue(), 1);
    EXPECT_EQ(S(I(7).modInverse(I(1))), "0");
    // Where no inverse exists the answer is 0, not an error: a shared factor as in 4 and 8, a zero
    // value, or a zero modulus. Callers must check for 0 themselves.
    for (auto [a, m] : {std::pair{4, 8}, {6, 9}, {0, 7}, {3, 0}}) EXPECT_EQ(S(I(a).modInverse(I(m))), "0") << a << " " << m;
    EXPECT_EQ(I(-3).modInverse(I(10)).intValue(), 3);

    // 561 = 3 * 11 * 17 is a Carmichael number, which a plain Fermat test passes for every base
    // coprime to it. In the next list, -7 counts as prime because the sign is ignored.
    for (int32_t p : {0, 1, 4, 511, 561}) EXPECT_FALSE(I(p).isProbablePrime(10)) << p;
    for (int32_t p : {2, 3, 509, -7, 2147483647}) EXPECT_TRUE(I(p).isProbablePrime(10)) << p;
    // With zero rounds nothing is tested, so composites such as 9 and 561 pass as well. With
    // rounds, the direct call answers false for the primes 5 and -7, so small numbers have to go
    // through isProbablePrime.
    for (int32_t v : {3, 9, 15, 561, 1001}) EXPECT_TRUE(I(v).millerRabin(0)) << v;
    EXPECT_FALSE(I(5).millerRabin(5));
    EXPECT_FALSE(I(-7).millerRabin(5));

    BigInteger p = H("123456789abcdef0123456789abcdef");
    // primify changes the number in place: this 121-bit start grows to 130 bits and becomes odd
    // and prime. A number that already qualifies stays as it is, and a length of one bit throws
    // because no prime is that short.
    p.primify(130, 10);
    EXPECT_EQ(p.bitLength(), 130);
    EXPECT_FALSE(p.isEven());
    EXPECT_TRUE(p.isProbablePrime(10));
    BigInteger again = p;
    again.primify(130, 10);
    EXPECT_EQ(S(again), S(p));
    BigInteger tiny;
    EXPECT_THROW(tiny.primify(1, 10), rt::Error);
}

TEST(Reductions, EdgeCases) {
    BigInteger m = H("fedcba9876543210fedcba9876543211");  // odd, 4.3 digits
    ClassicReduction classic(m);
    EXPECT_EQ(S(classic.convert(I(5))), "5");
    EXPECT_EQ(S(classic.convert(m)), "0");
    EXPECT_EQ(S(classic.convert(I(-1))), S(m.subtract(I(1))));

    BigInteger even = m.add(I(1));
    BarrettReduction barrett(even);
    // n^2 - 1 is the largest value below the square of the modulus, and its residue is n - 1.
    // reduce works in place.
    BigInteger sq = even.multiply(even).subtract(I(1));
    barrett.reduce(sq);
    EXPECT_EQ(S(sq), S(even.subtract(I(1))));
    BigInteger mult = even.multiply(I(12345));
    barrett.reduce(mult);
    EXPECT_EQ(S(mult), "0");
    // The value is far longer than twice the modulus, so convert has to cope with more than a
    // product of two residues.
    BigInteger huge = even.shiftLeft(400);
    EXPECT_EQ(S(barrett.convert(huge)), "0");
    BigInteger mid = even.add(I(7));
    EXPECT_EQ(S(barrett.convert(mid)), "7");
    // convert must leave its argument alone, while reduce overwrites it.
    EXPECT_EQ(S(mid), S(even.add(I(7))));

    MontgomeryReduction mont(m);
    for (const BigInteger& x : {I(0), I(1), I(-1), m.multiply(I(-3)), H("123456789abcdef123456789abcdef12345"), H("-987654321")}) {
        EXPECT_EQ(S(mont.revert(mont.convert(x))), S(x.mod(m))) << S(x);
    }
    // A negative multiple of the modulus must come out as 0 and not as the modulus itself.
    EXPECT_EQ(S(mont.convert(m.multiply(I(-3)))), "0");
    BigInteger x = H("123456789abcdef"), y = H("fedcba987654321fedcba");
    BigInteger r;
    // Both factors have to be converted first, and the product is still in converted form, so it
    // equals x * y mod m only after revert.
    mont.mulTo(mont.convert(x), mont.convert(y), r);
    EXPECT_EQ(S(mont.revert(r)), S(x.multiply(y).mod(m)));
    ClassicReduction one(I(1));
    MontgomeryReduction monOne(I(1));
    EXPECT_EQ(S(one.convert(I(5))), "0");
    EXPECT_EQ(S(monOne.revert(monOne.convert(I(5)))), "0");
    NullReduction none;
    none.mulTo(x, y, r);
    EXPECT_EQ(S(r), S(x.multiply(y)));
}

// ---------------------------------------------------------------- Python

namespace {

// Collects questions and the library's answers in two parallel vectors, then asks them all in one
// Python process, which saves starting one per operation. Line i of the output must answer
// question i.
struct Oracle {
    std::vector<std::string> lines;
    std::vector<std::string> ours;
    void add(const std::string& line, const std::string& mine) {
        lines.push_back(line);
        ours.push_back(mine);
    }
    // Runs Python once over every line and compares.
    void check() {
        // One file per process and check: two runs of the suite at once
        // would otherwise read each other's questions.
        static int checks = 0;
        std::string in = std::string(TW_BINARY_DIR) + "/bigint_oracle_in_" + std::to_string(::getpid()) + "_" +
                         std::to_string(++checks) + ".txt";
        {
            // The inner block closes the stream, which flushes the questions to disk before Python
            // opens the file.
            std::ofstream f(in);
            for (const auto& l : lines) f << l << "\n";
        }
        // The options -I and -S keep the user's environment and site packages out of the run.
        std::string cmd = "python3 -I -S " + std::string(TW_SOURCE_DIR) + "/tests/com/bigint_oracle.py " + in;
        FILE* p = popen(cmd.c_str(), "r");
        ASSERT_NE(p, nullptr);
        std::string out;
        char buf[65536];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
        // The pipe has been read to its end by now, so Python cannot block on a full pipe while
        // pclose waits for it. The file is removed before the status is checked, so a failed run
        // leaves none behind.
        const int status = pclose(p);
        std::remove(in.c_str());
        ASSERT_EQ(status, 0) << "python3 failed";
        std::istringstream ss(out);
        std::string line;
        size_t i = 0;
        while (std::getline(ss, line)) {
            // Stops before a surplus output line would index past the vectors; the count after the
            // loop catches output that is too short.
            ASSERT_LT(i, ours.size());
            EXPECT_EQ(ours[i], line) << lines[i];
            ++i;
        }
        EXPECT_EQ(i, ours.size());
    }
};

// Three of the eight kinds are edge shapes: 2^bits - 1 for long carries, a lone power of two, and
// a number below 1000. The rest are random digits. maxBits is approximate, since lengths round up
// to whole hexadecimal digits and a power of two has bits + 1 bits.
std::string randomHex(std::mt19937& g, int maxBits, bool allowNegative = true) {
    int kind = static_cast<int>(g() % 8);
    int bits = static_cast<int>(g() % static_cast<unsigned>(maxBits + 1));
    BigInteger v;
    if (kind == 0) v = BigInteger::ONE().shiftLeft(bits).subtract(BigInteger::ONE());  // all ones
    else if (kind == 1) v = BigInteger::ONE().shiftLeft(bits);
    else if (kind == 2) v = BigInteger::nbv(static_cast<int32_t>(g() % 1000));
    else {
        std::string h;
        for (int i = 0; i < (bits + 3) / 4; ++i) h.push_back("0123456789abcdef"[g() % 16]);
        if (h.empty()) h = "0";
        v = BigInteger(h, 16, true);
    }
    // Going through toString drops leading zeros, so the text has the same form as the library's
    // answers, and zero never gets a minus.
    std::string s = v.toString(16);
    if (allowNegative && (g() & 1) && s != "0") s = "-" + s;
    return s;
}

}  // namespace

TEST(BigIntegerVsPython, Arithmetic) {
    // The fixed seed makes each run ask the same questions, so a failure can be repeated.
    std::mt19937 g(1234);
    Oracle o;
    for (int i = 0; i < 120; ++i) {
        std::string a = randomHex(g, 4000), b = randomHex(g, i % 3 == 0 ? 4000 : 2000);
        BigInteger A = H(a), B = H(b);
        o.add("add " + a + " " + b, S(A.add(B)));
        o.add("sub " + a + " " + b, S(A.subtract(B)));
        o.add("mul " + a + " " + b, S(A.multiply(B)));
        // A zero divisor is left out because the library answers 0 where Python raises an error.
        if (B.sigNum() != 0) {
            o.add("div " + a + " " + b, S(A.divide(B)));
            o.add("rem " + a + " " + b, S(A.remainder(B)));
            // mod is asked only with a positive modulus, where its non-negative answer matches
            // Python's.
            BigInteger Bp = B.abs();
            o.add("mod " + a + " " + Bp.toString(16), S(A.mod(Bp)));
        }
        int sh = static_cast<int>(g() % 300);
        o.add("shl " + a + " " + BigInteger::nbv(sh).toString(16), S(A.shiftLeft(sh)));
        o.add("shr " + a + " " + BigInteger::nbv(sh).toString(16), S(A.shiftRight(sh)));
        o.add("and " + a + " " + b, S(A.and_(B)));
        o.add("or " + a + " " + b, S(A.or_(B)));
        o.add("xor " + a + " " + b, S(A.xor_(B)));
        o.add("andnot " + a + " " + b, S(A.andNot(B)));
        o.add("not " + a, S(A.not_()));
        o.add("gcd " + a + " " + b, S(A.gcd(B)));
        // Even rounds draw a divisor up to 2147483646, odd rounds one up to 5000, so both large
        // and small divisors are covered.
        int32_t small = static_cast<int32_t>(g() % 2147483646) + 1;
        if (i % 2) small = static_cast<int32_t>(g() % 5000) + 1;
        o.add("modint " + a + " " + BigInteger::nbv(small).toString(16), BigInteger::nbv(A.modInt(small)).toString(16));
        o.add("bytes " + a, hex(A.toByteArray()));
        Bytes raw = randomBytes(g, 1 + g() % 500);
        rt::ByteArray rawBuf(raw);
        o.add("from_bytes " + hex(raw), S(BigInteger(rawBuf)));
        // Output is limited to radixes 2 to 32, the range of toRadix, while the parse question
        // further down goes up to 36.
        uint32_t radix = 2 + g() % 31;
        o.add("radix " + a + " " + BigInteger::nbv(static_cast<int32_t>(radix)).toString(16), A.toRadix(radix));
        o.add("bits " + a, BigInteger::nbv(A.bitLength()).toString(16) + " " + BigInteger::nbv(A.bitCount()).toString(16) + " " +
                               BigInteger::nbv(A.getLowestSetBit()).toString(16));
        // Text in any radix from 2 to 36.
        int32_t rb = 2 + static_cast<int32_t>(g() % 35);
        // The digits may begin with zeros, and a minus may stand before nothing but zeros; parse
        // has to accept both.
        std::string digits = (g() & 1) ? "-" : "";
        int len = 1 + static_cast<int>(g() % 300);
        for (int k = 0; k < len; ++k) digits.push_back("0123456789abcdefghijklmnopqrstuvwxyz"[g() % static_cast<unsigned>(rb)]);
        o.add("from_radix " + std::to_string(rb) + " " + digits, S(BigInteger::parse(digits, rb)));
    }
    o.check();
}

TEST(BigIntegerVsPython, ModPowAtWindowAndReductionThresholds) {
    std::mt19937 g(99);
    Oracle o;
    // Most lengths come in pairs on either side of a step, such as 17 and 18 or 767 and 768, so
    // that both sides of each window size are used.
    const int expBits[] = {1, 2, 7, 8, 17, 18, 47, 48, 143, 144, 767, 768, 900};
    const int modBits[] = {40, 300, 1024};
    for (int eb : expBits) {
        for (int mb : modBits) {
            for (int parity = 0; parity < 2; ++parity) {
                // Setting bit eb - 1 guarantees at least that exponent length, whatever short
                // value randomHex returns. The modulus is built the same way, so clearing its
                // lowest bit cannot make it zero.
                BigInteger e = BigInteger::ONE().shiftLeft(eb - 1).or_(H(randomHex(g, eb - 1, false)));
                BigInteger m = BigInteger::ONE().shiftLeft(mb - 1).or_(H(randomHex(g, mb - 1, false)));
                m = parity ? m.setBit(0) : m.clearBit(0);
                // The base may be negative or about 50 bits longer than the modulus, so it has to
                // be reduced first.
                std::string base = randomHex(g, mb + 50);
                BigInteger r = H(base).modPow(e, m);
                o.add("modpow " + base + " " + S(e) + " " + S(m), S(r));
                // modPowInt takes an int exponent, so it joins in only for short exponents; it is
                // asked the same question and must give the same answer as modPow.
                if (eb <= 31) {
                    int32_t ei = e.intValue();
                    if (ei > 0 && H(base).sigNum() >= 0)
                        o.add("modpow " + base + " " + S(e) + " " + S(m), S(H(base).modPowInt(ei, m)));
                }
            }
        }
    }
    // A few larger moduli.
    for (int i = 0; i < 3; ++i) {
        BigInteger m = H(randomHex(g, 2048, false)).setBit(2047).setBit(i % 2 ? 0 : 1);
        BigInteger e = H(randomHex(g, 300, false)).setBit(299);
        std::string base = randomHex(g, 2048);
        o.add("modpow " + base + " " + S(e) + " " + S(m), S(H(base).modPow(e, m)));
    }
    o.check();
}

TEST(BigIntegerVsPython, ModInverse) {
    std::mt19937 g(7);
    Oracle o;
    for (int i = 0; i < 80; ++i) {
        BigInteger m = H(randomHex(g, i < 60 ? 600 : 2000, false));
        if (m.sigNum() == 0) m = BigInteger::nbv(97);
        // Every third modulus is forced odd and the rest keep their parity. Pairs with a common
        // factor stay in, and there the library's answer is 0.
        if (i % 3 == 0) m = m.setBit(0);
        std::string a = randomHex(g, 600, false);
        o.add("modinv " + a + " " + S(m), S(H(a).modInverse(m)));
    }
    o.check();
}

// Powers modulo odd moduli of many sizes against OpenSSL's BN_mod_exp, on
// the processor's fast path (IFMA where there is one) and on the portable
// 64-bit one: the sizes around the vector widths of the fast path, its
// smallest and largest moduli, and the bases and exponents at the edges.
namespace {

// BN_bn2hex returns a buffer that the caller owns, so the text is copied before OPENSSL_free
// releases it.
std::string bnHex(const BIGNUM* b) {
    char* h = BN_bn2hex(b);
    std::string s(h);
    OPENSSL_free(h);
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Whole bytes there; no leading zeros in ours.
    const size_t nz = s.find_first_not_of('0');
    return nz == std::string::npos ? "0" : s.substr(nz);
}

// BN_hex2bn allocates the number when the pointer it is given is null, so b, x and n must start as
// null and be freed here.
std::string opensslModPow(const BigInteger& base, const BigInteger& e, const BigInteger& m) {
    BIGNUM *b = nullptr, *x = nullptr, *n = nullptr;
    BN_hex2bn(&b, S(base).c_str());
    BN_hex2bn(&x, S(e).c_str());
    BN_hex2bn(&n, S(m).c_str());
    BIGNUM* r = BN_new();
    BN_CTX* ctx = BN_CTX_new();
    BN_mod_exp(r, b, x, n, ctx);
    std::string out = bnHex(r);
    BN_CTX_free(ctx);
    BN_free(r);
    BN_free(b);
    BN_free(x);
    BN_free(n);
    return out;
}

// Returns a number of exactly the given length, which must be at least 1. For 255 bits it draws 64
// hexadecimal digits, or 256 bits, masks them to 255 and sets bit 254.
BigInteger randomBits(std::mt19937& g, int bits) {
    std::string h;
    for (int i = 0; i < (bits + 3) / 4; ++i) h.push_back("0123456789abcdef"[g() % 16]);
    BigInteger v = BigInteger(h, 16, true);
    v = v.and_(BigInteger::ONE().shiftLeft(bits).subtract(BigInteger::ONE()));
    return v.setBit(bits - 1);
}

// The destructor switches the extensions back on even when an ASSERT leaves the test early, so
// later tests do not stay on the portable path.
struct ExtensionsOff {
    explicit ExtensionsOff(bool off) { cpu::allowExtensions(!off); }
    ~ExtensionsOff() { cpu::allowExtensions(true); }
};

}  // namespace

TEST(BigIntegerVsOpenSSL, ModPowOnTheFastAndThePortablePath) {
    std::mt19937 g(2048);
    // 255/256: the fast path's smallest; 1038/1039, 2078/2079: the edges of
    // 20- and 40-limb vectors; 4158/4159: its largest and the first beyond.
    const int sizes[] = {200, 255, 256, 512, 1023, 1024, 1038, 1039, 1536, 2048, 2078, 2079, 3072, 4096, 4158, 4159};
    for (bool portable : {false, true}) {
        ExtensionsOff mode(portable);
        for (int bits : sizes) {
            // The modulus must be odd here, since an even one would not reach the path under test.
            const BigInteger m = randomBits(g, bits).setBit(0);
            const BigInteger mMinus1 = m.subtract(BigInteger::ONE());
            struct Case {
                BigInteger base, e;
            };
            // The last three exponents shape the windows: 2^300 + 1 has 299 zero bits between two
            // ones, 0x10001 * 2 + 1 is 0x20003, and 255 is eight ones in a row.
            std::vector<Case> cases = {
                {randomBits(g, bits - 1), randomBits(g, bits)},                    // a private exponent
                {randomBits(g, bits + 40), randomBits(g, bits / 2)},               // a base above the modulus
                {mMinus1, randomBits(g, 64)},                                      // -1
                {BigInteger::ZERO(), randomBits(g, 20)},                           // 0
                {BigInteger::ONE(), randomBits(g, 20)},                            // 1
                {m, randomBits(g, 30)},                                            // m itself
                {randomBits(g, bits - 3), BigInteger::ONE().shiftLeft(300).add(BigInteger::ONE())},  // zero windows
                {randomBits(g, bits - 3), BigInteger::nbv(0x10001).shiftLeft(1).add(BigInteger::ONE())},
                {randomBits(g, bits - 3), BigInteger::nbv(255)},                   // eight bits
            };
            for (const Case& c : cases)
                ASSERT_EQ(S(c.base.modPow(c.e, m)), opensslModPow(c.base, c.e, m))
                    << bits << "-bit modulus, base " << S(c.base) << ", exponent " << S(c.e)
                    << (portable ? " (portable)" : "");
        }
        // An even modulus takes the other reductions on either path.
        const BigInteger even = randomBits(g, 1024).clearBit(0);
        const BigInteger base = randomBits(g, 1000), e = randomBits(g, 200);
        EXPECT_EQ(S(base.modPow(e, even)), opensslModPow(base, e, even));
    }
}

// The two halves of a private-key operation side by side: the same values
// as two separate powers and as OpenSSL, for moduli of one size, of two
// sizes in the same number of vectors and exponents of different lengths;
// no pair where the moduli differ in vectors or the fast path does not take
// them.
TEST(BigIntegerVsOpenSSL, PairedPowersMatchSeparateOnes) {
    std::mt19937 g(4242);
    struct Sizes {
        int bits1, bits2, exp1, exp2;
        // The expected return value of modPowPair. 1000 and 1030 bits pair because both stay
        // within 1038, the edge of the shorter vectors; 1100 lies beyond it, and 200 is below the
        // smallest modulus of 256 bits.
        bool paired;
    } table[] = {
        {512, 512, 512, 511, true},     {1024, 1024, 1024, 1024, true}, {1024, 1024, 1024, 9, true},
        {1000, 1030, 990, 1030, true},  {2048, 2048, 2047, 2048, true}, {1024, 1100, 1024, 1100, false},
        {200, 200, 200, 200, false},
    };
    // Without the instructions no pair is ever taken, and the rows that expect true would fail for
    // no fault of the arithmetic.
    if (!ifma52::takes(1024)) GTEST_SKIP() << "no IFMA on this processor";
    for (const Sizes& s : table) {
        const BigInteger m1 = randomBits(g, s.bits1).setBit(0), m2 = randomBits(g, s.bits2).setBit(0);
        const BigInteger e1 = randomBits(g, s.exp1), e2 = randomBits(g, s.exp2);
        // Kind 1 gives the halves 0 and -1 and kind 2 swaps them, so each half meets both edges
        // while the other works on something different; values leaking between halves would show.
        for (int kind = 0; kind < 3; ++kind) {
            // Random bases, then 0 and -1.
            const BigInteger b1 = kind == 0 ? randomBits(g, s.bits1 - 1) : kind == 1 ? BigInteger::ZERO() : m1.subtract(BigInteger::ONE());
            const BigInteger b2 = kind == 0 ? randomBits(g, s.bits2 - 2) : kind == 1 ? m2.subtract(BigInteger::ONE()) : BigInteger::ZERO();
            // The 7 is a marker: when the pair is refused, r1 must still hold it, so a caller can
            // fall back to separate powers.
            BigInteger r1 = BigInteger::nbv(7), r2 = BigInteger::nbv(7);
            ASSERT_EQ(ifma52::modPowPair(b1, e1, m1, b2, e2, m2, r1, r2), s.paired) << s.bits1 << "/" << s.bits2;
            if (!s.paired) {
                EXPECT_EQ(r1.intValue(), 7);
                continue;
            }
            EXPECT_EQ(S(r1), opensslModPow(b1, e1, m1)) << s.bits1 << " kind " << kind;
            EXPECT_EQ(S(r2), opensslModPow(b2, e2, m2)) << s.bits2 << " kind " << kind;
            EXPECT_EQ(S(r1), S(b1.modPow(e1, m1)));
        }
    }
}
