/*
 * Turns doubles into text and text into doubles with the script language's results. Plain decimal
 * text starts from the shortest digits that read back to the same double; where the caller fixes
 * the number of digits, the exact binary value is printed in full and rounded here by hand; other
 * radixes produce their digits arithmetically. Parsing trims the text, measures how much of it is
 * a number and converts only that part. No state is kept between calls, so they can come in any
 * order.
 */
#include "rt/core/Number.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <vector>

#include "rt/core/Str.h"

namespace rt {

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();

// Shortest digits and decimal exponent n such that value = 0.d1d2..dk * 10^n.
void shortestDigits(double d, std::string& digits, int& n) {
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::scientific);
    std::string s(buf, res.ptr);
    // s looks like "d.ddde+XX" or "de+XX"
    auto e = s.find('e');
    std::string mant = s.substr(0, e);
    int exp10 = std::atoi(s.c_str() + e + 1);
    digits.clear();
    for (char c : mant)
        if (c != '.') digits += c;
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    // The scientific form has one digit before the point, the 0.d1d2 form none, hence the +1: 1500
    // prints as "1.5e+03" and gives digits "15" with n = 4.
    n = exp10 + 1;
}

}  // namespace

std::string numberToString(double d) {
    if (std::isnan(d)) return "NaN";
    // Catches -0 as well, since it compares equal to 0, so no sign is written for it.
    if (d == 0) return "0";
    if (std::isinf(d)) return d < 0 ? "-Infinity" : "Infinity";
    std::string sign;
    if (d < 0) {
        sign = "-";
        d = -d;
    }
    std::string s;
    int n;
    shortestDigits(d, s, n);
    int k = static_cast<int>(s.size());
    std::string out;
    // k digits with the point after the nth: 1500 has k = 2, n = 4 and gets two zeros appended.
    // With the point inside the digits, 12.5 ("125", n = 2) is split after two. With n from -5 to
    // 0, zeros go in front: 0.00015 ("15", n = -3) becomes "0." + "000" + "15".
    if (k <= n && n <= 21) {
        out = s + std::string(n - k, '0');
    } else if (0 < n && n <= 21) {
        out = s.substr(0, n) + "." + s.substr(n);
    } else if (-6 < n && n <= 0) {
        out = "0." + std::string(-n, '0') + s;
    } else {
        // One digit stands before the point here, so the exponent is n - 1: 1e21 has n = 22 and
        // gives "1e+21", 1e-7 has n = -6 and gives "1e-7".
        int e = n - 1;
        std::string es = (e >= 0 ? "+" : "-") + std::to_string(e >= 0 ? e : -e);
        if (k == 1)
            out = s + "e" + es;
        else
            out = s.substr(0, 1) + "." + s.substr(1) + "e" + es;
    }
    return sign + out;
}

std::string numberToString(double d, int radix) {
    // A radix out of range is not an error; it gives the decimal text.
    if (radix == 10 || radix < 2 || radix > 36) return numberToString(d);
    if (std::isnan(d)) return "NaN";
    if (std::isinf(d)) return d < 0 ? "-Infinity" : "Infinity";
    if (d == 0) return "0";
    static const char* kDigits = "0123456789abcdefghijklmnopqrstuvwxyz";
    bool neg = d < 0;
    if (neg) d = -d;
    double integer = std::floor(d);
    double fraction = d - integer;

    // Fraction digits only as far as the double's own precision: delta is
    // half the gap to the next double, scaled along with the fraction, so the
    // text stops once it names this double and no other (and reads back to
    // it). The last digit is rounded to nearest, ties to even.
    std::string frac;
    double delta = 0.5 * (std::nextafter(d, std::numeric_limits<double>::infinity()) - d);
    // For the smallest doubles half the gap rounds to 0. With delta at 0 the loop below would go
    // on after the fraction reached 0, because 0 >= 0 holds.
    delta = std::max(std::nextafter(0.0, 1.0), delta);
    if (fraction >= delta) {
        do {
            fraction *= radix;
            delta *= radix;
            int digit = static_cast<int>(fraction);
            frac += kDigits[digit];
            fraction -= digit;
            // Rounding up is allowed only when the raised text still lies within delta of the
            // value; otherwise more digits are needed to name this double.
            if ((fraction > 0.5 || (fraction == 0.5 && (digit & 1))) && fraction + delta > 1) {
                // Round up, carrying through trailing top digits (into the
                // integer part when every digit carries).
                while (true) {
                    if (frac.empty()) {
                        integer += 1;
                        break;
                    }
                    char c = frac.back();
                    int last = c > '9' ? c - 'a' + 10 : c - '0';
                    // A digit that is already the highest of the radix is dropped and the carry
                    // moves left: in radix 3, "12" raised by one becomes "2", not "20", so no
                    // trailing zero is left behind.
                    if (last + 1 < radix) {
                        frac.back() = kDigits[last + 1];
                        break;
                    }
                    frac.pop_back();
                }
                break;
            }
        } while (fraction >= delta);
    }

    // Integer digits: beyond 2^53 the low digits are not represented and
    // are written as zeros.
    std::string intPart;
    while (integer / radix >= 9007199254740992.0) {
        integer /= radix;
        intPart += '0';
    }
    // Digits come out lowest first, after any zeros pushed above, and the reverse puts both in
    // place. The body runs at least once, so a value below 1 still gets its "0" before the point.
    do {
        double remainder = std::fmod(integer, radix);
        intPart += kDigits[static_cast<int>(remainder)];
        integer = (integer - remainder) / radix;
    } while (integer > 0);
    std::reverse(intPart.begin(), intPart.end());

    std::string out = neg ? "-" + intPart : intPart;
    if (!frac.empty()) out += "." + frac;
    return out;
}

namespace {

// Exact decimal expansion of |d| with `digits` fractional digits, rounded
// half up on the exact binary value.
std::string fixedHalfUp(double x, int digits) {
    // glibc prints the exact binary value when asked for enough digits; a
    // double's fraction has at most 1074 significant decimal places.
    std::vector<char> buf(1500);
    int len = std::snprintf(buf.data(), buf.size(), "%.1100f", x);
    std::string s(buf.data(), len);
    auto dot = s.find('.');
    std::string ip = s.substr(0, dot);
    std::string fp = s.substr(dot + 1);
    std::string kept = ip + fp.substr(0, digits);
    // One digit decides, because the expansion is exact and not itself rounded: 1.25 to one place
    // keeps "12", sees '5' and becomes "13", then "1.3". 1.005 to two places gives "1.00", as the
    // double lies just below the tie.
    bool up = fp[digits] >= '5';
    if (up) {
        int i = static_cast<int>(kept.size()) - 1;
        while (i >= 0) {
            if (kept[i] == '9') {
                kept[i] = '0';
                --i;
            } else {
                ++kept[i];
                break;
            }
        }
        // Every digit was a 9, so the number grows by one place: 9.99 to one digit goes from "99"
        // to "00" to "100". The integer length is therefore taken from the size after this step,
        // giving "10.0".
        if (i < 0) kept.insert(kept.begin(), '1');
    }
    int intLen = static_cast<int>(kept.size()) - digits;
    std::string out = kept.substr(0, intLen);
    if (digits > 0) out += "." + kept.substr(intLen);
    return out;
}

}  // namespace

std::string toFixed(double d, int digits) {
    if (digits < 0) digits = 0;
    if (digits > 100) digits = 100;
    if (std::isnan(d)) return "NaN";
    // This limit also keeps the integer part to at most 21 digits, so the full expansion fits the
    // buffer in `fixedHalfUp`.
    if (std::fabs(d) >= 1e21 || std::isinf(d)) return numberToString(d);
    bool neg = d < 0;
    std::string s = fixedHalfUp(std::fabs(d), digits);
    if (neg) {
        // -0.0001.toFixed(2) is "-0.00": the sign stays when x < 0.
        return "-" + s;
    }
    return s;
}

std::string toPrecision(double d, int p) {
    if (std::isnan(d)) return "NaN";
    if (std::isinf(d)) return d < 0 ? "-Infinity" : "Infinity";
    if (p < 1) p = 1;
    if (p > 100) p = 100;
    std::string sign;
    if (d < 0) {
        sign = "-";
        d = -d;
    }
    if (d == 0) {
        std::string out = "0";
        if (p > 1) out += "." + std::string(p - 1, '0');
        return sign + out;
    }
    // Exact digits, rounded half up to p significant digits.
    std::vector<char> buf(1500);
    // A double has at most 767 significant decimal digits, so 1100 places show it exactly and
    // leave a digit at index p for the largest p.
    int len = std::snprintf(buf.data(), buf.size(), "%.1100e", d);
    std::string s(buf.data(), len);
    auto epos = s.find('e');
    int e = std::atoi(s.c_str() + epos + 1);
    std::string dig;
    for (size_t i = 0; i < epos; ++i)
        if (s[i] != '.') dig += s[i];
    std::string kept = dig.substr(0, p);
    if (dig[p] >= '5') {
        int i = p - 1;
        while (i >= 0) {
            if (kept[i] == '9') {
                kept[i] = '0';
                --i;
            } else {
                ++kept[i];
                break;
            }
        }
        // All nines: 99.97 with p = 3 goes from "999" to "000" to "1000". Dropping the last zero
        // keeps p digits, and the exponent rises from 1 to 2, so the result is "100". The layout
        // below must use this raised exponent.
        if (i < 0) {
            kept.insert(kept.begin(), '1');
            kept.pop_back();
            ++e;
        }
    }
    // e is the exponent of the first digit. With p = 2, 123456 (e = 5) gives "1.2e+5", while
    // 0.0123 (e = -2) takes the last branch, with one zero after the point: "0.012".
    if (e < -6 || e >= p) {
        std::string out = kept.substr(0, 1);
        if (p > 1) out += "." + kept.substr(1);
        out += std::string("e") + (e >= 0 ? "+" : "-") + std::to_string(e >= 0 ? e : -e);
        return sign + out;
    }
    if (e == p - 1) return sign + kept;
    if (e >= 0) return sign + kept.substr(0, e + 1) + "." + kept.substr(e + 1);
    return sign + "0." + std::string(-(e + 1), '0') + kept;
}

// `trimJs` strips exactly this set, so a change here alters what all three parsers accept around a
// number. U+200B, just past the range below, does not count as a space.
bool isWhiteSpaceOrLineTerminator(char32_t c) {
    switch (c) {
        case 0x09: case 0x0A: case 0x0B: case 0x0C: case 0x0D: case 0x20:
        case 0xA0: case 0x1680: case 0x2028: case 0x2029: case 0x202F:
        case 0x205F: case 0x3000: case 0xFEFF:
            return true;
        default:
            return c >= 0x2000 && c <= 0x200A;
    }
}

namespace {

std::string_view trimJs(std::string_view s) {
    size_t b = 0;
    while (b < s.size()) {
        size_t adv = 0;
        char32_t c = utf8Decode(s, b, adv);
        if (!isWhiteSpaceOrLineTerminator(c)) break;
        b += adv;
    }
    size_t e = s.size();
    // Text made only of white space has b at its end already, so this loop is skipped and the view
    // is empty. The step back passes over UTF-8 continuation bytes (10xxxxxx) but stops at b, so
    // it can't enter what was trimmed in front.
    while (e > b) {
        // step back to the start of the last code point
        size_t st = e - 1;
        while (st > b && (static_cast<unsigned char>(s[st]) & 0xC0) == 0x80) --st;
        size_t adv = 0;
        char32_t c = utf8Decode(s, st, adv);
        if (!isWhiteSpaceOrLineTerminator(c)) break;
        e = st;
    }
    return s.substr(b, e - b);
}

// 99 is above every radix, so a character that is no digit fails the callers' comparisons without
// a test of its own.
int digitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'z') return c - 'a' + 10;
    if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
    return 99;
}

// Length of the longest StrDecimalLiteral prefix (without sign), 0 if none.
size_t decimalPrefix(std::string_view s) {
    size_t i = 0;
    bool digits = false;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
        ++i;
        digits = true;
    }
    if (i < s.size() && s[i] == '.') {
        size_t j = i + 1;
        bool fd = false;
        while (j < s.size() && s[j] >= '0' && s[j] <= '9') {
            ++j;
            fd = true;
        }
        // Digits on either side of the point are enough: "5." and ".5" both count whole, a lone
        // "." does not.
        if (digits || fd) {
            i = j;
            digits = true;
        }
    }
    if (!digits) return 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
        size_t k = j;
        while (k < s.size() && s[k] >= '0' && s[k] <= '9') ++k;
        // An exponent without digits is left out: "2e+" yields length 1, which `parseFloat` reads
        // as 2 and `stringToNumber` refuses because text remains.
        if (k > j) i = k;
    }
    return i;
}

// Expects unsigned text already checked to be decimal. `from_chars` would also take words such as
// "inf" and "nan", which the script language does not read as numbers.
double parseDecimal(std::string_view s) {
    std::string tmp(s);
    double v = 0;
    auto res = std::from_chars(tmp.data(), tmp.data() + tmp.size(), v);
    // 1e400 ends up as infinity and 1e-400 as 0.
    if (res.ec == std::errc::result_out_of_range) {
        // from_chars leaves v untouched on overflow/underflow; decide by the
        // exponent's sign which way it went.
        return std::strtod(tmp.c_str(), nullptr);
    }
    return v;
}

}  // namespace

double stringToNumber(std::string_view in) {
    std::string_view s = trimJs(in);
    if (s.empty()) return 0;
    // Tested before the sign is taken off, so "-0x10" is NaN. A bare "0x" is too short for this
    // branch and becomes NaN below, since its decimal prefix covers only the "0".
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        double v = 0;
        for (size_t i = 2; i < s.size(); ++i) {
            int dv = digitValue(s[i]);
            if (dv >= 16) return kNaN;
            v = v * 16 + dv;
        }
        return v;
    }
    double sign = 1;
    std::string_view body = s;
    if (body[0] == '+' || body[0] == '-') {
        if (body[0] == '-') sign = -1;
        body.remove_prefix(1);
    }
    if (body == "Infinity") return sign * std::numeric_limits<double>::infinity();
    size_t n = decimalPrefix(body);
    // The whole text must be the literal: "12px" is NaN here but 12 for `parseFloat`. A lone sign
    // leaves an empty body and n = 0.
    if (n == 0 || n != body.size()) return kNaN;
    // Multiplying by the sign, rather than subtracting from 0, keeps "-0" as -0.
    return sign * parseDecimal(body);
}

double parseInt(std::string_view in, int radix) {
    std::string_view s = trimJs(in);
    double sign = 1;
    if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
        if (s[0] == '-') sign = -1;
        s.remove_prefix(1);
    }
    bool stripPrefix = true;
    if (radix != 0) {
        if (radix < 2 || radix > 36) return kNaN;
        if (radix != 16) stripPrefix = false;
    } else {
        radix = 10;
    }
    // The sign is already gone, so "-0x1F" gives -31. With an explicit radix 10 the prefix stays,
    // and "0x1F" stops at the x and gives 0.
    if (stripPrefix && s.size() >= 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        s.remove_prefix(2);
        radix = 16;
    }
    size_t end = 0;
    while (end < s.size() && digitValue(s[end]) < radix) ++end;
    // No digit at all, also after a stripped "0x", gives NaN; trailing text after at least one
    // digit is simply ignored.
    if (end == 0) return kNaN;
    std::string_view z = s.substr(0, end);
    if (radix == 10) {
        // Decimal digits are parsed exactly (correctly rounded), however
        // many significant digits there are, as the app runtime does.
        return sign * parseDecimal(z);
    }
    double v = 0;
    for (char c : z) v = v * radix + digitValue(c);
    return sign * v;
}

double parseFloat(std::string_view in) {
    std::string_view s = trimJs(in);
    double sign = 1;
    std::string_view body = s;
    if (!body.empty() && (body[0] == '+' || body[0] == '-')) {
        if (body[0] == '-') sign = -1;
        body.remove_prefix(1);
    }
    // Only the start has to match, so "Infinity1" is still infinite. There is no hex form here:
    // "0x10" reads as 0.
    if (body.substr(0, 8) == "Infinity") return sign * std::numeric_limits<double>::infinity();
    size_t n = decimalPrefix(body);
    if (n == 0) return kNaN;
    return sign * parseDecimal(body.substr(0, n));
}

}  // namespace rt
