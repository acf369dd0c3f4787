// Species totems: thirteen species with five bonus rows each, the order in
// which totems are offered, the hints of totems not offered yet and the three
// manor shop items that switch the manor totems on.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "rt/core/Reset.h"

namespace tw {

class ItemObject;
class ValueHelpConst;

class CPetTotem {
public:
    CPetTotem() = delete;
    // Builds the table (start-up order; needs the item catalogue).
    static void classInit();
    static void classReset();
    static inline rt::ResetHook resetHook_{rt::ResetPhase::Tables, &classReset};
    static bool built();

    static constexpr int32_t MAX_LVL = 5;
    // Offer order: positions 0-4 from the start, 5-9 from a level sum of 20,
    // 10-12 the manor totems (position 10 + i belongs to TOWN_PETTOTEMS[i]).
    static constexpr std::array<int32_t, 13> data_src_list = {3, 13, 21, 34, 41, 53, 62, 71, 81, 93, 1011, 1012, 1014};

    // kind (handler 1, 2, 4, 5 or 11), scope (1 own species, 2 all pets),
    // id (skill id for kind 2, else attribute id), value.
    struct Bonus {
        int32_t kind;
        int32_t scope;
        int32_t id;
        const ValueHelpConst* value;
    };
    // The five rows of a species (row i for level i + 1); null without a totem.
    static const std::array<Bonus, 5>* pet_totem_data(int32_t species);
    // The hint of a totem not offered yet; nullopt when there is none.
    static std::optional<std::string> tips(int32_t species);
    // TOWN_PETTOTEM11, 12 and 14 of the catalogue, in this order.
    static const std::vector<const ItemObject*>& TOWN_PETTOTEMS();
};

}  // namespace tw
