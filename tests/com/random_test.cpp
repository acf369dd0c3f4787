// The random generator: the seed pool from the secure source (replaced by a
// fixed one here), the time mixed into it, and RC4 keyed with it.
#include <gtest/gtest.h>

#include "com/vessik/crypto/prng/ARC4.h"
#include "com/vessik/crypto/prng/Random.h"
#include "crypto_test_util.h"
#include "rt/core/Error.h"

using namespace tw::vessik;
using namespace cryptotest;

namespace {

Bytes draw(Random& r, size_t n) {
    Bytes b;
    for (size_t i = 0; i < n; ++i) b.push_back(static_cast<uint8_t>(r.nextByte()));
    return b;
}

// The pool a Random over RC4 builds from the fixed source starting at
// `start`, with `time` mixed into its first four bytes.
Bytes expectedPool(uint8_t start, uint32_t time) {
    Bytes pool(256);
    for (size_t i = 0; i < 256; ++i) pool[i] = static_cast<uint8_t>(start + i);
    for (int k = 0; k < 4; ++k) pool[static_cast<size_t>(k)] ^= static_cast<uint8_t>(time >> (8 * k));
    return pool;
}

}  // namespace

TEST(Random, KeysRc4WithThePoolAndTheTime) {
    FixedSeed seed(1);
    Random r;
    EXPECT_TRUE(r.seeded());
    EXPECT_FALSE(r.ready());
    EXPECT_EQ(r.poolLength(), 256u);
    EXPECT_EQ(r.toString(), "random-rc4");
    uint32_t time = static_cast<uint32_t>(static_cast<uint64_t>(1700000000123ULL));
    ARC4 ref(ba(expectedPool(1, time)));
    Bytes got = draw(r, 64);
    for (uint8_t b : got) EXPECT_EQ(b, ref.next());
    EXPECT_TRUE(r.ready());
    EXPECT_EQ(r.poolLength(), 0u);
}

TEST(Random, SeedingRules) {
    FixedSeed seed(1);
    // seed(0) mixes the current time, not 0.
    Random a;
    a.seed(0);
    seed.reset(1);
    Random b;
    b.seed(static_cast<int32_t>(static_cast<uint32_t>(1700000000123ULL)));
    EXPECT_EQ(draw(a, 32), draw(b, 32));
    // After the first byte, more seeding changes nothing of what follows.
    seed.reset(1);
    Random c, d;
    (void)c;
    seed.reset(1);
    Random e;
    Bytes first = draw(e, 1);
    e.autoSeed();
    e.seed(12345);
    seed.reset(1);
    Random f;
    draw(f, 1);
    EXPECT_EQ(draw(e, 32), draw(f, 32));
    // Before it, autoSeed does change the output.
    seed.reset(1);
    Random g1, g2;
    seed.reset(1);
    Random h;
    h.autoSeed();
    seed.reset(1);
    Random i;
    EXPECT_NE(draw(h, 16), draw(i, 16));
}

TEST(Random, TheDefaultSourceIsTheSystems) {
    Random a, b;
    EXPECT_NE(draw(a, 32), draw(b, 32));
    uint8_t buf[64] = {};
    Random::secureBytes(buf, sizeof buf);
    int nonzero = 0;
    for (uint8_t x : buf) nonzero += x != 0;
    EXPECT_GT(nonzero, 40);
}

TEST(Random, NextBytesWritesAtThePosition) {
    FixedSeed seed;
    Random r;
    rt::ByteArray b = bah("aabbccddeeff");
    b.setPosition(2);
    r.nextBytes(b, 3);
    EXPECT_EQ(b.position(), 5u);
    EXPECT_EQ(b[0], 0xaa);
    EXPECT_EQ(b[5], 0xff);
    r.nextBytes(b, 0);
    r.nextBytes(b, -4);
    EXPECT_EQ(b.position(), 5u);
    EXPECT_EQ(b.length(), 6u);
    r.dispose();
    EXPECT_THROW(r.nextByte(), rt::TypeError);
    EXPECT_THROW(r.dispose(), rt::TypeError);
}
