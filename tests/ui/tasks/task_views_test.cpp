// The daily task screen (31) and the guide NPC's task pop-up (41) over the
// whole game in-process, on a real slot file and the hand-stepped clock:
// the refresh button's count-down and its two questions, the count-down
// moving once a second only while shown, hand-ins and refreshes shown at
// once, the parameter's row, the close button's way home, touches that
// reach only the row buttons, a slot without a task; the pop-up's claim
// buttons, claims that rebuild the rows, its hint at every opening and a
// tap outside. Both screens with data are kept as gallery pictures.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "GameRun.h"
#include "TempDir.h"
#include "kit_ui/Golden.h"

#include "Config.h"
#include "kit/core/components/Box.h"
#include "kit/core/components/Button.h"
#include "kit/core/components/Label.h"
#include "kit/core/components/List.h"
#include "kit/core/managers/AssetManager.h"
#include "mod/conf/CItem.h"
#include "mod/conf/CTask.h"
#include "mod/core/GameUi.h"
#include "mod/core/Global.h"
#include "mod/items/Material.h"
#include "mod/mapnpc/MapNpcNMan.h"
#include "mod/role/Player.h"
#include "mod/task/TaskLogic.h"
#include "mod/task/TaskNMan.h"
#include "rt/core/Random.h"
#include "rt/display/BitmapData.h"
#include "ui/view/frame/AlertView.h"
#include "ui/view/frame/BasicView.h"
#include "ui/view/frame/BottomDarkBarView.h"
#include "ui/view/frame/DiaView.h"
#include "rt/display/TextField.h"
#include "ui/view/tasks/DailyTaskView.h"
#include "ui/view/tasks/NManView.h"
#include "ui/view/frame/PopViewControll.h"
#include "ui/view/frame/ViewControl.h"
#include "utl/StageClickUtl.h"
#include "utl/TimeHelp.h"
#include "game/ui/AlertUI.h"

using namespace tw;

namespace {

class TaskViewsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The generated asset files, for the pictures.
        Config::resPath = TW_RES_DIR "/";
        game->newGame("阿宝");
        ASSERT_TRUE(App::asset->hasClass("png.comp.sgrid2"));
        ASSERT_TRUE(TaskLogic::inst());
        // The notice for players abroad, then the guide's opening dialogue.
        for (int i = 0; i < 5 && AlertView::panel().shown(); ++i) AlertView::confirm();
        game->readDialogues();
        rt::seedRandom(31);
        // Three known tasks: a kill task done, a strengthening task, a hand-in.
        logic().flushTask(0, 0, CTask::TASK_DAILY, 2);
        logic().flushTask(1, 0, CTask::TASK_DAILY, 123);
        logic().flushTask(2, 0, CTask::TASK_DAILY, 181);
        task(0)->cur_val.v(20);
    }
    void TearDown() override {
        game.reset();
        Config::resPath.clear();
    }

    static TaskLogic& logic() { return *TaskLogic::inst(); }
    static std::shared_ptr<VTask> task(int i) { return logic().tasks()[static_cast<size_t>(i)]; }

    std::shared_ptr<DailyTaskView> open(const rt::Value& param = rt::Value(nullptr)) {
        ViewControl::switchView(ViewControl::VIEW_TASK, param);
        game->frame();
        return std::dynamic_pointer_cast<DailyTaskView>(ViewControl::current());
    }
    // The visible cell that shows row `index` (null when none does).
    static std::shared_ptr<Box> rowCell(List& list, int index) {
        for (const auto& c : list.cells()) {
            auto b = std::dynamic_pointer_cast<Button>(c->getChildByName("btn2"));
            if (c->visible() && b && b->visible() && b->tag().toInt32() == index) return c;
        }
        return nullptr;
    }
    template <class T>
    static std::shared_ptr<T> child(const std::shared_ptr<Box>& cell, const char* name) {
        return cell ? std::dynamic_pointer_cast<T>(cell->getChildByName(name)) : nullptr;
    }
    static std::string alertText() {
        auto a = AlertView::panel().shown();
        return a ? a->txt->text() : std::string();
    }
    bool toasted(const std::string& part) const {
        for (const auto& t : shell2::GameRun::toasts())
            if (t.find(part) != std::string::npos) return true;
        return false;
    }

    peers::TempDir dir;
    std::unique_ptr<shell2::GameRun> game = std::make_unique<shell2::GameRun>(dir.path());
};

TEST_F(TaskViewsTest, TheHomeButtonOpensTheScreenWithEveryTaskAndItsProgress) {
    auto home = std::dynamic_pointer_cast<BasicView>(ViewControl::view(ViewControl::VIEW_BASIC));
    ASSERT_TRUE(home);
    home->mtask->dispatchEvent("select");
    game->frame();
    ASSERT_EQ(ViewControl::cur_view(), ViewControl::VIEW_TASK);
    EXPECT_FALSE(toasted("该功能暂未开放"));
    auto v = std::dynamic_pointer_cast<DailyTaskView>(ViewControl::current());
    ASSERT_TRUE(v);
    ASSERT_EQ(v->list->length(), 3);
    for (int i = 0; i < 3; ++i) {
        auto cell = rowCell(*v->list, i);
        ASSERT_TRUE(cell) << i;
        EXPECT_EQ(child<Label>(cell, "lb")->text(),
                  task(i)->task_name + "( " + std::to_string(task(i)->cur_val.v()) + " / " +
                      std::to_string(task(i)->demand_main.v()) + " )");
        EXPECT_EQ(child<Label>(cell, "lb2")->text(), task(i)->prise_str().value_or("?"));
        EXPECT_EQ(child<Button>(cell, "btn1")->label(), "刷新") << "the design's 放弃 never shows";
        EXPECT_EQ(child<Button>(cell, "btn2")->label(), "提交");
    }
    EXPECT_EQ(child<Label>(rowCell(*v->list, 0), "lb")->text().substr(task(0)->task_name.size()), "( 20 / 20 )");
    // The bottom bar's caption for this screen, the longest there is, fits
    // the bar whole; the energy screen's ("帮助") keeps the layout's size.
    auto bar = ViewControl::bottomBar();
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->lb->text(), "连续使用快速战斗次数刷新任务可能获得额外任务奖励");
    EXPECT_LE(bar->lb->textField()->textWidth(), bar->lb->width() - 4);
    EXPECT_LT(bar->lb->size().toNumber(), 26);
    ViewControl::switchView(ViewControl::VIEW_ADS);
    game->frame();
    EXPECT_EQ(bar->lb->text(), "帮助");
    EXPECT_EQ(bar->lb->size().toNumber(), 26);
}

// The refresh button shows the slot's cool-down as h:mm:ss (hours past 24
// unwrapped) or "刷新", and asks the paid or the free question accordingly;
// cancelling changes nothing.
TEST_F(TaskViewsTest, RefreshButtonShowsTheCoolDownAndAsksTheMatchingQuestion) {
    auto v = open();
    ASSERT_TRUE(v);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Row {
        double fromNow;  // cdtime - now (NaN: none); half a second of slack for the frame
        const char* label;
        const char* question;
    };
    for (const Row& r : {Row{nan, "刷新", DailyTaskView::ASK_REFRESH},
                         Row{-1000, "刷新", DailyTaskView::ASK_REFRESH},
                         Row{(3 * 3600 + 5 * 60 + 9) * 1000.0 + 500, "03:05:09", DailyTaskView::ASK_REFRESH_PAID},
                         Row{100 * 3600 * 1000.0 + 500, "100:00:00", DailyTaskView::ASK_REFRESH_PAID},
                         Row{59 * 1000.0 + 500, "00:00:59", DailyTaskView::ASK_REFRESH_PAID}}) {
        SCOPED_TRACE(r.label);
        auto before = task(1);
        before->cdtime = std::isnan(r.fromNow) ? nan : TimeHelp::now() + r.fromNow;
        v->flushTime();
        game->frame();
        auto cell = rowCell(*v->list, 1);
        ASSERT_TRUE(cell);
        auto btn1 = child<Button>(cell, "btn1");
        EXPECT_EQ(btn1->label(), r.label);
        btn1->dispatchEvent("select");
        EXPECT_EQ(alertText(), r.question);
        EXPECT_TRUE(AlertView::cancel());
        game->frame();
        EXPECT_EQ(task(1), before) << "cancelled: the task stays";
    }
    EXPECT_EQ(DailyTaskView::refreshLabel(0), "刷新");
    EXPECT_EQ(DailyTaskView::refreshLabel(999), "00:00:00");
}

TEST_F(TaskViewsTest, CountDownMovesEverySecondWhileShownAndStopsOnHide) {
    task(2)->cdtime = TimeHelp::now() + 10500;
    auto v = open();
    ASSERT_TRUE(v);
    auto label = [&] { return child<Button>(rowCell(*v->list, 2), "btn1")->label(); };
    EXPECT_EQ(label(), "00:00:10");
    game->frames(Config::GAME_FPS);
    EXPECT_EQ(label(), "00:00:09");
    game->frames(Config::GAME_FPS);
    EXPECT_EQ(label(), "00:00:08");
    auto btn = child<Button>(rowCell(*v->list, 2), "btn1");
    // Home: the screen is hidden and its count-down stands still.
    ViewControl::switchView(ViewControl::VIEW_BASIC);
    game->frames(3 * Config::GAME_FPS);
    EXPECT_EQ(btn->label(), "00:00:08");
    EXPECT_FALSE(v->nodeRunning());
    // Back again: the time left is read anew, and runs out to "刷新".
    open();
    EXPECT_EQ(label(), "00:00:05");
    game->frames(7 * Config::GAME_FPS);
    EXPECT_EQ(label(), "刷新");
}

// The once-a-second render of the rows changes nothing drawn while no
// count-down runs and no progress moves.
TEST_F(TaskViewsTest, TheScreenDrawsNothingNewWhileNothingChanges) {
    auto v = open();
    ASSERT_TRUE(v);
    game->frames(2 * Config::GAME_FPS);
    const uint64_t version = v->drawingVersion();
    game->frames(3 * Config::GAME_FPS);
    EXPECT_EQ(v->drawingVersion(), version);
    // A count-down changes it every second.
    task(0)->cdtime = TimeHelp::now() + 5500;
    game->frames(Config::GAME_FPS);
    EXPECT_NE(v->drawingVersion(), version);
}

// A confirmed hand-in and a confirmed refresh show at once (the next frame,
// not the next tick of the count-down).
TEST_F(TaskViewsTest, ConfirmedHandInsAndRefreshesShowAtOnce) {
    auto v = open();
    ASSERT_TRUE(v);
    const std::string doneText = child<Label>(rowCell(*v->list, 0), "lb")->text();
    auto done = task(0);
    child<Button>(rowCell(*v->list, 0), "btn2")->dispatchEvent("select");
    EXPECT_EQ(alertText(), DailyTaskView::ASK_SUBMIT);
    // Cancelled: nothing is handed in.
    EXPECT_TRUE(AlertView::cancel());
    EXPECT_EQ(task(0), done);
    EXPECT_FALSE(toasted(TaskLogic::TEXT_GOT));
    child<Button>(rowCell(*v->list, 0), "btn2")->dispatchEvent("select");
    EXPECT_TRUE(AlertView::confirm());
    EXPECT_TRUE(toasted(TaskLogic::TEXT_GOT));
    ASSERT_NE(task(0), done) << "the slot holds a new task";
    game->frame();
    EXPECT_NE(child<Label>(rowCell(*v->list, 0), "lb")->text(), doneText);
    EXPECT_EQ(child<Label>(rowCell(*v->list, 0), "lb2")->text(), task(0)->prise_str().value_or("?"));

    // An unfinished task is refused by the manager and stays.
    auto open1 = task(1);
    child<Button>(rowCell(*v->list, 1), "btn2")->dispatchEvent("select");
    EXPECT_TRUE(AlertView::confirm());
    EXPECT_EQ(task(1), open1);
    EXPECT_TRUE(toasted(TaskLogic::TEXT_NOT_MET));

    // A free refresh (a fight within ten minutes): a new task and the slot's
    // 30-minute cool-down on its button at once.
    TimeHelp::saveStampByAdv();
    child<Button>(rowCell(*v->list, 1), "btn1")->dispatchEvent("select");
    EXPECT_EQ(alertText(), DailyTaskView::ASK_REFRESH);
    EXPECT_TRUE(AlertView::confirm());
    EXPECT_NE(task(1), open1);
    game->frame();
    const std::string cd = child<Button>(rowCell(*v->list, 1), "btn1")->label();
    EXPECT_TRUE(cd == "00:30:00" || cd == "00:29:59") << cd;
}

// The parameter is the row to scroll to: null the first, 5 and 6 (the face
// detail and the shell bank) bring that row into view.
TEST_F(TaskViewsTest, TheParameterScrollsItsRowIntoView) {
    for (auto [family, key] : {std::pair{CTask::TASK_NPC_DY, 5001}, std::pair{CTask::TASK_NPC_DY, 5003},
                               std::pair{CTask::TASK_NPC_DY, 5004}, std::pair{CTask::TASK_PLAYER_FACE, 1001},
                               std::pair{CTask::TASK_PLAYER_FACE, 1002}})
        ASSERT_TRUE(logic().appendTask(family, key));
    struct Row {
        rt::Value param;
        int row;
    };
    for (const Row& r : {Row{rt::Value(nullptr), 0}, Row{rt::Value(5), 5}, Row{rt::Value(6), 6},
                         Row{rt::Value(nullptr), 0}, Row{rt::Value(99), 7}}) {
        SCOPED_TRACE(r.row);
        auto v = open(r.param);
        ASSERT_TRUE(v);
        ASSERT_EQ(v->list->length(), 8);
        auto cell = rowCell(*v->list, r.row);
        ASSERT_TRUE(cell);
        EXPECT_GE(cell->y() + v->list->content()->y(), 0);
        if (r.param.isNull()) {
            EXPECT_EQ(v->list->startIndex(), 0);
        }
        ViewControl::switchView(ViewControl::VIEW_BASIC);
    }
    // The shell bank's way: GameUi with 6.
    GameUi::showView(ViewIds::VIEW_TASK, rt::Value(6));
    game->frame();
    auto v = std::dynamic_pointer_cast<DailyTaskView>(ViewControl::current());
    ASSERT_TRUE(v);
    EXPECT_TRUE(rowCell(*v->list, 6));
    EXPECT_FALSE(rowCell(*v->list, 0));
}

TEST_F(TaskViewsTest, CloseGoesHomeWhoeverOpenedTheScreen) {
    ViewControl::switchView(ViewControl::VIEW_FIGHT);
    game->frame();
    GameUi::showView(ViewIds::VIEW_TASK, rt::Value(6));
    game->frame();
    auto v = std::dynamic_pointer_cast<DailyTaskView>(ViewControl::current());
    ASSERT_TRUE(v);
    v->btnClose->dispatchEvent("select");
    EXPECT_EQ(ViewControl::cur_view(), ViewControl::VIEW_BASIC);
}

// Neither the list nor a cell takes a touch: a tap on a row's background
// asks nothing; the row's buttons take theirs.
TEST_F(TaskViewsTest, TouchesReachOnlyTheRowButtons) {
    auto v = open();
    ASSERT_TRUE(v);
    auto cell = rowCell(*v->list, 0);
    ASSERT_TRUE(cell);
    auto listOrCell = [&](const rt::DisplayObject* o) {
        if (o == v->list.get()) return true;
        for (const auto& c : v->list->cells())
            if (o == c.get()) return true;
        return false;
    };
    for (rt::Point local : {rt::Point{10, 10}, rt::Point{50, 30}, rt::Point{300, 60}, rt::Point{300, 140},
                            rt::Point{287, 210}}) {
        rt::Point at = cell->localToGlobal(local);
        auto hit = game->stage->hitTarget(at.x, at.y);
        EXPECT_FALSE(listOrCell(hit.get())) << local.x << "," << local.y;
        game->stage->mouseMove(at.x, at.y);
        game->stage->mouseDown(at.x, at.y);
        game->stage->mouseUp(at.x, at.y);
        EXPECT_FALSE(AlertView::panel().shown());
    }
    for (const char* name : {"btn1", "btn2"}) {
        auto btn = child<Button>(cell, name);
        rt::Point at = btn->localToGlobal({btn->width() / 2, btn->height() / 2});
        game->stage->mouseMove(at.x, at.y);
        game->stage->mouseDown(at.x, at.y);
        game->stage->mouseUp(at.x, at.y);
        game->frame();
        EXPECT_TRUE(AlertView::panel().shown()) << name;
        AlertView::cancel();
        game->frame();
    }
}

// A slot the manager holds empty (its new task could not be made) is an
// empty row, never a crash; the next opening fills it. A row past the
// list's end renders nothing.
TEST_F(TaskViewsTest, AnEmptySlotIsAnEmptyRowUntilTheNextOpening) {
    auto v = open();
    ASSERT_TRUE(v);
    logic().flushTask(1, 0, 0, 0);
    ASSERT_EQ(task(1), nullptr);
    v->flushTime();
    game->frame();
    ASSERT_EQ(v->list->length(), 3);
    auto cell = v->list->cells()[1];
    for (const char* name : {"lb", "lb2", "btn1", "btn2"}) EXPECT_FALSE(child<Component>(cell, name)->visible()) << name;
    ViewControl::switchView(ViewControl::VIEW_BASIC);
    open();
    ASSERT_TRUE(task(1));
    EXPECT_TRUE(rowCell(*v->list, 1));

    auto first = v->list->cells()[0];
    const std::string text = child<Label>(first, "lb")->text();
    v->listRender(rt::Value(first), 99);
    EXPECT_EQ(child<Label>(first, "lb")->text(), text);
}

// ---- the guide NPC's pop-up ------------------------------------------------------

class NManViewTest : public TaskViewsTest {
protected:
    std::shared_ptr<NManView> call(const std::shared_ptr<TaskNMan>& tree) {
        PopViewControll::call(PopViewControll::NMAN_TASK, rt::Value(tree));
        game->frame();
        return std::dynamic_pointer_cast<NManView>(PopViewControll::cached(PopViewControll::NMAN_TASK));
    }
    static std::shared_ptr<Box> rowOf(NManView& v, int index) {
        v.list->scrollTo(index);
        v.list->renderItems();
        for (const auto& c : v.list->cells()) {
            auto task = c->dataSource().native<VTask>();
            if (c->visible() && task && task == v.list->getItem(index).native<VTask>()) return c;
        }
        return nullptr;
    }
    static int hints() {
        int n = 0;
        for (const auto& t : shell2::GameRun::toasts()) n += t == NManView::TEXT_HINT;
        return n;
    }
};

TEST_F(NManViewTest, ClaimButtonsShowForMetDemandsAndAClaimRebuildsTheRows) {
    auto tree = std::make_shared<TaskNMan>();
    auto v = call(tree);
    ASSERT_TRUE(v);
    ASSERT_TRUE(v->stage());
    EXPECT_EQ(v->y(), 180);
    ASSERT_EQ(v->list->length(), 8);
    EXPECT_EQ(hints(), 1);
    // Nothing met on a new save: no claim button anywhere.
    for (int i = 0; i < 8; ++i) {
        auto cell = rowOf(*v, i);
        ASSERT_TRUE(cell) << i;
        EXPECT_EQ(child<Label>(cell, "lb0")->text(), tree->getShowTasks()[static_cast<size_t>(i)]->task_name);
        EXPECT_FALSE(child<Button>(cell, "btn")->visible()) << i;
    }
    // The last chain holds 1000 of 杉木2: met after a re-render.
    Material::addMaterial(CItem::ITEM_WOOD2, 1000, false);
    auto cell = rowOf(*v, 7);
    ASSERT_TRUE(cell);
    auto btn = child<Button>(cell, "btn");
    ASSERT_TRUE(btn->visible());
    EXPECT_EQ(btn->tag().toInt32(), 107);
    EXPECT_EQ(child<Label>(cell, "lb2")->text(), "20w石币");
    auto claimed = v->list->getItem(7).native<VTask>();
    btn->dispatchEvent("select");
    EXPECT_TRUE(toasted(TaskNMan::TEXT_GOT));
    // The chain's next task stands in the rows at once, not yet met.
    ASSERT_EQ(v->list->length(), 8);
    EXPECT_NE(v->list->getItem(7).native<VTask>(), claimed);
    EXPECT_EQ(v->list->getItem(7).native<VTask>()->config_subtype, 11701);
    cell = rowOf(*v, 7);
    ASSERT_TRUE(cell);
    EXPECT_FALSE(child<Button>(cell, "btn")->visible());
}

// The NPC speaks first; the pop-up with its tree opens when the dialogue
// has been read.
TEST_F(NManViewTest, TheGuideNpcOpensItsTreeAfterItsDialogue) {
    auto npc = std::make_shared<MapNpcNMan>();
    npc->start(rt::Value(nullptr));
    game->frame();
    EXPECT_FALSE(PopViewControll::cached(PopViewControll::NMAN_TASK));
    ASSERT_TRUE(shell2::GameRun::findOnStage<DiaView>(game->stage));
    game->readDialogues();
    game->frame();
    auto v = std::dynamic_pointer_cast<NManView>(PopViewControll::cached(PopViewControll::NMAN_TASK));
    ASSERT_TRUE(v);
    EXPECT_TRUE(v->stage());
    EXPECT_EQ(v->logic(), npc->logic());
    EXPECT_EQ(v->list->length(), static_cast<int>(npc->logic()->getShowTasks().size()));
    EXPECT_EQ(hints(), 1);
}

TEST_F(NManViewTest, EveryOpeningGivesTheHintEvenWithNothingToClaim) {
    auto v = call(std::make_shared<TaskNMan>());
    ASSERT_TRUE(v);
    EXPECT_EQ(hints(), 1);
    // A tap outside the panel closes it.
    game->stage->mouseMove(320, 100);
    game->stage->mouseDown(320, 100);
    game->stage->mouseUp(320, 100);
    game->frame();
    EXPECT_FALSE(v->stage());
    auto again = call(std::make_shared<TaskNMan>());
    EXPECT_EQ(again, v) << "cached";
    EXPECT_TRUE(v->stage());
    EXPECT_EQ(hints(), 2);
    // A tap inside keeps it.
    game->stage->mouseMove(320, 500);
    game->stage->mouseDown(320, 500);
    game->stage->mouseUp(320, 500);
    game->frame();
    EXPECT_TRUE(v->stage());
    StageClickUtl::removeAll();
    // Opened without a tree (as the registry's own check does): no rows.
    auto none = call(nullptr);
    PopViewControll::call(PopViewControll::NMAN_TASK, rt::Value(1));
    game->frame();
    EXPECT_TRUE(v->stage());
    EXPECT_EQ(v->list->length(), 0);
    EXPECT_EQ(hints(), 3);
}

// ---- the gallery -----------------------------------------------------------------

// Draws a screen alone over a plain backdrop (the stage's other layers, the
// toasts and the bottom bar, would tie the picture to unrelated timing).
void shotOf(const rt::DisplayObject& view, double y, bool dim, rt::render::Surface& out) {
    rt::BitmapData shot(640, 960, false, dim ? 0xFF2A3340 : 0xFF9CC7E6);
    shot.draw(view, rt::Matrix(1, 0, 0, 1, 0, y));
    for (int py = 0; py < 960; ++py)
        for (int px = 0; px < 640; ++px) out.setPixel32(px, py, shot.getPixel32(px, py));
}

TEST_F(TaskViewsTest, GalleryPictureOfTheDailyTaskScreen) {
    ASSERT_TRUE(logic().appendTask(CTask::TASK_NPC_DY, 5001));
    task(1)->cdtime = TimeHelp::now() + (12 * 60 + 34) * 1000.0 + 500;
    logic().flushTask(2, 2, CTask::TASK_DAILY, 181);
    auto v = open();
    ASSERT_TRUE(v);
    game->frame();
    rt::render::Surface shot(640, 960, false);
    shotOf(*v, 0, false, shot);
    expectGolden(shot, "DailyTaskView.png", "game");
}

TEST_F(NManViewTest, GalleryPictureOfTheGuideNpcPopUp) {
    Global::player->lvl(50);
    auto v = call(std::make_shared<TaskNMan>());
    ASSERT_TRUE(v);
    game->frame();
    rt::render::Surface shot(640, 960, false);
    shotOf(*v, v->y(), true, shot);
    expectGolden(shot, "NManView.png", "game");
}

}  // namespace
