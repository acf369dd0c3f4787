// The scripted speech of the characters, the new-player guide and a few
// screens: script id -> portrait species and lines, shown one per click.
// Lines may carry font tags and {0}.. placeholders for the caller's texts.
#pragma once

#include <cstdint>
#include <span>

#include "rt/core/Reset.h"

namespace tw {

class CDialog {
public:
    CDialog() = delete;
    static void classInit();
    static void classReset();
    static inline rt::ResetHook resetHook_{rt::ResetPhase::Tables, &classReset};
    static bool built();

    struct Script {
        int32_t id;
        int32_t mid;  // portrait species
        std::span<const char* const> lines;
    };
    // The script of that id, or null (no dialog).
    static const Script* data(int32_t id);
    static std::span<const Script> all();
};

}  // namespace tw
