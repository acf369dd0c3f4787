// The player row through a real encrypted save: a player built from the new
// slot's row, changed and saved, comes back the same after the slot is
// closed and opened again.
#include <gtest/gtest.h>

#include "../db/SaveFixture.h"
#include "db/CDbExt.h"
#include "mod/core/Global.h"
#include "mod/role/Player.h"
#include "mod/soul/SoulPlug.h"
#include "utl/DBValueHelp.h"

using namespace tw;

namespace {

struct PlayerSaveTest : dbtest::SaveTest {
    void TearDown() override {
        Global::player.reset();
        Global::_gold.v(0);
        Global::fight_count = 0;
        dbtest::SaveTest::TearDown();
    }
};

TEST_F(PlayerSaveTest, PlayerRowSurvivesReopeningTheSlot) {
    {
        auto db = openSlot(1);
        auto p = std::make_shared<Player>(GameDb::playerDb->selectData());
        Global::player = p;
        EXPECT_EQ(p->nickname, "阿宝");
        p->levelUp();
        p->levelUp();
        p->soul0(SoulPlug::inst()->setSoulValue2(2, 3, 0, 0));
        p->age(6);
        p->base(rt::Value::object({{"atk", 77}, {"def", 66}, {"dex", 55}, {"hp", 444}}));
        p->reduceBase("atk", 7);  // reductions are not saved: the raw base is
        p->start(9, 8, 7);
        p->exp(1234);
        Global::_gold.v(4321);
        Global::fight_count = 12;
        p->save();
        GameDb::flushUpdate();
        Global::player.reset();
    }
    GameDb::close();
    {
        auto db = openSlot(1);
        rt::Value row = GameDb::playerDb->selectData();
        auto p = std::make_shared<Player>(row);
        EXPECT_EQ(p->age(), 6);
        EXPECT_EQ(p->base()->atk(), 77);
        EXPECT_EQ(p->base()->hp(), 444);
        EXPECT_EQ(p->growth()->atk(), 9);
        EXPECT_EQ(p->growth()->def(), 8);
        EXPECT_EQ(p->growth()->dex(), 7);
        EXPECT_EQ(p->exp(), 1234);
        EXPECT_EQ(p->soul(), (std::vector<int32_t>{2, 3, 0, 0}));
        EXPECT_EQ(DBValueHelp::decodeInt(row["gold"], CDbExt::DMASK_PLY), 4321);
    }
}

// The frequent columns (level, experience, coins, fights) are queued by
// every experience gain and written by the delayed tick.
TEST_F(PlayerSaveTest, ExperienceGainQueuesTheFrequentColumns) {
    int32_t lvl = 0;
    {
        auto db = openSlot(2);
        auto p = std::make_shared<Player>(GameDb::playerDb->selectData());
        Global::player = p;
        lvl = p->lvl();
        p->exp(3);
        Global::fight_count = 12;
        p->aquireExp(100, lvl);
        EXPECT_EQ(p->lvl(), lvl + 1);
        frames(200);  // the delayed writes
        frames(60);   // the commit
        Global::player.reset();
    }
    GameDb::close();
    auto db = openSlot(2);
    rt::Value row = GameDb::playerDb->selectData();
    auto p = std::make_shared<Player>(row);
    EXPECT_EQ(p->lvl(), lvl + 1);
    EXPECT_EQ(row["fcount"].toInt32(), 12);
}

}  // namespace
