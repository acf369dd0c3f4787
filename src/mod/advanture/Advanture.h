// The idle adventure's controller: one running mode at a time, a tick every
// 18 frames (no catch-up) that either steps the running fight or asks the
// mode for enemies, prepares both sides and starts the next fight; every
// fight's end goes back to the mode that started it. All static: there is one
// adventure. fightLogic is a plain function of the current state, so offline
// replay and quick fight can run extra ticks by calling it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "mod/advanture/AdvCount.h"
#include "mod/advanture/AdvFightReady.h"
#include "rt/core/Reset.h"
#include "rt/core/Value.h"

namespace tw {

class BaseAdvanture;
class BaseRole;
class DgStaticSide;
class IValue;
using RoleList = std::vector<BaseRole*>;

class Advanture {
public:
    Advanture() = delete;

    static constexpr int32_t ADV_TYPE_NONE = 0;
    static constexpr int32_t ADV_TYPE_MAP = 1;
    static constexpr int32_t ADV_TYPE_TOWER = 2;
    static constexpr int32_t ADV_TYPE_PVP = 3;
    static constexpr int32_t ADV_TYPE_BOSS = 4;
    static constexpr int32_t ADV_TYPE_PETTOWER = 5;
    static constexpr int32_t ADV_TYPE_EGGTOWER = 6;
    static constexpr int32_t ADV_TYPE_LANDBOSS = 101;

    // Restores the saved mode (the map for anything that cannot be resumed).
    static void login();
    // A switch request: deferred while a mode runs (the last request wins),
    // immediate from no mode and always for type 0.
    static void switchAdvantureByType(int32_t type, const rt::Value& obj = rt::Value());
    static void _switchAdvantureByType(int32_t type, const rt::Value& obj = rt::Value());
    static void switchAdvanturetype(std::shared_ptr<BaseAdvanture> mode, const rt::Value& obj = rt::Value());
    // One adventure tick.
    static void fightLogic();
    // The end callback handed to the battle engine.
    static void advantureEnd(int32_t result, const IValue& round, int32_t exp, int32_t steps,
                             const std::vector<int32_t>& killed, int32_t special);
    // The player flees the running fight.
    static void escape();
    static void resetNoneType(bool clear = false);
    static void setPause(bool paused);
    static std::string map_name();

    // Whether a mode object exists for a type in this build.
    static bool knownType(int32_t type);
    // Whether this build has the mode of a type.
    static bool modeBuilt(int32_t type);

    static int32_t cur_type() { return _cur_type; }
    static bool paused() { return _paused; }
    static const std::shared_ptr<BaseAdvanture>& selected() { return _selected_type_cb; }
    static AdvCount* count_plug() { return _count_plug.get(); }
    static AdvFightReady* fight_ready_plug() { return _fight_ready_plug.get(); }
    static int32_t delay_type() { return _delay_type; }
    static int32_t escape_cnt() { return _escape_cnt; }
    static const RoleList& enemy_list() { return _enemy_list; }
    static const RoleList& lvl_1_mst() { return _lvl_1_mst; }

    // The source of "cur_type".
    static DgStaticSide& statics();
    // Back to the state before login (a new start; tests).
    static void resetAll();
    static inline rt::ResetHook resetHook_{rt::ResetPhase::Game, &resetAll};

private:
    static void registerTick();
    static void runDelayed(void (*doSwitch)(int32_t, const rt::Value&));
    static std::shared_ptr<BaseAdvanture> createMode(int32_t type);

    static inline int32_t _cur_type = 0;
    static inline std::shared_ptr<BaseAdvanture> _selected_type_cb;
    static inline std::shared_ptr<BaseAdvanture> _last_type_cb;
    static inline int32_t _delay_type = 0;
    static inline rt::Value _delay_obj;
    static inline bool _paused = false;
    static inline int32_t _escape_cnt = 0;
    static inline std::unique_ptr<AdvFightReady> _fight_ready_plug;
    static inline std::unique_ptr<AdvCount> _count_plug;
    static inline RoleList _enemy_list;
    static inline RoleList _lvl_1_mst;
    // Keeps the enemies of the fight being run alive (the list holds plain
    // pointers, as the engine does).
    static inline std::vector<std::shared_ptr<BaseRole>> _enemy_hold;
};

}  // namespace tw
