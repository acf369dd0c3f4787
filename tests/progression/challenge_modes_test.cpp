// The challenge modes with pinned random draws: the dojo tower's floors,
// drops, failures and sweeps; boss and land-boss fights and their outcome
// callback; the pet trial cave's levels and grades.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ProgFixture.h"
#include "db/CDbExt.h"
#include "db/GameDbSysInt.h"
#include "db/GameDbSysObj.h"
#include "mod/advanture/BaseAdvanture.h"
#include "mod/advanture/boss/BossAdvanture.h"
#include "mod/advanture/boss/BossMst.h"
#include "mod/advanture/boss/ModeGuard.h"
#include "mod/advanture/pettower/PetTowerAdvanture.h"
#include "mod/advanture/tower/TowerAdvanture.h"
#include "mod/conf/CExp.h"
#include "mod/conf/CItem.h"
#include "mod/conf/CMstObj.h"
#include "mod/conf/CPetTalent.h"
#include "mod/core/ExtGlobal.h"
#include "mod/core/Fight.h"
#include "mod/core/Global.h"
#include "mod/log/Log.h"
#include "mod/log/Pop.h"
#include "mod/role/Player.h"
#include "rt/core/Handler.h"
#include "rt/core/Uncaught.h"
#include "utl/DBValueHelp.h"

using namespace tw;
using progtest::hasToast;
using progtest::ProgTest;

namespace {

// Counts exact matches, where hasToast only tells that there is one; the boss test needs it to see
// one retry toast for each loss.
int countToast(const std::vector<std::string>& list, const std::string& text) {
    int n = 0;
    for (const auto& t : list) n += t == text ? 1 : 0;
    return n;
}

// Runs controller ticks until the running fight ends (or a bound).
void runOneFight() {
    // The first tick runs whatever the flag says, because between fights round_flag() is 0 and the
    // loop below would never start one. The bound of 20000 ticks makes a fight that does not end
    // show up as a failed check instead of a hanging test.
    Advanture::fightLogic();
    for (int i = 0; i < 20000 && Fight::round_flag() > 0; ++i) Advanture::fightLogic();
}

// ---- dojo tower --------------------------------------------------------------------

TEST_F(ProgTest, TowerFloorMonstersFollowTheFloorFormulas) {
    // With the bound at 0 floor 1 lies above it and keeps its full defence of 15; the end of the
    // test raises the bound to 16.
    ExtGlobal::tower_def_reduce_lvl.ref().v(0);
    // Floor 1: life bit only.
    for (int pos = 0; pos < 4; ++pos) {
        // The same numbers are expected at each of the four positions: the position changes
        // neither the name nor the values here.
        auto m = TowerMst::getNewInst(1, pos);
        EXPECT_EQ(m->nickname, "【肉】1层");
        EXPECT_EQ(m->hp(), 253);
        EXPECT_EQ(m->atk(), 21);
        EXPECT_EQ(m->def(), 15);
        EXPECT_EQ(m->dex(), 15);
        EXPECT_EQ(m->crit_size(), 150);
        EXPECT_EQ(m->crit_rate(), 150);
        EXPECT_EQ(m->crit_def(), 3);
        EXPECT_EQ(m->win_exp, 10);
        EXPECT_EQ(m->rtype, 4);
    }
    struct Name {
        int32_t floor;
        const char* prefix;
    };
    // The prefix follows the low four bits of the floor. 16 and 32 have none set and get no
    // prefix; 3 = 1 + 2 and 12 = 4 + 8 name their two bits; 7, 15 and 23 (16 + 7) have three or
    // more set and are all elite.
    for (const Name& c : {Name{16, ""}, Name{32, ""}, Name{7, "【精英】"}, Name{15, "【精英】"}, Name{23, "【精英】"},
                          Name{3, "【肉.猛】"}, Name{12, "【硬.敏】"}})
        EXPECT_EQ(TowerMst::getNewInst(c.floor, 0)->nickname, c.prefix + std::to_string(c.floor) + "层");
    // A floor below the weak-defence bound, and flat reductions floored at 1.
    ExtGlobal::tower_def_reduce_lvl.ref().v(16);
    // Floor 16 equals the bound and is already weakened, so the bound itself counts as below: 2 x
    // 17 = 34.
    EXPECT_EQ(TowerMst::getNewInst(16, 0)->def(), 2 * (1 + 16));
    ExtGlobal::tour_mst_hp.ref().v(1000000);
    EXPECT_EQ(TowerMst::getNewInst(16, 0)->hp(), 1);
}

TEST_F(ProgTest, TowerBossFloorsGetSkillsAndManaAndHighFloorsMissMore) {
    // Adds up three skill lists over all four positions, so the check does not depend on which
    // list or position a skill lands in. Floor 199 must have none at all, floor 200 at least one.
    auto skillCount = [](int32_t floor) {
        size_t n = 0;
        for (int pos = 0; pos < 4; ++pos) {
            auto m = TowerMst::getNewInst(floor, pos);
            n += m->skills_nor.size() + m->skill_arr.size() + m->skill_lazy.size();
        }
        return n;
    };
    EXPECT_EQ(skillCount(199), 0u);
    EXPECT_GT(skillCount(200), 0u);
    EXPECT_EQ(TowerMst::getNewInst(20, 0)->mp(), 500);
    EXPECT_EQ(TowerMst::getNewInst(200, 3)->mp(), 3200);
    auto m501 = TowerMst::getNewInst(501, 0);
    // The miss value is read after readyFight(), here and for floor 508. Being over 500 is not
    // enough for a miss: floor 501 still has 0.
    m501->readyFight();
    EXPECT_EQ(m501->f_eqp_skill_miss.v(), 0);
    auto m508 = TowerMst::getNewInst(508, 0);
    m508->readyFight();
    EXPECT_EQ(m508->f_eqp_skill_miss.v(), 1);
}

TEST_F(ProgTest, TowerRunsFourMonstersAFloorAndClimbsOnAWin) {
    // A level 60 player is there to beat floor 1. The recalculation has to follow the level
    // change, so that the fight uses values that belong to the new level.
    Global::player.ref()->lvl(60);
    Global::player.ref()->recalculateAll();
    TowerAdvanture::set_cur_level(1, false);
    Advanture::login();
    // Seeded after the login and just before the switch, so that draws made earlier cannot shift
    // the ones the fight uses.
    rt::seedRandom(3);
    // This call only leaves the switch waiting; the next controller tick carries it out. That is
    // why a tick comes before any check of the current mode.
    Advanture::switchAdvantureByType(Advanture::ADV_TYPE_TOWER);
    Advanture::fightLogic();  // the waiting switch, then the first fight
    ASSERT_EQ(Advanture::cur_type(), Advanture::ADV_TYPE_TOWER);
    EXPECT_EQ(Advanture::map_name(), "百人道场1层");
    ASSERT_EQ(Advanture::enemy_list().size(), 4u);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(Advanture::enemy_list()[i]->nickname, "【肉】1层" + std::to_string(i + 1));
    for (int i = 0; i < 20000 && Fight::round_flag() > 0; ++i) Advanture::fightLogic();
    EXPECT_EQ(TowerAdvanture::cur_level(), 2);
    EXPECT_EQ(TowerAdvanture::failed(), 0);
    // The stored value is encoded together with its key, so it has to be decoded with the same key
    // before it can be compared with the floor.
    EXPECT_EQ(DBValueHelp::decodeInt(GameDb::ext_obj->getTempExtVal(CDbExt::ADV_TOWER_LVL), CDbExt::ADV_TOWER_LVL),
              TowerAdvanture::cur_level());
}

TEST_F(ProgTest, TheTenthTowerFailureStopsTheRun) {
    Advanture::login();
    // The underscore form switches at once, so selected() is the tower already, without a tick in
    // between.
    Advanture::_switchAdvantureByType(Advanture::ADV_TYPE_TOWER);
    // A plain pointer that does not keep the mode alive. Its last use is the tenth loss, before
    // the tick below changes the mode.
    auto* tower = dynamic_cast<TowerAdvanture*>(Advanture::selected().get());
    ASSERT_NE(tower, nullptr);
    // The count is static and not part of the mode object, so it is zeroed here in case something
    // earlier left a value.
    TowerAdvanture::failed(0);
    // The outcomes are fed in directly, without fights. Nine losses only count up: no switch is
    // waiting (delay_type 0) and nothing is told.
    for (int i = 0; i < 9; ++i) tower->endFight(false, AdvFightInfo{});
    EXPECT_EQ(TowerAdvanture::failed(), 9);
    EXPECT_EQ(Advanture::delay_type(), 0);
    EXPECT_FALSE(hasToast(toasts(), TowerAdvanture::TEXT_TEN_FAILED));
    // A win in between does not reset the count.
    tower->endFight(true, AdvFightInfo{});
    EXPECT_EQ(TowerAdvanture::failed(), 9);
    tower->endFight(false, AdvFightInfo{});
    // The tenth loss starts the count again at 0, so the next run has its ten tries. The mode
    // itself is still the tower here; the map only waits in delay_type until the next tick.
    EXPECT_EQ(TowerAdvanture::failed(), 0);
    EXPECT_TRUE(hasToast(toasts(), TowerAdvanture::TEXT_TEN_FAILED));
    EXPECT_EQ(Advanture::delay_type(), Advanture::ADV_TYPE_MAP);
    Advanture::fightLogic();
    EXPECT_EQ(Advanture::cur_type(), Advanture::ADV_TYPE_MAP);
}

TEST_F(ProgTest, TowerFloorDropsAndTheHighestFloor) {
    // Floor 20: souls for a roll below 0.1 x 6 ... and always a piece.
    TowerAdvanture::set_cur_level(20, false);
    // The numbers are handed out in the order of the draws, so one more or one less draw inside
    // getDrop would shift the rest. The piece is certain on this floor and takes no roll of its
    // own: the second number already picks the part.
    rt::scriptRandom({0.15, 0.0, 0.3});  // soul kind 1, part 0, skill roll
    TowerAdvanture::getDrop(false);
    EXPECT_EQ(Material::getItemNum(CItem::ITEM_SOUL1), 3);
    EXPECT_EQ(Bag::data.ref().size(), 1u);
    // Floor 30: kind 0 gives nothing; no piece when the 50% roll fails.
    TowerAdvanture::set_cur_level(30, false);
    // Two numbers are enough: 0.0 picks kind 0, and 0.9 fails the 50% roll, so the draws for a
    // part and a skill do not come.
    rt::scriptRandom({0.0, 0.9});
    TowerAdvanture::getDrop(false);
    EXPECT_EQ(Material::getItemNum(CItem::ITEM_SOUL1), 3);
    EXPECT_EQ(Bag::data.ref().size(), 1u);

    // The highest floor rises in blocks of five and saves the floor itself.
    TowerAdvanture::setMaxLevel(1);
    // Floor 6 lies in the block of 5, so the highest floor in memory becomes 5 while the row gets
    // 6. Floor 9 is in the same block and writes nothing; floor 10 opens the next block and writes
    // 10.
    TowerAdvanture::set_cur_level(6, true);
    EXPECT_EQ(TowerAdvanture::getMaxLevel(), 5);
    EXPECT_EQ(GameDb::ext_int->getValue(CDbExt::ADV_TOWER_MAXLVL), 6);
    TowerAdvanture::set_cur_level(9, true);
    EXPECT_EQ(GameDb::ext_int->getValue(CDbExt::ADV_TOWER_MAXLVL), 6);
    TowerAdvanture::set_cur_level(10, true);
    EXPECT_EQ(TowerAdvanture::getMaxLevel(), 10);
    EXPECT_EQ(GameDb::ext_int->getValue(CDbExt::ADV_TOWER_MAXLVL), 10);
}

TEST_F(ProgTest, TowerSweepPaysTheFloorsAndSurvivesAReopen) {
    TowerAdvanture::setMaxLevel(15);
    // The tenth floors' drops are random, so the soul check below asks for at least 5 and not for
    // an exact number.
    rt::seedRandom(11);
    TowerAdvanture::saodang(23, 500);
    EXPECT_EQ(TowerAdvanture::cur_level(), 23);
    EXPECT_EQ(TowerAdvanture::getMaxLevel(), 20);
    EXPECT_EQ(GameDb::ext_int->getValue(CDbExt::ADV_TOWER_MAXLVL), 23);
    // Fixed souls: trunc(0 x bonus + 5) of each, plus the tenth floors' drops.
    EXPECT_GE(Material::getItemNum(CItem::ITEM_SOUL4), 5);
    // Reopening remakes the database, the stock, the bag and the player, but not the tower's
    // static floors; load() has to read those from the save.
    reopen();
    TowerAdvanture::load();
    EXPECT_EQ(TowerAdvanture::cur_level(), 23);
    // Before the reopen this was 20, the block of floor 23. The row holds 23 itself and load()
    // takes it as it stands, without rounding it to a block.
    EXPECT_EQ(TowerAdvanture::getMaxLevel(), 23);
    // A save upgraded from the older format holds the highest floor in the
    // object table, where the upgrade moved it.
    GameDb::ext_int->updateObj(CDbExt::ADV_TOWER_MAXLVL, 0);
    // With the integer row at 0, the 37 can only come from this row, which is encoded with its key
    // like the current floor.
    GameDb::ext_obj->updateObj(CDbExt::ADV_TOWER_MAXLVL, DBValueHelp::encodeInt(37, CDbExt::ADV_TOWER_MAXLVL));
    reopen();
    TowerAdvanture::load();
    EXPECT_EQ(TowerAdvanture::getMaxLevel(), 37);
    // A sweep to floor 1 pays only the fixed souls.
    const int32_t souls = Material::getItemNum(CItem::ITEM_SOUL2);
    TowerAdvanture::saodang(1, 0);
    EXPECT_EQ(TowerAdvanture::cur_level(), 1);
    // Exactly 5 this time, as no tenth floor is passed that could add more. The number before the
    // sweep is subtracted because the stock is read back from the save on a reopen.
    EXPECT_EQ(Material::getItemNum(CItem::ITEM_SOUL2), souls + 5);
    // The bag was emptied by the reopen, so pieces from the first sweep cannot be in it.
    EXPECT_TRUE(Bag::data.ref().empty());
}

// ---- boss mode -------------------------------------------------------------------------

std::shared_ptr<BossFightDes> bossDes(int* calls, bool* last, int32_t mid = 1) {
    // The callback keeps plain pointers to the caller's counters, so these must outlive each use
    // of the description. Only the name, the callback and one enemy are set; everything else stays
    // unset, which lets the tests see the defaults.
    auto d = std::make_shared<BossFightDes>();
    d->name = "测试BOSS";
    d->win_cb = [calls, last](bool w) {
        ++*calls;
        *last = w;
    };
    BossEntry e;
    e.mid = mid;
    d->enemy = std::vector<BossEntry>{e};
    return d;
}

TEST_F(ProgTest, ABossTakesTheDescriptionsDefaults) {
    int calls = 0;
    bool last = false;
    Advanture::login();
    Advanture::_switchAdvantureByType(Advanture::ADV_TYPE_BOSS, rt::Value(bossDes(&calls, &last)));
    auto* boss = dynamic_cast<BossAdvanture*>(Advanture::selected().get());
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->lvl(), 100);
    EXPECT_EQ(boss->fix_strength(), 1);
    EXPECT_EQ(boss->max_failed(), 3);
    EXPECT_EQ(boss->max_round(), 500);
    EXPECT_EQ(boss->map_name(), "[BOSS] 测试BOSS");
    auto e = boss->getEnermy(0);
    ASSERT_NE(e, nullptr);
    const CMstObj* cfg = CMst::getMstCfg(1);
    // At level 100 and strength 1 life is the level times the table value, while attack has a flat
    // 10 on top.
    EXPECT_EQ(e->hp(), 100 * cfg->hp());
    EXPECT_EQ(e->atk(), 10 + 100 * cfg->atk());
    EXPECT_EQ(e->mp(), 7000);
    EXPECT_EQ(e->crit_size(), 300);
    EXPECT_EQ(e->crit_rate(), 600);
    EXPECT_EQ(e->crit_def(), 600);
    EXPECT_EQ(e->win_exp, 10);
    // The description has one enemy, so index 1 is past its end and gives null, not an error.
    EXPECT_EQ(boss->getEnermy(1), nullptr);
}

TEST_F(ProgTest, ABossFightCallsItsEndCallbackOnceOnALoss) {
    int calls = 0;
    // Starts as true, so that the false checked below must have been written by the callback.
    bool last = true;
    Advanture::login();
    Advanture::_switchAdvantureByType(Advanture::ADV_TYPE_BOSS, rt::Value(bossDes(&calls, &last)));
    auto mode = Advanture::selected();
    mode->endFight(false, AdvFightInfo{});
    mode->endFight(false, AdvFightInfo{});
    // Three losses are allowed: the first two only offer a retry, and the third reports the
    // outcome and leaves no mode running until the delayed return to the map.
    EXPECT_EQ(countToast(toasts(), BossAdvanture::TEXT_RETRY), 2);
    EXPECT_EQ(calls, 0);
    mode->endFight(false, AdvFightInfo{});
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(last);
    EXPECT_EQ(Advanture::cur_type(), Advanture::ADV_TYPE_NONE);
    // Back to the map 3000 ms later.
    frames(100, 33);
    // 100 frames of 33 make 3300 ms, just past the wait. The return to the map must not report the
    // outcome a second time.
    EXPECT_EQ(Advanture::cur_type(), Advanture::ADV_TYPE_MAP);
    EXPECT_EQ(calls, 1);
}

TEST_F(ProgTest, ASeededBossFightEndsWithOneCallbackAndTheMap) {
    Global::player.ref()->lvl(120);
    Global::player.ref()->recalculateAll();
    int calls = 0;
    bool last = false;
    auto d = bossDes(&calls, &last);
    // The level is a function, not a number. Level 1 together with the strength of 0.01 makes the
    // boss weak enough for the level 120 player to win.
    d->lvl = [] { return 1; };
    d->fix = 0.01;
    Advanture::login();
    rt::seedRandom(5);
    BossAdvanture::startFight(d);
    Advanture::fightLogic();  // the waiting switch
    ASSERT_EQ(Advanture::cur_type(), Advanture::ADV_TYPE_BOSS);
    // One boss may take several fights, so fights are run until the callback has come, 40 at most.
    for (int i = 0; i < 40 && calls == 0; ++i) runOneFight();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(last);
    EXPECT_TRUE(hasToast(toasts(), "挑战【测试BOSS】"));
    // A win goes back to the map at once.
    EXPECT_EQ(Advanture::cur_type(), Advanture::ADV_TYPE_MAP);
    frames(100, 33);
    EXPECT_EQ(calls, 1);
}

TEST_F(ProgTest, AFullBossDescriptionSetsTheSideTheRoundsAndTheTries) {
    int calls = 0, readies = 0;
    bool last = true;
    auto d = bossDes(&calls, &last);
    auto me = Global::player.ref();
    d->lvl = [] { return 50; };
    d->my_team = {me};
    d->fix = 2;
    d->fail = 1;
    // The team arrives as plain pointers, hence the comparison with me.get(). An ASSERT inside a
    // lambda leaves only the lambda, so the counter is raised before it.
    d->ready_cb = [&](const RoleList& team) {
        ++readies;
        ASSERT_EQ(team.size(), 1u);
        EXPECT_EQ(team[0], me.get());
    };
    d->max_round = [] { return 7; };
    Advanture::login();
    Advanture::_switchAdvantureByType(Advanture::ADV_TYPE_BOSS, rt::Value(d));
    // Held in a variable so that the mode can still be called after the run has ended, as the last
    // loss below does.
    auto mode = Advanture::selected();
    ASSERT_EQ(mode->getMyTeam().size(), 1u);
    EXPECT_EQ(mode->getMyTeam()[0], me.get());
    EXPECT_EQ(mode->max_round(), 7);
    // Level 50 x the table's life x strength 2, turned into an integer only after the whole
    // product is formed.
    EXPECT_EQ(mode->getEnermy(0)->hp(), rt::toInt32(50.0 * CMst::getMstCfg(1)->hp() * 2));
    mode->ready(mode->getMyTeam(), RoleList{});
    EXPECT_EQ(readies, 1);
    EXPECT_TRUE(hasToast(toasts(), "挑战【测试BOSS】"));
    // One allowed loss: the first one ends the run, told once.
    mode->endFight(false, AdvFightInfo{});
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(last);
    EXPECT_FALSE(hasToast(toasts(), BossAdvanture::TEXT_RETRY));
    mode->endFight(false, AdvFightInfo{});
    EXPECT_EQ(calls, 1);
}

TEST_F(ProgTest, ABossWithoutEnemiesGoesBackToTheMap) {
    int calls = 0;
    bool last = false;
    Advanture::login();
    struct Case {
        const char* what;
        std::shared_ptr<BossFightDes> des;
    };
    auto none = bossDes(&calls, &last);
    // A list that is not there at all, as opposed to the next case, where the list exists but
    // holds nothing.
    none->enemy.reset();
    auto empty = bossDes(&calls, &last);
    empty->enemy = std::vector<BossEntry>{};
    auto shortEntry = bossDes(&calls, &last);
    (*shortEntry->enemy)[0].valid = false;
    auto unknownKind = bossDes(&calls, &last, 987654);
    for (const Case& c : {Case{"no list", none}, Case{"empty", empty}, Case{"short entry", shortEntry},
                          Case{"unknown kind", unknownKind}, Case{"no description", nullptr}}) {
        // Each case starts from a clean controller, so the map seen at the end cannot be left over
        // from the case before.
        Advanture::resetAll();
        Advanture::login();
        Advanture::_switchAdvantureByType(Advanture::ADV_TYPE_BOSS, c.des ? rt::Value(c.des) : rt::Value(nullptr));
        Advanture::fightLogic();
        EXPECT_EQ(Advanture::cur_type(), Advanture::ADV_TYPE_MAP) << c.what;
    }
    // The four descriptions share one counter, so this single check covers them all: where no
    // fight was possible, no outcome is reported.
    EXPECT_EQ(calls, 0);
}

TEST_F(ProgTest, AnErrorInABossFightIsRecordedAndRefusedWithAToast) {
    std::vector<std::string> recorded;
    // The sink writes into a local vector, so it has to be taken off again before the test
    // returns.
    rt::setHandledErrorSink([&recorded](const std::string& line) { recorded.push_back(line); });
    Advanture::login();
    auto d = std::make_shared<BossFightDes>();
    d->name = "坏BOSS";
    d->win_cb = [](bool) { throw std::runtime_error("broken feature"); };
    BossEntry e;
    e.mid = 1;
    d->enemy = std::vector<BossEntry>{e};
    Advanture::_switchAdvantureByType(Advanture::ADV_TYPE_BOSS, rt::Value(d));
    auto mode = Advanture::selected();
    // The feature's error must stop inside the mode: the caller sees a normal return, the player a
    // toast and the sink one line.
    EXPECT_NO_THROW(mode->endFight(true, AdvFightInfo{}));
    EXPECT_TRUE(hasToast(toasts(), ModeGuard::TEXT_FAILED));
    // One line with the mode, the error's kind and its message.
    EXPECT_EQ(recorded, std::vector<std::string>{"mode boss std::runtime_error: broken feature"});
    // The checks above are EXPECT ones, which do not leave the test, so this line is reached even
    // when one of them fails.
    rt::setHandledErrorSink(nullptr);
}

TEST_F(ProgTest, ALandBossEndsAfterOneLossWithShortFights) {
    int calls = 0;
    bool last = true;
    int starts = 0;
    auto d = bossDes(&calls, &last);
    d->sub_type = "E05";
    d->start_cb = [&starts] { ++starts; };
    Advanture::login();
    Advanture::_switchAdvantureByType(Advanture::ADV_TYPE_LANDBOSS, rt::Value(d));
    auto mode = Advanture::selected();
    auto* land = dynamic_cast<LandBossAdvanture*>(mode.get());
    ASSERT_NE(land, nullptr);
    // The switch itself calls the start callback, before any fight; the check near the end shows
    // that losing does not call it again.
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(land->max_round(), 10);
    EXPECT_EQ(land->lvl(), 100);
    EXPECT_EQ(land->map_name(), "[深海] 测试BOSS");
    EXPECT_EQ(land->sub_type, "E05");
    mode->endFight(false, AdvFightInfo{});
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(last);
    EXPECT_FALSE(hasToast(toasts(), BossAdvanture::TEXT_RETRY));
    // Must be an ASSERT, since back() on an empty list is undefined.
    ASSERT_FALSE(Log::msg.empty());
    EXPECT_NE(Log::msg.back().find("很遗憾,挑战【测试BOSS】失败"), std::string::npos);
    EXPECT_EQ(starts, 1);
    // The sub type decides the title: E05 gives the deep sea one, N05 the plain boss one. The
    // second mode is started by hand, without the controller.
    d->sub_type = "N05";
    LandBossAdvanture other;
    other.start(rt::Value(d));
    EXPECT_EQ(other.map_name(), "[BOSS] 测试BOSS");
}

TEST_F(ProgTest, BossEntriesWithRecordsAndSkillSets) {
    BossEntry e;
    e.mid = 1;
    BossEntryAttr a;
    a.hp = 1000;
    a.atk = 77;
    a.hpr = 2;
    a.nickname = "运气型";
    e.attr = a;
    e.skillList = std::vector<int32_t>{4, 5, 1};  // an odd count drops the last number
    BossMst m;
    m.initRole();
    m.init(e, 10, 2.0);
    const CMstObj* cfg = CMst::getMstCfg(1);
    // Life from the record is multiplied by the strength but not by the level: 1000 x 2.0. Attack
    // is taken as given.
    EXPECT_EQ(m.hp(), 2000);
    EXPECT_EQ(m.atk(), 77);  // given values are not scaled
    // The record leaves defence out, so it comes from the table: level 10 x table value x strength
    // 2.0, cut to an integer.
    EXPECT_EQ(m.def(), static_cast<int32_t>(10 * cfg->def() * 2.0));
    // Regeneration goes the other way round from life: 2 x level 10 = 20, without the strength.
    EXPECT_EQ(m.hpr(), 20);
    EXPECT_EQ(m.nickname, "运气型");
    // The world tables' boss teams convert entry by entry.
    auto team = BossEntry::fromTeam(CBoss::getBoss(1));
    EXPECT_EQ(team.size(), CBoss::getBoss(1).size());
}

TEST_F(ProgTest, UntypedDescriptionsOfOtherFeatures) {
    Advanture::login();
    int calls = 0;
    bool last = true;
    rt::Value cb = rt::Value(rt::Handler::fn([&](bool w) {
        ++calls;
        last = w;
    }));
    // Positional: name, callback, enemies (a short entry among them), level.
    rt::Value positional = rt::Value::array(
        {"旧BOSS", cb,
         rt::Value::array({rt::Value::array({1, 0}), rt::Value::array({1}),
                           rt::Value::array({1, rt::Value::array({4, 5}), rt::Value::object({{"hp", 999}})})}),
         0});
    Advanture::_switchAdvantureByType(Advanture::ADV_TYPE_BOSS, positional);
    auto* boss = dynamic_cast<BossAdvanture*>(Advanture::selected().get());
    ASSERT_NE(boss, nullptr);
    // The level given is 0, which counts as not given and falls back to 100.
    EXPECT_EQ(boss->lvl(), 100);
    EXPECT_EQ(boss->map_name(), "[BOSS] 旧BOSS");
    EXPECT_NE(boss->getEnermy(0), nullptr);
    // The short entry keeps its place as a null, so the third one is still found at index 2. A
    // null in the middle therefore does not mean the end of the team.
    EXPECT_EQ(boss->getEnermy(1), nullptr);
    ASSERT_NE(boss->getEnermy(2), nullptr);
    EXPECT_EQ(boss->getEnermy(2)->hp(), 999);
    // The mode is asked for anew each time; the third loss is the last allowed one, so the loop
    // stops there.
    for (int i = 0; i < 3; ++i) Advanture::selected()->endFight(false, AdvFightInfo{});
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(last);
    // Keyed, for the land boss.
    Advanture::resetAll();
    Advanture::login();
    rt::Value keyed = rt::Value::object({{"name", "海怪"},
                                         {"sub_type", "CA05"},
                                         {"win_cb", cb},
                                         {"enemy", rt::Value::array({rt::Value::array({1, 0})})},
                                         {"lvl", 7}});
    Advanture::_switchAdvantureByType(Advanture::ADV_TYPE_LANDBOSS, keyed);
    auto* land = dynamic_cast<LandBossAdvanture*>(Advanture::selected().get());
    ASSERT_NE(land, nullptr);
    EXPECT_EQ(land->lvl(), 7);
    EXPECT_EQ(land->map_name(), "[深海] 海怪");
    Advanture::selected()->endFight(true, AdvFightInfo{});
    // The counter runs on from the first half: one call for the lost boss and one for this win.
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(last);
}

// ---- pet trial cave ---------------------------------------------------------------------

TEST_F(ProgTest, TrialCaveMonstersAndLevels) {
    auto m = PetTowerMst::getNewInst(5, 0);
    EXPECT_EQ(m->hp(), 38088);
    EXPECT_EQ(m->atk(), 3156);
    EXPECT_EQ(m->mp(), 2000);
    EXPECT_EQ(m->nickname, "【精英】5层");
    EXPECT_EQ(m->mid(), 102);
    EXPECT_EQ(m->win_exp, CExp::getMstExp(115));

    // A new helper takes its grade from the save, here the empty one: grade 0, which begins at
    // level 1.
    PetTowerHelp::inst = std::make_shared<PetTowerHelp>();
    auto& cave = *PetTowerHelp::inst.ref();
    EXPECT_EQ(cave.cur_step(), 0);
    EXPECT_EQ(cave.cur_lvl(), 1);
    // The mode is used directly, without the controller. Its results go to the shared helper,
    // which is why the checks read the cave and not the mode.
    PetTowerAdvanture mode;
    mode.start(rt::Value());
    EXPECT_TRUE(mode.enable_auto_cure());  // level 1 always heals
    // Six wins, then a loss on level 7: back to level 1 of the grade.
    for (int i = 0; i < 6; ++i) mode.endFight(true, AdvFightInfo{});
    EXPECT_EQ(cave.cur_lvl(), 7);
    EXPECT_EQ(mode.map_name(), "试炼洞窟7层");
    mode.endFight(false, AdvFightInfo{});
    EXPECT_EQ(cave.cur_lvl(), 1);
    // Winning level 10 drops the grade's material (always at grade 0) and
    // allows the step up.
    for (int i = 0; i < 9; ++i) mode.endFight(true, AdvFightInfo{});
    EXPECT_FALSE(cave.win_reset);
    // Set only before the tenth win, so the nine wins before it cannot use up the number.
    rt::scriptRandom({0.99});
    EXPECT_TRUE(mode.endFight(true, AdvFightInfo{}));
    EXPECT_TRUE(cave.win_reset);
    // The tenth win does not raise the grade by itself: the level goes back to the grade's first
    // one until upgradeStep() is called.
    EXPECT_EQ(cave.cur_lvl(), 1);
    cave.upgradeStep();
    EXPECT_EQ(cave.cur_step(), 1);
    // A grade begins at 10 x grade + 1, so grade 1 starts at level 11.
    EXPECT_EQ(cave.cur_lvl(), 11);
    EXPECT_TRUE(hasToast(toasts(), PetTowerHelp::TEXT_UP));
    // Without a new tenth-level win the step up is refused.
    cave._openTipViewCb(3);
    // The step up has used the earlier win. The level named is the last of the present grade: 10 x
    // (1 + 1) = 20.
    EXPECT_TRUE(hasToast(toasts(), "成功挑战20层才可以升级洞窟"));
    // Only the grade is saved.
    reopen();
    // The reference taken above belongs to the helper replaced here, so from now on everything
    // goes through inst.
    PetTowerHelp::inst = std::make_shared<PetTowerHelp>();
    EXPECT_EQ(PetTowerHelp::inst.ref()->cur_step(), 1);
    EXPECT_EQ(PetTowerHelp::inst.ref()->cur_lvl(), 11);
    EXPECT_FALSE(PetTowerHelp::inst.ref()->win_reset);
    // The win is set by hand, so that the refusal below can only come from the top grade and not
    // from a missing win.
    PetTowerHelp::inst.ref()->win_reset = true;
    PetTowerHelp::inst.ref()->set_cur_step(5, false);
    PetTowerHelp::inst.ref()->_openTipViewCb(3);
    EXPECT_TRUE(hasToast(toasts(), PetTowerHelp::TEXT_TOP));
}

}  // namespace
