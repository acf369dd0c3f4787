// Qualities 0 (grey) to 6 (red) of pets, equipment and stones: their colours
// and names, and the coloured text of a name. Constant data.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tw {

class CColor {
public:
    CColor() = delete;

    static constexpr int32_t COLOR_HUI = 0;
    static constexpr int32_t COLOR_LV = 1;
    static constexpr int32_t COLOR_LAN = 2;
    static constexpr int32_t COLOR_ZI = 3;
    static constexpr int32_t COLOR_CHENG = 4;
    static constexpr int32_t COLOR_JIN = 5;
    static constexpr int32_t COLOR_RED = 6;

    // Colours of HTML text (used by getColorText only).
    static constexpr std::array<std::string_view, 7> _COLOR = {"#6e6e6e", "#01ef1f", "#0081ff", "#c600ff",
                                                               "#ef8000", "#FFFF00", "#dd0000"};
    // Colours in the form the text components take as a setting.
    static constexpr std::array<std::string_view, 7> FONT_COLOR_NO_FILTER = {
        "0x6e6e6e", "0x019f2e", "0x0081ff", "0xc600ff", "0xe17100", "0xFFFF00", "0xdd0000"};
    // Quality names: NAME stops at gold, NAME7 includes red.
    static constexpr std::array<std::string_view, 6> NAME = {"灰色", "绿色", "蓝色", "紫色", "橙色", "金色"};
    static constexpr std::array<std::string_view, 7> NAME7 = {"灰色", "绿色", "蓝色", "紫色", "橙色", "金色", "红色"};

    // The text in a font tag of the quality's colour (an empty colour for a
    // quality outside 0 to 6). `p_txt` is markup: a plain text (a player's
    // name) must be escaped first.
    static std::string getColorText(const std::string& p_txt, int32_t p_color);
    // The same with the colour given directly.
    static std::string colorText(const std::string& ptxt, const std::string& pcolor);
};

}  // namespace tw
