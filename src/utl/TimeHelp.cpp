/*
 * Derives game time from a fixed start time plus elapsed scheduler time, and builds cooldown
 * checks, day counts and time texts on it. init starts the tick timer and then loads the
 * last-fight stamp. From there saveStampByAdv changes the stamp in memory and marks it dirty, and
 * saveFrequence, registered with the scheduler, writes it to the save. The updateStampByDb
 * functions write the stored entry directly and leave the stamp in memory alone until initStamp
 * reads it again.
 */
#include "utl/TimeHelp.h"

#include <chrono>
#include <cmath>

#include "App.h"
#include "db/CDbExt.h"
#include "db/GameDb.h"
#include "db/GameDbSysObj.h"
#include "kit/core/managers/TimerManager.h"
#include "mod/core/Global.h"
#include "mod/log/Pop.h"
#include "rt/core/Check.h"
#include "rt/core/Clock.h"
#include "rt/core/Int32.h"
#include "rt/core/Number.h"
#include "rt/core/Str.h"
#include "rt/core/Timer.h"
#include "utl/DBValueHelp.h"
#include "utl/X2DBValueHelp.h"

namespace tw {

namespace {

// The stamp's two parts; both stay within 32 bits for any date of the game.
void splitFightStamp(double stamp, int32_t& high, int32_t& low) {
    // For example 1736054709123 gives high 1736054 and low 709123; a fraction of a millisecond is
    // lost.
    high = rt::toInt32(std::trunc(stamp / TimeHelp::STAMP_BASE));
    low = rt::toInt32(std::fmod(stamp, TimeHelp::STAMP_BASE));
}

// The two decoded parts of a stored entry, if it is text of exactly two
// pieces around the separator.
template <class Codec>
bool readFightStampEntry(int32_t& high, int32_t& low) {
    // On every false return high and low keep the caller's values. Codec must match the generation
    // that wrote the entry.
    if (!GameDb::ext_obj) return false;
    rt::Value v = GameDb::ext_obj->getTempExtVal(CDbExt::LAST_FIGHT2);
    if (!v.isString()) return false;
    std::vector<std::string> parts = rt::split(v.toString(), TimeHelp::STAMP_SEP);
    if (parts.size() != 2) return false;
    high = Codec::decodeInt(parts[0]);
    low = Codec::decodeInt(parts[1]);
    return true;
}

}  // namespace

double TimeHelp::schedulerMs() {
    return App::timer ? static_cast<double>(App::timer->getTime()) : static_cast<double>(rt::getTimer());
}

double TimeHelp::now() { return Global::start_time + schedulerMs(); }

void TimeHelp::init() {
    // init may run again; an old timer left running could go on raising the shared _tick beside
    // the new one.
    if (_timer) _timer->stop();
    _tick = 0;
    _timer = std::make_shared<rt::Timer>(10000, 0);
    _timer->addEventListener(rt::TimerEvent::TIMER, rt::Handler(&TimeHelp::onUpdate));
    _timer->start();
    initStamp();
}

void TimeHelp::onUpdate(rt::Event&) { _tick = rt::add32(_tick, 1); }

int32_t TimeHelp::getTick() { return _tick; }

bool TimeHelp::checkLogicTime(int32_t val, bool pop) {
    // With val 60, tick 5 gives 50 < 60 and is refused with "00:00:10" left, and tick 6 passes.
    // The products are taken as doubles so that a large val cannot overflow.
    if (static_cast<double>(_tick) * 10 < val) {
        if (pop)
            Pop::pop(TimeString::format(rt::toInt32(static_cast<double>(val) * 1000 - static_cast<double>(_tick) * 10000)) +
                     "后才可以进行该操作");
        return false;
    }
    return true;
}

int32_t TimeHelp::getTimeStampSec() { return rt::toInt32(now() / 1000); }

int32_t TimeHelp::getTimeStampSecOver(int32_t stampSec, int32_t durSec) {
    // Seconds since the duration ran out, negative while it still runs: stamp 1000, duration 60
    // and now 1100 give 40.
    return rt::toInt32(now() / 1000 - stampSec - durSec);
}

bool TimeHelp::compareTimeStampSec(int32_t stampSec, int32_t durSec) {
    // The comparison keeps fractions, so half a second past the end this is already true while
    // getTimeStampSecOver still gives 0. Adding as double keeps stamp plus duration from
    // overflowing.
    return now() / 1000 > static_cast<double>(stampSec) + durSec;
}

int32_t TimeHelp::getTimeHeapCountByStampSec(int32_t pTimeStampSec, int32_t pCDSec, int32_t pMax) {
    // Counts whole cooldowns since the stamp: stamp 1000, cooldown 300 and now 1950 give 3, or 2
    // when pMax is 2. An unfinished first cooldown or a stamp in the future gives 0.
    int32_t n = rt::toInt32((now() / 1000 - pTimeStampSec) / pCDSec);
    return n >= 1 ? std::min(pMax, n) : 0;
}

// 00:00 UTC of the local calendar date. (Local midnight minus the zone
// offset of the reference date gives the same key where the offset never
// changes; in a zone with daylight saving that form is an hour off in summer
// and makes the day of the change 23 hours long, so that "yesterday" read 0
// days back.)
double TimeHelp::getLocalTodayUTC() {
    rt::LocalTime t = rt::toLocalTime(rt::dateNow());
    using namespace std::chrono;
    // LocalTime counts months from 0, chrono from 1.
    sys_days day = std::chrono::year(t.year) / std::chrono::month(static_cast<unsigned>(t.month + 1)) /
                   std::chrono::day(static_cast<unsigned>(t.date));
    return static_cast<double>(duration_cast<milliseconds>(day.time_since_epoch()).count());
}

// pTime is meant to be a key from getLocalTodayUTC: yesterday's key gives 1, today's or a later
// one 0.
int32_t TimeHelp::getLocalDayDiff(double pTime) {
    double today = getLocalTodayUTC();
    if (today <= pTime) return 0;
    return rt::toInt32(std::floor((today - pTime) / 1000 / 86400));
}

// The product exceeds 32 bits, so it is formed as a double.
double TimeHelp::fight_time2() { return static_cast<double>(_high.v()) * STAMP_BASE + _low.v(); }

void TimeHelp::saveStampByAdv() {
    int32_t high, low;
    splitFightStamp(now(), high, low);
    _high.v(high);
    _low.v(low);
    _dirty = true;
}

void TimeHelp::writeEntry(double stamp) {
    if (!GameDb::ext_obj) return;
    int32_t high, low;
    splitFightStamp(stamp, high, low);
    GameDb::ext_obj->updateObj(CDbExt::LAST_FIGHT2, rt::Value(DBValueHelp::getEncodeString(high) + STAMP_SEP +
                                                              DBValueHelp::getEncodeString(low)));
}

// Several saveStampByAdv calls between two runs end in a single write, that of the latest stamp.
void TimeHelp::saveFrequence() {
    if (!_dirty) return;
    writeEntry(fight_time2());
    _dirty = false;
}

void TimeHelp::forceSaveStamp() {
    saveStampByAdv();
    saveFrequence();
}

// NaN, the default, stands for the current time; 0 is a real value and is stored as 0.
void TimeHelp::updateStampByDb(double pLastFight) { writeEntry(std::isnan(pLastFight) ? now() : pLastFight); }

// Converts the entry from the older codec to the one initStamp reads, so it has to run before
// initStamp and while the entry is still in the old form. An entry that cannot be read is replaced
// by stamp 0.
void TimeHelp::updateStampByDb2() {
    int32_t high = 0, low = 0;
    if (!readFightStampEntry<X2DBValueHelp>(high, low)) high = low = 0;
    writeEntry(static_cast<double>(high) * STAMP_BASE + low);
}

void TimeHelp::initStamp() {
    // Cleared first, so that a save without a readable entry starts at 0 instead of keeping an
    // earlier stamp.
    _high.v(0);
    _low.v(0);
    _dirty = false;
    int32_t high = 0, low = 0;
    if (readFightStampEntry<DBValueHelp>(high, low)) {
        _high.v(high);
        _low.v(low);
    }
    if (RT_CHECK(App::timer, "the UI services are made")) App::timer->doFrameLoopOptimose(200, rt::Handler(&TimeHelp::saveFrequence), {}, true, false);
}

void TimeHelp::resetAll() {
    if (_timer) _timer->stop();
    _timer.reset();
    _tick = 0;
}

// ---- texts ------------------------------------------------------------------

namespace {

std::string timeTwoDigits(int32_t n) { return (n <= 9 ? "0" : "") + rt::numberToString(n); }

}  // namespace

std::string TimeString::format(int32_t val) {
    // val is in milliseconds: 3725000 becomes 3725 s and then "01:02:05". Less than a full second
    // is dropped.
    int32_t t = val / 1000;
    int32_t h = t / 3600;
    int32_t m = (t % 3600) / 60;
    int32_t s = t % 60;
    return timeTwoDigits(h) + ":" + timeTwoDigits(m) + ":" + timeTwoDigits(s);
}

std::string TimeString::secToTimeHM(int32_t sec) {
    if (sec <= 0) return "0";
    if (sec >= 3600) return rt::numberToString(sec / 3600) + "小时 " + rt::numberToString((sec % 3600) / 60) + "分钟";
    // Under an hour the minute already begun counts as a whole one: 59 s gives 1 and 60 s gives 2.
    // From 3600 s on, the branch above rounds minutes down.
    return rt::numberToString(sec / 60 + 1) + "分钟";
}

std::string TimeString::getLeftTimeMin(int32_t stampSec, int32_t durSec) {
    // What is left of the duration, in whole seconds. It is shown in minutes even beyond an hour:
    // 7200 s gives 121.
    int32_t left = rt::toInt32(static_cast<double>(stampSec) + durSec - TimeHelp::now() / 1000);
    if (left <= 0) return "0";
    return rt::numberToString(left / 60 + 1) + "分钟";
}

std::string TimeString::formatDate(const double* timeMs) {
    if (!timeMs) return std::string();
    rt::LocalTime t = rt::toLocalTime(*timeMs);
    auto n = [](int v) { return std::to_string(v); };
    auto two = [](int v) { return (v <= 9 ? "0" : "") + std::to_string(v); };
    // Only minutes and seconds are padded to two digits; months are counted from 0 in LocalTime.
    return n(t.year) + "-" + n(t.month + 1) + "-" + n(t.date) + " " + n(t.hours) + ":" + two(t.minutes) + ":" +
           two(t.seconds);
}

}  // namespace tw
