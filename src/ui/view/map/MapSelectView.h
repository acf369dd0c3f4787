// The map choice, pop-up 14: one map's name, type, drops and catchable pets,
// and "进入", which sets the party to explore it and shows the battle screen.
// It is opened with the map's id (a map spot, the party's marker).
#pragma once

#include "game/ui/MapTipUI.h"
#include "mod/conf/CMap.h"

namespace tw {

class MapSelectView : public MapTipUI {
public:
    std::string className() const override { return "MapSelectView"; }
    void initialize() override;
    void show(const rt::Value& param) override;
    void onClick(rt::Event& e);

    // Where the panel shows on the stage.
    static constexpr double PANEL_Y = 310;

    // The map shown (null when opened without one).
    const CMap::MapObj* _map_conf = nullptr;
};

}  // namespace tw
