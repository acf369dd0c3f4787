// Equipment shares for the pets and equipment skill upgrading, on a real save
// slot with the player's equipment sets.
#include "../../items/ItemsFixture.h"
#include "mod/attr/AttrCenter.h"
#include "mod/base/VSkillData.h"
#include "mod/gameevent/GameEventCenter.h"
#include "mod/gameevent/VGameEvent.h"
#include "mod/items/Equip.h"
#include "mod/player/Arms.h"
#include "mod/role/Pet.h"
#include "mod/shop/ShellBank.h"
#include "mod/skill/SEqpShareSkills.h"
#include "mod/skill/SkillLogic.h"
#include "rt/core/Random.h"
#include "utl/TimeHelp.h"

using namespace tw;

namespace {

// Runs equipment shares and equipment skill upgrades against a real save with a player, worn sets
// and a bag. Share tests put pieces on, add a skill to the player and compare the fighting pet's
// attributes before, during and after, so that removal is shown to restore them exactly. Upgrade
// tests pass a piece to SkillLogic and check its level, the coins, the toast and the protection
// value prevent_boom. Chance is controlled by choosing a seed just before the draw, and running
// time by TimeHelp ticks. SetUp opens the save before it builds the player and the sets.
struct EqpSkillTest : itemstest::ItemsTest {
    void SetUp() override {
        ItemsTest::SetUp();
        VSkillData::init();
        db = openAndLoad();
        GameDb::petDb->checkTable();
        makePlayer();
        makeSets();
        // High-level upgrades are refused during the first minute of running time, so every test
        // has to start from the same clock.
        TimeHelp::resetAll();
    }
    void TearDown() override {
        // The database is released before the base fixture is torn down, and the seed goes back to
        // 1 so that a seed chosen here does not carry into later tests.
        db.reset();
        rt::seedRandom(1);
        ItemsTest::TearDown();
    }
    static std::shared_ptr<Equip> piece(int32_t part) {
        auto e = std::make_shared<Equip>();
        e->part(part);
        e->glvl(3);
        e->color(2);
        e->flushName();
        return e;
    }
    static std::shared_ptr<Equip> wear(int32_t part, const std::function<void(Equip&)>& fill) {
        auto e = piece(part);
        // The attributes are filled in before the piece is acquired and put on, so they are
        // already there when the change of equipment is worked out.
        fill(*e);
        Bag::aquireEquip(e, true, true);
        Global::armsCtl->changeEquip(e);
        return e;
    }
    static std::shared_ptr<Pet> fightingPet() {
        auto p = std::make_shared<Pet>(1, 0);
        p->init();
        p->initGrowth();
        p->recalculateAll();
        // State 1 is the fighting place. The pet's growth and attributes are computed first, so
        // the tests measure from finished values.
        Global::player->changePetState(p, 1);
        return p;
    }
    // Seeds the draw so that the next rt::random() meets pred.
    static void seedWhere(const std::function<bool(double)>& pred) {
        for (uint64_t s = 1; s < 1000; ++s) {
            rt::seedRandom(s);
            if (pred(rt::random())) {
                // Testing the candidate used up its first number, so the same seed is set again to
                // make that number come next. Just that one draw is controlled: anything drawing
                // in between would shift it.
                rt::seedRandom(s);
                return;
            }
        }
        // FAIL leaves this helper but not the test that called it, which runs on with the last
        // seed tried.
        FAIL() << "no seed";
    }
    std::unique_ptr<GameDb> db;
};

TEST_F(EqpSkillTest, TheNeckItemIsSharedWholeWithHalfItsMp) {
    auto pet = fightingPet();
    auto& rec = AttrCenter::getInst()->pet_equip_all_attr();
    // The odd values show the rounding of the half: 3.5 becomes 3 and -3.5 becomes -4, so it
    // rounds down and not towards zero. Attack is shared whole.
    for (int32_t mp : {7, -7}) {
        SCOPED_TRACE(mp);
        auto neck = wear(CEquip::PART_NECK, [mp](Equip& e) {
            e.mp(mp);
            e.atk(50);
        });
        const int32_t petMp = pet->mp(), petAtk = pet->atk(), recMp = rec.mp();
        auto s = VSkillData::getInst(5001, 1);
        Global::player->addSkill(s);
        EXPECT_EQ(pet->mp() - petMp, mp == 7 ? 3 : -4);
        // The share is booked twice, on the pet and in the pet equipment record, and both have to
        // return to their old values on removal.
        EXPECT_EQ(rec.mp() - recMp, mp == 7 ? 3 : -4);
        EXPECT_EQ(pet->atk() - petAtk, 50);
        // Applied again: the old share comes off first.
        s->apply2(Global::player.get(), nullptr, nullptr, nullptr, nullptr);
        EXPECT_EQ(pet->atk() - petAtk, 50);
        Global::player->removeSkill(s);
        EXPECT_EQ(pet->mp(), petMp);
        EXPECT_EQ(pet->atk(), petAtk);
        EXPECT_EQ(rec.mp(), recMp);
        Global::armsCtl->disArm(neck, false);
    }
    // A pet owner gets nothing.
    auto s = VSkillData::getInst(5001, 1);
    EXPECT_FALSE(s->apply2(pet.get(), nullptr, nullptr, nullptr, nullptr));
}

TEST_F(EqpSkillTest, ThirtyPercentOfTheNeckItem) {
    auto pet = fightingPet();
    wear(CEquip::PART_NECK, [](Equip& e) { e.atk(105); });
    const int32_t atk0 = pet->atk();
    auto s = VSkillData::getInst(5006, 1);
    Global::player->addSkill(s);
    // 30% of 105 is 31.5, and the fraction is dropped.
    EXPECT_EQ(pet->atk() - atk0, 31);
    Global::player->removeSkill(s);
    EXPECT_EQ(pet->atk(), atk0);
}

TEST_F(EqpSkillTest, TheThreePieceDefenceShareAndItsLuckLevel) {
    auto pet = fightingPet();
    auto s = std::dynamic_pointer_cast<SNorEqpDefPet>(VSkillData::getInst(10506, 5));
    ASSERT_TRUE(s);
    // Level 5 was asked for, but the skill stops at its maximum of 3. The test then sets 2, the
    // level the numbers below belong to.
    EXPECT_EQ(s->lvl(), 3);
    s->lvl(2);
    const int32_t def0 = pet->def();
    // Two of the three parts: nothing.
    wear(CEquip::PART_HEAD, [](Equip& e) { e.def(100); });
    wear(CEquip::PART_PANTS, [](Equip& e) { e.def(100); });
    Global::player->addSkill(s);
    EXPECT_EQ(pet->def(), def0);
    auto shoes = wear(CEquip::PART_SHOES, [](Equip& e) { e.def(200); });
    // The skill was added while the set was incomplete, so it is applied again now that the third
    // part is worn. The later change of luck needs the same.
    s->apply2(Global::player.get(), nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(pet->def() - def0, 1400);
    // The set's luck 1800 is luck level 2: 10000 more.
    shoes->lucky(1800);
    s->apply2(Global::player.get(), nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(s->getLuckEftLevel(), 2);
    // 1400 from the set plus 10000 for luck. The difference is still taken from def0, so an
    // earlier share left in place would show up here.
    EXPECT_EQ(pet->def() - def0, 11400);
    Global::player->removeSkill(s);
    EXPECT_EQ(pet->def(), def0);

    // 10507 gives the luck level as extra levels of the player's skill 10508.
    auto t = VSkillData::getInst(10507, 2);
    Global::player->addSkill(t);
    // The defence stays at 1400 although the luck level is still 2: this skill passes that level
    // on to 10508 instead of adding the 10000.
    EXPECT_EQ(pet->def() - def0, 1400);
    EXPECT_EQ(Global::player->_skill_ext_lvl[10508].v(), 2);
    Global::player->removeSkill(t);
    EXPECT_EQ(pet->def(), def0);
    EXPECT_EQ(Global::player->_skill_ext_lvl[10508].v(), 0);
}

TEST_F(EqpSkillTest, RatesAndPricesByLevelAndLuck) {
    SkillLogic& sl = SkillLogic::getInst();
    Player& p = *Global::player;
    // The player's own luck already adds to the rates, so the table lists them without it and this
    // part is added back.
    const int32_t b0 = rt::toInt32(p.lucky() * 0.05);
    struct Row {
        int32_t lvl, rate, rate2, price, price2;
    };
    // Scheme 2 adds 20 to the rate and costs five times as much, 5 x 6650 = 33250. A price of -1
    // means that the row does not check it. From level 30 on, rate and price are 0.
    for (const Row& r : {Row{0, 100, 120, 5000, 25000}, Row{1, 80, 100, 6650, 33250}, Row{21, 0, 20, -1, -1},
                         Row{30, 0, 0, 0, 0}, Row{31, 0, 0, 0, 0}}) {
        // At the top levels luck must not open a chance again, so no bonus is expected there.
        const int32_t b = r.lvl >= 30 ? 0 : b0;
        EXPECT_EQ(sl.getRate(r.lvl), r.rate + b) << r.lvl;
        EXPECT_EQ(sl.getRate2(r.lvl), r.rate2 + b) << r.lvl;
        if (r.price >= 0) {
            EXPECT_EQ(sl.getPrice(r.lvl), r.price) << r.lvl;
            EXPECT_EQ(sl.getPrice2(r.lvl), r.price2) << r.lvl;
        }
    }
    // The luck bonus is int(luck x 0.05), at most 30.
    for (auto [target, bonus] : {std::pair{600, 30}, std::pair{599, 29}, std::pair{5000, 30}}) {
        p.lucky(p.lucky() + (target - p.lucky()));
        // The expected bonuses hold just for the exact luck value, so the test is skipped if the
        // player reports another one. 599 x 0.05 = 29.95 becomes 29, and 5000 would give 250 but
        // is held at 30.
        if (p.lucky() != target) GTEST_SKIP() << "charm shifts the luck";
        EXPECT_EQ(sl.getRate(1), 80 + bonus) << target;
    }
}

TEST_F(EqpSkillTest, BlessingsPayForSuccessAndThePieceRises) {
    Global::gold(100000);
    auto e = piece(CEquip::PART_HEAD);
    e->skill(21);
    Bag::aquireEquip(e, true, true);
    int events = 0;
    struct Probe : rt::ListenerOwner {
        int* n;
        void on(rt::Event&) { ++*n; }
    } probe;
    probe.n = &events;
    GameEventCenter::inst().addEventListener(VGameEvent::EVENT_NAME, rt::Handler(&probe, &Probe::on));
    // The rate at level 0 is at least 100, so this succeeds on any draw and needs no chosen seed.
    // It costs 5000.
    EXPECT_EQ(SkillLogic::getInst().upgrade(e, 1), 1);
    EXPECT_EQ(e->skill_lvl(), 1);
    EXPECT_EQ(Global::gold(), 95000);
    EXPECT_EQ(events, 1);
    // Scheme 2 at level 1: rate 100 at five times the price.
    EXPECT_EQ(SkillLogic::getInst().upgrade(e, 2), 1);
    EXPECT_EQ(Global::gold(), 95000 - 33250);
    EXPECT_EQ(toasts().back(), "获得Morvane祝福：\n" + CSkill::getLabel(21, 1) + "--->" + CSkill::getLabel(21, 2));
    // The probe is a local object, so its handler has to be removed before it goes out of scope.
    GameEventCenter::inst().removeEventListener(VGameEvent::EVENT_NAME, rt::Handler(&probe, &Probe::on));

    // From level 16 the first 60 seconds refuse without payment; 15 does not.
    Global::gold(10000000);
    e->skill_lvl(16);
    const int32_t g = Global::gold();
    EXPECT_EQ(SkillLogic::getInst().upgrade(e, 1), 0);
    EXPECT_EQ(Global::gold(), g);
    e->skill_lvl(15);
    // A draw of at most 3 percent is low enough to succeed at level 15, which takes the piece to
    // 16.
    seedWhere([](double r) { return r * 100 <= 3; });
    EXPECT_EQ(SkillLogic::getInst().upgrade(e, 1), 1);
    EXPECT_EQ(Global::gold(), g - SkillLogic::getInst().getPrice(15));
    // Without the coins: refused.
    Global::gold(0);
    EXPECT_EQ(SkillLogic::getInst().upgrade(e, 1), 0);
    EXPECT_EQ(e->skill_lvl(), 16);
}

TEST_F(EqpSkillTest, TheProtectionCycleAndItsSave) {
    SkillLogic& sl = SkillLogic::getInst();
    rt::Event tick("timer");
    for (int i = 0; i < 6; ++i) TimeHelp::onUpdate(tick);  // a minute of running
    Global::gold(10000000);
    // Makes a piece at the given level, worn or in the bag, and forces its upgrade to fail. It
    // returns the piece with the result: -1 when it was destroyed, 0 when it survived.
    auto failAt = [&](int32_t lvl, bool worn) {
        auto e = worn ? wear(CEquip::PART_HEAD, [lvl](Equip& x) {
            x.skill(21);
            x.skill_lvl(lvl);
        })
                      : piece(CEquip::PART_CLOTH);
        if (!worn) {
            e->skill(21);
            e->skill_lvl(lvl);
            Bag::aquireEquip(e, true, true);
        }
        // The rate is read after the piece is in place, because worn equipment can change the
        // player's luck. Seeding comes last, so that the upgrade makes the controlled draw.
        const int32_t rate = sl.getRate(lvl);
        seedWhere([rate](double r) { return r * 100 > rate; });
        return std::pair{e, sl.upgrade(e, 1)};
    };
    // A failure at 12 without protection destroys the piece: protection 21.
    auto [a, ra] = failAt(12, false);
    EXPECT_EQ(ra, -1);
    EXPECT_EQ(std::count(Bag::data.begin(), Bag::data.end(), a), 0);
    EXPECT_EQ(sl.prevent_boom(), 21);
    EXPECT_EQ(toasts().back(), "获得一次精灵祝福防爆");

    // It is saved: a restart keeps it.
    db = reopen();
    // The value is read straight after reopening, before any upgrade could set it again. The
    // player and sets then have to be rebuilt in the same order as in SetUp.
    EXPECT_EQ(sl.prevent_boom(), 21);
    GameDb::petDb->checkTable();
    makePlayer();
    makeSets();
    Global::gold(10000000);

    // A success leaves it; a failure at 21 is forgiven and clears it.
    auto ok = piece(CEquip::PART_CLOTH);
    Bag::aquireEquip(ok, true, true);
    EXPECT_EQ(sl.upgrade(ok, 1), 1);
    EXPECT_EQ(sl.prevent_boom(), 21);
    auto [b, rb] = failAt(21, false);
    // Protection 21 still covers a failure at level 21: the result is 0 instead of -1, and the
    // piece keeps its level and its place in the bag. The protection is used up by it.
    EXPECT_EQ(rb, 0);
    EXPECT_EQ(b->skill_lvl(), 21);
    EXPECT_EQ(std::count(Bag::data.begin(), Bag::data.end(), b), 1);
    EXPECT_EQ(sl.prevent_boom(), 0);
    EXPECT_EQ(toasts().back(), "精灵祝福防爆效果消失");

    // A worn piece failing at 22 over a protection of 21 is taken off and gone: 31.
    failAt(12, false);
    ASSERT_EQ(sl.prevent_boom(), 21);
    // Level 22 is one above what 21 covers, so the piece is lost, and the loss itself raises the
    // protection to 31.
    auto [c, rc] = failAt(22, true);
    EXPECT_EQ(rc, -1);
    EXPECT_EQ(Global::armsCtl->arms()->getEqpByPart(CEquip::PART_HEAD), nullptr);
    EXPECT_EQ(sl.prevent_boom(), 31);
}

TEST_F(EqpSkillTest, DowngradesForAShellCoin) {
    SkillLogic& sl = SkillLogic::getInst();
    ShellBank::getInst()->_shell_gold = 2;
    auto e = piece(CEquip::PART_HEAD);
    e->skill(21);
    e->skill_lvl(3);
    // 3 - 5 would be -2, but the level stops at 1. The message still names the requested -5, and
    // the price is one shell however large the step.
    sl.downSkillLvl(e, -5);
    EXPECT_EQ(e->skill_lvl(), 1);
    EXPECT_EQ(toasts().back(), CSkill::getName(21) + " 等级-5");
    EXPECT_EQ(ShellBank::getInst()->_shell_gold, 1);
    // At level 1 there is nothing left to take, so the call is refused before a shell is paid.
    sl.downSkillLvl(e, -1);
    EXPECT_EQ(toasts().back(), "不能再降了");
    EXPECT_EQ(ShellBank::getInst()->_shell_gold, 1);
    e->skill_lvl(5);
    // A step of 0 is carried out like a downgrade: it costs the last shell and reports 0, while
    // the level stays 5.
    sl.downSkillLvl(e, 0);
    EXPECT_EQ(e->skill_lvl(), 5);
    EXPECT_EQ(toasts().back(), CSkill::getName(21) + " 等级0");
    EXPECT_EQ(ShellBank::getInst()->_shell_gold, 0);
    sl.downSkillLvl(e, 1);  // a positive delta: nothing
    sl.downSkillLvl(nullptr, -1);
    EXPECT_EQ(e->skill_lvl(), 5);
}

}  // namespace
