// Sliders, progress bars and scroll bars on a hand-stepped clock (33 ms
// frames): ranges, ticks, thumb drags, button repeat, finger drags with
// inertia, the wheel, and the loops ending with the bar.
#include <cmath>
#include <string>
#include <vector>

#include "ScrollSkins.h"
#include "UiFixture.h"
#include "kit/core/components/Button.h"
#include "kit/core/components/Image.h"
#include "kit/core/components/ScrollBar.h"
#include "kit/core/components/Slider.h"
#include "kit/core/managers/TimerManager.h"
#include "rt/display/Events.h"
#include "rt/display/Sprite.h"

namespace {

using tw::Component;
using tw::ScrollBar;
using tw::VScrollBar;

class ScrollTest : public UiFixture {
protected:
    // The skins t.sl, t.pb, t.vs and t.hs used below have to exist before a component is created
    // with them.
    void SetUp() override {
        UiFixture::SetUp();
        defineScrollSkins();
    }
    // A vertical bar 140 high (a 100-point track between the arrows).
    std::shared_ptr<VScrollBar> makeBar(double h = 140) {
        // The frame lets the new height take effect, leaving 140 - 2 * 20 = 100 for the track. The
        // bar is not put on the stage: it works through its target, and the returned pointer is
        // what keeps it alive.
        auto bar = Component::create<VScrollBar>("t.vs");
        bar->setHeight(h);
        frame();
        return bar;
    }
    // A touch surface on the stage.
    std::shared_ptr<rt::Sprite> surface() {
        // The sprite is filled so that hit testing finds it, and large enough for the touch
        // positions used in these tests. The caller removes it when another surface must take the
        // touches.
        auto s = std::make_shared<rt::Sprite>();
        s->graphics().beginFill(0x808080);
        s->graphics().drawRect(0, 0, 600, 900);
        s->graphics().endFill();
        stage().addChild(s);
        return s;
    }
    // Sends the press to the object itself, so it also works on the buttons of a bar that is not
    // on the stage.
    static void pressOn(rt::DisplayObject& o) { o.dispatchEvent(std::make_shared<rt::MouseEvent>(rt::MouseEvent::MOUSE_DOWN)); }
    // The timer finds a job by object and method, so this asks whether the inertia loop of this
    // one bar is still running.
    bool coasting(ScrollBar& bar) { return tw::App::timer->find(rt::Handler(&bar, &ScrollBar::tweenMove)) != nullptr; }
};

TEST_F(ScrollTest, SetSliderRepairsTheRangeAndAlwaysReportsAChange) {
    struct Case {
        double min, max, value, wantMax, wantValue;
    };
    // A value outside the range is clamped to its nearer end. In the second row max 5 is below min
    // 10 and is raised to 10, which leaves 10 as the one possible value.
    const Case cases[] = {
        {0, 500, 600, 500, 500},
        {10, 5, 7, 10, 10},
        {5, 5, 5, 5, 5},     // an empty range: no division, thumb at the start
        {0, 100, -20, 100, 0},
    };
    for (const auto& c : cases) {
        auto s = Component::create<tw::VSlider>("t.sl");
        s->setHeight(110);
        frame();
        EventCounter changes;
        // The listener is added after the first frame, so just the change from setSlider is
        // counted.
        s->addEventListener(rt::Event::CHANGE, rt::Handler(&changes, &EventCounter::on));
        s->setSlider(c.min, c.max, c.value);
        EXPECT_EQ(s->max(), c.wantMax) << c.min << "," << c.max;
        EXPECT_EQ(s->value(), c.wantValue);
        EXPECT_EQ(changes.count, 1);
        // The expected thumb place repeats the slider's own rule: the fraction of the range times
        // the track left free by the thumb. The empty range is handled apart because its width of
        // 0 cannot divide.
        double fraction = c.wantMax == c.min ? 0 : (c.wantValue - c.min) / (c.wantMax - c.min);
        EXPECT_EQ(s->bar()->y(), fraction * (110 - s->bar()->height()));
    }
    // Writing an out-of-range value at that end still reports.
    auto s = Component::create<tw::HSlider>("t.sl");
    s->setSlider(0, 100, 100);
    EventCounter changes;
    s->addEventListener(rt::Event::CHANGE, rt::Handler(&changes, &EventCounter::on));
    // The clamped result is 100, as before, yet a change is sent, while writing exactly 100 sends
    // none. The comparison is therefore made with the value as written, before clamping.
    s->setValue(150);
    EXPECT_EQ(s->value(), 100);
    EXPECT_EQ(changes.count, 1);
    s->setValue(100);
    EXPECT_EQ(changes.count, 1);
}

TEST_F(ScrollTest, DraggingTheThumbRoundsToTheTick) {
    struct Case {
        double dx, want;
        int changes;
    };
    // Track 110, thumb 10: one point of drag is one unit of 0..100.
    const Case cases[] = {{2, 0, 0}, {12.4, 10, 1}, {12.5, 15, 1}, {100, 100, 1}};
    for (const auto& c : cases) {
        auto s = Component::create<tw::HSlider>("t.sl");
        s->setX(100);
        s->setY(100);
        stage().addChild(s);
        s->setSlider(0, 100, 0);
        s->setTick(5);
        frame();
        // The drag distances below equal values only at this width, so a different one stops the
        // test here.
        ASSERT_EQ(s->width(), 110);
        EventCounter changes;
        s->addEventListener(rt::Event::CHANGE, rt::Handler(&changes, &EventCounter::on));
        // The slider stands at 100, 100 with its thumb at the start, so this point is on the
        // 10-point thumb.
        move(105, 105);
        press(105, 105);
        move(105 + c.dx, 105);
        EXPECT_EQ(s->value(), c.want) << c.dx;
        EXPECT_EQ(changes.count, c.changes) << c.dx;
        EXPECT_DOUBLE_EQ(s->bar()->x(), c.dx);  // no snapping while dragging
        release(105 + c.dx, 105);
        move(300, 300);
        EXPECT_EQ(s->value(), c.want);  // the drag has ended
        stage().removeChild(s);
    }
    // An empty range reads every thumb position as its one value.
    auto s = Component::create<tw::HSlider>("t.sl");
    stage().addChild(s);
    // min equals max, so turning a thumb position into a value has no range to work with and must
    // still give 7.
    s->setSlider(7, 7, 7);
    frame();
    move(5, 5);
    press(5, 5);
    move(60, 5);
    EXPECT_EQ(s->value(), 7);
    release(60, 5);
}

TEST_F(ScrollTest, ProgressBarStretchesByItsNineGrid) {
    struct Case {
        std::string grid;
        double value, wantValue, wantWidth;
        bool visible;
    };
    // With side borders of 5 the bar is never narrower than 10: at 0.5 it is 10 + 190 * 0.5 = 105.
    // At 0 the borders would still show, so it is hidden. Without a grid the width is simply 200 *
    // value and may reach 0 while visible.
    const Case cases[] = {
        {"5,0,5,0", 0.5, 0.5, 105, true}, {"5,0,5,0", 0, 0, 10, false}, {"", 0.25, 0.25, 50, true},
        {"", 1.7, 1, 200, true},          {"", -3, 0, 0, true},
    };
    for (const auto& c : cases) {
        auto p = Component::create<tw::ProgressBar>("t.pb");
        if (!c.grid.empty()) p->setSizeGrid(c.grid);
        p->setWidth(200);
        p->setValue(c.value);
        frame();
        EXPECT_EQ(p->value(), c.wantValue) << c.value;
        EXPECT_EQ(p->bar()->width(), c.wantWidth) << c.grid << " " << c.value;
        EXPECT_EQ(p->bar()->visible(), c.visible) << c.grid << " " << c.value;
    }
}

TEST_F(ScrollTest, InertiaCoastsSixtySevenFramesAboutSixHundredFiftyNineUnits) {
    struct Case {
        double fingerMove, start;
        int frames;
        double movedMin, movedMax;
    };
    // Each frame multiplies the offset by 0.93, then moves by it, until it is below 0.4. From 50
    // that takes 67 frames, as 50 * 0.93^66 is 0.416 and 50 * 0.93^67 is 0.387, and the steps add
    // up to about 659. A finger moving down lowers the value.
    const Case cases[] = {
        {50, 5000, 67, 655, 663},
        {120, 5000, 67, 655, 663},    // the release offset is capped at 50
        {-50, 5000, 67, -663, -655},
        {0, 5000, 1, 0, 0},           // a still finger: one frame, no movement
        {50, 100, 67, 100, 100},      // the minimum stops the content, not the loop
    };
    for (const auto& c : cases) {
        auto target = surface();
        auto bar = makeBar();
        bar->setTarget(target);
        bar->setScroll(0, 10000, c.start);
        EventCounter changes;
        bar->addEventListener(rt::Event::CHANGE, rt::Handler(&changes, &EventCounter::on));
        move(200, 300);
        press(200, 300);
        frame();
        // The release comes before the next frame measures the movement.
        move(200, 300 + c.fingerMove);
        release(200, 300 + c.fingerMove);
        int frames = 0;
        // The limit turns a loop that does not stop into a wrong frame count.
        while (coasting(*bar) && frames < 500) {
            frame();
            ++frames;
        }
        // Start minus end, so content following a downward finger counts as positive.
        double moved = c.start - bar->value();
        EXPECT_EQ(frames, c.frames) << c.fingerMove;
        EXPECT_GE(moved, c.movedMin) << c.fingerMove;
        EXPECT_LE(moved, c.movedMax) << c.fingerMove;
        // The still finger moves nothing, so the rule of one change per frame is not checked for
        // it.
        if (c.fingerMove != 0) {
            EXPECT_EQ(changes.count, c.frames) << "each step re-sends change";
        }
        EXPECT_LT(std::fabs(bar->lastOffset()), 0.4);
        // The surfaces cover the same area, so an old one must not stay to catch the touches of
        // the next case.
        stage().removeChild(target);
    }
}

TEST_F(ScrollTest, SlowFingerMovementAddsUp) {
    auto target = surface();
    auto bar = makeBar();
    bar->setTarget(target);
    bar->setScroll(0, 1000, 500);
    move(100, 100);
    press(100, 100);
    frame();
    // Half a point is too little to move the value, but it must not be forgotten: with the next
    // half it makes 1, and 500 becomes 499. Measuring afresh each frame would lose slow drags
    // altogether.
    move(100, 100.5);
    frame();
    EXPECT_EQ(bar->value(), 500);
    move(100, 101);
    frame();
    EXPECT_EQ(bar->value(), 499);
    move(100, 141);
    frame();
    EXPECT_EQ(bar->value(), 459);  // the content follows one to one
    release(100, 141);
}

TEST_F(ScrollTest, APressOnTheBarInsideItsTargetIsNotATouchDrag) {
    auto target = Component::create<tw::Box>();
    target->graphics().beginFill(0x808080);
    target->graphics().drawRect(0, 0, 300, 300);
    target->graphics().endFill();
    stage().addChild(target);
    auto bar = makeBar();
    target->addChild(bar);
    bar->setTarget(target);
    bar->setScroll(0, 1000, 500);
    // The press bubbles from the button up to the target, which also listens for touches. The
    // arrow steps by 1, and the move that follows must leave the value alone, or one press would
    // scroll twice.
    pressOn(*bar->downButton());
    EXPECT_EQ(bar->value(), 501);
    move(50, 250);
    frame();
    EXPECT_EQ(bar->value(), 501);
    release(50, 250);
}

TEST_F(ScrollTest, SetScrollWithNothingToScroll) {
    // An empty range hides the whole bar with auto-hide on; with it off the bar stays, its arrows
    // disabled and its thumb hidden. The second setScroll checks that a usable range undoes this.
    for (bool autoHide : {true, false}) {
        auto bar = makeBar();
        bar->setAutoHide(autoHide);
        bar->setScroll(0, 0, 0);
        EXPECT_EQ(bar->visible(), !autoHide);
        EXPECT_TRUE(bar->upButton()->disabled());
        EXPECT_TRUE(bar->downButton()->disabled());
        EXPECT_FALSE(bar->slider()->bar()->visible());
        bar->setScroll(0, 10, 3);
        EXPECT_TRUE(bar->visible());
        EXPECT_FALSE(bar->downButton()->disabled());
        EXPECT_TRUE(bar->slider()->bar()->visible());
    }
}

TEST_F(ScrollTest, TheWheelScrollsThreeStepsAndPassesOnAtTheEnds) {
    struct Case {
        double start;
        int delta;
        double want;
        bool propagates;
    };
    // A negative delta raises the value. The sign alone counts, as delta 2 also moves by 3, from
    // 50 to 47. At an end nothing moves and the event goes on to the parent, so an outer scroller
    // can take over.
    const Case cases[] = {{100, -1, 100, true}, {50, -1, 53, false}, {50, 2, 47, false}, {0, 1, 0, true}};
    for (const auto& c : cases) {
        auto outer = std::make_shared<rt::Sprite>();
        stage().addChild(outer);
        auto target = std::make_shared<rt::Sprite>();
        target->graphics().beginFill(0x808080);
        target->graphics().drawRect(0, 0, 200, 200);
        target->graphics().endFill();
        outer->addChild(target);
        EventCounter outerWheel;
        // The listener sits on the parent of the target, so it counts the wheel events that the
        // bar lets bubble.
        outer->addEventListener(rt::MouseEvent::MOUSE_WHEEL, rt::Handler(&outerWheel, &EventCounter::on));
        auto bar = makeBar();
        bar->setTarget(target);
        bar->setScroll(0, 100, c.start);
        stage().mouseWheel(50, 50, c.delta);
        EXPECT_EQ(bar->value(), c.want) << c.start << " " << c.delta;
        EXPECT_EQ(outerWheel.count, c.propagates ? 1 : 0) << c.start << " " << c.delta;
        stage().removeChild(outer);
    }
}

TEST_F(ScrollTest, HoldingAnArrowStepsOnceWaitsHalfASecondThenStepsEveryFrame) {
    auto bar = makeBar();
    bar->setScroll(0, 1000, 500);
    pressOn(*bar->downButton());
    EXPECT_EQ(bar->value(), 501);
    int elapsed = 0;
    double last = bar->value();
    bool repeating = false;
    // 30 frames of 33 ms cover 990 ms. The value holds at 501 through frame 15, at 495 ms, and the
    // first repeat has to come before 566 ms.
    for (int i = 0; i < 30; ++i) {
        frame(33);
        elapsed += 33;
        double v = bar->value();
        if (elapsed < 500) {
            EXPECT_EQ(v, 501) << elapsed;
        }
        // Tested before the flag is set further down, so the rule of one step a frame applies from
        // the frame after the first repeat.
        if (repeating) {
            EXPECT_EQ(v, last + 1) << elapsed;
        }
        if (v != last) {
            if (!repeating) {
                EXPECT_LT(elapsed, 500 + 2 * 33) << "repeat starts late";
            }
            repeating = true;
        }
        last = v;
    }
    EXPECT_TRUE(repeating);
    // The release is heard on the stage, not on the button, so the repeat also ends when the
    // finger has slid off the arrow.
    release(5, 5);  // anywhere on the stage
    frame();
    double stopped = bar->value();
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_EQ(bar->value(), stopped);

    // The up arrow steps the other way.
    pressOn(*bar->upButton());
    EXPECT_EQ(bar->value(), stopped - 1);
    release(5, 5);
}

TEST_F(ScrollTest, SwitchesMoveTheTargetListenersAtOnce) {
    auto target = surface();
    auto bar = makeBar();
    bar->setTarget(target);
    EXPECT_TRUE(target->hasEventListener(rt::MouseEvent::MOUSE_DOWN));
    EXPECT_TRUE(target->hasEventListener(rt::MouseEvent::MOUSE_WHEEL));
    // No frame runs between a switch and its check: the listeners have to change inside the
    // setter. The two switches work apart from each other, so turning touch off leaves the wheel
    // listening.
    bar->setTouchScrollEnable(false);
    EXPECT_FALSE(target->hasEventListener(rt::MouseEvent::MOUSE_DOWN));
    EXPECT_TRUE(target->hasEventListener(rt::MouseEvent::MOUSE_WHEEL));
    bar->setMouseWheelEnable(false);
    EXPECT_FALSE(target->hasEventListener(rt::MouseEvent::MOUSE_WHEEL));
    bar->setTouchScrollEnable(true);
    EXPECT_TRUE(target->hasEventListener(rt::MouseEvent::MOUSE_DOWN));
    auto other = surface();
    bar->setTarget(other);
    EXPECT_FALSE(target->hasEventListener(rt::MouseEvent::MOUSE_DOWN));
    EXPECT_TRUE(other->hasEventListener(rt::MouseEvent::MOUSE_DOWN));
    // A bar that is gone leaves nothing on its target.
    bar.reset();
    EXPECT_FALSE(other->hasEventListener(rt::MouseEvent::MOUSE_DOWN));
}

TEST_F(ScrollTest, ThumbLengthHasAMinimum) {
    struct Case {
        double percent, want;
    };
    // The track is 340 - 2 * 20 = 300 long. One percent would be 3 points, too small to hold, and
    // is raised to 15.
    const Case cases[] = {{0.01, 15}, {0.5, 150}, {1, 300}};
    for (const auto& c : cases) {
        auto bar = makeBar(340);
        ASSERT_EQ(bar->slider()->height(), 300);
        bar->setThumbPercent(c.percent);
        EXPECT_EQ(bar->slider()->bar()->height(), c.want) << c.percent;
    }
    auto h = Component::create<tw::HScrollBar>("t.hs");
    h->setWidth(340);
    frame();
    h->setThumbPercent(0.01);
    EXPECT_EQ(h->slider()->bar()->width(), 15);
    EXPECT_EQ(h->slider()->x(), 20);
}

// The repeat and inertia loops are jobs of the bar: leaving the stage or
// being destroyed ends them, and no stage listener stays behind.
TEST_F(ScrollTest, LoopsEndWhenTheBarLeavesTheStageOrIsDestroyed) {
    // Jobs already in the timer are not the bar's, so later counts are compared with this number
    // and not with 0.
    int baseline = tw::App::timer->count();
    for (bool destroy : {false, true}) {
        for (bool coast : {false, true}) {
            auto target = surface();
            auto bar = makeBar();
            stage().addChild(bar);
            bar->setTarget(target);
            bar->setScroll(0, 1000, 500);
            if (coast) {
                move(300, 300);
                press(300, 300);
                frame();
                move(300, 340);
                release(300, 340);
                ASSERT_TRUE(coasting(*bar));
            } else {
                // Starts the button repeat in place of the coasting; both loops have to end in the
                // same way.
                pressOn(*bar->downButton());
                frame();
            }
            // Proves that a loop is running, since the count after the removal would otherwise
            // match the baseline for no reason.
            ASSERT_GT(tw::App::timer->count(), baseline);
            if (destroy) {
                stage().removeChild(bar);
                // The removal already ended them; a bar destroyed while a
                // job runs is checked below.
                bar.reset();
            } else {
                stage().removeChild(bar);
            }
            EXPECT_EQ(tw::App::timer->count(), baseline) << destroy << coast;
            EXPECT_FALSE(stage().hasEventListener(rt::MouseEvent::MOUSE_UP)) << destroy << coast;
            stage().removeChild(target);
            // Steps on after the bar has gone, so that a job left behind would get the chance to
            // run.
            for (int i = 0; i < 3; ++i) frame();
        }
    }
    // Destroyed off the stage in the middle of a repeat and of a drag.
    auto target = surface();
    // This bar is not put on the stage, so there is no removal to end its jobs and the destructor
    // has to do it, with the arrow repeat and the finger drag both under way.
    auto bar = makeBar();
    bar->setTarget(target);
    bar->setScroll(0, 1000, 500);
    pressOn(*bar->downButton());
    move(300, 300);
    press(300, 300);
    ASSERT_GT(tw::App::timer->count(), baseline);
    bar.reset();
    EXPECT_EQ(tw::App::timer->count(), baseline);
    EXPECT_FALSE(stage().hasEventListener(rt::MouseEvent::MOUSE_UP));
    frame();
    // Ends the touch after its bar is gone; the release must not reach a handler of the destroyed
    // object.
    release(300, 300);
}

}  // namespace
