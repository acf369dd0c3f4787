// The start-up order of the content tables: every table is built once, by
// its init function, before anything reads it; a read of an unbuilt table
// and a table built before the catalogue it copies from are refused; the
// lazy tables are built once, on first use; the program reset puts every
// table back to unbuilt and the next start-up builds each once again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mod/base/VShopItem.h"
#include "mod/conf/CAgeSkill.h"
#include "mod/conf/CDrop.h"
#include "mod/conf/CEggTotem.h"
#include "mod/conf/CEquipForge.h"
#include "mod/conf/CItem.h"
#include "mod/conf/CMap.h"
#include "mod/conf/CMst.h"
#include "mod/conf/CPetEgg.h"
#include "mod/conf/CPetRiderTrainer.h"
#include "mod/conf/CPetTalent.h"
#include "mod/conf/CPetTotem.h"
#include "mod/conf/CPlayerFace.h"
#include "mod/conf/CProTalent.h"
#include "mod/conf/CShop.h"
#include "mod/conf/CSkill.h"
#include "mod/core/Global.h"
#include "rt/core/Error.h"
#include "rt/core/Reset.h"

using namespace tw;

namespace {

class StartupOrder : public ::testing::Test {
protected:
    // The program reset puts every table back to unbuilt.
    void SetUp() override { rt::resetProgram(); }
    void TearDown() override { rt::resetProgram(); }
    static bool allBuilt() {
        return CItem::built() && CShop::built() && CPlayerFace::built() && CPetEgg::built() && CEquipForge::built() &&
               CPetTotem::built();
    }
    // Every start-up table refuses a read until built.
    static void expectStartUpTablesRefuseReads() {
        EXPECT_THROW(CItem::getItemById(23), rt::IllegalOperationError);
        EXPECT_THROW(CShop::NPC_SHOP(9001), rt::IllegalOperationError);
        EXPECT_THROW(CEquipForge::getSuitName(1), rt::IllegalOperationError);
        EXPECT_THROW(CPetEgg::getConfig(10001), rt::IllegalOperationError);
        EXPECT_THROW(CPetTotem::pet_totem_data(3), rt::IllegalOperationError);
        EXPECT_THROW(CPlayerFace::data(), rt::IllegalOperationError);
        EXPECT_EQ(CItem::ITEM_SHELL1, nullptr);
    }
};

TEST_F(StartupOrder, ReadingAnUnbuiltTableIsRefused) {
    EXPECT_THROW(CItem::getName(nullptr), rt::IllegalOperationError);
    expectStartUpTablesRefuseReads();
    // Items are made only by the catalogue's build.
    EXPECT_THROW(CItem::_initItem(23, "x", "y", 1), rt::IllegalOperationError);
}

TEST_F(StartupOrder, TablesThatCopyItemsNeedTheCatalogueFirst) {
    EXPECT_THROW(CShop::classInit(), rt::IllegalOperationError);
    EXPECT_THROW(CEquipForge::classInit(), rt::IllegalOperationError);
    EXPECT_THROW(CPetTotem::classInit(), rt::IllegalOperationError);
    EXPECT_FALSE(CShop::built() || CEquipForge::built() || CPetTotem::built());
    CItem::classInit();
    CShop::classInit();
    EXPECT_EQ(CShop::NPC_SHOP(9001)->items[0].second->tar_item, CItem::ITEM_PET_FORGE_2);
}

TEST_F(StartupOrder, StartUpBuildsEveryTableOnceBeforeItIsRead) {
    ASSERT_NO_THROW(Global::preInitConfig());
    EXPECT_TRUE(allBuilt());
    EXPECT_FALSE(CEggTotem::built()) << "built on first use";
    EXPECT_FALSE(CPetRiderTrainer::built()) << "built on first use";

    // What each table took from the catalogue is the catalogue's one instance.
    EXPECT_EQ(CEquipForge::SOUL_SUIT(1)->material[0], CItem::ITEM_STONE1);
    EXPECT_EQ(CEquipForge::SUBGROUP_DROP(10702)->i1, CItem::L5_MS2);
    EXPECT_EQ(CPetTotem::TOWN_PETTOTEMS()[2], CItem::TOWN_PETTOTEM14);
    EXPECT_EQ(CShop::NPC_SHOP(9002)->items.back().second->cost_item1, CItem::Poi_Town_2);
    EXPECT_EQ(CItem::getItemById(4081), CItem::ITEM_SHELL1);

    // A second start-up (the game restarted in the same process) builds nothing
    // again: every table keeps its instances.
    const ItemObject* shell = CItem::ITEM_SHELL1;
    const VShopItem* offer = CShop::NPC_SHOP(9001)->items[0].second.get();
    const CEquipForge::Suit* suit = CEquipForge::SUIT_ADD(1);
    const CPetEgg::Row* egg = &CPetEgg::getConfig(10001);
    const auto* totem = CPetTotem::pet_totem_data(3);
    const auto* faces = &CPlayerFace::data();
    CPlayerFace::showlist().push_back(2);
    ASSERT_NO_THROW(Global::preInitConfig());
    EXPECT_EQ(CItem::ITEM_SHELL1, shell);
    EXPECT_EQ(CShop::NPC_SHOP(9001)->items[0].second.get(), offer);
    EXPECT_EQ(CEquipForge::SUIT_ADD(1), suit);
    EXPECT_EQ(&CPetEgg::getConfig(10001), egg);
    EXPECT_EQ(CPetTotem::pet_totem_data(3), totem);
    EXPECT_EQ(&CPlayerFace::data(), faces);
    EXPECT_EQ(CPlayerFace::showlist(), (std::vector<int32_t>{1, 8, 11, 2}));
}

TEST_F(StartupOrder, ProgramResetUnbuildsEveryTableAndStartUpBuildsThemAgain) {
    ASSERT_NO_THROW(Global::preInitConfig());
    ASSERT_NE(CEggTotem::getTotem(20001), nullptr);
    ASSERT_NE(CPetRiderTrainer::getColorList(3), nullptr);
    const int32_t ageReq = CAgeSkill::getReqVal(12104, 10);
    const std::string shellName = CItem::getName(CItem::ITEM_SHELL1);
    // What a running game changes in its tables goes with the reset.
    CPlayerFace::showlist().push_back(2);
    CAgeSkill::registSkill(12104, 999, 999, 999, 999);
    ASSERT_NE(CAgeSkill::getReqVal(12104, 10), ageReq);

    rt::resetProgram();
    EXPECT_FALSE(CItem::built() || CShop::built() || CPlayerFace::built() || CPetEgg::built() ||
                 CEquipForge::built() || CPetTotem::built() || CEggTotem::built() || CPetRiderTrainer::built());
    expectStartUpTablesRefuseReads();
    EXPECT_EQ(CMst::M1, nullptr);

    ASSERT_NO_THROW(Global::preInitConfig());
    EXPECT_TRUE(allBuilt());
    EXPECT_FALSE(CEggTotem::built() || CPetRiderTrainer::built()) << "still built on first use only";
    EXPECT_EQ(CItem::getItemById(4081), CItem::ITEM_SHELL1);
    EXPECT_EQ(CItem::getName(CItem::ITEM_SHELL1), shellName);
    EXPECT_NE(CMst::M1, nullptr);
    EXPECT_EQ(CShop::NPC_SHOP(9001)->items[0].second->tar_item, CItem::ITEM_PET_FORGE_2)
        << "tables that copy items hold the new catalogue's instances";
    EXPECT_EQ(CDrop::EQP_SKILL_SPLIT()[1], CItem::SRS_STONE1) << "so do the drop lists";
    EXPECT_EQ(CPlayerFace::showlist(), (std::vector<int32_t>{1, 8, 11}));
    EXPECT_EQ(CAgeSkill::getReqVal(12104, 10), ageReq);
}

TEST_F(StartupOrder, LazyTablesAreBuiltOnceOnFirstUse) {
    EXPECT_FALSE(CPetRiderTrainer::built());
    const std::vector<int32_t>* list = CPetRiderTrainer::getColorList(3);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(*list, (std::vector<int32_t>{303, 306, 313, 310, 316}));
    EXPECT_TRUE(CPetRiderTrainer::built());
    const auto* data = &CPetRiderTrainer::data();
    EXPECT_EQ(CPetRiderTrainer::getColorList(3), list) << "a later use builds nothing again";
    EXPECT_EQ(&CPetRiderTrainer::data(), data);

    EXPECT_FALSE(CEggTotem::built());
    const CEggTotem::Totem* t = CEggTotem::getTotem(20001);
    EXPECT_TRUE(CEggTotem::built());
    EXPECT_EQ(CEggTotem::getTotem(20001), t);
    EXPECT_EQ(&CEggTotem::egg_totem_data().front().second, t);
}

}  // namespace
