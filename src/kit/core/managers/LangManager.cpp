/*
 * Looks a code up in a table and fills numbered placeholders in the result. getLang chooses the
 * text and hands it to fill, which needs no table, so langText can call it directly when App::lang
 * is not set.
 */
#include "kit/core/managers/LangManager.h"

#include <vector>

#include "App.h"

namespace tw {

LangManager::LangManager() : _data(rt::Value::object()) {}

std::string LangManager::getLang(const std::string& code, const rt::Args& args) const {
    std::string text = code;
    if (_data.isObject()) {
        const rt::Value& entry = _data.asObject()->get(code);
        // A missing, null or empty entry leaves the code itself as the text; other values are
        // converted, so a number works as an entry.
        if (!entry.isNullish() && !(entry.isString() && entry.toString().empty())) text = entry.toString();
    }
    return fill(text, args);
}

// Each argument is used once: "{0} of {1}, {0}" with 3 and 5 gives "3 of 5, {0}".
std::string LangManager::fill(const std::string& text, const rt::Args& args) {
    if (args.empty()) return text;
    std::vector<bool> used(args.size(), false);
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '{') {
            // "{" + the index in decimal (no leading zeros) + "}".
            size_t j = i + 1;
            size_t index = 0;
            bool digits = false, tooLong = false;
            while (j < text.size() && text[j] >= '0' && text[j] <= '9') {
                if (digits && index == 0) tooLong = true;  // a leading zero
                // At most nine digits are accepted, so an index that wrapped around is never used.
                // The loop still runs to the last digit.
                if (j - i > 9) tooLong = true;
                index = index * 10 + static_cast<size_t>(text[j] - '0');
                digits = true;
                ++j;
            }
            if (digits && !tooLong && j < text.size() && text[j] == '}' && index < args.size() && !used[index]) {
                used[index] = true;
                out += args[index].toString();
                i = j + 1;
                continue;
            }
        }
        // A brace that opens no valid placeholder is copied alone and the scan goes on right after
        // it, so "{{0}" gives "{" followed by argument 0.
        out += text[i++];
    }
    return out;
}

std::string langText(const std::string& code, const rt::Args& args) {
    return App::lang ? App::lang->getLang(code, args) : LangManager::fill(code, args);
}

}  // namespace tw
