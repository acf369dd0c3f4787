// The convenience store's goods for stone coins: the lucky draw (one draw
// token, then equipment, soul items, identification stones or a pet by a
// roll), the scratch card once the store was upgraded at the map NPC,
// quick-fight time against the day's quick-fight uses, and the two storage
// extensions against the bag-expansion item. It keeps nothing of its own:
// what it changes belongs to the coins, the materials, the bags and the
// bag levels.
#pragma once

#include <cstdint>
#include <functional>

namespace tw {

class GoldShop {
public:
    static constexpr int32_t BIG_DRAW_TIMES = 30;
    // The rolls of a draw are out of 1000: below 600 equipment, below 810
    // soul items, below 900 identification stones, else a pet.
    static constexpr int32_t ROLL_EQUIP_END = 600;
    static constexpr int32_t ROLL_SOUL_END = 810;
    static constexpr int32_t ROLL_STONE_END = 900;
    // The large draw: below 400 soul items, below 700 stones, else equipment.
    static constexpr int32_t BIG_ROLL_SOUL_END = 400;
    static constexpr int32_t BIG_ROLL_STONE_END = 700;
    // The pet of a draw comes from one of the maps from this one on; a roll
    // that names no species of the map's list gives this one.
    static constexpr int32_t PET_MAP_FIRST = 105;
    static constexpr int32_t PET_SPECIES_NONE = 35;
    // Above this dojo floor a drawn piece is one grade higher.
    static constexpr int32_t TOWER_GRADE_FLOOR = 200;

    static constexpr const char* TEXT_EQUIP = "获得装备：";
    static constexpr const char* TEXT_PET = "获得宠物：";
    static constexpr const char* TEXT_QUICK = "快速战斗 +20分钟";
    static constexpr const char* TEXT_BAG_UP = "背包容量+1";
    static constexpr const char* TEXT_PET_BAG_UP = "宠物栏容量+1";

    // Called after a storage extension (the screen refreshes its prices).
    std::function<void()> ui_cb;

    // The lucky draw: 100000 stone coins.
    void rand();
    // The equipment prize of a draw for roll 0..599.
    void randEquip(int32_t roll);
    // The pet prize of a draw (the roll is not used).
    void randPet(int32_t roll);
    // The scratch card: 3000000 stone coins, once the store is upgraded.
    void rand200w();
    // Buys 1203 s of quick fight with one quick-fight use.
    void quickFight();
    // Raise the storage extension of the equipment bag and of the pet bag.
    void buyEqpBagZ();
    void buyPetBagZ();

    // The band of an equipment roll: 0 for 0..100, 1 for 101..250, 2 for
    // 251..350, 3 for 351..420, 4 for 421..480, 5 above.
    static int32_t equipBand(int32_t roll);
    // The map of a pet draw for a roll of 0..999.
    static int32_t petMap(int32_t roll);
    // The species of the map's list for a roll of 0..99.
    static int32_t petSpecies(int32_t mapId, int32_t roll);

private:
    static void soulItems(int32_t type, int32_t n);
};

}  // namespace tw
