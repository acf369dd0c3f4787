// Comma-joined texts of the toolkit's value lists (margins, nine-grids,
// caption colours): the getters of list properties give them back in the
// form a layout writes them.
#pragma once

#include <cmath>
#include <string>

#include "rt/core/Value.h"

namespace tw {

inline std::string joinValues(const rt::ValueArray& values) {
    std::string out;
    for (size_t i = 0; i < values.size(); ++i) {
        if (i) out += ',';
        out += values[i].toString();
    }
    return out;
}

// A data source that picks an entry by index: an integral number or a
// text (groups, stacks and combo boxes take it as their selectedIndex).
inline bool isIndexValue(const rt::Value& v) {
    if (v.isString()) return true;
    return v.isNumber() && std::isfinite(v.asNumber()) && std::trunc(v.asNumber()) == v.asNumber();
}

}  // namespace tw
