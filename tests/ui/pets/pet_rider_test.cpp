// Rider training over the whole game in-process on the manual clock: the
// model's 10-second countdown, advertisement cuts, draws, results and
// trainer experience; the diamond finish against the fake game server;
// the training kept over a restart (a paid draw, a diamond finish, a
// running training, a pet left in the training place); and the screen (27)
// with its per-second countdown and settlement, and the manor's training
// tip (29). Each screen state is kept as a gallery picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ui/ShopScreens.h"

#include "db/CDbExt.h"
#include "db/GameDb.h"
#include "db/GameDbSysObj.h"
#include "kit/core/components/Box.h"
#include "kit/core/components/Button.h"
#include "kit/core/components/ComboBox.h"
#include "kit/core/components/Image.h"
#include "kit/core/components/Label.h"
#include "kit/core/components/List.h"
#include "kit/core/handlers/Handler.h"
#include "mod/advanture/Advanture.h"
#include "mod/conf/CItem.h"
#include "mod/conf/CPet.h"
#include "mod/conf/CSkill.h"
#include "mod/core/GameUi.h"
#include "mod/core/GameNet.h"
#include "mod/core/Global.h"
#include "mod/ddata/ServerData.h"
#include "mod/gameevent/GameEventCenter.h"
#include "mod/gameevent/VGameEvent.h"
#include "mod/items/Material.h"
#include "mod/pet/PetRiderTrain.h"
#include "mod/pet/PetSkillCenter.h"
#include "mod/player/PetsBag.h"
#include "mod/role/Pet.h"
#include "mod/role/Player.h"
#include "rt/core/Random.h"
#include "ui/view/frame/DiaView.h"
#include "ui/view/pets/PetRiderView.h"
#include "ui/view/pets/PetSelectView.h"
#include "ui/view/pets/PetTrainTipView.h"
#include "ui/view/frame/PopViewControll.h"
#include "utl/StageClickUtl.h"
#include "utl/TimeHelp.h"
#include "ui/SUIHelp.h"

using namespace tw;

namespace {

// Trainers of the table: 301 teaches 202 anew (level cap 3, likes species 1
// and 2), 303 the same (cap 7, likes 3 and 4, needs affinity 8), 311 raises
// a copy of 206 (cap 7), 321 teaches 205 (cap 12).
constexpr int32_t kTeach = 301;
constexpr int32_t kTeachLiked = 303;
constexpr int32_t kRaise = 311;
constexpr int32_t kHighCap = 321;

class RiderTest : public test::ShopScreensTest {
protected:
    void SetUp() override {
        ShopScreensTest::SetUp();
        // Names and draws of the pictures, whatever ran before.
        rt::seedRandom(11);
        Advanture::setPause(true);
        // Past the empty list's dialogue (it starts below 20 rebirths).
        Global::player->age(20);
    }
    static std::shared_ptr<Pet> pet(int32_t mid = 3) {
        auto p = std::make_shared<Pet>(mid, 2);
        p->init();
        p->initGrowth();
        PetsBag::addPet(p, true, true);
        return p;
    }
    static PetRiderTrain& rider() { return PetRiderTrain::getInst(); }
    // One tick of the game clock per frame.
    void ticks(int n) { game->frames(n, 10000); }
    // The game again from its files, in the same slot.
    void restart() {
        reenterSlot();
        game->frame();
        Advanture::setPause(true);
        Global::player->age(20);
    }
    std::shared_ptr<PetRiderView> openRider() { return open<PetRiderView>(ViewControl::VIEW_PET_RIDER); }
    void shot(const std::shared_ptr<rt::DisplayObject>& v, const std::string& name) {
        shotAlone(*v, v->x(), v->y(), name);
    }
    // Levels (or experience) of trainers written before a restart.
    static void saveTrainers(int32_t key, std::initializer_list<std::pair<int32_t, int32_t>> rows) {
        rt::Value o = rt::Value::object();
        for (auto [id, n] : rows) o.set(std::to_string(id), rt::Value(n));
        GameDb::ext_obj->updateObj(key, o);
    }
};

// ---- the model ---------------------------------------------------------------------

TEST_F(RiderTest, TheWaitFallsByTenEachTickAndOnlyThenIsSettled) {
    auto p = pet();
    rider().startTrain(kTeach, p);
    EXPECT_EQ(lastToast(), PetRiderTrain::TEXT_STARTED);
    EXPECT_EQ(static_cast<int32_t>(p->out), CPet::PET_TRAINING);
    for (int k = 0; k <= 60; ++k) {
        ASSERT_EQ(rider().trainingTime(), 601 - 10 * k) << k;
        rider().checkResult();
        ASSERT_EQ(rider().result_skill_id(), 0) << "nothing before the time is over, tick " << k;
        ticks(1);
    }
    EXPECT_EQ(rider().trainingTime(), -9);
    rider().checkResult();
    // Level 0, a species it does not like: level 1, no experience.
    EXPECT_EQ(rider().result_skill_id(), 202);
    EXPECT_EQ(rider().result_skill_lvl(), 1);
    EXPECT_EQ(PetSkillCenter::getMaxSkillLv(p.get(), 202), 1);
    EXPECT_EQ(rider().getNpcExp(kTeach), 0);
    EXPECT_EQ(rider().getResultString(), "学会了 : " + CSkill::getName(202) + " Lv.1");
    // A second settlement teaches nothing more.
    const size_t skills = p->skills.size();
    rider().checkResult();
    EXPECT_EQ(p->skills.size(), skills);
    EXPECT_EQ(static_cast<int32_t>(p->out), CPet::PET_TRAINING) << "kept until collected";
    rider().restPet();
    EXPECT_EQ(static_cast<int32_t>(p->out), 0);
    EXPECT_FALSE(rider().trainingPet());
    EXPECT_EQ(rider().getResultString(), PetRiderTrain::TEXT_NOTHING);
}

TEST_F(RiderTest, AdvertisementsCutTheWaitAboveOneHundredSeconds) {
    struct Case {
        int tickIn;
        const char* event;
        int32_t before;
        int32_t after;
    };
    const Case cases[] = {
        {20, VGameEvent::EVENT_ADS_VIDEO, 401, 221},
        {50, VGameEvent::EVENT_ADS_VIDEO, 101, 71},
        {50, VGameEvent::EVENT_ADS_CLICK, 101, 81},
        {51, VGameEvent::EVENT_ADS_VIDEO, 91, 91},
        {51, VGameEvent::EVENT_ADS_CLICK, 91, 91},
    };
    // Late enough that the new start tick is not below 0.
    ticks(100);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.event) + " at " + std::to_string(c.before));
        auto p = pet();
        rider().startTrain(kTeach, p);
        ticks(c.tickIn);
        ASSERT_EQ(rider().trainingTime(), c.before);
        GameEventCenter::inst().createUIEvent(c.event, 2, rt::Value(nullptr));
        EXPECT_EQ(rider().trainingTime(), c.after);
        rider().restPet();
    }
}

TEST_F(RiderTest, TheDiamondFinishIsOfferedAboveThirtySeconds) {
    std::vector<std::string> asked;
    GameUi::alert = [&asked](const std::string& text, std::function<void()>) { asked.push_back(text); };
    rider().startTrain(kTeach, pet());
    ticks(57);
    ASSERT_EQ(rider().trainingTime(), 31);
    rider().quickResult(nullptr);
    ticks(1);
    ASSERT_EQ(rider().trainingTime(), 21);
    rider().quickResult(nullptr);
    EXPECT_EQ(asked, (std::vector<std::string>{PetRiderTrain::TEXT_DIAMONDS, PetRiderTrain::TEXT_ALMOST}));
}

TEST_F(RiderTest, DrawsPayAShellAndTheBonusLiftsTheRolls) {
    EXPECT_EQ(Material::getItemNum(CItem::ITEM_PET_TRAIN1), 0);
    int called = 0;
    rider().getRandNpcList(1, [&called] { ++called; });
    EXPECT_EQ(called, 0) << "no shell, no draw";
    EXPECT_TRUE(rider().getNpcList().empty());
    EXPECT_EQ(rider().getNpcFailBonus(), 0);
    rider().getRandNpcList(4, [&called] { ++called; });
    EXPECT_EQ(called, 0) << "no such kind";
    Material::addMaterial(CItem::ITEM_PET_TRAIN1, 2, false);
    Material::addMaterial(CItem::ITEM_PET_TRAIN3, 40, false);
    rider().getRandNpcList(1, [&called] { ++called; });
    EXPECT_EQ(called, 1);
    EXPECT_EQ(rider().getNpcList().size(), 4u);
    EXPECT_EQ(rider().getNpcFailBonus(), 1);
    EXPECT_EQ(Material::getItemNum(CItem::ITEM_PET_TRAIN1), 1);
    for (int32_t id : rider().getNpcList()) EXPECT_NE(rider().getNpcName(id), "---");
    EXPECT_EQ(rider().getNpcByIndex(1), rider().getNpcList()[0]);
    EXPECT_EQ(rider().getNpcByIndex(5), 0);
    // The third shell adds 30 to 59 a draw; the bar stops at 1000.
    for (int i = 0; i < 35; ++i) rider().getRandNpcList(3, nullptr);
    EXPECT_EQ(rider().getNpcFailBonus(), 1000);
    // Starting a training puts the bonus back to 0.
    rider().startTrain(kTeach, pet());
    EXPECT_EQ(rider().getNpcFailBonus(), 0);
}

TEST_F(RiderTest, StartRefusalsChangeNothing) {
    auto busy = pet();
    Global::player->changePetState(busy, 1);
    rider().startTrain(kTeach, busy);
    EXPECT_EQ(lastToast(), PetRiderTrain::TEXT_NOT_RESTING);
    EXPECT_FALSE(rider().trainingPet());
    auto plain = pet();
    rider().startTrain(kRaise, plain);
    EXPECT_EQ(lastToast(), PetRiderTrain::TEXT_NO_SKILL_TO_RAISE);
    EXPECT_EQ(static_cast<int32_t>(plain->out), 0);
    rider().startTrain(999, plain);
    rider().startTrain(kTeach, nullptr);
    EXPECT_FALSE(rider().trainingPet());
    // The trainer's text names the skill and the liked species.
    EXPECT_NE(rider().getNpcDes(kTeach).find(CSkill::getName(202) + "Lv.1"), std::string::npos);
    EXPECT_EQ(rider().getNpcDes(0), "---");
    EXPECT_EQ(rider().getNpcName(999), "---");
}

TEST_F(RiderTest, ARaisingTrainerOfLevelZeroRaisesNothingAndSaysLevelZero) {
    auto p = pet();
    p->skills.emplace_back(206, 1);
    rider().startTrain(kRaise, p);
    ASSERT_EQ(rider().trainingPet(), p);
    ticks(61);
    rider().checkResult();
    EXPECT_EQ(rider().result_skill_lvl(), 0);
    EXPECT_EQ(rider().getResultString(), "学会了 : " + CSkill::getName(206) + " Lv.0");
    EXPECT_EQ(p->skills.back().second, 1);
}

TEST_F(RiderTest, TrainerLevelsAreBoundedAndGrowFromLikedSpecies) {
    saveTrainers(CDbExt::PET_RIDER_TRAINER, {{kTeach, 9}, {kTeachLiked, 5}, {kHighCap, 10}});
    saveTrainers(CDbExt::PET_RIDER_TRAINER_EXP, {{kHighCap, 19}});
    restart();
    // Above the table's cap (3): lowered, and the sum follows.
    EXPECT_EQ(rider().getNpcLlvl(kTeach), 3);
    EXPECT_EQ(rider().sum_lvl(), 3 + 5 + 10);
    // A liked species (3) at level 5: level 2 to 6; 3 experience for 5 or
    // more, else 1 to 4.
    auto p = pet(3);
    rider().startTrain(kTeachLiked, p);
    ticks(61);
    rider().checkResult();
    const int32_t lvl = rider().result_skill_lvl();
    EXPECT_GE(lvl, 2);
    EXPECT_LE(lvl, 6);
    const int32_t exp = rider().getNpcExp(kTeachLiked);
    if (lvl >= 5)
        EXPECT_EQ(exp, 3);
    else
        EXPECT_TRUE(exp >= 1 && exp <= 4) << exp;
    EXPECT_EQ(rider().getNpcLlvl(kTeachLiked), 5);
    rider().restPet();
    // Level 10 of a trainer whose cap is 12: the experience goes back to 0
    // at 20, the level stays.
    auto liked = pet(64);
    rider().startTrain(kHighCap, liked);
    ticks(61);
    rider().checkResult();
    EXPECT_EQ(rider().getNpcLlvl(kHighCap), 10);
    EXPECT_EQ(rider().getNpcExp(kHighCap), 0);
    EXPECT_EQ(rider().sum_lvl(), 18);
    // Both kept in the save.
    restart();
    EXPECT_EQ(rider().getNpcExp(kTeachLiked), exp);
    EXPECT_EQ(rider().getNpcLlvl(kHighCap), 10);
}

// ---- kept over a restart ---------------------------------------------------------------

TEST_F(RiderTest, APaidDrawAndARunningTrainingSurviveARestart) {
    Material::addMaterial(CItem::ITEM_PET_TRAIN2, 1, false);
    rider().getRandNpcList(2, nullptr);
    const std::vector<int32_t> drawn = rider().getNpcList();
    const int32_t bonus = rider().getNpcFailBonus();
    ASSERT_EQ(drawn.size(), 4u);
    restart();
    EXPECT_EQ(rider().getNpcList(), drawn);
    EXPECT_EQ(rider().getNpcFailBonus(), bonus);
    EXPECT_EQ(Material::getItemNum(CItem::ITEM_PET_TRAIN2), 0) << "paid once";
    // A training five ticks in goes on from where it was.
    auto p = pet();
    const int32_t id = p->id();
    rider().startTrain(kTeach, p);
    ticks(5);
    EXPECT_EQ(rider().trainingTime(), 551);
    restart();
    auto again = PetsBag::getPetById(id);
    ASSERT_TRUE(again);
    ASSERT_EQ(rider().trainingPet(), again);
    EXPECT_EQ(static_cast<int32_t>(again->out), CPet::PET_TRAINING);
    EXPECT_LE(rider().trainingTime(), 551);
    EXPECT_GT(rider().trainingTime(), 540);
    EXPECT_FALSE(rider().settled());
    // One tick in, restored at the first tick of the run: its start tick is
    // -1, and it still counts (it is no reset).
    rt::Value rec = GameDb::ext_obj->getTempExtVal(PetRiderTrain::recordId());
    rec.set("left", rt::Value(591));
    GameDb::ext_obj->updateObj(PetRiderTrain::recordId(), rec);
    restart();
    EXPECT_EQ(rider().trainingTime(), 591);
    ticks(1);
    EXPECT_EQ(rider().trainingTime(), 581);
}

TEST_F(RiderTest, APetLeftTrainingWithoutATrainingRestsAtLoad) {
    auto p = pet();
    const int32_t id = p->id();
    p->out = CPet::PET_TRAINING;  // an older save's pet, no training kept
    restart();
    auto again = PetsBag::getPetById(id);
    ASSERT_TRUE(again);
    EXPECT_EQ(static_cast<int32_t>(again->out), 0);
    EXPECT_FALSE(rider().trainingPet());
}

TEST_F(RiderTest, TheDiamondFinishIsPaidOnTheServerAndSettledAfterARestart) {
    if (!startServer(R"({"402":[{"body":{"state":0,"diamond":90,"content":[]}}]})"))
        GTEST_SKIP() << "python3 is needed for the fake game server";
    Global::server_data->_inited = true;
    Global::server_data->rgold(100);
    auto p = pet();
    const int32_t id = p->id();
    rider().startTrain(kTeach, p);
    int done = 0;
    rider().quickResult([&done] { ++done; });
    ASSERT_EQ(alertText(), PetRiderTrain::TEXT_DIAMONDS);
    AlertView::confirm();
    ASSERT_TRUE(runUntil([&done] { return done == 1; }));
    EXPECT_LT(rider().trainingTime(), 0);
    EXPECT_EQ(rider().diamond_luck(), 1);
    EXPECT_EQ(request(402)["merchandise_id"].toNumber(), PetRiderTrain::DIAMOND_GOOD);
    EXPECT_FALSE(rider().settled()) << "the screen settles it; here the game ends first";
    restart();
    auto again = PetsBag::getPetById(id);
    ASSERT_TRUE(again);
    ASSERT_EQ(rider().trainingPet(), again);
    EXPECT_TRUE(rider().settled()) << "settled at load";
    EXPECT_EQ(PetSkillCenter::getMaxSkillLv(again.get(), 202), 1);
    // The screen offers the collection at once.
    auto v = openRider();
    ASSERT_TRUE(v);
    EXPECT_TRUE(v->state2->visible());
    EXPECT_FALSE(v->btnSure->disabled());
    EXPECT_FALSE(v->btnQuick->visible());
    EXPECT_EQ(v->l3->text(), rider().getResultString());
    v->btnSure->dispatchEvent("select");
    EXPECT_EQ(static_cast<int32_t>(again->out), 0);
    EXPECT_TRUE(v->state1->visible());
    restart();
    EXPECT_FALSE(rider().trainingPet()) << "collected stays collected";
}

// A finish reply comes after the server has charged the diamonds: whatever
// its balance reads, the training finishes. The balance is the reply's
// integer (missing and text read 0, a fraction is cut); one that would show
// below zero or wrap past 32 bits is left out and the one shown stays.
TEST_F(RiderTest, AFinishReplyWithABrokenBalanceStillFinishes) {
    struct Case {
        std::string member;  // the reply's "diamond" member, or nothing
        int32_t shown;       // the balance shown after it
    };
    const std::vector<Case> cases = {{R"("diamond":-5,)", 100},
                                     {"", 0},
                                     {R"("diamond":"abc",)", 0},
                                     {R"("diamond":2147483648,)", 100},
                                     {R"("diamond":55.5,)", 55},
                                     {R"("diamond":1e400,)", 0}};
    std::string script = R"({"402":[)";
    for (const auto& c : cases) script += R"({"body":{)" + c.member + R"("state":0,"content":[]}},)";
    script.back() = ']';
    if (!startServer(script + "}")) GTEST_SKIP() << "python3 is needed for the fake game server";
    // The session first (command 0 opens it and sends nothing), so that no
    // reply of its comes between a case's balance and its purchase.
    Global::server_data->_inited = true;
    bool open = false;
    Global::net->sendJS(0, rt::Handler::fn([&open] { open = true; }), rt::Value(nullptr), false);
    ASSERT_TRUE(runUntil([&open] { return open; }));
    Global::net->_flushLockB(0);
    game->frames(40);
    auto p = pet();
    int done = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.member);
        Pop::_insts_list.clear();
        Global::server_data->rgold(100);
        rider().restPet();
        rider().startTrain(kTeach, p);
        const int before = done;
        rider().quickResult([&done] { ++done; });
        ASSERT_EQ(alertText(), PetRiderTrain::TEXT_DIAMONDS);
        AlertView::confirm();
        ASSERT_TRUE(runUntil([&] { return done == before + 1; })) << "the charged finish runs";
        EXPECT_LT(rider().trainingTime(), 0);
        EXPECT_EQ(Global::server_data->rgold(), c.shown);
        EXPECT_EQ(rider().diamond_luck(), 1);
        EXPECT_FALSE(toasted(std::string(ServerData::TEXT_BAD_REPLY) + "\n#402"));
        game->frames(40);  // past the request layer's guard
    }
}

// ---- the screen -------------------------------------------------------------------------

TEST_F(RiderTest, TheListShowsTrainersTheirCapsAndOneListenerPerCell) {
    Global::player->age(20);
    saveTrainers(CDbExt::PET_RIDER_TRAINER, {{kTeach, 3}});
    restart();
    Global::player->age(20);
    Material::addMaterial(CItem::ITEM_PET_TRAIN1, 5, false);
    auto v = openRider();
    ASSERT_TRUE(v);
    EXPECT_TRUE(v->lbtip->visible()) << "nothing drawn yet";
    EXPECT_EQ(v->lbtip->text(), "请点击\"换一批\"按钮刷新训练NPC");
    shot(v, "PetRiderView-empty.png");
    EXPECT_EQ(v->sum_lvl->text(), "Lv.3");
    tap(v->btnFlush);
    ASSERT_EQ(v->bag_list->length(), 4);
    EXPECT_FALSE(v->lbtip->visible());
    EXPECT_EQ(v->failBonusTxt->text(), "1");
    EXPECT_NEAR(v->barWidth(), 455.0 / 1000, 1e-6);
    for (int i = 0; i < 4; ++i) {
        auto cell = v->bag_list->getCell(i);
        ASSERT_TRUE(cell);
        const int32_t id = v->bag_list->getItem(i).toInt32();
        auto lb1 = std::dynamic_pointer_cast<Label>(cell->getChildByName("lb1"));
        const bool full = rider().getNpcLlvl(id) >= rider().getNpcMaxLvl(id);
        EXPECT_EQ(lb1->text(), full ? "( 已满级 )" : " (最高: " + std::to_string(rider().getNpcMaxLvl(id)) + "级)");
    }
    // Redrawn a few times: each reused learn button opens its own trainer.
    for (int i = 0; i < 3; ++i) tap(v->btnFlush);
    auto btn = std::dynamic_pointer_cast<Button>(v->bag_list->getCell(1)->getChildByName("btn"));
    btn->dispatchEvent("select");
    EXPECT_EQ(v->last_select_idx(), v->bag_list->getItem(1).toInt32());
    EXPECT_TRUE(v->state3->visible());
    StageClickUtl::remove(v->state3);
    shot(v, "PetRiderView.png");
}

TEST_F(RiderTest, AnEmptyListStartsTheDialogueBelowTwentyRebirths) {
    Global::player->age(19);
    auto v = openRider();
    ASSERT_TRUE(v);
    EXPECT_TRUE(v->lbtip->visible());
    EXPECT_TRUE(shell2::GameRun::findOnStage<DiaView>(game->stage)) << "dialogue 26";
    game->readDialogues();
    ViewControl::switchView(ViewControl::VIEW_BASIC);
    Global::player->age(20);
    openRider();
    EXPECT_FALSE(shell2::GameRun::findOnStage<DiaView>(game->stage));
}

TEST_F(RiderTest, TheRequirementIsTheAffinityAndThePickedPetStartsTheCountdown) {
    Global::player->age(20);
    auto v = openRider();
    ASSERT_TRUE(v);
    // 303 needs affinity 8; at 0 it is refused and no picker opens.
    v->flushDetail(kTeachLiked);
    EXPECT_TRUE(v->state3->visible());
    EXPECT_EQ(v->d3->text(), "要求: 亲密度>=8");
    EXPECT_EQ(v->d1->text(), rider().getNpcName(kTeachLiked) + " Lv.0 ( exp: 0/0 )");
    shot(v->state3, "PetRiderView-detail.png");
    tap(v->btnStart);
    EXPECT_EQ(lastToast(), std::string(PetRiderView::TEXT_REQ) + "8");
    EXPECT_FALSE(PopViewControll::cached(PopIds::PET_SELECT) && PopViewControll::cached(PopIds::PET_SELECT)->stage());
    // 301 needs 0: equal is enough.
    auto p = pet();
    v->flushDetail(kTeach);
    tap(v->btnStart);
    auto picker = std::dynamic_pointer_cast<PetSelectView>(PopViewControll::cached(PopIds::PET_SELECT));
    ASSERT_TRUE(picker);
    EXPECT_TRUE(picker->stage());
    v->_selectPet(rt::Value(p));
    EXPECT_EQ(rider().trainingPet(), p);
    EXPECT_TRUE(v->state2->visible());
    EXPECT_FALSE(v->state3->visible());
    EXPECT_TRUE(v->btnSure->disabled());
    EXPECT_TRUE(v->btnQuick->visible());
    EXPECT_EQ(v->l2->text(), "正在训练 : " + p->nickname_html);
    // Once a second: the seconds left, counted down between the model's
    // 10-second steps.
    game->frames(30);
    EXPECT_EQ(v->l3->text(), "剩余 : 600秒( 需要保持在线 )");
    game->frames(30);
    EXPECT_EQ(v->l3->text(), "剩余 : 599秒( 需要保持在线 )");
    shot(v, "PetRiderView-training.png");
}

TEST_F(RiderTest, TheLastSecondsSettleOnceAndOfferTheCollection) {
    auto p = pet();
    auto v = openRider();
    ASSERT_TRUE(v);
    v->flushDetail(kTeach);
    v->_selectPet(rt::Value(p));
    // 11 seconds left in the model: the settling text.
    game->frames(59, 10000);
    game->frames(30);
    ASSERT_EQ(rider().trainingTime(), 11);
    EXPECT_EQ(v->l3->text(), PetRiderView::TEXT_SETTLING);
    game->frames(1, 10000);
    game->frames(1, 10000);
    game->frames(30);
    EXPECT_EQ(v->tick_temp(), -1) << "stopped after the settlement";
    EXPECT_TRUE(rider().settled());
    EXPECT_FALSE(v->btnSure->disabled());
    EXPECT_FALSE(v->btnQuick->visible());
    EXPECT_EQ(v->l2->text(), "训练 " + p->nickname_html);
    EXPECT_EQ(v->l3->text(), rider().getResultString());
    const size_t skills = p->skills.size();
    game->frames(60);
    EXPECT_EQ(p->skills.size(), skills) << "settled once";
    shot(v, "PetRiderView-done.png");
    tap(v->btnSure);
    EXPECT_EQ(static_cast<int32_t>(p->out), 0);
    EXPECT_TRUE(v->state1->visible());
}

TEST_F(RiderTest, ATrainingRunningWhenTheScreenFirstOpensIsCountedDownAndSettled) {
    auto p = pet();
    rider().startTrain(kTeach, p);
    auto v = openRider();
    ASSERT_TRUE(v);
    EXPECT_EQ(v->tick_temp(), 1) << "counting";
    game->frames(62, 10000);
    game->frames(30);
    EXPECT_TRUE(rider().settled());
    EXPECT_EQ(PetSkillCenter::getMaxSkillLv(p.get(), 202), 1);
    EXPECT_FALSE(v->btnSure->disabled());
}

TEST_F(RiderTest, TheBonusBarIsEmptyAtZeroAndFullAtAThousand) {
    Material::addMaterial(CItem::ITEM_PET_TRAIN3, 40, false);
    auto v = openRider();
    ASSERT_TRUE(v);
    EXPECT_EQ(v->barWidth(), 0);
    EXPECT_EQ(v->failBonusTxt->text(), "0");
    for (int i = 0; i < 35; ++i) rider().getRandNpcList(3, nullptr);
    v->flushBonus();
    EXPECT_EQ(v->failBonusTxt->text(), "1000");
    EXPECT_DOUBLE_EQ(v->barWidth(), 455);
}

// ---- the manor's training tip -----------------------------------------------------------

TEST_F(RiderTest, TheTrainingTipShowsTimeOrDoneAndItsButtons) {
    auto p = pet();
    int confirmed = 0;
    int sped = 0;
    rt::Value param = rt::Value::object({{"pet", rt::Value(p)},
                                         {"skill", rt::Value(202)},
                                         {"time", rt::Value(TimeHelp::getTimeStampSec() + 3600)},
                                         {"cb", rt::Value(rt::Handler::fn([&confirmed] { ++confirmed; }))},
                                         {"qc", rt::Value(rt::Handler::fn([&sped](const rt::Value& close) {
                                              ++sped;
                                              close.call();
                                          }))}});
    PopViewControll::call(PopIds::PET_TRAIN_TIP, param);
    game->frame();
    auto tip = std::dynamic_pointer_cast<PetTrainTipView>(PopViewControll::cached(PopIds::PET_TRAIN_TIP));
    ASSERT_TRUE(tip);
    ASSERT_TRUE(tip->stage());
    EXPECT_EQ(tip->n1->text(), p->nickname + "Lv.1");
    EXPECT_EQ(tip->l1->text(), "领悟: " + CSkill::getName(202));
    EXPECT_EQ(tip->l2->text().rfind("剩余： ", 0), 0u);
    EXPECT_TRUE(tip->btnqc->visible());
    shot(tip, "PetTrainTipView-rider.png");
    tap(tip->btnqc);
    EXPECT_EQ(sped, 1);
    EXPECT_FALSE(tip->stage()) << "the speed-up closed it";
    // The close handed to the speed-up is the confirm's: it collects too.
    EXPECT_EQ(confirmed, 1);
    // Over, without a speed-up: done in green; confirming calls back once.
    param.set("time", rt::Value(TimeHelp::getTimeStampSec() - 5));
    param.set("qc", rt::Value(nullptr));
    PopViewControll::call(PopIds::PET_TRAIN_TIP, param);
    game->frame();
    EXPECT_EQ(tip->l2->text(), PetTrainTipView::TEXT_DONE);
    EXPECT_FALSE(tip->btnqc->visible());
    tap(tip->btn);
    EXPECT_EQ(confirmed, 2);
    EXPECT_FALSE(tip->stage());
    // An incomplete parameter closes it.
    PopViewControll::call(PopIds::PET_TRAIN_TIP, rt::Value::object({{"pet", rt::Value(p)}}));
    game->frame();
    EXPECT_FALSE(tip->stage());
}

}  // namespace
