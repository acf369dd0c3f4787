// The six player professions: type codes, names, descriptions, the item that
// changes the player into one, where it drops, the factory and the skill
// upgrade cost.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace tw {

class BaseProfession;
class ItemObject;

class CProfession {
public:
    CProfession() = delete;

    static constexpr int32_t MAX_LVL = 26;
    static constexpr int32_t MAX_EXP_LVL = 12;
    static constexpr int32_t MAX_SKILL_LVL = 13;
    static constexpr int32_t TYPE_PET_TRAINER = 1;
    static constexpr int32_t TYPE_FIGHT = 2;
    static constexpr int32_t TYPE_MAGIC = 3;
    static constexpr int32_t TYPE_DEX_FIGHT = 4;
    static constexpr int32_t TYPE_SEAL_MAN = 5;
    static constexpr int32_t TYPE_POI_FIGHT = 6;

    // A new profession object of the type, or null outside 1 .. 6; with
    // initPlayer its saved row is loaded, exp being the remaining experience
    // kept with the player (0: the row's own).
    static std::shared_ptr<BaseProfession> getInst(int32_t type, int32_t exp, bool initPlayer);
    static std::string getName(int32_t type);
    static std::string getDes(int32_t type);
    static std::string getDropDes(int32_t type);
    static const ItemObject* getTransformItem(int32_t type);
    static int32_t getUpdateSkillCost(int32_t lvl);
};

}  // namespace tw
