// STAND-IN for the material store until items and equipment land: counts by
// item and the operations the stone coins and souls use.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "rt/core/SaveState.h"

namespace tw {

class ItemObject;

class Material {
public:
    Material() = delete;

    // The open save's counts.
    static inline rt::PerSave<std::map<const ItemObject*, int32_t>> counts;

    static int32_t count(const ItemObject* item);
    // True when at least count are held; otherwise the toast "需要" + name +
    // " x" + count. A missing item or a count of 0 or less: false, no toast.
    static bool preCheckComsumable(const ItemObject* item, int32_t count);
    // Deducts when held; otherwise the same toast and false.
    static bool checkComsumable(const ItemObject* item, int32_t count);
    static void removeMaterial(const ItemObject* item, int32_t count);
    // Adds count of the item; show: logs "获得【name】x count".
    static void addMaterial(const ItemObject* item, int32_t count, bool show);
    // Confirmation of the cost; runs onOk when accepted and paid.
    static void alertItem(const ItemObject* item, int32_t count, std::function<void()> onOk, const std::string& title);
};

}  // namespace tw
