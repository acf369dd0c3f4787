// Small text operations: placeholder filling, trimming, sizes in bytes, a
// djb2-style hash and repetition. The server client's packet writer uses
// getStringSize; the rest is a general toolbox.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rt/core/Value.h"

namespace tw {

class DgString {
public:
    DgString() = delete;

    // Every "{key}" of each key of p_content (in its order) replaced by the
    // value as text. Keys are matched literally, and each key is replaced in
    // one pass, so a value holding its own placeholder cannot loop.
    static std::string strReplace(std::string_view p_str, const rt::Value& p_content);
    // Every "{...}" group (shortest, on one line) replaced by what the
    // callback returns for the parts of its content before and after the
    // first "_" (the second absent without "_"). Empty text or no callback
    // gives the empty text.
    using Replacer = std::function<std::string(const std::string&, const std::optional<std::string>&)>;
    static std::string strReplace2(std::string_view p_str, const Replacer& p_cb);
    // Without leading and trailing white space.
    static std::string trim(std::string_view p_str);
    // Without any space character (code 32); tabs and line breaks stay.
    static std::string trimAll(std::string_view p_str);
    // Bytes of the UTF-8 encoding.
    static int32_t getStringSize(std::string_view p_str);
    // Bytes of the value serialised as AMF 3.
    static int32_t getAmfSize(const rt::Value& p_obj);
    // h = 5381; per UTF-8 byte c: h = h + ((int32)h << 5) + c, h a double.
    static double hash(std::string_view p_str);
    // Whether the text reads as an integer: non-zero when converted, or 0
    // written with a leading "0".
    static bool isInt(std::string_view p_str);
    // "{0}", "{1}", ... replaced by the arguments as text.
    static std::string substitute(std::string_view p_str, const std::vector<rt::Value>& args);
    // p_n copies for a positive count, none for 0, one for a negative one.
    static std::string repeat(std::string_view p_str, int32_t p_n);
};

}  // namespace tw
