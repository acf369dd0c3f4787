// Turns the material drops of won fights into rewards: ordinary items join
// the player's materials, possibly doubled or tripled by per-zone chances
// that effects move; tag items stand for equipment and become a piece in the
// equipment bag. One instance for the run; the chances are not saved.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "mod/conf/CMap.h"
#include "utl/FValueHelp.h"

namespace tw {

class ItemObject;

// What a drop needs of the map it falls on.
struct DropMapRef {
    int32_t zone = 0;
    int32_t lvl = 0;
    static DropMapRef of(const CMap::MapObj& m) { return {m.zone.v(), m.lvl()}; }
};

class DropItemsPlug {
public:
    static constexpr int32_t ZONES = 6;

    static DropItemsPlug* getInst();
    DropItemsPlug();
    virtual ~DropItemsPlug() = default;

    // Adds delta to every zone's doubled (pDouble) or tripled chance.
    virtual void changeAllDrop(int32_t addRate, bool pDouble);
    // Adds delta to one zone's chance (zones without a holder: nothing).
    virtual void changeLandDrop(int32_t zoneId, int32_t addRate, bool pDouble);
    // One weighted draw from a map's material list, then _dropItems.
    virtual void _dropMaterial(const CMap::MaterialList* materials, const DropMapRef* map, int32_t count);
    // Grants count of item with the zone's multipliers; tag items become
    // equipment (count unused).
    virtual void _dropItems(const ItemObject* item, const DropMapRef* map, int32_t count);

    int32_t doubleRate(int32_t zone) const;
    int32_t tripleRate(int32_t zone) const;
    // Back to no bonus (a new start; tests).
    void reset();

private:
    void _dropSpecial(const ItemObject* item, int32_t lvl);

    // Zone index (0 to the zone count, one more than there are zones) ->
    // chance in thousandths.
    std::map<int32_t, FValueHelp> _double_drop_map;
    std::map<int32_t, FValueHelp> _trible_drop_map;
};

}  // namespace tw
