/*
 * Drives tw::TimerManager with a manual clock to pin down when jobs run, how they are keyed, and
 * what happens when jobs change or throw during a pass. A test schedules work in milliseconds or
 * frames, moves the clock, broadcasts an enter-frame event, and reads the call counters.
 * Millisecond jobs fall due against the time sampled by the latest pass, frame jobs against the
 * manager's frame count. Clock and error sink are set globally, so the fixture installs and resets
 * them around each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "kit/core/managers/TimerManager.h"
#include "rt/core/Clock.h"
#include "rt/core/Event.h"
#include "rt/core/Uncaught.h"

namespace {

// Every test runs on a hand-driven clock; a frame is one "enterFrame"
// broadcast, as the runtime's frame loop sends it.
class TimerManagerTest : public ::testing::Test {
protected:
    // The clock must be in place before the manager is built, because the manager reports its time
    // as 1000 before any frame has run.
    void SetUp() override {
        clock = std::make_shared<rt::ManualClock>(1000);
        rt::setClock(clock);
        tm = std::make_unique<tw::TimerManager>();
    }
    // The manager goes first, while the clock it worked with is still installed. Resetting clock
    // and error sink then keeps these settings from reaching later tests; the sinks set here
    // capture locals of a finished test.
    void TearDown() override {
        tm.reset();
        rt::setClock(std::make_shared<rt::SystemClock>());
        rt::setUncaughtErrorSink(nullptr);
    }
    // One frame after the clock moved by ms (0: the clock did not move).
    void frame(int64_t ms = 33) {
        // The clock moves before the broadcast because a pass samples the time when it runs.
        clock->advance(ms);
        rt::broadcastEvent(rt::Event::ENTER_FRAME);
    }

    std::shared_ptr<rt::ManualClock> clock;
    std::unique_ptr<tw::TimerManager> tm;
};

// f and g offer two method keys on one object but share a counter, so a total of 2 may mean one
// call of each.
struct Job {
    int calls = 0;
    std::vector<std::string> seen;
    void f() { ++calls; }
    void g() { ++calls; }
    void withArgs(int a, const std::string& b) {
        ++calls;
        seen.push_back(std::to_string(a) + b);
    }
};

TEST_F(TimerManagerTest, DelayBelowOneRunsAtOnceAndCancelsCoveredJob) {
    Job j;
    rt::Handler f(&j, &Job::f);
    tm->doOnce(500, f);
    EXPECT_EQ(tm->count(), 1);
    for (int d : {0, -5}) {
        // A delay of 0 or less runs the job inside doOnce and returns the number -1 as its key.
        // The first round also removes the 500 ms job of the same method, so the later jump of
        // 1000 ms finds nothing to run.
        tw::TimerKey k = tm->doOnce(d, f);
        EXPECT_TRUE(k.isNumber());
        EXPECT_EQ(k.number(), -1);
    }
    EXPECT_EQ(j.calls, 2);
    EXPECT_EQ(tm->count(), 0);
    frame(1000);
    EXPECT_EQ(j.calls, 2);
}

TEST_F(TimerManagerTest, CoverReplacesJobOfSameMethodTakenAgain) {
    Job j, other;
    tm->doOnce(500, rt::Handler(&j, &Job::f));
    tw::TimerKey k = tm->doOnce(100, rt::Handler(&j, &Job::f));  // the method named again
    tm->doOnce(100, rt::Handler(&other, &Job::f));               // another object: another key
    tm->doOnce(100, rt::Handler(&j, &Job::g));                   // another method: another key
    EXPECT_EQ(tm->count(), 3);
    EXPECT_TRUE(k.isMethod());
    EXPECT_EQ(k, tw::TimerKey(rt::Handler(&j, &Job::f)));
    // 99 ms is one short of the delay, and the next millisecond makes all three jobs due. The 2 on
    // j is one call of f and one of g.
    frame(99);
    EXPECT_EQ(j.calls, 0);
    frame(1);
    EXPECT_EQ(j.calls, 2);
    EXPECT_EQ(other.calls, 1);
    // Goes past the 500 ms of the first request, to show that it was replaced and not merely
    // joined by the shorter one.
    frame(1000);
    EXPECT_EQ(j.calls, 2);
    EXPECT_EQ(tm->count(), 0);
}

TEST_F(TimerManagerTest, CounterKeysAndClearTimer) {
    Job j;
    rt::Handler f(&j, &Job::f);
    // With false as the last argument the key is a running number instead of the method, so one
    // method can be scheduled several times side by side.
    EXPECT_EQ(tm->doOnce(100, f, {}, false), tw::TimerKey(0));
    EXPECT_EQ(tm->doOnce(100, f, {}, false), tw::TimerKey(1));
    // The counter advances also for a job that runs at once.
    EXPECT_EQ(tm->doOnce(0, f, {}, false), tw::TimerKey(-1));
    EXPECT_EQ(tm->doOnce(100, f, {}, false), tw::TimerKey(3));
    EXPECT_EQ(j.calls, 1);
    // Removes the first of three waiting jobs. The unknown number, the null key and the method
    // that was never scheduled then change nothing, so two jobs run on top of the immediate call:
    // 1 + 2 = 3.
    tm->clearTimer(0);
    EXPECT_EQ(tm->count(), 2);
    tm->clearTimer(42);
    tm->clearTimer(nullptr);
    tm->clearTimer(rt::Handler(&j, &Job::g));
    EXPECT_EQ(tm->count(), 2);
    frame(100);
    EXPECT_EQ(j.calls, 3);
}

TEST_F(TimerManagerTest, ArgumentsArePassed) {
    Job j;
    tm->doFrameOnce(1, rt::Handler(&j, &Job::withArgs), {7, "x"});
    frame();
    ASSERT_EQ(j.seen.size(), 1u);
    EXPECT_EQ(j.seen[0], "7x");
}

TEST_F(TimerManagerTest, CatchUpLoopAndLoopWithoutCatchUp) {
    Job a, b;
    clock->setMonotonic(1000);
    frame(0);  // nothing moves; _currTimer stays 1000
    tm->doLoop(100, rt::Handler(&a, &Job::f));
    tm->doLoopOptimosed(100, rt::Handler(&b, &Job::f));
    EXPECT_EQ(tm->find(rt::Handler(&a, &Job::f))->exeTime(), 1100);
    // The jump covers periods ending at 1100, 1200 and so on up to 2000. The catching-up loop runs
    // ten times, the other once, and both are next due at 2100.
    clock->setMonotonic(2000);
    rt::broadcastEvent(rt::Event::ENTER_FRAME);
    EXPECT_EQ(a.calls, 10);
    EXPECT_EQ(tm->find(rt::Handler(&a, &Job::f))->exeTime(), 2100);
    EXPECT_EQ(b.calls, 1);
    EXPECT_EQ(tm->find(rt::Handler(&b, &Job::f))->exeTime(), 2100);
}

TEST_F(TimerManagerTest, CatchUpAfterLongStallIsBounded) {
    Job j;
    tm->doLoop(100, rt::Handler(&j, &Job::f));
    // An hour holds 36000 periods of 100 ms. The loop stops at the limit, drops the rest of the
    // backlog and counts its next period from the current time, so 100 ms later it runs exactly
    // once more.
    frame(3600 * 1000);  // an hour asleep
    EXPECT_EQ(j.calls, tw::TimerManager::MAX_CATCH_UP_RUNS);
    EXPECT_EQ(tm->find(rt::Handler(&j, &Job::f))->exeTime(), tm->getTime() + 100);
    frame(100);
    EXPECT_EQ(j.calls, tw::TimerManager::MAX_CATCH_UP_RUNS + 1);
}

// Holds two jobs that change their own schedule while running: tick removes itself, rearm books
// itself again under the same method key.
struct SelfClearing {
    tw::TimerManager* tm = nullptr;
    int calls = 0;
    void tick() {
        ++calls;
        tm->clearTimer(rt::Handler(this, &SelfClearing::tick));
    }
    void rearm() {
        ++calls;
        tm->doFrameOnce(1, rt::Handler(this, &SelfClearing::rearm));
    }
};

TEST_F(TimerManagerTest, LoopThatClearsItselfStopsCatchingUp) {
    SelfClearing s;
    s.tm = tm.get();
    tm->doLoop(100, rt::Handler(&s, &SelfClearing::tick));
    // Ten periods are overdue, but clearing the job in its first run has to end the catch-up as
    // well.
    frame(1000);
    EXPECT_EQ(s.calls, 1);
    EXPECT_EQ(tm->count(), 0);
}

TEST_F(TimerManagerTest, OneShotThatReschedulesItselfKeepsTheNewJob) {
    SelfClearing s;
    s.tm = tm.get();
    // The new job has the same key as the one being finished. Cleaning up the old one must not
    // delete the new one, which the count of 1 confirms.
    tm->doFrameOnce(1, rt::Handler(&s, &SelfClearing::rearm));
    frame();
    EXPECT_EQ(s.calls, 1);
    EXPECT_EQ(tm->count(), 1);  // made inside the pass, not run in it
    frame();
    EXPECT_EQ(s.calls, 2);
}

// While it runs, outer adds one job and clears another that waits in the same pass, covering both
// kinds of change during iteration.
struct Nester {
    tw::TimerManager* tm = nullptr;
    Job inner;
    Job victim;
    int calls = 0;
    void outer() {
        ++calls;
        tm->doFrameOnce(1, rt::Handler(&inner, &Job::f));
        tm->clearTimer(rt::Handler(&victim, &Job::f));
    }
};

TEST_F(TimerManagerTest, JobsAddedOrClearedInsideAPass) {
    Nester n;
    n.tm = tm.get();
    tm->doFrameOnce(1, rt::Handler(&n, &Nester::outer));
    tm->doFrameOnce(1, rt::Handler(&n.victim, &Job::f));  // visited after outer
    frame();
    EXPECT_EQ(n.calls, 1);
    EXPECT_EQ(n.inner.calls, 0);   // made in the pass: due at the next one
    EXPECT_EQ(n.victim.calls, 0);  // cleared before its turn
    frame();
    EXPECT_EQ(n.inner.calls, 1);
}

TEST_F(TimerManagerTest, FrameWhoseClockDidNotMoveRunsNothing) {
    Job loop, opt, once;
    tm->doFrameLoop(1, rt::Handler(&loop, &Job::f));
    tm->doFrameLoopOptimose(1, rt::Handler(&opt, &Job::f));
    tm->doFrameOnce(1, rt::Handler(&once, &Job::f));
    frame(0);
    frame(0);
    EXPECT_EQ(loop.calls + opt.calls + once.calls, 0);
    // Frames with a still clock are counted even though no job runs in them. The loop was due from
    // frame 1, so at frame 3 it makes up three runs, while the variant without catch-up makes one.
    EXPECT_EQ(tm->currentFrame(), 2);
    frame(33);
    EXPECT_EQ(loop.calls, 3);  // one per frame it fell behind
    EXPECT_EQ(opt.calls, 1);
    EXPECT_EQ(once.calls, 1);
}

TEST_F(TimerManagerTest, GetTimeIsSampledPerPass) {
    struct Reader {
        tw::TimerManager* tm;
        std::vector<int64_t> seen;
        void read() { seen.push_back(tm->getTime()); }
    } r{tm.get(), {}};
    EXPECT_EQ(tm->getTime(), 1000);
    tm->doFrameLoop(1, rt::Handler(&r, &Reader::read));
    // Moving the clock without a broadcast leaves getTime() at 1000. The pass then samples 1040,
    // and the further 5 ms stay invisible until another pass.
    clock->advance(40);
    EXPECT_EQ(tm->getTime(), 1000);  // between frames
    rt::broadcastEvent(rt::Event::ENTER_FRAME);
    clock->advance(5);
    EXPECT_EQ(tm->getTime(), 1040);
    ASSERT_EQ(r.seen.size(), 1u);
    EXPECT_EQ(r.seen[0], 1040);
}

TEST_F(TimerManagerTest, ClockBeyond32Bits) {
    clock->setMonotonic(int64_t(1) << 33);  // past 99 days of uptime
    Job j;
    // Lets the manager sample the jumped clock. Without this pass the due time would still be
    // counted from 1000.
    frame(0);
    tm->doOnce(100, rt::Handler(&j, &Job::f));
    EXPECT_EQ(tm->find(rt::Handler(&j, &Job::f))->exeTime(), (int64_t(1) << 33) + 100);
    frame(99);
    EXPECT_EQ(j.calls, 0);
    frame(1);
    EXPECT_EQ(j.calls, 1);
}

TEST_F(TimerManagerTest, StopEndsTheTickButCreateStillRecords) {
    Job j;
    tm->doFrameLoop(1, rt::Handler(&j, &Job::f));
    tm->stop();
    frame();
    EXPECT_EQ(j.calls, 0);
    tm->doOnce(10, rt::Handler(&j, &Job::g));
    // The stopped loop and the new one-shot are both on record, although no frame will run them.
    EXPECT_EQ(tm->count(), 2);
    tm->doOnce(0, rt::Handler(&j, &Job::g));  // still runs at once
    EXPECT_EQ(j.calls, 1);
}

TEST_F(TimerManagerTest, ThrowingJobIsReportedAndOthersStillRun) {
    int reported = 0;
    rt::setUncaughtErrorSink([&](std::exception_ptr) { ++reported; });
    Job after;
    tm->doFrameOnce(1, rt::Handler::fn([] { throw std::runtime_error("boom"); }));
    tm->doFrameLoop(1, rt::Handler(&after, &Job::f));
    frame();
    EXPECT_EQ(reported, 1);
    EXPECT_EQ(after.calls, 1);
    EXPECT_EQ(tm->count(), 1);  // the one-shot is gone, not retried
}

TEST_F(TimerManagerTest, ThrowingCatchUpLoopStopsForThePass) {
    int reported = 0, runs = 0;
    rt::setUncaughtErrorSink([&](std::exception_ptr) { ++reported; });
    rt::Handler boom = rt::Handler::fn([&] {
        ++runs;
        throw std::runtime_error("boom");
    });
    for (bool useFrame : {false, true}) {
        SCOPED_TRACE(useFrame ? "frame loop" : "millisecond loop");
        reported = runs = 0;
        if (useFrame) tm->doFrameLoop(1, boom);
        else tm->doLoop(100, boom);
        // The due time is noted before the pass, so the check below can tell one step of progress
        // from a skipped backlog.
        int64_t due = tm->find(boom)->exeTime();
        // Ten periods behind for the millisecond loop; one frame for the frame
        // loop, then nine frames in which the clock stood still.
        if (useFrame)
            for (int i = 0; i < 9; ++i) frame(0);
        frame(useFrame ? 33 : 1000);
        EXPECT_EQ(runs, 1);
        EXPECT_EQ(reported, 1);
        ASSERT_NE(tm->find(boom), nullptr);  // the loop stays scheduled
        // A throw ends the catch-up for this pass, and the due time moves on by one period only.
        // The remaining backlog is kept, which is why a single further millisecond is enough for
        // the next run.
        EXPECT_EQ(tm->find(boom)->exeTime(), due + (useFrame ? 1 : 100));
        frame(1);  // the next pass goes on from there, once more
        EXPECT_EQ(runs, 2);
        // Both rounds use the same handler as key, so the job is removed before the next kind of
        // loop starts.
        tm->clearTimer(boom);
    }
}

TEST_F(TimerManagerTest, RecordsArePooledPerKind) {
    Job j;
    // Number keys keep three jobs of one method alive together; as method keys they would replace
    // each other and leave one record.
    for (int i = 0; i < 3; ++i) tm->doFrameOnce(1, rt::Handler(&j, &Job::f), {}, false);
    tm->doFrameLoopOptimose(1, rt::Handler(&j, &Job::g), {}, true, true);
    frame();
    // The three finished one-shots return to the pool. The optimised loop goes to a separate pool
    // when cleared, and the next doOnce reuses a pooled record: 3 - 1 = 2.
    EXPECT_EQ(tm->poolSize(), 3u);
    tm->clearTimer(rt::Handler(&j, &Job::g));
    EXPECT_EQ(tm->poolXSize(), 1u);
    tm->doOnce(5, rt::Handler(&j, &Job::f));
    EXPECT_EQ(tm->poolSize(), 2u);
    EXPECT_EQ(tm->count(), 1);
}

}  // namespace
