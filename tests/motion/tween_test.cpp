/*
 * Exercises the tween engine from creation to removal: both clocks, start values, easing,
 * callbacks, killing, pausing, timelines and errors. Tests create tweens through the static calls,
 * advance them with the fixture's frame(), then compare the target's properties, often bit for
 * bit, with values built from the engine's own ease functions. Creating a tween usually changes
 * nothing on the target until a later frame; from() and zero durations are the exceptions checked
 * here. The engine's registry and root timeline are static, so the fixture resets them around each
 * test.
 */
#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "TweenFixture.h"
#include "motion/core/TweenTimeline.h"
#include "motion/easing/Bounce.h"
#include "rt/core/Error.h"
#include "rt/core/Reset.h"
#include "rt/display/Sprite.h"

namespace {

using tw::Tween;
using V = rt::Value;

class TweenTest : public TweenFixture {};

double num(const V& o, const char* k) { return o[k].toNumber(); }

// A frames tween made at frame 0 has local time 1 after the first frame, so its start value is
// never shown as a separate step.
TEST_F(TweenTest, FramesClockRendersAtOneOnTheFirstFrame) {
    V obj = V::object({{"x", 0}});
    Tween::to(obj, 10, V::object({{"x", 100}, {"useFrames", true}}));
    EXPECT_EQ(Tween::rootFrame, 0);
    for (int k = 1; k <= 10; ++k) {
        frame();
        // The comparison is exact, so the expected value uses the same ease call as the engine.
        // For k = 1 the ratio is 1 - 0.9 * 0.9 = 0.19, which puts x at about 19.
        EXPECT_EQ(num(obj, "x"), 0 + Tween::easeOut(k, 0, 1, 10) * 100) << k;
    }
    EXPECT_EQ(num(obj, "x"), 100);
}

TEST_F(TweenTest, SecondsClockFollowsTheRuntimeClock) {
    V obj = V::object({{"x", 0}});
    V frameObj = V::object({{"x", 0}});
    int done = 0;
    auto t = Tween::to(obj, 0.5, V::object({{"x", 100}, {"onComplete", fn([&] { ++done; })}}));
    Tween::to(frameObj, 4, V::object({{"x", 100}, {"useFrames", true}}));
    // The manual clock starts at 1000 ms and the engine counts in seconds, hence 1.0.
    EXPECT_EQ(Tween::rootTimeline->cachedStartTime, 1.0);
    frame(0);  // the clock did not move: the seconds tween stays put, the frames one moves
    EXPECT_EQ(num(obj, "x"), 0);
    EXPECT_EQ(num(frameObj, "x"), Tween::easeOut(1, 0, 1, 4) * 100);
    // Both tweens are now at half their length, by different clocks: 0.25 of 0.5 seconds and 2 of
    // 4 frames. The ratio is 0.75, so both show 75.
    frame(250);
    EXPECT_EQ(num(obj, "x"), Tween::easeOut(0.25, 0, 1, 0.5) * 100);
    EXPECT_EQ(num(frameObj, "x"), Tween::easeOut(2, 0, 1, 4) * 100);
    EXPECT_EQ(done, 0);
    // Local time would be 0.55, past the duration of 0.5. The value stops at exactly 100 and
    // completion fires once.
    frame(300);
    EXPECT_EQ(num(obj, "x"), 100);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(t->gc);
    EXPECT_TRUE(t->cachedOrphan);
}

TEST_F(TweenTest, DisplayObjectPropertiesByName) {
    // The message log's toasts: fade and slide by name on a display object.
    auto s = std::make_shared<rt::Sprite>();
    s->setY(100);
    V target(s);
    // Alpha is a number and so an end value, while the text "-30" is an offset from the current y.
    // After one of two frames the ratio is 0.75, giving alpha 0.25 and y 77.5.
    Tween::to(target, 2, V::object({{"alpha", 0}, {"y", "-30"}, {"useFrames", true}}));
    frame();
    EXPECT_EQ(s->alpha(), 1 - Tween::easeOut(1, 0, 1, 2));
    EXPECT_EQ(s->y(), 100 - 30 * Tween::easeOut(1, 0, 1, 2));
    frame();
    EXPECT_EQ(s->alpha(), 0);
    EXPECT_EQ(s->y(), 70);
    Tween::to(target, 2, V::object({{"y", 0}, {"useFrames", true}}));
    Tween::killTweensOf(V(s));  // the same object named again
    frames(3);
    EXPECT_EQ(s->y(), 70);
}

TEST_F(TweenTest, BounceEaseOption) {
    V obj = V::object({{"x", 0}});
    // The screen helpers' horizontal bounce: from x - 30 back to x.
    Tween::from(obj, 0.5, V::object({{"x", -30}, {"ease", V(rt::Handler(&tw::Bounce::easeIn))}}));
    EXPECT_EQ(num(obj, "x"), -30);
    // The steps add up to local times of about 0.1, 0.25 and 0.35 seconds.
    for (int ms : {100, 150, 100}) {
        frame(ms);
        // Subtracting 1.0 from 1.1 does not give exactly the double 0.1, so a literal time here
        // could break the exact comparison below.
        double t = static_cast<double>(clock->monotonicMs()) * 0.001 - 1.0;  // as the engine forms it
        EXPECT_EQ(num(obj, "x"), -30 + tw::Bounce::easeIn(t, 0, 1, 0.5) * 30) << t;
    }
    frame(1000);
    EXPECT_EQ(num(obj, "x"), 0);
}

TEST_F(TweenTest, FromShowsGivenValuesAtOnce) {
    V obj = V::object({{"alpha", 1}, {"y", 200}});
    V vars = V::object({{"alpha", 0}, {"y", 150}, {"useFrames", true}});
    // The values the object holds now, 1 and 200, become the end values, and the options supply
    // the start.
    Tween::from(obj, 2, vars);
    EXPECT_EQ(num(obj, "alpha"), 0);
    EXPECT_EQ(num(obj, "y"), 150);
    EXPECT_TRUE(vars["runBackwards"].toBoolean());  // written into the caller's options
    EXPECT_TRUE(vars["immediateRender"].toBoolean());
    frames(2);
    EXPECT_EQ(num(obj, "alpha"), 1);
    EXPECT_EQ(num(obj, "y"), 200);
}

// A delay of 0 still waits for a frame, even one that does not move the clock, so a caller can
// finish its own work before the function runs.
TEST_F(TweenTest, DelayedCallRunsAtTheNextRenderNotDuringTheCall) {
    std::vector<int> got;
    V f = V(rt::Handler::fn([&](int a, int b) { got = {a, b}; }));
    Tween::delayedCall(0, f, V::array({1, 2}));
    EXPECT_TRUE(got.empty());
    frame(0);
    EXPECT_EQ(got, (std::vector<int>{1, 2}));
    // A delayed call by frames, killed before it is due.
    int calls = 0;
    V g = fn([&] { ++calls; });
    Tween::delayedCall(3, g, V(), true);
    frames(2);
    // The pending call is found by its function value, so the caller must keep the same one it
    // passed to delayedCall. The three frames that follow go past the moment it was due.
    Tween::killDelayedCallsTo(g);
    frames(3);
    EXPECT_EQ(calls, 0);
}

// With no duration there is nothing to wait for: the write and onComplete both happen before to()
// returns, and later frames do not repeat the callback.
TEST_F(TweenTest, ZeroDurationWritesAndCompletesDuringTheCall) {
    V obj = V::object({{"x", 1}});
    int done = 0;
    Tween::to(obj, 0, V::object({{"x", 9}, {"onComplete", fn([&] { ++done; })}}));
    EXPECT_EQ(num(obj, "x"), 9);
    EXPECT_EQ(done, 1);
    frames(2);
    EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, DelayedTweenCapturesStartWhenItBegins) {
    V obj = V::object({{"x", 0}});
    auto t = Tween::to(obj, 4, V::object({{"x", 100}, {"delay", 2}, {"useFrames", true}}));
    frame();
    EXPECT_FALSE(t->active);
    EXPECT_FALSE(t->initted);
    // Changed during the delay, to prove that the start value is read when the tween begins and
    // not when it is created.
    obj.set("x", 50);
    frame();  // local time 0: not yet
    EXPECT_FALSE(t->initted);
    frame();
    EXPECT_TRUE(t->initted);
    // Local time is 1 of 4, so the ratio is 1 - 0.75 * 0.75 = 0.4375. From the new start of 50 the
    // change is 50, and x shows 71.875.
    EXPECT_EQ(num(obj, "x"), 50 + Tween::easeOut(1, 0, 1, 4) * 50);
}

TEST_F(TweenTest, TextValueIsRelative) {
    V obj = V::object({{"y", 100}, {"x", 10}});
    Tween::to(obj, 2, V::object({{"y", "-30"}, {"x", "5"}, {"useFrames", true}}));
    frames(2);
    EXPECT_EQ(num(obj, "y"), 70);
    EXPECT_EQ(num(obj, "x"), 15);
}

TEST_F(TweenTest, CallbackOrderWithinARender) {
    V obj = V::object({{"x", 0}});
    std::vector<std::string> log;
    V vars = V::object({{"x", 10},
                        {"useFrames", true},
                        {"onInit", fn([&] { log.push_back("init"); })},
                        {"onStart", fn([&] { log.push_back("start x=" + obj["x"].toString()); })},
                        {"onUpdate", fn([&] { log.push_back("update x=" + obj["x"].toString()); })},
                        {"onComplete", fn([&] { log.push_back("complete"); })}});
    // A duration of one frame puts all four callbacks into a single render. onInit and onStart run
    // before the property is written, so onStart still sees 0; onUpdate runs after the write and
    // sees 10.
    Tween::to(obj, 1, vars);
    frame();
    EXPECT_EQ(log, (std::vector<std::string>{"init", "start x=0", "update x=10", "complete"}));
}

// The program reset (a new start in the same process) stops every tween:
// none is listed and none moves its target on later frames.
TEST_F(TweenTest, TheProgramResetStopsEveryTween) {
    V a = V::object({{"x", 0}});
    Tween::to(a, 10, V::object({{"x", 100}, {"useFrames", true}}));
    frames(3);
    // Makes sure the tween was listed before the reset; without this the empty list below would
    // prove nothing.
    ASSERT_EQ(Tween::masterList.count({a}), 1u);
    const double before = num(a, "x");
    rt::resetProgram();
    EXPECT_TRUE(Tween::masterList.empty());
    frames(10);
    EXPECT_EQ(num(a, "x"), before);
}

TEST_F(TweenTest, KillTweensOfWithAndWithoutCompletion) {
    V a = V::object({{"x", 0}});
    V b = V::object({{"x", 0}});
    int doneA = 0, doneB = 0;
    auto ta = Tween::to(a, 10, V::object({{"x", 100}, {"useFrames", true}, {"onComplete", fn([&] { ++doneA; })}}));
    Tween::to(b, 10, V::object({{"x", 100}, {"useFrames", true}, {"onComplete", fn([&] { ++doneB; })}}));
    frames(3);
    // Without the second argument the tween stops where it is: at 3 of 10 frames the ratio is
    // 0.51, so a keeps an x of about 51. With true, b jumps to its end value and its onComplete
    // runs.
    Tween::killTweensOf(a);
    Tween::killTweensOf(b, true);
    EXPECT_TRUE(ta->gc);
    EXPECT_LT(num(a, "x"), 100);
    EXPECT_EQ(doneA, 0);
    EXPECT_EQ(num(b, "x"), 100);  // shown at its end, callback fired
    EXPECT_EQ(doneB, 1);
    // Killed tweens leave the registry at once, unlike finished ones, which stay listed until the
    // sweep.
    EXPECT_EQ(Tween::masterList.count({a}), 0u);
    EXPECT_EQ(Tween::masterList.count({b}), 0u);
    double before = num(a, "x");
    frames(10);
    EXPECT_EQ(num(a, "x"), before);
    EXPECT_EQ(doneA, 0);
    EXPECT_EQ(doneB, 1);
}

TEST_F(TweenTest, KillTweensOfNamedPropertiesOnly) {
    V obj = V::object({{"x", 0}, {"y", 0}});
    auto t = Tween::to(obj, 4, V::object({{"x", 100}, {"y", 100}, {"useFrames", true}}));
    frame();
    // The keys of the third argument name the properties to drop. The tween goes on with y, so it
    // must not be disabled here.
    Tween::killTweensOf(obj, false, V::object({{"x", true}}));
    double x = num(obj, "x");
    frames(4);
    EXPECT_EQ(num(obj, "x"), x);
    EXPECT_EQ(num(obj, "y"), 100);
    EXPECT_EQ(t->propNames(), std::vector<std::string>{"y"});
}

// An entry in masterList does not mean that a tween is still running: one that ended at frame 2
// stays listed up to frame 59.
TEST_F(TweenTest, FinishedTweenLeavesRegistryAtTheSweep) {
    V obj = V::object({{"x", 0}});
    Tween::to(obj, 2, V::object({{"x", 1}, {"useFrames", true}}));
    frames(2);
    EXPECT_EQ(Tween::masterList.count({obj}), 1u);
    frames(57);  // frame 59
    EXPECT_EQ(Tween::masterList.count({obj}), 1u);
    frame();  // frame 60: the sweep
    EXPECT_EQ(Tween::masterList.count({obj}), 0u);
}

TEST_F(TweenTest, CompletionCallbackFindsFinishedTweenDisabled) {
    V obj = V::object({{"x", 0}});
    std::shared_ptr<Tween> first;
    bool wasGc = false;
    // The callback captures first by reference. It is safe to read there because to() has returned
    // and assigned it before the frame that fires the callback.
    first = Tween::to(obj, 1, V::object({{"x", 5}, {"useFrames", true}, {"onComplete", fn([&] {
                                             wasGc = first->gc;
                                             // Starts a new tween on the same target from inside
                                             // the callback. It runs in the next frame and brings
                                             // x back to 0, so the finished tween must not get in
                                             // its way.
                                             Tween::to(obj, 1, V::object({{"x", 0}, {"useFrames", true}}));
                                         })}}));
    frame();
    EXPECT_TRUE(wasGc);
    frame();
    EXPECT_EQ(num(obj, "x"), 0);
}

TEST_F(TweenTest, NullTargetIsRefused) {
    try {
        Tween::to(V(nullptr), 1, V::object({{"x", 1}}));
        // Turns a missing exception into a failure; otherwise the test would pass without checking
        // anything.
        FAIL();
    } catch (const rt::Error& e) {
        EXPECT_STREQ(e.what(), "Cannot tween a null object.");
    }
}

TEST_F(TweenTest, PausedTweenResumesLaterByThePausedSpan) {
    V obj = V::object({{"x", 0}});
    auto t = Tween::to(obj, 10, V::object({{"x", 100}, {"useFrames", true}}));
    frames(2);
    double x = num(obj, "x");
    t->pause();
    frames(5);
    EXPECT_EQ(num(obj, "x"), x);
    // Paused at local time 2 for five frames, the tween resumes at frame 7 with its start moved
    // from 0 to 5. The next frame is 8, and 8 - 5 gives a current time of 3.
    t->resume();
    frame();
    EXPECT_EQ(t->currentTime(), 3);
    EXPECT_EQ(t->startTime(), 5);
}

TEST_F(TweenTest, ReversedChildIsShownFromItsEnd) {
    auto tl = tw::TweenTimeline::create(V::object({{"useFrames", true}}));
    V obj = V::object({{"x", 0}});
    auto t = Tween::to(obj, 10, V::object({{"x", 100}, {"timeline", V(std::static_pointer_cast<rt::NativeObject>(tl))}}));
    // Set directly on the field, then the timeline is rendered by hand without a frame. At parent
    // time 3 a reversed child of length 10 shows 10 - 3 = 7.
    t->cachedReversed = true;
    tl->renderTime(3);
    EXPECT_EQ(t->currentTime(), 7);
    t->kill();  // its options hold the timeline: unlink to end the cycle
}

TEST_F(TweenTest, RootTimelineSettersWithoutParent) {
    Tween::to(V::object({{"x", 0}}), 1, V::object({{"x", 1}}));
    auto root = Tween::rootTimeline;
    double start = root->cachedStartTime;
    root->setTotalTime(5);
    root->setPaused(true);
    // With no parent to place it in, the root ignores both a seek and a pause; setStartTime below
    // still takes effect.
    EXPECT_EQ(root->cachedStartTime, start);
    EXPECT_FALSE(root->paused());
    root->setStartTime(start - 2);
    EXPECT_EQ(root->cachedStartTime, start - 2);
}

TEST_F(TweenTest, TweenAndTimelineTargetsDriveEveryNumericMemberByName) {
    V obj = V::object({{"x", 0}});
    // Both targets are paused so that their own progress does not disturb the members that other
    // tweens are driving.
    auto inner = Tween::to(obj, 10, V::object({{"x", 1}, {"useFrames", true}, {"paused", true}}));
    auto tl = tw::TweenTimeline::create(V::object({{"useFrames", true}, {"paused", true}}));
    // Start values other than 0 let the check tell a captured start from an assumed one.
    inner->_rawPrevTime = 2;
    tl->cachedPauseTime = 6;
    // Pairs the name under which a tween addresses a member with a reader of the C++ field behind
    // it. The two can differ: "duration" is read from cachedDuration and "timeScale" from
    // cachedTimeScale.
    struct Member {
        std::shared_ptr<tw::TweenBase> target;
        const char* name;
        double end;
        std::function<double()> read;
    };
    const std::vector<Member> members = {
        {inner, "duration", 20, [&] { return inner->cachedDuration; }},
        {inner, "ratio", 0.5, [&] { return inner->ratio; }},
        {inner, "_rawPrevTime", 4, [&] { return inner->_rawPrevTime; }},
        {inner, "timeScale", 3, [&] { return inner->cachedTimeScale; }},
        {tl, "cachedTimeScale", 5, [&] { return tl->cachedTimeScale; }},
        {tl, "cachedPauseTime", 2, [&] { return tl->cachedPauseTime; }},
    };
    // Read before the driving tweens exist, since the expected values below are built from these
    // starts.
    std::vector<double> starts;
    for (const Member& m : members) starts.push_back(m.read());
    for (const auto& target : {std::shared_ptr<tw::TweenBase>(inner), std::shared_ptr<tw::TweenBase>(tl)}) {
        V vars = V::object({{"useFrames", true}});
        for (const Member& m : members)
            if (m.target == target) vars.set(m.name, m.end);
        Tween::to(V(std::static_pointer_cast<rt::NativeObject>(target)), 2, vars);
    }
    for (int k = 1; k <= 2; ++k) {
        // At frame 1 of 2 the ratio is 0.75, so _rawPrevTime goes from 2 to 3.5 and
        // cachedPauseTime from 6 to 3; frame 2 reaches the end values.
        frame();
        for (size_t i = 0; i < members.size(); ++i)
            EXPECT_EQ(members[i].read(), starts[i] + Tween::easeOut(k, 0, 1, 2) * (members[i].end - starts[i]))
                << members[i].name << " at frame " << k;
    }
    inner->kill();
    tl->kill();
}

TEST_F(TweenTest, RemoveAndInsertAcrossTimelines) {
    auto tl1 = tw::TweenTimeline::create(V::object({{"useFrames", true}}));
    auto tl2 = tw::TweenTimeline::create(V::object({{"useFrames", true}}));
    V obj = V::object({{"x", 0}});
    auto t = Tween::to(obj, 10, V::object({{"x", 1}, {"timeline", V(std::static_pointer_cast<rt::NativeObject>(tl1))}}));
    // insert() unlinks the tween from its old timeline and sets its start time to 4 in the new
    // one.
    tl2->insert(t, 4);  // moved, not disabled
    EXPECT_FALSE(t->gc);
    EXPECT_EQ(t->timeline(), tl2.get());
    EXPECT_EQ(tl1->firstChild(), nullptr);
    EXPECT_EQ(t->startTime(), 4);
    tl1->remove(t);  // not linked there: nothing
    EXPECT_FALSE(t->gc);
    // Removal by the timeline that holds the tween does disable it, whereas the same call on tl1
    // above changed nothing.
    tl2->remove(t);
    EXPECT_TRUE(t->gc);
    EXPECT_EQ(tl2->firstChild(), nullptr);
}

// A tween with easeParams eases through the engine's proxy, which calls the
// real ease (kept in the option proxiedEase) with the parameters appended.
// When the tween is set up again (invalidated and restarted) the proxy must
// still lead to the real ease, whether the ease came from the option `ease`
// or from the engine's default ease, and never to the proxy itself.
TEST_F(TweenTest, EaseParametersStillEaseAfterReinitialising) {
    // A power ease: the power is its one parameter (NaN when it is missing).
    std::vector<double> powers;
    // The first four arguments come from the engine and p from easeParams. Each call is recorded,
    // so the test can count them and see that p arrived.
    rt::Handler power = rt::Handler::fn([&powers](double t, double b, double c, double d, double p) {
        powers.push_back(p);
        return c * std::pow(t / d, p) + b;
    });
    // Restores the static default ease on scope exit. A failing ASSERT returns from the test
    // early, and the destructor still runs then, so later tests do not inherit the power ease.
    struct DefaultEaseBack {
        tw::TweenEase saved = Tween::defaultEase;
        ~DefaultEaseBack() { Tween::defaultEase = saved; }
    } restore;
    for (bool fromOption : {true, false}) {
        SCOPED_TRACE(fromOption ? "ease option" : "default ease");
        Tween::defaultEase = fromOption ? tw::TweenEase() : tw::TweenEase::fromValue(V(power));
        powers.clear();
        V obj = V::object({{"x", 0}});
        V vars = V::object({{"x", 100}, {"useFrames", true}, {"easeParams", V::array({3})}});
        if (fromOption) vars.set("ease", V(power));
        auto t = Tween::to(obj, 10, vars);
        frames(2);
        // After 2 of 10 frames x is 100 * 0.008 = 0.8, which becomes the new start value after the
        // restart.
        EXPECT_DOUBLE_EQ(num(obj, "x"), 100 * std::pow(0.2, 3));

        // Set up again: the start value is captured anew at the restart,
        // which renders at time 0 and so eases nothing yet.
        t->invalidate();
        t->restart();
        ASSERT_TRUE(t->initted);
        V proxied = t->vars["proxiedEase"];
        ASSERT_TRUE(proxied.isFunction());
        // Were the proxy stored here, it would call itself without end.
        ASSERT_TRUE(*proxied.asFunction() == power) << "the proxy must hand on to the real ease";
        double start = num(obj, "x");
        EXPECT_DOUBLE_EQ(start, 100 * std::pow(0.2, 3));
        // Drops the calls made before the restart, so the count at the end covers the second run
        // alone.
        powers.clear();
        for (int k = 1; k <= 9; ++k) {
            frame();
            // For k = 5 this is 0.8 + 99.2 * 0.125 = 13.2.
            EXPECT_DOUBLE_EQ(num(obj, "x"), start + (100 - start) * std::pow(k / 10.0, 3)) << k;
        }
        frame();
        EXPECT_EQ(num(obj, "x"), 100);
        // Ten frames but nine calls: the last frame writes the end value without asking the ease.
        EXPECT_EQ(powers, std::vector<double>(9, 3.0));
    }
}

TEST_F(TweenTest, CallbackErrorIsReportedAndTheEngineGoesOn) {
    int reported = 0;
    rt::setUncaughtErrorSink([&](std::exception_ptr) { ++reported; });
    V obj = V::object({{"x", 0}});
    Tween::to(obj, 1, V::object({{"x", 1}, {"useFrames", true}, {"onComplete", fn([] {
                                       throw std::runtime_error("boom");
                                   })}}));
    V other = V::object({{"x", 0}});
    Tween::to(other, 3, V::object({{"x", 3}, {"useFrames", true}}));
    // The first tween throws during this frame. The error goes to the sink instead of out of
    // frame(), and the other tween still reaches its end at frame 3.
    frame();
    EXPECT_EQ(reported, 1);
    frames(2);
    EXPECT_EQ(num(other, "x"), 3);
}

}  // namespace
