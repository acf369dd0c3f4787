// Stone coins (石币), the main currency, and the helpers that test or spend an
// item cost that may be shell coins or a material. Every change of the coin
// amount is logged, queued for the save and announced as "gold" on Global's
// static side. Global derives from this class, so these are Global's members.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "rt/core/SaveState.h"
#include "utl/ValueHelp.h"

namespace tw {

class ItemObject;

class GlobalGold {
public:
    GlobalGold() = delete;

    static inline rt::PerSave<ValueHelp> _gold{0};

    static int32_t gold();
    // Rounded up; values that are not numbers, negative or above the cap are
    // ignored.
    static void gold(double value);
    // True (with a toast) when adding n would pass the cap.
    static bool checkGoldMax(int32_t n);
    // Spends n when held; false otherwise. The payment is committed with
    // what it pays for, at the end of the action (GameDb::commitAfterAction).
    static bool consumableGold(int32_t n);
    // Spends n, or all that is left (committed likewise).
    static void forceConsumeGold(int32_t n);
    // Tests (shell coins or a material) whether n of the item are held.
    static bool preConsumableMaterial(const ItemObject* item, int32_t n);
    // Spends n of the item when held.
    static bool consumableMaterial(const ItemObject* item, int32_t n);
    // Asks for confirmation, then spends and calls back.
    static void alertConsumeMaterial(const ItemObject* item, int32_t n, std::function<void()> onOk,
                                     const std::string& title);

    // Sets the loaded amount (the load sequence) and announces it.
    static void loadGold(int32_t value);

private:
    static void announce();
    static void savePlayerFrequent();
};

}  // namespace tw
