// The guide NPC speaks and opens its task tree (or only speaks when the
// tree is done); the store-upgrade NPC asks before it takes its 30000
// "来吉卡" and 5 coral pieces, and takes nothing on a no.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "InGameTest.h"
#include "db/CDbExt.h"
#include "db/GameDb.h"
#include "db/GameDbSysObj.h"
#include "mod/conf/CItem.h"
#include "mod/core/GameUi.h"
#include "mod/core/Global.h"
#include "mod/core/SolidGlobal.h"
#include "mod/items/Material.h"
#include "mod/mapnpc/MapNpcNMan.h"
#include "mod/mapnpc/MapNpcUpgradeNpc.h"
#include "mod/task/TaskNMan.h"
#include "utl/DBValueHelp.h"

using namespace tw;

namespace {

class MapNpcTest : public test::InGameTest {
protected:
    std::vector<int32_t> spoken;
    std::function<void()> lastClose;
    std::vector<std::shared_ptr<TaskNMan>> opened;
    std::vector<std::string> asked;
    std::function<void(bool)> answer;

    void SetUp() override {
        InGameTest::SetUp();
        if (HasFatalFailure()) return;
        auto speak = [this](int32_t id, std::function<void()> onClose) {
            spoken.push_back(id);
            lastClose = std::move(onClose);
        };
        MapNpcNMan::dialogue = speak;
        MapNpcUpgradeNpc::dialogue = speak;
        MapNpcNMan::openTasks = [this](std::shared_ptr<TaskNMan> t) { opened.push_back(std::move(t)); };
        GameUi::alertYesNo = [this](const std::string& text, std::function<void(bool)> onAnswer) {
            asked.push_back(text);
            answer = std::move(onAnswer);
        };
        GameUi::alert = [this](const std::string& text, std::function<void()>) { asked.push_back(text); };
    }
    void closeDialogue() {
        auto cb = std::move(lastClose);
        lastClose = nullptr;
        if (cb) cb();
    }
};

TEST_F(MapNpcTest, TheGuideNpcSpeaksThenOpensItsTree) {
    auto npc = std::make_shared<MapNpcNMan>();
    npc->start(rt::Value(nullptr));
    EXPECT_EQ(spoken, std::vector<int32_t>{MapNpcNMan::DIALOGUE_TASKS});
    EXPECT_TRUE(opened.empty());
    closeDialogue();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], npc->logic());
    EXPECT_EQ(opened[0]->getShowTasks().size(), 8u);
    // Every chain done: it only speaks.
    rt::ValueArray words = {rt::Value(static_cast<double>(0x8647785)), rt::Value(7.0)};
    GameDb::ext_obj->updateObj(CDbExt::MAPNPC_NMAN,
                               rt::Value(DBValueHelp::encodeArr2Str(rt::Value::array(std::move(words)),
                                                                    CDbExt::MAPNPC_NMAN)));
    auto done = std::make_shared<MapNpcNMan>();
    done->start(rt::Value(nullptr));
    EXPECT_TRUE(done->logic()->getShowTasks().empty());
    EXPECT_EQ(spoken.back(), MapNpcNMan::DIALOGUE_NONE);
    EXPECT_FALSE(lastClose);
    EXPECT_EQ(opened.size(), 1u);
}

TEST_F(MapNpcTest, TheStoreUpgradeSpendsWhenItsDialogueClosesWithoutAQuestion) {
    MapNpcUpgradeNpc npc;
    // Only part of the fee: the material service says what is missing, nothing is taken.
    Material::addMaterial(CItem::ITEM_GAMBLE, 30000, false);
    Material::addMaterial(CItem::L5_STONE5, 4, false);
    npc.start(rt::Value(nullptr));
    EXPECT_EQ(spoken, std::vector<int32_t>{MapNpcUpgradeNpc::DIALOGUE_OFFER});
    closeDialogue();
    EXPECT_TRUE(toasted("需要" + CItem::getName(CItem::L5_STONE5) + " x5"));
    EXPECT_EQ(Material::getItemNum(CItem::ITEM_GAMBLE), 30000);
    EXPECT_EQ(Material::getItemNum(CItem::L5_STONE5), 4);
    EXPECT_EQ(Global::solid_global->gshop_u1.v(), 0);
    // With the whole fee: closing dialogue 103 (which names it) spends it; nothing is asked.
    Material::addMaterial(CItem::L5_STONE5, 1, false);
    npc.start(rt::Value(nullptr));
    closeDialogue();
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(Material::getItemNum(CItem::ITEM_GAMBLE), 0);
    EXPECT_EQ(Material::getItemNum(CItem::L5_STONE5), 0);
    EXPECT_TRUE(toasted(MapNpcUpgradeNpc::TEXT_UNLOCKED));
    EXPECT_EQ(Global::solid_global->gshop_u1.v(), 1);
    EXPECT_EQ(GameDb::ext_obj->getXInt(CDbExt::MAPNPC_GSHOP_X, CDbExt::MAPNPC_GSHOP_X), 1);
    // A close that comes after the unlock takes nothing more.
    Material::addMaterial(CItem::ITEM_GAMBLE, 30000, false);
    Material::addMaterial(CItem::L5_STONE5, 5, false);
    MapNpcUpgradeNpc::_unlockShop();
    EXPECT_EQ(Material::getItemNum(CItem::ITEM_GAMBLE), 30000);
    EXPECT_EQ(Material::getItemNum(CItem::L5_STONE5), 5);
    // Unlocked: only the toast, after a restart too.
    spoken.clear();
    game->relaunch(60000);
    game->enterSlot(1);
    ASSERT_TRUE(Global::_inited);
    MapNpcUpgradeNpc::dialogue = [this](int32_t id, std::function<void()>) { spoken.push_back(id); };
    MapNpcUpgradeNpc().start(rt::Value(nullptr));
    EXPECT_TRUE(spoken.empty());
    EXPECT_TRUE(toasted(MapNpcUpgradeNpc::TEXT_DONE_BEFORE));
}

}  // namespace
