/*
 * Parses a comma-separated list over a copy of default values, and writes a rectangle as such a
 * list.
 */
#include "kit/core/utils/StringUtils.h"

#include "rt/core/Number.h"
#include "rt/core/Str.h"
#include "rt/render/Geom.h"

namespace tw {

rt::ValueArray StringUtils::fillArray(const rt::ValueArray& arr, std::string_view str, Type type) {
    rt::ValueArray out;
    out.reserve(arr.size());
    // Deep copies keep nested arrays of the defaults apart from the result.
    for (const auto& v : arr) out.push_back(v.deepCopy());
    if (str.empty()) return out;
    size_t i = 0;
    size_t pos = 0;
    // Stops at the last default or the last piece, whichever comes first: defaults 4,4,4,4 with
    // "1,2" as Int give 1,2,4,4.
    while (i < out.size()) {
        size_t comma = str.find(',', pos);
        std::string_view piece = str.substr(pos, comma == std::string_view::npos ? std::string_view::npos : comma - pos);
        rt::Value v;
        if (piece == "true") v = true;
        else if (piece == "false") v = false;
        else v = std::string(piece);
        switch (type) {
            case Type::None: break;
            case Type::Number: v = v.toNumber(); break;
            case Type::Int: v = v.toInt32(); break;
            case Type::Uint: v = v.toUint32(); break;
            case Type::Boolean: v = v.toBoolean(); break;
            case Type::String: v = v.toString(); break;
        }
        out[i++] = std::move(v);
        if (comma == std::string_view::npos) break;
        // After a trailing comma pos equals the length, which substr accepts, so an empty piece
        // still takes a position.
        pos = comma + 1;
    }
    return out;
}

std::optional<std::string> StringUtils::rectToString(const rt::Rectangle* rect) {
    if (!rect) return std::nullopt;
    return rt::numberToString(rect->x) + "," + rt::numberToString(rect->y) + "," + rt::numberToString(rect->width) +
           "," + rt::numberToString(rect->height);
}

}  // namespace tw
