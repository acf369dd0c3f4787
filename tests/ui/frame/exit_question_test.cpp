// The back key's "退出游戏" over a lock of the stage: the online rule's
// "请重新启动游戏" (its question answered no) and "请稍后N秒" (answered yes;
// no server answers), a request's wait. The question stands above the lock:
// its title is drawn over the lock's panel and its buttons take the taps the
// lock keeps from the screens. 取消 leaves the lock holding as it did, 确定
// ends the game as the back key does elsewhere (what was played is written).
// The question used to open under the panel, which covered its title, on a
// stage that took no tap: the window had to be killed.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "ScreenTest.h"

#include "App.h"
#include "kit/core/components/Box.h"
#include "kit/core/components/Dialog.h"
#include "kit/core/handlers/Handler.h"
#include "kit/core/managers/DialogManager.h"
#include "mod/core/GameNet.h"
#include "mod/core/Global.h"
#include "mod/log/Pop.h"
#include "rt/platform/NativeApplication.h"
#include "ui/SUIHelp.h"
#include "ui/view/frame/AlertYesNoView.h"

using namespace tw;

namespace {

class ExitQuestionTest : public test::ScreenTest {
protected:
    rt::NativeApplication& app() { return *rt::NativeApplication::nativeApplication(); }
    void backKey() {
        app().dispatchEvent(
            rt::KeyboardEvent::make(rt::KeyboardEvent::KEY_DOWN, Global::KEY_BACK, 0, false, false, false));
        game->frame();
    }
    // The lock's panel among the stage's children (-1: none shows).
    int panelIndex() const {
        for (int i = 0; i < game->stage->numChildren(); ++i) {
            auto p = std::dynamic_pointer_cast<Pop>(game->stage->getChildAt(i));
            if (p && p->visible() && p->t && p->t->text() == SUIHelp::lockText()) return i;
        }
        return -1;
    }
    int dialogIndex() const { return game->stage->getChildIndex(App::dialog); }
    // The online rule broken (four days without the server): its question
    // (asked at a resume, or by the load of a save already past the rule),
    // answered `yes` or no, then the lock it leaves.
    void lockedByTheOnlineRule(bool yes) {
        AlertView::queue.clear();
        if (AlertYesNoView::queue.empty()) {
            game->clock->advance(4LL * 24 * 3600000);
            app().simulateSuspend(1000);
        }
        ASSERT_EQ(AlertYesNoView::queue.size(), 1u);
        AlertYesNoView::answer(yes);
        game->frames(20);
        ASSERT_TRUE(SUIHelp::locked());
        ASSERT_FALSE(game->stage->mouseChildren());
    }
};

TEST_F(ExitQuestionTest, StandsAboveTheOnlineRulesLockAnd取消KeepsTheLockAnd确定EndsTheGame) {
    struct Lock {
        const char* what;
        bool yes;
    };
    int32_t gold = 500;
    for (const Lock& lock : {Lock{"请重新启动游戏", false}, Lock{"请稍后", true}}) {
        SCOPED_TRACE(lock.what);
        lockedByTheOnlineRule(lock.yes);
        EXPECT_EQ(SUIHelp::lockText().rfind(lock.what, 0), 0u) << SUIHelp::lockText();
        Global::gold(++gold);
        for (const bool confirm : {false, true}) {
            SCOPED_TRACE(confirm ? "确定" : "取消");
            backKey();
            auto ui = AlertView::panel().shown();
            ASSERT_TRUE(ui);
            EXPECT_EQ(ui->txt->text(), Global::TEXT_EXIT);
            EXPECT_GT(dialogIndex(), panelIndex()) << "the question above the lock's panel";
            EXPECT_TRUE(game->stage->mouseChildren()) << "the question takes taps";
            if (lock.yes) {
                // The count goes on (every 5 s) under the question.
                const std::string before = SUIHelp::lockText();
                game->frames(5000 / 33 + 1);
                EXPECT_NE(SUIHelp::lockText(), before);
                EXPECT_GT(dialogIndex(), panelIndex());
                EXPECT_TRUE(game->stage->mouseChildren());
            }
            if (!confirm) {
                tap(ui->btnNo);
                EXPECT_FALSE(AlertView::panel().shown());
                EXPECT_TRUE(SUIHelp::locked()) << "the lock holds";
                EXPECT_EQ(SUIHelp::lockText().rfind(lock.what, 0), 0u) << SUIHelp::lockText();
                EXPECT_GT(panelIndex(), dialogIndex()) << "its panel on top again";
                EXPECT_FALSE(game->stage->mouseChildren());
                EXPECT_FALSE(app().exitRequested());
                continue;
            }
            tap(ui->btnYes);
            EXPECT_TRUE(app().exitRequested());
            EXPECT_EQ(app().exitCode(), 0);
        }
        // What was played was written before the game went.
        reenterSlot();
        ASSERT_TRUE(Global::_inited);
        EXPECT_EQ(Global::gold(), gold);
    }
}

// A tap on the dim mask takes the question away (as it does everywhere):
// the lock holds again. The back key over the question closes it the same
// way. A lock that ends while the question shows leaves the stage free.
TEST_F(ExitQuestionTest, TheLockHoldsAgainHoweverTheQuestionGoes) {
    lockedByTheOnlineRule(false);
    backKey();
    ASSERT_TRUE(AlertView::panel().shown());
    game->stage->mouseDown(320, 900);
    game->stage->mouseUp(320, 900);
    game->frame();
    EXPECT_FALSE(AlertView::panel().shown());
    EXPECT_TRUE(SUIHelp::locked());
    EXPECT_FALSE(game->stage->mouseChildren());
    EXPECT_GT(panelIndex(), dialogIndex());

    backKey();
    ASSERT_TRUE(AlertView::panel().shown());
    backKey();
    EXPECT_FALSE(AlertView::panel().shown());
    EXPECT_TRUE(SUIHelp::locked());
    EXPECT_FALSE(game->stage->mouseChildren());

    backKey();
    ASSERT_TRUE(AlertView::panel().shown());
    SUIHelp::unlockStage();
    EXPECT_TRUE(game->stage->mouseChildren());
    tap(AlertView::panel().shown()->btnNo);
    EXPECT_FALSE(SUIHelp::locked());
    EXPECT_TRUE(game->stage->mouseChildren()) << "no lock any more";
    EXPECT_FALSE(app().exitRequested());
}

// A tap on the dim mask answers the question alone, as its 取消 does: the
// dialogs open under it (a modal one the mask dims, a non-modal one) stay
// open, the lock holds. It used to close every dialog, which the lock was
// there to keep from the player's touches.
TEST_F(ExitQuestionTest, ATapOnTheMaskAnswersTheQuestionAloneAsItsCancel) {
    lockedByTheOnlineRule(false);
    auto modal = Component::create<Dialog>();
    auto plain = Component::create<Dialog>();
    App::dialog->popup(modal);
    App::dialog->show(plain);
    int closed = 0;
    for (const auto& d : {modal, plain})
        d->setCloseHandler(std::make_shared<Handler>(rt::Handler::fn([&closed] { ++closed; })));
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        backKey();
        auto ui = AlertView::panel().shown();
        ASSERT_TRUE(ui);
        ASSERT_EQ(ui->txt->text(), Global::TEXT_EXIT);
        // The mask below the question, away from every dialog.
        game->stage->mouseDown(320, 900);
        game->stage->mouseUp(320, 900);
        game->frame();
        EXPECT_FALSE(AlertView::panel().shown());
        EXPECT_TRUE(AlertView::queue.empty());
        EXPECT_TRUE(modal->isPopup()) << "the dialog under the question stays";
        EXPECT_EQ(modal->parent(), App::dialog->mask().get());
        EXPECT_TRUE(plain->isPopup());
        EXPECT_EQ(closed, 0);
        EXPECT_TRUE(SUIHelp::locked());
        EXPECT_FALSE(game->stage->mouseChildren());
        EXPECT_GT(panelIndex(), dialogIndex());
        EXPECT_FALSE(app().exitRequested());
    }
    // With no lock holding, a tap on the mask under the question is the
    // dialog layer's, as everywhere: it closes every dialog.
    SUIHelp::unlockStage();
    ASSERT_TRUE(game->stage->mouseChildren());
    backKey();
    ASSERT_TRUE(AlertView::panel().shown());
    game->stage->mouseDown(320, 900);
    game->stage->mouseUp(320, 900);
    game->frame();
    EXPECT_FALSE(AlertView::panel().shown());
    EXPECT_FALSE(modal->isPopup());
    EXPECT_FALSE(plain->isPopup());
    EXPECT_FALSE(app().exitRequested());
}

// The gallery: the question over "请重新启动游戏", its title clear of the
// lock's panel.
TEST_F(ExitQuestionTest, GalleryPictureOfTheQuestionOverALock) {
    lockedByTheOnlineRule(false);
    backKey();
    ASSERT_TRUE(AlertView::panel().shown());
    shot("AlertView-exit-over-lock.png");
}

}  // namespace
