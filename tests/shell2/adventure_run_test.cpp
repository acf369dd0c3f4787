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
#include "mod/items/Material.h"
#include "mod/player/Bag.h"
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
    int32_t materials = 0;
    int32_t pieces = 0;
    int32_t savedMaterials = 0;
    int32_t savedPieces = 0;
};

// Every material held, counted together.
int32_t advRunMaterials() {
    int32_t n = 0;
    for (const ItemObject* item : Material::getArray()) n += Material::getItemNum(item);
    return n;
}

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
        out.materials = advRunMaterials();
        out.pieces = Bag::count();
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
        out.savedMaterials = advRunMaterials();
        out.savedPieces = Bag::count();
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
    // The drops (map 100 drops equipment, and rarely a loyalty item) are in
    // the bag and the material stock, read back from the slot.
    EXPECT_GT(a.pieces, 0);
    EXPECT_EQ(a.savedMaterials, a.materials);
    EXPECT_EQ(a.savedPieces, a.pieces);
    // Same seed and inputs, same result.
    AdvRunResult b = advRunThreeMinutes(2026, false);
    EXPECT_EQ(a.fights, b.fights);
    EXPECT_EQ(a.exp, b.exp);
    EXPECT_EQ(a.lvl, b.lvl);
    EXPECT_EQ(a.gold, b.gold);
    EXPECT_EQ(a.materials, b.materials);
    EXPECT_EQ(a.pieces, b.pieces);
}
