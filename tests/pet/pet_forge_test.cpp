// Devouring: the candidates, the growth a devour gives and its screen texts,
// the experience, the level-cap raise with its blessing and paced gate, and
// the devour itself with its price questions, refusals and saved result.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "PetOpFixture.h"
#include "db/GameDb.h"
#include "mod/base/BaseAttr.h"
#include "mod/conf/CItem.h"
#include "mod/conf/CShop.h"
#include "mod/conf/PlayerSet.h"
#include "mod/core/GlobalGold.h"
#include "mod/items/Material.h"
#include "mod/pet/PetForge.h"
#include "mod/pet/PetOp.h"
#include "mod/pet/PetUtl.h"
#include "rt/core/Str.h"
#include "utl/FakeRandUtl.h"
#include "utl/TimeHelp.h"

using namespace tw;

namespace {

// Species 21 (盾 龟: atk 14) and 6 (青凯比: atk 15).
constexpr int32_t TURTLE = 21;
constexpr int32_t KAIBI = 6;

// Runs each devour test with the debug flag on and the shared random gate reset. A question from
// the code lands in alerts, and answer() replies to it and takes it off, so a test can look at the
// state before and after the reply.
class PetForgeTest : public pettest::PetOpTest {
protected:
    void SetUp() override {
        PetOpTest::SetUp();
        // The gate's count of earlier tries is shared; without the reset a raise test would start
        // partway through another test's run of refusals.
        FakeRandUtl::resetShared();
        // With the flag off, sure() in the first minute of a run ends in a waiting toast and asks
        // nothing, as RefusalsChangeNothing shows.
        PlayerSet::PET_FORGE_DEBUG = true;
    }
    void TearDown() override {
        PlayerSet::PET_FORGE_DEBUG = false;
        FakeRandUtl::resetShared();
        PetOpTest::TearDown();
    }
    // Makes a pet that is already in the bag. The raises come before lvl() because the level has
    // to fit under the cap they lift; for level 140 and below ext_lvl keeps its starting value.
    std::shared_ptr<Pet> pet(int32_t mid, int32_t color, int32_t lvl = 1) {
        auto p = std::make_shared<Pet>(mid, color);
        p->init();
        p->initGrowth();
        PetsBag::addPet(p, true, true);
        if (lvl > 140) p->ext_lvl.v(10);  // the level cap reaches 150
        if (lvl > 1) p->lvl(lvl);
        return p;
    }
    static void growth(const std::shared_ptr<Pet>& p, int32_t atk, int32_t def, int32_t dex, int32_t hp) {
        p->growth()->atk(atk);
        p->growth()->def(def);
        p->growth()->dex(dex);
        p->growth()->hp(hp);
    }
    PetForge& forge = PetForge::getInst();
};

// getList takes the main pet and returns the other pets of its species that rest and are not of
// type 1. Of the six pets here two qualify, in bag order. Colour plays no part: one is below
// main's colour 1 and the other above it.
TEST_F(PetForgeTest, CandidatesShareTheSpeciesAndRestInTheBag) {
    auto main = pet(TURTLE, 1);
    auto a = pet(TURTLE, 0);
    pet(KAIBI, 0);
    auto fighting = pet(TURTLE, 0);
    fighting->out = 1;
    auto npc = pet(TURTLE, 0);
    npc->type = 1;
    auto b = pet(TURTLE, 2);
    auto list = forge.getList(main.get());
    ASSERT_TRUE(list);
    EXPECT_EQ(*list, (std::vector<std::shared_ptr<Pet>>{a, b}));
    // Without a main pet there is no list at all, so a caller has to test the result before
    // reading it.
    EXPECT_FALSE(forge.getList(nullptr));
}

// getMaxGrowthAttr gives main's value after a devour. A gain needs main under its cap and the
// eaten value above main's, and it stops at the cap. So 20 with 25 gives 23, while 24 with 30
// stays 24 and is not cut back to 23.
TEST_F(PetForgeTest, GrowthAfterADevourByItsFourRules) {
    // Turtles of colour 3: the attack cap is 14 + 3 x 3 = 23 for both.
    auto main = pet(TURTLE, 3);
    auto eaten = pet(TURTLE, 3);
    ASSERT_EQ(PetUtl::getAttrMax(main.get(), "atk", 3), 23);
    struct Case {
        int32_t gm, ge, want;
        const char* why;
    };
    for (const Case& c : {Case{20, 25, 23, "above the cap: the cap"}, Case{20, 22, 22, "below the cap: the eaten's"},
                          Case{24, 30, 24, "main at its cap keeps its value"}, Case{21, 21, 21, "equal keeps"},
                          Case{21, 5, 21, "a lower value keeps"}}) {
        main->growth()->atk(c.gm);
        eaten->growth()->atk(c.ge);
        EXPECT_EQ(forge.getMaxGrowthAttr(main.get(), eaten.get(), "atk", 3), c.want) << c.why;
    }
    // Another species (only when devour is handed one): a value between the
    // eaten species' cap and main's own gives main its full cap.
    auto kaibi = pet(KAIBI, 0);
    auto turtle = pet(TURTLE, 0);
    kaibi->growth()->atk(10);
    turtle->growth()->atk(14);
    // The caps at colour 0 are 15 for main's species and 14 for the eaten one. The eaten 14 is a
    // full value for its own species, so main goes from 10 to its own full 15 and not to 14.
    EXPECT_EQ(forge.getMaxGrowthAttr(kaibi.get(), turtle.get(), "atk", 0), 15);
    EXPECT_EQ(forge.getMaxGrowthAttr(nullptr, turtle.get(), "atk", 0), 0);
    EXPECT_EQ(forge.getMaxGrowthAttr(kaibi.get(), nullptr, "atk", 0), 10);
    EXPECT_EQ(forge.getGrowthAttr(nullptr, "atk"), 0);
}

// getTargetAttrString picks between a coloured arrow with the gain, a plain (+0) when the eaten
// pet brings nothing, value/cap when no pet is chosen or main is full, and an empty text when both
// values are 0 or main is missing. The gain is measured to the cap: 20 with 25 under a cap of 23
// reads +3, not +5.
TEST_F(PetForgeTest, TheScreenTextsOfOneAttribute) {
    auto main = pet(TURTLE, 3);
    auto eaten = pet(TURTLE, 3);
    // Attack grades: 20 "B+", 23 "A+", 22 "A".
    main->growth()->atk(20);
    eaten->growth()->atk(25);
    EXPECT_EQ(forge.getTargetAttrString(main.get(), eaten.get(), "atk"),
              "<font color='#77ff00'>B+ --> A+ ( +3 )</font>");
    eaten->growth()->atk(10);
    EXPECT_EQ(forge.getTargetAttrString(main.get(), eaten.get(), "atk"), "B+ (+0)") << "below its cap, no gain";
    EXPECT_EQ(forge.getTargetAttrString(main.get(), nullptr, "atk"), "B+ (20/23)") << "nothing chosen";
    main->growth()->atk(23);
    EXPECT_EQ(forge.getTargetAttrString(main.get(), eaten.get(), "atk"), "A+ (23/23)") << "at its cap";
    main->growth()->atk(0);
    eaten->growth()->atk(0);
    EXPECT_EQ(forge.getTargetAttrString(main.get(), eaten.get(), "atk"), "");
    EXPECT_EQ(forge.getTargetAttrString(nullptr, eaten.get(), "atk"), "");
    // The higher colour decides the cap shown: a colour-5 pet to eat lifts
    // main's cap to 14 + 15 = 29.
    auto gold = pet(TURTLE, 5);
    main->growth()->atk(20);
    gold->growth()->atk(29);
    // Under main's own colour 3 the gain would end at 23 and read +3; colour 5 allows the full 29,
    // hence 29 - 20 = 9.
    EXPECT_EQ(forge.getTargetAttrString(main.get(), gold.get(), "atk"),
              "<font color='#77ff00'>B+ --> S+ ( +9 )</font>");
}

// getExp is lvl + lvl x 1.5^(lvl / 5) x 2.6^colour, cut to a whole number, with the level held at
// 140, so level 150 is worth no more. Level 50 of colour 2: 1.5^10 is about 57.67, times 50 and
// 6.76 gives about 19490.8, plus 50 makes 19540.
TEST_F(PetForgeTest, ExperienceGrowsWithLevelAndColour) {
    struct Case {
        int32_t lvl, color;
        double want;
    };
    for (const Case& c : {Case{140, 0, 140 + 140 * std::pow(1.5, 28)}, Case{150, 0, 140 + 140 * std::pow(1.5, 28)},
                          Case{1, 0, 1 + std::pow(1.5, 0.2)}, Case{50, 2, 50 + 50 * std::pow(1.5, 10) * 2.6 * 2.6},
                          Case{140, 5, 140 + 140 * std::pow(1.5, 28) * std::pow(2.6, 5)}}) {
        auto p = pet(TURTLE, c.color, c.lvl);
        EXPECT_EQ(forge.getExp(p.get()), static_cast<int32_t>(c.want)) << c.lvl << " " << c.color;
    }
    EXPECT_EQ(forge.getExp(nullptr), 0);
    // A red pet of level 140 is worth more than an int holds: the most.
    auto red = pet(TURTLE, 6, 140);
    // Colour 5 at level 140 comes to about 1.42 billion and still fits; one more factor of 2.6
    // gives about 3.69 billion, past the 2147483647 of an int32_t, so the result is held there
    // instead of wrapping.
    EXPECT_EQ(forge.getExp(red.get()), std::numeric_limits<int32_t>::max());
}

// randLvlMax raises main's level cap by one step, either for certain or by a gated roll. Certain
// are colour 5 even at level 1, colour 4 at 115 and colour 3 at 140. Levels 114 and 115 share the
// band 11 passed in the call, so the limit comes from the pet's own level.
TEST_F(PetForgeTest, CertainRaisesLeaveTheBlessing) {
    struct Case {
        int32_t color, lvl;
        bool certain;
    };
    // Colour 6 at level 150 is not certain, although its threshold of 60 - 36 + 45 - 75 = -6 is
    // one a roll cannot miss. It still has to get through the gate, and that is what keeps it at 9
    // here.
    for (const Case& c : {Case{5, 1, true}, Case{4, 115, true}, Case{4, 114, false}, Case{3, 140, true},
                          Case{3, 139, false}, Case{6, 150, false}}) {
        auto main = pet(TURTLE, 0);
        main->ext_lvl.v(9);  // the uncertain tries roll against 60 - 6c + 45 - 5b
        main->extLvFailBonus.v(500);
        auto eaten = pet(TURTLE, c.color, c.lvl);
        FakeRandUtl::resetShared();  // a fresh gate refuses its first try
        forge.randLvlMax(main, eaten.get(), c.color, c.lvl / 10);
        if (c.certain) {
            EXPECT_EQ(main->ext_lvl.v(), 10) << c.color << " " << c.lvl;
            EXPECT_EQ(main->extLvFailBonus.v(), 500) << c.color << " " << c.lvl;
        } else {
            EXPECT_EQ(main->ext_lvl.v(), 9) << c.color << " " << c.lvl;
            EXPECT_GT(main->extLvFailBonus.v(), 500) << "the gate's refusal adds to the blessing";
        }
    }
    // At ten raises a certain raise changes nothing.
    auto top = pet(TURTLE, 0);
    top->ext_lvl.v(10);
    top->extLvFailBonus.v(7);
    auto gold = pet(TURTLE, 5);
    forge.randLvlMax(top, gold.get(), 5, 0);
    EXPECT_EQ(top->ext_lvl.v(), 10);
    EXPECT_EQ(top->extLvFailBonus.v(), 7);
}

TEST_F(PetForgeTest, APurpleLevelHundredRaisesOnEveryTryTheGatePasses) {
    // b = 10, e = 0: the roll needs more than 60 - 18 - 50 = -8, so a try
    // the gate lets through always raises; a refused try adds
    // int(int(13r + 60) x 15 / (15 + age)) to the blessing.
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        rt::seedRandom(seed);
        FakeRandUtl::resetShared();
        auto main = pet(TURTLE, 0);
        // Age 1 makes the factor 15 / 16, so a refusal adds between int(60 x 15 / 16) = 56 and
        // int(72 x 15 / 16) = 67.
        main->age(1);
        auto eaten = pet(TURTLE, 3, 100);
        std::vector<int> raisedAt;
        int32_t before = 0;
        // Two raises: with e at most 1 the roll's threshold stays below 0.
        for (int t = 1; t <= 10 && main->ext_lvl.v() < 2; ++t) {
            // Each earlier raise adds 5 to the threshold, so the second raise faces -8 + 5 = -3.
            // Ten tries are enough for both: the first comes by try 4 and the next within two
            // more.
            const int32_t lvlBefore = main->ext_lvl.v();
            forge.randLvlMax(main, eaten.get(), 3, 10);
            if (main->ext_lvl.v() > lvlBefore) {
                raisedAt.push_back(t);
                EXPECT_EQ(main->extLvFailBonus.v(), 0) << "a raise by roll empties the blessing";
            } else {
                const int32_t added = main->extLvFailBonus.v() - before;
                EXPECT_GE(added, 60 * 15 / 16) << seed;
                EXPECT_LE(added, 72 * 15 / 16) << seed;
            }
            before = main->extLvFailBonus.v();
        }
        ASSERT_EQ(raisedAt.size(), 2u) << seed;
        EXPECT_GE(raisedAt[0], 2) << "the first try of a run never passes the gate";
        EXPECT_LE(raisedAt[0], 4);
        for (size_t i = 1; i < raisedAt.size(); ++i) EXPECT_LE(raisedAt[i] - raisedAt[i - 1], 2) << seed;
    }
}

// The same call is made twice. With a blessing of 10 the try fails, as no roll passes 60 + 45 =
// 105, and adds at most 3; with BONUS_FULL it raises the cap whatever the roll and empties the
// blessing.
TEST_F(PetForgeTest, AFullBlessingForcesTheRaiseARollCannotGive) {
    // Grey, level 0 band, e = 9: the roll needs more than 105, never met.
    auto main = pet(TURTLE, 0);
    main->ext_lvl.v(9);
    auto eaten = pet(TURTLE, 0);
    main->extLvFailBonus.v(10);
    forge.randLvlMax(main, eaten.get(), 0, 0);
    EXPECT_EQ(main->ext_lvl.v(), 9);
    EXPECT_GE(main->extLvFailBonus.v(), 10);
    EXPECT_LE(main->extLvFailBonus.v(), 13) << "H is below 4";
    main->extLvFailBonus.v(PetForge::BONUS_FULL);
    forge.randLvlMax(main, eaten.get(), 0, 0);
    EXPECT_EQ(main->ext_lvl.v(), 10);
    EXPECT_EQ(main->extLvFailBonus.v(), 0);
    EXPECT_EQ(lastToast(), rt::escapeMarkup(main->nickname) + PetOp::TEXT_LVL_MAX_UP);
}

TEST_F(PetForgeTest, ADevourPaysTakesTheColourGrowthAndExperienceAndDeletesTheEatenRow) {
    auto main = pet(TURTLE, 1, 10);
    auto eaten = pet(TURTLE, 2, 30);
    // The values are chosen to meet different rules: attack 19 is under the new cap, defence 30
    // above it, dexterity 5 below main's 7, and health 110 under its cap.
    growth(main, 14, 20, 7, 90);
    growth(eaten, 19, 30, 5, 110);
    const int32_t p = CShop::PET_FORGE_PRICE.v();
    GlobalGold::gold(10 * p);
    const int32_t exp = forge.getExp(eaten.get());
    // The ids are kept now because the checks after the devour and after reopenBag() look the pets
    // up in the bag again.
    const int32_t eatenId = eaten->id();
    const int32_t mainId = main->id();
    const int32_t expBefore = main->exp();
    int done = 0;
    // sure only asks; payment, growth and the callback wait for answer(). The price is p x 1 x 2,
    // so 10p falls to 8p.
    forge.sure(main, eaten, [&](const std::shared_ptr<Pet>& m) {
        EXPECT_EQ(m, main);
        ++done;
    });
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].text, "消耗: 3W石币") << "price x main colour 1 x eaten colour 2";
    EXPECT_EQ(done, 0);
    EXPECT_EQ(GlobalGold::gold(), 10 * p) << "nothing before the answer";
    answer();
    EXPECT_EQ(done, 1);
    EXPECT_EQ(GlobalGold::gold(), 8 * p);
    EXPECT_EQ(main->color(), 2) << "the eaten pet's higher colour";
    // Caps with colour 2: atk 14 + 6 = 20, def 23 + 6 = 29, dex 7 + 6 = 13,
    // hp 93 + 30 = 123.
    EXPECT_EQ(main->growth()->atk(), 19);
    EXPECT_EQ(main->growth()->def(), 29) << "the new colour's cap, not colour 1's 26";
    EXPECT_EQ(main->growth()->dex(), 7) << "a lower value keeps main's";
    EXPECT_EQ(main->growth()->hp(), 110);
    // The gain may turn into levels and leave any remainder in exp, so a change in either one
    // counts.
    EXPECT_TRUE(main->lvl() > 10 || main->exp() != expBefore) << exp << " experience";
    EXPECT_FALSE(PetsBag::getPetById(eatenId));
    // What the save holds after a new start.
    reopenBag();
    EXPECT_FALSE(PetsBag::getPetById(eatenId)) << "the eaten pet's row is gone";
    auto again = PetsBag::getPetById(mainId);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->color(), 2);
    EXPECT_EQ(again->growth()->def(), 29);
    EXPECT_EQ(again->lvl(), main->lvl());
}

TEST_F(PetForgeTest, RefusalsChangeNothing) {
    auto main = pet(TURTLE, 1, 10);
    auto eaten = pet(TURTLE, 2, 30);
    const int32_t lvl = main->lvl();
    // A name of the player's, then a place other than resting.
    eaten->changeNickname(std::string("小黑"));
    forge.sure(main, eaten, nullptr);
    EXPECT_EQ(lastToast(), PetForge::TEXT_NOT_FORGE);
    eaten->changeNickname(std::nullopt);
    eaten->out = 1;
    forge.sure(main, eaten, nullptr);
    EXPECT_EQ(lastToast(), PetForge::TEXT_NOT_FORGE);
    eaten->out = 0;
    EXPECT_TRUE(alerts.empty());
    // Not enough stone coins: the coin service's refusal after the answer.
    GlobalGold::gold(100);
    forge.sure(main, eaten, nullptr);
    answer();
    EXPECT_EQ(GlobalGold::gold(), 100);
    EXPECT_TRUE(PetsBag::getPetById(eaten->id()));
    EXPECT_EQ(main->color(), 1);
    EXPECT_EQ(main->lvl(), lvl);
    // The first minute of a run: the clock's waiting toast, no question.
    PlayerSet::PET_FORGE_DEBUG = false;
    GlobalGold::gold(1000000);
    forge.sure(main, eaten, nullptr);
    EXPECT_TRUE(alerts.empty());
    EXPECT_NE(lastToast().find("后才可以进行该操作"), std::string::npos) << lastToast();
    EXPECT_TRUE(PetsBag::getPetById(eaten->id()));
}

// For colours 4, 5 and 6 the price is one puppet and no stone coins: gold is 0 and the devour
// still runs. The question opens even without a puppet, and the lack of one shows after the
// answer.
TEST_F(PetForgeTest, OrangeAndGoldPetsCostAPuppetOnlyWhenTheDevourRuns) {
    struct Case {
        int32_t color;
        const ItemObject* puppet;
    };
    for (const Case& c : {Case{4, CItem::ITEM_PET_FORGE_1}, Case{5, CItem::ITEM_PET_FORGE_2},
                          Case{6, CItem::ITEM_PET_FORGE_1}}) {
        auto main = pet(TURTLE, 3);
        auto eaten = pet(TURTLE, c.color);
        GlobalGold::gold(0);
        forge.sure(main, eaten, nullptr);
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_NE(alerts[0].text.find(CItem::getName(c.puppet)), std::string::npos) << alerts[0].text;
        answer();
        EXPECT_TRUE(PetsBag::getPetById(eaten->id())) << "no puppet, no devour";
        Material::addMaterial(c.puppet, 2);
        forge.sure(main, eaten, nullptr);
        answer(false);
        EXPECT_EQ(Material::getItemNum(c.puppet), 2) << "a declined question spends nothing";
        forge.sure(main, eaten, nullptr);
        answer();
        EXPECT_EQ(Material::getItemNum(c.puppet), 1);
        EXPECT_FALSE(PetsBag::getPetById(eaten->id())) << c.color;
        EXPECT_EQ(main->color(), c.color);
        // Colours 4 and 6 share a puppet; a leftover from the first case would let colour 6 pass
        // the try that must fail for want of one.
        Material::removeMaterial(c.puppet, 1);
    }
}

// Both questions are open before either is answered, so the second answer meets a pet that is
// already gone and has to notice that before it pays.
TEST_F(PetForgeTest, ASecondQuestionForAPetAlreadyEatenTakesNothing) {
    auto main = pet(TURTLE, 1);
    auto eaten = pet(TURTLE, 1);
    GlobalGold::gold(100000);
    forge.sure(main, eaten, nullptr);
    forge.sure(main, eaten, nullptr);
    ASSERT_EQ(alerts.size(), 2u);
    answer();
    answer();
    EXPECT_EQ(GlobalGold::gold(), 100000 - CShop::PET_FORGE_PRICE.v()) << "paid once";
    // A gold pet's second question keeps its puppet.
    auto gold = pet(TURTLE, 5);
    Material::addMaterial(CItem::ITEM_PET_FORGE_2, 2);
    forge.sure(main, gold, nullptr);
    forge.sure(main, gold, nullptr);
    answer();
    answer();
    EXPECT_EQ(Material::getItemNum(CItem::ITEM_PET_FORGE_2), 1);
}

}  // namespace
