/*
 * Computes MD5 over bytes that arrive in pieces. md5Blocks() is the core: it folds whole 64-byte
 * blocks into the four state words. update() feeds it and holds back in pending_ what does not
 * fill a block; finish() pads that remainder, folds it in and gives the state out as bytes. The
 * input may be split over update() calls in any way, since the result depends on the order of the
 * bytes alone. md5Hex() and fileMd5Hex() are one-shot wrappers, each with its own Md5 object.
 */
#include "rt/io/Md5.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <vector>

namespace rt {

namespace {

// RFC 1321: sine-table constants, shift amounts and message-word order.
constexpr uint32_t kMd5Sine[64] = {
    0xd76aa478u, 0xe8c7b756u, 0x242070dbu, 0xc1bdceeeu, 0xf57c0fafu, 0x4787c62au, 0xa8304613u, 0xfd469501u,
    0x698098d8u, 0x8b44f7afu, 0xffff5bb1u, 0x895cd7beu, 0x6b901122u, 0xfd987193u, 0xa679438eu, 0x49b40821u,
    0xf61e2562u, 0xc040b340u, 0x265e5a51u, 0xe9b6c7aau, 0xd62f105du, 0x02441453u, 0xd8a1e681u, 0xe7d3fbc8u,
    0x21e1cde6u, 0xc33707d6u, 0xf4d50d87u, 0x455a14edu, 0xa9e3e905u, 0xfcefa3f8u, 0x676f02d9u, 0x8d2a4c8au,
    0xfffa3942u, 0x8771f681u, 0x6d9d6122u, 0xfde5380cu, 0xa4beea44u, 0x4bdecfa9u, 0xf6bb4b60u, 0xbebfbc70u,
    0x289b7ec6u, 0xeaa127fau, 0xd4ef3085u, 0x04881d05u, 0xd9d4d039u, 0xe6db99e5u, 0x1fa27cf8u, 0xc4ac5665u,
    0xf4292244u, 0x432aff97u, 0xab9423a7u, 0xfc93a039u, 0x655b59c3u, 0x8f0ccc92u, 0xffeff47du, 0x85845dd1u,
    0x6fa87e4fu, 0xfe2ce6e0u, 0xa3014314u, 0x4e0811a1u, 0xf7537e82u, 0xbd3af235u, 0x2ad7d2bbu, 0xeb86d391u,
};

// Rotates left. c must be 1 to 31, as a shift by 32 is undefined; the shift amounts below run from
// 4 to 23. md5Rol(0x80000001, 1) gives 3.
inline uint32_t md5Rol(uint32_t x, int c) { return (x << c) | (x >> (32 - c)); }

// Consecutive 64-byte blocks with the state kept in registers. The rounds
// are unrolled; each adds its message word and constant before the
// function of b, c and d is known, and G's two disjoint halves are added
// one by one (the half without b is ready a step earlier).
void md5Blocks(uint32_t* st, const uint8_t* p, size_t count) {
    uint32_t a = st[0], b = st[1], c = st[2], d = st[3];
    for (size_t blk = 0; blk < count; ++blk, p += 64) {
        uint32_t x[16];
        // Copied rather than read through a cast pointer, because p may have any alignment. MD5
        // reads words low byte first, so a big-endian machine swaps them next.
        std::memcpy(x, p, 64);
        if constexpr (std::endian::native == std::endian::big)
            for (uint32_t& w : x) w = __builtin_bswap32(w);
        // The state before this block; it is added back after the 64 steps, which chains one block
        // to the next.
        const uint32_t aa = a, bb = b, cc = c, dd = d;
// Where a bit of b is 1 this picks c, else d: the same as (b & c) | (~b & d) with one operation
// fewer. k is the message word, s the rotation, i the constant.
#define TW_MD5_F(a, b, c, d, k, s, i) a = b + md5Rol(a + x[k] + kMd5Sine[i] + (d ^ (b & (c ^ d))), s)
#define TW_MD5_G(a, b, c, d, k, s, i) a = b + md5Rol(a + x[k] + kMd5Sine[i] + (~d & c) + (d & b), s)
#define TW_MD5_H(a, b, c, d, k, s, i) a = b + md5Rol(a + x[k] + kMd5Sine[i] + (b ^ c ^ d), s)
#define TW_MD5_I(a, b, c, d, k, s, i) a = b + md5Rol(a + x[k] + kMd5Sine[i] + (c ^ (b | ~d)), s)
        // The names rotate instead of the values: each step writes the variable given first, and
        // the next step passes that one second. After four steps each name is back in its place.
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

void Md5::update(const void* bytes, size_t n) {
    const auto* p = static_cast<const uint8_t*>(bytes);
    length_ += n;
    // With 50 bytes held, an update of 100 takes 14 to fill the block, digests it, runs one more
    // block from the caller's bytes and holds the last 22.
    if (pendingBytes_ > 0) {
        const size_t take = std::min(n, sizeof pending_ - pendingBytes_);
        std::memcpy(pending_ + pendingBytes_, p, take);
        pendingBytes_ += take;
        p += take;
        n -= take;
        // Still not a full block: all input is in pending_, and going on would reset pendingBytes_
        // to 0 below.
        if (pendingBytes_ < sizeof pending_) return;
        md5Blocks(state_, pending_, 1);
        pendingBytes_ = 0;
    }
    // Whole blocks straight from the caller's bytes.
    if (n >= 64) {
        md5Blocks(state_, p, n / 64);
        p += n / 64 * 64;
        n %= 64;
    }
    if (n > 0) std::memcpy(pending_, p, n);
    pendingBytes_ = n;
}

Md5::Digest Md5::finish() {
    // The 0x80 marker, zeros, and the 64-bit bit count in the last block.
    uint8_t tail[128] = {};
    std::memcpy(tail, pending_, pendingBytes_);
    tail[pendingBytes_] = 0x80;
    // The marker and the length need 9 bytes. With 55 held they still fit in one block (55 + 9 =
    // 64); with 56 a second block is needed.
    const size_t total = pendingBytes_ + 1 + 8 <= 64 ? 64 : 128;
    // Wraps modulo 2^64, as MD5 defines the length field.
    const uint64_t bits = length_ * 8u;
    for (int k = 0; k < 8; ++k) tail[total - 8 + k] = static_cast<uint8_t>(bits >> (8 * k));
    md5Blocks(state_, tail, total / 64);
    Digest out{};
    // The state words go out low byte first: 0x67452301 gives 01 23 45 67.
    for (int w = 0; w < 4; ++w)
        for (int k = 0; k < 4; ++k) out[static_cast<size_t>(4 * w + k)] = static_cast<uint8_t>(state_[w] >> (8 * k));
    *this = Md5();
    return out;
}

std::string Md5::hex(const Digest& d) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(32);
    for (uint8_t b : d) {
        out += kDigits[b >> 4];
        out += kDigits[b & 15];
    }
    return out;
}

std::string md5Hex(std::string_view bytes) {
    Md5 m;
    m.update(bytes);
    return Md5::hex(m.finish());
}

std::string fileMd5Hex(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    // Empty means unreadable; an empty file still gives 32 digits.
    if (fd < 0) return {};
    // A mebibyte a read: a 30 MB save in 30 reads, each digested while it
    // is still in the cache.
    std::vector<uint8_t> block(1u << 20);
    Md5 m;
    for (;;) {
        const ssize_t r = ::read(fd, block.data(), block.size());
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) {
            ::close(fd);
            return {};
        }
        if (r == 0) break;
        // A read may return less than the block; update() takes any size, so only 0 ends the loop.
        m.update(block.data(), static_cast<size_t>(r));
    }
    ::close(fd);
    return Md5::hex(m.finish());
}

}  // namespace rt
