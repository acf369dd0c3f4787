// Block ciphers and RC4: published vectors, OpenSSL as the reference, and the
// library's own rules for key lengths, indices and disposal.
#include <gtest/gtest.h>
#include <openssl/blowfish.h>
#include <openssl/des.h>
#include <openssl/rc4.h>

#include <array>
#include <string>

#include "com/vessik/crypto/prng/ARC4.h"
#include "com/vessik/crypto/symmetric/AESKey.h"
#include "com/vessik/crypto/symmetric/AESTables.h"
#include "com/vessik/crypto/symmetric/BlowFishKey.h"
#include "com/vessik/crypto/symmetric/DESKey.h"
#include "com/vessik/crypto/symmetric/XTeaKey.h"
#include "crypto_test_util.h"
#include "rt/core/Error.h"

using namespace tw::vessik;
using namespace cryptotest;

// ---------------------------------------------------------------- AES

TEST(AESKey, Fips197AppendixCBothWays) {
    onEachAesPath([&] {
        // The expanded size is one 16-byte round key per round plus one applied before the first
        // round: 16 * (10 + 1) = 176, 16 * (12 + 1) = 208, 16 * (14 + 1) = 240.
        struct Case {
            const char* key;
            const char* ct;
            size_t expanded;
            uint32_t rounds;
            const char* name;
        } cases[] = {
            {"009e604a6e419cd6a010ed980eea3d8a", "69c4e0d86a7b0430d8cdb78070b4c55a", 176, 10, "aes128"},
            {"009e604a6e419cd6a010ed980eea3d8a1011121314151617", "dda97ca4864cdfe06eaf70a0ec0d7191", 208, 12, "aes192"},
            {"009e604a6e419cd6a010ed980eea3d8a101112131415161718191a1b1c1d1e1f", "8ea2b7ca516745bfeafc49904b496089", 240, 14,
             "aes256"},
        };
        for (const auto& c : cases) {
            AESKey k(bah(c.key));
            rt::ByteArray block = bah("00112233445566778899aabbccddeeff");
            k.encrypt(block);
            EXPECT_EQ(hex(block), c.ct) << c.name;
            // Decryption starts from the ciphertext that encrypt left in the same buffer, so the
            // two checks together cover both directions in place.
            k.decrypt(block);
            EXPECT_EQ(hex(block), "00112233445566778899aabbccddeeff") << c.name;
            EXPECT_EQ(k.expandedKey().size(), c.expanded);
            EXPECT_EQ(k.rounds(), c.rounds);
            EXPECT_EQ(k.toString(), c.name);
            EXPECT_EQ(k.getBlockSize(), 16u);
        }
    });
}

TEST(AESKey, MatchesOpenSSLOnRandomKeysAndBlocks) {
    onEachAesPath([&] {
        // The generator is created inside the lambda with a fixed seed, so each run of the lambda
        // starts from the same sequence and a failure can be repeated.
        std::mt19937 g(11);
        for (size_t klen : {16u, 24u, 32u}) {
            const char* name = klen == 16 ? "AES-128-ECB" : klen == 24 ? "AES-192-ECB" : "AES-256-ECB";
            for (int i = 0; i < 20; ++i) {
                Bytes key = randomBytes(g, klen), pt = randomBytes(g, 16);
                AESKey k(ba(key));
                rt::ByteArray b = ba(pt);
                k.encrypt(b);
                // ECB has no IV, hence the empty argument. The reference has to be exactly one
                // block long: a padding block would make it 32 bytes and the comparison would
                // fail.
                EXPECT_EQ(b.bytes(), evpCrypt(name, key, {}, pt, true, false));
            }
        }
    });
}

TEST(AESKey, WorksInPlaceAtAnIndex) {
    onEachAesPath([&] {
        AESKey k(bah("009e604a6e419cd6a010ed980eea3d8a"));
        rt::ByteArray buf;
        // Three blocks in which each byte holds its own index, so a stray write to the first or
        // last block shows up as a value that no longer matches its position.
        for (int i = 0; i < 48; ++i) buf.writeByte(i);
        Bytes before = buf.bytes();
        k.encrypt(buf, 16);
        // The position ends just past the block that was processed, 16 + 16 = 32, and not at the
        // end of the 48-byte buffer.
        EXPECT_EQ(buf.position(), 32u);
        for (int i = 0; i < 48; ++i)
            if (i < 16 || i >= 32) {
                EXPECT_EQ(buf[i], before[i]) << i;
            }
        // The round trip below would also pass if encrypt and decrypt both did nothing; this check
        // rules that out.
        EXPECT_NE(Bytes(buf.bytes().begin() + 16, buf.bytes().begin() + 32), Bytes(before.begin() + 16, before.begin() + 32));
        k.decrypt(buf, 16);
        EXPECT_EQ(buf.bytes(), before);
    });
}

TEST(AESKey, OtherKeyLengthsFollowTheSameSchedule) {
    onEachAesPath([&] {
        Bytes k16 = unhex("2b7e151628aed2a6abf7158809cf4f3c");
        Bytes k17 = k16;
        // 17 / 4 is still 4 whole words, so the extra byte must not change the schedule. It does
        // count in the name, which is taken from the full length: 17 * 8 = 136.
        k17.push_back(0x99);
        AESKey a(ba(k16)), b(ba(k17));
        rt::ByteArray x = bah("6bc1bee22e409f96e93d7e117393172a"), y = x;
        a.encrypt(x);
        b.encrypt(y);
        EXPECT_EQ(x.bytes(), y.bytes());
        EXPECT_EQ(b.toString(), "aes136");

        std::mt19937 g(3);
        // Each of these lengths is a whole number of words. A 20-byte key has 5 words, so 5 + 6 =
        // 11 rounds and 16 * (5 + 7) = 192 bytes of expanded key.
        for (size_t len : {4u, 8u, 12u, 20u, 28u, 40u}) {
            AESKey k(ba(randomBytes(g, len)));
            EXPECT_EQ(k.rounds(), len / 4 + 6) << len;
            EXPECT_EQ(k.expandedKey().size(), 16u * (len / 4 + 7));
            Bytes pt = randomBytes(g, 16);
            rt::ByteArray blk = ba(pt);
            k.encrypt(blk);
            // OpenSSL offers no AES for these lengths, so here the block only has to change and
            // then come back; the comparison with the model follows in KeyScheduleOfEveryLength.
            EXPECT_NE(blk.bytes(), pt);
            k.decrypt(blk);
            EXPECT_EQ(blk.bytes(), pt) << len;
        }
    });
}

namespace {

// An independent model of AES written from FIPS-197 itself, sharing nothing
// with the library: the S-box from the multiplicative inverse (by the
// log/antilog tables of the generator {03}) and the affine transform of
// section 5.1.1 bit by bit; KeyExpansion of section 5.2 generalised to any Nk
// (Nr = Nk + 6; Rcon[j] = x^(j-1) for j = 1..10 and 0 past that table, as
// the library has it); the Cipher of section 5.1 step by step.
namespace fips197 {

// Multiplies by x in GF(2^8). When the top bit is shifted out, the result is reduced by the AES
// polynomial 0x11b; the cast already drops bit 8, so 0x1b is enough. For example 0x57 gives 0xae,
// and 0xae gives 0x5c ^ 0x1b = 0x47.
uint8_t xtime(uint8_t a) { return static_cast<uint8_t>((a << 1) ^ ((a & 0x80) ? 0x1b : 0)); }

// Shift-and-add multiplication in GF(2^8), where addition is XOR: a doubles on each step and is
// added in wherever b has a bit set. For 0x57 * 0x13, bits 0, 1 and 4 select 0x57 ^ 0xae ^ 0x07 =
// 0xfe.
uint8_t mul(uint8_t a, uint8_t b) {
    uint8_t p = 0;
    for (; b; b >>= 1, a = xtime(a))
        if (b & 1) p ^= a;
    return p;
}

// Builds the table on the first call and returns a reference to the one static copy, which stays
// valid for the rest of the program, so callers may hold on to it.
const std::array<uint8_t, 256>& sbox() {
    static const std::array<uint8_t, 256> s = [] {
        std::array<uint8_t, 256> exp{}, log{}, out{};
        uint8_t x = 1;
        // The powers of 3 run through the 255 non-zero bytes exactly once before returning to 1,
        // so 255 steps fill both tables. log[0] and exp[255] keep their initial 0 and are not read
        // below.
        for (int i = 0; i < 255; ++i) {
            exp[i] = x;
            log[x] = static_cast<uint8_t>(i);
            x = mul(x, 3);
        }
        for (int v = 0; v < 256; ++v) {
            // The inverse of 3^n is 3^(255 - n). The modulo matters for v = 1, whose log is 0: 255
            // % 255 = 0 selects exp[0] = 1. For v = 3 the log is 1, and exp[254] = 0xf6. Zero has
            // no inverse and is mapped to 0.
            const uint8_t b = v == 0 ? 0 : exp[(255 - log[v]) % 255];
            uint8_t r = 0;
            for (int i = 0; i < 8; ++i) {
                // Only bit 0 of the combined shifts survives the final mask, so the higher bits
                // need no clearing. With b = 0 just the constant is left, which is why the entry
                // for 0 is 0x63.
                const int bit = ((b >> i) ^ (b >> ((i + 4) % 8)) ^ (b >> ((i + 5) % 8)) ^ (b >> ((i + 6) % 8)) ^
                                 (b >> ((i + 7) % 8)) ^ (0x63 >> i)) & 1;
                r = static_cast<uint8_t>(r | (bit << i));
            }
            out[v] = r;
        }
        return out;
    }();
    return s;
}

// Doubles 1 a total of j - 1 times: j = 9 gives 0x1b and j = 10 gives 0x36. Passing false lets the
// doubling continue, so j = 11 gives 0x6c instead of 0; the schedule test uses that to show the
// two rules apart.
uint8_t rcon(uint32_t j, bool pastTableIsZero = true) {
    if (j == 0 || (j > 10 && pastTableIsZero)) return 0;
    uint8_t r = 1;
    for (uint32_t k = 1; k < j; ++k) r = xtime(r);
    return r;
}

using Word = std::array<uint8_t, 4>;

// w[0 .. 4(Nr+1)-1] as bytes, from the key's first Nk = len / 4 words.
Bytes keyExpansion(const Bytes& key, bool rconPastTableIsZero = true) {
    // Integer division drops a trailing partial word: 17 bytes give Nk = 4, Nr = 10 and 44 words.
    // The key must hold at least 4 bytes, because Nk = 0 would make the modulo below divide by
    // zero.
    const uint32_t Nk = static_cast<uint32_t>(key.size() / 4), Nr = Nk + 6, total = 4 * (Nr + 1);
    std::vector<Word> w(total);
    for (uint32_t i = 0; i < Nk; ++i) w[i] = {key[4 * i], key[4 * i + 1], key[4 * i + 2], key[4 * i + 3]};
    const auto& S = sbox();
    // Takes the word by value, so the substitution changes a copy and the word already stored in w
    // stays as it is.
    auto subWord = [&](Word x) {
        for (auto& b : x) b = S[b];
        return x;
    };
    auto rotWord = [](Word x) { return Word{x[1], x[2], x[3], x[0]}; };
    // Starting at Nk guarantees that both w[i - 1] and w[i - Nk] are already filled in. The words
    // must be produced in this order, since each depends on earlier ones.
    for (uint32_t i = Nk; i < total; ++i) {
        Word temp = w[i - 1];
        if (i % Nk == 0) {
            temp = subWord(rotWord(temp));
            // The constant's index grows with the number of key-sized groups done. With Nk = 4 the
            // last is 40 / 4 = 10, the end of the table; with Nk = 3 it reaches 39 / 3 = 13 and
            // with Nk = 1 it reaches 31.
            temp[0] ^= rcon(i / Nk, rconPastTableIsZero);
        } else if (Nk > 6 && i % Nk == 4) {
            // The additional substitution applies from 7 key words up. With a 32-byte key it first
            // acts on word 12, since 12 % 8 = 4; a 24-byte key skips it entirely.
            temp = subWord(temp);
        }
        for (int j = 0; j < 4; ++j) w[i][j] = static_cast<uint8_t>(w[i - Nk][j] ^ temp[j]);
    }
    Bytes out;
    for (const auto& x : w) out.insert(out.end(), x.begin(), x.end());
    return out;
}

// Encrypts one 16-byte block. The round count is not passed in but recovered from the expanded
// key: 176 bytes are 11 round keys, so 176 / 16 - 1 = 10 rounds.
Bytes cipher(const Bytes& in, const Bytes& w) {
    const uint32_t Nr = static_cast<uint32_t>(w.size() / 16 - 1);
    uint8_t st[4][4];
    // The state is filled column by column: input bytes 0 to 3 form column 0, and byte 4 starts
    // column 1. The output loop at the end uses the same mapping in reverse.
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) st[r][c] = in[r + 4 * c];
    auto addRoundKey = [&](uint32_t round) {
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r) st[r][c] ^= w[16 * round + 4 * c + r];
    };
    auto subBytes = [&] {
        for (auto& row : st)
            for (auto& b : row) b = sbox()[b];
    };
    auto shiftRows = [&] {
        // Row 0 stays in place and row r moves left by r columns. The shifted row is gathered in t
        // first, because writing straight into st would overwrite bytes that later columns still
        // have to read.
        for (int r = 1; r < 4; ++r) {
            uint8_t t[4];
            for (int c = 0; c < 4; ++c) t[c] = st[r][(c + r) % 4];
            for (int c = 0; c < 4; ++c) st[r][c] = t[c];
        }
    };
    auto mixColumns = [&] {
        for (int c = 0; c < 4; ++c) {
            // The whole column is copied before it is written, since each of the four new bytes
            // depends on all four old ones.
            const uint8_t a0 = st[0][c], a1 = st[1][c], a2 = st[2][c], a3 = st[3][c];
            st[0][c] = static_cast<uint8_t>(mul(a0, 2) ^ mul(a1, 3) ^ a2 ^ a3);
            st[1][c] = static_cast<uint8_t>(a0 ^ mul(a1, 2) ^ mul(a2, 3) ^ a3);
            st[2][c] = static_cast<uint8_t>(a0 ^ a1 ^ mul(a2, 2) ^ mul(a3, 3));
            st[3][c] = static_cast<uint8_t>(mul(a0, 3) ^ a1 ^ a2 ^ mul(a3, 2));
        }
    };
    addRoundKey(0);
    // Round key 0 has been used already, so the full rounds take keys 1 to Nr - 1. The last round
    // stands outside the loop because it leaves out mixColumns.
    for (uint32_t round = 1; round < Nr; ++round) {
        subBytes();
        shiftRows();
        mixColumns();
        addRoundKey(round);
    }
    subBytes();
    shiftRows();
    addRoundKey(Nr);
    Bytes out(16);
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) out[r + 4 * c] = st[r][c];
    return out;
}

// The index counts 4-byte words, not bytes: word 43 of a 176-byte expansion is bytes 172 to 175,
// its last four.
std::string word(const Bytes& w, size_t i) { return hex(Bytes(w.begin() + 4 * i, w.begin() + 4 * i + 4)); }

}  // namespace fips197

}  // namespace

TEST(AESKey, KeyScheduleOfEveryLength) {
    onEachAesPath([&] {
        // The model itself, against FIPS-197: S-box entries of its Figure 7 and
        // words of the expansions of its Appendix A.
        EXPECT_EQ(fips197::sbox()[0x00], 0x63);
        EXPECT_EQ(fips197::sbox()[0x53], 0xed);
        EXPECT_EQ(fips197::sbox()[0xff], 0x16);
        // Words 0 to 3 are the key itself, so word 4 is the first one computed and word 43 the
        // last of 44. The two longer keys are checked the same way at words 6 and 51, then 8 and
        // 59.
        const Bytes a1 = fips197::keyExpansion(unhex("2b7e151628aed2a6abf7158809cf4f3c"));
        EXPECT_EQ(a1.size(), 176u);
        EXPECT_EQ(fips197::word(a1, 4), "a0fafe17");
        EXPECT_EQ(fips197::word(a1, 43), "b6630ca6");
        const Bytes a2 = fips197::keyExpansion(unhex("8e73b0f7da0e6452c810f32b809079e562f8ead2522c6b7b"));
        EXPECT_EQ(fips197::word(a2, 6), "fe0c91f7");
        EXPECT_EQ(fips197::word(a2, 51), "01002202");
        const Bytes a3 = fips197::keyExpansion(unhex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4"));
        EXPECT_EQ(fips197::word(a3, 8), "9ba35411");
        EXPECT_EQ(fips197::word(a3, 59), "706c631e");

        // Every key length from 4 to 40 bytes: the library's expanded key is the
        // model's, and its encryption the model's Cipher with Nk + 6 rounds.
        std::mt19937 g(197);
        // Stepping by single bytes covers the lengths that are not whole words as well, so the
        // truncation to Nk words is tested beside each word count from 1 to 10.
        for (size_t len = 4; len <= 40; ++len) {
            const Bytes key = randomBytes(g, len);
            const uint32_t Nk = static_cast<uint32_t>(len / 4);
            rt::ByteArray keyBuf = ba(key);
            AESKey k(keyBuf);
            // Building the key must leave the contents of the caller's buffer unchanged.
            EXPECT_EQ(keyBuf.bytes(), key) << len;
            EXPECT_EQ(k.rounds(), Nk + 6) << len;
            EXPECT_EQ(k.toString(), "aes" + std::to_string(8 * len));
            const Bytes model = fips197::keyExpansion(key);
            ASSERT_EQ(model.size(), 16u * (Nk + 7)) << len;
            EXPECT_EQ(k.expandedKey(), model) << len;
            // Keys of 4 to 15 bytes reach Rcon indices past 10, where the round
            // constant is 0: a schedule that ran the constants on (0x6c, 0xd8,
            // ...) would differ.
            if (Nk < 4) {
                // This proves that the chosen length really exercises the zero constants. With a
                // 4-byte key, word i uses constant i, so the two schedules part at word 11;
                // without a difference here the match above would say nothing about that rule.
                EXPECT_NE(fips197::keyExpansion(key, false), model) << len;
            }
            // The bytes beyond the last whole word play no part.
            const Bytes words(key.begin(), key.begin() + 4 * Nk);
            // A 7-byte key and its first 4 bytes expand alike, although their names differ: aes56
            // and aes32.
            EXPECT_EQ(AESKey(ba(words)).expandedKey(), model) << len;
            for (int n = 0; n < 4; ++n) {
                const Bytes pt = randomBytes(g, 16);
                rt::ByteArray blk = ba(pt);
                k.encrypt(blk);
                EXPECT_EQ(blk.bytes(), fips197::cipher(pt, model)) << len;
                k.decrypt(blk);
                EXPECT_EQ(blk.bytes(), pt) << len;
            }
        }

        // The standard lengths against OpenSSL: the library and the model alike.
        for (size_t len : {16u, 24u, 32u}) {
            const char* name = len == 16 ? "AES-128-ECB" : len == 24 ? "AES-192-ECB" : "AES-256-ECB";
            for (int n = 0; n < 8; ++n) {
                const Bytes key = randomBytes(g, len), pt = randomBytes(g, 32);
                // ECB treats blocks independently, so one reference call over 32 bytes must equal
                // two library calls at indices 0 and 16.
                const Bytes ref = evpCrypt(name, key, {}, pt, true, false);
                AESKey k(ba(key));
                rt::ByteArray buf = ba(pt);
                k.encrypt(buf, 0);
                k.encrypt(buf, 16);
                EXPECT_EQ(buf.bytes(), ref) << name;
                const Bytes model = fips197::keyExpansion(key);
                EXPECT_EQ(k.expandedKey(), model) << name;
                // The model handles a single block, so each half of the plaintext is encrypted
                // separately and the results are joined before the comparison.
                Bytes m0 = fips197::cipher(Bytes(pt.begin(), pt.begin() + 16), model),
                      m1 = fips197::cipher(Bytes(pt.begin() + 16, pt.end()), model);
                m0.insert(m0.end(), m1.begin(), m1.end());
                EXPECT_EQ(m0, ref) << name;
            }
        }
    });
}

// Runs of blocks for every key length from 4 to 40 bytes (7 to 16 rounds):
// the AES instructions take them eight, then four, then one at a time
// (ECB both ways, CBC decryption) or as one chain (CBC encryption). Each
// block is the model's Cipher, CBC chained here from the IV; decryption
// gives the plaintext back. The buffer starts off a 16-byte boundary.
TEST(AESKey, BlockRunsOfEveryKeyLengthMatchTheModel) {
    onEachAesPath([&] {
        std::mt19937 g(38);
        for (size_t len = 4; len <= 40; ++len) {
            const Bytes key = randomBytes(g, len), iv = randomBytes(g, 16);
            const Bytes model = fips197::keyExpansion(key);
            const AESKey k(ba(key));
            // The counts lie on and around the group sizes: 0 must change nothing, 13 splits into
            // 8 + 4 + 1, 15 into 8 + 4 + 1 + 1 + 1, 28 into three eights and a four, and 33 into
            // four eights and a single block.
            for (size_t n : {0u, 1u, 3u, 4u, 5u, 7u, 8u, 9u, 12u, 13u, 15u, 16u, 17u, 28u, 33u}) {
                const Bytes pt = randomBytes(g, 16 * n);
                Bytes ecb, cbc;
                Bytes chain = iv;
                for (size_t b = 0; b < n; ++b) {
                    const Bytes block(pt.begin() + 16 * b, pt.begin() + 16 * (b + 1));
                    const Bytes e = fips197::cipher(block, model);
                    ecb.insert(ecb.end(), e.begin(), e.end());
                    // chain holds the previous ciphertext block, or the IV at the start. XORing
                    // the plaintext into it and encrypting gives the next ciphertext block, which
                    // is then ready to serve as the chain value for the following one.
                    for (int x = 0; x < 16; ++x) chain[x] ^= block[x];
                    chain = fips197::cipher(chain, model);
                    cbc.insert(cbc.end(), chain.begin(), chain.end());
                }
                // The one additional byte in front shifts the run off alignment and also serves as
                // a guard. It starts as 0 and is checked after the four operations.
                Bytes buf(16 * n + 1);
                uint8_t* p = buf.data() + 1;
                std::copy(pt.begin(), pt.end(), p);
                k.encryptBlocks(p, n);
                EXPECT_EQ(Bytes(p, p + 16 * n), ecb) << "ECB, key " << len << ", blocks " << n;
                // The four calls share one buffer and their order matters: each decryption
                // restores the plaintext that the next encryption expects. A failure in one step
                // therefore tends to make the later ones fail too.
                k.decryptBlocks(p, n);
                EXPECT_EQ(Bytes(p, p + 16 * n), pt) << "ECB, key " << len << ", blocks " << n;
                k.cbcEncrypt(iv.data(), p, n);
                EXPECT_EQ(Bytes(p, p + 16 * n), cbc) << "CBC, key " << len << ", blocks " << n;
                // The same IV as for encryption is needed; it is the value XORed into the first
                // block only, and later blocks use the ciphertext before them.
                k.cbcDecrypt(iv.data(), p, n);
                EXPECT_EQ(Bytes(p, p + 16 * n), pt) << "CBC, key " << len << ", blocks " << n;
                EXPECT_EQ(buf[0], 0) << "byte before the run, key " << len;
            }
        }
    });
}

TEST(AESKey, RefusesKeysShorterThanOneWord) {
    // Fewer than 4 bytes contain no whole word, so there is nothing to start a schedule from. Four
    // bytes is the shortest length the other tests accept.
    for (size_t len = 0; len < 4; ++len) EXPECT_THROW(AESKey(ba(Bytes(len, 1))), rt::Error) << len;
}

TEST(AESKey, DisposeForgetsTheKeyButNotTheCallersBuffer) {
    rt::ByteArray key = bah("009e604a6e419cd6a010ed980eea3d8a");
    AESKey k(key);
    k.dispose();
    // The name follows the key length and falls to 0 bits once the key is gone, while the block
    // size does not depend on the key.
    EXPECT_EQ(k.toString(), "aes0");
    EXPECT_EQ(k.getBlockSize(), 16u);
    EXPECT_TRUE(k.expandedKey().empty());
    rt::ByteArray b(Bytes(16, 0));
    // A disposed key must throw instead of passing the block through with no round keys.
    EXPECT_THROW(k.encrypt(b), rt::TypeError);
    // The caller's buffer keeps its bytes here. DESKey and BlowFishKey behave differently: their
    // dispose empties the buffer they were given.
    EXPECT_EQ(hex(key), "009e604a6e419cd6a010ed980eea3d8a");
}

TEST(AESTables, HoldTheStandardValues) {
    using namespace tw::vessik::aes;
    for (int i = 0; i < 256; ++i) {
        // Holding for all 256 values, this also shows that Sbox is a permutation; a repeated entry
        // would leave two inputs with one inverse.
        EXPECT_EQ(InvSbox[Sbox[i]], i);
        // In GF(2^8) three times a value is twice the value plus the value itself, and addition is
        // XOR, so the table of triples can be checked from the other two.
        EXPECT_EQ(Xtime3Sbox[i], Xtime2Sbox[i] ^ Sbox[i]);
    }
    // Round constants are indexed from 1, so entry 0 is a filler and the ten real ones occupy 1 to
    // 10.
    EXPECT_EQ(Rcon.size(), 11u);
    EXPECT_EQ(Rcon[0], 0);
    EXPECT_EQ(Rcon[10], 0x36);
}

// ---------------------------------------------------------------- DES

TEST(DESKey, Fips81Examples) {
    auto key = pah("0123456789abcdef");
    DESKey k(key);
    rt::ByteArray b = text("Now is the time for all ");
    // The text is 24 characters, exactly three blocks. Each call handles the 8 bytes at its index,
    // so the loop does the work of ECB mode by hand.
    for (uint32_t i = 0; i < 24; i += 8) k.encrypt(b, i);
    EXPECT_EQ(hex(b), "3fa40e8a984d48156a271787ab8883f9893d51ec4b563b53");
    for (uint32_t i = 0; i < 24; i += 8) k.decrypt(b, i);
    EXPECT_EQ(b.toRawString(), "Now is the time for all ");
    EXPECT_EQ(k.toString(), "des");
    EXPECT_EQ(k.getBlockSize(), 8u);
}

TEST(DESKey, MatchesOpenSSLAndReadsEightKeyBytes) {
    std::mt19937 g(5);
    for (int i = 0; i < 30; ++i) {
        Bytes key = randomBytes(g, 8), pt = randomBytes(g, 8);
        DESKey k(pa(key));
        rt::ByteArray b = ba(pt);
        k.encrypt(b);
        ASSERT_EQ(b.bytes(), evpCrypt("DES-ECB", key, {}, pt, true, false));
        // Parity bits take no part; bytes after the eighth are ignored.
        Bytes flipped = key;
        // The lowest bit of each key byte is its parity bit. Using i % 8 moves the flipped bit
        // through all eight bytes over the 30 rounds.
        flipped[i % 8] ^= 1;
        flipped.push_back(0x55);
        DESKey k2(pa(flipped));
        rt::ByteArray b2 = ba(pt);
        k2.encrypt(b2);
        EXPECT_EQ(b2.bytes(), b.bytes());
    }
    // Missing key bytes count as 0: an empty key is the all-zero key.
    DESKey empty(pa({})), zero(pa(Bytes(8, 0)));
    rt::ByteArray x = bah("0011223344556677"), y = x;
    empty.encrypt(x);
    zero.encrypt(y);
    EXPECT_EQ(x.bytes(), y.bytes());
    EXPECT_EQ(x.bytes(), evpCrypt("DES-ECB", Bytes(8, 0), {}, unhex("0011223344556677"), true, false));
}

TEST(DESKey, ShortBlockIsZeroFilledAndLengthened) {
    DESKey k(pah("0123456789abcdef"));
    rt::ByteArray b = bah("aabb");
    // The block at index 4 covers bytes 4 to 11, but the buffer holds only 2. It grows to 4 + 8 =
    // 12 bytes, and what gets encrypted is eight zeros; the two original bytes lie before the
    // index and must survive.
    k.encrypt(b, 4);
    EXPECT_EQ(b.length(), 12u);
    Bytes expect = evpCrypt("DES-ECB", unhex("0123456789abcdef"), {}, Bytes(8, 0), true, false);
    EXPECT_EQ(Bytes(b.bytes().begin() + 4, b.bytes().end()), expect);
    EXPECT_EQ(b[0], 0xaa);
    EXPECT_EQ(b[1], 0xbb);
}

TEST(DESKey, DisposeEmptiesTheCallersKeyBuffer) {
    auto key = pah("0123456789abcdef");
    DESKey k(key);
    k.dispose();
    // The key object refers to the caller's buffer, so disposing one clears the other. Code that
    // still needs the key bytes has to copy them first.
    EXPECT_EQ(key->length(), 0u);
    rt::ByteArray b(Bytes(8, 0));
    EXPECT_THROW(k.encrypt(b), rt::TypeError);
    // A second dispose throws, so the owner must call it only once; ARC4 below allows repeated
    // calls.
    EXPECT_THROW(k.dispose(), rt::TypeError);
    for (uint8_t x : DESKey::Df_Key) EXPECT_EQ(x, 0);
    EXPECT_THROW(DESKey(nullptr), rt::TypeError);
}

TEST(TripleDESKey, MatchesOpenSSLInBothKeyingOptions) {
    std::mt19937 g(7);
    for (int i = 0; i < 20; ++i) {
        // With 24 bytes the three stages use three separate keys. With 16 bytes the first key is
        // used again for the third stage, which is the EDE form OpenSSL is asked for below.
        Bytes k3 = randomBytes(g, 24), k2 = randomBytes(g, 16), pt = randomBytes(g, 8);
        TripleDESKey a(pa(k3)), b(pa(k2));
        rt::ByteArray x = ba(pt), y = ba(pt);
        a.encrypt(x);
        b.encrypt(y);
        EXPECT_EQ(x.bytes(), evpCrypt("DES-EDE3-ECB", k3, {}, pt, true, false));
        EXPECT_EQ(y.bytes(), evpCrypt("DES-EDE-ECB", k2, {}, pt, true, false));
        a.decrypt(x);
        b.decrypt(y);
        EXPECT_EQ(x.bytes(), pt);
        EXPECT_EQ(y.bytes(), pt);
    }
}

TEST(TripleDESKey, ShortKeysFollowTheLibrarysRules) {
    Bytes k1 = unhex("0123456789abcdef"), pt = unhex("4e6f772069732074");
    // Builds a new key and a new copy of the plaintext on each call, so a result depends on
    // nothing but the key bytes passed in.
    auto enc = [&](const Bytes& key) {
        TripleDESKey k(pa(key));
        rt::ByteArray b = ba(pt);
        k.encrypt(b);
        return b.bytes();
    };
    // The first argument is taken by value and extended, so the caller's k1 and k2 stay unchanged
    // and can be used again in later concatenations.
    auto concat = [](Bytes a, const Bytes& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // Eight bytes or fewer: E(k1) D(zero key) E(k1), not single DES.
    EXPECT_EQ(enc(k1), evpCrypt("DES-EDE3-ECB", concat(concat(k1, Bytes(8, 0)), k1), {}, pt, true, false));
    // The middle decryption uses a different key from the outer stages and so does not cancel
    // either of them. With three equal keys it would undo the first stage and leave a single
    // encryption.
    EXPECT_NE(enc(k1), evpCrypt("DES-ECB", k1, {}, pt, true, false));
    // 9 to 15 bytes: the second key is zero-filled.
    Bytes k12 = concat(k1, unhex("aabbcc"));
    // k12 is 8 + 3 = 11 bytes long: the second key is the 3 given bytes plus 5 zeros, and the
    // third falls back to the first key.
    EXPECT_EQ(enc(k12), evpCrypt("DES-EDE3-ECB", concat(concat(k1, unhex("aabbcc0000000000")), k1), {}, pt, true, false));
    // 17 to 23 bytes: the third key is zero-filled.
    Bytes k2 = unhex("fedcba9876543210");
    // 8 + 8 + 4 = 20 bytes. Once some bytes of a third key are present they are used and filled up
    // with zeros; the first key is no longer repeated in its place.
    Bytes k20 = concat(concat(k1, k2), unhex("11223344"));
    EXPECT_EQ(enc(k20), evpCrypt("DES-EDE3-ECB", concat(concat(k1, k2), unhex("1122334400000000")), {}, pt, true, false));
    // Equal keys give single DES; bytes after the 24th are ignored.
    EXPECT_EQ(enc(concat(concat(k1, k1), k1)), evpCrypt("DES-ECB", k1, {}, pt, true, false));
    Bytes k3 = concat(concat(k1, k2), unhex("1122334455667788"));
    // Compares a 25-byte key with its first 24 bytes.
    EXPECT_EQ(enc(concat(k3, unhex("ff"))), enc(k3));
    TripleDESKey t(pa(k3));
    EXPECT_EQ(t.toString(), "3des");
    EXPECT_EQ(t.getBlockSize(), 8u);
}

// ---------------------------------------------------------------- Blowfish

TEST(BlowFishKey, PublishedVectors) {
    struct V {
        const char *key, *pt, *ct;
    } vs[] = {
        {"0000000000000000", "0000000000000000", "4ef997456198dd78"},
        {"ffffffffffffffff", "ffffffffffffffff", "51866fd5b85ecb8a"},
        {"3000000000000000", "1000000000000001", "7d856f9a613063f2"},
        {"0123456789abcdef", "1111111111111111", "61f9c3802281b096"},
        {"fedcba9876543210", "0123456789abcdef", "0aceab0fc6a0a28d"},
    };
    for (const auto& v : vs) {
        BlowFishKey k(pah(v.key));
        rt::ByteArray b = bah(v.pt);
        k.encrypt(b);
        EXPECT_EQ(hex(b), v.ct) << v.key;
        k.decrypt(b);
        EXPECT_EQ(hex(b), v.pt);
    }
}

TEST(BlowFishKey, MatchesOpenSSLForKeyLengthsOneTo72) {
    std::mt19937 g(9);
    // Blowfish mixes the key into 18 subkeys of 4 bytes each, 18 * 4 = 72 bytes, so these lengths
    // reach from one repeated byte to a key that fills the subkeys without repeating.
    for (int len = 1; len <= 72; ++len) {
        Bytes key = randomBytes(g, static_cast<size_t>(len)), pt = randomBytes(g, 8);
        BF_KEY ref;
        BF_set_key(&ref, len, key.data());
        Bytes expect(8);
        BF_ecb_encrypt(pt.data(), expect.data(), &ref, BF_ENCRYPT);
        BlowFishKey k(pa(key));
        rt::ByteArray b = ba(pt);
        k.encrypt(b);
        // Stops at the first length that disagrees, so the message names the shortest failing key.
        ASSERT_EQ(b.bytes(), expect) << "key length " << len;
        k.decrypt(b);
        EXPECT_EQ(b.bytes(), pt);
    }
}

TEST(BlowFishKey, KeyLengthRules) {
    auto enc = [](const Bytes& key) {
        BlowFishKey k(pa(key));
        rt::ByteArray b = bah("0123456789abcdef");
        k.encrypt(b);
        return b.bytes();
    };
    // Empty and all-zero keys schedule the initial tables alone.
    EXPECT_EQ(enc({}), enc(Bytes(1, 0)));
    EXPECT_EQ(enc({}), enc(Bytes(5, 0)));
    // Only the first 72 bytes reach the schedule.
    std::mt19937 g(1);
    Bytes k72 = randomBytes(g, 72), k80 = k72;
    k80.insert(k80.end(), 8, 0x42);
    EXPECT_EQ(enc(k72), enc(k80));
    // A 60-byte key uses all its bytes.
    Bytes k60 = randomBytes(g, 60), k60b = k60;
    // Changes one bit of the last byte. A schedule that stopped at 56 bytes, the usual 448-bit
    // limit, would produce the same output for both keys.
    k60b[59] ^= 1;
    EXPECT_NE(enc(k60), enc(k60b));
    // A 3-byte key cycles byte by byte: k0 k1 k2 k0 k1 k2 ... is the same as
    // the 72-byte key spelled out.
    Bytes k3 = {0x11, 0x22, 0x33}, spelled;
    // 72 is a multiple of 3, so the pattern ends on a whole repeat. The subkey words cut across
    // it: the first is 11 22 33 11 and the second 22 33 11 22.
    for (int i = 0; i < 72; ++i) spelled.push_back(k3[static_cast<size_t>(i % 3)]);
    EXPECT_EQ(enc(k3), enc(spelled));
}

TEST(BlowFishKey, AnyIndexAndShortBuffers) {
    BlowFishKey k(pah("0123456789abcdef"));
    rt::ByteArray b;
    for (int i = 0; i < 20; ++i) b.writeByte(i);
    Bytes before = b.bytes();
    // The index need not be a multiple of the block size: at 3 the block covers bytes 3 to 10, and
    // the rest must stay the same.
    k.encrypt(b, 3);
    for (int i = 0; i < 20; ++i)
        if (i < 3 || i > 10) {
            EXPECT_EQ(b[i], before[i]);
        }
    k.decrypt(b, 3);
    EXPECT_EQ(b.bytes(), before);

    rt::ByteArray empty;
    k.encrypt(empty, 0);
    rt::ByteArray zero(Bytes(8, 0));
    k.encrypt(zero, 0);
    EXPECT_EQ(empty.bytes(), zero.bytes());
    rt::ByteArray shortb = bah("aabb");
    // The block starts past the end of the 2-byte buffer, so the length becomes 5 + 8 = 13 and the
    // gap at bytes 2 to 4 is filled with zeros.
    k.encrypt(shortb, 5);
    EXPECT_EQ(shortb.length(), 13u);
    EXPECT_EQ(shortb[2], 0);
    EXPECT_EQ(shortb[4], 0);
}

TEST(BlowFishKey, DisposeEmptiesTheKeyBufferOnly) {
    auto key = pah("0123456789abcdef");
    // Both objects are built from one buffer. Each computes its schedule on construction, which is
    // why b still works after a.dispose() has emptied that buffer.
    BlowFishKey a(key), b(key);
    a.dispose();
    EXPECT_EQ(key->length(), 0u);
    EXPECT_EQ(a.toString(), "blowfish");
    EXPECT_EQ(a.getBlockSize(), 8u);
    rt::ByteArray blk = bah("1111111111111111");
    EXPECT_THROW(a.encrypt(blk), rt::TypeError);
    // The failed call must not touch the block, as b encrypts the same bytes below and expects the
    // published ciphertext.
    EXPECT_EQ(hex(blk), "1111111111111111");
    EXPECT_THROW(a.dispose(), rt::TypeError);
    b.encrypt(blk);
    EXPECT_EQ(hex(blk), "61f9c3802281b096");
}

// ---------------------------------------------------------------- XTEA

namespace {

// XTEA with a chosen cycle count and right shift, to tell the library's
// variant from the published cipher.
std::pair<uint32_t, uint32_t> xteaRef(uint32_t y, uint32_t z, const uint32_t k[4], int cycles, bool arithmetic) {
    // The two shifts differ only when the top bit is set: 0x80000000 becomes 0xfc000000
    // arithmetically and 0x04000000 logically.
    auto shr5 = [&](uint32_t x) { return arithmetic ? static_cast<uint32_t>(static_cast<int32_t>(x) >> 5) : x >> 5; };
    uint32_t sum = 0;
    // Each cycle updates both halves, z from the y just computed. The key word for y is chosen
    // before sum grows and the one for z after: in the first cycle sum is 0 and picks k[0], then
    // 0x9E3779B9 picks k[3]. Swapping these steps would give another cipher.
    for (int i = 0; i < cycles; ++i) {
        y += (((z << 4) ^ shr5(z)) + z) ^ (sum + k[sum & 3]);
        sum += 0x9E3779B9u;
        z += (((y << 4) ^ shr5(y)) + y) ^ (sum + k[(sum >> 11) & 3]);
    }
    return {y, z};
}

}  // namespace

TEST(XTeaKey, Runs64CyclesWithAnArithmeticShift) {
    const uint32_t k[4] = {0x00010203, 0x04050607, 0x08090a0b, 0x0c0d0e0f};
    // The reference reproduces the published XTEA test vector...
    auto pub = xteaRef(0x41424344, 0x45464748, k, 32, false);
    EXPECT_EQ(pub.first, 0x497df3d0u);
    EXPECT_EQ(pub.second, 0x72612cb5u);
    // ...and the library's variant differs from it.
    rt::ByteArray key = bah("009e604a6e419cd6a010ed980eea3d8a");
    XTeaKey x(key);
    // The constructor reads four 32-bit words through the buffer's own position and leaves it
    // after them, so a key buffer that is read again has to be rewound.
    EXPECT_EQ(key.position(), 16u);
    std::mt19937 g(2);
    for (int i = 0; i < 20; ++i) {
        uint32_t y = g() | 0x80000000u, z = g();
        rt::ByteArray b;
        b.writeUnsignedInt(y);
        b.writeUnsignedInt(z);
        x.encrypt(b);
        // Encryption leaves the position behind the block, so it must be set back before the two
        // words can be read. The encrypt and decrypt calls need no rewind, since they start from
        // their index, 0 by default.
        b.setPosition(0);
        auto ref = xteaRef(y, z, k, 64, true);
        uint32_t cy = b.readUnsignedInt(), cz = b.readUnsignedInt();
        EXPECT_EQ(cy, ref.first);
        EXPECT_EQ(cz, ref.second);
        auto published = xteaRef(y, z, k, 32, false);
        // Both halves must coincide for the outputs to be equal, so the check is on the pair and
        // not on each word alone.
        EXPECT_FALSE(cy == published.first && cz == published.second);
        x.decrypt(b);
        b.setPosition(0);
        EXPECT_EQ(b.readUnsignedInt(), y);
        EXPECT_EQ(b.readUnsignedInt(), z);
    }
}

TEST(XTeaKey, IndexEndianAndKeyBuffer) {
    rt::ByteArray key = bah("009e604a6e419cd6a010ed980eea3d8a1011121314");
    XTeaKey a(key);
    // Only the first 16 of the 21 bytes are read, so the last word ends at 0x0f and the rest is
    // ignored.
    EXPECT_EQ(a.words()[3], 0x0c0d0e0fu);
    rt::ByteArray le = bah("009e604a6e419cd6a010ed980eea3d8a");
    // Key words are read in the byte order set on the buffer, so the same bytes 00 01 02 03 become
    // 0x03020100 instead of 0x00010203. The order must be set before the key is built.
    le.setBigEndian(false);
    XTeaKey b(le);
    EXPECT_EQ(b.words()[0], 0x03020100u);
    // 15 bytes hold three whole words and three bytes of the fourth, so the last read runs out of
    // data.
    rt::ByteArray shortKey = bah("000102030405060708090a0b0c0d0e");
    EXPECT_THROW(XTeaKey{shortKey}, rt::EOFError);

    rt::ByteArray buf(Bytes(24, 7));
    a.encrypt(buf, 8);
    EXPECT_EQ(buf.position(), 16u);
    for (int i = 0; i < 24; ++i)
        if (i < 8 || i >= 16) {
            EXPECT_EQ(buf[i], 7);
        }
    a.decrypt(buf, 8);
    EXPECT_EQ(buf.bytes(), Bytes(24, 7));

    rt::ByteArray small = bah("01020304050607");
    // XTEA does not extend a short buffer as DESKey and BlowFishKey do. The second word lacks a
    // byte, and the error must come before anything is written back.
    EXPECT_THROW(a.encrypt(small), rt::EOFError);
    EXPECT_EQ(hex(small), "01020304050607");

    // Four bytes of 0x81 read as the same word in either order, so the filler adds no difference
    // between the buffers. Only the endian setting separates them, and it decides how words are
    // laid out in bytes.
    rt::ByteArray be(Bytes(8, 0x81)), lb(Bytes(8, 0x81));
    lb.setBigEndian(false);
    rt::ByteArray k2 = bah("00112233445566778899aabbccddeeff");
    XTeaKey c(k2);
    be.writeUnsignedInt(0x01020304);
    lb.writeUnsignedInt(0x01020304);
    c.encrypt(be);
    c.encrypt(lb);
    EXPECT_NE(be.bytes(), lb.bytes());
}

TEST(XTeaKey, ParseKeyAndDispose) {
    rt::ByteArray raw = bah("00112233445566778899aabbccddeeff");
    XTeaKey direct(raw);
    auto parsed = XTeaKey::parseKey("00112233445566778899AABBCCDDEEFF");
    EXPECT_EQ(parsed->words(), direct.words());
    // 24 digits make three pieces of 8. The missing fourth piece counts as 0 instead of being
    // refused.
    auto short24 = XTeaKey::parseKey("001122334455667788990011");
    EXPECT_EQ(short24->words()[3], 0u);
    EXPECT_EQ(short24->words()[2], 0x88990011u);
    auto junk = XTeaKey::parseKey("zzzzzzzz1234");
    EXPECT_EQ(junk->words()[0], 0u);
    // A short piece is read as a plain number, so 1234 becomes 0x00001234 and is not filled up on
    // the right. The piece before it has no hex digit at all and gives 0.
    EXPECT_EQ(junk->words()[1], 0x1234u);
    // Non-ASCII key text is cut every 8 UTF-16 units, as the script language
    // cuts it: a character is one unit (a surrogate pair two), never its two to
    // four UTF-8 bytes, and no unit of it is a digit.
    struct Row {
        // Reading a piece stops at its first non-digit, and digits after that are lost: 001122中3
        // gives 0x001122 without the 3. The lost units still count towards the 8 of the piece, so
        // later pieces stay aligned.
        const char* text;
        std::array<uint32_t, 4> words;
    } rows[] = {
        // 0 0 1 1 2 2 中 3 | 44556677 | 8899aabb | ccddeeff
        {"001122中344556677" "8899aabbccddeeff", {0x001122u, 0x44556677u, 0x8899aabbu, 0xccddeeffu}},
        // é 0 1 1 2 2 3 3 | ...: the first piece begins with no digit
        {"é0112233445566778899aabbccddeeff", {0u, 0x44556677u, 0x8899aabbu, 0xccddeeffu}},
        // 0 0 1 1 D83D DE00 3 3 | ...
        {"0011😀33445566778899aabbccddeeff", {0x0011u, 0x44556677u, 0x8899aabbu, 0xccddeeffu}},
        // 0 0 1 1 2 2 3 D83D | DE00 4 4 5 5 6 6 7 | ...: a pair split by the cut
        {"0011223😀4455667" "8899aabbccddeeff", {0x0011223u, 0u, 0x8899aabbu, 0xccddeeffu}},
        // 24 units in all: the fourth piece is empty
        {"中中中中中中中中12345678abcdef01", {0u, 0x12345678u, 0xabcdef01u, 0u}},
        // digits past the 32nd unit are ignored
        {"ü1234567ü1234567ü1234567ü1234567ffff", {0u, 0u, 0u, 0u}},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(XTeaKey::parseKey(r.text)->words(), r.words) << r.text;
    }
    // Spells out in bytes the words expected from the first row, so a key parsed from text can be
    // compared with one read from a buffer, by its words and by what it encrypts.
    rt::ByteArray spelled = bah("00001122445566778899aabbccddeeff");
    XTeaKey fromBytes(spelled);
    auto fromText = XTeaKey::parseKey("001122中344556677" "8899aabbccddeeff");
    EXPECT_EQ(fromText->words(), fromBytes.words());
    rt::ByteArray e1(Bytes(8, 0x5a)), e2(Bytes(8, 0x5a));
    fromText->encrypt(e1);
    fromBytes.encrypt(e2);
    EXPECT_EQ(e1.bytes(), e2.bytes());
    parsed->dispose();
    EXPECT_EQ(parsed->toString(), "xtea");
    EXPECT_EQ(parsed->getBlockSize(), 8u);
    rt::ByteArray b(Bytes(8, 0));
    // The name and block size still work on a disposed key, but encryption has no key words left
    // and must throw.
    EXPECT_THROW(parsed->encrypt(b), rt::TypeError);
}

// ---------------------------------------------------------------- RC4

TEST(ARC4, Rfc6229Keystreams) {
    struct V {
        const char *key, *first32;
    } vs[] = {
        {"0102030405", "b2396305f03dc027ccc3524a0a1118a86982944f18fc82d589c403a47a0d0919"},
        {"0102030405060708", "97ab8a1bf0afb96132f2f67258da15a88263efdb45c4a18684ef87e6b19e5b09"},
        {"0102030405060708090a0b0c0d0e0f10", "9ac7cc9a609d1ef7b2932899cde41b975248c4959014126a6e8a84f11d1a9e1c"},
    };
    for (const auto& v : vs) {
        ARC4 rc4(bah(v.key));
        // RC4 XORs its keystream into the data, so encrypting zeros leaves the keystream itself in
        // the buffer.
        rt::ByteArray b(Bytes(32, 0));
        rc4.encrypt(b);
        EXPECT_EQ(hex(b), v.first32) << v.key;
        // OpenSSL agrees.
        Bytes key = unhex(v.key), ref(32, 0);
        RC4_KEY rk;
        RC4_set_key(&rk, static_cast<int>(key.size()), key.data());
        // Input and output are the same array of zeros, so ref ends up holding OpenSSL's keystream
        // for the same key.
        RC4(&rk, 32, ref.data(), ref.data());
        EXPECT_EQ(hex(ref), v.first32);
    }
}

TEST(ARC4, StreamRunsOnAcrossCallsAndKeysCycle) {
    std::mt19937 g(4);
    Bytes msg = randomBytes(g, 100), key = randomBytes(g, 300);
    ARC4 one(ba(key));
    rt::ByteArray whole = ba(msg);
    one.encrypt(whole);
    // RC4 key setup takes 256 steps and uses one key byte in each, so bytes 256 to 299 of the long
    // key are not reached and the truncated key must give the same stream.
    ARC4 two(ba(Bytes(key.begin(), key.begin() + 256)));
    // The message is split at 37, away from any round boundary, to show that the state carries
    // over from one call to the next.
    rt::ByteArray p1 = ba(Bytes(msg.begin(), msg.begin() + 37)), p2 = ba(Bytes(msg.begin() + 37, msg.end()));
    two.encrypt(p1);
    rt::ByteArray empty;
    // An empty buffer must consume no keystream; one byte used up here would garble the whole
    // second part.
    two.encrypt(empty);
    EXPECT_EQ(empty.length(), 0u);
    two.encrypt(p2);
    Bytes joined = p1.bytes();
    joined.insert(joined.end(), p2.bytes().begin(), p2.bytes().end());
    EXPECT_EQ(joined, whole.bytes());
    // A new object is needed because the stream in one has already moved on by 100 bytes.
    // Decryption is the same XOR and has to begin at the start of the keystream.
    ARC4 dec(ba(key));
    dec.decrypt(whole);
    EXPECT_EQ(whole.bytes(), msg);

    ARC4 oneByte(bah("42"));
    // The return type is wider than a byte, so the range is checked; a key of one byte is simply
    // repeated for all 256 setup steps.
    EXPECT_LT(oneByte.next(), 256u);
    EXPECT_EQ(oneByte.getBlockSize(), 1u);
    EXPECT_EQ(oneByte.getPoolSize(), 256u);
    EXPECT_EQ(oneByte.toString(), "rc4");
}

TEST(ARC4, RefusesToRunUnkeyedOrWithAnEmptyKey) {
    ARC4 unkeyed;
    rt::ByteArray b = bah("01020304");
    EXPECT_THROW(unkeyed.encrypt(b), rt::Error);
    // The missing key has to be noticed before the first byte is changed.
    EXPECT_EQ(hex(b), "01020304");
    EXPECT_THROW(unkeyed.next(), rt::Error);
    // Key setup cycles through the key bytes, and an empty key has none to take.
    EXPECT_THROW(ARC4{rt::ByteArray()}, rt::Error);
    unkeyed.init(bah("0102030405"));
    EXPECT_EQ(unkeyed.next(), 0xb2u);
    unkeyed.init(bah("0102030405"));
    // Keying again restarts the stream. Without that the second call would return 0x39, the next
    // byte of the keystream listed above for this key.
    EXPECT_EQ(unkeyed.next(), 0xb2u);
    unkeyed.dispose();
    // Repeated disposal is allowed here and has no further effect, but it is final: the checks
    // below show that not even init brings the object back.
    unkeyed.dispose();
    EXPECT_THROW(unkeyed.next(), rt::TypeError);
    EXPECT_THROW(unkeyed.init(bah("01")), rt::TypeError);
}
