// STAND-IN for the item catalogue. Only the items that the character tables,
// characters and coin helpers name are here, with their catalogue ids, names
// and descriptions; the full catalogue (every item, the reward kinds, reward
// texts) replaces this file when the item tables are built. Keep the names.
#pragma once

#include <cstdint>
#include <string>

namespace tw {

class IValue;
class ItemObject;

class CItem {
public:
    CItem() = delete;
    // Builds the catalogue; idempotent. Content tables that hold item
    // references call it before they copy them.
    static void classInit();
    // Drops the built table (benchmarks rebuild it).
    static void classReset();

    // Reward kind of ordinary items (the shared constant holder 2).
    static const IValue* const TYPE_ITEM_NORMAL;

    static const ItemObject* ITEM_PET_LOYAL;
    // Item id of the ticket that pet expeditions to the wood map need.
    static constexpr int32_t TICKET_1 = 611;
    static const ItemObject* ITEM_PET_SKILL1;
    static const ItemObject* ITEM_PET_SKILL2;
    static const ItemObject* ITEM_PET_SKILL3;
    static const ItemObject* ITEM_PET_SKILL4;
    static const ItemObject* ITEM_PET_SKILL5;
    static const ItemObject* ITEM_PET_SKILL6;
    static const ItemObject* ITEM_PET_SKILL7;
    static const ItemObject* ITEM_PET_SKILL8;
    static const ItemObject* ITEM_PET_SKILL9;
    static const ItemObject* ITEM_PET_SKILL10;
    static const ItemObject* ITEM_PET_SKILL11;
    static const ItemObject* ITEM_JOB1;
    static const ItemObject* ITEM_JOB2;
    static const ItemObject* ITEM_JOB3;
    static const ItemObject* ITEM_JOB4;
    static const ItemObject* ITEM_JOB5;
    static const ItemObject* ITEM_JOB6;
    static const ItemObject* ITEM_JOB_ADV1;
    static const ItemObject* ITEM_JOB_ADV1B;
    static const ItemObject* ITEM_JOB_ADV2;
    static const ItemObject* ITEM_JOB_ADV2B;
    static const ItemObject* ITEM_JOB_ADV3;
    static const ItemObject* ITEM_JOB_ADV3B;
    static const ItemObject* ITEM_JOB_ADV4;
    static const ItemObject* ITEM_JOB_ADV4B;
    static const ItemObject* ITEM_SOUL1;
    static const ItemObject* ITEM_SOUL2;
    static const ItemObject* ITEM_SOUL3;
    static const ItemObject* ITEM_SOUL4;
    static const ItemObject* ITEM_SOUL_DOWN;
    static const ItemObject* ITEM_STONE3;
    static const ItemObject* ITEM_TALENT1;
    static const ItemObject* ITEM_TALENT2;
    static const ItemObject* ITEM_TALENT3;
    static const ItemObject* ITEM_TALENT4;
    static const ItemObject* ITEM_TALENT5;
    static const ItemObject* ITEM_TALENT6;
    static const ItemObject* ITEM_TALENT7;
    static const ItemObject* ITEM_TALENT8;
    static const ItemObject* ITEM_TALENT9;
    static const ItemObject* ITEM_SHELL1;
    static const ItemObject* ITEM_SHELL2;
    static const ItemObject* ITEM_SHELL3;
    static const ItemObject* ITEM_WBALL3;
    static const ItemObject* ITEM_PETTALENT_ATK1;
    static const ItemObject* ITEM_PETTALENT_ATK2;
    static const ItemObject* ITEM_PETTALENT_DEF1;
    static const ItemObject* ITEM_PETTALENT_DEF2;
    static const ItemObject* ITEM_PETTALENT_DEX1;
    static const ItemObject* ITEM_PETTALENT_DEX2;
    static const ItemObject* RTALENT_PPT;
    static const ItemObject* RTALENT_FIT;
    static const ItemObject* RTALENT_MGC;
    static const ItemObject* RTALENT_DEX;
    static const ItemObject* RTALENT_SEAL;
    static const ItemObject* L5_M4;
    static const ItemObject* L5_STONE3;
    static const ItemObject* TOWN_F1;
    static const ItemObject* TOWN_F2;
    // Special items (no id, a tag instead).
    static const ItemObject* ITAG_SHELL;
    static const ItemObject* ITAG_AGE_PIECE;

    static constexpr int32_t TYPE_TAG_SHELL = 1014;
    static constexpr int32_t TYPE_TAG_AGE_PIECE = 1016;

    // The item's display name; "?????" for an object the catalogue does not hold.
    static std::string getName(const ItemObject* item);
    // Description of a reward reference; here only ordinary items.
    static std::string getDesByType(const IValue* type, const ItemObject* item);
    // The catalogue's own instance for an id, null when there is none.
    static const ItemObject* getItemById(int32_t id);
};

}  // namespace tw
