// The task table's rows as written in CTaskData.cpp, read only by the
// table's build.
#pragma once

#include <cstdint>
#include <vector>

#include "mod/conf/CTask.h"

namespace tw {

namespace ctaskrows {

// A prize row: the kind as one of these codes, then what Item::addItem needs.
enum CTaskPriseKind : int32_t {
    CTP_NONE = 0,
    CTP_GOLD = -1,
    CTP_EXP = -2,
    CTP_ITEM = -3,
    CTP_QUICK = -4,
    // Positive values are the plain reward codes (11, 15, 22).
};

struct CTaskPriseRow {
    int32_t kind = CTP_NONE;
    int32_t sub = 0;
    const ItemObject* const* item = nullptr;
    int32_t value = 0;
};

struct CTaskTargRow {
    TaskTarget::Kind kind = TaskTarget::NONE;
    std::vector<int32_t> ids{};
    int32_t value = 0;
    bool flag = false;
    const ItemObject* const* item = nullptr;
};

struct CTaskRow {
    int32_t key;
    int32_t ttype;
    int32_t demand;
    int32_t map;   // 0: none
    int32_t map2;  // 0: none
    CTaskTargRow targ;
    CTaskPriseRow tp;
    const char* tp2;
    int32_t type = 0;  // 0: none (the container may give one)
    int32_t dlen = 0;  // 0: none
    bool sp = false;
};

const std::vector<CTaskRow>& mainRows();
const std::vector<CTaskRow>& dailyRows();
const std::vector<CTaskRow>& dyRows();
const std::vector<CTaskRow>& nmanRows();

}  // namespace ctaskrows

}  // namespace tw
