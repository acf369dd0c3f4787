// The core loop through the real start-up: a new save fights on its first
// map on its own, earns experience and stone coins, and keeps them.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GameRun.h"
#include "mod/advanture/AdvCount.h"
#include "mod/advanture/Advanture.h"
#include "mod/advanture/map/MapAdventure.h"
#include "mod/core/Global.h"
#include "mod/role/Player.h"
#include "rt/core/Random.h"
#include "rt/platform/NativeApplication.h"

using namespace tw;

namespace {

struct AdvRunResult {
    int32_t exp0 = 0;
    int32_t lvl0 = 0;
    int32_t gold0 = 0;
    int32_t fights = 0;
    int32_t exp = 0;
    int32_t lvl = 0;
    int32_t gold = 0;
    int32_t savedExp = 0;
    int32_t savedLvl = 0;
    int32_t savedGold = 0;
};

// A new save, three minutes of game time, then (reopen) the save reopened.
AdvRunResult advRunThreeMinutes(uint32_t seed, bool reopen) {
    peers::TempDir dir;
    AdvRunResult out;
    {
        auto game = std::make_unique<shell2::GameRun>(dir.path());
        rt::seedRandom(seed);
        game->newGame();
        EXPECT_TRUE(Global::_inited);
        if (!Global::player) return out;
        EXPECT_EQ(Advanture::cur_type(), Advanture::ADV_TYPE_MAP);
        EXPECT_EQ(MapAdventure::map_obj()->index, 100);
        const int32_t exp0 = out.exp0 = Global::player->exp();
        const int32_t lvl0 = out.lvl0 = Global::player->lvl();
        const int32_t gold0 = out.gold0 = Global::gold();
        game->frames(180000 / 33);
        out.fights = Global::fight_count;
        out.exp = Global::player->exp();
        out.lvl = Global::player->lvl();
        out.gold = Global::gold();
        EXPECT_GT(out.fights, 0);
        EXPECT_TRUE(out.lvl > lvl0 || out.exp > exp0);
        EXPECT_GT(out.gold, gold0);
        if (!reopen) return out;
        // The player leaves the game (what was played is committed), and
        // opens it again later.
        rt::NativeApplication::nativeApplication()->deactivate();
        game->relaunch();
        game->enterSlot(1);
        EXPECT_TRUE(Global::_inited);
        if (!Global::player) return out;
        out.savedExp = Global::player->exp();
        out.savedLvl = Global::player->lvl();
        out.savedGold = Global::gold();
    }
    return out;
}

}  // namespace

TEST(AdventureRun, ANewSaveFightsOnItsFirstMapAndKeepsWhatItEarned) {
    AdvRunResult a = advRunThreeMinutes(2026, true);
    // Reopened, the save holds what was earned: more experience (levels
    // first) and more stone coins than the new save had.
    EXPECT_EQ(a.savedLvl, a.lvl);
    EXPECT_EQ(a.savedExp, a.exp);
    EXPECT_EQ(a.savedGold, a.gold);
    EXPECT_TRUE(a.savedLvl > a.lvl0 || a.savedExp > a.exp0);
    EXPECT_GT(a.savedGold, a.gold0);
    // Same seed and inputs, same result.
    AdvRunResult b = advRunThreeMinutes(2026, false);
    EXPECT_EQ(a.fights, b.fights);
    EXPECT_EQ(a.exp, b.exp);
    EXPECT_EQ(a.lvl, b.lvl);
    EXPECT_EQ(a.gold, b.gold);
}
