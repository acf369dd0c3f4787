/*
 * Implements MD2 in full and adapts the runtime's MD5 to the same hash interface. Both read the
 * source's bytes directly, whatever its position, then move that position to the end and return a
 * new 16-byte buffer. MD2 works on a padded copy, so the source content stays untouched, and makes
 * two passes over it: one for the checksum, one for the digest.
 */
#include "com/vessik/crypto/hash/MD5.h"

#include <array>
#include <bit>
#include <cstring>

#include "rt/io/ByteArray.h"
#include "rt/io/Md5.h"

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

}  // namespace

std::shared_ptr<rt::ByteArray> MD2::hash(rt::ByteArray& src) {
    const auto& in = src.bytes();
    const size_t m = in.size();
    // Padded message, then the checksum block.
    size_t p = 16 - m % 16;
    std::vector<uint8_t> msg(in);
    msg.insert(msg.end(), p, static_cast<uint8_t>(p));
    std::array<uint8_t, 16> C{};
    // L carries the last checksum byte from one block into the next, so it must not be reset
    // inside the loop.
    uint8_t L = 0;
    for (size_t i = 0; i < msg.size(); i += 16)
        for (int j = 0; j < 16; ++j) {
            C[j] = static_cast<uint8_t>(C[j] ^ S[msg[i + j] ^ L]);
            L = C[j];
        }
    // Appended after the checksum loop has ended, so the checksum does not cover itself, yet the
    // digest loop below takes it in as a final block.
    msg.insert(msg.end(), C.begin(), C.end());
    // The first 16 bytes are the running state, the next 16 the current block, and the last 16 the
    // xor of the two.
    std::array<uint8_t, 48> X{};
    for (size_t i = 0; i < msg.size(); i += 16) {
        for (int j = 0; j < 16; ++j) {
            X[16 + j] = msg[i + j];
            X[32 + j] = static_cast<uint8_t>(X[j] ^ msg[i + j]);
        }
        uint8_t t = 0;
        for (int j = 0; j < 18; ++j) {
            for (int k = 0; k < 48; ++k) {
                // Every byte depends on the one just written through t, so the order of this loop
                // is part of the algorithm and it cannot be run in parallel.
                X[k] = static_cast<uint8_t>(X[k] ^ S[t]);
                t = X[k];
            }
            // The round number is added modulo 256, which the cast provides. Unlike L above, t
            // starts again at 0 for each block.
            t = static_cast<uint8_t>(t + j);
        }
    }
    src.setPosition(static_cast<uint32_t>(m));
    auto out = std::make_shared<rt::ByteArray>(std::vector<uint8_t>(X.begin(), X.begin() + 16));
    return out;
}

std::shared_ptr<rt::ByteArray> MD5::hash(rt::ByteArray& src) {
    // The runtime's MD5, the one the game digests files with.
    const auto& in = src.bytes();
    rt::Md5 m;
    m.update(in.data(), in.size());
    const rt::Md5::Digest d = m.finish();
    src.setPosition(src.length());
    auto out = std::make_shared<rt::ByteArray>(std::vector<uint8_t>(d.begin(), d.end()));
    out->setBigEndian(false);
    // The result is positioned past its last byte, so a caller that reads from the current
    // position has to rewind first. MD2's result is not moved this way.
    out->setPosition(16);
    return out;
}

}  // namespace tw::vessik
