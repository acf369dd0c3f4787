/*
 * Turns JSON text into Values and Values back into JSON text. Reading is one forward pass: the
 * size limit is checked first, then a Parser moves a single cursor shared by its helper methods,
 * which leave it just past what they took, while open containers wait on an explicit stack.
 * Writing recurses through the Value, appends to one string and tracks the containers it is
 * inside, to refuse cycles and excess depth. Reading fails with JSONError, writing with TypeError.
 * A fresh Parser or Writer serves each call, so no state passes between calls.
 */
#include "rt/io/Json.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>
#include <utility>
#include <vector>

#include "rt/core/Number.h"
#include "rt/core/Str.h"
#include "rt/io/Date.h"

namespace rt::json {

namespace {

// JSON text to Values, as the script language's JSON.parse reads it: strict JSON
// (no comments, no trailing commas, no byte-order mark, whitespace only
// space, tab, CR and LF), object keys in their first order with the last
// duplicate's value, numbers correctly rounded (one past the double range
// is ±Infinity, one below it ±0), text checked to be UTF-8 with \u escapes
// and their surrogate pairs joined. Built without recursion, counting
// depth, so deep input is refused before it costs anything.
class Parser {
public:
    // Only a view of the text is kept, so the text must outlive the parser. The cursor is never
    // reset, so one Parser reads one text.
    Parser(std::string_view text, size_t maxDepth) : s_(text), maxDepth_(maxDepth) {}

    Value parse() {
        // A container still open: what it holds so far, and for an object the key whose value is
        // being read.
        struct Frame {
            Value container;
            bool object;
            std::string key;
        };
        std::vector<Frame> stack;
        for (;;) {
            // A value: a scalar, or the start of a container.
            skipWhitespace();
            if (i_ >= s_.size()) fail("syntax error while parsing value - unexpected end of input");
            Value v;
            const char c = s_[i_];
            if (c == '{' || c == '[') {
                // The test comes before the container is opened, so empty ones count too: with a
                // limit of 2, "[[1]]" passes and the third bracket of "[[[" is refused.
                if (stack.size() >= maxDepth_) fail("nested deeper than " + std::to_string(maxDepth_) + " levels");
                const bool object = c == '{';
                ++i_;
                skipWhitespace();
                // An empty container has to be closed here, because the code below expects a key
                // or a value next. After a comma this test is not made, which is why "[1,]" is
                // refused.
                if (i_ < s_.size() && s_[i_] == (object ? '}' : ']')) {
                    ++i_;
                    v = object ? Value::object() : Value::array();
                } else {
                    stack.push_back({object ? Value::object() : Value::array(), object, {}});
                    // The key is read ahead of its value, so that the frame knows where to store
                    // the value once it is whole.
                    if (object) stack.back().key = parseKey();
                    continue;
                }
            } else if (c == '"') {
                v = Value(parseString());
            } else if (c == '-' || (c >= '0' && c <= '9')) {
                v = Value(parseNumber());
            } else if (c == 't' || c == 'f' || c == 'n') {
                v = parseLiteral();
            } else {
                fail("syntax error while parsing value - unexpected " + shown(c));
            }
            // The value is whole: into its container, then on to the next
            // member or out of every container it closes.
            for (;;) {
                // With no container open, v is the whole document, and only whitespace may follow
                // it.
                if (stack.empty()) {
                    skipWhitespace();
                    if (i_ < s_.size())
                        fail("syntax error while parsing value - unexpected " + shown(s_[i_]) +
                             "; expected end of input");
                    return v;
                }
                Frame& f = stack.back();
                if (f.object)
                    f.container.set(f.key, std::move(v));
                else
                    f.container.push(std::move(v));
                skipWhitespace();
                const char close = f.object ? '}' : ']';
                const char* what = f.object ? "object" : "array";
                if (i_ >= s_.size())
                    fail(std::string("syntax error while parsing ") + what + " - unexpected end of input");
                if (s_[i_] == ',') {
                    ++i_;
                    if (f.object) f.key = parseKey();
                    // Leaves only the inner loop; the outer one then reads the next element or the
                    // value of the key just taken.
                    break;
                }
                if (s_[i_] != close)
                    fail(std::string("syntax error while parsing ") + what + " - unexpected " + shown(s_[i_]) +
                         "; expected ',' or '" + close + "'");
                ++i_;
                // The closed container becomes the value itself and the loop stores it in its
                // parent. It is moved out before the pop, which destroys the frame f refers to.
                // For "[[1]]" this runs twice before the stack is empty.
                v = std::move(f.container);
                stack.pop_back();
            }
        }
    }

private:
    [[noreturn]] void fail(const std::string& what) const { fail(what, i_); }
    // Takes an explicit position for faults better reported where a token began than where reading
    // stopped. Positions are byte offsets from 0, not character counts.
    [[noreturn]] static void fail(const std::string& what, size_t at) {
        throw JSONError("JSON parse error: " + what + " (byte " + std::to_string(at) + ")");
    }
    // Printable ASCII is shown in quotes; a space, a control character or a byte past ASCII as its
    // hex value, such as "byte 0x0A", so the message stays readable.
    static std::string shown(char c) {
        const auto u = static_cast<unsigned char>(c);
        if (u > 0x20 && u < 0x7f) return std::string("'") + c + "'";
        char buf[16];
        std::snprintf(buf, sizeof buf, "byte 0x%02X", u);
        return buf;
    }

    void skipWhitespace() {
        while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\t' || s_[i_] == '\n' || s_[i_] == '\r')) ++i_;
    }

    // A member's key and its colon.
    std::string parseKey() {
        // Runs after "{" or ",", either of which may be followed by whitespace. The cursor ends
        // just past the colon, and parse() skips the whitespace before the value.
        skipWhitespace();
        if (i_ >= s_.size()) fail("syntax error while parsing object key - unexpected end of input");
        if (s_[i_] != '"')
            fail("syntax error while parsing object key - unexpected " + shown(s_[i_]) + "; expected string");
        std::string key = parseString();
        skipWhitespace();
        if (i_ >= s_.size()) fail("syntax error while parsing object separator - unexpected end of input");
        if (s_[i_] != ':')
            fail("syntax error while parsing object separator - unexpected " + shown(s_[i_]) + "; expected ':'");
        ++i_;
        return key;
    }

    Value parseLiteral() {
        for (const auto& [word, value] : {std::pair<std::string_view, Value>{"true", Value(true)},
                                          {"false", Value(false)}, {"null", Value(nullptr)}}) {
            // substr shortens at the end of the text, so a cut-off "nul" simply does not match.
            // Letters after a match are left for the caller: in "truex" the "x" is refused as
            // unexpected.
            if (s_.substr(i_, word.size()) == word) {
                i_ += word.size();
                return value;
            }
        }
        fail("syntax error while parsing value - invalid literal");
    }

    // The grammar is walked by hand before converting, since from_chars alone would also take
    // forms JSON forbids, such as "1." or a leading zero. The cursor then marks the exact end of
    // the number.
    double parseNumber() {
        const size_t start = i_;
        // Returns how many digits were passed, so that a fraction or an exponent without any can
        // be refused.
        auto digits = [this] {
            const size_t from = i_;
            while (i_ < s_.size() && s_[i_] >= '0' && s_[i_] <= '9') ++i_;
            return i_ - from;
        };
        if (s_[i_] == '-') ++i_;
        if (i_ >= s_.size() || s_[i_] < '0' || s_[i_] > '9')
            fail("syntax error while parsing value - invalid number; expected digit after '-'");
        if (s_[i_] == '0')
            ++i_;  // a leading zero stands alone: "01" is refused as what follows it
        else
            digits();
        if (i_ < s_.size() && s_[i_] == '.') {
            ++i_;
            if (digits() == 0) fail("syntax error while parsing value - invalid number; expected digit after '.'");
        }
        if (i_ < s_.size() && (s_[i_] == 'e' || s_[i_] == 'E')) {
            ++i_;
            if (i_ < s_.size() && (s_[i_] == '+' || s_[i_] == '-')) ++i_;
            if (digits() == 0)
                fail("syntax error while parsing value - invalid number; expected digit in the exponent");
        }
        const char* first = s_.data() + start;
        const char* last = s_.data() + i_;
        double d = 0;
        const auto r = std::from_chars(first, last, d);
        // from_chars leaves d untouched when the result is out of range and does not say in which
        // direction, so the text itself has to tell.
        if (r.ec == std::errc::result_out_of_range) return beyondRange(std::string_view(first, last - first));
        if (r.ec != std::errc() || r.ptr != last) fail("syntax error while parsing value - invalid number", start);
        return d;
    }

    // A number of valid grammar past the double's range: ±Infinity when it
    // is too large, ±0 when it is too small (its decimal magnitude tells
    // which: near 10^309 or near 10^-324).
    static double beyondRange(std::string_view n) {
        const bool minus = n[0] == '-';
        const size_t begin = minus ? 1 : 0;
        const size_t e = std::min(n.find_first_of("eE"), n.size());
        const size_t point = std::min(n.find('.'), e);
        // The power of ten of the first digit that is not 0.
        double magnitude = 0;
        // Digits before the point: in "12345.6e400" the point is at 5 and the first non-zero digit
        // at 0, giving 10^4. Otherwise the fraction is searched: in "0.001e-400" the digit at 4
        // and the point at 1 give 10^-3.
        if (const size_t p = n.find_first_not_of('0', begin); p < point) {
            magnitude = static_cast<double>(point - p - 1);
        } else if (point < e) {
            if (const size_t q = n.find_first_not_of('0', point + 1); q < e)
                magnitude = -static_cast<double>(q - point);
        }
        double exponent = 0;
        if (e < n.size()) {
            size_t j = e + 1;
            const bool negative = n[j] == '-';
            if (n[j] == '+' || n[j] == '-') ++j;
            // The cap keeps an exponent of hundreds of digits finite. Indexing without a bounds
            // check holds because parseNumber has already required a digit here.
            for (; j < n.size(); ++j) exponent = std::min(exponent * 10 + (n[j] - '0'), 1e18);
            if (negative) exponent = -exponent;
        }
        // The true power is far from 0 on either side, so the sign of the sum is enough: "1e400"
        // gives 0 + 400 and infinity, "-0.001e-400" gives -3 - 400 and -0.0.
        const double v = magnitude + exponent > 0 ? std::numeric_limits<double>::infinity() : 0.0;
        return minus ? -v : v;
    }

    // Each turn appends a run of plain bytes and then handles the one byte that stopped it: the
    // closing quote, an escape, a control character or a UTF-8 lead. A missing quote is reported
    // at the opening one, as the end of the text would not help to find it.
    std::string parseString() {
        const size_t start = i_;
        ++i_;  // the opening quote
        std::string out;
        for (;;) {
            // A run of plain characters is taken at once.
            size_t run = i_;
            while (run < s_.size()) {
                const auto u = static_cast<unsigned char>(s_[run]);
                if (u == '"' || u == '\\' || u < 0x20 || u >= 0x80) break;
                ++run;
            }
            out.append(s_.data() + i_, run - i_);
            i_ = run;
            if (i_ >= s_.size()) fail("invalid string: missing closing quote", start);
            const auto u = static_cast<unsigned char>(s_[i_]);
            if (u == '"') {
                ++i_;
                return out;
            }
            if (u == '\\') {
                escape(out);
            } else if (u < 0x20) {
                char buf[80];
                std::snprintf(buf, sizeof buf, "invalid string: control character U+%04X must be escaped", u);
                fail(buf);
            } else {
                utf8(out);
            }
        }
    }

    void escape(std::string& out) {
        // The position of the backslash, kept because the cursor has moved on by the time most
        // faults are found.
        const size_t at = i_;
        ++i_;
        if (i_ >= s_.size()) fail("invalid string: missing closing quote");
        const char c = s_[i_++];
        switch (c) {
            case '"': out += '"'; return;
            case '\\': out += '\\'; return;
            case '/': out += '/'; return;
            case 'b': out += '\b'; return;
            case 'f': out += '\f'; return;
            case 'n': out += '\n'; return;
            case 'r': out += '\r'; return;
            case 't': out += '\t'; return;
            case 'u': break;
            default: fail("invalid string: forbidden character after backslash", at);
        }
        uint32_t cp = hex4(at);
        if (cp >= 0xDC00 && cp <= 0xDFFF)
            fail("invalid string: surrogate U+DC00..U+DFFF must follow U+D800..U+DBFF", at);
        if (cp >= 0xD800 && cp <= 0xDBFF) {
            // Text is UTF-8 here: half a pair cannot be held.
            if (s_.substr(i_, 2) != "\\u")
                fail("invalid string: surrogate U+D800..U+DBFF must be followed by U+DC00..U+DFFF", at);
            i_ += 2;
            // The position passed is that of the second backslash, so bad digits in the low half
            // are reported there and not at the first escape.
            const uint32_t low = hex4(i_ - 2);
            if (low < 0xDC00 || low > 0xDFFF)
                fail("invalid string: surrogate U+D800..U+DBFF must be followed by U+DC00..U+DFFF", at);
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
        }
        utf8Append(out, cp);
    }

    // Takes exactly four digits of either case; a fifth is ordinary text. "00e9" builds 0, 0, 14,
    // then 14 * 16 + 9 = 0xE9.
    uint32_t hex4(size_t at) {
        uint32_t v = 0;
        for (int k = 0; k < 4; ++k, ++i_) {
            if (i_ >= s_.size()) fail("invalid string: '\\u' must be followed by 4 hex digits", at);
            const char c = s_[i_];
            int d;
            if (c >= '0' && c <= '9')
                d = c - '0';
            else if (c >= 'a' && c <= 'f')
                d = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F')
                d = c - 'A' + 10;
            else
                fail("invalid string: '\\u' must be followed by 4 hex digits", at);
            v = v * 16 + static_cast<uint32_t>(d);
        }
        return v;
    }

    // One UTF-8 sequence of a character past ASCII, checked whole: no
    // overlong form, no surrogate, nothing past U+10FFFF.
    void utf8(std::string& out) {
        // Reads as 0 past the end of the text. That is no valid continuation byte, so a sequence
        // cut off by the end fails the range check below.
        const auto at = [this](size_t k) { return k < s_.size() ? static_cast<unsigned char>(s_[k]) : 0u; };
        const unsigned lead = at(i_);
        size_t n = 0;
        // Bounds of the second byte, narrowed for four leads: E0 and F0 to shut out overlong
        // forms, ED surrogates, F4 what lies past U+10FFFF. So ED A0 80, which would be U+D800, is
        // refused at its second byte.
        unsigned lo = 0x80, hi = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            n = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            n = 3;
            if (lead == 0xE0) lo = 0xA0;
            if (lead == 0xED) hi = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            n = 4;
            if (lead == 0xF0) lo = 0x90;
            if (lead == 0xF4) hi = 0x8F;
        }
        // Still 0 for a stray continuation byte (80 to BF), for C0 and C1, which could only start
        // overlong forms, and for F5 and up.
        if (n == 0) fail("invalid string: ill-formed UTF-8 byte");
        for (size_t k = 1; k < n; ++k) {
            const unsigned b = at(i_ + k);
            if (b < (k == 1 ? lo : 0x80u) || b > (k == 1 ? hi : 0xBFu))
                fail("invalid string: ill-formed UTF-8 byte", i_ + k);
        }
        out.append(s_.data() + i_, n);
        i_ += n;
    }

    std::string_view s_;
    size_t maxDepth_;
    // The next byte to read; it only moves forward.
    size_t i_ = 0;
};

void quote(std::string& out, const std::string& s) {
    out += '"';
    // Taken as unsigned so that bytes of multi-byte characters are not negative and do not fall
    // under the control character test; they are copied as they are.
    for (unsigned char c : s) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    out += '"';
}

// Gives the complete JSON token: the time in UTC with its quotes, or a bare null.
std::string isoDate(double ms) {
    // Beyond 8.64e15 ms a date is invalid, as in the script language (and its
    // seconds would not fit time_t's conversion).
    if (!std::isfinite(ms) || std::fabs(ms) > 8.64e15) return "null";
    // Rounding down, not towards zero, keeps the milliseconds from going negative before 1970: -1
    // ms gives second -1 and 999 ms, written as 1969-12-31T23:59:59.999Z.
    double secsD = std::floor(ms / 1000.0);
    std::time_t secs = static_cast<std::time_t>(secsD);
    int millis = static_cast<int>(ms - secsD * 1000.0);
    std::tm tm{};
    gmtime_r(&secs, &tm);
    char buf[64];
    std::snprintf(buf, sizeof buf, "\"%04d-%02d-%02dT%02d:%02d:%02d.%03dZ\"", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, millis);
    return buf;
}

// Appends to the caller's string. Its stack holds the containers from the root down to the one
// being written, so the depth limit also bounds the recursion of write().
class Writer {
public:
    explicit Writer(size_t maxDepth) : maxDepth_(maxDepth) {}

    // False when the value writes nothing (undefined, functions).
    bool write(std::string& out, const Value& v) {
        switch (v.type()) {
            case Value::Type::Undefined:
            case Value::Type::Function: return false;
            case Value::Type::Null: out += "null"; return true;
            case Value::Type::Bool: out += v.asBool() ? "true" : "false"; return true;
            case Value::Type::Number:
                // JSON has no notation for NaN or the infinities.
                out += std::isfinite(v.asNumber()) ? numberToString(v.asNumber()) : "null";
                return true;
            case Value::Type::String: quote(out, v.asString()); return true;
            case Value::Type::Native:
                if (auto d = v.native<Date>()) out += isoDate(d->time);
                else out += "{}";
                return true;
            case Value::Type::Array: {
                enter(v.asArray().get());
                out += '[';
                bool first = true;
                for (const auto& e : *v.asArray()) {
                    if (!first) out += ',';
                    first = false;
                    // An element that writes nothing still needs its place, or later ones would
                    // shift: [1, undefined, 3] becomes [1,null,3].
                    if (!write(out, e)) out += "null";
                }
                out += ']';
                leave();
                return true;
            }
            case Value::Type::Object: {
                enter(v.asObject().get());
                out += '{';
                bool first = true;
                for (const auto& [k, e] : v.asObject()->entries()) {
                    // Tested before the comma and the key are written, since neither could be
                    // taken back if write() then returned false.
                    if (e.isUndefined() || e.isFunction()) continue;
                    if (!first) out += ',';
                    first = false;
                    quote(out, k);
                    out += ':';
                    write(out, e);
                }
                out += '}';
                leave();
                return true;
            }
        }
        return false;
    }

private:
    // Compares addresses with the open containers only. An array that appears twice side by side
    // is written twice; only one that contains itself is refused.
    void enter(const void* p) {
        for (const void* q : stack_) {
            if (q == p) throw TypeError("Error #1129: Cyclic structure cannot be converted to JSON string.", 1129);
        }
        if (stack_.size() >= maxDepth_) throw TypeError("JSON.stringify: the value is nested too deeply");
        stack_.push_back(p);
    }
    void leave() { stack_.pop_back(); }

    size_t maxDepth_;
    std::vector<const void*> stack_;
};

}  // namespace

Value parse(std::string_view text, const Limits& limits) {
    // Checked before any parsing, so oversized text costs nothing more. Text of exactly maxBytes
    // is accepted.
    if (text.size() > limits.maxBytes)
        throw JSONError("JSON text of " + std::to_string(text.size()) + " bytes is over the limit of " +
                        std::to_string(limits.maxBytes) + " bytes");
    return Parser(text, limits.maxDepth).parse();
}

std::string stringify(const Value& v, size_t maxDepth) {
    std::string out;
    Writer w(maxDepth);
    // The result is ignored: for undefined or a function at the top nothing is written and the
    // caller gets an empty string, which parse() would not accept.
    w.write(out, v);
    return out;
}

}  // namespace rt::json
