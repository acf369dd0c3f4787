/*
 * Drives the drag manager with simulated presses, moves and releases and checks where the dragged
 * object ends up and which drag events arrive. Without an image the initiator itself moves; with
 * one the image moves and the initiator stays in place. Listeners append to Log records, which the
 * tests compare after the release has ended the drag. The touch has to be positioned before
 * doDrag, because the distance kept between touch and object is taken from it.
 */
#include <string>
#include <vector>

#include "UiFixture.h"
#include "kit/core/events/DragEvent.h"
#include "kit/core/managers/DragManager.h"
#include "rt/display/Shape.h"
#include "rt/display/Sprite.h"

namespace {

using tw::DragEvent;

class DragTest : public UiFixture {
protected:
    static std::shared_ptr<rt::Sprite> box(double x, double y, double w, double h) {
        auto s = std::make_shared<rt::Sprite>();
        s->graphics().beginFill(0x336699);
        s->graphics().drawRect(0, 0, w, h);
        s->graphics().endFill();
        s->setX(x);
        s->setY(y);
        return s;
    }
    // Records the drag events in the order they arrive.
    struct Log {
        // An entry reads who:type:data, such as "item:dragStart:sword". The ":no-initiator" suffix
        // makes a plain comparison of the strings also prove that the initiator was set.
        std::vector<std::string> events;
        std::string who;
        void on(rt::Event& e) {
            auto& d = dynamic_cast<DragEvent&>(e);
            events.push_back(who + ":" + e.type() + ":" + d.data.toString() +
                             (d.dragInitiator() ? "" : ":no-initiator"));
        }
    };
    tw::DragManager& drag() { return *tw::App::drag; }
};

TEST_F(DragTest, TheInitiatorItselfFollowsTheTouchAndStaysWhereReleased) {
    auto item = box(100, 100, 50, 50);
    stage().addChild(item);
    int children = stage().numChildren();
    Log log{{}, "item"};
    for (const char* t : {DragEvent::DRAG_START, DragEvent::DRAG_COMPLETE})
        item->addEventListener(t, rt::Handler(&log, &Log::on));
    // The touch takes the item 10 right of and 20 below its corner and keeps that grip: 210 - 10 =
    // 200 and 170 - 20 = 150.
    press(110, 120);
    drag().doDrag(item, nullptr, rt::Value("sword"));
    EXPECT_EQ(stage().numChildren(), children);
    move(210, 170);
    EXPECT_EQ(item->x(), 200);
    EXPECT_EQ(item->y(), 150);
    release(210, 170);
    move(400, 400);
    EXPECT_EQ(item->x(), 200);  // no longer follows
    EXPECT_EQ(stage().numChildren(), children);
    EXPECT_EQ(log.events, (std::vector<std::string>{"item:dragStart:sword", "item:dragComplete:sword"}));
    EXPECT_FALSE(drag().dragInitiator());
}

TEST_F(DragTest, AnImageStandsForTheInitiator) {
    auto item = box(100, 100, 50, 50);
    stage().addChild(item);
    // With an offset the touch keeps that place inside the image.
    auto image = box(0, 0, 30, 30);
    // Sets the touch position that doDrag places the image by, with no further move: 300 - 10 =
    // 290 and 400 - 20 = 380.
    move(300, 400);
    drag().doDrag(item, image, rt::Value(), rt::Point{10, 20});
    EXPECT_EQ(image->parent(), &stage());
    EXPECT_EQ(stage().getChildIndex(image), stage().numChildren() - 1);
    EXPECT_EQ(image->x(), 290);
    EXPECT_EQ(image->y(), 380);
    move(310, 420);
    EXPECT_EQ(image->x(), 300);
    EXPECT_EQ(image->y(), 400);
    EXPECT_EQ(item->x(), 100);  // the initiator stays
    release(310, 420);
    EXPECT_EQ(image->parent(), nullptr);

    // Without an offset the image starts over the initiator's origin.
    auto parent = box(40, 50, 10, 10);
    parent->addChild(item);
    stage().addChild(parent);
    auto image2 = box(0, 0, 30, 30);
    drag().doDrag(item, image2);
    // The touch is still at (310, 420), so this position comes from the item: 40 + 100 and 50 +
    // 100 in stage coordinates.
    EXPECT_EQ(image2->x(), 140);
    EXPECT_EQ(image2->y(), 150);
    release(0, 0);
}

TEST_F(DragTest, TheDropTargetIsTheFirstAncestorThatListens) {
    auto item = box(10, 10, 20, 20);
    stage().addChild(item);
    auto slot = std::make_shared<rt::Sprite>();  // listens; its child is what the touch is over
    auto slotFace = box(300, 300, 80, 80);
    slot->addChild(slotFace);
    stage().addChild(slot);
    Log log{{}, "item"}, slotLog{{}, "slot"}, faceLog{{}, "face"};
    item->addEventListener(DragEvent::DRAG_COMPLETE, rt::Handler(&log, &Log::on));
    slot->addEventListener(DragEvent::DRAG_DROP, rt::Handler(&slotLog, &Log::on));
    // The face listens for a drag event but not for dragDrop, so the search for a target must pass
    // over it and go on to its parent.
    slotFace->addEventListener(DragEvent::DRAG_COMPLETE, rt::Handler(&faceLog, &Log::on));

    press(15, 15);
    drag().doDrag(item, nullptr, rt::Value(7));
    move(340, 340);
    EXPECT_EQ(drag().getDropTarget(slotFace), slot);
    // The order: dragDrop on the target, then dragComplete on the initiator.
    std::vector<std::string> order;
    // Both listeners write to one vector, because the separate logs cannot show the order between
    // two objects.
    slot->addEventListener(DragEvent::DRAG_DROP, rt::Handler::fn([&](rt::Event&) { order.push_back("drop"); }));
    item->addEventListener(DragEvent::DRAG_COMPLETE, rt::Handler::fn([&](rt::Event&) { order.push_back("complete"); }));
    release(340, 340);
    EXPECT_EQ(slotLog.events, std::vector<std::string>{"slot:dragDrop:7"});
    EXPECT_EQ(log.events, std::vector<std::string>{"item:dragComplete:7"});
    EXPECT_TRUE(faceLog.events.empty());
    EXPECT_EQ(order, (std::vector<std::string>{"drop", "complete"}));

    // Over nothing that listens: only dragComplete.
    press(335, 335);
    // The first drag left the item at (335, 335), the release point less its grip of 5, so this
    // press is on its corner.
    drag().doDrag(item, nullptr, rt::Value(8));
    move(600, 900);
    release(600, 900);
    EXPECT_EQ(slotLog.events.size(), 1u);
    EXPECT_EQ(log.events.back(), "item:dragComplete:8");
    EXPECT_EQ(drag().getDropTarget(nullptr), nullptr);
}

TEST_F(DragTest, AtTheStageEdgeTheImageWaitsForTheTouchToComeBack) {
    auto item = box(100, 100, 50, 50);
    stage().addChild(item);
    press(110, 110);
    drag().doDrag(item);
    move(20, 110);
    EXPECT_EQ(item->x(), 10);
    move(0, 110);  // on the edge: stays at its last place inside
    EXPECT_EQ(item->x(), 10);
    move(-50, 300);
    EXPECT_EQ(item->x(), 10);
    EXPECT_EQ(item->y(), 100);
    // Coming back causes no jump; the grip is taken anew here. The next move adds (20, 10) to (10,
    // 100), giving (30, 110), where the old grip of 10 would give (15, 300).
    move(5, 300);  // back inside: follows again from where it is
    move(25, 310);
    EXPECT_EQ(item->x(), 30);
    EXPECT_EQ(item->y(), 110);
    release(25, 310);
}

}  // namespace
