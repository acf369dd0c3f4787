// The world map, screen 22: the zone map of the zone the map logic shows
// (dragged sideways to scroll), the party's marker on the map it explores,
// the zone's name, the exploration's statistics, the zone buttons, the map
// NPCs and the quick-entry menu. The screen owns no game state: the zone is
// the map logic's, the map the adventure's, the NPCs the dispatcher's.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "game/ui/MapUI.h"
#include "mod/mapnpc/MapNpcCenter.h"

namespace tw {

class MapView : public MapUI {
public:
    MapView();
    std::string className() const override { return "MapView"; }
    void initialize() override;
    void show(const rt::Value& param) override;

    // Builds the zone map when the zone changed, then places the marker,
    // the zone buttons' tags, the scroll range and the zone's name.
    void changeZone();
    void onMapLand(rt::Event& e);
    void flushRoleUI();
    void showLastMapUIobj(bool flag);
    void mapSelectChange(const rt::Value& map);
    void flushFight(const rt::Value& flag);
    void onClick(rt::Event& e);
    void setBoxContentSize();
    void onScrollBarChange(rt::Event& e);
    void flushQuickBtn();
    void onQuickBtn(rt::Event& e);
    void quickCb(const rt::Value& o, const std::string& dy);
    // The mark or NPC hotspot whose caption lies under the stage point
    // (empty when no caption does): the picture nearest to the caption.
    std::string captionOwnerAt(double stageX, double stageY) const;

    // The zone map shown (null before the first build).
    std::shared_ptr<View> box;
    // The zone whose map is in `box` (-1: none yet).
    int32_t _last_zone = -1;
    // The zone of the map explored last.
    int32_t _last_fightzone = 0;

private:
    std::unique_ptr<MapNpcCenter> _npc_center;
};

}  // namespace tw
