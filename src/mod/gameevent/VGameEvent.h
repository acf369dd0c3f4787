// One game event: a kind (or a small number chosen by the sender of a screen
// event) and its data.
#pragma once

#include <cstdint>
#include <memory>

#include "rt/core/Event.h"

namespace tw {

class VGameEvent : public rt::Event {
public:
    static constexpr const char* EVENT_NAME = "NXGameEvent";
    static constexpr const char* EVENT_N_PET_TOTEM = "p1001";
    static constexpr const char* EVENT_ADS_CLICK = "clickAds";
    static constexpr const char* EVENT_ADS_VIDEO = "adsVideo";
    static constexpr const char* EVENT_MAP_LAND = "flushMapLand";
    static constexpr const char* EVENT_VIEW_CHANGE = "uiViewChange";

    static constexpr int32_t ETYPE_KILL_MST = 11;
    static constexpr int32_t ETYPE_CATCHE_PET = 12;
    static constexpr int32_t ETYPE_STRENGTH_EQP = 14;
    static constexpr int32_t ETYPE_STRENGTH_EQP_SKILL = 15;
    static constexpr int32_t ETYPE_TASK_SUC = 16;
    static constexpr int32_t ETYPE_TASK_FAIL = 17;
    static constexpr int32_t ETYPE_TOWER_SAODANG_LVL = 18;
    static constexpr int32_t ETYPE_TOWER_SAODANG_GOLD = 19;
    static constexpr int32_t ETYPE_TOWER_WIN = 20;
    static constexpr int32_t ETYPE_EQPFORGE = 21;
    static constexpr int32_t ETYPE_EGGTOWER_WIN = 22;
    static constexpr int32_t ETYPE_PLAYER_LVL = 23;

    explicit VGameEvent(std::string type) : rt::Event(std::move(type), false, false) {}

    int32_t etype = 0;
    // The payload (in rt::Event::data): null unless the sender gives one.

    std::shared_ptr<rt::Event> clone() const override {
        auto e = std::make_shared<VGameEvent>(type());
        e->etype = etype;
        e->data = data;
        return e;
    }
    std::string className() const override { return "VGameEvent"; }
};

}  // namespace tw
