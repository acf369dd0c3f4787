// Block modes and paddings: SP 800-38A appendix F, OpenSSL on random
// lengths, and the library's own IV and partial-block rules.
#include <gtest/gtest.h>

#include "com/vessik/crypto/symmetric/AESKey.h"
#include "com/vessik/crypto/symmetric/BlowFishKey.h"
#include "com/vessik/crypto/symmetric/DESKey.h"
#include "com/vessik/crypto/symmetric/ECBMode.h"
#include "com/vessik/crypto/symmetric/IVMode.h"
#include "com/vessik/crypto/symmetric/PKCS5.h"
#include "crypto_test_util.h"
#include "rt/core/Error.h"

using namespace tw::vessik;
using namespace cryptotest;

namespace {

// kKey, kPlain and kIV are the inputs behind the hard-coded ciphertexts in Sp80038aAppendixF, so
// changing a digit here invalidates those strings. Tests that compute their expectation with
// evpCrypt follow such a change.
const char* kKey = "2b7e151628aed2a6abf7158809cf4f3c";
// 64 bytes, four whole AES blocks, so the ECB rows can run with NullPad, which leaves no room for
// a partial block.
const char* kPlain =
    "6bd601d088d6e9cceb786f0a06faf1e44d7b8a571e03ac9c9eb76fac45af8e51"
    "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710";
const char* kIV = "000102030405060708090a0b0c0d0e0f";
const char* kKey192 = "8e73b0f7da0e6452c810f32b809079e562f8ead2522c6b7b";
const char* kKey256 = "603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4";

// Builds a new key object on every call, so two modes made in one test do not share one.
ISymmetricKeyPtr aesKey(const char* key = kKey) { return std::make_shared<AESKey>(bah(key)); }

// Runs f and returns the exception's text, or an empty string when nothing was thrown. Comparing
// the result with a non-empty message therefore also fails if the call unexpectedly succeeds.
// Something thrown that is not a std::exception passes through.
std::string throwMessage(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

}  // namespace

TEST(Modes, Sp80038aAppendixF) {
    // make is a factory, not a ready mode, so each pass over the table starts with a fresh mode
    // and key. A null iv marks the ECB rows, which take none.
    struct Case {
        const char* name;
        std::function<std::shared_ptr<ICipher>()> make;
        const char* iv;
        const char* plain;
        const char* cipher;
    } cases[] = {
        {"ECB", [] { return std::make_shared<ECBMode>(aesKey(), std::make_shared<NullPad>()); }, nullptr, kPlain,
         "3ad77bb40d7a3660a89ecaf32466ef97f5d3d58503b9699de785895a96fdbaaf43b1cd7f598ece23881b00e3ed0306887b0c785e27e8ad3f8223207104725dd4"},
        {"CBC", [] { return std::make_shared<CBCMode>(aesKey(), std::make_shared<NullPad>()); }, kIV, kPlain,
         "7649abac8119b246cee98e9b12e9197d5086cb9b507219ee95db113a917678b273bed6b8e3c1743b7116e69e222295163ff1caa1681fac09120eca307586e1a7"},
        {"CFB128", [] { return std::make_shared<CFBMode>(aesKey()); }, kIV, kPlain,
         "3b3fd92eb72dad20333449f8e83cfb4ac8a64537a0b3a93fcde3cdad9f1ce58b26751f67a3cbb140b1808cf187a4f4dfc04b05357c5d1c0eeac4c66f9ff7f2e6"},
        {"CFB8", [] { return std::make_shared<CFB8Mode>(aesKey()); }, kIV, "6bd601d088d6e9cceb786f0a06faf1e44d7b",
         "3b79424c9c0dd436bace9e0ed4586a4f32b9"},
        {"OFB", [] { return std::make_shared<OFBMode>(aesKey()); }, kIV, kPlain,
         "3b3fd92eb72dad20333449f8e83cfb4a7789508d16918f03f53c52dac54ed8259740051e9c5fecf64344f7a82260edcc304c6528f659c77866a510d9c1d6ae5e"},
        {"CTR", [] { return std::make_shared<CTRMode>(aesKey(), std::make_shared<NullPad>()); }, "f0fbc4e6cc98292e97520c3d294b5ac9", kPlain,
         "874d6191b620e3261bef6864990db6ce9806f66b7970fdff8617187bb9fffdff5ae4df3edbd5d35e5b4f09020db03eab1e031dda2fbe03d1792170a0f3009cee"},
        // F.1.3, F.1.5, F.2.3 and F.2.5: 12 and 14 rounds.
        {"ECB-AES192", [] { return std::make_shared<ECBMode>(aesKey(kKey192), std::make_shared<NullPad>()); }, nullptr, kPlain,
         "bd334f1d6e45f25ff712a214571fa5cc974104846d0ad3ad7734ecb3ecee4eefef7afd2270e2e60adce0ba2face6444e9a4b41ba738d6c72fb16691603c18e0e"},
        {"ECB-AES256", [] { return std::make_shared<ECBMode>(aesKey(kKey256), std::make_shared<NullPad>()); }, nullptr, kPlain,
         "f3eed1bdb5d2a03c064b5a7e3db181f8591ccb10d410ed26dc5ba74a31362870b6ed21b99ca6f4f9f153e7b1beafed1d23304b7a39f9f3ff067d8d8f9e24ecc7"},
        {"CBC-AES192", [] { return std::make_shared<CBCMode>(aesKey(kKey192), std::make_shared<NullPad>()); }, kIV, kPlain,
         "4f021db243bc633d7178183a9fa071e8b4d9ada9ad7dedf4e5e738763f69145a571b242012fb7ae07fa9baac3df102e008b0e27988598881d920a9e64f5615cd"},
        {"CBC-AES256", [] { return std::make_shared<CBCMode>(aesKey(kKey256), std::make_shared<NullPad>()); }, kIV, kPlain,
         "f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b"},
    };
    // Modes are built inside the callback, so key setup runs again on each invocation and is not
    // done once beforehand.
    onEachAesPath([&] {
        for (const auto& c : cases) {
            auto mode = c.make();
            // The factory returns the ICipher base, which is why setIV needs a cast. The guard
            // keeps rows without an IV away from the dereference.
            if (c.iv) std::dynamic_pointer_cast<IVMode>(mode)->setIV(pah(c.iv));
            rt::ByteArray b = bah(c.plain);
            mode->encrypt(b);
            EXPECT_EQ(hex(b), c.cipher) << c.name;
            // Both calls work in place on one buffer. No second setIV is needed, because an IV set
            // by the caller stays in force for later calls.
            mode->decrypt(b);
            EXPECT_EQ(hex(b), c.plain) << c.name;
        }
    });
}

namespace {

// One cipher under test. name only labels failures, keyLen is in bytes, and evp is joined with "-"
// and a mode name to form the OpenSSL name, as in "AES-128" + "-" + "CBC".
struct Algo {
    const char* name;
    size_t keyLen;
    const char* evp;  // OpenSSL name without the mode suffix
    std::function<ISymmetricKeyPtr(const Bytes&)> make;
};

// AESKey and TripleDESKey appear in several rows because the number of key bytes alone selects the
// variant: 16, 24 or 32 for AES, 16 or 24 for Triple DES. Hence keyLen must agree with the evp
// name in its row.
std::vector<Algo> algos() {
    return {
        {"aes128", 16, "AES-128", [](const Bytes& k) { return std::make_shared<AESKey>(ba(k)); }},
        {"aes192", 24, "AES-192", [](const Bytes& k) { return std::make_shared<AESKey>(ba(k)); }},
        {"aes256", 32, "AES-256", [](const Bytes& k) { return std::make_shared<AESKey>(ba(k)); }},
        {"des", 8, "DES", [](const Bytes& k) { return std::make_shared<DESKey>(pa(k)); }},
        {"3des-2key", 16, "DES-EDE", [](const Bytes& k) { return std::make_shared<TripleDESKey>(pa(k)); }},
        {"3des-3key", 24, "DES-EDE3", [](const Bytes& k) { return std::make_shared<TripleDESKey>(pa(k)); }},
        {"blowfish", 16, "BF", [](const Bytes& k) { return std::make_shared<BlowFishKey>(pa(k)); }},
    };
}

// Appends n bytes of value n, with n from 1 to bs. With bs 16, 20 bytes gain 12 bytes of value 12,
// and 16 bytes gain a whole block of 16s. b is taken by value, so the caller's data stays as it
// was.
Bytes pkcs7(Bytes b, size_t bs) {
    size_t n = bs - b.size() % bs;
    b.insert(b.end(), n, static_cast<uint8_t>(n));
    return b;
}

}  // namespace

TEST(Modes, MatchOpenSSLOnRandomLengths) {
    onEachAesPath([&] {
        // Seeded inside the callback, so each invocation sees the same keys, IVs and texts, and a
        // failure can be reproduced.
        std::mt19937 g(21);
        for (const auto& a : algos()) {
            for (const char* m : {"ECB", "CBC", "CFB", "CFB8", "OFB", "CTR"}) {
                std::string evpName = std::string(a.evp) + "-" + m;
                // OpenSSL lacks some pairs (CTR beyond AES, CFB8 for two-key
                // Triple DES and Blowfish).
                loadProviders();
                // A null result means no loaded provider offers the pair, and the pair is skipped
                // without a failure. Providers must be loaded first, since OpenSSL 3 keeps
                // Blowfish and single DES in its legacy provider. The fetched object is owned here
                // and has to be freed.
                EVP_CIPHER* probe = EVP_CIPHER_fetch(nullptr, evpName.c_str(), nullptr);
                if (!probe) continue;
                EVP_CIPHER_free(probe);
                for (int i = 0; i < 12; ++i) {
                    Bytes key = randomBytes(g, a.keyLen);
                    auto k = a.make(key);
                    size_t bs = k->getBlockSize();
                    // The IV is one cipher block long: 16 bytes for AES, 8 for the DES family and
                    // Blowfish. Text lengths run from 0 to 69, which covers empty input, partial
                    // blocks and several whole blocks.
                    Bytes iv = randomBytes(g, bs), pt = randomBytes(g, g() % 70);
                    std::shared_ptr<ICipher> mode;
                    std::string mm = m;
                    if (mm == "ECB") mode = std::make_shared<ECBMode>(k);
                    else if (mm == "CBC") mode = std::make_shared<CBCMode>(k);
                    else if (mm == "CFB") mode = std::make_shared<CFBMode>(k);
                    else if (mm == "CFB8") mode = std::make_shared<CFB8Mode>(k);
                    else if (mm == "OFB") mode = std::make_shared<OFBMode>(k);
                    else mode = std::make_shared<CTRMode>(k);
                    // The cast gives null for ECB, which has no IV to set.
                    if (auto ivm = std::dynamic_pointer_cast<IVMode>(mode)) ivm->setIV(pa(iv));
                    Bytes expect;
                    // ECB and CBC let OpenSSL add the padding. OpenSSL treats CTR as a stream and
                    // adds none, while CTRMode pads by default, so the text is padded by hand
                    // first: 20 bytes under AES become 32 on both sides. CFB, CFB8 and OFB are
                    // compared at the text's own length.
                    if (mm == "ECB" || mm == "CBC") expect = evpCrypt(evpName.c_str(), key, mm == "ECB" ? Bytes{} : iv, pt, true, true);
                    else if (mm == "CTR") expect = evpCrypt(evpName.c_str(), key, iv, pkcs7(pt, bs), true, false);
                    else expect = evpCrypt(evpName.c_str(), key, iv, pt, true, false);
                    rt::ByteArray b = ba(pt);
                    mode->encrypt(b);
                    ASSERT_EQ(hex(b), hex(expect)) << a.name << " " << m << " length " << pt.size();
                    mode->decrypt(b);
                    ASSERT_EQ(b.bytes(), pt) << a.name << " " << m;
                }
            }
        }
    });
}

// ECB and CBC over runs of blocks that fill the AES instructions' groups of
// eight and four and leave each remainder, with and without padding, up to
// a run of 4 KiB and one of 1 MiB + 5 blocks, for the three key sizes.
TEST(Modes, AesEcbAndCbcMatchOpenSSLOnRunsOfBlocks) {
    std::mt19937 g(88);
    // Holds 65541 blocks of 16 bytes, exactly the largest run below. It must grow with that list,
    // because pt is cut from its front.
    const Bytes big = randomBytes(g, (1u << 20) + 80);
    onEachAesPath([&] {
        for (size_t klen : {16u, 24u, 32u}) {
            const std::string evp = "AES-" + std::to_string(8 * klen);
            // Counts are in blocks. For example, 15 splits into 8 + 4 + 3 and 13 into 8 + 4 + 1.
            for (size_t n : {0u, 1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, 9u, 11u, 12u, 13u, 15u, 16u, 17u, 23u, 24u, 25u, 256u, 65541u}) {
                for (bool padded : {false, true}) {
                    const Bytes key = randomBytes(g, klen), iv = randomBytes(g, 16);
                    // Padded runs drop 3 bytes so the last block is partial: n = 2 gives 29 bytes,
                    // which pad back to 32. Zero is exempt because the unsigned subtraction would
                    // wrap to a huge length.
                    const size_t len = 16 * n - (padded && n > 0 ? 3 : 0);
                    const Bytes pt(big.begin(), big.begin() + static_cast<long>(len));
                    for (bool cbc : {false, true}) {
                        // The PKCS5 object gets no block size here, and on its own it would then
                        // add nothing. The padded comparisons hold only if the mode gives it the
                        // cipher's block size.
                        IPadPtr pad = padded ? IPadPtr(std::make_shared<PKCS5>()) : IPadPtr(std::make_shared<NullPad>());
                        std::shared_ptr<ICipher> mode;
                        if (cbc) {
                            auto m = std::make_shared<CBCMode>(std::make_shared<AESKey>(ba(key)), pad);
                            m->setIV(pa(iv));
                            mode = m;
                        } else {
                            mode = std::make_shared<ECBMode>(std::make_shared<AESKey>(ba(key)), pad);
                        }
                        const std::string name = evp + (cbc ? "-CBC" : "-ECB");
                        const Bytes want = evpCrypt(name.c_str(), key, cbc ? iv : Bytes{}, pt, true, padded);
                        rt::ByteArray b = ba(pt);
                        mode->encrypt(b);
                        // Compared as a bool so that a mismatch reports the mode and length
                        // without printing byte vectors from runs of up to 1 MiB.
                        ASSERT_TRUE(b.bytes() == want) << name << (padded ? " padded" : "") << ", " << len << " bytes";
                        mode->decrypt(b);
                        ASSERT_TRUE(b.bytes() == pt) << name << (padded ? " padded" : "") << ", " << len << " bytes";
                    }
                }
            }
        }
    });
}

TEST(IVMode, WithoutAnIvEachEncryptionDrawsAFreshOne) {
    FixedSeed seed;
    CBCMode mode(aesKey());
    rt::ByteArray a = text("same text"), b = text("same text");
    mode.encrypt(a);
    // Copied by value, since the next encryption changes what IV() reports.
    Bytes iv1 = mode.IV()->bytes();
    mode.encrypt(b);
    Bytes iv2 = mode.IV()->bytes();
    EXPECT_EQ(iv1.size(), 16u);
    EXPECT_NE(iv1, iv2);
    EXPECT_NE(a.bytes(), b.bytes());
    // The hex is "same text" in ASCII. The match shows that IV() reports the IV that was really
    // used, so a caller can send it along with the message.
    EXPECT_EQ(a.bytes(), evpCrypt("AES-128-CBC", unhex(kKey), iv1, unhex("73616d652074657874"), true, true));
    // An IV drawn by encrypt is only reported, not set, so decrypt still refuses. The check comes
    // before any change to the buffer: 9 bytes padded to 16 remain 16.
    EXPECT_EQ(throwMessage([&] { mode.decrypt(b); }), "an IV must be set before calling decrypt()");
    EXPECT_EQ(b.length(), 16u);
    // b came from the second encryption, so it needs iv2.
    mode.setIV(pa(iv2));
    mode.decrypt(b);
    EXPECT_EQ(b.toRawString(), "same text");
}

TEST(IVMode, ASetIvIsTheCallersBufferAndNothingChains) {
    auto iv = pah(kIV);
    CBCMode mode(aesKey());
    mode.setIV(iv);
    rt::ByteArray a = text("0123456789abcdef"), b = text("0123456789abcdef");
    mode.encrypt(a);
    mode.encrypt(b);
    // Equal results show that the second call starts again from the set IV and not from the last
    // ciphertext block.
    EXPECT_EQ(a.bytes(), b.bytes());
    EXPECT_EQ(a.length(), 32u);
    EXPECT_EQ(mode.IV()->bytes(), unhex(kIV));
    // Changing the caller's buffer changes the next call's IV.
    iv->setByteAt(0, 0xff);
    rt::ByteArray c = text("0123456789abcdef");
    mode.encrypt(c);
    EXPECT_NE(c.bytes(), a.bytes());
    // Writing back lastIV empties both: every IV byte then counts as 0.
    mode.setIV(mode.IV());
    EXPECT_EQ(mode.IV()->length(), 0u);
    rt::ByteArray d = text("0123456789abcdef");
    mode.encrypt(d);
    EXPECT_EQ(d.bytes(), evpCrypt("AES-128-CBC", unhex(kKey), Bytes(16, 0), unhex("30313233343536373839616263646566"), true, true));
    // dispose leaves the caller's buffer empty.
    auto mine = pah(kIV);
    CBCMode other(aesKey());
    other.setIV(mine);
    other.dispose();
    EXPECT_EQ(mine->length(), 0u);
    // A disposed mode cannot be brought back: setIV throws as well as encrypt.
    EXPECT_THROW(other.encrypt(d), rt::TypeError);
    EXPECT_THROW(other.setIV(pah(kIV)), rt::TypeError);
}

TEST(IVMode, PartialBlocksPerMode) {
    // One whole block plus 4 bytes. No byte is zero, so any zero fill shows up in the result.
    Bytes pt20(20);
    for (size_t i = 0; i < 20; ++i) pt20[i] = static_cast<uint8_t>(i + 1);
    // CBC and CTR with a padding that adds nothing: the last block is
    // completed (CBC with zeros, CTR with a whole keystream block).
    for (int ctr = 0; ctr < 2; ++ctr) {
        std::shared_ptr<IVMode> mode;
        if (ctr) mode = std::make_shared<CTRMode>(aesKey(), std::make_shared<NullPad>());
        else mode = std::make_shared<CBCMode>(aesKey(), std::make_shared<NullPad>());
        mode->setIV(pah(kIV));
        rt::ByteArray b = ba(pt20);
        mode->encrypt(b);
        EXPECT_EQ(b.length(), 32u);
        mode->decrypt(b);
        Bytes expect = pt20;
        // The 12 filler bytes come back as zeros because NullPad records no length; the caller has
        // to remember that the text had 20 bytes.
        expect.resize(32, 0);
        EXPECT_EQ(b.bytes(), expect);
    }
    // CFB and OFB keep the length; the last 4 bytes use the first 4 bytes of
    // the final keystream block.
    for (int ofb = 0; ofb < 2; ++ofb) {
        std::shared_ptr<IVMode> mode;
        if (ofb) mode = std::make_shared<OFBMode>(aesKey());
        else mode = std::make_shared<CFBMode>(aesKey());
        mode->setIV(pah(kIV));
        rt::ByteArray b = ba(pt20);
        mode->encrypt(b);
        EXPECT_EQ(b.length(), 20u);
        EXPECT_EQ(b.bytes(), evpCrypt(ofb ? "AES-128-OFB" : "AES-128-CFB", unhex(kKey), unhex(kIV), pt20, true, false));
    }
    // PKCS5: 1 to bs bytes longer; an empty input is one block of padding.
    for (size_t n : {0u, 1u, 15u, 16u, 17u}) {
        CTRMode ctr(aesKey());
        ctr.setIV(pah(kIV));
        rt::ByteArray b = ba(Bytes(n, 9));
        ctr.encrypt(b);
        // Worked through: 0 and 15 bytes give 16, while 16 and 17 give 32.
        EXPECT_EQ(b.length(), (n / 16 + 1) * 16) << n;
        ctr.decrypt(b);
        EXPECT_EQ(b.bytes(), Bytes(n, 9));
    }
    // Streams leave an empty input empty, but still record the IV.
    FixedSeed seed;
    CFB8Mode cfb8(aesKey());
    rt::ByteArray empty;
    cfb8.encrypt(empty);
    EXPECT_EQ(empty.length(), 0u);
    EXPECT_EQ(cfb8.IV()->length(), 16u);
}

TEST(IVMode, CtrCounterCarriesAndWraps) {
    // Encrypting zeros exposes the raw keystream. The first 16 bytes come from the IV itself, so
    // only the second block is returned, the one made after the counter has been stepped once.
    auto keystream = [](const char* iv) {
        CTRMode mode(aesKey(), std::make_shared<NullPad>());
        mode.setIV(pah(iv));
        rt::ByteArray b(Bytes(32, 0));
        mode.encrypt(b);
        return Bytes(b.bytes().begin() + 16, b.bytes().end());
    };
    // A CTR keystream block is the plain encryption of its counter, so OpenSSL's ECB on the
    // expected counter gives the reference value.
    auto block = [](const char* counter) {
        return evpCrypt("AES-128-ECB", unhex(kKey), {}, unhex(counter), true, false);
    };
    // One carry: the last byte goes from ff to 00 and the byte before it from 0e to 0f. The next
    // check carries through all 16 bytes and wraps to zero.
    EXPECT_EQ(keystream("000102030405060708090a0b0c0d0eff"), block("000102030405060708090a0b0c0d0f00"));
    EXPECT_EQ(keystream("ffffffffffffffffffffffffffffffff"), block("00000000000000000000000000000000"));
    // A short IV: the first missing counter byte is created as 0 and wraps
    // into the byte before it, which now exists as 0 and becomes 1.
    EXPECT_EQ(keystream("0102030405060708"), block("01020304050607080000000000000100"));
}

TEST(IVMode, OnlyTheFirstBlockSizeBytesOfALongIvTakePart) {
    CBCMode a(aesKey()), b(aesKey());
    a.setIV(pah("000102030405060708090a0b0c0d0e0f"));
    b.setIV(pah("000102030405060708090a0b0c0d0e0fdeadbeef"));
    rt::ByteArray x = text("hello"), y = text("hello");
    a.encrypt(x);
    b.encrypt(y);
    EXPECT_EQ(x.bytes(), y.bytes());
    SimpleIVMode s(std::make_shared<CBCMode>(aesKey()));
    s.mode()->setIV(pah("000102030405060708090a0b0c0d0e0fdeadbeef"));
    rt::ByteArray z = text("hello");
    s.encrypt(z);
    // The long IV is written out whole, 20 bytes, although only 16 take part in the cipher.
    // "hello" pads to one 16-byte block.
    EXPECT_EQ(z.length(), 20u + 16u);
}

TEST(IVMode, FailedDecryptionLeavesTheBufferAlone) {
    // A wrong key makes the padding check fail: the one uniform error, and
    // the ciphertext stays as it was (also for ECB).
    for (int which = 0; which < 3; ++which) {
        // Builds a fresh mode per call, so the encrypting and decrypting sides share only the IV
        // value.
        auto make = [&](const char* key) -> std::shared_ptr<ICipher> {
            if (which == 0) return std::make_shared<ECBMode>(aesKey(key));
            std::shared_ptr<IVMode> m;
            if (which == 1) m = std::make_shared<CBCMode>(aesKey(key));
            else m = std::make_shared<CTRMode>(aesKey(key));
            m->setIV(pah(kIV));
            return m;
        };
        int failures = 0;
        for (int i = 0; i < 8; ++i) {
            rt::ByteArray b = text("secret message number " + std::to_string(i));
            make(kKey)->encrypt(b);
            Bytes ct = b.bytes();
            std::string msg = throwMessage([&] { make("000102030405060708090a0b0c0d0e0f")->decrypt(b); });
            if (!msg.empty()) {
                ++failures;
                EXPECT_EQ(msg, PKCS5::kInvalidPadding);
                EXPECT_EQ(b.bytes(), ct);
            }
        }
        // Not all eight attempts have to fail. A wrong key can by chance yield an acceptable
        // ending, such as a last byte of 1 or 0, so the test asks for at least five failures.
        EXPECT_GT(failures, 4) << which;
    }
}

TEST(SimpleIVMode, CarriesTheIvInFront) {
    FixedSeed seed;
    SimpleIVMode enc(std::make_shared<CBCMode>(aesKey()));
    EXPECT_EQ(enc.toString(), "simple-aes128-cbc");
    EXPECT_EQ(enc.getBlockSize(), 16u);
    rt::ByteArray b = text("attack at dawn");
    enc.encrypt(b);
    // 16 bytes of IV plus "attack at dawn", 14 bytes padded to 16.
    EXPECT_EQ(b.length(), 32u);
    EXPECT_EQ(b.position(), 32u);
    Bytes iv(b.bytes().begin(), b.bytes().begin() + 16);
    EXPECT_EQ(iv, enc.mode()->IV()->bytes());
    // This mode never had setIV called, so the IV can come only from the front of the message.
    SimpleIVMode dec(std::make_shared<CBCMode>(aesKey()));
    dec.decrypt(b);
    EXPECT_EQ(b.toRawString(), "attack at dawn");
    // The IV from the message stays set: the next encryption reuses it.
    rt::ByteArray again = text("x");
    dec.encrypt(again);
    EXPECT_EQ(Bytes(again.bytes().begin(), again.bytes().begin() + 16), iv);
    dec.dispose();
    EXPECT_THROW(dec.encrypt(again), rt::TypeError);
}

TEST(ECBMode, LengthsErrorsAndPosition) {
    ECBMode mode(aesKey());
    EXPECT_EQ(mode.toString(), "aes128-ecb");
    for (size_t n : {0u, 16u, 20u}) {
        rt::ByteArray b = ba(Bytes(n, 1));
        mode.encrypt(b);
        // Padding adds a byte even to a full block: 0 gives 16, while 16 and 20 both give 32.
        EXPECT_EQ(b.length(), n == 0 ? 16u : 32u);
        EXPECT_EQ(b.position(), b.length());
        mode.decrypt(b);
        EXPECT_EQ(b.bytes(), Bytes(n, 1));
        EXPECT_EQ(b.position(), b.length());
    }
    rt::ByteArray empty;
    mode.encrypt(empty);
    // An empty input becomes one block of sixteen bytes of value 16. That block is passed in
    // ready-made, so OpenSSL's own padding is off.
    EXPECT_EQ(empty.bytes(), evpCrypt("AES-128-ECB", unhex(kKey), {}, Bytes(16, 16), true, false));

    rt::ByteArray fifteen = ba(Bytes(15, 0));
    EXPECT_EQ(throwMessage([&] { mode.decrypt(fifteen); }), "ECB mode cipher length must be a multiple of blocksize 16");
    EXPECT_EQ(fifteen.bytes(), Bytes(15, 0));
    rt::ByteArray none;
    // Zero is a multiple of 16, so an empty input passes the length check and is then refused by
    // the unpadding, which needs at least one byte. With NullPad, below, it is accepted.
    EXPECT_EQ(throwMessage([&] { mode.decrypt(none); }), PKCS5::kInvalidPadding);

    ECBMode raw(aesKey(), std::make_shared<NullPad>());
    rt::ByteArray none2;
    raw.decrypt(none2);
    EXPECT_EQ(none2.length(), 0u);
    rt::ByteArray partial = text("not a whole block");
    // The text is 17 bytes. Unlike CBC and CTR, ECB does not complete a partial block when the
    // padding adds nothing; it throws and leaves the input as it was.
    EXPECT_THROW(raw.encrypt(partial), rt::EOFError);
    EXPECT_EQ(partial.toRawString(), "not a whole block");
    mode.dispose();
    EXPECT_THROW(mode.toString(), rt::TypeError);
}

TEST(PKCS5, PadAndUnpad) {
    PKCS5 p(8);
    rt::ByteArray a = ba(Bytes(8, 1));
    p.pad(a);
    EXPECT_EQ(hex(a), "01010101010101010808080808080808");
    rt::ByteArray b = ba(Bytes(5, 1));
    // Padding goes at the end of the data wherever the position stands, and the position is kept.
    b.setPosition(2);
    p.pad(b);
    EXPECT_EQ(hex(b), "0101010101030303");
    EXPECT_EQ(b.position(), 2u);
    p.unpad(b);
    EXPECT_EQ(hex(b), "0101010101");
    // Without a block size the object pads nothing, so it depends on its owner to set one.
    PKCS5 zero;
    rt::ByteArray c = bah("0102");
    zero.pad(c);
    EXPECT_EQ(hex(c), "0102");

    // As the library always did: a last byte of 0 removes nothing, and a
    // count beyond the block size is accepted when the bytes all match.
    PKCS5 p16(16);
    rt::ByteArray d = ba(Bytes(16, 5));
    d.setByteAt(15, 0);
    p16.unpad(d);
    EXPECT_EQ(d.length(), 16u);
    rt::ByteArray e = ba(Bytes(32, 20));
    p16.unpad(e);
    // The last byte says 20 and the last 20 bytes all match, so 32 - 20 = 12 remain.
    EXPECT_EQ(e.length(), 12u);

    // Every failure is one message that names no byte, and the buffer is
    // left as it was.
    struct Bad {
        const char* name;
        Bytes bytes;
    } bad[] = {
        {"wrong byte", [] { Bytes x(16, 0); x[14] = 3; x[15] = 2; return x; }()},
        {"not a multiple", Bytes(15, 1)},
        {"empty", Bytes()},
        {"runs out", Bytes(16, 17)},
    };
    // The cases fail for different reasons. In "wrong byte" the count is 2 but the byte before it
    // is 3; in "runs out" the count is 17 but only 16 bytes exist.
    for (const auto& x : bad) {
        rt::ByteArray buf = ba(x.bytes);
        EXPECT_EQ(throwMessage([&] { p16.unpad(buf); }), PKCS5::kInvalidPadding) << x.name;
        EXPECT_EQ(buf.bytes(), x.bytes) << x.name;
    }

    NullPad np;
    rt::ByteArray f = bah("010203");
    np.pad(f);
    np.unpad(f);
    EXPECT_EQ(hex(f), "010203");
}
