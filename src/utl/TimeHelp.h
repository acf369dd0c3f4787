// The game clock. Game time is the device clock as read at start-up plus
// the scheduler's milliseconds since start (sampled once per frame), so a
// change of the device clock while the game runs is not seen. It also
// counts 10-second ticks since start and keeps the stamp of the last fight,
// which the save keeps for offline progress.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "rt/core/Reset.h"
#include "rt/core/SaveState.h"
#include "utl/FValueHelp.h"

namespace rt {
class Event;
class Timer;
}  // namespace rt

namespace tw {

class TimeHelp {
public:
    TimeHelp() = delete;

    // The stamp is kept in two parts, stamp = high x STAMP_BASE + low, each
    // within 32 bits.
    static constexpr int32_t STAMP_BASE = 1000000;
    static constexpr const char* STAMP_SEP = "|||";

    // Starts the 10 s tick timer and reads the stamp (once per game start).
    static void init();
    static int32_t getTick();
    // Refuses (with a toast unless pop is false) until the game has run val
    // seconds, counted in whole ticks.
    static bool checkLogicTime(int32_t val = 60, bool pop = true);

    // Current game time in milliseconds.
    static double now();
    // The scheduler's milliseconds since start (the runtime's timer before
    // the scheduler exists).
    static double schedulerMs();
    static int32_t getTimeStampSec();
    static int32_t getTimeStampSecOver(int32_t stampSec, int32_t durSec);
    static bool compareTimeStampSec(int32_t stampSec, int32_t durSec);
    static int32_t getTimeHeapCountByStampSec(int32_t pTimeStampSec, int32_t pCDSec, int32_t pMax);
    // The key of the current local day (device date, not game time): 00:00
    // UTC of the local calendar date, so keys of days differ by whole days.
    static double getLocalTodayUTC();
    static int32_t getLocalDayDiff(double pTime);

    // The last-fight stamp in ms (0 when none is known).
    static double fight_time2();
    static void saveStampByAdv();
    static void saveFrequence();
    static void forceSaveStamp();
    static void updateStampByDb(double pLastFight = std::numeric_limits<double>::quiet_NaN());
    static void updateStampByDb2();
    static void initStamp();
    static void onUpdate(rt::Event& e);

    // Stops the tick timer (a new start; tests); the stamp goes with the
    // save's state.
    static void resetAll();
    static inline rt::ResetHook resetHook_{rt::ResetPhase::Game, &resetAll};

private:
    static void writeEntry(double stamp);
    static inline int32_t _tick = 0;
    // The open save's last-fight stamp.
    static inline rt::PerSave<FValueHelp> _high{0};
    static inline rt::PerSave<FValueHelp> _low{0};
    static inline rt::PerSave<bool> _dirty{false};
    static inline std::shared_ptr<rt::Timer> _timer;
};

class TimeString {
public:
    TimeString() = delete;
    // "hh:mm:ss" (hours may have more digits).
    static std::string format(int32_t val);
    static std::string secToTimeHM(int32_t sec);
    static std::string getLeftTimeMin(int32_t stampSec, int32_t durSec);
    // "2025-1-5 13:05:09"; empty for no date.
    static std::string formatDate(const double* timeMs);
};

}  // namespace tw
