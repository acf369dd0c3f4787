// STAND-IN: see CColor.h.
#include "mod/conf/CColor.h"

namespace tw {

const std::vector<std::string>& CColor::NAME() {
    static const std::vector<std::string> names = {"灰色", "绿色", "蓝色", "紫色", "橙色", "金色"};
    return names;
}

std::string CColor::getColorText(const std::string& p_txt, int32_t p_color) {
    static const char* const colors[] = {"#6e6e6e", "#01ef1f", "#0081ff", "#c600ff", "#ef8000", "#FFFF00", "#dd0000"};
    const char* c = p_color >= 0 && p_color <= 6 ? colors[p_color] : "";
    return std::string("<font color='") + c + "'>" + p_txt + "</font>";
}

}  // namespace tw
