/*
 * Supplies the program's time from one installed clock object, kept in a function-local static and
 * replaced as a whole by setClock. Real time comes from std::chrono; a forward jump is made either
 * inside the installed clock or by a wrapper that adds an offset to its readings. The conversions
 * at the end turn wall-clock milliseconds into local calendar parts and back through the C
 * library, without consulting the installed clock.
 */
#include "rt/core/Clock.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace rt {

namespace {
std::shared_ptr<Clock>& installed() {
    // Built on first use, so code running during static initialisation already finds a clock here.
    static std::shared_ptr<Clock> c = std::make_shared<SystemClock>();
    return c;
}
// A clock shifted forward by a fixed amount (advanceClock on a clock that
// cannot be stepped by hand).
class OffsetClock : public Clock {
public:
    OffsetClock(std::shared_ptr<Clock> base, int64_t offset) : base_(std::move(base)), offset_(offset) {}
    int64_t monotonicMs() override { return base_->monotonicMs() + offset_; }
    double wallMs() override { return base_->wallMs() + static_cast<double>(offset_); }
    void add(int64_t ms) { offset_ += ms; }

private:
    std::shared_ptr<Clock> base_;
    int64_t offset_;
};

}  // namespace

SystemClock::SystemClock()
    : start_(std::chrono::duration_cast<std::chrono::milliseconds>(
                 std::chrono::steady_clock::now().time_since_epoch())
                 .count()) {}

int64_t SystemClock::monotonicMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
               .count() -
           start_;
}

double SystemClock::wallMs() {
    return static_cast<double>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count());
}

Clock& clock() { return *installed(); }
// Null installs a fresh SystemClock, whose timer starts again from 0, so clock() has an object to
// refer to.
void setClock(std::shared_ptr<Clock> c) { installed() = c ? std::move(c) : std::make_shared<SystemClock>(); }
std::shared_ptr<Clock> clockPtr() { return installed(); }

void advanceClock(int64_t ms) {
    if (ms <= 0) return;
    std::shared_ptr<Clock> c = clockPtr();
    if (auto manual = std::dynamic_pointer_cast<ManualClock>(c)) manual->advance(ms);
    else if (auto offset = std::dynamic_pointer_cast<OffsetClock>(c)) offset->add(ms);
    else setClock(std::make_shared<OffsetClock>(c, ms));
}

LocalTime toLocalTime(double ms) {
    // floor rather than truncation keeps the remainder from 0 to 999 before 1970 too: -1 gives
    // secs -1 and ms -1 + 1000 = 999.
    double secs = std::floor(ms / 1000.0);
    auto t = static_cast<time_t>(secs);
    struct tm tmv {};
    localtime_r(&t, &tmv);
    LocalTime lt{};
    lt.year = tmv.tm_year + 1900;
    lt.month = tmv.tm_mon;
    lt.date = tmv.tm_mday;
    lt.day = tmv.tm_wday;
    lt.hours = tmv.tm_hour;
    lt.minutes = tmv.tm_min;
    lt.seconds = tmv.tm_sec;
    lt.ms = static_cast<int>(ms - secs * 1000.0);
    // tm_gmtoff counts seconds east of UTC, hence the sign: UTC+2 is 7200 and gives -120.
    lt.timezoneOffsetMin = static_cast<int>(-tmv.tm_gmtoff / 60);
    return lt;
}

double fromLocalTime(int year, int month, int date, int hours, int minutes, int seconds, int ms) {
    struct tm tmv {};
    tmv.tm_year = year - 1900;
    tmv.tm_mon = month;
    tmv.tm_mday = date;
    tmv.tm_hour = hours;
    tmv.tm_min = minutes;
    tmv.tm_sec = seconds;
    // A negative value lets mktime work out whether daylight saving applies on that date.
    tmv.tm_isdst = -1;
    time_t t = mktime(&tmv);
    return static_cast<double>(t) * 1000.0 + ms;
}

}  // namespace rt
