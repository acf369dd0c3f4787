// Digests carry the full 64-bit length: an input of more than 2^29 bytes
// (whose bit count does not fit 32 bits) hashes as OpenSSL hashes it. MD5
// stands for the little-endian length field, SHA-1 for the big-endian one
// that all the SHA classes share.
#include <gtest/gtest.h>

#include "com/vessik/crypto/hash/MD5.h"
#include "com/vessik/crypto/hash/SHA256.h"
#include "crypto_test_util.h"

using namespace tw::vessik;
using namespace cryptotest;

TEST(LargeInput, DigestsBeyondTwoToThe29Bytes) {
    const size_t n = (size_t{1} << 29) + 7;
    rt::ByteArray big;
    auto& v = big.mutableBytes();
    v.resize(n);
    for (size_t i = 0; i < n; i += 4096) v[i] = static_cast<uint8_t>(i >> 12);
    EXPECT_EQ(MD5().hash(big)->bytes(), evpDigest("MD5", v.data(), n));
    EXPECT_EQ(SHA1().hash(big)->bytes(), evpDigest("SHA1", v.data(), n));
    EXPECT_EQ(big.length(), n);
}
