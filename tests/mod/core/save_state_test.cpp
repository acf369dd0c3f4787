// Opening another slot in the same process: the state of the first save is
// dropped and the second save shows only its own values.
#include <gtest/gtest.h>

#include <memory>

#include "GameRun.h"
#include "db/CDbExt.h"
#include "db/GameDbSysInt.h"
#include "mod/core/Fight.h"
#include "mod/core/Global.h"
#include "mod/role/Player.h"
#include "rt/core/SaveState.h"

using namespace tw;

namespace {

class SaveStateTest : public ::testing::Test {
protected:
    peers::TempDir dir;
    std::unique_ptr<shell2::GameRun> game = std::make_unique<shell2::GameRun>(dir.path());

    // What the save-slot screen does for a slot, without the age gate.
    void openSlot(int slot, const std::string& name) {
        PlayerSet::nick = name;
        DgCache::setUid(name, slot);
        Global::init();
    }
};

TEST_F(SaveStateTest, TheNextSlotShowsItsOwnPlayerAndNothingOfTheFirst) {
    game->newGame("阿宝");
    ASSERT_TRUE(Global::_inited);
    ASSERT_EQ(DgCache::using_index, 1);
    // Slot 1 is played: gold, modifiers, counters, a fight under way.
    std::weak_ptr<Player> first = Global::player.ref();
    Global::gold(1234);
    ExtGlobal::max_task_id = 7;
    ExtGlobal::ex_mst_atk(50);
    ExtGlobal::setLowData("poi1", 3);
    DailyLogic::setTodayTimes(CDbExt::ADS_TODAY, 4);
    GameDb::ext_int->updateObj(CDbExt::ADV_COUNT, 42);
    Global::fight_count = 9;
    Fight::a_team.push_back(Global::player.get());
    Fight::round_flag(1);
    const int32_t lvl1 = ExtGlobal::ex_mst_lvl_1();

    openSlot(2, "小明");
    ASSERT_TRUE(Global::_inited);
    // Slot 2's own player, a new save.
    ASSERT_NE(Global::player, nullptr);
    EXPECT_EQ(Global::player->nickname, "小明");
    EXPECT_TRUE(Global::game_db->new_create_db);
    EXPECT_TRUE(first.expired());
    // Nothing of slot 1.
    EXPECT_EQ(Global::gold(), 0);
    EXPECT_EQ(ExtGlobal::max_task_id, 0);
    EXPECT_EQ(ExtGlobal::ex_mst_atk(), 0);
    EXPECT_EQ(ExtGlobal::getLowData("poi1", -1), -1);
    EXPECT_EQ(ExtGlobal::ex_mst_lvl_1(), lvl1);
    EXPECT_EQ(DailyLogic::checkTodayTimes(CDbExt::ADS_TODAY), 0);
    EXPECT_EQ(GameDb::ext_int->getTempExtVal(CDbExt::ADV_COUNT), 0);
    EXPECT_EQ(Global::fight_count, 0);
    EXPECT_TRUE(Fight::a_team.empty());
    EXPECT_EQ(Fight::round_flag(), 0);

    // Slot 1 again: its own values came back from its file.
    openSlot(1, "阿宝");
    ASSERT_TRUE(Global::_inited);
    EXPECT_EQ(Global::player->nickname, "阿宝");
    EXPECT_FALSE(Global::game_db->new_create_db);
    EXPECT_EQ(Global::gold(), 1234);
    EXPECT_EQ(DailyLogic::checkTodayTimes(CDbExt::ADS_TODAY), 4);
    EXPECT_EQ(Global::fight_count, 9);  // saved with the player
    EXPECT_EQ(ExtGlobal::max_task_id, 0);
    EXPECT_TRUE(Fight::a_team.empty());
}

}  // namespace
