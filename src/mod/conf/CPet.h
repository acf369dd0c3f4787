// Pet constants: loyalty bounds, pet kinds, activity and location codes with
// their short and long texts, and the base attributes of a new pet. Constant
// data: nothing is built at start-up.
#pragma once

#include <cstdint>
#include <string>

#include "rt/core/Value.h"

namespace tw {

class CPet {
public:
    CPet() = delete;

    static constexpr int32_t MAX_LOYAL = 1000;
    static constexpr int32_t LOW_LOYAL = 100;
    static constexpr int32_t MAD_LOYAL = 300;
    static constexpr int32_t TYPE_NORMAL = 0;
    static constexpr int32_t TYPE_NPC = 1;
    static constexpr int32_t TYPE_AFT_EGG = 2;
    static constexpr int32_t TYPE_POI_STONE = 11;
    static constexpr int32_t MAX_COLOR = 5;
    static constexpr int32_t RIDER_PET_LVL = 25;
    static constexpr int32_t PET_OUT_IDLE = 0;
    static constexpr int32_t PET_OUT_FIGHT = 1;
    static constexpr int32_t PET_OUT_RIDER = 2;
    static constexpr int32_t PET_OUT_FIGHT2 = 3;
    static constexpr int32_t PET_TRAINING = 4;
    static constexpr int32_t PET_EGG_TRAINING = 5;
    static constexpr int32_t PET_ADV = 6;
    static constexpr int32_t PET_OUT_FIGHT3 = 7;
    static constexpr int32_t PET_TOWN_TRAINING = 8;
    static constexpr int32_t PET_LAND_ADV = 9;
    static constexpr int32_t PET_IN_BAG = 100;
    static constexpr int32_t PET_STORE = 101;
    static constexpr int32_t PET_IN_EGG = 201;
    static constexpr int32_t PET_IN_AGEP1 = 203;

    // Activity code -> short tag (shown after a pet's name) and long text
    // (the tooltip); null where the code has no entry.
    static constexpr const char* _state_name[10] = {"", "战", "骑", "战B", "训", "幻", "探", "辅", "训", "训"};
    static constexpr const char* _state_name2[10] = {nullptr,  "已出战", "已出战", "已出战", "训练中",
                                                     nullptr,  "探索中", "已出战", "训练中", "训练中"};

    // The texts of an activity code; empty for a code without an entry.
    static std::string getStateName(int32_t pos);
    static std::string getStateName2(int32_t pos);
    // "贡品" for NPC pets, else empty.
    static std::string getPetNameFix(int32_t type);
    // The base attributes of a new pet (a fresh object each call, so the
    // template itself never changes).
    static rt::Value INIT_BASE();
};

}  // namespace tw
