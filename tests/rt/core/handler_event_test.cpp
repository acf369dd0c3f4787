/*
 * Exercises listeners from a single callback up to whole dispatches. Handlers compare by the
 * object and method behind them, or by their creation for lambdas, and dispatchers go by that
 * identity when adding and removing. An event dispatched on a node comes down its chain of
 * parents, reaches the target and climbs back if it bubbles, while a broadcast goes to the
 * dispatchers listening for its type without any tree. The later tests destroy owners and
 * dispatchers before or during a dispatch and check that the dead are not called again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "rt/core/Event.h"
#include "rt/core/Handler.h"

namespace {

struct Counter {
    int n = 0;
    void inc() { ++n; }
    int add(int a, int b) { return n += a + b; }
    void other() {}
};

TEST(Handler, MethodIdentity) {
    Counter a, b;
    rt::Handler h1(&a, &Counter::inc), h2(&a, &Counter::inc);
    rt::Handler h3(&b, &Counter::inc), h4(&a, &Counter::other);
    EXPECT_EQ(h1, h2);
    EXPECT_EQ(h1.hash(), h2.hash());
    EXPECT_NE(h1, h3);
    EXPECT_NE(h1, h4);
    // h1 and h2 are equal and hash alike, so they fill one slot; h3 has the same method on another
    // object and takes the second.
    std::unordered_set<rt::Handler, rt::HandlerHash> set{h1, h2, h3};
    EXPECT_EQ(set.size(), 2u);

    h1();
    h2.call();
    EXPECT_EQ(a.n, 2);
    rt::Handler add(&a, &Counter::add);
    // The text "4" is converted to the int parameter: the two inc calls left n at 2, and 2 + 3 + 4
    // = 9.
    EXPECT_EQ(add(3, "4").toNumber(), 9);
    // Missing arguments read as undefined -> 0.
    EXPECT_EQ(add.call({}).toNumber(), 9);
}

TEST(Handler, LambdaIdentityIsPerCreation) {
    int calls = 0;
    auto f = rt::Handler::fn([&calls](int x) { calls += x; });
    // The same source text as f, yet a separate call to fn, so a different identity. To remove a
    // lambda listener later, the caller must keep the handler or a copy of it.
    auto g = rt::Handler::fn([&calls](int x) { calls += x; });
    auto fCopy = f;
    EXPECT_EQ(f, fCopy);
    EXPECT_NE(f, g);
    f(2);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(rt::Handler(), rt::Handler(nullptr));
    EXPECT_NE(rt::Handler(), f);
}

TEST(Handler, WeakMethodStopsAfterOwnerDies) {
    auto c = std::make_shared<Counter>();
    // Built from the shared_ptr, the handler does not keep the Counter alive: c.reset() below
    // destroys it, and the next call returns undefined instead of reaching freed memory. The raw
    // pointer form used with &a gives no such protection for a plain object like this.
    rt::Handler h(c, &Counter::inc);
    h();
    EXPECT_EQ(c->n, 1);
    c.reset();
    EXPECT_TRUE(h().isUndefined());
}

// A tiny tree of dispatchers for propagation tests.
struct Node : rt::EventDispatcher {
    std::string name;
    // Not owned: the parent has to outlive any dispatch that starts below it.
    Node* parent = nullptr;
    explicit Node(std::string n) : name(std::move(n)) {}
    // This link is all the dispatcher knows of the tree; it gives the path for both the capture
    // and the bubble phase.
    EventDispatcher* eventParent() const override { return parent; }
};

struct Recorder {
    std::vector<std::string>* log;
    std::string tag;
    // Notes tag, node and phase number, where 1 is capture, 2 the target and 3 bubbling; "b:mid:3"
    // is the bubble listener on mid. The cast holds only while recorders are added to Node
    // objects, as they are here.
    void on(rt::Event& e) {
        auto* n = static_cast<Node*>(e.currentTarget());
        log->push_back(tag + ":" + n->name + ":" + std::to_string(static_cast<int>(e.eventPhase())));
    }
};

TEST(EventDispatcher, PhaseOrderTable) {
    struct Case {
        bool bubbles;
        std::string stopAt;  // "" = none; "cap:root", "tgt", "bub:mid"
        bool immediate;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {true, "", false, {"c:root:1", "c:mid:1", "t:leaf:2", "t2:leaf:2", "b:mid:3", "b:root:3"}},
        {false, "", false, {"c:root:1", "c:mid:1", "t:leaf:2", "t2:leaf:2"}},
        {true, "cap:root", false, {"c:root:1"}},
        {true, "tgt", false, {"c:root:1", "c:mid:1", "t:leaf:2", "t2:leaf:2"}},
        {true, "tgt", true, {"c:root:1", "c:mid:1", "t:leaf:2"}},
        {true, "bub:mid", false, {"c:root:1", "c:mid:1", "t:leaf:2", "t2:leaf:2", "b:mid:3"}},
    };
    // A fresh tree and log for each row, so that a stopper from one row cannot cut short the next.
    for (const auto& c : cases) {
        auto root = std::make_shared<Node>("root");
        auto mid = std::make_shared<Node>("mid");
        auto leaf = std::make_shared<Node>("leaf");
        mid->parent = root.get();
        leaf->parent = mid.get();
        std::vector<std::string> log;
        Recorder cap{&log, "c"}, tgt{&log, "t"}, tgt2{&log, "t2"}, bub{&log, "b"};
        root->addEventListener("x", rt::Handler(&cap, &Recorder::on), true);
        mid->addEventListener("x", rt::Handler(&cap, &Recorder::on), true);
        // A capture listener on the target itself is not called.
        leaf->addEventListener("x", rt::Handler(&cap, &Recorder::on), true);
        leaf->addEventListener("x", rt::Handler(&tgt, &Recorder::on));
        leaf->addEventListener("x", rt::Handler(&tgt2, &Recorder::on));
        mid->addEventListener("x", rt::Handler(&bub, &Recorder::on));
        root->addEventListener("x", rt::Handler(&bub, &Recorder::on));
        // Both kinds of stop end the walk to further nodes; the immediate one also drops the
        // listeners still waiting on the current node.
        auto stopper = rt::Handler::fn([&](rt::Event& e) {
            if (c.immediate) e.stopImmediatePropagation();
            else e.stopPropagation();
        });
        // Priority 5 runs the stopper before the recorder on root, yet "c:root:1" is still
        // expected: a plain stop lets the current node finish its listeners and only keeps the
        // event from reaching mid.
        if (c.stopAt == "cap:root") root->addEventListener("x", stopper, true, 5);
        // The plain stop gets priority -1 and runs after t and t2. The immediate one gets -1 + 1 =
        // 0, the same as t, and so runs after t by order of adding.
        if (c.stopAt == "tgt") leaf->addEventListener("x", stopper, false, -1 + (c.immediate ? 1 : 0));
        // Added after the bubble recorder at equal priority, so mid is logged first and root is
        // never reached.
        if (c.stopAt == "bub:mid") mid->addEventListener("x", stopper);
        if (c.stopAt == "tgt" && c.immediate) {
            // Immediate stop placed after "t" (same priority, added later than t
            // but t2 must come after it): re-add t2 at lower priority.
            leaf->removeEventListener("x", rt::Handler(&tgt2, &Recorder::on));
            leaf->addEventListener("x", rt::Handler(&tgt2, &Recorder::on), false, -5);
        }
        leaf->dispatchEvent(std::make_shared<rt::Event>("x", c.bubbles));
        EXPECT_EQ(log, c.expected) << "bubbles=" << c.bubbles << " stop=" << c.stopAt;
    }
}

TEST(EventDispatcher, PriorityDuplicatesAndSnapshot) {
    Node n("n");
    std::vector<int> order;
    auto a = rt::Handler::fn([&](rt::Event&) { order.push_back(1); });
    auto b = rt::Handler::fn([&](rt::Event&) { order.push_back(2); });
    rt::Handler late = rt::Handler::fn([&](rt::Event&) { order.push_back(3); });
    // Runs first through its priority of 10, so both changes are made before a and b have had
    // their turn. The first dispatch still gives 1, 2, since its list was taken at the start; the
    // second gives 1, 3.
    auto adder = rt::Handler::fn([&](rt::Event&) {
        n.addEventListener("x", late);     // added during dispatch: not called now
        n.removeEventListener("x", b);     // removed during dispatch: still called now
    });
    n.addEventListener("x", a);
    n.addEventListener("x", a);  // duplicate ignored
    n.addEventListener("x", adder, false, 10);
    n.addEventListener("x", b);
    n.dispatchEvent("x");
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    order.clear();
    n.dispatchEvent("x");
    EXPECT_EQ(order, (std::vector<int>{1, 3}));
    EXPECT_TRUE(n.hasEventListener("x"));
    EXPECT_FALSE(n.hasEventListener("y"));
}

TEST(EventDispatcher, WillTriggerAndPreventDefault) {
    Node root("root"), leaf("leaf");
    leaf.parent = &root;
    EXPECT_FALSE(leaf.willTrigger("x"));
    root.addEventListener("x", rt::Handler::fn([](rt::Event& e) { e.preventDefault(); }));
    // willTrigger also looks through the ancestors, whereas hasEventListener asks about the leaf
    // alone.
    EXPECT_TRUE(leaf.willTrigger("x"));
    EXPECT_FALSE(leaf.hasEventListener("x"));
    // The flags after the type are bubbles and cancelable. The root's listener calls
    // preventDefault both times, but only a cancelable event turns that into a false result; the
    // next line therefore returns true.
    EXPECT_FALSE(leaf.dispatchEvent(std::make_shared<rt::Event>("x", true, true)));
    EXPECT_TRUE(leaf.dispatchEvent(std::make_shared<rt::Event>("x", true, false)));
}

TEST(EventDispatcher, BroadcastReachesListenersOffTheTree) {
    int frames = 0;
    auto h = rt::Handler::fn([&](rt::Event&) { ++frames; });
    {
        Node a("a");
        // Listening for a broadcast type enrols the dispatcher in a process-wide list, so the node
        // gets the event with no parent and no dispatch of its own.
        a.addEventListener(rt::Event::ENTER_FRAME, h);
        EXPECT_EQ(rt::broadcastListenerCount(rt::Event::ENTER_FRAME), 1u);
        rt::broadcastEvent(rt::Event::ENTER_FRAME);
        EXPECT_EQ(frames, 1);
        a.removeEventListener(rt::Event::ENTER_FRAME, h);
        rt::broadcastEvent(rt::Event::ENTER_FRAME);
        EXPECT_EQ(frames, 1);
        // Put back so that the node still has a listener when the block ends, which leaves the
        // clearing of the list to its destructor.
        a.addEventListener(rt::Event::ENTER_FRAME, h);
    }
    // Destroyed dispatchers leave the broadcast list.
    EXPECT_EQ(rt::broadcastListenerCount(rt::Event::ENTER_FRAME), 0u);
    rt::broadcastEvent(rt::Event::ENTER_FRAME);
    EXPECT_EQ(frames, 1);
}

TEST(EventDispatcher, BroadcastSurvivesRemovalOfALaterReceiver) {
    auto a = std::make_unique<Node>("a");
    auto b = std::make_unique<Node>("b");
    int bCalls = 0;
    // The first receiver destroys the second in the middle of the broadcast. The broadcast must
    // notice that b is gone before its turn comes, or it would call into a freed node.
    a->addEventListener(rt::Event::ENTER_FRAME, rt::Handler::fn([&](rt::Event&) { b.reset(); }));
    b->addEventListener(rt::Event::ENTER_FRAME, rt::Handler::fn([&](rt::Event&) { ++bCalls; }));
    rt::broadcastEvent(rt::Event::ENTER_FRAME);
    EXPECT_EQ(bCalls, 0);
}

}  // namespace

namespace {

// An object whose methods listen on other dispatchers; its calls are noted
// outside the object, so a call after its death would show.
struct OwnedListener : rt::ListenerOwner {
    // Borrowed from the test, which must declare the log before the listeners so that it outlives
    // them.
    std::vector<std::string>* log;
    std::string name;
    OwnedListener(std::vector<std::string>* l, std::string n) : log(l), name(std::move(n)) {}
    void on(rt::Event& e) { log->push_back(name + ":" + e.type()); }
    void onCapture(rt::Event& e) { log->push_back(name + ":capture:" + e.type()); }
};

// The same without the ListenerOwner base: only removeListenersOf drops it.
struct PlainListener {
    std::vector<std::string>* log;
    void on(rt::Event& e) { log->push_back("plain:" + e.type()); }
};

}  // namespace

TEST(EventDispatcher, RemoveListenersOfTakesEveryTypeAndPhaseOfThatOwner) {
    std::vector<std::string> log;
    auto d = std::make_shared<rt::EventDispatcher>();
    // Two objects of one class with the same method: removal has to match the object's address,
    // since matching the method would take kept's listener as well.
    PlainListener gone{&log}, kept{&log};
    d->addEventListener("a", rt::Handler(&gone, &PlainListener::on));
    d->addEventListener("a", rt::Handler(&gone, &PlainListener::on), true);
    d->addEventListener("b", rt::Handler(&gone, &PlainListener::on));
    d->addEventListener("enterFrame", rt::Handler(&gone, &PlainListener::on));
    d->addEventListener("a", rt::Handler(&kept, &PlainListener::on));
    d->addEventListener("a", rt::Handler::fn([&](rt::Event&) { log.push_back("fn"); }));
    EXPECT_EQ(rt::broadcastListenerCount("enterFrame"), 1u);

    d->removeListenersOf(&gone);
    EXPECT_FALSE(d->hasEventListener("b"));
    EXPECT_FALSE(d->hasEventListener("enterFrame"));
    EXPECT_EQ(rt::broadcastListenerCount("enterFrame"), 0u);
    d->dispatchEvent("a");
    EXPECT_EQ(log, (std::vector<std::string>{"plain:a", "fn"}));
    // A null owner must not match the lambda's handler. The second dispatch adds "plain:a" and
    // "fn" again, making 4 entries; had the lambda been removed there would be 3.
    d->removeListenersOf(nullptr);  // anonymous callables belong to no object
    d->dispatchEvent("a");
    EXPECT_EQ(log.size(), 4u);
}

TEST(EventDispatcher, ListenersDieWithTheirOwner) {
    std::vector<std::string> log;
    auto d = std::make_shared<rt::EventDispatcher>();
    auto owner = std::make_unique<OwnedListener>(&log, "o");
    auto other = std::make_unique<OwnedListener>(&log, "k");
    // A raw pointer is enough here because the ListenerOwner base takes the listeners off their
    // dispatchers when the object is destroyed; nothing in the test removes them by hand.
    d->addEventListener("a", rt::Handler(owner.get(), &OwnedListener::on));
    d->addEventListener("a", rt::Handler(owner.get(), &OwnedListener::onCapture), true);
    d->addEventListener("deactivate", rt::Handler(owner.get(), &OwnedListener::on));
    d->addEventListener("a", rt::Handler(other.get(), &OwnedListener::on));
    owner.reset();
    d->dispatchEvent("a");
    rt::broadcastEvent("deactivate");
    EXPECT_EQ(log, (std::vector<std::string>{"k:a"}));
    EXPECT_EQ(rt::broadcastListenerCount("deactivate"), 0u);

    // Destroyed by an earlier listener of the same dispatch: the snapshot
    // still holds its listener, which is skipped.
    log.clear();
    // Priority 1 makes sure that other is destroyed before its own listener's turn.
    d->addEventListener("b", rt::Handler::fn([&](rt::Event&) { other.reset(); }), false, 1);
    d->addEventListener("b", rt::Handler(other.get(), &OwnedListener::on));
    d->dispatchEvent("b");
    EXPECT_FALSE(other);
    EXPECT_TRUE(log.empty());

    // A method of a shared object held weakly goes with the object too; one
    // kept and added after the object is gone is not recorded anywhere.
    log.clear();
    auto shared = std::make_shared<OwnedListener>(&log, "s");
    rt::Handler weak(shared, &OwnedListener::on);
    d->addEventListener("c", weak);
    // Drops the only strong reference, since the weak handler holds none; the dispatcher's entry
    // goes at this moment, without a dispatch to sweep it out.
    shared.reset();
    EXPECT_FALSE(d->hasEventListener("c"));
    d->addEventListener("c", weak);
    d->dispatchEvent("c");  // a weak call to nothing
    EXPECT_TRUE(log.empty());

    // A dispatcher that goes first is forgotten: the owner's destruction
    // later touches nothing (AddressSanitizer would see it).
    auto late = std::make_unique<OwnedListener>(&log, "late");
    // Each dispatcher dies at the end of its round while the listener's owner lives on, so the
    // owner must drop 40 links to dead dispatchers before its own destruction walks what is left.
    for (int i = 0; i < 40; ++i) {
        auto shortLived = std::make_shared<rt::EventDispatcher>();
        shortLived->addEventListener("x", rt::Handler(late.get(), &OwnedListener::on));
    }
    late.reset();
    EXPECT_TRUE(log.empty());
}
