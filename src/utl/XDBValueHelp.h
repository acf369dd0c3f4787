// The first-generation save-value codec. Unlike the later ones it gives one
// fixed text per value, of no fixed length, so stored codes can be compared
// with the code of a wanted value (the equipment position column relies on
// this in every save). Zero is null; anything that is not a code reads as 0.
#pragma once

#include <cstdint>
#include <string_view>

#include "utl/SaltedCodec.h"

namespace tw {

class XDBValueHelp {
public:
    static rt::Value encodeInt(int32_t value);
    static int32_t decodeInt(std::string_view code);
    static int32_t decodeInt(const char* code) { return code ? decodeInt(std::string_view(code)) : 0; }
    static int32_t decodeInt(const std::string& code) { return decodeInt(std::string_view(code)); }
    static int32_t decodeInt(const rt::Value& code);

    static rt::Value encodeArray(const rt::Value& numbers);
    static rt::Value decodeArray(const rt::Value& codes);

    template <class H>
    static rt::Value encodeArray0103(const rt::Value& pairs) {
        if (!pairs.isArray()) return rt::Value(nullptr);
        rt::ValueArray out;
        for (size_t i = 0; i < pairs.length(); i += 2) {
            auto h = pairs[i + 1].native<H>();
            out.push_back(pairs[i]);
            out.push_back((encodeInt(h ? CodecHolder<H>::get(*h) : 0)));
        }
        return rt::Value::array(std::move(out));
    }
    template <class H>
    static rt::Value decodeArray0103(const rt::Value& pairs) {
        if (!pairs.isArray()) return rt::Value(nullptr);
        rt::ValueArray out;
        for (size_t i = 0; i < pairs.length(); i += 2) {
            out.push_back(pairs[i]);
            out.push_back(rt::Value(CodecHolder<H>::make(decodeInt(pairs[i + 1]))));
        }
        return rt::Value::array(std::move(out));
    }
};

}  // namespace tw
