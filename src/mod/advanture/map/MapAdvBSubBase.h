// The base of every map sub-mode: the current map, the level offsets that
// rebirths and mid maps add to monsters, and the shared work of a map (draw
// an enemy from the map's weighted list, pay stone coins and materials after
// a win, give a monster skills).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "mod/advanture/BaseAdvanture.h"
#include "mod/advanture/plug/DropItemsPlug.h"
#include "mod/conf/CMap.h"
#include "utl/ValueHelp.h"

namespace tw {

class BaseMst;
class MapMst;
class Player;

class MapAdvBSubBase : public BaseAdvanture {
public:
    MapAdvBSubBase();

    void start(const rt::Value& obj) override;
    bool endFight(bool win, const AdvFightInfo& info) override;
    bool enable_auto_cure() override;

    // Makes the map current for this sub-mode (the typed start).
    virtual void startMap(const CMap::MapObj* map);
    const CMap::MapObj* map_obj() const { return _map_obj; }
    int32_t add_lvl() const { return _add_lvl.v(); }
    int32_t add_lvl2() const { return _add_lvl2.v(); }

    // One enemy drawn from the map's list, or null (position unused).
    std::shared_ptr<MapMst> _getEnemyUnit(int32_t i);
    // The same by the second set of rules (land-05 maps).
    std::shared_ptr<MapMst> _getEnemyUnitX(int32_t i);
    // Stone coins of a boss-kind win.
    void _dropGold();
    // Stone coins and one material draw of an ordinary win.
    void _dropNor();
    // Skills (id, level) pairs, each level raised by lvl.
    static void _addSkillArr(BaseMst* mst, const std::vector<int32_t>* skills, int32_t lvl);
    // Adds a reward to the stone coins, clamped to the maximum.
    static void addGold(double g);

protected:
    std::shared_ptr<MapMst> enemyUnit(bool second);

    // The loaded player and the drop plug belong to the open save: taken
    // when used, never kept.
    static Player* _player();
    static DropItemsPlug* _drop_plug();
    const CMap::MapObj* _map_obj = nullptr;
    ValueHelp _add_lvl{0};
    ValueHelp _add_lvl2{0};
};

}  // namespace tw
