// Representation, conversions, comparison and addition.
#include "com/vessik/math/BigInteger.h"

#include <algorithm>

#include "com/vessik/util/Errors.h"
#include "com/vessik/util/Hex.h"
#include "com/vessik/util/Memory.h"
#include "rt/io/ByteArray.h"

namespace tw::vessik {

const std::array<int32_t, 97> BigInteger::lowprimes = {
    2,   3,   5,   7,   11,  13,  17,  19,  23,  29,  31,  37,  41,  43,  47,  53,  59,  61,  67,  71,
    73,  79,  83,  89,  97,  101, 103, 107, 109, 113, 127, 131, 137, 139, 149, 151, 157, 163, 167, 173,
    179, 181, 191, 193, 197, 199, 211, 223, 227, 229, 233, 239, 241, 251, 257, 263, 269, 271, 277, 281,
    283, 293, 307, 311, 313, 317, 331, 337, 347, 349, 353, 359, 367, 373, 379, 383, 389, 397, 401, 409,
    419, 421, 431, 433, 439, 443, 449, 457, 461, 463, 467, 479, 487, 491, 499, 503, 509};

const BigInteger& BigInteger::ZERO() {
    static const BigInteger zero = nbv(0);
    return zero;
}

const BigInteger& BigInteger::ONE() {
    static const BigInteger one = nbv(1);
    return one;
}

BigInteger::BigInteger(std::string_view hex, int32_t radix, bool asUnsigned) {
    if (radix != 0 && radix != 16) throwError("BigInteger construction with radix!=16 is not supported.");
    auto bytes = Hex::toArray(hex);
    fromArray(*bytes, static_cast<int32_t>(bytes->length()), asUnsigned);
    Memory::wipe(*bytes);
}

BigInteger::BigInteger(rt::ByteArray& bytes, int32_t radix, bool asUnsigned) {
    int64_t count = radix != 0 ? radix : static_cast<int64_t>(bytes.length()) - static_cast<int64_t>(bytes.position());
    fromArray(bytes, static_cast<int32_t>(std::max<int64_t>(0, count)), asUnsigned);
}

BigInteger BigInteger::nbv(int32_t value) {
    BigInteger r;
    r.fromInt(value);
    return r;
}

BigInteger BigInteger::parse(std::string_view text, int32_t radix) {
    BigInteger r;
    r.fromRadix(text, radix);
    return r;
}

void BigInteger::fromInt(int32_t x) {
    t = 1;
    s = x < 0 ? -1 : 0;
    // Beyond -DV .. DV two digits are needed (DV itself stays one digit,
    // which toRadix relies on).
    if (x > DV || x < -DV) {
        put(0, static_cast<int64_t>(x) & DM);
        put(1, (static_cast<int64_t>(x) >> DB) & DM);
        t = 2;
        clamp();
        return;
    }
    if (x > 0) put(0, x);
    else if (x < -1) put(0, static_cast<int64_t>(x) + DV);
    else t = 0;
}

void BigInteger::fromArray(rt::ByteArray& value, int32_t length, bool asUnsigned) {
    const int64_t p = value.position();
    const auto& bytes = value.bytes();
    auto byteAt = [&](int64_t i) -> int64_t { return i >= 0 && static_cast<size_t>(i) < bytes.size() ? bytes[static_cast<size_t>(i)] : 0; };
    t = 0;
    s = 0;
    int32_t sh = 0;
    a.assign(static_cast<size_t>(std::max(0, length)) * 8 / DB + 2, 0);
    for (int64_t i = p + length - 1; i >= p; --i) {
        int64_t x = byteAt(i);
        if (sh == 0) {
            put(t++, x);
        } else if (sh + 8 > DB) {
            a[static_cast<size_t>(t - 1)] |= (x & ((int64_t{1} << (DB - sh)) - 1)) << sh;
            put(t++, x >> (DB - sh));
        } else {
            a[static_cast<size_t>(t - 1)] |= x << sh;
        }
        sh += 8;
        if (sh >= DB) sh -= DB;
    }
    if (!asUnsigned && length >= 1 && (byteAt(p) & 0x80) != 0) {
        s = -1;
        if (sh > 0) a[static_cast<size_t>(t - 1)] |= ((int64_t{1} << (DB - sh)) - 1) << sh;
    }
    clamp();
    value.setPosition(static_cast<uint32_t>(std::min<int64_t>(p + length, static_cast<int64_t>(bytes.size()))));
}

void BigInteger::copyTo(BigInteger& r) const {
    if (&r == this) return;
    r.reserveDigits(t);
    for (int32_t i = t - 1; i >= 0; --i) r.a[static_cast<size_t>(i)] = a[static_cast<size_t>(i)];
    r.t = t;
    r.s = s;
}

void BigInteger::clamp() {
    const int64_t c = s & DM;
    while (t > 0 && at(t - 1) == c) --t;
}

namespace {

char digitChar(int64_t d) { return static_cast<char>(d < 10 ? '0' + d : 'a' + (d - 10)); }

// Walks the bits of the digits from the top in groups of k bits, without
// division: first the partial group of the t*DB mod k top bits (when there
// is one), then every whole group. f(value, p, partial) gets each group; p is
// the bit position the partial group starts at.
template <class F>
void eachBitGroup(const BigInteger& b, int32_t k, F&& f) {
    if (b.t <= 0) return;
    const int32_t DB = BigInteger::DB;
    const int64_t km = (int64_t{1} << k) - 1;
    int32_t i = b.t - 1;
    int32_t p = DB - static_cast<int32_t>((static_cast<int64_t>(b.t) * DB) % k);
    if (p < DB) f(b.at(i) >> p, p, true);
    while (i >= 0) {
        int64_t d;
        if (p < k) {
            d = (b.at(i) & ((int64_t{1} << p) - 1)) << (k - p);
            --i;
            p += DB - k;
            d |= b.at(i) >> p;
        } else {
            p -= k;
            d = (b.at(i) >> p) & km;
            if (p <= 0) {
                p += DB;
                --i;
            }
        }
        f(d, p, false);
    }
}

}  // namespace

std::string BigInteger::toString(double radix) const {
    if (s < 0) return "-" + negate().toString(radix);
    int32_t k;
    if (radix == 16) k = 4;
    else if (radix == 8) k = 3;
    else if (radix == 2) k = 1;
    else if (radix == 32) k = 5;
    else if (radix == 4) k = 2;
    else return toRadix(radix >= 2 && radix <= 32 ? static_cast<uint32_t>(radix) : 10);
    std::string r;
    bool started = false;
    eachBitGroup(*this, k, [&](int64_t d, int32_t, bool) {
        if (d > 0) started = true;
        if (started) r.push_back(digitChar(d));
    });
    return started ? r : "0";
}

uint32_t BigInteger::toArray(rt::ByteArray& array) const {
    uint32_t count = 0;
    eachBitGroup(*this, 8, [&](int64_t d, int32_t, bool) {
        if (d > 0 || count > 0) {
            array.writeByte(static_cast<int32_t>(d));
            ++count;
        }
    });
    return count;
}

std::vector<uint8_t> BigInteger::toByteArray() const {
    std::vector<int64_t> r(1, s);
    size_t k = 0;
    auto set = [&](size_t idx, int64_t v) {
        if (r.size() <= idx) r.resize(idx + 1, 0);
        r[idx] = v;
    };
    eachBitGroup(*this, 8, [&](int64_t d, int32_t p, bool partial) {
        if (partial) {
            if (d != ((s & DM) >> p)) set(k++, d | (static_cast<int64_t>(s) << (DB - p)));
            return;
        }
        if ((d & 0x80) != 0) d |= -256;
        if (k == 0 && (s & 0x80) != (d & 0x80)) ++k;
        if (k > 0 || d != s) set(k++, d);
    });
    std::vector<uint8_t> out(r.size());
    for (size_t x = 0; x < r.size(); ++x) out[x] = static_cast<uint8_t>(r[x] & 0xFF);
    return out;
}

double BigInteger::valueOf() const {
    if (s == -1) return -(negate().valueOf());
    double v = 0, f = 1;
    for (int32_t i = 0; i < t; ++i) {
        v += static_cast<double>(at(i)) * f;
        f *= DV;
    }
    return v;
}

int32_t BigInteger::intValue() const {
    if (s < 0) {
        if (t == 1) return static_cast<int32_t>(at(0) - DV);
        if (t == 0) return -1;
    } else if (t == 1) {
        return static_cast<int32_t>(at(0));
    } else if (t == 0) {
        return 0;
    }
    uint32_t u = (static_cast<uint32_t>(at(1) & 3) << DB) | static_cast<uint32_t>(at(0));
    return static_cast<int32_t>(u);
}

int32_t BigInteger::byteValue() const {
    if (t == 0) return s;
    return static_cast<int8_t>(static_cast<uint8_t>(at(0) & 0xFF));
}

int32_t BigInteger::shortValue() const {
    if (t == 0) return s;
    return static_cast<int16_t>(static_cast<uint16_t>(at(0) & 0xFFFF));
}

int32_t BigInteger::sigNum() const {
    if (s < 0) return -1;
    if (t <= 0 || (t == 1 && at(0) <= 0)) return 0;
    return 1;
}

bool BigInteger::isEven() const { return (t > 0 ? (at(0) & 1) : s) == 0; }

int32_t BigInteger::nbits(int32_t x) {
    uint32_t u = static_cast<uint32_t>(x);
    int32_t r = 1;
    uint32_t v;
    if ((v = u >> 16) != 0) {
        u = v;
        r += 16;
    }
    if ((v = u >> 8) != 0) {
        u = v;
        r += 8;
    }
    if ((v = u >> 4) != 0) {
        u = v;
        r += 4;
    }
    if ((v = u >> 2) != 0) {
        u = v;
        r += 2;
    }
    if ((u >> 1) != 0) r += 1;
    return r;
}

int32_t BigInteger::bitLength() const {
    if (t <= 0) return 0;
    return DB * (t - 1) + nbits(static_cast<int32_t>(at(t - 1) ^ (s & DM)));
}

int64_t BigInteger::compareTo(const BigInteger& v) const {
    int64_t r = static_cast<int64_t>(s) - v.s;
    if (r != 0) return r;
    r = static_cast<int64_t>(t) - v.t;
    if (r != 0) return s < 0 ? -r : r;
    for (int32_t i = t - 1; i >= 0; --i)
        if ((r = at(i) - v.at(i)) != 0) return r;
    return 0;
}

BigInteger BigInteger::abs() const { return s < 0 ? negate() : *this; }

BigInteger BigInteger::negate() const {
    BigInteger r;
    ZERO().subTo(*this, r);
    return r;
}

void BigInteger::dispose() {
    Memory::wipe(a);
    a.shrink_to_fit();
    t = 0;
    s = 0;
    Memory::gc();
}

namespace {

// r = x + sign·o, the sign words standing for the digits above each top.
void addSigned(const BigInteger& x, const BigInteger& o, int64_t sign, BigInteger& r) {
    const int32_t DB = BigInteger::DB, DM = BigInteger::DM;
    int32_t i = 0;
    int64_t c = 0;
    const int32_t m = std::min(o.t, x.t);
    const int32_t ot = o.t, os = o.s, mt = x.t, ms = x.s;
    r.reserveDigits(std::max(ot, mt) + 1);
    while (i < m) {
        c += x.at(i) + sign * o.at(i);
        r.a[static_cast<size_t>(i++)] = c & DM;
        c >>= DB;
    }
    if (ot < mt) {
        c += sign * os;
        while (i < mt) {
            c += x.at(i);
            r.a[static_cast<size_t>(i++)] = c & DM;
            c >>= DB;
        }
        c += ms;
    } else {
        c += ms;
        while (i < ot) {
            c += sign * o.at(i);
            r.a[static_cast<size_t>(i++)] = c & DM;
            c >>= DB;
        }
        c += sign * os;
    }
    r.s = c < 0 ? -1 : 0;
    if (c > 0) r.put(i++, c);
    else if (c < -1) r.put(i++, BigInteger::DV + c);
    r.t = i;
    r.clamp();
}

}  // namespace

void BigInteger::addTo(const BigInteger& o, BigInteger& r) const { addSigned(*this, o, 1, r); }

void BigInteger::subTo(const BigInteger& o, BigInteger& r) const { addSigned(*this, o, -1, r); }

}  // namespace tw::vessik
