/*
 * Runs several tweens against one target object and checks which of them loses properties, is
 * disabled or keeps running under each overwrite mode. A test picks the mode through
 * TweenOverwrite::init or a tween's own overwrite option, steps frames, then reads the object, the
 * gc flag and propNames(). Mode and manager are static state, so a test that relies on the manager
 * installs it before it creates its tweens.
 */
#include <string>
#include <vector>

#include "TweenFixture.h"
#include "motion/core/TweenProp.h"
#include "motion/core/TweenTimeline.h"

namespace {

using tw::Tween;
using tw::TweenOverwrite;
using V = rt::Value;

class OverwriteTest : public TweenFixture {
protected:
    // Sets useFrames on every tween, so a duration or delay counts frame() calls and the fixture's
    // clock value plays no part.
    std::shared_ptr<Tween> to(const V& obj, double frames, std::initializer_list<std::pair<std::string, V>> props) {
        V vars = V::object(props);
        vars.set("useFrames", true);
        return Tween::to(obj, frames, vars);
    }
};

double numOf(const V& o, const char* k) { return o[k].toNumber(); }

// Called without an argument, init() picks mode 2, the automatic mode, and installs the manager.
TEST_F(OverwriteTest, InitInstallsTheManager) {
    EXPECT_EQ(TweenOverwrite::init(), 2);
    EXPECT_TRUE(TweenOverwrite::enabled);
    EXPECT_EQ(Tween::overwriteManager->mode(), 2);
}

TEST_F(OverwriteTest, AutoDifferentPropertiesBothRun) {
    TweenOverwrite::init(2);
    V obj = V::object({{"x", 0}, {"y", 0}});
    int done = 0;
    to(obj, 4, {{"x", 40}, {"onComplete", fn([&] { ++done; })}});
    to(obj, 4, {{"y", 80}, {"onComplete", fn([&] { ++done; })}});
    frames(4);
    EXPECT_EQ(numOf(obj, "x"), 40);
    EXPECT_EQ(numOf(obj, "y"), 80);
    EXPECT_EQ(done, 2);
}

TEST_F(OverwriteTest, AutoLaterTweenTakesSharedPropertyOnly) {
    TweenOverwrite::init(2);
    V obj = V::object({{"x", 0}, {"y", 0}});
    auto first = to(obj, 10, {{"x", 100}, {"y", 100}});
    frames(3);
    // Made after frame 3, it takes x from the first tween and ends at frame 7. Three more frames
    // bring the first tween to its own end at frame 10, now with y alone.
    auto second = to(obj, 4, {{"x", -50}});
    frames(4);
    EXPECT_EQ(first->propNames(), std::vector<std::string>{"y"});
    EXPECT_FALSE(first->gc);
    EXPECT_EQ(numOf(obj, "x"), -50);
    frames(3);
    EXPECT_EQ(numOf(obj, "y"), 100);
}

TEST_F(OverwriteTest, AutoTweenLosingItsLastPropertyIsDisabledWithoutCompletion) {
    TweenOverwrite::init(2);
    V obj = V::object({{"x", 0}});
    int done = 0;
    auto first = to(obj, 10, {{"x", 100}, {"onComplete", fn([&] { ++done; })}});
    frames(2);
    to(obj, 2, {{"x", 7}});
    frame();
    EXPECT_TRUE(first->gc);
    // Runs well past frame 10, where the first tween would have ended, to show that its onComplete
    // stays silent.
    frames(20);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(numOf(obj, "x"), 7);
}

TEST_F(OverwriteTest, AutoSparesTweenNotYetStartedAndItTakesOverLater) {
    TweenOverwrite::init(2);
    V obj = V::object({{"x", 0}});
    auto delayed = to(obj, 10, {{"x", 100}, {"delay", 5}});
    auto running = to(obj, 10, {{"x", 200}});
    frame();  // running starts: delayed not initialised and starts later, spared
    EXPECT_FALSE(delayed->gc);
    EXPECT_EQ(running->propNames(), std::vector<std::string>{"x"});
    frames(4);  // frame 5
    double atFive = numOf(obj, "x");
    frame();  // frame 6: delayed starts while running still runs
    EXPECT_TRUE(running->gc);
    // The captured start equals the value after frame 5, so delayed must read x before running can
    // write it in frame 6.
    EXPECT_EQ(delayed->tweenPropLookup.at("x")->start, atFive);
    frames(10);
    EXPECT_EQ(numOf(obj, "x"), 100);
}

TEST_F(OverwriteTest, AutoSameFrameTheNewerTakesTheProperty) {
    TweenOverwrite::init(2);
    V obj = V::object({{"x", 0}});
    int doneOld = 0;
    auto older = to(obj, 10, {{"x", 100}, {"onComplete", fn([&] { ++doneOld; })}});
    auto newer = to(obj, 10, {{"x", 200}});
    frame();
    EXPECT_TRUE(older->gc);
    // The older tween was still initialised in that frame; it lost its property afterwards or in
    // the same pass, rather than being skipped.
    EXPECT_TRUE(older->initted);
    EXPECT_FALSE(newer->gc);
    frames(9);
    EXPECT_EQ(numOf(obj, "x"), 200);
    EXPECT_EQ(doneOld, 0);
}

TEST_F(OverwriteTest, AutoZeroDurationTakesNothingFromTweenStartedWithinTwoTenthsOfANanoUnit) {
    TweenOverwrite::init(2);
    V obj = V::object({{"x", 0}});
    auto running = to(obj, 10, {{"x", 100}, {"immediateRender", true}});
    ASSERT_TRUE(running->initted);
    // No frame passes between the two calls, so both tweens start at the same time. The zero
    // duration writes 5 during the call, and the running tween later overwrites it on its way to
    // 100.
    to(obj, 0, {{"x", 5}});
    EXPECT_EQ(numOf(obj, "x"), 5);
    EXPECT_EQ(running->propNames(), std::vector<std::string>{"x"});
    frames(10);
    EXPECT_EQ(numOf(obj, "x"), 100);
}

TEST_F(OverwriteTest, ConcurrentDisablesOverlappingTweenWhole) {
    TweenOverwrite::init(3);
    V obj = V::object({{"x", 0}, {"y", 0}});
    auto first = to(obj, 10, {{"x", 100}, {"y", 100}});
    frames(2);
    to(obj, 4, {{"x", 1}});
    frame();
    EXPECT_TRUE(first->gc);
    // Read after the first tween is disabled. A y that stays put proves the whole tween stopped,
    // not just the shared x.
    double y = numOf(obj, "y");
    frames(10);
    EXPECT_EQ(numOf(obj, "y"), y);
}

TEST_F(OverwriteTest, PreexistingOnlyOlderAllOnStartNewerToo) {
    // Mode 0 as the default leaves other tweens alone, so the one explicit overwrite option causes
    // all the kills seen here.
    TweenOverwrite::init(0);
    for (int mode : {5, 4}) {
        V obj = V::object({{"x", 0}, {"y", 0}, {"z", 0}});
        auto older = to(obj, 10, {{"x", 1}});
        auto tween = to(obj, 10, {{"y", 1}, {"overwrite", mode}});
        // The delay keeps this tween unstarted at frame 1, yet mode 4 still disables it while mode
        // 5 spares it.
        auto newer = to(obj, 10, {{"z", 1}, {"delay", 3}});
        frame();
        EXPECT_TRUE(older->gc) << mode;
        EXPECT_FALSE(tween->gc) << mode;
        EXPECT_EQ(newer->gc, mode == 4) << mode;
    }
}

TEST_F(OverwriteTest, AllImmediateKillsAtCreation) {
    TweenOverwrite::init(1);
    V obj = V::object({{"x", 0}, {"y", 0}});
    auto first = to(obj, 10, {{"x", 100}});
    to(obj, 10, {{"y", 100}});
    // Checked before a frame has run: mode 1 acts while the new tween is being created.
    EXPECT_TRUE(first->gc);
    EXPECT_EQ(Tween::masterList.at({obj}).size(), 1u);
}

TEST_F(OverwriteTest, WithoutManagerOptionAboveOneFallsBackToDefaultMode) {
    // Not installed: the set-up's default is mode 1 with the manager off.
    V obj = V::object({{"x", 0}, {"y", 0}});
    auto first = to(obj, 10, {{"x", 100}, {"overwrite", 0}});
    EXPECT_EQ(first->_overwrite, 0);
    // Falling back to mode 1 also has mode 1's effect, so the first tween is gone as soon as this
    // one exists.
    auto second = to(obj, 10, {{"y", 100}, {"overwrite", 2}});
    EXPECT_EQ(second->_overwrite, 1);
    EXPECT_TRUE(first->gc);
    // Installed: the option's mode is taken as given.
    TweenOverwrite::init(0);
    auto third = to(obj, 10, {{"y", 50}, {"overwrite", 3}});
    EXPECT_EQ(third->_overwrite, 3);
    EXPECT_FALSE(second->gc);
}

TEST_F(OverwriteTest, GlobalPausedFollowsTheParentChain) {
    auto tl = tw::TweenTimeline::create(V::object({{"useFrames", true}}));
    auto t = Tween::to(V::object({{"x", 0}}), 10,
                       V::object({{"x", 1}, {"timeline", V(std::static_pointer_cast<rt::NativeObject>(tl))}}));
    // The tween itself is never paused in this test; the answer changes through its timeline
    // alone.
    EXPECT_FALSE(TweenOverwrite::getGlobalPaused(t.get()));
    tl->pause();
    EXPECT_TRUE(TweenOverwrite::getGlobalPaused(t.get()));
    t->kill();  // its options hold the timeline: unlink to end the cycle
}

}  // namespace
