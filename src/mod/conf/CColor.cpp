/*
 * Wraps text in an HTML font tag, coloured by quality or by a given colour.
 */
#include "mod/conf/CColor.h"

namespace tw {

std::string CColor::getColorText(const std::string& p_txt, int32_t p_color) {
    // Tested before indexing, as _COLOR has no bounds check.
    std::string_view c = p_color >= 0 && p_color < static_cast<int32_t>(_COLOR.size()) ? _COLOR[p_color] : "";
    return colorText(p_txt, std::string(c));
}

std::string CColor::colorText(const std::string& ptxt, const std::string& pcolor) {
    return "<font color='" + pcolor + "'>" + ptxt + "</font>";
}

}  // namespace tw
