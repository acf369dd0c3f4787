// The weighted random tables of drops, qualities, identification, trainer
// offers and skill rewards. No behaviour: the readers draw from them with
// DropRand. Threshold lists give an index; pair lists (threshold, value)
// give a value (null items give nothing). Built once; item values are the
// item table's own objects.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "rt/core/Reset.h"

namespace tw {

class ItemObject;

class CDrop {
public:
    CDrop() = delete;
    static void classInit();
    static void classReset();
    static inline rt::ResetHook resetHook_{rt::ResetPhase::Tables, &classReset};

    using ItemPairs = std::vector<std::pair<double, const ItemObject*>>;
    using IdPairs = std::vector<std::pair<double, int32_t>>;

    static constexpr int32_t DROP_PET_COLOR[] = {0, 500, 750, 900, 956, 990};
    static constexpr int32_t DROP_PET_COLOR_2[] = {0, 300, 500, 700, 900, 990};
    static constexpr int32_t DROP_EQP_COLOR[] = {0, 450, 680, 840, 920, 980};
    static constexpr int32_t DROP_EQPTOT_COLOR[] = {0, 0, 680, 840, 920, 980};
    static constexpr int32_t DROP_EQP_COLOR_BOSS[] = {0, 0, 0, 0, 900, 990};
    static constexpr int32_t DROP_PET_COLOR_GAMBLE[] = {0, 0, 680, 840, 960};
    static constexpr int32_t DROP_EQUIP_FORGE_COLOR[] = {0, 200, 680, 840, 960, 1000, 1500};
    static constexpr int32_t PET_RIDER_NPC1[] = {0, 650, 960, 985, 995};
    static constexpr int32_t PET_RIDER_NPC2[] = {0, 250, 500, 860, 987, 997};
    static constexpr int32_t PET_RIDER_NPC3[] = {0, 0, 100, 400, 850, 948, 1020};
    // Indexed by an equipment skill's level: the stone splitting gives.
    static const std::vector<const ItemObject*>& EQP_SKILL_SPLIT();
    static const ItemPairs& MATERIAL_IDENTYFY();
    static const ItemPairs& MATERIAL_IDENTYFY2();
    static const ItemPairs& MATERIAL_IDENTYFY_SHELL();
    static const ItemPairs& EXP_DROP_BALL1();
    static const ItemPairs& EXP_DROP_BALL2();
    static const ItemPairs& BLESS_DROP0();
    static const ItemPairs& BLESS_DROP5();
    static constexpr std::pair<double, int32_t> DROP_EQP_TOT_SUIT0[] = {{-1, 10011}, {9928, 10018}, {9940, 10012}, {9975, 10013}};
    static constexpr std::pair<double, int32_t> DROP_EQP_TOT_SUIT1[] = {{-1, 10011}, {9810, 10020}, {9820, 10018}, {9830, 10012}, {9880, 10013}, {9940, 10014}};
    static constexpr std::pair<double, int32_t> DROP_EQP_TOT_SUIT2[] = {{-1, 10011}, {9812, 10020}, {9822, 10019}, {9830, 10012}, {9860, 10013}, {9895, 10014}, {9925, 10015}, {9950, 10016}, {9975, 10017}};
    static constexpr std::pair<double, int32_t> MapTot3Shop[] = {{0, 268441593}, {800, 268441592}, {1500, 268441602}, {2250, 268441597}, {2700, 268441601}, {2900, 268441605}, {3400, 268441598}, {3500, 268441599}, {4100, 268441600}, {4700, 268441594}, {6300, 268441596}, {7700, 268441595}, {8200, 268441588}, {8500, 268441589}, {9200, 268441590}, {9700, 268441587}};
    // Suit lists of poison-land equipment, by the reader's index.
    static const std::vector<IdPairs>& POI_SUITS();
    // Age-skill lists of the poison land, keyed "0" to "5".
    static const std::map<std::string, IdPairs>& POI_PAGE_MAP();
};

}  // namespace tw
