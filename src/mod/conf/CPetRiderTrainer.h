// Rider trainers of the timed rider training: 23 trainers with colour,
// affinity requirement, level cap, favourite species, skill, training type
// and name, and the trainers of each colour. Built once on first use.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "rt/core/Reset.h"

namespace tw {

class CPetRiderTrainer {
public:
    CPetRiderTrainer() = delete;
    // Back to unbuilt (the next use builds it again).
    static void classReset();
    static inline rt::ResetHook resetHook_{rt::ResetPhase::Tables, &classReset};
    static bool built();

    static constexpr int32_t TYPE_NOR = 1;
    static constexpr int32_t TYPE_RAND_UP = 2;
    static constexpr int32_t T_COLOR = 0;
    static constexpr int32_t T_REQ_LVL = 1;
    static constexpr int32_t T_MAX_LVL = 2;
    static constexpr int32_t T_FAV_PET = 3;
    static constexpr int32_t T_SKILL = 4;
    static constexpr int32_t T_TYPE = 5;
    static constexpr int32_t T_NAME = 6;

    struct Row {
        int32_t color;
        int32_t reqLvl;
        int32_t maxLvl;
        std::vector<int32_t> favPet;
        int32_t skill;
        int32_t type;
        std::string name;
    };
    // Trainer id -> row.
    static const std::map<int32_t, Row>& data();
    // The trainer ids of a colour in the order they were added; null for a
    // colour outside 0 to 6.
    static const std::vector<int32_t>* getColorList(int32_t color);
    // 30 x the number of trainers of the colour; 0 without a list.
    static int32_t getColorListRanMax(int32_t color);
};

}  // namespace tw
