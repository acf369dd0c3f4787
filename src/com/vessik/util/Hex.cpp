#include "com/vessik/util/Hex.h"

#include <array>

#include "rt/core/Number.h"
#include "rt/core/Str.h"
#include "rt/io/ByteArray.h"

namespace tw::vessik {

namespace {

// White space as the regular expression \s knows it: ASCII space, tab, line
// breaks, vertical tab and form feed, and the Unicode spaces (all of them a
// single UTF-16 unit).
bool isWhiteSpaceUnit(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f' || c == 0xA0 ||
           c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000 || c == 0xFEFF;
}

int hexDigit(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
}

// A pair of UTF-16 units read as parseInt(pair, 16) does: an optional sign,
// then the hexadecimal digits up to the first unit that is not one, modulo
// 256; no digit gives 0. A unit outside ASCII is never a digit or a sign.
uint8_t readPair(char16_t u0, char16_t u1) {
    const char16_t p[2] = {u0, u1};
    size_t i = 0;
    bool neg = false;
    if (p[0] == u'+' || p[0] == u'-') {
        neg = p[0] == u'-';
        ++i;
    }
    int v = 0;
    for (; i < 2; ++i) {
        int d = hexDigit(p[i]);
        if (d < 0) break;
        v = v * 16 + d;
    }
    if (neg) v = -v;
    return static_cast<uint8_t>(v & 0xFF);
}

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<int, 256> makeDecode() {
    std::array<int, 256> t{};
    for (auto& x : t) x = -1;
    for (int k = 0; k < 64; ++k) t[static_cast<unsigned char>(kAlphabet[k])] = k;
    return t;
}

constexpr std::array<int, 256> kDecode = makeDecode();

}  // namespace

std::shared_ptr<rt::ByteArray> Hex::toArray(std::string_view hex) {
    // The text's characters are UTF-16 units, as the script language
    // counted them: the odd-count rule and the pairing work on units, so a
    // character outside ASCII is one unit (two for a surrogate pair), never
    // its two to four UTF-8 bytes.
    const std::u16string units = rt::toUtf16(hex);
    std::u16string clean;
    clean.reserve(units.size() + 1);
    for (char16_t c : units)
        if (c != u':' && !isWhiteSpaceUnit(c)) clean.push_back(c);
    if (clean.size() % 2) clean.insert(clean.begin(), u'0');
    auto out = std::make_shared<rt::ByteArray>();
    auto& v = out->mutableBytes();
    v.reserve(clean.size() / 2);
    for (size_t i = 0; i < clean.size(); i += 2) v.push_back(readPair(clean[i], clean[i + 1]));
    return out;
}

std::string Hex::fromArray(const rt::ByteArray& array, bool colons) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string s;
    const auto& v = array.bytes();
    s.reserve(v.size() * 3);
    for (size_t i = 0; i < v.size(); ++i) {
        s.push_back(digits[v[i] >> 4]);
        s.push_back(digits[v[i] & 15]);
        if (colons && i + 1 < v.size()) s.push_back(':');
    }
    return s;
}

std::string Hex::toString(std::string_view hex) { return toArray(hex)->toRawString(); }

std::string Hex::fromString(std::string_view str, bool colons) {
    return fromArray(rt::ByteArray::fromString(str), colons);
}

std::string Base64::encodeByteArray(const rt::ByteArray& data) {
    const auto& v = data.bytes();
    std::string out;
    out.reserve((v.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= v.size(); i += 3) {
        uint32_t n = (static_cast<uint32_t>(v[i]) << 16) | (static_cast<uint32_t>(v[i + 1]) << 8) | v[i + 2];
        out.push_back(kAlphabet[(n >> 18) & 63]);
        out.push_back(kAlphabet[(n >> 12) & 63]);
        out.push_back(kAlphabet[(n >> 6) & 63]);
        out.push_back(kAlphabet[n & 63]);
    }
    size_t rest = v.size() - i;
    if (rest == 1) {
        uint32_t n = static_cast<uint32_t>(v[i]) << 16;
        out.push_back(kAlphabet[(n >> 18) & 63]);
        out.push_back(kAlphabet[(n >> 12) & 63]);
        out += "==";
    } else if (rest == 2) {
        uint32_t n = (static_cast<uint32_t>(v[i]) << 16) | (static_cast<uint32_t>(v[i + 1]) << 8);
        out.push_back(kAlphabet[(n >> 18) & 63]);
        out.push_back(kAlphabet[(n >> 12) & 63]);
        out.push_back(kAlphabet[(n >> 6) & 63]);
        out.push_back('=');
    }
    return out;
}

std::shared_ptr<rt::ByteArray> Base64::decodeToByteArray(std::string_view str) {
    // The walk is over the UTF-8 bytes but counts against the number of
    // UTF-16 units, as the text's length was counted.
    const size_t N = rt::utf16Length(str);
    const std::string_view b = str;
    size_t i = 0;
    auto out = std::make_shared<rt::ByteArray>();
    auto& o = out->mutableBytes();
    auto byteAt = [&](size_t k) -> int { return k < b.size() ? static_cast<unsigned char>(b[k]) : -1; };
    auto valueOf = [&](int byte) -> int { return byte < 0 ? -1 : kDecode[static_cast<size_t>(byte)]; };
    // Returns the next value; sets ended when an "=" ends the decoding.
    auto read = [&](bool padEnds, bool& ended) -> int {
        int c;
        do {
            int byte = byteAt(i);
            ++i;
            if (padEnds && byte == 61) {
                ended = true;
                return -1;
            }
            c = valueOf(byte);
        } while (c == -1 && i < N);
        return c;
    };
    while (i < N) {
        bool ended = false;
        int c1 = read(false, ended);
        if (c1 == -1) break;
        int c2 = read(false, ended);
        if (c2 == -1) break;
        o.push_back(static_cast<uint8_t>((c1 << 2) | (c2 >> 4)));
        int c3 = read(true, ended);
        if (ended || c3 == -1) break;
        o.push_back(static_cast<uint8_t>(((c2 & 15) << 4) | (c3 >> 2)));
        int c4 = read(true, ended);
        if (ended || c4 == -1) break;
        o.push_back(static_cast<uint8_t>(((c3 & 3) << 6) | c4));
    }
    out->setPosition(0);
    return out;
}

std::string Base64::encode(std::string_view data) { return encodeByteArray(rt::ByteArray::fromString(data)); }

std::string Base64::decode(std::string_view data) { return decodeToByteArray(data)->toRawString(); }

}  // namespace tw::vessik
