// The airline "xland1": for two shell coins a flight it carries the player
// to the sea zones 5 and 6 and back to zone 2. A route opens when its task
// (family 107, 6001 or 6002) is handed in; outbound flights count as
// mileage ("万里"). One per save, made while the save loads so that a
// handed-in route task is heard. Zone 6 has no record in the zone table:
// route 1's bit is stored when its task is handed in, but the route is not
// announced, offered or flown (the return flight to zone 2 stays).
#pragma once

#include <cstdint>
#include <memory>

#include "iterface/IMapNpc.h"
#include "rt/core/Event.h"
#include "rt/core/SaveState.h"
#include "utl/ValueHelp.h"

namespace tw {

class MapNpcXLandJump : public IMapNpc, public rt::ListenerOwner {
public:
    static constexpr int32_t DIALOGUE = 30;
    static constexpr int32_t ICON = 82;
    static constexpr int32_t FARE = 2;
    static constexpr int32_t HOME_ZONE = 2;
    static constexpr int32_t TASK_FAMILY = 107;
    struct Route {
        int32_t z;
        int32_t t;
    };
    static constexpr Route ROUTES[2] = {{5, 6001}, {6, 6002}};
    static constexpr const char* TEXT_CLOSED = "该线路尚未激活";
    static constexpr const char* TEXT_TASK_ASK = "该地图路线, 需要完成特定任务才能开通使用\n是否开始该任务?";
    static constexpr const char* TEXT_TASK_ADDED = "完成并提交任务后, 自动开通地图";

    static std::shared_ptr<MapNpcXLandJump> getInst();
    MapNpcXLandJump();

    void start(const rt::Value& obj) override;
    void _alertMenu();
    // The menu's entries ({lb, cb, dy}), highest offered route first.
    rt::Value menu();
    void _selectTargetLand(int32_t z);
    void _goBackLand();
    void _activeTargetLand(int32_t i);
    void onGameEvent(rt::Event& e);

    int32_t npc_lv() const { return _npc_lv.v(); }
    int32_t mileage() const { return _npc_exp.v(); }
    int32_t activeTag() const { return _active_land_tag.v(); }

private:
    ValueHelp _npc_lv{0};
    ValueHelp _npc_exp{0};
    ValueHelp _active_land_tag{0};
    static inline rt::PerSave<std::shared_ptr<MapNpcXLandJump>> _inst;
};

}  // namespace tw
