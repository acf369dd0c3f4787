// The fight loop: start, steps, round order, the end and its callback.
#include <functional>
#include <optional>

#include "battle_support.h"
#include "db/CDbExt.h"
#include "dragon/binding/DgStaticSide.h"
#include "mod/core/Global.h"
#include "mod/role/Player.h"
#include "mod/soul/SoulPlug.h"
#include "utl/DBValueHelp.h"
#include "mod/base/VBuffData.h"
#include "mod/conf/CSkill.h"
#include "mod/skill/BAttr.h"
#include "mod/skill/BStun.h"

namespace tw::test {
namespace {

struct EndCall {
    int32_t flag = 0;
    int32_t round = 0;
    int32_t exp = 0;
    int32_t tick = 0;
    std::vector<int32_t> mst;
    int32_t special = 0;
};

Fight::EndCallback recorder(std::optional<EndCall>& out) {
    return [&out](int32_t flag, const IValue& round, int32_t exp, int32_t tick, const std::vector<int32_t>& mst,
                  int32_t special) { out = EndCall{flag, round.v(), exp, tick, mst, special}; };
}

class FightLoopTest : public BattleTest {};

// One attacker (dex 1000, atk 1000) against one monster (hp 1500, def 0,
// dex 100), computed by hand:
//
// start: queue [A, M]; nobody has start-of-fight skills; round 1.
// step 1 (tick 1): the queue is sorted by dex: [A, M]. A acts:
//   targets: M rolls its enmity (draw 1).
//   hit test: M.dex x 1.3 = 130 <= 1000, a hit without a draw.
//   element factor 1; base = int(1 x 1000 - 0) = 1000, x atk 1 = 1000.
//   critical: c = int(0 + 1200 - 0) = 1200, critical when draw 2 < 1 - 1170/1200
//   = 0.025; draw 2 = 0.5: no.
//   damage = int(1000 + draw 3 x 100) = int(1000 + 25) = 1025 (draw 3 = 0.25).
//   1025 > 3 x 1500? no. M: 1500 - 1025 = 475.
// step 2 (tick 2): M acts on A: A rolls its enmity (draw 4).
//   hit test: 1000 x 1.3 > 100; D = 250 / 1150 = 0.2174, curve = 120 D^2 - 45 D
//   = -4.11, below the base hit 0, so the chance is 0: 0 > draw 5 x 100 never
//   holds: a miss. A miss costs 1 hp: A 1000 -> 999.
// step 3 (tick 3): the queue wraps: round 2; team A count 1, queue length 2: on.
//   A acts: enmity (draw 6); hit without a draw; draw 7 = 0.01 < 0.025: critical.
//   C = int(0 x 0.01) = 0; S = int((-3800 / (1 + 4200) + 1) x 16) = int(1.527) = 1;
//   g = 1 + 150 x 1 / (0 + 150) = 2; base = int(int(1000 + 2 x 10) x 2) = 2040.
//   damage = int(2040 + draw 8 x 100) = 2065 (draw 8 = 0.25).
//   2065 > 3 x 475 = 1425: M is knocked off the field (dead); hp 475 -> 0.
// step 4 (ticks 4, 5): M is dead: it leaves the queue and the step runs again:
//   the queue [A] wraps: round 3; team A count 1 = queue length 1: won.
// step 5 (tick 6): the end: experience of M (win_exp 40, level 2: average 2)
//   goes to the player, the log gets "===战斗胜利===", the callback receives
//   (1, round 3, the experience gained, tick 6, [M's kind id 77], 0 special).
TEST_F(FightLoopTest, HandComputedFight) {
    auto a = fighter({.name = "A", .team = 1, .hp = 1000, .atk = 1000, .def = 0, .dex = 1000});
    a->rtype = 1;
    auto m = fighter({.name = "M", .team = -1, .hp = 1500, .atk = 0, .def = 0, .dex = 100});
    m->mid(77);
    m->win_exp = 40;
    std::vector<std::pair<int32_t, int32_t>> expCalls;
    Fight::aquire_exp = [&](int32_t e, int32_t l) {
        expCalls.emplace_back(e, l);
        return 33;
    };
    ReportTap onA(a.get());
    ReportTap onM(m.get());

    std::optional<EndCall> end;
    rt::scriptRandom({0.3, 0.5, 0.25, 0.6, 0.0, 0.7, 0.01, 0.25});
    Fight::start({a.get()}, {m.get()}, recorder(end), {}, 100);
    EXPECT_EQ(Fight::round(), 1);
    EXPECT_EQ(Fight::round_flag(), 1);

    Fight::update();
    EXPECT_EQ(m->f_hp(), 475);
    Fight::update();
    EXPECT_EQ(a->f_hp(), 999);
    Fight::update();
    EXPECT_EQ(m->f_hp(), 0);
    EXPECT_TRUE(m->f_die);
    EXPECT_FALSE(m->f_ground());
    EXPECT_EQ(Fight::round(), 2);
    Fight::update();
    EXPECT_EQ(Fight::round(), 3);
    EXPECT_EQ(Fight::_end_flag(), 1);
    EXPECT_FALSE(end.has_value());
    Fight::update();

    ASSERT_TRUE(end.has_value());
    EXPECT_EQ(end->flag, 1);
    EXPECT_EQ(end->round, 3);
    EXPECT_EQ(end->exp, 33);
    EXPECT_EQ(end->tick, 6);
    EXPECT_EQ(end->mst, (std::vector<int32_t>{77}));
    EXPECT_EQ(end->special, 0);
    EXPECT_EQ(expCalls, (std::vector<std::pair<int32_t, int32_t>>{{40, 2}}));
    EXPECT_EQ(Fight::round_flag(), 0);
    EXPECT_EQ(Fight::round(), 0);

    EXPECT_EQ(fightLines(), (std::vector<std::string>{hitLine("A", "M", 1025), dodgeLine("A", "M"),
                                                      hitLine("A", "M", 2065, true), "===战斗胜利==="}));
    EXPECT_EQ(onA.seen, (std::vector<std::string>{"普通攻击|1025|1", "Miss|0|1",
                                                  "普通攻击<font color='#ff0000'>·暴</font>|2065|1"}));
    EXPECT_EQ(onM.seen, (std::vector<std::string>{"普通攻击|1|1"}));
    // The released monster gave its skill record back and lost its soul.
    EXPECT_EQ(m->skill_common, nullptr);
}

TEST_F(FightLoopTest, EmptyTeamBEndsAtFirstStepWithFlagTwo) {
    auto a = fighter({.name = "A"});
    std::optional<EndCall> end;
    Fight::start({a.get()}, {}, recorder(end), {}, 100);
    EXPECT_EQ(Fight::_end_flag(), 2);
    Fight::update();
    ASSERT_TRUE(end.has_value());
    EXPECT_EQ(end->flag, 2);
    EXPECT_EQ(end->exp, 0);
    EXPECT_TRUE(end->mst.empty());
    EXPECT_EQ(end->tick, 1);
    EXPECT_NE(a->skill_common, nullptr);  // team A is never released
    EXPECT_TRUE(Log::msg.empty());
}

// A fighter whose hits never miss and always kill.
TEST_F(FightLoopTest, TeamADiesLossIsDeclaredAtTheNextRoundStartAndEndsOnTheNextCall) {
    auto a1 = fighter({.name = "A1", .team = 1, .hp = 10, .dex = 1});
    auto a2 = fighter({.name = "A2", .team = 1, .hp = 10, .dex = 2});
    auto b = fighter({.name = "B", .team = -1, .hp = 100000, .atk = 1000, .dex = 100});
    std::optional<EndCall> end;
    Fight::start({a1.get(), a2.get()}, {b.get()}, recorder(end), {}, 100);
    // Round 1: B (dex 100) first: kills one of A1/A2 (targets by enmity).
    // Every action draws: the order is not pinned here, only the outcome.
    int steps = 0;
    while (!end && steps < 50) {
        Fight::update();
        ++steps;
    }
    ASSERT_TRUE(end.has_value());
    EXPECT_EQ(end->flag, -1);
    EXPECT_TRUE(a1->f_die);
    EXPECT_TRUE(a2->f_die);
    EXPECT_EQ(Fight::_a_num.v(), 0);
    EXPECT_EQ(Log::msg, (std::vector<std::string>{"==战斗失败=="}));
    EXPECT_EQ(fightLines().back(), "==战斗失败==");
}

TEST_F(FightLoopTest, LossTimelineStepByStep) {
    // A (dex 1) against B (dex 100, kills in one hit). Draws: B's enmity roll,
    // B's crit roll, B's damage roll.
    auto a = fighter({.name = "A", .team = 1, .hp = 10, .dex = 1});
    auto b = fighter({.name = "B", .team = -1, .hp = 100000, .atk = 1000, .dex = 100});
    std::optional<EndCall> end;
    Fight::start({a.get()}, {b.get()}, recorder(end), {}, 100);
    rt::scriptRandom({0.5, 0.9, 0.0});
    Fight::update();  // B kills A (B is first by dex)
    EXPECT_TRUE(a->f_die);
    EXPECT_EQ(Fight::_a_num.v(), 1);
    Fight::update();  // A's place: A leaves the queue; the queue wraps: round 2, A count 0: loss
    EXPECT_EQ(Fight::_a_num.v(), 0);
    EXPECT_EQ(Fight::_end_flag(), -1);
    EXPECT_FALSE(end.has_value());
    Fight::update();
    ASSERT_TRUE(end.has_value());
    EXPECT_EQ(end->flag, -1);
    EXPECT_EQ(end->round, 2);
    EXPECT_EQ(end->exp, 0);
    EXPECT_EQ(b->skill_common, nullptr);  // the enemies are released
}

TEST_F(FightLoopTest, WinIsDeclaredAtTheRoundStartAndATeamAFighterMayActWithoutTarget) {
    // Queue by dex: A1 (300), B (200), A2 (100). A1 kills B in round 1; A2
    // still acts (no target: its upkeep runs, nothing else); the wrap ends it.
    auto a1 = fighter({.name = "A1", .team = 1, .hp = 100, .atk = 5000, .dex = 300});
    auto a2 = fighter({.name = "A2", .team = 1, .hp = 100, .dex = 100});
    a2->f_hpr.v(5);
    a2->f_hp(50);
    auto b = fighter({.name = "B", .team = -1, .hp = 100, .dex = 200});
    std::optional<EndCall> end;
    Fight::start({a1.get(), a2.get()}, {b.get()}, recorder(end), {}, 100);
    rt::scriptRandom({0.1, 0.9, 0.0});
    Fight::update();  // A1 kills B
    EXPECT_TRUE(b->f_die);
    Fight::update();  // B's place: B leaves; then A2 acts (regenerates, no target)
    EXPECT_EQ(a2->f_hp(), 55);
    EXPECT_EQ(Fight::_end_flag(), 0);
    Fight::update();  // wrap: only team A left: won
    EXPECT_EQ(Fight::_end_flag(), 1);
    Fight::update();
    ASSERT_TRUE(end.has_value());
    EXPECT_EQ(end->flag, 1);
    EXPECT_EQ(end->round, 2);
}

TEST_F(FightLoopTest, RoundLimitLogsBothFailureLinesAndFailsTeamA) {
    // Neither side can hurt the other enough: the limit ends it. With limit L,
    // L full rounds and one action of round L + 1 are fought.
    struct FailCounter : BaseRole {
        int fails = 0;
        void fightFail() override { ++fails; }
    };
    auto a = std::make_shared<FailCounter>();
    a->nickname = "A";
    a->f_team_id(1);
    a->f_hp_max.v(1000000);
    a->f_hp(1000000);
    a->f_dex.v(1000);
    a->f_enmity_add.v(100);
    auto b = fighter({.name = "B", .team = -1, .hp = 1000000, .dex = 1000});
    std::optional<EndCall> end;
    Fight::start({a.get()}, {b.get()}, recorder(end), {}, 3);
    int steps = 0;
    while (!end) {
        Fight::update();
        ++steps;
    }
    // Rounds 1 to 3: two actions each; round 4: one action; then the end.
    EXPECT_EQ(steps, 8);
    EXPECT_EQ(end->flag, -1);
    EXPECT_EQ(end->round, 4);
    EXPECT_EQ(a->fails, 1);
    EXPECT_EQ(Log::msg, (std::vector<std::string>{"==战斗失败:回合数超过限制==", "==战斗失败=="}));
}

TEST_F(FightLoopTest, EscapeRunsTheCallbackInsideAndOnlyOnce) {
    auto a = fighter({.name = "A"});
    auto b = fighter({.name = "B", .team = -1});
    int calls = 0;
    int32_t flag = 0;
    Fight::start({a.get()}, {b.get()},
                 [&](int32_t f, const IValue&, int32_t, int32_t, const std::vector<int32_t>&, int32_t) {
                     ++calls;
                     flag = f;
                 },
                 {}, 100);
    Fight::escape();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(flag, -1);
    EXPECT_EQ(Fight::round_flag(), 0);
    Fight::escape();
    EXPECT_EQ(calls, 1);
}

// With no battle running there is nothing to end: no callback, no failure
// line, no fightFail on the team of an earlier battle, and the state stays
// idle (before any battle, and after one that ended, even with its result
// flag cleared).
TEST_F(FightLoopTest, EscapeWithoutARunningBattleDoesNothing) {
    struct FailCounter : BaseRole {
        int fails = 0;
        void fightFail() override { ++fails; }
    };
    auto idleState = [] {
        EXPECT_EQ(Fight::round_flag(), 0);
        EXPECT_EQ(Fight::round(), 0);
        EXPECT_EQ(Fight::_end_flag(), 0);
        EXPECT_TRUE(Log::msg.empty());
        EXPECT_TRUE(fightLines().empty());
    };
    int flagNotes = 0;
    auto h = rt::Handler::fn([&flagNotes](rt::Value) { ++flagNotes; });
    DgBindingUtils::bindSetter(h, &Fight::statics(), "round_flag");
    flagNotes = 0;  // binding delivers the current value once

    // Nothing started yet.
    Fight::escape();
    idleState();
    EXPECT_EQ(flagNotes, 0);

    // A battle that has ended leaves its team A behind in the loop's state.
    auto a = std::make_shared<FailCounter>();
    a->nickname = "A";
    a->f_team_id(1);
    a->f_hp_max.v(1000);
    a->f_hp(1000);
    a->f_enmity_add.v(100);
    std::optional<EndCall> end;
    Fight::start({a.get()}, {}, recorder(end), {}, 100);
    Fight::update();  // empty team B: ends with flag 2
    ASSERT_TRUE(end.has_value());
    EXPECT_EQ(end->flag, 2);
    EXPECT_EQ(Fight::round_flag(), 0);
    Fight::_end_flag(0);  // as at program start
    end.reset();
    flagNotes = 0;
    const int32_t ticks = Fight::_frame_tick;

    Fight::escape();
    idleState();
    EXPECT_EQ(a->fails, 0);
    EXPECT_FALSE(end.has_value());
    EXPECT_EQ(flagNotes, 0);
    EXPECT_EQ(Fight::_frame_tick, ticks);
    Fight::escape();
    idleState();
    EXPECT_EQ(a->fails, 0);
    DgBindingUtils::unbindSetter(h, &Fight::statics(), "round_flag");

    // A battle started afterwards still escapes as a loss, once.
    int calls = 0;
    auto b = fighter({.name = "B", .team = -1});
    Fight::start({a.get()}, {b.get()},
                 [&](int32_t f, const IValue&, int32_t, int32_t, const std::vector<int32_t>&, int32_t) {
                     ++calls;
                     EXPECT_EQ(f, -1);
                 },
                 {}, 100);
    Fight::escape();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(a->fails, 1);
    EXPECT_EQ(Log::msg, (std::vector<std::string>{"==战斗失败=="}));
}

// A fighter that falls in its own upkeep at the start of its turn does not
// act: no skill is chosen (no mana paid), no triggers fire, no target is
// drawn, nobody is attacked. Its place is given up at the next round.
TEST_F(FightLoopTest, AFighterThatFallsInItsUpkeepDoesNotAct) {
    struct Case {
        const char* what;
        // Sets the fighter up to fall in its next upkeep.
        std::function<void(BaseRole*)> doom;
        int32_t roundDisabledLeft = 0;
    };
    const std::vector<Case> cases = {
        {"poison tick",
         [](BaseRole* r) {
             auto p = VBuffData::getInst(1, 1);  // 200 a tick against 100 hp
             p->left_round(3);
             r->addBuff(p);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Log::resetAll();
        // A is first by dexterity and would kill B with one blow.
        auto a = fighter({.name = "A", .team = 1, .hp = 100, .atk = 100000, .dex = 1000, .mp = 50});
        auto b = fighter({.name = "B", .team = -1, .hp = 1000, .dex = 10});
        // A rolled skill that A would pick with any roll and pay for.
        auto sk = VSkillData::getInst(2, 1);
        sk->triger_rate = 100000;
        sk->cost(30);
        a->addSkill(sk);
        // A triggered skill before acting that would mark A.
        auto mark = VSkillData::getInst(5011, 1);
        mark->triger_type = CSkill::TRIGER_TYPE_LAZY_FROM;
        a->addSkill(mark);

        std::optional<EndCall> end;
        Fight::start({a.get()}, {b.get()}, recorder(end), {}, 100);
        c.doom(a.get());
        const uint64_t draws = rt::randomDrawCount();
        Fight::update();  // A's turn: it falls in its upkeep
        EXPECT_TRUE(a->f_die);
        EXPECT_EQ(a->f_hp(), 0);
        EXPECT_EQ(rt::randomDrawCount(), draws);  // no skill roll, no enmity, no hit
        EXPECT_EQ(a->f_mp(), 50);                 // no skill chosen or paid
        EXPECT_EQ(a->checkBuffType(5011), 0);     // no trigger before acting
        EXPECT_EQ(b->f_hp(), 1000);
        EXPECT_FALSE(b->f_die);
        EXPECT_EQ(a->f_round_disabled, c.roundDisabledLeft);
        for (const std::string& line : fightLines()) {
            EXPECT_EQ(line.find("攻击对"), std::string::npos) << line;
            EXPECT_EQ(line.find("无法战斗"), std::string::npos) << line;
        }
        // B's turn: no living target. Round 2: A (first by dexterity) leaves
        // the queue and B acts again without a target; round 3 finds team A
        // empty: the loss, ended on the next call.
        int steps = 0;
        while (!end && steps < 10) {
            Fight::update();
            ++steps;
        }
        ASSERT_TRUE(end.has_value());
        EXPECT_EQ(end->flag, -1);
        EXPECT_EQ(steps, 4);
        EXPECT_EQ(end->round, 3);
        EXPECT_EQ(b->f_hp(), 1000);
        EXPECT_EQ(b->skill_common, nullptr);  // released by the end
    }
}

// An attribute buff that expires in its owner's upkeep takes back the hit
// points it gave, with no floor: the owner stands at a negative value, is
// not dead, and acts in that turn.
TEST_F(FightLoopTest, AnExpiredAttributeBuffLeavesItsOwnerStandingBelowZero) {
    auto a = fighter({.name = "A", .team = 1, .hp = 100, .atk = 100000, .dex = 1000});
    auto b = fighter({.name = "B", .team = -1, .hp = 1000, .dex = 10});
    std::optional<EndCall> end;
    Fight::start({a.get()}, {b.get()}, recorder(end), {}, 100);
    auto buff = std::static_pointer_cast<BAttr>(VBuffData::getInst(10, 1));
    buff->setAttrType(1, 1000);
    a->addBuff(buff);     // 100 -> 1100
    a->fHurtHp(1050);     // 50 left
    buff->left_round(0);  // expires at the upkeep: 50 - 1000
    Fight::update();      // A's turn
    EXPECT_EQ(a->f_hp(), -950);
    EXPECT_EQ(a->f_hp_max.v(), 100);
    EXPECT_FALSE(a->f_die);
    EXPECT_TRUE(b->f_die) << "A acted in its turn";
}

TEST_F(FightLoopTest, ConfusedFighterAttacksItsOwnSideButNeverItself) {
    auto a1 = fighter({.name = "A1", .team = 1, .hp = 1000, .atk = 100, .dex = 1000});
    auto a2 = fighter({.name = "A2", .team = 1, .hp = 1000, .dex = 10});
    auto b = fighter({.name = "B", .team = -1, .hp = 1000, .dex = 10});
    std::optional<EndCall> end;
    Fight::start({a1.get(), a2.get()}, {b.get()}, recorder(end), {}, 100);
    a1->f_chaos = 1;  // after readyFight, which clears it
    // confusion roll 0.1 < 0.6; A2's enmity; crit 0.9; damage 0.
    rt::scriptRandom({0.1, 0.5, 0.9, 0.0});
    Fight::update();
    EXPECT_EQ(a2->f_hp(), 900);
    EXPECT_EQ(a1->f_hp(), 1000);
    EXPECT_EQ(b->f_hp(), 1000);
    // Not confused this turn (0.6 is not below 0.6): it attacks team B.
    rt::scriptRandom({0.6, 0.5, 0.9, 0.0});
    Fight::_frame = -1;
    Fight::update();
    EXPECT_EQ(b->f_hp(), 900);
    Fight::escape();
}

TEST_F(FightLoopTest, RoundDisabledLosesOneTurnAndDisabledLosesEveryTurnSilently) {
    auto a = fighter({.name = "A", .team = 1, .hp = 1000, .atk = 100, .dex = 1000});
    auto b = fighter({.name = "B", .team = -1, .hp = 1000, .dex = 10});
    std::optional<EndCall> end;
    Fight::start({a.get()}, {b.get()}, recorder(end), {}, 100);
    a->f_round_disabled = 1;
    b->f_disabled = 1;
    auto stun = VBuffData::getInst(36, 1);
    stun->left_round(5);
    b->buffs.push_back(stun);  // counts down although B never acts
    Fight::update();           // A loses its turn
    EXPECT_EQ(a->f_round_disabled, 0);
    EXPECT_EQ(fightLines(), (std::vector<std::string>{"A处于 无法战斗 状态"}));
    Fight::update();  // B: upkeep only
    EXPECT_EQ(stun->left_round(), 4);
    EXPECT_EQ(b->f_round_disabled, 1);
    EXPECT_EQ(fightLines().size(), 2u);  // the stun's report line, no attack
    Fight::escape();
}

TEST_F(FightLoopTest, PlayerCatchesALiveLevelOneEnemyInsteadOfActing) {
    struct Catcher : IFightCatcher {
        std::vector<BaseRole*> asked;
        bool result = true;
        bool catchPet(BaseRole* mst, BaseRole*) override {
            asked.push_back(mst);
            if (result) mst->f_ground(false);
            return result;
        }
    } catcher;
    auto p = fighter({.name = "P", .team = 1, .hp = 1000, .atk = 100, .dex = 1000});
    p->rtype = 1;
    auto dead = fighter({.name = "D", .team = -1, .hp = 1000, .dex = 10});
    auto m = fighter({.name = "M", .team = -1, .hp = 1000, .dex = 10});
    dead->f_die = true;
    std::optional<EndCall> end;
    Fight::start({p.get()}, {m.get(), dead.get()}, recorder(end), {dead.get(), m.get()}, 100);
    dead->f_die = true;  // readyFight revived it; dead again before the turn

    // No capture service: the player fights.
    rt::scriptRandom({0.5, 0.9, 0.0});
    Fight::update();
    EXPECT_EQ(m->f_hp(), 900);
    EXPECT_EQ(Fight::_lvl_1_mst, (RoleList{m.get()}));  // the dead one was dropped

    // A failed capture, and equally a plug without a map to capture on
    // (it answers false): the player still attacks and the monster stays
    // catchable.
    Fight::catcher = &catcher;
    catcher.result = false;
    Fight::_frame = -1;
    rt::scriptRandom({0.5, 0.9, 0.0});
    Fight::update();
    EXPECT_EQ(m->f_hp(), 800);
    EXPECT_EQ(Fight::_lvl_1_mst, (RoleList{m.get()}));
    EXPECT_TRUE(m->f_ground());

    catcher.result = true;
    Fight::_frame = -1;
    Fight::update();  // caught: no attack, no draw, taken off the list
    EXPECT_EQ(catcher.asked.size(), 2u);
    EXPECT_TRUE(Fight::_lvl_1_mst.empty());
    EXPECT_FALSE(m->f_ground());
    EXPECT_EQ(m->f_hp(), 800);

    PlayerSet::AUTO_CATCH_PET = false;
    EXPECT_EQ(Fight::getCachePet(), nullptr);
    Fight::escape();
}

TEST_F(FightLoopTest, GetFightOpTakesTheHighestEnmityAndSkipsExcludedAndDead) {
    auto a = fighter({.name = "a"});
    auto b = fighter({.name = "b"});
    auto c = fighter({.name = "c"});
    auto d = fighter({.name = "d"});
    d->f_die = true;
    rt::scriptRandom({0.2, 0.9});  // b 20, c 90 (a excluded, d dead)
    RoleList got = Fight::getFightOp({a.get(), b.get(), c.get(), d.get()}, 1, a.get());
    EXPECT_EQ(got, (RoleList{c.get()}));
    rt::scriptRandom({0.2, 0.9, 0.5});
    got = Fight::getFightOp({a.get(), b.get(), c.get()}, 5, nullptr);
    EXPECT_EQ(got, (RoleList{b.get(), c.get(), a.get()}));
    EXPECT_TRUE(Fight::getFightOp({}, 2, nullptr).empty());
}

TEST_F(FightLoopTest, ExperienceUsesTheIntegerAverageLevelOfTheWholeTeamB) {
    auto a = fighter({.name = "A", .team = 1, .hp = 1000, .atk = 100000, .dex = 1000});
    auto b1 = fighter({.name = "B1", .team = -1, .hp = 1, .dex = 10});
    auto b2 = fighter({.name = "B2", .team = -1, .hp = 1, .dex = 10});
    b1->lvl(3);
    b2->lvl(6);
    b1->win_exp = 10;
    b2->win_exp = 0;
    b2->special = 2;
    b1->mid(5);
    b2->mid(6);
    int32_t gotLvl = -1;
    Fight::aquire_exp = [&](int32_t e, int32_t l) {
        gotLvl = l;
        return e;
    };
    std::optional<EndCall> end;
    Fight::start({a.get()}, {b1.get(), b2.get()}, recorder(end), {}, 100);
    while (!end) Fight::update();
    EXPECT_EQ(end->flag, 1);
    EXPECT_EQ(gotLvl, 4);  // int((3 + 6) / 2)
    EXPECT_EQ(end->exp, 10);
    EXPECT_EQ(end->mst, (std::vector<int32_t>{5, 6}));
    EXPECT_EQ(end->special, 1);

    // Without ENABLE_EXP nothing is paid or listed.
    PlayerSet::ENABLE_EXP = false;
    gotLvl = -1;
    auto c = fighter({.name = "C", .team = -1, .hp = 1, .dex = 10});
    c->win_exp = 10;
    end.reset();
    Fight::start({a.get()}, {c.get()}, recorder(end), {}, 100);
    while (!end) Fight::update();
    EXPECT_EQ(gotLvl, -1);
    EXPECT_EQ(end->exp, 0);
    EXPECT_TRUE(end->mst.empty());
}

TEST_F(FightLoopTest, GuardsStepIntoTheLineOfFire) {
    // P is protected by G1 then G2: the first hit on P goes to G2 (added
    // last), the second to G1, the third to P.
    auto x = fighter({.name = "X", .team = 1, .hp = 1000, .atk = 100, .dex = 1000});
    auto p = fighter({.name = "P", .team = -1, .hp = 1000, .dex = 1});
    auto g1 = fighter({.name = "G1", .team = -1, .hp = 1000, .dex = 1});
    auto g2 = fighter({.name = "G2", .team = -1, .hp = 1000, .dex = 1});
    std::optional<EndCall> end;
    Fight::start({x.get()}, {p.get()}, recorder(end), {}, 100);
    p->addPuppet(g1.get());
    p->addPuppet(g2.get());
    p->addPuppet(g2.get());  // once only
    ReportTap onG2(g2.get());
    for (int i = 0; i < 3; ++i) {
        rt::scriptRandom({0.5, 0.9, 0.0});
        Fight::_frame = -1;
        Fight::update();
    }
    EXPECT_EQ(g2->f_hp(), 900);
    EXPECT_EQ(g1->f_hp(), 900);
    EXPECT_EQ(p->f_hp(), 900);
    EXPECT_EQ(onG2.seen, (std::vector<std::string>{"护卫|0|2"}));
    auto lines = fightLines();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "G2 替 P 抵挡一次攻击");
    EXPECT_EQ(lines[1], hitLine("X", "G2", 100));
    EXPECT_EQ(lines[2], "G1 替 P 抵挡一次攻击");
    EXPECT_EQ(lines[4], hitLine("X", "P", 100));
    Fight::escape();
}

TEST_F(FightLoopTest, RoundAndRoundFlagAreAnnounced) {
    std::vector<std::string> seen;
    auto h = rt::Handler::fn([&](rt::Value v) { seen.push_back("flag=" + v.toString()); });
    auto hr = rt::Handler::fn([&](rt::Value v) { seen.push_back("round=" + v.toString()); });
    DgBindingUtils::bindSetter(h, &Fight::statics(), "round_flag");
    DgBindingUtils::bindSetter(hr, &Fight::statics(), "round");
    auto a = fighter({.name = "A", .team = 1, .hp = 1000, .atk = 100000, .dex = 1000});
    auto b = fighter({.name = "B", .team = -1, .hp = 1, .dex = 10});
    std::optional<EndCall> end;
    Fight::start({a.get()}, {b.get()}, recorder(end), {}, 100);
    while (!end) Fight::update();
    DgBindingUtils::unbindSetter(h, &Fight::statics(), "round_flag");
    DgBindingUtils::unbindSetter(hr, &Fight::statics(), "round");
    EXPECT_EQ(seen, (std::vector<std::string>{"flag=0", "round=0", "flag=1", "round=2", "flag=0"}));
}

// Without a hook the experience of a win goes to the loaded player.
TEST_F(FightLoopTest, TheLoadedPlayerGainsTheExperienceOfAWin) {
    auto c = [](int32_t v) { return DBValueHelp::encodeInt(v, CDbExt::DMASK_PLY); };
    rt::Value row = rt::Value::object({{"id", 1}, {"nnickname", "P"}, {"bhp", c(300)}, {"batk", c(30)},
                                       {"bdef", c(20)}, {"bdex", c(10)}, {"lvl", c(5)}, {"exp", c(100000)}});
    auto player = std::make_shared<Player>(row);
    auto twin = std::make_shared<Player>(row);
    const int32_t expected = twin->aquireExp(40, 3);
    ASSERT_GT(expected, 0);
    Global::player = player;
    player->f_team_id(1);
    player->f_hp_max.v(1000);
    player->f_hp(1000);
    player->f_atk.v(100000);
    player->f_dex.v(1000);
    player->f_enmity_add.v(100);
    auto m = fighter({.name = "M", .team = -1, .hp = 10, .dex = 1});
    m->lvl(3);
    m->win_exp = 40;
    std::optional<EndCall> end;
    Fight::start({player.get()}, {m.get()}, recorder(end), {}, 100);
    while (!end) Fight::update();
    Global::player.reset();
    EXPECT_EQ(end->flag, 1);
    EXPECT_EQ(end->exp, expected);
    EXPECT_EQ(player->exp(), twin->exp());

    // No player loaded and no hook: nothing is paid.
    auto a = fighter({.name = "A", .team = 1, .hp = 1000, .atk = 100000, .dex = 1000});
    auto m2 = fighter({.name = "M2", .team = -1, .hp = 10, .dex = 1});
    m2->win_exp = 40;
    end.reset();
    Fight::start({a.get()}, {m2.get()}, recorder(end), {}, 100);
    while (!end) Fight::update();
    EXPECT_EQ(end->exp, 0);
}

// The element relation scales the attack and shows in the report.
TEST_F(FightLoopTest, ElementFactorScalesTheAttack) {
    // Earth 5 against water 5: s = 5 x 5 = 25, factor 25 x 30 / 10000 + 1 = 1.075.
    auto a = fighter({.name = "A", .team = 1, .hp = 10000, .atk = 1000, .dex = 1000});
    auto b = fighter({.name = "B", .team = -1, .hp = 10000, .atk = 1000, .dex = 1000});
    a->soul({5, 0, 0, 0});
    a->soul({0, 0, 5, 0});  // the first assignment stands
    b->soul({0, 5, 0, 0});
    EXPECT_EQ(a->soul(), (std::vector<int32_t>{5, 0, 0, 0}));
    EXPECT_EQ(a->soul_plug, SoulPlug::inst());
    a->readyFight();
    b->readyFight();
    ReportTap onA(a.get());
    ReportTap onB(b.get());
    rt::scriptRandom({0.1, 0.9, 0.0, 0.1, 0.9, 0.0});  // equal dex: hit rolls, then no critical
    VSkillData::def().apply(a.get(), b.get(), {a.get()}, {b.get()}, true);
    VSkillData::def().apply(b.get(), a.get(), {b.get()}, {a.get()}, true);
    EXPECT_EQ(b->f_hp(), 10000 - 1075);
    EXPECT_EQ(a->f_hp(), 10000 - 925);  // water against earth: 0.925
    EXPECT_EQ(onA.seen.front(), "普通攻击<font color='#ff0000'>·克</font>|1075|1");
    EXPECT_EQ(onB.seen.front(), "普通攻击<font color='#aaaaaa'>·弱</font>|925|1");
    EXPECT_EQ(fightLines(), (std::vector<std::string>{hitLine("A", "B", 1075) + "<font color='#ff0000'> 克制</font>",
                                                      hitLine("B", "A", 925) + "<font color='#cccccc'> 削弱</font>"}));
}

// Two runs of the same 4-against-4 fight (with buff skills on both sides)
// from the same seed give the same battle, line for line.
TEST_F(FightLoopTest, AFightIsDeterministicForASeed) {
    VSkillData::init();
    auto run = [](uint64_t seed) {
        Log::resetAll();
        std::vector<std::shared_ptr<BaseRole>> keep;
        RoleList a, b;
        for (int32_t i = 0; i < 4; ++i) {
            for (int32_t team : {1, -1}) {
                auto r = fighter({.name = (team == 1 ? "A" : "B") + std::to_string(i), .team = team,
                                  .hp = 3000 + 300 * i, .atk = 700 + 50 * i, .def = 200, .dex = 300 + 40 * i,
                                  .mp = 100});
                r->f_crit_rate.v(50 * i);
                r->addSkill(VSkillData::getInst(team == 1 ? (i % 2 ? 2 : 5) : (i % 2 ? 3 : 2), 5 + i));
                (team == 1 ? a : b).push_back(r.get());
                keep.push_back(r);
            }
        }
        rt::seedRandom(seed);
        std::optional<EndCall> end;
        Fight::start(a, b, recorder(end), {}, 100);
        while (!end) Fight::update();
        std::vector<std::string> out = Log::msg;
        for (auto& l : Log::fight_msg) out.push_back(l);
        out.push_back(Log::fight_msg_log());
        out.push_back(std::to_string(end->flag) + "/" + std::to_string(end->round) + "/" + std::to_string(end->tick) +
                      "/" + std::to_string(rt::randomDrawCount()));
        return out;
    };
    auto first = run(777);
    auto second = run(777);
    EXPECT_EQ(first, second);
    EXPECT_GT(first.back().size(), 0u);
    EXPECT_NE(run(778), first);
    // The report draws nothing: with it switched off the battle is the same.
    PlayerSet::HIDE_OFFLINE_LOG2 = true;
    auto hidden = run(777);
    PlayerSet::HIDE_OFFLINE_LOG2 = false;
    EXPECT_EQ(hidden.back(), first.back());
    EXPECT_EQ(hidden.size(), 2u);  // nothing logged: the empty battle log and the summary
}

}  // namespace
}  // namespace tw::test
