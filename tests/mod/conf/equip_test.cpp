// Equipment constants and the suit and forging table: the figures the
// formulas give, the suit draw, the lookups and their defaults.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "mod/base/BaseAttr.h"
#include "mod/conf/CCVC.h"
#include "mod/conf/CEquip.h"
#include "mod/conf/CEquipForge.h"
#include "mod/conf/CItem.h"
#include "utl/DropRand.h"
#include "utl/ValueHelpConst.h"

using namespace tw;

namespace {

// Builds the items before the forging table, whose rows hold pointers to items, such as i1 of
// group 10101. SetUp runs before each test, so both builds must give the same tables when repeated
// in one process.
class EquipTables : public ::testing::Test {
protected:
    void SetUp() override {
        CItem::classInit();
        CEquipForge::classInit();
    }
};

TEST_F(EquipTables, PartNamesAndBaseAttributes) {
    EXPECT_EQ(CEquip::getName(3, 0), "衣服");
    EXPECT_EQ(CEquip::getName(4, 0), "腰带");
    EXPECT_EQ(CEquip::getName(8, 0), "noequip");
    EXPECT_EQ(CEquip::getName(-1, 0), "noequip");
    // A suit id never falls back to the plain part names.
    EXPECT_EQ(CEquip::getName(6, 10012), "生命符纹指环");
    // Suit 10110 exists but has no name for part 1, while suit 999 below is unknown; both give an
    // empty optional, not "noequip".
    EXPECT_EQ(CEquip::getName(1, 10110), std::nullopt);
    EXPECT_EQ(CEquip::getName(3, 999), std::nullopt);
    // Row p holds the two entries of part p. PART_BASE_ATT is flat, so part 3 is found at indexes
    // 6 and 7.
    const int32_t base[8][2] = {{4, 5}, {3, 1}, {4, 9}, {1, 4}, {2, 6}, {5, 1}, {7, 5}, {3, 1}};
    for (int p = 0; p < CEquip::PART_MAX; ++p) {
        EXPECT_EQ(CEquip::PART_BASE_ATT[2 * p], base[p][0]);
        EXPECT_EQ(CEquip::PART_BASE_ATT[2 * p + 1], base[p][1]);
    }
    EXPECT_EQ(CEquip::ATT_NAME("attr_all"), "四维");
    EXPECT_EQ(CEquip::ATT_NAME("crit_def"), "暴击抵抗");
    EXPECT_EQ(CEquip::ATT_NAME("combat"), std::nullopt);
    EXPECT_EQ(CEquip::ATT_NAME_LIST.size(), 12u);
}

TEST_F(EquipTables, BaseAndExtraAttributeMaxima) {
    struct Case {
        int32_t cap;
        const char* key;
        int32_t glvl, growth, s, want;
    };
    // A cap too high to take effect, so the cases that use it show the uncapped figure.
    const int32_t big = std::numeric_limits<int32_t>::max();
    // For atk the figures follow ((s + 1) * (s * 16) / 2 + 131) * 2: s = 5 gives (240 + 131) * 2 =
    // 742, and s = 0 leaves 131 * 2 = 262. After 25 the count starts over, so s = 26 gives what 1
    // would, (16 + 131) * 2 = 294. The cap of 500 cuts 742 down to 500.
    for (Case c : {Case{big, "atk", 10, 0, 5, 742}, {big, "atk", 10, 0, 0, 262}, {big, "atk", 10, 0, 26, 294},
                   {big, "atk", 10, 0, 25, (26 * (25 * 16) / 2 + 131) * 2}, {500, "atk", 10, 0, 5, 500},
                   {big, "hp", 0, 0, 0, 393}, {big, "mpr", 10, 0, 5, 0}, {big, "attr_all", 10, 0, 5, 0},
                   {big, "nothing", 10, 0, 5, 0}})
        EXPECT_EQ(CEquip::getBaseAttrMax(c.cap, c.key, c.glvl, c.growth, c.s), c.want) << c.key << ' ' << c.s;
    // Three times the 79 that scale 1 gives at the same level, as in the last check of this test.
    EXPECT_EQ(CEquip::getExtArrtMax(60, "hp"), 237);
    EXPECT_EQ(CEquip::getExtArrtMax(120, "dex"), 157);
    // Types without a scale entry have scale 0.
    EXPECT_EQ(CEquip::getExtArrtMax(60, "mpr"), 0);
    EXPECT_EQ(CEquip::getExtArrtMax(60, "attr_all"), 0);
    EXPECT_EQ(CEquip::getExtArrtMax(60, "nothing"), 79) << "an unknown key counts as id 0, scale 1";
}

TEST_F(EquipTables, OriginGradeUndoesTheSeriesForge) {
    // Without a suit the given grade comes back and the growth of 99 is ignored; the rune and
    // poison-land suits below behave alike.
    EXPECT_EQ(CEquip::findEquipOriginGlvl(7, 0, 99), 7);
    EXPECT_EQ(CEquip::findEquipOriginGlvl(2, 10012, 30), 2) << "rune suit";
    EXPECT_EQ(CEquip::findEquipOriginGlvl(2, 10110, 30), 2) << "poison-land suit";
    // The type of suit 102 adds 5, so 27 - 5 = 22, and grade 15 is the one with int(22.5) = 22.
    // The grade passed in, 1, plays no part.
    EXPECT_EQ(CEquip::findEquipOriginGlvl(1, 102, 27), 15);
    EXPECT_EQ(CEquip::findEquipOriginGlvl(1, 102, 26), 14);
    EXPECT_EQ(CEquip::findEquipOriginGlvl(1, 999, 27), 18) << "unknown suit: type 0, add 0";
    // The forge sets growth int(grade x 3 / 2) + add; the inverse finds the grade back.
    for (int32_t grade = 5; grade <= 22; ++grade) {
        // The truncation loses a half for odd grades: grade 5 gives int(7.5) + 5 = 12. Going back,
        // 7 * 2 / 3 = 4.67 must therefore end at 5, not 4.
        int32_t growth = static_cast<int32_t>(grade * 3 / 2.0) + 5;
        EXPECT_EQ(CEquip::findEquipOriginGlvl(1, 1, growth), grade) << grade;
    }
}

TEST_F(EquipTables, AddAttr2Role) {
    BaseAttr attr;
    attr.atk(10);
    CEquip::addAttr2Role(attr, {});
    EXPECT_EQ(attr.atk(), 10);
    // The pairs are added to what the record holds, so atk becomes 10 + 5, and hp starts from 0.
    CEquip::addAttr2Role(attr, {{"atk", 5}, {"hp", 7}});
    EXPECT_EQ(attr.atk(), 15);
    EXPECT_EQ(attr.hp(), 7);
}

TEST_F(EquipTables, GroupsPathsAndSeries) {
    EXPECT_EQ(CEquipForge::getRandGroup(0, 5), 10000);
    // A non-zero first argument gives 10000 + 100 * first + second, here 10503. With 0 the second
    // argument is ignored and the result is 10000.
    EXPECT_EQ(CEquipForge::getRandGroup(5, 3), 10503);
    EXPECT_EQ(CEquipForge::getRandGroup(2, 1), 10201);
    EXPECT_EQ(CEquipForge::getRandGroup(1, 7), 10107);
    // getRandGroup(2, 1) yields this id although no such group exists, so a caller must be ready
    // for null from the lookups.
    EXPECT_EQ(CEquipForge::SUBGROUP_DROP(10201), nullptr);
    EXPECT_EQ(CEquipForge::FORGE_SUBGROUP_TABLE(10201), nullptr);
    ASSERT_NE(CEquipForge::FORGE_SUBGROUP_TABLE(10000), nullptr);
    EXPECT_EQ(*CEquipForge::FORGE_SUBGROUP_TABLE(10000), (std::vector<int32_t>{10101, 10301, 10401, 10501, 10601, 10701}));
    EXPECT_EQ(*CEquipForge::FORGE_SUBGROUP_TABLE(10502), std::vector<int32_t>{10503});
    const CEquipForge::Group* g = CEquipForge::SUBGROUP_DROP(10101);
    ASSERT_NE(g, nullptr);
    // Compares addresses: the group must refer to the shared CCVC constant itself, not to another
    // object of equal value.
    EXPECT_EQ(g->e, &CCVC::V20);
    EXPECT_EQ(g->i1, CItem::ITEM_STONE1);
    EXPECT_EQ(g->i2, CItem::ITEM_MAT_SOUL_GROUND1);
    EXPECT_EQ(CEquipForge::SUBGROUP_DROP(10701)->e, &CCVC::V15);
    EXPECT_EQ(CEquipForge::SUBGROUP_DROP(10503)->i2, nullptr);
    for (int32_t t : {1, 2, 3, 4}) EXPECT_EQ(CEquipForge::getForgeGrowthAdd(t), 5) << t;
    for (int32_t t : {5, 6, 7, 0, 8, 9, 10, -1, 1001}) EXPECT_EQ(CEquipForge::getForgeGrowthAdd(t), 0) << t;
    const CEquipForge::BaseRow* row = CEquipForge::SOUL_SUIT(4);
    ASSERT_NE(row, nullptr);
    EXPECT_STREQ(row->name, "玄黄套装");
    EXPECT_EQ(row->glvlReq, 11);
    EXPECT_EQ(row->luckyReq, 210);
    EXPECT_EQ(row->material, (std::vector<const ItemObject*>{CItem::ITEM_FUR1, CItem::ITEM_FUR2}));
    EXPECT_FALSE(CEquipForge::SOUL_SUIT(5)->material2.has_value());
    EXPECT_EQ(CEquipForge::SOUL_SUIT(1)->parts[2].attr2, 9);
    EXPECT_STREQ(CEquipForge::SOUL_SUIT(3)->parts[1].name, "焰红战斧");
    EXPECT_EQ(CEquipForge::SOUL_SUIT(0), nullptr);
    EXPECT_EQ(CEquipForge::SOUL_SUIT(8), nullptr);
    // Type 0 is present with a null class, so a null from FORGE_TYPE_CLASS does not mean that the
    // type is missing; the _has form tells the two apart.
    EXPECT_TRUE(CEquipForge::FORGE_TYPE_CLASS_has(0));
    EXPECT_EQ(CEquipForge::FORGE_TYPE_CLASS(0), nullptr);
    EXPECT_STREQ(CEquipForge::FORGE_TYPE_CLASS(3), "深红");
    EXPECT_FALSE(CEquipForge::FORGE_TYPE_CLASS_has(1001));
}

TEST_F(EquipTables, SuitDrawByRoll) {
    auto draw = [](int32_t group, int32_t roll) {
        const auto& r = CEquipForge::SUBGROUP_DROP(group)->r;
        // The list r is flat, threshold then suit, and the last threshold strictly below the roll
        // wins. A roll of 0 passes none, so the first suit, r[1], serves as the default.
        return DropRand::getRand2(roll, r, r[1]);
    };
    struct Case {
        int32_t group, roll, suit;
    };
    // The boundaries show the strict comparison: in group 10101 a roll of 505 still gives suit 1
    // and 506 gives 102.
    for (Case c : {Case{10101, 0, 1}, {10101, 505, 1}, {10101, 506, 102}, {10101, 900, 103}, {10101, 901, 104},
                   {10401, 350, 401}, {10401, 801, 402}, {10401, 0, 401}, {10501, 999, 501}})
        EXPECT_EQ(draw(c.group, c.roll), c.suit) << c.group << ' ' << c.roll;
    // The chances out of 1000 that the rule gives.
    std::map<int32_t, int32_t> counts;
    // Runs through every roll instead of sampling, so the counts are exact. Suit 111 gets rolls 0
    // to 505, which makes 506, the 0 coming from the default; the four counts add up to 1000.
    for (int32_t roll = 0; roll < 1000; ++roll) ++counts[draw(10102, roll)];
    EXPECT_EQ(counts, (std::map<int32_t, int32_t>{{111, 506}, {112, 217}, {113, 128}, {114, 149}}));
}

TEST_F(EquipTables, SuitRecords) {
    const auto& suits = CEquipForge::SUIT_ADD_ALL();
    EXPECT_EQ(suits.size(), 49u);
    int series = 0, rune = 0, poi = 0;
    // A suit that is neither rune nor poison-land counts as a series suit, so the three totals
    // must add up to the table size: 27 + 10 + 12 = 49.
    for (const auto& [id, s] : suits) {
        if (s.type == CEquipForge::EQP_TOT_TYPE)
            ++rune;
        else if (s.type == CEquipForge::EQP_POI_TYPE)
            ++poi;
        else
            ++series;
    }
    EXPECT_EQ(series, 27);
    EXPECT_EQ(rune, 10);
    EXPECT_EQ(poi, 12);
    EXPECT_EQ(CEquipForge::getForgeType(102), 1);
    EXPECT_EQ(CEquipForge::getForgeType(10012), 1001);
    EXPECT_EQ(CEquipForge::getForgeType(999), 0);
    EXPECT_EQ(CEquipForge::getSuitName(999), std::nullopt);
    EXPECT_EQ(CEquipForge::getSuitName(3), "深红套装1");
    EXPECT_EQ(CEquipForge::getEquipName(6, 10012), "生命符纹指环");
    EXPECT_EQ(CEquipForge::getEquipName(7, 10012), std::nullopt);
    EXPECT_EQ(CEquipForge::getEquipName(1, 10110), std::nullopt);
    EXPECT_EQ(CEquipForge::getEquipName(7, 10121), "风灵项链");
    EXPECT_EQ(CEquipForge::getEquipName(7, 10117), "毒兽项链");
    // A known suit without effects gives an empty list, whereas id 0 gives null, so callers have
    // to handle both.
    ASSERT_NE(CEquipForge::getSuitEft(10011), nullptr);
    EXPECT_TRUE(CEquipForge::getSuitEft(10011)->empty());
    EXPECT_EQ(CEquipForge::getSuitEft(602)->size(), 2u);
    EXPECT_EQ(CEquipForge::getSuitEft(0), nullptr);
    const auto& e701 = *CEquipForge::getSuitEft(701);
    EXPECT_EQ(e701[0].value, &CCVC::V300);
    EXPECT_EQ(e701[2].type, 33);
    EXPECT_EQ(e701[2].value->v(), 3000);
    EXPECT_EQ((*CEquipForge::getSuitEft(702))[0].value, &CCVC::V500);
    EXPECT_EQ((*CEquipForge::getSuitEft(10020))[1].value, &CCVC::V150);
    EXPECT_EQ((*CEquipForge::getSuitEft(10123))[0].value, &CCVC::V6);
    EXPECT_EQ((*CEquipForge::getSuitEft(10123))[0].type2, 10522);
    EXPECT_EQ(CEquipForge::SUIT_ADD(104)->flag, 193);
    EXPECT_EQ(CEquipForge::getDropFromStr(10602), "材料: 详见尼斯庄园商店");
    EXPECT_EQ(CEquipForge::getDropFromStr(10201), std::nullopt);
    EXPECT_EQ(CEquipForge::getDropFromStr(0), std::nullopt);
}

}  // namespace
