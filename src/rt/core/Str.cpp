/*
 * Converts text between UTF-8 and UTF-16 and builds the script language's string functions on top
 * of that. The functions that index or cut in code units convert the whole string to UTF-16, work
 * there and turn any text result back into UTF-8, so each call costs time in proportion to the
 * text. Splitting at a separator, replacing, escaping and ASCII casing need no unit index and work
 * on the UTF-8 bytes directly. Nothing here keeps state between calls.
 */
#include "rt/core/Str.h"

#include <algorithm>

namespace rt {

// pos must lie inside s, because the first byte is read unchecked. The lead byte tells how many
// continuation bytes follow (n) and holds the top bits; each continuation byte adds six more. E2
// 82 AC goes 0x2, 0x82, 0x20AC.
char32_t utf8Decode(std::string_view s, size_t pos, size_t& adv) {
    auto b = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    unsigned char c = b(pos);
    if (c < 0x80) {
        adv = 1;
        return c;
    }
    int n = 0;
    char32_t cp = 0;
    if ((c & 0xE0) == 0xC0) {
        n = 1;
        cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        n = 2;
        cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        n = 3;
        cp = c & 0x07;
    } else {
        adv = 1;
        return 0xFFFD;
    }
    for (int i = 1; i <= n; ++i) {
        if (pos + i >= s.size() || (b(pos + i) & 0xC0) != 0x80) {
            // Only the lead byte is skipped, so a valid character right after a cut-off sequence
            // is still decoded.
            adv = 1;
            return 0xFFFD;
        }
        cp = (cp << 6) | (b(pos + i) & 0x3F);
    }
    adv = n + 1;
    return cp;
}

void utf8Append(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::u16string toUtf16(std::string_view s) {
    std::u16string out;
    // Enough room: a byte never yields more than one unit, and the pair made for a large code
    // point comes from four bytes.
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        size_t adv;
        char32_t cp = utf8Decode(s, i, adv);
        i += adv;
        if (cp >= 0x10000) {
            // Past 16 bits a surrogate pair is needed. U+1F600 leaves 0xF600, whose top ten bits
            // give D83D and whose low ten bits give DE00.
            cp -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}

std::string fromUtf16(std::u16string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        char32_t c = s[i];
        // The bound is tested before the next unit is read, so a high surrogate at the very end
        // drops to the branch below and becomes U+FFFD.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;
        }
        utf8Append(out, c);
    }
    return out;
}

// Counts without converting: continuation bytes add nothing, a lead byte of a four-byte character
// adds two, any other byte one. An "a", a two-byte letter and an emoji are 7 bytes and give 1 + 1
// + 2 = 4.
size_t utf16Length(std::string_view s) {
    size_t n = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if ((c & 0xC0) != 0x80) n += (c >= 0xF0) ? 2 : 1;
    }
    return n;
}

// Converts all of s on each call; a loop over a long text should call toUtf16 once and index that.
int charCodeAt(std::string_view s, size_t i) {
    std::u16string u = toUtf16(s);
    return i < u.size() ? u[i] : -1;
}

// Half of a surrogate pair cannot stand alone in UTF-8, so an index that hits one gives U+FFFD.
std::string charAt(std::string_view s, size_t i) {
    std::u16string u = toUtf16(s);
    return i < u.size() ? fromUtf16(u.substr(i, 1)) : std::string();
}

std::string fromCharCode(const std::vector<uint16_t>& units) {
    std::u16string u(units.begin(), units.end());
    return fromUtf16(u);
}

std::string fromCharCode(uint16_t unit) { return fromCharCode(std::vector<uint16_t>{unit}); }

namespace {
long long clampIndex(long long v, long long len) { return std::max(0LL, std::min(v, len)); }
}  // namespace

std::string substr(std::string_view s, long long start, long long length) {
    std::u16string u = toUtf16(s);
    long long len = static_cast<long long>(u.size());
    // For "hello", start -3 and length 2: start becomes 2, three units remain, and the result is
    // "ll".
    if (start < 0) start = std::max(0LL, len + start);
    start = std::min(start, len);
    long long l = (length == kToEnd) ? len - start : std::min(std::max(length, 0LL), len - start);
    return fromUtf16(u.substr(start, l));
}

std::string substring(std::string_view s, long long a, long long b) {
    std::u16string u = toUtf16(s);
    long long len = static_cast<long long>(u.size());
    a = clampIndex(a, len);
    // kToEnd is itself negative, so it must be recognised before clamping, which would turn it
    // into 0.
    b = (b == kToEnd) ? len : clampIndex(b, len);
    // Swapped after clamping, so the count below cannot be negative: "hello" with 3 and 1 gives
    // units 1 to 3, "el".
    if (a > b) std::swap(a, b);
    return fromUtf16(u.substr(a, b - a));
}

std::string slice(std::string_view s, long long a, long long b) {
    std::u16string u = toUtf16(s);
    long long len = static_cast<long long>(u.size());
    if (a < 0) a = std::max(0LL, len + a);
    a = std::min(a, len);
    // As in substring, kToEnd is tested before the sign. Otherwise -1 drops the last unit: "hello"
    // with -3 and -1 becomes 2 and 4, "ll".
    if (b == kToEnd) b = len;
    else if (b < 0) b = std::max(0LL, len + b);
    b = std::min(b, len);
    if (b <= a) return {};
    return fromUtf16(u.substr(a, b - a));
}

long long indexOf(std::string_view s, std::string_view needle, long long from) {
    std::u16string u = toUtf16(s), n = toUtf16(needle);
    if (from < 0) from = 0;
    // A start past the end is pulled back to the end, where an empty needle is still found: the
    // result is then the length, not -1.
    if (from > static_cast<long long>(u.size())) from = static_cast<long long>(u.size());
    auto p = u.find(n, static_cast<size_t>(from));
    return p == std::u16string::npos ? -1 : static_cast<long long>(p);
}

long long lastIndexOf(std::string_view s, std::string_view needle) {
    std::u16string u = toUtf16(s), n = toUtf16(needle);
    auto p = u.rfind(n);
    return p == std::u16string::npos ? -1 : static_cast<long long>(p);
}

std::vector<std::string> split(std::string_view s, std::string_view sep) {
    std::vector<std::string> out;
    if (sep.empty()) {
        std::u16string u = toUtf16(s);
        for (char16_t c : u) out.push_back(fromUtf16(std::u16string(1, c)));
        return out;
    }
    size_t start = 0;
    while (true) {
        // A separator at either end yields an empty part, and an empty s yields one empty part:
        // "a," split at "," gives "a" and "".
        size_t p = s.find(sep, start);
        if (p == std::string_view::npos) {
            out.emplace_back(s.substr(start));
            break;
        }
        out.emplace_back(s.substr(start, p - start));
        start = p + sep.size();
    }
    return out;
}

std::string join(const std::vector<std::string>& parts, std::string_view sep) {
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i) out += sep;
        out += parts[i];
    }
    return out;
}

// An empty from matches at 0, so to is put in front.
std::string replaceFirst(std::string_view s, std::string_view from, std::string_view to) {
    size_t p = s.find(from);
    if (p == std::string_view::npos) return std::string(s);
    std::string out(s.substr(0, p));
    out += to;
    out += s.substr(p + from.size());
    return out;
}

std::string replaceAll(std::string_view s, std::string_view from, std::string_view to) {
    // An empty pattern would match at start without moving it on, and the loop would never end.
    if (from.empty()) return std::string(s);
    std::string out;
    size_t start = 0;
    while (true) {
        size_t p = s.find(from, start);
        if (p == std::string_view::npos) break;
        out += s.substr(start, p - start);
        out += to;
        // Continues in s behind the match, so text brought in by to is not searched again: "a" to
        // "aa" ends.
        start = p + from.size();
    }
    out += s.substr(start);
    return out;
}

// Bytes of multi-byte characters lie above 0x7F and stay as they are.
std::string toLowerAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::string toUpperAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

int compareUtf16(std::string_view a, std::string_view b) {
    // UTF-8 byte order equals code point order; UTF-16 order differs only for
    // supplementary characters versus U+E000..U+FFFF, so compare as UTF-16.
    std::u16string ua = toUtf16(a), ub = toUtf16(b);
    // U+1F600 begins with unit D83D and so sorts before U+FF5E, though its UTF-8 bytes sort after.
    int c = ua.compare(ub);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// One pass over the input, so the & of an inserted entity is not escaped again.
std::string escapeMarkup(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (char c : s) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&apos;"; break;
            default: out += c;
        }
    }
    return out;
}

std::string clipForMessage(std::string_view s, size_t maxBytes) {
    if (s.size() <= maxBytes) return std::string(s);
    // s[cut] is the first byte left out, in range because s is longer than maxBytes. If it
    // continues a character, that character goes entirely: three bytes, "a" and a two-byte letter,
    // clipped to 2 keep only "a".
    size_t cut = maxBytes;
    // Back to the start of a character: a continuation byte is 10xxxxxx.
    while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80) --cut;
    return std::string(s.substr(0, cut)) + "... (" + std::to_string(s.size()) + " bytes)";
}

}  // namespace rt
