// Comma-separated value lists of layout attributes, parsed over defaults.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "rt/core/Value.h"

namespace rt {
struct Rectangle;
}

namespace tw {

class StringUtils {
public:
    // The conversion applied to each piece of a list.
    enum class Type { None, Number, Int, Uint, Boolean, String };

    // A deep copy of `arr` whose leading positions are replaced by the
    // pieces of `str` split at ",": "true"/"false" become Booleans, other
    // pieces stay text unless `type` converts them. Extra pieces are
    // ignored; positions without a piece keep their defaults.
    static rt::ValueArray fillArray(const rt::ValueArray& arr, std::string_view str, Type type = Type::None);
    // "x,y,width,height" in the default number-to-text form; nullopt for
    // no rectangle.
    static std::optional<std::string> rectToString(const rt::Rectangle* rect);
};

}  // namespace tw
