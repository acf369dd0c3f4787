// The seven zone maps against the zone maps' design tables: each map mark
// ("m" + map id) with its picture, position and caption, each NPC hotspot
// (its first picture, position and caption; several pictures may share a
// name), the zone buttons with their captions, places and sizes, and the
// egg tower's floor label of zone 1.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "kit/KitFixture.h"

#include "game/ui/gameLayouts.h"
#include "kit/core/components/Button.h"
#include "kit/core/components/Image.h"
#include "kit/core/components/Label.h"
#include "kit/core/components/View.h"

using namespace tw;

namespace {

// One expected row for a map mark or an NPC hotspot. The picture and its caption are separate
// children of the map, so each has its own position: m108 has its picture at 600,136 and the label
// "Lv.80" at 603,133.
struct ZoneElement {
    const char* name;
    const char* url;  // the first picture of that name
    double x, y;
    // With a null here cx and cy are not read, and the row adds nothing to the expected number of
    // captions.
    const char* caption;  // null: none beside it
    double cx, cy;
};
// One expected button. All four numbers are compared exactly, so the size counts as much as the
// place.
struct ZoneButton {
    const char* name;
    const char* label;
    double x, y, w, h;
};
// The expected content of one map, found in the catalogue by `layout`. The order of `marks` and
// `buttons` matters, because they are compared in the order of the map's children; `npcs` may
// stand in any order, as its names are compared as a set.
struct ZoneTable {
    const char* layout;
    std::vector<ZoneElement> marks;
    std::vector<ZoneElement> npcs;
    std::vector<ZoneButton> buttons;
};

// The design's tables, in layout order.
const std::vector<ZoneTable>& zoneTables() {
    // Built once, on the first call, so the returned reference stays valid for both tests. The
    // positions are whole numbers, which a double holds exactly; that is why the tests can compare
    // them without a tolerance.
    static const std::vector<ZoneTable> t = {
    {"mA1UI",
     {{"m108", "png.nmp.tag2", 600, 136, "Lv.80", 603, 133},
      {"m100", "png.nmp.tag2", 91, 265, "Lv.1", 95, 264},
      {"m101", "png.nmp.tag2", 210, 244, "Lv.10", 214, 243},
      {"m102", "png.nmp.tag2", 166, 165, "Lv.20", 170, 164},
      {"m105", "png.nmp.tag2", 360, 203, "Lv.50", 363, 201},
      {"m103", "png.nmp.tag2", 254, 120, "Lv.30", 258, 119},
      {"m104", "png.nmp.tag2", 354, 111, "Lv.40", 360, 116},
      {"m107", "png.nmp.tag2", 505, 173, "Lv.70", 510, 171},
      {"m110", "png.nmp.tag2", 721, 168, "Lv.100", 725, 166},
      {"m106", "png.nmp.tag2", 449, 244, "Lv.60", 453, 243},
      {"m109", "png.nmp.tag2", 688, 108, "Lv.90", 692, 107},
      {"m111", "png.nmp.tag2", 778, 225, "Lv.110", 782, 223},
      {"m112", "png.nmp.tag2", 824, 137, "Lv.120", 828, 133}},
     {{"npcExp1", "png.nmp.n1", 570, 317, "小豆丁", 556, 284},
      {"neqp0", "png.nmp.to0", 786, 347, "杉木图腾", 765, 318},
      {"nnman", "png.nmp.n1", 946, 186, "新手指引", 922, 154}},
     {{"b1", "英雄岛", 1112, 196, 102, 68}}},
    {"mA2UI",
     {{"m213", "png.nmp.tag2", 83, 230, "Lv.122", 87, 229},
      {"m215", "png.nmp.loc_f1", 172, 146, "苍绿洞窟", 149, 130},
      {"m216", "png.nmp.loc_f1", 300, 92, "深红洞窟", 277, 76},
      {"m214", "png.nmp.tag2", 209, 314, "Lv.123", 213, 313},
      {"m217", "png.nmp.loc_f1", 403, 302, "乌之森1", 381, 283},
      {"m218", "png.nmp.loc_f1", 568, 297, "乌之森2", 552, 280}},
     {{"PetTExp1", "png.nmp.loc_f2", 575, 124, "天赋试炼", 565, 104},
      {"pettower", "png.nmp.tag2", 730, 110, "天赋洞窟", 709, 93},
      {"material", "png.nmp.npc0", 823, 341, "奇怪商人", 816, 327},
      {"petegg0", "png.nmp.pe0", 476, 155, "米娜的幻境", 461, 215},
      {"boss_rebirth", "png.nmp.loc_f2", 491, 40, "黑精灵", 477, 19},
      {"petadv1", "png.nmp.mat", 685, 262, "伐木场", 679, 241},
      {"ballt", "png.nmp.shell", 1021, 344, "大海贝", 1014, 313}},
     {{"b0", "海主人", 0, 359, 90, 61}, {"b1", "海主人2", 1077, 214, 90, 61}}},
    {"mA3UI",
     {{"m318", "png.nmp.loc_f1", 410, 95, "格雷顿山", 384, 70},
      {"m319", "png.nmp.loc_f1", 336, 191, "霍恩山谷", 321, 182},
      {"m320", "png.nmp.loc_f1", 459, 293, "矿坑", 458, 274},
      {"m321", "png.nmp.loc_f1", 268, 313, "鱼场", 266, 289},
      {"m323", "png.nmp.loc_f1", 244, 109, "玄黄洞窟", 221, 89},
      {"m322", "png.nmp.tag2", 162, 194, "虎岭", 161, 178}},
     {{"material2", "png.nmp.shopbag", 661, 384, "流浪商人", 612, 344},
      {"black", "png.nmp.npc0", 723, 90, "黑魔法师", 717, 79},
      {"protalent", "png.nmp.npc0", 784, 179, "职业进阶", 779, 168},
      {"woodball", "png.nmp.n1", 730, 299, "木造匠人", 702, 273},
      {"petc", "png.nmp.npc0", 895, 220, "流浪苦修者", 880, 208},
      {"town02", "png.comp.pet_loc", 528, 217, "木匠庄园", 510, 189},
      {"xland1", "png.nmp.xland1", 861, 338, "红龙航空", 836, 309}},
     {{"b0", "海主人", 0, 223, 90, 61}, {"b1", "海主人", 1080, 225, 90, 61}}},
    {"mA4UI",
     {{"m424", "png.nmp.tag2", 232, 193, "毒蛙森林", 210, 178},
      {"m425", "png.nmp.tag2", 297, 267, "岩洞", 298, 259},
      {"m426", "png.nmp.tag2", 443, 183, "湿地", 441, 174},
      {"m429", "png.nmp.loc_f3", 723, 131, "Lv.160", 714, 118},
      {"m430", "png.nmp.loc_f3", 857, 134, "银水湾", 841, 117},
      {"m432", "png.nmp.loc_f3", 1126, 146, "Lv.170", 1111, 126},
      {"m431", "png.nmp.loc_f3", 966, 167, "银水湾2", 946, 149},
      {"m433", "png.nmp.loc_f3", 1050, 275, "大漩涡", 1032, 251},
      {"m428", "png.nmp.loc_f3", 636, 224, "废弃通道", 617, 204},
      {"m427", "png.nmp.loc_f1", 538, 270, "废弃通道口", 498, 245},
      {"m434", "png.nmp.loc_f3", 1274, 204, "漩涡洞窟", 1249, 184}},
     {{"town03", "png.comp.pet_loc", 779, 268, "凯瑟琳庄园", 749, 242},
      {"ptot3", "png.nmp.tot", 355, 65, "勇者图腾", 331, 35}},
     {{"b0", "海主人", 6, 253, 90, 61}, {"b1", "海主人", 1383, 186, 90, 61}}},
    {"mA5UI",
     {{"m538", "png.nmp.loc_f3", 514, 249, "暗流洞窟", 486, 229},
      {"m537", "png.nmp.loc_f3", 492, 113, "礁石洞窟", 469, 97},
      {"m535", "png.nmp.loc_f3", 259, 248, "Lv.190", 249, 233},
      {"m536", "png.nmp.loc_f3", 336, 140, "水怪乱礁", 311, 123},
      {"m540", "png.nmp.loc_f3", 657, 179, "水下石殿", 632, 159},
      {"m539", "png.nmp.loc_f3", 747, 258, "Lv.205", 737, 243},
      {"m541", "png.nmp.loc_f3", 816, 117, "石殿密室", 795, 102},
      {"m542", "png.nmp.loc_f3", 942, 257, "海底怪石", 919, 241}},
     {{"town04", "png.comp.pet_loc", 158, 168, "尼斯庄园", 138, 142},
      {"eskill1", "png.nmp.to0", 1060, 106, "尼斯附魔", 1036, 77},
      {"gshopup", "png.nmp.n3", 1123, 268, "升级便利店", 1088, 249}},
     {{"b0", "海主人", 6, 233, 90, 61}}},
    {"mX1UI",
     {{"m1101", "png.nmp.loc_f1", 104, 212, "Lv. 121", 88, 192},
      {"m1102", "png.nmp.loc_f1", 198, 313, "Lv. 122", 181, 293},
      {"m1103", "png.nmp.loc_f1", 338, 329, "Lv. 124", 319, 310},
      {"m1104", "png.nmp.loc_f1", 320, 236, "Lv. 125", 301, 216},
      {"m1105", "png.nmp.loc_f1", 409, 181, "Lv. 127", 390, 162},
      {"m1106", "png.nmp.loc_f1", 309, 109, "Lv. 129", 293, 89},
      {"m1107", "png.nmp.loc_f1", 287, 38, "Lv. 131", 268, 19},
      {"m1108", "png.nmp.loc_f1", 397, 14, "Lv. 132", 378, -6},
      {"m1109", "png.nmp.loc_f1", 575, 50, "Lv. 134", 556, 30},
      {"m1110", "png.nmp.loc_f1", 726, 102, "Lv. 135", 707, 82},
      {"m1111", "png.nmp.loc_f1", 857, 97, "Lv. 137", 845, 73},
      {"m1112", "png.nmp.loc_f1", 903, 193, "Lv. 138", 891, 169},
      {"m1113", "png.nmp.loc_f1", 940, 299, "Lv. 139", 928, 275},
      {"m1114", "png.nmp.loc_f1", 1127, 271, "Lv. 140", 1115, 247}},
     {{"town11", "png.comp.pet_loc", 751, 307, "乌鲁鲁庄园", 720, 279},
      {"jobf21", "png.nmp.n3", 477, 410, "乌鲁多", 460, 365},
      {"xland1", "png.nmp.xland1", 67, 108, "红龙航空", 42, 76},
      {"ageNpc1", "png.nmp.landnpc", 586, 217, "乌鲁鲁地精", 537, 178},
      {"ageNpc2", "png.nmp.g1", 1088, 380, "修克", 1088, 344}},
     {}},
    {"mX2UI",
     {{"m1201", "png.nmp.loc_f1", 228, 202, "Lv. 211", 209, 182},
      {"m1202", "png.nmp.loc_f1", 362, 237, "Lv. 215", 343, 217},
      {"m1203", "png.nmp.loc_f1", 437, 138, "Lv. 220", 418, 118},
      {"m1204", "png.nmp.loc_f1", 624, 238, "Lv. 225", 605, 218},
      {"m1205", "png.nmp.loc_f1", 852, 231, "Lv. 230", 833, 211},
      {"m1206", "png.nmp.loc_f1", 1019, 207, "Lv. 235", 1000, 187}},
     {{"town12", "png.comp.pet_loc", 750, 142, "佛格顿庄园", 720, 116}},
     {}},
    };
    return t;
}

// Looks the layout up by name in the game's catalogue and calls the `make` of the first match. An
// unknown name gives null, so a caller must check the result before using it.
std::shared_ptr<Component> zoneMapMake(const std::string& layout) {
    for (const LayoutEntry& e : gameLayouts())
        if (layout == e.name) return e.make();
    return nullptr;
}

// True for "m" followed by digits alone: "m108" is a mark, while "material" stops at the "a" in
// position 1 and is a hotspot. The size test is needed for a bare "m", where the search would
// start past the last character, find nothing and so pass.
bool zoneMapIsMark(const std::string& n) {
    return n.size() > 1 && n[0] == 'm' && n.find_first_not_of("0123456789", 1) == std::string::npos;
}

class ZoneMapsTest : public KitFixture {};

// Sorts the children of each map by kind in one pass, then compares in both directions: each table
// row must be found in the map, and the map may hold no mark, named picture, caption or button
// beyond the table.
TEST_F(ZoneMapsTest, EveryZoneMapHasTheDesignsMarksHotspotsAndButtons) {
    // Without this a zone dropped from the table would just shorten the loop, and the test would
    // still pass.
    ASSERT_EQ(zoneTables().size(), 7u);
    for (const ZoneTable& z : zoneTables()) {
        SCOPED_TRACE(z.layout);
        // The cast of a null pointer is null too, so the check below fails both for a layout
        // missing from the catalogue and for one whose root is no View.
        auto map = std::dynamic_pointer_cast<View>(zoneMapMake(z.layout));
        ASSERT_TRUE(map);
        // What the map holds, by kind.
        std::vector<std::string> marks;
        // The pictures of each name in child order, so front() is the first one, which the table
        // describes. These are plain pointers, like those in the lists below, and rely on `map`
        // living until the end of the loop body.
        std::map<std::string, std::vector<Image*>> spots;
        std::vector<Button*> buttons;
        std::vector<Label*> captions;
        // Visits direct children only; an element nested in a box would not be seen here.
        for (int i = 0; i < map->numChildren(); ++i) {
            rt::DisplayObject* c = map->getChildAt(i).get();
            const std::string& n = c->name();
            if (auto* b = dynamic_cast<Button*>(c)) {
                buttons.push_back(b);
            } else if (auto* l = dynamic_cast<Label*>(c)) {
                // Only a label without a name is a caption. The named "egglb" of mA2UI must stay
                // out: that map has 6 marks and 7 hotspots with captions, and counting it would
                // give 14 instead of 13.
                if (n.empty()) captions.push_back(l);
                EXPECT_FALSE(l->mouseEnabled() || l->mouseChildren()) << "caption " << l->text() << " lets touches through";
            } else if (auto* im = dynamic_cast<Image*>(c)) {
                // Otherwise the unnamed pictures would gather under the empty name and show up
                // below as a hotspot that the table lacks.
                if (n.empty()) continue;  // pictures
                // A mark goes into both containers: `marks` keeps the order and would show a
                // duplicate, `spots` serves the lookup by name.
                if (zoneMapIsMark(n)) marks.push_back(n);
                spots[n].push_back(im);
            }
        }
        // Captions have no name to look them up by, so one is identified by its text together with
        // its exact position.
        auto captionAt = [&](const char* text, double x, double y) {
            for (Label* l : captions)
                if (l->text() == text && l->x() == x && l->y() == y) return true;
            return false;
        };
        // Marks, in order.
        std::vector<std::string> want;
        for (const ZoneElement& e : z.marks) want.push_back(e.name);
        // Compares order and number as well as names, so a mark that is extra, repeated or moved
        // fails here.
        EXPECT_EQ(marks, want);
        size_t captionCount = 0;
        for (const auto* list : {&z.marks, &z.npcs}) {
            for (const ZoneElement& e : *list) {
                SCOPED_TRACE(e.name);
                // Must come before the lookup below: for a missing name, operator[] would insert
                // an empty list, and front() on that is undefined. The count of a map key is 0 or
                // 1, so several pictures of one name still pass.
                ASSERT_EQ(spots.count(e.name), 1u);
                // Only the first picture is compared; further ones of the same name are not
                // checked for url or position.
                Image* first = spots[e.name].front();
                EXPECT_EQ(first->url(), e.url);
                EXPECT_EQ(first->x(), e.x);
                EXPECT_EQ(first->y(), e.y);
                if (e.caption) {
                    ++captionCount;
                    EXPECT_TRUE(captionAt(e.caption, e.cx, e.cy)) << e.caption;
                }
            }
        }
        // The search above cannot notice a caption that belongs to no row; the total does. For
        // mX1UI it is 14 marks plus 5 hotspots, 19 in all.
        EXPECT_EQ(captions.size(), captionCount) << "one caption per mark or hotspot that has one";
        // NPC hotspots: each name once in the table, however many pictures.
        std::set<std::string> npcNames;
        // Collects the hotspot names the map really holds, so a named picture without a table row
        // is found too.
        for (const auto& [n, ims] : spots)
            if (!zoneMapIsMark(n)) npcNames.insert(n);
        std::set<std::string> wantNpcs;
        for (const ZoneElement& e : z.npcs) wantNpcs.insert(e.name);
        EXPECT_EQ(npcNames, wantNpcs);
        // Zone buttons.
        ASSERT_EQ(buttons.size(), z.buttons.size());
        // Buttons pair up by child order, not by the number in the name: the only button of mA1UI
        // is "b1" and has index 0. The size check above keeps the index in range and also fails
        // for a button on a map whose list is empty, such as mX1UI.
        for (size_t i = 0; i < buttons.size(); ++i) {
            const ZoneButton& w = z.buttons[i];
            Button* b = buttons[i];
            EXPECT_EQ(b->name(), w.name);
            EXPECT_EQ(b->label(), w.label);
            EXPECT_EQ(b->x(), w.x);
            EXPECT_EQ(b->y(), w.y);
            EXPECT_EQ(b->width(), w.w);
            EXPECT_EQ(b->height(), w.h);
        }
    }
}

// Checks the hotspot table against counts written out separately, then two details of mA2UI, then
// how many typed fields each zone map has in the catalogue.
TEST_F(ZoneMapsTest, HotspotCountsAndTheEggTowerLabel) {
    // The counts are kept apart from the table on purpose of comparison: a row lost from it
    // changes names.size(). A layout without an entry here makes at() throw, which fails the test.
    const std::map<std::string, size_t> hotspots = {{"mA1UI", 3}, {"mA2UI", 7}, {"mA3UI", 7}, {"mA4UI", 2},
                                                    {"mA5UI", 3}, {"mX1UI", 5}, {"mX2UI", 1}};
    for (const ZoneTable& z : zoneTables()) {
        std::set<std::string> names;
        for (const ZoneElement& e : z.npcs) names.insert(e.name);
        EXPECT_EQ(names.size(), hotspots.at(z.layout)) << z.layout;
    }
    // Two pictures of one NPC share its name: a touch on either is one NPC.
    auto zone1 = std::dynamic_pointer_cast<View>(zoneMapMake("mA2UI"));
    ASSERT_TRUE(zone1);
    int material = 0;
    // Each comparison adds 0 or 1. The whole name must match, so a name such as "material2" would
    // not count.
    for (int i = 0; i < zone1->numChildren(); ++i) material += zone1->getChildAt(i)->name() == "material";
    EXPECT_EQ(material, 3);
    // Null if there is no such child or if it is not a Label; the check below covers both.
    auto egg = std::dynamic_pointer_cast<Label>(zone1->getChildByName("egglb"));
    ASSERT_TRUE(egg);
    EXPECT_EQ(egg->text(), "354");
    EXPECT_FALSE(egg->mouseEnabled());
    // The zone maps of zones 5 and 6 declare no fields; the others one per mark.
    for (const LayoutEntry& e : gameLayouts()) {
        // The catalogue also lists layouts of other packages. The conversion to std::string makes
        // this compare characters and not pointers.
        if (std::string(e.package) != "game.ui.maps") continue;
        SCOPED_TRACE(e.name);
        EXPECT_STREQ(e.base, "View");
        // Stays 0 for a layout of this package that has no table row, so a new zone map with
        // fields fails until it is added to the table.
        size_t marks = 0;
        for (const ZoneTable& z : zoneTables())
            if (z.layout == std::string(e.name)) marks = z.marks.size();
        // A search backwards from position 0 can match only at the start, so this asks whether the
        // name begins with "mX".
        const bool x = std::string(e.name).rfind("mX", 0) == 0;
        // Examples: mA1UI has 13 marks and needs 13 fields, mA2UI has 6 marks and needs 7, and
        // mX1UI needs 0 in spite of its 14 marks.
        EXPECT_EQ(e.fields.size(), x ? 0 : marks + (std::string(e.name) == "mA2UI" ? 1 : 0));
    }
}

}  // namespace
