// The pet expedition over the whole game in-process on the manual clock:
// sending (the armed skill, the ticket, refusals), collecting in whole
// two-minute units capped by loyalty, the loyalty saving and extra draws of
// the marker skills, the paid doubling; and its pop-up (23) with both faces,
// the plain end through the fake game server's online check and the paid
// end through the diamond shop. Both faces are kept as gallery pictures.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ui/ShopScreens.h"

#include "db/CDbExt.h"
#include "db/GameDb.h"
#include "db/GameDbSysObj.h"
#include "kit/core/components/Button.h"
#include "kit/core/components/Label.h"
#include "mod/advanture/Advanture.h"
#include "mod/advanture/petadv/PetAdvHelp.h"
#include "mod/conf/CItem.h"
#include "mod/conf/CPet.h"
#include "mod/conf/CPetAdv.h"
#include "mod/conf/CSkill.h"
#include "mod/core/Global.h"
#include "mod/ddata/ServerData.h"
#include "mod/items/Material.h"
#include "mod/mapnpc/MapNpcUi.h"
#include "mod/pet/PetScreens.h"
#include "mod/pet/PetSkillCenter.h"
#include "mod/pet/VPetSkillExp.h"
#include "mod/player/PetsBag.h"
#include "mod/role/Pet.h"
#include "mod/role/Player.h"
#include "ui/view/pets/PetAdvantureView.h"
#include "ui/view/frame/PopViewControll.h"
#include "rt/core/Random.h"
#include "utl/TimeHelp.h"

using namespace tw;

namespace {

// Site number of the lumber yard. The expedition record uses it as the key "1001", and again as
// "m1001".
constexpr int32_t kWood = 1001;
constexpr int32_t kWoodSkill = 4001;
// The two marker skills do no work of their own here: one lowers the loyalty a unit costs, the
// other raises the chance of extra draws, both by level.
constexpr int32_t kLoyalSaving = 10113;
constexpr int32_t kExtraDraws = 10114;
// Two minutes in milliseconds, the unit in which time away is paid.
constexpr int64_t kUnit = 120000;

// Fixture for the expedition tests. A test usually makes a pet with woodPet, sends it, moves the
// clock with away and then ends the run, either directly through endPetAdv or by tapping the
// pop-up.
class PetAdvTest : public test::ShopScreensTest {
protected:
    void SetUp() override {
        ShopScreensTest::SetUp();
        // Names and draws of the pictures, whatever ran before.
        rt::seedRandom(11);
        // Battles stay paused because away() can jump the clock by more than three hours at once.
        Advanture::setPause(true);
        // Five tickets are the baseline of the counts below: 4 after one sending, still 5 after
        // refusals.
        Material::addMaterial(CItem::TICKET_1, 5, false);
    }
    static PetAdvHelp& adv() { return PetAdvHelp::getInst(); }
    // A pet with the lumber yard's skill armed, and marker skills.
    static std::shared_ptr<Pet> woodPet(int32_t saving = 0, int32_t draws = 0) {
        auto p = std::make_shared<Pet>(3, 2);
        p->init();
        p->initGrowth();
        PetsBag::addPet(p, true, true);
        // The yard's skill goes in before the marker skills; the training test reaches its level
        // through skills[0].
        p->skills.emplace_back(kWoodSkill, 1);
        if (saving) p->skills.emplace_back(kLoyalSaving, saving);
        if (draws) p->skills.emplace_back(kExtraDraws, draws);
        rt::ValueArray armed;
        // What gets armed is a list of positions in skills, not skill ids. Every position is
        // listed, so the marker skills are armed as well.
        for (size_t k = 0; k < p->skills.size(); ++k) armed.push_back(rt::Value(static_cast<int32_t>(k)));
        PetSkillCenter::changeEquipedSkill(p.get(), rt::Value::array(std::move(armed)));
        return p;
    }
    // Sent, with the ticket's question answered.
    void send(const std::shared_ptr<Pet>& p) {
        // startPetAdv only asks about the ticket; the pet leaves and the ticket is spent once the
        // alert is confirmed. Refusal tests therefore call startPetAdv directly, as no question
        // follows there.
        adv().startPetAdv(p, kWood);
        AlertView::confirm();
        game->frame();
    }
    // Passes the whole time in a single frame of the manual clock, so even 200 minutes cost no
    // waiting.
    void away(int64_t ms) { game->frame(ms); }
    // A pet that has never earned proficiency may have no skill_exp object, which counts as 0.
    static int32_t proficiency(const Pet& p) { return p.skill_exp ? p.skill_exp->getSkillExp(kWoodSkill) : 0; }
    // Returns the cached view whether or not it stayed open, so callers check stage() to learn if
    // it is showing.
    std::shared_ptr<PetAdvantureView> openSite(int32_t cid = kWood) {
        PopViewControll::call(PopIds::PET_ADV, rt::Value(cid));
        game->frame();
        return std::dynamic_pointer_cast<PetAdvantureView>(PopViewControll::cached(PopIds::PET_ADV));
    }
    void shot(const std::shared_ptr<rt::DisplayObject>& v, const std::string& name) {
        rt::render::Surface s(640, 960, false);
        shotOf(*v, v->x(), v->y(), s);
        expectGolden(s, name, "game");
    }
};

TEST_F(PetAdvTest, SendingTakesTheTicketAndMarksThePetAway) {
    auto p = woodPet();
    send(p);
    EXPECT_EQ(lastToast(), PetAdvHelp::TEXT_SENT);
    EXPECT_EQ(static_cast<int32_t>(p->out), CPet::PET_ADV);
    EXPECT_EQ(Material::getItemNum(CItem::TICKET_1), 4);
    EXPECT_EQ(PetAdvHelp::petAt(kWood), p);
    // True directly after sending: this tells that a run exists to be ended, not that a unit has
    // been completed.
    EXPECT_TRUE(adv().checkEndPetAdv(kWood));
    // Not twice: the pet is away.
    p->out = 0;
    // With out cleared by hand, only the record still ties the pet to the first site, so a refusal
    // for site 1002 must come from there.
    adv().startPetAdv(p, 1002);
    EXPECT_EQ(static_cast<int32_t>(p->out), 0) << "already named by the record";
}

TEST_F(PetAdvTest, StartRefusals) {
    auto plain = std::make_shared<Pet>(3, 2);
    plain->init();
    PetsBag::addPet(plain, true, true);
    adv().startPetAdv(plain, kWood);
    EXPECT_EQ(lastToast(), PetAdvHelp::TEXT_NOT_ARMED + CSkill::getName(kWoodSkill));
    auto busy = woodPet();
    // Three more refusals, each on its own ground: a pet in another state, a site number that does
    // not exist, and no pet at all. None may occupy the yard or take a ticket.
    Global::player->changePetState(busy, 1);
    adv().startPetAdv(busy, kWood);
    adv().startPetAdv(woodPet(), 7);
    adv().startPetAdv(nullptr, kWood);
    EXPECT_FALSE(PetAdvHelp::petAt(kWood));
    EXPECT_EQ(Material::getItemNum(CItem::TICKET_1), 5);
    // The site's time in the future (the clock set back): the site is freed
    // instead.
    auto p = woodPet();
    send(p);
    rt::Value rec = PetAdvHelp::record();
    // The entry under the plain site number is the time the run began; here it is moved one hour
    // ahead of now.
    rec.set(std::to_string(kWood), rt::Value(PetAdvHelp::now() + 3600000));
    GameDb::ext_obj->updateObj(CDbExt::PET_ADV, rec);
    auto other = woodPet();
    adv().startPetAdv(other, kWood);
    // The call made for the other pet only cleans up: the first pet comes home, and the other one
    // is not sent in the same step.
    EXPECT_EQ(static_cast<int32_t>(p->out), 0) << "brought back";
    EXPECT_EQ(static_cast<int32_t>(other->out), 0);
    EXPECT_EQ(PetAdvHelp::record()["m1001"].toInt32(), 0);
}

TEST_F(PetAdvTest, CollectingPaysWholeTwoMinuteUnits) {
    struct Case {
        int64_t ms;
        bool paid;
        int32_t loyalSpent;
        int32_t profLo, profHi;
    };
    // 5:59 is 2 units (proficiency 0.8 to 1.2 a unit); 1:59 earns nothing.
    const Case cases[] = {{5 * 60000 + 59000, true, 6, 1, 2}, {60000 + 59000, false, 0, 0, 0}};
    // 5:59 is 359000 ms, which holds 2 units of 120000; the remaining 119000 ms are dropped. Two
    // units at 3 loyalty cost 6, and 1.6 to 2.4 proficiency counts as 1 or 2 in whole numbers.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ms);
        auto p = woodPet();
        send(p);
        // Read after sending, so that the difference covers only what collecting costs.
        const int32_t loyal = p->loyal();
        away(c.ms);
        // An empty result means nothing was earned, yet the run is over all the same. That frees
        // the yard for the next case of the loop.
        auto r = adv().endPetAdv(kWood);
        EXPECT_EQ(r.has_value(), c.paid);
        EXPECT_EQ(static_cast<int32_t>(p->out), 0) << "back in any case";
        EXPECT_FALSE(PetAdvHelp::petAt(kWood)) << "the site is free";
        EXPECT_EQ(loyal - p->loyal(), c.loyalSpent);
        EXPECT_GE(proficiency(*p), c.profLo);
        EXPECT_LE(proficiency(*p), c.profHi);
    }
}

TEST_F(PetAdvTest, LoyaltyCapsTheUnitsAndTheMarkerSkillsSaveAndDraw) {
    // Three a unit without the saving skill, 3 % less a level, and 0.9 once
    // the saving reaches its 70 %.
    EXPECT_DOUBLE_EQ(adv().getPetCostLoyalUnit(*woodPet(), kWood), 3);
    // Level 10 saves 30 %: 3 * 0.7 = 2.1. Level 24 would save 72 % and is held at 70 %, the same
    // 0.9 as level 30.
    EXPECT_DOUBLE_EQ(adv().getPetCostLoyalUnit(*woodPet(10), kWood), 2.1);
    EXPECT_DOUBLE_EQ(adv().getPetCostLoyalUnit(*woodPet(24), kWood), 0.9);
    EXPECT_DOUBLE_EQ(adv().getPetCostLoyalUnit(*woodPet(30), kWood), 0.9);
    // Each level adds 0.1, so level 3 gives 0.3, and level 12 stops at 1 instead of 1.2.
    EXPECT_DOUBLE_EQ(adv().getSkillAddPrise(*woodPet(0, 3), kWood), 0.3);
    EXPECT_DOUBLE_EQ(adv().getSkillAddPrise(*woodPet(0, 12), kWood), 1);
    // Loyalty 10 at 3 a unit: 100 units pay 3, and the remainder goes too.
    auto p = woodPet();
    send(p);
    p->loyal(10);
    // Loyalty 10 pays for 3 units, costing 9, and the last point is taken too. Three units give
    // 2.4 to 3.6 proficiency, hence the range 2 to 3 below.
    away(100 * kUnit);
    ASSERT_TRUE(adv().endPetAdv(kWood));
    EXPECT_EQ(p->loyal(), 0);
    EXPECT_GE(proficiency(*p), 2);
    EXPECT_LE(proficiency(*p), 3);
}

TEST_F(PetAdvTest, ThePaidOptionTurnsEightUnitsIntoFifteen) {
    struct Case {
        int units;
        bool paid;
        int32_t lo, hi;
    };
    // Proficiency is 0.8 to 1.2 of the units paid: 8 -> 6..9, 15 -> 12..17,
    // 5 -> 4..5.
    const Case cases[] = {{8, false, 6, 9}, {8, true, 12, 17}, {3, true, 4, 5}};
    // Both paid cases come to twice the units less one: 8 becomes 15 and 3 becomes 5. The ranges
    // for 8 units do not overlap, so a missing or unwanted doubling shows.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.units) + (c.paid ? " paid" : ""));
        auto p = woodPet();
        send(p);
        // The extra second puts the clock clearly past the last unit's end, so the count does not
        // hang on the exact boundary.
        away(c.units * kUnit + 1000);
        ASSERT_TRUE(adv().endPetAdv(kWood, c.paid));
        EXPECT_GE(proficiency(*p), c.lo);
        EXPECT_LE(proficiency(*p), c.hi);
    }
}

TEST_F(PetAdvTest, TrainingNeedsProficiencyAndStopsAtTheTop) {
    auto p = woodPet();
    std::shared_ptr<Pet> picked = p;
    // The pick step, as the picker answers it.
    PetScreens::popCall = [&picked](int, const rt::Value& param) { param["cb"].call({rt::Value(picked)}); };
    // The NPC's speech is skipped and its continuation run immediately, so trainPetAdvSkill has
    // finished when it returns.
    MapNpcUi::speak = [](int32_t, const std::string&, std::function<void()> next) {
        if (next) next();
    };
    adv().trainPetAdvSkill(kWood);
    EXPECT_EQ(lastToast(), PetAdvHelp::TEXT_NO_EXP);
    p->skill_exp = std::make_shared<VPetSkillExp>();
    // 3 is less than level 1 needs, so the toast shows the progress as "3/" and the amount needed.
    p->skill_exp->addExp(kWoodSkill, 3);
    adv().trainPetAdvSkill(kWood);
    EXPECT_EQ(lastToast(), std::string(PetAdvHelp::TEXT_EXP_LOW) + "3/" + std::to_string(CPetAdv::getSkillExpMax(1)));
    p->skills[0].second = 12;
    // Proficiency is filled up for level 12 so that the refusal can only be due to the top level,
    // not to a shortage.
    p->skill_exp->addExp(kWoodSkill, CPetAdv::getSkillExpMax(12));
    adv().trainPetAdvSkill(kWood);
    EXPECT_EQ(lastToast(), PetAdvHelp::TEXT_TOP);
    // Enough proficiency: the level goes up by one and the proficiency to 0.
    p->skills[0].second = 1;
    p->skill_exp->addExp(kWoodSkill, CPetAdv::getSkillExpMax(1));
    // Called directly, past the picker and the talk. It takes the skill's position in the pet's
    // list, which is looked up from the skill id.
    adv().skillLevelUp(p, PetSkillCenter::getMaxSkillIndex(p.get(), kWoodSkill), kWoodSkill);
    EXPECT_EQ(PetSkillCenter::getMaxSkillLv(p.get(), kWoodSkill), 2);
    EXPECT_EQ(proficiency(*p), 0);
    EXPECT_EQ(lastToast(), PetAdvHelp::TEXT_UP);
}

// ---- the pop-up ---------------------------------------------------------------------------

TEST_F(PetAdvTest, ThePopUpTellsWhatTheSiteAsksAndSendsAPet) {
    // Opened before any pet is sent, so this is the face of a free site: the sending buttons show,
    // while the end button and the paid tick are hidden.
    auto v = openSite();
    ASSERT_TRUE(v);
    ASSERT_TRUE(v->stage());
    EXPECT_EQ(v->msg->text(), "宠物学习【 " + CSkill::getName(kWoodSkill) +
                                  "】 技能后可进入【伐木场】探索\n每次进入消耗【伐木许可证】x1\n（ 探索会降低宠物忠诚度, "
                                  "探索结束随机获得材料 )");
    EXPECT_TRUE(v->btn1->visible());
    EXPECT_TRUE(v->btn2->visible());
    EXPECT_FALSE(v->btn3->visible());
    EXPECT_FALSE(v->chkbox->visible());
    shot(v, "PetAdvantureView.png");
    auto p = woodPet();
    v->flushState(kWood);
    PetScreens::popCall = [&p](int, const rt::Value& param) { param["cb"].call({rt::Value(p)}); };
    // The tap runs the whole chain: the picker hook answers with p, the ticket question appears,
    // and confirming it sends the pet.
    tap(v->btn2);
    AlertView::confirm();
    game->frame();
    EXPECT_EQ(static_cast<int32_t>(p->out), CPet::PET_ADV);
    v->flushState(kWood);
    EXPECT_TRUE(v->btn3->visible());
    EXPECT_TRUE(v->chkbox->visible());
    EXPECT_FALSE(v->btn2->visible());
    // Loyalty 30 used up after 100 units: 20 minutes spent, nothing left.
    p->loyal(30);
    // 200 minutes pass, but loyalty 30 at 3 a unit covers 10 units, so the text must stop at 20
    // minutes.
    away(100 * kUnit);
    v->flushState(kWood);
    const std::string text = v->msg->text();
    EXPECT_NE(text.find("累计耗时:00:20:00"), std::string::npos) << text;
    EXPECT_NE(text.find("剩余忠诚:0 ( 可探索: 00:00:00 )"), std::string::npos) << text;
    EXPECT_NE(text.find(p->nickname), std::string::npos);
    shot(v, "PetAdvantureView-away.png");
    // An unknown site closes at once.
    v->hidethis();
    // The view object still comes back from the cache; being off the stage is what shows that it
    // closed.
    auto none = openSite(7);
    EXPECT_FALSE(none->stage());
}

TEST_F(PetAdvTest, ThePaidEndWaitsForTheDiamondsAndTheTickIsRefusedWithoutARun) {
    if (!startServer(R"({"402":[{"body":{"state":0,"diamond":40,"content":[]}}]})"))
        GTEST_SKIP() << "python3 is needed for the fake game server";
    // Filled in by hand, since the fake server is scripted to answer request 402 only.
    Global::server_data->_inited = true;
    Global::server_data->rgold(100);
    auto p = woodPet();
    send(p);
    away(8 * kUnit + 1000);
    auto v = openSite();
    ASSERT_TRUE(v);
    // The tick decides what the end button does: ticked, it asks for the payment first; otherwise
    // it goes to the online check.
    v->chkbox->setSelected(true);
    tap(v->btn3);
    ASSERT_EQ(alertText(), PetAdvantureView::TEXT_PAID);
    EXPECT_EQ(static_cast<int32_t>(p->out), CPet::PET_ADV) << "nothing before the payment";
    AlertView::confirm();
    // The reply comes over a real connection, so frames are run until the pet is home instead of
    // expecting it right after the confirmation.
    ASSERT_TRUE(runUntil([&p] { return static_cast<int32_t>(p->out) == 0; }));
    // Eight unpaid units give 9 at most, so 12 or more proves that 15 were paid.
    EXPECT_GE(proficiency(*p), 12) << "doubled";
    EXPECT_EQ(request(402)["merchandise_id"].toNumber(), 202);
    EXPECT_FALSE(v->stage()) << "ending closes it";
    // Ticked, with no run left there: refused, nothing spent.
    send(p);
    // The record still names the pet, but it no longer counts as away, so there is no run to pay
    // for.
    p->out = 0;
    v = openSite();
    v->chkbox->setSelected(true);
    tap(v->btn3);
    EXPECT_EQ(lastToast(), PetAdvantureView::TEXT_UNTICK);
}

TEST_F(PetAdvTest, ThePlainEndAsksTheServerOnceAndTellsThePrize) {
    if (!startServer("{}")) GTEST_SKIP() << "python3 is needed for the fake game server";
    auto p = woodPet();
    send(p);
    away(10 * kUnit);
    auto v = openSite();
    ASSERT_TRUE(v);
    // The tick is left off, so no payment question comes up; the alert here belongs to the online
    // check, and the run ends only after it is confirmed and answered.
    tap(v->btn3);
    ASSERT_FALSE(alertText().empty()) << "the online check asks first";
    AlertView::confirm();
    ASSERT_TRUE(runUntil([&p] { return static_cast<int32_t>(p->out) == 0; }));
    EXPECT_GT(proficiency(*p), 0);
    EXPECT_FALSE(v->stage());
}

}  // namespace
