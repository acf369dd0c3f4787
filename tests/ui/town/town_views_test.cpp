// The manor's screens over the whole game in-process, on a real slot file
// and the hand-stepped clock: the manor screen's labels (the task minutes
// rounded up, the school's state), its buttons and its two leave
// questions; the task screen's rows (nine after a raise), its disabled automatic buttons,
// the cover of a running task and the question at exactly two hours; the
// shop's prices against what is held and a purchase; the pet school with
// its training pop-up. Each screen is kept as a gallery picture.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ScreenTest.h"
#include "kit_ui/Golden.h"

#include "Config.h"
#include "db/CDbExt.h"
#include "db/GameDb.h"
#include "db/XGameDbTown.h"
#include "kit/core/components/Box.h"
#include "kit/core/components/Button.h"
#include "kit/core/components/Label.h"
#include "kit/core/components/List.h"
#include "kit/core/managers/AssetManager.h"
#include "mod/conf/CItem.h"
#include "mod/conf/CSkill.h"
#include "mod/conf/CTown.h"
#include "mod/core/Global.h"
#include "mod/ddata/ServerData.h"
#include "mod/items/Material.h"
#include "mod/player/PetsBag.h"
#include "mod/role/Pet.h"
#include "mod/role/Player.h"
#include "mod/town/Town.h"
#include "mod/town/VTown.h"
#include "rt/display/BitmapData.h"
#include "ui/view/frame/AlertView.h"
#include "ui/view/pets/PetTrainTipView.h"
#include "ui/view/frame/PopViewControll.h"
#include "ui/view/town/TownShopItemView.h"
#include "ui/view/town/TownShopPetView.h"
#include "ui/view/town/TownTaskView.h"
#include "ui/view/town/TownView.h"
#include "ui/view/frame/ViewControl.h"
#include "utl/StageClickUtl.h"
#include "utl/TimeHelp.h"
#include "game/ui/AlertUI.h"

using namespace tw;

namespace {

// The server's clock, answered at once.
struct ViewsServerData : ServerData {
    // Seconds, like TimeHelp::now() / 1000. It does not move with later(), so a test that steps
    // the game clock has to raise it separately.
    int32_t remote = 0;
    // Runs the callback inside the call, so a test need not wait for an answer. A null callback is
    // skipped and the text argument is ignored.
    void checkLoginTime(std::function<void()> cb, const std::string&) override {
        if (cb) cb();
    }
    int32_t getRemoteTime() const override { return remote; }
};

// Every test starts as a member of manor 101, with the manor screen open and the manor object in
// town.
class TownViewsTest : public test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // A failed ASSERT in the base SetUp() only leaves that function, so it has to be checked
        // here before going on.
        if (HasFatalFailure()) return;
        ASSERT_TRUE(App::asset->hasClass("png.comp.sgrid2"));
        server = std::make_shared<ViewsServerData>();
        Global::server_data = server;
        Global::player->age(200);
        GameDb::town->updateTown(101, 4, 8);  // level 4, task 2 at automatic level 1
        auto t = CTown::getTownData(101);
        // The tickets have to be held before checkTown(), whose question is confirmed below to
        // join.
        Material::addMaterial(t->ticket, Town::TICKET_COUNT, false);
        Town::getInst().checkTown(101);
        AlertView::confirm();
        game->frame();
        // Taken after the join. A test that leaves and joins again must fetch it anew, as the shop
        // test does.
        town = Town::getInst().town();
        ASSERT_TRUE(town);
    }
    std::shared_ptr<TownView> townView() { return current<TownView>(); }
    // A page of the manor, shown with it.
    template <class V>
    std::shared_ptr<V> open(int id) {
        return ScreenTest::open<V>(id, rt::Value(town));
    }
    template <class T>
    static std::shared_ptr<T> child(const std::shared_ptr<Box>& cell, const char* name) {
        // Gives null for a null cell, for an unknown name and for a child of another type.
        return cell ? std::dynamic_pointer_cast<T>(cell->getChildByName(name)) : nullptr;
    }
    // Finds a row by the tag on its "btn" child, not by its position. Task rows are tagged with
    // the task id, so the first is 1, while shop rows count from 0. Only cells the list currently
    // holds are searched, so a far row needs scrollTo() first.
    static std::shared_ptr<Box> cellOf(List& list, int index) {
        for (const auto& c : list.cells())
            if (auto b = std::dynamic_pointer_cast<Button>(c->getChildByName("btn")); b && b->tag().toInt32() == index)
                return c;
        return nullptr;
    }
    // start_time is in milliseconds, so one second adds 1000. Passing a target time minus
    // TimeHelp::now() / 1000 lands the clock on that target, however much time has already passed.
    static void later(double sec) { Global::start_time += sec * 1000; }

    std::shared_ptr<ViewsServerData> server;
    std::shared_ptr<VTown> town;
};

TEST_F(TownViewsTest, TheTaskMinutesRoundUp) {
    // 61 seconds is one second into a second minute and counts as 2, while 60 is exactly 1. Zero
    // and negative rests read as idle.
    EXPECT_EQ(TownView::taskText(61), "声望任务中 (2分钟)");
    EXPECT_EQ(TownView::taskText(60), "声望任务中 (1分钟)");
    EXPECT_EQ(TownView::taskText(0), TownView::TEXT_TASK_IDLE);
    EXPECT_EQ(TownView::taskText(-5), TownView::TEXT_TASK_IDLE);
}

TEST_F(TownViewsTest, TheJoinOpensTheManorScreenWithItsLabelsAndTotem) {
    auto v = townView();
    ASSERT_TRUE(v);
    EXPECT_EQ(v->lbn->text(), "凯瑟琳庄园 Lv.4");
    EXPECT_EQ(v->lb1->text(), "声望: 0");
    EXPECT_EQ(v->lb2->text(), TownView::TEXT_TASK_IDLE);
    EXPECT_EQ(v->lb3->text(), TownView::TEXT_PET_IDLE);
    EXPECT_TRUE(v->btn5->visible());
    EXPECT_EQ(v->btn5->label(), "图腾");
    // A task with 61 s left, then 60 s.
    Town::getInst().startTask(1);
    // tasktime holds the start and the task runs at most six hours, so 21600 - 61 = 21539 seconds
    // after the start leaves 61. The label follows the clock only on flush().
    later(town->tasktime.v() + 6 * 3600 - 61 - TimeHelp::now() / 1000);
    v->flush();
    EXPECT_EQ(v->lb2->text(), "声望任务中 (2分钟)");
    later(1);
    v->flush();
    EXPECT_EQ(v->lb2->text(), "声望任务中 (1分钟)");
    // The upgrade question names the reputation missing.
    v->btn1->dispatchEvent("click");
    game->frame();
    // The manor holds 0 reputation here, so the amount missing is the whole of lvl_exp().
    EXPECT_NE(alertText().find(std::to_string(town->lvl_exp())), std::string::npos) << alertText();
}

TEST_F(TownViewsTest, LeavingAsksTwiceAndCancelOnTheFirstAsksNoMore) {
    auto v = townView();
    ASSERT_TRUE(v);
    v->btnQ->dispatchEvent("click");
    game->frame();
    EXPECT_EQ(alertText(), TownView::ASK_LEAVE);
    AlertView::cancel();
    game->frame();
    // No second question may follow a cancel, and the stored manor id must still be 101.
    EXPECT_EQ(alertText(), "");
    EXPECT_EQ(VTown::readExt(CDbExt::TOWN_ID), 101);
    v->btnQ->dispatchEvent("click");
    game->frame();
    AlertView::confirm();
    game->frame();
    EXPECT_EQ(alertText(), TownView::ASK_LEAVE2);
    AlertView::confirm();
    game->frame();
    // Leaving takes effect with the second confirm: the stored id falls to 0 and the manor screen
    // is no longer current.
    EXPECT_EQ(VTown::readExt(CDbExt::TOWN_ID), 0);
    EXPECT_NE(ViewControl::cur_view(), ViewControl::VIEW_TOWN);
}

TEST_F(TownViewsTest, TheTaskScreenShowsNineRowsAfterARaiseAndAsksBeforeGivingUpAtExactlyTwoHours) {
    auto v = open<TownTaskView>(ViewControl::VIEW_TOWN_TASK);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->list->length(), 8);
    EXPECT_FALSE(v->gp->visible());
    // The 24 a day come from task 2 alone, the one task the fixture gave an automatic level.
    EXPECT_EQ(v->l0->text(), "自动执行任务统计:  + 24 声望/天");
    auto c1 = cellOf(*v->list, 1);
    ASSERT_TRUE(c1);
    EXPECT_EQ(child<Label>(c1, "lb")->text(), "1.收集食材");
    // 120 to 360 minutes for 2 to 6 reputation is one per hour, the rate behind the settlement
    // further down.
    EXPECT_EQ(child<Label>(c1, "lb2")->text(), "时间: 120~360分钟");
    EXPECT_EQ(child<Label>(c1, "lb3")->text(), "奖励: 2~6声望");
    EXPECT_FALSE(child<Button>(c1, "btnup")->disabled());
    auto c2 = cellOf(*v->list, 2);
    EXPECT_EQ(child<Label>(c2, "lb")->text(), "2.虚张声势 +1");
    auto c3 = cellOf(*v->list, 3);
    EXPECT_FALSE(child<Button>(c3, "btnup")->disabled());
    auto c4 = cellOf(*v->list, 4);
    ASSERT_TRUE(c4);
    EXPECT_TRUE(child<Button>(c4, "btnup")->disabled());
    // An automatic raise confirmed: the table's nine names at once, task 9
    // included (its automatic button disabled), until the next show.
    child<Button>(c1, "btnup")->dispatchEvent("select");
    game->frame();
    EXPECT_NE(alertText().find("需要提交1只137级的"), std::string::npos) << alertText();
    AlertView::confirm();
    game->frame();
    EXPECT_EQ(v->list->length(), 9);
    // The ninth row sits at index 8 and has to be scrolled to before cellOf() can find its cell.
    v->list->scrollTo(8);
    game->frame();
    auto c9 = cellOf(*v->list, 9);
    ASSERT_TRUE(c9);
    EXPECT_EQ(child<Label>(c9, "lb")->text(), "9.猎杀水雷龙");
    EXPECT_TRUE(child<Button>(c9, "btnup")->disabled());
    // Shows the same view object again, as the ASSERT below checks, so v stays valid while its
    // list returns to eight rows.
    ViewControl::switchView(ViewControl::VIEW_TOWN_TASK, rt::Value(town), false, true);
    game->frame();
    ASSERT_EQ(ViewControl::current(), v);
    EXPECT_EQ(v->list->length(), 8);
    v->list->scrollTo(0);
    game->frame();
    // Looked up anew, because after the scrolling and the new show the old pointer may stand for
    // another row.
    c1 = cellOf(*v->list, 1);
    ASSERT_TRUE(c1);
    // Start task 1: the cover shows.
    child<Button>(c1, "btn")->dispatchEvent("select");
    game->frame();
    EXPECT_EQ(alertText(), "开始执行任务: 1.收集食材");
    AlertView::confirm();
    game->frame();
    EXPECT_TRUE(v->gp->visible());
    EXPECT_EQ(v->btn2->label(), "放弃任务");
    EXPECT_EQ(v->l1->text(), "当前任务: 1.收集食材");
    // Exactly two hours: the give-up question, not the pay.
    later(town->tasktime.v() + 7200 - TimeHelp::now() / 1000);
    v->flush();
    v->btn2->dispatchEvent("select");
    game->frame();
    EXPECT_EQ(alertText(), TownTaskView::ASK_GIVE_UP);
    AlertView::cancel();
    game->frame();
    EXPECT_EQ(town->taskid.v(), 1);
    // 3.5 hours: three hours' worth, green, early settling.
    later(5400);
    v->flush();
    EXPECT_EQ(v->btn2->label(), "提前结算");
    EXPECT_EQ(v->l3->text(), "任务奖励: 3声望(最大6)");
    // Early settling asks nothing: the task ends and the 3 reputation are paid without a confirm.
    v->btn2->dispatchEvent("select");
    game->frame();
    EXPECT_EQ(town->taskid.v(), 0);
    EXPECT_EQ(town->reput(), 3);
    EXPECT_FALSE(v->gp->visible());
}

// The task screen's flush ends where no task runs: the daily yield is
// written but the rows are not drawn again, so a raised automatic level
// shows in its row only once the rows are rendered again (the end of a
// flush while a task runs, or the next show).
TEST_F(TownViewsTest, AFlushWithNoTaskRunningLeavesTheRowsAsDrawn) {
    auto v = open<TownTaskView>(ViewControl::VIEW_TOWN_TASK);
    ASSERT_TRUE(v);
    // Searches for the row on each call, since a redraw may put it in another cell, and returns a
    // readable text if it is gone.
    const auto row2 = [&v] {
        auto c2 = cellOf(*v->list, 2);
        return c2 ? child<Label>(c2, "lb")->text() : std::string("(no row 2)");
    };
    EXPECT_EQ(row2(), "2.虚张声势 +1");
    // A copy of the text, to compare with after the flush has rewritten the label.
    const std::string yield = v->l0->text();
    // Raises the level in the model directly, past the screen's button and question, so that
    // nothing but the flush below can redraw.
    town->upgradeAutoLevel(2);
    ASSERT_EQ(town->getAutoTaskLvl(2), 2);
    v->flush();
    game->frame();
    EXPECT_NE(v->l0->text(), yield) << "the daily yield follows";
    EXPECT_FALSE(v->gp->visible());
    EXPECT_EQ(row2(), "2.虚张声势 +1");
    // With a task running, the same flush goes on to the end and renders the rows, so the level
    // raised earlier appears now.
    Town::getInst().startTask(1);
    v->flush();
    game->frame();
    EXPECT_TRUE(v->gp->visible());
    EXPECT_EQ(row2(), "2.虚张声势 +2");
}

TEST_F(TownViewsTest, TheShopShowsPricesAgainstWhatIsHeldAndBuysAtOnce) {
    VTown::saveExt(CDbExt::TOWN_EXP, 500);
    CTown::clearData(town);
    Town::getInst().exitTown();
    // The manor's row and the tickets are put back after leaving, because joining again needs
    // both.
    GameDb::town->updateTown(101, 4, 8);
    Material::addMaterial(CTown::getTownData(101)->ticket, Town::TICKET_COUNT, false);
    Town::getInst().checkTown(101);
    AlertView::confirm();
    game->frame();
    town = Town::getInst().town();
    // The reputation is written to storage behind the manor object's back. clearData() drops the
    // cached data and getCurrentTown() loads it again, so town has to be fetched once more to read
    // 500.
    VTown::saveExt(CDbExt::TOWN_EXP, 500);
    CTown::clearData(town);
    Town::getInst().getCurrentTown();
    town = Town::getInst().town();
    ASSERT_EQ(town->reput(), 500);
    auto v = open<TownShopItemView>(ViewControl::VIEW_TOWN_ITEM);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->list->length(), static_cast<int>(town->item_shop.size()));
    // The first good: level 1, 10 reputation and 10 of an item, three a day.
    auto c0 = cellOf(*v->list, 0);
    ASSERT_TRUE(c0);
    auto g = town->item_shop[0];
    EXPECT_EQ(child<Label>(c0, "lb2")->text(), "声望 ( 500/" + std::to_string(g->price1()) + " )");
    EXPECT_EQ(child<Label>(c0, "lb1")->text(), "3/3");
    // Grants exactly the price, so one purchase brings the held count to 0.
    Material::addMaterial(g->priceType2(), g->price2(), false);
    // The items were added outside the view, so the list is told to draw the new count before the
    // purchase.
    v->list->refresh();
    child<Button>(c0, "btn")->dispatchEvent("select");
    game->frame();
    c0 = cellOf(*v->list, 0);
    EXPECT_EQ(child<Label>(c0, "lb1")->text(), "2/3");
    // 500 - 10 = 490 reputation are left, and the next one costs 12: the reputation price rises
    // with a purchase while the item price stays at 10.
    EXPECT_EQ(child<Label>(c0, "lb2")->text(), "声望 ( 490/12 )");
    EXPECT_EQ(child<Label>(c0, "lb3")->text(), CItem::getName(g->priceType2()) + " ( 0/10 )");
}

TEST_F(TownViewsTest, TheGiveUpButtonAsksOnceHoweverOftenTheScreenWasOpened) {
    Town::getInst().startTask(1);
    std::shared_ptr<TownTaskView> v;
    // If each opening added one more listener, the four openings in this test would make a single
    // press ask four times, and another question would be up after the confirm.
    for (int i = 0; i < 3; ++i) {
        v = open<TownTaskView>(ViewControl::VIEW_TOWN_TASK);
        ASSERT_TRUE(v);
        ViewControl::pop();
        game->frame();
    }
    v = open<TownTaskView>(ViewControl::VIEW_TOWN_TASK);
    ASSERT_TRUE(v);
    v->btn2->dispatchEvent("select");
    game->frame();
    EXPECT_EQ(alertText(), TownTaskView::ASK_GIVE_UP);
    AlertView::confirm();
    game->frame();
    EXPECT_EQ(alertText(), "") << "one question, not one per opening";
    EXPECT_EQ(town->taskid.v(), 0);
}

// ---- the gallery ------------------------------------------------------------------

TEST_F(TownViewsTest, GalleryPicturesOfTheManorScreens) {
    Town::getInst().startTask(2);
    // 3 hours and 10 minutes into task 2, so the pictures show a task partly done.
    later(3 * 3600 + 600);
    // The manor screen is shown again so that its labels are drawn with the running task.
    ViewControl::switchView(ViewControl::VIEW_TOWN, rt::Value(town), true, false);
    game->frame();
    auto v = townView();
    ASSERT_TRUE(v);
    shotAlone(*v, 0, 0, "TownView.png");
    auto t = open<TownTaskView>(ViewControl::VIEW_TOWN_TASK);
    ASSERT_TRUE(t);
    shotAlone(*t, 0, 0, "TownTaskView.png");
    // With the task stopped and the screen flushed, the cover goes and the rows beneath can be
    // pictured.
    Town::getInst().stopTask();
    t->flush();
    shotAlone(*t, 0, 0, "TownTaskView-list.png");
    auto s = open<TownShopItemView>(ViewControl::VIEW_TOWN_ITEM);
    ASSERT_TRUE(s);
    shotAlone(*s, 0, 0, "TownShopItemView.png");
    auto p = open<TownShopPetView>(ViewControl::VIEW_TOWN_PET);
    ASSERT_TRUE(p);
    shotAlone(*p, 0, 0, "TownShopPetView.png");
}

TEST_F(TownViewsTest, TheSchoolShowsItsTrainingPopUpAndItsConfirmCollects) {
    auto vp = town->pet_shop.front();
    auto pet = std::make_shared<Pet>(3, 2);
    pet->init();
    PetsBag::addPet(pet, true, true);
    // Set after init(), which could otherwise replace them. The pet gets just the two skills at
    // just the levels the school asks for.
    pet->skills = {{vp->reqSkill1(), vp->reqSkill1Lv()}, {vp->reqSkill2(), vp->reqSkill2Lv()}};
    Material::addMaterial(vp->priceType(), vp->price(), false);
    // Starts the server's time level with the game clock, since the training is measured with both
    // in play.
    server->remote = static_cast<int32_t>(TimeHelp::now() / 1000);
    auto p = open<TownShopPetView>(ViewControl::VIEW_TOWN_PET);
    ASSERT_TRUE(p);
    // The callback holds p by value, which keeps the screen alive for as long as the callback
    // exists.
    Town::getInst().trainPet(pet, vp, [p](const std::shared_ptr<VTownShopPet>&) { p->flushUI(); });
    game->frame();
    auto tip = std::dynamic_pointer_cast<PetTrainTipView>(PopViewControll::cached(PopIds::PET_TRAIN_TIP));
    ASSERT_TRUE(tip);
    // The cached pop-up has a parent only while it is shown.
    ASSERT_TRUE(tip->parent());
    EXPECT_EQ(tip->l1->text(), "领悟: " + CSkill::getName(vp->skill()));
    EXPECT_EQ(tip->l2->text(), "剩余： 30分钟");
    shotPopUp(*tip, "PetTrainTipView.png");
    // A second pet for the school is refused before any list.
    auto c0 = cellOf(*p->list, 0);
    child<Button>(c0, "btn")->dispatchEvent("select");
    game->frame();
    EXPECT_TRUE(toastedPart(TownShopPetView::TEXT_BUSY));
    // After the end: confirm collects.
    later(1800 + 16);
    server->remote += 1800;
    tip->btn->dispatchEvent("select");
    game->frame();
    EXPECT_EQ(static_cast<int32_t>(pet->out), 0);
    // A nullish state means that the school has no pupil left, so the confirm really ended the
    // training.
    EXPECT_TRUE(Town::getInst().getTrainPetState().isNullish());
}

}  // namespace
