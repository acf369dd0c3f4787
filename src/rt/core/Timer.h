// The app runtime's Timer: "timer" every `delay` milliseconds of the
// clock (rt::getTimer), `repeatCount` times (0: until stopped), then
// "timerComplete". Timers are run by the frame loop (Timer::runDue), so
// they fire on the main thread between frames, at most once per timer per
// run; a timer that fell behind (a long frame, a jump of the clock) fires
// once and continues one delay later instead of catching up.
// A running timer is kept alive by the runtime until it stops.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "rt/core/Event.h"

namespace rt {

class TimerEvent : public Event {
public:
    static constexpr const char* TIMER = "timer";
    static constexpr const char* TIMER_COMPLETE = "timerComplete";
    explicit TimerEvent(std::string type, bool bubbles = false, bool cancelable = false)
        : Event(std::move(type), bubbles, cancelable) {}
    std::string className() const override { return "TimerEvent"; }
    std::shared_ptr<Event> clone() const override { return std::make_shared<TimerEvent>(type(), bubbles(), cancelable()); }
    void updateAfterEvent() {}
};

class Timer : public EventDispatcher {
public:
    // A negative or non-finite delay throws RangeError 2066.
    explicit Timer(double delay, int repeatCount = 0);
    ~Timer() override;
    std::string className() const override { return "Timer"; }

    double delay() const { return delay_; }
    // Takes effect from now: a running timer next fires one new delay later.
    void setDelay(double ms);
    int repeatCount() const { return repeatCount_; }
    // A running timer whose count is already reached stops.
    void setRepeatCount(int n);
    int currentCount() const { return currentCount_; }
    bool running() const { return running_; }

    void start();
    void stop();
    // Stops and sets the count back to 0.
    void reset();

    // Fires every due timer (in the order they were started) at the
    // monotonic time `nowMs`. Errors escaping a listener are reported with
    // rt::reportUncaughtError and the other timers still run.
    static void runDue(int64_t nowMs);
    static void runDue();  // at rt::getTimer()
    static size_t runningCount();

private:
    void fire(int64_t nowMs);
    double delay_;
    int repeatCount_;
    int currentCount_ = 0;
    bool running_ = false;
    double next_ = 0;
    uint64_t startOrder_ = 0;
};

}  // namespace rt
