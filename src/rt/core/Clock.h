// The one clock of the program: a monotonic 64-bit millisecond timer
// (getTimer) and the wall-clock date, both injectable so tests step time by
// hand and nothing sleeps.
#pragma once

#include <cstdint>
#include <memory>

namespace rt {

class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds since the runtime started; never goes backwards.
    virtual int64_t monotonicMs() = 0;
    // Milliseconds since 1970-01-01 UTC (the device's date; may jump).
    virtual double wallMs() = 0;
};

// Real clock: steady_clock since construction, system_clock for the date.
class SystemClock : public Clock {
public:
    SystemClock();
    int64_t monotonicMs() override;
    double wallMs() override;

private:
    int64_t start_;
};

// Clock driven by hand (tests, deterministic headless runs).
class ManualClock : public Clock {
public:
    explicit ManualClock(int64_t startMs = 0, double wallStartMs = 1767225600000.0)
        : mono_(startMs), wall_(wallStartMs) {}
    int64_t monotonicMs() override { return mono_; }
    double wallMs() override { return wall_; }
    // Moves both clocks forward.
    void advance(int64_t ms) {
        mono_ += ms;
        wall_ += static_cast<double>(ms);
    }
    void setMonotonic(int64_t ms) { mono_ = ms; }
    // Sets the device date only (the user changing the phone's clock).
    void setWall(double ms) { wall_ = ms; }

private:
    int64_t mono_;
    double wall_;
};

// The installed clock (a SystemClock until replaced).
Clock& clock();
void setClock(std::shared_ptr<Clock> c);
std::shared_ptr<Clock> clockPtr();

// Moves the installed clock forward by ms (nothing for ms <= 0), timer and
// date alike: a ManualClock is advanced, any other clock is wrapped once in
// an offset that grows with each call. Nothing sleeps.
void advanceClock(int64_t ms);

// getTimer(): the monotonic milliseconds of the installed clock.
inline int64_t getTimer() { return clock().monotonicMs(); }
// new Date().time
inline double dateNow() { return clock().wallMs(); }

// Local-time parts of a date in ms (uses the process time zone, TZ).
struct LocalTime {
    int year, month /*0-11*/, date /*1-31*/, day /*0=Sunday*/, hours, minutes, seconds, ms;
    int timezoneOffsetMin;  // Date.getTimezoneOffset(): UTC - local, minutes
};
LocalTime toLocalTime(double ms);
// new Date(year, month, date, h, m, s, ms).time in local time.
double fromLocalTime(int year, int month, int date, int hours = 0, int minutes = 0, int seconds = 0, int ms = 0);

}  // namespace rt
