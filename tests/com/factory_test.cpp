// The factory's name tables: names to classes to names, key sizes, paddings
// and hashes.
#include <gtest/gtest.h>

#include "com/vessik/crypto/Crypto.h"
#include "com/vessik/crypto/hash/HMAC.h"
#include "com/vessik/crypto/hash/MD5.h"
#include "com/vessik/crypto/hash/SHA256.h"
#include "com/vessik/crypto/prng/ARC4.h"
#include "com/vessik/crypto/symmetric/DESKey.h"
#include "com/vessik/crypto/symmetric/ECBMode.h"
#include "com/vessik/crypto/symmetric/IVMode.h"
#include "com/vessik/crypto/symmetric/PKCS5.h"
#include "crypto_test_util.h"
#include "rt/core/Error.h"

using namespace tw::vessik;
using namespace cryptotest;

// Each row travels from name and key to a cipher, to the name it reports, to a second cipher built
// from that name, and then through an encrypt and decrypt pair. Names without a mode are pinned
// too: "aes" gives CBC, while "des-ede" gives ECB.
TEST(CryptoGetCipher, NamesToObjectsToNames) {
    FixedSeed seed;
    struct Row {
        const char* name;
        // In bytes. The reported size follows the key and not digits joined to the name:
        // "aes128-ctr" with 24 bytes is 24 * 8 = 192, so "aes192-ctr". The dashed "aes-128-ecb"
        // refuses a 32-byte key instead.
        size_t keyLen;
        const char* str;  // nullptr: no cipher
    } rows[] = {
        {"aes-cbc", 16, "aes128-cbc"},
        {"aes", 32, "aes256-cbc"},
        {"aes-128-ecb", 16, "aes128-ecb"},
        {"aes128-ctr", 24, "aes192-ctr"},
        {"simple-aes-cbc", 16, "simple-aes128-cbc"},
        {"simple-aes-ecb", 16, "aes128-ecb"},
        {"bf", 16, "blowfish-cbc"},
        {"blowfish-ofb", 16, "blowfish-ofb"},
        {"des", 8, "des-cbc"},
        {"des-ede", 16, "3des-ecb"},
        {"des-ede3", 24, "3des-ecb"},
        {"des-ede3-cbc", 24, "3des-cbc"},
        {"3des", 24, "3des-cbc"},
        {"des3", 24, "3des-cbc"},
        {"xtea-cfb8", 16, "xtea-cfb8"},
        {"xtea-cfb", 16, "xtea-cfb"},
        {"rc4", 16, "rc4"},
        {"rc4-128", 16, "rc4"},
        {"simple-rc4", 16, "rc4"},
        {"simple-des-ede", 16, "3des-ecb"},
        {"aes-ecb-cbc", 16, "aes128-ecb"},
        {"AES-CBC", 16, nullptr},
        {"twofish", 16, nullptr},
        {"simple", 16, nullptr},
        // An unknown mode token gives no cipher rather than a CBC one.
        {"aes-xyz", 16, nullptr},
        {"des-ede2", 8, nullptr},
        {"aes-128-ecb", 32, nullptr},
    };
    for (const auto& r : rows) {
        // Every cipher gets a buffer of its own with equal bytes, because a key class keeps the
        // buffer it is handed and would otherwise share it with the other ciphers of the row.
        auto key = pa(Bytes(r.keyLen, 0x5a));
        auto c = Crypto::getCipher(r.name, key);
        if (!r.str) {
            EXPECT_EQ(c, nullptr) << r.name;
            continue;
        }
        // ASSERT rather than EXPECT, since the next line dereferences the pointer; a failure here
        // also ends the remaining rows.
        ASSERT_NE(c, nullptr) << r.name;
        EXPECT_EQ(c->toString(), r.str) << r.name;
        // The name it gives back builds the same kind of object.
        auto again = Crypto::getCipher(c->toString(), pa(Bytes(r.keyLen, 0x5a)));
        ASSERT_NE(again, nullptr) << r.str;
        EXPECT_EQ(again->toString(), c->toString());
        // typeid on a reference to a polymorphic object gives its dynamic type, so the comparison
        // is of the concrete mode classes and not of the pointer type.
        const auto& made = *c;
        const auto& madeAgain = *again;
        EXPECT_EQ(typeid(madeAgain), typeid(made));
        // And it works.
        rt::ByteArray msg = text("factory round trip");
        // A separate object decrypts, so the result cannot lean on state that encrypting left in
        // c; for rc4 that state is a keystream already advanced.
        auto dec = Crypto::getCipher(r.name, pa(Bytes(r.keyLen, 0x5a)));
        c->encrypt(msg);
        // The IV is read after encrypt and must be set before decrypt. Ciphers that are not an
        // IVMode fail the first cast and skip this; the second cast relies on the same name giving
        // the same class.
        if (auto iv = std::dynamic_pointer_cast<IVMode>(c)) std::dynamic_pointer_cast<IVMode>(dec)->setIV(iv->IV());
        dec->decrypt(msg);
        EXPECT_EQ(msg.toRawString(), "factory round trip") << r.name;
    }
}

TEST(CryptoGetCipher, KeyAndPaddingReachTheObjects) {
    EXPECT_THROW(Crypto::getCipher("aes-cbc", nullptr), rt::Error);
    EXPECT_THROW(Crypto::getCipher("rc4", nullptr), rt::Error);
    auto key = pah("0123456789abcdef");
    auto c = Crypto::getCipher("des-ecb", key, Crypto::getPad("null"));
    rt::ByteArray b = bah("0011223344556677");
    c->encrypt(b);
    // Eight bytes are exactly one DES block. PKCS#5 padding would add a whole block and give 16,
    // so a length of 8 shows that the null pad was used.
    EXPECT_EQ(b.length(), 8u);
    // The key class holds the caller's buffer: disposing empties it.
    c->dispose();
    EXPECT_EQ(key->length(), 0u);
    auto ecb = std::dynamic_pointer_cast<ECBMode>(Crypto::getCipher("aes-ecb", pa(Bytes(16, 1)), Crypto::getPad("pkcs5")));
    ASSERT_NE(ecb, nullptr);
    // A pad fresh from getPad has block size 0, so the 16 here was set while the cipher was being
    // built around it.
    EXPECT_EQ(std::dynamic_pointer_cast<PKCS5>(ecb->padding())->blockSize(), 16u);
}

// Sizes are bytes, worked out from the name alone. Digits count as bits and divide rounding down:
// 40 / 8 = 5 and 12 / 8 = 1. Reading stops at the first non-digit, so "40bit" is 40. 0 stands for
// a name that gives no size, and upper case is not recognised.
TEST(CryptoGetKeySize, Table) {
    struct Row {
        const char* name;
        uint32_t size;
    } rows[] = {{"aes-cbc", 0},       {"aes-128-cbc", 16}, {"aes128-cbc", 16}, {"aes192", 24},     {"aes256-ctr", 32},
                {"aes-256", 32},      {"aes-abc", 0},      {"aes-12", 1},      {"rc4-40", 5},      {"rc4", 16},
                {"rc4-cbc", 16},      {"rc4-40bit", 5},    {"des-ede", 16},    {"des-ede3-cbc", 24}, {"des", 8},
                {"des-cbc", 8},       {"3des", 24},        {"des3-ecb", 24},   {"bf", 16},         {"blowfish-cfb", 16},
                {"xtea", 8},          {"simple-aes128-cbc", 16}, {"twofish", 0}, {"AES-128", 0}};
    for (const auto& r : rows) EXPECT_EQ(Crypto::getKeySize(r.name), r.size) << r.name;
}

TEST(CryptoGetPad, OnlyNullGivesNullPad) {
    EXPECT_NE(std::dynamic_pointer_cast<NullPad>(Crypto::getPad("null")), nullptr);
    for (const char* n : {"pkcs5", "PKCS5", "", "whatever"}) {
        auto p = std::dynamic_pointer_cast<PKCS5>(Crypto::getPad(n));
        ASSERT_NE(p, nullptr) << n;
        // 0 means not yet set: the pad does not know its cipher when it is made.
        EXPECT_EQ(p->blockSize(), 0u);
    }
}

TEST(CryptoGetHash, TableAndFreshObjects) {
    struct Row {
        const char* name;
        const char* str;
    } rows[] = {{"md2", "md2"}, {"md5", "md5"}, {"sha", "sha1"}, {"sha1", "sha1"}, {"sha224", "sha224"}, {"sha256", "sha256"},
                {"SHA1", nullptr}, {"sha512", nullptr}, {"", nullptr}};
    for (const auto& r : rows) {
        auto h = Crypto::getHash(r.name);
        if (!r.str) {
            EXPECT_EQ(h, nullptr) << r.name;
            continue;
        }
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(h->toString(), r.str);
        // This compares pointers. h is still alive, so the second object cannot reuse its address,
        // and a shared instance would show up as equal.
        EXPECT_NE(h, Crypto::getHash(r.name));
    }
}

// The hash comes first and the bit count after it, with the "hmac-" prefix optional. The count is
// the leading digits of its part, so "12abc" is 12 and "abc" is 0, which means the digest is not
// cut.
TEST(CryptoGetHMAC, NamesAndBitCounts) {
    struct Row {
        const char* name;
        const char* hash;  // nullptr: no object
        uint32_t bits;
    } rows[] = {{"hmac-sha256", "sha256", 0}, {"hmac-sha1-96", "sha1", 96}, {"md5", "md5", 0},
                {"sha256-128", "sha256", 128}, {"hmac-md5-abc", "md5", 0}, {"hmac-sha1-12abc", "sha1", 12},
                {"hmac-sha256-80-x", "sha256", 80}, {"hmac-xyz", nullptr, 0}, {"hmac-80-sha256", nullptr, 0}};
    for (const auto& r : rows) {
        auto h = Crypto::getHMAC(r.name);
        if (!r.hash) {
            EXPECT_EQ(h, nullptr) << r.name;
            continue;
        }
        ASSERT_NE(h, nullptr) << r.name;
        EXPECT_EQ(h->hash()->toString(), r.hash);
        EXPECT_EQ(h->bits(), r.bits);
    }
    // toString puts the count before the hash, an order that getHMAC refuses in the table above,
    // so unlike cipher names these do not make the round trip.
    EXPECT_EQ(Crypto::getHMAC("hmac-sha256-80")->toString(), "hmac-80-sha256");
    EXPECT_EQ(Crypto::getHMAC("hmac-sha1")->toString(), "hmac-sha1");
    auto m = Crypto::getMAC("mac-sha1");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->toString(), "mac-sha1");
    EXPECT_EQ(Crypto::getMAC("md5")->toString(), "mac-md5");
    EXPECT_EQ(Crypto::getMAC("mac-nope"), nullptr);
}
