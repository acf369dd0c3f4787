/*
 * Converts 32-bit integers to fixed-width text and back. Encoding scrambles the bits with
 * reversible steps and writes the result in base 85; decoding checks length, digits and range
 * before undoing the scramble. The array, pair and packed-text forms are loops over these two
 * conversions.
 */
#include "utl/SaltedCodec.h"

#include <array>

namespace tw {
namespace {

// A character's position here is its digit value, so reordering the alphabet would change the
// meaning of every stored code.
constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ.-:+=^!/*?&<>()[]{}@%$#";
constexpr uint64_t kBase = 85;
static_assert(sizeof(kDigits) - 1 == kBase);

constexpr std::array<int8_t, 256> makeDigitTable() {
    std::array<int8_t, 256> t{};
    // -1 marks characters outside the alphabet. The table is indexed by unsigned char, because a
    // plain char may be negative.
    for (auto& x : t) x = -1;
    for (int i = 0; i < static_cast<int>(kBase); ++i) t[static_cast<unsigned char>(kDigits[i])] = static_cast<int8_t>(i);
    return t;
}
constexpr auto kDigitOf = makeDigitTable();

// Inverse of an odd number modulo 2^32 (Newton's iteration).
constexpr uint32_t inverseOdd(uint32_t a) {
    // For odd a, a * a is 1 modulo 8, so the first guess has 3 correct bits. Each round doubles
    // that (6, 12, 24, 48), which passes 32 within the five rounds.
    uint32_t x = a;
    for (int i = 0; i < 5; ++i) x *= 2u - a * x;
    return x;
}

// mul must be odd, or it has no inverse modulo 2^32 and codes could not be read back. rot must lie
// in 1 to 31, because the rotations also shift by 32 - rot.
struct Scramble {
    uint32_t mask;
    uint32_t mul;
    int rot;
};

// Each generation has its own constants; they are part of the file format.
template <int Gen>
constexpr Scramble kScramble = Gen == 3 ? Scramble{0x5A17C3E9u, 0x9E3779B1u, 11} : Scramble{0x2C6B94D5u, 0x85EBCA6Bu, 7};

constexpr uint32_t rotl(uint32_t x, int r) { return (x << r) | (x >> (32 - r)); }
constexpr uint32_t rotr(uint32_t x, int r) { return (x >> r) | (x << (32 - r)); }

template <int Gen>
constexpr uint32_t scramble(uint32_t u) {
    constexpr Scramble s = kScramble<Gen>;
    return rotl(u ^ s.mask, s.rot) * s.mul;
}

template <int Gen>
constexpr uint32_t unscramble(uint32_t w) {
    // Undoes the steps of scramble in reverse order: multiply by the inverse, rotate back, then
    // xor.
    constexpr Scramble s = kScramble<Gen>;
    return rotr(w * inverseOdd(s.mul), s.rot) ^ s.mask;
}

static_assert(unscramble<3>(scramble<3>(0x80000000u)) == 0x80000000u);
static_assert(unscramble<2>(scramble<2>(12345u)) == 12345u);

}  // namespace

template <int Gen>
std::string SaltedCodec<Gen>::getEncodeString(int32_t value) {
    uint64_t w = scramble<Gen>(static_cast<uint32_t>(value));
    std::string out(5, '0');
    // Digits are produced from the least significant, so the text is filled from its end. Small
    // scrambled values keep leading '0' characters, which holds the width at five.
    for (int i = 4; i >= 0; --i) {
        out[static_cast<size_t>(i)] = kDigits[w % kBase];
        w /= kBase;
    }
    return out;
}

template <int Gen>
rt::Value SaltedCodec<Gen>::encodeInt(int32_t value, int32_t) {
    if (value == 0) return rt::Value(nullptr);
    return rt::Value(getEncodeString(value));
}

template <int Gen>
int32_t SaltedCodec<Gen>::decodeInt(std::string_view code, int32_t) {
    if (code.size() != 5) return 0;
    // Five digits reach 85^5 - 1 = 4437053124, which overflows 32 bits, so the sum is kept in 64.
    uint64_t w = 0;
    for (char c : code) {
        int d = kDigitOf[static_cast<unsigned char>(c)];
        if (d < 0) return 0;
        w = w * kBase + static_cast<uint64_t>(d);
    }
    // Without this check the cast would drop the high bits and a second text would decode to the
    // same number.
    if (w > 0xFFFFFFFFull) return 0;
    return static_cast<int32_t>(unscramble<Gen>(static_cast<uint32_t>(w)));
}

template <int Gen>
int32_t SaltedCodec<Gen>::decodeInt(const rt::Value& code, int32_t salt) {
    if (code.isNullish()) return 0;
    if (code.isString()) return decodeInt(std::string_view(code.asString()), salt);
    // Other kinds of value are decoded from their text form, though isCode accepts only strings
    // and null.
    const std::string text = code.toString();
    return decodeInt(std::string_view(text), salt);
}

template <int Gen>
bool SaltedCodec<Gen>::isCode(const rt::Value& code) {
    if (code.isNullish()) return true;
    if (!code.isString() || code.asString().size() != 5) return false;
    // Applies the same digit and range tests as decodeInt; the two must change together, or a
    // value could pass here and still read as 0.
    uint64_t w = 0;
    for (char c : code.asString()) {
        int d = kDigitOf[static_cast<unsigned char>(c)];
        if (d < 0) return false;
        w = w * kBase + static_cast<uint64_t>(d);
    }
    return w <= 0xFFFFFFFFull;
}

template <int Gen>
rt::Value SaltedCodec<Gen>::encodeArray(const rt::Value& numbers, int32_t salt) {
    if (!numbers.isArray()) return rt::Value(nullptr);
    rt::ValueArray out;
    out.reserve(numbers.length());
    for (size_t i = 0; i < numbers.length(); ++i) out.push_back((encodeInt(numbers[i].toInt32(), salt)));
    return rt::Value::array(std::move(out));
}

template <int Gen>
rt::Value SaltedCodec<Gen>::decodeArray(const rt::Value& codes, int32_t salt) {
    if (!codes.isArray()) return rt::Value(nullptr);
    rt::ValueArray out;
    out.reserve(codes.length());
    for (size_t i = 0; i < codes.length(); ++i) out.push_back(rt::Value(decodeInt(codes[i], salt)));
    return rt::Value::array(std::move(out));
}

template <int Gen>
rt::Value SaltedCodec<Gen>::encodeArray0103FromDbString(const rt::Value& pairs, int32_t salt) {
    if (!pairs.isArray()) return rt::Value(nullptr);
    rt::ValueArray out;
    for (size_t i = 0; i < pairs.length(); i += 2) {
        out.push_back(pairs[i]);
        out.push_back((encodeInt(pairs[i + 1].toInt32(), salt)));
    }
    return rt::Value::array(std::move(out));
}

template <int Gen>
std::string SaltedCodec<Gen>::encodeArr2Str(const rt::Value& numbers, int32_t) {
    std::string out;
    if (!numbers.isArray()) return out;
    out.reserve(numbers.length() * 5);
    // Uses getEncodeString, not encodeInt, because a zero must also fill its five characters;
    // element i then starts at character 5 * i.
    for (size_t i = 0; i < numbers.length(); ++i) out += getEncodeString(numbers[i].toInt32());
    return out;
}

template <int Gen>
rt::Value SaltedCodec<Gen>::decodeStr2Arr(const rt::Value& text, int32_t salt) {
    if (!text.isString() || text.asString().size() < 5) return rt::Value(nullptr);
    std::string_view s = text.asString();
    rt::ValueArray out;
    // A short tail still makes an element, which decodes to 0: 12 characters give three elements,
    // the last one 0.
    for (size_t i = 0; i < s.size(); i += 5) out.push_back(rt::Value(decodeInt(s.substr(i, 5), salt)));
    return rt::Value::array(std::move(out));
}

// The member bodies are in this source and the header declares both instantiations extern, so a
// further generation needs a line in each place. It also needs its own kScramble constants, since
// anything other than 3 takes the second set.
template class SaltedCodec<2>;
template class SaltedCodec<3>;

}  // namespace tw
