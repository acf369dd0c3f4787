// Checks and cleaning of names typed by the player, and short texts for
// amounts and durations. Characters are counted in UTF-16 units.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rt/core/Reset.h"

namespace tw {

class SensitiveWordsFilter;

class StringUtlMine {
public:
    StringUtlMine() = delete;

    // Characters a player's text may not contain.
    static constexpr const char* array[6] = {"'", "%", "=", "*", "?", "\""};
    // The sensitive-word filter, made by the login screens before any name
    // can be typed.
    static std::shared_ptr<SensitiveWordsFilter> sensitive_plug;
    static void resetAll() { sensitive_plug.reset(); }
    static inline rt::ResetHook resetHook_{rt::ResetPhase::Game, &resetAll};

    // A name has 1 to MAX_NAME_CHARS characters (UTF-16 units).
    static constexpr int MAX_NAME_CHARS = 16;
    static bool checkNameLen(std::string_view src);
    static bool checkBadString(std::string_view src);
    // Sensitive words masked, then every character outside the basic plane
    // (emoji) replaced: each of its two UTF-16 units becomes "o".
    static std::string clearEmoji(std::string_view src);
    // A name the player typed, through clearEmoji; when it held characters
    // that the filter turns into "oo" (emoji), the player is told so.
    static constexpr const char* TEXT_EMOJI_AS_OO = "名字中的表情符号无法显示,已换成oo";
    static std::string clearEmojiTold(std::string_view src);
    // Whether the text holds a character outside the basic plane.
    static bool hasAstral(std::string_view src);
    static std::string replaceAstral(std::string_view src);
    // The first occurrence of each forbidden character replaced by "x".
    static std::string replace(std::string_view src);
    // The first 15 characters of a text of 17 or more.
    static std::string trimStrLen(std::string_view src);
    static std::string money(int32_t src);
    static std::string dayText(int32_t src);
    static std::string hourText(int32_t src);
    static std::string minText(int32_t src);

    template <class T>
    static std::optional<std::string> joinArr(const std::vector<T>* arr, const std::function<std::string(const T&)>& cb) {
        if (!arr || arr->empty()) return std::nullopt;
        std::string out;
        for (size_t i = 0; i < arr->size(); ++i) {
            if (i) out += ", ";
            out += cb((*arr)[i]);
        }
        return out;
    }
};

}  // namespace tw
