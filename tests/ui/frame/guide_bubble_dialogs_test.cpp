// Dialogs raised over the new-player guide's opening bubble, which takes
// every tap of the stage while it is on top (each pays from its pool): the
// back key's "退出游戏", the online question of a device that slept four
// days with no server, an alert. Each answers its own taps while it stands
// above the bubble, and the guide pays nothing for them; a tap on the dim
// mask takes the dialog away and leaves the bubble. Once the bubble is on
// top again it takes every tap as before. The bubble used to take the taps
// on those dialogs' buttons too: 确定 and 取消 paid the guide's gold and the
// question stayed, and the online question could not be answered at all.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ScreenTest.h"

#include "mod/core/GameUi.h"
#include "mod/core/Global.h"
#include "mod/core/GlobalGold.h"
#include "mod/player/NewGuide.h"
#include "rt/platform/NativeApplication.h"
#include "ui/SUIHelp.h"
#include "ui/view/frame/AlertYesNoView.h"
#include "ui/view/frame/DiaView.h"

using namespace tw;

namespace {

class GuideBubbleDialogsTest : public test::ScreenTest {
protected:
    // A new save at home with the guide's opening bubble still up (the
    // load's notices confirmed).
    void SetUp() override {
        Config::resPath = TW_RES_DIR "/";
        game->newGame("阿宝");
        for (int i = 0; i < 5 && AlertView::panel().shown(); ++i) AlertView::confirm();
        game->frame();
        ASSERT_TRUE(NewGuide::inst.ref());
        bubble = shell2::GameRun::findOnStage<DiaView>(game->stage);
        ASSERT_TRUE(bubble);
        opening = bubble->msg->text();
        gold = GlobalGold::gold();
    }
    static NewGuide& guide() { return *NewGuide::inst.ref(); }
    static rt::NativeApplication& app() { return *rt::NativeApplication::nativeApplication(); }
    void backKey() {
        app().dispatchEvent(
            rt::KeyboardEvent::make(rt::KeyboardEvent::KEY_DOWN, Global::KEY_BACK, 0, false, false, false));
        game->frame();
    }
    void tapAt(double x, double y) {
        game->stage->mouseMove(x, y);
        game->stage->mouseDown(x, y);
        game->stage->mouseUp(x, y);
        game->frame();
    }
    // Nothing paid, the bubble where it was, on its first line.
    void expectGuideUntouched() {
        EXPECT_EQ(guide().gold(), NewGuide::POOL) << "the guide paid for a tap on the dialog";
        EXPECT_EQ(GlobalGold::gold(), gold);
        EXPECT_TRUE(bubble->isPopup());
        EXPECT_EQ(bubble->msg->text(), opening);
    }
    // The bubble on top takes a tap beside it again: the guide pays.
    void expectGuideTakesTapsAgain() {
        tapAt(320, 30);
        EXPECT_LT(guide().gold(), NewGuide::POOL);
        EXPECT_GT(GlobalGold::gold(), gold);
        EXPECT_TRUE(bubble->isPopup());
    }
    void onlineQuestionAnswered(bool yes, const std::string& lock);

    std::shared_ptr<DiaView> bubble;
    std::string opening;
    int32_t gold = 0;
};

TEST_F(GuideBubbleDialogsTest, TheExitQuestionOverTheBubbleIsCancelledOrConfirmed) {
    backKey();
    auto ui = AlertView::panel().shown();
    ASSERT_TRUE(ui);
    EXPECT_EQ(ui->txt->text(), Global::TEXT_EXIT);
    tap(ui->btnNo);
    EXPECT_FALSE(AlertView::panel().shown()) << "取消 closes the question";
    EXPECT_FALSE(app().exitRequested());
    expectGuideUntouched();

    // A tap on the mask takes the question away; the bubble stays.
    backKey();
    ASSERT_TRUE(AlertView::panel().shown());
    tapAt(320, 900);
    EXPECT_FALSE(AlertView::panel().shown());
    EXPECT_TRUE(AlertView::queue.empty());
    expectGuideUntouched();

    expectGuideTakesTapsAgain();
    gold = GlobalGold::gold();
    const int32_t pool = guide().gold();
    backKey();
    ui = AlertView::panel().shown();
    ASSERT_TRUE(ui);
    tap(ui->btnYes);
    EXPECT_TRUE(app().exitRequested()) << "确定 ends the game";
    EXPECT_EQ(app().exitCode(), 0);
    EXPECT_EQ(guide().gold(), pool);
    EXPECT_EQ(GlobalGold::gold(), gold);
}

// Four days asleep with no server: the online question covers the bubble.
// Either answer is taken (yes: the wait for the server, "请稍后N秒"; no:
// "请重新启动游戏"), and over that lock the back key's question still ends
// the game.
void GuideBubbleDialogsTest::onlineQuestionAnswered(bool yes, const std::string& lock) {
    game->clock->advance(4LL * 24 * 3600000);
    app().simulateSuspend(1000);
    game->frame();
    ASSERT_EQ(AlertYesNoView::queue.size(), 1u);
    auto ui = AlertYesNoView::panel().shown();
    ASSERT_TRUE(ui);
    EXPECT_EQ(ui->txt->text(), Global::TEXT_GO_ONLINE);
    // What the resume itself paid is not the guide's.
    gold = GlobalGold::gold();
    tap(yes ? ui->btnYes : ui->btnNo);
    EXPECT_TRUE(AlertYesNoView::queue.empty()) << "the question is answered";
    EXPECT_FALSE(AlertYesNoView::panel().shown());
    game->frames(20);
    EXPECT_TRUE(SUIHelp::locked());
    EXPECT_EQ(SUIHelp::lockText().rfind(lock, 0), 0u) << SUIHelp::lockText();
    expectGuideUntouched();

    backKey();
    auto exit = AlertView::panel().shown();
    ASSERT_TRUE(exit);
    EXPECT_EQ(exit->txt->text(), Global::TEXT_EXIT);
    tap(exit->btnYes);
    EXPECT_TRUE(app().exitRequested());
    expectGuideUntouched();
}

TEST_F(GuideBubbleDialogsTest, TheOnlineQuestionOverTheBubbleIsAnsweredNo) {
    onlineQuestionAnswered(false, Global::TEXT_RESTART);
}

TEST_F(GuideBubbleDialogsTest, TheOnlineQuestionOverTheBubbleIsAnsweredYes) { onlineQuestionAnswered(true, "请稍后"); }

TEST_F(GuideBubbleDialogsTest, AnAlertOverTheBubbleRunsItsButtons) {
    int confirmed = 0;
    GameUi::showAlert("确定要购买吗?", [&confirmed] { ++confirmed; });
    game->frame();
    auto ui = AlertView::panel().shown();
    ASSERT_TRUE(ui);
    tap(ui->btnYes);
    EXPECT_EQ(confirmed, 1);
    EXPECT_FALSE(AlertView::panel().shown());
    expectGuideUntouched();

    // A yes-or-no alert hears its 取消, and a tap on the mask answers false,
    // as a mask tap does everywhere.
    std::vector<bool> answers;
    for (const bool onMask : {false, true}) {
        GameUi::showAlertYesNo("是否继续?", [&answers](bool yes) { answers.push_back(yes); });
        game->frame();
        ui = AlertYesNoView::panel().shown();
        ASSERT_TRUE(ui);
        if (onMask)
            tapAt(320, 900);
        else
            tap(ui->btnNo);
        EXPECT_FALSE(AlertYesNoView::panel().shown());
    }
    EXPECT_EQ(answers, (std::vector<bool>{false, false}));
    expectGuideUntouched();
    expectGuideTakesTapsAgain();
}

}  // namespace
