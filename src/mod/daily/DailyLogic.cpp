/*
 * Caches today's counts by key in front of the save's time table.
 */
#include "mod/daily/DailyLogic.h"

#include "db/GameDb.h"
#include "db/XGameDbTimeEvent.h"
#include "utl/TimeHelp.h"

namespace tw {

void DailyLogic::init() {
    _list.clear();
    _today = TimeHelp::getLocalTodayUTC();
}

void DailyLogic::_lazyInit(int32_t id) {
    if (_list.count(id)) return;
    // Yesterday's key normally lies 24 hours back, outside the 20-hour window; without a time
    // table counting starts at 0.
    int32_t count = GameDb::time ? GameDb::time->getDataX(id, _today - WINDOW_MS) : 0;
    _list.emplace(id, ValueHelp(count));
}

int32_t DailyLogic::checkTodayTimes(int32_t key) {
    _lazyInit(key);
    return _list.at(key).v();
}

void DailyLogic::setTodayTimes(int32_t key, int32_t val) {
    // Loads the saved count first, so the change builds on it.
    _lazyInit(key);
    ValueHelp& h = _list.at(key);
    h.change(val);
    if (GameDb::time) GameDb::time->updateObj(key, _today, h.v());
}

void DailyLogic::refresh() {
    double t = TimeHelp::getLocalTodayUTC();
    if (t > _today + WINDOW_MS) {
        _list.clear();
        _today = t;
    }
}

}  // namespace tw
