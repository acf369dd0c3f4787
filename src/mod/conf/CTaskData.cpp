// The records of the task table. Rows marked "ours" are the daily records
// whose demands, maps, targets and prize amounts the game's design left
// open (docs/decisions/game.md, "Area tasks", lists them); every other row
// is as designed.
#include "mod/conf/CItem.h"
#include "mod/conf/CTaskRows.h"

namespace tw::ctaskrows {

namespace {

using I = CItem;
using T = TaskTarget;

// Prizes.
CTaskPriseRow ctdGold(int32_t n) { return {CTP_GOLD, 0, nullptr, n}; }
// ctdExp(30, 100000) becomes kind CTP_EXP, sub 30, value 100000. The item pointer stays null here
// as in each prize helper except ctdItem, so a reader has to check kind before following item.
CTaskPriseRow ctdExp(int32_t sub, int32_t n) { return {CTP_EXP, sub, nullptr, n}; }
// Stores the address of the item table's static pointer, not the pointer's current value. Nothing
// is dereferenced while the rows are built, so they do not depend on the item table being filled
// first; the code that reads a row follows the pointer later.
CTaskPriseRow ctdItem(const ItemObject* const* item, int32_t n) { return {CTP_ITEM, 0, item, n}; }
CTaskPriseRow ctdQuick(int32_t n) { return {CTP_QUICK, 0, nullptr, n}; }
// The code goes straight into kind; the positive codes used here cannot collide with the CTP_
// constants, which are zero or negative. The last number need not be the count in the text: main
// row 5 passes (15, 63, 22) while its text promises one.
CTaskPriseRow ctdCode(int32_t code, int32_t sub, int32_t n) { return {code, sub, nullptr, n}; }

// Targets.
CTaskTargRow ctdNone() { return {}; }
// Takes the list by value and moves it into the row, so the ids are not copied a second time. One
// row can name several species: daily row 0 lists only 4, daily row 1 lists 3 and 5.
CTaskTargRow ctdMst(std::vector<int32_t> ids) { return {T::SPECIES, std::move(ids)}; }
// Shares the value field with ctdPlain, so the kind alone tells ctdHold(6) from ctdPlain(6). A
// reader must not interpret value before looking at kind.
CTaskTargRow ctdHold(int32_t v) { return {T::HOLDER, {}, v}; }
// False is a real setting here, not an absent one: daily row 123 passes true and row 173 passes
// false. Since flag is also false in a ctdNone target, only the FLAG kind shows that the row sets
// it.
CTaskTargRow ctdFlag(bool f) { return {T::FLAG, {}, 0, f}; }
// The empty list, 0 and false only fill the positions before item, so this line depends on the
// field order of CTaskTargRow. The target item is what the task asks for, separate from the prize
// item: daily row 182 asks for 20 of ITEM_ADS_ENERGY and pays 40 of ITEM_SOUL4.
CTaskTargRow ctdItemT(const ItemObject* const* item) { return {T::ITEM, {}, 0, false, item}; }
CTaskTargRow ctdPlain(int32_t v) { return {T::PLAIN, {}, v}; }

// This value and kCtdNpc go into the type field of the dyRows records. The rows of the other three
// tables leave that field at 0.
constexpr int32_t kCtdFace = CTask::TASK_PLAYER_FACE;
constexpr int32_t kCtdNpc = CTask::TASK_NPC_DY;

}  // namespace

// The vector is built on the first call and later calls return the same object, so references to
// it stay valid. The indexes run from 0 to 27 without a gap and dlen never falls from one row to
// the next (3 at the start, 25 at the end). The text is written by hand beside the prize and
// nothing compares them: row 19 pays 10000000 and says 1000w, one w being 10000, so change both
// together.
const std::vector<CTaskRow>& mainRows() {
    // index, kind, demand, map, map2, target, prize, text, type, dlen
    static const std::vector<CTaskRow> rows = {
        {0, 2007, 30, 0, 0, ctdNone(), ctdGold(300000), "30w石币", 0, 3},
        {1, 2005, 20, 0, 0, ctdNone(), ctdCode(22, 6, 4), "6阶橙色武器", 0, 3},
        {2, 2008, 2, 0, 0, ctdNone(), ctdCode(22, 6, 4), "6阶橙色武器", 0, 3},
        {3, 2007, 70, 0, 0, ctdNone(), ctdItem(&I::ITEM_WOOD3, 30), "木3 x30", 0, 5},
        {4, 2015, 1, 0, 0, ctdNone(), ctdGold(1000000), "100w石币", 0, 9},
        {5, 2007, 105, 0, 0, ctdNone(), ctdCode(15, 63, 22), "红虎1只", 0, 9},
        {6, 2006, 1, 0, 0, ctdNone(), ctdCode(15, 64, 207), "特殊金虎1只", 0, 9},
        {7, 2005, 40, 0, 0, ctdNone(), ctdGold(1500000), "150w石币", 0, 9},
        {8, 2006, 3, 0, 0, ctdNone(), ctdQuick(25), "快速战斗+25次", 0, 9},
        {9, 2008, 4, 0, 0, ctdNone(), ctdGold(3000000), "300w石币", 0, 12},
        {10, 2007, 120, 0, 0, ctdNone(), ctdCode(11, 122, 4), "橙色火年兽x1", 0, 12},
        {11, 2006, 6, 0, 0, ctdNone(), ctdCode(11, 96, 5), "(一般品质)金色机暴x1", 0, 14},
        {12, 2009, 3, 0, 0, ctdNone(), ctdItem(&I::ITEM_EXP_BEAN1A, 30), "经验豆子x30", 0, 14},
        {13, 2008, 5, 0, 0, ctdNone(), ctdQuick(30), "快速战斗+30次", 0, 14},
        {14, 2006, 10, 0, 0, ctdNone(), ctdQuick(30), "快速战斗+30次", 0, 16},
        {15, 2001, 3000, 112, 0, ctdMst({121}), ctdItem(&I::ITEM_PET_SKILL2, 15), "背水一战书 x15", 0, 16},
        {16, 2005, 100, 0, 0, ctdNone(), ctdItem(&I::ITEM_PET_FORGE_1, 3), "橙色宠物傀儡x3", 0, 16},
        {17, 2008, 6, 0, 0, ctdNone(), ctdItem(&I::ITEM_PET_TRAIN2, 50), "稀有的贝壳x50", 0, 16},
        {18, 2001, 4000, 112, 0, ctdMst({121}), ctdItem(&I::ITEM_PET_SKILL1, 20), "一击必杀书 x20", 0, 16},
        {19, 2009, 20, 0, 0, ctdNone(), ctdGold(10000000), "1000w石币", 0, 19},
        {20, 2006, 20, 0, 0, ctdNone(), ctdCode(11, 122, 4), "橙色火年兽x1", 0, 21},
        {21, 2008, 7, 0, 0, ctdNone(), ctdItem(&I::ITEM_PET_TRAIN2, 100), "稀有的贝壳x100", 0, 21},
        {22, 2008, 8, 0, 0, ctdNone(), ctdQuick(30), "快速战斗+30次", 0, 23},
        {23, 2008, 9, 0, 0, ctdNone(), ctdGold(10000000), "1000w石币", 0, 23},
        {24, 2005, 150, 0, 0, ctdNone(), ctdGold(10000000), "1000w石币", 0, 25},
        {25, 2008, 10, 0, 0, ctdNone(), ctdItem(&I::ITEM_PET_FORGE_2, 1), "金色傀儡x1", 0, 25},
        {26, 2008, 11, 0, 0, ctdNone(), ctdGold(15000000), "1500w石币", 0, 25},
        {27, 2006, 50, 0, 0, ctdNone(), ctdItem(&I::ITEM_PET_LVL_MAX, 5), "超级罐头x5", 0, 25},
    };
    return rows;
}

// Keys are neither contiguous nor sorted: 26 is followed by 121, and 173 stands between 123 and
// 124. A row must therefore be found by its key, not by its position. The kind settles which
// target helper belongs in the row: 2001 takes species, 2017 a flag, 2011 an item, and 2012, 2014
// and 2019 take none. Rows 12, 13 are species rows with map 0, meaning no map is named. The
// special tasks write out type and dlen as 0 only to reach sp, which is true for them alone.
const std::vector<CTaskRow>& dailyRows() {
    // key, kind, demand, map, map2, target, prize, text (family 103 for all)
    static const std::vector<CTaskRow> rows = {
        // Kill records. 0, 1, 5, 12, 13, 25 and 26 as designed; the others ours.
        {0, 2001, 10, 100, 0, ctdMst({4}), ctdExp(10, 10000), "1w经验"},
        {1, 2001, 15, 100, 0, ctdMst({3, 5}), ctdGold(20000), "2w石币"},
        {2, 2001, 20, 101, 0, ctdMst({12}), ctdExp(10, 20000), "2w经验"},                 // ours
        {3, 2001, 60, 103, 0, ctdMst({32, 33}), ctdExp(30, 100000), "10w经验"},           // ours
        {4, 2001, 100, 104, 0, ctdMst({42, 43}), ctdExp(40, 200000), "20w经验"},          // ours
        {5, 2001, 80, 105, 0, ctdMst({52, 53}), ctdItem(&I::ITEM_WOOD3, 5), "黑木3 x5"},
        {6, 2001, 150, 105, 0, ctdMst({54, 55}), ctdItem(&I::ITEM_WOOD3, 9), "黑木3 x9"},  // ours
        {7, 2001, 300, 106, 0, ctdMst({62, 63}), ctdExp(60, 800000), "80w经验"},          // ours
        {8, 2001, 400, 108, 0, ctdMst({81, 84}), ctdExp(80, 1200000), "120w经验"},        // ours
        {9, 2001, 2500, 111, 0, ctdMst({102, 104}), ctdExp(110, 6000000), "600w经验"},    // ours
        {10, 2001, 300, 109, 0, ctdMst({92}), ctdGold(300000), "30w石币"},                // ours
        {11, 2001, 350, 110, 0, ctdMst({102}), ctdGold(350000), "35w石币"},               // ours
        {12, 2001, 2000, 0, 0, ctdMst({104}), ctdExp(120, 4000000), "400w经验"},
        {13, 2001, 15000, 0, 0, ctdMst({102}), ctdExp(120, 6000000), "600w经验"},
        {14, 2001, 500, 112, 0, ctdMst({124}), ctdGold(500000), "50w石币"},               // ours
        {15, 2001, 3000, 112, 0, ctdMst({122, 123}), ctdExp(120, 5300000), "530w经验"},   // ours
        {16, 2001, 1000, 109, 0, ctdMst({92, 93}), ctdExp(90, 3600000), "360w经验"},      // ours
        {17, 2001, 300, 107, 0, ctdMst({72, 73}), ctdGold(300000), "30w石币"},            // ours
        {18, 2001, 800, 110, 0, ctdMst({101, 103}), ctdGold(800000), "80w石币"},          // ours
        {19, 2001, 1100, 214, 0, ctdMst({11, 12}), ctdGold(1100000), "110w石币"},         // ours
        {20, 2001, 1000, 213, 0, ctdMst({141}), ctdGold(1000000), "100w石币"},            // ours
        {21, 2001, 1400, 109, 0, ctdMst({91, 93}), ctdGold(1400000), "140w石币"},         // ours
        {22, 2001, 1700, 110, 0, ctdMst({104, 105}), ctdGold(1700000), "170w石币"},       // ours
        {23, 2001, 2000, 112, 0, ctdMst({121, 123}), ctdGold(2000000), "200w石币"},       // ours
        {24, 2001, 2200, 322, 0, ctdMst({61, 62}), ctdGold(2200000), "220w石币"},         // ours
        {25, 2001, 16000, 213, 0, ctdMst({141, 143}), ctdGold(4000000), "400w石币"},
        {26, 2001, 20000, 112, 0, ctdMst({122}), ctdGold(6000000), "600w石币"},
        {121, 2001, 30, 102, 0, ctdMst({22, 23}), ctdExp(20, 20000), "2w经验"},                        // ours
        {161, 2001, 200, 106, 0, ctdMst({61, 64}), ctdExp(60, 400000), "40w经验"},                     // ours
        {162, 2001, 150, 104, 0, ctdMst({41, 44}), ctdExp(40, 200000), "20w经验"},                     // ours
        {171, 2001, 400, 107, 0, ctdMst({71, 74}), ctdItem(&I::LAND1_GOLD, 10), "无聊任务礼券x10"},   // ours
        {172, 2001, 800, 108, 0, ctdMst({82, 83}), ctdItem(&I::LAND1_GOLD, 20), "无聊任务礼券x20"},   // ours
        {174, 2001, 200, 106, 0, ctdMst({62}), ctdItem(&I::LAND1_GOLD, 5), "无聊任务礼券x5"},         // ours
        // Strengthening.
        {123, 2017, 20, 0, 0, ctdFlag(true), ctdGold(100000), "10w石币"},
        {173, 2017, 10, 0, 0, ctdFlag(false), ctdItem(&I::LAND1_GOLD, 12), "无聊任务礼券x12"},
        // Hand-ins. 124 and 182 as designed; the others ours.
        {124, 2011, 100, 0, 0, ctdItemT(&I::ITEM_SHELL1), ctdGold(1500000), "150w石币"},
        {181, 2011, 70, 0, 0, ctdItemT(&I::ITEM_SHELL1), ctdGold(1000000), "100w石币"},                          // ours
        {182, 2011, 20, 0, 0, ctdItemT(&I::ITEM_ADS_ENERGY), ctdItem(&I::ITEM_SOUL4, 40), "风灵珠 x40"},
        {188, 2011, 2, 0, 0, ctdItemT(&I::ITEM_PET_FORGE_1), ctdItem(&I::SRS_STONE0, 1000), "精灵分解石 x1000"},  // ours
        {189, 2011, 50, 0, 0, ctdItemT(&I::ITEM_ADS_ENERGY), ctdItem(&I::SRS_STONE0, 1000), "精灵分解石 x1000"},  // ours
        {190, 2011, 10, 0, 0, ctdItemT(&I::LAND1_GOLD), ctdItem(&I::ITEM_SOUL4, 40), "风灵珠 x40"},               // ours
        // Daily tasks handed in.
        {183, 2019, 5, 0, 0, ctdNone(), ctdGold(1000000), "100w石币"},
        // Sweeps. 184 as designed; the prizes of 185 to 187 ours.
        {184, 2012, 1000, 0, 0, ctdNone(), ctdItem(&I::SRS_STONE0, 600), "精灵分解石 x600"},
        {185, 2012, 1600, 0, 0, ctdNone(), ctdItem(&I::ITEM_SKILL_EQP_6, 4), "6级精灵装备券 x4"},  // ours
        {186, 2012, 2000, 0, 0, ctdNone(), ctdItem(&I::ITEM_SKILL_EQP_7, 4), "7级精灵装备券 x4"},  // ours
        {187, 2012, 2500, 0, 0, ctdNone(), ctdItem(&I::ITEM_SKILL_EQP_8, 3), "8级精灵装备券 x3"},  // ours
        // Shell coins. 191 and 195 as designed; 192 to 194, 196 and 197 ours.
        {191, 2014, 5, 0, 0, ctdNone(), ctdItem(&I::ITEM_SOUL1, 25), "地灵珠 x25"},
        {192, 2014, 7, 0, 0, ctdNone(), ctdItem(&I::ITEM_SOUL2, 30), "水灵珠 x30"},  // ours
        {193, 2014, 5, 0, 0, ctdNone(), ctdItem(&I::ITEM_SOUL3, 20), "火灵珠 x20"},  // ours
        {194, 2014, 7, 0, 0, ctdNone(), ctdItem(&I::ITEM_SOUL4, 30), "风灵珠 x30"},  // ours
        {195, 2014, 9, 0, 0, ctdNone(), ctdItem(&I::SRS_STONE0, 2000), "精灵分解石 x2000"},
        {196, 2014, 9, 0, 0, ctdNone(), ctdItem(&I::ITEM_SOUL1, 40), "地灵珠 x40"},  // ours
        {197, 2014, 9, 0, 0, ctdNone(), ctdItem(&I::ITEM_SOUL2, 40), "水灵珠 x40"},  // ours
        // The soul-bead group.
        {198, 2014, 10, 0, 0, ctdNone(), ctdItem(&I::ITEM_SOUL3, 45), "火灵珠 x45"},
        {199, 2014, 11, 0, 0, ctdNone(), ctdItem(&I::ITEM_SOUL4, 45), "风灵珠 x45"},
        {200, 2014, 12, 0, 0, ctdNone(), ctdItem(&I::ITEM_SOUL1, 50), "地灵珠 x50"},
        {201, 2014, 12, 0, 0, ctdNone(), ctdItem(&I::ITEM_SOUL2, 50), "水灵珠 x50"},
        {202, 2014, 13, 0, 0, ctdNone(), ctdItem(&I::ITEM_SOUL3, 55), "火灵珠 x55"},
        {203, 2014, 13, 0, 0, ctdNone(), ctdItem(&I::ITEM_SOUL4, 55), "风灵珠 x55"},
        {204, 2014, 14, 0, 0, ctdNone(), ctdItem(&I::ITEM_SOUL1, 60), "地灵珠 x60"},
        {205, 2014, 14, 0, 0, ctdNone(), ctdItem(&I::ITEM_SOUL2, 60), "水灵珠 x60"},
        {206, 2014, 15, 0, 0, ctdNone(), ctdItem(&I::ITEM_SOUL3, 64), "火灵珠 x64"},
        {207, 2014, 15, 0, 0, ctdNone(), ctdItem(&I::ITEM_SOUL4, 64), "风灵珠 x64"},
        // The special tasks.
        {511, 2011, 40, 0, 0, ctdItemT(&I::ITEM_JOB_ADV1B), ctdItem(&I::ITAG_SHELL, 3), "贝壳币 x3", 0, 0, true},
        {512, 2017, 60, 0, 0, ctdFlag(false), ctdItem(&I::ITAG_SHELL, 2), "贝壳币 x2", 0, 0, true},
        {513, 2011, 50, 0, 0, ctdItemT(&I::ITEM_JOB_ADV1), ctdItem(&I::ITAG_SHELL, 2), "贝壳币 x2", 0, 0, true},
        {514, 2019, 5, 0, 0, ctdNone(), ctdItem(&I::ITAG_SHELL, 2), "贝壳币 x2", 0, 0, true},
    };
    return rows;
}

// The helpers and prize constants below are made again on each call, but the static table uses
// them only when it is first built. Within one character the keys usually rise by 10, yet 1076 is
// followed by 1077 and then 1096, and 1106 belongs to the character of 1006 while 1101 to 1104
// open other characters. So neither the next step nor the owner can be worked out from a key by
// arithmetic.
const std::vector<CTaskRow>& dyRows() {
    // Unlock tasks pay one character card; upgrades pay stone coins.
    auto face = [](int32_t key, int32_t kind, int32_t demand, CTaskTargRow targ, CTaskPriseRow tp, const char* tp2,
                   int32_t map = 0) { return CTaskRow{key, kind, demand, map, 0, std::move(targ), tp, tp2, kCtdFace}; };
    // Used by the unlock rows, with key 1101 as the exception: it unlocks a character but pays
    // w10, and its text says so.
    const CTaskPriseRow card = ctdItem(&I::ITEM_PLAYER_FACE, 1);
    // 100000 coins, written as 10w in the texts that state the amount. Rows 1106 and 1116 pay it
    // too without mentioning it in their text.
    const CTaskPriseRow w10 = ctdGold(100000);
    // Ten coins, not ten w: this prize is 10000 times smaller than w10. The texts of the rows that
    // use it name no amount, so swapping the two constants would not show in the wording.
    const CTaskPriseRow c10 = ctdGold(10);
    // Unlike face, this helper takes both maps before the target. Only 5002, 5005, 5010 and 5011
    // give a map2, with the values 2001 to 2004; in that position they are maps and have nothing
    // to do with the task kinds of the same numbers.
    auto npc = [](int32_t key, int32_t kind, int32_t demand, int32_t map, int32_t map2, CTaskTargRow targ,
                  CTaskPriseRow tp, const char* tp2) {
        // The target is moved because it owns a vector, while the prize is a small plain struct
        // and is copied. The text is kept as a bare pointer, so it has to be a string literal or
        // something else that lives as long as the table.
        return CTaskRow{key, kind, demand, map, map2, std::move(targ), tp, tp2, kCtdNpc};
    };
    // In a face row the map comes last and defaults to 0, so just the species rows 1018, 1034,
    // 1078 and 1098 pass one. For example, 1034 asks for 100000 of species 62 on map 106 and pays
    // w10.
    static const std::vector<CTaskRow> rows = {
        // 豆丁
        face(1001, 2002, 100, ctdHold(4), card, "解锁角色卡:【豆丁】"),
        face(1011, 2002, 500, ctdHold(4), w10, "升级角色卡:【豆丁】, 10w石币"),
        face(1021, 2002, 2000, ctdHold(4), w10, "升级角色卡:【豆丁】, 10w石币"),
        face(1031, 2014, 300, ctdNone(), w10, "升级角色卡:【豆丁】, 10w石币"),
        // 阿黛拉
        face(1002, 2010, 7200, ctdHold(5), card, "解锁角色卡:【阿黛拉】"),
        face(1012, 2010, 9000, ctdHold(5), w10, "升级角色卡:【阿黛拉】, 10w石币"),
        face(1022, 2010, 12000, ctdHold(5), w10, "升级角色卡:【阿黛拉】, 10w石币"),
        // 鲁比克
        face(1003, 2003, 800, ctdFlag(false), card, "解锁角色卡:【鲁比克】"),
        face(1013, 2003, 2000, ctdFlag(false), w10, "升级角色卡:【鲁比克】, 10w石币"),
        face(1023, 2003, 4000, ctdFlag(false), w10, "升级角色卡:【鲁比克】, 10w石币"),
        face(1033, 2003, 8000, ctdFlag(false), w10, "升级角色卡:【鲁比克】, 10w石币"),
        face(1043, 2014, 600, ctdNone(), w10, "升级角色卡:【鲁比克】, 10w石币"),
        // 莉亚
        face(1004, 2002, 600, ctdHold(64), card, "解锁角色卡:【莉亚】"),
        face(1014, 2002, 1800, ctdHold(64), w10, "升级角色卡:【莉亚】, 10w石币"),
        face(1024, 2002, 3600, ctdHold(64), w10, "升级角色卡:【莉亚】, 10w石币"),
        face(1034, 2001, 100000, ctdMst({62}), w10, "升级角色卡:【莉亚】, 10w石币", 106),
        face(1044, 2002, 5000, ctdHold(64), w10, "升级角色卡:【莉亚】, 10w石币"),
        // 阿蛮
        face(1005, 2010, 8000, ctdHold(4), card, "解锁角色卡:【阿蛮】"),
        face(1015, 2010, 9000, ctdHold(4), w10, "升级角色卡:【阿蛮】, 10w石币"),
        face(1025, 2010, 10000, ctdHold(4), w10, "升级角色卡:【阿蛮】, 10w石币"),
        face(1035, 2010, 12000, ctdHold(4), w10, "升级角色卡:【阿蛮】, 10w石币"),
        // 百人小黑
        face(1006, 2012, 3000, ctdNone(), card, "解锁角色卡:【百人小黑】"),
        face(1016, 2005, 220, ctdNone(), c10, "升级角色卡:【百人小黑】"),
        face(1026, 2012, 5000, ctdNone(), c10, "升级角色卡:【百人小黑】"),
        face(1036, 2005, 350, ctdNone(), c10, "升级角色卡:【百人小黑】"),
        face(1046, 2013, 50000, ctdNone(), c10, "升级角色卡:【百人小黑】"),
        face(1056, 2005, 480, ctdNone(), c10, "升级角色卡:【百人小黑】"),
        face(1066, 2013, 160000, ctdNone(), c10, "升级角色卡:【百人小黑】"),
        face(1076, 2005, 560, ctdNone(), c10, "升级角色卡:【百人小黑】"),
        face(1077, 2005, 625, ctdNone(), c10, "升级角色卡:【百人小黑】"),
        face(1096, 2005, 645, ctdNone(), c10, "升级角色卡:【百人小黑】"),
        face(1106, 2005, 760, ctdNone(), w10, "升级角色卡【百人小黑】"),
        face(1116, 2005, 900, ctdNone(), w10, "升级角色卡【百人小黑】"),
        // 菜鸟
        face(1008, 2002, 10, ctdHold(54), card, "解锁角色卡:【菜鸟】"),
        face(1018, 2001, 3000, ctdMst({81}), c10, "升级角色卡:【菜鸟】", 108),
        face(1028, 2002, 100, ctdHold(101), c10, "升级角色卡:【菜鸟】"),
        face(1038, 2006, 6, ctdNone(), c10, "升级角色卡:【菜鸟】"),
        face(1048, 2002, 500, ctdHold(101), c10, "升级角色卡:【菜鸟】"),
        face(1058, 2014, 30, ctdNone(), c10, "升级角色卡:【菜鸟】"),
        face(1068, 2002, 1500, ctdHold(101), c10, "升级角色卡:【菜鸟】"),
        face(1078, 2001, 100000, ctdMst({141}), c10, "升级角色卡:【菜鸟】", 213),
        face(1088, 2002, 2500, ctdHold(141), c10, "升级角色卡:【菜鸟】"),
        face(1098, 2001, 150000, ctdMst({121}), c10, "升级角色卡:【菜鸟】", 112),
        // 百人卢卡斯
        face(1101, 2016, 300, ctdHold(60), w10, "解锁角色卡【百人卢卡斯】, 10w石币"),
        face(1111, 2011, 10, ctdItemT(&I::ITEM_WBALL3), w10, "升级角色卡【百人卢卡斯】, 10w石币"),
        face(1121, 2016, 400, ctdHold(55), w10, "升级角色卡【百人卢卡斯】, 10w石币"),
        face(1131, 2011, 10, ctdItemT(&I::ITEM_WBALL4), w10, "升级角色卡【百人卢卡斯】, 10w石币"),
        face(1141, 2016, 500, ctdHold(50), w10, "升级角色卡【百人卢卡斯】, 10w石币"),
        face(1151, 2016, 600, ctdHold(40), w10, "升级角色卡【百人卢卡斯】, 10w石币"),
        // 新人格林
        face(1102, 2018, 50, ctdNone(), card, "解锁角色卡【新人格林】"),
        face(1112, 2018, 250, ctdNone(), w10, "升级角色卡【新人格林】, 10w石币"),
        face(1122, 2018, 900, ctdNone(), w10, "升级角色卡【新人格林】, 10w石币"),
        face(1132, 2018, 3000, ctdNone(), w10, "升级角色卡【新人格林】, 10w石币"),
        face(1142, 2018, 10000, ctdNone(), w10, "升级角色卡【新人格林】, 10w石币"),
        // 见习制图师
        face(1103, 2011, 15, ctdItemT(&I::ITEM_PETTALENT_ATK1), card, "解锁角色卡【见习制图师】"),
        face(1113, 2020, 280, ctdNone(), w10, "升级角色卡【见习制图师】,10w石币"),
        face(1123, 2011, 15, ctdItemT(&I::ITEM_PETTALENT_ATK2), w10, "升级角色卡【见习制图师】,10w石币"),
        face(1133, 2011, 10000, ctdItemT(&I::ITEM_GAMBLE), w10, "升级角色卡【见习制图师】,10w石币"),
        face(1143, 2021, 350, ctdHold(50), w10, "升级角色卡【见习制图师】,10w石币"),
        face(1153, 2021, 400, ctdHold(60), w10, "升级角色卡【见习制图师】,10w石币"),
        // 阿泡
        face(1104, 2029, 20, ctdNone(), card, "解锁角色卡【阿泡】"),
        face(1114, 2012, 4000, ctdNone(), w10, "升级角色卡【阿泡】, 10w石币"),
        face(1124, 2029, 80, ctdNone(), w10, "升级角色卡【阿泡】, 10w石币"),
        face(1134, 2012, 15000, ctdNone(), w10, "升级角色卡【阿泡】, 10w石币"),
        face(1144, 2029, 200, ctdNone(), w10, "升级角色卡【阿泡】, 10w石币"),
        // The shell bank's upgrades and the flight-route NPC.
        npc(5001, 2011, 300, 0, 0, ctdItemT(&I::ITEM_WOOD1), c10, "贝壳银行升级"),
        npc(5002, 2001, 10, 109, 2001, ctdMst({20102}), c10, "贝壳银行升级"),
        npc(5003, 2011, 400, 0, 0, ctdItemT(&I::ITEM_WOOD2), c10, "贝壳银行升级"),
        npc(5004, 2011, 200, 0, 0, ctdItemT(&I::ITEM_WOOD3), c10, "贝壳银行升级"),
        npc(5005, 2001, 50, 214, 2002, ctdMst({20102}), c10, "贝壳银行升级"),
        npc(5006, 2011, 5, 0, 0, ctdItemT(&I::ITEM_WBALL3), c10, "贝壳银行升级"),
        npc(5007, 2001, 200000, 321, 0, ctdMst({10012}), c10, "贝壳银行升级"),
        npc(5008, 2011, 600, 0, 0, ctdItemT(&I::ITEM_FUR3), c10, "贝壳银行升级"),
        npc(5009, 2011, 15, 0, 0, ctdItemT(&I::ITEM_WBALL3), c10, "贝壳银行升级"),
        npc(5010, 2001, 100, 322, 2003, ctdMst({20102}), c10, "贝壳银行升级"),
        npc(5011, 2001, 500, 425, 2004, ctdMst({20102}), c10, "贝壳银行升级"),
        npc(5012, 2011, 50, 0, 0, ctdItemT(&I::ITEM_WBALL3), c10, "贝壳银行升级"),
        npc(5013, 2014, 4000, 0, 0, ctdNone(), c10, "贝壳银行升级"),
        npc(6001, 2022, 400, 0, 0, ctdHold(50), c10, "开通新地图"),
        npc(6002, 2022, 580, 0, 0, ctdHold(40), ctdItem(&I::ITEM_JOB6, 100), "获得乌鲁鲁战士推荐信 *100"),
    };
    return rows;
}

// Builds the table from eight branches instead of listing each record, which yields 52 rows. A
// record's key comes from its branch number and its place in the demand list, so inserting or
// reordering a demand gives the later steps of that branch other keys.
const std::vector<CTaskRow>& nmanRows() {
    // The lambda is called on the spot and only once, when the static is initialised. This lets
    // the vector be filled by code and still end up const.
    static const std::vector<CTaskRow> rows = [] {
        std::vector<CTaskRow> out;
        // Appends one row for each demand. The prize list must hold either a single entry, shared
        // by all steps, or at least one entry per demand; the target list may also be empty. The
        // lengths are not checked, so a list of two or more that is shorter than the demands would
        // be read past its end.
        auto chain = [&out](int32_t branch, int32_t kind, const std::vector<int32_t>& demands,
                            const std::vector<std::pair<CTaskPriseRow, const char*>>& prizes,
                            const std::vector<CTaskTargRow>& targets) {
            // Steps count from 0, so the first record of branch 3 has key 11300 and its seventh
            // has 11306.
            for (size_t s = 0; s < demands.size(); ++s) {
                // With one prize each step refers to that entry; otherwise step s takes entry s.
                // Branch 1 at s = 2 has demand 6 and pays 20 of ITEM_PET_SKILL1 under key 11102.
                const auto& p = prizes.size() == 1 ? prizes[0] : prizes[s];
                // An empty list gives the step a NONE target, a single entry serves the whole
                // branch, and a longer list is matched by position. The result is a copy, so the
                // move below leaves the caller's list untouched.
                CTaskTargRow t = targets.empty() ? ctdNone() : targets.size() == 1 ? targets[0] : targets[s];
                // Each branch has room for 100 keys: a step 100 in branch 0 would get 11100, the
                // first key of branch 1. The cast is needed because a size_t would make the sum
                // unsigned and its conversion to the int32_t key inside braces is a narrowing
                // error.
                out.push_back(CTaskRow{11000 + 100 * branch + static_cast<int32_t>(s), kind, demands[s], 0, 0,
                                       std::move(t), p.first, p.second});
            }
        };
        // Pairs a prize with its text so that both are chosen by the same index and cannot drift
        // apart between steps. The amount and the wording inside the pair still have to be kept
        // equal by hand.
        const std::pair<CTaskPriseRow, const char*> w10{ctdGold(100000), "10w石币"};
        const std::pair<CTaskPriseRow, const char*> w20{ctdGold(200000), "20w石币"};
        const std::pair<CTaskPriseRow, const char*> q10{ctdQuick(10), "快速战斗+10次"};
        // One prize for five demands: keys 11000 to 11004 all pay w10, and the empty last list
        // means no target.
        chain(0, 2007, {50, 80, 120, 130, 140}, {w10}, {});
        // Eight demands against eight prizes, matched by position. A new demand in this branch or
        // the next needs a prize at the same place, or the later prizes shift to the wrong step.
        chain(1, 2006, {1, 3, 6, 10, 20, 30, 50, 100},
              {q10, q10, {ctdItem(&I::ITEM_PET_SKILL1, 20), "一击必杀书 x20"},
               {ctdItem(&I::ITEM_TALENT1, 300), "天赋石1 *300"}, {ctdItem(&I::ITEM_TALENT2, 300), "天赋石2 *300"}, q10,
               {ctdItem(&I::ITEM_SOUL4, 2000), "风灵珠 x2000"}, q10},
              {});
        // Seven demands and seven prizes. The first four steps pay w20; demand 145 at s = 4 is the
        // first to pay an item, under key 11204.
        chain(2, 2023, {80, 100, 130, 141, 145, 150, 155},
              {w20, w20, w20, w20, {ctdItem(&I::ITEM_PET_SKILL1, 20), "一击必杀书 x20"},
               {ctdItem(&I::ITEM_TALENT1, 200), "天赋石1 *200"}, {ctdItem(&I::ITEM_TALENT2, 200), "天赋石2 *200"}},
              {});
        chain(3, 2005, {100, 150, 200, 260, 300, 360, 380}, {w20}, {});
        chain(4, 2025, {5, 10, 20, 26}, {w20}, {});
        // The single target is shared, so each of the six steps carries PLAIN with value 6 and
        // only the demand changes.
        chain(5, 2026, {100, 250, 500, 750, 1000, 1500}, {w20}, {ctdPlain(6)});
        // The demands are not in rising order (503 is followed by 1, and 112 by 3). Keep them as
        // listed: sorting them would attach each number to another key.
        chain(6, 2024, {501, 502, 503, 1, 111, 112, 3, 312}, {q10}, {});
        // Here the targets vary and the prize is shared. ITEM_ADS_ENERGY appears twice, at s = 1
        // with demand 1000 and at s = 5 with demand 2000, so an item does not identify a step.
        // Demands and targets must be edited together.
        chain(7, 2027, {1000, 1000, 1000, 1000, 500, 2000, 1000}, {w20},
              {ctdItemT(&I::ITEM_WOOD2), ctdItemT(&I::ITEM_ADS_ENERGY), ctdItemT(&I::ITEM_PET_TRAIN1),
               ctdItemT(&I::ITEM_STONE), ctdItemT(&I::ITEM_WOOD3), ctdItemT(&I::ITEM_ADS_ENERGY),
               ctdItemT(&I::ITEM_WOOD4)});
        return out;
    }();
    return rows;
}

}  // namespace tw::ctaskrows
