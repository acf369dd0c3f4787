/*
 * Holds the forging data: base rows per forge type, drop groups, the paths between groups, and the
 * suits with their part names and effects. classInit turns the constant suit rows and the
 * catalogue's items into one heap object, and the lookups read it through a single guarded
 * accessor. Unlike a lazily built table, it must be initialised explicitly before the first
 * lookup. Most lookups return pointers into that object, valid until classReset. The name, type
 * and growth helpers are built on SUIT_ADD and SOUL_SUIT and turn a missing entry into nullopt,
 * null or 0.
 */
#include "mod/conf/CEquipForge.h"

#include <algorithm>
#include <deque>
#include <memory>
#include <unordered_map>

#include "mod/conf/CCV.h"
#include "mod/conf/CCVC.h"
#include "mod/conf/CItem.h"
#include "mod/conf/ConfTableState.h"
#include "utl/ValueHelpConst.h"

namespace tw {

namespace {

using CForgeNames = std::array<const char*, 8>;

// Part-name sets of the suits, by part code (null: not in the suit).
constexpr CForgeNames kForgeN1 = {"苍绿石盔", "苍绿石棒", "苍绿石盾", "苍绿石铠", "苍绿石裤", "苍绿石靴", "苍绿石戒", "苍绿石链"};
// Several suits may share one name set: rows 102 and 112 both point here, so a changed name shows
// in both.
constexpr CForgeNames kForgeN2 = {"庇护石盔", "庇护石棒", "庇护石盾", "庇护石铠", "庇护石裤", "庇护石靴", "庇护石戒", "庇护石链"};
constexpr CForgeNames kForgeN3 = {"荆棘石盔", "荆棘石棒", "荆棘石盾", "荆棘石铠", "荆棘石裤", "荆棘石靴", "荆棘石戒", "荆棘石链"};
constexpr CForgeNames kForgeN4 = {"地精灵石盔", "地精灵石棒", "地精灵石盾", "地精灵石铠", "地精灵石裤", "地精灵石靴", "地精灵石戒", "地精灵石链"};
constexpr CForgeNames kForgeN5 = {"地灵石盔", "地灵石棒", "地灵石盾", "地灵石铠", "地灵石裤", "地灵石靴", "地灵石戒", "地灵石链"};
constexpr CForgeNames kForgeN6 = {"深红石盔", "深红石棒", "深红石盾", "深红石铠", "深红石裤", "深红石靴", "深红石戒", "深红石链"};
constexpr CForgeNames kForgeN7 = {"火灵石盔", "火灵石棒", "火灵石盾", "火灵石铠", "火灵石裤", "火灵石靴", "火灵石戒", "火灵石链"};
constexpr CForgeNames kForgeN8 = {"烈焰石盔", "烈焰石棒", "烈焰石盾", "烈焰石铠", "烈焰石裤", "烈焰石靴", "烈焰石戒", "烈焰石链"};
constexpr CForgeNames kForgeN9 = {"玄黄头巾", "玄黄之爪", "玄黄护腕", "玄黄胸甲", "玄黄腰带", "玄黄长靴", "玄黄之戒", "玄黄项链"};
constexpr CForgeNames kForgeN10 = {"疾风头巾", "疾风之爪", "疾风护腕", "疾风胸甲", "疾风腰带", "疾风长靴", "疾风之戒", "疾风项链"};
constexpr CForgeNames kForgeN11 = {"风灵头巾", "风灵之爪", "风灵护腕", "风灵胸甲", "风灵腰带", "风灵长靴", "风灵之戒", "风灵项链"};
constexpr CForgeNames kForgeN12 = {"木头盔", "木棍", "木盾", "木铠", "木护腿", "木之靴", "木戒指", "木项链"};
constexpr CForgeNames kForgeN13 = {"杉木头盔", "杉木棍", "杉木盾", "杉木铠", "杉木护腿", "杉木之靴", "杉之戒指", "杉之项链"};
constexpr CForgeNames kForgeN14 = {"黑木盔", "黑木棍", "黑木盾", "黑木铠", "黑木护腿", "黑木之靴", "黑木戒指", "黑木项链"};
constexpr CForgeNames kForgeN15 = {"尼斯头套", "尼斯利爪", "尼斯盾", "尼斯铠", "尼斯护腿", "尼斯靴", "尼斯戒指", "尼斯项链"};
constexpr CForgeNames kForgeN16 = {"凯瑟琳头套", "凯瑟琳利爪", "凯瑟琳盾", "凯瑟琳铠", "凯瑟琳护腿", "凯瑟琳靴", "凯瑟琳戒指", "凯瑟琳项链"};
// A partial set: only parts 0, 4 and 5 have names. The null entries keep the others at their part
// code, and getEquipName reports them as nullopt.
constexpr CForgeNames kForgeN17 = {"乌鲁鲁头饰A", nullptr, nullptr, nullptr, "乌鲁鲁腰带A", "乌鲁鲁鞋子A", nullptr, nullptr};
constexpr CForgeNames kForgeN18 = {"乌鲁鲁头饰B", nullptr, nullptr, nullptr, "乌鲁鲁腰带B", "乌鲁鲁鞋子B", nullptr, nullptr};
constexpr CForgeNames kForgeN19 = {"猛兽头巾", "猛兽之爪", "猛兽护腕", "猛兽胸甲", "猛兽腰带", "猛兽长靴", "猛兽之戒", "猛兽项链"};
constexpr CForgeNames kForgeN20 = {"毒宠头巾", "毒宠之爪", "毒宠护腕", "毒宠胸甲", "毒宠腰带", "毒宠长靴", "毒宠之戒", "毒兽项链"};
constexpr CForgeNames kForgeN21 = {"毒宠头巾", "毒宠之爪", "毒宠护腕", "毒宠胸甲", "毒宠腰带", "毒宠长靴", "毒宠之戒", "风灵项链"};

// An effect triple as written in the table; `shared` marks a value that is
// the shared CCVC holder of that number.
struct CForgeEft {
    int32_t type;
    int32_t param;
    int32_t value;
    // False by default, so a plain three-number triple gets a holder of its own, and only rows
    // that say true refer to a CCVC one.
    bool shared = false;
};

struct CForgeSuitRow {
    int32_t id;
    // Types 1 to 7 are also indexes for SOUL_SUIT. The rune suits use 1001 and the poison-land
    // suits 1002, which have no base row.
    int32_t type;
    const char* name;
    const CForgeNames* names;  // null: a rune suit (only its ring name)
    // Read only when names is null; it then becomes the name of part 6.
    const char* ring;
    int32_t flag;
    // The number of filled entries in eft. It must match the triples written in the row: too small
    // drops effects, too large publishes zeroed ones.
    int32_t neft;
    CForgeEft eft[3];
};

// Series suits (3, 5 and 8 pieces), rune suits (3 and 5 pieces), poison-land suits.
constexpr CForgeSuitRow kForgeSuits[] = {
    {1, 1, "苍绿套装1", &kForgeN1, nullptr, 255, 3, {{14, 4, 1000}, {14, 4, 1000}, {1, 4, 1500}}},
    {102, 1, "大地庇护套装1", &kForgeN2, nullptr, 28, 3, {{7, 4, 25}, {5, 26, 10}, {5, 26, 15}}},
    {103, 1, "荆棘套装1", &kForgeN3, nullptr, 29, 3, {{7, 1, 30}, {3, 101, 2}, {4, 1, 5}}},
    {104, 1, "地精灵套装1", &kForgeN4, nullptr, 193, 3, {{14, 4, 1000}, {14, 4, 1200}, {3, 81, 1}}},
    {111, 1, "苍绿套装2", &kForgeN1, nullptr, 255, 3, {{8, 1, 50}, {8, 4, 40}, {1, 4, 3000}}},
    {112, 1, "大地庇护套装2", &kForgeN2, nullptr, 28, 3, {{7, 4, 50}, {5, 26, 20}, {5, 26, 25}}},
    {113, 1, "荆棘套装2", &kForgeN3, nullptr, 29, 3, {{7, 1, 60}, {3, 101, 4}, {4, 1, 8}}},
    {114, 1, "地精灵套装2", &kForgeN5, nullptr, 193, 3, {{14, 4, 1800}, {8, 4, 35}, {3, 81, 2}}},
    {3, 3, "深红套装1", &kForgeN6, nullptr, 255, 3, {{7, 3, 25}, {14, 3, 1200}, {3, 131, 1}}},
    {302, 3, "火精灵套装1", &kForgeN7, nullptr, 28, 3, {{14, 3, 1000}, {14, 3, 1500}, {3, 83, 1}}},
    {303, 3, "火焰套装1", &kForgeN8, nullptr, 29, 3, {{3, 133, 1}, {5, 1005, 15}, {14, 3, 1000}}},
    {311, 3, "深红套装2", &kForgeN6, nullptr, 255, 3, {{7, 3, 40}, {8, 3, 35}, {3, 131, 2}}},
    {312, 3, "火精灵套装2", &kForgeN7, nullptr, 28, 3, {{8, 3, 22}, {8, 3, 35}, {3, 83, 2}}},
    {313, 3, "火焰套装2", &kForgeN8, nullptr, 29, 3, {{3, 133, 2}, {5, 1005, 25}, {8, 3, 35}}},
    {401, 4, "玄黄套装1", &kForgeN9, nullptr, 29, 3, {{7, 5, 25}, {14, 5, 800}, {7, 5, 25}}},
    {402, 4, "疾风套装1", &kForgeN10, nullptr, 29, 3, {{14, 8, 300}, {18, 308, 5}, {14, 5, 1200}}},
    {403, 4, "风精灵套装1", &kForgeN11, nullptr, 29, 3, {{14, 5, 800}, {14, 5, 800}, {3, 84, 1}}},
    {411, 4, "玄黄套装2", &kForgeN9, nullptr, 29, 3, {{7, 5, 40}, {8, 5, 30}, {7, 5, 40}}},
    {412, 4, "疾风套装2", &kForgeN10, nullptr, 29, 3, {{14, 8, 600}, {18, 308, 10}, {14, 5, 2400}}},
    {413, 4, "风精灵套装2", &kForgeN11, nullptr, 29, 3, {{14, 5, 1500}, {8, 5, 35}, {3, 84, 2}}},
    {501, 5, "新手套装1", &kForgeN12, nullptr, 1, 3, {{14, 3, 200}, {14, 1, 600}, {14, 3, 300}}},
    {502, 5, "新手套装2", &kForgeN13, nullptr, 1, 3, {{14, 3, 300}, {14, 1, 2500}, {14, 3, 600}}},
    {503, 5, "新手套装3", &kForgeN14, nullptr, 1, 3, {{14, 4, 800}, {8, 1, 40}, {14, 3, 1500}}},
    {601, 6, "尼斯套装1", &kForgeN15, nullptr, 1, 3, {{33, 10, 2000}, {33, 11, 30}, {33, 5, 4000}}},
    {602, 6, "尼斯套装2", &kForgeN15, nullptr, 1, 2, {{33, 11, 90}, {33, 4, 35000}}},
    {701, 7, "凯瑟琳套装1", &kForgeN16, nullptr, 1, 3, {{5, 523, 300, true}, {33, 3, 3000}, {33, 10, 3000}}},
    {702, 7, "凯瑟琳套装2", &kForgeN16, nullptr, 1, 3, {{5, 523, 500, true}, {33, 3, 10000}, {33, 10, 5000}}},
    {10011, 1001, "符纹", nullptr, "符纹指环", 0, 0, {}},
    {10012, 1001, "生命符纹", nullptr, "生命符纹指环", 0, 2, {{31, 10, 300}, {5, 516, 25}}},
    {10013, 1001, "气力符纹", nullptr, "气力符纹指环", 0, 2, {{14, 2, 200}, {33, 11, 10}}},
    {10014, 1001, "尼斯符纹", nullptr, "尼斯符纹指环", 0, 2, {{33, 9, 1000}, {5, 515, 35}}},
    {10015, 1001, "撕裂符纹", nullptr, "撕裂符纹指环", 0, 2, {{31, 3, 1500}, {5, 516, 40}}},
    {10016, 1001, "漆黑符纹", nullptr, "漆黑符纹指环", 0, 2, {{5, 516, 40}, {5, 516, 90}}},
    {10017, 1001, "火龙符纹", nullptr, "火龙符纹指环", 0, 2, {{6, 614, 800}, {5, 516, 90}}},
    {10018, 1001, "恢复符纹A", nullptr, "恢复符纹A指环", 0, 2, {{5, 25, 1500}, {5, 28, 20}}},
    {10019, 1001, "恢复符纹B", nullptr, "恢复符纹B指环", 0, 2, {{5, 25, 3000}, {5, 28, 50}}},
    {10020, 1001, "尼斯掉落", nullptr, "尼斯掉落指环", 0, 2, {{5, 523, 150, true}, {5, 524, 150, true}}},
    {10110, 1002, "乌鲁鲁A1", &kForgeN17, nullptr, 0, 1, {{3, 10506, 1, true}}},
    {10111, 1002, "乌鲁鲁A2", &kForgeN17, nullptr, 0, 1, {{3, 10506, 2, true}}},
    {10112, 1002, "乌鲁鲁A3", &kForgeN17, nullptr, 0, 1, {{3, 10506, 3, true}}},
    {10115, 1002, "乌鲁鲁B1", &kForgeN18, nullptr, 0, 1, {{3, 10507, 1, true}}},
    {10116, 1002, "乌鲁鲁猛兽", &kForgeN19, nullptr, 0, 1, {{3, 10521, 1, true}}},
    {10117, 1002, "乌鲁鲁毒宠", &kForgeN20, nullptr, 0, 1, {{3, 10522, 1, true}}},
    {10118, 1002, "乌鲁鲁猛兽2", &kForgeN19, nullptr, 0, 1, {{3, 10521, 2, true}}},
    {10119, 1002, "乌鲁鲁毒宠2", &kForgeN20, nullptr, 0, 1, {{3, 10522, 2, true}}},
    {10120, 1002, "乌鲁鲁猛兽3", &kForgeN19, nullptr, 0, 1, {{3, 10521, 4, true}}},
    {10121, 1002, "乌鲁鲁毒宠3", &kForgeN21, nullptr, 0, 1, {{3, 10522, 4, true}}},
    {10122, 1002, "乌鲁鲁猛兽4", &kForgeN19, nullptr, 0, 1, {{3, 10521, 6, true}}},
    {10123, 1002, "乌鲁鲁毒宠4", &kForgeN21, nullptr, 0, 1, {{3, 10522, 6, true}}},
};

// The shared CCVC holder of a number the table names as shared.
const ValueHelpConst* cforgeShared(int32_t v) {
    // Maps a number to the address of an existing holder, so that effects of equal value refer to
    // the same object. These holders belong to CCVC and outlive a reset of this table.
    switch (v) {
        case 1: return &CCVC::V1;
        case 2: return &CCVC::V2;
        case 3: return &CCVC::V3;
        case 4: return &CCVC::V4;
        case 6: return &CCVC::V6;
        case 15: return &CCVC::V15;
        case 20: return &CCVC::V20;
        case 150: return &CCVC::V150;
        case 300: return &CCVC::V300;
        case 500: return &CCVC::V500;
        // Null isn't an error here: classInit then makes a private holder with the same number.
        default: return nullptr;
    }
}

// One object owns all the tables, so they are published and freed as a unit.
struct CForgeData {
    // Indexed by forge type. Slots 0 and 8 are left empty and read as null.
    std::array<std::unique_ptr<CEquipForge::BaseRow>, 9> soulSuit;
    std::unordered_map<int32_t, CEquipForge::Group> groups;
    std::unordered_map<int32_t, std::vector<int32_t>> paths;
    // An ordered map, so walking SUIT_ADD_ALL goes by rising suit id, whatever the order of the
    // rows: 1, 3, 102 and so on.
    std::map<int32_t, CEquipForge::Suit> suits;
    // Suit effects point into this container. A deque keeps its elements in place as it grows at
    // the end, which a vector doesn't promise.
    std::deque<ValueHelpConst> holders;
};

ConfTableState g_cforgeState("CEquipForge");
std::unique_ptr<CForgeData> g_cforgeData;

const CForgeData& cforgeData() {
    // The check has to precede the dereference, since the pointer is null before classInit and
    // after a reset.
    g_cforgeState.require();
    return *g_cforgeData;
}

// Takes the lists by value and moves them into a new row. An absent mat2 means the type has no
// second material list, which differs from an empty one.
std::unique_ptr<CEquipForge::BaseRow> cforgeBase(const char* name, int32_t glvl, int32_t lucky,
                                                 std::vector<const ItemObject*> mat,
                                                 std::optional<std::vector<const ItemObject*>> mat2, int32_t add,
                                                 std::array<CEquipForge::BasePart, 8> parts) {
    return std::make_unique<CEquipForge::BaseRow>(
        CEquipForge::BaseRow{name, glvl, lucky, std::move(mat), std::move(mat2), add, parts});
}

}  // namespace

void CEquipForge::classInit() {
    // A second call must not rebuild, as that would free the rows to which callers hold pointers.
    if (g_cforgeState.built()) return;
    CItem::STONES_LIST();  // the material lists copy the catalogue's items: it must be built
    auto d = std::make_unique<CForgeData>();
    using I = CItem;
    // SOUL_SUIT: name, grade req, luck req, materials, materials 2, growth add, part triples.
    d->soulSuit[1] = cforgeBase("苍绿套装", 5, 150, {I::ITEM_STONE1, I::ITEM_STONE2}, std::vector{I::ITEM_MAT_SOUL_GROUND1, I::ITEM_MAT_SOUL_GROUND2}, 5, {{{"苍绿石盔", 4, 1}, {"苍绿石棒", 3, 1}, {"苍绿石盾", 4, 9}, {"苍绿铠甲", 1, 4}, {"苍绿之裤", 4, 6}, {"苍绿重靴", 4, 1}, {"苍绿之戒", 9, 4}, {"苍绿项链", 2, 1}}});
    d->soulSuit[2] = cforgeBase("湛蓝套装", 999, 9999, {I::ITEM_STONE1, I::ITEM_STONE2}, std::vector{I::ITEM_MAT_SOUL_WATER1, I::ITEM_MAT_SOUL_WATER2}, 5, {{{"湛蓝之兜", 0, 0}, {"湛蓝长枪", 0, 0}, {"湛蓝护腕", 0, 0}, {"湛蓝胸甲", 0, 0}, {"湛蓝腰带", 0, 0}, {"湛蓝长靴", 0, 0}, {"湛蓝之戒", 0, 0}, {"湛蓝项链", 0, 0}}});
    d->soulSuit[3] = cforgeBase("焰红套装", 7, 190, {I::ITEM_STONE1, I::ITEM_STONE2}, std::vector{I::ITEM_MAT_SOUL_FIRE1, I::ITEM_MAT_SOUL_FIRE2}, 5, {{{"焰红头盔", 3, 1}, {"焰红战斧", 3, 3}, {"焰红护腕", 3, 1}, {"焰红铠甲", 1, 4}, {"焰红腰带", 1, 6}, {"焰红长靴", 3, 1}, {"焰红之戒", 9, 3}, {"焰红项链", 3, 2}}});
    d->soulSuit[4] = cforgeBase("玄黄套装", 11, 210, {I::ITEM_FUR1, I::ITEM_FUR2}, std::vector{I::ITEM_MAT_SOUL_WIND1, I::ITEM_MAT_SOUL_WIND2}, 5, {{{"玄黄头巾", 0, 0}, {"玄黄之爪", 0, 0}, {"玄黄护腕", 0, 0}, {"玄黄胸甲", 0, 0}, {"玄黄腰带", 0, 0}, {"玄黄长靴", 0, 0}, {"玄黄之戒", 0, 0}, {"玄黄项链", 0, 0}}});
    // Types 5 to 7 pass nullopt for the second materials and 0 as growth add, unlike types 1 to 4,
    // which have both.
    d->soulSuit[5] = cforgeBase("新手套装", 2, 20, {I::ITEM_WOOD1, I::ITEM_WOOD2, I::ITEM_WOOD3}, std::nullopt, 0, {{{"杉木头盔", 0, 0}, {"杉木棍", 0, 0}, {"杉木盾", 0, 0}, {"杉木铠", 0, 0}, {"杉木护腿", 0, 0}, {"杉木之靴", 0, 0}, {"杉之戒指", 0, 0}, {"杉之项链", 0, 0}}});
    d->soulSuit[6] = cforgeBase("尼斯套装", 13, 270, {I::L5_M4, I::L5_M5, I::L5_M5}, std::nullopt, 0, {{{"尼斯头套", 0, 0}, {"尼斯利爪", 0, 0}, {"尼斯盾", 0, 0}, {"尼斯铠", 0, 0}, {"尼斯护腿", 0, 0}, {"尼斯靴", 0, 0}, {"尼斯戒指", 0, 0}, {"尼斯项链", 0, 0}}});
    d->soulSuit[7] = cforgeBase("凯瑟琳套装", 13, 270, {I::L5_M4, I::L5_M5, I::L5_M5}, std::nullopt, 0, {{{"凯瑟琳头套", 0, 0}, {"凯瑟琳利爪", 0, 0}, {"凯瑟琳盾", 0, 0}, {"凯瑟琳铠", 0, 0}, {"凯瑟琳护腿", 0, 0}, {"凯瑟琳靴", 0, 0}, {"凯瑟琳戒指", 0, 0}, {"凯瑟琳项链", 0, 0}}});

    // SUBGROUP_DROP: e, first material, second material, suit draw.
    d->groups[10101] = {&CCVC::V20, I::ITEM_STONE1, I::ITEM_MAT_SOUL_GROUND1, {0, 1, 505, 102, 742, 103, 900, 104}};
    // The id is 10000 + type * 100 + grade, so 10102 is type 1, grade 2. The last field is a flat
    // list that alternates threshold and suit id: 0 with 111, 505 with 112, 722 with 113 and 850
    // with 114. It must keep an even length, and the suit ids must exist in kForgeSuits.
    d->groups[10102] = {&CCVC::V20, I::ITEM_STONE2, I::ITEM_MAT_SOUL_GROUND2, {0, 111, 505, 112, 722, 113, 850, 114}};
    d->groups[10301] = {&CCVC::V20, I::ITEM_STONE1, I::ITEM_MAT_SOUL_FIRE1, {0, 3, 505, 302, 822, 303}};
    d->groups[10302] = {&CCVC::V20, I::ITEM_STONE2, I::ITEM_MAT_SOUL_FIRE2, {0, 311, 455, 312, 802, 313}};
    d->groups[10401] = {&CCVC::V20, I::ITEM_FUR1, I::ITEM_MAT_SOUL_WIND1, {350, 401, 800, 402, 900, 403}};
    d->groups[10402] = {&CCVC::V20, I::ITEM_FUR2, I::ITEM_MAT_SOUL_WIND2, {350, 411, 800, 412, 900, 413}};
    // Groups of types 5 to 7 have no second material; the null has to be checked before use.
    d->groups[10501] = {&CCVC::V20, I::ITEM_WOOD1, nullptr, {300, 501}};
    d->groups[10502] = {&CCVC::V20, I::ITEM_WOOD2, nullptr, {400, 502}};
    d->groups[10503] = {&CCVC::V20, I::ITEM_WOOD3, nullptr, {300, 503}};
    d->groups[10601] = {&CCVC::V15, I::L5_STONE22, nullptr, {700, 601}};
    d->groups[10602] = {&CCVC::V15, I::L5_STONE5, nullptr, {400, 602}};
    d->groups[10701] = {&CCVC::V15, I::L5_MS1, nullptr, {650, 701}};
    d->groups[10702] = {&CCVC::V15, I::L5_MS2, nullptr, {400, 702}};

    // FORGE_SUBGROUP_TABLE: from group -> to groups.
    d->paths[10000] = {10101, 10301, 10401, 10501, 10601, 10701};
    // Each path leads one grade up within the same type. The last grade of a type, such as 10102
    // or 10503, has no entry, so a null from FORGE_SUBGROUP_TABLE marks the end of the chain.
    d->paths[10101] = {10102};
    d->paths[10301] = {10302};
    d->paths[10401] = {10402};
    d->paths[10501] = {10502};
    // Type 5 is the only one with three grades, hence its extra step from 10502 to 10503.
    d->paths[10502] = {10503};
    d->paths[10601] = {10602};
    d->paths[10701] = {10702};

    // Copies the constant rows into Suit records, resolving each effect value to a holder on the
    // way.
    for (const CForgeSuitRow& row : kForgeSuits) {
        Suit s{row.type, row.name, {}, row.flag, {}};
        // The name array starts out all null. A row with a name set copies it whole, and one
        // without fills only slot 6: suit 10012 has a ring name and nothing for the other seven
        // parts.
        if (row.names)
            s.ename = *row.names;
        else
            s.ename[6] = row.ring;
        // Stops at neft, so the unused zero triples of a short row stay out. Suit 602 yields two
        // effects and suit 10011 none.
        for (int32_t i = 0; i < row.neft; ++i) {
            const CForgeEft& e = row.eft[i];
            const ValueHelpConst* v = e.shared ? cforgeShared(e.value) : nullptr;
            // Covers plain triples as well as shared ones whose number has no CCVC holder here. In
            // suit 701 the first effect points at CCVC::V300, while the 3000 of the second gets a
            // new holder in the deque.
            if (!v) v = &d->holders.emplace_back(e.value);
            s.eft.push_back(AttrEft{e.type, e.param, v});
        }
        // emplace keeps the first entry for a key, so a row with a repeated id would be dropped
        // silently.
        d->suits.emplace(row.id, std::move(s));
    }
    // The pointer is set before the flag, so the state never says built while the data is missing.
    // Moving the unique_ptr leaves the object where it is, and the effect pointers into its
    // holders stay valid.
    g_cforgeData = std::move(d);
    g_cforgeState.markBuilt();
}

// Invalidates the rows, groups, suits and effect lists that callers obtained earlier. Flag and
// data go together, so a later classInit builds from scratch.
void CEquipForge::classReset() {
    g_cforgeData.reset();
    g_cforgeState.reset();
}

bool CEquipForge::built() { return g_cforgeState.built(); }

// Type 0 counts as present although it has no label, so true here doesn't promise a non-null
// FORGE_TYPE_CLASS. It matters to CEquip::findEquipOriginGlvl, which also gets type 0 for an
// unknown suit.
bool CEquipForge::FORGE_TYPE_CLASS_has(int32_t type) { return type >= 0 && type <= 7; }

const char* CEquipForge::FORGE_TYPE_CLASS(int32_t type) {
    static constexpr const char* labels[8] = {nullptr, "苍绿", "湛蓝", "深红", "玄黄", "新手", "尼斯", "凯瑟琳"};
    // The range check guards the array access; types such as 1001 give null.
    return FORGE_TYPE_CLASS_has(type) ? labels[type] : nullptr;
}

// Null has two sources: a type outside 0 to 8, or an empty slot inside that range.
const CEquipForge::BaseRow* CEquipForge::SOUL_SUIT(int32_t type) {
    const CForgeData& d = cforgeData();
    if (type < 0 || type >= static_cast<int32_t>(d.soulSuit.size())) return nullptr;
    return d.soulSuit[type].get();
}

const CEquipForge::Group* CEquipForge::SUBGROUP_DROP(int32_t groupId) {
    const auto& g = cforgeData().groups;
    auto it = g.find(groupId);
    return it == g.end() ? nullptr : &it->second;
}

const std::vector<int32_t>* CEquipForge::FORGE_SUBGROUP_TABLE(int32_t groupId) {
    const auto& p = cforgeData().paths;
    auto it = p.find(groupId);
    return it == p.end() ? nullptr : &it->second;
}

std::vector<int32_t> CEquipForge::FORGE_SUBGROUP_KEYS() {
    std::vector<int32_t> keys;
    for (const auto& [key, to] : cforgeData().paths) keys.push_back(key);
    // The hash map has no defined order, so sorting gives callers a stable list: 10000, 10101,
    // 10301, 10401, 10501, 10502, 10601, 10701.
    std::sort(keys.begin(), keys.end());
    return keys;
}

const CEquipForge::Suit* CEquipForge::SUIT_ADD(int32_t suitId) {
    const auto& s = cforgeData().suits;
    auto it = s.find(suitId);
    return it == s.end() ? nullptr : &it->second;
}

const std::map<int32_t, CEquipForge::Suit>& CEquipForge::SUIT_ADD_ALL() { return cforgeData().suits; }

// Type 1 with grade 2 gives 10000 + 100 + 2 = 10102. Type 0 ignores the grade and gives 10000, the
// root of the paths. The result isn't checked against the groups, so look it up with SUBGROUP_DROP
// and expect null.
int32_t CEquipForge::getRandGroup(int32_t type, int32_t grade) {
    if (type == CCV::INT_0) return CCV::INT_10000;
    return CCV::INT_10000 + type * CCV::INT_100 + grade;
}

// These texts are written by hand and not derived from the group's materials, so a change in the
// groups needs a matching change here. The root 10000 has no text.
std::optional<std::string> CEquipForge::getDropFromStr(int32_t groupId) {
    switch (groupId) {
        case 10101: return "材料: 灰色石头( Lv130图, 需鉴定 ), 琉璃石头1( 琉璃洞窟5层 )";
        case 10102: return "材料: 灰色石头( Lv130图, 需鉴定 ), 琉璃石头2( 琉璃洞窟10层 )";
        case 10301: return "材料: 灰色石头( Lv130图, 需鉴定 ), 深红石头1( 深红洞窟5层 )";
        case 10302: return "材料: 灰色石头( Lv130图, 需鉴定 ), 深红石头2( 深红洞窟10层 )";
        case 10401: return "材料: 皮1( Lv135虎岭 ), 玄黄石头1( 玄黄洞窟5层 )";
        case 10402: return "材料: 皮2( 皮1合成 ), 玄黄石头2( 玄黄洞窟10层 )";
        case 10501: return "材料: 木1( Lv50, Lv60图 )";
        case 10502: return "材料: 木2( Lv100, Lv110图 )";
        case 10503: return "材料: 木3( 无聊任务, 奇怪的人, 伐木 )";
        case 10601:
        // Both grades share one text, as do those of type 7 below.
        case 10602: return "材料: 详见尼斯庄园商店";
        case 10701:
        case 10702: return "材料: 详见凯瑟琳庄园";
        default: return std::nullopt;
    }
}

// An empty list and null differ: suit 10011 exists without effects and gives an empty list, an
// unknown id gives null.
const std::vector<AttrEft>* CEquipForge::getSuitEft(int32_t suitId) {
    const Suit* s = SUIT_ADD(suitId);
    return s ? &s->eft : nullptr;
}

std::optional<std::string> CEquipForge::getEquipName(int32_t part, int32_t suitId) {
    const Suit* s = SUIT_ADD(suitId);
    // The suit is tested first because the later conditions read it. The last one matters as well:
    // building a std::string from a null name is undefined behaviour.
    if (!s || part < 0 || part >= static_cast<int32_t>(s->ename.size()) || !s->ename[part]) return std::nullopt;
    return std::string(s->ename[part]);
}

std::optional<std::string> CEquipForge::getSuitName(int32_t suitId) {
    const Suit* s = SUIT_ADD(suitId);
    if (!s) return std::nullopt;
    return s->name;
}

int32_t CEquipForge::getForgeType(int32_t suitId) {
    const Suit* s = SUIT_ADD(suitId);
    // 0 stands for an unknown suit, and no row of the table uses it as its type.
    return s ? s->type : 0;
}

int32_t CEquipForge::getForgeGrowthAdd(int32_t type) {
    // Sends the types 1001 and 1002 back at once. Types 8, 9 and negative ones pass or skip this
    // test and end at the null check below, also with 0.
    if (type > 9) return 0;
    const BaseRow* row = SOUL_SUIT(type);
    if (!row) return 0;
    // A value above the limit counts as 0 and isn't cut down to the limit.
    if (row->growthAdd > MAX_GROWTH_ADD) return 0;
    return row->growthAdd;
}

}  // namespace tw
