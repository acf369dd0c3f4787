// Makes new pieces of equipment (drops, towers, totem rings, poison lands,
// rewards) and re-rolls existing ones. Static only; none of these puts a
// piece in the bag (callers use Bag::aquireEquip), except that rebuildEquip
// saves the piece it changes.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <utility>

#include "mod/items/Equip.h"

namespace tw {

class EquipLogic {
public:
    EquipLogic() = delete;

    using TypeGen = std::function<int32_t()>;
    // A pair table of suit sub-types: (threshold, sub-type).
    using SuitTable = std::span<const std::pair<double, int32_t>>;

    // The suit tables of the eight poison-land pages (CDrop::POI_SUITS).
    static SuitTable POI_SUITS(int32_t page);

    static std::shared_ptr<Equip> creatEqp(int32_t glvl, int32_t color, int32_t partCount, int32_t same);
    // Null for a part without a name.
    static std::shared_ptr<Equip> creatEqpType(int32_t glvl, int32_t color, int32_t part, int32_t same,
                                               const TypeGen& typeGen = nullptr);
    static void createAttr(Equip::AttrPairs& attrs, int32_t level, int32_t part, int32_t type);
    static int32_t getRandType();
    static int32_t getRandTypeNoCrit();
    static int32_t getSpecialType();
    static bool createSkill(Equip* piece, int32_t level);
    static void creatNeckSkill(Equip* piece, int32_t floor);
    static std::shared_ptr<Equip> creatTowerEquip(int32_t floor, int32_t part);
    static std::shared_ptr<Equip> createTotEquip(int32_t glvl, int32_t luck, SuitTable suitTable);
    // Null when the sub-type draw fails (no drop) or the part has no name.
    static std::shared_ptr<Equip> createPoiEquip(int32_t glvl, std::optional<int32_t> page);
    static bool rebuildEquip(const std::shared_ptr<Equip>& piece);
};

}  // namespace tw
