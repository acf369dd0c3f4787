// Equipment storage: two stores (A 101 and B 102) that keep pieces out of
// the bag. A deposit costs stone coins; taking a piece out is free while
// the bag has room. The stores hold the pieces' saved rows, not live
// pieces: stored pieces neither count towards the bag nor touch the player.
// One instance per open save, made (and loaded) on first use.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "rt/core/SaveState.h"
#include "rt/core/Value.h"
#include "utl/ValueHelpConst.h"

namespace tw {

class Equip;

class StoreEquip {
public:
    static constexpr const char* TEXT_STORE_FULL = "仓库已经满了";
    static constexpr const char* TEXT_STATE = "装备状态异 ";
    static constexpr const char* TEXT_BAG_FULL = "背包容量不足";
    static constexpr const char* TEXT_TAKEN_OUT = "取出:  ";
    // The places of one store before the age and bonus places.
    static constexpr ValueHelpConst _MAX_COUNT{10};

    static StoreEquip& Inst();

    // The saved rows of store 101 and 102, in display order.
    std::vector<rt::Value> _data_1;
    std::vector<rt::Value> _data_2;

    // Places of one store: 10, 2 more per 5 rebirths, plus the bonus places.
    int32_t max_count() const;
    int32_t getCount(int32_t id) const;
    // The price of a deposit (the same for both stores).
    int32_t getPrice(int32_t id) const;
    // Loads both stores from the save and sorts them.
    void open();
    const std::vector<rt::Value>& getSource(int32_t id) const;
    // Deposits a bag piece; a refusal says why and moves nothing.
    void push(const std::shared_ptr<Equip>& piece, int32_t id);
    // Takes the row at index back into the bag.
    void pop(int32_t index, int32_t id);
    // The row at index; null outside the list.
    rt::Value getCache(int32_t index, int32_t id) const;
    bool isAvail(int32_t id) const;
    // 101 and 102 stay; any other id is store A's.
    static int32_t _checkStoreIdAvail(int32_t id);

private:
    std::vector<rt::Value>& source(int32_t id);
    static inline rt::PerSave<std::shared_ptr<StoreEquip>> _inst;
};

}  // namespace tw
