#include <algorithm>
#include <string>

#include "UiFixture.h"
#include "kit/core/components/Component.h"
#include "kit/core/components/Image.h"
#include "kit/core/events/UIEvent.h"
#include "kit/core/handlers/Handler.h"
#include "kit/core/managers/TipManager.h"
#include "rt/display/Events.h"
#include "rt/display/Sprite.h"
#include "rt/display/TextField.h"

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
