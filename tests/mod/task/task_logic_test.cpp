// The task manager on a real slot file: three slots filled from seeded
// daily draws and kept across a restart with their cool-downs at their
// positions; hand-ins paid through the reward dispatcher, the prize step and
// its decay, the main line taken 70 % of the time; the free and the paid
// refresh; appended tasks (the shell bank's upgrade through family 107);
// the hand-in kinds taking before paying; a failed replacement leaving the
// old task; rows of other families and of unknown kinds left alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "TaskGameTest.h"
#include "db/GameDbSysInt.h"
#include "mod/advanture/Advanture.h"
#include "db/GameDbSysObj.h"
#include "mod/conf/CItem.h"
#include "mod/conf/CPlayerFace.h"
#include "mod/conf/CShop.h"
#include "mod/core/CoreGold.h"
#include "mod/core/ExtGlobal.h"
#include "mod/core/GameUi.h"
#include "mod/core/GlobalGold.h"
#include "mod/daily/DailyLogic.h"
#include "mod/gameevent/VGameEvent.h"
#include "mod/items/Material.h"
#include "mod/mapnpc/MapNpcProfessionAdvance.h"
#include "mod/mapnpc/MapNpcXLandJump.h"
#include "mod/facehouse/PlayerFace.h"
#include "mod/shop/ShellBank.h"
#include "rt/core/Uncaught.h"
#include "rt/sql/SQLConnection.h"

using namespace tw;

namespace {

// The crash log's lines while it lives (the load names each row it skips).
struct CrashLogLines {
    std::vector<std::string> lines;
    CrashLogLines() {
        rt::setHandledErrorSink([this](const std::string& line) { lines.push_back(line); });
    }
    ~CrashLogLines() { rt::setHandledErrorSink({}); }
    CrashLogLines(const CrashLogLines&) = delete;
    CrashLogLines& operator=(const CrashLogLines&) = delete;
};

class TaskLogicTest : public test::TaskGameTest {
protected:
    static std::vector<int32_t> slotKeys() {
        std::vector<int32_t> out;
        for (int i = 0; i < 3; ++i) out.push_back(logic().tasks()[static_cast<size_t>(i)]->config_subtype);
        return out;
    }
    // Puts the record at a slot as if drawn there (its row replaced).
    static std::shared_ptr<VTask> putAt(int32_t position, int32_t family, int32_t key) {
        return logic().flushTask(position, 0, family, key);
    }
    static void complete(const std::shared_ptr<VTask>& t) { t->cur_val.v(t->demand_main.v()); }
    static int32_t quickFights() { return Global::core_gold->doubleFightTimes(); }
};

TEST_F(TaskLogicTest, ANewSaveHoldsThreeDrawnDailyTasksInThreeRows) {
    const auto& list = logic().tasks();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(logic().main_task_index(), 0);
    const auto stored = rows();
    ASSERT_EQ(stored.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        ASSERT_TRUE(list[i]);
        EXPECT_EQ(list[i]->config_type, CTask::TASK_DAILY);
        // A level-1 player without rebirth draws from the first two pool entries.
        EXPECT_TRUE(list[i]->config_subtype == 0 || list[i]->config_subtype == 1);
        EXPECT_EQ(stored[i].id, list[i]->id);
        EXPECT_EQ(stored[i].key, list[i]->config_subtype);
        EXPECT_TRUE(std::isnan(list[i]->cdtime) || list[i]->cdtime == 0);
    }
    // No rebirth: no draw queue.
    EXPECT_TRUE(GameDb::ext_obj->getTempExtVal(CDbExt::TASK_NEXT_DAILY_SUBID).isNullish());
}

TEST_F(TaskLogicTest, SeededDrawsRepeatAndRebirthsKeepAQueueAcrossARestart) {
    player().age(20);
    player().lvl(100);
    rt::seedRandom(99);
    putAt(0, CTask::TASK_DAILY, 0);
    const int32_t first = logic().tasks()[0]->config_subtype;
    rt::Value queue = GameDb::ext_obj->getTempExtVal(CDbExt::TASK_NEXT_DAILY_SUBID);
    ASSERT_TRUE(queue.isArray());
    ASSERT_EQ(queue.length(), 4u);  // five drawn, one used
    // The same seed draws the same five.
    rt::seedRandom(99);
    std::vector<int32_t> again;
    for (int i = 0; i < 5; ++i) again.push_back(CTask::randDailyIndex(20, 100, true));
    EXPECT_EQ(again[0], first);
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(queue[i].toInt32(), again[i + 1]);
    // The next slot filled takes the next key of the queue, after a restart too.
    Global::player->save();
    reopen();
    putAt(1, CTask::TASK_DAILY, 0);
    EXPECT_EQ(logic().tasks()[1]->config_subtype, again[1]);
    EXPECT_EQ(GameDb::ext_obj->getTempExtVal(CDbExt::TASK_NEXT_DAILY_SUBID).length(), 4u);
}

TEST_F(TaskLogicTest, RestartRefillsThreePositionsAndCooldownsStayWithThem) {
    fightNow();
    logic().resetTask(2);  // slot 2 cools down for 30 minutes
    const double cd = logic().tasks()[2]->cdtime;
    EXPECT_NEAR(cd, TimeHelp::now() + 30 * 60000.0, 1);
    EXPECT_TRUE(logic().checkTaskisCd(2));
    EXPECT_FALSE(logic().checkTaskisCd(0));
    EXPECT_EQ(DailyLogic::checkTodayTimes(CDbExt::TASK_TODAY_GIVEUP_TIMES), 1);
    // A main-line task at position 2 and an appended one behind.
    putAt(2, CTask::TASK_MAIN, 0);
    EXPECT_EQ(logic().tasks()[2]->cdtime, cd) << "the slot's cool-down carries over";
    append(107, 5001);
    auto progress = append(103, 1);
    progress->cur_val.v(4);
    send(VGameEvent::ETYPE_KILL_MST, rt::Value::object({{"mst", rt::Value::array({rt::Value(3)})}}));
    const std::vector<int32_t> keys = slotKeys();
    // Gone from the save: one slot's row (say another module deleted it).
    const int32_t lost = logic().tasks()[1]->id;
    GameDb::task->deleteTask(lost, 0);
    reopen();
    const auto& list = logic().tasks();
    ASSERT_EQ(list.size(), 4u);
    // Rows come back by family: the main-line task first, the NPC's last.
    EXPECT_EQ(list[0]->config_type, CTask::TASK_MAIN);
    EXPECT_EQ(list[1]->config_subtype, keys[0]);
    EXPECT_EQ(list[2]->config_type, CTask::TASK_DAILY);
    EXPECT_EQ(list[2]->config_subtype, 1);
    EXPECT_EQ(list[2]->cur_val.v(), 5);  // progress written by the batched writes
    EXPECT_EQ(list[3]->config_type, CTask::TASK_NPC_DY);
    // The cool-down is the position's: the task now at 2 has it, the main line at 0 has none.
    EXPECT_EQ(list[2]->cdtime, cd);
    EXPECT_FALSE(logic().checkTaskisCd(0));
    EXPECT_TRUE(logic().checkTaskisCd(2));
    EXPECT_EQ(logic().cooldownLeft(1), 0);
}

TEST_F(TaskLogicTest, FewerThanThreeRowsAreFilledToThree) {
    for (const auto& r : rows()) GameDb::task->deleteTask(r.id, 0);
    auto npc = append(107, 5003);
    (void)npc;
    reopen();
    // The NPC task comes back first; two daily tasks fill the slots behind it.
    const auto& list = logic().tasks();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0]->config_subtype, 5003);
    EXPECT_EQ(list[1]->config_type, CTask::TASK_DAILY);
    EXPECT_EQ(list[2]->config_type, CTask::TASK_DAILY);
    EXPECT_EQ(rows().size(), 3u);
}

TEST_F(TaskLogicTest, HandInPaysThroughTheDispatcherAndTakesTheMainLine) {
    auto t = putAt(0, CTask::TASK_DAILY, 1);  // 15 kills, 20000 stone coins
    logic().getPrise(0);
    EXPECT_TRUE(toasted(TaskLogic::TEXT_NOT_MET));
    EXPECT_EQ(logic().tasks()[0], t);
    complete(t);
    const int32_t gold = GlobalGold::gold();
    const int32_t id = t->id;
    // Below 0.7: the main line (every draw of the hand-in reads 0.69; the
    // coin toast takes one for its place on the stage).
    rt::scriptRandom({0.69, 0.69, 0.69, 0.69});
    logic().getPrise(0);
    EXPECT_EQ(GlobalGold::gold(), gold + 20000);
    EXPECT_TRUE(toasted("获得:石币x20000")) << testing::PrintToString(toasts());
    EXPECT_EQ(DailyLogic::checkTodayTimes(CDbExt::TASK_TODAY_DONE_TIMES), 1);
    auto main = logic().tasks()[0];
    EXPECT_EQ(main->config_type, CTask::TASK_MAIN);
    EXPECT_EQ(main->config_subtype, 0);
    EXPECT_TRUE(main->is_main_task());
    for (const auto& r : rows()) EXPECT_NE(r.id, id) << "the handed-in row is gone";
    // While a slot holds the main line, the other slots get daily tasks.
    auto other = putAt(1, CTask::TASK_DAILY, 1);
    complete(other);
    rt::scriptRandom({0.0});
    logic().getPrise(1);
    EXPECT_EQ(logic().tasks()[1]->config_type, CTask::TASK_DAILY);
    // The main line: level 30 pays 300000 and moves the index; the slot gets a daily task.
    player().lvl(30);
    logic().forceUpdate();
    ASSERT_TRUE(main->checkDemand());
    const int32_t before = GlobalGold::gold();
    logic().getPrise(0);
    EXPECT_EQ(GlobalGold::gold(), before + 300000);
    EXPECT_EQ(logic().main_task_index(), 1);
    EXPECT_EQ(GameDb::ext_int->getValue(CDbExt::TASK_MAIN_INDEX), 1);
    EXPECT_EQ(logic().tasks()[0]->config_type, CTask::TASK_DAILY);
    EXPECT_EQ(DailyLogic::checkTodayTimes(CDbExt::TASK_TODAY_DONE_TIMES), 2) << "the main line is not counted";
    // 0.7 or above: a daily task although no slot holds the main line.
    auto third = logic().tasks()[2];
    complete(third);
    third->prise_add.v(0);
    rt::scriptRandom({0.7, 0.7, 0.7, 0.7});
    logic().getPrise(2);
    EXPECT_EQ(logic().tasks()[2]->config_type, CTask::TASK_DAILY);
    complete(logic().tasks()[2]);
    rt::scriptRandom({0.1, 0.1, 0.1, 0.1});
    logic().getPrise(2);
    EXPECT_EQ(logic().tasks()[2]->config_type, CTask::TASK_MAIN);
    EXPECT_EQ(logic().tasks()[2]->config_subtype, 1);
}

TEST_F(TaskLogicTest, PrizeStepMultipliesPaysVouchersAndDecays) {
    auto t = putAt(0, CTask::TASK_DAILY, 1);
    t->prise_add.v(2);
    EXPECT_EQ(t->prise_str(), "2w石币 x3; 无聊礼券 x2");
    complete(t);
    const int32_t gold = GlobalGold::gold();
    const int32_t vouchers = Material::getItemNum(CItem::LAND1_GOLD);
    // Decay draw 0.5: int(2 x (3 + 1) / 10) = 0; then the replacement draw.
    rt::scriptRandom({0.5, 0.9});
    logic().getPrise(0);
    EXPECT_EQ(GlobalGold::gold(), gold + 60000);
    EXPECT_EQ(Material::getItemNum(CItem::LAND1_GOLD), vouchers + 2);
    EXPECT_EQ(logic().tasks()[0]->prise_add.v(), 0);
    // A step of 9 decays to int(9 x (3 + 2r) / 10): 2, 3 or 4.
    for (double r : {0.0, 0.5, 0.99}) {
        auto s = putAt(1, CTask::TASK_DAILY, 1);
        s->prise_add.v(9);
        complete(s);
        DailyLogic::setTodayTimes(CDbExt::TASK_TODAY_DONE_TIMES, -100);
        rt::scriptRandom({r, r, r, r, r, r});
        logic().getPrise(1);
        EXPECT_EQ(logic().tasks()[1]->prise_add.v(), static_cast<int32_t>(9 * (3 + 2 * r) / 10)) << r;
    }
    // Card and NPC records never multiply.
    auto card = append(106, 1011);
    card->prise_add.v(3);
    EXPECT_FALSE(card->enabel_mul_prise());
    EXPECT_EQ(card->prise_str(), "升级角色卡:【豆丁】, 10w石币");
}

TEST_F(TaskLogicTest, NewPlayersGetMoreExperience) {
    struct Case {
        int32_t age, shown;
    };
    ExtGlobal::freshman_task_add.v(10);  // the bonus holds below 40 rebirths
    for (const Case& c : {Case{0, 100000}, Case{30, 100000}, Case{31, 60000}, Case{39, 60000}, Case{40, 20000}}) {
        player().age(c.age);
        auto t = putAt(0, CTask::TASK_DAILY, 2);  // 20000 experience
        complete(t);
        rt::scriptRandom({0.9});
        logic().getPrise(0);
        EXPECT_TRUE(toasted("获得:经验x" + std::to_string(c.shown))) << c.age << testing::PrintToString(toasts());
    }
    ExtGlobal::freshman_task_add.v(0);
    player().age(0);
    auto t = putAt(0, CTask::TASK_DAILY, 2);
    complete(t);
    rt::scriptRandom({0.9});
    logic().getPrise(0);
    EXPECT_TRUE(toasted("获得:经验x20000")) << testing::PrintToString(toasts());
}

TEST_F(TaskLogicTest, FreeRefreshNeedsARecentFightAndStartsACooldown) {
    // Eleven minutes without a fight: refused.
    Advanture::setPause(true);
    fightNow();
    game->frames(2, 11 * 30000);
    ASSERT_GT(TimeHelp::now() - TimeHelp::fight_time2(), TaskLogic::FLUSH_AFTER_FIGHT_MS);
    const int32_t key = logic().tasks()[0]->config_subtype;
    const int32_t id = logic().tasks()[0]->id;
    logic().resetTask(0);
    EXPECT_TRUE(toasted(TaskLogic::TEXT_FLUSH_FAILED));
    EXPECT_EQ(logic().tasks()[0]->id, id);
    EXPECT_EQ(logic().tasks()[0]->config_subtype, key);
    EXPECT_FALSE(logic().checkTaskisCd(0));
    fightNow();
    struct FailHeard : rt::ListenerOwner {
        bool heard = false;
        void on(rt::Event&) { heard = true; }
    } fail;
    GameEventCenter::inst().addEventListener("NXGameEvent17", rt::Handler(&fail, &FailHeard::on));
    logic().resetTask(0);
    GameEventCenter::inst().removeEventListener("NXGameEvent17", rt::Handler(&fail, &FailHeard::on));
    EXPECT_TRUE(fail.heard);
    EXPECT_NE(logic().tasks()[0]->id, id);
    EXPECT_TRUE(logic().checkTaskisCd(0));
    EXPECT_EQ(GameDb::ext_obj->getTempExtVal(CDbExt::TASK_GIVEUP_TIME1).toNumber(), logic().tasks()[0]->cdtime);
    EXPECT_NEAR(logic().cooldownLeft(0), 30 * 60000.0, 1);
    // A hand-in keeps the slot's cool-down for the next task.
    complete(logic().tasks()[0]);
    const double cd = logic().tasks()[0]->cdtime;
    rt::scriptRandom({0.9, 0.9});
    logic().getPrise(0);
    EXPECT_EQ(logic().tasks()[0]->cdtime, cd);
    // Appended tasks are simply dropped by a refresh.
    auto npc = append(107, 5003);
    logic().resetTask(3);
    EXPECT_EQ(logic().tasks().size(), 3u);
    EXPECT_EQ(logic().getTaskByType(107, 5003), nullptr);
}

TEST_F(TaskLogicTest, PaidRefreshRaisesTheStepDuringACooldownOnly) {
    fightNow();
    const int32_t id = logic().tasks()[0]->id;
    logic().resetTaskByDoubleFight(0);  // no cool-down: nothing
    EXPECT_EQ(logic().tasks()[0]->id, id);
    logic().resetTask(0);
    const double cd = logic().tasks()[0]->cdtime;
    const int32_t uses = quickFights();
    ASSERT_GT(uses, 0);
    // An increase of int(1 + r x 2.4): 1, 2 or 3, on the old step.
    rt::scriptRandom({0.99});
    logic().resetTaskByDoubleFight(0);
    EXPECT_EQ(quickFights(), uses - 1);
    EXPECT_EQ(logic().tasks()[0]->prise_add.v(), 3);
    EXPECT_EQ(logic().tasks()[0]->cdtime, cd) << "still cooling down";
    for (int i = 0; i < 3; ++i) {
        rt::scriptRandom({0.99, 0.99, 0.9});  // count >= 4 from the 4th: no bonus (0.99), then +3
        ExtGlobal::ex_quick_fight(5);
        logic().resetTaskByDoubleFight(0);
    }
    EXPECT_EQ(logic().tasks()[0]->prise_add.v(), 9) << "capped";
    EXPECT_EQ(logic().last_double_flush_count(), 4);
    // From a count of 4 a draw below 0.3 gives daily record 9 and resets the count.
    rt::scriptRandom({0.2, 0.0});
    logic().resetTaskByDoubleFight(0);
    EXPECT_EQ(logic().tasks()[0]->config_subtype, 9);
    EXPECT_EQ(logic().last_double_flush_count(), 0);
    // Without uses left: the core's own message, nothing changes.
    ExtGlobal::ex_quick_fight(-1000);
    const int32_t still = logic().tasks()[0]->id;
    logic().resetTaskByDoubleFight(0);
    EXPECT_EQ(logic().tasks()[0]->id, still);
    EXPECT_TRUE(toasted(CoreGold::TEXT_NO_TIMES));
}

TEST_F(TaskLogicTest, TheShellBankUpgradesThroughItsTask) {
    auto bank = ShellBank::getInst();
    std::vector<int> views;
    auto shown = GameUi::switchView;
    std::vector<rt::Value> params;
    GameUi::switchView = [&views, &params](int id, const rt::Value& param) {
        views.push_back(id);
        params.push_back(param);
    };
    bank->upgradeBank();
    GameUi::switchView = shown;
    EXPECT_EQ(views, std::vector<int>{GameUi::VIEW_TASK});
    ASSERT_EQ(params.size(), 1u);
    EXPECT_EQ(params[0].toNumber(), 6);
    auto task = logic().getTaskByType(107, 5001);
    ASSERT_TRUE(task);
    EXPECT_EQ(positionOf(task), 3);
    EXPECT_TRUE(toasted(ShellBank::TEXT_UPGRADE_TASK));
    GameUi::switchView = nullptr;
    bank->upgradeBank();  // already running: not twice
    GameUi::switchView = shown;
    EXPECT_EQ(logic().tasks().size(), 4u);
    // 300 wood hands it in: the wood is taken, 10 coins paid, the bank raised.
    Material::addMaterial(CItem::ITEM_WOOD1, 320, false);
    logic().forceUpdate();
    const int32_t gold = GlobalGold::gold();
    logic().getPrise(3);
    EXPECT_EQ(Material::getItemNum(CItem::ITEM_WOOD1), 20);
    EXPECT_EQ(GlobalGold::gold(), gold + 10);
    EXPECT_EQ(bank->bank_lvl(), 1);
    EXPECT_EQ(bank->nextTaskId(), 5002);
    EXPECT_EQ(logic().tasks().size(), 3u);
    // The next level's task is the thief hunt on map 109.
    GameUi::switchView = nullptr;
    bank->upgradeBank();
    GameUi::switchView = shown;
    ASSERT_TRUE(logic().getTaskByType(107, 5002));
    EXPECT_EQ(logic().checkTaskByTtype(107, CTask::TARGET_KILL_MONSTER), logic().getTaskByType(107, 5002));
}

TEST_F(TaskLogicTest, HandInKindsTakeBeforeTheyPay) {
    // Shell coins: held when checked, gone at the hand-in: nothing is paid.
    auto shells = putAt(0, CTask::TASK_DAILY, 191);  // 5 coins for 25 earth beads
    ShellBank::getInst()->addGold(5);
    logic().forceUpdate();
    ASSERT_TRUE(shells->checkDemand());
    ShellBank::getInst()->checkConsume(3);
    const int32_t beads = Material::getItemNum(CItem::ITEM_SOUL1);
    logic().getPrise(0);
    EXPECT_TRUE(toasted(ShellBank::TEXT_SHORT));
    EXPECT_EQ(Material::getItemNum(CItem::ITEM_SOUL1), beads);
    EXPECT_EQ(ShellBank::getInst()->shell_gold(), 2);
    EXPECT_EQ(logic().tasks()[0], shells);
    // Held: the coins go first, the beads come after.
    ShellBank::getInst()->addGold(3);
    rt::scriptRandom({0.9});
    logic().getPrise(0);
    EXPECT_EQ(ShellBank::getInst()->shell_gold(), 0);
    EXPECT_EQ(Material::getItemNum(CItem::ITEM_SOUL1), beads + 25);
    // Items likewise.
    auto items = putAt(1, CTask::TASK_DAILY, 124);  // 100 ITEM_SHELL1
    Material::addMaterial(CItem::ITEM_SHELL1, 100, false);
    logic().forceUpdate();
    Material::removeMaterial(CItem::ITEM_SHELL1, 1);
    const int32_t gold = GlobalGold::gold();
    logic().getPrise(1);
    EXPECT_EQ(GlobalGold::gold(), gold);
    EXPECT_EQ(logic().tasks()[1], items);
}

TEST_F(TaskLogicTest, SpecialTasksCountAndQuickFightPrizesPay) {
    auto sp = putAt(0, CTask::TASK_DAILY, 514);  // 5 daily tasks for 2 shell coins
    complete(sp);
    const int32_t shells = ShellBank::getInst()->shell_gold();
    rt::scriptRandom({0.9});
    logic().getPrise(0);
    EXPECT_EQ(DailyLogic::checkTodayTimes(CDbExt::TASK_SPECIAL_TODAY), 1);
    EXPECT_EQ(ShellBank::getInst()->shell_gold(), shells + 2);
    // A main-line prize of quick-fight uses.
    auto quick = putAt(1, CTask::TASK_MAIN, 8);
    player().age(3);
    logic().forceUpdate();
    const int32_t uses = quickFights();
    logic().getPrise(1);
    EXPECT_EQ(quickFights(), uses + 25);
    (void)quick;
}

TEST_F(TaskLogicTest, TheEndOfTheMainLineCarriesTheFirstDailyRecord) {
    auto t = logic()._getNewTaskVo(CTask::TASK_MAIN, 28, 0);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->config_type, CTask::TASK_MAIN);
    EXPECT_EQ(t->config_subtype, 28);
    EXPECT_EQ(t->task_config(), CTask::getConf(103, 0));
    EXPECT_FALSE(t->is_main_task());
    // Unknown keys likewise.
    EXPECT_EQ(logic()._getNewTaskVo(106, 1086, 0)->task_config(), CTask::getConf(103, 0));
}

// Past the 28 main tasks a hand-in may still pick the main line: the slot
// gets family 102 with index 28, carrying the first daily record. The task
// and its progress come back after a restart, and nothing is skipped.
TEST_F(TaskLogicTest, TheTaskAtTheEndOfTheMainLineAndItsProgressComeBackAfterARestart) {
    CrashLogLines logged;
    const int32_t end = static_cast<int32_t>(CTask::main_data().size()) - 1;
    ASSERT_EQ(end, 28);
    GameDb::ext_int->updateObj(CDbExt::TASK_MAIN_INDEX, end);
    reopen();
    ASSERT_EQ(logic().main_task_index(), end);
    auto t = putAt(0, CTask::TASK_DAILY, 1);
    complete(t);
    rt::scriptRandom({0.1, 0.1, 0.1, 0.1});
    logic().getPrise(0);
    auto last = logic().tasks()[0];
    ASSERT_EQ(last->config_type, CTask::TASK_MAIN);
    ASSERT_EQ(last->config_subtype, end);
    EXPECT_FALSE(last->is_main_task());
    // Two kills of the first daily record's monster.
    const int32_t mst = CTask::getConf(CTask::TASK_DAILY, 0)->targ1.ids.front();
    for (int i = 0; i < 2; ++i)
        send(VGameEvent::ETYPE_KILL_MST, rt::Value::object({{"mst", rt::Value::array({rt::Value(mst)})}}));
    ASSERT_EQ(last->cur_val.v(), 2);
    flushWrites();
    const int32_t id = last->id;
    reopen();
    auto back = logic().getTaskById(id);
    ASSERT_TRUE(back) << "the task at the end of the main line is loaded";
    EXPECT_EQ(back->config_type, CTask::TASK_MAIN);
    EXPECT_EQ(back->config_subtype, end);
    EXPECT_EQ(back->task_config(), CTask::getConf(CTask::TASK_DAILY, 0));
    EXPECT_EQ(back->cur_val.v(), 2);
    EXPECT_EQ(positionOf(back), 0) << "the main line's family comes first";
    EXPECT_EQ(logic().tasks().size(), 3u);
    EXPECT_EQ(rows().size(), 3u) << "no row left behind, none added";
    EXPECT_EQ(logic().main_task_index(), end);
    EXPECT_TRUE(logged.lines.empty()) << testing::PrintToString(logged.lines);
    // A second restart finds it again (nothing replaced it).
    reopen();
    ASSERT_TRUE(logic().getTaskById(id));
    EXPECT_EQ(logic().getTaskById(id)->cur_val.v(), 2);
}

// What the earlier load left behind at the main line's end: the row it
// skipped (with the progress made before) beside the three slot rows it
// filled anew, twice over. Every row loads, the main line's first; what
// stands behind the slots goes when handed in or refreshed, without a
// replacement, until three slots remain.
TEST_F(TaskLogicTest, TasksAnEarlierLoadLeftAtTheMainLinesEndLoadAndLeaveBehindTheSlots) {
    CrashLogLines logged;
    const int32_t end = static_cast<int32_t>(CTask::main_data().size()) - 1;
    GameDb::ext_int->updateObj(CDbExt::TASK_MAIN_INDEX, end);
    std::vector<int32_t> left;
    for (int32_t progress : {4, 6}) {
        left.push_back(GameDb::task->insertObj(CTask::TASK_MAIN, end, 0, 0, 0));
        GameDb::task->updateObj(left.back(), progress);
    }
    std::vector<int32_t> slotIds;
    for (int32_t i = 0; i < 3; ++i) slotIds.push_back(putAt(i, CTask::TASK_DAILY, 1)->id);
    reopen();
    const auto& list = logic().tasks();
    ASSERT_EQ(list.size(), 5u);
    EXPECT_EQ(list[0]->id, left[0]);
    EXPECT_EQ(list[0]->cur_val.v(), 4);
    EXPECT_EQ(list[1]->id, left[1]);
    EXPECT_EQ(list[1]->cur_val.v(), 6);
    for (size_t i = 2; i < 5; ++i) {
        EXPECT_EQ(list[i]->config_type, CTask::TASK_DAILY);
        EXPECT_NE(std::find(slotIds.begin(), slotIds.end(), list[i]->id), slotIds.end());
    }
    EXPECT_TRUE(logged.lines.empty()) << testing::PrintToString(logged.lines);
    // Behind the slots: handed in, the position goes (the prize is paid).
    complete(list[4]);
    const int32_t handed = list[4]->id;
    logic().getPrise(4);
    ASSERT_EQ(logic().tasks().size(), 4u);
    for (const auto& r : rows()) EXPECT_NE(r.id, handed);
    fightNow();
    logic().resetTask(3);
    EXPECT_EQ(logic().tasks().size(), 3u);
    EXPECT_EQ(rows().size(), 3u);
    // A slot's task at the line's end handed in: the slot is filled again.
    complete(logic().tasks()[0]);
    rt::scriptRandom({0.9, 0.9, 0.9, 0.9});
    logic().getPrise(0);
    EXPECT_EQ(logic().tasks().size(), 3u);
    EXPECT_EQ(logic().tasks()[0]->config_type, CTask::TASK_DAILY);
    EXPECT_EQ(logic().main_task_index(), end) << "the line's end is no main-line task";
}

// Every family and key the game writes a task row for, read back after a
// restart as the factory makes it, with its progress: the main line to its
// end, every daily key a draw or the paid refresh's bonus can give (three
// slots a round), and the keys the character cards, the shell bank, the
// flight routes and the profession NPC append.
TEST_F(TaskLogicTest, EveryTaskRowTheGameWritesLoadsBackAfterARestart) {
    CrashLogLines logged;
    using Key = std::pair<int32_t, int32_t>;
    std::vector<Key> slots;
    for (size_t i = 0; i < CTask::main_data().size(); ++i)
        slots.emplace_back(CTask::TASK_MAIN, static_cast<int32_t>(i));
    std::set<int32_t> daily(CTask::daily_rand_arr.begin(), CTask::daily_rand_arr.end());
    daily.insert(CTask::special_daily_task.begin(), CTask::special_daily_task.end());
    daily.insert(CTask::_age_daily_soul.begin(), CTask::_age_daily_soul.end());
    daily.insert(9);  // the paid refresh's bonus record
    for (int32_t k : daily) slots.emplace_back(CTask::TASK_DAILY, k);
    std::set<Key> appended;
    for (const auto& face : CPlayerFace::data())
        if (face.second.efts)
            for (const auto& step : *face.second.efts)
                if (step.lock != 0) appended.emplace(PlayerFace::TASK_FAMILY, step.lock);
    for (const auto& level : CShop::ShellBankConfig)
        if (level.lock.v() != 0) appended.emplace(ShellBank::TASK_FAMILY, level.lock.v());
    for (const auto& route : MapNpcXLandJump::ROUTES) appended.emplace(MapNpcXLandJump::TASK_FAMILY, route.t);
    appended.emplace(MapNpcProFight2::TASK_FAMILY, MapNpcProFight2::TASK_JOB);
    ASSERT_GT(appended.size(), 70u);

    // Writes a task as the game does, with progress where the kind keeps it.
    int32_t n = 0;
    struct Written {
        Key key;
        int32_t id, val;
    };
    const auto write = [&n](const std::shared_ptr<VTask>& t) {
        const int32_t val = t->need_save ? 1 + n++ % 7 : 0;
        if (t->need_save) {
            t->cur_val.v(val);
            GameDb::task->dellayUpdateObj(rt::Value(t));
        }
        return Written{{t->config_type, t->config_subtype}, t->id, val};
    };
    const auto readBack = [this](const std::vector<Written>& written) {
        flushWrites();
        reopen();
        for (const Written& w : written) {
            SCOPED_TRACE(testing::Message() << w.key.first << "/" << w.key.second);
            auto t = logic().getTaskById(w.id);
            ASSERT_TRUE(t);
            EXPECT_EQ(t->config_type, w.key.first);
            EXPECT_EQ(t->config_subtype, w.key.second);
            const TaskConf* conf = CTask::getConf(w.key.first, w.key.second);
            EXPECT_EQ(t->task_config(), conf ? conf : CTask::getConf(CTask::TASK_DAILY, 0));
            if (t->need_save) {
                EXPECT_EQ(t->cur_val.v(), w.val);
            }
        }
    };
    for (size_t i = 0; i < slots.size(); i += 3) {
        std::vector<Written> written;
        for (size_t j = i; j < i + 3 && j < slots.size(); ++j) {
            auto t = putAt(static_cast<int32_t>(j - i), slots[j].first, slots[j].second);
            ASSERT_TRUE(t) << slots[j].first << "/" << slots[j].second;
            written.push_back(write(t));
        }
        readBack(written);
        if (HasFatalFailure()) return;
    }
    std::vector<Written> written;
    for (const Key& k : appended) {
        auto t = append(k.first, k.second);
        ASSERT_TRUE(t) << k.first << "/" << k.second;
        written.push_back(write(t));
    }
    readBack(written);
    EXPECT_TRUE(logged.lines.empty()) << testing::PrintToString(logged.lines);
}

TEST_F(TaskLogicTest, RecordsWithoutAKindClassNeverEnterTheList) {
    // The empty record under key 0 of the card/NPC family has no kind.
    EXPECT_EQ(logic().appendTask(107, 0), nullptr);
    EXPECT_EQ(logic().tasks().size(), 3u);
    EXPECT_EQ(logic()._getNewTaskVo(103, -1, 0), nullptr);
    // A stored row of it is skipped at load and kept in the save.
    GameDb::task->insertObj(103, -1, 0, 0, 0);
    reopen();
    EXPECT_EQ(logic().tasks().size(), 3u);
    for (const auto& t : logic().tasks()) EXPECT_TRUE(t);
    EXPECT_EQ(rows({103}).size(), 4u);
}

TEST_F(TaskLogicTest, OtherFamiliesRowsAreNotTheManagers) {
    // A seal task of the rebirth (family 101) lives in the same table.
    const int32_t seal = GameDb::task->insertObj(101, 1, 2, 3, 4);
    fightNow();
    logic().resetTask(0);
    complete(logic().tasks()[1]);
    rt::scriptRandom({0.9, 0.9});
    logic().getPrise(1);
    reopen();
    EXPECT_EQ(logic().tasks().size(), 3u);
    auto sealRows = rows({101});
    ASSERT_EQ(sealRows.size(), 1u);
    EXPECT_EQ(sealRows[0].id, seal);
    for (const auto& t : logic().tasks()) EXPECT_NE(t->config_type, 101);
}

TEST_F(TaskLogicTest, AFailedReplacementKeepsTheOldTaskAndRow) {
    auto old = logic().tasks()[0];
    // The insert of the new row fails after the old row was deleted.
    GameDb::_utl.ref()
        ->statement("CREATE TEMP TRIGGER task_no_insert BEFORE INSERT ON XGameDbTask BEGIN SELECT RAISE(ABORT, "
                    "'refused'); END;")
        ->execute();
    fightNow();
    EXPECT_THROW(logic().resetTask(0), rt::SQLError);
    GameDb::_utl.ref()->statement("DROP TRIGGER task_no_insert;")->execute();
    EXPECT_EQ(logic().tasks()[0], old);
    bool kept = false;
    for (const auto& r : rows()) kept = kept || r.id == old->id;
    EXPECT_TRUE(kept) << "the delete was taken back with the failed insert";
    EXPECT_EQ(rows().size(), 3u);
}

TEST_F(TaskLogicTest, LookupsByIdFamilyAndKind) {
    auto npc = append(107, 6001);
    EXPECT_EQ(logic().getTaskById(npc->id), npc);
    EXPECT_EQ(logic().getTaskById(-5), nullptr);
    EXPECT_EQ(logic().checkTaskByTtype(107, CTask::TARGET_TOWER_ROUND_JOB1), npc);
    EXPECT_EQ(logic().checkTaskByTtype(106, CTask::TARGET_TOWER_ROUND_JOB1), nullptr);
    ExtGlobal::max_task_id = 0;
    EXPECT_EQ(logic().getTaskByType(107, 9999), nullptr);
    int32_t top = 0;
    for (const auto& t : logic().tasks()) top = std::max(top, t->id);
    EXPECT_EQ(ExtGlobal::max_task_id, top);
    EXPECT_FALSE(logic().checkTaskisCd(17));
    logic().getPrise(17);
    logic().resetTaskByDoubleFight(17);
}

}  // namespace
