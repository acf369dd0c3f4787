// The quick-fight ("double fight") uses: a daily pool (4 a day, the VIP
// bonus and up to 4 task grants, minus what was spent today) and a stored
// pool that never expires. Nothing is kept here: every value is read from
// the daily counters and the global modifiers when asked.
#pragma once

#include <cstdint>

namespace tw {

class CoreGold {
public:
    static constexpr const char* TEXT_NO_TIMES =
        "剩余快速次数不足\n 免费次数每天刷新 或 通过商城【抽打开发者礼包】购买";

    CoreGold() = default;
    virtual ~CoreGold() = default;

    // True when a use is left; otherwise a toast and false.
    virtual bool checkDoubleFightTimes();
    virtual int32_t doubleFightTimes();
    virtual int32_t doubleFightTimesExt();
    // May be 0 or negative.
    virtual int32_t doubleFightTimesLocal();
    // One more daily use, at most 4 grants a day.
    virtual bool addDoubleFightTimesByTask();
    // Spends one use, the daily pool first; callers check first.
    virtual void costDoubleFight();
};

}  // namespace tw
