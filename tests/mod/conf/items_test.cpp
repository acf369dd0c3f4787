// The item catalogue and the reward names: counts, the prices and texts the
// catalogue is given, identity of the shared item references, and the
// names and descriptions of reward references of every kind.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "mod/base/ItemObject.h"
#include "mod/conf/CCVC.h"
#include "mod/conf/CItem.h"
#include "mod/conf/CMst.h"
#include "utl/ValueHelpConst.h"

using namespace tw;

namespace {

// Checks the catalogue that CItem builds and the texts it derives for rewards from a kind and a
// value. The fixture builds the item table and the CMst name table before each test, since the
// static item pointers compared here are null until the build has run. Most checks compare
// addresses rather than ids: a name, a description or a reward kind is matched by which object is
// passed in. The tests change no table, so they can run in any order.
class ItemCatalogue : public ::testing::Test {
protected:
    void SetUp() override {
        CItem::classInit();
        CMst::classInit();
    }
};

TEST_F(ItemCatalogue, CountsIdsAndTags) {
    ASSERT_EQ(CItem::ITEMS().size(), 206u);
    ASSERT_EQ(CItem::_SItems().size(), 11u);
    // A set drops repeats, so two items with one id would leave fewer than 206 entries.
    std::set<int32_t> ids;
    for (const ItemObject* item : CItem::ITEMS()) {
        ASSERT_NE(item->cid(), nullptr);
        EXPECT_EQ(item->type_tag, 0);
        ids.insert(item->v());
    }
    EXPECT_EQ(ids.size(), 206u) << "catalogue ids are unique";
    // Build order: first and last, and 7314 before 7311.
    EXPECT_EQ(CItem::ITEMS().front(), CItem::ITEM_PROFESSION_UPGRADE);
    EXPECT_EQ(CItem::ITEMS().back(), CItem::LAND5_X4);
    size_t f3 = 0, f1 = 0;
    for (size_t i = 0; i < CItem::ITEMS().size(); ++i) {
        if (CItem::ITEMS()[i] == CItem::TOWN_F3) f3 = i;
        if (CItem::ITEMS()[i] == CItem::TOWN_F1) f1 = i;
    }
    EXPECT_LT(f3, f1);
    // These eleven have neither an id nor a price holder. As each item in ITEMS has an id holder,
    // the two lists cannot overlap.
    for (const ItemObject* item : CItem::_SItems()) {
        EXPECT_EQ(item->cid(), nullptr);
        EXPECT_EQ(item->ps(), nullptr);
    }
    struct Tag {
        const ItemObject* item;
        int32_t tag;
    };
    // The first element names Tag because the element type of the braced list is deduced from it;
    // the others can then use bare braces.
    for (Tag t : {Tag{CItem::TOWN_PETTOTEM11, 1012}, {CItem::TOWN_PETTOTEM14, 1012}, {CItem::ITAG_EQUIP, 1011},
                  {CItem::ITAG_EQUIP_TOT_4, 1011}, {CItem::ITAG_SHELL, 1014}, {CItem::ITAG_AGE_PIECE, 1016}})
        EXPECT_EQ(t.item->type_tag, t.tag);
}

TEST_F(ItemCatalogue, TheFourteenPricesAndNoOthers) {
    struct Price {
        const ItemObject* item;
        int32_t ps;
    };
    const Price prices[] = {{CItem::ITEM_BAG_NUM, 2000000}, {CItem::ITEM_PET_FORGE_2, 5000000},
                            {CItem::ITEM_JOB_ADV1, 5000},   {CItem::ITEM_JOB_ADV1B, 3000},
                            {CItem::ITEM_JOB_ADV2, 3000},   {CItem::ITEM_JOB_ADV2B, 3000},
                            {CItem::ITEM_JOB_ADV3, 3000},   {CItem::ITEM_JOB_ADV3B, 3000},
                            {CItem::ITEM_JOB_ADV4, 3000},   {CItem::ITEM_JOB_ADV4B, 3000},
                            {CItem::ITEM_SHELL1, 10000},    {CItem::ITEM_SHELL2, 100000},
                            {CItem::ITEM_SHELL3, 1000000},  {CItem::LAND1_GOLD, 100000}};
    for (const Price& p : prices) {
        // An item without a price has a null holder, so the pointer is checked before v() is read
        // through it.
        ASSERT_NE(p.item->ps(), nullptr) << CItem::getName(p.item);
        EXPECT_EQ(p.item->ps()->v(), p.ps) << CItem::getName(p.item);
    }
    int priced = 0;
    // Each comparison adds 0 or 1. The loop above has found a price on the 14 listed items, so a
    // total of 14 leaves no price for an item outside the list.
    for (const ItemObject* item : CItem::ITEMS()) priced += item->ps() != nullptr;
    EXPECT_EQ(priced, 14);
    EXPECT_EQ(CItem::ITEM_PROFESSION_UPGRADE->ps(), nullptr);
}

TEST_F(ItemCatalogue, NamesByIdentityNotById) {
    EXPECT_EQ(CItem::getName(CItem::ITEM_BAG_NUM), "背包扩充符");
    EXPECT_EQ(CItem::getName(CItem::ITAG_SHELL), "贝壳币");
    // This object carries id 23, the id of ITEM_BAG_NUM, but lives at another address. The name
    // lookup goes by address and gives the fallback text, where a lookup by id would give the bag
    // item's name.
    ItemObject foreign;
    foreign.setCid(23);
    EXPECT_EQ(CItem::getName(&foreign), "?????");
    EXPECT_EQ(CItem::getName(nullptr), "?????");
    // Two items share the name "乌鲁石3"; each id leads to its own instance.
    EXPECT_NE(CItem::Poi_Npc_3, CItem::Poi_Age_p1);
    EXPECT_EQ(CItem::getName(CItem::Poi_Npc_3), "乌鲁石3");
    EXPECT_EQ(CItem::getName(CItem::Poi_Age_p1), "乌鲁石3");
    EXPECT_EQ(CItem::getItemById(7248), CItem::Poi_Npc_3);
    EXPECT_EQ(CItem::getItemById(7251), CItem::Poi_Age_p1);
    EXPECT_EQ(CItem::getItemById(23), CItem::ITEM_BAG_NUM);
    // An id with no item gives null, even when it lies between used ids such as 7248 and 7251.
    EXPECT_EQ(CItem::getItemById(7250), nullptr);
    // The round trip from item to id and back must end at the same instance, not at an equal copy.
    for (const ItemObject* item : CItem::ITEMS()) EXPECT_EQ(CItem::getItemById(item->v()), item);
    // Nine distinct items all named "融合用1".
    std::set<const ItemObject*> fusion;
    for (int32_t id = 7261; id <= 7269; ++id) {
        // The set holds addresses, so nine entries prove nine instances behind one name. A null
        // from a missing id would fail the name check below.
        fusion.insert(CItem::getItemById(id));
        EXPECT_EQ(CItem::getName(CItem::getItemById(id)), "融合用1");
    }
    EXPECT_EQ(fusion.size(), 9u);
}

TEST_F(ItemCatalogue, ListsAndDescriptions) {
    ASSERT_EQ(CItem::STONES_LIST().size(), 9u);
    EXPECT_EQ(CItem::STONES_LIST().front(), CItem::ITEM_STONE1);
    EXPECT_EQ(CItem::STONES_LIST().back(), CItem::ITEM_STONE9);
    ASSERT_EQ(CItem::FURS_LIST().size(), 5u);
    EXPECT_EQ(CItem::FURS_LIST().front(), CItem::ITEM_FUR1);
    // The kind is passed as the shared holder's address; a plain 2 would not select the item
    // texts.
    const IValue* N = CItem::TYPE_ITEM_NORMAL;
    struct Des {
        const ItemObject* item;
        const char* r;
    };
    // Not each item has a text: ITEM_STONE5 has one, while ITEM_STONE6 gets the same fallback as
    // an unknown object.
    for (Des d : {Des{CItem::ITEM_STONE1, "材质粗糙"},
                  {CItem::ITEM_STONE5, "传奇般的品质"},
                  {CItem::ITEM_STONE6, "未知"},
                  {CItem::ITEM_FUR2, "材质一般,看起来不太碍眼"},
                  {CItem::ITEM_MAT_SOUL_WIND3, "材质优良,可以用来做点什么"},
                  {CItem::ITEM_MAT_SOUL_GROUND2, "合成苍绿系列套装时需要使用的材料"},
                  {CItem::ITEM_PET_SKILL11, "用于宠物学习技能"},
                  {CItem::Poi_fnpc8, "用于升级NPC修克"},
                  {CItem::RTALENT_SEAL, "用于升级苦修职业天赋. \n职业技能加满26点后由职业界面进入职业天赋进阶功能界面"},
                  {CItem::ITEM_BAG_NUM, "用于额外升级背包容量\n出售可以获得200W石币"},
                  {CItem::ITAG_EQUIP_TOT_4, "镶嵌在精灵图腾上,获得加成效果, 金色幸运要求8260,10280,12460,14800"}})
        EXPECT_EQ(CItem::getDesByType(N, d.item), d.r) << CItem::getName(d.item);
}

TEST_F(ItemCatalogue, KindObjectsAreTheSharedHoldersAndOnlyThoseMatch) {
    EXPECT_EQ(CItem::TYPE_ITEM_SERVER, &CCVC::V1);
    EXPECT_EQ(CItem::TYPE_ITEM_NORMAL, &CCVC::V2);
    EXPECT_EQ(CItem::TYPE_GOLD, &CCVC::V101);
    EXPECT_EQ(CItem::TYPE_EXP, &CCVC::V102);
    EXPECT_EQ(CItem::TYPE2_QUICK_FIGHT, &CCVC::V9995);
    EXPECT_EQ(CItem::TYPE2_QUICK_FIGHT_LOCAL, &CCVC::V9994);
    // A kind made from a holder equals only a kind made from that same holder, while kinds made
    // from plain numbers compare by value, as with 13 below.
    EXPECT_TRUE(RewardKind(&CCVC::V2) == RewardKind(CItem::TYPE_ITEM_NORMAL));
    EXPECT_FALSE(RewardKind(2) == RewardKind(CItem::TYPE_ITEM_NORMAL));
    // This holder also contains 2 but is not CCVC::V2, so it makes a different kind.
    ValueHelpConst otherTwo(2);
    EXPECT_FALSE(RewardKind(&otherTwo) == RewardKind(CItem::TYPE_ITEM_NORMAL));
    EXPECT_TRUE(RewardKind(13) == RewardKind(CItem::TYPE_PET_RAND));
}

TEST_F(ItemCatalogue, RewardNames) {
    ValueHelpConst zero(0), amount(5000), part(3), species(131);
    const std::string bird = CMst::getName(131);
    // An empty name would let the comparisons with the bare species name pass on an empty result,
    // so the test stops here.
    ASSERT_FALSE(bird.empty());
    EXPECT_EQ(CItem::getNameByType(CItem::TYPE_ITEM_NORMAL, CItem::ITEM_SHELL1), "贝1");
    // For the item kind the value must itself be a catalogue item; a holder of 5000 is not one and
    // gets the fallback name.
    EXPECT_EQ(CItem::getNameByType(CItem::TYPE_ITEM_NORMAL, &amount), "?????");
    // An amount of 0 leaves out the count, whereas 5000 adds " x5000".
    EXPECT_EQ(CItem::getNameByType(CItem::TYPE_GOLD, &zero), "石币");
    EXPECT_EQ(CItem::getNameByType(CItem::TYPE_GOLD, &amount), "石币 x5000");
    EXPECT_EQ(CItem::getNameByType(CItem::TYPE_EXP, nullptr), "经验");
    // 103 works as a plain number, but 101 and 102 do not: gold and experience are known by their
    // holders, so the bare numbers end in "no name".
    EXPECT_EQ(CItem::getNameByType(103, nullptr), "宠物经验");
    EXPECT_EQ(CItem::getNameByType(102, nullptr), "no name");
    EXPECT_EQ(CItem::getNameByType(101, &amount), "no name");
    EXPECT_EQ(CItem::getNameByType(13, &species), bird + "(随机品质)");
    EXPECT_EQ(CItem::getNameByType(14, &species), bird + "(较高品质)");
    // Kinds 11 and 12 give the species name alone, while 13 and 14 add a quality suffix to it.
    EXPECT_EQ(CItem::getNameByType(11, &species), bird);
    EXPECT_EQ(CItem::getNameByType(12, &species), bird);
    EXPECT_EQ(CItem::getNameByType(21, &part), "衣服");
    EXPECT_EQ(CItem::getNameByType(CItem::TYPE_ITEM_SERVER, &amount), "no name");
    EXPECT_EQ(CItem::getNameByType(CItem::TYPE2_QUICK_FIGHT, &amount), "no name");
}

TEST_F(ItemCatalogue, RewardDescriptions) {
    ValueHelpConst species(131);
    const std::string bird = CMst::getName(131);
    EXPECT_EQ(CItem::getDesByType(CItem::TYPE_GOLD, nullptr), "石币");
    EXPECT_EQ(CItem::getDesByType(CItem::TYPE_ITEM_NORMAL, CItem::ITEM_SHELL1), "出售可以获得1w石币");
    EXPECT_EQ(CItem::getDesByType(CItem::TYPE_ITEM_NORMAL, CItem::ITEM_STONE7), "未知");
    EXPECT_EQ(CItem::getDesByType(CItem::TYPE_ITEM_NORMAL, CItem::ITAG_EQUIP), "装备");
    ItemObject foreign;
    // 4081 is the id of ITEM_SHELL1, yet the description is not found, because descriptions too go
    // by address.
    foreign.setCid(4081);
    EXPECT_EQ(CItem::getDesByType(CItem::TYPE_ITEM_NORMAL, &foreign), "未知");
    // Kind 11 has a name but no description, so the two lookups do not cover the same kinds.
    EXPECT_EQ(CItem::getDesByType(11, &species), "未知");
    EXPECT_EQ(CItem::getDesByType(14, &species), bird + "(较高品质)");
    EXPECT_EQ(CItem::getDesByType(13, &species), bird + "(随机品质)");
    EXPECT_EQ(CItem::getDesByType(2, CItem::ITEM_SHELL1), "未知") << "a plain 2 is not the item kind";
}

}  // namespace
