#include <algorithm>
#include <string>

#include "ScrollSkins.h"
#include "UiFixture.h"
#include "kit/core/components/Box.h"
#include "kit/core/components/Component.h"
#include "kit/core/components/Image.h"
#include "kit/core/components/Label.h"
#include "kit/core/components/List.h"
#include "kit/core/components/ScrollBar.h"
#include "kit/core/components/View.h"
#include "kit/core/events/UIEvent.h"
#include "kit/core/handlers/Handler.h"
#include "kit/core/managers/TipManager.h"
#include "rt/display/Events.h"
#include "rt/display/Sprite.h"
#include "rt/display/TextField.h"
#include "rt/io/Xml.h"

namespace {

using tw::Component;
using tw::TipManager;
using tw::UIEvent;

class TipTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        stage().addChild(tw::App::tip);
        tip = tw::App::tip.get();
    }
    void ask(const rt::Value& t) { stage().dispatchEvent(std::make_shared<UIEvent>(UIEvent::SHOW_TIP, t, true)); }
    void hide() { stage().dispatchEvent(std::make_shared<UIEvent>(UIEvent::HIDE_TIP, rt::Value(nullptr), true)); }
    bool shown() const { return tip->numChildren() > 0; }
    std::string text() const { return tip->tipText()->text(); }
    TipManager* tip = nullptr;
};

TEST_F(TipTest, ATipAppearsAfterTheDelayAndOnlyTheLastRequestCounts) {
    EXPECT_FALSE(tip->mouseEnabled());
    EXPECT_FALSE(tip->mouseChildren());
    move(100, 100);
    ask(rt::Value("first"));
    frame(100);
    hide();
    frame(300);
    EXPECT_FALSE(shown());  // hidden within the delay: nothing

    ask(rt::Value("one"));
    frame(100);
    ask(rt::Value("two"));
    frame(150);
    EXPECT_FALSE(shown());
    frame(100);
    ASSERT_TRUE(shown());
    EXPECT_EQ(text(), "two");
    EXPECT_EQ(tip->x(), 110);
    EXPECT_EQ(tip->y(), 110);

    // Any touch on the stage hides it; it does not follow the touch.
    move(300, 300);
    EXPECT_EQ(tip->x(), 110);
    press(300, 300);
    EXPECT_FALSE(shown());
    release(300, 300);
}

TEST_F(TipTest, ComponentsAskForTheirTipOnRollOver) {
    auto c = Component::create<Component>();
    c->graphics().beginFill(0);
    c->graphics().drawRect(0, 0, 50, 50);
    c->setToolTip(rt::Value("<b>攻击</b> +10"));
    stage().addChild(c);
    move(10, 10);
    frame(250);
    ASSERT_TRUE(shown());
    EXPECT_EQ(text(), "攻击 +10");
    move(200, 200);  // roll out
    EXPECT_FALSE(shown());
}

TEST_F(TipTest, TextTipsWrapAfterTenCharacters) {
    tip->showTip(rt::Value("一二三四五六七八九十"));
    EXPECT_FALSE(tip->tipText()->wordWrap());
    EXPECT_EQ(tip->tipText()->numLines(), 1);
    double w = tip->tipText()->width(), h = tip->tipText()->height();
    auto bounds = tip->tipBox()->getBounds(tip->tipBox().get());
    EXPECT_NEAR(bounds.width, w + 20 + 1, 1.01);  // the box with its 1-pixel line
    EXPECT_NEAR(bounds.height, h + 20 + 1, 1.01);
    tip->closeAll();

    tip->showTip(rt::Value("一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十"));
    EXPECT_TRUE(tip->tipText()->wordWrap());
    EXPECT_EQ(tip->tipText()->width(), 300);
    EXPECT_GT(tip->tipText()->numLines(), 1);
    EXPECT_EQ(tip->numChildren(), 1);
    tip->showTip(rt::Value("again"));
    EXPECT_EQ(tip->numChildren(), 1);  // the box stays a single child
}

TEST_F(TipTest, ThePlacementKeepsTheTipOnTheStage) {
    move(630, 950);
    tip->showTip(rt::Value("edge tip"));
    double w = tip->width(), h = tip->height();
    EXPECT_EQ(tip->x(), static_cast<int>(640 - w));
    EXPECT_EQ(tip->y(), static_cast<int>(960 - h));
    tip->closeAll();
    move(0, 0);
    tip->showTip(rt::Value("corner"));
    EXPECT_EQ(tip->x(), 10);
    EXPECT_EQ(tip->y(), 10);
    tip->closeAll();

    // An empty text shows nothing, yet the layer is placed and a touch
    // closes it.
    move(50, 60);
    tip->showTip(rt::Value(""));
    EXPECT_FALSE(shown());
    EXPECT_EQ(tip->x(), 60);
    EXPECT_TRUE(stage().hasEventListener(rt::MouseEvent::MOUSE_DOWN));
    press(1, 1);
    EXPECT_FALSE(stage().hasEventListener(rt::MouseEvent::MOUSE_DOWN));
    release(1, 1);
}

// A tip view that lays itself out in the next render pass (a layout's
// stretched panel, as a fighter card's tip) is measured again once it has
// its size: near the right or bottom edge it still stands on the stage, in
// the frame it first shows, and it stays by the touch that asked for it.
TEST_F(TipTest, ATipThatTakesItsSizeInTheRenderPassStaysOnTheStage) {
    define("tip.panel", bands(60, 60, {0xff336699}));
    auto panel = tw::Component::create<tw::Image>("tip.panel");
    panel->setSizeGrid("20,20,20,20");
    panel->setWidth(313);
    panel->setHeight(381);
    auto build = [&] { tw::App::tip->addChild(panel); };
    struct Case {
        double x, y;
    };
    for (const Case c : {Case{500, 400}, Case{630, 900}, Case{5, 700}}) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        move(c.x, c.y);
        ask(rt::Value(std::make_shared<tw::Handler>(rt::Handler::fn(build))));
        frame(250);
        ASSERT_TRUE(shown());
        auto b = tip->getBounds(&stage());
        EXPECT_NEAR(b.width, 313, 1);
        EXPECT_NEAR(b.height, 381, 1);
        EXPECT_GE(b.x, 0);
        EXPECT_GE(b.y, 0);
        EXPECT_LE(b.x + b.width, 640);
        EXPECT_LE(b.y + b.height, 960);
        EXPECT_EQ(tip->x(), std::min<double>(c.x + 10, 640 - 313));
        EXPECT_EQ(tip->y(), std::min<double>(c.y + 10, 960 - 381));
        // The tip does not follow a pointer that moves on.
        double x = tip->x();
        move(100, 100);
        frame();
        EXPECT_EQ(tip->x(), x);
        tip->closeAll();
    }
}

TEST_F(TipTest, HandlerAndFunctionTipsDrawTheirOwnView) {
    int built = 0;
    auto view = std::make_shared<rt::Sprite>();
    auto build = [&] {
        ++built;
        tw::App::tip->addChild(view);
    };
    ask(rt::Value(std::make_shared<tw::Handler>(rt::Handler::fn(build))));
    frame(250);
    EXPECT_EQ(built, 1);
    EXPECT_EQ(view->parent(), tip);
    tip->closeAll();
    EXPECT_EQ(view->parent(), nullptr);
    tip->showTip(rt::Value(rt::Handler::fn(build)));
    EXPECT_EQ(built, 2);
    tip->showTip(rt::Value(42));  // anything else shows nothing
    EXPECT_EQ(built, 2);
}

// A scrolled list of one column whose rows' labels ask for their tips, as
// the hill's award list does: row N shows "rec N" and describes itself as
// "tip N" (bound by the render handler). The list stands at 20, 30; a row
// is 30 high with 10 between rows (a line of 40); the pointer rests on the
// first row's label.
class TipListTest : public TipTest {
protected:
    static constexpr double kX = 60, kY = 45;
    void SetUp() override {
        TipTest::SetUp();
        defineScrollSkins();
        view = Component::create<tw::View>();
        view->createView(rt::parseXml(
            R"(<View><List name="list" x="20" y="30" repeatX="1" repeatY="5" spaceY="10">
                 <Box name="render"><Label name="label" width="100" height="30" size="14"/></Box>
                 <VScrollBar name="scrollBar" skin="t.vs" x="120" height="190"/></List></View>)"));
        list = std::dynamic_pointer_cast<tw::List>(view->getChildByName("list"));
        ASSERT_TRUE(list);
        list->setRenderHandler(std::make_shared<tw::Handler>(rt::Handler::fn([](rt::Value cell, int index) {
            auto box = cell.native<tw::Box>();
            auto label = box ? std::dynamic_pointer_cast<tw::Label>(box->getChildByName("label")) : nullptr;
            if (!label) return;
            label->setText("rec " + std::to_string(index));
            label->setToolTip(rt::Value("tip " + std::to_string(index)));
        })));
        rt::ValueArray rows(100, rt::Value(0));
        list->setArray(rt::Value::array(std::move(rows)));
        stage().addChild(view);
        frame();
    }
    // The row label under the pointer as the player sees it ("rec N"), empty
    // over no label.
    std::string underPointer() {
        auto hit = stage().hitTarget(stage().mouseStageX(), stage().mouseStageY());
        for (rt::DisplayObject* o = hit.get(); o; o = o->parent())
            if (auto* l = dynamic_cast<tw::Label*>(o)) return l->text();
        return {};
    }
    // A shown tip describes the row under the pointer.
    void describesTheRowUnderThePointer() {
        if (!shown()) return;
        const std::string row = underPointer();
        ASSERT_EQ(row.rfind("rec ", 0), 0u) << "a tip over no row: " << text();
        EXPECT_EQ(text(), "tip " + row.substr(4));
    }
    std::shared_ptr<tw::View> view;
    std::shared_ptr<tw::List> list;
};

// The pointer rests on a row while the list moves: its tip goes, whatever
// moves the list (the row's tip used to stay, naming a row that had gone).
// A list that does not move keeps the tip.
TEST_F(TipListTest, ARowsTipGoesWhenTheListMovesItAwayFromUnderThePointer) {
    struct Case {
        const char* how;
        std::function<void()> moveIt;
        bool stays;
    };
    const Case cases[] = {
        {"the wheel, towards the player", [this] { stage().mouseWheel(kX, kY, -1); }, false},
        {"the list's own scrolling, by part of a line", [this] { list->scrollBar()->setValue(30); }, false},
        {"the list's own scrolling, by whole lines", [this] { list->scrollTo(3); }, false},
        {"the wheel at the top, where nothing moves", [this] { stage().mouseWheel(kX, kY, 1); }, true},
        {"the rows bound again with the same data", [this] { list->refresh(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        list->scrollTo(0);
        frame();
        move(kX, kY);
        frame(250);
        ASSERT_EQ(underPointer(), "rec 0");
        ASSERT_TRUE(shown());
        ASSERT_EQ(text(), "tip 0");
        c.moveIt();
        frame();
        EXPECT_EQ(shown(), c.stays) << "under the pointer now: " << underPointer();
        describesTheRowUnderThePointer();
        // A row that has come under the pointer may show its own tip.
        frame(250);
        describesTheRowUnderThePointer();
        // Moved off and on again, the pointer asks for the row now under it.
        move(300, 500);
        move(kX, kY);
        frame(250);
        ASSERT_TRUE(shown());
        describesTheRowUnderThePointer();
        tip->closeAll();
        move(300, 500);
    }
}

// A finger drags the list up and lets go: the list glides on under the
// resting pointer. A tip the last row under the finger asked for never
// names a row that has glided away, in any frame of the glide.
TEST_F(TipListTest, ATipAskedForDuringADragNeverNamesARowThatGlidedAway) {
    move(kX, 190);
    press(kX, 190);
    frame();
    for (double y = 168; y >= 80; y -= 22) {
        move(kX, y);
        frame();
    }
    // Let go while still moving.
    move(kX, 58);
    release(kX, 58);
    auto bar = list->scrollBar();
    int frames = 0;
    while (tw::App::timer->find(rt::Handler(bar.get(), &tw::ScrollBar::tweenMove)) && frames < 200) {
        frame();
        ++frames;
        SCOPED_TRACE(frames);
        ASSERT_NO_FATAL_FAILURE(describesTheRowUnderThePointer());
    }
    EXPECT_GT(frames, 10) << "the list glided";
    // At rest, a move over a row shows its tip.
    move(kX, kY);
    frame(250);
    ASSERT_TRUE(shown());
    describesTheRowUnderThePointer();
}

TEST_F(TipTest, FollowModeMovesTheTipWithTheTouch) {
    tw::Config::tipFollowMove = true;
    move(100, 100);
    tip->showTip(rt::Value("follow"));
    move(200, 150);
    EXPECT_EQ(tip->x(), 210);
    EXPECT_EQ(tip->y(), 160);
    tw::Config::tipFollowMove = false;
    tip->closeAll();
}

}  // namespace
