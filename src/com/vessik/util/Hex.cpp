#include "com/vessik/util/Hex.h"

#include <array>

#include "rt/core/Number.h"
#include "rt/core/Str.h"
#include "rt/io/ByteArray.h"

namespace tw::vessik {

namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// White space as the regular expression \s knows it, in UTF-8: ASCII space,
// tab, line breaks, vertical tab and form feed, and the Unicode spaces.
size_t whiteSpaceAt(std::string_view s, size_t i) {
    size_t adv = 1;
    char32_t c = rt::utf8Decode(s, i, adv);
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f') return adv;
    if (c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
        c == 0x205F || c == 0x3000 || c == 0xFEFF)
        return adv;
    return 0;
}

uint8_t readPair(std::string_view p) {
    size_t i = 0;
    bool neg = false;
    if (i < p.size() && (p[i] == '+' || p[i] == '-')) {
        neg = p[i] == '-';
        ++i;
    }
    int v = 0;
    for (; i < p.size(); ++i) {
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
    std::string clean;
    clean.reserve(hex.size());
    for (size_t i = 0; i < hex.size();) {
        if (hex[i] == ':') {
            ++i;
            continue;
        }
        size_t ws = whiteSpaceAt(hex, i);
        if (ws) {
            i += ws;
            continue;
        }
        clean.push_back(hex[i]);
        ++i;
    }
    if (clean.size() % 2) clean.insert(clean.begin(), '0');
    auto out = std::make_shared<rt::ByteArray>();
    auto& v = out->mutableBytes();
    v.reserve(clean.size() / 2);
    for (size_t i = 0; i < clean.size(); i += 2) v.push_back(readPair(std::string_view(clean).substr(i, 2)));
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
