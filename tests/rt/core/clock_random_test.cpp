/*
 * Checks the process-wide random source and clock: reseeding replays a sequence, scripted draws
 * come ahead of it, and an installed manual clock drives both timer and date. Tests put this
 * shared state where they need it before reading it, and the time zone test restores TZ
 * afterwards.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "rt/core/Clock.h"
#include "rt/core/Random.h"

namespace {

TEST(Random, SeededSequencesRepeat) {
    rt::seedRandom(42);
    std::vector<double> a;
    for (int i = 0; i < 100; ++i) a.push_back(rt::random());
    rt::seedRandom(42);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(rt::random(), a[i]);
    for (double v : a) {
        EXPECT_GE(v, 0.0);
        EXPECT_LT(v, 1.0);
    }
    rt::seedRandom(43);
    EXPECT_NE(rt::random(), a[0]);
}

TEST(Random, ScriptedDrawsComeFirst) {
    rt::seedRandom(1);
    double first = rt::random();
    rt::seedRandom(1);
    // Scripted values use up nothing of the seeded sequence, so the third draw is still its first
    // value. The count of 3 leaves out the draw made before the reseed.
    rt::scriptRandom({0.25, 0.75});
    EXPECT_EQ(rt::random(), 0.25);
    EXPECT_EQ(rt::random(), 0.75);
    EXPECT_EQ(rt::random(), first);
    EXPECT_EQ(rt::randomDrawCount(), 3u);
}

TEST(Clock, ManualClockIsInstalledAndStepped) {
    auto c = std::make_shared<rt::ManualClock>(1000, 0);
    rt::setClock(c);
    EXPECT_EQ(rt::getTimer(), 1000);
    c->advance(34);
    EXPECT_EQ(rt::getTimer(), 1034);
    EXPECT_EQ(rt::dateNow(), 34);
    // Beyond 2^31 ms (24.8 days) the timer keeps counting.
    c->setMonotonic(3000000000LL);
    EXPECT_EQ(rt::getTimer(), 3000000000LL);
    rt::setClock(nullptr);
    EXPECT_GE(rt::getTimer(), 0);
}

TEST(Clock, LocalTimeFollowsTimeZone) {
    const char* old = std::getenv("TZ");
    // Copied because setenv may overwrite the text getenv pointed to.
    std::string saved = old ? old : "";
    setenv("TZ", "Asia/Shanghai", 1);
    tzset();
    // 2026-01-01T00:00:00Z is 08:00 in Shanghai.
    auto lt = rt::toLocalTime(1767225600000.0);
    EXPECT_EQ(lt.year, 2026);
    EXPECT_EQ(lt.month, 0);
    EXPECT_EQ(lt.date, 1);
    EXPECT_EQ(lt.hours, 8);
    // The offset is UTC minus local time, hence negative east of Greenwich.
    EXPECT_EQ(lt.timezoneOffsetMin, -480);
    EXPECT_EQ(rt::fromLocalTime(2026, 0, 1, 8), 1767225600000.0);
    if (old) setenv("TZ", saved.c_str(), 1);
    else unsetenv("TZ");
    tzset();
}

}  // namespace
