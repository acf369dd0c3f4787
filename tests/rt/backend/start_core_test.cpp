// The start-up held to one core: the threads it starts stay there, and after
// the first two frames every thread has the program's cores back.
#include <gtest/gtest.h>

#include <pthread.h>
#include <sched.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "rt/backend/Backend.h"
#include "rt/backend/StartCore.h"
#include "rt/core/Clock.h"
#include "rt/display/Stage.h"

using namespace rt;

namespace {

cpu_set_t coresOf(pthread_t t) {
    cpu_set_t s;
    CPU_ZERO(&s);
    EXPECT_EQ(pthread_getaffinity_np(t, sizeof s, &s), 0);
    return s;
}

// Restores the test process's own cores whatever a test leaves.
struct KeepCores {
    cpu_set_t saved;
    KeepCores() { sched_getaffinity(0, sizeof saved, &saved); }
    ~KeepCores() {
        startcore::release();
        sched_setaffinity(0, sizeof saved, &saved);
    }
};

}  // namespace

TEST(StartCore, HoldsTheStartToOneCoreUntilTheSecondFrameThenEveryThreadGetsItsCoresBack) {
    KeepCores keep;
    if (CPU_COUNT(&keep.saved) < 2) GTEST_SKIP() << "the test process may use one core only";

    startcore::hold();
    ASSERT_TRUE(startcore::held());
    cpu_set_t one = coresOf(pthread_self());
    EXPECT_EQ(CPU_COUNT(&one), 1);

    // A thread started while held (as Pango's are) is on that one core too,
    // and still running when the cores are given back.
    std::mutex m;
    std::condition_variable cv;
    bool done = false;
    std::thread helper([&] {
        std::unique_lock<std::mutex> lock(m);
        cv.wait(lock, [&] { return done; });
    });
    cpu_set_t helperHeld = coresOf(helper.native_handle());
    EXPECT_TRUE(CPU_EQUAL(&helperHeld, &one));

    auto clock = std::make_shared<ManualClock>(1000);
    setClock(clock);
    auto stage = std::make_shared<Stage>(32, 24);
    HeadlessBackend backend(*stage, clock);
    backend.step();
    EXPECT_TRUE(startcore::held()) << "the first screen needs two frames";
    cpu_set_t afterOne = coresOf(pthread_self());
    EXPECT_EQ(CPU_COUNT(&afterOne), 1);
    backend.step();
    EXPECT_FALSE(startcore::held());
    setClock(std::make_shared<SystemClock>());

    cpu_set_t mainBack = coresOf(pthread_self());
    cpu_set_t helperBack = coresOf(helper.native_handle());
    EXPECT_TRUE(CPU_EQUAL(&mainBack, &keep.saved));
    EXPECT_TRUE(CPU_EQUAL(&helperBack, &keep.saved));
    {
        std::lock_guard<std::mutex> lock(m);
        done = true;
    }
    cv.notify_one();
    helper.join();

    // Frames after the release leave the cores alone.
    backend.step();
    cpu_set_t later = coresOf(pthread_self());
    EXPECT_TRUE(CPU_EQUAL(&later, &keep.saved));
}

TEST(StartCore, AProcessOnOneCoreOrNotHeldIsLeftAsItIs) {
    KeepCores keep;
    // Frames drawn without a hold (tests, a second run) change nothing.
    startcore::frameDrawn();
    startcore::frameDrawn();
    cpu_set_t same = coresOf(pthread_self());
    EXPECT_TRUE(CPU_EQUAL(&same, &keep.saved));

    // Already on one core: nothing to hold, nothing to give back.
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(sched_getcpu(), &one);
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    startcore::hold();
    EXPECT_FALSE(startcore::held());
    startcore::release();
    cpu_set_t still = coresOf(pthread_self());
    EXPECT_TRUE(CPU_EQUAL(&still, &one));
}
