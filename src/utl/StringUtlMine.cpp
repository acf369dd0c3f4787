/*
 * Validates and rewrites typed names, and shortens amounts and durations to brief texts. The check
 * functions only report, while clearEmoji passes text through the shared sensitive_plug, if one is
 * set, and then through replaceAstral. clearEmojiTold wraps that path and adds a notice for the
 * player.
 */
#include "utl/StringUtlMine.h"

#include "mod/log/Pop.h"
#include "rt/core/Int32.h"
#include "rt/core/Number.h"
#include "rt/core/Str.h"
#include "x2mod/SensitiveWordsFilter.h"

namespace tw {

std::shared_ptr<SensitiveWordsFilter> StringUtlMine::sensitive_plug;

bool StringUtlMine::checkNameLen(std::string_view src) {
    // An emoji counts as 2 here and a Chinese character as 1, whatever their UTF-8 size, so 8
    // emoji fill a name.
    size_t n = rt::utf16Length(src);
    return n >= 1 && n <= static_cast<size_t>(MAX_NAME_CHARS);
}

// True means that none of the characters in array occurs.
bool StringUtlMine::checkBadString(std::string_view src) {
    for (const char* c : array)
        if (src.find(c) != std::string_view::npos) return false;
    return true;
}

std::string StringUtlMine::clearEmoji(std::string_view src) {
    std::string text = sensitive_plug ? sensitive_plug->filter(src) : std::string(src);
    return replaceAstral(text);
}

bool StringUtlMine::hasAstral(std::string_view src) {
    for (size_t pos = 0; pos < src.size();) {
        size_t adv = 1;
        if (rt::utf8Decode(src, pos, adv) > 0xFFFF) return true;
        pos += adv;
    }
    return false;
}

std::string StringUtlMine::clearEmojiTold(std::string_view src) {
    std::string out = clearEmoji(src);
    // The test reads src because out has already lost its astral characters.
    if (hasAstral(src)) Pop::pop(TEXT_EMOJI_AS_OO);
    return out;
}

// A character outside the BMP (a surrogate pair in UTF-16) is found by its
// code point, not by matching "%uD..." on the escaped text, which would also
// hit the Hangul syllables U+D000..U+D7FF.
std::string StringUtlMine::replaceAstral(std::string_view src) {
    std::string out;
    // Enough for the result: a 4-byte character shrinks to 2 bytes and the rest is copied as it
    // is.
    out.reserve(src.size());
    size_t pos = 0;
    while (pos < src.size()) {
        size_t adv = 1;
        char32_t cp = rt::utf8Decode(src, pos, adv);
        if (cp > 0xFFFF)
            out += "oo";
        else
            out.append(src.substr(pos, adv));
        pos += adv;
    }
    return out;
}

std::string StringUtlMine::replace(std::string_view src) {
    std::string out(src);
    for (const char* c : array) out = rt::replaceFirst(out, c, "x");
    return out;
}

std::string StringUtlMine::trimStrLen(std::string_view src) {
    // A text of 16 units is returned whole; one of 17 comes back with 15.
    if (rt::utf16Length(src) >= 17) return rt::substr(src, 0, 15);
    return std::string(src);
}

std::string StringUtlMine::money(int32_t src) {
    double n = src;
    // 99999999 gives "9999W" and 100000000 gives "1Y"; fractions are dropped, so 19999 gives "1W".
    // Negative amounts pass both tests and are printed in full.
    if (n > 99999999) return rt::numberToString(rt::toInt32(n / 100000000)) + "Y";
    if (n > 9999) return rt::numberToString(rt::toInt32(n / 10000)) + "W";
    return rt::numberToString(n);
}

namespace {
std::string units(int32_t s, double per) {
    if (s == 0) return "0";
    // Rounds to the nearest unit, not down: 5000 s is "1" hour and 6000 s is "2".
    return rt::toFixed(s / per, 0);
}
}  // namespace

std::string StringUtlMine::dayText(int32_t src) { return units(src, 86400); }
std::string StringUtlMine::hourText(int32_t src) { return units(src, 3600); }
std::string StringUtlMine::minText(int32_t src) { return units(src, 60); }

}  // namespace tw
