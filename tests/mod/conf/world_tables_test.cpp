// The world tables of the adventure: zones and maps, map incidents and the
// weighted drop tables. Row counts, the figures the tables are known to hold
// and the lookups' edge cases.
#include <gtest/gtest.h>

#include <set>
#include <span>
#include <string>

#include "mod/base/ItemObject.h"
#include "mod/conf/CDrop.h"
#include "mod/conf/CItem.h"
#include "mod/conf/CMap.h"
#include "mod/conf/CMapIncident.h"
#include "mod/conf/CMst.h"
#include "mod/conf/CPetEgg.h"
#include "utl/DropRand.h"

using namespace tw;

namespace {

TEST(CMap, CountsAndLookups) {
    EXPECT_EQ(CMap::allMaps().size(), 72u);
    EXPECT_EQ(CMap::zoneCount(), 6);
    int normal = 0;
    // The set exposes duplicate ids: 72 records must leave 72 different numbers.
    std::set<int32_t> ids;
    for (const CMap::MapObj* m : CMap::allMaps()) {
        ids.insert(m->index);
        if (m->normal) ++normal;
        // The flag and the id range have to agree for every map, so a new event map needs an id
        // from XLAND1 upwards. With 58 normal maps, 14 are left for events.
        EXPECT_EQ(m->normal, m->index < CMap::XLAND1) << m->index;
    }
    EXPECT_EQ(ids.size(), 72u);
    EXPECT_EQ(normal, 58);
    // Event maps only through the dynamic lookup, whatever their zone.
    EXPECT_EQ(CMap::getMapObj(10001), nullptr);
    ASSERT_NE(CMap::getDynamicMapObj(10001), nullptr);
    EXPECT_EQ(CMap::getDynamicMapObj(10001)->name, "驯兽的历练");
    EXPECT_EQ(CMap::getMapObj(12101), nullptr);
    ASSERT_NE(CMap::getDynamicMapObj(12101), nullptr);
    EXPECT_EQ(CMap::getDynamicMapObj(12101)->zone.v(), 2);
    for (int32_t id : {13111, 13112, 13113}) {
        EXPECT_EQ(CMap::getMapObj(id), nullptr);
        EXPECT_NE(CMap::getDynamicMapObj(id), nullptr);
    }
    // The two lookups do not overlap: the normal map 100 is refused here just as event maps are
    // refused by getMapObj.
    EXPECT_EQ(CMap::getDynamicMapObj(100), nullptr);
    EXPECT_EQ(CMap::getMapZoneObj(100), nullptr);
    // Zones are looked up by index from 0 to 5, so 6 is the first one past the end. The 100 tried
    // above is a valid map id but no zone index.
    EXPECT_EQ(CMap::getMapZoneObj(6), nullptr);
    EXPECT_EQ(CMap::getMapZoneObj(-1), nullptr);
}

TEST(CMap, Zones) {
    struct Case {
        int32_t idx;
        const char* name;
        int32_t type, step, lvl;
        double str;
        int32_t price;
    };
    // The number in a zone's name is one more than its index: index 0 is shown as 1.
    const Case cases[] = {{0, "1.马瑞斯渔岛", 1, 0, 0, 1.2, 20000},     {1, "2.英雄岛", 1, 1, 250, 1.2, 80000},
                          {2, "3.北岛", 1, 2, 500, 3, 300000},          {3, "4.尼斯", 1, 3, 800, 5, 600000},
                          {4, "5.尼斯2", 1, 4, 1000, 5, 1200000}};
    for (const Case& c : cases) {
        const CMap::MapZone* z = CMap::getMapZoneObj(c.idx);
        ASSERT_NE(z, nullptr);
        EXPECT_EQ(z->name, c.name);
        EXPECT_EQ(z->zone_index, c.idx);
        EXPECT_EQ(z->type, c.type);
        EXPECT_EQ(z->map_boss_step, c.step);
        // The first zone has a boss level of 0, which is a present value. That is different from
        // the valley below, whose level is absent.
        EXPECT_EQ(z->boss_lvl->v(), c.lvl);
        EXPECT_EQ(z->boss_str, c.str);
        EXPECT_EQ(z->price->v(), c.price);
    }
    // The valley is no crossing zone: no boss, no fee.
    const CMap::MapZone* v = CMap::getMapZoneObj(5);
    EXPECT_EQ(v->type, 11);
    EXPECT_EQ(v->map_boss_step, 0);
    EXPECT_FALSE(v->boss_lvl.has_value());
    EXPECT_FALSE(v->price.has_value());
    // The missing strength is stored as NaN, which is unequal even to itself, so an equality check
    // could never pass.
    EXPECT_TRUE(std::isnan(v->boss_str));
}

TEST(CMap, Records) {
    const CMap::MapObj* m100 = CMap::getMapObj(100);
    ASSERT_NE(m100, nullptr);
    EXPECT_EQ(m100->name, "Lv.1 渔村口");
    EXPECT_EQ(m100->type, "f1");
    EXPECT_EQ(m100->lvl(), 0);
    EXPECT_DOUBLE_EQ(m100->strength_scale(), 0.57);
    EXPECT_TRUE(m100->auto_heal);
    // The list is flat: each pair is a threshold followed by a species, so 7, 1, 14, 2 means
    // species 1 up to 7 and species 2 up to 14.
    EXPECT_EQ(m100->mst, (std::vector<int32_t>{7, 1, 14, 2, 24, 3, 30, 4, 39, 5, 43, 6}));
    ASSERT_EQ(m100->materials.size(), 2u);
    EXPECT_EQ(m100->materials[0].second, CItem::ITAG_EQUIP);
    EXPECT_EQ(m100->materials[1].first, 9916);
    EXPECT_EQ(m100->ext, nullptr);
    EXPECT_DOUBLE_EQ(CMap::getDynamicMapObj(12004)->strength_scale(), 13.55);
    // The space at the end belongs to the stored name, so trimming it would fail here.
    EXPECT_EQ(CMap::getMapObj(218)->name, "乌之森(2) ");
    // Map 1105 lists four bare numbers.
    EXPECT_EQ(CMap::getMapObj(1105)->mst, (std::vector<int32_t>{10051, 10052, 10052, 10055}));
    // Map 13001 has no material list; 12001-12004 and 12101 an empty one.
    EXPECT_FALSE(CMap::getDynamicMapObj(13001)->has_materials);
    // An absent list and an empty one look the same through materials alone. has_materials keeps
    // them apart.
    for (int32_t id : {12001, 12002, 12003, 12004, 12101}) {
        EXPECT_TRUE(CMap::getDynamicMapObj(id)->has_materials);
        EXPECT_TRUE(CMap::getDynamicMapObj(id)->materials.empty());
    }
    // Cave 434 keeps its per-floor order (not ascending).
    const auto& cave = CMap::getMapObj(434)->materials;
    ASSERT_EQ(cave.size(), 6u);
    EXPECT_EQ(cave[1].first, 9845);
    EXPECT_EQ(cave[2].first, 7900);
    // Extra settings.
    const CMap::MapObj* e1 = CMap::getDynamicMapObj(10001);
    // Maps without extra settings have a null ext, as 10002 shows, so it must be tested before
    // use.
    ASSERT_NE(e1->ext, nullptr);
    EXPECT_EQ(*e1->ext->sk, 507);
    EXPECT_EQ(*e1->ext->sklvl, 1);
    EXPECT_EQ(CMap::getDynamicMapObj(10002)->ext, nullptr);
    const CMap::MapObj* t = CMap::getDynamicMapObj(12101);
    EXPECT_EQ(*t->ext->sub_type, "m3Xa1");
    EXPECT_EQ(t->ext->eft_rate.size(), 5u);
    EXPECT_EQ(t->floors(), 30);
    EXPECT_EQ(CMap::getMapObj(215)->floors(), 10);
    EXPECT_EQ(CMap::getMapObj(431)->floors(), 40);
    // Map 100 has no ext at all, as checked above, yet still reports 10 floors, so floors() must
    // cope with the null.
    EXPECT_EQ(CMap::getMapObj(100)->floors(), 10);
    const CMap::MapObj* p = CMap::getMapObj(1102);
    EXPECT_EQ(*p->ext->eslv, 6);
    // Settings inside ext are optional one by one: this map has eslv but no eglv.
    EXPECT_FALSE(p->ext->eglv.has_value());
}

TEST(CMap, EveryNamedSpeciesItemAndEggExists) {
    // The egg table has to be built before the loop, which looks each egg id up in it.
    CPetEgg::classInit();
    for (const CMap::MapObj* m : CMap::allMaps()) {
        // In these map types a species follows its threshold; in the others it comes first in its
        // pair. The flag decides which half of each pair is read.
        const bool pairs = m->type == "f1" || m->type == "f2" || m->type == "f3" || m->type == "N05" ||
                           m->type == "PX1N" || m->type == "f6";
        // k stops at the second element of each pair. For map 100 it reads positions 1, 3 and 5,
        // giving species 1, 2 and 3. For the other types k - 1 picks positions 0, 2 and 4.
        for (size_t k = 1; k < m->mst.size(); k += 2) {
            int32_t s = pairs ? m->mst[k] : m->mst[k - 1];
            if (m->index == 1105) continue;  // four bare numbers, read as pairs
            if (s == 0) continue;            // an empty position of a boss list
            EXPECT_NE(CMst::getMstCfg(s), nullptr) << m->index << " species " << s;
        }
        for (const auto& [th, item] : m->materials) EXPECT_NE(item, nullptr) << m->index;
        // The null test comes first because many maps, such as 100, carry no extra settings.
        if (m->ext) {
            for (const auto& [th, egg] : m->ext->eggid) EXPECT_EQ(CPetEgg::pet_egg().count(egg), 1u) << egg;
        }
    }
}

TEST(CMap, TypeDescriptions) {
    EXPECT_EQ(CMap::getTypeDes("f1"), "");
    EXPECT_EQ(CMap::getTypeDes("f6"), "");
    EXPECT_EQ(CMap::getTypeDes("T03X2"), "");
    // An unknown type gives the same empty text as a known type without a description, so the
    // result cannot tell them apart.
    EXPECT_EQ(CMap::getTypeDes("zz"), "");
    EXPECT_EQ(CMap::getTypeDes("f3"), "无补给地图, 战斗失败后不会立刻回满血");
}

TEST(CMapIncident, Rows) {
    EXPECT_EQ(CMapIncident::rows().size(), 13u);
    const CMapIncident::VDymMapObj* r = CMapIncident::getData(1101);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->src_map_id.v(), -1);
    EXPECT_EQ(r->tar_map_id.v(), 1004);
    EXPECT_EQ(r->rate, 30);
    // An unknown incident gives null from getData and an empty text from getDes.
    EXPECT_EQ(CMapIncident::getData(3000), nullptr);
    EXPECT_EQ(CMapIncident::getDes(2003), "几率遇到窃贼X");
    EXPECT_EQ(CMapIncident::getDes(2002), CMapIncident::getDes(2004));
    EXPECT_EQ(CMapIncident::getDes(3000), "");
    // Every target but 1004 is an event map.
    for (const auto* row : CMapIncident::rows()) {
        // Incident 1101 leads to map 1004, which is no event map, and the dynamic lookup refuses
        // such maps. Without the skip the check would fail on a correct row.
        if (row->incident_id == 1101) continue;
        EXPECT_NE(CMap::getDynamicMapObj(row->tar_map_id.v()), nullptr) << row->incident_id;
    }
}

TEST(CDrop, ThresholdDraws) {
    struct Case {
        std::span<const int32_t> list;
        double roll;
        int32_t index;
    };
    // The result is the index of the first threshold not below the roll, so with a first threshold
    // of 500 a roll of 500 gives 0 and 501 gives 1. In the gamble list a roll of 0 gives index 0
    // and 1 already gives the next, so the first colour there needs a roll of exactly 0.
    const Case cases[] = {
        {CDrop::DROP_PET_COLOR, 0, 0},   {CDrop::DROP_PET_COLOR, 500, 0},       {CDrop::DROP_PET_COLOR, 501, 1},
        {CDrop::DROP_PET_COLOR, 991, 5}, {CDrop::DROP_PET_COLOR_GAMBLE, 1, 1},  {CDrop::DROP_PET_COLOR_GAMBLE, 680, 1},
        {CDrop::DROP_PET_COLOR_GAMBLE, 0, 0}, {CDrop::DROP_EQP_COLOR_BOSS, 900, 3},
    };
    for (const Case& c : cases) EXPECT_EQ(DropRand::getRand(c.roll, c.list), c.index) << c.roll;
    EXPECT_EQ(std::size(CDrop::DROP_EQUIP_FORGE_COLOR), 7u);
    EXPECT_EQ(std::size(CDrop::PET_RIDER_NPC3), 7u);
}

TEST(CDrop, PairDraws) {
    auto suit = [](std::span<const std::pair<double, int32_t>> l, double r) {
        // The fallback -99 is none of the suits expected below, so a roll that found no entry
        // would show up at once.
        return DropRand::getRand2Pairs<int32_t>(r, l, -99);
    };
    // The first threshold -1 is below every roll: a suit always comes.
    EXPECT_EQ(suit(CDrop::DROP_EQP_TOT_SUIT0, 0), 10011);
    EXPECT_EQ(suit(CDrop::DROP_EQP_TOT_SUIT0, 9999), 10013);
    EXPECT_EQ(std::size(CDrop::DROP_EQP_TOT_SUIT2), 9u);
    const auto& id = CDrop::MATERIAL_IDENTYFY();
    ASSERT_EQ(id.size(), 13u);
    auto item = [&](double r) {
        return DropRand::getRand2Pairs<const ItemObject*>(r, std::span(id), nullptr);
    };
    // Null is the fallback as well as the value of an empty entry, so this check shows that
    // nothing drops but not which of the two caused it. The first stone begins one above, at 1501.
    EXPECT_EQ(item(1500), nullptr);
    EXPECT_EQ(item(1501), CItem::ITEM_STONE1);
    EXPECT_EQ(item(9998), CItem::ITEM_STONE8);
    // Both 9998 and 9999 are tried so that the top of the roll range still finds the last stone
    // and does not run past the table.
    EXPECT_EQ(item(9999), CItem::ITEM_STONE8);
    EXPECT_EQ(CDrop::BLESS_DROP0()[0].second, nullptr);
    EXPECT_EQ(CDrop::EQP_SKILL_SPLIT().size(), 5u);
    EXPECT_EQ(CDrop::EQP_SKILL_SPLIT()[0], nullptr);
    EXPECT_EQ(CDrop::POI_SUITS().size(), 8u);
    ASSERT_EQ(CDrop::POI_PAGE_MAP().size(), 6u);
    // Pages are keyed by text and not by number. A missing key makes at() throw, where operator[]
    // could add an empty page on a map that is not const.
    const auto& page1 = CDrop::POI_PAGE_MAP().at("1");
    EXPECT_EQ(DropRand::getRand2Pairs<int32_t>(9300, std::span(page1), 0), 0);
    // One step past 9300 the draw changes from 0 to the first real entry. The sum, 268441607,
    // still fits an int32_t.
    EXPECT_EQ(DropRand::getRand2Pairs<int32_t>(9301, std::span(page1), 0), 268435456 + 6151);
    EXPECT_EQ(std::size(CDrop::MapTot3Shop), 16u);
}

}  // namespace
