// STAND-IN: see CEquip.h.
#include "mod/conf/CEquip.h"

#include <memory>

namespace tw {

namespace {
std::unique_ptr<std::map<std::string, std::string>> g_names;
}

const std::map<std::string, std::string>& CEquip::ATT_NAME() {
    if (!g_names) {
        g_names = std::make_unique<std::map<std::string, std::string>>(std::map<std::string, std::string>{
            {"hp", "生命"}, {"mp", "气力"}, {"atk", "攻击"}, {"def", "防御"}, {"dex", "敏捷"}, {"lucky", "幸运"},
            {"crit_size", "暴击倍率"}, {"crit_rate", "暴击率"}, {"crit_def", "暴击抵抗"}, {"hpr", "生命恢复"},
            {"mpr", "气力恢复"}, {"attr_all", "四维"}});
    }
    return *g_names;
}

}  // namespace tw
