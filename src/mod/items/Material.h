// The player's stock of materials and consumables: for every item of the
// catalogue, the count held and the count ever consumed. Static only; the
// stock is replaced when a slot opens (init) and each item writes its own row
// to the material table. An item gets its two holders when it is loaded with
// a non-zero count or counter, or on first use; holders are never removed, so
// an item spent down to 0 keeps its row and its consumed counter.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "rt/core/SaveState.h"
#include "rt/core/Value.h"
#include "utl/ValueHelp.h"
#include "utl/ValueHelpLock.h"

namespace tw {

class ItemObject;
class DgStaticSide;

class Material {
public:
    Material() = delete;

    // The most of one item a player can hold (CCV.INT_10000 x CCV.INT_500).
    static constexpr int32_t MAX_COUNT = 5000000;

    // Loads the stock from the saved rows of the material table (each row
    // "id", "count" as its code, "cost"); rows of ids the catalogue does not
    // hold are dropped. Also hands the table the counts it writes.
    static void init(const rt::Value& rows);
    static void addMaterial(const ItemObject* item, int32_t n, bool delayed = true);
    static void removeMaterial(const ItemObject* item, int32_t n);
    static bool checkComsumable(const ItemObject* item, int32_t n);
    static bool preCheckComsumable(const ItemObject* item, int32_t n);
    static int32_t checkForceConsum(const ItemObject* item, int32_t n);
    static int32_t getItemNum(const ItemObject* item);
    static int32_t getItemCostNum(const ItemObject* item);
    // Confirmation of spending n; onOk runs only when confirmed and paid.
    static void alertItem(const ItemObject* item, int32_t n, std::function<void()> onOk,
                          const std::string& extra = "");
    // The same confirmation for an offer that may go stale while it is
    // asked: when confirmed, nothing is spent unless stillValid() holds.
    static void alertItemIf(const ItemObject* item, int32_t n, std::function<bool()> stillValid,
                            std::function<void()> onOk);
    // The held items (count above 0) in ascending id order; the same array
    // until the next change.
    static const std::vector<const ItemObject*>& getArray();
    static int32_t _order(const ItemObject* a, const ItemObject* b);
    static void flushCache(const ItemObject* item, bool delayed);
    // Gives the item its holders with 0 and 0; always false. Writes no row.
    static bool lazyInit(const ItemObject* item);

    // Whether the item has its holders (screens, tests).
    static bool hasHolders(const ItemObject* item) { return _list.count(item) != 0; }

    // Binding target of the screens: a property per item id in decimal.
    static DgStaticSide& bind_data();

private:
    static bool inCatalogue(const ItemObject* item);
    static void giveHolders(const ItemObject* item, int32_t count, int32_t cost);

    // The open save's stock.
    static inline rt::PerSave<bool> _dirty{true};
    static inline rt::PerSave<std::map<const ItemObject*, ValueHelpLock>> _list;
    static inline rt::PerSave<std::map<const ItemObject*, ValueHelp>> _cost_list;
    static inline rt::PerSave<std::vector<const ItemObject*>> _array;
};

}  // namespace tw
