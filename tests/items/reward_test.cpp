// The reward dispatcher: one row per kind, the kind objects against bare
// numbers, the equipment caps, the species offset of the extra-skill pets and
// the experience grant at zero experience.
#include <gtest/gtest.h>

#include "ItemsFixture.h"
#include "mod/base/ItemObject.h"
#include "mod/conf/CMstObj.h"
#include "mod/core/ExtGlobal.h"
#include "mod/conf/CRebirthGift.h"
#include "mod/core/Item.h"
#include "mod/rebirth/RebirthPlug.h"
#include "mod/items/Equip.h"
#include "mod/player/PetsBag.h"
#include "mod/role/Pet.h"
#include "mod/shop/ShellBank.h"
#include "rt/core/Random.h"

using namespace tw;

namespace {

class RewardTest : public itemstest::ItemsTest {
protected:
    void SetUp() override {
        itemstest::ItemsTest::SetUp();
        db = openAndLoad();
        GameDb::petDb->checkTable();
        makePlayer();
        makeSets();
        PetsBag::init(rt::Value());
        rt::seedRandom(11);
    }
    void TearDown() override {
        db.reset();
        itemstest::ItemsTest::TearDown();
    }
    std::unique_ptr<GameDb> db;
};

TEST_F(RewardTest, GoldRowsMatchOnlyTheKindObject) {
    Global::gold(1000);
    EXPECT_EQ(Item::addItem(RewardKind(101), 0, 500), "");
    EXPECT_EQ(Global::gold(), 1000);
    EXPECT_EQ(Item::addItem(CItem::TYPE_GOLD, 0, 500), "石币x500");
    EXPECT_EQ(Global::gold(), 1500);
    // A non-zero argument is the amount; the text still shows the value.
    EXPECT_EQ(Item::addItem(CItem::TYPE_GOLD, 300, 500), "石币x500");
    EXPECT_EQ(Global::gold(), 1800);
}

TEST_F(RewardTest, RowsFromOutsideAreRefusedWhenNegativeAndBoundedWhenHuge) {
    Global::gold(1000);
    EXPECT_EQ(Item::addItem(CItem::TYPE_GOLD, 0, -500), "");
    EXPECT_EQ(Item::addItem(CItem::TYPE_GOLD, -300, 5), "");
    EXPECT_EQ(Global::gold(), 1000);
    const ItemObject* stone = CItem::STONES_LIST()[0];
    EXPECT_EQ(Item::addItem(CItem::TYPE_ITEM_NORMAL, stone, -3), "");
    EXPECT_EQ(Material::getItemNum(stone), 0);
    int32_t before = ExtGlobal::ex_quick_fight();
    EXPECT_EQ(Item::addItem(CItem::TYPE2_QUICK_FIGHT, 0, 2147483647), "快速战斗次数 +100000000");
    EXPECT_EQ(ExtGlobal::ex_quick_fight(), before + Item::MAX_AMOUNT);
}

TEST_F(RewardTest, ItemTextsHaveABlankAfterTheTimesSign) {
    const ItemObject* stone = CItem::STONES_LIST()[0];
    EXPECT_EQ(Item::addItem(CItem::TYPE_ITEM_NORMAL, stone, 3), CItem::getName(stone) + "x 3");
    EXPECT_EQ(Material::getItemNum(stone), 3);
    // By id: the same item.
    EXPECT_EQ(Item::addItem(CItem::TYPE_ITEM_SERVER, stone->v(), 2), CItem::getName(stone) + "x 2");
    EXPECT_EQ(Material::getItemNum(stone), 5);
    EXPECT_EQ(Item::addItem(CItem::TYPE_ITEM_SERVER, 999999, 2), "");
    // A bare 2 is not the item kind.
    EXPECT_EQ(Item::addItem(RewardKind(2), stone, 1), "");
    EXPECT_EQ(Material::getItemNum(stone), 5);
    // Shell coins go to the bank.
    int32_t shells = ShellBank::getInst()->shell_gold();
    Item::addItem(CItem::TYPE_ITEM_NORMAL, CItem::ITAG_SHELL, 7);
    EXPECT_EQ(ShellBank::getInst()->shell_gold(), shells + 7);
}

TEST_F(RewardTest, EquipmentIsCappedAtLevel13AndColour4) {
    std::string name = Item::addItem(CItem::TYPE_EQUIP, 20, 7);
    ASSERT_FALSE(Bag::data.empty());
    const Equip& piece = *Bag::data.ref().back();
    EXPECT_EQ(piece.glvl(), 13);
    EXPECT_EQ(piece.color(), 4);
    EXPECT_EQ(name, piece.nickname);
}

TEST_F(RewardTest, ExtraSkillSpeciesBecomeTheirBaseSpeciesWithOneSkill) {
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
        rt::seedRandom(seed);
        PetsBag::init(rt::Value());
        std::string name = Item::addItem(CItem::TYPE_PET, 10003, 2);
        EXPECT_EQ(name, CMst::getMstCfg(10003)->nickname.value_or(""));
        ASSERT_EQ(PetsBag::pets.size(), 1u);
        const Pet& pet = *PetsBag::pets[0];
        EXPECT_EQ(pet.mid(), 3);
        EXPECT_EQ(pet.color(), 2);
        ASSERT_EQ(pet.skills.size(), 1u);
        // createOneSkill adds 5 to the extra 1 to 3.
        EXPECT_GE(pet.skills[0].second, 6);
        EXPECT_LE(pet.skills[0].second, 8);
        EXPECT_GT(pet.id(), 0) << "a granted pet has its row";
    }
}

TEST_F(RewardTest, PetKindsTable) {
    struct Case {
        int32_t kind, species, value, colour;
    };
    // Kind 20 with colour 9 makes colour 1; kind 11 with colour 6 also 1.
    for (const Case& c : {Case{20, 3, 9, 1}, Case{11, 3, 6, 1}, Case{12, 3, 0, 5}, Case{15, 3, 1, 5}, Case{19, 3, 25, 1}}) {
        PetsBag::init(rt::Value());
        std::string name = Item::addItem(RewardKind(c.kind), c.species, c.value);
        ASSERT_EQ(PetsBag::pets.size(), 1u) << c.kind;
        EXPECT_EQ(PetsBag::pets[0]->color(), c.colour) << c.kind;
        EXPECT_EQ(name, CMst::getName(3)) << c.kind;
    }
    EXPECT_EQ(PetsBag::pets[0]->lvl(), 25);
    // A level reward of an extra-skill id: its base species at that level, no skills.
    PetsBag::init(rt::Value());
    Item::addItem(RewardKind(CItem::TYPE_PET_LV), 10003, 12);
    ASSERT_EQ(PetsBag::pets.size(), 1u);
    EXPECT_EQ(PetsBag::pets[0]->mid(), 3);
    EXPECT_EQ(PetsBag::pets[0]->lvl(), 12);
    EXPECT_TRUE(PetsBag::pets[0]->skills.empty());
    // No pet row: nothing.
    PetsBag::init(rt::Value());
    EXPECT_EQ(Item::addItem(CItem::TYPE_PET, 9002, 2), "");
    EXPECT_TRUE(PetsBag::pets.empty());
    // The random kinds grant the pet but answer nothing.
    EXPECT_EQ(Item::addItem(CItem::TYPE_PET_RAND, 3, 0), "");
    EXPECT_EQ(PetsBag::pets.size(), 1u);
}

TEST_F(RewardTest, SuperPetGrowthsAreRaisedToTheirSteps) {
    Item::addItem(RewardKind(CItem::TYPE_SUPER_PET), 3, 3);  // three top growths
    ASSERT_EQ(PetsBag::pets.size(), 1u);
    const Pet& pet = *PetsBag::pets[0];
    const CMstObj* row = CMst::getPetCfg(3);
    // Every growth at least 3 steps, three of them 5 steps above the species.
    int fives = 0;
    for (auto [name, base] : {std::pair{"atk", row->atk()}, {"def", row->def()}, {"dex", row->dex()}, {"hp", row->hp()}}) {
        double g = pet.growth()->getProperty(name).toNumber();
        EXPECT_GE(g, base + 3 * CMst::petColorGap(name)) << name;
        if (g >= base + 5 * CMst::petColorGap(name)) ++fives;
    }
    EXPECT_GE(fives, 3);
    EXPECT_EQ(pet.max_growth, 5);
}

TEST_F(RewardTest, ExperienceRewardReturnsAtZeroExperience) {
    Global::player->exp(0);
    int32_t lvl = Global::player->lvl();
    EXPECT_EQ(Item::addItem(CItem::TYPE_EXP, 0, 1000), "经验x1000");
    EXPECT_GE(Global::player->lvl(), lvl);
    // With experience to the next level the grant comes in chunks.
    Global::player->exp(300);
    EXPECT_EQ(Item::addItem(CItem::TYPE_EXP, 0, 1000), "经验x1000");
    EXPECT_GT(Global::player->lvl(), lvl);
}

TEST_F(RewardTest, ARebirthGiftPackIsPaidRowByRow) {
    CRebirthGift::classInit();
    Global::gold(0);
    const CRebirthGift::Pack* pack = CRebirthGift::getGift(1);
    ASSERT_NE(pack, nullptr);
    const size_t pieces = Bag::data.size();
    RebirthPlug::payGift(*pack);
    EXPECT_EQ(Material::getItemNum(CItem::ITEM_PROFESSION_UPGRADE), 500);
    EXPECT_EQ(Global::gold(), 1000000);
    ASSERT_EQ(PetsBag::pets.size(), 1u);
    EXPECT_EQ(PetsBag::pets[0]->mid(), 61);
    EXPECT_EQ(PetsBag::pets[0]->color(), 5);
    ASSERT_EQ(Bag::data.size(), pieces + 1);
    EXPECT_EQ(Bag::data.ref().back()->glvl(), 5);
}

}  // namespace
