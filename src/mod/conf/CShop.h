// Fixed prices and limits: service prices, bag upgrade prices and limits,
// the shell bank's levels and the stock of the two NPC exchange shops.
// Money is stone coins unless a field says otherwise.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "rt/core/Reset.h"
#include "utl/ValueHelpConst.h"

namespace tw {

class VShopItem;

class CShop {
public:
    CShop() = delete;
    // Builds the NPC shop stock (start-up order; needs the item catalogue).
    static void classInit();
    static void classReset();
    static inline rt::ResetHook resetHook_{rt::ResetPhase::Tables, &classReset};
    static bool built();

    static constexpr int32_t RSHOP_TYPE_VIP = 1;
    static constexpr int32_t RSHOP_TYPE_PET = 2;
    static constexpr int32_t RSHOP_TYPE_MAT = 3;
    static constexpr int32_t RSHOP_TYPE_OTHER = 4;

    static constexpr ValueHelpConst PVP_AWD_LOW{200};
    static constexpr ValueHelpConst PVP_AWD_LOW_VIP{100};
    static constexpr ValueHelpConst SKILL_UP_PRICE{5000};
    static constexpr ValueHelpConst REBIRTH_PRICE_RAND{3000};
    static constexpr ValueHelpConst EquipRebuildPrice{400000};
    static constexpr ValueHelpConst EquipPrice{50};
    static constexpr ValueHelpConst MAP_NPC_TALK{2000};
    static constexpr ValueHelpConst SHOP_GAMBO{100000};
    static constexpr ValueHelpConst _BAG_BASE_UP_PRICE{10000};
    static constexpr ValueHelpConst BAG_NUM_LVL_MAX_1{21};
    static constexpr ValueHelpConst BAG_NUM_LVL_MAX_2{30};
    static constexpr ValueHelpConst BAG_NUM_LVL_MAX_Z3{15};
    static constexpr ValueHelpConst ADS_PRICE1{50};
    static constexpr ValueHelpConst ADS_PRICE2{100};
    static constexpr ValueHelpConst PVP_AWARD_FRESH_PRICE_2{500000};
    static constexpr ValueHelpConst PET_FORGE_PRICE{15000};
    static constexpr ValueHelpConst ShopAdvPlus{1203};
    static constexpr ValueHelpConst ROLE_WASH_PRICE_GROWTH{800};
    static constexpr ValueHelpConst STORE_POP_PRICE{2500};
    static constexpr ValueHelpConst JOB_FLUSH{2000};
    static constexpr ValueHelpConst LVLELUP_AWARD{5000};
    static constexpr ValueHelpConst MAT_IDENTY_PRICE{2000};
    static constexpr ValueHelpConst MAT_ADS_ADD{1000};
    static constexpr ValueHelpConst EGG_AFT_UNPACK_PRICE{3000000};
    static constexpr ValueHelpConst PET_REBIRTH_PRICE{300000};

    // One level of the shell bank: the task that raises it (0: last level)
    // and the most shell coins it holds.
    struct ShellBankLevel {
        ValueHelpConst lock;
        ValueHelpConst max;
    };
    static constexpr std::array<ShellBankLevel, 14> ShellBankConfig = {{
        {ValueHelpConst{5001}, ValueHelpConst{10}},
        {ValueHelpConst{5002}, ValueHelpConst{20}},
        {ValueHelpConst{5003}, ValueHelpConst{50}},
        {ValueHelpConst{5004}, ValueHelpConst{100}},
        {ValueHelpConst{5005}, ValueHelpConst{200}},
        {ValueHelpConst{5006}, ValueHelpConst{500}},
        {ValueHelpConst{5007}, ValueHelpConst{1000}},
        {ValueHelpConst{5008}, ValueHelpConst{2000}},
        {ValueHelpConst{5009}, ValueHelpConst{4000}},
        {ValueHelpConst{5010}, ValueHelpConst{7000}},
        {ValueHelpConst{5011}, ValueHelpConst{10000}},
        {ValueHelpConst{5012}, ValueHelpConst{14000}},
        {ValueHelpConst{5013}, ValueHelpConst{18000}},
        {ValueHelpConst{0}, ValueHelpConst{22000}},
    }};

    // One NPC exchange shop: the refresh price and the stock as (threshold,
    // offer) pairs for the threshold draw, the first offer being the default.
    struct NpcShop {
        const ValueHelpConst* fprice;
        std::vector<std::pair<int32_t, std::shared_ptr<VShopItem>>> items;
    };
    // The shop of an id (9001 and 9002); null for any other id.
    static const NpcShop* NPC_SHOP(int32_t id);

    // Prices and limits from the player's current bag levels.
    static int32_t BAG_UP_PRICE();
    static int32_t PET_BAG_UP_PRICE();
    static int32_t zbag_price();
    static int32_t zpet_bag_price();
    static bool BAG_IS_MAX();
    static bool PET_BAG_IS_MAX();
    static bool ZBAG_IS_MAX();
    static bool ZPET_BAG_IS_MAX();
};

}  // namespace tw
