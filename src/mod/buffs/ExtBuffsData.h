// One timed bonus: an effect of the attribute effect centre applied to the
// player while it runs. Times are the scheduler's milliseconds since start;
// end_time is NaN while the bonus is not running.
#pragma once

#include <cstdint>
#include <limits>

#include "dragon/core/IObjectPool.h"
#include "rt/core/Value.h"
#include "utl/ValueHelp.h"

namespace tw {

class ExtBuffsData : public rt::NativeObject, public IObjectPool {
public:
    // The longest a bonus may still have to run after an extension (80 h).
    static constexpr double MAX_REMAINING_MS = 288000000;

    ExtBuffsData() = default;
    std::string className() const override { return "ExtBuffsData"; }

    bool is_bad = false;
    // Non-zero for a bonus of an equipment suit: it never expires by time.
    int32_t suit_id = 0;
    double end_time = std::numeric_limits<double>::quiet_NaN();

    virtual int32_t type2() const { return _type2.v(); }
    virtual void type2(int32_t v) { _type2.v(v); }
    virtual int32_t type() const { return _type.v(); }
    virtual void type(int32_t v) { _type.v(v); }
    virtual int32_t value() const { return _value.v(); }
    virtual void value(int32_t v) { _value.v(v); }
    virtual bool isActived() const;
    // Starts the bonus for `time` seconds (the effect goes on), or extends a
    // running one (never beyond 80 hours from now; the effect is not applied
    // again).
    virtual void active(int32_t time);
    // Ends the bonus (the effect comes off if it ran); a pooled record is
    // cleared and goes back to the pool.
    virtual void deactive();

private:
    ValueHelp _type{0};
    ValueHelp _type2{0};
    ValueHelp _value{0};
};

}  // namespace tw
