// The game's one scheduler of delayed and periodic work. Jobs call a method
// with fixed arguments once or repeatedly, after a delay counted in
// milliseconds of the runtime clock or in displayed frames. It is driven by
// the "enterFrame" event of a private frame source, so every job runs on the
// main thread inside the frame tick.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "rt/core/Handler.h"

namespace rt {
class Event;
class Shape;
}  // namespace rt

namespace tw {

// The key of a job: the method itself for a covering job (the same method of
// the same object taken again is the same key), or the counter number handed
// out for a job made without cover. A default key is null.
class TimerKey {
public:
    TimerKey() = default;
    TimerKey(std::nullptr_t) {}
    TimerKey(const rt::Handler& method) : method_(method), kind_(method ? Kind::Method : Kind::Null) {}
    TimerKey(double number) : number_(number), kind_(Kind::Number) {}
    TimerKey(int number) : TimerKey(static_cast<double>(number)) {}

    bool isNull() const { return kind_ == Kind::Null; }
    bool isNumber() const { return kind_ == Kind::Number; }
    bool isMethod() const { return kind_ == Kind::Method; }
    double number() const { return number_; }
    const rt::Handler& method() const { return method_; }

    bool operator==(const TimerKey& o) const;
    bool operator!=(const TimerKey& o) const { return !(*this == o); }
    size_t hash() const;

private:
    enum class Kind { Null, Method, Number };
    rt::Handler method_;
    double number_ = 0;
    Kind kind_ = Kind::Null;
};

struct TimerKeyHash {
    size_t operator()(const TimerKey& k) const { return k.hash(); }
};

// The record of one job. Records are pooled and reused.
class TimerHandler {
public:
    virtual ~TimerHandler() = default;

    // The delay and period: milliseconds for a time job, frames for a frame job.
    int delay() const { return _delay; }
    void setDelay(int d) { _delay = d; }
    // The due time on the job's clock (frame number or millisecond clock).
    int64_t exeTime() const { return _exeTime; }
    void setExeTime(int64_t t) { _exeTime = t; }
    // Drops the callable and its arguments.
    void clear();

    bool repeat = false;         // a catching-up loop
    bool userFrame = false;      // counts frames, not milliseconds
    rt::Handler method;
    rt::Args args;
    bool loop_optimose = false;  // a loop without catch-up

private:
    friend class TimerManager;
    int _delay = 0;
    int64_t _exeTime = 0;
    // Scheduler bookkeeping: the key, a serial that changes every time the
    // record is (re)scheduled, and the links of the list of scheduled jobs
    // in the order they were made.
    TimerKey key_;
    uint64_t serial_ = 0;
    TimerHandler* prev_ = nullptr;
    TimerHandler* next_ = nullptr;
};

// Record kind of jobs made with encode = true; it behaves the same and only
// has its own free pool.
class TimerHandlerX : public TimerHandler {};

// Its frame listener goes with it.
class TimerManager : public rt::ListenerOwner {
public:
    // A job after a long stall (a suspended device) catches up at most this
    // many runs in one frame; then its due time moves to one period after
    // the current clock.
    static constexpr int MAX_CATCH_UP_RUNS = 100;

    TimerManager();
    TimerManager(const TimerManager&) = delete;
    TimerManager& operator=(const TimerManager&) = delete;

    // Stops the frame tick for good: no scheduled job runs afterwards.
    void stop();
    // The millisecond clock as of the last pass in which it moved (or as of
    // construction); the same throughout a frame.
    int64_t getTime() const { return _currTimer; }
    // The frame handler.
    void onEnterFrame(rt::Event& e);

    // The common entry. Returns the job's key: the method with cover, the
    // counter number without, and -1 when the job ran at once because the
    // delay was below 1.
    TimerKey create(bool useFrame, bool repeat, int delay, const rt::Handler& method, rt::Args args = {},
                    bool cover = true, bool loop_optimose = false, bool encode = false);

    // Once after `delay` ms.
    TimerKey doOnce(int delay, const rt::Handler& method, rt::Args args = {}, bool cover = true);
    // Every `delay` ms, catching up missed runs.
    TimerKey doLoop(int delay, const rt::Handler& method, rt::Args args = {}, bool cover = true);
    // Every `delay` ms counted from the pass that ran it (no catch-up).
    TimerKey doLoopOptimosed(int delay, const rt::Handler& method, rt::Args args = {}, bool cover = true);
    // The same three counted in frames.
    TimerKey doFrameOnce(int delay, const rt::Handler& method, rt::Args args = {}, bool cover = true);
    TimerKey doFrameLoop(int delay, const rt::Handler& method, rt::Args args = {}, bool cover = true);
    TimerKey doFrameLoopOptimose(int delay, const rt::Handler& method, rt::Args args = {}, bool cover = true,
                                 bool encode = false);

    // Number of scheduled jobs.
    int count() const { return _count; }
    // Cancels the job with this key; an unknown or null key changes nothing.
    void clearTimer(const TimerKey& key);

    // Cancels every job whose method belongs to one object (its destructor
    // calls this, so no job outlives its object).
    void clearTimersOf(const void* owner);

    // The record scheduled under a key (null when none); for inspection.
    const TimerHandler* find(const TimerKey& key) const;
    // Frames seen since construction.
    int64_t currentFrame() const { return _currFrame; }
    // Free records in the two pools (for tests of reuse).
    size_t poolSize() const { return _pool.size(); }
    size_t poolXSize() const { return _poolX.size(); }

private:
    TimerHandler* take(bool encode);
    void link(TimerHandler* h);
    void unlink(TimerHandler* h);
    void runJob(TimerHandler* h, uint64_t serial);

    std::shared_ptr<rt::Shape> _shape;  // private frame source, never on the display list
    rt::Handler frameListener_;
    bool stopped_ = false;
    std::vector<std::unique_ptr<TimerHandler>> records_;  // owns every record
    std::vector<TimerHandler*> _pool;
    std::vector<TimerHandler*> _poolX;
    std::unordered_map<TimerKey, TimerHandler*, TimerKeyHash> _handlers;
    TimerHandler* first_ = nullptr;  // scheduled jobs, oldest first
    TimerHandler* last_ = nullptr;
    std::vector<std::pair<TimerHandler*, uint64_t>> visit_;  // reused per pass
    uint64_t nextSerial_ = 0;
    int64_t _currTimer = -1;
    int64_t _currFrame = 0;
    int _count = 0;
    uint32_t _index = 0;
};

}  // namespace tw
