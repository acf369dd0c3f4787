// Modular powers on AVX-512 IFMA (52-bit multiply-add in 64-bit lanes): the
// private-key operations of large keys. The portable powers in BigInteger
// give the same results; this is only faster where the processor has IFMA.
#pragma once

#include <cstdint>

#include "com/vessik/math/BigInteger.h"

namespace tw::vessik::ifma52 {

// Whether an odd modulus of this many bits goes through the IFMA power on
// this processor (false wherever the extensions are off).
bool takes(int32_t modulusBits);
// base^e mod m for an odd m that takes() accepts, 0 <= base < m, e > 0.
BigInteger modPow(const BigInteger& base, const BigInteger& e, const BigInteger& m);
// The two powers b1^e1 mod m1 and b2^e2 mod m2 side by side (a private-key
// operation's halves), with the conditions of modPow for each and odd
// moduli of the same number of vectors; false (r1, r2 untouched) where they
// do not fit, and the caller takes modPow twice.
bool modPowPair(const BigInteger& b1, const BigInteger& e1, const BigInteger& m1, const BigInteger& b2,
                const BigInteger& e2, const BigInteger& m2, BigInteger& r1, BigInteger& r2);

}  // namespace tw::vessik::ifma52
