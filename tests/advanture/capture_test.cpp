// Capture on a map: the plug on the fight's capture seam catches level-1
// enemies during real map fights (game event 12, a saved row, the pet in the
// bag after the slot is opened again); the luck roll, the quality draw and
// the top-grade throttle by hand.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "AdvFixture.h"
#include "db/CDbExt.h"
#include "db/GameDb.h"
#include "db/GameDbSysObj.h"
#include "db/XGameDbPet.h"
#include "mod/advanture/map/MapAdventure.h"
#include "mod/advanture/map/MapIncident.h"
#include "mod/base/BaseMst.h"
#include "mod/conf/PlayerSet.h"
#include "mod/core/ExtGlobal.h"
#include "mod/core/Fight.h"
#include "mod/core/Global.h"
#include "mod/gameevent/GameEventCenter.h"
#include "mod/gameevent/VGameEvent.h"
#include "mod/pet/CatchPetPlug.h"
#include "mod/player/PetsBag.h"
#include "mod/advanture/map/BossMapAdvanture.h"
#include "mod/advanture/map/MapLadderPets.h"
#include "mod/conf/CPetEgg.h"
#include "mod/pet/PetEggCtl.h"
#include "mod/pet/VPetEgg.h"
#include "mod/conf/CMap.h"
#include "mod/role/Pet.h"
#include "mod/role/Player.h"

using namespace tw;

namespace {

class CaptureTest : public advtest::AdvTest {
protected:
    void SetUp() override {
        AdvTest::SetUp();
        db = openSlot();
        Material::init(GameDb::mtrDb->selectItemsArr());
        GameDb::petDb->checkTable();
        makePlayer();
        MapIncident::inst()->reset();
        PetsBag::init(GameDb::petDb->selectPetsBag());
        CatchPetPlug::create();
        Fight::catcher = &CatchPetPlug::seam();
    }
    void TearDown() override {
        Advanture::resetAll();
        db.reset();
        AdvTest::TearDown();
    }
    std::unique_ptr<GameDb> db;
};

TEST_F(CaptureTest, AMapFightCatchesALevelOneEnemyIntoTheBag) {
    PlayerSet::AUTO_CATCH_PET = true;
    PlayerSet::AUTO_SELL_PET = 0;
    std::vector<int32_t> caught;
    auto listener = rt::Handler::fn([&](const rt::Value& e) {
        if (auto* ev = dynamic_cast<VGameEvent*>(e.asNative().get())) caught.push_back(ev->etype);
    });
    GameEventCenter::inst().addEventListener("NXGameEvent", listener);
    Advanture::login();
    rt::seedRandom(5);
    for (int i = 0; i < 20000 && PetsBag::pets.empty(); ++i) {
        clock->advance(600);
        Advanture::fightLogic();
    }
    GameEventCenter::inst().removeEventListener("NXGameEvent", listener);
    ASSERT_FALSE(PetsBag::pets.empty()) << "no capture in the fights run";
    EXPECT_NE(std::find(caught.begin(), caught.end(), PetsBag::EVENT_PET_CAPTURED), caught.end());
    const int32_t id = PetsBag::pets[0]->id();
    const int32_t mid = PetsBag::pets[0]->mid();
    ASSERT_GT(id, 0);
    EXPECT_EQ(GameDb::petDb->selectPetByID(id).length(), 1u);

    // The slot opened again: the pet is in the bag.
    Advanture::resetAll();
    db.reset();
    GameDb::close();
    db = openSlot();
    makePlayer();
    PetsBag::init(GameDb::petDb->selectPetsBag());
    ASSERT_NE(PetsBag::getPetById(id), nullptr);
    EXPECT_EQ(PetsBag::getPetById(id)->mid(), mid);
}

TEST_F(CaptureTest, LuckRollAndTheSecondChance) {
    const CMap::MapObj* map = CMap::getMapObj(100);
    ASSERT_NE(map, nullptr);
    CatchPetPlug* plug = CatchPetPlug::inst();
    BaseMst mst;
    mst.mid(3);
    Player& catcher = *Global::player;
    catcher.lucky(0);
    // Without a map nothing is tried and the fighter acts.
    plug->setMapObj(nullptr);
    EXPECT_FALSE(plug->catchPet(&mst, &catcher));
    plug->setMapObj(map);
    PlayerSet::AUTO_SELL_PET = 99;  // every caught pet is sold: no rows
    struct Case {
        std::vector<double> draws;
        bool turn;
    };
    // Luck 0: chance 10; 0.099 succeeds, 0.1 fails and the second draw decides.
    int events = 0;
    auto listener = rt::Handler::fn([&](const rt::Value&) { ++events; });
    GameEventCenter::inst().addEventListener("NXGameEvent", listener);
    for (const Case& c : {Case{{0.099, 0.0, 0.0}, true}, Case{{0.1, 0.5, 0.0, 0.0}, true},
                          Case{{0.1, 0.5001}, false}}) {
        rt::scriptRandom(c.draws);
        EXPECT_EQ(plug->catchPet(&mst, &catcher), c.turn) << c.draws[1];
    }
    GameEventCenter::inst().removeEventListener("NXGameEvent", listener);
    // Both catches were sold at once: the capture still counts, no row stays.
    EXPECT_EQ(events, 2);
    EXPECT_TRUE(PetsBag::pets.empty());
    EXPECT_EQ(GameDb::petDb->selectPetsBag().length(), 0u);
}

TEST_F(CaptureTest, QualityRollsByMapRebirthsAndThrottle) {
    CatchPetPlug* plug = CatchPetPlug::inst();
    EXPECT_EQ(CatchPetPlug::getGoldMapZone(8), 4);
    ExtGlobal::low_pet_color.ref().v(0);
    // Index 1205 (step 5), age 8: the plain roll (850 range) tops out at 849 → colour 2.
    rt::scriptRandom({0.999});
    EXPECT_EQ(plug->getRand(8, 0, 1205), 2);
    // Age 10: the rich roll; zone 0, step 5: range 1200 - 95.
    rt::scriptRandom({0.5, 0.999});
    EXPECT_EQ(plug->getRand(10, 0, 1205), 5);  // 1103 > 990
    // Step 12: 972 while recent; 0.99 x 972 = 962 → colour 4 of the second table.
    Global::fight_count = 0;
    plug->_catch_count_ = 0;
    rt::scriptRandom({0.5, 0.99});
    EXPECT_EQ(plug->getRand(30, 0, 1212), 4);
    // A position skill's low-colour chance forces the plain roll.
    ExtGlobal::low_pet_color.ref().v(60);
    rt::scriptRandom({0.5, 0.999});
    EXPECT_EQ(plug->getRand(30, 0, 1212), 2);
    ExtGlobal::low_pet_color.ref().v(0);
    rt::scriptRandom({0.5, 0.99});
    EXPECT_EQ(plug->getRand(30, 0, 1212), 4);
    // Step 13 goes to the 960 range of the first table: 0.9999 x 960 = 959 → 4.
    Global::fight_count = 150001;
    rt::scriptRandom({0.5, 0.9999});
    EXPECT_EQ(plug->getRand(30, 0, 1213), 4);
}

TEST_F(CaptureTest, ATopGradeCaptureIsRememberedAndLowersTheNext) {
    PlayerSet::AUTO_SELL_PET = 0;
    CatchPetPlug* plug = CatchPetPlug::inst();
    plug->setMapObj(CMap::getMapObj(100));
    BaseMst mst;
    mst.mid(3);
    Global::player->lucky(1000);  // chance 110: always caught
    Global::fight_count = 80000;
    plug->_catch_count_ = 10000;  // exactly 70000 fights ago: not recent
    // Force a grade-5 pet: capture until one is kept at grade 5.
    bool kept = false;
    for (uint32_t seed = 1; seed < 400 && !kept; ++seed) {
        rt::seedRandom(seed);
        PetsBag::init(rt::Value());
        ASSERT_TRUE(plug->catchPet(&mst, Global::player.get()));
        kept = !PetsBag::pets.empty() && PetsBag::pets.back()->max_growth >= 5;
    }
    ASSERT_TRUE(kept);
    EXPECT_EQ(plug->_catch_count_, 80000);
    EXPECT_EQ(GameDb::ext_obj->getTempExtVal(CDbExt::CATCH_BIG_PET_COUNT).toInt32(), 80000);
    // One fight later every top-grade catch is lowered to grade 2.
    Global::fight_count = 80001;
    for (uint32_t seed = 400; seed < 800; ++seed) {
        rt::seedRandom(seed);
        PetsBag::init(rt::Value());
        plug->catchPet(&mst, Global::player.get());
        ASSERT_EQ(PetsBag::pets.size(), 1u);
        EXPECT_LT(PetsBag::pets.back()->max_growth, 5);
    }
    EXPECT_EQ(plug->_catch_count_, 80000);
}

// The ladder maps hand their blueprints to the blueprint controller: an
// egg map's floor-10 blueprint is in the bag and in the save.
TEST_F(CaptureTest, AnEggMapsBlueprintIsKeptInTheBagAndTheSave) {
    CPetEgg::classInit();
    PetEggCtl::getInst().init();
    ASSERT_EQ(MapLadderPets::service, nullptr);
    MapEggAdvanture egg;
    egg.startMap(CMap::getMapObj(217));
    rt::seedRandom(11);
    std::shared_ptr<VPetEgg> kept;
    for (int i = 0; i < 50 && !kept; ++i) kept = egg.dropEgg(10);
    ASSERT_NE(kept, nullptr);
    ASSERT_GT(kept->id(), 0);
    const auto& list = PetsBag::show_egg_list.ref();
    EXPECT_NE(std::find(list.begin(), list.end(), kept), list.end());
    EXPECT_EQ(GameDb::petEgg->selectObjByID(kept->id()).length(), 1u);
}

}  // namespace
