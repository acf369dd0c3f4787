// Species totems: the visible list and its two ways to grow, the levels'
// effect rows applied once each (at load and at a level-up), the gates of
// the boss fight and of the offering, the boss fight in the boss mode and
// the offering that follows a win.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ProgFixture.h"
#include "db/CDbExt.h"
#include "db/GameDbSysObj.h"
#include "db/XGameDbPet.h"
#include "db/XGameDbPetTotem.h"
#include "mod/advanture/boss/BossAdditionAttr.h"
#include "mod/advanture/boss/BossAdvanture.h"
#include "mod/base/BaseAttr.h"
#include "dragon/binding/DgBindingUtils.h"
#include "dragon/binding/DgStaticSide.h"
#include "mod/conf/CEquip.h"
#include "mod/conf/CItem.h"
#include "mod/conf/CMst.h"
#include "mod/conf/CPetTotem.h"
#include "mod/core/Fight.h"
#include "mod/core/Global.h"
#include "mod/gameevent/GameEventCenter.h"
#include "mod/gameevent/VGameEvent.h"
#include "mod/log/Pop.h"
#include "mod/pet/PetTotem.h"
#include "mod/player/PetsBag.h"
#include "mod/role/Pet.h"
#include "mod/role/Player.h"
#include "rt/core/Random.h"
#include "rt/display/TextField.h"

using namespace tw;
using progtest::ProgTest;

namespace {

// Checks species totems by writing rows with save(), building the totems from them with load(),
// and comparing the visible list, the bonuses, the toasts and the opened views. load() replaces
// the PetTotem singleton, so a reference from an earlier load() belongs to the replaced totems and
// is not to be used again. The UI hooks are caught by the fixture: alerts are stored with their
// callbacks, so a test can answer them itself, and back steps are counted. Pets come from
// bagPet(), which puts them in the bag where the totems look for them.
class PetTotemTest : public ProgTest {
protected:
    void SetUp() override {
        ProgTest::SetUp();
        CPetTotem::classInit();
        GameDb::petDb->checkTable();
        PetsBag::init(rt::Value());
        // Stores the question and leaves it unanswered: what depends on a yes happens when the
        // test calls ok().
        GameUi::alert = [this](const std::string& text, std::function<void()> ok) {
            alerts.push_back({text, std::move(ok)});
        };
        GameUi::backView = [this] { ++backs; };
        load();
    }
    // The two hooks hold a pointer to this fixture, so they are cleared before it goes away.
    void TearDown() override {
        PetTotem::inst.reset();
        GameUi::alert = nullptr;
        GameUi::backView = nullptr;
        ProgTest::TearDown();
    }
    // The totems as the load sequence makes them from the saved rows.
    PetTotem& load() {
        // The singleton is emptied first, so levels held in memory are gone and what a test reads
        // afterwards came from the rows.
        PetTotem::inst.reset();
        return *PetTotem::create(GameDb::petTotemDb->selectPetTotemArr());
    }
    // Writes the row alone, past any totems already loaded, so a test calls load() afterwards to
    // have the level taken up.
    static void save(int32_t species, int32_t lvl) { GameDb::petTotemDb->updateObj(species, lvl); }
    std::shared_ptr<Pet> bagPet(int32_t mid, int32_t color, int32_t lvl) {
        auto pet = std::make_shared<Pet>(mid, color);
        pet->init();
        pet->initGrowth();
        PetsBag::addPet(pet, true, true);
        pet->lvl(lvl);
        return pet;
    }
    // Reads the toasts still in the pop list, in list order. A test that wants to see none, or
    // just new ones, clears Pop::_insts_list first.
    static std::vector<std::string> allToasts() {
        std::vector<std::string> out;
        for (const auto& p : Pop::_insts_list) out.push_back(p->t->textField()->text());
        return out;
    }
    static std::string lastToast() {
        auto t = allToasts();
        // An empty string stands for no toast, so a comparison fails cleanly where back() on an
        // empty vector would be undefined.
        return t.empty() ? std::string() : t.back();
    }
    // Compares pointers, so another pet of the same species does not count as this one.
    static bool inBag(const std::shared_ptr<Pet>& p) {
        for (const auto& q : PetsBag::pets.ref())
            if (q == p) return true;
        return false;
    }
    struct Alert {
        std::string text;
        std::function<void()> ok;
    };
    std::vector<Alert> alerts;
    int backs = 0;
};

TEST_F(PetTotemTest, TheListShowsFiveUntilALevelSumOfTwentyThenTen) {
    // 19 levels over the first five species.
    save(3, 5);
    save(13, 5);
    save(21, 5);
    save(34, 4);
    PetTotem& t = load();
    EXPECT_EQ(t.getSumLvl(), 19);
    EXPECT_EQ(t.data_view_list, (std::vector<int32_t>{3, 13, 21, 34, 41}));
    int notices = 0;
    rt::Handler h = rt::Handler::fn([&notices](const rt::Value&) { ++notices; });
    DgBindingUtils::bindSetter(h, &PetTotem::statics(), "getInst");
    // Binding can call the handler by itself, so the count restarts here and the check below sees
    // what the level-up sent.
    notices = 0;
    t.levelup(41);
    EXPECT_EQ(t.getSumLvl(), 20);
    // Level 0 to 1 on species 41 takes the sum from 19 to 20, which adds the next five species
    // behind the first five.
    EXPECT_EQ(t.data_view_list, (std::vector<int32_t>{3, 13, 21, 34, 41, 53, 62, 71, 81, 93}));
    EXPECT_GE(notices, 1) << "the screen hears the change";
    // The handler refers to the local notices, so it must be unbound before the test returns.
    DgBindingUtils::unbindSetter(h, &PetTotem::statics(), "getInst");
    // The level-up was saved at once.
    EXPECT_EQ(load().getTotemLvl(41), 1);
}

TEST_F(PetTotemTest, AManorItemSetsItsBitAndAddsItsTotemAfterTheOpenOnes) {
    PetTotem& t = load();
    // Sends the event through the event center without naming a PetTotem, so whichever totems are
    // listening at that moment answer it.
    auto buy = [](const ItemObject* item) {
        GameEventCenter::inst().createUIEvent(VGameEvent::EVENT_N_PET_TOTEM, 0, PetTotem::eventData(item));
    };
    buy(CItem::ITEM_SOUL1);  // not a manor totem: nothing
    EXPECT_EQ(GameDb::ext_obj->getXInt(CDbExt::TOWN_TOTEM_FLAG, CDbExt::TOWN_TOTEM_FLAG), 0);
    buy(CItem::TOWN_PETTOTEM12);
    // The item for 1012 sets the second bit, 1 << 1, hence 2.
    EXPECT_EQ(GameDb::ext_obj->getXInt(CDbExt::TOWN_TOTEM_FLAG, CDbExt::TOWN_TOTEM_FLAG), 2);
    EXPECT_EQ(t.data_view_list, (std::vector<int32_t>{3, 13, 21, 34, 41, 1012}));
    EXPECT_EQ(lastToast(), PetTotem::TEXT_ACTIVATED);
    buy(CItem::TOWN_PETTOTEM11);
    // 1011 was bought second and still stands before 1012: the order does not follow the
    // purchases.
    EXPECT_EQ(t.data_view_list, (std::vector<int32_t>{3, 13, 21, 34, 41, 1011, 1012}));
    // Kept with the save; the totems of the next load hear the event, not these.
    PetTotem& again = load();
    EXPECT_EQ(again.data_view_list, (std::vector<int32_t>{3, 13, 21, 34, 41, 1011, 1012}));
    buy(CItem::TOWN_PETTOTEM14);
    EXPECT_EQ(again.data_view_list.back(), 1014);
}

TEST_F(PetTotemTest, SavedLevelsApplyTheirRowsOnceAndALevelUpOnlyTheNextRow) {
    save(3, 2);
    PetTotem& t = load();
    // Row 0: all pets +6 % attack; row 1: catch skill 103 for species 3.
    ASSERT_TRUE(t._fight_attr_data.count(0));
    // Key 0 holds the bonus for all pets, while the skill list below is keyed by the species it
    // belongs to.
    EXPECT_EQ(t._fight_attr_data[0]->atk(), 6);
    EXPECT_EQ(t._skill_types_data[3], (std::vector<int32_t>{103}));
    // Level 2 has applied rows 0 and 1, so the boss bonus of row 2 is still missing.
    EXPECT_EQ(BossAdditionAttr::getInst()->atk(), 0);
    auto pet = bagPet(13, 2, 10);
    const int32_t before = pet->attr_rate()->atk();
    t.levelup(3);
    // Row 2 only: boss fights +25 % attack; the percent record is unchanged.
    EXPECT_EQ(BossAdditionAttr::getInst()->atk(), 25);
    // Applying the earlier rows again would make this 12 and list skill 103 twice.
    EXPECT_EQ(t._fight_attr_data[0]->atk(), 6);
    EXPECT_EQ(t._skill_types_data[3].size(), 1u);
    EXPECT_EQ(pet->attr_rate()->atk(), before);
    // Row 3 (species 3 only, +15 % hp) reaches a bag pet of the species at once.
    auto own = bagPet(3, 2, 10);
    // Both rates are read just before the level-up, so the checks see its difference alone: 15 for
    // species 3, nothing for species 13.
    const int32_t hp = own->attr_rate()->hp();
    const int32_t otherHp = pet->attr_rate()->hp();
    t.levelup(3);
    EXPECT_EQ(own->attr_rate()->hp(), hp + 15);
    EXPECT_EQ(pet->attr_rate()->hp(), otherHp) << "another species is not covered";
    EXPECT_EQ(load().getTotemLvl(3), 4);
    // A row of a species without a totem is ignored at load.
    save(999, 3);
    // The sum stays at the 4 levels of species 3; counting the stray row would give 7.
    EXPECT_EQ(load().getSumLvl(), 4);
}

TEST_F(PetTotemTest, DescriptionsStrengthAndTheCatchSkillChance) {
    PetTotem& t = load();
    // The second argument is a row index counted from 0, so index 0 describes what level 1 brings.
    EXPECT_EQ(t.getTotemDes(3, 0), "【所有宠物】" + CEquip::ATT_NAME("atk").value_or("") + " +6%");
    EXPECT_EQ(t.getTotemDes(3, 2), "挑战BOSS时 全体" + CEquip::ATT_NAME("atk").value_or("") + " +25%");
    EXPECT_NE(t.getTotemDes(3, 1).find("【" + CMst::getName(3) + "】"), std::string::npos);
    EXPECT_EQ(t.getTotemDes(1011, 0), "在深海中 全体" + CEquip::ATT_NAME("def").value_or("") + " +3500");
    // A five-level totem has rows 0 to 4. An index past either end, or an unknown species, gives
    // an empty text.
    EXPECT_EQ(t.getTotemDes(3, 5), "");
    EXPECT_EQ(t.getTotemDes(3, -1), "");
    EXPECT_EQ(t.getTotemDes(999, 0), "");
    // One number per species in the order of data_src_list. The loop runs over that list, so a
    // species added there needs its number here too, or the read goes past the array.
    const double strength[] = {1.05, 1.05, 1.05, 1.05, 1.65, 1.80, 1.95, 2.10, 2.25, 2.40, 2.90, 3.05, 3.20};
    for (size_t i = 0; i < CPetTotem::data_src_list.size(); ++i)
        EXPECT_DOUBLE_EQ(PetTotem::getFixStrengthNum(CPetTotem::data_src_list[i]), strength[i]) << i;
    EXPECT_DOUBLE_EQ(PetTotem::getFixStrengthNum(999), 1.05);
    // 100 is the highest pet level at totem level 0. The limit falls as the totem rises: the gate
    // cases show 70 at level 3.
    EXPECT_EQ(t.getRequireCostPetLvl(3), 100);
    // The catch skills come in about 35 % of the calls.
    save(3, 2);
    PetTotem& t2 = load();
    auto pet = bagPet(3, 4, 10);
    rt::seedRandom(5);
    int hits = 0;
    for (int i = 0; i < 1000; ++i) hits += t2.getTotemSkillTypes(pet.get()) != nullptr;
    // 35 % of 1000 calls is 350, and the fixed seed makes the count repeatable, so a band of 50
    // either way is enough.
    EXPECT_GT(hits, 300);
    EXPECT_LT(hits, 400);
    auto other = bagPet(13, 4, 10);
    // One null would prove little, since about 65 % of the calls give null even for the right
    // species; fifty in a row show that species 13 has no share in the skill.
    for (int i = 0; i < 50; ++i) EXPECT_EQ(t2.getTotemSkillTypes(other.get()), nullptr);
}

TEST_F(PetTotemTest, TheGatesOfTheFightAndOfTheOffering) {
    struct Case {
        int32_t totemLvl, color, petLvl, type;
        bool listed;
        const char* fightToast;  // null: the fight starts
    };
    // The fight and the offering list have separate gates. At totem level 3 a pet of level 70
    // passes both and 71 fails both; at level 0 the edge is 100 and 101. A full totem refuses the
    // fight but still lists the pet, and quality 3 may fight but is not listed. A pet with type 1
    // is refused by both.
    const Case cases[] = {
        {5, 5, 1, 0, true, PetTotem::TEXT_LVL_MAX},
        {3, 4, 71, 0, false, PetTotem::TEXT_PET_LVL},
        {3, 4, 70, 0, true, nullptr},
        {0, 4, 100, 0, true, nullptr},
        {0, 4, 101, 0, false, PetTotem::TEXT_PET_LVL},
        {0, 3, 50, 0, false, nullptr},
        {0, 5, 50, 1, false, PetTotem::TEXT_PET_STATE},
    };
    for (const Case& c : cases) {
        // An empty bag makes this case's pet the sole candidate for list[0].
        PetsBag::init(rt::Value());
        // The level is written even when it is 0, because the row of the case before is still in
        // the table.
        save(3, c.totemLvl);
        PetTotem& t = load();
        auto pet = bagPet(3, c.color, c.petLvl);
        pet->type = c.type;
        const auto list = t.getTotemPetList(3);
        EXPECT_EQ(!list.empty() && list[0] == pet, c.listed) << c.totemLvl << " " << c.petLvl;
        // Toasts and views of the previous case would otherwise be taken for this one's.
        Pop::_insts_list.clear();
        views.clear();
        t.ready_fight(pet);
        if (c.fightToast) {
            EXPECT_EQ(lastToast(), c.fightToast) << c.totemLvl << " " << c.petLvl;
            EXPECT_TRUE(views.empty());
        } else {
            EXPECT_EQ(views, std::vector<int>{GameUi::VIEW_FIGHT}) << c.totemLvl << " " << c.petLvl;
        }
        // Ends a fight that was started, so that the next case does not begin inside it.
        Advanture::resetAll();
    }
}

TEST_F(PetTotemTest, AnOfferingTakesTheWantedPetAndLeavesAPurplePetWithoutAWord) {
    save(3, 5);
    PetTotem& t = load();
    auto top = bagPet(3, 5, 1);
    t.aquireExp(top);
    EXPECT_EQ(lastToast(), PetTotem::TEXT_LVL_MAX);
    EXPECT_TRUE(inBag(top));

    PetsBag::init(rt::Value());
    // Overwrites the full level 5 with 1, since a totem at its top refuses an offering before the
    // pet's quality matters.
    save(3, 1);
    PetTotem& t2 = load();
    // Quality 3 is not taken, and nothing is said: the pick list never
    // offers it, and the offering has no message for it.
    auto plain = bagPet(3, 3, 1);
    Pop::_insts_list.clear();
    t2.aquireExp(plain);
    EXPECT_TRUE(allToasts().empty()) << lastToast();
    EXPECT_TRUE(inBag(plain));
    EXPECT_EQ(t2.getTotemLvl(3), 1);
    // An orange pet in a fight place is sent to rest and taken.
    auto orange = bagPet(3, 4, 1);
    Global::player->changePetState(orange, 1);
    t2.aquireExp(orange);
    EXPECT_FALSE(inBag(orange));
    EXPECT_EQ(t2.getTotemLvl(3), 2);
    EXPECT_EQ(t2.getSumLvl(), 2);
    EXPECT_EQ(lastToast(), CMst::getName(3) + "图腾等级提升至：2");
    EXPECT_EQ(load().getTotemLvl(3), 2);
    // The local pointer keeps the pet alive after it has left the bag, so its id can still be
    // looked up.
    EXPECT_TRUE(GameDb::petDb->selectPetByID(orange->id()).length() == 0) << "the offered pet's row is gone";
}

TEST_F(PetTotemTest, AWonBossFightAsksToOfferThePetAndTheAnswerRaisesTheTotem) {
    PetTotem& t = load();
    auto pet = bagPet(3, 4, 50);
    // Markup in a nickname must reach the alert escaped, or it would be read as formatting of the
    // question.
    pet->nnickname = "<b>小</b>";
    pet->flushName();
    Global::player->changePetState(pet, 1);
    std::weak_ptr<Pet> weak = pet;
    PetTotem::onFightEnd(weak, false);
    EXPECT_TRUE(alerts.empty()) << "a loss does nothing";
    PetTotem::onFightEnd(weak, true);
    EXPECT_EQ(static_cast<int32_t>(pet->out), 0) << "sent back to rest";
    EXPECT_EQ(backs, 1);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_NE(alerts[0].text.find("&lt;b&gt;"), std::string::npos) << alerts[0].text;
    EXPECT_EQ(alerts[0].text.find("<b>"), std::string::npos);
    // Stands for the player's yes, and runs the offering that removes the pet and raises the totem
    // from 0 to 1.
    alerts[0].ok();
    EXPECT_FALSE(inBag(pet));
    EXPECT_EQ(t.getTotemLvl(3), 1);
    // Before a fight, a pet that left its ordinary state fights as a weakling.
    auto busy = bagPet(3, 4, 50);
    PetTotem::onFightReady(busy);
    EXPECT_NE(busy->f_atk.v(), 1);
    // The state changes between two calls for the same pet, so the drop to 1 attack, 1 defence and
    // 10 hp comes from the state alone.
    busy->type = 1;
    PetTotem::onFightReady(busy);
    EXPECT_EQ(lastToast(), PetTotem::TEXT_PET_STATE);
    EXPECT_EQ(busy->f_atk.v(), 1);
    EXPECT_EQ(busy->f_def.v(), 1);
    EXPECT_EQ(busy->f_hp(), 10);
}

TEST_F(PetTotemTest, TheBossFightRunsInTheBossModeWithThePetAlone) {
    save(3, 2);
    load();
    auto pet = bagPet(34, 4, 80);
    // Saved after the first load, so the totems are loaded once more; at level 2 a pet of level 80
    // passes the level gate.
    save(34, 2);
    PetTotem& t = load();
    if (Advanture::cur_type() == Advanture::ADV_TYPE_NONE) Advanture::login();
    t.ready_fight(pet);
    // ready_fight() does not switch the mode at once, so the fight logic is stepped until it does.
    // The bound turns a switch that never comes into a failed assertion, not an endless loop.
    for (int i = 0; i < 20000 && Advanture::cur_type() != Advanture::ADV_TYPE_BOSS; ++i) Advanture::fightLogic();
    ASSERT_EQ(Advanture::cur_type(), Advanture::ADV_TYPE_BOSS);
    auto* mode = dynamic_cast<BossAdvanture*>(Advanture::selected().get());
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(mode->lvl(), 100);
    EXPECT_DOUBLE_EQ(mode->fix_strength(), 1.05);
    EXPECT_EQ(mode->max_failed(), 3);
    // The team is the pet alone; the player does not fight beside it.
    ASSERT_EQ(mode->getMyTeam().size(), 1u);
    EXPECT_EQ(mode->getMyTeam()[0], pet.get());
}

}  // namespace
