// Comma-joined texts of the toolkit's value lists (margins, nine-grids,
// caption colours): the getters of list properties give them back in the
// form a layout writes them.
#pragma once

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

}  // namespace tw
