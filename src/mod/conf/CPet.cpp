// STAND-IN: see CPet.h.
#include "mod/conf/CPet.h"

namespace tw {

std::string CPet::getStateName(int32_t pos) {
    static const char* const names[] = {"", "战", "骑", "战B", "训", "幻", "探", "辅", "训", "训"};
    return pos >= 0 && pos <= 9 ? names[pos] : "";
}

std::string CPet::getPetNameFix(int32_t type) { return type == TYPE_NPC ? "贡品" : ""; }

rt::Value CPet::INIT_BASE() {
    return rt::Value::object({{"hp", 10},
                              {"atk", 5},
                              {"def", 6},
                              {"dex", 5},
                              {"mp", 200},
                              {"crit_size", 160},
                              {"crit_rate", 200}});
}

}  // namespace tw
