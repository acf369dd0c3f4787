// The five-character save-value codes shared by the current and the
// second-generation codec. Each generation scrambles the 32-bit value with its
// own constants and writes it as five digits of an 85-character alphabet that
// holds no quote, backslash or blank, so a text column keeps it unchanged.
// 85^5 exceeds 2^32, so every value fits; five-digit texts above 2^32 - 1 are
// no code. Zero is null. The salt is accepted and has no effect on the text:
// any salt reads back any code, so callers that pick salts differently still
// agree.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "rt/core/Value.h"

namespace tw {


// How the holder forms read and make a boxed value; specialise for a holder
// type that does not offer `int v() const` and a constructor from int.
template <class H>
struct CodecHolder {
    static int32_t get(const H& h) { return h.v(); }
    static std::shared_ptr<H> make(int32_t v) { return std::make_shared<H>(v); }
};

template <int Gen>
class SaltedCodec {
public:
    // A code is a text, or null for zero.
    static rt::Value encodeInt(int32_t value, int32_t salt = 0);
    static int32_t decodeInt(std::string_view code, int32_t salt = 0);
    static int32_t decodeInt(const char* code, int32_t salt = 0) {
        return code ? decodeInt(std::string_view(code), salt) : 0;
    }
    static int32_t decodeInt(const std::string& code, int32_t salt = 0) {
        return decodeInt(std::string_view(code), salt);
    }
    static int32_t decodeInt(const rt::Value& code, int32_t salt = 0);
    // Whether a stored value reads back as what was written: null (zero) or
    // a code of five characters. Anything else reads as 0, which would hide
    // a damaged value.
    static bool isCode(const rt::Value& code);
    // The five characters of any value, zero included.
    static std::string getEncodeString(int32_t value);

    // Element-wise forms over arrays; a non-array gives null.
    static rt::Value encodeArray(const rt::Value& numbers, int32_t salt = 0);
    static rt::Value decodeArray(const rt::Value& codes, int32_t salt = 0);
    static rt::Value encodeArrayVBFromOld(const rt::Value& numbers, int32_t salt = 0) {
        return encodeArray(numbers, salt);
    }
    static rt::Value decodeArrayVBFromOld(const rt::Value& codes, int32_t salt = 0) {
        return decodeArray(codes, salt);
    }
    // Pair form whose values are plain numbers (or numeric text pieces).
    static rt::Value encodeArray0103FromDbString(const rt::Value& pairs, int32_t salt = 0);

    // Holder forms: elements are native holders of type H.
    template <class H>
    static rt::Value encodeArrayVB(const rt::Value& holders, int32_t salt = 0);
    template <class H>
    static rt::Value decodeArrayVB(const rt::Value& codes, int32_t salt = 0);
    // Pair forms: key, holder, key, holder ... Keys pass unchanged.
    template <class H>
    static rt::Value encodeArray0103(const rt::Value& pairs, int32_t salt = 0) {
        return encodePairs<H>(pairs, salt);
    }
    template <class H>
    static rt::Value decodeArray0103(const rt::Value& pairs, int32_t salt = 0) {
        return decodePairs<H>(pairs, salt);
    }
    template <class H>
    static rt::Value encodeArrays1s3(const rt::Value& pairs, int32_t salt = 0) {
        return encodePairs<H>(pairs, salt);
    }
    template <class H>
    static rt::Value decodeArrays1s3(const rt::Value& pairs, int32_t salt = 0) {
        return decodePairs<H>(pairs, salt);
    }

    // Packed text: five characters per element, no separator.
    static std::string encodeArr2Str(const rt::Value& numbers, int32_t salt = 0);
    static rt::Value decodeStr2Arr(const rt::Value& text, int32_t salt = 0);

private:
    template <class H>
    static rt::Value encodePairs(const rt::Value& pairs, int32_t salt);
    template <class H>
    static rt::Value decodePairs(const rt::Value& pairs, int32_t salt);
    template <class H>
    static int32_t holderValue(const rt::Value& h) {
        auto p = h.native<H>();
        return p ? CodecHolder<H>::get(*p) : 0;
    }
};

template <int Gen>
template <class H>
rt::Value SaltedCodec<Gen>::encodeArrayVB(const rt::Value& holders, int32_t salt) {
    if (!holders.isArray()) return rt::Value(nullptr);
    rt::ValueArray out;
    out.reserve(holders.length());
    for (size_t i = 0; i < holders.length(); ++i) out.push_back((encodeInt(holderValue<H>(holders[i]), salt)));
    return rt::Value::array(std::move(out));
}

template <int Gen>
template <class H>
rt::Value SaltedCodec<Gen>::decodeArrayVB(const rt::Value& codes, int32_t salt) {
    if (!codes.isArray()) return rt::Value(nullptr);
    rt::ValueArray out;
    out.reserve(codes.length());
    for (size_t i = 0; i < codes.length(); ++i) out.push_back(rt::Value(CodecHolder<H>::make(decodeInt(codes[i], salt))));
    return rt::Value::array(std::move(out));
}

template <int Gen>
template <class H>
rt::Value SaltedCodec<Gen>::encodePairs(const rt::Value& pairs, int32_t salt) {
    if (!pairs.isArray()) return rt::Value(nullptr);
    rt::ValueArray out;
    for (size_t i = 0; i < pairs.length(); i += 2) {
        out.push_back(pairs[i]);
        out.push_back((encodeInt(holderValue<H>(pairs[i + 1]), salt)));
    }
    return rt::Value::array(std::move(out));
}

template <int Gen>
template <class H>
rt::Value SaltedCodec<Gen>::decodePairs(const rt::Value& pairs, int32_t salt) {
    if (!pairs.isArray()) return rt::Value(nullptr);
    rt::ValueArray out;
    for (size_t i = 0; i < pairs.length(); i += 2) {
        out.push_back(pairs[i]);
        out.push_back(rt::Value(CodecHolder<H>::make(decodeInt(pairs[i + 1], salt))));
    }
    return rt::Value::array(std::move(out));
}

extern template class SaltedCodec<2>;
extern template class SaltedCodec<3>;

}  // namespace tw
