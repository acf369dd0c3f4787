// The digest against the published vectors of RFC 1321 and against OpenSSL.
#include <gtest/gtest.h>

#include <openssl/evp.h>

#include <string>

#include "dragon/core/DgMD5.h"
#include "rt/core/Error.h"
#include "rt/core/Random.h"

using tw::DgMD5;

namespace {

// Reference digest as lower-case hex, the form in which startMd returns its own.
std::string opensslMd5(const std::string& bytes) {
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    EVP_Digest(bytes.data(), bytes.size(), out, &len, EVP_md5(), nullptr);
    static const char* hex = "0123456789abcdef";
    std::string s;
    for (unsigned i = 0; i < len; ++i) {
        // High half first: the byte 0xd4 becomes "d4".
        s += hex[out[i] >> 4];
        s += hex[out[i] & 15];
    }
    return s;
}

TEST(DgMD5, Rfc1321Vectors) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (auto& [in, want] : cases) EXPECT_EQ(DgMD5::startMd(in), want) << in;
}

TEST(DgMD5, ChineseTextIsDigestedAsItsUtf8Bytes) {
    for (std::string s : {"宠物", "石币不足，请前往商店", "天天挂机, 宠物大冒险!", "𠀀emoji🐶混合"}) {
        EXPECT_EQ(DgMD5::startMd(s), opensslMd5(s)) << s;
    }
}

TEST(DgMD5, AgreesWithOpenSslAtBlockEdgesAndOnLongInput) {
    // A fixed seed makes the random bytes below the same on every run.
    rt::seedRandom(7);
    // Every length around the padding boundaries.
    for (size_t n = 0; n < 200; ++n) {
        // Lengths 0 to 199 pass several block edges. At 55 bytes the padding byte and the 8-byte
        // length still fit into 64; at 56 they need another block.
        std::string s;
        for (size_t k = 0; k < n; ++k) s += static_cast<char>('a' + (k * 7 + n) % 26);
        ASSERT_EQ(DgMD5::startMd(s), opensslMd5(s)) << n;
    }
    // A long text of mixed Chinese and ASCII (beyond one 65530-character
    // piece and beyond 65535 UTF-8 bytes), and long random bytes.
    std::string longText;
    while (longText.size() < 3 * 1024 * 1024) longText += "挂机宠物abc石币123";
    EXPECT_EQ(DgMD5::startMd(longText), opensslMd5(longText));
    // 5 MiB is a multiple of 64, so the extra 13 bytes leave a partly filled last block.
    std::string bytes(5 * 1024 * 1024 + 13, '\0');
    for (char& c : bytes) c = static_cast<char>(rt::random() * 256);
    EXPECT_EQ(DgMD5::startMd(bytes), opensslMd5(bytes));
}

TEST(DgMD5, HelpersOfTheAlgorithm) {
    // By default the lowest byte is written first, the order in which MD5 prints its words; the
    // flag turns this round.
    EXPECT_EQ(DgMD5::IntUtil::toHex(0x12345678), "78563412");
    EXPECT_EQ(DgMD5::IntUtil::toHex(0x12345678, true), "12345678");
    // The top bit wraps round to bit 0 and the old bit 0 moves to bit 1, which gives 3; ror undoes
    // it.
    EXPECT_EQ(DgMD5::IntUtil::rol(static_cast<int32_t>(0x80000001u), 1), 3);
    EXPECT_EQ(DgMD5::IntUtil::ror(3, 1), 0x80000001u);
    // "abc" packs little-endian with the padding bit after it and 24 bits
    // of length in word 14.
    auto w = DgMD5::createBlocks("abc");
    ASSERT_EQ(w.size(), 16u);
    EXPECT_EQ(static_cast<uint32_t>(w[0]), 0x80636261u);
    EXPECT_EQ(w[14], 24);
    // 56 bytes, one padding byte and 8 length bytes make 65, one too many for a block, so there
    // are two blocks of 16 words.
    EXPECT_EQ(DgMD5::createBlocks(std::string(56, 'x')).size(), 32u);
    // 65535 bytes is the most this helper takes in one call.
    EXPECT_THROW(DgMD5::changeUTF2ASCII(std::string(65536, 'a')), rt::Error);
    EXPECT_NO_THROW(DgMD5::changeUTF2ASCII(std::string(65535, 'a')));
}

}  // namespace
