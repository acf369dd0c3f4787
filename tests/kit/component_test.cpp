/*
 * Checks how UI components put work off until a frame, and how size, position, disabling, tips and
 * data assignment behave around that delay. The fixture tests create components through
 * Component::create, change them, call the fixture's frame() so that queued work runs, and then
 * read counters held by Counting, Listener or Requeue. Deferred calls from different components
 * meet in one queue, tw::App::render, so its pending count covers them together. The last two
 * tests need no fixture, because they exercise argument binding in tw::Handler and cloning of a
 * UIEvent directly.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include "KitFixture.h"
#include "kit/core/components/Component.h"
#include "kit/core/events/UIEvent.h"
#include "kit/core/handlers/Handler.h"
#include "kit/core/utils/ObjectUtils.h"
#include "rt/display/Events.h"
#include "rt/display/Filters.h"
#include "rt/display/Sprite.h"

namespace {

using tw::Component;
using V = rt::Value;

class ComponentTest : public KitFixture {};

// A component that counts its deferred reactions.
class Counting : public Component {
public:
    int sizeChanges = 0;
    std::vector<int> seen;
    void changeSize() override {
        // The override only adds a count; the call to the base keeps the component's own reaction
        // to a size change in place.
        ++sizeChanges;
        Component::changeSize();
    }
    void take(int v) { seen.push_back(v); }
};

// Keeps the number of events plus the data and bubbling flag of the latest one, so a test can read
// them after the dispatch has ended.
struct Listener {
    int calls = 0;
    rt::Value lastData;
    bool lastBubbles = false;
    void on(rt::Event& e) {
        ++calls;
        lastData = e.data;
        lastBubbles = e.bubbles();
    }
};

TEST_F(ComponentTest, ConstructionHooksRunInOrder) {
    struct Hooked : Component {
        std::vector<std::string> order;
        // Starts as true so that the later false can only come from initialize() having read the
        // component's own flag.
        bool mouseChildrenDuringHooks = true;
        void preinitialize() override { order.push_back("pre"); }
        void createChildren() override { order.push_back("children"); }
        void initialize() override {
            order.push_back("init");
            mouseChildrenDuringHooks = mouseChildren();
        }
        void constructed() override { order.push_back("after"); }
    };
    auto c = Component::create<Hooked>();
    // Comparing the whole vector proves the order and also that no hook ran twice.
    EXPECT_EQ(c->order, (std::vector<std::string>{"pre", "children", "init", "after"}));
    EXPECT_FALSE(c->mouseChildrenDuringHooks);
    EXPECT_FALSE(c->tabEnabled());
    EXPECT_FALSE(c->tabChildren());
}

TEST_F(ComponentTest, SizeChangesAreCoalescedIntoOneResize) {
    auto c = Component::create<Counting>();
    Listener resize;
    c->setWidth(100);
    // Repeating an equal width adds nothing, so three assignments lead to one changeSize at the
    // frame.
    c->setWidth(100);
    c->setWidth(100);
    frame();
    EXPECT_EQ(c->sizeChanges, 1);
    EXPECT_EQ(resize.calls, 0);  // nobody listened: no event made
    c->addEventListener(rt::Event::RESIZE, rt::Handler(&resize, &Listener::on));
    // Height and scale are different changes, yet both land in the same pending call: the count
    // goes from 1 to 2, and the new listener hears one event.
    c->setHeight(5);
    c->setScaleX(2);
    frame();
    EXPECT_EQ(c->sizeChanges, 2);
    EXPECT_EQ(resize.calls, 1);
    // NaN never equals itself: setting it again queues again.
    c->setWidth(std::nan(""));
    // Each NaN assignment gets a frame of its own. Two in one frame would merge and hide whether
    // the second one queued: 2 + 1 + 1 = 4.
    frame();
    c->setWidth(std::nan(""));
    frame();
    EXPECT_EQ(c->sizeChanges, 4);
}

TEST_F(ComponentTest, WidthFallsBackToContentThenMeasure) {
    auto c = Component::create<Component>();
    EXPECT_EQ(c->width(), 0);
    auto child = Component::create<Component>();
    child->setWidth(30);
    child->setX(10);
    child->setScaleX(2);
    c->addChild(child);
    // With no width set, the right edge of the content counts: x 10 plus width 30 times scale 2
    // gives 70.
    EXPECT_EQ(c->width(), 70);
    // An invisible child is left out of the measurement; otherwise its 500 would replace the 70.
    auto hidden = Component::create<Component>();
    hidden->setWidth(500);
    hidden->setVisible(false);
    c->addChild(hidden);
    EXPECT_EQ(c->width(), 70);
    // An explicit width wins over the content, although the child still reaches to 70. Scaling
    // leaves width() alone and shows only in displayWidth(): 12 * 0.5 = 6.
    c->setWidth(12);
    EXPECT_EQ(c->width(), 12);
    EXPECT_EQ(c->displayWidth(), 12);
    c->setScale(0.5);
    EXPECT_EQ(c->displayWidth(), 6);
    EXPECT_EQ(c->scale(), 0.5);
}

TEST_F(ComponentTest, FirstArgumentsWinAndExeCallLaterRunsOnce) {
    auto c = Component::create<Counting>();
    rt::Handler take(c.get(), &Counting::take);
    c->callLater(take, {1});
    // A pending call is identified by object and method, not by the Handler instance. The second
    // request therefore matches the first and its argument 2 is dropped, leaving {1} after the
    // frame.
    c->callLater(rt::Handler(c.get(), &Counting::take), {2});  // the same method taken again
    frame();
    EXPECT_EQ(c->seen, std::vector<int>{1});
    c->callLater(take, {3});
    // Runs the pending call at once with the arguments it was queued with, here 3, and takes it
    // out of the queue, so the next frame adds nothing.
    c->exeCallLater(take);
    EXPECT_EQ(c->seen, (std::vector<int>{1, 3}));
    frame();
    EXPECT_EQ(c->seen, (std::vector<int>{1, 3}));
    c->exeCallLater(take);  // not pending: nothing
    EXPECT_EQ(c->seen.size(), 2u);
}

TEST_F(ComponentTest, MoveEventIsSentOnceAndOnlyToAListenerAtTheFlush) {
    auto c = Component::create<Component>();
    Listener move;
    c->setX(1);
    c->setY(2);
    // The listener arrives after both moves but before the flush. It still gets its event, because
    // listeners are looked up when the flush runs, and x and y together produce just one.
    c->addEventListener(tw::UIEvent::MOVE, rt::Handler(&move, &Listener::on));
    frame();
    EXPECT_EQ(move.calls, 1);
    EXPECT_FALSE(move.lastBubbles);
    // Removal works with a freshly built Handler, since equal object and method are enough to
    // match the registration.
    c->removeEventListener(tw::UIEvent::MOVE, rt::Handler(&move, &Listener::on));
    c->setPosition(3, 4);
    frame();
    EXPECT_EQ(move.calls, 1);
    EXPECT_EQ(c->x(), 3);
    EXPECT_EQ(c->y(), 4);
}

TEST_F(ComponentTest, FlushRunsOnRenderAndAnnouncesIt) {
    auto c = Component::create<Counting>();
    Listener done;
    stage().addEventListener(tw::UIEvent::RENDER_COMPLETED, rt::Handler(&done, &Listener::on));
    frame();
    EXPECT_EQ(done.calls, 0);  // idle: no flush
    c->callLater(rt::Handler(c.get(), &Counting::take), {7});
    // Queuing a call invalidates the stage immediately; this is what makes the next frame flush.
    EXPECT_TRUE(stage().invalidated());
    frame();
    EXPECT_EQ(c->seen, std::vector<int>{7});
    EXPECT_EQ(done.calls, 1);
    frame();
    EXPECT_EQ(done.calls, 1);
}

// Queues itself again from inside its own call, to show that a flush does not pick up work added
// while it runs. Otherwise renderAll() would never end here.
struct Requeue {
    tw::RenderManager* rm;
    int calls = 0;
    void again() {
        ++calls;
        rm->callLater(rt::Handler(this, &Requeue::again));
    }
};

TEST_F(ComponentTest, CallQueuedFromItsOwnFlushRunsAtTheNextOne) {
    Requeue r{tw::App::render.get()};
    r.rm->callLater(rt::Handler(&r, &Requeue::again));
    r.rm->renderAll();
    EXPECT_EQ(r.calls, 1);  // not again in the same flush
    r.rm->renderAll();
    EXPECT_EQ(r.calls, 2);
    // In a frame the re-armed queue flushes on "enterFrame" and again on "render".
    frame();
    EXPECT_EQ(r.calls, 4);
}

TEST_F(ComponentTest, ThrowingDeferredCallIsReportedAndTheOthersRun) {
    int reported = 0;
    rt::setUncaughtErrorSink([&](std::exception_ptr) { ++reported; });
    auto a = Component::create<Counting>();
    auto b = Component::create<Counting>();
    a->callLater(rt::Handler(a.get(), &Counting::take), {1});
    // The failing call sits between two good ones, so the test shows that calls queued before and
    // after it, on another component too, still run.
    a->callLater(rt::Handler::fn([] { throw std::runtime_error("layout failed"); }));
    b->callLater(rt::Handler(b.get(), &Counting::take), {2});
    frame();
    EXPECT_EQ(reported, 1);
    EXPECT_EQ(a->seen, std::vector<int>{1});
    EXPECT_EQ(b->seen, std::vector<int>{2});
    // An empty queue means the failing call was dropped after its one report and will not be
    // retried.
    EXPECT_EQ(tw::App::render->pendingCount(), 0u);
}

TEST_F(ComponentTest, PendingCallsDieWithTheirComponent) {
    auto c = Component::create<Counting>();
    // Leaves one entry in the render queue, while the next statement adds one timer job for the
    // same object. Both must vanish with the component.
    c->setWidth(10);
    tw::App::timer->doFrameLoop(1, rt::Handler(c.get(), &Counting::take), {1});
    struct Plain {
        std::vector<int> seen;
        void take(int v) { seen.push_back(v); }
    } other;
    tw::App::timer->doFrameLoop(1, rt::Handler(&other, &Plain::take), {2});
    EXPECT_EQ(tw::App::render->pendingCount(), 1u);
    // Releases the component while its calls are pending. Plain is not a component, so its timer
    // job is the one that remains, and it still runs with 2.
    c.reset();
    EXPECT_EQ(tw::App::render->pendingCount(), 0u);
    EXPECT_EQ(tw::App::timer->count(), 1);
    frame();
    EXPECT_EQ(other.seen, std::vector<int>{2});
}

TEST_F(ComponentTest, DisabledAddsGreyOnceAndReEnablingClearsColourMatrices) {
    auto c = Component::create<Component>();
    auto glow = std::make_shared<rt::GlowFilter>();
    tw::ObjectUtils::addFilter(c.get(), glow);
    tw::ObjectUtils::addFilter(c.get(), std::make_shared<rt::ColorMatrixFilter>());
    c->setDisabled(true);
    c->setDisabled(true);
    // Glow, the matrix added by hand and one grey filter make three. A second grey from the
    // repeated call would make four.
    EXPECT_EQ(c->filters().size(), 3u);
    EXPECT_FALSE(c->mouseEnabled());
    // Enabling removes colour matrices of any origin, so the one added by hand goes along with the
    // grey: 3 - 2 = 1.
    c->setDisabled(false);
    ASSERT_EQ(c->filters().size(), 1u);
    EXPECT_TRUE(std::dynamic_pointer_cast<rt::GlowFilter>(c->filters()[0]));
    EXPECT_TRUE(c->mouseEnabled());
}

TEST_F(ComponentTest, DisabledBlocksInputToChildrenUntilReEnabled) {
    auto c = Component::create<Component>();
    auto child = std::make_shared<rt::Sprite>();
    child->graphics().beginFill(0xFF0000);
    child->graphics().drawRect(0, 0, 50, 50);
    c->addChild(child);
    stage().addChild(c);
    // Construction leaves mouseChildren false, so it has to be turned on before the child can
    // become the hit target.
    c->setMouseChildren(true);
    EXPECT_EQ(stage().hitTarget(10, 10).get(), child.get());
    c->setDisabled(true);
    EXPECT_FALSE(c->mouseChildren());
    EXPECT_NE(stage().hitTarget(10, 10).get(), child.get());
    EXPECT_NE(stage().hitTarget(10, 10).get(), c.get());
    c->setDisabled(false);
    // Hitting the child again shows that enabling brings back the earlier true, not the
    // construction default of false.
    EXPECT_EQ(stage().hitTarget(10, 10).get(), child.get());
}

TEST_F(ComponentTest, ToolTipRollOverSendsBubblingShowTip) {
    auto c = Component::create<Component>();
    c->graphics().beginFill(0);
    c->graphics().drawRect(0, 0, 40, 40);
    stage().addChild(c);
    Listener show, hide;
    stage().addEventListener(tw::UIEvent::SHOW_TIP, rt::Handler(&show, &Listener::on));
    stage().addEventListener(tw::UIEvent::HIDE_TIP, rt::Handler(&hide, &Listener::on));
    c->setToolTip("abc");
    // The first point lies inside the 40 by 40 square and the second outside, which gives one roll
    // over and one roll out.
    stage().mouseMove(10, 10);
    stage().mouseMove(100, 100);
    EXPECT_EQ(show.calls, 1);
    EXPECT_EQ(show.lastData.toString(), "abc");
    EXPECT_TRUE(show.lastBubbles);
    EXPECT_EQ(hide.calls, 1);
    // A null tip switches the behaviour off: the same two moves leave both counts at 1.
    c->setToolTip(nullptr);
    stage().mouseMove(10, 10);
    stage().mouseMove(100, 100);
    EXPECT_EQ(show.calls, 1);
    EXPECT_EQ(hide.calls, 1);
}

TEST_F(ComponentTest, DataSourceAssignsKnownPropertiesByName) {
    auto c = Component::create<Component>();
    // The unknown "foo" is skipped without an error. Texts are converted to the property's type,
    // so ".5" becomes 0.5 and the empty text becomes false.
    V data = V::object({{"x", 5}, {"foo", 1}, {"alpha", ".5"}, {"visible", ""}});
    c->setDataSource(data);
    EXPECT_EQ(c->x(), 5);
    EXPECT_EQ(c->alpha(), 0.5);
    EXPECT_FALSE(c->visible());
    EXPECT_TRUE(c->dataSource().strictEquals(data));
}

TEST_F(ComponentTest, RemoveAndRemoveChildByName) {
    auto box = Component::create<Component>();
    auto a = Component::create<Component>();
    a->setName("a");
    box->addChild(a);
    box->removeChildByName("missing");
    box->removeChildByName("a");
    EXPECT_EQ(box->numChildren(), 0);
    a->remove();  // no parent: nothing
    box->addChild(a);
    a->remove();
    EXPECT_EQ(a->parent(), nullptr);
}

TEST_F(ComponentTest, ShowBorderReplacesTheOutline) {
    auto c = Component::create<Component>();
    c->setSize(20, 10);
    c->showBorder();
    c->showBorder(0x00FF00);
    // One child after two calls shows that the second outline took the place of the first.
    EXPECT_EQ(c->numChildren(), 1);
    EXPECT_EQ(c->getChildAt(0)->name(), "border");
}

TEST(Handler, BoundArgumentsComeFirst) {
    std::vector<int> got;
    auto f = rt::Handler::fn([&](const rt::Args& a) {
        got.clear();
        for (const auto& v : a) got.push_back(v.toInt32());
    });
    tw::Handler h(f, {1});
    h.executeWith({2, 3});
    EXPECT_EQ(got, (std::vector<int>{1, 2, 3}));
    // Arguments of the previous call do not stick to the handler: only the bound 1 is passed this
    // time.
    h.executeWith({});
    EXPECT_EQ(got, std::vector<int>{1});
    // A handler without a function accepts both kinds of call and does nothing.
    tw::Handler none;
    none.execute();
    none.executeWith({1});
    tw::Handler noArgs(f);
    noArgs.executeWith({4});
    EXPECT_EQ(got, std::vector<int>{4});
}

TEST(UIEvent, CloneKeepsTypeDataAndFlags) {
    tw::UIEvent e(tw::UIEvent::ITEM_RENDER, V("cell"), true, true);
    auto c = std::dynamic_pointer_cast<tw::UIEvent>(e.clone());
    // A clone that was a plain event would turn the cast into null; stopping here keeps the lines
    // below from dereferencing it.
    ASSERT_TRUE(c);
    EXPECT_EQ(c->type(), "listRender");
    EXPECT_EQ(c->data.toString(), "cell");
    EXPECT_TRUE(c->bubbles());
    EXPECT_TRUE(c->cancelable());
}

}  // namespace
