// The per-save single values that the shell keeps itself (bag levels, the
// bonus double-fight count, the stone-coin shop level), by save-value id.
//
// STAND-IN until the save database is in the tree: an in-memory table that
// lives for the process. Then these read and write GameDb.ext_obj.
#pragma once

#include <cstdint>

#include "rt/core/Value.h"

namespace tw {

class SaveValues {
public:
    SaveValues() = delete;
    // The value last stored under id, or null.
    static rt::Value get(int32_t id);
    static void put(int32_t id, const rt::Value& value);
    // The code under id decoded with the save-value codec (0 when none).
    static int32_t getXInt(int32_t id, int32_t salt);
    // Forgets everything (a new save; tests).
    static void clear();
};

}  // namespace tw
