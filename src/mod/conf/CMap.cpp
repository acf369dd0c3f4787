/*
 * Builds the game's map and zone tables from literal rows and answers lookups on them. The first
 * lookup runs classInit, which brings up the item table, fills the zones, joins the extra settings
 * to the maps by id and splits the maps at XLAND1 into a normal and a dynamic table. The lookups
 * hand out pointers and references into one shared heap object, so these stay valid only until
 * classReset frees it; the next lookup then builds a new one. getTypeDes stands apart and works
 * from its own text table.
 */
#include "mod/conf/CMap.h"

#include <limits>

#include "mod/conf/CItem.h"

namespace tw {

namespace {

// One literal map row, matched by position with the braces in kRows, so a field added or moved
// here must be added or moved in every row as well.
struct CMapRow {
    int32_t id;
    const char* name;
    int32_t zone;
    const char* type;
    int32_t lvl;
    int32_t special;
    int32_t strength;  // thousandths
    bool heal;
    // Flat list that is copied into the map as it stands; unlike eggid and eft_rate it does not go
    // through cmapPairs.
    std::vector<int32_t> mst;
    // The second half is the address of an item table pointer, not the item itself. The rows can
    // therefore be set up before the items exist, and the pointer is read only when classInit
    // copies the list.
    std::vector<std::pair<int32_t, const ItemObject* const*>> materials;
    // Tells an empty list from no list: map 12001 has no entries but true here, while map 13001
    // has no entries and false.
    bool hasMaterials;
};

// Extra settings keyed by map id. The default initialisers let a row name just the fields it
// needs, and designated initialisers must follow the declaration order below, so reordering fields
// here breaks the rows.
struct CMapExtRow {
    int32_t id = 0;
    // The length of this text matters to floors(), not its letters.
    std::optional<std::string> max{};
    std::vector<int32_t> eggid{};
    // An absent value differs from zero: map 1106 sets po to 0, while map 1104 leaves po empty.
    // Readers have to test for presence before they use the number.
    std::optional<int32_t> eslv{}, eglv{}, esuits{}, po{}, pl{}, sk{}, sklvl{}, maxLv{}, extdef{};
    std::optional<std::string> sub_type{};
    std::vector<int32_t> eft_rate{};
    std::optional<int32_t> s0{}, s1{};
};

// Literal zone row. The four boss and price columns are read only when type is 1, so the zeros in
// the type 11 row are placeholders that never reach a MapZone.
struct CMapZoneRow {
    const char* name;
    int32_t type;
    int32_t bossStep;
    int32_t bossLvl;
    double bossStr;
    int32_t price;
};

// Everything classInit produces, kept together so that it is published and freed as one. The raw
// pointers in order aim at values inside maps and dynMaps; std::map nodes do not move on
// insertion, but erasing an entry would leave its pointer in order dangling.
struct CMapTables {
    std::map<int32_t, CMap::MapObj> maps;
    std::map<int32_t, CMap::MapObj> dynMaps;
    std::vector<CMap::MapZone> zones;
    std::vector<const CMap::MapObj*> order;
};

// Null means not built yet; classInit tests this, and classReset returns to it.
std::unique_ptr<CMapTables> g_cmapTables;

// Turns a flat list into pairs, keeping order and duplicates. For map 217, {1700, 10003, 5500,
// 10001, 8500, 10002} becomes (1700, 10003), (5500, 10001), (8500, 10002).
CMap::IdPairs cmapPairs(const std::vector<int32_t>& flat) {
    CMap::IdPairs out;
    // Testing i + 1 against the size, rather than i against size - 1, keeps an empty list from
    // wrapping the unsigned size around. A last value without a partner is dropped.
    for (size_t i = 0; i + 1 < flat.size(); i += 2) out.emplace_back(flat[i], flat[i + 1]);
    return out;
}

// The zones in registration order (the index is the position); boss data
// only for crossing zones (type 1).
const CMapZoneRow kCMapZoneRows[] = {
    {"1.马瑞斯渔岛", 1, 0, 0, 1.2, 20000},
    {"2.英雄岛", 1, 1, 250, 1.2, 80000},
    {"3.北岛", 1, 2, 500, 3, 300000},
    {"4.尼斯", 1, 3, 800, 5, 600000},
    {"5.尼斯2", 1, 4, 1000, 5, 1200000},
    {"乌鲁鲁山谷", 11, 0, 0, 0, 0},
};

}  // namespace

// Gives ten floors for each character of ext->max, so "kkk" on map 218 means 30. Without extra
// settings, or with settings that leave max empty, as on map 10001, the result is 10, the same as
// for "k".
int32_t CMap::MapObj::floors() const {
    if (ext && ext->max) return static_cast<int32_t>(ext->max->size()) * 10;
    return 10;
}

// Builds all tables once and returns at once on later calls, which is why each lookup can call it
// first. The steps depend on each other: items before materials, extra settings before maps, and
// all maps before the order list.
void CMap::classInit() {
    if (g_cmapTables) return;
    // The material lists hold the item table's own objects.
    CItem::classInit();
    // The tables grow in a local object, so if a step throws, g_cmapTables stays null and the next
    // call starts again from the beginning instead of finding half-filled tables.
    auto t = std::make_unique<CMapTables>();
    for (const CMapZoneRow& z : kCMapZoneRows) {
        MapZone zone;
        zone.name = z.name;
        zone.type = z.type;
        // Other zone types skip this block, so their boss_lvl and price are never emplaced. The
        // first zone does pass through it and gets a boss level of 0 that is set, not absent.
        if (z.type == 1) {
            zone.map_boss_step = z.bossStep;
            zone.boss_lvl.emplace(z.bossLvl);
            zone.boss_str = z.bossStr;
            zone.price.emplace(z.price);
        }
        // Taken before the push_back, so the size is the position the zone is about to get: 0 for
        // the first row and 5 for the sixth. After the push it would be one too high and disagree
        // with getMapZoneObj.
        zone.zone_index = static_cast<int32_t>(t->zones.size());
        t->zones.push_back(std::move(zone));
    }
    // id, name, zone, type, level, special, strength (thousandths), auto
    // heal, monsters, materials, whether the map has a material list.
    static const CMapRow kRows[] = {
        {100, "Lv.1 渔村口", 0, "f1", 0, 0, 570, true, {7, 1, 14, 2, 24, 3, 30, 4, 39, 5, 43, 6}, {{9316, &CItem::ITAG_EQUIP}, {9916, &CItem::ITEM_PET_LOYAL}}, true},
        {101, "Lv.10 渔村海边", 0, "f1", 10, 0, 610, true, {15, 11, 30, 12, 45, 13, 55, 14}, {{9393, &CItem::ITAG_EQUIP}, {9993, &CItem::ITEM_PET_SKILL_FORGET}}, true},
        {102, "Lv.20 石龟洞穴", 0, "f1", 20, 0, 630, true, {10, 21, 30, 22, 45, 23, 60, 24, 75, 25}, {{9408, &CItem::ITAG_EQUIP}, {9958, &CItem::ITEM_SOUL1}}, true},
        {103, "Lv.30 鲁鲁塔村", 0, "f1", 30, 0, 710, true, {15, 31, 40, 32, 60, 33, 80, 34, 85, 35}, {{9450, &CItem::ITAG_EQUIP}, {9950, &CItem::ITEM_SOUL4}}, true},
        {104, "Lv.40 福奇村", 0, "f1", 40, 0, 720, true, {15, 41, 40, 42, 60, 43, 80, 44}, {{9462, &CItem::ITAG_EQUIP}, {9962, &CItem::ITEM_JOB1}}, true},
        {105, "Lv.50 兽人道场", 0, "f1", 50, 0, 730, true, {15, 51, 40, 52, 60, 53, 80, 54, 95, 55}, {{9120, &CItem::ITAG_EQUIP}, {9520, &CItem::ITEM_WOOD1}}, true},
        {106, "Lv.60 骑宠饲育场", 0, "f1", 60, 0, 740, true, {15, 61, 40, 62, 60, 63, 80, 64}, {{9100, &CItem::ITAG_EQUIP}, {9500, &CItem::ITEM_WOOD1}, {9950, &CItem::ITEM_SOUL3}}, true},
        {107, "Lv.70 深黑洞穴口", 0, "f1", 70, 0, 750, true, {15, 71, 40, 72, 60, 73, 80, 74}, {{9510, &CItem::ITAG_EQUIP}, {9910, &CItem::ITEM_SOUL2}, {9961, &CItem::ITEM_JOB4}}, true},
        {108, "Lv.80 深黑8楼", 0, "f1", 80, 0, 760, true, {15, 81, 40, 82, 60, 83, 80, 84}, {{9519, &CItem::ITAG_EQUIP}, {9919, &CItem::ITEM_EQP_FORGE1}, {9959, &CItem::ITEM_JOB2}}, true},
        {109, "Lv.90 科波拉岛", 0, "f1", 90, 0, 810, true, {15, 91, 40, 92, 80, 93}, {{9646, &CItem::ITAG_EQUIP}, {9946, &CItem::ITEM_PET_LOYAL}}, true},
        {110, "Lv.100 科波拉岛废墟", 0, "f2", 100, 0, 870, true, {15, 101, 40, 102, 60, 103, 80, 104, 95, 105}, {{9553, &CItem::ITAG_EQUIP}, {9853, &CItem::ITEM_WOOD2}}, true},
        {111, "Lv.110 波拉波岛", 0, "f1", 110, 0, 980, true, {30, 102, 60, 104}, {{9650, &CItem::ITEM_SOUL2}, {9760, &CItem::ITEM_WOOD2}, {9961, &CItem::ITEM_JOB3}}, true},
        {112, "Lv.120 (假)年兽巢穴", 0, "f1", 120, 0, 1130, true, {15, 121, 40, 122, 60, 123, 80, 124}, {{9608, &CItem::ITAG_EQUIP}, {9908, &CItem::ITEM_ADS_ENERGY}}, true},
        {213, "Lv.122 英雄战场渡口", 1, "f3", 122, 0, 2188, false, {32, 141, 70, 143}, {{9496, &CItem::ITEM_SOUL1}, {9550, &CItem::ITEM_STONE}}, true},
        {214, "Lv.123 浅滩", 1, "f3", 123, 0, 2230, false, {15, 11, 30, 12, 45, 13, 70, 14}, {{9741, &CItem::ITEM_SOUL2}, {9875, &CItem::ITEM_PET_TRAIN1}}, true},
        {215, "苍绿洞窟", 1, "f4", 10, 7, 14200, false, {44, 504, 51, 0, 22, 504, 12, 0}, {{1, &CItem::ITEM_MAT_SOUL_GROUND1}, {1000, &CItem::ITEM_MAT_SOUL_GROUND2}}, true},
        {216, "深红洞窟", 1, "f4", 10, 7, 16950, false, {41, 505, 54, 505, 23, 505, 11, 505}, {{1, &CItem::ITEM_MAT_SOUL_FIRE1}, {1000, &CItem::ITEM_MAT_SOUL_FIRE2}}, true},
        {217, "乌之森", 1, "f5", 115, 5, 1540, false, {3, 505, 4, 505, 145, 505, 4, 505}, {{7000, &CItem::ITEM_WOOD2}, {8602, &CItem::ITEM_JOB_ADV1}, {9800, &CItem::ITEM_PET_LOYAL}}, true},
        {218, "乌之森(2) ", 1, "f5", 115, 5, 1930, false, {3, 505, 4, 505, 145, 505, 4, 505}, {{8000, &CItem::ITEM_WOOD3}, {8752, &CItem::ITEM_JOB_ADV4}}, true},
        {318, "格雷顿山", 2, "f5", 115, 5, 2380, false, {10021, 505, 10021, 505, 10021, 505, 10022, 505}, {{5598, &CItem::ITEM_TALENT1}, {5940, &CItem::ITEM_JOB_ADV1B}, {7350, &CItem::ITEM_JOB_ADV2}, {8570, &CItem::ITEM_SOUL3}}, true},
        {319, "霍恩山谷", 2, "f5", 115, 5, 2500, false, {10031, 505, 10032, 505, 10032, 505, 10031, 505}, {{5850, &CItem::ITEM_TALENT1}, {6400, &CItem::ITEM_JOB_ADV3}, {7200, &CItem::ITEM_SOUL4}, {9950, &CItem::ITEM_PET_SKILL_FORGET}}, true},
        {320, "矿坑", 2, "f5", 115, 5, 2620, false, {10041, 505, 10041, 505, 10042, 505, 10042, 505}, {{6700, &CItem::ITEM_STONE}, {6800, &CItem::ITEM_JOB_ADV2B}, {8100, &CItem::ITEM_EQP_FORGE2}}, true},
        {321, "鱼场", 2, "f5", 115, 5, 2800, false, {10011, 505, 10012, 505, 10012, 505, 10011, 505}, {{6200, &CItem::ITEM_JOB_ADV3B}, {7450, &CItem::ITEM_JOB_ADV4B}, {8450, &CItem::ITEM_SOUL2}}, true},
        {322, "Lv.127 虎岭", 2, "f3", 127, 0, 2950, false, {32, 61, 60, 62, 75, 63}, {{9930, &CItem::ITEM_FUR1}}, true},
        {323, "玄黄洞窟", 2, "f4", 10, 15, 20250, false, {55, 501, 34, 505, 84, 504, 43, 505}, {{5020, &CItem::ITEM_MAT_SOUL_WIND1}, {4010, &CItem::ITEM_MAT_SOUL_WIND2}}, true},
        {424, "Lv.128 毒蛙森林", 3, "f3", 128, 0, 3711, false, {15, 42, 35, 43, 69, 45, 73, 41}, {{9805, &CItem::TOWN_PETTOTEM1_PIC1}, {9820, &CItem::ITEM_SOUL3}}, true},
        {425, "Lv.132 岩洞", 3, "f3", 132, 0, 4318, false, {20, 25, 35, 84, 45, 81, 59, 82, 75, 83}, {{9580, &CItem::ITEM_SOUL1}, {9865, &CItem::ITEM_SOUL3}, {9930, &CItem::PET_AGE4_1}}, true},
        {426, "Lv.132 湿地", 3, "f3", 132, 0, 5354, false, {32, 61, 60, 62, 75, 63}, {{9675, &CItem::ITAG_EQUIP_TOT_0}, {9688, &CItem::TOWN_C1}, {9720, &CItem::ITEM_SOUL4}, {9860, &CItem::ITEM_SOUL2}}, true},
        {427, "废弃通道口", 3, "f5", 115, 0, 3800, false, {10042, 505, 1011, 505, 1011, 505, 45, 505}, {{9550, &CItem::ITEM_PET_LOYAL}, {9680, &CItem::SRS_STONE0}, {9800, &CItem::ITAG_EQUIP_TOT_0}}, true},
        {428, "废弃通道", 3, "E05", 100, 1, 860, false, {52, 505, 1011, 505, 1011, 505, 45, 505}, {{9202, &CItem::ITEM_SOUL1}, {9807, &CItem::L5_M1}}, true},
        {429, "Lv.160 尼斯浅滩", 3, "N05", 140, 0, 2900, false, {42, 1011, 89, 1012}, {{9660, &CItem::ITEM_SOUL2}, {9700, &CItem::ITAG_EQUIP_TOT_0}, {9730, &CItem::L5_M1}, {9912, &CItem::PET_AGE4_1}}, true},
        {430, "银水湾", 3, "E05", 118, 5, 1250, false, {52, 505, 1013, 505, 1012, 401, 102, 505}, {{7375, &CItem::SRS_STONE0}, {8430, &CItem::PET_AGE4_2}, {9280, &CItem::L5_M2}}, true},
        {431, "银水湾(2)", 3, "E05", 120, 5, 1680, false, {52, 505, 1013, 505, 1012, 401, 102, 505}, {{9590, &CItem::ITEM_SOUL2}, {9690, &CItem::ITEM_SOUL4}, {9820, &CItem::ITAG_EQUIP_TOT_1}, {9905, &CItem::L5_M3}}, true},
        {432, "Lv.170 水龙领地", 3, "N05", 150, 0, 4148, false, {72, 1013, 82, 11, 95, 102}, {{9410, &CItem::L5_M2}, {9550, &CItem::ITAG_EQUIP_TOT_1}, {9755, &CItem::PET_AGE4_2}, {9850, &CItem::ITEM_SOUL2}, {9980, &CItem::TOWN_PETTOTEM1_PIC2}}, true},
        {433, "大漩涡", 3, "E05", 116, 7, 2050, false, {10112, 505, 92, 505, 1012, 401, 1014, 505}, {{8400, &CItem::SRS_STONE0}, {9565, &CItem::ITAG_EQUIP_TOT_2}, {9610, &CItem::L5_M3}, {9925, &CItem::L5_M4}}, true},
        {434, "漩涡深处", 3, "CA05", 100, 15, 3570, false, {10112, 508, 92, 505, 1012, 405, 1014, 508}, {{9200, &CItem::ITEM_SOUL2}, {9845, &CItem::L5_M4}, {7900, &CItem::ITAG_EQUIP_TOT_2}, {8845, &CItem::L5_M4}, {9400, &CItem::ITAG_EQUIP_TOT_3}, {6500, &CItem::L5_M5}}, true},
        {535, "Lv.190 海底通道", 4, "N05", 165, 0, 5960, false, {32, 1012, 88, 10111}, {{9652, &CItem::ITAG_EQUIP_TOT_2}, {9660, &CItem::L5_STONE1}, {9750, &CItem::TOWN_C2}, {9920, &CItem::ITEM_SOUL3}}, true},
        {536, "水怪乱礁", 4, "E05", 110, 7, 2780, false, {10112, 421, 10113, 505, 1012, 401, 1014, 505}, {{9005, &CItem::PET_AGE4_3}, {9100, &CItem::L5_STONE1}, {9430, &CItem::ITEM_SOUL2}, {9815, &CItem::ITAG_EQUIP_TOT_3}}, true},
        {537, "礁石洞窟", 4, "CA05", 100, 15, 3440, false, {10112, 422, 92, 505, 1012, 405, 1014, 508}, {{9800, &CItem::L5_STONE1}, {9345, &CItem::ITAG_EQUIP_TOT_3}, {8700, &CItem::L5_STONE11}, {7200, &CItem::L5_STONE1}, {8000, &CItem::ITAG_EQUIP_TOT_3}, {6500, &CItem::LAND5_X1}}, true},
        {538, "暗流", 4, "CA05", 100, 15, 3700, false, {10112, 505, 92, 505, 1012, 405, 1014, 509}, {{7000, &CItem::SRS_STONE0}, {9245, &CItem::ITAG_EQUIP_TOT_3}, {7000, &CItem::L5_STONE11}, {8000, &CItem::L5_STONE12}, {3000, &CItem::PET_AGE4_3}, {6000, &CItem::LAND5_X2}}, true},
        {539, "Lv.205 海底通道", 4, "N05", 175, 0, 8980, false, {32, 10113, 50, 10121, 70, 1014}, {{8650, &CItem::SRS_STONE0}, {9653, &CItem::ITEM_SOUL1}, {9780, &CItem::L5_STONE11}, {9888, &CItem::PET_AGE4_4}}, true},
        {540, "水下石殿", 4, "CA05", 100, 15, 4070, false, {10121, 509, 92, 402, 10121, 504, 102, 505}, {{9900, &CItem::L5_STONE12}, {9900, &CItem::TOWN_PETTOTEM1_PIC4}, {9300, &CItem::ITAG_EQUIP_TOT_4}, {9680, &CItem::EGG_UP1}, {7000, &CItem::L5_STONE13}, {5800, &CItem::EGG_UP1}}, true},
        {541, "石殿密室", 4, "CA05", 110, 15, 4500, false, {10121, 509, 92, 402, 10121, 504, 102, 505}, {{9000, &CItem::ITEM_SOUL3}, {9370, &CItem::ITEM_SOUL1}, {9600, &CItem::ITAG_EQUIP_TOT_4}, {9000, &CItem::LAND5_X3}, {5000, &CItem::L5_STONE13}, {3600, &CItem::LAND5_X4}}, true},
        {542, "海底怪石", 4, "E05", 110, 7, 5700, false, {10121, 509, 20103, 801, 20103, 504, 20103, 505}, {{9108, &CItem::L5_STONE1}, {9810, &CItem::L5_STONE11}, {9900, &CItem::ITAG_EQUIP_TOT_4}}, true},
        {1101, "Lv.121 初入山谷", 5, "PX1E", 110, 5, 640, false, {10051, 505, 10051, 505, 10052, 1101, 10051, 505}, {{9588, &CItem::TOWN_C3}}, true},
        {1102, "Lv.122 蜿蜒石路", 5, "PX1E", 110, 5, 840, false, {10051, 505, 10052, 505, 10052, 1101, 10051, 1101}, {{8100, &CItem::ITEM_PoiSKILL_1}, {9045, &CItem::TOWN_C3}, {9970, &CItem::ITEM_TALENT3}}, true},
        {1103, "Lv.124 风化岩丘", 5, "PX1E", 110, 5, 1150, false, {10051, 505, 10052, 1102, 10052, 1102, 10051, 1101}, {{7200, &CItem::ITEM_SOUL1}, {8500, &CItem::ITEM_PoiSKILL_1}}, true},
        {1104, "Lv.125 巨石", 5, "PX1E", 110, 5, 1425, false, {10051, 505, 10052, 1103, 10052, 1102, 10052, 1102}, {{9000, &CItem::Poi_Npc_1}, {9400, &CItem::ITEM_PoiSKILL_2}}, true},
        {1105, "Lv.127 乌鲁鲁山脚", 5, "PX1N", 125, 5, 4105, false, {10051, 10052, 10052, 10055}, {{9910, &CItem::ITEM_SOUL1}, {9950, &CItem::ITEM_SOUL2}, {9980, &CItem::Poi_Npc_1}}, true},
        {1106, "Lv.129 乌鲁鲁山", 5, "PX1E", 125, 5, 2550, false, {10052, 505, 10052, 1104, 10055, 1103, 10055, 1103}, {{9600, &CItem::Poi_Npc_2}}, true},
        {1107, "Lv.131 乌鲁鲁山深处", 5, "PX1E", 115, 5, 2460, false, {10055, 505, 10052, 1104, 10055, 1104, 10055, 1105}, {{9000, &CItem::ITEM_SOUL1}, {9700, &CItem::ITEM_PoiSKILL_3}}, true},
        {1108, "Lv.132 乌鲁鲁峰", 5, "PX1E", 115, 5, 3050, false, {10055, 505, 10055, 1105, 10056, 1106, 10055, 1105}, {{9100, &CItem::ITEM_SOUL4}, {9800, &CItem::Poi_Npc_3}}, true},
        {1109, "Lv.134 沙丘", 5, "PX1E", 115, 5, 3800, false, {10055, 505, 10055, 1106, 10056, 1106, 10055, 1107}, {{9800, &CItem::Poi_Npc_3}}, true},
        {1110, "Lv.135 祝福之地", 5, "PX1E", 115, 5, 4200, false, {10056, 505, 10052, 1106, 10056, 1107, 10055, 1107}, {{9100, &CItem::ITEM_SOUL3}, {9800, &CItem::Poi_Npc_3}}, true},
        {1111, "Lv.137 碎石谷地", 5, "PX1E", 115, 5, 5080, false, {10056, 505, 10055, 1108, 10055, 1107, 10056, 1107}, {{9800, &CItem::Poi_Npc_3}}, true},
        {1112, "Lv.138 荆棘沙丘", 5, "PX1E", 115, 5, 6450, false, {10056, 505, 10055, 1108, 10055, 1107, 10056, 1108}, {{9800, &CItem::Poi_Npc_3}}, true},
        {1113, "Lv.139 修克休息地", 5, "PX1E", 115, 5, 8110, false, {10056, 505, 10056, 1108, 10055, 1108, 10056, 1108}, {{9800, &CItem::Poi_Npc_3}}, true},
        {1114, "Lv.140 谷底", 5, "PX1E", 115, 5, 9320, false, {10056, 505, 10055, 1109, 10055, 1109, 10056, 1109}, {{9800, &CItem::Poi_Npc_3}}, true},
        {13111, "Lv.128 乌鲁哈斯出生地", 3, "PX1N", 121, 0, 4648, false, {72, 101, 84, 83, 88, 103}, {{9800, &CItem::ITEM_SOUL4}, {9860, &CItem::ITEM_SOUL3}}, true},
        {13112, "Lv.128 乌鲁多斯出生地a", 3, "PX1N", 125, 0, 5648, false, {72, 101, 84, 83, 88, 103}, {{9655, &CItem::ITEM_STONE}, {9910, &CItem::ITEM_SOUL2}}, true},
        {13113, "Lv.128 乌鲁多斯出生地b", 3, "PX1N", 128, 0, 5648, false, {72, 101, 84, 83, 88, 103}, {{9655, &CItem::ITEM_STONE}, {9910, &CItem::ITEM_SOUL1}}, true},
        {10001, "驯兽的历练", 100, "f6", 110, 0, 5450, true, {100, 20001}, {{8750, &CItem::RTALENT_PPT}}, true},
        {10002, "战士的历练", 100, "f6", 110, 0, 5450, true, {100, 20002}, {{8830, &CItem::RTALENT_FIT}}, true},
        {10003, "法师的历练", 100, "f6", 110, 0, 5450, true, {100, 20003}, {{8790, &CItem::RTALENT_MGC}}, true},
        {10004, "猎人的历练", 100, "f6", 110, 0, 5450, true, {100, 20004}, {{8780, &CItem::RTALENT_DEX}}, true},
        {10005, "苦修者的历练", 100, "f6", 120, 1, 6950, true, {100, 135}, {{8830, &CItem::RTALENT_SEAL}}, true},
        {12001, "追捕银行窃贼", 100, "f6", 90, 1, 1050, true, {100, 20102}, {}, true},
        {12002, "追捕银行窃贼", 100, "f6", 120, 1, 2550, true, {100, 20102}, {}, true},
        {12003, "追捕银行窃贼", 100, "f6", 120, 1, 4550, true, {100, 20102}, {}, true},
        {12004, "追捕银行窃贼", 100, "f6", 120, 1, 13550, true, {100, 20102}, {}, true},
        {13001, "格雷顿秘境", 100, "E05", 110, 5, 1060, false, {20131, 505, 20132, 505, 20131, 401, 20132, 505}, {}, false},
        {12101, "格雷顿秘境", 2, "T03X", 120, 5, 1700, false, {20131, 505, 20131, 505, 145, 505, 20132, 505}, {}, true},
    };
    // Extra settings of the maps that have them.
    static const CMapExtRow kExtRows[] = {
        {.id = 215, .max = "k"},
        {.id = 216, .max = "k"},
        {.id = 217, .max = "kk", .eggid = {1700, 10003, 5500, 10001, 8500, 10002}},
        {.id = 218, .max = "kkk", .eggid = {4400, 10001, 5900, 10003, 7800, 10004, 9500, 10008}},
        {.id = 318, .max = "kkk", .eggid = {8500, 10021, 9000, 10022}},
        {.id = 319, .max = "kkk", .eggid = {8500, 10031, 9000, 10032}},
        {.id = 320, .max = "kkk", .eggid = {8500, 10041, 9000, 10042}},
        {.id = 321, .max = "kkk", .eggid = {8500, 10011, 9000, 10012}},
        {.id = 323, .max = "k"},
        {.id = 427, .max = "kk", .eggid = {9400, 10111}},
        {.id = 428, .max = "kkk", .eggid = {8700, 10111}},
        {.id = 430, .max = "kkk", .eggid = {9400, 10112}},
        {.id = 431, .max = "kkkk", .eggid = {8300, 10112}},
        {.id = 433, .max = "kkkk", .eggid = {9280, 10113}},
        {.id = 434, .max = "kkk"},
        {.id = 536, .max = "kkkk", .eggid = {8350, 10113}},
        {.id = 537, .max = "kkk"},
        {.id = 538, .max = "kkk"},
        {.id = 540, .max = "kkk"},
        {.id = 541, .max = "kkk"},
        {.id = 542, .max = "kkk", .eggid = {9250, 10005}},
        {.id = 1101, .max = "kk", .eggid = {8200, 30111}, .eslv = 3, .eglv = 3, .esuits = 0},
        {.id = 1102, .max = "kkk", .eggid = {7000, 30111, 8500, 30112}, .eslv = 6},
        {.id = 1103, .max = "kkk", .eglv = 5, .esuits = 1},
        {.id = 1104, .max = "kkk", .eggid = {7000, 30111, 8500, 30112}, .eslv = 9, .eglv = 6, .esuits = 2},
        {.id = 1106, .max = "kk", .eglv = 7, .esuits = 4, .po = 0, .pl = 3},
        {.id = 1107, .max = "kkk", .eggid = {8800, 30112, 9500, 30113}, .eslv = 15, .eglv = 9, .esuits = 4, .po = 1},
        {.id = 1108, .max = "kkk", .eggid = {9300, 30114}, .eslv = 5, .eglv = 11, .esuits = 5},
        {.id = 1109, .max = "kkk", .eglv = 9, .esuits = 5, .po = 0, .pl = 6},
        {.id = 1110, .max = "kkk", .eglv = 11, .esuits = 5, .po = 2},
        {.id = 1111, .max = "kkk", .eggid = {9650, 30114}, .eslv = 10},
        {.id = 1112, .max = "kkk", .eglv = 13, .esuits = 6, .po = 0, .pl = 9},
        {.id = 1113, .max = "kkk", .eglv = 15, .esuits = 7, .po = 3},
        {.id = 1114, .max = "kkk", .po = 4},
        {.id = 10001, .sk = 507, .sklvl = 1},
        {.id = 13001, .max = "kk", .eggid = {9200, 30013, 9400, 30012, 9600, 30011}},
        {.id = 12101, .max = "kkk", .eggid = {8000, 30011, 9000, 30012}, .maxLv = 100, .extdef = 40, .sub_type = "m3Xa1", .eft_rate = {7000, 268441587, 8000, 268441587, 8000, 12104, 8000, 12108, 9000, 12104}, .s0 = 5, .s1 = 10},
    };
    // Gathers the settings by id first, so the map loop below can join them whatever order the two
    // row lists are in.
    std::map<int32_t, std::shared_ptr<MapExt>> exts;
    for (const CMapExtRow& e : kExtRows) {
        auto x = std::make_shared<MapExt>();
        x->max = e.max;
        // Pairs the flat values here, once, so readers of MapExt get ready pairs; a row without
        // eggid yields an empty list.
        x->eggid = cmapPairs(e.eggid);
        x->eslv = e.eslv;
        x->eglv = e.eglv;
        x->esuits = e.esuits;
        x->po = e.po;
        x->pl = e.pl;
        x->sk = e.sk;
        x->sklvl = e.sklvl;
        x->maxLv = e.maxLv;
        x->extdef = e.extdef;
        x->sub_type = e.sub_type;
        x->eft_rate = cmapPairs(e.eft_rate);
        x->s0 = e.s0;
        x->s1 = e.s1;
        // If an id occurred twice, the later row would replace the earlier one whole, without
        // merging fields. Settings whose id matches no map row are dropped when this function
        // returns.
        exts[e.id] = x;
    }
    // Turns each literal row into a MapObj and files it in one of the two tables.
    for (const CMapRow& r : kRows) {
        MapObj m;
        m.name = r.name;
        m.mst = r.mst;
        // Reads the item pointer through its stored address at this moment, so CItem::classInit
        // has to have run before. The order of the row is kept and repeated items stay separate
        // entries, as with map 434, whose thresholds are not ascending.
        for (const auto& [th, item] : r.materials) m.materials.emplace_back(th, *item);
        m.has_materials = r.hasMaterials;
        m._lvl = ValueHelpConst(r.lvl);
        m.type = r.type;
        m.index = r.id;
        // Stored without a check against the zone table. Values 0 to 5 are positions there, but
        // the rows from 10001 to 10005, for example, carry 100, for which getMapZoneObj returns
        // null.
        m.zone = ValueHelpConst(r.zone);
        m.auto_heal = r.heal;
        // The number goes in as thousandths, without division: map 100 stores 570, which stands
        // for 0.57, and map 215 stores 14200 for 14.2.
        m._strength_scale = ValueHelpConst(r.strength);
        m.special_type = r.special;
        // Using find rather than the index operator keeps maps without settings from adding null
        // entries to exts; for those maps ext is simply not assigned, and floors() falls back to
        // 10.
        auto e = exts.find(r.id);
        if (e != exts.end()) m.ext = e->second;
        // The id alone decides the table: below XLAND1 it is normal, and XLAND1 itself already
        // counts as dynamic.
        m.normal = r.id < XLAND1;
        auto& dest = m.normal ? t->maps : t->dynMaps;
        // The map is moved from here, so all its fields must be set before this line. A repeated
        // id would overwrite the earlier map in the same table.
        dest.insert_or_assign(r.id, std::move(m));
    }
    // A second pass records the maps in the order of the rows, which differs from the id order of
    // the tables: 13001 comes before 12101, and 10001 comes after 13113.
    for (const CMapRow& r : kRows) {
        // This must be the same split as the one used for filling. If the two conditions drifted
        // apart, at() would throw for the ids that were filed in the other table.
        auto& src = r.id < XLAND1 ? t->maps : t->dynMaps;
        t->order.push_back(&src.at(r.id));
    }
    // Moving the unique_ptr hands over the same heap object, so the addresses collected in order
    // remain valid. From here on classInit returns early.
    g_cmapTables = std::move(t);
}

// Frees the tables and with them each MapObj, MapZone and list reference handed out before, so
// callers must drop those first. The item table is left alone; the next lookup rebuilds the maps
// and reads the item pointers afresh.
void CMap::classReset() { g_cmapTables.reset(); }

// Searches just the normal maps. An id of XLAND1 or more gives null here even when the map exists,
// so such ids have to go to getDynamicMapObj. The tables keep ownership of the result.
const CMap::MapObj* CMap::getMapObj(int32_t index) {
    classInit();
    auto it = g_cmapTables->maps.find(index);
    return it == g_cmapTables->maps.end() ? nullptr : &it->second;
}

// Counterpart for ids from XLAND1 up; a normal map's id gives null. A caller that doesn't know the
// kind of an id has to try both lookups.
const CMap::MapObj* CMap::getDynamicMapObj(int32_t index) {
    classInit();
    auto it = g_cmapTables->dynMaps.find(index);
    return it == g_cmapTables->dynMaps.end() ? nullptr : &it->second;
}

// Looks a zone up by its position, the same number as its zone_index, and gives null outside the
// table.
const CMap::MapZone* CMap::getMapZoneObj(int32_t index) {
    classInit();
    // The negative test has to come before the cast to size_t below, which would turn -1 into a
    // huge index. With the six zone rows, 0 to 5 pass.
    if (index < 0 || index >= static_cast<int32_t>(g_cmapTables->zones.size())) return nullptr;
    return &g_cmapTables->zones[static_cast<size_t>(index)];
}

// One more than the highest index getMapZoneObj accepts, signed so that it compares cleanly with
// int32_t indexes.
int32_t CMap::zoneCount() {
    classInit();
    return static_cast<int32_t>(g_cmapTables->zones.size());
}

// Normal and dynamic maps together, in row order. The result refers to the shared list itself, so
// a caller that needs it beyond classReset can't just copy the vector, as the pointers in it would
// dangle too.
const std::vector<const CMap::MapObj*>& CMap::allMaps() {
    classInit();
    return g_cmapTables->order;
}

// Finds the description by exact, case-sensitive type code. Codes without an entry, such as "f1"
// or "f6", give an empty string, so the caller can't tell an unknown code from one that has no
// text.
std::string CMap::getTypeDes(const std::string& t) {
    // Built on the first call and kept for the rest of the run, so this function needs no
    // classInit and is unaffected by classReset.
    static const std::map<std::string, const char*> kDes = {
        {"f2", "角色1转后有几率遇到【白虎】, 击败后掉落职业进阶符, 当职业等级12级以后继续升级时会提示消耗"},
        {"f3", "无补给地图, 战斗失败后不会立刻回满血"},
        {"f4", "洞窟·BOSS图, 每5层概率掉落材料, 楼层越高掉落越好, 战斗享受所有boss类属性加成(套装,图腾,暴龙幻化石), 战斗失败后不会立刻回满血"},
        {"f5", "幻化石·BOSS图, 每10层有概率掉落幻化石图纸和其他材料, 战斗享受所有boss类属性加成(套装,图腾,暴龙幻化石), 战斗失败后不会立刻回满血"},
        {"N05", "尼斯海域, 受环境因素影响,战斗中生命-5.5w,攻击-3w,防御-3w,敏捷-1.5w"},
        {"E05", "尼斯海域·幻化石图, 每10层概率掉落幻化石图纸和其他材料, 战斗中生命-5.5w,攻击-3w,防御-3w,敏捷-1.5w"},
        {"CA05", "尼斯海域·洞窟地图, 特定层数可能掉落材料, 战斗中生命-5.5w,攻击-3w,防御-3w,敏捷-1.5w"},
        {"PX1E", "乌鲁鲁山谷·洞窟地图, 战斗中攻击-5w,敏捷-2w,暴击率-2000, 气力-800, 保底命中39 (通关才会掉落材料)"},
        {"PX1N", "乌鲁鲁山谷地图, 战斗中攻击-5w,敏捷-2w,暴击率-2000, 气力-800, 保底命中39 (通关才会掉落材料)"},
    };
    auto it = kDes.find(t);
    return it == kDes.end() ? std::string() : it->second;
}

}  // namespace tw
