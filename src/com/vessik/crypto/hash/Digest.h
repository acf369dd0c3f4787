// The Merkle-Damgard padding shared by MD5 and the SHA family: the message,
// a 0x80 marker, zeros, and the 64-bit bit count in the last 8 bytes of the
// last block.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace tw::vessik::digest {

inline uint32_t rol(uint32_t x, int c) { return (x << c) | (x >> (32 - c)); }
inline uint32_t rrol(uint32_t x, int c) { return (x >> c) | (x << (32 - c)); }

inline uint32_t be32(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    if constexpr (std::endian::native == std::endian::little) v = __builtin_bswap32(v);
    return v;
}

inline uint32_t le32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

// Runs the message through compressMany(p, blocks), which compresses
// consecutive 64-byte blocks: the whole blocks at once, then the padded tail.
template <class CompressMany>
void runMany(const uint8_t* p, size_t n, bool bigEndianLength, CompressMany&& compressMany) {
    size_t full = n / 64 * 64;
    if (full) compressMany(p, full / 64);
    uint8_t tail[128] = {};
    size_t rest = n - full;
    if (rest) std::memcpy(tail, p + full, rest);
    tail[rest] = 0x80;
    size_t total = rest + 1 + 8 <= 64 ? 64 : 128;
    uint64_t bits = static_cast<uint64_t>(n) * 8u;
    for (int k = 0; k < 8; ++k) {
        uint8_t b = static_cast<uint8_t>(bits >> (8 * k));
        if (bigEndianLength) tail[total - 1 - k] = b;
        else tail[total - 8 + k] = b;
    }
    compressMany(tail, total / 64);
}

// The same one block at a time.
template <class Compress>
void run(const uint8_t* p, size_t n, bool bigEndianLength, Compress&& compress) {
    runMany(p, n, bigEndianLength, [&](const uint8_t* blocks, size_t count) {
        for (size_t i = 0; i < count; ++i) compress(blocks + 64 * i);
    });
}

}  // namespace tw::vessik::digest
