// The AES constant tables: the FIPS-197 S-box and inverse S-box, products
// in GF(2^8) modulo x^8 + x^4 + x^3 + x + 1, and the round constants. They
// are computed at compile time, so they exist before the first key does.
#pragma once

#include <array>
#include <cstdint>

namespace tw::vessik::aes {

using Table = std::array<uint8_t, 256>;

constexpr uint8_t gmul(uint8_t a, uint8_t b) {
    uint8_t p = 0;
    for (int i = 0; i < 8; ++i) {
        if (b & 1) p = static_cast<uint8_t>(p ^ a);
        bool hi = (a & 0x80) != 0;
        a = static_cast<uint8_t>(a << 1);
        if (hi) a = static_cast<uint8_t>(a ^ 0x1b);
        b = static_cast<uint8_t>(b >> 1);
    }
    return p;
}

constexpr uint8_t ginv(uint8_t x) {
    if (x == 0) return 0;
    for (int y = 1; y < 256; ++y)
        if (gmul(x, static_cast<uint8_t>(y)) == 1) return static_cast<uint8_t>(y);
    return 0;
}

constexpr uint8_t rotl8(uint8_t x, int s) { return static_cast<uint8_t>((x << s) | (x >> (8 - s))); }

constexpr Table makeSbox() {
    Table t{};
    for (int i = 0; i < 256; ++i) {
        uint8_t b = ginv(static_cast<uint8_t>(i));
        t[i] = static_cast<uint8_t>(b ^ rotl8(b, 1) ^ rotl8(b, 2) ^ rotl8(b, 3) ^ rotl8(b, 4) ^ 0x63);
    }
    return t;
}

inline constexpr Table Sbox = makeSbox();

constexpr Table makeInvSbox() {
    Table t{};
    for (int i = 0; i < 256; ++i) t[Sbox[i]] = static_cast<uint8_t>(i);
    return t;
}

constexpr Table mulTable(uint8_t m, bool ofSbox) {
    Table t{};
    for (int i = 0; i < 256; ++i) t[i] = gmul(m, ofSbox ? Sbox[i] : static_cast<uint8_t>(i));
    return t;
}

inline constexpr Table InvSbox = makeInvSbox();
inline constexpr Table Xtime2Sbox = mulTable(0x02, true);
inline constexpr Table Xtime3Sbox = mulTable(0x03, true);
inline constexpr Table Xtime2 = mulTable(0x02, false);
inline constexpr Table Xtime9 = mulTable(0x09, false);
inline constexpr Table XtimeB = mulTable(0x0b, false);
inline constexpr Table XtimeD = mulTable(0x0d, false);
inline constexpr Table XtimeE = mulTable(0x0e, false);
// Index 0 is unused by the key schedule; reads past the end count as 0.
inline constexpr std::array<uint8_t, 11> Rcon = {0x00, 0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80, 0x1b, 0x36};
inline constexpr uint32_t Nb = 4;

// Round tables on 32-bit words (column bytes big-endian): Te0[x] is the
// MixColumns column of SubBytes(x) in the first row, Te1..Te3 the same
// rotated a byte at a time; Td0..Td3 likewise for the inverse round.
using WordTable = std::array<uint32_t, 256>;

constexpr uint32_t ror8(uint32_t x, int n) { return (x >> (8 * n)) | (x << (32 - 8 * n)); }

constexpr WordTable makeTe(int rot) {
    WordTable t{};
    for (int i = 0; i < 256; ++i) {
        const uint8_t s = Sbox[i];
        const uint32_t w = (static_cast<uint32_t>(gmul(s, 2)) << 24) | (static_cast<uint32_t>(s) << 16) |
                           (static_cast<uint32_t>(s) << 8) | gmul(s, 3);
        t[i] = rot == 0 ? w : ror8(w, rot);
    }
    return t;
}

constexpr WordTable makeTd(int rot) {
    WordTable t{};
    for (int i = 0; i < 256; ++i) {
        const uint8_t s = InvSbox[i];
        const uint32_t w = (static_cast<uint32_t>(gmul(s, 0x0e)) << 24) | (static_cast<uint32_t>(gmul(s, 0x09)) << 16) |
                           (static_cast<uint32_t>(gmul(s, 0x0d)) << 8) | gmul(s, 0x0b);
        t[i] = rot == 0 ? w : ror8(w, rot);
    }
    return t;
}

inline constexpr WordTable Te0 = makeTe(0), Te1 = makeTe(1), Te2 = makeTe(2), Te3 = makeTe(3);
inline constexpr WordTable Td0 = makeTd(0), Td1 = makeTd(1), Td2 = makeTd(2), Td3 = makeTd(3);

static_assert(Te0[0] == 0xc66363a5u && Te1[0] == 0xa5c66363u && Td0[0] == 0x51f4a750u);

static_assert(Sbox[0] == 0x63 && Sbox[1] == 0x7c && Sbox[255] == 0x16);
static_assert(InvSbox[0] == 0x52 && Xtime2Sbox[0] == 0xc6 && Xtime3Sbox[0] == 0xa5);
static_assert(Xtime2[255] == 0xe5 && Xtime9[255] == 0x46 && XtimeB[255] == 0xa3);
static_assert(XtimeD[255] == 0x97 && XtimeE[255] == 0x8d);

}  // namespace tw::vessik::aes
