/*
 * Computes the MD5 digest of a byte string as hex text. startMd has createBlocks pad the bytes
 * into blocks of 16 little-endian words, then runs 64 steps on each block through ff, gg, hh and
 * ii, which differ only in the mixing function they hand to transform. Four state words carry over
 * from block to block, so the order of blocks matters.
 */
#include "dragon/core/DgMD5.h"

#include "rt/core/Error.h"
#include "rt/core/Int32.h"
#include "rt/core/Str.h"

namespace tw {

// Picks bit by bit: y where x has a 1, z where it has a 0.
int32_t DgMD5::f(int32_t x, int32_t y, int32_t z) { return (x & y) | (~x & z); }
// The same choice steered by z: x where z has a 1, otherwise y.
int32_t DgMD5::g(int32_t x, int32_t y, int32_t z) { return (x & z) | (y & ~z); }
int32_t DgMD5::h(int32_t x, int32_t y, int32_t z) { return x ^ y ^ z; }
int32_t DgMD5::i(int32_t x, int32_t y, int32_t z) { return y ^ (x | ~z); }

// The sums must wrap modulo 2^32, hence add32 instead of a signed + that could overflow.
int32_t DgMD5::transform(Aux func, int32_t a, int32_t b, int32_t c, int32_t d, int32_t x, int32_t s, int32_t t) {
    int32_t sum = rt::add32(rt::add32(rt::add32(a, func(b, c, d)), x), t);
    return rt::add32(IntUtil::rol(sum, s), b);
}

int32_t DgMD5::ff(int32_t a, int32_t b, int32_t c, int32_t d, int32_t x, int32_t s, int32_t t) {
    return transform(&f, a, b, c, d, x, s, t);
}
int32_t DgMD5::gg(int32_t a, int32_t b, int32_t c, int32_t d, int32_t x, int32_t s, int32_t t) {
    return transform(&g, a, b, c, d, x, s, t);
}
int32_t DgMD5::hh(int32_t a, int32_t b, int32_t c, int32_t d, int32_t x, int32_t s, int32_t t) {
    return transform(&h, a, b, c, d, x, s, t);
}
int32_t DgMD5::ii(int32_t a, int32_t b, int32_t c, int32_t d, int32_t x, int32_t s, int32_t t) {
    return transform(&i, a, b, c, d, x, s, t);
}

// Works on the unsigned value so that the right shift brings in zeros, not copies of the sign. A
// count of 0 is handled apart because shifting by 32 is undefined.
int32_t DgMD5::IntUtil::rol(int32_t x, int32_t n) {
    uint32_t u = static_cast<uint32_t>(x);
    unsigned k = static_cast<unsigned>(n) & 31u;
    return static_cast<int32_t>(k == 0 ? u : (u << k) | (u >> (32 - k)));
}

uint32_t DgMD5::IntUtil::ror(int32_t x, int32_t n) {
    uint32_t u = static_cast<uint32_t>(x);
    unsigned k = static_cast<unsigned>(n) & 31u;
    return k == 0 ? u : (u >> k) | (u << (32 - k));
}

std::string DgMD5::IntUtil::toHex(int32_t n, bool bigEndian) {
    uint32_t u = static_cast<uint32_t>(n);
    std::string out;
    out.reserve(8);
    for (int k = 0; k < 4; ++k) {
        // For 0x67452301, low byte first gives 01234567 and bigEndian gives 67452301; the two
        // digits within a byte keep their order.
        int shift = bigEndian ? (3 - k) * 8 : k * 8;
        uint32_t byte = (u >> shift) & 0xffu;
        out += hexChars[byte >> 4];
        out += hexChars[byte & 0xfu];
    }
    return out;
}

std::string DgMD5::changeUTF2ASCII(std::string_view s) {
    // The limit counts UTF-16 units, not bytes.
    if (rt::utf16Length(s) > 65535) throw rt::Error("In MD5:changeUTF2 s.length must less than 65536");
    return std::string(s);
}

// Sets no length limit, unlike changeUTF2ASCII; startMd takes this path.
std::string DgMD5::changeUTF(std::string_view s) { return std::string(s); }

std::vector<int32_t> DgMD5::createBlocks(std::string_view bytes) {
    // The full 64-bit length in bits, so long messages digest as the
    // standard says (words 14 and 15 of the last block).
    uint64_t n = static_cast<uint64_t>(bytes.size()) * 8u;
    // Leaves room for the 0x80 end mark and the 64-bit length: 55 bytes (440 bits) fit in 16
    // words, 56 bytes (448 bits) need 32.
    size_t words = static_cast<size_t>(((n + 64) >> 9) * 16 + 16);
    std::vector<int32_t> blocks(words, 0);
    // The first byte goes lowest in its word: "abc" gives 0x636261, and 0x80636261 once the end
    // mark is added.
    auto orBits = [&](uint64_t bit, uint32_t value) {
        size_t w = static_cast<size_t>(bit >> 5);
        blocks[w] = static_cast<int32_t>(static_cast<uint32_t>(blocks[w]) | (value << (bit & 31)));
    };
    for (size_t k = 0; k < bytes.size(); ++k)
        orBits(static_cast<uint64_t>(k) * 8u, static_cast<uint8_t>(bytes[k]));
    orBits(n, 0x80u);
    // The length goes in low word first, matching the byte order within words.
    blocks[words - 2] = static_cast<int32_t>(static_cast<uint32_t>(n));
    blocks[words - 1] = static_cast<int32_t>(static_cast<uint32_t>(n >> 32));
    return blocks;
}

std::string DgMD5::startMd(std::string_view s) {
    std::vector<int32_t> x = createBlocks(changeUTF(s));
    int32_t a = 0x67452301;
    int32_t b = static_cast<int32_t>(0xefcdab89u);
    int32_t c = static_cast<int32_t>(0x98badcfeu);
    int32_t d = 0x10325476;

    // Per step: the message word, the shift and the sine constant.
    static constexpr uint32_t T[64] = {
        0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
        0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
        0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
        0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
        0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
        0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
        0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
        0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};
    static constexpr int32_t S[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};
    using Step = int32_t (*)(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t);
    static constexpr Step rounds[4] = {&ff, &gg, &hh, &ii};

    for (size_t blk = 0; blk < x.size(); blk += 16) {
        // Kept because the state from before the block is added back after its 64 steps.
        int32_t aa = a, bb = b, cc = c, dd = d;
        for (int step = 0; step < 64; ++step) {
            int r = step / 16;
            // Each round reads all 16 words once in its own order. The step number runs on across
            // rounds: step 16 reads word 81 % 16 = 1, step 17 word 6.
            int k;
            switch (r) {
                case 0: k = step; break;
                case 1: k = (5 * step + 1) % 16; break;
                case 2: k = (3 * step + 5) % 16; break;
                default: k = (7 * step) % 16; break;
            }
            int32_t v = rounds[r](a, b, c, d, x[blk + static_cast<size_t>(k)], S[r][step % 4],
                                  static_cast<int32_t>(T[step]));
            // Rotate the roles: the result becomes b, the others shift along.
            a = d;
            d = c;
            c = b;
            b = v;
        }
        a = rt::add32(a, aa);
        b = rt::add32(b, bb);
        c = rt::add32(c, cc);
        d = rt::add32(d, dd);
    }
    return IntUtil::toHex(a) + IntUtil::toHex(b) + IntUtil::toHex(c) + IntUtil::toHex(d);
}

}  // namespace tw
