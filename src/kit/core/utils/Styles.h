// The toolkit's style defaults. Components copy these values when they are
// made, or use them under a partial setting, so changing one before
// components are made restyles every later component.
#pragma once

#include <cstdint>
#include <string>

#include "rt/core/Value.h"

namespace tw {

class Styles {
public:
    // Nine-grid margins left, top, right, bottom under a partial sizeGrid.
    static inline rt::ValueArray defaultSizeGrid{4, 4, 4, 4};
    static inline std::string fontName = "Arial";
    static inline int fontSize = 12;
    static inline bool embedFonts = false;
    static inline uint32_t labelColor = 0x000000;
    // Glow outline under a partial stroke: colour, alpha, blurX, blurY,
    // strength, quality.
    static inline rt::ValueArray labelStroke{0x170702, 0.8, 2, 2, 10, 1};
    // Button caption colours by state: up, over, down, disabled.
    static inline rt::ValueArray buttonLabelColors{0x32556B, 0x32556B, 0x32556B, 0xC0C0C0};
    static inline rt::ValueArray buttonLabelMargin{0, 0, 0, 0};
    static inline rt::ValueArray linkLabelColors{0x0080C0, 0xFF8000, 0x800000, 0xC0C0C0};
    // Combo-box list: roll-over background, roll-over text, normal text,
    // border, background.
    static inline rt::ValueArray comboBoxItemColors{0x5E95B6, 0xFFFFFF, 0x000000, 0x8FA4B1, 0xFFFFFF};
    static inline int comboBoxItemHeight = 22;
    // Smallest thumb length of a scroll bar, in points.
    static inline int scrollBarMinNum = 15;
    // Milliseconds before a held scroll-bar arrow starts repeating.
    static inline int scrollBarDelayTime = 500;
    static inline uint32_t tipTextColor = 0x000000;
    static inline uint32_t tipBorderColor = 0xC0C0C0;
    static inline uint32_t tipBgColor = 0xFFFFFF;
    // Smoothing of nine-grid bitmaps.
    static inline bool smoothing = false;
};

}  // namespace tw
