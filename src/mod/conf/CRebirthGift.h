// The gift packs of certain rebirth counts. A pack is built the first time
// its count is reached after start-up (the random souls of the first pack
// are drawn then and stay the same until the program ends); granting does
// not consume it.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "mod/conf/CItem.h"
#include "rt/core/Reset.h"

namespace tw {

class IValue;

class CRebirthGift {
public:
    CRebirthGift() = delete;
    static void classInit();
    static void classReset();
    static inline rt::ResetHook resetHook_{rt::ResetPhase::Tables, &classReset};
    static bool built();

    // One reward row in the reward dispatcher's argument order.
    struct Row {
        RewardKind kind;
        const IValue* sub;
        const IValue* amount;
    };
    using Pack = std::vector<Row>;

    // Grants the pack of that rebirth count, if there is one, through `pay`
    // (the reward dispatcher lives above the tables), then shows the toast;
    // returns the granted rows (null for a count without a pack).
    static const Pack* getGift(int32_t age, const std::function<void(const Pack&)>& pay = {});
    // Builds the pack of that count (also the count-20 pack, which no count
    // grants).
    static void initAge(int32_t age);
    // The pack of that count: null without an entry or while not built.
    static const Pack* pack(int32_t age);
    // Whether the count has an entry (built or not).
    static bool hasEntry(int32_t age);
};

}  // namespace tw
