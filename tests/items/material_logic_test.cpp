// The item use menu: which entries each item offers, selling with its caps,
// the consumables, equipment splitting and stone identification and tiers,
// on a real slot and the hand-stepped clock.
#include <gtest/gtest.h>

#include <cmath>

#include "ItemsFixture.h"
#include "dragon/binding/DgBindingUtils.h"
#include "mod/attr/AttrCenter.h"
#include "mod/base/ItemObject.h"
#include "dragon/binding/DgStaticSide.h"
#include "mod/player/PetsBag.h"
#include "mod/buffs/ExtBuffsData.h"
#include "mod/conf/CCV.h"
#include "mod/conf/CDrop.h"
#include "mod/items/Equip.h"
#include "mod/items/MaterialLogic.h"
#include "mod/mob/BaseAds.h"
#include "mod/pet/VPetTalent.h"
#include "mod/pplug/PlayerBaseAttrPlug.h"
#include "mod/role/Pet.h"
#include "kit/core/managers/TimerManager.h"
#include "rt/core/Handler.h"
#include "rt/core/Random.h"

using namespace tw;

namespace {

// Runs the item menu's handlers against a real save slot and checks what they leave behind: piece
// counts, coins, toasts, buffs and bag contents. SetUp opens the slot, makes a player and swaps
// the shell's hooks for recorders or null, so a popup or button menu lands in pops or buttons
// instead of on screen. A test adds materials, calls a handler directly or through press(), then
// plays the user's answer by calling the recorded callback or confirm(). The hooks are static and
// some capture the fixture or a test's locals, so TearDown has to clear them.
struct MaterialLogicTest : itemstest::ItemsTest {
    void SetUp() override {
        itemstest::ItemsTest::SetUp();
        db = openAndLoad();
        makePlayer();
        MaterialLogic::openPop = [this](int id, const rt::Value& p) { pops.emplace_back(id, p); };
        MaterialLogic::openButtons = [this](const rt::Value& e, const rt::Value& d) { buttons.emplace_back(e, d); };
        // The pet operations the shell wires in are the tests' own here.
        MaterialLogic::petUpdateLvlMax = nullptr;
        MaterialLogic::petSkillBagPick = nullptr;
        MaterialLogic::resetTalentLv = nullptr;
    }
    void TearDown() override {
        // Hooks set here or in a test body hold references to this fixture or to locals of the
        // test. As statics they outlive both, so a call from a later test would reach dead
        // objects. TearDown also runs after a failed ASSERT, which is why the clearing is here and
        // not at the end of each test.
        MaterialLogic::openPop = nullptr;
        MaterialLogic::openButtons = nullptr;
        MaterialLogic::petUpdateLvlMax = nullptr;
        MaterialLogic::petSkillBagPick = nullptr;
        MaterialLogic::resetTalentLv = nullptr;
        MaterialLogic::townId = nullptr;
        MaterialLogic::addTownExpByItem = nullptr;
        // The slot is released before the base teardown, the reverse of the order in SetUp.
        db.reset();
        itemstest::ItemsTest::TearDown();
    }
    static MaterialLogic& logic() { return MaterialLogic::getInst(); }
    // Handlers take the item as an object holding its id under "v", and getItemObj turns that back
    // into the catalogue pointer. A bare number is not accepted.
    static rt::Value o(const ItemObject* item) { return rt::Value::object({{"v", item->v()}}); }
    static int32_t num(const ItemObject* item) { return Material::getItemNum(item); }
    // Flattens a menu into one string per entry, the label followed by its argument: label 使用x5
    // with dy 5 becomes "使用x5/5", and an entry without dy gives the label alone. Text and number
    // arguments look alike here, so "-1" and -1 compare equal.
    static std::vector<std::string> labels(const rt::Value& menu) {
        std::vector<std::string> out;
        for (size_t i = 0; i < menu.length(); ++i) {
            std::string s = menu[i]["lb"].toString();
            if (menu[i].has("dy")) s += "/" + menu[i]["dy"].toString();
            out.push_back(s);
        }
        return out;
    }
    // Presses entry i of a menu as the button menu does.
    static void press(const rt::Value& menu, size_t i, const rt::Value& data) {
        // The index counts from 0 over the whole menu. The two sale entries take 0 and 1, so an
        // item's own entries start at 2.
        menu[i]["cb"].call({data, menu[i]["dy"]});
    }
    // The random draws of an identification with these rolls, for a table
    // whose first threshold is given: a piece is added right after each roll
    // that yields one, and adding draws once (the count's new key), so such
    // a roll is followed by a filler.
    static std::vector<double> identificationDraws(const std::vector<double>& rolls, double first = 1500) {
        // Rolls {0.95, 0.1, 0.3} with a first threshold of 2000 become 0.95, 0.5, 0.1, 0.3, 0.5:
        // 9500 and 3000 yield a piece and get a filler, 1000 does not. The threshold must be that
        // of the table under test, otherwise fillers are read as rolls and the later results
        // shift.
        std::vector<double> out;
        for (double r : rolls) {
            out.push_back(r);
            if (std::trunc(r * 10000) > first) out.push_back(0.5);
        }
        return out;
    }
    static std::shared_ptr<ExtBuffsData> buff(int32_t type2) {
        // Returns the first active effect of this kind, or null, which tests also use to show that
        // an effect has ended. Where several of one kind may run side by side, the array has to be
        // counted instead.
        for (const auto& b : ExtBuffsLogic::inst->array())
            if (b->type() == 5 && b->type2() == type2 && b->isActived()) return b;
        return nullptr;
    }
    static double secondsLeft(const ExtBuffsData& b) {
        // Both times are in milliseconds on the game clock. That clock moves only when a test
        // steps it, so the result can be compared exactly.
        return (b.end_time - static_cast<double>(App::timer->getTime())) / 1000;
    }
    // Makes a head piece and puts it into the bag. Pieces lie in the bag in the order of these
    // calls, which the bulk splitting tests rely on. Skill 0 stands for a piece without a spirit
    // skill.
    static std::shared_ptr<Equip> spirit(int32_t skill, int32_t lvl, int32_t lock = 0) {
        auto e = std::make_shared<Equip>();
        e->part(CEquip::PART_HEAD);
        e->glvl(3);
        e->skill(skill);
        e->skill_lvl(lvl);
        e->eqplock(lock);
        e->flushName();
        Bag::aquireEquip(e, true, true);
        return e;
    }
    // Builds a pet without adding it to PetsBag; a test that needs it in the pick list stores it
    // there itself. With talent false, no talent object is attached here.
    static std::shared_ptr<Pet> pet(const std::string& name, int32_t age, bool talent) {
        auto p = std::make_shared<Pet>(1, 0);
        p->init();
        p->nnickname = name;
        p->age(age);
        if (talent) {
            p->talent = std::make_shared<VPetTalent>(p->mid(), p->color());
            p->talent->initCache(rt::Value::object(), age);
        }
        return p;
    }
    void confirm() {
        // A failed ASSERT leaves only this helper, not the calling test, so the checks after
        // confirm() still run.
        ASSERT_FALSE(AlertView::queue.empty());
        // The callback is copied out and the queue emptied before the call, so an alert raised by
        // the callback itself stays queued for the test to see.
        auto cb = AlertView::queue.back().cb;
        AlertView::queue.clear();
        cb();
    }

    // Tests that check what reached the save replace this through reopen().
    std::unique_ptr<GameDb> db;
    // Popup id and parameters in call order. A test makes the user's choice by calling the "cb"
    // kept in the parameters.
    std::vector<std::pair<int, rt::Value>> pops;
    // The entries of a button menu and the data that goes with them; press() needs both.
    std::vector<std::pair<rt::Value, rt::Value>> buttons;
};

}  // namespace

// ---- the menu table -------------------------------------------------------------

TEST_F(MaterialLogicTest, EachItemOffersTheEntriesOfItsRow) {
    const std::vector<std::string> sale = {"出售/1", "批量出售/10000"};
    struct Row {
        const ItemObject* item;
        std::vector<std::string> more;
    };
    const std::vector<Row> rows = {
        {CItem::ITEM_PVP_ANNOY, {"使用"}},
        {CItem::ITEM_EXP_BEAN1A, {"使用x5/5", "使用/1"}},
        {CItem::ITEM_EXP_BEAN1E, {"使用x5/5", "使用/1"}},
        {CItem::ITEM_EXP_BEAN2, {"使用x5/5", "使用/1"}},
        {CItem::ITEM_PET_TRAIN1, {"鉴定/1", "鉴定x50/50"}},
        {CItem::ITEM_STONE, {"鉴定/1", "鉴定x50/50", "高级鉴定/1", "高级鉴定x50/50"}},
        {CItem::ITEM_PET_LVL_MAX, {"使用"}},
        {CItem::TOWN_F3, {"使用"}},
        {CItem::ITEM_ADS_ENERGY, {"使用/1", "使用x5/5"}},
        {CItem::ITEM_SOUL_DOWN, {"使用"}},
        {CItem::ITEM_SOUL_UP, {"使用"}},
        {CItem::SRS_STONE0, {"分解装备", "批量分解"}},
        {CItem::TOWN_PETTALENT0, {"重置天赋"}},
        {CItem::ITEM_WOODTOWN_EXP, {"使用/1", "使用x5/5"}},
        {CItem::ITEM_WASH_DEX_DEF, {"使用/1", "使用x50/50", "使用x500/500"}},
        {CItem::ITEM_WASH_DEF_DEX, {"使用/1", "使用x50/50", "使用x500/500"}},
        {CItem::ITEM_STONE1, {"升级/1", "批量升级/20"}},
        {CItem::ITEM_STONE5, {"升级/1", "批量升级/20", "拆分/1", "批量拆分/10"}},
        {CItem::ITEM_STONE9, {"拆分/1", "批量拆分/10"}},
        {CItem::ITEM_FUR1, {"升级/1", "批量升级/20"}},
        {CItem::ITEM_FUR5, {"拆分/1", "批量拆分/10"}},
        {CItem::ITEM_SOUL1, {}},
        {CItem::ITEM_BAG_NUM, {}},
    };
    for (const Row& r : rows) {
        // The whole list is compared, order included, because other tests press entries by index.
        // A reordered row would make them run a different action.
        std::vector<std::string> want = sale;
        want.insert(want.end(), r.more.begin(), r.more.end());
        EXPECT_EQ(labels(logic().checkPop(r.item)), want) << CItem::getName(r.item);
    }
    // The entries call the singleton's own methods.
    rt::Value m = logic().checkPop(CItem::ITEM_STONE9);
    EXPECT_TRUE(*m[0]["cb"].asFunction() == rt::Handler(&logic(), &MaterialLogic::sell));
    // Entry 2 is the split here because the top stone has no upgrade entries. For ITEM_STONE5 the
    // same split sits at 4, after the two upgrades.
    EXPECT_TRUE(*m[2]["cb"].asFunction() == rt::Handler(&logic(), &MaterialLogic::stoneDown));
}

TEST_F(MaterialLogicTest, TheMenuDataLeadsToTheCataloguesOwnItem) {
    // Pointers are compared, so the lookup has to give back the catalogue's own object and not an
    // equal copy.
    EXPECT_EQ(logic().getItemObj(o(CItem::ITEM_ADS_ENERGY)), CItem::ITEM_ADS_ENERGY);
    EXPECT_EQ(logic().getItemObj(rt::Value::object({{"v", 99999}})), nullptr);
    EXPECT_EQ(logic().getItemObj(rt::Value(22)), nullptr);
    // An unknown item changes nothing.
    logic().sell(rt::Value::object({{"v", 99999}}), 1);
    logic().stoneUp(rt::Value::object({{"v", 99999}}), 1);
    EXPECT_TRUE(AlertView::queue.empty());
    // The single toast comes from stoneUp, which answers an unknown item as it does a top tier
    // one; sell stays silent.
    EXPECT_EQ(toasts(), (std::vector<std::string>{"已经达到最高级别"}));
}

TEST_F(MaterialLogicTest, FlushTellsTheBoundViewsAtTheNextRender) {
    int told = 0;
    const rt::Handler watch = rt::Handler::fn([&told](rt::Value) { ++told; });
    DgBindingUtils::bindSetter(watch, &MaterialLogic::statics(), "getInst");
    // Reset after binding, so that a call made by the binding itself is not counted.
    told = 0;
    logic().flush();
    logic().flush();
    // Two flushes before a frame only mark the change. The watcher hears of it once, when the
    // frame is rendered.
    EXPECT_EQ(told, 0);
    frames(1);
    EXPECT_EQ(told, 1) << "one deferred announcement";
    // The watcher holds a reference to the local counter, so it must be unbound before the test
    // returns.
    DgBindingUtils::unbindSetter(watch, &MaterialLogic::statics(), "getInst");
}

// ---- selling ----------------------------------------------------------------------

TEST_F(MaterialLogicTest, SellingIsCappedPerSaleAndPaysThePriceOrOneHundred) {
    struct Case {
        const ItemObject* item;
        int32_t owned;
        int32_t asked;
        int32_t sold;
        double unit;
    };
    // The cases for this item count on it having no price of its own, which is what brings in the
    // fallback of 100 coins a piece.
    ASSERT_EQ(CItem::ITEM_SOUL1->ps(), nullptr);
    // The cap depends on the number owned, and the rows sit on its edges: 4001 owned sells 1000
    // but 4000 only 500; 1001 sells 500, while 1000 sells all 1000. A smaller request goes through
    // as asked.
    const std::vector<Case> cases = {
        {CItem::ITEM_SOUL1, 5000, 10000, 1000, 100}, {CItem::ITEM_SOUL1, 4001, 10000, 1000, 100},
        {CItem::ITEM_SOUL1, 4000, 10000, 500, 100},  {CItem::ITEM_SOUL1, 3000, 10000, 500, 100},
        {CItem::ITEM_SOUL1, 1001, 10000, 500, 100},  {CItem::ITEM_SOUL1, 1000, 10000, 1000, 100},
        {CItem::ITEM_SOUL1, 700, 10000, 700, 100},   {CItem::ITEM_SOUL1, 700, 1, 1, 100},
        {CItem::ITEM_BAG_NUM, 2, 1, 1, 2000000},
    };
    for (const Case& c : cases) {
        // Removes what the previous case left, so that the number owned is exactly the row's.
        Material::removeMaterial(c.item, num(c.item));
        Material::addMaterial(c.item, c.owned);
        // From zero, the coins afterwards are the proceeds alone: 1000 pieces at 100 give 100000.
        Global::gold(0);
        logic().sell(o(c.item), c.asked);
        ASSERT_EQ(AlertView::queue.size(), 1u);
        // The question already shows the capped amount, not the one asked for.
        EXPECT_EQ(AlertView::queue[0].text, "出售 " + CItem::getName(c.item) + " x" + std::to_string(c.sold));
        confirm();
        EXPECT_EQ(num(c.item), c.owned - c.sold) << c.owned;
        EXPECT_EQ(Global::gold(), c.sold * c.unit) << c.owned;
    }
}

TEST_F(MaterialLogicTest, SellingWhatIsNoLongerHeldChangesNothing) {
    logic().sell(o(CItem::ITEM_SOUL2), 1);
    EXPECT_TRUE(AlertView::queue.empty());
    EXPECT_TRUE(toasts().empty()) << "the cap is 0: the test fails without a word";
    // Spent between the question and the answer: nothing is sold.
    Material::addMaterial(CItem::ITEM_SOUL2, 3);
    logic().sell(o(CItem::ITEM_SOUL2), 3);
    Material::removeMaterial(CItem::ITEM_SOUL2, 1);
    confirm();
    // Three were confirmed but two are left, so the whole sale is refused rather than cut down to
    // two. The count is checked again when the answer comes.
    EXPECT_EQ(num(CItem::ITEM_SOUL2), 2);
    EXPECT_EQ(Global::gold(), 0);
}

TEST_F(MaterialLogicTest, ASaleThatWouldPassTheCoinCapKeepsThePieces) {
    Material::addMaterial(CItem::ITEM_BAG_NUM, 1000);
    logic().sell(o(CItem::ITEM_BAG_NUM), 10000);  // 1000 x 2,000,000 = 2e9, above 1e9
    // The question is still asked; the coin cap is applied on the answer, before any piece is
    // taken.
    confirm();
    EXPECT_EQ(num(CItem::ITEM_BAG_NUM), 1000);
    EXPECT_EQ(Global::gold(), 0);
    EXPECT_EQ(toasts().back(), "石币超过上限");
}

// ---- consumables ------------------------------------------------------------------

TEST_F(MaterialLogicTest, FiveBigBeansGiveOneEffectOfFourThousandFiveHundredSeconds) {
    Material::addMaterial(CItem::ITEM_EXP_BEAN2, 6);
    rt::Value menu = logic().checkPop(CItem::ITEM_EXP_BEAN2);
    press(menu, 2, o(CItem::ITEM_EXP_BEAN2));  // "使用x5"
    EXPECT_EQ(num(CItem::ITEM_EXP_BEAN2), 1);
    auto b = buff(21);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->value(), 100);
    // Each bean adds 900 seconds to the same effect, so five give 4500. The value stays at 100 and
    // is not multiplied.
    EXPECT_EQ(secondsLeft(*b), 4500);
    EXPECT_EQ(toasts().back(), *AttrCenter::getInst()->getDes(5, 21, 100));
    // Five small beans of 40 % and one of 41 % run side by side.
    Material::addMaterial(CItem::ITEM_EXP_BEAN1A, 1);
    Material::addMaterial(CItem::ITEM_EXP_BEAN1B, 1);
    logic().expCb(o(CItem::ITEM_EXP_BEAN1A), 1);
    logic().expCb(o(CItem::ITEM_EXP_BEAN1B), 1);
    int running = 0;
    for (const auto& e : ExtBuffsLogic::inst->array()) running += e->type2() == 21 && e->isActived();
    // The big beans' effect plus one for each small bean. Beans of different value do not merge,
    // and buff(21) would return just the first, hence the count.
    EXPECT_EQ(running, 3);
}

TEST_F(MaterialLogicTest, UsesLookAtTheItemBeforeSpendingIt) {
    // The menu offers these only for their own items; any other item called
    // through them keeps its pieces.
    Material::addMaterial(CItem::ITEM_STONE, 10);
    // Ten are held and five asked for, so a shortage cannot be the reason for the refusal; it has
    // to come from the kind of item.
    logic().expCb(o(CItem::ITEM_STONE), 5);
    logic().addAds(o(CItem::ITEM_STONE), 5);
    logic().annoyCb(o(CItem::ITEM_STONE));
    logic().changeSoul(o(CItem::ITEM_STONE));
    EXPECT_EQ(num(CItem::ITEM_STONE), 10);
    EXPECT_EQ(Material::getItemCostNum(CItem::ITEM_STONE), 0);
    EXPECT_TRUE(ExtBuffsLogic::inst->array().empty());
}

TEST_F(MaterialLogicTest, EnergyStonesAddAThousandEnergyEach) {
    const int32_t before = BaseAds::energy();
    Material::addMaterial(CItem::ITEM_ADS_ENERGY, 6);
    // Entry 3 is the use of five here, while for the beans it is entry 2, as their menu lists the
    // larger use first.
    press(logic().checkPop(CItem::ITEM_ADS_ENERGY), 3, o(CItem::ITEM_ADS_ENERGY));  // "使用x5"
    EXPECT_EQ(num(CItem::ITEM_ADS_ENERGY), 1);
    // Measured against the value before, so the test does not depend on the energy a new player
    // starts with.
    EXPECT_EQ(BaseAds::energy(), before + 5000);
    EXPECT_EQ(toasts().back(), "活力 +5000");
    logic().addAds(o(CItem::ITEM_ADS_ENERGY), 5);
    // A use of five with one piece held is refused as a whole; the single piece is not used up.
    EXPECT_EQ(num(CItem::ITEM_ADS_ENERGY), 1) << "too few: nothing";
    EXPECT_EQ(toasts().back(), "需要活力石 x5");
    EXPECT_EQ(BaseAds::energy(), before + 5000);
}

TEST_F(MaterialLogicTest, TheTwoSoulStonesEndEachOthersEffect) {
    Material::addMaterial(CItem::ITEM_SOUL_UP, 1);
    Material::addMaterial(CItem::ITEM_SOUL_DOWN, 1);
    logic().changeSoul(o(CItem::ITEM_SOUL_UP));
    ASSERT_TRUE(buff(31));
    EXPECT_EQ(secondsLeft(*buff(31)), 900);
    logic().changeSoul(o(CItem::ITEM_SOUL_DOWN));
    EXPECT_FALSE(buff(31)) << "the black stone's effect ends";
    ASSERT_TRUE(buff(32));
    EXPECT_EQ(toasts().back(), *AttrCenter::getInst()->getDes(5, 32, 1));
    // Both counts are covered by the one sum: neither can be negative, so zero means each stone
    // was spent.
    EXPECT_EQ(num(CItem::ITEM_SOUL_UP) + num(CItem::ITEM_SOUL_DOWN), 0);
}

TEST_F(MaterialLogicTest, TheAnonymityCardHidesForHalfAnHour) {
    Material::addMaterial(CItem::ITEM_PVP_ANNOY, 1);
    logic().annoyCb(o(CItem::ITEM_PVP_ANNOY));
    ASSERT_TRUE(buff(33));
    EXPECT_EQ(secondsLeft(*buff(33)), 1800);
    EXPECT_EQ(num(CItem::ITEM_PVP_ANNOY), 0);
}

TEST_F(MaterialLogicTest, TheSuperCanIsSpentOnlyWhenAPetsCapRises) {
    Material::addMaterial(CItem::ITEM_PET_LVL_MAX, 1);
    logic().addPetLvlMax(o(CItem::ITEM_PET_LVL_MAX));
    EXPECT_EQ(toasts().back(), MaterialLogic::TEXT_NOT_OPEN) << "without the pet operations";
    // The missing hook is noticed before the popup opens, so the player is not asked to pick a pet
    // for nothing.
    EXPECT_TRUE(pops.empty());

    bool raise = false;
    int asked = 0;
    // Counts its calls and answers with raise, both held by reference, so the test can change the
    // outcome between two calls of the same callback.
    MaterialLogic::petUpdateLvlMax = [&](Pet&) { return ++asked, raise; };
    auto p = pet("", 0, false);
    PetsBag::pets.ref() = {p};
    logic().addPetLvlMax(o(CItem::ITEM_PET_LVL_MAX));
    EXPECT_EQ(toasts().back(), "选择一只等级上限没满的宠物");
    ASSERT_EQ(pops.size(), 1u);
    EXPECT_EQ(pops[0].first, PopIds::PET_SELECT);
    rt::Value param = pops[0].second;
    ASSERT_EQ(param["arr"].length(), 1u);
    EXPECT_EQ(param["arr"][0].native<Pet>(), p);
    param["cb"].call({rt::Value(p)});
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(num(CItem::ITEM_PET_LVL_MAX), 1) << "the cap did not rise";
    raise = true;
    param["cb"].call({rt::Value(p)});
    EXPECT_EQ(num(CItem::ITEM_PET_LVL_MAX), 0);
    // The callback looks at the held count anew on each call. The second call spent the last can,
    // so this one ends before the hook and asked stays at 2.
    param["cb"].call({rt::Value(p)});
    EXPECT_EQ(asked, 2) << "with the can gone, nothing is raised";
}

TEST_F(MaterialLogicTest, TheSkillBagCanHandsOnToThePetPickList) {
    logic().addPetSkillBag(o(CItem::TOWN_F3));
    EXPECT_EQ(toasts().back(), MaterialLogic::TEXT_NOT_OPEN);
    int picks = 0;
    MaterialLogic::petSkillBagPick = [&] { ++picks; };
    // No can was ever added here, and the hook is still called: the check and the spending are
    // left to the pick.
    logic().addPetSkillBag(o(CItem::TOWN_F3));
    EXPECT_EQ(picks, 1) << "tests and takes nothing itself";
}

TEST_F(MaterialLogicTest, TheTalentResetAsksForABornRebornPetWithTalents) {
    Material::addMaterial(CItem::TOWN_PETTALENT0, 1);
    std::vector<Pet*> reset;
    // Keeps addresses, so the test can tell that the picked pet itself was passed on.
    MaterialLogic::resetTalentLv = [&](Pet& p) { reset.push_back(&p); };
    struct Case {
        std::string name;
        int32_t age;
        bool talent;
        std::string toast;
    };
    // Each row breaks one condition and meets the other two, so the toast can be tied to that
    // condition. The name must match exactly, including its capitals.
    const std::vector<Case> cases = {
        {"BORN", 0, true, "该宠物未转生"},
        {"born", 1, true, "请把宠物昵称改为 BORN 以免误操作"},
        {"", 3, true, "请把宠物昵称改为 BORN 以免误操作"},
        {"BORN", 1, false, "宠物天赋信息不存在"},
    };
    for (const Case& c : cases) {
        // Without this, pops[0] would still be the popup of the previous case.
        pops.clear();
        logic().clearPetTalentLv(o(CItem::TOWN_PETTALENT0));
        ASSERT_EQ(pops.size(), 1u);
        EXPECT_EQ(pops[0].second["title"].toString(), "选择一只宠物重置天赋等级");
        pops[0].second["cb"].call({rt::Value(pet(c.name, c.age, c.talent))});
        EXPECT_EQ(toasts().back(), c.toast) << c.name << c.age;
        EXPECT_TRUE(AlertView::queue.empty());
    }
    pops.clear();
    logic().clearPetTalentLv(o(CItem::TOWN_PETTALENT0));
    auto good = pet("BORN", 1, true);
    pops[0].second["cb"].call({rt::Value(good)});
    // Passing all the checks leads only to a question; the reset and the spending follow the
    // confirmation.
    ASSERT_EQ(AlertView::queue.size(), 1u);
    EXPECT_EQ(AlertView::queue[0].text, "是否确认重置 " + good->nickname_html + " 天赋(等级,技能,天赋池)?");
    confirm();
    EXPECT_EQ(reset, std::vector<Pet*>{good.get()});
    EXPECT_EQ(num(CItem::TOWN_PETTALENT0), 0);
    EXPECT_EQ(toasts().back(), "宠物天赋重置成功");
}

TEST_F(MaterialLogicTest, TheLumberTicketWorksOnlyInTheLumberManor) {
    Material::addMaterial(CItem::ITEM_WOODTOWN_EXP, 5);
    // With no townId hook set, the player counts as belonging to no manor.
    logic().addTownExp(o(CItem::ITEM_WOODTOWN_EXP), 1);
    EXPECT_EQ(toasts().back(), "必须加入伐木庄园才可以使用该道具");
    std::vector<int32_t> added;
    int32_t town = 102;
    MaterialLogic::townId = [&] { return town; };
    MaterialLogic::addTownExpByItem = [&](int32_t t) { added.push_back(t); };
    logic().addTownExp(o(CItem::ITEM_WOODTOWN_EXP), 1);
    // Covers both refusals, the missing town and town 102: no ticket was taken.
    EXPECT_EQ(num(CItem::ITEM_WOODTOWN_EXP), 5);
    town = 103;
    logic().addTownExp(o(CItem::ITEM_WOODTOWN_EXP), 5);
    // The hook is called once per ticket with the town's id, five times here, and not once with a
    // count.
    EXPECT_EQ(added, std::vector<int32_t>(5, 103));
    EXPECT_EQ(num(CItem::ITEM_WOODTOWN_EXP), 0);
}

TEST_F(MaterialLogicTest, WashPotionsMovePointsAndNeedAllOfThemFirst) {
    Player& p = *Global::player.ref();
    p.base()->def(200);
    p.base_final()->def(200);
    p.base()->dex(300);
    p.base_final()->dex(300);
    // Read back instead of taken as 300, so the later comparison holds whatever the setter makes
    // of the value.
    const int32_t dex0 = p.base()->dex();
    Material::addMaterial(CItem::ITEM_WASH_DEF_DEX, 499);
    // One potion short of 500. The use is all or nothing, so not a single point moves.
    logic().changePlayerBase(o(CItem::ITEM_WASH_DEF_DEX), 500);
    EXPECT_EQ(toasts().back(), "需要防敏洗点水 x500");
    EXPECT_EQ(p.base()->def(), 200);
    // Fifty potions move fifty points: defence goes from 200 to 150, dexterity rises by 50 and 499
    // potions become 449. That leaves defence at the minimum the next call runs into.
    logic().changePlayerBase(o(CItem::ITEM_WASH_DEF_DEX), 50);
    EXPECT_EQ(toasts().back(), "你的属性被修改了");
    EXPECT_EQ(p.base()->def(), 150);
    EXPECT_EQ(p.base()->dex(), dex0 + 50);
    EXPECT_EQ(num(CItem::ITEM_WASH_DEF_DEX), 449);
    // Refused by the attribute service (defence at its minimum): nothing spent.
    logic().changePlayerBase(o(CItem::ITEM_WASH_DEF_DEX), 1);
    EXPECT_EQ(num(CItem::ITEM_WASH_DEF_DEX), 449);
    Material::addMaterial(CItem::ITEM_WASH_DEX_DEF, 1);
    logic().changePlayerBase(o(CItem::ITEM_WASH_DEX_DEF), 1);
    EXPECT_EQ(p.base()->def(), 151);
    EXPECT_EQ(num(CItem::ITEM_WASH_DEX_DEF), 0);
}

// ---- equipment splitting ------------------------------------------------------------

TEST_F(MaterialLogicTest, ASplitCostsAndYieldsTheCubeOfTheLevelOverThreePlusOne) {
    // Indexed by level, with entry 0 unused. The division drops the remainder before the one is
    // added: level 5 gives 125 / 3 = 41, plus 1 is 42, and level 11 gives 1331 / 3 = 443, plus 1
    // is 444.
    const int32_t want[] = {0, 1, 3, 10, 22, 42, 73, 115, 171, 244, 334, 444};
    for (int32_t l = 1; l <= 11; ++l) EXPECT_EQ(MaterialLogic::splitCount(l), want[l]) << l;
    // Exactly the cost of levels 11, 10 and 1, so the zero left after the three splits shows that
    // each took as many stones as it yielded.
    Material::addMaterial(CItem::SRS_STONE0, 444 + 334 + 1);
    auto l11 = spirit(4, 11);
    auto l10 = spirit(1, 10);
    auto l1 = spirit(2, 1);
    auto l12 = spirit(3, 12);
    auto none = spirit(0, 3);
    EXPECT_TRUE(logic().dealSplitEquip(CItem::SRS_STONE0, l11));
    // The spirit skill decides which stone comes out: skill 4 gives SRS_STONE4, skill 1 SRS_STONE1
    // and skill 2 SRS_STONE2.
    EXPECT_EQ(num(CItem::SRS_STONE4), 444);
    EXPECT_TRUE(logic().dealSplitEquip(CItem::SRS_STONE0, l10));
    EXPECT_EQ(num(CItem::SRS_STONE1), 334);
    EXPECT_TRUE(logic().dealSplitEquip(CItem::SRS_STONE0, l1));
    EXPECT_EQ(num(CItem::SRS_STONE2), 1);
    EXPECT_EQ(num(CItem::SRS_STONE0), 0);
    EXPECT_FALSE(logic().dealSplitEquip(CItem::SRS_STONE0, l12));
    EXPECT_FALSE(logic().dealSplitEquip(CItem::SRS_STONE0, none));
    EXPECT_FALSE(logic().dealSplitEquip(CItem::SRS_STONE0, nullptr));
    EXPECT_EQ(Bag::data.ref(), (std::vector<std::shared_ptr<Equip>>{l12, none}));
    // The split pieces are gone from the save.
    db = reopen();
    EXPECT_EQ(Bag::count(), 2);
}

TEST_F(MaterialLogicTest, ThePickListHoldsTheSplittablePiecesByLevelText) {
    auto l2 = spirit(1, 2);
    spirit(1, 5, 1);  // locked
    auto l10 = spirit(2, 10);
    spirit(0, 4);     // no spirit skill
    auto l1 = spirit(3, 1);
    spirit(4, 0);     // level 0
    Material::addMaterial(CItem::SRS_STONE0, 5);
    logic().splitEquip(o(CItem::SRS_STONE0));
    ASSERT_EQ(pops.size(), 1u);
    EXPECT_EQ(pops[0].first, PopIds::EQP_SELECT);
    rt::Value arr = pops[0].second["arr"];
    ASSERT_EQ(arr.length(), 3u);
    // Levels are ordered as text, so "10" comes between "1" and "2". The bag order was 2, 10, 1,
    // which shows that the list is really sorted.
    EXPECT_EQ(arr[0].native<Equip>(), l1);
    EXPECT_EQ(arr[1].native<Equip>(), l10);
    EXPECT_EQ(arr[2].native<Equip>(), l2);
    // Closing the list with nothing chosen must leave the bag alone.
    pops[0].second["cb"].call({rt::Value::array()});
    EXPECT_EQ(Bag::count(), 6);
    pops[0].second["cb"].call({rt::Value::array({rt::Value(l2)})});
    EXPECT_EQ(Bag::count(), 5);
    // A level 2 piece costs 8 / 3 + 1 = 3 stones: 5 held become 2, and 3 stones of its kind come
    // back.
    EXPECT_EQ(num(CItem::SRS_STONE0), 2);
    EXPECT_EQ(num(CItem::SRS_STONE1), 3);
}

TEST_F(MaterialLogicTest, BulkSplittingTriesEveryMatchingPieceAndTellsEachShortage) {
    logic().splitEquipAuto(o(CItem::SRS_STONE0));
    ASSERT_EQ(buttons.size(), 1u);
    EXPECT_EQ(labels(buttons[0].first),
              (std::vector<std::string>{"毒雾精灵/1", "混乱精灵/2", "昏睡精灵/3", "滋润精灵/4", "全部/-1"}));
    EXPECT_EQ(buttons[0].second["v"].toInt32(), CItem::SRS_STONE0->v());

    auto a = spirit(1, 2);           // 3 stones
    auto b = spirit(2, 2);           // 3 stones, right after a: not skipped by the index
    auto locked = spirit(1, 5, 1);   // passed over
    auto c = spirit(3, 3);           // 10 stones: too few left
    auto d = spirit(4, 1);           // 1 stone: still split after the shortage
    auto e = spirit(2, 2);           // 3 stones: too few left again
    // Seven stones go as follows: a and b take 3 each, c needs 10 with 1 left and is refused, d
    // takes the last one, and e needs 3 with none left.
    Material::addMaterial(CItem::SRS_STONE0, 7);
    press(buttons[0].first, 4, buttons[0].second);  // "全部", "dy" "-1" read as a number
    // Taking a out of the bag moves b into its place. That b is gone too shows the walk does not
    // step over the piece following a removal.
    EXPECT_EQ(Bag::data.ref(), (std::vector<std::shared_ptr<Equip>>{locked, c, e}));
    EXPECT_EQ(num(CItem::SRS_STONE0), 0);
    auto t = toasts();
    EXPECT_EQ(std::count(t.begin(), t.end(), "需要精灵分解石 x10"), 1);
    EXPECT_EQ(std::count(t.begin(), t.end(), "需要精灵分解石 x3"), 1) << "each refusal tells its shortage";
    EXPECT_EQ(t.back(), "分解了 3件装备");
    // One kind only.
    Material::addMaterial(CItem::SRS_STONE0, 20);
    logic().splitEquipAuto__(o(CItem::SRS_STONE0), 3);
    // Only c is of kind 3. It costs 10 of the 20 stones, and e stays although the other 10 would
    // cover its 3.
    EXPECT_EQ(Bag::data.ref(), (std::vector<std::shared_ptr<Equip>>{locked, e}));
    EXPECT_EQ(toasts().back(), "分解了 1件装备");
}

TEST_F(MaterialLogicTest, BulkSplittingGoesOnPastAShortageToACheaperPiece) {
    auto a = spirit(1, 2);  // 3 stones
    auto c = spirit(1, 3);  // 10 stones: refused, 1 left
    auto d = spirit(1, 1);  // 1 stone: split
    // a takes 3 and leaves 1, c needs 10 and is refused, d takes the last one. The yield is 3 + 1
    // = 4 stones from two pieces.
    Material::addMaterial(CItem::SRS_STONE0, 4);
    logic().splitEquipAuto__(o(CItem::SRS_STONE0), 1);
    EXPECT_EQ(Bag::data.ref(), (std::vector<std::shared_ptr<Equip>>{c}));
    EXPECT_EQ(num(CItem::SRS_STONE0), 0);
    EXPECT_EQ(num(CItem::SRS_STONE1), 4);
    EXPECT_EQ(toasts().back(), "分解了 2件装备");
}

// ---- stone identification and tiers ----------------------------------------------------

TEST_F(MaterialLogicTest, IdentificationDrawsByThresholdsStrictlyBelowTheRoll) {
    struct Case {
        const std::vector<std::pair<double, const ItemObject*>>* table;
        double draw;
        const ItemObject* want;
    };
    // A draw is scaled by 10000 and must lie above a threshold to pass it: 0.1500 gives 1500 and
    // nothing, 0.1501 gives 1501 and the first stone. The shell table still yields a piece at
    // 0.2000, where the second table gives none.
    const std::vector<Case> cases = {
        {&CDrop::MATERIAL_IDENTYFY(), 0.1500, nullptr},
        {&CDrop::MATERIAL_IDENTYFY(), 0.1501, CItem::ITEM_STONE1},
        {&CDrop::MATERIAL_IDENTYFY(), 0.60015, CItem::ITEM_STONE2},
        {&CDrop::MATERIAL_IDENTYFY(), 0.9350, CItem::ITEM_SOUL3},
        {&CDrop::MATERIAL_IDENTYFY(), 0.9999, CItem::ITEM_STONE8},  // 石9 never: its threshold is 10000
        {&CDrop::MATERIAL_IDENTYFY2(), 0.2000, nullptr},
        {&CDrop::MATERIAL_IDENTYFY2(), 0.2001, CItem::ITEM_STONE2},
        {&CDrop::MATERIAL_IDENTYFY2(), 0.9999, CItem::ITEM_STONE8},
        {&CDrop::MATERIAL_IDENTYFY_SHELL(), 0.2000, CItem::ITEM_STONE},
        {&CDrop::MATERIAL_IDENTYFY_SHELL(), 0.9999, CItem::ITEM_PET_TRAIN2},
    };
    for (const Case& c : cases) {
        // One draw per case is enough, because identyCb_ only picks the results; the extra draw
        // belongs to adding a piece to the bag.
        rt::scriptRandom({c.draw});
        // The result holds an entry for each piece, with nullptr for an empty draw.
        EXPECT_EQ(logic().identyCb_(*c.table, 1), std::vector<const ItemObject*>{c.want}) << c.draw;
    }
}

TEST_F(MaterialLogicTest, IdentificationPaysForEveryPieceAndAnEmptyDrawStillUsesItsPiece) {
    Material::addMaterial(CItem::ITEM_STONE, 50);
    // Exactly the price of the batch, 50 pieces at 2000 coins each.
    Global::gold(100000);
    std::vector<double> rolls(50, 0.5);  // 石1 each (above 1500, not above 6000)
    rolls[3] = 0.1;                      // nothing
    rolls[7] = 0.0;                      // nothing
    rolls[9] = 0.1500;                   // r = 1500: nothing
    rolls[11] = 0.1501;                  // r = 1501: 石1
    rt::scriptRandom(identificationDraws(rolls));
    press(logic().checkPop(CItem::ITEM_STONE), 3, o(CItem::ITEM_STONE));  // "鉴定x50"
    // Fifty rolls and 47 fillers make 97 draws. None left over means the batch drew in just the
    // pattern that identificationDraws assumes.
    EXPECT_EQ(rt::scriptedDrawsLeft(), 0u);
    EXPECT_EQ(Global::gold(), 0) << "50 grey stones cost 100000";
    EXPECT_EQ(num(CItem::ITEM_STONE), 0) << "the empty draws used up their pieces too";
    EXPECT_EQ(num(CItem::ITEM_STONE1), 47);
    // The used pieces are gone from the save.
    db = reopen();
    EXPECT_EQ(num(CItem::ITEM_STONE), 0);
    EXPECT_EQ(num(CItem::ITEM_STONE1), 47);

    // Too few coins for all the pieces: no draw, nothing taken.
    Material::addMaterial(CItem::ITEM_STONE, 10);
    Global::gold(4000);
    // Compared after both refusals, to show that they come before any roll and do not shift the
    // random sequence.
    const uint64_t drawn = rt::randomDrawCount();
    // Pieces and coins are both short here, 50 asked with 10 held and 4000 coins, so the toast
    // also shows that the pieces are checked first.
    logic().stoneIndenty(o(CItem::ITEM_STONE), 50);
    EXPECT_EQ(toasts().back(), "需要灰色石头 x50") << "more than held: the material's message";
    logic().stoneIndenty(o(CItem::ITEM_STONE), 10);  // 20000 > 4000
    EXPECT_EQ(rt::randomDrawCount(), drawn);
    EXPECT_EQ(num(CItem::ITEM_STONE), 10);
    EXPECT_EQ(Global::gold(), 4000);
    EXPECT_EQ(toasts().back(), "石币不足20000 / 4000");
}

TEST_F(MaterialLogicTest, AdvancedIdentificationTakesOneMalletPerPiece) {
    Material::addMaterial(CItem::ITEM_STONE, 3);
    Material::addMaterial(CItem::ITEM_STONE_IDENTY_1, 2);
    logic().stoneIndenty2(o(CItem::ITEM_STONE), 3);
    EXPECT_EQ(toasts().back(), "需要软木锤 x3");
    // Two mallets would cover two stones, but the batch is refused whole and neither material is
    // touched.
    EXPECT_EQ(num(CItem::ITEM_STONE), 3);
    EXPECT_EQ(num(CItem::ITEM_STONE_IDENTY_1), 2);
    Material::addMaterial(CItem::ITEM_STONE_IDENTY_1, 1);
    rt::scriptRandom(identificationDraws({0.95, 0.1, 0.3}, 2000));  // 石4, nothing, 石2
    logic().stoneIndenty2(o(CItem::ITEM_STONE), 3);
    EXPECT_EQ(num(CItem::ITEM_STONE4), 1);
    EXPECT_EQ(num(CItem::ITEM_STONE2), 1);
    EXPECT_EQ(num(CItem::ITEM_STONE), 0);
    EXPECT_EQ(num(CItem::ITEM_STONE_IDENTY_1), 0);
    // There were no coins to begin with and the call still went through: the mallets take the
    // place of the coin price.
    EXPECT_EQ(Global::gold(), 0);
    // A fresh shell goes to the shell table whatever the mode.
    Material::addMaterial(CItem::ITEM_PET_TRAIN1, 1);
    Material::addMaterial(CItem::ITEM_STONE_IDENTY_1, 1);
    rt::scriptRandom({0.9999});
    logic().stoneIndenty2(o(CItem::ITEM_PET_TRAIN1), 1);
    EXPECT_EQ(num(CItem::ITEM_PET_TRAIN2), 1);
    EXPECT_EQ(num(CItem::ITEM_PET_TRAIN1), 0);
}

TEST_F(MaterialLogicTest, TiersGoUpThreeForOneAndDownOneForTwoAgainstCoins) {
    // Three for one and a batch of 20 upgrades use up exactly 60.
    Material::addMaterial(CItem::ITEM_STONE8, 60);
    Global::gold(100000);
    press(logic().checkPop(CItem::ITEM_STONE8), 3, o(CItem::ITEM_STONE8));  // "批量升级"
    EXPECT_EQ(num(CItem::ITEM_STONE8), 0);
    EXPECT_EQ(num(CItem::ITEM_STONE9), 20);
    // Twenty upgrades cost 80000, which is 4000 coins each.
    EXPECT_EQ(Global::gold(), 20000);

    // The lowest stone has nothing below it and the soul item belongs to no tier chain; both get
    // the same answer.
    logic().stoneDown(o(CItem::ITEM_STONE1), 1);
    EXPECT_EQ(toasts().back(), "不能执行操作");
    logic().stoneDown(o(CItem::ITEM_SOUL1), 1);
    EXPECT_EQ(toasts().back(), "不能执行操作");
    // Furs and stones are separate chains, each with its own top: tier 5 for furs, tier 9 for
    // stones.
    logic().stoneUp(o(CItem::ITEM_FUR5), 1);
    EXPECT_EQ(toasts().back(), "已经达到最高级别");
    logic().stoneUp(o(CItem::ITEM_STONE9), 1);
    EXPECT_EQ(toasts().back(), "已经达到最高级别");

    Material::addMaterial(CItem::ITEM_FUR2, 1);
    logic().stoneDown(o(CItem::ITEM_FUR2), 1);
    EXPECT_EQ(num(CItem::ITEM_FUR1), 2);
    // One split costs 6000 of the 20000 coins.
    EXPECT_EQ(Global::gold(), 14000);

    // Coins short: nothing changes.
    Material::addMaterial(CItem::ITEM_FUR1, 4);
    Global::gold(3999);
    logic().stoneUp(o(CItem::ITEM_FUR1), 2);
    EXPECT_EQ(num(CItem::ITEM_FUR1), 6);
    EXPECT_EQ(num(CItem::ITEM_FUR2), 0);
    EXPECT_EQ(toasts().back(), "石币不足8000 / 3999");
    // Pieces short: the material's message, nothing changes.
    logic().stoneDown(o(CItem::ITEM_STONE9), 21);
    EXPECT_EQ(toasts().back(), "需要石9 x21");
    EXPECT_EQ(num(CItem::ITEM_STONE9), 20);
}
