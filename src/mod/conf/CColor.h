// STAND-IN for the quality colours: the quality names and the coloured text
// of the names of pets. Replaced by the whole table when the item, pet and
// shop tables land.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tw {

class CColor {
public:
    CColor() = delete;
    // Quality names 0 (grey) to 5 (gold).
    static const std::vector<std::string>& NAME();
    // The text in a font tag of the quality's colour. `p_txt` is markup:
    // a plain text (a player's name) must be escaped first.
    static std::string getColorText(const std::string& p_txt, int32_t p_color);
};

}  // namespace tw
