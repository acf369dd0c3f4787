// The goblin totem ("ageNpc1"), its contract effects and the goblin forge
// ("ageNpc2") in a loaded game, against recording fakes (screens, pick
// lists, alerts, the bubble) and the manual clock; the two-slot test opens
// real slot files one after the other in one run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "RecordedUiTest.h"
#include "db/CDbExt.h"
#include "db/GameDb.h"
#include "db/GameDbSysObj.h"
#include "dragon/core/DgCache.h"
#include "iterface/IPlayerAgeEft.h"
#include "mod/advanture/map/MapLadderPets.h"
#include "mod/base/BaseAttr.h"
#include "mod/base/VSkillData.h"
#include "mod/conf/CAgeSkill.h"
#include "mod/conf/CCV.h"
#include "mod/conf/CEquip.h"
#include "mod/conf/CPetEgg.h"
#include "mod/conf/CSkill.h"
#include "mod/core/GameUi.h"
#include "mod/core/Global.h"
#include "mod/core/ViewIds.h"
#include "mod/mapTotem/MapTot03Effect.h"
#include "mod/mapTotem/MapTotem03.h"
#include "mod/mapTotem/MapTotem03Forge.h"
#include "mod/mapnpc/MapNpcCenter.h"
#include "mod/mapnpc/MapNpcUi.h"
#include "mod/pAgeEft/PlayerAgeAttrEftCenter.h"
#include "mod/pet/PetScreens.h"
#include "mod/pet/VPetEgg.h"
#include "mod/pet/VPetSkillExp.h"
#include "mod/player/PetsBag.h"
#include "mod/role/Pet.h"
#include "mod/role/Player.h"
#include "mod/shop/ShellBank.h"
#include "mod/skill/ageEft/SAgeEftSkills.h"
#include "rt/core/Random.h"
#include "utl/DBValueHelp.h"
#include "utl/TimeHelp.h"

using namespace tw;

namespace {

// Skill types are written as X plus a small number, so 6131 in a test stands for the type X +
// 6131.
constexpr int32_t X = CSkill::XSKILL_TAG;
constexpr int32_t kHour = 3600;

// The helpers act on state that the whole game shares: the goblin's level, the pet bag and the
// player's attributes. What one helper sets therefore stays in force for the next call in the same
// test.
class GoblinTest : public test::RecordedUiTest {
protected:
    // The two-slot test calls this again after opening slot 2, so it has to work more than once in
    // a run.
    void record() override {
        recordPetViews();
        recordPetPops();
        recordAlerts();
        recordBubbles();
    }
    // now() counts milliseconds, while lastTime() holds seconds, so times are brought to seconds
    // here before they are compared.
    static double nowSec() { return TimeHelp::now() / 1000; }
    static std::shared_ptr<MapTotem03> goblin() { return MapTotem03::inst(); }
    // Writes the shared level directly, past the checks of addLevel. Nothing is saved by it: a
    // test that needs the level in the slot file calls save() afterwards.
    static void level(int32_t l) { SPlayerAgeEftSkill::age_npc_lv.ref().v(l); }
    // The experience is set after the egg's configuration is loaded, so the caller's amount is the
    // last one written. The egg is returned so that a test can look for this very object in the
    // bag.
    static std::shared_ptr<VPetEgg> egg(int32_t eggid, int32_t exp) {
        auto e = std::make_shared<VPetEgg>();
        e->color = 3;
        e->ext_val = rt::Value::array({1, 2, 3});
        e->initFromEggConfig(eggid);
        e->exp(exp);
        PetsBag::addEgg(e, true, true);
        return e;
    }
    // Compares pointers, not contents: another egg with the same id and experience does not count.
    static bool eggInBag(const std::shared_ptr<VPetEgg>& e) {
        const auto& l = PetsBag::show_egg_list.ref();
        return std::find(l.begin(), l.end(), e) != l.end();
    }
    static bool petInBag(const std::shared_ptr<Pet>& p) {
        const auto& l = PetsBag::pets.ref();
        return std::find(l.begin(), l.end(), p) != l.end();
    }
    // A crystal-stone pet with these (id offset, level) skills, requirement
    // attack at rate 0.
    static std::shared_ptr<Pet> stone(std::vector<std::pair<int32_t, double>> skills, int32_t lvAtLevel = 3) {
        // The goblin's level stays at this value after the call, 3 by default. A test that depends
        // on another level has to set it after making its stones.
        level(lvAtLevel);
        std::vector<MapTotem03::StoneEntry> e;
        for (auto [n, lv] : skills) e.push_back({X + n, lv});
        auto p = goblin()->createStonePet(e, true, 3);
        // Requirement fixed to attack (3), rate 0, so the amounts are the table's.
        size_t k = 0;
        // A requirement is kept twice, in the skill object and packed in the pet's skills list.
        // Both must be changed, so getDbV() packs the edited object again and the result replaces
        // the stored number. The index k moves on only for age-effect skills, which relies on both
        // lists having the same order.
        for (const auto& sk : p->dynamic_skill_list()) {
            auto* a = dynamic_cast<SPlayerAgeEftSkill*>(sk.get());
            if (!a) continue;
            a->_req_type.v(3);
            a->_req_val.v(0);
            if (k < p->skills.size()) p->skills[k++].second = a->getDbV();
        }
        return p;
    }
    // The default is meant to exceed the attack demands of the test stones, so that a contract is
    // not refused for a weak player.
    static void strongPlayer(int32_t atk = 1000000) { Global::player->base_final()->atk(atk); }
};

// ---- the goblin's requests and clock ------------------------------------------------------

TEST_F(GoblinTest, AFreshSaveStartsEmptyAndTheFirstOpeningDrawsFourRequests) {
    auto g = goblin();
    ASSERT_TRUE(g);
    EXPECT_EQ(g->getLv(), 0);
    EXPECT_EQ(g->getExp(), 0);
    EXPECT_TRUE(g->getReqs().empty());
    EXPECT_EQ(g->lastTime(), 0);
    // A last time of 0 lies far in the past, yet the count stops at three: the waiting time is
    // capped at 24 hours and each refresh takes 8 of them.
    EXPECT_EQ(g->flushCount(), 3);
    EXPECT_EQ(MapTot03Effect::getEf(), nullptr) << "no saved effects: no contract";

    // Goes through the NPC entry point instead of calling start() directly, so the draw, the spent
    // refresh and the opened view are checked as one path.
    MapNpcCenter center;
    EXPECT_TRUE(center.checkNpc("ageNpc1"));
    ASSERT_EQ(g->getReqs().size(), 4u);
    EXPECT_EQ(g->flushCount(), 2) << "one refresh used";
    ASSERT_EQ(views.size(), 1u);
    EXPECT_EQ(views[0].id, ViewIds::VIEW_POI_TOTEM03);
    EXPECT_EQ(views[0].param.native<MapTotem03>(), g);
    for (const auto& r : g->getReqs()) {
        EXPECT_TRUE(r->mid == 10001 || r->mid == 10002 || r->mid == 10004) << r->mid << " level 0: no special";
        EXPECT_GE(r->exp, 4);
        EXPECT_LT(r->exp, 12);
        EXPECT_GT(r->stype, X);
    }
    // Saved: a new instance reads the same requests back.
    auto again = MapTotem03::create();
    ASSERT_EQ(again->getReqs().size(), 4u);
    EXPECT_EQ(again->getReqs()[2]->exp, g->getReqs()[2]->exp);
    // The save keeps whole minutes, so the seconds are lost on the way and only the minutes can be
    // compared.
    EXPECT_EQ(again->lastTime() / 60, g->lastTime() / 60);
}

TEST_F(GoblinTest, ASavedRequestListThatIsNoWholeTriplesLoadsNothing) {
    auto enc = [](int32_t v) { return DBValueHelp::encodeInt(v, CDbExt::NPC_BUILD_WBALL); };
    // A request is stored as three numbers in a row. Six numbers make two requests; seven leave
    // one over, and then the whole list is dropped while level, experience and time are still
    // read.
    for (size_t n : {7u, 6u}) {
        rt::ValueArray req;
        for (size_t i = 0; i < n; ++i) req.push_back(enc(10001 + static_cast<int32_t>(i)));
        GameDb::ext_obj->updateObj(CDbExt::NPC_BUILD_WBALL,
                                   rt::Value::object({{"lvla", enc(2)}, {"xp", enc(33)},
                                                      {"req", rt::Value::array(std::move(req))}, {"ti", enc(5)}}));
        auto g = MapTotem03::create();
        EXPECT_EQ(g->getReqs().size(), n == 7 ? 0u : 2u) << n;
        EXPECT_EQ(g->getLv(), 2);
        EXPECT_EQ(g->getExp(), 33);
        // The stored 5 is in minutes: 5 x 60 = 300 seconds.
        EXPECT_EQ(g->lastTime(), 300);
    }
}

// The requests are compared by pointer, so a kept list shows the same object and a new draw shows
// another, even if the values happened to be equal.
TEST_F(GoblinTest, OpeningRegeneratesOnlyWithFewerThanFourRequests) {
    auto g = goblin();
    g->randReq();
    auto first = g->getReqs()[0];
    ASSERT_EQ(g->flushCount(), 2);
    g->start(rt::Value(nullptr));
    EXPECT_EQ(g->getReqs()[0], first) << "four requests: kept";
    // getReqs() hands out the live list, so this takes a request away from the goblin itself.
    g->getReqs().pop_back();
    g->start(rt::Value(nullptr));
    EXPECT_EQ(g->getReqs().size(), 4u);
    EXPECT_NE(g->getReqs()[0], first) << "three: all four slots drawn anew";
    // The two draws took 8 hours each from the capped 24, leaving 8 hours, which is one refresh.
    EXPECT_EQ(g->flushCount(), 1);
}

TEST_F(GoblinTest, TheRefreshClockMovesAsItsTableSays) {
    auto g = goblin();
    struct Row {
        double elapsedH;
        bool reduce;  // reduceCd(1), else addCdTick
        double afterH;
        int32_t pending;
    };
    // reduceCd(1) adds an hour to the elapsed time and addCdTick() takes off the 8 hours of one
    // refresh, both with a cap of 24. So 30 hours stay at 24, and 25 become 24 - 8 = 16, which
    // leaves two refreshes. With 5 hours there is no full refresh to take, and nothing moves.
    const Row rows[] = {
        {23, true, 24, 3}, {30, true, 24, 3}, {25, false, 16, 2}, {9, false, 1, 0}, {5, false, 5, 0},
        {2, true, 3, 0},
    };
    for (const auto& r : rows) {
        const int32_t now = static_cast<int32_t>(nowSec());
        g->lastTime(now - static_cast<int32_t>(r.elapsedH * kHour));
        if (r.reduce)
            g->reduceCd(1);
        else
            g->addCdTick();
        // The tolerance of 0.01 hours is 36 seconds, enough for the seconds cut off when the time
        // was set.
        EXPECT_NEAR((nowSec() - g->lastTime()) / kHour, r.afterH, 0.01) << r.elapsedH;
        EXPECT_EQ(g->flushCount(), r.pending) << r.elapsedH;
    }
    // Seven of the eight hours are over, so just under an hour is left: 3599 seconds are 59.98
    // minutes, shown as 60.
    g->lastTime(static_cast<int32_t>(nowSec()) - 7 * kHour);
    EXPECT_EQ(g->getCdString(), "60分钟 后才可以刷新祭献需求") << "3599 whole seconds";
    // After nine hours a refresh is ready, and the waiting text is empty.
    g->lastTime(static_cast<int32_t>(nowSec()) - 9 * kHour);
    EXPECT_EQ(g->getCdString(), "");
}

TEST_F(GoblinTest, ABlueprintPaysItsRequestByItsExperience) {
    auto g = goblin();
    // At level 0 the cap would be 2 x 30 = 60, so the 88 of the second row would block the 20 of
    // the third. At level 3 the cap is 2 x 468 = 936.
    level(3);  // room for the experience
    rt::seedRandom(3);
    struct Row {
        int32_t reqExp, eggExp;
        bool kept;
        int32_t eggAfter;
        const char* toast;
    };
    // Equal experience is enough, although the refusal is worded as "more than 87" for a need of
    // 88. An egg with more than the need stays in the bag with the rest: 50 - 20 = 30.
    const Row rows[] = {
        {88, 87, true, 87, " 需要提交经验大于 87"},
        {88, 88, false, 0, nullptr},
        {20, 50, true, 30, nullptr},
    };
    for (const auto& r : rows) {
        // Replaces the live list with a single request, so index 0 is known and an empty list
        // afterwards shows that it was paid.
        g->getReqs() = {std::make_shared<MapTotem03::Req>(10001, r.reqExp, X + 6131)};
        // Starts two hours into the wait, far from the 24-hour cap, so the hour granted for a paid
        // request shows up in full as three.
        g->lastTime(static_cast<int32_t>(nowSec()) - 2 * kHour);
        auto e = egg(10001, r.eggExp);
        const size_t petsBefore = PetsBag::pets.ref().size();
        const int32_t goldBefore = Global::gold();
        const int32_t expBefore = g->getExp();
        g->submitReq(0, e);
        EXPECT_EQ(eggInBag(e), r.kept) << r.eggExp;
        if (r.kept) {
            EXPECT_EQ(e->exp(), r.eggAfter);
        }
        if (r.toast) {
            EXPECT_EQ(lastToast(), r.toast);
            EXPECT_EQ(g->getReqs().size(), 1u) << "refused: nothing changes";
            EXPECT_EQ(g->getExp(), expBefore);
            continue;
        }
        EXPECT_TRUE(g->getReqs().empty());
        EXPECT_EQ(g->getExp(), expBefore + r.reqExp);
        EXPECT_EQ(PetsBag::pets.ref().size(), petsBefore + 1) << "the spirit contract";
        auto pet = PetsBag::pets.ref().back();
        EXPECT_EQ(pet->type, 11);
        EXPECT_EQ(pet->nnickname, CSkill::getName(X + 6131) + "晶石");
        // A lower bound only: for a need of 88 at least 5000 x 3 x 88 = 1,320,000 coins have to
        // arrive.
        EXPECT_GE(Global::gold() - goldBefore, 5000 * 3 * r.reqExp);
        EXPECT_NEAR((nowSec() - g->lastTime()) / kHour, 3, 0.01) << "one hour sooner";
        ASSERT_FALSE(alerts.empty());
        EXPECT_EQ(alerts.back(), MapTotem03::TEXT_PIECE);
    }
}

TEST_F(GoblinTest, OnlyALevelledGoblinDrawsTheSpecialFirstRequest) {
    auto g = goblin();
    int special[2] = {0, 0};
    for (int lv = 0; lv < 2; ++lv) {
        level(lv);
        // Both levels start from the same seed, so the level is the only difference between the
        // two runs.
        rt::seedRandom(11);
        for (int i = 0; i < 200; ++i) {
            // Puts the clock back to the full three refreshes before each draw; otherwise the 200
            // draws would use them up.
            g->lastTime(0);
            g->randReq();
            const int32_t m = g->getReqs()[0]->mid;
            if (m >= 30111 && m <= 30113) ++special[lv];
            // The special blueprints may come only in the first slot, whatever the level.
            for (size_t k = 1; k < 4; ++k) EXPECT_LT(g->getReqs()[k]->mid, 30000);
        }
    }
    EXPECT_EQ(special[0], 0);
    // The expected count is 0.6 x 200 = 120 with a standard deviation of about 7, so 90 to 150
    // leaves more than four deviations on either side.
    EXPECT_GT(special[1], 90);
    EXPECT_LT(special[1], 150) << "about 0.6 of 200";
}

TEST_F(GoblinTest, LevelsUpWithTheSpecialBlueprintAboveItsNeed) {
    auto g = goblin();
    g->addLevel(nullptr);
    EXPECT_EQ(lastToast(), " exp 30才能升级");
    level(1);
    // 75 is exactly the need of level 1: reaching it is enough to be asked for the blueprint.
    g->addExp(75);
    g->addLevel(nullptr);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0], "需要提交一个 exp 大于1800的 " + CPetEgg::getConfig(30112).n.value_or("") + " 幻化石图纸");
    confirm();
    ASSERT_EQ(pops.size(), 1u);
    // The blueprint's limit is strict, unlike the goblin's own experience: 1800 is refused and the
    // egg stays, 1801 is taken.
    auto low = egg(30112, 1800);
    pick(rt::Value(low));
    EXPECT_EQ(lastToast(), "需要图纸经验>1800");
    EXPECT_EQ(g->getLv(), 1);
    EXPECT_TRUE(eggInBag(low));
    auto good = egg(30112, 1801);
    bool called = false;
    // Calls the step behind the pick list directly, because the callback can be handed over here
    // and checked after the level has risen.
    g->addLevelPicked(good, [&] { called = true; });
    EXPECT_EQ(g->getLv(), 2);
    EXPECT_FALSE(eggInBag(good));
    EXPECT_TRUE(called);
    EXPECT_EQ(lastToast(), "图腾等级提升至: Lv.2");
    EXPECT_EQ(g->getExp(), 75) << "experience is not spent";

    // Level 3 is the highest, so addLevel stops with a toast before it asks for anything.
    level(3);
    alerts.clear();
    g->addLevel(nullptr);
    EXPECT_EQ(lastToast(), MapTotem03::TEXT_TOP);
    EXPECT_TRUE(alerts.empty());
}

TEST_F(GoblinTest, ExperienceStopsAtTwiceTheLevelsNeed) {
    auto g = goblin();
    // The needs follow 30 x 2.5^level with the fraction cut off: 187.5 gives 187 and 468.75 gives
    // 468.
    EXPECT_EQ(MapTotem03::getExpMax(0), 30);
    EXPECT_EQ(MapTotem03::getExpMax(1), 75);
    EXPECT_EQ(MapTotem03::getExpMax(2), 187);
    EXPECT_EQ(MapTotem03::getExpMax(3), 468);
    // The cap at level 0 is 60 and is compared with the experience held before the addition. 59 is
    // below it, so 20 more are accepted and make 79; from there even 1 is refused.
    g->addExp(59);
    EXPECT_EQ(lastToast(), "乌鲁鲁地精获得: 59经验");
    g->addExp(20);
    EXPECT_EQ(g->getExp(), 79) << "a single addition may pass the cap";
    g->addExp(1);
    EXPECT_EQ(g->getExp(), 79);
    EXPECT_EQ(lastToast(), MapTotem03::TEXT_EXP_FULL);
}

TEST_F(GoblinTest, AStonePetTakesItsSpeciesQualityAndCappedLevelFromItsFirstEntry) {
    auto g = goblin();
    level(1);
    // 12.7 is above what a level 1 goblin can make, so it is cut to 10, or to the skill's own
    // maximum if that is lower. The vector is a named variable because the call writes the capped
    // level back into it.
    std::vector<MapTotem03::StoneEntry> e{{X + 6131, 12.7}};
    auto p = g->createStonePet(e, true, 0);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->mid(), 216);
    // With 0 as the last argument the pet gets quality 5; the call further down passes 3 and gets
    // 3.
    EXPECT_EQ(p->color(), 5);
    EXPECT_EQ(p->type, 11);
    const int32_t cap = std::min(10, CAgeSkill::getMaxLv(X + 6131));
    EXPECT_EQ(e[0].lv, cap) << "written back";
    ASSERT_EQ(p->skills.size(), 1u);
    // The level sits in the low 11 bits of the packed number.
    EXPECT_EQ(p->skills[0].second & 0x7FF, cap);
    // The requirement type sits in three bits from bit 23 up. It is drawn at random from 3 to 5,
    // which is why the helper stone() fixes it to 3.
    const int32_t type = (p->skills[0].second >> 23) & 7;
    EXPECT_TRUE(type >= 3 && type <= 5);
    EXPECT_TRUE(petInBag(p));
    // The species table.
    const std::pair<int32_t, int32_t> species[] = {{6151, 219}, {6134, 216}, {6147, 211}, {6149, 212},
                                                    {6150, 214}, {6137, 213}};
    for (auto [n, mid] : species) {
        std::vector<MapTotem03::StoneEntry> one{{X + n, 1}};
        EXPECT_EQ(g->createStonePet(one, true, 0)->mid(), mid) << n;
    }
    // The poison land's default service makes them with the goblin.
    const size_t before = PetsBag::pets.ref().size();
    // This service takes script values with the fields stype and lv instead of StoneEntry objects,
    // but the pet has to land in the same bag.
    MapLadderPets::get().createStonePet(
        rt::Value::array({rt::Value::object({{"stype", X + 6140}, {"lv", 2.5}})}), true, 3);
    ASSERT_EQ(PetsBag::pets.ref().size(), before + 1);
    EXPECT_EQ(PetsBag::pets.ref().back()->mid(), 211);
    EXPECT_EQ(PetsBag::pets.ref().back()->color(), 3);
}

// ---- contracts --------------------------------------------------------------------------------

TEST_F(GoblinTest, SigningAContractHoldsThePetAndEquipsCopiesOfItsSkills) {
    auto g = goblin();
    strongPlayer();
    shells(20);
    auto a = stone({{6131, 3}, {6132, 2}});
    auto b = stone({{6133, 4}});
    bool cb = false;
    g->changeEft([&] { cb = true; });
    ASSERT_EQ(pops.size(), 1u);
    EXPECT_EQ(pops[0].id, PopIds::PET_SELECT);
    EXPECT_EQ(pops[0].param["arr"].length(), 2u);
    pick(rt::Value(a));
    ASSERT_EQ(alerts.size(), 1u);
    // rfind with position 0 can match only at the very start, so this checks how the text begins
    // and leaves the rest open.
    EXPECT_EQ(alerts[0].rfind("是否消费5贝壳币更换新的契约: \n\n", 0), 0u) << alerts[0];
    confirm();
    EXPECT_EQ(lastToast(), MapTotem03::TEXT_SIGNED);
    EXPECT_TRUE(cb);
    EXPECT_EQ(shellCount(), 15);
    EXPECT_FALSE(petInBag(a));
    // The pet is not destroyed by signing: it leaves the bag and is marked as held, so that a
    // later contract can give it back.
    EXPECT_EQ(static_cast<int32_t>(a->out), MapTotem03::PLACE_HELD);
    const auto* efts = MapTot03Effect::getEf();
    ASSERT_TRUE(efts);
    ASSERT_EQ(efts->size(), 2u);
    EXPECT_EQ((*efts)[0]->type, X + 6131);
    EXPECT_EQ((*efts)[0]->lvl(), 3);
    // Each effect is compared by pointer with each skill of the pet. A shared object would change
    // the contract as soon as the pet's skills are released.
    for (const auto& s : *efts)
        for (const auto& own : a->dynamic_skill_list()) EXPECT_NE(s, own) << "the contract keeps its own copies";
    const auto& plug = Global::player_age_attr_plug.ref();
    EXPECT_EQ(plug->efts().size(), 2u);
    EXPECT_EQ(plug->actived_efts().size(), 2u);

    // The pet's own skills go (it is fused away): the contract stays whole.
    const int32_t req = dynamic_cast<IPlayerAgeEft*>((*efts)[0].get())->getReqValue();
    // Releases the pet's skills and drops the test's own pointer. The next stone has levels 7 and
    // 6, so if the contract still used released objects, its levels 3 and 2 would be overwritten.
    a->dynamic_skill_list_clear(-1);
    a.reset();
    auto later = stone({{6158, 7}, {6159, 6}});  // skills drawn from the pool again
    EXPECT_EQ((*efts)[0]->type, X + 6131);
    EXPECT_EQ((*efts)[0]->lvl(), 3);
    EXPECT_EQ((*efts)[1]->type, X + 6132);
    EXPECT_EQ(dynamic_cast<IPlayerAgeEft*>((*efts)[0].get())->getReqValue(), req);
    EXPECT_TRUE(dynamic_cast<IPlayerAgeEft*>((*efts)[0].get())->getActived());

    // Saved: the next opening restores them.
    MapTot03Effect::globalInit();
    // globalInit() builds the effects again from the saved record, so the two found here come from
    // the save and not from the signing above.
    ASSERT_EQ(MapTot03Effect::getEf()->size(), 2u);
    EXPECT_EQ((*MapTot03Effect::getEf())[1]->type, X + 6132);

    // A second contract gives the held pet back before it takes the new one.
    const int32_t heldId = GameDb::petDb->selectPetsList(MapTotem03::PLACE_HELD)[0]["id"].toInt32();
    pops.clear();
    g->changeEft(nullptr);
    pick(rt::Value(b));
    confirm();
    // The pet has to be looked up by its database id, because the pointer to it was dropped above.
    EXPECT_TRUE(PetsBag::getPetById(heldId)) << "the old contract's pet is back in the bag";
    EXPECT_FALSE(petInBag(b));
    ASSERT_EQ(MapTot03Effect::getEf()->size(), 1u);
    EXPECT_EQ(plug->efts().size(), 1u) << "the old effects were unequipped";
    EXPECT_EQ(shellCount(), 10);
}

TEST_F(GoblinTest, AContractIsRefusedBeforeItsShellsAreSpent) {
    auto g = goblin();
    shells(20);
    // The goblin's level below the skill's minimum (6141 needs 2).
    level(0);
    auto high = stone({{6141, 1}}, 0);
    level(0);
    g->selectPetCb(high);
    // The check runs after the player agrees but before the payment, so a refusal leaves the 20
    // shells and the pet where they were.
    confirm();
    EXPECT_EQ(alerts.back(), "要求地精灵等级Lv.2, 当前等级Lv.0");
    EXPECT_EQ(shellCount(), 20);
    EXPECT_TRUE(petInBag(high));
    // A base too low for the demand.
    Global::player->base_final()->atk(130 + 100);
    // Of the 230 attack just set, 130 do not count as permanent, so the refusal below reports 100
    // points.
    auto weak = stone({{6131, 3}}, 0);
    level(0);
    g->selectPetCb(weak);
    confirm();
    const int32_t need = CAgeSkill::getReqVal(X + 6131, 3);
    EXPECT_EQ(alerts.back(), "无法替换契约:\n角色永久" + CEquip::ATT_NAME("atk").value_or("") + "100点, 不满足激活要求" +
                                 std::to_string(need) + "点\n");
    EXPECT_EQ(shellCount(), 20);
    EXPECT_EQ(MapTot03Effect::getEf(), nullptr);
    g->selectPetCb(nullptr);
    EXPECT_EQ(lastToast(), MapTotem03::TEXT_WRONG_COUNT);
    pops.clear();
    // The refusals must not leave the goblin stuck: the pick list opens again as usual.
    g->changeEft(nullptr);
    EXPECT_EQ(pops.size(), 1u);
}

TEST_F(GoblinTest, TheChangeCheckCreditsBackOnlyWhatTheCurrentContractHolds) {
    strongPlayer();
    // Two effects in force on attack: 6131 at level 3, then 6132 at level 2.
    auto a = stone({{6131, 3}, {6132, 2}});
    // Puts the effects in force directly, without shells or a question, since only the check for
    // the next change matters here.
    MapTot03Effect::changeEfts(MapTotem03::ageSkills(*a));
    const int32_t first = CAgeSkill::getReqVal(X + 6131, 3);
    const int32_t later = CAgeSkill::getReqVal(X + 6132, 2);
    ASSERT_GT(first, later);
    // 130 is the part that does not count, so the player's permanent attack is 0 and a demand can
    // be met only by what is credited back.
    Global::player->base_final()->atk(130);  // nothing spare
    // Only the later one's amount is credited back: a change to one skill
    // needing `first` still lacks first - later.
    auto one = stone({{6133, 3}});
    ASSERT_EQ(CAgeSkill::getReqVal(X + 6133, 3), first);
    auto missing = MapTot03Effect::getPreChangeEftsAttrs(MapTotem03::ageSkills(*one));
    // An empty result means that the change is allowed. Otherwise the map gives the missing amount
    // for each requirement type, here type 3, attack.
    ASSERT_TRUE(missing.has_value());
    EXPECT_EQ(missing->size(), 1u);
    EXPECT_EQ(missing->at(3), first - later);
    // A net demand of 0 or less passes with a base of 0.
    auto small = stone({{6134, 2}});
    ASSERT_EQ(CAgeSkill::getReqVal(X + 6134, 2), later);
    // The new demand equals the amount credited back, later - later = 0, so nothing is missing.
    EXPECT_FALSE(MapTot03Effect::getPreChangeEftsAttrs(MapTotem03::ageSkills(*small)).has_value());
}

TEST_F(GoblinTest, SavedEffectsBeyondThreeAreDropped) {
    rt::ValueArray arr;
    for (int i = 0; i < 4; ++i) {
        arr.push_back(rt::Value(X + 6131 + i));
        // Level 2 in the low bits and requirement type 3 from bit 23 up, with a rate of 0 between
        // them: 25165824 + 2 = 25165826. Each effect takes two entries, its type and this number.
        arr.push_back(rt::Value(2 | (3 << 23)));
    }
    GameDb::ext_obj->updateObj(CDbExt::NPC_BUILD_WBALL_EFTs,
                               DBValueHelp::encodeArray(rt::Value::array(std::move(arr)), CDbExt::NPC_BUILD_WBALL_EFTs));
    MapTot03Effect::globalInit();
    ASSERT_TRUE(MapTot03Effect::getEf());
    ASSERT_EQ(MapTot03Effect::getEf()->size(), 3u);
    EXPECT_EQ((*MapTot03Effect::getEf())[2]->type, X + 6133);
    EXPECT_EQ(MapTot03Effect::adv_hit.ref().v(), 0);
}

// ---- the forge -----------------------------------------------------------------------------------

TEST_F(GoblinTest, TheForgeRatesAFusionAsItsTableSays) {
    auto f = MapTotem03Forge::inst();
    auto main = stone({{6157, 3}});
    auto cost = stone({{6157, 5}});
    auto same = stone({{6157, 3}});
    // Without a selected blessing there is nothing to rate by, so the result is 0 and the toast
    // says why.
    EXPECT_EQ(f->getForgeRate(main.get(), cost.get(), true), 0);
    EXPECT_EQ(lastToast(), MapTotem03Forge::TEXT_NO_DATA);
    f->select(std::make_shared<MapTotem03Forge::Bless>(X + 6157, 2, 2));
    struct Row {
        int32_t profExp;
        int32_t rate;
    };
    // The same two pets and the same blessing are rated each time, so only the proficiency moves
    // the rate: 46 at 0, 49 at 10 and 52 at 250. It grows much more slowly than the proficiency
    // itself.
    for (Row r : {Row{10, 49}, Row{0, 46}, Row{250, 52}}) {
        f->setNpcExp(X + 6157, r.profExp);
        EXPECT_EQ(f->getForgeRate(main.get(), cost.get(), false), r.rate) << r.profExp;
    }
    // The consumed pet must have the skill at a higher level than the main pet; 3 against 3 is
    // refused.
    EXPECT_EQ(f->getForgeRate(main.get(), same.get(), true), 0);
    EXPECT_EQ(lastToast(), same->nickname + "不满足: " + CSkill::getName(X + 6157) + "等级大于3");
    main->skill_exp = std::make_shared<VPetSkillExp>();
    // Five points of skill experience on the main pet make the next fusion certain. A failed
    // fusion adds one such point, as the next test shows.
    for (int i = 0; i < 5; ++i) main->skill_exp->addExp(X + 6157, 1);
    EXPECT_EQ(f->getForgeRate(main.get(), cost.get(), false), 100);
}

TEST_F(GoblinTest, AFusionSpendsAShellAndTheConsumedPetWhateverTheOutcome) {
    auto f = MapTotem03Forge::inst();
    shells(3);
    auto main = stone({{6157, 3}});
    auto cost = stone({{6157, 5}});
    f->select(std::make_shared<MapTotem03Forge::Bless>(X + 6157, 1, 2));
    // Shifting out the 11 level bits leaves the requirement alone, so the two can be compared
    // although the level changes.
    const int32_t reqBefore = main->skills[0].second >> 11;
    main->skill_exp = std::make_shared<VPetSkillExp>();
    for (int i = 0; i < 5; ++i) main->skill_exp->addExp(X + 6157, 1);
    f->forge(main, cost);  // 100 %: success
    EXPECT_FALSE(petInBag(cost));
    EXPECT_EQ(shellCount(), 2);
    EXPECT_EQ(MapTotem03Forge::getMaxAgeSkillLv(*main, X + 6157), 4);
    // The level has to rise in the packed number as well as in the skill object, since the pet
    // holds both.
    EXPECT_EQ(main->skills[0].second & 0x7FF, 4);
    EXPECT_EQ(main->skills[0].second >> 11, reqBefore) << "the requirement stays";
    EXPECT_TRUE(toasted(MapTotem03Forge::TEXT_UP));
    EXPECT_EQ(main->skill_exp->getSkillExp(X + 6157), 0) << "reset on success";
    EXPECT_GT(f->getNpcExp(X + 6157), 0);
    // A failure: rate 10 + 18 = 28, roll above it.
    auto cost2 = stone({{6157, 5}});
    // Both scripted draws are high, so the roll lands above 28 and the fusion fails.
    rt::scriptRandom({0.99, 0.99});
    f->forge(main, cost2);
    EXPECT_FALSE(petInBag(cost2));
    EXPECT_EQ(MapTotem03Forge::getMaxAgeSkillLv(*main, X + 6157), 4);
    // The success before had reset the points to 0, so this failure brings them to 1.
    EXPECT_EQ(main->skill_exp->getSkillExp(X + 6157), 1);
    EXPECT_EQ(lastToast(), MapTotem03Forge::TEXT_FAIL);
    // No shell: nothing happens.
    ShellBank::getInst()->checkConsume(shellCount());
    auto cost3 = stone({{6157, 5}});
    f->forge(main, cost3);
    EXPECT_TRUE(petInBag(cost3));
}

TEST_F(GoblinTest, BlessingsAndProficiencyFollowTheirRolls) {
    auto f = MapTotem03Forge::inst();
    rt::seedRandom(5);
    for (int i = 0; i < 50; ++i) {
        f->initBlessList(true);
        for (const auto& b : f->getNpcList()) {
            EXPECT_GE(b->v, 1);
            EXPECT_LE(b->v, 2);
            EXPECT_EQ(b->max, 2);
        }
    }
    f->setNpcExp(X + 6157, 250);
    int top = 0;
    // The lists are random and need not hold 6157 at its best each time, so many are drawn until
    // the maximum of 7 has been seen.
    for (int i = 0; i < 200; ++i) {
        f->initBlessList(false);
        for (const auto& b : f->getNpcList())
            if (b->sid == X + 6157) {
                EXPECT_LE(b->v, 7);
                EXPECT_EQ(b->max, 7);
                top = std::max(top, b->v);
            }
    }
    EXPECT_EQ(top, 7);
    // Level 4 grows and may pass 250; from 5 on nothing changes.
    f->setNpcExp(X + 6156, 249);
    rt::scriptRandom({0.0});
    f->saveNpcExp(X + 6156, 4);
    EXPECT_GE(f->getNpcExp(X + 6156), 250);
    EXPECT_EQ(f->getNpcLvl(X + 6156), 5);
    const int32_t e5 = f->getNpcExp(X + 6156);
    f->saveNpcExp(X + 6156, 4);
    EXPECT_EQ(f->getNpcExp(X + 6156), e5);
    // Level 4 and a fusion ending at 2: the gain only with probability 2 / 4.
    f->setNpcExp(X + 6158, 160);
    rt::scriptRandom({0.6});
    f->saveNpcExp(X + 6158, 2);
    EXPECT_EQ(f->getNpcExp(X + 6158), 160);
    // 0.4 is below 2 / 4, so the gain is granted; the second draw of 0.0 gives the smallest one,
    // 160 + 1 = 161.
    rt::scriptRandom({0.4, 0.0});
    f->saveNpcExp(X + 6158, 2);
    EXPECT_EQ(f->getNpcExp(X + 6158), 161);
    // Saved: a new forge reads the same proficiency.
    MapTotem03Forge other;
    // A second forge object has no share in the first one's memory, so 161 can only come from the
    // save.
    EXPECT_EQ(other.getNpcExp(X + 6158), 161);
    EXPECT_EQ(other.getNpcShopLv(), f->getNpcShopLv());
}

TEST_F(GoblinTest, TheForgesRefreshAsksFirstThenCharges) {
    auto f = MapTotem03Forge::inst();
    // Enough for two refreshes at 100,000 each, with 50,000 left over for the refusal at the end.
    Global::gold(250000.0);
    int calls = 0;
    f->refreshBlessList([&] { ++calls; });
    EXPECT_EQ(alerts.back(), MapTotem03Forge::TEXT_REFRESH_PRICE);
    EXPECT_EQ(Global::gold(), 250000);
    EXPECT_EQ(calls, 0);
    confirm();
    EXPECT_EQ(Global::gold(), 150000);
    EXPECT_EQ(calls, 1);
    // Clears the first question so that the next refresh can be seen to charge at once without
    // asking again.
    alerts.clear();
    f->refreshBlessList([&] { ++calls; });
    EXPECT_TRUE(alerts.empty());
    EXPECT_EQ(Global::gold(), 50000);
    f->refreshBlessList(nullptr);
    EXPECT_EQ(Global::gold(), 50000) << "short: nothing spent";
}

TEST_F(GoblinTest, TheForgeNpcSpeaksThenOpensItsBlessings) {
    MapNpcCenter center;
    EXPECT_TRUE(MapNpcCenter::canStart("ageNpc2"));
    EXPECT_TRUE(center.checkNpc("ageNpc2"));
    ASSERT_EQ(bubbleIds.size(), 1u);
    EXPECT_EQ(bubbleIds[0], MapTotem03Forge::DIALOGUE);
    // The view must wait until the bubble is closed; opening both together would show the
    // blessings before the talk is over.
    EXPECT_TRUE(views.empty());
    bubbleClose();
    ASSERT_EQ(views.size(), 1u);
    EXPECT_EQ(views[0].id, ViewIds::VIEW_POI_TOTEM03_NPCSHOP);
}

// ---- one run, two slots --------------------------------------------------------------------------

TEST_F(GoblinTest, EachSlotShowsItsOwnGoblinContractAndForge) {
    // Slot 1: a levelled goblin, a contract and forge proficiency.
    strongPlayer();
    shells(10);
    level(2);
    goblin()->addExp(50);
    goblin()->save();
    auto a = stone({{6131, 3}}, 2);
    // Sets the level once more after the stone was made, so that the save on the next line holds
    // 2.
    level(2);
    goblin()->save();
    goblin()->selectPetCb(a);
    confirm();
    ASSERT_TRUE(MapTot03Effect::getEf());
    // Stored under slot 1, and read back only after slot 2 has been open in between.
    MapTotem03Forge::inst()->setNpcExp(X + 6157, 90);
    ASSERT_EQ(MapTotem03Forge::inst()->getNpcShopLv(), 3);

    // Slot 2 opened in the same run: a new save of its own.
    DgCache::using_index = 2;
    // Loads the state of the chosen slot again. The goblin is fetched through goblin() each time,
    // because a pointer kept from slot 1 could still show the old values.
    Global::init();
    record();
    ASSERT_TRUE(Global::_inited);
    ASSERT_TRUE(goblin());
    EXPECT_EQ(goblin()->getLv(), 0);
    EXPECT_EQ(goblin()->getExp(), 0);
    EXPECT_EQ(MapTot03Effect::getEf(), nullptr);
    EXPECT_TRUE(Global::player_age_attr_plug.ref()->efts().empty());
    EXPECT_EQ(MapTotem03Forge::inst()->getNpcShopLv(), 0);
    EXPECT_EQ(MapTotem03Forge::inst()->getNpcExp(X + 6157), 0);
    // Gives slot 2 a level of its own and saves it, so a mix-up of the two files would show as 1
    // instead of 2 when slot 1 is opened again.
    level(1);
    goblin()->save();

    // Slot 1 again: its own values, from its file.
    DgCache::using_index = 1;
    // The lines after this only read values, so the recorders are not installed again.
    Global::init();
    EXPECT_EQ(goblin()->getLv(), 2);
    EXPECT_EQ(goblin()->getExp(), 50);
    ASSERT_TRUE(MapTot03Effect::getEf());
    EXPECT_EQ(MapTot03Effect::getEf()->size(), 1u);
    EXPECT_EQ(MapTotem03Forge::inst()->getNpcExp(X + 6157), 90);
}

}  // namespace
