// The new-player guide over the whole game on a real slot file: the opening
// dialogue pays for taps beside it (the pool never below 0) and for being
// read to the end; the five steps complete in order by opening their
// screens, each with its reward and dialogue; a restart brings nothing back.
#include <gtest/gtest.h>

#include <memory>

#include "GameRun.h"
#include "TempDir.h"
#include "mod/conf/CDialog.h"
#include "mod/core/Global.h"
#include "mod/core/GlobalGold.h"
#include "mod/items/Equip.h"
#include "mod/log/Pop.h"
#include "mod/player/Bag.h"
#include "mod/player/NewGuide.h"
#include "mod/shop/ShellBank.h"
#include "rt/core/Random.h"
#include "rt/display/Sprite.h"
#include "ui/view/frame/DiaView.h"
#include "ui/view/frame/ViewControl.h"

using namespace tw;

namespace {

class NewGuideTest : public ::testing::Test {
protected:
    peers::TempDir dir;
    std::unique_ptr<shell2::GameRun> game = std::make_unique<shell2::GameRun>(dir.path());

    void SetUp() override {
        game->newGame();
        ASSERT_TRUE(Global::_inited);
        ASSERT_TRUE(NewGuide::inst.ref());
    }
    static NewGuide& guide() { return *NewGuide::inst.ref(); }
    std::shared_ptr<DiaView> bubble() const { return shell2::GameRun::findOnStage<DiaView>(game->stage); }
    // A tap high on the stage, away from the bubble.
    void tapBeside() {
        game->stage->mouseMove(320, 30);
        game->stage->mouseDown(320, 30);
        game->stage->mouseUp(320, 30);
    }
    static std::string firstLine(int id) { return CDialog::data(id)->lines.front(); }
    // The screens of the steps that this build does not have yet stand in as
    // empty sprites, so switching to them completes.
    static void standInScreens() {
        for (int id : {NewGuide::kGuideViewMap, NewGuide::kGuideViewBag, NewGuide::kGuideViewTask,
                       NewGuide::kGuideViewFace})
            ViewControl::registerView(id, [] { return std::make_shared<rt::Sprite>(); });
    }
    static size_t bagPieces() { return Bag::data.ref().size(); }
};

TEST_F(NewGuideTest, TapsBesideTheOpeningDialoguePayFromThePool) {
    auto d = bubble();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->msg->text(), firstLine(NewGuide::DIALOGUE_OPEN));
    EXPECT_EQ(guide().gold(), 100000);
    int32_t gold = GlobalGold::gold();
    rt::scriptRandom({0.5, 0.25});
    tapBeside();
    // q = int(0.5 x 100000 / 5 + 200) = 10200 leaves the pool; 10200 + 250 is paid.
    EXPECT_EQ(GlobalGold::gold(), gold + 10450);
    EXPECT_EQ(guide().gold(), 89800);
    EXPECT_EQ(bubble(), d) << "the tap reached the guide, not the screen below";
    // Tap on: each takes at least 200; the pool stops at 0.
    int taps = 0;
    while (guide().gold() > 10 && taps < 200) {
        gold = GlobalGold::gold();
        const int32_t pool = guide().gold();
        tapBeside();
        EXPECT_GE(GlobalGold::gold() - gold, 200);
        EXPECT_LT(guide().gold(), pool);
        EXPECT_GE(guide().gold(), 0);
        ++taps;
    }
    EXPECT_LE(guide().gold(), 10);
    EXPECT_GE(guide().gold(), 0);
    // A pool of 10 or less pays nothing more; the greedy get told.
    gold = GlobalGold::gold();
    tapBeside();
    EXPECT_EQ(GlobalGold::gold(), gold);
    EXPECT_TRUE(shell2::GameRun::onStage(game->stage.get(), NewGuide::TEXT_GREEDY));
    // Read to the end with what is left of the pool: the equipment, and at
    // most a quarter more than the rest (never coins taken).
    const size_t pieces = bagPieces();
    const int32_t rest = guide().gold();
    game->readDialogues();
    EXPECT_FALSE(bubble());
    EXPECT_GE(GlobalGold::gold() - gold, rest);
    EXPECT_LE(GlobalGold::gold() - gold, rest * 5 / 4);
    ASSERT_EQ(bagPieces(), pieces + 1);
    auto piece = Bag::data.ref().back();
    EXPECT_EQ(piece->skill(), 5002);
    EXPECT_EQ(piece->skill_lvl(), 3);
}

TEST_F(NewGuideTest, ReadingTheOpeningDialoguePaysOnceAndAQuarterMore) {
    const int32_t gold = GlobalGold::gold();
    const size_t pieces = bagPieces();
    auto d = bubble();
    ASSERT_TRUE(d);
    game->readDialogues();
    EXPECT_FALSE(bubble());
    // int(100000 x (5r + 20) / 20): between the pool and a quarter more.
    EXPECT_GE(GlobalGold::gold() - gold, 100000);
    EXPECT_LT(GlobalGold::gold() - gold, 125000);
    EXPECT_EQ(bagPieces(), pieces + 1);
    EXPECT_EQ(guide().gold(), 100000) << "the pool itself stays";
}

TEST_F(NewGuideTest, FiveStepsInOrderEachWithItsReward) {
    game->readDialogues();
    standInScreens();
    auto gold = [] { return GlobalGold::gold(); };
    // The map before the battle screen completes nothing.
    int32_t g = gold();
    ViewControl::switchView(NewGuide::kGuideViewMap);
    EXPECT_EQ(guide().step(), 0);
    EXPECT_EQ(gold(), g);
    EXPECT_FALSE(bubble());

    struct Step {
        int view;
        int dialogue;
    };
    const Step steps[] = {{23, 110}, {22, 111}, {14, 112}, {31, 113}, {34, 114}};
    for (size_t i = 0; i < 5; ++i) {
        g = gold();
        const size_t pieces = bagPieces();
        const int32_t shells = ShellBank::getInst()->shell_gold();
        ViewControl::switchView(steps[i].view);
        EXPECT_EQ(ViewControl::cur_view(), steps[i].view);
        EXPECT_EQ(guide().step(), static_cast<int32_t>(i + 1));
        auto d = bubble();
        ASSERT_TRUE(d) << i;
        EXPECT_EQ(d->msg->text(), firstLine(steps[i].dialogue));
        switch (i) {
            case 2:
                EXPECT_EQ(bagPieces(), pieces + 1);
                EXPECT_EQ(gold(), g);
                break;
            case 4:
                EXPECT_EQ(ShellBank::getInst()->shell_gold(), shells + 1);
                EXPECT_EQ(gold(), g);
                break;
            default: EXPECT_EQ(gold(), g + 10000) << i;
        }
        game->readDialogues();
        // Back home, then the same screen again: nothing more.
        ViewControl::switchView(1);
        g = gold();
        ViewControl::switchView(steps[i].view);
        EXPECT_EQ(gold(), g);
        EXPECT_EQ(guide().step(), static_cast<int32_t>(i + 1));
        EXPECT_FALSE(bubble());
        ViewControl::switchView(1);
    }
    // The guide is not saved: a restart on the same slot has none.
    game->relaunch(60000);
    game->enterSlot(1);
    ASSERT_TRUE(Global::_inited);
    EXPECT_FALSE(NewGuide::inst.ref());
}

}  // namespace
