// The guide NPC's task tree on a real slot file: a new save shows the first
// task of every chain and only marks the adjustment as done; stored levels
// unpack four bits per chain; hand-ins pay unmultiplied prizes, move the
// chain on and are kept; finished chains show nothing; an old save's
// compensation is paid once.
#include <gtest/gtest.h>

#include "TaskGameTest.h"
#include "db/GameDbSysObj.h"
#include "mod/conf/CItem.h"
#include "mod/core/GlobalGold.h"
#include "mod/items/Material.h"
#include "mod/task/TaskNMan.h"

using namespace tw;

namespace {

class TaskNManTest : public test::TaskGameTest {
protected:
    static void storeWords(std::vector<int32_t> words) {
        rt::ValueArray a;
        for (int32_t w : words) a.emplace_back(static_cast<double>(w));
        GameDb::ext_obj->updateObj(CDbExt::MAPNPC_NMAN,
                                   rt::Value(DBValueHelp::encodeArr2Str(rt::Value::array(std::move(a)),
                                                                        CDbExt::MAPNPC_NMAN)));
    }
    static std::vector<int32_t> storedWords() {
        rt::Value w = DBValueHelp::decodeStr2Arr(GameDb::ext_obj->getTempExtVal(CDbExt::MAPNPC_NMAN), CDbExt::MAPNPC_NMAN);
        std::vector<int32_t> out;
        for (size_t i = 0; i < w.length(); ++i) out.push_back(w[i].toInt32());
        return out;
    }
    static int32_t version() { return GameDb::ext_obj->getXInt(CDbExt::TASKDB_VER, CDbExt::TASKDB_VER); }
    static std::vector<int32_t> shownKeys(const TaskNMan& tree) {
        std::vector<int32_t> out;
        for (const auto& t : tree.getShowTasks()) out.push_back(t->config_subtype);
        return out;
    }
};

TEST_F(TaskNManTest, ANewSaveShowsTheFirstTaskOfEveryChain) {
    TaskNMan tree;
    EXPECT_TRUE(tree.getTaskLvs().empty());
    EXPECT_EQ(shownKeys(tree), (std::vector<int32_t>{11000, 11100, 11200, 11300, 11400, 11500, 11600, 11700}));
    for (size_t i = 0; i < tree.getShowTasks().size(); ++i) {
        const auto& t = tree.getShowTasks()[i];
        EXPECT_EQ(t->id, 100 + static_cast<int32_t>(i));
        EXPECT_EQ(t->config_type, CTask::TASK_NMAN);
        EXPECT_EQ(logic().getTaskById(t->id), nullptr) << "tree tasks are not the manager's";
    }
    EXPECT_EQ(version(), 1);
    EXPECT_FALSE(toasted(TaskDbChange::TEXT_COMPENSATION));
    EXPECT_EQ(tree.getTaskConfigId(8), 0);
    EXPECT_EQ(tree.getTaskConfigId(-1), 0);
}

TEST_F(TaskNManTest, StoredWordsUnpackFourBitsPerChain) {
    storeWords({0x321, 0x2});
    TaskNMan tree;
    ASSERT_EQ(tree.getTaskLvs().size(), 8u);
    const std::vector<int32_t> levels = {1, 2, 3, 0, 0, 0, 0, 2};
    for (size_t i = 0; i < 8; ++i) EXPECT_EQ(tree.getTaskLvs()[i]->v(), levels[i]) << i;
    EXPECT_EQ(shownKeys(tree), (std::vector<int32_t>{11001, 11102, 11203, 11300, 11400, 11500, 11600, 11702}));
    // One word only: the eighth chain has no entry and starts at its first record.
    storeWords({0x1});
    TaskNMan one;
    EXPECT_EQ(one.getTaskLvs().size(), 7u);
    EXPECT_EQ(one.getTaskConfigId(7), 11700);
}

TEST_F(TaskNManTest, HandInPaysMovesTheChainAndIsKept) {
    storeWords({0x10});  // one word: chains 0 to 6, the rebirth chain one step on
    TaskNMan tree;
    // Chain 7 (no entry yet): hold 1000 of 杉木2.
    EXPECT_FALSE(tree.getPrise(7));
    EXPECT_TRUE(toasted(TaskNMan::TEXT_NOT_MET));
    Material::addMaterial(CItem::ITEM_WOOD2, 1000, false);
    for (const auto& t : tree.getShowTasks()) t->update(rt::Value(nullptr));
    const int32_t gold = GlobalGold::gold();
    EXPECT_TRUE(tree.getPrise(7));
    EXPECT_EQ(GlobalGold::gold(), gold + 200000);
    EXPECT_TRUE(toasted("获得:石币x200000")) << testing::PrintToString(toasts());
    EXPECT_EQ(Material::getItemNum(CItem::ITEM_WOOD2), 1000) << "nothing taken";
    EXPECT_EQ(tree.getTaskConfigId(7), 11701);
    EXPECT_EQ(storedWords(), (std::vector<int32_t>{0x10, 0x1}));
    EXPECT_FALSE(tree.getPrise(-1));
    EXPECT_FALSE(tree.getPrise(9));
    // The level chain at level 50: 100000 coins, then the next step waits for 80.
    player()._lvl.v(50);
    for (const auto& t : tree.getShowTasks()) t->update(rt::Value(nullptr));
    const int32_t before = GlobalGold::gold();
    ASSERT_TRUE(tree.getPrise(0));
    EXPECT_EQ(GlobalGold::gold(), before + 100000);
    EXPECT_EQ(storedWords(), (std::vector<int32_t>{0x11, 0x1}));
    for (const auto& t : tree.getShowTasks()) t->update(rt::Value(nullptr));
    EXPECT_FALSE(tree.getPrise(0));
    // A new talk reads the same levels back.
    TaskNMan again;
    EXPECT_EQ(shownKeys(again)[0], 11001);
    EXPECT_EQ(again.getTaskConfigId(1), 11101);
    EXPECT_EQ(again.getTaskConfigId(7), 11701);
}

TEST_F(TaskNManTest, AFinishedChainShowsNothing) {
    storeWords({0x5});  // the level chain has five records: all done
    TaskNMan tree;
    EXPECT_EQ(tree.getShowTasks().size(), 7u);
    EXPECT_EQ(shownKeys(tree)[0], 11100);
    EXPECT_FALSE(tree.getPrise(0));
}

TEST_F(TaskNManTest, AnOldSaveIsCompensatedOnce) {
    GameDb::ext_obj->updateXInt(CDbExt::TASKDB_VER, 0, CDbExt::TASKDB_VER);
    storeWords({(7 << 8) | (5 << 4)});  // rebirth chain at 5, rider chain at 7
    const int32_t t1 = Material::getItemNum(CItem::ITEM_TALENT1);
    const int32_t t2 = Material::getItemNum(CItem::ITEM_TALENT2);
    TaskNMan tree;
    EXPECT_EQ(Material::getItemNum(CItem::ITEM_TALENT1), t1 + 500);
    EXPECT_EQ(Material::getItemNum(CItem::ITEM_TALENT2), t2 + 500);
    EXPECT_TRUE(toasted(TaskDbChange::TEXT_COMPENSATION));
    EXPECT_EQ(version(), 1);
    TaskNMan again;
    EXPECT_EQ(Material::getItemNum(CItem::ITEM_TALENT1), t1 + 500);
    // Levels at the thresholds give nothing of that chain, but the toast all the same.
    GameDb::ext_obj->updateXInt(CDbExt::TASKDB_VER, 0, CDbExt::TASKDB_VER);
    storeWords({(5 << 8) | (3 << 4)});
    TaskNMan low;
    EXPECT_EQ(Material::getItemNum(CItem::ITEM_TALENT1), t1 + 500);
}

}  // namespace
