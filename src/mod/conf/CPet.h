// STAND-IN for the pet constants table: the constants, the state words and
// name prefixes, and the start base of a new pet, with the table's values.
// Replaced by the whole table (with its long state texts) when the item, pet
// and shop tables land.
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

    // The short state word shown after a pet's name; empty for other codes.
    static std::string getStateName(int32_t pos);
    // "贡品" for NPC pets, else empty.
    static std::string getPetNameFix(int32_t type);
    // The base attributes of a new pet (a fresh object each call).
    static rt::Value INIT_BASE();
};

}  // namespace tw
