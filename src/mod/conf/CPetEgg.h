// Stone blueprints: each kind's name, look, material species, map kind,
// attribute slots, bonus effect or skill and chances; the stone level curve,
// perfection figures, state and location codes, and three lookups.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "rt/core/Reset.h"
#include "utl/ValueHelpConst.h"

namespace tw {

class CPetEgg {
public:
    CPetEgg() = delete;
    // Builds the rows (start-up order).
    static void classInit();
    static void classReset();
    static inline rt::ResetHook resetHook_{rt::ResetPhase::Tables, &classReset};
    static bool built();

    // Entry i: the total experience at which a stone leaves level i.
    static constexpr std::array<ValueHelpConst, 10> PET_EGG_LVL_EXP = {
        ValueHelpConst{5},    ValueHelpConst{20},    ValueHelpConst{80},    ValueHelpConst{300},
        ValueHelpConst{1000}, ValueHelpConst{3000},  ValueHelpConst{7000},  ValueHelpConst{18000},
        ValueHelpConst{50000}, ValueHelpConst{150000}};
    static constexpr ValueHelpConst egg_max_lvl{8};
    static constexpr ValueHelpConst perfect_add_base{50};
    static constexpr ValueHelpConst add_rand{20};

    static constexpr const char* MAP_NOR = "mapnor";
    static constexpr const char* MAP_BOSS = "mapboss";
    static constexpr const char* MAP_WATER = "Mwater";
    static constexpr const char* MAP_POI = "mappoi";

    // The colours a blueprint is made with: one material slot per colour
    // step, and the making screen shows every slot at once.
    static constexpr int32_t COLOR_MIN = 2;
    static constexpr int32_t COLOR_MAX = 5;
    static constexpr int32_t POS_BAG = 0;
    static constexpr int32_t POS_STORE = 100;
    static constexpr int32_t STATE_IDLE = 1;
    static constexpr int32_t STATE_TRAIN_ING = 2;
    static constexpr int32_t STATE_TRAIN_WAIT = 4;
    static constexpr int32_t STATE_TRAIN_END = 8;
    static constexpr int32_t STATE_READY = 16;
    static constexpr int32_t STATE_PET = 32;
    static constexpr int32_t STATE2_INEGG = 15;
    static constexpr int32_t STATE2_TRAIN = 14;

    // An attribute slot or bonus: attribute id and value.
    struct Slot {
        int32_t t;
        ValueHelpConst v;
    };
    struct Skill {
        int32_t t;  // skill id
        ValueHelpConst v;
        ValueHelpConst vup;
    };
    // One blueprint kind; absent fields are empty (the row of id 0 has none).
    struct Row {
        std::optional<std::string> n;
        std::optional<int32_t> m;
        std::vector<int32_t> mid;
        std::optional<std::string> emap;
        std::vector<Slot> ext;
        std::optional<ValueHelpConst> arate;
        std::optional<ValueHelpConst> aglv;
        std::optional<Slot> gEft;
        std::optional<Skill> gSkill;
    };
    // Every row by id (33 entries, id 0 included), in id order.
    static const std::map<int32_t, Row>& pet_egg();
    // Ids in the order the rows are built.
    static const std::vector<int32_t>& pet_egg_order();

    // The row of an id; the default row 10000 for an id without one.
    static const Row& getConfig(int32_t eggid);
    static std::string getMapTypeStr(int32_t eggid);
    static std::string getRank(int32_t val);
};

}  // namespace tw
