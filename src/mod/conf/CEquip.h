// Equipment constants: limits, position and part codes, the attribute ids
// with their display names and scales, and the formulas the equipment
// records use. All of it is constant data (nothing is built at start-up).
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace tw {

class BaseAttr;

class CEquip {
public:
    CEquip() = delete;
    // Touched by the start-up sequence; the constants need no building.
    static void classInit() {}

    static constexpr int32_t MAX_EQP_STRENGTH_LVL = 25;
    static constexpr int32_t MAX_EQP_GLVL = 22;

    static constexpr int32_t EQUIP_POS_BAG = 1;
    static constexpr int32_t EQUIP_POS_PLAYER = 2;
    static constexpr int32_t EQUIP_POS_PLAYER_B = 3;
    static constexpr int32_t EQUIP_POS_PLAYER_C = 4;
    static constexpr int32_t EQUIP_POS_PLAYER_D = 5;
    static constexpr int32_t EQUIP_POS_STORE = 101;
    static constexpr int32_t EQUIP_POS_STORE2 = 102;
    static constexpr int32_t EQUIP_POS_STORE_WRAP = 111;
    static constexpr int32_t EQUIP_POS_TOTEM = 201;

    static constexpr int32_t PART_HEAD = 0;
    static constexpr int32_t PART_HAND = 1;
    static constexpr int32_t PART_HAND_B = 2;
    static constexpr int32_t PART_CLOTH = 3;
    static constexpr int32_t PART_PANTS = 4;
    static constexpr int32_t PART_SHOES = 5;
    static constexpr int32_t PART_RING = 6;
    static constexpr int32_t PART_NECK = 7;
    static constexpr int32_t PART_MAX = 8;

    static constexpr int32_t ATT_NOTHING = 0;
    static constexpr int32_t ATT_HP = 1;
    static constexpr int32_t ATT_MP = 2;
    static constexpr int32_t ATT_ATK = 3;
    static constexpr int32_t ATT_DEF = 4;
    static constexpr int32_t ATT_DEX = 5;
    static constexpr int32_t ATT_LUCKY = 6;
    static constexpr int32_t ATT_CRIT_SIZE = 7;
    static constexpr int32_t ATT_CRIT_RATE = 8;
    static constexpr int32_t ATT_CRIT_DEF = 9;
    static constexpr int32_t ATT_HPR = 10;
    static constexpr int32_t ATT_MPR = 11;
    static constexpr int32_t ATT_ALL = 99;

    // Display names by part code.
    static constexpr std::array<const char*, 8> PART_NAME = {"帽子", "武器", "副手", "衣服",
                                                             "腰带", "鞋子", "戒指", "项链"};
    // The two base attribute ids of part p are elements 2p and 2p + 1.
    static constexpr std::array<int32_t, 16> PART_BASE_ATT = {4, 5, 3, 1, 4, 9, 1, 4, 2, 6, 5, 1, 7, 5, 3, 1};
    // Value scale by attribute id 0 .. 10 (no entry for 11 and 99).
    static constexpr std::array<double, 11> ATT_SCALE_SIZE = {1, 3, 2, 2, 2, 1, 1, 1, 1, 1, 1};
    // Attribute key -> display name: exactly these 12 keys.
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 12> ATT_NAME_LIST = {{
        {"hp", "生命"},
        {"mp", "气力"},
        {"atk", "攻击"},
        {"def", "防御"},
        {"dex", "敏捷"},
        {"lucky", "幸运"},
        {"crit_size", "暴击倍率"},
        {"crit_rate", "暴击率"},
        {"crit_def", "暴击抵抗"},
        {"hpr", "生命恢复"},
        {"mpr", "气力恢复"},
        {"attr_all", "四维"},
    }};
    // The display name of an attribute key; nullopt for other keys.
    static std::optional<std::string> ATT_NAME(std::string_view key);

    // Display name of a piece: the suit's part name for a suit id other than
    // 0 (nullopt when the suit has none), else the part's name or "noequip".
    static std::optional<std::string> getName(int32_t part, int32_t suitId);
    static int32_t getBaseAttrMax(int32_t cap, const std::string& key, int32_t glvl, int32_t growth, int32_t s);
    static int32_t getExtArrtMax(int32_t level, const std::string& key);
    static int32_t findEquipOriginGlvl(int32_t glvl, int32_t suitId, int32_t growth);
    // Adds every key of bonus to the same attribute of target.
    static void addAttr2Role(BaseAttr& target, const std::map<std::string, double>& bonus);
};

}  // namespace tw
