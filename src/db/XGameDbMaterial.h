// Material and consumable counts: one row per item id with the count held
// (a code salted with the id) and the count consumed so far. Rows are written
// by the delayed writer, at most once per item per cycle, with the counts the
// inventory holds when the writer runs.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "db/SaveTable.h"
#include "rt/core/Reset.h"

namespace tw {

class XGameDbMaterial : public SaveTable {
public:
    static constexpr const char* TABLE_NAME = "XGameDbMaterial";
    static constexpr const char* COLUMNS = "[id] int PRIMARY KEY NOT NULL,[count] String,[cost] int DEFAULT 0";

    struct Counts {
        int32_t count = 0;  // Material.getItemNum
        int32_t cost = 0;   // Material.getItemCostNum
    };
    // The inventory's counts of an item id, set by the material module.
    static inline std::function<Counts(int32_t)> inventory;
    static void resetInventory() { inventory = nullptr; }
    static inline rt::ResetHook resetHook_{rt::ResetPhase::Services, &resetInventory};

    explicit XGameDbMaterial(std::shared_ptr<GameDbInternal> utl);

    void checkTable() { ensureTable(TABLE_NAME, COLUMNS); }
    // Every row (count as its code), or null when there is none.
    rt::Value selectItemsArr();
    // Queues the item (its id, `ItemObject.v`) for the delayed writer.
    void updateObjDelay(int32_t itemId);
    void _updateObj(int32_t itemId);

    // Upgrades of older saves.
    void fromOldDb();
    void fromOldDv();
    void fromOldDv2();
    // Removes every item id above 7000.
    void clear10000();
    // Merges the ids 6001 to 6499, a hundred at a time, into 6501 to 6505.
    void clearProUpItem();

private:
    void recode(OldCodec codec);
    std::shared_ptr<rt::SQLStatement> _update_stmt;
};

}  // namespace tw
