// The registry of the game's long-lived singletons and the owner of the start
// and load sequence: initGlobal (tables, consent, the first screen) once the
// asset files are in, init (the chosen save slot, module by module) when the
// home screen is first made, and the suspend, resume and key rules from then
// on. Singletons of subsystems that are not built yet join the load sequence
// with their modules (each marked where it belongs).
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>

#include "mod/core/GlobalGold.h"
#include "rt/core/Reset.h"
#include "rt/core/SaveState.h"
#include "utl/ValueHelp.h"

namespace rt {
class Event;
class TextField;
}

namespace tw {

class CoreGold;
class DgPropertyHost;
class DgStaticSide;
class ArmsCtl;
class EggTowerHelper;
class EquipTotem;
class GameDb;
class GameNet;
class PetPosSkillEffect;
class Player;
class PlayerFace;
class PlayerAgeAttrEftCenter;
class ServerData;
class SolidGlobal;
class TaskLogic;
class TowerHelper;

class Global : public GlobalGold {
public:
    Global() = delete;

    static constexpr const char* TEXT_CLOCK_BACK = "系统时间错误,请检查手机时间";
    static constexpr const char* TEXT_GO_ONLINE = "每3天至少需要打开狩猎场联网1次才能继续战斗";
    static constexpr const char* TEXT_HILL_HINT = "提示: 前往狩猎场占领坑位获得积分后可以用于兑换各种资源";
    static constexpr const char* TEXT_RESTART = "请重新启动游戏";
    static constexpr const char* TEXT_EXIT = "退出游戏";
    static constexpr const char* TEXT_OFFLINE_AFTER_HILL = "打开狩猎场后重启游戏可以继续领取离线收益";
    // The device's back key.
    static constexpr uint32_t KEY_BACK = 16777238;

    // Members held in rt::PerSave belong to the open save: they live in its
    // state, made when its slot opens and dropped with it. The others are the
    // running program's.
    //
    // Device time in ms at which the runtime's millisecond timer read 0.
    static inline double start_time = std::numeric_limits<double>::quiet_NaN();
    static inline rt::PerSave<std::shared_ptr<Player>> player;
    static inline std::shared_ptr<SolidGlobal> solid_global;
    // Fights won with this save.
    static inline rt::PerSave<int32_t> fight_count{0};
    // The pets' position skills.
    static inline rt::PerSave<std::shared_ptr<PetPosSkillEffect>> pet_pos_skill_eft;
    // The rune slots.
    static inline rt::PerSave<std::shared_ptr<EquipTotem>> equip_totem;
    // The equipped sets.
    static inline rt::PerSave<std::shared_ptr<ArmsCtl>> armsCtl;
    // The player's age effects.
    static inline rt::PerSave<std::shared_ptr<PlayerAgeAttrEftCenter>> player_age_attr_plug;
    // The double-fight counters.
    static inline rt::PerSave<std::shared_ptr<CoreGold>> core_gold;
    // The server-held values.
    static inline rt::PerSave<std::shared_ptr<ServerData>> server_data;
    // The request layer to the game server.
    static inline rt::PerSave<std::shared_ptr<GameNet>> net;
    // The open slot (its new_create_db flag).
    static inline rt::PerSave<std::shared_ptr<GameDb>> game_db;
    // The task manager.
    static inline rt::PerSave<std::shared_ptr<TaskLogic>> task_logic;
    // The face house.
    static inline rt::PerSave<std::shared_ptr<PlayerFace>> player_face;
    // The reset rules of the dojo tower and of the egg tower.
    static inline rt::PerSave<std::shared_ptr<TowerHelper>> tower_reset_helper;
    static inline rt::PerSave<std::shared_ptr<EggTowerHelper>> eggtower_reset_helper;
    // The callback of onClick.
    static inline std::function<void()> wechat;

    // The save is loaded.
    static inline rt::PerSave<bool> _inited{false};
    // Timer value when the app last went to the background (64-bit: a run
    // past 24.8 days measures its time away right).
    static inline int64_t _last_sleep_time = 0;
    static inline bool _sleep = false;
    // Game time at which the player last asked to re-check the online rule.
    static inline double _loading_time = std::numeric_limits<double>::quiet_NaN();

    // The source object of Global's watched static properties.
    static DgStaticSide& statics();

    // First start step, called once both asset files are loaded.
    static void initGlobal();
    // Builds the tables in their fixed order and sets start_time.
    static void preInitConfig();
    // What the save storage needs of the shell (storage hooks, keys, slot).
    static void wireSaveEnv();
    static constexpr const char* TEXT_SETTINGS_DAMAGED = "设置文件已损坏,已另存一份并恢复默认设置。存档不受影响。";
    // Loads the chosen save slot; _inited tells whether it loaded. A read of
    // the save that fails while loading (SQL, a stored value that cannot be
    // decoded) is a damaged save: the load is undone, the file kept as it
    // is and the player told; the save-slot screen stays usable.
    static void init();

    // Suspend and resume (also run once, without event, at the end of
    // loading), the online rule and its re-check.
    static void onSleep();
    static void onActive();
    static void onSleepEvent(rt::Event& e);
    static void onActiveEvent(rt::Event& e);
    static bool checkEnableFight();
    static void onCheckTime();
    // The player's answer to the go-online alert.
    static void onOnlineAnswer(bool yes);

    // An uncaught error: scheduler and saving stop (rolled back), the stage
    // empties and then shows only GameDb::TEXT_SAVING_STOPPED, steadily.
    static void onError(rt::Event& e);
    static void onClick(rt::Event& e);
    static void defaultWeCaht(int32_t code = 0);

    // The player's rebirth count (0 while no player is loaded).
    static int32_t playerAge();
    // The player record as a binding source (null while none is loaded).
    static DgPropertyHost* playerHost();

    // The program-wide part back to the state before the first start
    // (listeners, lifecycle values); the save's part goes with its state.
    static void resetStatics();
    static inline rt::ResetHook resetHook_{rt::ResetPhase::Game, &resetStatics};

private:
    static void loadSlot();
    static void abandonLoad();

    static void freezeForClock();
    static void afterConsent();
    // The steady notice of onError, centred on a stage of that size.
    static std::shared_ptr<rt::TextField> savingStoppedText(double stageW, double stageH);
};

}  // namespace tw
