// Suits and suit forging: the seven forge series with their base rows, the
// forge groups with their materials and suit draws, the forge paths, and the
// 49 suit records (series, rune and poison-land suits) with their effects.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "mod/conf/CProTalent.h"
#include "rt/core/Reset.h"

namespace tw {

class ItemObject;
class ValueHelpConst;

class CEquipForge {
public:
    CEquipForge() = delete;
    // Builds the table (start-up order; needs the item catalogue).
    static void classInit();
    static void classReset();
    static inline rt::ResetHook resetHook_{rt::ResetPhase::Tables, &classReset};
    static bool built();

    static constexpr int32_t MAX_FORGE_GRADE = 2;
    static constexpr int32_t MAX_GROWTH_ADD = 10;
    static constexpr int32_t INDEX_SUIT_NAME = 0;
    static constexpr int32_t EQUIP_GLVL_REQ = 1;
    static constexpr int32_t EQUIP_LUCKY_REQ = 2;
    static constexpr int32_t INDEX_SUIT_MATERIAL = 3;
    static constexpr int32_t INDEX_SUIT_MATERIAL_2 = 4;
    static constexpr int32_t INDEX_SUIT_ATTR_ADD = 5;
    static constexpr int32_t INDEX_SUIT_PART = 6;
    static constexpr int32_t EQP_TOT_TYPE = 1001;
    static constexpr int32_t EQP_POI_TYPE = 1002;
    static constexpr int32_t HEAD = 1;
    static constexpr int32_t HAND = 2;
    static constexpr int32_t HAND_B = 4;
    static constexpr int32_t CLOTH = 8;
    static constexpr int32_t PANTS = 16;
    static constexpr int32_t SHOES = 32;
    static constexpr int32_t RING = 64;
    static constexpr int32_t NECK = 128;

    // Series labels by forge type; type 0 is a key without a label.
    static bool FORGE_TYPE_CLASS_has(int32_t type);
    static const char* FORGE_TYPE_CLASS(int32_t type);

    // The base row of a series: fields 0 to 5 and the eight part triples.
    struct BasePart {
        const char* name;
        int32_t attr1;  // 0: the forge keeps the piece's own base attributes
        int32_t attr2;
    };
    struct BaseRow {
        const char* name;
        int32_t glvlReq;
        int32_t luckyReq;
        std::vector<const ItemObject*> material;
        std::optional<std::vector<const ItemObject*>> material2;
        int32_t growthAdd;
        std::array<BasePart, 8> parts;
    };
    // Indexed by forge type 0 .. 8; null for 0 and 8.
    static const BaseRow* SOUL_SUIT(int32_t type);

    struct Group {
        const ValueHelpConst* e;
        const ItemObject* i1;
        const ItemObject* i2;  // null: none
        std::vector<int32_t> r;  // (threshold, suit id) pairs
    };
    // The group of a group id; null when there is none.
    static const Group* SUBGROUP_DROP(int32_t groupId);
    // The groups a piece of the group may be forged into; null when none.
    static const std::vector<int32_t>* FORGE_SUBGROUP_TABLE(int32_t groupId);
    // The groups that have forge paths, ascending.
    static std::vector<int32_t> FORGE_SUBGROUP_KEYS();

    struct Suit {
        int32_t type;
        std::string name;
        std::array<const char*, 8> ename;  // null: the part is not in the suit
        int32_t flag;                      // series suits only
        std::vector<AttrEft> eft;
    };
    // The suit record of an id; null when there is none.
    static const Suit* SUIT_ADD(int32_t suitId);
    // Every suit record by id.
    static const std::map<int32_t, Suit>& SUIT_ADD_ALL();

    static int32_t getRandGroup(int32_t type, int32_t grade);
    static std::optional<std::string> getDropFromStr(int32_t groupId);
    static const std::vector<AttrEft>* getSuitEft(int32_t suitId);
    static std::optional<std::string> getEquipName(int32_t part, int32_t suitId);
    static std::optional<std::string> getSuitName(int32_t suitId);
    static int32_t getForgeType(int32_t suitId);
    static int32_t getForgeGrowthAdd(int32_t type);
};

}  // namespace tw
