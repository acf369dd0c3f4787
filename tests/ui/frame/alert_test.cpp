// The alert queues show their first message in the alert dialog; its
// buttons answer it, and the next message follows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "kit/KitFixture.h"

#include "game/ui/AlertUI.h"
#include "kit/core/managers/DialogManager.h"
#include "ui/view/frame/AlertView.h"
#include "ui/view/frame/BigMsgView.h"
#include "kit/core/components/Box.h"
#include "kit/core/components/Label.h"
#include "kit/core/components/ScrollBar.h"
#include "ui/view/frame/AlertYesNoView.h"
#include "mod/log/Pop.h"
#include "motion/Tween.h"
#include "motion/TweenOverwrite.h"

using namespace tw;

namespace {

// Drives the alert dialogs as a player would and checks which message is shown, which callback
// runs and what stays queued. AlertView and AlertYesNoView each hold a static queue and one panel
// that is refilled for the next message; BigMsgView shows a single long text with a scroll bar.
// The fixture puts the shared dialog layer on the stage and resets all three views afterwards. The
// last test adds toasts and follows their position frame by frame beside an open alert.
class AlertTest : public KitFixture {
protected:
    void SetUp() override {
        KitFixture::SetUp();
        stage().addChild(App::dialog);
    }
    void TearDown() override {
        AlertView::resetAll();
        AlertYesNoView::resetAll();
        BigMsgView::resetAll();
        KitFixture::TearDown();
    }
    // Sends the mouse to the centre of the component in stage coordinates instead of calling its
    // handler, so the component must really be placed on the stage. The closing frame lets the
    // answer take effect before the caller looks.
    void press(const std::shared_ptr<Component>& b) {
        rt::Point at = b->localToGlobal({b->width() / 2, b->height() / 2});
        stage().mouseMove(at.x, at.y);
        stage().mouseDown(at.x, at.y);
        stage().mouseUp(at.x, at.y);
        frame();
    }
};

TEST_F(AlertTest, YesNoAlertsShowInTurnAndAnswerByTheirButtons) {
    std::vector<std::string> got;
    AlertYesNoView::show("第一", [&got](bool yes) { got.push_back(yes ? "1:yes" : "1:no"); });
    AlertYesNoView::show("第二", [&got](bool yes) { got.push_back(yes ? "2:yes" : "2:no"); });
    frame();
    // The same panel object serves the second message, so ui stays valid and its text changes
    // after the first answer.
    auto ui = AlertYesNoView::panel().shown();
    ASSERT_TRUE(ui);
    EXPECT_EQ(ui->txt->text(), "第一");
    EXPECT_TRUE(ui->btnNo->visible());
    press(ui->btnNo);
    EXPECT_EQ(got, std::vector<std::string>{"1:no"});
    ASSERT_TRUE(AlertYesNoView::panel().shown());
    EXPECT_EQ(ui->txt->text(), "第二");
    press(ui->btnYes);
    EXPECT_EQ(got, (std::vector<std::string>{"1:no", "2:yes"}));
    EXPECT_FALSE(AlertYesNoView::panel().shown());
    EXPECT_TRUE(AlertYesNoView::queue.empty());
}

TEST_F(AlertTest, ConfirmationAlertClosesWhenConfirmedByCode) {
    int confirmed = 0;
    AlertView::show("提示", [&confirmed] { ++confirmed; });
    frame();
    auto ui = AlertView::panel().shown();
    ASSERT_TRUE(ui);
    EXPECT_TRUE(ui->btnNo->visible()) << "确定 and 取消";
    // Answering by code takes the same path as the button: the callback runs once, and the result
    // tells whether there was an alert to answer.
    EXPECT_TRUE(AlertView::confirm());
    EXPECT_EQ(confirmed, 1);
    EXPECT_FALSE(AlertView::panel().shown());
    EXPECT_FALSE(AlertView::cancel()) << "nothing queued";
}

TEST_F(AlertTest, ConfirmationQueueRunsOnlyTheConfirmedCallback) {
    std::vector<std::string> got;
    AlertView::show("一", [&got] { got.push_back("1"); });
    AlertView::show("二", [&got] { got.push_back("2"); });
    AlertView::show("三", nullptr);
    frame();
    auto ui = AlertView::panel().shown();
    ASSERT_TRUE(ui);
    struct Step {
        const char* shown;
        bool yes;
        // The whole list expected so far, not what this step adds: it stays {"2"} through the
        // third step because a null callback adds nothing.
        std::vector<std::string> got;
        bool open;
    };
    const Step steps[] = {
        {"一", false, {}, true},       // 取消: the next one, no callback
        {"二", true, {"2"}, true},     // 确定 runs its own callback
        {"三", true, {"2"}, false},    // a null callback: nothing, the dialog closes
    };
    for (const Step& s : steps) {
        ASSERT_TRUE(AlertView::panel().shown()) << s.shown;
        EXPECT_EQ(ui->txt->text(), s.shown);
        press(s.yes ? ui->btnYes : ui->btnNo);
        EXPECT_EQ(got, s.got) << s.shown;
        EXPECT_EQ(static_cast<bool>(AlertView::panel().shown()), s.open) << s.shown;
    }
    // With the queue empty this opens at once, without a frame, so cancel() already finds an open
    // alert.
    AlertView::show("四", [&got] { got.push_back("4"); });
    EXPECT_TRUE(AlertView::cancel()) << "the back key closes an open alert";
    EXPECT_EQ(got, (std::vector<std::string>{"2"}));
    EXPECT_FALSE(AlertView::cancel());
}

TEST_F(AlertTest, TapOnTheMask) {
    std::vector<std::string> got;
    AlertView::show("一", [&got] { got.push_back("1"); });
    AlertView::show("二", [&got] { got.push_back("2"); });
    frame();
    // The open message is dropped without an answer, while "二" stays queued behind the closed
    // dialog. That is why cancel() returns false below although the queue is not empty.
    App::dialog->closeAll();  // what a tap on the mask does
    EXPECT_FALSE(AlertView::panel().shown());
    EXPECT_TRUE(got.empty()) << "no callback";
    EXPECT_FALSE(AlertView::cancel()) << "nothing open";
    // A new alert reopens the dialog and goes ahead of the one left waiting, so the answers come
    // as 3, then 2. "一" never returns.
    AlertView::show("三", [&got] { got.push_back("3"); });
    auto ui = AlertView::panel().shown();
    ASSERT_TRUE(ui);
    EXPECT_EQ(ui->txt->text(), "三") << "the new alert first";
    press(ui->btnYes);
    EXPECT_EQ(ui->txt->text(), "二") << "then the one that waited";
    press(ui->btnYes);
    EXPECT_EQ(got, (std::vector<std::string>{"3", "2"}));
    EXPECT_FALSE(AlertView::panel().shown());

    AlertYesNoView::show("是否", [&got](bool yes) { got.push_back(yes ? "yes" : "no"); });
    frame();
    ASSERT_TRUE(AlertYesNoView::panel().shown());
    // Unlike AlertView, whose callbacks stay silent here, a yes/no alert answers false when closed
    // from outside, so its caller always hears back.
    App::dialog->closeAll();
    EXPECT_EQ(got.back(), "no") << "the yes/no alert answers false";
    AlertYesNoView::show("再问", [&got](bool yes) { got.push_back(yes ? "yes" : "no"); });
    press(AlertYesNoView::panel().shown()->btnYes);
    // A second "no" in this list would mean that the closed alert had stayed queued and been
    // answered again.
    EXPECT_EQ(got, (std::vector<std::string>{"3", "2", "no", "yes"})) << "one answer each";
}

// Unlike show(), push() waits for a frame and keeps one pending message: the callback of "甲" is
// lost with it.
TEST_F(AlertTest, YesNoPushShowsNextFrameAndReplaces) {
    std::vector<std::string> got;
    AlertYesNoView::push("甲", [&got](bool) { got.push_back("甲"); });
    AlertYesNoView::push("乙", [&got](bool) { got.push_back("乙"); });
    EXPECT_FALSE(AlertYesNoView::panel().shown()) << "not before the next frame";
    frame();
    frame();
    auto ui = AlertYesNoView::panel().shown();
    ASSERT_TRUE(ui);
    EXPECT_EQ(ui->txt->text(), "乙");
    // The message on show stays in the queue until it is answered, hence 1 and not 0.
    EXPECT_EQ(AlertYesNoView::queue.size(), 1u) << "the first push was replaced";
    press(ui->btnYes);
    EXPECT_EQ(got, std::vector<std::string>{"乙"});
}

TEST_F(AlertTest, LongTextScrollsUntilItsEndShows) {
    std::string text;
    // Forty lines make the text taller than 600, so the bar has a real range to test.
    for (int i = 0; i < 40; ++i) text += "第" + std::to_string(i) + "行<br>";
    BigMsgView::showMsg(text);
    frame();
    auto v = BigMsgView::inst();
    ASSERT_TRUE(v);
    EXPECT_TRUE(v->isPopup());
    double h = v->_msg->height();
    ASSERT_GT(h, 600);
    EXPECT_EQ(v->_bar->min(), 0);
    // At its maximum the bar puts the window's top kShownH above the end of the text, so the last
    // lines come into view. The clip height is a separate constant, kWindowH.
    EXPECT_EQ(v->_bar->max(), h - BigMsgView::kShownH);
    v->_bar->setValue(100);
    ASSERT_TRUE(v->_msg_box->scrollRect());
    EXPECT_EQ(v->_msg_box->scrollRect()->y, 100) << "the window follows the bar";
    EXPECT_EQ(v->_msg_box->scrollRect()->height, BigMsgView::kWindowH);
    App::dialog->closeAll();
    EXPECT_FALSE(v->isPopup());
    BigMsgView::showMsg("短");
    EXPECT_EQ(BigMsgView::inst(), v) << "one instance";
    EXPECT_EQ(v->_msg->text(), "短");
}

}  // namespace

namespace {

// Stage rectangle from two opposite corners, which is enough while nothing is rotated. min and abs
// keep the size positive under a mirrored scale: corners at x 200 and 120 give x 120, width 80.
rt::Rectangle alertTestBox(rt::DisplayObject& o) {
    rt::Point a = o.localToGlobal({0, 0});
    rt::Point b = o.localToGlobal({o.width(), o.height()});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

// Strict comparisons, so boxes that merely touch do not meet: one ending at y 40 and one starting
// at 40 are apart.
bool alertTestMeet(const rt::Rectangle& a, const rt::Rectangle& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// A toast raised with an alert ("活力不足" and the offer of an advertisement
// come together), in either order, never lies over the alert's buttons
// through its whole life; without an alert it rests where it always did.
TEST_F(AlertTest, ToastsNeverCoverAnOpenAlertsButtons) {
    // The tween engine on this test's clock, in the game's mode.
    Tween::resetEngine();
    TweenOverwrite::init(2);
    // Leaves the list empty, so that back() below is the toast raised by this test.
    Pop::resetAll();
    for (bool toastFirst : {true, false}) {
        SCOPED_TRACE(toastFirst ? "the toast first" : "the alert first");
        // No frame runs between the two calls in this order; in the other the alert has a frame to
        // open first.
        if (toastFirst) Pop::pop("活力不足");
        AlertView::show("没活力了, 要不要看个广告?", [] {});
        if (!toastFirst) {
            frame();
            Pop::pop("活力不足");
        }
        ASSERT_FALSE(Pop::_insts_list.empty());
        // Holding the pointer keeps the toast readable after it has left the stage, which is how
        // the loop sees its end.
        auto toast = Pop::_insts_list.back();
        int seen = 0;
        for (int f = 0; f < 90 && toast->stage(); ++f) {
            frame();
            auto ui = AlertView::panel().shown();
            ASSERT_TRUE(ui);
            // frame() may have just removed the toast, so the stage is checked again. A nearly
            // transparent toast hides nothing and is not counted.
            if (!toast->stage() || toast->alpha() <= 0.05) continue;
            ++seen;
            rt::Rectangle t = alertTestBox(*toast);
            // Keeps the toast from passing by leaving the top of the stage. Part of it may stick
            // out: y -30 with height 40 still ends at 10.
            EXPECT_GE(t.y + t.height, 0) << "on the stage";
            for (const auto& b : {ui->btnYes, ui->btnNo})
                if (b->visible()) {
                    EXPECT_FALSE(alertTestMeet(t, alertTestBox(*b))) << "frame " << f << " toast " << t.y;
                }
        }
        // Without this count the loop could pass having compared nothing, for instance if the
        // toast vanished at once.
        EXPECT_GT(seen, 30) << "the toast was seen";
        // Empties the queue as well as closing the dialog, so the second order starts with no
        // alert.
        EXPECT_TRUE(AlertView::cancel());
        EXPECT_FALSE(AlertView::panel().shown());
        Pop::resetAll();
        frame();
    }
    Pop::pop("活力不足");
    auto toast = Pop::_insts_list.back();
    // Gives the toast time to reach its resting place before its position is read.
    for (int f = 0; f < 20; ++f) frame();
    EXPECT_EQ(toast->localToGlobal({0, 0}).y, 390) << "no alert: the toast rests where it did";
    // The fixture's TearDown resets neither the toasts nor the tween engine, so this test clears
    // both itself.
    Pop::resetAll();
    Tween::resetEngine();
}

}  // namespace
