// Quick fight: a saved budget of extra adventure ticks (one every 420 ms on
// top of the normal tick, one unit each), kept in whole seconds with the
// save, and at start-up after a long absence offered in exchange for three
// times as much offline income, replayed by offline fighting.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "rt/core/Reset.h"
#include "rt/core/SaveState.h"
#include "utl/ValueHelp.h"

namespace tw {

class AdvanturePlus : public std::enable_shared_from_this<AdvanturePlus> {
public:
    static constexpr int32_t MIN_SEC_DB = 318;
    static constexpr int32_t OFFLINE_LIMIT = 3480000;
    static constexpr int32_t OFFLINE_LIMIT2 = 1001;
    static constexpr int32_t OFFLINE_MAX_TRANS_TIME = 36000;
    // Milliseconds between extra ticks: the round delay (600) x 0.7.
    static constexpr int32_t TICK_MS = 420;
    static constexpr const char* TEXT_END = "快速战斗结束,是否显示广告增加活力? ";
    static constexpr const char* TEXT_EXCHANGE = "可以消耗快速战斗{0}分钟,兑换{1}分钟收益\n(期间宠物背包容量上限临时加倍) ";

    // The open save's (made by the load sequence with make()).
    static inline rt::PerSave<std::shared_ptr<AdvanturePlus>> inst;
    // What the load sequence makes: this class unless a test installs a maker.
    static inline std::function<std::shared_ptr<AdvanturePlus>()> maker;
    static std::shared_ptr<AdvanturePlus> make() { return maker ? maker() : std::make_shared<AdvanturePlus>(); }
    static void resetMaker() { maker = nullptr; }
    static inline rt::ResetHook resetHook_{rt::ResetPhase::Game, &resetMaker};

    static int32_t secToUnits(double seconds);
    static int32_t unitsToSec(double units);

    // Seconds of quick fight left (0 without a loaded save).
    static int32_t time();
    // 3 while quick fight runs, else 1.
    static int32_t scale();
    static constexpr int32_t TRANS_2_OFFLINE_SCALE() { return 3 * 1000; }
    // Adds quick-fight time (more than 2 seconds) and starts quick fight;
    // the seconds given: all of them, or what the budget still held.
    static int32_t add(int32_t seconds);

    // Loads the saved budget (quick fight starts at once from 318 s on).
    AdvanturePlus();
    virtual ~AdvanturePlus();
    AdvanturePlus(const AdvanturePlus&) = delete;
    AdvanturePlus& operator=(const AdvanturePlus&) = delete;

    // Stops (true) or restarts the extra-tick timer while the game sleeps.
    virtual void setPause(bool p);
    // Catches up the extra ticks missed while asleep.
    virtual void activeFromSleep(double ms);
    // Offers the exchange at start-up after `offline` ms away.
    virtual void login(double offline);

    // Adds the seconds; the seconds given (see add).
    int32_t check(int32_t seconds);
    void tick();
    void alert();
    void alertExchange(int32_t seconds);
    // The exchange's confirmation for `offered` seconds.
    void exchange(int32_t offered);
    void _savePlusTime();

    bool running() const { return _running; }
    int32_t budget() const { return _left_count.v(); }
    // The last pause asked for (the shell's tests read it).
    bool paused = false;

private:
    void startTimer();
    void stopTimer();

    bool _running = false;
    int32_t _save_tick = 0;
    ValueHelp _left_count{0};
};

}  // namespace tw
