// Named numeric constants that game code reads instead of literals.
#pragma once

#include <cstdint>

namespace tw {

// Gives names to plain numbers so that game code can refer to them; there is no state and nothing
// to set up. In the INT_ group the name normally spells the value, so such a constant must not be
// given another number: code reading INT_20 expects 20. Constants named for a purpose, such as
// TOWER_CD, are the ones whose value can be tuned.
class CCV {
public:
    CCV() = delete;
    // Touched by the start-up sequence before any content table.
    static void init() {}

    static constexpr int32_t INT_0 = 0;
    static constexpr int32_t INT_1 = 1;
    static constexpr int32_t INT_2 = 2;
    static constexpr int32_t INT_3 = 3;
    static constexpr int32_t INT_4 = 4;
    static constexpr int32_t INT_5 = 5;
    static constexpr int32_t INT_6 = 6;
    static constexpr int32_t INT_7 = 7;
    static constexpr int32_t INT_8 = 8;
    static constexpr int32_t INT_9 = 9;
    static constexpr int32_t INT_10 = 10;
    static constexpr int32_t INT_11 = 11;
    static constexpr int32_t INT_12 = 12;
    static constexpr int32_t INT_13 = 13;
    static constexpr int32_t INT_15 = 15;
    static constexpr int32_t INT_18 = 18;
    static constexpr int32_t INT_20 = 20;
    static constexpr int32_t INT_24 = 24;
    static constexpr int32_t INT_25 = 25;
    static constexpr int32_t INT_30 = 30;
    static constexpr int32_t INT_31 = 31;
    static constexpr int32_t INT_38 = 38;
    static constexpr int32_t INT_40 = 40;
    static constexpr int32_t INT_50 = 50;
    static constexpr int32_t INT_60 = 60;
    static constexpr int32_t INT_70 = 70;
    static constexpr int32_t INT_100 = 100;
    static constexpr int32_t INT_115 = 115;
    static constexpr int32_t INT_300 = 300;
    static constexpr int32_t INT_130 = 130;
    static constexpr int32_t INT_140 = 140;
    static constexpr int32_t INT_150 = 150;
    static constexpr int32_t INT_200 = 200;
    static constexpr int32_t INT_250 = 250;
    static constexpr int32_t INT_400 = 400;
    static constexpr int32_t INT_500 = 500;
    static constexpr int32_t INT_800 = 800;
    static constexpr int32_t INT_1000 = 1000;
    static constexpr int32_t INT_5000 = 5000;
    static constexpr int32_t INT_10000 = 10000;
    static constexpr int32_t INT_100000 = 100000;

    // The NUM_ names leave out the decimal point: 07 is 0.7 and 13 is 1.3. These fractions have no
    // exact binary form, so do not compare results with ==.
    static constexpr double NUM_07 = 0.7;
    static constexpr double NUM_03 = 0.3;
    static constexpr double NUM_13 = 1.3;
    // This is minus one, not a minimum.
    static constexpr int32_t INT_1_MIN = -1;
    // The game's INT_MAX (that name is a C library macro here).
    static constexpr int32_t INT_MAX_ = 99999999;
    // A double, so sums beyond the int32 range still work: three times this cap is 3000000000,
    // which an int32 cannot hold.
    static constexpr double MAX_GOLD = 1000000000;
    // An hour in milliseconds, 60 * 60 * 1000. As an int32, a product with 597 or more hours
    // overflows.
    static constexpr int32_t HOUR = 3600000;
    // Equals 20 times HOUR, not 24.
    static constexpr int32_t DAILY_TIME = 72000000;
    static constexpr int32_t INT_60000 = 60000;
    static constexpr int32_t TOWER_CD = 7200;
    static constexpr int32_t SLEEP_TIME = 300000;
    static constexpr int32_t GOLD_BANK_CHANGE_RATE = 100000;
};

}  // namespace tw
