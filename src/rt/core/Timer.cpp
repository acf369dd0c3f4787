/*
 * Keeps a list of started timers and, on each runDue, fires those whose next time has come.
 * start() puts a timer on the list; stop() and the destructor take it off, so the list never holds
 * a dead timer. Listeners run inside fire() and may start, stop or destroy timers, so runDue walks
 * a copy and checks the real list before each one.
 */
#include "rt/core/Timer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "rt/core/Clock.h"
#include "rt/core/Error.h"
#include "rt/core/Uncaught.h"

namespace rt {

namespace {

struct Running {
    Timer* timer;
    std::shared_ptr<NativeObject> keep;  // null for timers not held by a shared_ptr
};

std::vector<Running>& runningTimers() {
    // Never destroyed: a timer still running at exit, released by the list's
    // own destruction, would unregister from the list being destroyed.
    static auto* r = new std::vector<Running>();
    return *r;
}

// Each start takes a new number, so a timer stopped and started again moves behind the others.
uint64_t& startCounter() {
    static uint64_t c = 0;
    return c;
}

bool isRunning(const Timer* t) {
    for (auto& r : runningTimers())
        if (r.timer == t) return true;
    return false;
}

void unregister(const Timer* t) {
    auto& r = runningTimers();
    r.erase(std::remove_if(r.begin(), r.end(), [t](const Running& x) { return x.timer == t; }), r.end());
}

void dispatchReporting(Timer* t, const char* type) {
    try {
        t->dispatchEvent(std::make_shared<TimerEvent>(type));
    } catch (...) {
        reportUncaughtError(std::current_exception());
    }
}

}  // namespace

Timer::Timer(double delay, int repeatCount) : delay_(delay), repeatCount_(repeatCount) {
    if (!std::isfinite(delay) || delay < 0)
        throw RangeError("Error #2066: The Timer delay specified is out of range.", 2066);
}

Timer::~Timer() { unregister(this); }

void Timer::setDelay(double ms) {
    if (!std::isfinite(ms) || ms < 0) throw RangeError("Error #2066: The Timer delay specified is out of range.", 2066);
    delay_ = ms;
    if (running_) next_ = static_cast<double>(getTimer()) + delay_;
}

void Timer::setRepeatCount(int n) {
    repeatCount_ = n;
    if (running_ && repeatCount_ > 0 && currentCount_ >= repeatCount_) stop();
}

void Timer::start() {
    if (running_) return;
    running_ = true;
    next_ = static_cast<double>(getTimer()) + delay_;
    startOrder_ = ++startCounter();
    // lock() gives null when no shared_ptr owns the timer; its owner must then keep it alive.
    runningTimers().push_back({this, weak_from_this().lock()});
}

void Timer::stop() {
    if (!running_) return;
    running_ = false;
    unregister(this);
}

void Timer::reset() {
    stop();
    currentCount_ = 0;
}

void Timer::fire(int64_t nowMs) {
    // Counted before dispatch, so the listener already sees this tick in currentCount().
    ++currentCount_;
    next_ += delay_;
    // With delay 100, due at 1000 and run at 1016, the next time is 1100, so lateness does not add
    // up. Run at 1350 it is 1450. The minimum of 1 keeps a zero delay ahead of nowMs.
    if (next_ <= static_cast<double>(nowMs)) next_ = static_cast<double>(nowMs) + std::max(delay_, 1.0);
    dispatchReporting(this, TimerEvent::TIMER);
    // running_ is read again because the listener may have stopped the timer; no timerComplete
    // follows then.
    if (running_ && repeatCount_ > 0 && currentCount_ >= repeatCount_) {
        stop();
        dispatchReporting(this, TimerEvent::TIMER_COMPLETE);
    }
}

void Timer::runDue(int64_t nowMs) {
    // Snapshot: timers started by a listener wait for the next run.
    std::vector<Running> snapshot = runningTimers();
    std::sort(snapshot.begin(), snapshot.end(),
              [](const Running& a, const Running& b) { return a.timer->startOrder_ < b.timer->startOrder_; });
    for (auto& r : snapshot) {
        if (!isRunning(r.timer)) continue;  // stopped (or destroyed) by an earlier listener
        Timer* t = r.timer;
        if (static_cast<double>(nowMs) >= t->next_) t->fire(nowMs);
    }
}

void Timer::runDue() { runDue(getTimer()); }

size_t Timer::runningCount() { return runningTimers().size(); }

}  // namespace rt
