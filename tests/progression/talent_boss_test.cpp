// The talent boss: the daily call-up and its boss table, the fight a reborn
// pet takes on alone in the boss mode, and the points its end pays, once.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ProgFixture.h"
#include "db/CDbExt.h"
#include "db/XGameDbPet.h"
#include "mod/advanture/boss/BossAdvanture.h"
#include "mod/conf/CPetTalent.h"
#include "mod/core/Fight.h"
#include "mod/core/Global.h"
#include "mod/daily/DailyLogic.h"
#include "mod/log/Pop.h"
#include "mod/core/ViewIds.h"
#include "mod/pet/PetScreens.h"
#include "mod/pet/PetTalentClt.h"
#include "mod/pet/VPetTalent.h"
#include "mod/player/PetsBag.h"
#include "mod/role/Pet.h"
#include "rt/core/Random.h"
#include "rt/display/TextField.h"

using namespace tw;
using progtest::ProgTest;

namespace {

// Fixture for the talent boss tests. The base fixture records view switches in views; this class
// also keeps the payloads sent to the talent view, so a test can count how often a fight's end was
// reported.
class TalentBossTest : public ProgTest {
protected:
    void SetUp() override {
        ProgTest::SetUp();
        CPetTalent::classInit();
        GameDb::petDb->checkTable();
        PetsBag::init(rt::Value());
        DailyLogic::init();
        // Switches to other views are dropped here, so refreshes holds talent view payloads only.
        // The lambda captures this and so relies on the fixture being alive when it is called.
        PetScreens::switchView = [this](int id, const rt::Value& p, bool, bool) {
            if (id == ViewIds::VIEW_PET_TALENT) refreshes.push_back(p);
        };
        PetTalentClt::changeConfig(&CPetTalent::talent_up_npc_c);
    }
    // The pet joins the bag first; recalculateAll comes last so that it works with the final age
    // and level. Age decides whether the boss may be fought: 0 is refused, while the tests start
    // fights with 1, 2 and 4.
    std::shared_ptr<Pet> bossPet(int32_t age, int32_t lvl = 100) {
        auto pet = std::make_shared<Pet>(3, 4);
        pet->init();
        pet->initGrowth();
        PetsBag::addPet(pet, true, true);
        pet->age(age);
        pet->lvl(lvl);
        pet->recalculateAll();
        return pet;
    }
    // Reads the day's count of call-ups without adding to it, so repeated calls between two
    // call-ups agree.
    static int32_t today() { return DailyLogic::checkTodayTimes(CDbExt::PET_TALENT_BOSS_TODAY); }
    // Texts come in list order, so back() is the entry added last to the end of the list.
    static std::vector<std::string> allToasts() {
        std::vector<std::string> out;
        for (const auto& p : Pop::_insts_list) out.push_back(p->t->textField()->text());
        return out;
    }
    // Starts the fight and lets the adventure take the switch.
    void startFight(const std::shared_ptr<Pet>& pet) {
        if (Advanture::cur_type() == Advanture::ADV_TYPE_NONE) Advanture::login();
        // This may only queue a request: the running mode keeps its turn until fightLogic reaches
        // the switch. The loop below stops when the boss mode is current, when the lock is free
        // (refused or dropped), or after 20000 steps, so callers must still check cur_type
        // themselves.
        PetTalentClt::fight(pet);
        // A map fight under way finishes before the switch is taken.
        for (int i = 0; i < 20000 && PetTalentClt::fighting_lock() && Advanture::cur_type() != Advanture::ADV_TYPE_BOSS;
             ++i)
            Advanture::fightLogic();
    }
    // One entry per talent view switch; a fight's end sends five values, starting with the pet,
    // the element and the change in points.
    std::vector<rt::Value> refreshes;
};

TEST_F(TalentBossTest, CallUpsCountOncePerBossAndTenPerDay) {
    EXPECT_EQ(PetTalentClt::fight_name(), "") << "no boss values yet";
    EXPECT_TRUE(PetTalentClt::flushExpBoss());
    EXPECT_EQ(today(), 1);
    const int32_t boss = PetTalentClt::_checkNextBoss();
    EXPECT_GE(boss, 401);
    EXPECT_LE(boss, 405);
    // A waiting boss makes the call return true without using up a call-up, so the count stays at
    // 1 and the boss stays the same.
    EXPECT_TRUE(PetTalentClt::flushExpBoss()) << "a boss is waiting";
    EXPECT_EQ(today(), 1);
    EXPECT_EQ(PetTalentClt::_checkNextBoss(), boss);
    EXPECT_NE(PetTalentClt::fight_name(), "");
    // Reporting a win clears the waiting boss, so the flush that follows is a counted one. Nine
    // passes take the count from 1 to 10.
    for (int i = 2; i <= 10; ++i) {
        PetTalentClt::_checkAfterFight(true);
        EXPECT_TRUE(PetTalentClt::flushExpBoss()) << i;
    }
    EXPECT_EQ(today(), 10);
    // The tenth boss has to go first; with it still waiting the flush would return true and the
    // daily limit would not be reached.
    PetTalentClt::_checkAfterFight(true);
    EXPECT_FALSE(PetTalentClt::flushExpBoss()) << "the eleventh call-up of the day";
    EXPECT_EQ(PetTalentClt::_checkNextBoss(), 0);
}

TEST_F(TalentBossTest, TheCallUpTableGivesTheBossOfTheRoll) {
    struct Case {
        int32_t roll, boss;
    };
    // The cases sit on both sides of each band edge, and the upper edge belongs to the lower band:
    // 450 still gives 401, 451 gives 402.
    for (const Case& c : {Case{0, 401}, Case{350, 401}, Case{450, 401}, Case{451, 402}, Case{650, 402},
                          Case{651, 403}, Case{760, 403}, Case{761, 404}, Case{880, 404}, Case{881, 405},
                          Case{999, 405}})
        EXPECT_EQ(PetTalentClt::bossOfRoll(c.roll), c.boss) << c.roll;
}

TEST_F(TalentBossTest, TheBossTakesItsElementAndTheFightItsLevelAndStrength) {
    ASSERT_TRUE(PetTalentClt::flushExpBoss());
    auto data = PetTalentClt::getNextBossData();
    ASSERT_TRUE(data && !data->empty() && (*data)[0].attr && (*data)[0].attr->soul);
    const auto soul = *(*data)[0].attr->soul;
    // Exactly one of the four elements is set. With soul_rand 2 the values read 0, 0, 10, 0.
    for (int32_t e = 0; e < 4; ++e) EXPECT_EQ(soul[static_cast<size_t>(e)], e == PetTalentClt::soul_rand() ? 10 : 0);

    auto young = bossPet(0);
    PetTalentClt::fight(young);
    EXPECT_EQ(allToasts().back(), PetTalentClt::TEXT_BOSS_AGE);
    EXPECT_FALSE(PetTalentClt::fighting_lock());

    auto pet = bossPet(4);
    startFight(pet);
    EXPECT_TRUE(PetTalentClt::fighting_lock());
    ASSERT_EQ(Advanture::cur_type(), Advanture::ADV_TYPE_BOSS);
    auto* mode = dynamic_cast<BossAdvanture*>(Advanture::selected().get());
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(mode->lvl(), 180);
    EXPECT_GE(mode->fix_strength(), 1);
    EXPECT_LT(mode->fix_strength(), 1.5);
    EXPECT_EQ(mode->max_failed(), 1);
    ASSERT_EQ(mode->getMyTeam().size(), 1u);
    EXPECT_EQ(mode->getMyTeam()[0], pet.get());
    ASSERT_FALSE(views.empty());
    EXPECT_EQ(views.back(), GameUi::VIEW_FIGHT);
    // While it runs there is no boss to offer and no second fight.
    EXPECT_FALSE(PetTalentClt::getNextBossData());
    // The first start left its battle screen in views; after clearing, an empty list shows that
    // the second call opened nothing.
    views.clear();
    PetTalentClt::fight(pet);
    EXPECT_TRUE(views.empty());
}

TEST_F(TalentBossTest, ASeededFightInTheBossModePaysItsResultOnce) {
    // Seeding comes before the call-up, so the rolls for the boss as well as those of the fight
    // repeat from run to run.
    rt::seedRandom(11);
    ASSERT_TRUE(PetTalentClt::flushExpBoss());
    auto pet = bossPet(2, 200);
    const int32_t element = PetTalentClt::soul_rand();
    startFight(pet);
    ASSERT_EQ(Advanture::cur_type(), Advanture::ADV_TYPE_BOSS);
    for (int i = 0; i < 60 && PetTalentClt::fighting_lock(); ++i) {
        Advanture::fightLogic();
        // Plays the round under way until its flag drops to 0. Both loops are capped, so a fight
        // that never ends fails the assertion below instead of hanging.
        for (int k = 0; k < 20000 && Fight::round_flag() > 0; ++k) Advanture::fightLogic();
    }
    ASSERT_FALSE(PetTalentClt::fighting_lock()) << "the fight ended";
    ASSERT_TRUE(pet->talent) << "the end gives the pet a talent";
    ASSERT_EQ(refreshes.size(), 1u);
    const rt::Value& r = refreshes[0];
    ASSERT_EQ(r.length(), 5u);
    EXPECT_EQ(r[0].native<Pet>(), pet);
    EXPECT_EQ(r[1].toInt32(), element);
    const int32_t change = r[2].toInt32();
    const int32_t pool = pet->talent->pool(element)->v();
    // Either outcome is accepted, and the sign of the change tells them apart. The talent is new,
    // so after a win the pool equals the change; after a loss, 0 - 1 is held at 0 although the
    // payload still says -1.
    if (change > 0) {
        EXPECT_GE(change, 2);
        EXPECT_LE(change, 6);
        EXPECT_EQ(pool, change);
        EXPECT_EQ(PetTalentClt::_checkNextBoss(), 0) << "a win sends the boss away";
    } else {
        EXPECT_EQ(change, -1);
        EXPECT_EQ(pool, 0) << "a pool never goes below 0";
        EXPECT_EQ(PetTalentClt::fight_failed(), 1);
    }
    // Nothing more is paid however long the game runs on.
    for (int i = 0; i < 40; ++i) Advanture::fightLogic();
    frames(200, 33);
    EXPECT_EQ(refreshes.size(), 1u);
    EXPECT_EQ(pet->talent->pool(element)->v(), pool);
}

TEST_F(TalentBossTest, ThreeLossesSendTheBossAwayAndLossesStopAtZero) {
    ASSERT_TRUE(PetTalentClt::flushExpBoss());
    const int32_t boss = PetTalentClt::_checkNextBoss();
    auto pet = bossPet(1);
    for (int loss = 1; loss <= 3; ++loss) {
        startFight(pet);
        auto mode = Advanture::selected();
        ASSERT_TRUE(mode) << loss;
        ASSERT_EQ(Advanture::cur_type(), Advanture::ADV_TYPE_BOSS) << loss << " lock " << PetTalentClt::fighting_lock();
        // Ending the mode directly fixes the outcome as a loss, whatever the pet's strength.
        mode->endFight(false, AdvFightInfo{});
        EXPECT_FALSE(PetTalentClt::fighting_lock());
        // The third loss removes the boss and sets the failure count back to 0, so these checks
        // hold for the first two only.
        if (loss < 3) {
            EXPECT_EQ(PetTalentClt::_checkNextBoss(), boss);
            EXPECT_EQ(PetTalentClt::fight_failed(), loss);
        }
        // startFight stops looping as soon as the boss mode is current, so the old one must be
        // left before the next pass.
        frames(100, 33);  // back to the map
    }
    EXPECT_EQ(PetTalentClt::_checkNextBoss(), 0);
    EXPECT_EQ(PetTalentClt::fight_failed(), 0);
    EXPECT_EQ(pet->talent->s0.v() + pet->talent->s1.v() + pet->talent->s2.v() + pet->talent->s3.v(), 0);
    // The fourth fight needs a new call-up.
    views.clear();
    PetTalentClt::fight(pet);
    EXPECT_TRUE(views.empty());
}

TEST_F(TalentBossTest, ATalentAboveItsPetsCapIsFrozen) {
    ASSERT_TRUE(PetTalentClt::flushExpBoss());
    auto pet = bossPet(1);
    // Creates the talent object that the lines below write to; a new pet would otherwise get it
    // only at the end of a fight.
    PetTalentClt::_checkPetTalentInit(pet);
    pet->talent->lvl(30);  // above the cap of one rebirth (20)
    // Starting at 5 makes a change visible in both directions: a win's 2 to 6 points would give 7
    // to 11, and a loss would not be hidden by the floor at 0.
    pet->talent->s0.v(5);
    pet->talent->s1.v(5);
    pet->talent->s2.v(5);
    pet->talent->s3.v(5);
    startFight(pet);
    Advanture::selected()->endFight(true, AdvFightInfo{});
    EXPECT_TRUE(refreshes.empty());
    for (int32_t t = 0; t < 4; ++t) EXPECT_EQ(pet->talent->pool(t)->v(), 5);
}

}  // namespace

// The fight lock holds while the fight's end can still come: a start
// request replaced by another, an adventure reset or another open save
// clears it without the end callback.
TEST_F(TalentBossTest, TheFightLockClearsWhenTheFightCanNoLongerEnd) {
    // One call-up serves all the starts below: a fight that is cancelled without an end leaves the
    // boss waiting.
    ASSERT_TRUE(PetTalentClt::flushExpBoss());
    auto pet = bossPet(1);
    if (Advanture::cur_type() == Advanture::ADV_TYPE_NONE) Advanture::login();
    ASSERT_NE(Advanture::cur_type(), Advanture::ADV_TYPE_NONE);
    // Called directly, not through startFight, so that no fightLogic step runs and the request is
    // still waiting when it is replaced.
    PetTalentClt::fight(pet);
    EXPECT_TRUE(PetTalentClt::fighting_lock()) << "waiting for the running mode";
    Advanture::switchAdvantureByType(Advanture::ADV_TYPE_MAP);
    EXPECT_FALSE(PetTalentClt::fighting_lock()) << "the request was replaced";
    PetTalentClt::fight(pet);
    EXPECT_TRUE(PetTalentClt::fighting_lock()) << "a new fight may start";

    // The request made just above is still waiting; the steps in startFight carry it into the boss
    // mode, so the reset below hits a running fight.
    startFight(pet);
    ASSERT_EQ(Advanture::cur_type(), Advanture::ADV_TYPE_BOSS);
    ASSERT_TRUE(PetTalentClt::fighting_lock());
    Advanture::resetAll();
    EXPECT_FALSE(PetTalentClt::fighting_lock()) << "the adventure was reset";

    startFight(pet);
    ASSERT_TRUE(PetTalentClt::fighting_lock());
    reopen();
    EXPECT_FALSE(PetTalentClt::fighting_lock()) << "another open save";
    // Covers all three ways of clearing the lock, since refreshes is not emptied in between.
    EXPECT_TRUE(refreshes.empty()) << "no end was paid";
}
