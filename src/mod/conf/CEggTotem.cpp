/*
 * Expands a compact constant table into totem records on first use and answers level questions
 * about totem experience. The records point at value holders kept beside them in the same heap
 * object, so both live and die together. Lookups go through one lazy builder, while the two level
 * functions work from fixed thresholds and need no table.
 */
#include "mod/conf/CEggTotem.h"

#include <deque>
#include <memory>

#include "mod/conf/CCV.h"
#include "mod/conf/ConfTableState.h"
#include "utl/ValueHelpConst.h"

namespace tw {

namespace {

struct CEggTotemEftRow {
    int32_t type, attr, value;
};

struct CEggTotemRow {
    int32_t id;
    const char* n;
    int32_t egg[4];  // 0: no further blueprint
    CEggTotemEftRow eft[3];
};

constexpr CEggTotemRow kEggTotemRows[] = {
    {20001, "乌力丛林图腾", {10001, 10002, 10003, 10004}, {{31, 4, 400}, {1, 10, 300}, {31, 4, 500}}},
    {20002, "鲨鱼图腾", {10011, 10012}, {{1, 3, 4000}, {31, 3, 800}, {31, 7, 50}}},
    {20003, "格尔顿山图腾", {10021, 10022}, {{1, 8, 400}, {31, 3, 800}, {31, 7, 30}}},
    {20004, "霍雷恩山谷图腾", {10031, 10032}, {{31, 5, 400}, {1, 2, 200}, {31, 4, 500}}},
    {20005, "矿坑图腾", {10041, 10042}, {{1, 9, 800}, {1, 10, 300}, {31, 4, 500}}},
};

struct CEggTotemData {
    std::vector<std::pair<int32_t, CEggTotem::Totem>> totems;
    // Effects keep pointers to these elements. A deque doesn't move its elements when it grows at
    // the end; a vector could, leaving earlier effects dangling.
    std::deque<ValueHelpConst> holders;
};

ConfTableState g_ceggTotemState("CEggTotem");
std::unique_ptr<CEggTotemData> g_ceggTotemData;

// Built on first use.
const CEggTotemData& ceggTotemData() {
    if (!g_ceggTotemState.built()) {
        auto d = std::make_unique<CEggTotemData>();
        for (const CEggTotemRow& r : kEggTotemRows) {
            CEggTotem::Totem t{r.n, {}, {}};
            // Zero slots are dropped, so {10011, 10012, 0, 0} becomes a list of two.
            for (int32_t egg : r.egg)
                if (egg != 0) t.egg.push_back(egg);
            for (const CEggTotemEftRow& e : r.eft) t.eft.push_back(AttrEft{e.type, e.attr, &d->holders.emplace_back(e.value)});
            d->totems.emplace_back(r.id, std::move(t));
        }
        g_ceggTotemData = std::move(d);
        // Marked only after the data is in place, so a failed build is tried again on the next
        // use.
        g_ceggTotemState.markBuilt();
    }
    return *g_ceggTotemData;
}

}  // namespace

// Data and flag are cleared together: a flag left set would make the next read dereference null.
void CEggTotem::classReset() {
    g_ceggTotemData.reset();
    g_ceggTotemState.reset();
}

bool CEggTotem::built() { return g_ceggTotemState.built(); }

const std::vector<std::pair<int32_t, CEggTotem::Totem>>& CEggTotem::egg_totem_data() { return ceggTotemData().totems; }

const CEggTotem::Totem* CEggTotem::getTotem(int32_t id) {
    for (const auto& [tid, totem] : ceggTotemData().totems)
        if (tid == id) return &totem;
    return nullptr;
}

// Tests run from the highest threshold down, so the first hit is the level; in rising order, large
// values would stop at the lowest level.
int32_t CEggTotem::getLvlByExp(int32_t exp) {
    if (exp >= CCV::INT_800) return CCV::INT_4;
    if (exp >= CCV::INT_300) return CCV::INT_3;
    if (exp >= CCV::INT_60) return CCV::INT_2;
    if (exp >= CCV::INT_15) return CCV::INT_1;
    return CCV::INT_0;
}

// Gives the total experience at which a level ends, not the amount still missing: level 1 yields
// 60. Keep the numbers in step with getLvlByExp. Levels outside 0 to 3 get 100000.
int32_t CEggTotem::getLvlExpMax(int32_t lvl) {
    if (lvl == CCV::INT_0) return 15;
    if (lvl == CCV::INT_1) return 60;
    if (lvl == CCV::INT_2) return 300;
    if (lvl == CCV::INT_3) return 800;
    return 100000;
}

}  // namespace tw
