/*
 * Fills placeholders, trims, measures, hashes and repeats UTF-8 texts without shared state. The
 * scans that look for white space or line ends decode whole characters, since such a character may
 * take several bytes. Results are new strings, so the views passed in are not changed.
 */
#include "dragon/core/DgString.h"

#include "rt/core/Int32.h"
#include "rt/core/Number.h"
#include "rt/core/Str.h"
#include "rt/io/ByteArray.h"

namespace tw {

namespace {

bool dgsIsLineTerminator(char32_t c) { return c == U'\n' || c == U'\r' || c == 0x2028 || c == 0x2029; }

}  // namespace

std::string DgString::strReplace(std::string_view p_str, const rt::Value& p_content) {
    std::string out(p_str);
    if (!p_content.isObject()) return out;
    for (const auto& [key, value] : p_content.asObject()->entries()) {
        // Each key works on the result of the earlier ones, so a value may bring in the
        // placeholder of a later key: with a = "{b}" and then b = "x", the text "{a}" becomes
        // "{b}" and then "x".
        out = rt::replaceAll(out, "{" + key + "}", value.toString());
    }
    return out;
}

std::string DgString::strReplace2(std::string_view p_str, const Replacer& p_cb) {
    if (p_str.empty() || !p_cb) return std::string();
    std::string out;
    size_t pos = 0;
    size_t copied = 0;
    while (pos < p_str.size()) {
        size_t open = p_str.find('{', pos);
        if (open == std::string_view::npos) break;
        // The shortest run up to "}" that stays on one line, as ".*?" does.
        size_t close = std::string_view::npos;
        for (size_t k = open + 1; k < p_str.size();) {
            if (p_str[k] == '}') {
                close = k;
                break;
            }
            size_t adv = 1;
            if (dgsIsLineTerminator(rt::utf8Decode(p_str, k, adv))) break;
            k += adv;
        }
        if (close == std::string_view::npos) {
            // An unclosed brace stays as plain text: copied does not move, so the next append
            // still includes it, and the search goes on one byte later.
            pos = open + 1;
            continue;
        }
        std::string content(p_str.substr(open + 1, close - open - 1));
        // Parts after the second are dropped: {a_b_c} calls back with a and b.
        std::vector<std::string> parts = rt::split(content, "_");
        std::optional<std::string> second;
        if (parts.size() > 1) second = parts[1];
        out.append(p_str.substr(copied, open - copied));
        out += p_cb(parts.empty() ? std::string() : parts[0], second);
        copied = pos = close + 1;
    }
    out.append(p_str.substr(copied));
    return out;
}

std::string DgString::trim(std::string_view p_str) {
    if (p_str.empty()) return std::string();
    size_t begin = 0;
    while (begin < p_str.size()) {
        size_t adv = 1;
        if (!rt::isWhiteSpaceOrLineTerminator(rt::utf8Decode(p_str, begin, adv))) break;
        begin += adv;
    }
    // For a text of white space alone, begin is already at the end, so the loop finds nothing and
    // the result is empty.
    size_t end = begin;
    // The end of the last character that is not white space.
    for (size_t k = begin; k < p_str.size();) {
        size_t adv = 1;
        char32_t c = rt::utf8Decode(p_str, k, adv);
        k += adv;
        if (!rt::isWhiteSpaceOrLineTerminator(c)) end = k;
    }
    return std::string(p_str.substr(begin, end - begin));
}

std::string DgString::trimAll(std::string_view p_str) {
    std::string out;
    out.reserve(p_str.size());
    for (char c : p_str)
        if (c != ' ') out += c;
    return out;
}

int32_t DgString::getStringSize(std::string_view p_str) { return static_cast<int32_t>(p_str.size()); }

int32_t DgString::getAmfSize(const rt::Value& p_obj) {
    rt::ByteArray buf;
    buf.writeObject(p_obj);
    return static_cast<int32_t>(buf.length());
}

double DgString::hash(std::string_view p_str) {
    double h = 5381;
    for (char ch : p_str) {
        // A lone byte of a multi-byte character counts as its byte value.
        int32_t c = static_cast<uint8_t>(ch);
        // Only the shifted part wraps to 32 bits; the sum stays a double and may grow past that
        // range. For "a": 5381 + 172192 + 97 = 177670.
        h = h + rt::shl32(rt::toInt32(h), 5) + c;
    }
    return h;
}

bool DgString::isInt(std::string_view p_str) {
    // An unreadable text and a written zero both convert to 0, so the first character has to tell
    // them apart.
    int32_t v = rt::toInt32(rt::stringToNumber(p_str));
    if (v != 0) return true;
    return !p_str.empty() && p_str[0] == '0';
}

std::string DgString::substitute(std::string_view p_str, const std::vector<rt::Value>& args) {
    std::string out(p_str);
    for (size_t i = 0; i < args.size(); ++i)
        out = rt::replaceAll(out, "{" + std::to_string(i) + "}", args[i].toString());
    return out;
}

std::string DgString::repeat(std::string_view p_str, int32_t p_n) {
    if (p_n == 0) return std::string();
    std::string out(p_str);
    for (int32_t n = p_n; n > 1; --n) out += p_str;
    return out;
}

}  // namespace tw
