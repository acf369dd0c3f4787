// The frame loop (enterFrame, timers, render), Timer, properties by name,
// geometry and text-field sizing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "rt/core/Clock.h"
#include "rt/core/Error.h"
#include "rt/core/Timer.h"
#include "rt/core/Uncaught.h"
#include "rt/display/Bitmap.h"
#include "rt/display/Shape.h"
#include "rt/display/Sprite.h"
#include "rt/display/Stage.h"
#include "rt/display/TextField.h"

using namespace rt;

namespace {

// Tests advance the clock by hand, so which timers are due depends on the test and not on how fast
// the machine runs. The fixture keeps its own pointer because setClock installs the clock for the
// whole program.
class ClockFixture : public ::testing::Test {
protected:
    void SetUp() override {
        clock = std::make_shared<ManualClock>(0);
        setClock(clock);
    }
    void TearDown() override {
        // Both settings outlive a single test, and TearDown runs even after a failed assertion, so
        // the next test starts with the system clock again.
        setClock(std::make_shared<SystemClock>());
        // A test's sink may capture its locals by reference; left installed, it would be called
        // with references to a finished test's stack.
        setUncaughtErrorSink(nullptr);
    }
    std::shared_ptr<ManualClock> clock;
};

// A subclass with a property of its own and an overridden setter.
class Tagged : public Sprite {
public:
    std::string label() const { return label_; }
    void setLabel(const std::string& s) { label_ = s; }
    // Counting calls here shows whether an assignment by name goes through the virtual setter or
    // straight to the Sprite one.
    void setX(double v) override {
        Sprite::setX(v);
        ++xSets;
    }
    // Built once, on the first call, and chained to Sprite's table, so only "label" is added here
    // while inherited names such as "x" are still found. The entry lives in this table alone;
    // Sprite's own does not gain it.
    static const PropertyTable& classProperties() {
        static const PropertyTable t =
            PropertyTable(&Sprite::classProperties()).add("label", &Tagged::label, &Tagged::setLabel);
        return t;
    }
    // Gives lookups by name the table of the object's real class, even when the call is made
    // through a base.
    const PropertyTable& propertyTable() const override { return classProperties(); }
    int xSets = 0;

private:
    std::string label_;
};

}  // namespace

using FrameLoop = ClockFixture;

TEST_F(FrameLoop, EnterFrameThenTimersThenRender) {
    auto stage = std::make_shared<Stage>();
    std::vector<std::string> order;
    auto onStage = std::make_shared<Sprite>();
    stage->addChild(onStage);
    auto offStage = std::make_shared<Shape>();  // never added: still gets frames
    // Held in a variable because removeEventListener below has to be given the same handler that
    // was added.
    Handler invalidating = Handler::fn([&](Event&) {
        order.push_back("enterFrame");
        stage->invalidate();
    });
    onStage->addEventListener(Event::ENTER_FRAME, invalidating);
    offStage->addEventListener(Event::ENTER_FRAME, Handler::fn([&](Event&) { order.push_back("offStage"); }));
    stage->addEventListener(Event::RENDER, Handler::fn([&](Event&) { order.push_back("render"); }));
    // With delay 0 the timer is due while the manual clock still stands at 0, and its single
    // repetition is used up in the first frame, so the second frame has no "timer" entry.
    auto timer = std::make_shared<Timer>(0, 1);
    timer->addEventListener(TimerEvent::TIMER, Handler::fn([&](Event&) { order.push_back("timer"); }));
    timer->start();
    stage->runFrame();
    EXPECT_EQ(order, (std::vector<std::string>{"enterFrame", "offStage", "timer", "render"}));
    // No invalidate, no render.
    order.clear();
    onStage->removeEventListener(Event::ENTER_FRAME, invalidating);
    stage->runFrame();
    EXPECT_EQ(order, (std::vector<std::string>{"offStage"}));
}

TEST_F(FrameLoop, ErrorsInListenersAreReportedAndTheFrameGoesOn) {
    int reported = 0;
    setUncaughtErrorSink([&](std::exception_ptr) { ++reported; });
    auto stage = std::make_shared<Stage>();
    auto a = std::make_shared<Shape>(), b = std::make_shared<Shape>();
    int bFrames = 0;
    // The throwing listener is added before the counting one, so bFrames reaches 1 only if the
    // dispatch carries on past the error.
    a->addEventListener(Event::ENTER_FRAME, Handler::fn([](Event&) { throw Error("bad frame job"); }));
    b->addEventListener(Event::ENTER_FRAME, Handler::fn([&](Event&) { ++bFrames; }));
    auto t = std::make_shared<Timer>(10);
    t->addEventListener(TimerEvent::TIMER, Handler::fn([](Event&) { throw Error("bad timer"); }));
    t->start();
    clock->advance(10);
    stage->runFrame();
    // A running timer stays alive without an owner, so it is stopped here to keep it from ticking
    // in later tests.
    t->stop();
    EXPECT_EQ(bFrames, 1);
    // One report comes from the enterFrame listener and one from the timer listener.
    EXPECT_EQ(reported, 2);
}

TEST_F(FrameLoop, TimerCountsCompletesAndDoesNotCatchUp) {
    auto t = std::make_shared<Timer>(100, 3);
    int ticks = 0, completes = 0;
    t->addEventListener(TimerEvent::TIMER, Handler::fn([&](Event&) { ++ticks; }));
    t->addEventListener(TimerEvent::TIMER_COMPLETE, Handler::fn([&](Event&) { ++completes; }));
    t->start();
    // runDue is handed the time directly, so the fixture's clock stays at 0. Started at 0 with a
    // delay of 100, the timer is first due at 100, not at 99.
    Timer::runDue(99);
    EXPECT_EQ(ticks, 0);
    Timer::runDue(100);
    EXPECT_EQ(ticks, 1);
    Timer::runDue(1000);  // far behind: one tick, then one delay later
    EXPECT_EQ(ticks, 2);
    Timer::runDue(1050);
    EXPECT_EQ(ticks, 2);
    // The late tick at 1000 set the next one for 1000 + 100, so 1050 was too early and 1100 is
    // just in time. This third tick reaches the repeat count, which fires the complete event and
    // stops the timer.
    Timer::runDue(1100);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(t->running());
    Timer::runDue(5000);
    EXPECT_EQ(ticks, 3);
    t->reset();
    EXPECT_EQ(t->currentCount(), 0);
    EXPECT_THROW(Timer(-1), RangeError);

    // A running timer with no other owner keeps going until it stops.
    int loose = 0;
    {
        auto lt = std::make_shared<Timer>(10, 2);
        lt->addEventListener(TimerEvent::TIMER, Handler::fn([&](Event&) { ++loose; }));
        lt->start();
    }
    Timer::runDue(10000);
    Timer::runDue(20000);
    // Two repetitions were used at 10000 and 20000, so this third call must add nothing.
    Timer::runDue(30000);
    EXPECT_EQ(loose, 2);
}

TEST(Properties, ByNameWithConversions) {
    auto s = std::make_shared<Tagged>();
    EXPECT_TRUE(s->setProperty("x", Value("322.5")));
    EXPECT_DOUBLE_EQ(s->x(), 322.5);
    EXPECT_EQ(s->xSets, 1);  // the override is what the table reaches
    EXPECT_TRUE(s->setProperty("alpha", Value(".5")));
    EXPECT_DOUBLE_EQ(s->alpha(), 0.5);
    EXPECT_TRUE(s->setProperty("visible", Value(false)));
    EXPECT_FALSE(s->visible());
    EXPECT_TRUE(s->setProperty("visible", Value("0")));  // any non-empty text is true
    EXPECT_TRUE(s->visible());
    EXPECT_TRUE(s->setProperty("mouseEnabled", Value(false)));
    EXPECT_FALSE(s->mouseEnabled());
    EXPECT_TRUE(s->setProperty("buttonMode", Value(true)));
    EXPECT_TRUE(s->buttonMode());
    EXPECT_TRUE(s->setProperty("name", Value("item0")));
    EXPECT_EQ(s->name(), "item0");
    EXPECT_TRUE(s->setProperty("label", Value(12)));
    EXPECT_EQ(s->label(), "12");
    EXPECT_EQ(s->getProperty("label").toString(), "12");
    // An unknown name returns false, whereas assigning a read-only property, as below, throws.
    EXPECT_FALSE(s->setProperty("mouseEnable", Value(true)));  // no such property: ignored
    EXPECT_TRUE(s->getProperty("nothing").isUndefined());
    try {
        s->setProperty("numChildren", Value(3));
        FAIL() << "read-only property assigned";
    } catch (const Error& e) {
        EXPECT_EQ(e.errorID(), 1074);
    }
    EXPECT_TRUE(s->hasProperty("scaleX"));
    EXPECT_FALSE(Sprite::classProperties().has("label"));

    auto tf = std::make_shared<TextField>();
    EXPECT_TRUE(tf->setProperty("text", Value("abc")));
    EXPECT_EQ(tf->text(), "abc");
    // Text is read as a number and then cut to a whole one: 7.9 gives 7, not 8.
    EXPECT_TRUE(tf->setProperty("maxChars", Value("7.9")));
    EXPECT_EQ(tf->maxChars(), 7);
    EXPECT_TRUE(tf->setProperty("backgroundColor", Value("0xff")));
    EXPECT_EQ(tf->backgroundColor(), 255u);

    TextFormat f;
    EXPECT_TRUE(f.setProperty("color", Value("0xcc00")));
    // 0xcc00 is 204 * 256 = 52224. The format's fields are optional, so they are dereferenced only
    // after being set.
    EXPECT_EQ(*f.color, 52224u);
    EXPECT_TRUE(f.setProperty("size", Value("25")));
    EXPECT_EQ(*f.size, 25);
    EXPECT_TRUE(f.setProperty("bold", Value("false")));  // text: truthy
    EXPECT_TRUE(*f.bold);
    // Assigning null empties the field, and reading it back gives null, unlike the undefined
    // returned for an unknown name.
    EXPECT_TRUE(f.setProperty("size", Value(nullptr)));
    EXPECT_FALSE(f.size.has_value());
    EXPECT_TRUE(f.getProperty("size").isNull());
}

TEST(Geometry, SizeScaleAndCoordinates) {
    auto stage = std::make_shared<Stage>();
    auto outer = std::make_shared<Sprite>();
    outer->setX(100);
    outer->setY(50);
    outer->setScaleX(2);
    auto inner = std::make_shared<Shape>();
    inner->graphics().beginFill(0);
    inner->graphics().drawRect(0, 0, 30, 10);
    inner->setX(10);
    outer->addChild(inner);
    stage->addChild(outer);
    EXPECT_DOUBLE_EQ(outer->width(), 60);  // bounds 10..40, scaled by 2
    EXPECT_DOUBLE_EQ(outer->height(), 10);
    // Inner's x of 10 is scaled by outer before outer's place is added: 100 + 2 * 10 = 120.
    Point g = inner->localToGlobal({0, 0});
    EXPECT_DOUBLE_EQ(g.x, 120);
    EXPECT_DOUBLE_EQ(g.y, 50);
    // The way back undoes this in reverse: (150 - 100) / 2 - 10 = 15, and 55 - 50 = 5.
    Point l = inner->globalToLocal({150, 55});
    EXPECT_DOUBLE_EQ(l.x, 15);
    EXPECT_DOUBLE_EQ(l.y, 5);
    Rectangle b = inner->getBounds(stage.get());
    EXPECT_EQ(b, Rectangle(120, 50, 60, 10));
    // Setting the width changes the scale, not the drawing: 30 over the unscaled 30 gives 1. The
    // scale goes back to 2 for the hit tests, where inner spans 120..180 across the stage.
    outer->setWidth(30);
    EXPECT_DOUBLE_EQ(outer->scaleX(), 1);
    outer->setScaleX(2);
    EXPECT_TRUE(inner->hitTestPoint(125, 55, true));
    EXPECT_FALSE(inner->hitTestPoint(100, 55, true));
    auto empty = std::make_shared<Sprite>();
    empty->setWidth(100);  // nothing to scale
    EXPECT_DOUBLE_EQ(empty->scaleX(), 1);
    EXPECT_DOUBLE_EQ(empty->width(), 0);
    // Rotation wraps by whole turns: 450 - 360 = 90.
    outer->setRotation(450);
    EXPECT_DOUBLE_EQ(outer->rotation(), 90);
    // NaN is ignored and the last good value stays.
    outer->setX(NAN);
    EXPECT_DOUBLE_EQ(outer->x(), 100);
}

TEST(TextFieldSizing, AutoSizeKeepsItsAnchor) {
    auto tf = std::make_shared<TextField>();
    EXPECT_DOUBLE_EQ(tf->width(), 100);
    EXPECT_DOUBLE_EQ(tf->height(), 100);
    tf->setDefaultTextFormat(TextFormat("Arial", 20.0));
    tf->setText("Test");
    double w = tf->textWidth();
    EXPECT_GT(w, 20);
    tf->setAutoSize(TextFieldAutoSize::CENTER);
    EXPECT_NEAR(tf->width(), w + 4, 1e-9);
    // If w were 36, the box would be 40 wide and start at 30, half of the 60 left over from the
    // old 100.
    EXPECT_NEAR(tf->x(), (100 - (w + 4)) / 2, 1e-9);  // the centre stays at 50
    EXPECT_NEAR(tf->height(), tf->textHeight() + 4, 1e-9);
    tf->setAutoSize(TextFieldAutoSize::NONE);
    tf->setWidth(300);
    EXPECT_DOUBLE_EQ(tf->width(), 300);
    // The pair \r\n counts as one break and a lone \r as another, so this makes three lines, not
    // four.
    tf->setText("a\r\nb\rc");
    EXPECT_EQ(tf->text(), "a\nb\nc");
    EXPECT_EQ(tf->numLines(), 3);
    // Lines are numbered from 0, and a line's text includes its closing break.
    EXPECT_EQ(tf->getLineText(1), "b\n");
    EXPECT_THROW(tf->setAutoSize("sideways"), ArgumentError);

    auto pw = std::make_shared<TextField>();
    pw->setDisplayAsPassword(true);
    pw->setType(TextFieldType::INPUT);
    pw->setText("secret");
    EXPECT_EQ(pw->text(), "secret");
    // Only the displayed line is masked, one star for each of the six characters; text() still
    // returns what was set.
    EXPECT_EQ(pw->getLineText(0), "******");
}
