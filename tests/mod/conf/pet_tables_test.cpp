// Pet constants, quality colours, icon paths, stone blueprints, pet and egg
// totems, rider trainers and player faces.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "mod/base/BaseRole.h"
#include "mod/conf/CCVC.h"
#include "mod/conf/CColor.h"
#include "mod/conf/CEggTotem.h"
#include "mod/conf/CIcon.h"
#include "mod/conf/CItem.h"
#include "mod/conf/CMst.h"
#include "mod/conf/CPet.h"
#include "mod/conf/CPetEgg.h"
#include "mod/conf/CPetRiderTrainer.h"
#include "mod/conf/CPetTotem.h"
#include "mod/conf/CPlayerFace.h"
#include "mod/conf/PlayerSet.h"

using namespace tw;

namespace {

// Checks fixed pet, icon, egg, totem, trainer and face tables through their lookups, with the
// stress on borders and on ids that have no row. There is no shared fixture, so a test that needs
// a table built at start-up calls its classInit itself, while the egg totems and rider trainers
// build themselves on first use. Three helpers, for the stone level, the active face step and the
// next face task, apply rules to the table data so that the numbers are tested in use. The icon
// test changes a global switch and puts it back.
TEST(CPetTable, StateTextsAndPrefix) {
    struct Case {
        int32_t pos;
        const char* shortText;
        const char* longText;
    };
    // Positions outside 1 to 9, such as 0, 10, -1 and 101, give empty texts. Position 5 has a
    // short text but no long one, so a caller cannot infer one from the other.
    for (Case c : {Case{0, "", ""}, {1, "战", "已出战"}, {2, "骑", "已出战"}, {3, "战B", "已出战"}, {4, "训", "训练中"},
                   {5, "幻", ""}, {6, "探", "探索中"}, {7, "辅", "已出战"}, {8, "训", "训练中"}, {9, "训", "训练中"},
                   {10, "", ""}, {-1, "", ""}, {101, "", ""}}) {
        EXPECT_EQ(CPet::getStateName(c.pos), c.shortText) << c.pos;
        EXPECT_EQ(CPet::getStateName2(c.pos), c.longText) << c.pos;
    }
    EXPECT_EQ(CPet::getPetNameFix(1), "贡品");
    EXPECT_EQ(CPet::getPetNameFix(0), "");
    EXPECT_EQ(CPet::getPetNameFix(2), "");
    rt::Value base = CPet::INIT_BASE();
    EXPECT_EQ(base["crit_rate"].toInt32(), 200);
    // The change is made to the caller's value only; the next INIT_BASE() must still give 10 for
    // hp, or one pet's change would leak into the next.
    base.set("hp", rt::Value(99));
    EXPECT_EQ(CPet::INIT_BASE()["hp"].toInt32(), 10) << "the template never changes";
}

TEST(CColorTable, ColoursAndNames) {
    EXPECT_EQ(CColor::getColorText("x", 5), "<font color='#FFFF00'>x</font>");
    // getColorText takes an index into the colours, colorText the colour itself.
    EXPECT_EQ(CColor::getColorText("x", 1), "<font color='#01ef1f'>x</font>");
    EXPECT_EQ(CColor::colorText("y", "#123456"), "<font color='#123456'>y</font>");
    // This list writes its colours with a 0x prefix, and its entry 1 is another green than the one
    // getColorText uses for index 1.
    EXPECT_EQ(CColor::FONT_COLOR_NO_FILTER[1], "0x019f2e");
    EXPECT_EQ(CColor::NAME.size(), 6u);
    EXPECT_EQ(CColor::NAME7[6], "红色");
}

// A role whose own and shown ids differ, so that the path returned tells which of the two genIcon
// read.
struct IconRole : BaseRole {
    int32_t own, shown;
    IconRole(int32_t o, int32_t s) : own(o), shown(s) {}
    int32_t mid() const override { return own; }
    int32_t show_mid() const override { return shown; }
};

TEST(CIconTable, IconPaths) {
    CMst::classInit();
    EXPECT_EQ(CIcon::genIcon(131), "mst/131.K6") << "empty icon name: the id";
    // This row has an icon name of its own, so the path does not contain the id.
    EXPECT_EQ(CIcon::genIcon(20131), "mst/s41.K6");
    // An id without a row gives the 000 picture instead of an empty path.
    EXPECT_EQ(CIcon::genIcon(987654), "mst/000.K6");
    IconRole pet(131, 20131);
    // The switch is global to the process, so its value is kept and restored at the end. The
    // checks between are EXPECTs, which go on after a failure, so the restore is still reached.
    bool was = PlayerSet::SHOW_PET_EGG;
    PlayerSet::SHOW_PET_EGG = true;
    EXPECT_EQ(CIcon::genIcon(pet), "mst/s41.K6");
    PlayerSet::SHOW_PET_EGG = false;
    EXPECT_EQ(CIcon::genIcon(pet), "mst/131.K6");
    PlayerSet::SHOW_PET_EGG = was;
}

// The stone level of a total experience by the level curve.
int32_t stoneLevel(int32_t exp) {
    // Counts the thresholds reached: 19 has passed 5 but not 20 and gives 1, while 20 gives 2. The
    // bound of 9 comes first in the condition, so index 8 is the last one read and 149999 stops at
    // 9.
    int32_t lvl = 0;
    while (lvl < 9 && exp >= CPetEgg::PET_EGG_LVL_EXP[static_cast<size_t>(lvl)].v()) ++lvl;
    return lvl;
}

TEST(CPetEggTable, RowsAndLookups) {
    CPetEgg::classInit();
    EXPECT_EQ(CPetEgg::pet_egg().size(), 33u);
    EXPECT_EQ(CPetEgg::pet_egg_order().front(), 10000);
    EXPECT_EQ(CPetEgg::pet_egg_order()[18], 10114) << "the water variants follow their kind";
    EXPECT_EQ(CPetEgg::getConfig(10001).n, "绿皮猪");
    // Unknown ids share a default row, so getConfig returns a usable reference for them too.
    for (int32_t id : {12345, -1}) EXPECT_EQ(CPetEgg::getConfig(id).n, "默认") << id;
    // Id 0 is not treated as unknown: its row has no name at all, where the default row has one.
    // Its optional fields must be tested before use.
    const CPetEgg::Row& empty = CPetEgg::getConfig(0);
    EXPECT_FALSE(empty.n || empty.m || empty.emap || empty.arate || empty.gEft || empty.gSkill);
    EXPECT_TRUE(empty.ext.empty());
    EXPECT_EQ(CPetEgg::getMapTypeStr(0), "?");
    EXPECT_EQ(CPetEgg::getMapTypeStr(11001), "BOSS战");
    EXPECT_EQ(CPetEgg::getMapTypeStr(10111), "尼斯水域");
    EXPECT_EQ(CPetEgg::getMapTypeStr(30111), "乌鲁鲁");
    // An id that matches no map type gives the text for all maps, but 0 gives "?".
    EXPECT_EQ(CPetEgg::getMapTypeStr(555), "所有");
    struct Rank {
        int32_t v;
        const char* r;
    };
    // The grade moves one step per point between 1 and 10 and is clamped outside: 100 ranks as 10
    // does, -5 as 1 does.
    for (Rank r : {Rank{100, "S+"}, {10, "S+"}, {9, "S"}, {8, "A+"}, {7, "A"}, {6, "B+"}, {5, "B"}, {4, "C+"},
                   {3, "C"}, {2, "D+"}, {1, "D"}, {0, "D"}, {-5, "D"}})
        EXPECT_EQ(CPetEgg::getRank(r.v), r.r) << r.v;
    const CPetEgg::Row& r10008 = CPetEgg::getConfig(10008);
    EXPECT_EQ(r10008.mid, std::vector<int32_t>{10008});
    EXPECT_EQ(r10008.arate->v(), 200);
    EXPECT_EQ(r10008.aglv->v(), 5);
    EXPECT_EQ(r10008.gSkill->t, 209);
    EXPECT_FALSE(r10008.gEft.has_value());
    EXPECT_EQ(CPetEgg::getConfig(10099).ext[0].t, 99);
    EXPECT_EQ(CPetEgg::getConfig(30113).gSkill->v.v(), 8);
    EXPECT_EQ(CPetEgg::getConfig(30113).gSkill->vup.v(), 3);
    EXPECT_EQ(CPetEgg::getConfig(11001).mid, (std::vector<int32_t>{91, 96, 121, 122}));
    EXPECT_EQ(CPetEgg::getConfig(10113).ext[4].v.v(), 110);
    for (const auto& [id, row] : CPetEgg::pet_egg()) {
        // A row may have gEft or gSkill, or neither, but not both.
        EXPECT_FALSE(row.gEft && row.gSkill) << id;
        if (id != 0) {
            // Each row but the empty one with id 0 has exactly five entries, which is why index 4
            // can be read above.
            EXPECT_EQ(row.ext.size(), 5u) << id;
        }
    }
    struct Lvl {
        int32_t exp, lvl;
    };
    for (Lvl l : {Lvl{0, 0}, {4, 0}, {5, 1}, {19, 1}, {20, 2}, {149999, 9}})
        EXPECT_EQ(stoneLevel(l.exp), l.lvl) << l.exp;
    EXPECT_EQ(CPetEgg::PET_EGG_LVL_EXP[8].v(), 50000);
    EXPECT_EQ(CPetEgg::egg_max_lvl.v(), 8);
    // The state is a combination of two bit flags, so code that tests for it has to compare both
    // bits.
    EXPECT_EQ(CPetEgg::STATE2_INEGG, CPetEgg::STATE_IDLE | CPetEgg::STATE2_TRAIN);
}

TEST(CPetTotemTable, RowsOrderHintsAndItems) {
    // The items must exist first: the totem table copies their pointers, and its build throws
    // without the catalogue.
    CItem::classInit();
    CPetTotem::classInit();
    // A species without a totem gives null here and an empty optional from tips, so both results
    // need a check before use.
    EXPECT_EQ(CPetTotem::pet_totem_data(1013), nullptr);
    EXPECT_EQ(CPetTotem::tips(1013), std::nullopt);
    EXPECT_EQ(CPetTotem::tips(3), std::nullopt);
    EXPECT_EQ(CPetTotem::tips(81), "宠物图腾等级之和20级后开放");
    EXPECT_EQ(CPetTotem::tips(1011), "凯瑟琳庄园商店解锁开放");
    EXPECT_EQ(CPetTotem::tips(1014), "尼斯庄园商店解锁开放");
    // Stops the test on a listed species without rows; the loops at the end dereference the result
    // unchecked.
    for (int32_t species : CPetTotem::data_src_list) ASSERT_NE(CPetTotem::pet_totem_data(species), nullptr) << species;
    EXPECT_EQ(CPetTotem::TOWN_PETTOTEMS(),
              (std::vector<const ItemObject*>{CItem::TOWN_PETTOTEM11, CItem::TOWN_PETTOTEM12, CItem::TOWN_PETTOTEM14}));
    const auto& s13 = *CPetTotem::pet_totem_data(13);
    EXPECT_EQ(s13[2].kind, 4);
    EXPECT_EQ(s13[2].value->v(), 30);
    EXPECT_EQ(s13[3].value->v(), 30);
    // Rows 2 and 3 both give 30. Merging equal rows would lose one of the two, so they must stay
    // separate elements.
    EXPECT_NE(&s13[2], &s13[3]) << "equal rows are two bonuses";
    EXPECT_EQ(s13[1].value, &CCVC::V1);
    const auto& s1011 = *CPetTotem::pet_totem_data(1011);
    EXPECT_EQ(s1011[1].value->v(), 8000);
    EXPECT_EQ(s1011[4].id, 1012);
    EXPECT_EQ((*CPetTotem::pet_totem_data(1014))[2].id, 10);
    // Every skill row (kind 2) has the value 1.
    for (int32_t species : CPetTotem::data_src_list)
        for (const auto& b : *CPetTotem::pet_totem_data(species))
            if (b.kind == 2) {
                EXPECT_EQ(b.value->v(), 1) << species;
            }
}

TEST(CEggTotemTable, TotemsAndCurve) {
    // No init call is needed, as the first access builds the table.
    const auto& totems = CEggTotem::egg_totem_data();
    ASSERT_EQ(totems.size(), 5u);
    EXPECT_EQ(totems.front().first, 20001);
    EXPECT_EQ(totems.back().first, 20005);
    ASSERT_NE(CEggTotem::getTotem(20002), nullptr);
    EXPECT_EQ(CEggTotem::getTotem(20002)->n, "鲨鱼图腾");
    EXPECT_EQ(CEggTotem::getTotem(20002)->eft[0].value->v(), 4000);
    EXPECT_EQ(CEggTotem::getTotem(20003)->eft[2].type2, 7);
    EXPECT_EQ(CEggTotem::getTotem(20006), nullptr);
    std::set<int32_t> fed;
    for (const auto& [id, t] : totems) {
        EXPECT_EQ(t.eft.size(), 3u);
        for (int32_t egg : t.egg) {
            // insert reports false for an egg already in the set, so an egg listed under two
            // totems, or twice under one, fails here.
            EXPECT_TRUE(fed.insert(egg).second) << egg << " feeds one totem only";
        }
    }
    EXPECT_EQ(fed.count(10005), 0u);
    struct Lvl {
        int32_t exp, lvl;
    };
    // The levels start at 15, 60, 300 and 800, each border included: 14 is level 0 and 15 level 1.
    // Negative experience counts as level 0 and level 4 is the top.
    for (Lvl l : {Lvl{-3, 0}, {14, 0}, {15, 1}, {59, 1}, {60, 2}, {299, 2}, {300, 3}, {799, 3}, {800, 4}, {100000, 4}})
        EXPECT_EQ(CEggTotem::getLvlByExp(l.exp), l.lvl) << l.exp;
    // The cap of a level is the experience at which the next one starts: level 0 has 15, and 15
    // gives level 1. The last cap, 100000, leads to no further level.
    const int32_t caps[] = {15, 60, 300, 800, 100000};
    for (int32_t lvl = 0; lvl <= 4; ++lvl) EXPECT_EQ(CEggTotem::getLvlExpMax(lvl), caps[lvl]);
    // Levels outside 0 to 4, negative ones included, get the last cap.
    EXPECT_EQ(CEggTotem::getLvlExpMax(5), 100000);
    EXPECT_EQ(CEggTotem::getLvlExpMax(-1), 100000);
}

TEST(CPetRiderTrainerTable, ColourListsAndRows) {
    const std::vector<std::vector<int32_t>> lists = {{307, 309},           {301, 304, 315, 322}, {302, 305, 308, 323},
                                                     {303, 306, 313, 310, 316}, {317},          {314, 311, 312, 318},
                                                     {319, 320, 321}};
    for (int32_t c = 0; c <= 6; ++c) {
        ASSERT_NE(CPetRiderTrainer::getColorList(c), nullptr);
        EXPECT_EQ(*CPetRiderTrainer::getColorList(c), lists[static_cast<size_t>(c)]) << c;
    }
    // Each maximum is 30 times the length of the colour's list: two trainers give 60, five give
    // 150, one gives 30. A trainer added to a list changes the maximum with it.
    const int32_t ranMax[] = {60, 120, 120, 150, 30, 120, 90};
    for (int32_t c = 0; c <= 6; ++c) EXPECT_EQ(CPetRiderTrainer::getColorListRanMax(c), ranMax[c]);
    // A colour outside 0 to 6 gives a null list and a maximum of 0, so a caller must check before
    // it draws.
    EXPECT_EQ(CPetRiderTrainer::getColorList(7), nullptr);
    EXPECT_EQ(CPetRiderTrainer::getColorList(-1), nullptr);
    EXPECT_EQ(CPetRiderTrainer::getColorListRanMax(7), 0);
    EXPECT_EQ(CPetRiderTrainer::getColorListRanMax(-1), 0);
    const auto& data = CPetRiderTrainer::data();
    // The seven lists above hold 23 different ids, from 301 to 323, one for each row.
    EXPECT_EQ(data.size(), 23u);
    int randUp = 0;
    for (const auto& [id, row] : data)
        if (row.type == CPetRiderTrainer::TYPE_RAND_UP) {
            ++randUp;
            EXPECT_EQ(id, 311);
        }
    EXPECT_EQ(randUp, 1);
    EXPECT_EQ(data.at(321).maxLvl, 12);
    EXPECT_EQ(data.at(304).favPet, (std::vector<int32_t>{5, 23}));
    EXPECT_EQ(data.at(323).name, "伊卡鲁");
}

// The face house's rules over a progress value (tens: step, units: state).
int32_t faceEftIndex(int32_t progress) {
    // Progress 13 is step 1 in state 3, which is unlocked, so step 1 counts. Progress 11 has step
    // 1 still locked and falls back to step 0, and progress 1 gives -1, no step yet.
    int32_t tens = progress / 10, units = progress % 10;
    return units >= CPlayerFace::STATE_UNLOCK ? tens : tens - 1;
}
std::optional<int32_t> faceNextTask(int32_t face, int32_t progress) {
    // The face must exist and have steps; face 1, for example, has none and must not be passed.
    const auto& steps = *CPlayerFace::getFace(face)->efts;
    int32_t tens = progress / 10, units = progress % 10;
    // Nothing is left once the last step is unlocked: with four steps that is at 10 * 3 + 3 = 33.
    // This return also keeps tens + 1 below from running past the last step.
    if (progress >= 10 * (static_cast<int32_t>(steps.size()) - 1) + CPlayerFace::STATE_UNLOCK) return std::nullopt;
    // A step not yet unlocked still waits for its own task, so 12 gives step 1. An unlocked one
    // points to the next, so 3 gives step 1 too.
    size_t i = static_cast<size_t>(units < CPlayerFace::STATE_UNLOCK ? tens : tens + 1);
    return steps[i].lock;
}

TEST(CPlayerFaceTable, FacesStepsAndPermanentEffects) {
    CPlayerFace::classInit();
    const auto& faces = CPlayerFace::data();
    ASSERT_EQ(faces.size(), 15u);
    // The list keeps an order of its own, with id 0 last, so a position must not be taken for an
    // id.
    EXPECT_EQ(faces.back().first, 0);
    EXPECT_EQ(faces[13].first, 16);
    for (int32_t id : {10, 16, 0}) EXPECT_EQ(CPlayerFace::getFace(id)->st, CPlayerFace::STATE_NONE) << id;
    EXPECT_EQ(CPlayerFace::getFace(1)->st, CPlayerFace::STATE_UNLOCK);
    EXPECT_FALSE(CPlayerFace::getFace(1)->efts.has_value());
    EXPECT_EQ(CPlayerFace::getFace(14), nullptr);
    const auto& f7 = *CPlayerFace::getFace(7)->efts;
    ASSERT_EQ(f7.size(), 12u);
    EXPECT_EQ(f7[8].lock, 1077);
    EXPECT_EQ((*f7[8].eft)[1].value->v(), 3000);
    EXPECT_EQ((*CPlayerFace::getFace(10)->efts)[0].lock, 1102);
    EXPECT_FALSE((*CPlayerFace::getFace(10)->efts)[0].eft.has_value()) << "the placeholder step";
    EXPECT_EQ((*CPlayerFace::getFace(11)->efts)[0].lock, 1102);
    EXPECT_EQ((*CPlayerFace::getFace(6)->efts)[3].eft->size(), 3u);
    EXPECT_EQ((*CPlayerFace::getFace(6)->efts)[3].eft->at(2).type2, 319);
    EXPECT_EQ(CPlayerFace::getFace(9)->mid, 100009);
    // Progress values.
    EXPECT_EQ(faceEftIndex(1), -1);
    EXPECT_EQ(faceEftIndex(3), 0);
    EXPECT_EQ(faceEftIndex(11), 0);
    EXPECT_EQ(faceEftIndex(13), 1);
    for (int32_t p : {1, 2}) EXPECT_EQ(faceNextTask(2, p), 1001) << p;
    for (int32_t p : {3, 11, 12}) EXPECT_EQ(faceNextTask(2, p), 1011) << p;
    EXPECT_EQ(faceNextTask(2, 33), std::nullopt);
    // Permanent effects: as many elements as steps; face 8 only from its tenth step.
    for (int32_t id : {2, 4, 5, 7, 8, 9, 12})
        EXPECT_EQ(CPlayerFace::solid_data(id)->size(), CPlayerFace::getFace(id)->efts->size()) << id;
    // A face without permanent effects gives null, not an empty list.
    EXPECT_EQ(CPlayerFace::solid_data(3), nullptr);
    const auto& s8 = *CPlayerFace::solid_data(8);
    // Steps without a permanent effect stay as empty entries, so that an index means the same step
    // here and in efts.
    for (size_t i = 0; i < 9; ++i) EXPECT_FALSE(s8[i].has_value()) << i;
    ASSERT_TRUE(s8[9].has_value());
    EXPECT_EQ(s8[9]->at(0).type, 1);
    EXPECT_EQ(s8[9]->at(0).value->v(), 500);
    EXPECT_EQ((*CPlayerFace::solid_data(7))[11]->at(1).type2, 505);
    // This list can be changed at run time, so the check holds only while nothing earlier in the
    // process has added to it.
    EXPECT_EQ(CPlayerFace::showlist(), (std::vector<int32_t>{1, 8, 11}));
}

}  // namespace
