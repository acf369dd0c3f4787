// Multiplication, shifts, division with remainder and radix conversion.
#include <algorithm>
#include <cmath>

#include "com/vessik/math/BigInteger.h"
#include "rt/core/Number.h"

namespace tw::vessik {

int64_t BigInteger::am(int32_t i, int64_t x, BigInteger& w, int32_t j, int64_t c, int32_t n) const {
    if (n <= 0) return c;
    w.reserveDigits(j + n);
    int64_t* wp = w.a.data() + j;
    if (i >= 0 && static_cast<size_t>(i) + static_cast<size_t>(n) <= a.size()) {
        const int64_t* ap = a.data() + i;
        for (int32_t k = 0; k < n; ++k) {
            int64_t v = ap[k] * x + wp[k] + c;
            wp[k] = v & DM;
            c = v >> DB;
        }
    } else {
        for (int32_t k = 0; k < n; ++k) {
            int64_t v = at(i + k) * x + wp[k] + c;
            wp[k] = v & DM;
            c = v >> DB;
        }
    }
    return c;
}

void BigInteger::dMultiply(int64_t n) {
    int64_t c = am(0, n - 1, *this, 0, 0, t);
    put(t, c);
    ++t;
    clamp();
}

void BigInteger::dAddOffset(int64_t n, int32_t w) {
    while (t <= w) put(t++, 0);
    a[static_cast<size_t>(w)] += n;
    while (a[static_cast<size_t>(w)] >= DV) {
        a[static_cast<size_t>(w)] -= DV;
        if (++w >= t) put(t++, 0);
        ++a[static_cast<size_t>(w)];
    }
}

void BigInteger::multiplyTo(const BigInteger& o, BigInteger& r) const {
    const BigInteger x = abs(), y = o.abs();
    const int32_t os = o.s, ms = s;
    int32_t i = x.t;
    r.t = i + y.t;
    r.reserveDigits(r.t);
    while (--i >= 0) r.a[static_cast<size_t>(i)] = 0;
    for (i = 0; i < y.t; ++i) r.put(i + x.t, x.am(0, y.at(i), r, i, 0, x.t));
    r.s = 0;
    r.clamp();
    if (ms != os) ZERO().subTo(r, r);
}

void BigInteger::squareTo(BigInteger& r) const {
    const BigInteger x = abs();
    int32_t i = r.t = 2 * x.t;
    r.reserveDigits(r.t + 1);
    while (--i >= 0) r.a[static_cast<size_t>(i)] = 0;
    for (i = 0; i < x.t - 1; ++i) {
        int64_t c = x.am(i, x.at(i), r, 2 * i, 0, 1);
        size_t top = static_cast<size_t>(i + x.t);
        r.a[top] += x.am(i + 1, 2 * x.at(i), r, 2 * i + 1, c, x.t - i - 1);
        if (r.a[top] >= DV) {
            r.a[top] -= DV;
            r.put(i + x.t + 1, 1);
        }
    }
    if (r.t > 0) r.a[static_cast<size_t>(r.t - 1)] += x.am(i, x.at(i), r, 2 * i, 0, 1);
    r.s = 0;
    r.clamp();
}

void BigInteger::multiplyLowerTo(const BigInteger& o, int32_t n, BigInteger& r) const {
    int32_t i = std::min(t + o.t, n);
    r.s = 0;
    r.t = i;
    r.reserveDigits(i);
    while (i > 0) r.a[static_cast<size_t>(--i)] = 0;
    int32_t j;
    for (j = r.t - t; i < j; ++i) r.put(i + t, am(0, o.at(i), r, i, 0, t));
    for (j = std::min(o.t, n); i < j; ++i) am(0, o.at(i), r, i, 0, n - i);
    r.clamp();
}

void BigInteger::multiplyUpperTo(const BigInteger& o, int32_t n, BigInteger& r) const {
    --n;
    int32_t i = r.t = t + o.t - n;
    r.s = 0;
    r.reserveDigits(i);
    while (--i >= 0) r.a[static_cast<size_t>(i)] = 0;
    for (i = std::max(n - t, 0); i < o.t; ++i) r.put(t + i - n, am(n - i, o.at(i), r, 0, 0, t + i - n));
    r.clamp();
    r.drShiftTo(1, r);
}

void BigInteger::dlShiftTo(int32_t n, BigInteger& r) const {
    const int32_t mt = t, ms = s;
    r.reserveDigits(mt + n);
    for (int32_t i = mt - 1; i >= 0; --i) r.a[static_cast<size_t>(i + n)] = a[static_cast<size_t>(i)];
    for (int32_t i = n - 1; i >= 0; --i) r.a[static_cast<size_t>(i)] = 0;
    r.t = mt + n;
    r.s = ms;
}

void BigInteger::drShiftTo(int32_t n, BigInteger& r) const {
    const int32_t mt = t, ms = s;
    r.reserveDigits(mt - n);
    for (int32_t i = n; i < mt; ++i) r.a[static_cast<size_t>(i - n)] = a[static_cast<size_t>(i)];
    r.t = std::max(mt - n, 0);
    r.s = ms;
}

void BigInteger::lShiftTo(int32_t n, BigInteger& r) const {
    const int32_t bs = n % DB, cbs = DB - bs, ds = n / DB, mt = t, ms = s;
    // Zero stays zero at any count: the steps below would first make room
    // for ds + 1 digits only to clamp them all away again. The digits that r
    // already has among those are zeroed as the steps would zero them.
    if (ms == 0 && std::all_of(a.begin(), a.begin() + std::clamp<int64_t>(mt, 0, static_cast<int64_t>(a.size())),
                               [](int64_t d) { return d == 0; })) {
        std::fill(r.a.begin(), r.a.begin() + std::clamp<int64_t>(int64_t{ds} + 1, 0, static_cast<int64_t>(r.a.size())), 0);
        r.t = 0;
        r.s = 0;
        return;
    }
    const int64_t bm = (int64_t{1} << cbs) - 1;
    int64_t c = (static_cast<int64_t>(ms) << bs) & DM;
    r.reserveDigits(mt + ds + 1);
    for (int32_t i = mt - 1; i >= 0; --i) {
        int64_t ai = a[static_cast<size_t>(i)];
        r.a[static_cast<size_t>(i + ds + 1)] = (ai >> cbs) | c;
        c = (ai & bm) << bs;
    }
    for (int32_t i = ds - 1; i >= 0; --i) r.a[static_cast<size_t>(i)] = 0;
    r.a[static_cast<size_t>(ds)] = c;
    r.t = mt + ds + 1;
    r.s = ms;
    r.clamp();
}

void BigInteger::rShiftTo(int32_t n, BigInteger& r) const {
    const int32_t mt = t, ms = s;
    r.s = ms;
    const int32_t ds = n / DB;
    if (ds >= mt) {
        r.t = 0;
        return;
    }
    const int32_t bs = n % DB, cbs = DB - bs;
    const int64_t bm = (int64_t{1} << bs) - 1;
    r.reserveDigits(mt - ds);
    r.a[0] = a[static_cast<size_t>(ds)] >> bs;
    for (int32_t i = ds + 1; i < mt; ++i) {
        int64_t ai = a[static_cast<size_t>(i)];
        r.a[static_cast<size_t>(i - ds - 1)] |= (ai & bm) << cbs;
        r.a[static_cast<size_t>(i - ds)] = ai >> bs;
    }
    if (bs > 0) r.a[static_cast<size_t>(mt - ds - 1)] |= (static_cast<int64_t>(ms) & bm) << cbs;
    r.t = mt - ds;
    r.clamp();
}

void BigInteger::divRemTo(const BigInteger& m, BigInteger* q, BigInteger* r) const {
    // Operands are taken in normal form: a digit shift of zero leaves zero
    // digits on top, and such a dividend must not reach the digit loop.
    BigInteger pm = m.abs();
    pm.clamp();
    if (pm.t <= 0) return;
    BigInteger pt = abs();
    pt.clamp();
    if (pt.t < pm.t) {
        if (q) q->fromInt(0);
        if (r) {
            copyTo(*r);
            r->clamp();
        }
        return;
    }
    BigInteger own;
    if (!r) r = &own;
    BigInteger y;
    const int32_t ts = s, ms = m.s;
    const int32_t nsh = DB - nbits(static_cast<int32_t>(pm.at(pm.t - 1)));
    if (nsh > 0) {
        pm.lShiftTo(nsh, y);
        pt.lShiftTo(nsh, *r);
    } else {
        pm.copyTo(y);
        pt.copyTo(*r);
    }
    const int32_t ys = y.t;
    const int64_t y0 = y.at(ys - 1);
    if (y0 == 0) return;
    const double yt = static_cast<double>(y0) * static_cast<double>(1 << F1) + (ys > 1 ? static_cast<double>(y.at(ys - 2) >> F2) : 0.0);
    const double d1 = FV / yt, d2 = static_cast<double>(1 << F1) / yt, e = static_cast<double>(1 << F2);
    int32_t i = r->t, j = i - ys;
    BigInteger scratch;
    BigInteger& u = q ? *q : scratch;
    y.dlShiftTo(j, u);
    if (r->compareTo(u) >= 0) {
        r->put(r->t++, 1);
        r->subTo(u, *r);
    }
    ONE().dlShiftTo(ys, u);
    u.subTo(y, y);
    while (y.t < ys) y.put(y.t++, 0);
    while (--j >= 0) {
        --i;
        int64_t qd = r->at(i) == y0 ? DM
                                    : static_cast<int64_t>(std::floor(static_cast<double>(r->at(i)) * d1 +
                                                                      (static_cast<double>(r->at(i - 1)) + e) * d2));
        r->put(i, r->at(i) + y.am(0, qd, *r, j, 0, ys));
        if (r->at(i) < qd) {
            y.dlShiftTo(j, u);
            r->subTo(u, *r);
            while (r->at(i) < --qd) r->subTo(u, *r);
        }
    }
    if (q) {
        r->drShiftTo(ys, *q);
        if (ts != ms) ZERO().subTo(*q, *q);
    }
    r->t = ys;
    r->clamp();
    if (nsh > 0) r->rShiftTo(nsh, *r);
    if (ts < 0) ZERO().subTo(*r, *r);
}

int32_t BigInteger::invDigit() const {
    if (t < 1) return 0;
    const int64_t x = at(0);
    if ((x & 1) == 0) return 0;
    int64_t y = x & 3;
    y = (y * (2 - (x & 0xF) * y)) & 0xF;
    y = (y * (2 - (x & 0xFF) * y)) & 0xFF;
    y = (y * (2 - (((x & 0xFFFF) * y) & 0xFFFF))) & 0xFFFF;
    y = (y * (2 - x * y % DV)) % DV;
    return static_cast<int32_t>(y > 0 ? DV - y : -y);
}

BigInteger BigInteger::mod(const BigInteger& v) const {
    BigInteger r;
    abs().divRemTo(v, nullptr, &r);
    if (s < 0 && r.compareTo(ZERO()) > 0) v.subTo(r, r);
    return r;
}

BigInteger BigInteger::add(const BigInteger& o) const {
    BigInteger r;
    addTo(o, r);
    return r;
}

BigInteger BigInteger::subtract(const BigInteger& o) const {
    BigInteger r;
    subTo(o, r);
    return r;
}

BigInteger BigInteger::multiply(const BigInteger& o) const {
    BigInteger r;
    multiplyTo(o, r);
    return r;
}

BigInteger BigInteger::divide(const BigInteger& o) const {
    BigInteger r;
    divRemTo(o, &r, nullptr);
    return r;
}

BigInteger BigInteger::remainder(const BigInteger& o) const {
    BigInteger r;
    divRemTo(o, nullptr, &r);
    return r;
}

std::array<BigInteger, 2> BigInteger::divideAndRemainder(const BigInteger& o) const {
    std::array<BigInteger, 2> qr;
    divRemTo(o, &qr[0], &qr[1]);
    return qr;
}

int32_t BigInteger::intAt(std::string_view str, size_t index) {
    if (index >= str.size()) return -1;
    char c = str[index];
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'z') return c - 'a' + 10;
    if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
    return -1;
}

int32_t BigInteger::chunkSize(double r) { return static_cast<int32_t>(std::floor(0.6931471805599453 * DB / std::log(r))); }

void BigInteger::fromRadix(std::string_view str, int32_t b) {
    fromInt(0);
    const int32_t cs = chunkSize(b);
    const double d = std::pow(static_cast<double>(b), cs);
    bool mi = false;
    int32_t j = 0;
    int64_t w = 0;
    for (size_t i = 0; i < str.size(); ++i) {
        int32_t x = intAt(str, i);
        if (x < 0) {
            if (str[i] == '-' && sigNum() == 0) mi = true;
            continue;
        }
        w = static_cast<int64_t>(b) * w + x;
        if (++j >= cs) {
            dMultiply(static_cast<int64_t>(d));
            dAddOffset(w, 0);
            j = 0;
            w = 0;
        }
    }
    if (j > 0) {
        dMultiply(static_cast<int64_t>(std::pow(static_cast<double>(b), j)));
        dAddOffset(w, 0);
    }
    if (mi) ZERO().subTo(*this, *this);
}

std::string BigInteger::toRadix(uint32_t b) const {
    if (b < 2 || b > 32 || sigNum() == 0) return "0";
    // Negative values: a minus sign and the digits of the magnitude.
    if (s < 0) return "-" + negate().toRadix(b);
    const int32_t cs = chunkSize(b);
    const double c = std::pow(static_cast<double>(b), cs);
    BigInteger d;
    d.fromInt(static_cast<int32_t>(c));
    BigInteger y, z;
    divRemTo(d, &y, &z);
    std::string r;
    while (y.sigNum() > 0) {
        r = rt::numberToString(c + z.intValue(), static_cast<int>(b)).substr(1) + r;
        y.divRemTo(d, &y, &z);
    }
    return rt::numberToString(z.intValue(), static_cast<int>(b)) + r;
}

}  // namespace tw::vessik
