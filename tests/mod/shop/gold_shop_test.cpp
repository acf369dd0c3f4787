// The convenience store's goods in a running game: the draws' prize kinds
// at the edges of their rolls (each roll scripted into the game's random
// source), the equipment bands with their grades, qualities and extra
// attributes, the dojo's grade step, the pet maps and species, the scratch
// card behind the NPC upgrade, quick fight against the day's uses, and the
// storage extensions against the expansion item.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ShopGameTest.h"
#include "mod/advanture/AdvanturePlus.h"
#include "mod/advanture/tower/TowerAdvanture.h"
#include "mod/conf/CItem.h"
#include "mod/conf/CMap.h"
#include "mod/conf/CShop.h"
#include "mod/conf/CSoul.h"
#include "mod/conf/PlayerSet.h"
#include "mod/core/CoreGold.h"
#include "mod/core/Global.h"
#include "mod/core/GlobalGold.h"
#include "mod/core/SolidGlobal.h"
#include "mod/items/Equip.h"
#include "mod/items/Material.h"
#include "mod/player/Bag.h"
#include "mod/player/PetsBag.h"
#include "mod/role/Pet.h"
#include "mod/shop/GoldShop.h"
#include "rt/core/Random.h"

using namespace tw;

namespace {

class GoldShopTest : public test::ShopGameTest {
protected:
    // The base class must set up the game first, since the coins belong to its state. The fixed
    // seed makes the unscripted draws repeat from run to run, and the coins cover every paid draw
    // of a test: seven scratch cards, for instance, cost 21000000.
    void SetUp() override {
        test::ShopGameTest::SetUp();
        rt::seedRandom(7);
        GlobalGold::gold(50000000);
    }
    // The next draw of the game's random source gives trunc(x n) = roll.
    static void nextRoll(int32_t roll, int32_t n) { rt::scriptRandom({(roll + 0.5) / n}); }
    // New pieces are read from the back of the bag. Null means an empty bag, so callers check it
    // or have just drawn a piece.
    static std::shared_ptr<Equip> lastPiece() { return Bag::data.ref().empty() ? nullptr : Bag::data.ref().back(); }

    GoldShop shop;
};

// What a roll is expected to give; shared by the ordinary draw and the scratch card.
enum class Prize { Equip, Soul, Stone, Pet };

TEST_F(GoldShopTest, EveryDrawGivesItsTokenAndThePrizeOfItsRoll) {
    struct Case {
        int32_t roll;
        Prize prize;
    };
    // The rolls sit on both edges of each range: 0 to 599 equipment, 600 to 809 souls, 810 to 899
    // stones, 900 to 999 a pet.
    for (const Case& c : {Case{0, Prize::Equip}, Case{599, Prize::Equip}, Case{600, Prize::Soul},
                          Case{603, Prize::Soul}, Case{809, Prize::Soul}, Case{810, Prize::Stone},
                          Case{899, Prize::Stone}, Case{900, Prize::Pet}, Case{999, Prize::Pet}}) {
        SCOPED_TRACE(c.roll);
        const int32_t gold = GlobalGold::gold();
        const int32_t tokens = has(CItem::ITEM_GAMBLE);
        const size_t pieces = Bag::data.ref().size();
        const size_t pets = PetsBag::pets.ref().size();
        // The soul's type comes from the same roll as the prize: 600 gives type 1, 603 type 4, 809
        // type 2. For other prizes this count must stay as it was.
        const ItemObject* soul = CSoul::getSoulItemIdByType(c.roll % 4 + 1);
        const int32_t souls = has(soul);
        const int32_t stones = has(CItem::ITEM_STONE_IDENTY_1);
        // Scripts the prize roll only: for 600 the source yields 0.6005, which times 1000
        // truncates to 600. The half keeps the product clear of rounding at a whole number. Later
        // draws, such as a piece's quality, come from the seeded source.
        nextRoll(c.roll, 1000);
        shop.rand();
        EXPECT_EQ(GlobalGold::gold(), gold - 100000);
        EXPECT_EQ(has(CItem::ITEM_GAMBLE), tokens + 1);
        EXPECT_EQ(Bag::data.ref().size(), pieces + (c.prize == Prize::Equip ? 1 : 0));
        EXPECT_EQ(PetsBag::pets.ref().size(), pets + (c.prize == Prize::Pet ? 1 : 0));
        EXPECT_EQ(has(soul), souls + (c.prize == Prize::Soul ? 2 : 0));
        EXPECT_EQ(has(CItem::ITEM_STONE_IDENTY_1), stones + (c.prize == Prize::Stone ? 3 : 0));
        // Built after the draw, because a piece or a pet is named only once it exists.
        std::string toast;
        if (c.prize == Prize::Equip) toast = GoldShop::TEXT_EQUIP + lastPiece()->nickname;
        if (c.prize == Prize::Pet) toast = GoldShop::TEXT_PET + PetsBag::pets.ref().back()->nickname;
        if (c.prize == Prize::Soul) toast = CItem::getName(soul) + "x2";
        if (c.prize == Prize::Stone) toast = CItem::getName(CItem::ITEM_STONE_IDENTY_1) + "x3";
        EXPECT_TRUE(toasted(toast)) << toast;
        // Five places in a new save's pet bag.
        PetsBag::pets.ref().clear();
        // The id list is emptied together with the pets so that the two stay in step.
        PetsBag::_idlist.ref().clear();
    }
}

TEST_F(GoldShopTest, ADrawWithoutTheCoinsChangesNothing) {
    // One coin below the price of 100000.
    GlobalGold::gold(99999);
    const int32_t tokens = has(CItem::ITEM_GAMBLE);
    // Comparing the draw counter shows that the coins are checked before the roll. A refused draw
    // therefore leaves the random sequence where it was.
    const uint64_t draws = rt::randomDrawCount();
    shop.rand();
    EXPECT_EQ(GlobalGold::gold(), 99999);
    EXPECT_EQ(has(CItem::ITEM_GAMBLE), tokens);
    EXPECT_EQ(rt::randomDrawCount(), draws) << "no roll is drawn";
    EXPECT_NE(game->toasts().back().find("石币不足"), std::string::npos);
}

TEST_F(GoldShopTest, EquipmentBandsGradesQualitiesAndExtras) {
    struct Case {
        int32_t roll, band, grade, qmin, qmax;
    };
    // Each pair of rolls gives the first and last roll of a band, both inclusive: 100 is still
    // band 0 and 101 is band 1.
    for (const Case& c : {Case{0, 0, 3, 1, 3}, Case{100, 0, 3, 1, 3}, Case{101, 1, 4, 1, 3}, Case{250, 1, 4, 1, 3},
                          Case{251, 2, 4, 2, 4}, Case{350, 2, 4, 2, 4}, Case{351, 3, 5, 1, 4}, Case{420, 3, 5, 1, 4},
                          Case{421, 4, 6, 1, 2}, Case{480, 4, 6, 1, 2}, Case{481, 5, 7, 1, 2}, Case{599, 5, 7, 1, 2}}) {
        SCOPED_TRACE(c.roll);
        EXPECT_EQ(GoldShop::equipBand(c.roll), c.band);
        std::set<int32_t> qualities;
        // The roll fixes band and grade, while quality varies with the seeded source. The checks
        // after the loop want both the lowest and the highest quality to turn up among the 40
        // pieces, so a change to the seed or to the order of draws can alter the outcome.
        for (int i = 0; i < 40; ++i) {
            shop.randEquip(c.roll);
            auto piece = lastPiece();
            ASSERT_TRUE(piece);
            EXPECT_EQ(piece->glvl(), c.grade);
            qualities.insert(piece->color());
            // A band-1 piece always has its first four extra attributes of
            // one kind (extra 3); its quality is at most 3.
            if (c.band == 1) {
                for (const auto& a : piece->extAttr) EXPECT_EQ(a.first, piece->extAttr.front().first);
            }
            // A piece without a skill may have skill level 0; one with a skill starts at 1.
            EXPECT_GE(piece->skill_lvl(), piece->skill() != 0 ? 1 : 0);
            EXPECT_LE(piece->skill_lvl(), 5);
        }
        EXPECT_EQ(*qualities.begin(), c.qmin);
        EXPECT_EQ(*qualities.rbegin(), c.qmax);
        // Keep the bag from filling.
        Bag::data.ref().clear();
    }
}

TEST_F(GoldShopTest, AboveTheDojosFloor200APieceIsOneGradeHigher) {
    // The limit is strict: floor 200 still gives the plain grade, and 201 is the first to add one.
    for (const auto& [floor, grade] : {std::pair{200, 7}, std::pair{201, 8}}) {
        TowerAdvanture::set_cur_level(floor, false);
        shop.randEquip(599);
        EXPECT_EQ(lastPiece()->glvl(), grade) << floor;
        shop.randEquip(0);
        // Roll 0 lies four grades below roll 599, so the step holds for the lowest band too: 7 - 4
        // = 3 on floor 200, 8 - 4 = 4 on floor 201.
        EXPECT_EQ(lastPiece()->glvl(), grade - 4) << floor;
    }
}

TEST_F(GoldShopTest, PetMapsAndSpecies) {
    // The rolls stand on both sides of each border; a border roll belongs to the lower map, so 400
    // gives 105 and 401 gives 106.
    for (const auto& [roll, map] : {std::pair{0, 105}, {400, 105}, {401, 106}, {650, 106}, {651, 107}, {850, 107},
                                    {851, 108}, {950, 108}, {951, 109}, {999, 109}})
        EXPECT_EQ(GoldShop::petMap(roll), map) << roll;
    // A map's list holds pairs of an upper bound and a species, and the first bound above the roll
    // wins. On map 105 roll 14 is below 15 and gives 51, while roll 15 passes on to the bound 40
    // and gives 52. Rolls from the last bound up, 95 on map 105 and 80 on map 109, name no
    // species.
    struct Case {
        int32_t map, roll, species;
    };
    // Map 105 lists 15 51 40 52 60 53 80 54 95 55; map 109 15 91 40 92 80 93.
    for (const Case& c : {Case{105, 0, 51}, Case{105, 14, 51}, Case{105, 15, 52}, Case{105, 94, 55},
                          Case{105, 95, GoldShop::PET_SPECIES_NONE}, Case{105, 99, GoldShop::PET_SPECIES_NONE},
                          Case{109, 79, 93}, Case{109, 80, GoldShop::PET_SPECIES_NONE}})
        EXPECT_EQ(GoldShop::petSpecies(c.map, c.roll), c.species) << c.map << " " << c.roll;
    // Pins the table itself, so a change in the map data shows up here and not only as a wrong
    // species.
    ASSERT_TRUE(CMap::getMapObj(105));
    EXPECT_EQ(CMap::getMapObj(105)->mst, (std::vector<int32_t>{15, 51, 40, 52, 60, 53, 80, 54, 95, 55}));
    // Drawn: map 105 (roll 0), its last place (roll 99) names no species.
    rt::scriptRandom({0.0005, 0.995, 0.0005});
    // The three scripted values are used in the order map, species, quality: 0.0005 x 1000 gives
    // 0, 0.995 x 100 gives 99, and 0.0005 x 1050 gives 0. An extra draw in between would shift
    // them all.
    shop.randPet(900);
    ASSERT_FALSE(PetsBag::pets.ref().empty());
    EXPECT_EQ(PetsBag::pets.ref().back()->mid(), GoldShop::PET_SPECIES_NONE);
    EXPECT_EQ(PetsBag::pets.ref().back()->color(), 0) << "the quality roll 0";
    // Qualities come from DROP_PET_COLOR_GAMBLE over 0..1049: 1 to 680 give 1.
    for (const auto& [roll, quality] : {std::pair{1, 1}, {680, 1}, {681, 2}, {841, 3}, {961, 4}, {1049, 4}}) {
        // The map and species rolls are both 0, hence species 51 in every pass; only the quality
        // roll changes. For 681 the value is 681.5 / 1050, which truncates back to 681.
        rt::scriptRandom({0.0005, 0.0005, (roll + 0.5) / 1050});
        // Five places in a new save's bag: keep one free.
        PetsBag::pets.ref().clear();
        PetsBag::_idlist.ref().clear();
        shop.randPet(900);
        // Stops the test if no pet was added, since the checks below read the last element.
        ASSERT_EQ(PetsBag::pets.ref().size(), 1u) << roll;
        EXPECT_EQ(PetsBag::pets.ref().back()->color(), quality) << roll;
        EXPECT_EQ(PetsBag::pets.ref().back()->mid(), 51);
    }
}

TEST_F(GoldShopTest, TheScratchCardNeedsTheStoreUpgrade) {
    ASSERT_TRUE(Global::solid_global);
    // With the upgrade at 0 the card must return before it charges, hands out a token or draws a
    // number.
    Global::solid_global->gshop_u1.v(0);
    const uint64_t draws = rt::randomDrawCount();
    shop.rand200w();
    EXPECT_EQ(GlobalGold::gold(), 50000000) << "nothing is charged";
    EXPECT_EQ(has(CItem::ITEM_GAMBLE2), 0);
    EXPECT_EQ(rt::randomDrawCount(), draws);

    Global::solid_global->gshop_u1.v(1);
    struct Case {
        int32_t roll;
        Prize prize;
        // The equipment part expected for the roll; unused for the other prizes.
        int32_t part;
    };
    // The edges of the card's ranges: 0 to 399 souls, 400 to 699 stones, 700 to 999 equipment. The
    // part follows from the roll as well: 700 gives part 3, 701 gives part 1.
    for (const Case& c : {Case{0, Prize::Soul, 0}, Case{399, Prize::Soul, 0}, Case{400, Prize::Stone, 0},
                          Case{699, Prize::Stone, 0}, Case{700, Prize::Equip, 3}, Case{701, Prize::Equip, 1},
                          Case{999, Prize::Equip, 1}}) {
        SCOPED_TRACE(c.roll);
        const int32_t gold = GlobalGold::gold();
        const int32_t tokens = has(CItem::ITEM_GAMBLE2);
        // As in the ordinary draw, the roll picks the soul's type: 0 gives type 1 and 399 gives
        // type 4.
        const ItemObject* soul = CSoul::getSoulItemIdByType(c.roll % 4 + 1);
        const int32_t souls = has(soul);
        const int32_t stones = has(CItem::SRS_STONE0);
        const size_t pieces = Bag::data.ref().size();
        nextRoll(c.roll, 1000);
        shop.rand200w();
        EXPECT_EQ(GlobalGold::gold(), gold - 3000000);
        EXPECT_EQ(has(CItem::ITEM_GAMBLE2), tokens + 1);
        EXPECT_EQ(has(soul), souls + (c.prize == Prize::Soul ? 100 : 0));
        EXPECT_EQ(has(CItem::SRS_STONE0), stones + (c.prize == Prize::Stone ? 200 : 0));
        EXPECT_EQ(Bag::data.ref().size(), pieces + (c.prize == Prize::Equip ? 1 : 0));
        // Without a new piece, the last one in the bag would be null or left from an earlier case.
        if (c.prize != Prize::Equip) continue;
        auto piece = lastPiece();
        EXPECT_EQ(piece->glvl(), 9);
        EXPECT_EQ(piece->color(), 4);
        EXPECT_EQ(piece->part(), c.part);
        // Holds for every piece from the card, with no exception for a missing skill.
        EXPECT_GE(piece->skill_lvl(), 5);
        EXPECT_LE(piece->skill_lvl(), 9);
    }
    // One coin below the card's price of 3000000.
    GlobalGold::gold(2999999);
    shop.rand200w();
    EXPECT_EQ(GlobalGold::gold(), 2999999);
}

TEST_F(GoldShopTest, QuickFightSpendsADailyUseForTwentyMinutes) {
    auto gold = Global::core_gold.ref();
    ASSERT_TRUE(gold);
    // The fight needs a use to spend, so the test stops here if the new game has none.
    ASSERT_GT(gold->doubleFightTimes(), 0);
    const int32_t uses = gold->doubleFightTimes();
    shop.quickFight();
    // 1203 s in the adventure's fight rounds read back as 1202 s.
    const int32_t bought = AdvanturePlus::time();
    EXPECT_GE(bought, 1200);
    EXPECT_LE(bought, CShop::ShopAdvPlus.v());
    EXPECT_EQ(gold->doubleFightTimes(), uses - 1);
    EXPECT_EQ(game->toasts().back(), GoldShop::TEXT_QUICK);
    // While it runs, nothing.
    shop.quickFight();
    // A second call while the time runs neither extends it nor spends another use.
    EXPECT_EQ(AdvanturePlus::time(), bought);
    EXPECT_EQ(gold->doubleFightTimes(), uses - 1);
    // Without uses, the toast.
    AdvanturePlus::inst->check(-AdvanturePlus::time() - 10);
    // The running time has to be used up first; otherwise the next call would stop at the
    // still-running case and never reach the one without uses.
    ASSERT_EQ(AdvanturePlus::time(), 0);
    while (gold->doubleFightTimes() > 0) gold->costDoubleFight();
    shop.quickFight();
    EXPECT_EQ(AdvanturePlus::time(), 0);
    EXPECT_EQ(game->toasts().back(), CoreGold::TEXT_NO_TIMES);
}

TEST_F(GoldShopTest, StorageExtensionsSpendTheExpansionItem) {
    int calls = 0;
    // Counts refreshes of the display; the counter is shared by both cases and so is reset in
    // each.
    shop.ui_cb = [&calls] { ++calls; };
    struct Case {
        // Pointers to the purchase, the level and the price let one loop run the same steps for
        // the equipment bag and the pet bag.
        void (GoldShop::*buy)();
        int32_t (*level)();
        int32_t (*price)();
        const char* toast;
    };
    for (const Case& c : {Case{&GoldShop::buyEqpBagZ, &PlayerSet::BAG_ZLVL, &CShop::zbag_price, GoldShop::TEXT_BAG_UP},
                          Case{&GoldShop::buyPetBagZ, &PlayerSet::PET_BAG_ZLVL, &CShop::zpet_bag_price,
                               GoldShop::TEXT_PET_BAG_UP}}) {
        calls = 0;
        // Read once before buying, so both attempts are measured against the price at level 0.
        const int32_t price = c.price();
        Material::addMaterial(CItem::ITEM_BAG_NUM, price - 1, false);
        (shop.*c.buy)();
        // A refused purchase must leave the level, the refresh count and the items as they were.
        EXPECT_EQ(c.level(), 0) << "one item short";
        EXPECT_EQ(calls, 0);
        EXPECT_EQ(has(CItem::ITEM_BAG_NUM), price - 1);
        // Adds the one missing item, so the purchase succeeds with exactly the price in hand and
        // leaves 0.
        Material::addMaterial(CItem::ITEM_BAG_NUM, 1, false);
        (shop.*c.buy)();
        EXPECT_EQ(c.level(), 1);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(has(CItem::ITEM_BAG_NUM), 0);
        EXPECT_EQ(game->toasts().back(), c.toast);
    }
}

}  // namespace
