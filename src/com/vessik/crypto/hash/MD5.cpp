#include "com/vessik/crypto/hash/MD5.h"

#include <array>
#include <bit>
#include <cstring>

#include "com/vessik/crypto/hash/Digest.h"
#include "rt/io/ByteArray.h"

namespace tw::vessik {

namespace {

// The RFC 1319 permutation of 0..255 built from the digits of pi.
constexpr uint8_t S[256] = {
    41, 46, 67, 201, 162, 216, 124, 1, 61, 54, 84, 161, 236, 240, 6, 19,
    98, 167, 5, 243, 192, 199, 115, 140, 152, 147, 43, 217, 188, 76, 130, 202,
    30, 155, 87, 60, 253, 212, 224, 22, 103, 66, 111, 24, 138, 23, 229, 18,
    190, 78, 196, 214, 218, 158, 222, 73, 160, 251, 245, 142, 187, 47, 238, 122,
    169, 104, 121, 145, 21, 178, 7, 63, 148, 194, 16, 137, 11, 34, 95, 33,
    128, 127, 93, 154, 90, 144, 50, 39, 53, 62, 204, 231, 191, 247, 151, 3,
    255, 25, 48, 179, 72, 165, 181, 209, 215, 94, 146, 42, 172, 86, 170, 198,
    79, 184, 56, 210, 150, 164, 125, 182, 118, 252, 107, 226, 156, 116, 4, 241,
    69, 157, 112, 89, 100, 113, 135, 32, 134, 91, 207, 101, 230, 45, 168, 2,
    27, 96, 37, 173, 174, 176, 185, 246, 28, 70, 97, 105, 52, 64, 126, 15,
    85, 71, 163, 35, 221, 81, 175, 58, 195, 92, 249, 206, 186, 197, 234, 38,
    44, 83, 13, 110, 133, 40, 132, 9, 211, 223, 205, 244, 65, 129, 77, 82,
    106, 220, 55, 200, 108, 193, 171, 250, 36, 225, 123, 8, 12, 189, 177, 74,
    120, 136, 149, 139, 227, 99, 232, 109, 233, 203, 213, 254, 59, 0, 29, 57,
    242, 239, 183, 14, 102, 88, 208, 228, 166, 119, 114, 248, 235, 117, 75, 10,
    49, 68, 80, 180, 143, 237, 31, 26, 219, 153, 141, 51, 159, 17, 131, 20,
};

// RFC 1321: sine-table constants, shift amounts and message-word order.
constexpr uint32_t T[64] = {
    0xd76aa478u, 0xe8c7b756u, 0x242070dbu, 0xc1bdceeeu, 0xf57c0fafu, 0x4787c62au, 0xa8304613u, 0xfd469501u,
    0x698098d8u, 0x8b44f7afu, 0xffff5bb1u, 0x895cd7beu, 0x6b901122u, 0xfd987193u, 0xa679438eu, 0x49b40821u,
    0xf61e2562u, 0xc040b340u, 0x265e5a51u, 0xe9b6c7aau, 0xd62f105du, 0x02441453u, 0xd8a1e681u, 0xe7d3fbc8u,
    0x21e1cde6u, 0xc33707d6u, 0xf4d50d87u, 0x455a14edu, 0xa9e3e905u, 0xfcefa3f8u, 0x676f02d9u, 0x8d2a4c8au,
    0xfffa3942u, 0x8771f681u, 0x6d9d6122u, 0xfde5380cu, 0xa4beea44u, 0x4bdecfa9u, 0xf6bb4b60u, 0xbebfbc70u,
    0x289b7ec6u, 0xeaa127fau, 0xd4ef3085u, 0x04881d05u, 0xd9d4d039u, 0xe6db99e5u, 0x1fa27cf8u, 0xc4ac5665u,
    0xf4292244u, 0x432aff97u, 0xab9423a7u, 0xfc93a039u, 0x655b59c3u, 0x8f0ccc92u, 0xffeff47du, 0x85845dd1u,
    0x6fa87e4fu, 0xfe2ce6e0u, 0xa3014314u, 0x4e0811a1u, 0xf7537e82u, 0xbd3af235u, 0x2ad7d2bbu, 0xeb86d391u,
};

using digest::rol;

// Consecutive 64-byte blocks with the state kept in registers. The rounds
// are unrolled; each adds its message word and constant before the
// function of b, c and d is known, and G's two disjoint halves are added
// one by one (the half without b is ready a step earlier).
void md5Blocks(uint32_t* st, const uint8_t* p, size_t count) {
    uint32_t a = st[0], b = st[1], c = st[2], d = st[3];
    for (size_t blk = 0; blk < count; ++blk, p += 64) {
        uint32_t x[16];
        std::memcpy(x, p, 64);
        if constexpr (std::endian::native == std::endian::big)
            for (uint32_t& w : x) w = __builtin_bswap32(w);
        const uint32_t aa = a, bb = b, cc = c, dd = d;
#define TW_MD5_F(a, b, c, d, k, s, i) a = b + rol(a + x[k] + T[i] + (d ^ (b & (c ^ d))), s)
#define TW_MD5_G(a, b, c, d, k, s, i) a = b + rol(a + x[k] + T[i] + (~d & c) + (d & b), s)
#define TW_MD5_H(a, b, c, d, k, s, i) a = b + rol(a + x[k] + T[i] + (b ^ c ^ d), s)
#define TW_MD5_I(a, b, c, d, k, s, i) a = b + rol(a + x[k] + T[i] + (c ^ (b | ~d)), s)
        TW_MD5_F(a, b, c, d, 0, 7, 0);
        TW_MD5_F(d, a, b, c, 1, 12, 1);
        TW_MD5_F(c, d, a, b, 2, 17, 2);
        TW_MD5_F(b, c, d, a, 3, 22, 3);
        TW_MD5_F(a, b, c, d, 4, 7, 4);
        TW_MD5_F(d, a, b, c, 5, 12, 5);
        TW_MD5_F(c, d, a, b, 6, 17, 6);
        TW_MD5_F(b, c, d, a, 7, 22, 7);
        TW_MD5_F(a, b, c, d, 8, 7, 8);
        TW_MD5_F(d, a, b, c, 9, 12, 9);
        TW_MD5_F(c, d, a, b, 10, 17, 10);
        TW_MD5_F(b, c, d, a, 11, 22, 11);
        TW_MD5_F(a, b, c, d, 12, 7, 12);
        TW_MD5_F(d, a, b, c, 13, 12, 13);
        TW_MD5_F(c, d, a, b, 14, 17, 14);
        TW_MD5_F(b, c, d, a, 15, 22, 15);
        TW_MD5_G(a, b, c, d, 1, 5, 16);
        TW_MD5_G(d, a, b, c, 6, 9, 17);
        TW_MD5_G(c, d, a, b, 11, 14, 18);
        TW_MD5_G(b, c, d, a, 0, 20, 19);
        TW_MD5_G(a, b, c, d, 5, 5, 20);
        TW_MD5_G(d, a, b, c, 10, 9, 21);
        TW_MD5_G(c, d, a, b, 15, 14, 22);
        TW_MD5_G(b, c, d, a, 4, 20, 23);
        TW_MD5_G(a, b, c, d, 9, 5, 24);
        TW_MD5_G(d, a, b, c, 14, 9, 25);
        TW_MD5_G(c, d, a, b, 3, 14, 26);
        TW_MD5_G(b, c, d, a, 8, 20, 27);
        TW_MD5_G(a, b, c, d, 13, 5, 28);
        TW_MD5_G(d, a, b, c, 2, 9, 29);
        TW_MD5_G(c, d, a, b, 7, 14, 30);
        TW_MD5_G(b, c, d, a, 12, 20, 31);
        TW_MD5_H(a, b, c, d, 5, 4, 32);
        TW_MD5_H(d, a, b, c, 8, 11, 33);
        TW_MD5_H(c, d, a, b, 11, 16, 34);
        TW_MD5_H(b, c, d, a, 14, 23, 35);
        TW_MD5_H(a, b, c, d, 1, 4, 36);
        TW_MD5_H(d, a, b, c, 4, 11, 37);
        TW_MD5_H(c, d, a, b, 7, 16, 38);
        TW_MD5_H(b, c, d, a, 10, 23, 39);
        TW_MD5_H(a, b, c, d, 13, 4, 40);
        TW_MD5_H(d, a, b, c, 0, 11, 41);
        TW_MD5_H(c, d, a, b, 3, 16, 42);
        TW_MD5_H(b, c, d, a, 6, 23, 43);
        TW_MD5_H(a, b, c, d, 9, 4, 44);
        TW_MD5_H(d, a, b, c, 12, 11, 45);
        TW_MD5_H(c, d, a, b, 15, 16, 46);
        TW_MD5_H(b, c, d, a, 2, 23, 47);
        TW_MD5_I(a, b, c, d, 0, 6, 48);
        TW_MD5_I(d, a, b, c, 7, 10, 49);
        TW_MD5_I(c, d, a, b, 14, 15, 50);
        TW_MD5_I(b, c, d, a, 5, 21, 51);
        TW_MD5_I(a, b, c, d, 12, 6, 52);
        TW_MD5_I(d, a, b, c, 3, 10, 53);
        TW_MD5_I(c, d, a, b, 10, 15, 54);
        TW_MD5_I(b, c, d, a, 1, 21, 55);
        TW_MD5_I(a, b, c, d, 8, 6, 56);
        TW_MD5_I(d, a, b, c, 15, 10, 57);
        TW_MD5_I(c, d, a, b, 6, 15, 58);
        TW_MD5_I(b, c, d, a, 13, 21, 59);
        TW_MD5_I(a, b, c, d, 4, 6, 60);
        TW_MD5_I(d, a, b, c, 11, 10, 61);
        TW_MD5_I(c, d, a, b, 2, 15, 62);
        TW_MD5_I(b, c, d, a, 9, 21, 63);
#undef TW_MD5_F
#undef TW_MD5_G
#undef TW_MD5_H
#undef TW_MD5_I
        a += aa;
        b += bb;
        c += cc;
        d += dd;
    }
    st[0] = a;
    st[1] = b;
    st[2] = c;
    st[3] = d;
}

}  // namespace

std::shared_ptr<rt::ByteArray> MD2::hash(rt::ByteArray& src) {
    const auto& in = src.bytes();
    const size_t m = in.size();
    // Padded message, then the checksum block.
    size_t p = 16 - m % 16;
    std::vector<uint8_t> msg(in);
    msg.insert(msg.end(), p, static_cast<uint8_t>(p));
    std::array<uint8_t, 16> C{};
    uint8_t L = 0;
    for (size_t i = 0; i < msg.size(); i += 16)
        for (int j = 0; j < 16; ++j) {
            C[j] = static_cast<uint8_t>(C[j] ^ S[msg[i + j] ^ L]);
            L = C[j];
        }
    msg.insert(msg.end(), C.begin(), C.end());
    std::array<uint8_t, 48> X{};
    for (size_t i = 0; i < msg.size(); i += 16) {
        for (int j = 0; j < 16; ++j) {
            X[16 + j] = msg[i + j];
            X[32 + j] = static_cast<uint8_t>(X[j] ^ msg[i + j]);
        }
        uint8_t t = 0;
        for (int j = 0; j < 18; ++j) {
            for (int k = 0; k < 48; ++k) {
                X[k] = static_cast<uint8_t>(X[k] ^ S[t]);
                t = X[k];
            }
            t = static_cast<uint8_t>(t + j);
        }
    }
    src.setPosition(static_cast<uint32_t>(m));
    auto out = std::make_shared<rt::ByteArray>(std::vector<uint8_t>(X.begin(), X.begin() + 16));
    return out;
}

std::shared_ptr<rt::ByteArray> MD5::hash(rt::ByteArray& src) {
    const auto& in = src.bytes();
    uint32_t st[4] = {0x67452301u, 0xefcdab89u, 0x98badcfeu, 0x10325476u};
    digest::runMany(in.data(), in.size(), false, [&](const uint8_t* b, size_t count) { md5Blocks(st, b, count); });
    src.setPosition(src.length());
    auto out = std::make_shared<rt::ByteArray>();
    out->setBigEndian(false);
    for (uint32_t w : st) out->writeUnsignedInt(w);
    return out;
}

}  // namespace tw::vessik
