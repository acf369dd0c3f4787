// Hashes, HMAC and MAC: RFC and FIPS vectors, OpenSSL on random inputs, and
// what a digest leaves of its source buffer.
#include <gtest/gtest.h>
#include <openssl/hmac.h>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#endif

#include "com/vessik/crypto/hash/Digest.h"
#include "com/vessik/crypto/hash/HMAC.h"
#include "com/vessik/crypto/hash/MD5.h"
#include "com/vessik/crypto/hash/SHA256.h"
#include "com/vessik/crypto/hash/SHA256K.h"
#include "com/vessik/util/Cpu.h"
#include "crypto_test_util.h"
#include "rt/core/Error.h"

using namespace tw::vessik;
using namespace cryptotest;

// One object hashes every vector in turn, so state left over from an earlier message would spoil a
// later digest.
TEST(MD2, Rfc1319Vectors) {
    struct V {
        const char *in, *out;
    } vs[] = {
        {"", "8350e5a3e24c153df2275c9f80692773"},
        {"a", "32ec01ec4a6dac72c0ab96fb34c0b5d1"},
        {"abc", "da853b0d3f88d99b30283a69e6ded6bb"},
        {"message digest", "ab4f496bfb2a530b219ff33031fe06b0"},
        {"abcdefghijklmnopqrstuvwxyz", "4e8ddff3650292ab5a4108c3aa47940b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "da33def2a42df13975352846c30338cd"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890", "d5976f79d83d3a0dc9806c3c66f3efd8"},
    };
    MD2 md2;
    for (const auto& v : vs) {
        rt::ByteArray in = text(v.in);
        auto out = md2.hash(in);
        EXPECT_EQ(hex(*out), v.out) << v.in;
        // MD2 returns its digest rewound and big-endian, where MD5 below leaves it at the end and
        // little-endian. Callers that read from the current position depend on the difference.
        EXPECT_EQ(out->position(), 0u);
        EXPECT_TRUE(out->isBigEndian());
    }
    EXPECT_EQ(md2.getInputSize(), 16u);
    EXPECT_EQ(md2.getHashSize(), 16u);
    EXPECT_EQ(md2.getPadSize(), 48);
}

TEST(MD5, Rfc1321Vectors) {
    struct V {
        const char *in, *out;
    } vs[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890", "57edf4a22be3c955ac49da2e2107b67a"},
    };
    MD5 md5;
    for (const auto& v : vs) {
        rt::ByteArray in = text(v.in);
        auto out = md5.hash(in);
        EXPECT_EQ(hex(*out), v.out) << v.in;
        // The position stands after the 16 digest bytes, so a reader has to rewind first.
        EXPECT_EQ(out->position(), 16u);
        EXPECT_FALSE(out->isBigEndian());
    }
    EXPECT_EQ(md5.getInputSize(), 64u);
    EXPECT_EQ(md5.getPadSize(), 48);
}

TEST(SHA, Fips180Vectors) {
    // 56 bytes: with the 0x80 byte and the 8-byte length that makes 65, one more than a block, so
    // the padding spills into a second block.
    const std::string two = "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq";
    // 112 bytes, and 112 + 9 = 121 still fits in two blocks of 64.
    const std::string four = "abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrsmnopqrst"
                             "nopqrstu";
    // 1000000 = 15625 * 64, so the message fills its last block and the padding gets a block to
    // itself.
    const std::string million(1000000, 'a');
    struct V {
        std::shared_ptr<IHash> h;
        std::string in;
        const char* out;
    } vs[] = {
        {std::make_shared<SHA1>(), "abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {std::make_shared<SHA1>(), two, "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
        {std::make_shared<SHA1>(), "", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {std::make_shared<SHA224>(), "abc", "23097d223405d8228642a477bda255b32aadbce4bda0b3f7e36c9da7"},
        {std::make_shared<SHA224>(), two, "75388b16512776cc5dba5da1fd890150b0c6455cb4f58b1952522525"},
        {std::make_shared<SHA224>(), "", "d14a028c2a3a2bc9476102bb288234c415a2b01f828ea62ac5b3e42f"},
        {std::make_shared<SHA224>(), million, "20794655980c91d8bbb4c1ea97618a4bf03f42581948b2ee4ee7ad67"},
        {std::make_shared<SHA256>(), "abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {std::make_shared<SHA256>(), two, "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::make_shared<SHA256>(), four, "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1"},
        {std::make_shared<SHA256>(), "", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {std::make_shared<SHA256>(), million, "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    // The hash objects were built before any switch is thrown and serve every path, so the same
    // object has to give the same digest whichever instructions are allowed.
    onEachSha256Path([&] {
        for (const auto& v : vs) {
            rt::ByteArray in = text(v.in);
            auto out = v.h->hash(in);
            EXPECT_EQ(hex(*out), v.out) << v.h->toString() << " of " << v.in.size() << " bytes";
            // The SHA classes leave the result's position at its end, as MD5 does and MD2 does
            // not.
            EXPECT_EQ(out->position(), out->length());
            // Repeated calls start afresh.
            EXPECT_EQ(hex(*v.h->hash(in)), v.out);
        }
    });
}

// The pad column is the length that MAC later reports as padLength: 48 for MD2 and MD5, 40 for the
// SHA family. SHABase is the bare base class, with digest size 0 and the name "sha".
TEST(Hashes, SizesAndNames) {
    struct Row {
        std::shared_ptr<IHash> h;
        uint32_t input, size;
        int32_t pad;
        const char* name;
    } rows[] = {{std::make_shared<MD2>(), 16, 16, 48, "md2"},         {std::make_shared<MD5>(), 64, 16, 48, "md5"},
                {std::make_shared<SHA1>(), 64, 20, 40, "sha1"},       {std::make_shared<SHA224>(), 64, 28, 40, "sha224"},
                {std::make_shared<SHA256>(), 64, 32, 40, "sha256"},   {std::make_shared<SHABase>(), 64, 0, 40, "sha"}};
    for (const auto& r : rows) {
        EXPECT_EQ(r.h->getInputSize(), r.input) << r.name;
        EXPECT_EQ(r.h->getHashSize(), r.size) << r.name;
        EXPECT_EQ(r.h->getPadSize(), r.pad) << r.name;
        EXPECT_EQ(r.h->toString(), r.name);
    }
    rt::ByteArray in = text("abc");
    // The base class yields an empty digest, yet it still moves the source's position to the end,
    // as the next check shows.
    EXPECT_EQ(SHABase().hash(in)->length(), 0u);
    EXPECT_EQ(in.position(), 3u);
}

// SHA-256 runs on the SHA extensions, eight blocks at a time on AVX-512VL or
// AVX2, or four at a time on SSE2, and MD5 and SHA-1 on their own paths
// beside them; every path must give the reference's digests.
// Every length over seventeen blocks: the padding's one- and two-block
// tails, and groups of four and eight blocks with their remainders.
TEST(Hashes, MatchOpenSSLOnEveryLengthUpTo1100) {
    std::mt19937 g(31);
    // One random buffer serves every length, each message being a prefix of it, so our digest and
    // the reference read the same bytes.
    Bytes data = randomBytes(g, 1100);
    MD5 md5;
    SHA1 sha1;
    SHA224 sha224;
    SHA256 sha256;
    struct Pair {
        IHash* ours;
        const char* ref;
    } pairs[] = {{&md5, "MD5"}, {&sha1, "SHA1"}, {&sha224, "SHA224"}, {&sha256, "SHA256"}};
    // An ASSERT inside the lambda returns from the lambda alone: a mismatch ends the lengths on
    // that path, and the next path still gets its turn.
    onEachSha256Path([&] {
        for (size_t n = 0; n <= 1100; ++n) {
            rt::ByteArray in(Bytes(data.begin(), data.begin() + static_cast<long>(n)));
            for (const auto& p : pairs)
                ASSERT_EQ(p.ours->hash(in)->bytes(), evpDigest(p.ref, data.data(), n)) << p.ref << " length " << n;
        }
    });
}

// Long messages go four (portable) or eight (wide) blocks at a time with the
// rest one by one, the wide path making the next group's schedule between
// the rounds of the last: lengths around and across several groups.
TEST(Hashes, Sha256MatchesOpenSSLAcrossGroupsOfBlocks) {
    std::mt19937 g(97);
    Bytes data = randomBytes(g, 100000);
    onEachSha256Path([&] {
        // The pairs sit on block edges. 255 is three blocks and 63 bytes, 256 is four blocks; 511
        // and 512 do the same at eight, 575 and 576 at nine. 4608 is 72 blocks, nine whole groups
        // of eight, while 100000 is 1562 blocks and 32 bytes, which leaves two blocks after 195
        // groups.
        for (size_t n : {255u, 256u, 319u, 320u, 511u, 512u, 575u, 576u, 1023u, 1087u, 4113u, 4607u, 4608u, 8191u,
                         65536u, 99999u, 100000u}) {
            // The same buffer is hashed three times without a rewind. That works because these
            // hashes start at the first byte whatever the position is.
            rt::ByteArray in(Bytes(data.begin(), data.begin() + static_cast<long>(n)));
            ASSERT_EQ(SHA256().hash(in)->bytes(), evpDigest("SHA256", data.data(), n)) << n;
            ASSERT_EQ(SHA224().hash(in)->bytes(), evpDigest("SHA224", data.data(), n)) << n;
            ASSERT_EQ(MD5().hash(in)->bytes(), evpDigest("MD5", data.data(), n)) << n;
        }
    });
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
namespace shaNiModel {

using tw::vessik::sha256::K256;

// The three SHA-256 instructions modelled lane by lane from the operation
// sections of the instruction set reference (lane 0 is bits 31:0), so that
// the library's SHA-NI block code runs here as written even where the
// processor lacks the instructions.
struct Lanes {
    // v[0] is the lowest lane, in the order the unaligned store writes them on this little-endian
    // processor.
    uint32_t v[4];
    explicit Lanes(__m128i x) { _mm_storeu_si128(reinterpret_cast<__m128i*>(v), x); }
    static __m128i of(uint32_t l0, uint32_t l1, uint32_t l2, uint32_t l3) {
        // _mm_set_epi32 takes the highest lane first, hence the reversed arguments: of(a, b, c, d)
        // read back through Lanes gives v = {a, b, c, d}.
        return _mm_set_epi32(static_cast<int>(l3), static_cast<int>(l2), static_cast<int>(l1), static_cast<int>(l0));
    }
};
// n must lie in 1 to 31, since a shift by 32 is undefined; the callers here pass constants from 2
// to 25.
uint32_t ror(uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }
// The last term is a plain shift and not a rotation, unlike the three rotations of sum0 and sum1
// in the round function. The same holds for smallSigma1.
uint32_t smallSigma0(uint32_t x) { return ror(x, 7) ^ ror(x, 18) ^ (x >> 3); }
uint32_t smallSigma1(uint32_t x) { return ror(x, 17) ^ ror(x, 19) ^ (x >> 10); }

// SHA256RNDS2 xmm1 (src1), xmm2 (src2), <XMM0> (wk).
__m128i rnds2(__m128i src1, __m128i src2, __m128i wk) {
    // The state is split across the two registers as the instruction expects: src2 holds A, B, E,
    // F and src1 holds C, D, G, H, each from the highest lane down. Swapping the operands would
    // mix up the halves.
    const Lanes s1(src1), s2(src2), k(wk);
    uint32_t A = s2.v[3], B = s2.v[2], C = s1.v[3], D = s1.v[2], E = s2.v[1], F = s2.v[0], G = s1.v[1], H = s1.v[0];
    // One instruction does two rounds and takes their constant-plus-word sums from lanes 0 and 1
    // of wk; lanes 2 and 3 are ignored.
    for (int i = 0; i < 2; ++i) {
        const uint32_t ch = (E & F) ^ (~E & G), maj = (A & B) ^ (A & C) ^ (B & C);
        const uint32_t sum1 = ror(E, 6) ^ ror(E, 11) ^ ror(E, 25), sum0 = ror(A, 2) ^ ror(A, 13) ^ ror(A, 22);
        // The part common to both new words, computed while E and H still hold the old values: D
        // is added to make the new E, maj and sum0 to make the new A.
        const uint32_t t = ch + sum1 + k.v[i] + H;
        // The moves run from H up to A so that each variable is read before it is overwritten.
        // Setting B or F any earlier would lose a value that the next one along still needs.
        H = G;
        G = F;
        F = E;
        E = t + D;
        D = C;
        C = B;
        B = A;
        A = t + maj + sum0;
    }
    // Just the new A, B, E, F are returned. After two rounds the new C, D, G, H equal the old A,
    // B, E, F, which the caller still has in src2, so the two registers simply change roles.
    return Lanes::of(F, E, B, A);
}

// SHA256MSG1: W0..W3 from src1, W4 from lane 0 of src2.
__m128i msg1(__m128i src1, __m128i src2) {
    const Lanes a(src1), b(src2);
    // Each lane gets W[t-16] + smallSigma0(W[t-15]), the first half of the schedule sum. Lane 3
    // needs a word beyond src1, which is why W4 comes from the next register.
    return Lanes::of(a.v[0] + smallSigma0(a.v[1]), a.v[1] + smallSigma0(a.v[2]), a.v[2] + smallSigma0(a.v[3]),
                     a.v[3] + smallSigma0(b.v[0]));
}

// SHA256MSG2: W14 and W15 from lanes 2 and 3 of src2.
__m128i msg2(__m128i src1, __m128i src2) {
    // src1 must already hold the msg1 result with W[t-7] added; this step supplies the missing
    // smallSigma1(W[t-2]).
    const Lanes a(src1), b(src2);
    const uint32_t w16 = a.v[0] + smallSigma1(b.v[2]), w17 = a.v[1] + smallSigma1(b.v[3]);
    // These two depend on the words just made, W18 on W16 and W19 on W17, so the four lanes cannot
    // be computed side by side.
    const uint32_t w18 = a.v[2] + smallSigma1(w16), w19 = a.v[3] + smallSigma1(w17);
    return Lanes::of(w16, w17, w18, w19);
}

#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("sse4.1"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("sse4.1")
#endif
#include "com/vessik/crypto/hash/SHA256Ni.inc"
#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif

Bytes sha256(const uint8_t* p, size_t n) {
    // The initial hash value of SHA-256, set afresh on every call because the block code updates
    // st in place.
    uint32_t st[8] = {0x6a09e667u, 0xbb67ae85u, 0x3c6ef372u, 0xa54ff53au, 0x510e527fu, 0x9b05688cu, 0x1f83d9abu, 0x5be0cd19u};
    // blocks is the library code included above, compiled inside this namespace. st carries the
    // chaining value from one call of the lambda to the next.
    tw::vessik::digest::runMany(p, n, true, [&](const uint8_t* b, size_t count) { blocks(st, b, count); });
    Bytes out;
    // The digest is big-endian by word: 0x6a09e667 would go out as 6a 09 e6 67. Eight words give
    // 32 bytes.
    for (uint32_t w : st)
        for (int k = 3; k >= 0; --k) out.push_back(static_cast<uint8_t>(w >> (8 * k)));
    return out;
}

}  // namespace shaNiModel

// The SHA-NI block code (state halves, schedule, order of steps) on the
// modelled instructions: FIPS 180 vectors and OpenSSL. Where the processor
// has the instructions, the tests above run the code on them as well.
TEST(Hashes, Sha256ShaNiBlockCodeOnModelledInstructions) {
    // The included code is compiled for SSE4.1 whatever the rest of the file targets, so running
    // it on a processor without SSE4.1 would stop with an illegal instruction. The check has to
    // come before the first call.
    if (!__builtin_cpu_supports("sse4.1")) GTEST_SKIP() << "the SHA-NI block code needs SSE4.1 around the SHA instructions";
    const std::string two = "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq";
    const std::string million(1000000, 'a');
    const struct {
        std::string in;
        const char* out;
    } vs[] = {
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {two, "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {million, "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const auto& v : vs)
        EXPECT_EQ(hex(shaNiModel::sha256(reinterpret_cast<const uint8_t*>(v.in.data()), v.in.size())), v.out)
            << v.in.size() << " bytes";
    std::mt19937 g(256);
    const Bytes data = randomBytes(g, 5000);
    // Steps by 1 up to 300, which covers every tail length over more than four blocks, then by 97.
    // Since 97 is odd and so shares no factor with 64, the later lengths keep landing at different
    // offsets in a block. The last one is 300 + 48 * 97 = 4956.
    for (size_t n = 0; n <= 5000; n += n < 300 ? 1 : 97)
        ASSERT_EQ(shaNiModel::sha256(data.data(), n), evpDigest("SHA256", data.data(), n)) << n;
    // Uses the same property key as onEachPath, so a report shows this run beside the runs on real
    // instructions.
    RecordProperty("paths", "SHA-NI block code on modelled instructions");
    std::printf("[   PATHS  ] SHA-NI block code on modelled instructions (the processor %s the SHA extensions)\n",
                tw::vessik::cpu::shaNi() ? "has" : "lacks");
}
#endif

// Bytes and endianness stay as they were, but the position does not: it ends at the buffer's
// length.
TEST(Hashes, LeaveTheSourceAsTheyFoundIt) {
    std::vector<std::shared_ptr<IHash>> hs = {std::make_shared<MD2>(), std::make_shared<MD5>(), std::make_shared<SHA1>(),
                                              std::make_shared<SHA224>(), std::make_shared<SHA256>()};
    for (auto& h : hs) {
        rt::ByteArray plain = text("hello, world!");  // 13 bytes, not a multiple of 4
        // The reference digest comes from a big-endian buffer at position 0, so a hash that let
        // either setting influence its input would differ below.
        Bytes want = h->hash(plain)->bytes();
        rt::ByteArray in = text("hello, world!");
        in.setBigEndian(false);
        // Starting in the middle shows that the whole buffer is hashed and not just the 8 bytes
        // from the position on.
        in.setPosition(5);
        EXPECT_EQ(h->hash(in)->bytes(), want) << h->toString();
        EXPECT_EQ(in.toRawString(), "hello, world!");
        EXPECT_EQ(in.position(), 13u);
        EXPECT_FALSE(in.isBigEndian());
    }
    // SHA-224 is not a cut SHA-256.
    rt::ByteArray in = text("abc");
    Bytes a = SHA224().hash(in)->bytes(), b = SHA256().hash(in)->bytes();
    // SHA-224 keeps 28 bytes but starts from another initial state, so even the first 28 bytes of
    // the SHA-256 digest do not match it.
    EXPECT_NE(a, Bytes(b.begin(), b.begin() + 28));
}

// ---------------------------------------------------------------- HMAC

TEST(HMAC, Rfc2202AndRfc4231) {
    // Goes with the 80- and 131-byte keys below, which exceed the 64-byte block and are therefore
    // hashed before use.
    const std::string big = "Test Using Larger Than Block-Size Key - Hash Key First";
    struct V {
        std::shared_ptr<IHash> h;
        Bytes key;
        std::string data;
        // 0 keeps the whole digest; 128 keeps the first 128 / 8 = 16 bytes.
        uint32_t bits;
        const char* out;
    } vs[] = {
        {std::make_shared<MD5>(), Bytes(16, 0x0b), "Hi There", 0, "9294727a3638bb1c13f48ef8158bfc9d"},
        {std::make_shared<MD5>(), unhex("4a656665"), "what do ya want for nothing?", 0, "750c783e6ab0b503eaa86e310a5db738"},
        {std::make_shared<MD5>(), Bytes(16, 0xaa), std::string(50, '\xdd'), 0, "56be34521d144c88dbb8c733f0e8b3f6"},
        {std::make_shared<MD5>(), Bytes(80, 0xaa), big, 0, "6b1ab7fe4bd7bf8f0b62e6ce61b9d0cd"},
        {std::make_shared<SHA1>(), Bytes(20, 0x0b), "Hi There", 0, "b617318655057264e28bc0b6fb378c8ef146be00"},
        {std::make_shared<SHA1>(), unhex("4a656665"), "what do ya want for nothing?", 0, "effcdf6ae5eb2fa2d27416d5f184df9c259a7c79"},
        {std::make_shared<SHA1>(), Bytes(20, 0xaa), std::string(50, '\xdd'), 0, "125d7342b9ac11cd91a39af48aa17b4f63f175d3"},
        {std::make_shared<SHA1>(), Bytes(80, 0xaa), big, 0, "aa4ae5e15272d00e95705637ce8a3b55ed402112"},
        {std::make_shared<SHA224>(), Bytes(20, 0x0b), "Hi There", 0, "896fb1128abbdf196832107cd49df33f47b4b1169912ba4f53684b22"},
        {std::make_shared<SHA224>(), unhex("4a656665"), "what do ya want for nothing?", 0,
         "a30e01098bc6dbbf45690f3a7e9e6d0f8bbea2a39e6148008fd05e44"},
        {std::make_shared<SHA224>(), Bytes(20, 0x0c), "Test With Truncation", 128, "0e2aea68a90c8d37c988bcdb9fca6fa8"},
        {std::make_shared<SHA224>(), Bytes(131, 0xaa), big, 0, "95e9a0db962095adaebe9b2d6f0dbce2d499f112f2d2b7273fa6870e"},
        {std::make_shared<SHA256>(), Bytes(20, 0x0b), "Hi There", 0, "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
        {std::make_shared<SHA256>(), unhex("4a656665"), "what do ya want for nothing?", 0,
         "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
        {std::make_shared<SHA256>(), Bytes(20, 0x0c), "Test With Truncation", 128, "a3b6167473100ee06e0c796c2955552b"},
        {std::make_shared<SHA256>(), Bytes(131, 0xaa), big, 0, "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
    };
    for (const auto& v : vs) {
        // The name is spelled out because <openssl/hmac.h> declares a global function HMAC, and
        // with the using directive above the bare name would be ambiguous.
        tw::vessik::HMAC mac(v.h, v.bits);
        rt::ByteArray key = ba(v.key), data = text(v.data);
        EXPECT_EQ(hex(*mac.compute(key, data)), v.out) << v.h->toString() << " " << v.data;
        // Both inputs are compared afterwards because compute takes the caller's own buffers:
        // padding or hashing the key must happen elsewhere.
        EXPECT_EQ(key.bytes(), v.key);
        EXPECT_EQ(data.toRawString(), v.data);
    }
}

TEST(HMAC, MatchesOpenSSLOnRandomKeysAndData) {
    std::mt19937 g(41);
    struct P {
        std::shared_ptr<IHash> h;
        const EVP_MD* md;
    } ps[] = {{std::make_shared<MD5>(), EVP_md5()}, {std::make_shared<SHA1>(), EVP_sha1()},
              {std::make_shared<SHA224>(), EVP_sha224()}, {std::make_shared<SHA256>(), EVP_sha256()}};
    for (const auto& p : ps) {
        // Empty and one-byte keys, then both sides of the 64-byte block: up to 64 a key is filled
        // with zeros, from 65 on it is hashed first.
        for (size_t klen : {0u, 1u, 63u, 64u, 65u, 150u}) {
            // The key is drawn before the data, so the sequence from the fixed seed repeats from
            // run to run. Data runs from 0 to 199 bytes.
            Bytes key = randomBytes(g, klen), data = randomBytes(g, g() % 200);
            Bytes ref(EVP_MAX_MD_SIZE);
            unsigned len = 0;
            ::HMAC(p.md, key.data(), static_cast<int>(key.size()), data.data(), data.size(), ref.data(), &len);
            // The buffer has room for the largest digest, so it is cut to the length OpenSSL
            // reported before the comparison.
            ref.resize(len);
            tw::vessik::HMAC mac(p.h);
            rt::ByteArray k = ba(key), d = ba(data);
            EXPECT_EQ(mac.compute(k, d)->bytes(), ref) << p.h->toString() << " key " << klen;
        }
    }
}

TEST(HMAC, TruncationSizesAndNames) {
    auto md5 = std::make_shared<MD5>();
    rt::ByteArray key = text("key"), data = text("data");
    Bytes full = tw::vessik::HMAC(md5).compute(key, data)->bytes();
    EXPECT_EQ(tw::vessik::HMAC(md5, 96).compute(key, data)->bytes(), Bytes(full.begin(), full.begin() + 12));
    // Bits are rounded down to whole bytes: 100 / 8 = 12, and 7 bits on the next line leave an
    // empty result.
    EXPECT_EQ(tw::vessik::HMAC(md5, 100).compute(key, data)->length(), 12u);
    EXPECT_EQ(tw::vessik::HMAC(md5, 7).compute(key, data)->length(), 0u);
    tw::vessik::HMAC wide(md5, 256);
    // Asking for more than the hash has gives the full 16-byte digest with no filling, while
    // getHashSize goes by the bit count alone: 256 / 8 = 32.
    EXPECT_EQ(wide.compute(key, data)->bytes(), full);
    EXPECT_EQ(wide.getHashSize(), 32u);
    EXPECT_EQ(tw::vessik::HMAC(std::make_shared<SHA1>()).toString(), "hmac-sha1");
    EXPECT_EQ(tw::vessik::HMAC(std::make_shared<SHA1>(), 80).toString(), "hmac-80-sha1");
    // A key of exactly the block size is used as it is; one byte more is
    // hashed first.
    rt::ByteArray k64 = ba(Bytes(64, 1)), k65 = ba(Bytes(65, 1));
    rt::ByteArray hashed(*MD5().hash(k65));
    EXPECT_EQ(tw::vessik::HMAC(md5).compute(k65, data)->bytes(), tw::vessik::HMAC(md5).compute(hashed, data)->bytes());
    EXPECT_NE(tw::vessik::HMAC(md5).compute(k64, data)->bytes(), tw::vessik::HMAC(md5).compute(hashed, data)->bytes());
    tw::vessik::HMAC gone(md5);
    gone.dispose();
    // dispose lets go of the hash, so later use fails with a TypeError instead of returning a
    // digest.
    EXPECT_THROW(gone.compute(key, data), rt::TypeError);
    EXPECT_THROW(gone.toString(), rt::TypeError);
}

TEST(MAC, Ssl3Construction) {
    std::mt19937 g(51);
    struct P {
        std::shared_ptr<IHash> h;
        const char* ref;
        size_t pad;
    } ps[] = {{std::make_shared<MD5>(), "MD5", 48}, {std::make_shared<SHA1>(), "SHA1", 40}, {std::make_shared<SHA256>(), "SHA256", 40}};
    for (const auto& p : ps) {
        tw::vessik::MAC mac(p.h);
        EXPECT_EQ(mac.padLength(), p.pad);
        mac.setPadSize(3);
        // The pad length stays what the hash dictates; the request for 3 leaves no trace, and the
        // digests below confirm it.
        EXPECT_EQ(mac.padLength(), p.pad);
        for (size_t klen : {0u, 16u, 100u}) {
            Bytes key = randomBytes(g, klen), data = randomBytes(g, g() % 100);
            // The reference is built by hand as H(key | 0x5c pad | H(key | 0x36 pad | data)). The
            // pads are appended to the key, not XORed into it as in HMAC, and the 100-byte key
            // goes in whole although it is longer than a block.
            Bytes inner = key;
            inner.insert(inner.end(), p.pad, 0x36);
            inner.insert(inner.end(), data.begin(), data.end());
            Bytes ih = evpDigest(p.ref, inner);
            Bytes outer = key;
            outer.insert(outer.end(), p.pad, 0x5c);
            outer.insert(outer.end(), ih.begin(), ih.end());
            rt::ByteArray k = ba(key), d = ba(data);
            auto r1 = mac.compute(k, d);
            EXPECT_EQ(r1->bytes(), evpDigest(p.ref, outer)) << p.ref;
            auto r2 = mac.compute(k, d);
            // Pointers again: the second call must return a buffer of its own, or it would
            // overwrite a result that the caller still holds.
            EXPECT_NE(r1, r2);
            EXPECT_EQ(r1->bytes(), r2->bytes());
        }
    }
    tw::vessik::MAC cut(std::make_shared<SHA1>(), 96);
    rt::ByteArray k = text("k"), d = text("d");
    EXPECT_EQ(cut.compute(k, d)->length(), 12u);
    EXPECT_EQ(cut.toString(), "mac-96-sha1");
    EXPECT_EQ(tw::vessik::MAC(std::make_shared<MD2>()).padLength(), 48u);
    cut.dispose();
    EXPECT_THROW(cut.compute(k, d), rt::TypeError);
    // A null hash is accepted by the constructor, and the error comes at the first compute.
    tw::vessik::MAC none(nullptr);
    EXPECT_THROW(none.compute(k, d), rt::TypeError);
}

TEST(MAC, DisposeAsSeenFromOutside) {
    // dispose drops the hash and (in this build) wipes the working buffers
    // that held key | pad | data. Those buffers are private and nothing
    // hands them out, so the wiping itself cannot be seen from outside; what
    // can be seen is pinned here: the caller's buffers and the result already
    // returned are left alone, the hash object is only let go, and every use
    // after dispose fails with the null-reference error.
    auto sha1 = std::make_shared<SHA1>();
    tw::vessik::MAC mac(sha1, 96);
    rt::ByteArray key = text("the caller's key"), data = text("some data");
    // Both positions are set away from 0 and from the end, so a rewind or an advance by compute or
    // dispose would show in the checks below.
    key.setPosition(3);
    data.setPosition(5);
    auto result = mac.compute(key, data);
    // A copy of the bytes, not another pointer to the result, so that wiping the returned buffer
    // could not go unnoticed.
    const Bytes before = result->bytes();
    EXPECT_EQ(before.size(), 12u);
    mac.dispose();
    // The key passed by reference is neither emptied nor zeroed nor moved.
    EXPECT_EQ(key.toRawString(), "the caller's key");
    EXPECT_EQ(key.length(), 16u);
    EXPECT_EQ(key.position(), 3u);
    EXPECT_EQ(data.toRawString(), "some data");
    EXPECT_EQ(data.position(), 5u);
    // The returned digest is the caller's now and keeps its bytes.
    EXPECT_EQ(result->bytes(), before);
    // The hash is dropped, not disposed: the caller can go on using it.
    rt::ByteArray abc = text("abc");
    EXPECT_EQ(hex(*sha1->hash(abc)), "a9993e364706816aba3e25717850c26c9cd0d89d");
    // The pads keep their content.
    EXPECT_EQ(mac.padLength(), 40u);
    // bits is 0 and hash null, so every use fails.
    EXPECT_THROW(mac.compute(key, data), rt::TypeError);
    EXPECT_THROW(mac.getHashSize(), rt::TypeError);
    EXPECT_THROW(mac.toString(), rt::TypeError);
    // Checked once more after the failed calls: a compute that throws must leave the caller's key
    // untouched as well.
    EXPECT_EQ(key.toRawString(), "the caller's key");
}
