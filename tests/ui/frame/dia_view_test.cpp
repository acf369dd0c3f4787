// The speech bubble: a script played line by line and closed with one call
// of its close callback; placeholders; unknown scripts; forced taps outside
// the bubble; a tap on the mask.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "kit/KitFixture.h"

#include "kit/core/components/Label.h"
#include "kit/core/managers/DialogManager.h"
#include "kit/core/managers/ImageDomain.h"
#include "kit/core/managers/ResLoader.h"
#include "rt/display/BitmapData.h"
#include "GameHooks.h"
#include "mod/advanture/map/MapLogic.h"
#include "mod/conf/CDialog.h"
#include "mod/rebirth/RebirthPlug.h"
#include "ui/view/frame/DiaView.h"

using namespace tw;

namespace {

class DiaViewTest : public KitFixture {
protected:
    void SetUp() override {
        KitFixture::SetUp();
        stage().addChild(App::dialog);
        CDialog::classInit();
        // The bubble's panel has its picture, as in the asset file: a tap on
        // the bubble lands on it.
        auto black = std::make_shared<rt::BitmapData>(8, 8, true, 0xff000000);
        ImageDomain::current().define(std::make_shared<ImageClass>("png.comp.bg", 8, 8, black));
    }
    void TearDown() override {
        CDialog::classReset();
        DiaView::resetAll();
        ImageDomain::current().clear();
        ResLoader::clearAllResLoaded();
        KitFixture::TearDown();
    }
    void tapAt(double x, double y) {
        stage().mouseMove(x, y);
        stage().mouseDown(x, y);
        stage().mouseUp(x, y);
    }
    void tapOn(const std::shared_ptr<rt::DisplayObject>& o) {
        rt::Point at = o->localToGlobal({o->width() / 2, o->height() / 2});
        tapAt(at.x, at.y);
    }
};

TEST_F(DiaViewTest, ScriptPlaysLineByLineAndClosesOnce) {
    int closed = 0;
    auto v = DiaView::showByID(3, [&closed] { ++closed; });
    ASSERT_TRUE(v);
    frame();
    EXPECT_TRUE(v->isPopup());
    EXPECT_EQ(v->msg->text(), "我是...海 ! 霸 ! 王 ! ");
    tapOn(v);
    EXPECT_EQ(v->msg->text(), "想过海? 先打赢我再说!");
    EXPECT_TRUE(v->isPopup());
    EXPECT_EQ(closed, 0);
    tapOn(v);
    EXPECT_FALSE(v->isPopup());
    EXPECT_EQ(closed, 1);
    // Nothing calls it again.
    v->close();
    EXPECT_EQ(closed, 1);
}

TEST_F(DiaViewTest, UnknownScriptsAndMissingTextShowNothing) {
    int closed = 0;
    EXPECT_FALSE(DiaView::showByID(99999, [&closed] { ++closed; }));
    EXPECT_FALSE(DiaView::showDynamic(131, std::nullopt, [&closed] { ++closed; }));
    EXPECT_EQ(closed, 0);
    for (int i = 0; i < App::dialog->numChildren(); ++i)
        EXPECT_FALSE(std::dynamic_pointer_cast<DiaView>(App::dialog->getChildAt(i)));
}

TEST_F(DiaViewTest, OneLineClosesOnTheFirstTapAndPlaceholdersAreFilled) {
    int closed = 0;
    auto one = DiaView::showDynamic(131, std::string("<b>你好</b>"), [&closed] { ++closed; });
    ASSERT_TRUE(one);
    frame();
    EXPECT_EQ(one->msg->text(), "<b>你好</b>");
    tapOn(one);
    EXPECT_FALSE(one->isPopup());
    EXPECT_EQ(closed, 1);

    auto v = DiaView::showByID(33, nullptr, nullptr, std::vector<std::string>{"5", "100 石币"});
    ASSERT_TRUE(v);
    EXPECT_EQ(v->msg->text(), "mamu 附魔师Lv.5\n升级需要:100 石币");
    v->close();
}

TEST_F(DiaViewTest, ForcedTapsOutsideTheBubbleReachNothingElse) {
    int forced = 0, closed = 0;
    auto v = DiaView::showByID(3, [&closed] { ++closed; }, [&forced] { ++forced; });
    ASSERT_TRUE(v);
    frame();
    // A tap on the mask (above the bubble) goes to the callback only: the
    // bubble stays open.
    tapAt(320, 20);
    frame();
    EXPECT_EQ(forced, 1);
    EXPECT_TRUE(v->isPopup());
    EXPECT_EQ(closed, 0);
    v->close();
    EXPECT_EQ(closed, 1);
    tapAt(320, 20);
    EXPECT_EQ(forced, 1) << "the stage listener went with the bubble";
}

// The bubble's texts ("点击继续..." and the line itself) are not touchable:
// a tap on them lands on the bubble and shows the next line, also while
// taps beside the bubble are forced elsewhere (the new-player guide's
// opening pays for those, and a player taps the words first).
TEST_F(DiaViewTest, ATapOnTheBubblesTextsShowsTheNextLine) {
    int forced = 0, closed = 0;
    auto v = DiaView::showByID(3, [&closed] { ++closed; }, [&forced] { ++forced; });
    ASSERT_TRUE(v);
    frame();
    std::shared_ptr<Label> hint;
    for (int i = 0; i < v->numChildren(); ++i)
        if (auto l = std::dynamic_pointer_cast<Label>(v->getChildAt(i)); l && l->text() == "点击继续...") hint = l;
    ASSERT_TRUE(hint);
    EXPECT_EQ(v->msg->text(), "我是...海 ! 霸 ! 王 ! ");
    tapOn(v->msg);
    frame();
    EXPECT_EQ(v->msg->text(), "想过海? 先打赢我再说!");
    EXPECT_EQ(forced, 0);
    tapOn(hint);
    frame();
    EXPECT_FALSE(v->isPopup()) << "read to its end";
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(forced, 0);
}

TEST_F(DiaViewTest, MaskTapRemovesTheBubbleWithoutItsCallback) {
    int closed = 0;
    auto v = DiaView::showByID(3, [&closed] { ++closed; });
    frame();
    tapAt(320, 20);
    frame();
    EXPECT_FALSE(v->isPopup());
    EXPECT_EQ(closed, 0);
}

// The game's hooks put the zone boss's story in the bubble: the boss comes
// after its last line.
TEST_F(DiaViewTest, TheZoneBossWaitsForItsStory) {
    GameHooks::install();
    ASSERT_TRUE(MapLogic::showDialogue);
    int next = 0;
    MapLogic::showDialogue(MapLogic::ZONE_BOSS_TEAM, [&next] { ++next; });
    std::shared_ptr<DiaView> v;
    std::function<void(rt::DisplayObjectContainer&)> find = [&](rt::DisplayObjectContainer& c) {
        for (int i = 0; i < c.numChildren() && !v; ++i) {
            auto child = c.getChildAt(i);
            if ((v = std::dynamic_pointer_cast<DiaView>(child))) return;
            if (auto sub = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(child)) find(*sub);
        }
    };
    find(stage());
    ASSERT_TRUE(v);
    frame();
    EXPECT_EQ(v->msg->text(), "我是...海 ! 霸 ! 王 ! ");
    EXPECT_EQ(next, 0);
    tapOn(v);
    tapOn(v);
    EXPECT_EQ(next, 1);
    MapLogic::resetAll();
    RebirthPlug::dialogue = nullptr;
}

}  // namespace
