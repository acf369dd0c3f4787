#include "utl/XDBValueHelp.h"

#include <string>

namespace tw {
namespace {

// Part of the file format: the stored text is the decimal form of the value
// combined with this mask.
constexpr uint32_t kMask = 0x3B9AC9FFu;

}  // namespace

rt::Value XDBValueHelp::encodeInt(int32_t value) {
    if (value == 0) return rt::Value(nullptr);
    return rt::Value(std::to_string(static_cast<uint32_t>(value) ^ kMask));
}

int32_t XDBValueHelp::decodeInt(std::string_view code) {
    // Canonical decimal only (no sign, no leading zero), so each value has
    // exactly one text.
    if (code.empty() || code.size() > 10) return 0;
    if (code.size() > 1 && code[0] == '0') return 0;
    uint64_t w = 0;
    for (char c : code) {
        if (c < '0' || c > '9') return 0;
        w = w * 10 + static_cast<uint64_t>(c - '0');
    }
    if (w > 0xFFFFFFFFull) return 0;
    return static_cast<int32_t>(static_cast<uint32_t>(w) ^ kMask);
}

int32_t XDBValueHelp::decodeInt(const rt::Value& code) {
    if (code.isNullish()) return 0;
    if (code.isString()) return decodeInt(std::string_view(code.asString()));
    const std::string text = code.toString();
    return decodeInt(std::string_view(text));
}

rt::Value XDBValueHelp::encodeArray(const rt::Value& numbers) {
    if (!numbers.isArray()) return rt::Value(nullptr);
    rt::ValueArray out;
    for (size_t i = 0; i < numbers.length(); ++i) out.push_back((encodeInt(numbers[i].toInt32())));
    return rt::Value::array(std::move(out));
}

rt::Value XDBValueHelp::decodeArray(const rt::Value& codes) {
    if (!codes.isArray()) return rt::Value(nullptr);
    rt::ValueArray out;
    for (size_t i = 0; i < codes.length(); ++i) out.emplace_back(static_cast<double>(decodeInt(codes[i])));
    return rt::Value::array(std::move(out));
}

}  // namespace tw
