/*
 * Turns pet activity and kind codes into display text and supplies base attributes; both activity
 * lookups go through one guarded table read.
 */
#include "mod/conf/CPet.h"

namespace tw {

namespace {

std::string cpetText(const char* const (&names)[10], int32_t pos) {
    // Codes go beyond the tables (PET_IN_BAG is 100), and building a std::string from a null
    // entry, such as code 5 in _state_name2, is undefined behaviour.
    if (pos < 0 || pos > 9 || !names[pos]) return "";
    return names[pos];
}

}  // namespace

std::string CPet::getStateName(int32_t pos) { return cpetText(_state_name, pos); }

std::string CPet::getStateName2(int32_t pos) { return cpetText(_state_name2, pos); }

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
