// The character screens over the whole game in-process: the character
// screen with its four panels, the profession choice and the profession
// agency, the profession skills and talents, the rebirth and seal screens,
// the faces, the further-functions menu and the level-cap pop-up; each drawn
// for the gallery.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Config.h"
#include "GameRun.h"
#include "TempDir.h"
#include "kit_ui/Golden.h"

#include "kit/core/components/Button.h"
#include "kit/core/components/Label.h"
#include "kit/core/components/List.h"
#include "kit/core/components/TextArea.h"
#include "mod/advanture/Advanture.h"
#include "mod/base/BaseAttr.h"
#include "mod/base/BaseProfession.h"
#include "mod/buffs/ExtBuffsData.h"
#include "mod/buffs/ExtBuffsLogic.h"
#include "mod/conf/CItem.h"
#include "mod/conf/CPlayerFace.h"
#include "mod/conf/CProfession.h"
#include "mod/conf/CSoul.h"
#include "mod/conf/CTask.h"
#include "mod/core/Global.h"
#include "mod/facehouse/PlayerFace.h"
#include "mod/items/Material.h"
#include "mod/player/PlayerProfession.h"
#include "mod/rebirth/RebirthPlug.h"
#include "mod/role/Player.h"
#include "mod/task/TaskLogic.h"
#include "mod/task/VTask.h"
#include "mod/task/VTaskKinds.h"
#include "mod/vip/VIPLogic.h"
#include "rt/core/Number.h"
#include "rt/core/Random.h"
#include "rt/display/Events.h"
#include "rt/render/Surface.h"
#include "ui/SubViewStack.h"
#include "ui/view/frame/AlertView.h"
#include "ui/view/frame/BasicView.h"
#include "ui/view/frame/CreateRoleView.h"
#include "ui/view/character/InfoView.h"
#include "ui/view/character/JobView.h"
#include "ui/view/character/OtherView.h"
#include "ui/view/character/PlayerFaceView.h"
#include "ui/view/character/PlayerLvlMaxView.h"
#include "ui/view/frame/PopViewControll.h"
#include "ui/view/character/ProSkillView.h"
#include "ui/view/character/ProTalentView.h"
#include "ui/view/character/ProfessionView.h"
#include "ui/view/character/RebirthView.h"
#include "ui/view/character/RebirthView2.h"
#include "ui/view/character/RoleBuffView.h"
#include "ui/view/character/RoleEquipView.h"
#include "ui/view/character/RolePointView.h"
#include "ui/view/character/RoleSoulView.h"
#include "ui/view/frame/ViewControl.h"
#include "utl/StageClickUtl.h"

using namespace tw;

namespace {

// Drives a whole game in-process: SetUp starts a new one and clears its opening alerts and
// dialogues, then a test fires events at the real widgets and reads back their texts, the model
// and the toasts. Most of that state lives in globals (Global, ViewControl, AlertView, TaskLogic),
// so tests reach it directly instead of through fixture members.
class CharacterScreensTest : public ::testing::Test {
protected:
    // A failed ASSERT in here makes gtest skip the test body, which is why tests use home without
    // checking it again.
    void SetUp() override {
        Config::resPath = TW_RES_DIR "/";
        // Every test draws the same, whichever ran before it.
        rt::seedRandom(5);
        // Seeding comes before this call, so any draw made while the character is set up comes
        // from the same fixed sequence too.
        game->newGame("阿宝");
        home = std::dynamic_pointer_cast<BasicView>(ViewControl::view(ViewControl::VIEW_BASIC));
        ASSERT_TRUE(home);
        // Bounded to five rounds, so an alert that keeps coming back ends in a failing test rather
        // than an endless loop.
        for (int i = 0; i < 5 && AlertView::panel().shown(); ++i) AlertView::confirm();
        game->readDialogues();
        // The party keeps still: nothing drops or levels meanwhile.
        Advanture::setPause(true);
        // Tests about prices rely on this zero: the agency test expects its first draw to be
        // refused without setting the coins itself.
        Global::gold(0);
    }
    // The path is a process-wide static and would outlast the test. This runs before the fixture's
    // members are destroyed, so the game still exists at this point.
    void TearDown() override { Config::resPath.clear(); }

    // Dereferences the global without a check, so it must not be called while the character is
    // taken away, as the rebirth test without a character does for a while.
    static Player& player() { return *Global::player.ref(); }
    // Goes straight to the button's listeners without any hit test, so it says nothing about
    // whether a player could reach the button. The face grid test checks that separately.
    static void press(const std::shared_ptr<rt::EventDispatcher>& b) { b->dispatchEvent("select"); }
    // A tap on the middle of o, in stage coordinates.
    static void tap(const std::shared_ptr<rt::DisplayObject>& o) {
        // The event is dispatched on o itself, so nothing fills in the stage position on the way;
        // it is worked out from o's local middle and set by hand.
        auto e = std::make_shared<rt::MouseEvent>(rt::MouseEvent::CLICK, true, false);
        rt::Point at = o->localToGlobal(rt::Point(o->width() / 2, o->height() / 2));
        e->stageX = at.x;
        e->stageY = at.y;
        o->dispatchEvent(e);
    }
    // With no toast yet this gives an empty string, so a comparison fails with a readable message
    // instead of calling back() on an empty vector.
    static std::string lastToast() {
        auto t = shell2::GameRun::toasts();
        return t.empty() ? std::string() : t.back();
    }
    template <class T>
    static std::shared_ptr<T> current() {
        // Null when the current screen is of another class, so the ASSERT_TRUE that usually
        // follows also proves which screen is open.
        return std::dynamic_pointer_cast<T>(ViewControl::current());
    }
    // Goes through the home screen's own button, so the home screen must be current. A null result
    // means the character screen did not open.
    std::shared_ptr<InfoView> openInfo() {
        home->role->dispatchEvent("click");
        game->frame();
        return current<InfoView>();
    }
    // Enough soul pearls of each element for the coming rebirth.
    static void pearls() {
        // The cost is asked from the model and added on top of what is held, so a rebirth that
        // takes exactly its cost brings the holdings back to where they were.
        const int32_t n = RebirthPlug::inst->soul_cost_count();
        for (int32_t k = 1; k <= 4; ++k) Material::addMaterial(CSoul::getSoulItemIdByType(k), n, false);
    }
    // The frame as the player sees it, for the gallery.
    void shot(const std::string& name) {
        // The floating gains and toasts of the set-up have gone by then.
        game->frames(120);
        // The wait above really runs the game, so a test that takes a picture continues 120 frames
        // later than before the call.
        rt::render::Surface s(640, 960, false);
        game->stage->drawTo(s);
        expectGolden(s, name, "game");
    }

    // Must stay declared before game: members are built in order and destroyed in reverse, so the
    // directory exists when GameRun takes its path and is removed after the game has gone.
    peers::TempDir dir;
    std::unique_ptr<shell2::GameRun> game = std::make_unique<shell2::GameRun>(dir.path());
    std::shared_ptr<BasicView> home;
};

// ---- the character screen ------------------------------------------------------------

TEST_F(CharacterScreensTest, ThePersonButtonOpensTheCharacterScreenWithItsAttributes) {
    // Set before the screen opens, so that the title line is built from level 12; the new
    // character has no rebirths yet, hence the 0 in the expected text.
    player().lvl(12);
    auto info = openInfo();
    ASSERT_TRUE(info);
    EXPECT_EQ(ViewControl::cur_view(), ViewControl::VIEW_INFO);
    EXPECT_EQ(info->info->text(), "Lv.12 , 0 转");
    EXPECT_EQ(info->vip->text(), InfoView::TEXT_NO_VIP);
    EXPECT_EQ(info->hp->text(), rt::numberToString(player().hp())) << "no ridden pet: the bare number";
    EXPECT_EQ(info->mp->text(), rt::numberToString(player().mp()));
    EXPECT_FALSE(info->crit_rate->text().empty());
    EXPECT_EQ(info->crit_rate->text().back(), '%');
    // The panels: the worn equipment first, then the others by their tabs.
    auto stack = info->_view_stack;
    EXPECT_TRUE(std::dynamic_pointer_cast<RoleEquipView>(stack->selection()));
    press(info->buff_info);
    EXPECT_TRUE(std::dynamic_pointer_cast<RoleBuffView>(stack->selection()));
    press(info->washpoint);
    auto point = std::dynamic_pointer_cast<RolePointView>(stack->selection());
    ASSERT_TRUE(point);
    EXPECT_TRUE(point->visible());
    // The elements open after the first rebirth.
    press(info->soul);
    EXPECT_EQ(lastToast(), "该功能需要主角1转后开放");
    EXPECT_EQ(stack->selection(), point) << "the panel stays";
    // The count of rebirths is raised under the open screen, and the same tab then lets the press
    // through without the screen being reopened.
    player().age(1);
    press(info->soul);
    EXPECT_TRUE(std::dynamic_pointer_cast<RoleSoulView>(stack->selection()));
    // The equipment tab again, and home through the close button.
    press(info->eqp);
    shot("InfoView.png");
    info->btnClose->dispatchEvent("click");
    EXPECT_EQ(ViewControl::cur_view(), ViewControl::VIEW_BASIC);
}

TEST_F(CharacterScreensTest, AttributeTextsWithTheRiddenPetsShare) {
    BaseAttr p, r;
    p.atk(100);
    r.atk(40);
    struct Case {
        double playerScale, riderScale;
        // Null stands for no ridden pet: the text is then the bare value, with no bracket.
        const BaseAttr* rider;
        std::string text;
    };
    for (const Case& c : {Case{1, 0.5, nullptr, "100"}, Case{1, 0.5, &r, "100 ( +20 )"}, Case{0.8, 0.5, &r, "100 ( 0 )"},
                          Case{0.5, 0.5, &r, "100 ( -30 )"}, Case{1.1, 0.5, &r, "100 ( +30 )"}})
        EXPECT_EQ(InfoView::getTxt("atk", &p, c.rider, c.playerScale, c.riderScale), c.text) << c.text;
}

// The cases sit on both sides of each limit. 172800 s is exactly 48 hours and still counts in
// hours; one second more switches to days. 86313600 s is 999 x 86400, the last value shown in
// days; one second more reads as permanent.
TEST_F(CharacterScreensTest, TheVipLineByTheTimeLeft) {
    struct Case {
        int32_t seconds;
        int32_t super;
        std::string text;
    };
    for (const Case& c : {Case{0, 0, "今天天气不错"}, Case{172800, 0, "VIP (剩余48小时)"}, Case{172801, 0, "VIP (剩余2天)"},
                          Case{86313600, 0, "VIP (剩余999天)"}, Case{86313601, 0, "永久VIP"}, Case{3600, 1, "永久VIP"}}) {
        // Both values are global and carry over from case to case, so each case sets both. The
        // last one shows that the super flag wins even with just an hour left.
        VIPLogic::vip_time(c.seconds);
        VIPLogic::SUPER_VIP.ref().v(c.super);
        EXPECT_EQ(InfoView::vipText(), c.text) << c.seconds;
    }
}

// Three keys in turn: beneficial before bad, then the lower type, then the earlier end. So d (type
// 2) leads although it ends last, c (300) precedes b (900), and a comes last although it ends
// first.
TEST_F(CharacterScreensTest, BonusesListTheBeneficialFirstThenByTypeAndEnd) {
    auto logic = ExtBuffsLogic::inst.ref();
    ASSERT_TRUE(logic);
    auto bonus = [](int32_t type, bool bad, double end) {
        auto d = std::make_shared<ExtBuffsData>();
        d->type(type);
        d->is_bad = bad;
        d->end_time = end;
        return d;
    };
    auto a = bonus(5, true, 10), b = bonus(5, false, 900), c = bonus(5, false, 300), d = bonus(2, false, 5000);
    std::vector<std::shared_ptr<ExtBuffsData>> list{a, b, c, d};
    // sortEbuff returns a signed number in the manner of a script's sort callback; testing it for
    // below zero turns it into the strict "comes before" that the standard sort requires.
    std::stable_sort(list.begin(), list.end(),
                     [](const auto& x, const auto& y) { return RoleBuffView::sortEbuff(x.get(), y.get()) < 0; });
    EXPECT_EQ(list, (std::vector<std::shared_ptr<ExtBuffsData>>{d, c, b, a}));
    // A missing entry compares as equal, so it is neither read nor moved.
    EXPECT_EQ(RoleBuffView::sortEbuff(nullptr, a.get()), 0);
    // Ended but not yet removed: 0 minutes, never fewer.
    EXPECT_EQ(RoleBuffView::remainingMinutes(1000, 5000), 0);
    // Both arguments are in milliseconds, the end first and the present second: 125000 ms left is
    // 2 minutes 5 seconds, shown as 2.
    EXPECT_EQ(RoleBuffView::remainingMinutes(5000 + 125000, 5000), 2);
    // The panel lists the model's bonuses.
    logic->addBuffBytype(1, 3, 50, 600);
    auto info = openInfo();
    press(info->buff_info);
    auto panel = std::dynamic_pointer_cast<RoleBuffView>(info->_view_stack->selection());
    ASSERT_TRUE(panel);
    game->frame();
    // Compared with the model's own count rather than with 1, so the check holds whatever other
    // bonuses the new game brings.
    EXPECT_EQ(panel->list->length(), static_cast<int>(logic->array().size()));
    shot("RoleBuffView.png");
}

TEST_F(CharacterScreensTest, GrowthWashRefusalsOnThePointPanel) {
    auto info = openInfo();
    press(info->washpoint);
    auto panel = std::dynamic_pointer_cast<RolePointView>(info->_view_stack->selection());
    ASSERT_TRUE(panel);
    Player& p = player();
    // One point of attack growth cannot be washed.
    p.growth()->atk(1);
    p.growth()->def(10);
    p.growth()->dex(27);
    p.growth()->hp(60);
    // The growth was changed behind the open panel's back. Hiding and showing it makes it read the
    // values again, which the next check depends on.
    panel->setVisible(false);
    panel->setVisible(true);
    EXPECT_EQ(panel->atk->text(), " 1");
    Global::gold(100000);
    press(panel->btnatk);
    EXPECT_EQ(lastToast(), "不能再洗了");
    // The refusal comes before the payment: there are coins enough, and none are taken.
    EXPECT_EQ(Global::gold(), 100000);
    // At level 95 a wash costs 800 x 9: with fewer coins nothing moves.
    p.lvl(95);
    // One coin short of the price. The later 7200 is the exact price and goes through, so the
    // limit includes the price itself.
    Global::gold(7199);
    press(panel->btndex);
    EXPECT_EQ(Global::gold(), 7199);
    EXPECT_EQ(panel->dex->text(), " 27");
    Global::gold(7200);
    // The scripted draws fix what the wash hands out. Dexterity falls from 27 by 3 x 2 = 6 to 21.
    rt::scriptRandom({0.9, 0.9, 0.9});
    press(panel->btndex);
    EXPECT_EQ(Global::gold(), 0);
    EXPECT_EQ(panel->dex->text(), " 21") << "two points to each of the other three";
    shot("RolePointView.png");
}

TEST_F(CharacterScreensTest, ElementsTakeTheirPearlsOnTheSoulPanel) {
    // The elements tab is closed before the first rebirth, so without this the panel would not
    // open.
    player().age(1);
    auto info = openInfo();
    press(info->soul);
    auto panel = std::dynamic_pointer_cast<RoleSoulView>(info->_view_stack->selection());
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->btn1->label(), "地0");
    press(panel->btn1);
    EXPECT_EQ(panel->btn1->label(), "地0") << "no earth pearl";
    // rfind with position 0 can match at the very start and nowhere else, so this is a "starts
    // with" test that leaves the rest of the message open.
    EXPECT_EQ(lastToast().rfind("需要", 0), 0u) << lastToast();
    // Two pearls are given and the first step takes one, so the count must read 1 afterwards. This
    // tells a charge of one apart from using up the whole stock.
    Material::addMaterial(CSoul::getSoulItemIdByType(1), 2, false);
    game->frame();
    EXPECT_EQ(panel->item1->text(), "2");
    press(panel->btn1);
    game->frame();
    EXPECT_EQ(panel->btn1->label(), "地1");
    EXPECT_EQ(panel->item1->text(), "1");
    shot("RoleSoulView.png");
}

// ---- professions ---------------------------------------------------------------------

TEST_F(CharacterScreensTest, RandomOffersBySeededDraws) {
    struct Case {
        int32_t age;
        int32_t job6;
        std::set<int32_t> offers;
    };
    // The range of offers grows with the player: 0 to 4 below 80 rebirths, 5 added from 80 on, and
    // 6 when the sixth's item is also held. 79 and 80 pin down the limit.
    for (const Case& c : {Case{0, 0, {0, 1, 2, 3, 4}}, Case{79, 0, {0, 1, 2, 3, 4}}, Case{80, 0, {0, 1, 2, 3, 4, 5}},
                          Case{80, 1, {0, 1, 2, 3, 4, 5, 6}}}) {
        player().age(c.age);
        // The item is topped up and not taken away again, so the cases must stay in rising order
        // of job6: a case with 0 after one with 1 would still hold the item.
        const int32_t held = Material::getItemNum(CItem::ITEM_JOB6);
        if (c.job6 > held) Material::addMaterial(CItem::ITEM_JOB6, c.job6 - held, false);
        // Seeding again for each case makes its 300 draws the same on every run and independent of
        // how many the case before used.
        rt::seedRandom(7);
        std::set<int32_t> seen;
        for (int i = 0; i < 300; ++i) seen.insert(PlayerProfession::getRandProfessionType());
        EXPECT_EQ(seen, c.offers) << "age " << c.age << ", job6 " << c.job6;
    }
    // The first draw decides the sixth, the second the rest.
    rt::scriptRandom({0.1, 0.99});
    // The item and the 80 rebirths are left over from the last case, so the sixth is open here. A
    // first draw of 0.1 takes it, while the 0.2 used next falls through to the second draw.
    EXPECT_EQ(PlayerProfession::getRandProfessionType(), CProfession::TYPE_POI_FIGHT);
    rt::seedRandom(1);
    rt::scriptRandom({0.2, 0.99});
    // Six values are open at 80 rebirths: 0.99 x 6 = 5.94 gives 5. At 3 rebirths there are five,
    // and 0.99 x 5 = 4.95 gives 4.
    EXPECT_EQ(PlayerProfession::getRandProfessionType(), 5);
    player().age(3);
    rt::seedRandom(1);
    rt::scriptRandom({0.2, 0.99});
    EXPECT_EQ(PlayerProfession::getRandProfessionType(), 4);
}

TEST_F(CharacterScreensTest, TheChoiceScreenLabelsItsButtonsAndTakesTheProfession) {
    auto b = Component::create<Button>();
    // 0 stands for having no profession. flushBtn writes both the label and the tag, and the tag
    // carries the profession's number.
    PlayerProfession::flushBtn(*b, 0);
    EXPECT_EQ(b->label(), "无职业");
    EXPECT_EQ(b->tag().toInt32(), 0);
    ViewControl::switchView(ViewControl::VIEW_CREATE_ROLE);
    auto v = current<CreateRoleView>();
    ASSERT_TRUE(v);
    EXPECT_EQ(v->btn1->label(), "驯兽师");
    EXPECT_EQ(v->btn5->label(), "苦修者");
    EXPECT_EQ(v->btn2->tag().toInt32(), 2);
    shot("CreateRoleView.png");
    // The fifth needs 80 rebirths.
    press(v->btn5);
    EXPECT_EQ(lastToast(), "该功能需要主角80转后开放");
    EXPECT_FALSE(AlertView::panel().shown());
    // Cancelled: nothing taken; confirmed: the profession and home.
    press(v->btn2);
    ASSERT_TRUE(AlertView::panel().shown());
    AlertView::cancel();
    // Cancelling must leave the pointer null: the profession is taken by the confirm step, not by
    // the press.
    EXPECT_FALSE(player().profession);
    press(v->btn2);
    AlertView::confirm();
    ASSERT_TRUE(player().profession);
    EXPECT_EQ(player().profession->type, 2);
    EXPECT_EQ(ViewControl::cur_view(), ViewControl::VIEW_BASIC);
    // The same profession again asks to reset its points.
    ViewControl::switchView(ViewControl::VIEW_CREATE_ROLE);
    // Uses the pointer from the first opening: the screen object is expected to serve again when
    // it is reopened.
    press(v->btn2);
    // Has to be fatal, since the next line reads front(), which is undefined on an empty queue.
    // The text read there tells the reset question apart from the one for a change.
    ASSERT_FALSE(AlertView::queue.empty());
    EXPECT_EQ(AlertView::queue.front().text, CreateRoleView::ASK_RESET);
    AlertView::cancel();
}

TEST_F(CharacterScreensTest, AChangeIsRefusedWhileTheProfessionsTaskRuns) {
    // start returns whether the change went through. It succeeds here because the profession's
    // task has not been added yet.
    ASSERT_TRUE(PlayerProfession::start(1));
    // This running task is what blocks the change to 2 below, and its name has to appear in the
    // message on the stage.
    auto task = TaskLogic::inst()->appendTask(CTask::TASK_NPC_DY, 6001);
    ASSERT_TRUE(task);
    EXPECT_FALSE(PlayerProfession::start(2));
    EXPECT_EQ(player().profession->type, 1) << "unchanged";
    EXPECT_TRUE(shell2::GameRun::onStage(game->stage.get(), "放弃或完成任务才可以更换职业\n" + task->task_name));
    // The agency refuses before it asks anything.
    player().lvl(60);
    ViewControl::switchView(ViewControl::VIEW_JOB);
    auto job = current<JobView>();
    ASSERT_TRUE(job);
    // The third row is the one for giving up the profession, so giving up is held back by the task
    // just like a change.
    press(job->btnSure3);
    EXPECT_FALSE(AlertView::panel().shown());
    EXPECT_EQ(player().profession->type, 1);
}

TEST_F(CharacterScreensTest, GivingUpLeavesNoProfessionAndTheSkillsSayWhy) {
    ASSERT_TRUE(PlayerProfession::start(1));
    // Giving up is start with 0. It succeeds, and leaves a null profession rather than one of type
    // 0, so code that reads the profession has to test the pointer.
    ASSERT_TRUE(PlayerProfession::start(0));
    EXPECT_FALSE(player().profession);
    // Without a profession the skills screen is not opened; the toast gives the reason instead.
    PlayerProfession::showSkill();
    EXPECT_EQ(lastToast(), "你还没有转职\n每次转生后可以免费更换职业");
    EXPECT_NE(ViewControl::cur_view(), ViewControl::VIEW_PRO_SKILL);
}

// Before any draw, for a player without a profession, both offer rows and
// the last row are give-up rows, as the agency's rows start (the gallery
// keeps the screen as such a player sees it).
TEST_F(CharacterScreensTest, GalleryPictureOfTheAgencyBeforeADraw) {
    // A precondition of the picture: the rows would read differently for a player who has a
    // profession.
    ASSERT_FALSE(player().profession);
    ViewControl::switchView(ViewControl::VIEW_JOB);
    auto job = current<JobView>();
    ASSERT_TRUE(job);
    for (const auto& [button, info] : {std::pair{job->btnSure1, job->info1}, std::pair{job->btnSure2, job->info2}}) {
        EXPECT_EQ(button->label(), "放弃职业");
        EXPECT_EQ(info->text(), "不知道哪里来的");
    }
    // The last row is worded the other way round from the offers above: its button carries the
    // general word for changing, and its text says that the profession is given up.
    EXPECT_EQ(job->btnSure3->label(), "转职");
    EXPECT_EQ(job->info3->text(), "放弃职业");
    shot("JobView-fresh.png");
}

TEST_F(CharacterScreensTest, TheAgencyDrawsOffersForCoinsAndTakesTheTransformationItems) {
    ViewControl::switchView(ViewControl::VIEW_JOB);
    auto job = current<JobView>();
    ASSERT_TRUE(job);
    EXPECT_EQ(job->btnSure1->label(), "放弃职业");
    EXPECT_EQ(job->info1->text(), "不知道哪里来的");
    // 2000 coins a draw: short, nothing drawn.
    press(job->btn_flush);
    EXPECT_EQ(job->btnSure1->label(), "放弃职业");
    Global::gold(2000);
    rt::seedRandom(1);
    // Each offer uses two draws, the first for the sixth and the second for the rest. 0.5 misses
    // the sixth both times; then 0.5 x 5 = 2.5 gives 2 and 0.7 x 5 = 3.5 gives 3.
    rt::scriptRandom({0.5, 0.5, 0.5, 0.7});  // no sixth held: 2 and 3
    press(job->btn_flush);
    EXPECT_EQ(Global::gold(), 0);
    EXPECT_EQ(job->btnSure1->label(), "战士");
    EXPECT_EQ(job->info1->text(), CProfession::getDes(CProfession::TYPE_FIGHT));
    EXPECT_EQ(job->btnSure2->label(), "魔法师");
    shot("JobView.png");
    // Below 5 rebirths half the items; short of them, where to find them.
    EXPECT_EQ(JobView::offerCost(4), 5);
    EXPECT_EQ(JobView::offerCost(5), 10);
    // At no rebirths the question mentions the half price; offerCost above puts the limit between
    // 4 and 5 rebirths.
    EXPECT_NE(JobView::offerQuestion(2, 0).find(" (低于5转价格减半)\n"), std::string::npos);
    press(job->btnSure1);
    // The items are counted after the question: confirming without them takes no profession, and
    // the toast names the place to look for them.
    AlertView::confirm();
    EXPECT_FALSE(player().profession);
    EXPECT_EQ(lastToast(), "去" + CProfession::getDropDes(CProfession::TYPE_FIGHT) + "碰碰手气吧");
    // One more than the 5 asked for at this age, so the single item left at the end proves that
    // exactly 5 were taken.
    Material::addMaterial(CProfession::getTransformItem(CProfession::TYPE_FIGHT), 6, false);
    press(job->btnSure1);
    AlertView::confirm();
    ASSERT_TRUE(player().profession);
    EXPECT_EQ(player().profession->type, CProfession::TYPE_FIGHT);
    EXPECT_EQ(Material::getItemNum(CProfession::getTransformItem(CProfession::TYPE_FIGHT)), 1);
    EXPECT_EQ(ViewControl::cur_view(), ViewControl::VIEW_BASIC);
}

TEST_F(CharacterScreensTest, TheProfessionButtonShowsTheSkillsAndTalents) {
    // Taken before the screen opens, because its list of skills depends on the profession.
    ASSERT_TRUE(PlayerProfession::start(CProfession::TYPE_PET_TRAINER));
    auto info = openInfo();
    press(info->btn_job);
    auto pro = current<ProfessionView>();
    ASSERT_TRUE(pro);
    EXPECT_EQ(pro->lbTitle->text(), "职  业");
    EXPECT_FALSE(pro->btn_mat2->visible());
    auto skills = std::dynamic_pointer_cast<ProSkillView>(pro->_view_stack->selection());
    ASSERT_TRUE(skills);
    // Fatal, because the next line reads the first entry of the list.
    ASSERT_GT(skills->list->length(), 0);
    EXPECT_NE(skills->list->array()[0].toString(), "");
    shot("ProfessionView.png");
    // The talents tab opens when the profession has its grade.
    if (pro->btn_mat1->visible()) {
        // Pressed just where the tab is shown; a profession that has not reached the grade skips
        // this step.
        press(pro->btn_mat1);
        EXPECT_TRUE(std::dynamic_pointer_cast<ProTalentView>(pro->_view_stack->selection()));
    }
}

// ---- rebirth -------------------------------------------------------------------------

TEST_F(CharacterScreensTest, BelowLevel80TheRebirthButtonSaysSo) {
    auto info = openInfo();
    press(info->btn_rebirth);
    EXPECT_EQ(lastToast(), RebirthPlug::TEXT_LOW_LEVEL);
    EXPECT_EQ(ViewControl::cur_view(), ViewControl::VIEW_INFO);
    // Opened directly, the screen refuses the same way and closes.
    ViewControl::switchView(ViewControl::VIEW_REBIRTH);
    // Switching directly goes round the button's own check, so the screen has to refuse by itself.
    // It gets two frames to close before the current view is read.
    game->frames(2);
    EXPECT_NE(ViewControl::cur_view(), ViewControl::VIEW_REBIRTH);
    EXPECT_EQ(lastToast(), RebirthPlug::TEXT_LOW_LEVEL);
}

TEST_F(CharacterScreensTest, ARebirthShortOfPearlsSaysWhichAndChangesNothing) {
    player().lvl(80);
    for (int32_t k = 1; k <= 4; ++k) {
        const ItemObject* pearl = CSoul::getSoulItemIdByType(k);
        // A new character may already hold pearls, so what is there is taken away to make sure
        // that all four elements are short.
        if (const int32_t held = Material::getItemNum(pearl)) Material::removeMaterial(pearl, held);
    }
    auto info = openInfo();
    press(info->btn_rebirth);
    auto rv = current<RebirthView>();
    ASSERT_TRUE(rv);
    press(rv->btnSure);
    // The pearls are checked after the question, so the refusal follows the confirm and leaves
    // age, level and screen as they were.
    AlertView::confirm();
    EXPECT_EQ(player().age(), 0);
    EXPECT_EQ(player().lvl(), 80);
    // All four elements are short, and the message starts with the first one; the prefix test
    // leaves the amount open.
    EXPECT_EQ(lastToast().rfind("需要" + CItem::getName(CSoul::getSoulItemIdByType(1)) + " x", 0), 0u) << lastToast();
    EXPECT_EQ(ViewControl::cur_view(), ViewControl::VIEW_REBIRTH);
}

TEST_F(CharacterScreensTest, RebirthScreensWithoutACharacterClose) {
    // No character (nothing loaded): both screens close again at once.
    auto keep = Global::player.ref();
    Global::player.ref().reset();
    for (int id : {ViewControl::VIEW_REBIRTH, ViewControl::VIEW_REBIRTH_2}) {
        ViewControl::switchView(id);
        game->frames(2);
        // Not an ASSERT: a fatal failure would leave the test at once, before the character is put
        // back.
        EXPECT_NE(ViewControl::cur_view(), id) << id;
    }
    Global::player.ref() = keep;
}

TEST_F(CharacterScreensTest, RebornAtLevel80WithItsBankAndAFreeProfessionChoice) {
    player().lvl(80);
    // Read before pearls() adds the cost, so that finding the same number after the rebirth shows
    // that exactly the cost was taken.
    const int32_t heldPearls = Material::getItemNum(CSoul::getSoulItemIdByType(1));
    pearls();
    auto info = openInfo();
    press(info->btn_rebirth);
    auto rv = current<RebirthView>();
    ASSERT_TRUE(rv);
    EXPECT_EQ(rv->btnSure->label(), "确定 1 转");
    EXPECT_EQ(rv->l0->text(), "( 1转 ~ 5转 )");
    // Taken before the rebirth, because it is compared afterwards with the banked value, when the
    // model has moved on to the next one.
    const BaseAttr bonus(RebirthPlug::inst->now_att());
    // Guards the later comparisons: with a bonus of nothing they would hold even if no bonus were
    // ever banked.
    EXPECT_GT(bonus.atk() + bonus.def() + bonus.dex(), 0);
    // The bracket is what earlier rebirths have banked, still 0 here, and the figure after the
    // plus is what this one adds.
    EXPECT_EQ(rv->atk->text(), "(0)  +" + rt::numberToString(bonus.atk()));
    shot("RebirthView.png");
    press(rv->btnSure);
    ASSERT_TRUE(AlertView::panel().shown());
    AlertView::confirm();
    game->frame();
    EXPECT_EQ(player().age(), 1);
    EXPECT_EQ(player().lvl(), 1);
    EXPECT_EQ(RebirthPlug::inst->old_att()->atk(), bonus.atk()) << "banked";
    EXPECT_EQ(Material::getItemNum(CSoul::getSoulItemIdByType(1)), heldPearls) << "the cost taken";
    // The free profession choice; closing it at age 1 without one asks.
    auto choice = current<CreateRoleView>();
    ASSERT_TRUE(choice);
    game->readDialogues();
    choice->btnClose->dispatchEvent("click");
    EXPECT_TRUE(AlertView::panel().shown());
    // Cancelling keeps the choice screen open, so the profession can still be picked below.
    AlertView::cancel();
    EXPECT_EQ(ViewControl::cur_view(), ViewControl::VIEW_CREATE_ROLE);
    // No coins or items were handed out for this, so going through shows that the choice is free.
    press(choice->btn1);
    AlertView::confirm();
    EXPECT_EQ(player().profession->type, CProfession::TYPE_PET_TRAINER);
    EXPECT_EQ(ViewControl::cur_view(), ViewControl::VIEW_BASIC);
}

TEST_F(CharacterScreensTest, TheSixthRebirthAsksForTheSealFirst) {
    // Five rebirths complete the first stage, shown as 1 to 5 on the rebirth screen. With
    // checkRest true, the same button now leads to the seal screen instead.
    player().age(5);
    player().lvl(80);
    ASSERT_TRUE(RebirthPlug::inst->checkRest());
    auto info = openInfo();
    press(info->btn_rebirth);
    auto seal = current<RebirthView2>();
    ASSERT_TRUE(seal);
    game->readDialogues();
    EXPECT_TRUE(seal->btn_sure->disabled() || seal->k1->text().empty());
    shot("RebirthView2.png");
    seal->btnClose->dispatchEvent("click");
    EXPECT_EQ(ViewControl::cur_view(), ViewControl::VIEW_BASIC) << "closing leads home";
}

// ---- faces ---------------------------------------------------------------------------

// The face screen's first opening greets the player with its hint, wider
// than the stage: it wraps inside its panel (the gallery keeps the frame).
TEST_F(CharacterScreensTest, GalleryPictureOfTheFaceScreensHint) {
    // Lets the set-up's own toasts go by first, so that the hint is the one in the picture.
    game->frames(120);
    ViewControl::switchView(ViewControl::VIEW_PLAYER_FACE);
    ASSERT_TRUE(current<PlayerFaceView>());
    EXPECT_EQ(lastToast(), PlayerFaceView::TEXT_FIRST_HINT);
    // The toast at rest.
    game->frames(20);
    // Drawn by hand instead of through shot(), whose 120 frames of waiting would let the hint
    // disappear before the picture.
    rt::render::Surface s(640, 960, false);
    game->stage->drawTo(s);
    expectGolden(s, "PlayerFaceView-hint.png", "game");
}

TEST_F(CharacterScreensTest, AFaceUnlockedByItsTaskAndWornAppliesItsBonus) {
    auto& faces = Global::player_face.ref();
    ASSERT_TRUE(faces);
    constexpr int32_t kFace = 2;  // 豆丁: attack and defence +30 at its first stage
    EXPECT_EQ(faces->getFaceState(kFace), CPlayerFace::STATE_LOCK);
    // Moves the face from locked to "in task"; submitting that task later moves it on to unlocked.
    // While it runs, a second call for another face returns false.
    ASSERT_TRUE(faces->createLockTask(kFace));
    EXPECT_EQ(faces->getFaceState(kFace), CPlayerFace::STATE_TASK);
    // One unlock task at a time.
    EXPECT_FALSE(faces->createLockTask(3));
    EXPECT_EQ(lastToast(), PlayerFace::TEXT_ONE_TASK);
    auto task = TaskLogic::inst()->getTaskByType(PlayerFace::TASK_FAMILY, 1001);
    ASSERT_TRUE(task);
    // Handed in directly, without playing through its goal: what matters here is the change it
    // makes to the face.
    task->submitTask();
    EXPECT_EQ(faces->getFaceState(kFace), CPlayerFace::STATE_UNLOCK) << "its first stage";
    // Wearing it takes one face coupon, after the question.
    const int32_t atk = player().atk(), def = player().def();
    faces->equipFace(kFace, false);
    // Without a coupon the refusal may come before or after the question; the test accepts both
    // and checks the outcome.
    if (AlertView::panel().shown()) AlertView::confirm();
    EXPECT_NE(faces->equiped_faceid(), kFace) << "no coupon";
    EXPECT_EQ(player().atk(), atk);
    // Exactly one, so that a count of 0 afterwards shows the coupon was used up.
    Material::addMaterial(CItem::ITEM_PLAYER_FACE, 1, false);
    faces->equipFace(kFace, false);
    ASSERT_TRUE(AlertView::panel().shown());
    AlertView::confirm();
    EXPECT_FALSE(AlertView::panel().shown());
    EXPECT_EQ(faces->equiped_faceid(), kFace);
    EXPECT_EQ(lastToast(), PlayerFace::TEXT_DONE);
    EXPECT_EQ(player().atk(), atk + 30);
    EXPECT_EQ(player().def(), def + 30);
    EXPECT_EQ(Material::getItemNum(CItem::ITEM_PLAYER_FACE), 0);
    // The grid shows it in use; the detail names its level.
    ViewControl::switchView(ViewControl::VIEW_PLAYER_FACE);
    auto grid = current<PlayerFaceView>();
    ASSERT_TRUE(grid);
    EXPECT_EQ(PlayerFaceView::stateLook(13, true).text, "使用中");
    // For a running task the flag adds the star; without it the same state reads plain, as the
    // next line shows.
    EXPECT_EQ(PlayerFaceView::stateLook(22, true).text, "任务中*");
    EXPECT_EQ(PlayerFaceView::stateLook(22, false).text, "任务中");
    EXPECT_EQ(PlayerFaceView::stateLook(1, false).text, "未解锁");
    shot("PlayerFaceView.png");
    // Every shown cell's "详情" takes the tap at its middle (no picture lies
    // over it).
    game->frame();
    int buttons = 0;
    // A std::function rather than auto, because the lambda calls itself by name to walk down the
    // display tree.
    std::function<void(const std::shared_ptr<rt::DisplayObject>&)> visit = [&](const std::shared_ptr<rt::DisplayObject>& o) {
        if (auto b = std::dynamic_pointer_cast<Button>(o); b && b->label() == "详情" && b->visible()) {
            rt::Point at = b->localToGlobal({b->width() / 2, b->height() / 2});
            // Cells below the list's window wait for the scroll bar.
            if (at.y > grid->list->y() + grid->list->height()) return;
            ++buttons;
            bool hit = false;
            // Asks the stage what lies at that point, as a real tap would. t also keeps the object
            // alive while raw pointers walk up from it.
            auto t = game->stage->hitTarget(at.x, at.y);
            // The hit may be a part inside the button, such as its label, so the button counts as
            // hit when it is the object itself or one of its parents.
            for (rt::DisplayObject* o = t.get(); o; o = o->parent()) hit = hit || o == b.get();
            EXPECT_TRUE(hit) << "a cell's button under something";
        }
        if (auto c = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(o))
            for (int i = 0; i < c->numChildren(); ++i) visit(c->getChildAt(i));
    };
    visit(grid->list);
    // Without this count the walk would pass even if it found no buttons and checked nothing.
    EXPECT_EQ(buttons, 9);
    StageClickUtl::add(grid->detail(), rt::Value(kFace));
    EXPECT_EQ(grid->detail()->nickname->text(), "豆丁 (Lv.1)");
    shot("PlayerFaceDetail.png");
}

TEST_F(CharacterScreensTest, FaceDetailTexts) {
    // Face 1 has no stages to describe, so the text falls back to "unknown" whatever state is
    // passed.
    EXPECT_EQ(PlayerFaceDetail::detailText(1, CPlayerFace::STATE_UNLOCK), "未知") << "a face without stages";
    // A locked face still lists its stages, the first and the fourth among them, together with the
    // task that unlocks it.
    const std::string locked = PlayerFaceDetail::detailText(2, CPlayerFace::STATE_LOCK);
    EXPECT_NE(locked.find("Lv.1 豆丁"), std::string::npos);
    EXPECT_NE(locked.find("Lv.4 豆丁"), std::string::npos);
    EXPECT_NE(locked.find("解锁任务: "), std::string::npos);
    EXPECT_NE(locked.find("永久 ·"), std::string::npos) << "its fourth stage's permanent bonus";
}

// ---- further functions and the level cap ---------------------------------------------

TEST_F(CharacterScreensTest, FurtherFunctionsUnlockByRebirthsAndLevel) {
    struct Case {
        int32_t age, lvl;
        bool bank, rider, jobs;
    };
    // The bank opens at 3 rebirths and pet training at 15. The agency opens at level 60 or after
    // any rebirth, so 0 / 59 is closed while 1 / 1 is open.
    for (const Case& c : {Case{0, 59, false, false, false}, Case{0, 60, false, false, true},
                          Case{1, 1, false, false, true}, Case{2, 80, false, false, true},
                          Case{3, 80, true, false, true}, Case{15, 80, true, true, true}}) {
        player().age(c.age);
        player().lvl(c.lvl);
        // The menu is opened afresh for each case, after age and level are set, so that its
        // buttons show the new state.
        home->other->dispatchEvent("click");
        auto other = std::dynamic_pointer_cast<OtherView>(PopViewControll::cached(PopViewControll::VIEW_OTHER));
        // The pop-up stays cached after it closes, so a pointer alone does not prove that it is
        // open; having a stage does.
        ASSERT_TRUE(other && other->stage());
        // Adds age and level to any failure until the end of this round, as the checks below do
        // not name their case.
        SCOPED_TRACE(std::to_string(c.age) + " / " + std::to_string(c.lvl));
        EXPECT_EQ(other->shell_bank->disabled(), !c.bank);
        EXPECT_EQ(other->shell_bank->label(), c.bank ? "贝壳银行" : "3转解锁");
        EXPECT_EQ(other->rider->label(), c.rider ? "宠物训练" : "15转解锁");
        EXPECT_EQ(other->jobs->label(), c.jobs ? "职业中介" : "60级解锁");
        EXPECT_DOUBLE_EQ(other->jobs->alpha(), c.jobs ? 1 : 0.6);
        // At 3 rebirths the bank is open and pet training still locked, so one picture shows both
        // looks.
        if (c.age == 3) shot("OtherView.png");
        // A tap on its background closes it and opens nothing.
        tap(other);
        EXPECT_FALSE(other->stage());
        EXPECT_EQ(ViewControl::cur_view(), ViewControl::VIEW_BASIC);
    }
    // The agency through the menu.
    home->other->dispatchEvent("click");
    auto other = std::dynamic_pointer_cast<OtherView>(PopViewControll::cached(PopViewControll::VIEW_OTHER));
    ASSERT_TRUE(other->stage());
    EXPECT_FALSE(other->jobs->disabled());
    // The last case left 15 rebirths and level 80, so the agency is open here. Choosing it also
    // has to close the menu.
    tap(other->jobs);
    EXPECT_EQ(ViewControl::cur_view(), ViewControl::VIEW_JOB) << lastToast();
    EXPECT_FALSE(other->stage());
}

TEST_F(CharacterScreensTest, TheLevelCapPopUpShowsTheChangeAndConfirmsOnce) {
    // The average is rounded to one decimal, so 139.994 reads 140.0.
    EXPECT_EQ(PlayerLvlMaxView::line(3, 80, 139.994, 0), "3转Lv.80 平均转生等级 140.0/140");
    PopViewControll::call(PopIds::PLAYER_LVMAX, rt::Value(1));
    // The pop-up is cached although it closed at once, so v is valid here and serves again for the
    // second call.
    auto v = std::dynamic_pointer_cast<PlayerLvlMaxView>(PopViewControll::cached(PopIds::PLAYER_LVMAX));
    ASSERT_TRUE(v);
    EXPECT_FALSE(v->stage()) << "without a change record it closes";
    int calls = 0;
    rt::Value data = rt::Value::object(
        {{"old_avg", 120.25}, {"old_maxlv", 2}, {"age", 6}, {"avg", 125.5}, {"maxlv", 4}, {"ball", 30}});
    // The record goes in as data, the closing callback as cb and the condition's text as con. The
    // 30 under ball shows up in the line about the returned pearls.
    PopViewControll::call(PopIds::PLAYER_LVMAX,
                          rt::Value::object({{"data", data},
                                             {"cb", rt::Value(rt::Handler::fn([&calls](rt::Value) { ++calls; }))},
                                             {"con", rt::Value("需要6转")}}));
    ASSERT_TRUE(v->stage());
    EXPECT_EQ(v->t2->text(), "返还地水火风珠子各30");
    EXPECT_EQ(v->t3->text(), "需要6转");
    shot("PlayerLvlMaxView.png");
    press(v->btn1);
    // The first press has already closed the pop-up; the second one must not run the callback
    // again, so calls stays at 1.
    press(v->btn1);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(v->stage());
}

}  // namespace
