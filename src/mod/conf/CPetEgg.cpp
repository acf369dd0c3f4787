/*
 * Expands a compact constant table of blueprint kinds into rows with optional fields, then answers
 * lookups by id and turns map kinds and rank numbers into text. classInit does the expansion once
 * and must run before the row accessors, which go through a shared check of the built state. Rows
 * are kept twice over: a map sorted by id for lookup, and a list of ids in table order. Lookups
 * return references into that shared data, valid until classReset. getRank is pure arithmetic on
 * its argument and needs no table.
 */
#include "mod/conf/CPetEgg.h"

#include <memory>

#include "mod/conf/ConfTableState.h"

namespace tw {

namespace {

struct CPetEggSlotRow {
    int32_t t;
    int32_t v;
};

// id, name, look, map kind, material species, arate and aglv (-1: absent),
// gEft (t 0: absent), gSkill t, v, vup (t 0: absent), the five slots.
struct CPetEggRow {
    int32_t id;
    const char* n;
    int32_t m;
    const char* emap;
    // Shorter lists in the table are filled with zeros by aggregate initialisation: {44} is stored
    // as 44, 0, 0, 0. This is why 0 cannot stand for a real species here.
    int32_t mid[4];  // 0: no further species
    int32_t arate;
    int32_t aglv;
    CPetEggSlotRow gEft;
    int32_t skill, skillV, skillVup;
    CPetEggSlotRow ext[5];
};

constexpr CPetEggRow kPetEggRows[] = {
    {10000, "默认", 10001, "mapnor", {1}, -1, -1, {0, 0}, 0, 0, 0, {{4, 1}, {1, 1}, {4, 1}, {1, 1}, {1, 1}}},
    {10001, "绿皮猪", 10001, "mapnor", {3, 4}, 20, -1, {3, 4}, 0, 0, 0, {{4, 6}, {1, 5}, {4, 5}, {1, 4}, {1, 4}}},
    {10002, "蓝皮猪", 10002, "mapnor", {3, 4}, -1, -1, {3, 3}, 0, 0, 0, {{1, 5}, {1, 5}, {4, 5}, {1, 5}, {1, 4}}},
    {10003, "红皮猪", 10003, "mapnor", {3, 4}, 30, -1, {3, 3}, 0, 0, 0, {{3, 4}, {1, 4}, {4, 4}, {1, 3}, {1, 4}}},
    {10004, "黄皮猪", 10004, "mapnor", {3, 4}, -1, -1, {3, 4}, 0, 0, 0, {{5, 4}, {1, 7}, {4, 5}, {1, 5}, {1, 5}}},
    {10005, "灰乌迪", 10005, "mapnor", {44}, -1, -1, {0, 0}, 2001, 1, 1, {{1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}}},
    {10006, "青影乌迪", 10006, "mapnor", {44}, -1, -1, {0, 0}, 510, 1, 1, {{5, 3}, {1, 4}, {4, 3}, {1, 2}, {1, 3}}},
    {10007, "赤影乌迪", 10007, "mapnor", {44}, -1, -1, {0, 0}, 510, 1, 1, {{5, 2}, {1, 4}, {4, 2}, {3, 3}, {1, 3}}},
    {10008, "青乌迪", 10008, "mapnor", {10008}, 200, 5, {0, 0}, 209, 1, 1, {{4, 5}, {1, 5}, {4, 4}, {3, 3}, {1, 3}}},
    {10011, "赤鲨", 10011, "mapnor", {3, 4}, 10, -1, {5, 4}, 0, 0, 0, {{3, 6}, {1, 6}, {3, 5}, {3, 5}, {1, 5}}},
    {10012, "土斑鲨", 10012, "mapnor", {3, 4}, -1, -1, {4, 5}, 0, 0, 0, {{1, 5}, {1, 7}, {3, 5}, {3, 5}, {1, 5}}},
    {10021, "格尔霍尔", 10021, "mapnor", {11, 12}, 10, -1, {8, 20}, 0, 0, 0, {{3, 5}, {9, 18}, {4, 5}, {3, 6}, {1, 9}}},
    {10022, "格尔盾", 10022, "mapnor", {11, 12}, -1, -1, {9, 20}, 0, 0, 0, {{4, 6}, {9, 18}, {4, 5}, {3, 6}, {1, 9}}},
    {10031, "蕾拉里恩", 10031, "mapnor", {1, 2}, -1, -1, {3, 4}, 0, 0, 0, {{2, 30}, {5, 6}, {4, 5}, {3, 5}, {1, 5}}},
    {10032, "蕾拉拉", 10032, "mapnor", {1, 2}, -1, -1, {5, 4}, 0, 0, 0, {{2, 35}, {3, 7}, {4, 6}, {3, 6}, {1, 5}}},
    {10041, "绿甲", 10041, "mapnor", {23, 24}, -1, -1, {1, 5}, 0, 0, 0, {{4, 4}, {4, 5}, {4, 5}, {9, 14}, {1, 5}}},
    {10042, "蓝甲", 10042, "mapnor", {23, 24}, -1, -1, {2, 30}, 0, 0, 0, {{4, 5}, {2, 30}, {4, 6}, {9, 15}, {1, 5}}},
    {10111, "湿地威威", 10110, "Mwater", {5, 6}, -1, -1, {4, 80}, 0, 0, 0, {{4, 373}, {5, 95}, {9, 68}, {3, 386}, {1, 330}}},
    {10114, "####", 10110, "Mwater", {5, 6}, -1, -1, {4, 80}, 0, 0, 0, {{4, 1}, {5, 1}, {9, 1}, {3, 1}, {1, 1}}},
    {10112, "波波兹", 10111, "Mwater", {11, 12}, -1, -1, {3, 90}, 0, 0, 0, {{3, 440}, {5, 129}, {4, 444}, {9, 92}, {1, 410}}},
    {10115, "####", 10111, "Mwater", {1013, 1014}, -1, -1, {3, 90}, 0, 0, 0, {{3, 1}, {4, 1}, {5, 1}, {9, 1}, {1, 1}}},
    {10113, "水怪咔咔", 10112, "Mwater", {23, 24}, -1, -1, {8, 100}, 0, 0, 0, {{3, 520}, {5, 175}, {7, 280}, {4, 508}, {9, 110}}},
    {10116, "####", 10112, "Mwater", {23, 24}, -1, -1, {8, 100}, 0, 0, 0, {{3, 1}, {4, 1}, {5, 1}, {7, 1}, {9, 1}}},
    {30011, "咔咔拉奇", 30011, "mapnor", {42, 43}, -1, -1, {0, 0}, 511, 1, 1, {{3, 3}, {4, 4}, {4, 4}, {1, 3}, {1, 3}}},
    {30012, "咔布咔布", 30012, "mapnor", {42, 43}, -1, -1, {0, 0}, 512, 1, 1, {{3, 4}, {4, 3}, {4, 4}, {1, 3}, {1, 5}}},
    {30013, "咔布", 30013, "mapboss", {42, 43}, -1, -1, {0, 0}, 512, 2, 1, {{3, 85}, {4, 110}, {4, 85}, {1, 80}, {1, 70}}},
    {30111, "乌鲁依", 30111, "mappoi", {42, 43}, 60, -1, {0, 0}, 10501, 3, 3, {{4, 150}, {3, 200}, {4, 150}, {8, 200}, {3, 200}}},
    {30112, "乌鲁迪克", 30112, "mappoi", {42, 43}, 50, -1, {0, 0}, 10502, 2, 2, {{3, 300}, {4, 200}, {4, 300}, {3, 250}, {5, 250}}},
    {30113, "乌鲁多斯", 30113, "mapnor", {42, 43}, 50, -1, {0, 0}, 10501, 8, 3, {{4, 6}, {3, 5}, {4, 6}, {1, 5}, {4, 6}}},
    {30114, "乌鲁伊尔", 30114, "mappoi", {42, 43}, 50, -1, {0, 0}, 10511, 3, 3, {{3, 400}, {4, 400}, {4, 400}, {5, 300}, {3, 300}}},
    {10099, "all", 10021, "mapnor", {3, 4}, -1, -1, {0, 0}, 0, 0, 0, {{99, 2}, {1, 7}, {3, 5}, {1, 5}, {1, 5}}},
    {11001, "幻境暴龙", 9001, "mapboss", {91, 96, 121, 122}, 20, -1, {7, 10}, 0, 0, 0, {{3, 108}, {4, 116}, {3, 83}, {1, 72}, {1, 74}}},
};

struct CPetEggData {
    std::map<int32_t, CPetEgg::Row> rows;
    std::vector<int32_t> order;
};

ConfTableState g_cpetEggState("CPetEgg");
std::unique_ptr<CPetEggData> g_cpetEggData;

// The single way in for readers: the state is checked before the pointer is dereferenced, as
// g_cpetEggData is null until classInit and again after classReset.
const CPetEggData& cpetEggData() {
    g_cpetEggState.require();
    return *g_cpetEggData;
}

}  // namespace

void CPetEgg::classInit() {
    if (g_cpetEggState.built()) return;
    // Filled through a local pointer and published at the end, so an exception halfway leaves no
    // partial table behind.
    auto d = std::make_unique<CPetEggData>();
    for (const CPetEggRow& r : kPetEggRows) {
        Row row;
        row.n = r.n;
        row.m = r.m;
        // Drops the zero filler, so {3, 4, 0, 0} becomes a list of two and callers can trust its
        // size.
        for (int32_t m : r.mid)
            if (m != 0) row.mid.push_back(m);
        row.emap = r.emap;
        // Slots have no absent marker, so all five are copied. Only the record of id 0 ends up
        // with an empty ext.
        for (const CPetEggSlotRow& s : r.ext) row.ext.push_back(Slot{s.t, ValueHelpConst{s.v}});
        // The absent marker is -1, so a chance of 0 would count as present. The effect and skill
        // below use 0 as their marker instead.
        if (r.arate >= 0) row.arate = ValueHelpConst{r.arate};
        if (r.aglv >= 0) row.aglv = ValueHelpConst{r.aglv};
        if (r.gEft.t != 0) row.gEft = Slot{r.gEft.t, ValueHelpConst{r.gEft.v}};
        if (r.skill != 0) row.gSkill = Skill{r.skill, ValueHelpConst{r.skillV}, ValueHelpConst{r.skillVup}};
        // emplace keeps the first row when an id repeats, while the list below would still gain a
        // second entry, so ids in the table must be unique.
        d->rows.emplace(r.id, std::move(row));
        // Keeps what the map loses: the table has 10111, 10114, 10112, whereas the map iterates
        // 10111, 10112, 10113.
        d->order.push_back(r.id);
    }
    // Id 0 is an empty record (no fields at all), not the default row.
    d->rows.emplace(0, Row{});
    // Id 0 therefore comes last in this list but first in the map.
    d->order.push_back(0);
    g_cpetEggData = std::move(d);
    g_cpetEggState.markBuilt();
}

void CPetEgg::classReset() {
    g_cpetEggData.reset();
    g_cpetEggState.reset();
}

bool CPetEgg::built() { return g_cpetEggState.built(); }

const std::map<int32_t, CPetEgg::Row>& CPetEgg::pet_egg() { return cpetEggData().rows; }

const std::vector<int32_t>& CPetEgg::pet_egg_order() { return cpetEggData().order; }

// Never fails once the table is built, but the result may still lack fields: id 0 is found as its
// own empty record and does not fall back to 10000. Check the optionals before reading them.
const CPetEgg::Row& CPetEgg::getConfig(int32_t eggid) {
    const auto& rows = cpetEggData().rows;
    auto it = rows.find(eggid);
    // Relies on row 10000 being in the table; without it the line below would dereference end().
    if (it == rows.end()) it = rows.find(10000);
    return it->second;
}

std::string CPetEgg::getMapTypeStr(int32_t eggid) {
    const Row& row = getConfig(eggid);
    // Reached with id 0. An unknown id such as 77 gets row 10000 instead, whose map kind is
    // "mapnor", and so reads "所有".
    if (!row.emap) return "?";
    // One side is a std::string, so the text is compared, not the address. Case counts: "Mwater"
    // has a capital letter, unlike the other kinds.
    if (*row.emap == MAP_NOR) return "所有";
    if (*row.emap == MAP_BOSS) return "BOSS战";
    if (*row.emap == MAP_WATER) return "尼斯水域";
    if (*row.emap == MAP_POI) return "乌鲁鲁";
    return "?";
}

std::string CPetEgg::getRank(int32_t val) {
    // Ranks have no upper limit, so 10 and above are caught before the switch. At the other end 1,
    // 0 and negative values all fall to "D".
    if (val > 9) return "S+";
    switch (val) {
        case 9: return "S";
        case 8: return "A+";
        case 7: return "A";
        case 6: return "B+";
        case 5: return "B";
        case 4: return "C+";
        case 3: return "C";
        case 2: return "D+";
        default: return "D";
    }
}

}  // namespace tw
