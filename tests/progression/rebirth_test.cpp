// Progression with pinned random draws: rebirth and its banked bonus, the
// seal of every fifth rebirth, VIP time across a reopened slot, base
// attribute points and level-cap tags, and the growth wash.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "ProgFixture.h"
#include "db/CDbExt.h"
#include "iterface/IValue.h"
#include "mod/base/ItemObject.h"
#include "db/GameDbSysObj.h"
#include "db/XGameDbEquip.h"
#include "db/XGameDbPet.h"
#include "mod/base/BaseAttr.h"
#include "mod/conf/CItem.h"
#include "dragon/binding/DgBindingUtils.h"
#include "rt/core/Number.h"
#include "mod/conf/CDialog.h"
#include "mod/conf/CRebirthGift.h"
#include "mod/core/ExtGlobal.h"
#include "mod/core/Global.h"
#include "mod/pplug/PlayerBaseAttrPlug.h"
#include "mod/pplug/RoleWashPointPlug.h"
#include "mod/rebirth/RebirthPlug.h"
#include "mod/rebirth/SealBlack.h"
#include "mod/rebirth/VSealTask.h"
#include "mod/role/Player.h"
#include "mod/vip/VIPLogic.h"
#include "utl/DBValueHelp.h"

using namespace tw;
using progtest::hasToast;

namespace {

// Pins down the arithmetic of rebirth, seal tasks, VIP time, attribute points and growth wash on a
// small made-up player. player() builds that player and a matching RebirthPlug, and rebirth() then
// reaches the plug, so player() comes first in tests that do not set the plug themselves. A
// rebirth spends pearls and moves the pending bonus, now_att(), into the bank, old_att(), which
// the player row saves. Where chance plays a part, draws are scripted or seeded so that exact
// numbers or ranges can be checked.
class RebirthTest : public progtest::ProgTest {
protected:
    void SetUp() override {
        ProgTest::SetUp();
        CRebirthGift::classInit();
        CDialog::classInit();  // the rebirth steps tell their story
        // The gift packs grant pets and equipment: the save's tables as loaded.
        if (GameDb::petDb) GameDb::petDb->checkTable();
        if (GameDb::eqpDb) GameDb::eqpDb->checkTable();
    }
    // A player of a level and rebirth count, with its rebirth logic.
    Player& player(int32_t lvl, int32_t age, const std::vector<int32_t>& banked = {}) {
        auto p = makePlayer(tw::test::playerRow(lvl, age));
        // The bank has to be on the player before the plug is built, because the constructor takes
        // it through the pointer and applies it.
        p->_age_add = banked;
        RebirthPlug::inst = std::make_shared<RebirthPlug>(&p->_age_add, p->age(), p->ext_lvl.v());
        // The reference outlives the local p, so it relies on the player being held elsewhere
        // after makePlayer().
        return *p;
    }
    // Adds n of all four kinds on top of what is already owned; it does not set the count.
    static void pearls(int32_t n) {
        for (const ItemObject* s : {CItem::ITEM_SOUL1, CItem::ITEM_SOUL2, CItem::ITEM_SOUL3, CItem::ITEM_SOUL4})
            Material::addMaterial(s, n, false);
    }
    static RebirthPlug& rebirth() { return *RebirthPlug::inst.ref(); }
};

// ---- rebirth --------------------------------------------------------------------------

TEST_F(RebirthTest, RebirthAtEightyForPearlsBanksTheBonus) {
    Player& p = player(79, 0);
    pearls(1);
    rebirth().rebirthView(false);
    EXPECT_TRUE(hasToast(toasts(), RebirthPlug::TEXT_LOW_LEVEL));
    // Called directly, without an open view: rebirth() has a level gate of its own and does not
    // rely on rebirthView().
    rebirth().rebirth();
    EXPECT_EQ(p.age(), 0);

    p.lvl(80);
    rebirth().rebirthView(false);
    ASSERT_FALSE(views.empty());
    EXPECT_EQ(views.back(), ViewIds::VIEW_REBIRTH);
    EXPECT_EQ(rebirth().now_att()->dex(), 30);
    // One pearl of a kind for the first rebirth; the seal test shows 6 for the sixth.
    EXPECT_EQ(rebirth().soul_cost_count(), 1);
    rebirth().rebirth();
    EXPECT_EQ(p.age(), 1);
    EXPECT_EQ(p.lvl(), 1);
    // The pearls were spent; the first rebirth's gift pack brings some back.
    auto gift = [](const IValue* item) {
        int32_t n = 0;
        // Sums all rows of pack 1 that grant this very item, compared by pointer, so an item
        // listed in several rows counts in full.
        for (const CRebirthGift::Row& r : *CRebirthGift::pack(1))
            if (r.sub == item) n += r.amount->v();
        return n;
    };
    // 1 owned, 1 spent, then the gift: what is left equals the gift alone.
    EXPECT_EQ(Material::getItemNum(CItem::ITEM_SOUL1), gift(CItem::ITEM_SOUL1));
    EXPECT_EQ(Material::getItemNum(CItem::ITEM_SOUL4), gift(CItem::ITEM_SOUL4));
    EXPECT_EQ(rebirth().old_att()->dex(), 30);
    EXPECT_EQ(views.back(), ViewIds::VIEW_CREATE_ROLE);
    // The player row carries the bank.
    PlayerSaveRow row = p.playerSaveRow();
    // Reads the saved array back through BaseAttr, so the check does not depend on which slot
    // holds dex.
    auto back = BaseAttr::createByArray(&row.age_add);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->dex(), 30);

    // Missing pearls: the first short kind is named, nothing is spent.
    p.lvl(80);
    // The level is back at 80, so the refusal below comes from the pearls and not from the level
    // gate.
    pearls(1);
    rebirth().rebirth();
    EXPECT_EQ(p.age(), 1);
    // The pearl just added is still there on top of the gift's share: the check for all kinds
    // comes before any is spent.
    EXPECT_EQ(Material::getItemNum(CItem::ITEM_SOUL1), 1 + gift(CItem::ITEM_SOUL1));
}

// The gift pack's "received" toast is shown once its rows are granted.
TEST_F(RebirthTest, TheGiftToastFollowsTheGrant) {
    Player& p = player(80, 0);
    pearls(1);
    const std::string received = "成功获得【1转】转生礼包";
    int grants = 0;
    bool toastFirst = false;
    // The binding key is the item's number written as a string.
    const std::string key = rt::numberToString(CItem::ITEM_PROFESSION_UPGRADE->v());
    // Runs when the item's count changes and looks whether the toast is already up, which catches
    // a toast shown ahead of its grant.
    const rt::Handler watch = rt::Handler::fn([&](rt::Value) {
        ++grants;
        if (hasToast(toasts(), received)) toastFirst = true;
    });
    DgBindingUtils::bindSetter(watch, &Material::bind_data(), key);
    rebirth().rebirthView(false);
    rebirth().rebirth();
    // The handler holds references to locals of this test, so it must not stay bound after it.
    DgBindingUtils::unbindSetter(watch, &Material::bind_data(), key);
    ASSERT_EQ(p.age(), 1);
    EXPECT_GE(grants, 2) << "bound, then granted";
    EXPECT_FALSE(toastFirst);
    EXPECT_TRUE(hasToast(toasts(), received));
}

TEST_F(RebirthTest, TheBankedBonusIsAddedAtLoadAndSurvivesTheRow) {
    auto p = makePlayer(tw::test::playerRow(90, 3));
    // Taken before the plug below applies the bank, so the 40 shows up as a difference.
    const int32_t atk0 = p->atk();
    p->_age_add = {0, 0, 40, 0, 0, 0, 0, 0, 0, 0, 0};
    // The array follows the order of _CREATE_ARRAY, so the slot for attack is found by name and
    // not by a fixed index.
    std::vector<int32_t> saved(BaseAttr::_CREATE_ARRAY.size(), 0);
    for (size_t i = 0; i < saved.size(); ++i)
        if (std::string(BaseAttr::_CREATE_ARRAY[i]) == "atk") saved[i] = 40;
    // Building the plug is what adds the bank to the player, so doing it twice for one player
    // would need care.
    RebirthPlug::inst = std::make_shared<RebirthPlug>(&saved, p->age(), 0);
    EXPECT_EQ(p->atk(), atk0 + 40);
    EXPECT_EQ(rebirth().old_att()->atk(), 40);
    PlayerSaveRow row = p->playerSaveRow();
    auto back = BaseAttr::createByArray(&row.age_add);
    EXPECT_EQ(back->atk(), 40);
}

TEST_F(RebirthTest, TheFifthRebirthNeedsTheSeal) {
    std::vector<int32_t> banked(BaseAttr::_CREATE_ARRAY.size(), 0);
    for (size_t i = 0; i < banked.size(); ++i) {
        std::string n = BaseAttr::_CREATE_ARRAY[i];
        if (n == "atk") banked[i] = 100;
        if (n == "def") banked[i] = 50;
    }
    Player& p = player(80, 5, banked);
    pearls(6);
    // With five rebirths done, the next one is sealed; level and pearls are both sufficient here,
    // so the seal alone holds it back.
    EXPECT_TRUE(rebirth().checkRest());
    EXPECT_EQ(rebirth().soul_cost_count(), 6);
    rebirth().rebirthView(false);
    EXPECT_EQ(views.back(), ViewIds::VIEW_REBIRTH_2);
    rebirth().rebirth();
    EXPECT_EQ(p.age(), 5);
    EXPECT_EQ(Material::getItemNum(CItem::ITEM_SOUL1), 6);

    // The boss alone does not open it: the tasks must be met too.
    SealBlack& seal = SealBlack::inst();
    seal.onBossEnd(true);
    EXPECT_EQ(views.back(), ViewIds::VIEW_REBIRTH);
    // With false the boss alone is asked about; with true the tasks count as well, and they are
    // still open.
    EXPECT_TRUE(seal.checkComplete(false));
    const auto& tasks = seal.getTaskData();
    ASSERT_EQ(tasks.size(), 3u);
    EXPECT_FALSE(seal.checkComplete(true));
    // Fills each task to exactly its demand, which is enough to meet it.
    for (const auto& t : tasks) t->count(t->demand_max());
    EXPECT_TRUE(seal.checkComplete(true));

    // A sealed rebirth turns 30 % of the bank into lasting base stats: 100 attack gives 30 and 50
    // defence gives 15. The base is read first so that this gain can be measured.
    const int32_t baseAtk = p.base()->atk(), baseDef = p.base()->def();
    rebirth().flush();
    rebirth().rebirth();
    EXPECT_EQ(p.age(), 6);
    EXPECT_EQ(p.base()->atk(), baseAtk + 30);
    EXPECT_EQ(p.base()->def(), baseDef + 15);
    // The bank restarts with this rebirth's pending bonus.
    EXPECT_EQ(rebirth().old_att()->atk(), 0);
    EXPECT_EQ(rebirth().old_att()->def(), 0);
    EXPECT_EQ(rebirth().old_att()->dex(), 30);
    // New tasks for the next sealed rebirth, and the boss again.
    EXPECT_FALSE(seal.kill_boss());
    EXPECT_EQ(GameDb::task->selectDataByType(SealBlack::TASK_TYPE).length(), 3u);
}

TEST_F(RebirthTest, BankCapRerollsAndTheAverage) {
    Player& p = player(80, 1);
    struct Cap {
        int32_t atk, def, dex;
        int32_t age, ext;
        int32_t eatk, edef, edex;
    };
    // After one rebirth the bank holds 210 in all, and the excess is taken from attack, then
    // defence, then dex. 150 + 50 + 30 is 230, so attack gives 20. 10 + 20 + 300 is 330, so 120
    // must go: 10, 20, then 90 from dex. With no rebirths nothing may stay, and the last case is
    // under its cap and unchanged.
    for (const Cap& c : {Cap{150, 50, 30, 1, 0, 130, 50, 30}, Cap{10, 20, 300, 1, 0, 0, 0, 210},
                         Cap{10, 10, 10, 0, 0, 0, 0, 0}, Cap{100, 0, 0, 2, 10, 100, 0, 0}}) {
        rebirth().old_att()->atk(c.atk);
        rebirth().old_att()->def(c.def);
        rebirth().old_att()->dex(c.dex);
        rebirth().clearOverPoint(c.age, c.ext);
        EXPECT_EQ(rebirth().old_att()->atk(), c.eatk) << c.age;
        EXPECT_EQ(rebirth().old_att()->def(), c.edef) << c.age;
        EXPECT_EQ(rebirth().old_att()->dex(), c.edex) << c.age;
    }
    // A transfer from a stat of 4 moves 0 to 2 points.
    rebirth().now_att()->dex(4);
    // 0.999 is close to the top of the draw and so gives the largest transfer, 2 of the 4 points,
    // from the second name to the first.
    rt::scriptRandom({0.999});
    rebirth().getRand("atk", "dex");
    EXPECT_EQ(rebirth().now_att()->atk(), 2);
    EXPECT_EQ(rebirth().now_att()->dex(), 2);
    // The re-roll is paid even when nothing moves.
    Global::gold(5000);
    // With a single point in attack there is nothing to move, yet the price of 3000 is taken: 5000
    // becomes 2000.
    rebirth().now_att()->reset();
    rebirth().now_att()->atk(1);
    rebirth().rand("atk");
    EXPECT_EQ(Global::gold(), 2000);
    EXPECT_EQ(rebirth().now_att()->atk(), 1);
    // Below 6 rebirths there is nothing to average: 0, not a division by 0.
    EXPECT_EQ(rebirth().getAverageLvl(), 0);
    p.age(10);
    // Checks that the division yields a real number; an average over zero rebirths would show up
    // as infinity or NaN.
    EXPECT_TRUE(std::isfinite(rebirth().getAverageLvl()));
    EXPECT_EQ(RebirthPlug::ballTotemRefundFor(0), 0);
    EXPECT_EQ(RebirthPlug::ballTotemRefundFor(8), 140);
    EXPECT_EQ(RebirthPlug::ballTotemRefundFor(12), 300);
}

// ---- seal tasks ---------------------------------------------------------------------

TEST_F(RebirthTest, SealTaskDemandsFollowTheTargetAndTalents) {
    player(80, 5);
    VSealTaskEquip e;
    rt::seedRandom(9);
    // Fifty seeded draws check both ends of the ranges. The stored demand does not vary: it is 5
    // for an argument of 10.
    for (int i = 0; i < 50; ++i) {
        e.newCreate(10);
        EXPECT_GE(e.req2(), 2);
        EXPECT_LE(e.req2(), 6);
        EXPECT_GE(e.req1(), 1);
        EXPECT_LE(e.req1(), 4);
        EXPECT_EQ(e.stored_demand(), 5);
        EXPECT_EQ(e.demand_max(), 1);
    }
    struct Demand {
        int32_t stored, req2, expect;
    };
    // demand_max(n) stores a number, while demand_max() works out what is asked from it and req2.
    // The same stored 41 asks for 31 at req2 10 but for 1 at req2 19, where even 400 asks for no
    // more than 6.
    for (const Demand& d : {Demand{41, 12, 12}, Demand{41, 13, 6}, Demand{41, 10, 31}, Demand{41, 11, 20},
                            Demand{41, 19, 1}, Demand{400, 19, 6}}) {
        e.demand_max(d.stored);
        e.req1(1);
        e.req2(d.req2);
        EXPECT_EQ(e.demand_max(), d.expect) << d.req2;
    }
    VSealTaskPet pet;
    pet.demand_max(21);
    // A pet task scales its stored number down as well: 21 stored asks for a single pet.
    EXPECT_EQ(pet.demand_max(), 1);
    pet.newCreate(50);
    EXPECT_EQ(pet.req2(), 125);
}

TEST_F(RebirthTest, SealTasksHalveKeepProgressAndSkipUnknownRows) {
    player(80, 5);
    SealBlack& seal = SealBlack::inst();
    // Stored rows: an unknown kind among them is left out.
    GameDb::task->insertObj(SealBlack::TASK_TYPE, 0, 1, 3, 1);
    // The second argument is the task's kind; nothing answers to 7, so this row is passed over
    // when the tasks are read.
    GameDb::task->insertObj(SealBlack::TASK_TYPE, 7, 1, 3, 9);
    GameDb::task->insertObj(SealBlack::TASK_TYPE, 0, 2, 4, 2);
    int32_t third = GameDb::task->insertObj(SealBlack::TASK_TYPE, 0, 3, 5, 41);
    // Gives the third task a progress of 4, which has to survive both the loading and the halving.
    GameDb::task->updateObj(third, 4);
    // The rows must be in the table before this first read, so that the tasks are built from them.
    const auto& tasks = seal.getTaskData();
    ASSERT_EQ(tasks.size(), 3u);
    EXPECT_EQ(tasks[2]->count(), 4);
    EXPECT_EQ(tasks[2]->stored_demand(), 41);
    seal.reduceTask();
    const auto& halved = seal.getTaskData();
    ASSERT_EQ(halved.size(), 3u);
    // Halving rounds down but stops at 1: 1 stays 1, 2 becomes 1, 41 becomes 20. A demand of 0
    // would count as met without any work.
    EXPECT_EQ(halved[0]->stored_demand(), 1);
    EXPECT_EQ(halved[1]->stored_demand(), 1);
    EXPECT_EQ(halved[2]->stored_demand(), 20);
    EXPECT_EQ(halved[2]->count(), 4);
    // Four rows went in and three remain, so the row of the unknown kind is gone from the table
    // too.
    EXPECT_EQ(GameDb::task->selectDataByType(SealBlack::TASK_TYPE).length(), 3u);
    // One unit of progress whatever the amount, on the first unmet task.
    for (const auto& t : halved) t->count(0);
    // The 7 does not count as seven steps: the first task moves from 0 to 1.
    seal.addTaskProgressRand(7);
    EXPECT_EQ(halved[0]->count(), 1);
    EXPECT_FALSE(seal.submitItem(5, true, true));
    // Neither the boss nor the tasks: the fight is refused.
    for (const auto& t : halved) t->count(0);
    seal.fightBoss();
    EXPECT_TRUE(hasToast(toasts(), SealBlack::TEXT_NOT_MET));
}

// ---- VIP ------------------------------------------------------------------------------

TEST_F(RebirthTest, VipTimeSurvivesReopeningTheSlot) {
    EXPECT_FALSE(VIPLogic::is_vip());
    // The bonus is added on top of whatever is there, so the starting value is kept for
    // comparison.
    const int32_t exp0 = ExtGlobal::ex_player_exp();
    VIPLogic::vip_time(100);
    EXPECT_TRUE(VIPLogic::is_vip());
    EXPECT_TRUE(VIPLogic::bonusApplied());
    EXPECT_EQ(ExtGlobal::ex_player_exp(), exp0 + 20);
    EXPECT_EQ(ExtGlobal::ex_bag_pet(), 10);
    // A second call must not add the bonus again; the sum stays at 20 above the start.
    VIPLogic::getBonus();
    EXPECT_EQ(ExtGlobal::ex_player_exp(), exp0 + 20);
    // Lets ten seconds pass, which leaves 90 of the 100 after the slot is opened again; one second
    // of rounding is allowed.
    frame(10000);
    reopen();
    // Reopening alone does not bring VIP back: init() is what reads the saved end time and applies
    // the bonus.
    EXPECT_FALSE(VIPLogic::is_vip());
    VIPLogic::init();
    EXPECT_GE(VIPLogic::vip_time(), 89);
    EXPECT_LE(VIPLogic::vip_time(), 90);
    EXPECT_TRUE(VIPLogic::bonusApplied());
    EXPECT_EQ(ExtGlobal::ex_quick_fight_daily(), 4);
    // Past the end: nothing at the next load.
    frame(200000);
    reopen();
    VIPLogic::init();
    EXPECT_FALSE(VIPLogic::is_vip());
    EXPECT_FALSE(VIPLogic::bonusApplied());
    // Super VIP above 999 days.
    VIPLogic::vip_time(86400 * 1000);
    // The limit is strict: 1000 days make super VIP, 999 do not. The second call also shows that
    // vip_time(n) sets the remaining time and does not add to it.
    EXPECT_EQ(VIPLogic::SUPER_VIP.ref().v(), 1);
    EXPECT_EQ(ExtGlobal::ex_bag_pet(), 15);
    VIPLogic::vip_time(86400 * 999);
    EXPECT_EQ(VIPLogic::SUPER_VIP.ref().v(), 0);
}

// ---- base attributes and level cap ---------------------------------------------------

TEST_F(RebirthTest, AttributePointsKeepTheirMinimums) {
    Player& p = player(10, 0);
    auto* plug = PlayerBaseAttrPlug::getInst();
    ASSERT_NE(plug, nullptr);
    // Both records are set together, since a point moves in the base and in the final attributes
    // alike.
    p.base()->def(150);
    p.base_final()->def(150);
    // Asks to move 1 point from attribute 4, defence, to attribute 5, dex. Defence sits at its
    // minimum of 150, so the move is refused; at 151 there is exactly one point to give.
    EXPECT_FALSE(plug->changePoint(4, 5, 1));
    EXPECT_TRUE(hasToast(toasts(), PlayerBaseAttrPlug::TEXT_NO_POINTS));
    p.base()->def(151);
    p.base_final()->def(151);
    const int32_t dex0 = p.base()->dex();
    EXPECT_TRUE(plug->changePoint(4, 5, 1));
    EXPECT_EQ(p.base()->def(), 150);
    EXPECT_EQ(p.base()->dex(), dex0 + 1);
    EXPECT_EQ(p.base_final()->def(), 150);
    // An attribute number that does not exist is refused and changes nothing.
    EXPECT_FALSE(plug->changePoint(77, 5, 1));
    // Defence is back at 150 after the move, so even one point less is refused.
    EXPECT_FALSE(plug->MinusAttr(4, 1));
    EXPECT_EQ(plug->getAttrMin(3), 130);
    EXPECT_EQ(plug->getAttrMin(4), 150);
    EXPECT_EQ(plug->getAttrMin(5), 65);
    EXPECT_EQ(plug->getAttrMin(1), 1000);
}

TEST_F(RebirthTest, LevelCapTagsAndTheirPreview) {
    GameDb::ext_obj->updateXInt(CDbExt::PLAYER_EXT_LVL_MAX, (1 << 0) | (1 << 9) | (1 << 10),
                                CDbExt::PLAYER_EXT_LVL_MAX);
    Player& p = player(10, 23);
    auto* plug = PlayerBaseAttrPlug::getInst();
    // Three bits are stored but the raise is 10, while one more tag further down adds 5: a set bit
    // does not have to count.
    EXPECT_EQ(plug->getLvlMax(), 10);
    EXPECT_EQ(p.max_lvl(), 150);
    // checkTag() answers whether a tag is still free, so a tag already taken gives false.
    EXPECT_FALSE(plug->checkTag(0));
    EXPECT_TRUE(plug->checkTag(1));
    EXPECT_FALSE(plug->changeLvMaxTag(9));
    // The preview changes nothing yet. 23 rebirths are first brought down to 20, the multiple of
    // five below, and would become 16; 70 pearls would come back and the raise would go from 10 to
    // 15.
    auto o = plug->getChangeObj();
    ASSERT_TRUE(o.has_value());
    EXPECT_EQ(o->old_age, 20);
    EXPECT_EQ(o->age, 16);
    EXPECT_EQ(o->ball, 70);
    EXPECT_EQ(o->maxlv, 15);
    EXPECT_EQ(o->toValue()["age"].toInt32(), 16);
    // Carries out exactly what the preview announced: rebirths, raise and pearls match its
    // numbers.
    EXPECT_TRUE(plug->changeLvMaxTag(1));
    EXPECT_EQ(p.age(), 16);
    EXPECT_EQ(p.ext_lvl.v(), 15);
    EXPECT_EQ(Material::getItemNum(CItem::ITEM_SOUL2), 70);
    // Masks out the bit of tag 1, since the bits stored before are in the same number.
    EXPECT_EQ(GameDb::ext_obj->getXInt(CDbExt::PLAYER_EXT_LVL_MAX, CDbExt::PLAYER_EXT_LVL_MAX) & 2, 2);
    // Below five rebirths the preview has nothing to divide by: refused.
    p.age(4);
    EXPECT_FALSE(plug->getChangeObj().has_value());
    EXPECT_FALSE(plug->changeLvMaxTag(2));
    EXPECT_TRUE(hasToast(toasts(), PlayerBaseAttrPlug::TEXT_RAISE_REFUSED));
    // A refused raise leaves the tag free for later.
    EXPECT_TRUE(plug->checkTag(2));
}

// ---- growth wash ----------------------------------------------------------------------

TEST_F(RebirthTest, GrowthWashBudgetPriceAndRefusal) {
    Player& p = player(9, 0);
    RoleWashPointPlug& wash = RoleWashPointPlug::inst();
    struct Budget {
        int32_t age, b;
    };
    // The budget starts at 38 points and grows by 3 for each full 50 rebirths: 49 still gives 38,
    // 50 gives 41, and 120 holds two full fifties, so 44.
    for (const Budget& c : {Budget{0, 38}, Budget{49, 38}, Budget{50, 41}, Budget{120, 44}}) {
        p.age(c.age);
        EXPECT_EQ(wash.budget(), c.b) << c.age;
    }
    p.age(0);
    p.growth()->atk(10);
    p.growth()->def(10);
    p.growth()->dex(10);
    // Attack, defence and dex use 30 of the 38 points, and init() gives the remaining 8 to hp. In
    // growth, hp starts at 60 and a point is worth 5, so 60 + 8 * 5 is 100.
    wash.init();
    EXPECT_EQ(p.growth()->hp(), 100);
    EXPECT_EQ(wash.hp(), 8);
    // Level 9 washes for nothing; every draw 0 moves nothing but is paid.
    Global::gold(1000);
    rt::scriptRandom({0.0, 0.0, 0.0});
    wash.randGrwth(RoleWashPointPlug::KEY_ATK);
    wash.sureChange();
    EXPECT_EQ(Global::gold(), 1000);
    EXPECT_EQ(wash.atk(), 10);
    // Level 85 costs 6400: with 1000 coins nothing is spent and nothing moves.
    p.lvl(85);
    wash.randGrwth(RoleWashPointPlug::KEY_ATK);
    wash.sureChange();
    EXPECT_EQ(Global::gold(), 1000);
    EXPECT_EQ(wash.atk(), 10);
    // Fewer than 2 points: refused before anything is spent.
    p.growth()->atk(1);
    // 1 + 10 + 27 already uses the whole budget of 38, so hp has no points and its growth stays at
    // 60.
    p.growth()->def(10);
    p.growth()->dex(27);
    p.growth()->hp(60);
    wash.init();
    Global::gold(100000);
    wash.randGrwth(RoleWashPointPlug::KEY_ATK);
    EXPECT_TRUE(hasToast(toasts(), RoleWashPointPlug::TEXT_NO_MORE));
    EXPECT_EQ(Global::gold(), 100000);
    // A wash of 2 points moves at most those 2.
    p.growth()->atk(2);
    p.growth()->dex(26);
    p.growth()->hp(60);
    // The wash works on its own copy of the points, so init() is called again after the growth has
    // been changed from outside.
    wash.init();
    // Three high draws would together ask for more than attack has, so the transfers must stop
    // once its 2 points are gone.
    rt::scriptRandom({0.9, 0.9, 0.9});
    wash.randGrwth(RoleWashPointPlug::KEY_ATK);
    EXPECT_EQ(Global::gold(), 100000 - 6400);
    EXPECT_EQ(wash.atk(), 0);
    // Points move between the four stats and are never created or lost, so the sum still equals
    // the budget.
    EXPECT_EQ(wash.atk() + wash.def() + wash.dex() + wash.hp(), 38);
}

}  // namespace
