// Offline fighting: the time the game was closed or asleep (or bought with
// quick-fight time) is turned into adventure ticks and replayed, a frame's
// share at a time, so the owed fights are really fought with their rewards.
// While a replay runs a toast shows the time left, stage input is locked,
// gold toasts are off and the player's experience bonus is raised.
//
// The ticks still owed are kept in the save while a replay runs, so closing
// or suspending the game in the middle loses nothing: the next start replays
// them on top of its own credit.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "rt/core/Reset.h"
#include "rt/core/SaveState.h"
#include "utl/FValueHelp.h"

namespace tw {

class Pop;

class OffLineFight : public std::enable_shared_from_this<OffLineFight> {
public:
    static constexpr int32_t MAX_HOUR_CONF = 12;
    static constexpr int32_t _MIN_DURATION = 60;
    // Owed milliseconds per replayed tick (150 + 400).
    static constexpr int32_t _FIGHT_DURATION = 550;
    static constexpr const char* TEXT_HIDE_LOG = "离线收益优化，暂不显示战报";
    static constexpr const char* TEXT_SLEEP_PRE = "领取后台收益:";
    static constexpr const char* TEXT_BOUGHT_PRE = "兑换离线快速收益:";
    static constexpr const char* TEXT_BOUGHT_AFT = "\n最多兑换10小时快速=30小时离线收益";
    static constexpr const char* TEXT_END_BONUS = "离线战斗额外+27%经验";
    static constexpr const char* TEXT_END_SLEEP = "后台战斗默认+25%经验";

    // A test seam kept from before the replay existed: when a service is
    // installed, the two shell calls go to it instead of the replay.
    class Service {
    public:
        virtual ~Service() = default;
        virtual double login() { return 0; }
        virtual void addOffFightFromSleep(int32_t) {}
    };
    static inline std::shared_ptr<Service> service;

    // Start-up credit; the credited offline ms (0: none).
    static double login();
    // Credit for a stay in the background of `asleep` ms.
    static void addOffFightFromSleep(int32_t asleep);
    // A replay of `ms` bought with quick-fight time (not capped).
    static void addFromDoubleFight(int32_t ms);
    static double _getOffLineTime();
    static double _checkOffTimeNum(double x);
    static std::string _getMaxHour();
    // Ticks per frame for an OFF_SCALE option value.
    static int32_t stepOfScale(int32_t scale);

    // The running replay (null when none).
    static std::shared_ptr<OffLineFight> running();
    // Cuts a running replay short: its ticks stay owed in the save and what
    // its start changed is undone (the stage unlocked included).
    static void stop();

    OffLineFight(int32_t count, std::string pre, std::string aft, bool bonus);
    ~OffLineFight();
    OffLineFight(const OffLineFight&) = delete;
    OffLineFight& operator=(const OffLineFight&) = delete;

    int32_t _count() const { return __count_v.v(); }
    void _count(int32_t v) { __count_v.v(v); }
    void addFightCount(int32_t n);
    // The frame callback.
    void update();
    void reset();

    // The toast's text as last set (tests and the headless checks read it).
    const std::string& toastText() const { return _toast_text; }
    int32_t updateStep() const { return _update_step; }

    static int32_t offlineLock() { return _offline_lock; }
    static void resetAll();
    static inline rt::ResetHook resetHook_{rt::ResetPhase::Game, &resetAll};

private:
    static std::shared_ptr<OffLineFight> start(int32_t count, std::string pre, std::string aft, bool bonus);
    // The save the replay belonged to is gone (another slot opened): only
    // what is not the save's own is undone; its owed ticks were written with
    // its last frame.
    void abandon();
    // Releases the stage lock, the frame callback, the banner and the toast.
    void release();
    // Ticks owed by an earlier run that was closed or suspended mid-replay.
    static int32_t savedOwed();
    void saveOwed();
    void finish();

    bool _last_pop_set = true;
    bool _tip_msg = false;
    int32_t _bonus_exp = 0;
    bool _off_bonus = false;
    int32_t _update_step = 40;
    std::shared_ptr<Pop> _ui;
    FValueHelp __count_v{0};
    std::string _pre_txt;
    std::string _aft_txt;
    std::string _toast_text;
    int32_t _saved_owed = -1;
    // Expires when the save the replay started in is closed.
    std::weak_ptr<char> _save;
    bool _started = false;

    static inline int32_t _offline_lock = 0;
    static inline rt::PerSave<std::shared_ptr<char>> _save_token;
    static inline std::shared_ptr<OffLineFight> _inst;
};

}  // namespace tw
