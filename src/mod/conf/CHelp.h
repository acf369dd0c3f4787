// Help texts of the screens, shown by the bottom help bar, keyed by screen id.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "rt/core/Reset.h"

namespace tw {

class CHelp {
public:
    CHelp() = delete;
    static void classInit();
    // Drops the built table (benchmarks rebuild it).
    static void classReset();
    static inline rt::ResetHook resetHook_{rt::ResetPhase::Tables, &classReset};

    // One help entry: one element (a caption only) or two (caption, text);
    // a caption of nullopt means the bar's default caption.
    using Entry = std::vector<std::optional<std::string>>;
    // Null when the screen has no help.
    static const Entry* getViewHelp(int32_t id);
    static size_t count();
};

}  // namespace tw
