// The MD5 message digest (RFC 1321) of a text's UTF-8 bytes, as 32
// lower-case hexadecimal digits. The game-server client signs its frames
// and session requests with it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

class DgMD5 {
public:
    DgMD5() = delete;

    // The digest of the UTF-8 encoding of s.
    static std::string startMd(std::string_view s);

    // The steps of the standard algorithm, public for their tests.
    static int32_t f(int32_t x, int32_t y, int32_t z);
    static int32_t g(int32_t x, int32_t y, int32_t z);
    static int32_t h(int32_t x, int32_t y, int32_t z);
    static int32_t i(int32_t x, int32_t y, int32_t z);
    using Aux = int32_t (*)(int32_t, int32_t, int32_t);
    // b + rol(a + func(b, c, d) + x + t, s), wrapping at 32 bits.
    static int32_t transform(Aux func, int32_t a, int32_t b, int32_t c, int32_t d, int32_t x, int32_t s, int32_t t);
    static int32_t ff(int32_t a, int32_t b, int32_t c, int32_t d, int32_t x, int32_t s, int32_t t);
    static int32_t gg(int32_t a, int32_t b, int32_t c, int32_t d, int32_t x, int32_t s, int32_t t);
    static int32_t hh(int32_t a, int32_t b, int32_t c, int32_t d, int32_t x, int32_t s, int32_t t);
    static int32_t ii(int32_t a, int32_t b, int32_t c, int32_t d, int32_t x, int32_t s, int32_t t);
    // The padded message as little-endian 32-bit words: the bytes, the 0x80
    // padding bit and the message length in bits in the last two words.
    static std::vector<int32_t> createBlocks(std::string_view bytes);
    // The UTF-8 bytes of one piece; a piece above 65535 UTF-16 units is
    // refused, as the app runtime's two-byte length prefix refuses it.
    static std::string changeUTF2ASCII(std::string_view s);
    // The UTF-8 bytes of the whole text (our strings already are UTF-8, and
    // the digest of the full encoding is the result at any length).
    static std::string changeUTF(std::string_view s);

    struct IntUtil {
        static constexpr const char* hexChars = "0123456789abcdef";
        static int32_t rol(int32_t x, int32_t n);
        static uint32_t ror(int32_t x, int32_t n);
        // The four bytes of n as eight digits, lowest byte first unless
        // bigEndian; the high digit of each byte first.
        static std::string toHex(int32_t n, bool bigEndian = false);
    };
};

}  // namespace tw
