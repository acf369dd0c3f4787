// The task kinds in a running game: each event kind counts exactly its
// events (routed by the task manager), stops taking them once its demand is
// met, and shows its target text; each state kind reads its part of the
// player's state.
#include <gtest/gtest.h>

#include "TaskGameTest.h"
#include "mod/advanture/map/MapIncident.h"
#include "mod/advanture/tower/TowerAdvanture.h"
#include "mod/base/BaseProfession.h"
#include "mod/conf/CItem.h"
#include "mod/conf/CMst.h"
#include "mod/conf/CProfession.h"
#include "mod/gameevent/VGameEvent.h"
#include "mod/items/Equip.h"
#include "mod/items/EquipLogic.h"
#include "mod/items/Material.h"
#include "mod/player/ArmsCtl.h"
#include "mod/role/Pet.h"
#include "mod/shop/ShellBank.h"

using namespace tw;

namespace {

// Adds builders for the event payloads to the task fixture, in the shape the task kinds read them.
class TaskKinds : public test::TaskGameTest {
protected:
    // One entry in "mst" stands for one killed monster, so a species killed twice is listed twice.
    static rt::Value kills(std::vector<int32_t> ids) {
        rt::ValueArray a;
        for (int32_t id : ids) a.emplace_back(static_cast<double>(id));
        return rt::Value::object({{"mst", rt::Value::array(std::move(a))}, {"special", 0}});
    }
    // "r" is the number of rounds the fight took and "lv" the floor that was won.
    static rt::Value win(int32_t round, int32_t floor) {
        return rt::Value::object({{"r", round}, {"giveup", false}, {"lv", floor}});
    }
    // The event carries a Pet object, not a species id; a bare number is not counted.
    static rt::Value pet(int32_t mid) { return rt::Value(std::make_shared<Pet>(mid, 1)); }
};

TEST_F(TaskKinds, KillTaskCountsListedSpeciesEachMonsterOnce) {
    // Record 0 (10 of species 4 on map 100) as text; record 1 (15 of species
    // 3 and 5, same map) counting in the list.
    EXPECT_EQ(logic()._getNewTaskVo(103, 0, 0)->task_name,
              "前往 <u>Lv.1 渔村口</u> 打败 <u><font color=\"#eeeeee\">乌奇. </font></u>  共10只 ");
    // append puts the task into the manager's list, so events sent through the event center reach
    // it. A task from _getNewTaskVo is only built and has to be updated by hand.
    auto t = append(103, 1);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->task_name,
              "前往 <u>Lv.1 渔村口</u> 打败 <u><font color=\"#eeeeee\">料理乌奇.凯比微. </font></u>  共15只 ");
    EXPECT_TRUE(t->need_save);
    // Both monsters of species 3 count and species 7 does not, which gives 2. In the next event
    // only the 5 counts, which makes 3.
    send(VGameEvent::ETYPE_KILL_MST, kills({3, 3, 7}));
    EXPECT_EQ(t->cur_val.v(), 2);
    send(VGameEvent::ETYPE_KILL_MST, kills({5, 4}));
    EXPECT_EQ(t->cur_val.v(), 3);
    // A foreign species, an empty list, a payload without "mst" and a null payload must all leave
    // the value and the running state as they are.
    send(VGameEvent::ETYPE_KILL_MST, kills({7}));
    send(VGameEvent::ETYPE_KILL_MST, kills({}));
    send(VGameEvent::ETYPE_KILL_MST, rt::Value::object({{"special", 1}}));
    send(VGameEvent::ETYPE_KILL_MST, rt::Value(nullptr));
    EXPECT_EQ(t->cur_val.v(), 3);
    EXPECT_TRUE(t->need_save);
    // The event that meets the demand counts in full; the next one only stops the task.
    t->cur_val.v(14);
    // 14 + 2 = 16 against a demand of 15: the value is not capped. need_save stays true, because
    // the demand is tested when the next event comes in, before counting.
    send(VGameEvent::ETYPE_KILL_MST, kills({3, 5}));
    EXPECT_EQ(t->cur_val.v(), 16);
    EXPECT_TRUE(t->need_save);
    send(VGameEvent::ETYPE_KILL_MST, kills({3}));
    EXPECT_EQ(t->cur_val.v(), 16);
    EXPECT_FALSE(t->need_save);
    // Progress writes are queued, so they have to be run before the rows are read back. The stored
    // value is the uncapped 16.
    flushWrites();
    bool written = false;
    for (const auto& r : rows())
        if (r.id == t->id) written = r.val == 16;
    EXPECT_TRUE(written);
    // A record without a map.
    EXPECT_EQ(append(103, 12)->task_name,
              "消灭 <u><font color=\"#eeeeee\">" + CMst::getName(104) + ". </font></u>  共2000只 ");
}

TEST_F(TaskKinds, KillTaskKeepsItsIncidentWhileItRuns) {
    auto* incidents = MapIncident::inst();
    ASSERT_TRUE(incidents);
    EXPECT_EQ(incidents->state(2001), 0);
    // Appending the task is enough to switch its incident to state 1; no event is needed.
    auto t = append(107, 5002);  // 10 bank thieves, incident 2001
    EXPECT_EQ(incidents->state(2001), 1);
    // With the demand already met, the next kill event stops the task without counting, and
    // stopping is what releases the incident.
    t->cur_val.v(10);
    send(VGameEvent::ETYPE_KILL_MST, kills({20102}));
    EXPECT_EQ(t->cur_val.v(), 10);
    EXPECT_NE(incidents->state(2001), 1);
    // Dropping the task (a refresh of an appended task) releases it too.
    auto u = append(107, 5005);
    EXPECT_EQ(incidents->state(2002), 1);
    // The refresh takes a list position, not a task. It removes the appended task, so positionOf
    // then finds nothing and returns -1.
    logic().resetTaskByDoubleFight(positionOf(u));
    EXPECT_EQ(positionOf(u), -1);
    EXPECT_NE(incidents->state(2002), 1);
    // Records without map2 touch no incident.
    append(103, 5);
    for (int32_t id : {2001, 2002, 2003, 2004}) EXPECT_NE(incidents->state(id), 1) << id;
}

TEST_F(TaskKinds, PetTaskCountsItsSpeciesOrAny) {
    // Only the Pet of species 4 counts. Species 5 and the bare number 4 are passed over, which
    // leaves 1.
    auto t = append(106, 1001);  // 100 of species 4
    EXPECT_EQ(t->task_name, "抓获 乌奇 x100只");
    send(VGameEvent::ETYPE_CATCHE_PET, pet(4));
    send(VGameEvent::ETYPE_CATCHE_PET, pet(5));
    send(VGameEvent::ETYPE_CATCHE_PET, rt::Value(4));
    EXPECT_EQ(t->cur_val.v(), 1);

    // A record of any species (targ1 -1).
    ValueHelpConst demand(5), any(-1);
    TaskConf conf;
    conf.ttype = CTask::TARGET_COLLECT_PET;
    conf.tdemand = &demand;
    // The kind tells which member of targ1 is valid; here the target is read through the holder
    // pointer.
    conf.targ1.kind = TaskTarget::HOLDER;
    conf.targ1.holder = &any;
    VTaskPet anyPet;
    anyPet.init(&conf);
    EXPECT_EQ(anyPet.task_name, "抓获 任意宠物 x5只");
    // anyPet is not in the manager's list, so it gets its events directly through update.
    anyPet.update(pet(4));
    anyPet.update(pet(77));
    EXPECT_EQ(anyPet.cur_val.v(), 2);
    // Met: a pet of another species only stops the task.
    t->cur_val.v(100);
    // Species 5 would never count for this task, yet it stops it: the demand is tested before the
    // species.
    send(VGameEvent::ETYPE_CATCHE_PET, pet(5));
    EXPECT_FALSE(t->need_save);
    EXPECT_EQ(t->cur_val.v(), 100);
}

TEST_F(TaskKinds, StrengtheningCountsSuccessesOrFailures) {
    // The first two tasks listen to the same event and differ only in the outcome they count. The
    // third has an event type of its own.
    auto fails = append(103, 173);
    auto wins = append(103, 123);
    auto skill = append(106, 1003);
    EXPECT_EQ(fails->task_name, "强化装备 失败 10 次");
    EXPECT_EQ(wins->task_name, "强化装备 成功 20 次");
    EXPECT_EQ(skill->task_name, "精灵祝福 失败 800 次");
    send(VGameEvent::ETYPE_STRENGTH_EQP, rt::Value(false));
    send(VGameEvent::ETYPE_STRENGTH_EQP, rt::Value(false));
    send(VGameEvent::ETYPE_STRENGTH_EQP, rt::Value(true));
    // Null is neither outcome. The failure count stays at 2, so a missing result is not taken for
    // false.
    send(VGameEvent::ETYPE_STRENGTH_EQP, rt::Value(nullptr));
    send(VGameEvent::ETYPE_STRENGTH_EQP_SKILL, rt::Value(false));
    EXPECT_EQ(fails->cur_val.v(), 2);
    EXPECT_EQ(wins->cur_val.v(), 1);
    EXPECT_EQ(skill->cur_val.v(), 1);
    // Met: the next attempt of either outcome only stops the task.
    fails->cur_val.v(10);
    send(VGameEvent::ETYPE_STRENGTH_EQP, rt::Value(true));
    EXPECT_FALSE(fails->need_save);
    EXPECT_EQ(fails->cur_val.v(), 10);
}

TEST_F(TaskKinds, OneSweepAdvancesBothSweepKindsAndTheGoldKind) {
    auto floors = append(103, 184);
    auto times = append(106, 1104);
    auto gold = append(106, 1046);
    EXPECT_EQ(floors->task_name, "累计扫荡百人道场 1000层");
    EXPECT_EQ(times->task_name, "累计扫荡百人道场 20次");
    EXPECT_EQ(gold->task_name, "累计扫荡百人道场花费 50000WG");
    // One sweep event feeds two kinds: the floor task adds the 37 floors, the times task adds 1.
    send(VGameEvent::ETYPE_TOWER_SAODANG_LVL, rt::Value(37));
    EXPECT_EQ(floors->cur_val.v(), 37);
    EXPECT_EQ(times->cur_val.v(), 1);
    send(VGameEvent::ETYPE_TOWER_SAODANG_GOLD, rt::Value(25000));
    // Each sweep counts its whole 10000s only: 25000 gives 2 and 9999 gives 0. Adding up the
    // remainders, 5000 + 9999, would have made it 3.
    send(VGameEvent::ETYPE_TOWER_SAODANG_GOLD, rt::Value(9999));
    EXPECT_EQ(gold->cur_val.v(), 2);  // no carry-over between sweeps
    EXPECT_EQ(floors->cur_val.v(), 37);
}

TEST_F(TaskKinds, RoundTasksCountOneWinAtTheFloorWithinTheRounds) {
    auto dojo = append(106, 1101);   // floor 300 within 60
    auto egg = append(106, 1143);    // egg tower floor 350 within 50
    auto warrior = append(107, 6001);  // floor 400 within 50, fighters only
    EXPECT_EQ(dojo->task_name, "在60回合内击败百人道场300层或以上");
    EXPECT_EQ(egg->task_name, "在50回合内击败米娜幻境350层或以上");
    EXPECT_EQ(warrior->task_name, "战士在50回合内击败百人道场400层或以上");
    // Floor and rounds are conditions on a single win, so the demand is 1 and not the floor
    // number.
    EXPECT_EQ(dojo->demand_main.v(), 1);
    // Each of these two wins misses one condition by one, the floor in the first and the rounds in
    // the second. The win at exactly 60 rounds and floor 300 then shows that both limits are
    // inclusive.
    send(VGameEvent::ETYPE_TOWER_WIN, win(60, 299));
    send(VGameEvent::ETYPE_TOWER_WIN, win(61, 300));
    EXPECT_EQ(dojo->cur_val.v(), 0);
    send(VGameEvent::ETYPE_TOWER_WIN, win(60, 300));
    EXPECT_EQ(dojo->cur_val.v(), 1);
    // Unlike the kill task, this kind stops in the very event that meets its demand.
    EXPECT_FALSE(dojo->need_save);
    send(VGameEvent::ETYPE_TOWER_WIN, win(5, 600));
    EXPECT_EQ(warrior->cur_val.v(), 0);  // no profession
    // The win is far within both limits, so the profession alone decides. A player without one and
    // a player with the wrong type must both be refused.
    player().profession = CProfession::getInst(1, 0, true);
    send(VGameEvent::ETYPE_TOWER_WIN, win(5, 600));
    EXPECT_EQ(warrior->cur_val.v(), 0);  // not a fighter
    player().profession = CProfession::getInst(CProfession::TYPE_FIGHT, 0, true);
    send(VGameEvent::ETYPE_TOWER_WIN, win(50, 400));
    EXPECT_EQ(warrior->cur_val.v(), 1);
    // The dojo wins went up to floor 600 and left the egg tower task at 0: it listens to its own
    // event type only.
    EXPECT_EQ(egg->cur_val.v(), 0);
    send(VGameEvent::ETYPE_EGGTOWER_WIN, win(50, 351));
    EXPECT_EQ(egg->cur_val.v(), 1);
}

TEST_F(TaskKinds, ForgingsAndHandedInTasksCount) {
    auto forge = append(106, 1102);
    auto daily = append(103, 183);
    EXPECT_EQ(forge->task_name, "合成( 或重铸 )装备 50 次");
    EXPECT_EQ(daily->task_name, "成功提交无聊任务  5 次");
    send(VGameEvent::ETYPE_EQPFORGE, rt::Value(true));
    EXPECT_EQ(forge->cur_val.v(), 1);
    // Any handed-in task counts, a main-line one too.
    auto main = logic()._getNewTaskVo(102, 0, 0);
    main->submitTask();
    EXPECT_EQ(daily->cur_val.v(), 1);
}

// The game's own senders: the party's fights on the first map and a sweep
// of the dojo tower.
TEST_F(TaskKinds, TheGamesOwnEventsCount) {
    auto kills = append(103, 1);  // species 3 and 5 of map 100, where the party fights
    auto floors = append(103, 184);
    auto times = append(106, 1104);
    auto gold = append(106, 1046);
    // Runs the real game frame by frame until the first kill counts. The limit of 3600 frames
    // keeps the test from hanging if none ever does.
    for (int i = 0; i < 3600 && kills->cur_val.v() == 0; ++i) game->frame();
    EXPECT_GT(kills->cur_val.v(), 0) << "a won fight on map 100 killed one of them";
    // The arguments are floors and gold: 120 floors in one sweep, and 35000 gold makes three whole
    // 10000s.
    TowerAdvanture::saodang(120, 35000);
    EXPECT_EQ(floors->cur_val.v(), 120);
    EXPECT_EQ(times->cur_val.v(), 1);
    EXPECT_EQ(gold->cur_val.v(), 3);
}

TEST_F(TaskKinds, EventsReachOnlyTheirKinds) {
    std::vector<std::shared_ptr<VTask>> all = {append(103, 1),    append(106, 1001), append(103, 173),
                                               append(106, 1003), append(103, 184),  append(106, 1104),
                                               append(106, 1046), append(106, 1101), append(106, 1102),
                                               append(103, 183),  append(106, 1143)};
    // The payload would suit several kinds at once: a listed species, round 1, floor 999. If one
    // of these event types were routed to a task by mistake, its value would show it.
    for (int32_t etype : {13, 17, 23, 99})
        send(etype, rt::Value::object({{"mst", rt::Value::array({rt::Value(3)})}, {"r", 1}, {"lv", 999}}));
    // The special events are a second way into the event center and must not advance a task
    // either.
    GameEventCenter::inst().createSpecealEvent(VGameEvent::ETYPE_TASK_FAIL, rt::Value(true));
    for (const auto& t : all) EXPECT_EQ(t->cur_val.v(), 0) << t->config_subtype;
}

TEST_F(TaskKinds, TextsWithoutARecord) {
    // Without a record some kinds still return the fixed part of their text or a target of 0.
    EXPECT_EQ(VTaskKillMst::getTargetStr(nullptr), "消灭 ");
    EXPECT_EQ(VTaskStrength::getTargetStr(nullptr), "强化装备 ");
    EXPECT_EQ(VTaskStrengthSkill::getTargetStr(nullptr), "精灵祝福 ");
    EXPECT_EQ(VTaskDailyTask::getTargetStr(nullptr), "成功提交无聊任务 ");
    EXPECT_EQ(VTaskTowerLvl::getTargetStr(nullptr), "百人塔层数 >=  0 层");
    EXPECT_EQ(VTaskTotemLvl::getTargetStr(nullptr), "图腾等级之和达到  0 级");
    EXPECT_EQ(VTaskShellGold::getTargetStr(nullptr), "上缴 0 贝壳币");
    EXPECT_EQ(VTaskPlayerFace::getTargetStr(nullptr), "菜鸟角色卡 >=  0 级");
    EXPECT_EQ(VTaskEggTowerLvl::getTargetStr(nullptr), "米娜幻境 >=  0 层");
    // These kinds return no text at all without a record, so a caller has to test has_value()
    // before using the result.
    for (const TaskText& none :
         {VTaskPet::getTargetStr(nullptr), VTaskTowerSaoDang::getTargetStr(nullptr),
          VTaskTowerSaoDangTimes::getTargetStr(nullptr), VTaskTowerGold::getTargetStr(nullptr),
          VTaskForge::getTargetStr(nullptr), VTaskTowerRound::getTargetStr(nullptr),
          VTaskEggTowerRound::getTargetStr(nullptr), VTaskPlayerBase::getTargetStr(nullptr),
          VTaskPlayerAttr::getTargetStr(nullptr), VTaskMaterial::getTargetStr(nullptr),
          VTaskStateMaterial::getTargetStr(nullptr)})
        EXPECT_FALSE(none.has_value());
    // The manager's text of a record without a task.
    EXPECT_EQ(logic().getDesByType(106, 1001), "抓获 乌奇 x100只");
    EXPECT_EQ(logic().getDesByType(107, 5001), "提交 " + CItem::getName(CItem::ITEM_WOOD1) + "x300");
    EXPECT_FALSE(logic().getDesByType(106, 0).has_value());
    EXPECT_FALSE(logic().getDesByType(101, 1).has_value());
}

// ---- state kinds -------------------------------------------------------------------

TEST_F(TaskKinds, LevelRebirthTowerAndEggTower) {
    auto level = append(102, 0);
    auto tower = append(102, 1);
    // Not in the manager's list, so forceUpdate does not reach it and it is updated by hand after
    // each change.
    auto age = logic()._getNewTaskVo(109, 11100, 101);
    auto egg = append(106, 1113);
    EXPECT_EQ(level->task_name, "人物达到  30 级");
    EXPECT_EQ(tower->task_name, "百人塔层数 >=  20 层");
    EXPECT_EQ(age->task_name, "人物达到  1 转");
    EXPECT_EQ(egg->task_name, "米娜幻境 >=  280 层");
    player().lvl(30);
    // One floor short of the 20 asked for: the value follows the state, but the demand is not met
    // yet.
    TowerAdvanture::set_cur_level(19, false);
    logic().forceUpdate();
    age->update(rt::Value(nullptr));
    EXPECT_TRUE(level->checkDemand());
    EXPECT_EQ(tower->cur_val.v(), 19);
    EXPECT_FALSE(tower->checkDemand());
    EXPECT_FALSE(age->checkDemand());
    // The egg tower already reads 1 in a new game, before anything has been won there.
    EXPECT_EQ(egg->cur_val.v(), 1);
    player().age(1);
    TowerAdvanture::set_cur_level(20, false);
    logic().forceUpdate();
    age->update(rt::Value(nullptr));
    EXPECT_TRUE(tower->checkDemand());
    EXPECT_TRUE(age->checkDemand());
    // A state that goes down takes the value down with it.
    player().lvl(29);
    logic().forceUpdate();
    EXPECT_FALSE(level->checkDemand());
}

TEST_F(TaskKinds, ItemKindsCountTheStockAndTheHandInTakesTheDemand) {
    auto handIn = append(103, 124);   // hand in 100 ITEM_SHELL1
    auto holding = logic()._getNewTaskVo(109, 11700, 107);  // hold 1000 ITEM_WOOD2
    EXPECT_EQ(handIn->task_name, "提交 " + CItem::getName(CItem::ITEM_SHELL1) + "x100");
    EXPECT_EQ(holding->task_name, "背包中[ " + CItem::getName(CItem::ITEM_WOOD2) + " ]数量大于1000");
    // The value can be read from the stock at any time, so this task has no progress of its own to
    // save.
    EXPECT_FALSE(handIn->need_save);
    Material::addMaterial(CItem::ITEM_SHELL1, 150, false);
    Material::addMaterial(CItem::ITEM_WOOD2, 1000, false);
    logic().forceUpdate();
    holding->update(rt::Value(nullptr));
    EXPECT_EQ(handIn->cur_val.v(), 150);
    EXPECT_TRUE(handIn->checkDemand());
    EXPECT_TRUE(holding->checkDemand());  // "more than" in the text, "at least" in the rule
    // Only the demand is taken: 150 - 100 = 50 are left.
    EXPECT_TRUE(handIn->takeHandIn());
    EXPECT_EQ(Material::getItemNum(CItem::ITEM_SHELL1), 50);
    // The holding task accepts the hand-in too but takes nothing, so all 1000 stay in the bag.
    EXPECT_TRUE(holding->takeHandIn());
    EXPECT_EQ(Material::getItemNum(CItem::ITEM_WOOD2), 1000);
}

TEST_F(TaskKinds, ShellCoinsRiderProfessionAndAttributes) {
    auto shells = append(103, 191);
    auto rider = logic()._getNewTaskVo(109, 11200, 102);
    auto job = logic()._getNewTaskVo(109, 11400, 104);
    auto luck = logic()._getNewTaskVo(109, 11500, 105);
    auto bare = append(106, 1002);
    EXPECT_EQ(shells->task_name, "上缴 5 贝壳币");
    EXPECT_EQ(rider->task_name, "骑宠达到  80 级");
    EXPECT_EQ(job->task_name, "人物(任一)职业等级  5 级");
    EXPECT_EQ(luck->task_name, "主角【幸运】达到100");
    EXPECT_EQ(bare->task_name, "主角【裸敏捷】(固定属性+转生宏利+成长属性)达到7200");
    ShellBank::getInst()->addGold(5);
    for (auto& t : {shells, rider, job, luck, bare}) t->update(rt::Value(nullptr));
    EXPECT_EQ(shells->cur_val.v(), 5);
    EXPECT_EQ(rider->cur_val.v(), 0);  // nobody ridden
    EXPECT_EQ(job->cur_val.v(), 0);    // no profession: kept as it was
    // Compared with the live property and not with a number, so the check does not depend on the
    // starting attributes.
    EXPECT_EQ(luck->cur_val.v(), player().getProperty("lucky").toInt32());
    // On level 1 the growth counts no level: base plus the rebirth bonus.
    player().lvl(1);
    bare->update(rt::Value(nullptr));
    EXPECT_EQ(bare->cur_val.v(), player().base()->getProperty("dex").toInt32());
    player().profession = CProfession::getInst(2, 0, true);
    job->update(rt::Value(nullptr));
    EXPECT_EQ(job->cur_val.v(), player().profession->lvl());
    // 7 is a value the update would not produce by itself. It shows that without a profession the
    // old value is kept, not set back to 0.
    job->cur_val.v(7);
    player().profession.reset();
    job->update(rt::Value(nullptr));
    EXPECT_EQ(job->cur_val.v(), 7);
}

TEST_F(TaskKinds, NoviceCardLevelFromTheCardState) {
    struct Case {
        int32_t state, index;
    };
    // Below state 3 the card is locked, index -1. From 3 on the index is (state - 3) / 10 without
    // the fraction: 12 gives 0, 13 gives 1, and 91 gives 88 / 10 = 8.
    for (const Case& c : {Case{0, -1}, Case{1, -1}, Case{2, -1}, Case{3, 0}, Case{4, 0}, Case{12, 0}, Case{13, 1},
                          Case{23, 2}, Case{91, 8}})
        EXPECT_EQ(VTaskPlayerFace::getUnlockEftIndexByState(c.state), c.index) << c.state;
    auto card = append(102, 4);
    EXPECT_EQ(card->task_name, "菜鸟角色卡 >=  1 级");
    card->update(rt::Value(nullptr));
    EXPECT_EQ(card->cur_val.v(), 0);  // still locked
    // faceState is a static hook that stands in for the real card state. Card 8 reports 23, which
    // is index 2, and the task shows the index plus one, so 3.
    VTaskPlayerFace::faceState = [](int32_t id) { return id == 8 ? 23 : 0; };
    card->update(rt::Value(nullptr));
    EXPECT_EQ(card->cur_val.v(), 3);
    // The hook is static and outlives the test. Left in place, it would feed later tests the same
    // made-up state.
    VTaskPlayerFace::faceState = nullptr;
}

TEST_F(TaskKinds, EquipmentKindsCountTheActiveSet) {
    auto grade = append(102, 2);  // eight pieces of grade 2 or more
    auto suit = logic()._getNewTaskVo(109, 11600, 106);  // a whole suit 501
    EXPECT_EQ(grade->task_name, "全身穿着一套  2 阶+ 装备(非套装)");
    EXPECT_EQ(grade->demand_main.v(), 8);
    EXPECT_EQ(suit->demand_main.v(), 8);
    EXPECT_NE(suit->task_name.find("穿着一套  "), std::string::npos);
    for (int32_t part = 0; part < 8; ++part) {
        // Each task gets one piece that does not fit. Part 0 is of grade 1 while grade 2 is asked
        // for, and part 7 belongs to suit 502 instead of 501. Both tasks therefore count 7 of 8.
        auto piece = EquipLogic::creatEqpType(part == 0 ? 1 : 3, 1, part, 0);
        ASSERT_TRUE(piece);
        piece->sub_type(part < 7 ? 501 : 502);
        // The tasks look at the set being worn, so each piece has to be put on; creating it is not
        // enough.
        Global::armsCtl->changeEquip(piece);
    }
    grade->update(rt::Value(nullptr));
    suit->update(rt::Value(nullptr));
    EXPECT_EQ(grade->cur_val.v(), 7);
    EXPECT_EQ(suit->cur_val.v(), 7);
    EXPECT_FALSE(grade->checkDemand());
}

}  // namespace
