/*
 * Checks when pop-up views close on a tap, using plain rectangles on a bare stage. StageClickUtl
 * puts the views on the dialog layer above a backdrop and watches them, and tap() sends a press
 * and a release through the stage. The stage, the services and the watch list are global, so the
 * fixture builds them before each test and clears them afterwards.
 */
#include <gtest/gtest.h>

#include "App.h"
#include "Config.h"
#include "iterface/IView.h"
#include "iterface/IViewTouchHide.h"
#include "kit/core/managers/DialogManager.h"
#include "rt/display/Bitmap.h"
#include "rt/display/Sprite.h"
#include "rt/display/Stage.h"
#include "utl/StageClickUtl.h"

using namespace tw;

namespace {

class PopView : public rt::Sprite, public IView, public IViewTouchHide {
public:
    // The rectangle is drawn from the view's own origin, and its filled area is what counts as
    // inside for a tap.
    PopView(double x, double y, double w, double h) {
        setX(x);
        setY(y);
        graphics().beginFill(0x336699);
        graphics().drawRect(0, 0, w, h);
        graphics().endFill();
    }
    void show(const rt::Value& dtl) override {
        ++shows;
        last = dtl;
    }
    void hide() override { ++hides; }
    // touch_hide() lets a tap inside close the view as well; ban_touch_hide() keeps taps from
    // closing it.
    bool touch_hide() const override { return touchHide; }
    bool ban_touch_hide() const override { return banTouchHide; }
    int shows = 0, hides = 0;
    rt::Value last;
    bool touchHide = false, banTouchHide = false;
};

struct StageClickTest : ::testing::Test {
    void SetUp() override {
        App::stage = std::make_shared<rt::Stage>(640, 960);
        // The game's full-stage background: taps always land on something.
        auto bg = std::make_shared<rt::Sprite>();
        bg->graphics().beginFill(0x202020);
        bg->graphics().drawRect(0, 0, 640, 960);
        bg->graphics().endFill();
        App::stage->addChild(bg);
        // The dialog layer is one of the services, so this comes before it is added, above the
        // background.
        App::initServices();
        App::stage->addChild(App::dialog);
        Config::stage_w = 640;
        Config::stage_h = 960;
        StageClickUtl::resetAll();
    }
    void TearDown() override {
        // Runs while the stage and the dialog layer still exist, so views and listeners can be
        // taken off them.
        StageClickUtl::resetAll();
        App::disposeServices();
        App::stage.reset();
        Config::stage_w = Config::stage_h = 0;
    }
    void tap(double x, double y) {
        App::stage->mouseDown(x, y);
        App::stage->mouseUp(x, y);
    }
    bool shown(const std::shared_ptr<rt::DisplayObject>& v) { return v->stage() != nullptr; }
};

}  // namespace

TEST_F(StageClickTest, TapOutsideClosesTheTopmostViewItMisses) {
    auto a = std::make_shared<PopView>(0, 0, 640, 300);   // below
    auto b = std::make_shared<PopView>(100, 500, 200, 200);  // on top
    StageClickUtl::add(a, rt::Value(7));
    StageClickUtl::add(b);
    EXPECT_EQ(a->shows, 1);
    EXPECT_EQ(a->last.toNumber(), 7);
    ASSERT_NE(StageClickUtl::backdrop(), nullptr);
    EXPECT_EQ(a->parent(), App::dialog.get()) << "views go on the dialog layer";
    EXPECT_EQ(StageClickUtl::dialogLayer()->getChildIndex(StageClickUtl::backdrop().get()), 0);
    EXPECT_TRUE(StageClickUtl::listening());
    // Inside B (on its border), outside A: A closes, B stays.
    tap(300, 700);
    EXPECT_FALSE(shown(a));
    EXPECT_EQ(a->hides, 1);
    EXPECT_TRUE(shown(b));
    // Outside B: the last view closes, backdrop and handler go.
    tap(10, 900);
    EXPECT_FALSE(shown(b));
    // The list is null, not empty, once the last view has gone. The backdrop object is kept but
    // detached.
    EXPECT_EQ(StageClickUtl::watchList(), nullptr);
    EXPECT_EQ(StageClickUtl::backdrop()->parent(), nullptr);
    EXPECT_FALSE(StageClickUtl::listening());
}

TEST_F(StageClickTest, TouchHideFlags) {
    auto banned = std::make_shared<PopView>(0, 0, 10, 10);
    banned->banTouchHide = true;
    auto anyTap = std::make_shared<PopView>(0, 400, 640, 400);
    anyTap->touchHide = true;
    StageClickUtl::add(banned);
    StageClickUtl::add(anyTap);
    tap(320, 600);  // inside anyTap: closes it anyway
    EXPECT_FALSE(shown(anyTap));
    // These taps miss the 10 by 10 view, and one of them would have closed it without the ban.
    for (int i = 0; i < 3; ++i) tap(600, 900);
    EXPECT_TRUE(shown(banned));
}

TEST_F(StageClickTest, AddingAViewAlreadyOnStageChangesNothing) {
    auto v = std::make_shared<PopView>(0, 0, 10, 10);
    App::stage->addChild(v);
    StageClickUtl::add(v);
    // show() is not called either, and no watch list is created.
    EXPECT_EQ(v->shows, 0);
    EXPECT_EQ(StageClickUtl::watchList(), nullptr);
}

TEST_F(StageClickTest, RemoveAllKeepsTheHandlerUntilTheNextTap) {
    auto a = std::make_shared<PopView>(0, 0, 10, 10);
    auto b = std::make_shared<PopView>(0, 0, 10, 10);
    StageClickUtl::add(a);
    StageClickUtl::add(b);
    StageClickUtl::removeAll();
    EXPECT_EQ(a->hides + b->hides, 2);
    EXPECT_EQ(StageClickUtl::backdrop()->parent(), nullptr);
    EXPECT_TRUE(StageClickUtl::listening());
    // The handler takes itself off when a tap finds nothing left to watch.
    tap(5, 5);
    EXPECT_FALSE(StageClickUtl::listening());
    // remove() of one view likewise.
    StageClickUtl::add(a);
    StageClickUtl::remove(a);
    EXPECT_FALSE(shown(a));
    EXPECT_TRUE(StageClickUtl::listening());
}
