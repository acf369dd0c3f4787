// The alert queues show their first message in the alert dialog; its
// buttons answer it, and the next message follows.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kit/KitFixture.h"

#include "game/ui/AlertUI.h"
#include "kit/core/managers/DialogManager.h"
#include "ui/view/AlertView.h"
#include "ui/view/AlertYesNoView.h"

using namespace tw;

namespace {

// Puts the dialog layer on the fixture's stage so that alerts can be answered by mouse events at
// stage coordinates. A test queues alerts, runs a frame to have the first one shown, presses a
// button and reads the callback's record. The queues are static, so they are reset after each
// test; an unanswered alert would otherwise turn up in the next one.
class AlertTest : public KitFixture {
protected:
    void SetUp() override {
        KitFixture::SetUp();
        stage().addChild(App::dialog);
    }
    void TearDown() override {
        AlertView::resetAll();
        AlertYesNoView::resetAll();
        KitFixture::TearDown();
    }
    // Takes the button's centre in its own coordinates, (50, 20) for one of 100 by 40, and turns
    // it into a stage point.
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
    auto ui = AlertYesNoView::panel().shown();
    ASSERT_TRUE(ui);
    EXPECT_EQ(ui->txt->text(), "第一");
    EXPECT_TRUE(ui->btnNo->visible());
    press(ui->btnNo);
    EXPECT_EQ(got, std::vector<std::string>{"1:no"});
    ASSERT_TRUE(AlertYesNoView::panel().shown());
    // The dialog fetched for the first alert now carries the second text, so the old pointer stays
    // valid.
    EXPECT_EQ(ui->txt->text(), "第二");
    press(ui->btnYes);
    EXPECT_EQ(got, (std::vector<std::string>{"1:no", "2:yes"}));
    EXPECT_FALSE(AlertYesNoView::panel().shown());
    EXPECT_TRUE(AlertYesNoView::queue.empty());
}

TEST_F(AlertTest, OneButtonAlertClosesWhenConfirmedByCode) {
    int confirmed = 0;
    AlertView::show("提示", [&confirmed] { ++confirmed; });
    frame();
    auto ui = AlertView::panel().shown();
    ASSERT_TRUE(ui);
    EXPECT_FALSE(ui->btnNo->visible());
    // The callback runs inside confirm(), with no frame needed.
    EXPECT_TRUE(AlertView::confirm());
    EXPECT_EQ(confirmed, 1);
    EXPECT_FALSE(AlertView::panel().shown());
    EXPECT_FALSE(AlertView::cancel()) << "nothing queued";
}

}  // namespace
