// The stone totems: each totem of the totem table stands for a few blueprint
// kinds and is fed idle blueprints of those kinds (one shell coin each, 1
// totem experience per 100 blueprint experience). Its level, fixed when the
// save is opened, unlocks the row's effects: type 31 for all fighting pets,
// types 1 and 4 for each pet carrying a stone of the totem's kinds.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "utl/ValueHelp.h"

namespace tw {

class Pet;
class VPetEgg;

class PetEggTotem {
public:
    static constexpr const char* TEXT_NOT_IDLE = "只能使用空闲的幻化石图纸";
    static constexpr const char* TEXT_TOO_LITTLE =
        "使用经验值大于100的图纸, 每100图纸经验增加1点图腾经验";

    // Builds the kind map and loads the saved totems; a saved row of an id
    // the table does not hold is ignored.
    PetEggTotem();

    std::vector<int32_t> data_view_list;
    std::map<int32_t, int32_t> _eggid_to_temid_dic;
    std::map<int32_t, ValueHelp> _totem_lvls;
    std::map<int32_t, ValueHelp> _totem_exps;

    int32_t getTotemLvl(int32_t id);
    int32_t getTotemExp(int32_t id);
    // Stores the experience and answers the level it is worth (the level in
    // force is not changed).
    int32_t setTotemExp(int32_t id, int32_t exp);
    int32_t getMaxTotemLv(int32_t id) const;
    // Feeds one idle blueprint; the experience gained, or -1.
    int32_t addExp(const std::shared_ptr<VPetEgg>& egg);
    void activeEft(Pet* pet);
    void deactiveEft(Pet* pet);

private:
    void walkEft(Pet* pet, bool add);
};

}  // namespace tw
