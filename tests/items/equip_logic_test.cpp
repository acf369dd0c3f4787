// Equipment generation: parts, colours, grades, attribute types, towers,
// totem rings, poison lands and the downgrade.
#include <gtest/gtest.h>

#include "ItemsFixture.h"
#include "mod/conf/CDrop.h"
#include "mod/core/ExtGlobal.h"
#include "mod/items/EquipLogic.h"
#include "rt/core/Random.h"

using namespace tw;

namespace {

// Drives the equipment generator through a controlled random source: a seed where only counts,
// ranges or matches are checked, and a script of draws where one exact result is expected. Most
// tests look only at the returned piece; the downgrade test also opens a database, puts its piece
// in the bag and reopens the slot to see what was stored. TearDown reseeds before the base
// teardown, so no test leaves its random state to the next. Attribute types are compared as the
// ordered list of keys that extKeys takes from a piece.
struct EquipLogicTest : itemstest::ItemsTest {
    void TearDown() override {
        rt::seedRandom(1);
        itemstest::ItemsTest::TearDown();
    }
    static std::vector<std::string> extKeys(const Equip& e) {
        std::vector<std::string> out;
        for (const auto& [k, v] : e.extAttr) out.push_back(k);
        return out;
    }
};

}  // namespace

TEST_F(EquipLogicTest, ColourGivesTheNumberOfExtraAttributesAndGradesStopAt22) {
    rt::seedRandom(7);
    for (int32_t color = 0; color <= 6; ++color) {
        auto e = EquipLogic::creatEqpType(3, color, CEquip::PART_HAND, 0);
        ASSERT_TRUE(e);
        EXPECT_EQ(e->baseAttr.size(), 2u);
        EXPECT_EQ(e->extAttr.size(), static_cast<size_t>(color));
        EXPECT_EQ(e->baseAttr[0].first, "atk");
        EXPECT_EQ(e->baseAttr[1].first, "hp");
    }
    EXPECT_EQ(EquipLogic::creatEqpType(30, 2, CEquip::PART_HAND, 0)->glvl(), 22);
    // Part 8 is refused with a null pointer, so a caller has to test the result before using it.
    EXPECT_EQ(EquipLogic::creatEqpType(3, 2, 8, 0), nullptr);
    // A draw of 0 gives the unscaled-up value: int(2 x (9 + 1) x 1).
    Equip::AttrPairs attrs;
    rt::scriptRandom({0});
    EquipLogic::createAttr(attrs, 9, 0, CEquip::ATT_ATK);
    ASSERT_EQ(attrs.size(), 1u);
    EXPECT_EQ(attrs[0].first, "atk");
    EXPECT_EQ(attrs[0].second.v(), 20);
    // A type without a key becomes "hp"; a type without a scale reads 1.
    rt::scriptRandom({0, 0});
    // createAttr appends to the list it is given, so these two land at indexes 1 and 2 behind the
    // first one. With a scale of 1 and a draw of 0 both read 1 x (9 + 1) = 10.
    EquipLogic::createAttr(attrs, 9, 0, CEquip::ATT_NOTHING);
    EquipLogic::createAttr(attrs, 9, 0, CEquip::ATT_MPR);
    EXPECT_EQ(attrs[1].first, "hp");
    EXPECT_EQ(attrs[1].second.v(), 10);
    EXPECT_EQ(attrs[2].first, "mpr");
    EXPECT_EQ(attrs[2].second.v(), 10);
}

TEST_F(EquipLogicTest, SameFixesTheFirstTypesAndFiveMatchesName) {
    rt::seedRandom(3);
    for (int i = 0; i < 20; ++i) {
        // Colour 6 gives six extra attributes. The 3 makes the three after the first repeat its
        // type, so keys 0 to 3 must agree while keys 4 and 5 stay free.
        auto e = EquipLogic::creatEqpType(5, 6, CEquip::PART_HEAD, 3);
        auto keys = extKeys(*e);
        EXPECT_EQ(keys[1], keys[0]);
        EXPECT_EQ(keys[2], keys[0]);
        EXPECT_EQ(keys[3], keys[0]);
    }
    int calls = 0;
    // This generator returns one type for every draw, so all five attributes match although the
    // "same" argument below is 0.
    EquipLogic::TypeGen fixed = [&calls] {
        ++calls;
        return CEquip::ATT_DEX;
    };
    ExtGlobal::auto_rename_same_eqp = true;
    auto named = EquipLogic::creatEqpType(5, 5, CEquip::PART_HEAD, 0, fixed);
    EXPECT_EQ(named->nnickname, "! " + *CEquip::getName(CEquip::PART_HEAD, 0));
    EXPECT_EQ(calls, 6) << "the first draw, then one after each attribute";
    // The flag is global and has to go back to false here; the second piece has five matching
    // types too and would otherwise be renamed.
    ExtGlobal::auto_rename_same_eqp = false;
    auto plain = EquipLogic::creatEqpType(5, 5, CEquip::PART_HEAD, 0, fixed);
    EXPECT_TRUE(plain->nnickname.empty());
    EXPECT_EQ(plain->nickname, *CEquip::getName(CEquip::PART_HEAD, 0));
}

TEST_F(EquipLogicTest, TowerFloorsGiveTheirGradesAndEveryTwentiethAtLeastPurple) {
    rt::seedRandom(11);
    for (int i = 0; i < 50; ++i) EXPECT_GE(EquipLogic::creatTowerEquip(40, CEquip::PART_HEAD)->color(), 3);
    bool below = false;
    for (int i = 0; i < 200 && !below; ++i) below = EquipLogic::creatTowerEquip(39, CEquip::PART_HEAD)->color() < 3;
    EXPECT_TRUE(below) << "floor 39 may give less than purple";
    // The three results fit floor / 20 + 1 in whole numbers: 199 gives 9 + 1, 200 gives 10 + 1,
    // and 5000 would give 251 but stops at 22.
    EXPECT_EQ(EquipLogic::creatTowerEquip(199, CEquip::PART_HEAD)->glvl(), 10);
    EXPECT_EQ(EquipLogic::creatTowerEquip(200, CEquip::PART_HEAD)->glvl(), 11);
    EXPECT_EQ(EquipLogic::creatTowerEquip(5000, CEquip::PART_HEAD)->glvl(), 22);
}

TEST_F(EquipLogicTest, TotemRingsAndPoisonLandPieces) {
    rt::seedRandom(5);
    // For grade 3 the limit is 500 x 2 = 1000, so the two values test the bottom of the range and
    // the limit itself, which still counts as low luck.
    for (int32_t luck : {0, 1000}) {
        auto ring = EquipLogic::createTotEquip(3, luck, CDrop::DROP_EQP_TOT_SUIT2);
        EXPECT_EQ(ring->color(), 1) << "luck at or below 500 x (grade - 1)";
        EXPECT_EQ(ring->part(), CEquip::PART_RING);
        EXPECT_EQ(ring->skill(), 11011);
        EXPECT_EQ(ring->skill_lvl(), 1);
        EXPECT_GE(ring->sub_type(), 10011);
    }
    // Part draw, then the suit roll: 5000 on page 0 passes no threshold.
    rt::scriptRandom({0.1, 0.5});
    EXPECT_EQ(EquipLogic::createPoiEquip(5, 0), nullptr);
    // The second draw now rolls 9000, which reaches a suit of page 0. Only the part and the suit
    // are scripted, so the colour is checked as a range.
    rt::scriptRandom({0.1, 0.9});
    auto poi = EquipLogic::createPoiEquip(5, 0);
    ASSERT_TRUE(poi);
    EXPECT_EQ(poi->sub_type(), 10117);
    EXPECT_GE(poi->color(), 2);
    EXPECT_LE(poi->color(), 5);
    EXPECT_LT(poi->part(), CEquip::PART_NECK);
}

// One table of the poison land's suits: the equipment's draw reads CDrop's
// (it had a copy of its own), page by page, and an unknown page reads page 0.
TEST_F(EquipLogicTest, PoisonLandSuitsAreCDropsTable) {
    const auto& table = CDrop::POI_SUITS();
    ASSERT_EQ(table.size(), 8u);
    for (int32_t page = 0; page < 8; ++page) {
        auto suits = EquipLogic::POI_SUITS(page);
        // Comparing addresses and not contents proves that both names lead to the same storage; an
        // equal copy would fail.
        EXPECT_EQ(suits.data(), table[static_cast<size_t>(page)].data()) << page;
        EXPECT_EQ(suits.size(), table[static_cast<size_t>(page)].size()) << page;
    }
    // 8 and -1 lie just outside the valid pages 0 to 7, one on each side.
    EXPECT_EQ(EquipLogic::POI_SUITS(8).data(), table[0].data());
    EXPECT_EQ(EquipLogic::POI_SUITS(-1).data(), table[0].data());
    // Page 6 of the table: 7000 -> 10122, 7600 -> 10120, 8700 -> 10121.
    const std::vector<std::pair<double, int32_t>> page6{{7000, 10122}, {7600, 10120}, {8700, 10121}};
    EXPECT_EQ(table[6], page6);
}

TEST_F(EquipLogicTest, TheDowngradeKeepsTypesAndRerollsValues) {
    auto db = openAndLoad();
    rt::seedRandom(9);
    // Colour 0 has no extra attributes to reroll, yet the downgrade still succeeds and takes the
    // level from 4 to 0.
    auto bare = EquipLogic::creatEqpType(6, 0, CEquip::PART_CLOTH, 0);
    bare->lvl(4);
    EXPECT_TRUE(EquipLogic::rebuildEquip(bare));
    EXPECT_EQ(bare->color(), 0);
    EXPECT_EQ(bare->lvl(), 0);
    EXPECT_FALSE(EquipLogic::rebuildEquip(nullptr));

    auto e = EquipLogic::creatEqpType(8, 4, CEquip::PART_RING, 0);
    e->skill(11011);
    e->skill_lvl(1);
    e->changeNickname(std::string("旧名"));
    Bag::aquireEquip(e, true, true);
    // The keys are taken before the downgrade, as the same piece is changed in place and would
    // have nothing left to be compared with.
    auto keys = extKeys(*e);
    EXPECT_TRUE(EquipLogic::rebuildEquip(e));
    EXPECT_EQ(extKeys(*e), keys);
    EXPECT_EQ(e->color(), 4);
    EXPECT_EQ(e->skill(), 0);
    EXPECT_TRUE(e->nnickname.empty());
    db = reopen();
    ASSERT_EQ(Bag::data.size(), 1u);
    // Bag::data[0] is the piece loaded from the slot, so this checks the stored row and not the
    // object held in e.
    EXPECT_EQ(extKeys(*Bag::data[0]), keys);
    EXPECT_EQ(Bag::data[0]->skill(), 0);
}
