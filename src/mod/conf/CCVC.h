// Constant value holders shared by the content tables. They are constant-
// initialised (no start-up code), so a table may point at them at any time.
#pragma once

#include "utl/ValueHelpConst.h"

namespace tw {

// Provides ready-made value holders that content tables can share by address instead of each
// creating its own. A static constexpr member is a single object across the program, so pointers
// to the same holder compare equal and never expire. Because a holder may be shared, giving it
// another number would change every table that points at it; a new value calls for a new holder.
class CCVC {
public:
    CCVC() = delete;
    // Touched by the start-up sequence before any content table.
    static void init() {}

    // The M stands in for the minus sign, which a name cannot contain.
    static constexpr ValueHelpConst VM1{-1};
    // A holder of zero is still an object, so a pointer to it is not null and can be told apart
    // from having no holder.
    static constexpr ValueHelpConst V0{0};
    static constexpr ValueHelpConst V1{1};
    static constexpr ValueHelpConst V2{2};
    static constexpr ValueHelpConst V3{3};
    static constexpr ValueHelpConst V4{4};
    static constexpr ValueHelpConst V5{5};
    static constexpr ValueHelpConst V6{6};
    static constexpr ValueHelpConst V7{7};
    static constexpr ValueHelpConst V8{8};
    static constexpr ValueHelpConst V9{9};
    static constexpr ValueHelpConst V10{10};
    static constexpr ValueHelpConst V11{11};
    static constexpr ValueHelpConst V12{12};
    static constexpr ValueHelpConst V13{13};
    static constexpr ValueHelpConst V14{14};
    static constexpr ValueHelpConst V15{15};
    static constexpr ValueHelpConst V16{16};
    static constexpr ValueHelpConst V17{17};
    static constexpr ValueHelpConst V18{18};
    // The values are complete from 1 to 18 and selective from here on: there is no holder for 19
    // or 21, for example. A holder has to be picked by name, not computed from a number.
    static constexpr ValueHelpConst V20{20};
    static constexpr ValueHelpConst V22{22};
    static constexpr ValueHelpConst V25{25};
    static constexpr ValueHelpConst V30{30};
    static constexpr ValueHelpConst V35{35};
    static constexpr ValueHelpConst V40{40};
    static constexpr ValueHelpConst V45{45};
    static constexpr ValueHelpConst V50{50};
    static constexpr ValueHelpConst V55{55};
    static constexpr ValueHelpConst V60{60};
    static constexpr ValueHelpConst V61{61};
    static constexpr ValueHelpConst V63{63};
    static constexpr ValueHelpConst V64{64};
    static constexpr ValueHelpConst V70{70};
    static constexpr ValueHelpConst V72{72};
    static constexpr ValueHelpConst V74{74};
    static constexpr ValueHelpConst V80{80};
    static constexpr ValueHelpConst V83{83};
    static constexpr ValueHelpConst V85{85};
    static constexpr ValueHelpConst V100{100};
    static constexpr ValueHelpConst V101{101};
    static constexpr ValueHelpConst V102{102};
    static constexpr ValueHelpConst V116{116};
    static constexpr ValueHelpConst V108{108};
    static constexpr ValueHelpConst V110{110};
    static constexpr ValueHelpConst V120{120};
    static constexpr ValueHelpConst V150{150};
    static constexpr ValueHelpConst V200{200};
    static constexpr ValueHelpConst V250{250};
    static constexpr ValueHelpConst V300{300};
    static constexpr ValueHelpConst V400{400};
    static constexpr ValueHelpConst V500{500};
    static constexpr ValueHelpConst V600{600};
    static constexpr ValueHelpConst V800{800};
    static constexpr ValueHelpConst V1000{1000};
    static constexpr ValueHelpConst V1500{1500};
    static constexpr ValueHelpConst V2000{2000};
    static constexpr ValueHelpConst V2500{2500};
    static constexpr ValueHelpConst V3000{3000};
    static constexpr ValueHelpConst V4000{4000};
    static constexpr ValueHelpConst V9994{9994};
    static constexpr ValueHelpConst V9995{9995};
    // The w suffix multiplies by ten thousand: V1w is 10000, V20w is 200000 and V100w is 1000000.
    static constexpr ValueHelpConst V1w{10000};
    static constexpr ValueHelpConst V10w{100000};
    static constexpr ValueHelpConst V20w{200000};
    static constexpr ValueHelpConst V100w{1000000};
    // Named for its use and not its number, so its value can change without making the name wrong.
    static constexpr ValueHelpConst EGG_TOWER_CD{21600};
};

}  // namespace tw
