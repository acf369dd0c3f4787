/*
 * Checks how the layout containers place, stack and measure their children on a stage whose frames
 * are run by hand. Setters and child changes mostly just mark work as pending, so positions are
 * asserted after frame(). A resize takes two frames to show: in the first the resized component
 * sends "resize", in the second the container listening to it lays out again. The later tests
 * cover child order, removal and the passing on of data, which take effect at once.
 */
#include <string>
#include <vector>

#include "KitFixture.h"
#include "kit/core/components/Container.h"
#include "kit/core/components/LayoutBox.h"

namespace {

using tw::Component;
using V = rt::Value;

class BoxTest : public KitFixture {
protected:
    // A component of a fixed size at a position.
    static std::shared_ptr<Component> block(double w, double h, double x = 0, double y = 0) {
        auto c = Component::create<Component>();
        c->setSize(w, h);
        c->setPosition(x, y);
        return c;
    }
};

TEST_F(BoxTest, BoxPassesInputToChildren) {
    // Compared with a plain Component, which keeps input from its children unless told otherwise.
    EXPECT_TRUE(Component::create<tw::Box>()->mouseChildren());
    EXPECT_FALSE(Component::create<Component>()->mouseChildren());
}

TEST_F(BoxTest, RelativePlacementNumbers) {
    // The first six numbers are the constraints to set, the last four the expected rectangle.
    struct Case {
        const char* name;
        double centerX, left, right, centerY, top, bottom;
        double x, y, width, height;
    };
    // NaN stands for a constraint that is not set. Zero cannot, since centerX 0 and bottom 0 are
    // real placements.
    const double N = std::nan("");
    // Parent 640 x 960, container 100 x 50.
    const Case cases[] = {
        {"centerX 0", 0, N, N, N, N, N, 270, 0, 100, 50},
        {"left 10 right 20 stretches", N, 10, 20, N, N, N, 10, 0, 610, 50},
        {"right 20", N, N, 20, N, N, N, 520, 0, 100, 50},
        {"centerX wins over left", 10, 5, N, N, N, N, 280, 0, 100, 50},
        {"centerY wins over top", N, N, N, -5, 7, N, 0, 450, 100, 50},
        {"top 10 bottom 10 stretches", N, N, N, N, 10, 10, 0, 10, 100, 940},
        {"bottom 0", N, N, N, N, N, 0, 0, 910, 100, 50},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        auto parent = Component::create<Component>();
        parent->setSize(640, 960);
        auto c = Component::create<tw::Container>();
        c->setSize(100, 50);
        c->setCenterX(k.centerX);
        c->setLeft(k.left);
        c->setRight(k.right);
        c->setCenterY(k.centerY);
        c->setTop(k.top);
        c->setBottom(k.bottom);
        parent->addChild(c);
        frame();
        // Centring gives (640 - 100) / 2 + centerX, so 270 for 0 and 280 for 10. One margin keeps
        // the size: right 20 puts x at 640 - 100 - 20 = 520. Two opposite margins set the size
        // instead: 640 - 10 - 20 = 610 wide.
        EXPECT_EQ(c->x(), k.x);
        EXPECT_EQ(c->y(), k.y);
        EXPECT_EQ(c->width(), k.width);
        EXPECT_EQ(c->height(), k.height);
    }
}

TEST_F(BoxTest, PlacementWaitsForAParentAndFollowsItsResize) {
    auto c = Component::create<tw::Container>();
    c->setSize(100, 50);
    c->setLeft(10);
    c->setRight(10);
    frame();
    EXPECT_EQ(c->x(), 0);  // no parent: nothing
    auto parent = Component::create<Component>();
    parent->setSize(300, 300);
    parent->addChild(c);
    // Being added only schedules the placement; x changes with the next frame.
    EXPECT_EQ(c->x(), 0);
    frame();
    EXPECT_EQ(c->x(), 10);
    // 300 - 10 - 10: the two margins replace the width of 100.
    EXPECT_EQ(c->width(), 280);
    parent->setWidth(500);  // the parent's deferred changeSize sends "resize"
    frame();
    frame();
    EXPECT_EQ(c->width(), 480);
    parent->removeChild(c);
    parent->setWidth(100);
    frame();
    frame();
    // Still following the parent, it would now be 100 - 10 - 10 = 80 wide.
    EXPECT_EQ(c->width(), 480);  // no longer attached to the parent's resize
}

TEST_F(BoxTest, MeasuringAContainerPlacesItFirst) {
    auto parent = Component::create<Component>();
    parent->setSize(200, 100);
    auto c = Component::create<tw::Container>();
    c->setSize(10, 10);
    parent->addChild(c);
    c->setRight(0);
    c->measureWidth();  // commitMeasure runs the pending placement
    // No frame has run here. 200 - 10 - 0 = 190.
    EXPECT_EQ(c->x(), 190);
}

TEST_F(BoxTest, VBoxStacksByCurrentPositionWithSpace) {
    auto box = Component::create<tw::VBox>();
    box->setSpace(5);
    // Added as a, b, c, but their y values 50, 0 and 100 make the stacking order b, a, c.
    auto a = block(10, 10, 0, 50), b = block(10, 20, 0, 0), c = block(10, 30, 0, 100);
    box->addChild(a);
    box->addChild(b);
    box->addChild(c);
    frame();
    EXPECT_EQ(b->y(), 0);
    // Below b: 20 high plus the space of 5. Then c follows at 25 + 10 + 5 = 40.
    EXPECT_EQ(a->y(), 25);
    EXPECT_EQ(c->y(), 40);
    // Ties (all at y 0) keep the child order.
    auto box2 = Component::create<tw::VBox>();
    box2->setSpace(5);
    auto d = block(10, 10), e = block(10, 20), f = block(10, 30);
    for (auto& x : {d, e, f}) box2->addChild(x);
    frame();
    EXPECT_EQ(d->y(), 0);
    EXPECT_EQ(e->y(), 15);
    EXPECT_EQ(f->y(), 40);
    EXPECT_EQ(box2->height(), 70);  // measured: the last child's bottom
}

TEST_F(BoxTest, StackAlignment) {
    auto box = Component::create<tw::VBox>();
    box->setAlign(tw::VBox::CENTER);
    // Both start at x 7, so the 0 expected for the wider one proves that x is rewritten.
    auto a = block(100, 10, 7), b = block(60, 10, 7, 20);
    box->addChild(a);
    box->addChild(b);
    frame();
    EXPECT_EQ(a->x(), 0);
    // The widest child sets the line: (100 - 60) / 2 = 20 centred, 100 - 60 = 40 at the right.
    EXPECT_EQ(b->x(), 20);
    box->setAlign(tw::VBox::RIGHT);
    frame();
    EXPECT_EQ(b->x(), 40);
    box->setAlign("top");  // an HBox value: x stays
    b->setX(3);
    frame();
    EXPECT_EQ(b->x(), 3);

    auto row = Component::create<tw::HBox>();
    row->setSpace(2);
    row->setAlign(tw::HBox::BOTTOM);
    // q's x of 1 sorts it after p; its final x is 10 + 2.
    auto p = block(10, 40), q = block(20, 10, 1);
    row->addChild(p);
    row->addChild(q);
    frame();
    EXPECT_EQ(p->x(), 0);
    EXPECT_EQ(q->x(), 12);
    EXPECT_EQ(p->y(), 0);
    // Bottom edges meet at the tallest child: 40 - 10 = 30.
    EXPECT_EQ(q->y(), 30);
}

TEST_F(BoxTest, ChildResizeRestacks) {
    auto box = Component::create<tw::VBox>();
    auto a = block(10, 10), b = block(10, 10, 0, 1);
    // The y of 1 makes b sort below a without relying on the tie rule.
    box->addChild(a);
    box->addChild(b);
    frame();
    EXPECT_EQ(b->y(), 10);
    a->setHeight(25);
    frame();  // a's changeSize sends "resize"
    frame();  // the box restacks
    EXPECT_EQ(b->y(), 25);
    box->removeChild(a);
    a->setHeight(99);
    frame();
    frame();
    // With a gone b moves up to the top, and a's new height no longer pushes it down.
    EXPECT_EQ(b->y(), 0);
}

TEST_F(BoxTest, ChildTakenByAnotherContainerOutlivesTheBox) {
    auto other = Component::create<tw::Box>();
    auto a = block(10, 10);
    {
        // The inner scope destroys the box while a lives on in the other container.
        auto box = Component::create<tw::VBox>();
        box->addChild(a);
        other->addChild(a);  // leaves the box without its removeChild
        frame();
    }
    a->setHeight(20);  // the dead box must not hear this
    frame();
    frame();
    // What matters is that both frames ran without reaching the destroyed box.
    EXPECT_EQ(a->height(), 20);
}

TEST_F(BoxTest, InsertAboveAndBelow) {
    auto box = Component::create<tw::Box>();
    auto a = block(1, 1), b = block(1, 1), c = block(1, 1), e = block(1, 1);
    box->addElements({a, b, c});
    box->insertAbove(e, c);
    EXPECT_EQ(box->getChildIndex(e), 3);
    box->insertBelow(e, a);
    EXPECT_EQ(box->getChildIndex(e), 0);
    box->insertAbove(a, b);  // moving a present child
    // Before the call the order is e, a, b, c. Taking a out first shifts b to 1, so "above b" is
    // 2, not the 3 that b's old index would give.
    EXPECT_EQ(box->getChildAt(2).get(), a.get());
    // The argument is the child to keep.
    box->removeAllChild(b);
    EXPECT_EQ(box->numChildren(), 1);
    EXPECT_EQ(box->getChildAt(0).get(), b.get());
    box->removeElement(nullptr);
    box->removeElement(a);  // not contained: nothing
    box->addElement(c, 4, 5);
    EXPECT_EQ(c->x(), 4);
    EXPECT_EQ(c->y(), 5);
    box->addElementAt(a, 0, 1, 2);
    EXPECT_EQ(box->getChildIndex(a), 0);
}

// removeElement takes only the box's own children: a grandchild, an
// element of another container and the box itself (all of which the box
// "contains" as the display list counts it) stay where they are, and no
// error comes out of the call.
TEST_F(BoxTest, RemoveElementTakesOnlyDirectChildren) {
    auto box = Component::create<tw::Box>();
    auto inner = Component::create<tw::Box>();
    auto child = block(1, 1), grandchild = block(1, 1);
    box->addElements({inner, child});
    inner->addElement(grandchild, 0, 0);
    auto other = Component::create<tw::Box>();
    auto stranger = block(1, 1);
    other->addElement(stranger, 0, 0);
    // Gives the box a parent, so that its own wrongful removal would show.
    stage().addChild(box);
    // Contained but not a direct child, so contains() alone cannot decide what may be removed.
    ASSERT_TRUE(box->contains(grandchild));
    int removed = 0;  // "removed" bubbles up from anything below the box
    box->addEventListener(rt::Event::REMOVED, rt::Handler::fn([&removed](rt::Value) { ++removed; }));

    EXPECT_NO_THROW(box->removeElement(grandchild));
    EXPECT_EQ(grandchild->parent(), inner.get());
    EXPECT_EQ(inner->numChildren(), 1);
    EXPECT_NO_THROW(box->removeElement(stranger));
    EXPECT_EQ(stranger->parent(), other.get());
    EXPECT_NO_THROW(box->removeElement(box));
    EXPECT_EQ(box->parent(), &stage());
    EXPECT_EQ(box->numChildren(), 2);
    // Also catches a child taken out and put back, which the parent checks would miss.
    EXPECT_EQ(removed, 0);

    box->removeElement(child);  // a direct child goes
    EXPECT_EQ(child->parent(), nullptr);
    EXPECT_EQ(box->numChildren(), 1);
    EXPECT_EQ(removed, 1);
}

TEST_F(BoxTest, DataSourceGoesToNamedChildComponents) {
    // Records what it is handed, after the base class has had its turn.
    struct Sink : Component {
        rt::Value got;
        void setDataSource(const rt::Value& v) override {
            Component::setDataSource(v);
            got = v;
        }
    };
    auto box = Component::create<tw::Box>();
    auto title = Component::create<Sink>();
    title->setName("title");
    box->addChild(title);
    // "title" matches a child's name and goes to that child. "x" matches none, and the box's own x
    // must not take the 5.
    box->setDataSource(V::object({{"title", "abc"}, {"x", 5}}));
    EXPECT_EQ(title->got.toString(), "abc");
    EXPECT_EQ(box->x(), 0);
}

}  // namespace
