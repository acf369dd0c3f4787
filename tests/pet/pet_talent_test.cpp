// Pet talents: the record's maxima, level rule, points, reset, what it adds
// to the pet and its saved form; the controller's feeding, level-up, pools,
// effect draws and budget, each with the costs and texts of their edges.
#include <gtest/gtest.h>

#include "PetOpFixture.h"
#include "mod/core/ViewIds.h"
#include "db/GameDb.h"
#include "mod/base/BaseProfession.h"
#include "mod/conf/CItem.h"
#include "mod/conf/CMst.h"
#include "mod/conf/CMstObj.h"
#include "mod/items/Material.h"
#include "mod/pet/PetTalentClt.h"
#include "mod/pet/VPetTalent.h"
#include "mod/shop/ShellBank.h"
#include "utl/DBValueHelp.h"

using namespace tw;

namespace {

class PetTalentTest : public pettest::PetOpTest {
protected:
    // A bag pet of species 3 with that rebirth count and a talent at level lvl.
    std::shared_ptr<Pet> talentPet(int32_t age, int32_t lvl) {
        auto pet = loyalPet(1000);
        pet->age(age);
        PetTalentClt::_checkPetTalentInit(pet);
        pet->talent->lvl(lvl);
        pet->talent->_flushMax(age);
        return pet;
    }
    static int32_t num(const ItemObject* item) { return Material::getItemNum(item); }
    static const ItemObject* band(int32_t i) { return CPetTalent::talent_material_lvl()[static_cast<size_t>(i)]; }
    void givePearls(int32_t n) {
        for (int32_t t = 0; t < 4; ++t) Material::addMaterial(pearl(t), n);
    }
};

// ---- the record ---------------------------------------------------------------------------------

TEST_F(PetTalentTest, ANewTalentIsLevelZeroAndItsFirstLevelNeedsNoPoints) {
    const CMstObj* cfg = CMst::getPetCfg(3);
    ASSERT_NE(cfg, nullptr);
    VPetTalent t(3, 2);
    t.initCache(rt::Value::object(), 0);
    EXPECT_EQ(t.lvl(), 0);
    EXPECT_EQ(t.talent_exp(), 0);
    EXPECT_EQ(t.talent_exp_max(), 0);
    EXPECT_EQ(t.eft_pool_id(), 101);
    EXPECT_FALSE(t.lvl_attr.has_value());
    ASSERT_TRUE(t.mMax.has_value());
    EXPECT_EQ((*t.mMax)[0], cfg->def());
    EXPECT_EQ((*t.mMax)[1], cfg->hp());
    EXPECT_EQ((*t.mMax)[2], cfg->atk());
    EXPECT_EQ((*t.mMax)[3], cfg->dex());
    t.changeTalentLvl(0);
    EXPECT_EQ(t.lvl(), 1);
    // Nothing saved chooses no pool: 101 is what goes into the row.
    EXPECT_EQ(DBValueHelp::decodeInt(t.cache_obj()["epId"], CDbExt::DMASK_PET), 101);
    // A null saved form changes nothing.
    t.initCache(rt::Value(), 0);
    EXPECT_EQ(t.lvl(), 1);
}

TEST_F(PetTalentTest, MaximaLevelsAndCaps) {
    const CMstObj* cfg = CMst::getPetCfg(3);
    VPetTalent t(3, 2);
    t.initCache(rt::Value::object(), 4);
    t.lvl(10);
    t._flushMax(4);
    EXPECT_EQ((*t.mMax)[1], 1000 + 21 * cfg->hp()) << "four rebirths add 1000, level 10 gives 21 steps";
    const int32_t hpCap = (1000 + 21 * cfg->hp()) / 10;
    t.s1.v(hpCap - 5);
    EXPECT_FALSE(t.checkTypeMax(1, 4));
    EXPECT_TRUE(t.checkTypeMax(1, 5));
    EXPECT_FALSE(t.checkTypeMax(7, 1000)) << "an unknown type";

    // The hp maximum of the rules' example: 1630 hit points, 160 points
    // held, 5 more would be 1650: the pool stops at 163.
    VPetTalent u(3, 2);
    u.initCache(rt::Value::object(), 4);
    u.changeMax(0, {500, 1630, 500, 500});
    u.s1.v(160);
    u.changePoint(nullptr, 1, 5);
    EXPECT_EQ(u.s1.v(), 163);
    EXPECT_EQ(u.talent_exp(), 163);
    u.changePoint(nullptr, 1, -200);
    EXPECT_EQ(u.s1.v(), 0) << "a pool never goes below 0";

    for (auto [lvl, max] : std::vector<std::pair<int32_t, int32_t>>{{1, 50}, {60, 3000}, {61, 3660}, {80, 4800}}) {
        u.lvl(lvl);
        EXPECT_EQ(u.talent_exp_max(), max) << lvl;
    }
    // The ceiling: level 80 rises no more.
    u.s0.v(5000);
    u._flushLvl();
    u.lvl(80);
    u.changeTalentLvl(4);
    EXPECT_EQ(u.lvl(), 80);
}

TEST_F(PetTalentTest, AResetKeepsThePointsAndAPoolAboveItsNewMaximumFallsToIt) {
    VPetTalent t(3, 2);
    t.initCache(rt::Value::object(), 0);
    t.lvl(40);
    t.s0.v(500);
    t.s1.v(500);
    t.s2.v(500);
    t.s3.v(500);
    t._flushLvl();
    t.lvl_attr = std::vector<int32_t>{9, 1, 20, 3, 51, 5};
    t.eft_pool_id(203);
    Pet scratch(3, 2);
    t.resetTalent(&scratch);
    EXPECT_EQ(t.lvl(), 1);
    EXPECT_EQ(t.talent_exp(), 2000);
    EXPECT_TRUE(t.lvl_attr && t.lvl_attr->empty());
    EXPECT_EQ(t.eft_pool_id(), 101);
    t.changeTalentLvl(0);
    EXPECT_EQ(t.lvl(), 2) << "the standing points level it up again at once";
    // Level 2, no rebirth: defence maximum 5 x 14; a negative change of a
    // pool above it still sets it to the maximum.
    t._flushMax(0);
    const double max = (*t.mMax)[0];
    t.changePoint(nullptr, 0, -1);
    EXPECT_EQ(t.s0.v(), static_cast<int32_t>(max));
}

TEST_F(PetTalentTest, TheSavedFormLoadsSixEffectEntriesAndKeepsUnknownKeys) {
    auto code = [](int32_t v) { return DBValueHelp::encodeInt(v, CDbExt::DMASK_PET); };
    rt::ValueArray nine;
    for (int32_t i = 1; i <= 9; ++i) nine.push_back(code(i));
    rt::Value saved = rt::Value::object({{"lvl", code(12)},
                                         {"epId", code(202)},
                                         {"lvl_attr", rt::Value::array(nine)},
                                         {"s0", code(1)},
                                         {"s1", code(2)},
                                         {"s2", code(3)},
                                         {"s3", code(4)},
                                         {"note", "later"}});
    VPetTalent t(3, 2);
    t.initCache(saved, 0);
    EXPECT_EQ(t.lvl(), 12);
    EXPECT_EQ(t.eft_pool_id(), 202);
    ASSERT_TRUE(t.lvl_attr);
    EXPECT_EQ(*t.lvl_attr, (std::vector<int32_t>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(t.talent_exp(), 10);
    EXPECT_EQ(t.getAttrByType("hp"), 20);
    rt::Value out = t.cache_obj();
    EXPECT_EQ(out["note"].toString(), "later");
    EXPECT_EQ(out["lvl_attr"].length(), 6u);
    EXPECT_EQ(DBValueHelp::decodeInt(out["s3"], CDbExt::DMASK_PET), 4);

    // Through the save: the pet row keeps the talent as it was.
    auto pet = talentPet(2, 12);
    pet->talent->initCache(saved, 2);
    PetTalentClt::savePet(pet);
    const int32_t id = pet->id();
    reopenBag();
    auto again = PetsBag::getPetById(id);
    ASSERT_TRUE(again && again->talent);
    EXPECT_EQ(again->talent->lvl(), 12);
    EXPECT_EQ(again->talent->eft_pool_id(), 202);
    EXPECT_EQ(*again->talent->lvl_attr, (std::vector<int32_t>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(again->talent->cache_obj()["note"].toString(), "later");
}

TEST_F(PetTalentTest, ThePointsReachThePetOnceAcrossRecomputations) {
    auto pet = loyalPet(1000);
    pet->recalculateAll();
    const int32_t def = pet->def(), hp = pet->hp(), atk = pet->atk(), dex = pet->dex();
    PetTalentClt::_checkPetTalentInit(pet);
    VPetTalent& t = *pet->talent;
    t.changeMax(0, {1000, 1000, 1000, 1000});
    t.changePoint(pet.get(), 0, 5);
    t.changePoint(pet.get(), 1, 3);
    t.changePoint(pet.get(), 2, 2);
    t.changePoint(pet.get(), 3, 1);
    EXPECT_EQ(pet->def(), def + 5);
    EXPECT_EQ(pet->hp(), hp + 30);
    EXPECT_EQ(pet->atk(), atk + 2);
    EXPECT_EQ(pet->dex(), dex + 1);
    pet->recalculateAll();
    pet->recalculateAll();
    EXPECT_EQ(pet->def(), def + 5);
    EXPECT_EQ(pet->hp(), hp + 30);
    t.clearAttr(pet.get(), 0);
    EXPECT_EQ(pet->def(), def);
    EXPECT_EQ(pet->hp(), hp);
}

TEST_F(PetTalentTest, TakingTheTalentOffRemovesTheEffectsPutOnWhateverTheLevelNow) {
    auto pet = talentPet(2, 30);
    pet->recalculateAll();
    const int32_t hp = pet->hp(), atk = pet->atk();
    VPetTalent& t = *pet->talent;
    t.clearAttr(pet.get(), 0);
    t.lvl_attr = std::vector<int32_t>{9, 1, 20, 9, 3, 20};
    t.activeAttr(pet.get(), 0);
    EXPECT_NE(pet->hp(), hp);
    EXPECT_NE(pet->atk(), atk);
    // The level drops below the effects' count (a reset, a loaded row):
    // both effects still come off.
    t.lvl(1);
    t.clearAttr(pet.get(), 0);
    t.lvl_attr.reset();
    t.activeAttr(pet.get(), 0);
    EXPECT_EQ(pet->hp(), hp);
    EXPECT_EQ(pet->atk(), atk);
}

// ---- the controller ----------------------------------------------------------------------------

TEST_F(PetTalentTest, APetWithoutRebirthFeedsAtLevelZeroButNeverLevelsUp) {
    Global::gold(1000000);
    auto pet = loyalPet(1000);
    // Feeding without a talent makes one and stops.
    PetTalentClt::eatTalentStone(pet, 0, false);
    ASSERT_TRUE(pet->talent);
    EXPECT_TRUE(alerts.empty());
    EXPECT_EQ(CPetTalent::getMaxTalentLvl(pet.get()), 0);
    PetTalentClt::changeTalentLvl(pet);
    EXPECT_EQ(lastToast(), PetTalentClt::TEXT_TOP);
    // Level 0: band 0, 2 per point (the remainder keeps its sign).
    Material::addMaterial(band(0), 2);
    Material::addMaterial(pearl(0), 1);
    PetTalentClt::eatTalentStone(pet, 0, false);
    EXPECT_EQ(lastAlert(), "喂食消耗 " + CItem::getName(band(0)) + " x2, \n" + CItem::getName(pearl(0)) + " x1");
    answer();
    EXPECT_GE(pet->talent->s0.v(), 1);
    ASSERT_FALSE(views.empty());
    EXPECT_EQ(views.back().id, ViewIds::VIEW_PET_TALENT);
    EXPECT_FALSE(views.back().history);
    EXPECT_TRUE(views.back().force);
    EXPECT_EQ(views.back().param.length(), 5u);
    EXPECT_EQ(views.back().param[1].toInt32(), 0);
    EXPECT_EQ(views.back().param[3].toInt32(), 1) << "the next type";
    // After a reset (level 1) the points are frozen for this pet.
    PetTalentClt::resetTalentLv(pet);
    const int32_t held = pet->talent->s0.v();
    PetTalentClt::changePoint(pet, 0, 5);
    EXPECT_EQ(pet->talent->s0.v(), held);
}

// Feeding at talent level 11: 4000 x n stone coins at once, before the
// question; then band material 1 x (0 + 3) x n and n pearls when the player
// agrees. A declined question or a material shortage keeps the coins spent.
TEST_F(PetTalentTest, FeedingSpendsItsCoinsBeforeTheQuestionAndKeepsThem) {
    auto pet = talentPet(1, 11);
    Global::gold(100000);
    Material::addMaterial(band(1), 40);
    Material::addMaterial(pearl(2), 10);
    PetTalentClt::eatTalentStone(pet, 2, true);
    EXPECT_EQ(lastAlert(), "喂食消耗 " + CItem::getName(band(1)) + " x30, \n" + CItem::getName(pearl(2)) + " x10");
    EXPECT_EQ(Global::gold(), 60000) << "the coins go before the question";
    EXPECT_EQ(num(band(1)), 40);
    answer(false);
    EXPECT_EQ(Global::gold(), 60000) << "a declined question keeps them";
    EXPECT_EQ(num(band(1)), 40);
    EXPECT_EQ(num(pearl(2)), 10);
    EXPECT_EQ(pet->talent->s2.v(), 0);
    PetTalentClt::eatTalentStone(pet, 2, true);
    EXPECT_EQ(Global::gold(), 20000);
    answer();
    EXPECT_EQ(Global::gold(), 20000);
    EXPECT_EQ(num(band(1)), 10);
    EXPECT_EQ(num(pearl(2)), 0);
    EXPECT_GE(pet->talent->s2.v(), 10);
    EXPECT_LE(pet->talent->s2.v(), 30);
    // Short of pearls at the answer: the material service says so, the
    // 4000 coins stay spent, the band material stays.
    PetTalentClt::eatTalentStone(pet, 2, false);
    EXPECT_EQ(Global::gold(), 16000);
    answer();
    EXPECT_EQ(Global::gold(), 16000);
    EXPECT_EQ(lastToast(), "需要" + CItem::getName(pearl(2)) + " x1");
    EXPECT_EQ(num(band(1)), 10);
    // Too few coins: the coin service's refusal, no question, nothing taken.
    Global::gold(3999);
    alerts.clear();
    PetTalentClt::eatTalentStone(pet, 2, false);
    EXPECT_TRUE(alerts.empty());
    EXPECT_EQ(Global::gold(), 3999);
}

TEST_F(PetTalentTest, FeedingStopsAtTheMaximumAndCapsTheGain) {
    auto pet = talentPet(1, 11);
    Global::gold(1000000);
    VPetTalent& t = *pet->talent;
    t.changeMax(0, {500, 1600, 500, 500});
    t.s1.v(150);
    Material::addMaterial(band(1), 100);
    Material::addMaterial(pearl(1), 100);
    PetTalentClt::eatTalentStone(pet, 1, true);
    answer();
    EXPECT_EQ(t.s1.v(), 160) << "9 + 150 is below 160, so it feeds; the gain stops at 160";
    PetTalentClt::eatTalentStone(pet, 1, false);
    EXPECT_EQ(lastToast(), PetTalentClt::TEXT_FULL);
}

TEST_F(PetTalentTest, LevelUpsCostTheBandMaterialAndFivePearlsEachOnce) {
    givePearls(100);
    for (auto [lvl, count] : std::vector<std::pair<int32_t, int32_t>>{{10, 1}, {19, 19}}) {
        auto pet = talentPet(2, lvl);
        VPetTalent& t = *pet->talent;
        t.s0.v(t.talent_exp_max());
        t._flushLvl();
        Material::addMaterial(band(1), count * 2);
        const int32_t before = num(band(1));
        // Two offers answered one after the other: the second is stale.
        PetTalentClt::changeTalentLvl(pet);
        PetTalentClt::changeTalentLvl(pet);
        ASSERT_EQ(alerts.size(), 2u);
        EXPECT_EQ(alerts[0].text, "提升天赋等级消耗 " + CItem::getName(band(1)) + " x" + std::to_string(count) +
                                      ",\n地、水、火、风灵珠各 x5");
        answer();
        answer();
        EXPECT_EQ(t.lvl(), lvl + 1);
        EXPECT_EQ(num(band(1)), before - count);
        EXPECT_EQ(lastToast(), BaseProfession::TEXT_STALE_OFFER);
    }
    EXPECT_EQ(num(pearl(3)), 90);
    // Too little experience; the warning above level 60.
    auto pet = talentPet(4, 60);
    PetTalentClt::changeTalentLvl(pet);
    EXPECT_EQ(lastToast(), PetTalentClt::TEXT_EXP_LOW);
    pet->talent->s0.v(3000);
    pet->talent->_flushLvl();
    alerts.clear();
    PetTalentClt::changeTalentLvl(pet);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].text, PetTalentClt::TEXT_ABOVE_60);
    answer();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].text.rfind("提升天赋等级消耗 ", 0), 0u);
}

TEST_F(PetTalentTest, PoolSwitchesOfferTheSuccessorAndTheOtherGroups) {
    auto bare = loyalPet(1000);
    EXPECT_EQ(PetTalentClt::getPetTalentPointMax(bare.get()), 10);
    EXPECT_EQ(PetTalentClt::getEftPoolIds(bare.get()), (std::vector<int32_t>{102, 201, 301, 401}));
    PetTalentClt::flushTalentEftPool(bare, 102);
    EXPECT_EQ(lastToast(), PetTalentClt::TEXT_EXP_ZERO);

    auto pet = talentPet(2, 40);
    pet->talent->eft_pool_id(102);
    EXPECT_EQ(PetTalentClt::getEftPoolIds(pet.get()), (std::vector<int32_t>{103, 201, 301, 401}));
    ShellBank::getInst()->_shell_gold = 40;  // past the first bank level's limit
    const auto* p103 = CPetTalent::eft_pool_list(103);
    const auto* p201 = CPetTalent::eft_pool_list(201);
    Material::addMaterial(p103->umatItem, p103->umatCount);
    Material::addMaterial(p201->umatItem, p201->umatCount);
    PetTalentClt::flushTalentEftPool(pet, 103);
    EXPECT_EQ(lastAlert(), "更换天赋池消耗需要: \n " + CItem::getName(p103->umatItem) + " x" +
                               std::to_string(p103->umatCount));
    answer();
    EXPECT_EQ(pet->talent->eft_pool_id(), 103);
    EXPECT_EQ(ShellBank::getInst()->shell_gold(), 40) << "a successor costs no shell coins";
    EXPECT_EQ(lastToast(), PetTalentClt::TEXT_POOL_DONE);
    PetTalentClt::flushTalentEftPool(pet, 201);
    EXPECT_EQ(lastAlert(), "重置天赋池需要: \n贝壳币x30, " + CItem::getName(p201->umatItem) + " x" +
                               std::to_string(p201->umatCount));
    answer();
    EXPECT_EQ(pet->talent->eft_pool_id(), 201);
    EXPECT_EQ(ShellBank::getInst()->shell_gold(), 10);
    // A pool not offered does nothing; one above the level is refused.
    alerts.clear();
    PetTalentClt::flushTalentEftPool(pet, 203);
    EXPECT_TRUE(alerts.empty());
    pet->talent->lvl(20);
    PetTalentClt::flushTalentEftPool(pet, 301);
    EXPECT_EQ(lastToast(), "该天赋池要求天赋等级>25");
}

TEST_F(PetTalentTest, DrawsNeedTheSlotsLevelAndTheirMaterialAndFitTheBudget) {
    auto pet = talentPet(2, 2);
    PetTalentClt::createLvlEftSelect(pet, 0);
    EXPECT_EQ(lastToast(), PetTalentClt::TEXT_LVL_LOW);
    pet->talent->lvl(30);
    PetTalentClt::createLvlEftSelect(pet, 1);
    EXPECT_EQ(lastToast(), PetTalentClt::TEXT_SLOT0_EMPTY);

    // Level 3 and the quadruple [0, 9, 3, 320]: g = 3, a value of 4 to 6,
    // as many budget points.
    pet->talent->lvl(3);
    const int32_t cap = CPetTalent::getMaxTalentLvl(pet.get());
    PetTalentClt::createLvlEft(pet, {0, 9, 3, 320}, cap, 0);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_NE(alerts[0].text.find("随机上限"), std::string::npos);
    answer();
    ASSERT_TRUE(pet->talent->lvl_attr);
    const auto& a = *pet->talent->lvl_attr;
    ASSERT_EQ(a.size(), 3u);
    EXPECT_EQ(a[0], 3);
    EXPECT_EQ(a[1], 320);
    EXPECT_GE(a[2], 4);
    EXPECT_LE(a[2], 6);
    EXPECT_EQ(PetTalentClt::getPetTalentPoint(pet.get()), a[2]);
    EXPECT_EQ(PetTalentClt::getPetTalentPointMax(pet.get()), 36);

    // A draw below its lowest level gives nothing, as does the other slot's effect.
    PetTalentClt::createLvlEft(pet, {5, 9, 9, 1}, cap, 0);
    EXPECT_EQ(lastToast(), PetTalentClt::TEXT_NOTHING);
    pet->talent->lvl(30);
    PetTalentClt::createLvlEft(pet, {0, 9, 3, 320}, cap, 1);
    EXPECT_EQ(lastToast(), PetTalentClt::TEXT_NOTHING);

    // Over budget (90 at level 30): slot 0 holds 89 points.
    (*pet->talent->lvl_attr) = {6, 1, 89};
    alerts.clear();
    PetTalentClt::createLvlEft(pet, {0, 9, 9, 1}, cap, 1);
    answer();
    EXPECT_EQ(lastToast(), PetTalentClt::TEXT_NO_BUDGET);
    EXPECT_EQ(pet->talent->lvl_attr->size(), 3u);
    // Redrawing slot 0 counts the new effect instead of the old one.
    PetTalentClt::createLvlEft(pet, {0, 40, 9, 1}, cap, 0);
    answer();
    EXPECT_EQ((*pet->talent->lvl_attr)[0], 9);
    EXPECT_EQ(lastToast().find(pet->nickname + PetTalentClt::TEXT_GAINED), 0u);
}

TEST_F(PetTalentTest, TheDrawMaterialIsPaidWhenTheDrawIsConfirmed) {
    auto pet = talentPet(1, 3);
    const auto* pool = CPetTalent::eft_pool_list(101);
    Material::addMaterial(pool->emat, 1);
    PetTalentClt::createLvlEftSelect(pet, 0);
    ASSERT_EQ(alerts.size(), 1u);
    answer(false);
    EXPECT_EQ(num(pool->emat), 1);
    EXPECT_TRUE(alerts.empty());
    PetTalentClt::createLvlEftSelect(pet, 0);
    answer();
    EXPECT_EQ(num(pool->emat), 0);
}

TEST_F(PetTalentTest, AResetKeepsThePointsOnThePet) {
    PetTalentClt::resetTalentLv(loyalPet(1000));
    EXPECT_EQ(lastToast(), PetTalentClt::TEXT_NO_TALENT);
    auto pet = talentPet(3, 40);
    pet->talent->changeMax(0, {1000, 1000, 1000, 1000});
    pet->talent->changePoint(pet.get(), 0, 50);
    pet->recalculateAll();
    const int32_t def = pet->def();
    PetTalentClt::resetTalentLv(pet);
    EXPECT_EQ(pet->talent->lvl(), 1);
    EXPECT_EQ(pet->talent->s0.v(), 50);
    EXPECT_EQ(pet->def(), def) << "the points' bonus stays after a reset";
    pet->recalculateAll();
    EXPECT_EQ(pet->def(), def);
}

}  // namespace
