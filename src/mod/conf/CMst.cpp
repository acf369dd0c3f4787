/*
 * Builds pet, monster and picture records from one constant table and serves them by id, as whole
 * lists or through the named CMst::M pointers. classInit makes one object per row, files it by
 * kind, sets its M pointer and then attaches extra settings to a few monsters. The list and id
 * lookups build the table on first use, but reading an M pointer does not, so classInit or a
 * lookup must have run before. One MstData owns all records, and classReset nulls the M pointers
 * and frees it, which invalidates every record and list handed out earlier.
 */
#include "mod/conf/CMst.h"

#include <memory>
#include <vector>

#include "iterface/IValue.h"
#include "mod/conf/CCVC.h"
#include "mod/conf/CMstObj.h"

namespace tw {

namespace {

// Which builder makes the row and where it goes: pets and monsters with
// values get attribute holders; picture rows carry only names and pictures.
enum class MstKind : uint8_t { Pet, Npc, Url };

// One line of the table, made only of literals and addresses, so it is ready before any code runs
// and classReset can walk it even when nothing has been built.
struct MstRow {
    // Address of the CMst::M pointer this row fills. classInit writes the new record there and
    // classReset writes null, so a pointer without a row would stay null for good.
    const CMstObj** target;
    MstKind kind;
    // The lookup key. It is set apart from the name of the target pointer, and the two need not
    // agree: the row that fills M20122 has id 10122.
    int32_t id;
    // Null for rows without a name, which getName then reports as 未知.
    const char* name;
    // Handed to setValues in this order for pets and monsters. Picture rows carry zeros that are
    // never read.
    int32_t hp, atk, def, dex;
    std::array<int32_t, 4> soul;
    // Tells four real zeros from no soul at all: M131 has {0, 0, 0, 0} with true and gets the
    // zeros stored, while M19999 has the same zeros with false and its soul is left untouched.
    bool hasSoul;
    // Picture key, or null to leave the record's url as constructed. Several rows may share one
    // key, as M9002 and M9003 do with "44".
    const char* url;
};

// In building order.
const MstRow kMstRows[] = {
    {&CMst::M1, MstKind::Pet, 1, "灰凯比", 90, 16, 15, 16, {2, 0, 0, 8}, true, nullptr},
    {&CMst::M2, MstKind::Pet, 2, "金凯比", 90, 16, 16, 17, {0, 0, 0, 10}, true, nullptr},
    {&CMst::M3, MstKind::Pet, 3, "料理乌奇", 92, 15, 14, 12, {8, 2, 0, 0}, true, nullptr},
    {&CMst::M4, MstKind::Pet, 4, "乌奇", 90, 15, 13, 13, {10, 0, 0, 0}, true, nullptr},
    {&CMst::M5, MstKind::Pet, 5, "凯比微", 89, 16, 9, 21, {0, 0, 6, 4}, true, nullptr},
    {&CMst::M6, MstKind::Pet, 6, "青凯比", 88, 15, 15, 18, {3, 0, 0, 7}, true, nullptr},
    {&CMst::M11, MstKind::Pet, 11, "多利火斯", 96, 19, 12, 13, {0, 0, 10, 0}, true, nullptr},
    {&CMst::M12, MstKind::Pet, 12, "多利地斯", 104, 15, 16, 10, {10, 0, 0, 0}, true, nullptr},
    {&CMst::M13, MstKind::Pet, 13, "多利水斯", 110, 14, 13, 12, {0, 10, 0, 0}, true, nullptr},
    {&CMst::M14, MstKind::Pet, 14, "多利风斯", 92, 16, 11, 17, {0, 0, 0, 10}, true, nullptr},
    {&CMst::M21, MstKind::Pet, 21, "盾 龟", 93, 14, 23, 7, {3, 0, 0, 7}, true, nullptr},
    {&CMst::M22, MstKind::Pet, 22, "石甲龟", 100, 14, 26, 4, {9, 0, 0, 1}, true, nullptr},
    {&CMst::M23, MstKind::Pet, 23, "火甲龟", 98, 16, 22, 5, {0, 2, 8, 0}, true, nullptr},
    {&CMst::M24, MstKind::Pet, 24, "绿甲龟", 104, 13, 24, 6, {6, 0, 0, 4}, true, nullptr},
    {&CMst::M25, MstKind::Pet, 25, "赤 龟", 96, 17, 21, 6, {0, 0, 7, 3}, true, nullptr},
    {&CMst::M31, MstKind::Pet, 31, "红火鸡", 86, 19, 10, 18, {0, 0, 7, 3}, true, nullptr},
    {&CMst::M32, MstKind::Pet, 32, "憨 鸡", 95, 15, 12, 15, {5, 0, 0, 5}, true, nullptr},
    {&CMst::M33, MstKind::Pet, 33, "呆 鸡", 94, 14, 13, 14, {6, 4, 0, 0}, true, nullptr},
    {&CMst::M34, MstKind::Pet, 34, "风火鸡", 84, 20, 9, 20, {0, 0, 4, 6}, true, nullptr},
    {&CMst::M35, MstKind::Pet, 35, "黑 鸡", 88, 18, 11, 19, {2, 0, 0, 8}, true, nullptr},
    {&CMst::M41, MstKind::Pet, 41, "红 蛙", 135, 17, 15, 6, {0, 2, 8, 0}, true, nullptr},
    {&CMst::M42, MstKind::Pet, 42, "橙 蛙", 138, 16, 14, 7, {0, 3, 7, 0}, true, nullptr},
    {&CMst::M43, MstKind::Pet, 43, "金 蛙", 140, 17, 16, 8, {0, 0, 5, 5}, true, nullptr},
    {&CMst::M44, MstKind::Pet, 44, "黑 蛙", 132, 18, 15, 7, {0, 8, 2, 0}, true, nullptr},
    {&CMst::M45, MstKind::Pet, 45, "蓝 蛙", 145, 15, 16, 6, {0, 10, 0, 0}, true, nullptr},
    {&CMst::M51, MstKind::Pet, 51, "绿人龙", 118, 19, 17, 11, {7, 0, 0, 3}, true, nullptr},
    {&CMst::M52, MstKind::Pet, 52, "蓝人龙", 120, 18, 18, 10, {2, 8, 0, 0}, true, nullptr},
    {&CMst::M53, MstKind::Pet, 53, "灰人龙", 122, 17, 19, 10, {5, 5, 0, 0}, true, nullptr},
    {&CMst::M54, MstKind::Pet, 54, "红人龙", 116, 21, 16, 11, {0, 0, 9, 1}, true, nullptr},
    {&CMst::M55, MstKind::Pet, 55, "黄人龙", 114, 19, 16, 14, {2, 0, 0, 8}, true, nullptr},
    {&CMst::M61, MstKind::Pet, 61, "绿 虎", 110, 20, 13, 17, {6, 0, 0, 4}, true, nullptr},
    {&CMst::M62, MstKind::Pet, 62, "灰 虎", 112, 19, 14, 16, {4, 0, 0, 6}, true, nullptr},
    {&CMst::M63, MstKind::Pet, 63, "红 虎", 108, 22, 12, 17, {0, 0, 8, 2}, true, nullptr},
    {&CMst::M64, MstKind::Pet, 64, "金 虎", 112, 21, 14, 18, {0, 0, 3, 7}, true, nullptr},
    {&CMst::M71, MstKind::Pet, 71, "褐猛犸", 160, 17, 13, 7, {9, 1, 0, 0}, true, nullptr},
    {&CMst::M72, MstKind::Pet, 72, "紫猛犸", 158, 18, 14, 6, {0, 6, 4, 0}, true, nullptr},
    {&CMst::M73, MstKind::Pet, 73, "青猛犸", 163, 16, 15, 5, {3, 7, 0, 0}, true, nullptr},
    {&CMst::M74, MstKind::Pet, 74, "银猛犸", 155, 17, 16, 8, {2, 8, 0, 0}, true, nullptr},
    {&CMst::M81, MstKind::Pet, 81, "橙飞龙", 105, 21, 12, 19, {0, 0, 6, 4}, true, nullptr},
    {&CMst::M82, MstKind::Pet, 82, "红飞龙", 102, 23, 11, 18, {0, 0, 8, 2}, true, nullptr},
    {&CMst::M83, MstKind::Pet, 83, "绿飞龙", 108, 20, 13, 19, {2, 0, 0, 8}, true, nullptr},
    {&CMst::M84, MstKind::Pet, 84, "金飞龙", 110, 22, 13, 20, {0, 0, 5, 5}, true, nullptr},
    {&CMst::M91, MstKind::Pet, 91, "绿暴龙", 125, 23, 17, 9, {7, 0, 0, 3}, true, nullptr},
    {&CMst::M92, MstKind::Pet, 92, "蓝暴龙", 128, 22, 18, 8, {0, 8, 2, 0}, true, nullptr},
    {&CMst::M93, MstKind::Pet, 93, "红暴龙", 122, 24, 16, 9, {0, 2, 8, 0}, true, nullptr},
    {&CMst::M96, MstKind::Pet, 96, "机械暴龙", 100, 25, 15, 13, {0, 0, 5, 5}, true, nullptr},
    {&CMst::M101, MstKind::Pet, 101, "褐雷龙", 150, 18, 20, 5, {8, 2, 0, 0}, true, nullptr},
    {&CMst::M102, MstKind::Pet, 102, "水雷龙", 152, 17, 19, 6, {0, 10, 0, 0}, true, nullptr},
    {&CMst::M103, MstKind::Pet, 103, "火雷龙", 142, 22, 18, 4, {0, 2, 8, 0}, true, nullptr},
    {&CMst::M104, MstKind::Pet, 104, "绿雷龙", 148, 19, 21, 5, {6, 0, 0, 4}, true, nullptr},
    {&CMst::M105, MstKind::Pet, 105, "金雷龙", 155, 20, 22, 6, {5, 0, 0, 5}, true, nullptr},
    {&CMst::M121, MstKind::Pet, 121, "地年兽", 132, 23, 17, 14, {10, 0, 0, 0}, true, nullptr},
    {&CMst::M122, MstKind::Pet, 122, "火年兽", 130, 25, 16, 16, {0, 0, 8, 2}, true, nullptr},
    {&CMst::M123, MstKind::Pet, 123, "水年兽", 134, 22, 18, 15, {0, 8, 2, 0}, true, nullptr},
    {&CMst::M124, MstKind::Pet, 124, "风年兽", 128, 23, 15, 18, {2, 0, 0, 8}, true, nullptr},
    {&CMst::M141, MstKind::Pet, 141, "绿穿山甲", 104, 16, 19, 8, {7, 0, 0, 3}, true, nullptr},
    {&CMst::M142, MstKind::Pet, 142, "蓝穿山甲", 106, 15, 20, 8, {3, 7, 0, 0}, true, nullptr},
    {&CMst::M143, MstKind::Pet, 143, "红穿山甲", 103, 17, 18, 9, {0, 0, 7, 3}, true, nullptr},
    {&CMst::M144, MstKind::Pet, 144, "黑穿山甲", 105, 17, 18, 9, {5, 0, 0, 5}, true, "143"},
    {&CMst::M145, MstKind::Pet, 145, "黑脸乌力", 105, 17, 9, 18, {5, 0, 0, 5}, true, "egg"},
    {&CMst::M1001, MstKind::Pet, 1001, "星巴的救赎", 140, 22, 11, 20, {5, 5, 0, 0}, true, "ts1"},
    {&CMst::M1002, MstKind::Pet, 1002, "白虎", 140, 16, 16, 19, {0, 10, 0, 0}, true, "66"},
    {&CMst::M1011, MstKind::Pet, 1011, "湿地威威", 130, 18, 8, 12, {4, 6, 0, 0}, true, "1_5"},
    {&CMst::M1012, MstKind::Pet, 1012, "威克尔", 126, 19, 10, 13, {3, 7, 0, 0}, true, "1_6"},
    {&CMst::M1013, MstKind::Pet, 1013, "海蛇波兹", 124, 20, 12, 12, {0, 8, 2, 0}, true, "7_7"},
    {&CMst::M1014, MstKind::Pet, 1014, "海蛇噗兹", 122, 21, 11, 13, {0, 7, 3, 0}, true, "7_8"},
    {&CMst::M215, MstKind::Pet, 215, "乌鲁哈斯", 105, 9, 10, 11, {0, 0, 3, 7}, true, "x11"},
    {&CMst::M217, MstKind::Pet, 217, "乌鲁多斯", 108, 9, 11, 10, {3, 7, 0, 0}, true, "x12"},
    {&CMst::M201, MstKind::Pet, 201, "石头", 100, 10, 20, 5, {9, 0, 0, 1}, true, "s11"},
    {&CMst::M211, MstKind::Pet, 211, "地乌鲁石", 102, 8, 21, 5, {10, 0, 0, 0}, true, "s11a"},
    {&CMst::M212, MstKind::Pet, 212, "水乌鲁石", 104, 7, 20, 6, {0, 10, 0, 0}, true, "s11b"},
    {&CMst::M213, MstKind::Pet, 213, "火乌鲁石", 98, 9, 19, 6, {0, 0, 10, 0}, true, "s11c"},
    {&CMst::M216, MstKind::Pet, 216, "乌鲁鲁石", 106, 8, 22, 5, {8, 2, 0, 0}, true, "s11"},
    {&CMst::M214, MstKind::Pet, 214, "风乌鲁石", 96, 8, 18, 8, {0, 0, 0, 10}, true, "s11d"},
    {&CMst::M219, MstKind::Pet, 219, "乌鲁晶石", 105, 9, 10, 11, {0, 0, 7, 3}, true, "s13"},
    {&CMst::M218, MstKind::Pet, 218, "琉璃晶岩", 105, 9, 10, 11, {3, 7, 0, 0}, true, "s12"},
    {&CMst::M220, MstKind::Pet, 220, "熔岩晶岩", 105, 10, 9, 10, {0, 3, 7, 0}, true, "s14"},
    {&CMst::M221, MstKind::Pet, 221, "微光晶岩", 105, 9, 9, 9, {3, 0, 0, 7}, true, "s15"},
    {&CMst::M131, MstKind::Npc, 131, "曜森君", 100, 35, 35, 18, {0, 0, 0, 0}, true, nullptr},
    {&CMst::M132, MstKind::Npc, 132, "黑暗精灵", 110, 32, 30, 14, {0, 0, 0, 0}, true, nullptr},
    {&CMst::M133, MstKind::Npc, 133, "海霸王", 120, 14, 19, 8, {0, 0, 0, 0}, true, nullptr},
    {&CMst::M134, MstKind::Npc, 134, "黑暗精灵2", 120, 30, 35, 12, {0, 0, 0, 0}, true, "132"},
    {&CMst::M135, MstKind::Npc, 135, "苦修者", 320, 18, 14, 15, {0, 5, 5, 0}, true, "000"},
    {&CMst::M66, MstKind::Npc, 66, "白 虎", 95, 16, 16, 19, {0, 10, 0, 0}, true, nullptr},
    {&CMst::M9001, MstKind::Npc, 9001, "幻境暴龙", 120, 30, 35, 12, {6, 4, 0, 0}, true, "e1"},
    {&CMst::M9002, MstKind::Npc, 9002, "守卫", 5000, 30, 35, 2, {6, 4, 0, 0}, true, "44"},
    {&CMst::M9003, MstKind::Npc, 9003, "守卫", 12000, 30, 46, 2, {6, 4, 0, 0}, true, "44"},
    {&CMst::M19999, MstKind::Url, 19999, "幻化石", 0, 0, 0, 0, {0, 0, 0, 0}, false, "egg"},
    {&CMst::M19998, MstKind::Url, 19998, "幻化石图纸", 0, 0, 0, 0, {0, 0, 0, 0}, false, "acegg"},
    {&CMst::M19997, MstKind::Url, 19997, "成品幻化石", 0, 0, 0, 0, {0, 0, 0, 0}, false, "egg2"},
    {&CMst::M10001, MstKind::Npc, 10001, "绿乌力坦", 105, 17, 18, 9, {8, 2, 0, 0}, true, "201"},
    {&CMst::M10002, MstKind::Npc, 10002, "蓝乌力坦", 108, 16, 18, 10, {2, 8, 0, 0}, true, "202"},
    {&CMst::M10003, MstKind::Npc, 10003, "红乌力坦", 104, 18, 17, 10, {0, 2, 8, 0}, true, "203"},
    {&CMst::M10004, MstKind::Npc, 10004, "黄乌力坦", 106, 17, 17, 11, {0, 0, 2, 8}, true, "204"},
    {&CMst::M10005, MstKind::Npc, 10005, "灰影猪", 130, 20, 15, 12, {7, 0, 0, 3}, true, "205"},
    {&CMst::M10006, MstKind::Npc, 10006, "青影猪", 135, 19, 16, 12, {0, 7, 3, 0}, true, "207"},
    {&CMst::M10007, MstKind::Npc, 10007, "赤影猪", 128, 22, 14, 13, {0, 0, 7, 3}, true, "208"},
    {&CMst::M10008, MstKind::Npc, 10008, "青乌力坦", 112, 18, 19, 11, {3, 7, 0, 0}, true, "209"},
    {&CMst::M10011, MstKind::Npc, 10011, "赤鲨", 288, 40, 22, 19, {0, 6, 4, 0}, true, "7_3"},
    {&CMst::M10012, MstKind::Npc, 10012, "土斑鲨", 296, 38, 24, 18, {6, 4, 0, 0}, true, "7_2"},
    {&CMst::M10021, MstKind::Npc, 10021, "格尔霍尔", 340, 44, 30, 21, {0, 0, 6, 4}, true, "8_4"},
    {&CMst::M10022, MstKind::Npc, 10022, "格尔盾", 380, 36, 48, 15, {8, 2, 0, 0}, true, "8_2"},
    {&CMst::M10031, MstKind::Npc, 10031, "蕾拉里恩", 420, 50, 36, 28, {0, 4, 6, 0}, true, "9_1"},
    {&CMst::M10032, MstKind::Npc, 10032, "蕾拉拉", 460, 48, 40, 30, {0, 12, 8, 0}, true, "9_3"},
    {&CMst::M10041, MstKind::Npc, 10041, "绿甲", 520, 52, 60, 22, {12, 0, 0, 8}, true, "141"},
    {&CMst::M10042, MstKind::Npc, 10042, "蓝甲", 540, 50, 64, 22, {8, 12, 0, 0}, true, "142"},
    {&CMst::M10051, MstKind::Npc, 10051, "乌鲁哈斯", 288, 37, 42, 17, {0, 16, 4, 0}, true, "x11"},
    {&CMst::M10052, MstKind::Npc, 10052, "乌鲁多斯", 299, 30, 35, 18, {4, 16, 0, 0}, true, "x12"},
    {&CMst::M10053, MstKind::Npc, 10053, "乌鲁鲁庄园怪", 4100, 60, 1525, 60, {9, 1, 0, 0}, true, "12"},
    {&CMst::M10054, MstKind::Npc, 10054, "乌鲁鲁石头", 1000, 28, 80, 36, {9, 1, 0, 0}, true, "s11a"},
    {&CMst::M10055, MstKind::Npc, 10055, "乌尔顿", 280, 33, 35, 18, {12, 0, 0, 8}, true, "s51"},
    {&CMst::M10056, MstKind::Npc, 10056, "奇尔顿", 320, 41, 29, 17, {0, 12, 8, 0}, true, "s53"},
    {&CMst::M10057, MstKind::Npc, 10057, "乌格姆顿", 299, 32, 35, 17, {4, 16, 0, 0}, true, "x12"},
    {&CMst::M10110, MstKind::Npc, 10110, "*湿地威威", 111, 1, 1, 1, {4, 6, 0, 0}, true, "1_5"},
    {&CMst::M10111, MstKind::Npc, 10111, "*波波兹", 360, 46, 32, 24, {0, 8, 2, 0}, true, "7_6"},
    {&CMst::M10112, MstKind::Npc, 10112, "*水怪咔咔", 420, 52, 36, 26, {0, 14, 6, 0}, true, "1111"},
    {&CMst::M10113, MstKind::Npc, 10113, "*褐水怪", 460, 55, 40, 25, {6, 14, 0, 0}, true, "1112"},
    {&CMst::M10121, MstKind::Npc, 10121, "*石殿守卫", 388, 48, 34, 19, {0, 6, 4, 0}, true, "8_3"},
    {&CMst::M20122, MstKind::Npc, 10122, "受祝福的乌奇", 180, 15, 18, 13, {10, 0, 0, 0}, true, "4"},
    {&CMst::M20001, MstKind::Npc, 20001, "驯兽指导员", 350, 38, 38, 30, {0, 4, 6, 0}, true, "r04"},
    {&CMst::M20002, MstKind::Npc, 20002, "战士指导员", 450, 28, 56, 20, {10, 0, 0, 0}, true, "r01"},
    {&CMst::M20003, MstKind::Npc, 20003, "法师指导员", 500, 30, 29, 30, {1, 9, 0, 0}, true, "r02"},
    {&CMst::M20004, MstKind::Npc, 20004, "猎人指导员", 370, 32, 25, 53, {0, 0, 2, 8}, true, "r03"},
    {&CMst::M20101, MstKind::Npc, 20101, "老树", 2300, 20, 33, 23, {3, 0, 0, 7}, true, "m101"},
    {&CMst::M20102, MstKind::Npc, 20102, "窃贼", 2300, 21, 33, 23, {3, 0, 0, 7}, true, "r13"},
    {&CMst::M20103, MstKind::Npc, 20103, "石头", 510, 30, 48, 15, {8, 2, 0, 0}, true, "s11"},
    {&CMst::M20111, MstKind::Npc, 20111, "图腾绿猪", 1300, 37, 70, 38, {8, 2, 0, 0}, true, "201"},
    {&CMst::M20112, MstKind::Npc, 20112, "图腾红猪", 1350, 68, 62, 40, {0, 2, 8, 0}, true, "202"},
    {&CMst::M20114, MstKind::Npc, 20114, "图腾黄猪", 1400, 45, 75, 64, {2, 0, 0, 8}, true, "204"},
    {&CMst::M20121, MstKind::Npc, 20121, "商店怪", 1100, 47, 92, 42, {9, 1, 0, 0}, true, "71"},
    {&CMst::M20131, MstKind::Npc, 20131, "格雷顿守护", 2308, 22, 27, 13, {8, 2, 0, 0}, true, "s41"},
    {&CMst::M20132, MstKind::Npc, 20132, "格雷顿守护", 2707, 20, 23, 15, {4, 6, 0, 0}, true, "s42"},
    {&CMst::M30011, MstKind::Url, 30011, "格雷斯蛙", 0, 0, 0, 0, {8, 2, 0, 0}, true, "s41"},
    {&CMst::M30012, MstKind::Url, 30012, "格雷泽蛙", 0, 0, 0, 0, {2, 8, 0, 0}, true, "s42"},
    {&CMst::M30013, MstKind::Url, 30013, "格雷泽蛙", 0, 0, 0, 0, {0, 8, 2, 0}, true, "s43"},
    {&CMst::M30111, MstKind::Url, 30111, "乌鲁依", 0, 0, 0, 0, {9, 1, 0, 0}, true, "s51"},
    {&CMst::M30112, MstKind::Url, 30112, "乌鲁迪克", 0, 0, 0, 0, {1, 9, 0, 0}, true, "s52"},
    {&CMst::M30113, MstKind::Url, 30113, "乌鲁多斯", 0, 0, 0, 0, {4, 6, 0, 0}, true, "s54"},
    {&CMst::M30114, MstKind::Url, 30114, "乌鲁伊尔", 0, 0, 0, 0, {9, 1, 0, 0}, true, "s55"},
    {&CMst::M100000, MstKind::Url, 100000, nullptr, 0, 0, 0, 0, {0, 0, 0, 0}, false, "-1"},
    {&CMst::M100001, MstKind::Url, 100001, nullptr, 0, 0, 0, 0, {0, 0, 0, 0}, false, "r11"},
    {&CMst::M100002, MstKind::Url, 100002, nullptr, 0, 0, 0, 0, {0, 0, 0, 0}, false, "r12"},
    {&CMst::M100003, MstKind::Url, 100003, nullptr, 0, 0, 0, 0, {0, 0, 0, 0}, false, "r13"},
    {&CMst::M100004, MstKind::Url, 100004, nullptr, 0, 0, 0, 0, {0, 0, 0, 0}, false, "r12-3"},
    {&CMst::M100005, MstKind::Url, 100005, nullptr, 0, 0, 0, 0, {0, 0, 0, 0}, false, "r15"},
    {&CMst::M100006, MstKind::Url, 100006, nullptr, 0, 0, 0, 0, {0, 0, 0, 0}, false, "r16"},
    {&CMst::M100007, MstKind::Url, 100007, nullptr, 0, 0, 0, 0, {0, 0, 0, 0}, false, "001"},
    {&CMst::M100008, MstKind::Url, 100008, nullptr, 0, 0, 0, 0, {0, 0, 0, 0}, false, "r17"},
    {&CMst::M100009, MstKind::Url, 100009, nullptr, 0, 0, 0, 0, {0, 0, 0, 0}, false, "r13-2"},
    {&CMst::M100010, MstKind::Url, 100010, nullptr, 0, 0, 0, 0, {0, 0, 0, 0}, false, "r13-3"},
    {&CMst::M100011, MstKind::Url, 100011, nullptr, 0, 0, 0, 0, {0, 0, 0, 0}, false, "r18"},
    {&CMst::M100012, MstKind::Url, 100012, nullptr, 0, 0, 0, 0, {0, 0, 0, 0}, false, "r19"},
    {&CMst::M100013, MstKind::Url, 100013, nullptr, 0, 0, 0, 0, {0, 0, 0, 0}, false, "r20"},
};

// Owner of the records and of the two id lists over them. It lives on the heap because each
// record's group points at one of these lists, so the lists must keep their address for as long as
// the records exist.
struct MstData {
    // Sole owner of the records; the lists and the M pointers only borrow them.
    std::vector<std::unique_ptr<CMstObj>> rows;
    // Rows of kind Pet only.
    CMst::List pets;
    // Rows of every kind, pets and pictures included, so a pet is found in both lists as the same
    // object.
    CMst::List all;
};

// Null means not built. It is set only at the very end of classInit, so a non-null value stands
// for a complete table with the extra settings in place.
std::unique_ptr<MstData> g_mstData;

// Entry point for the list and id lookups. It builds on demand, also after a classReset, so the
// reference it returns should not be kept across a reset.
const MstData& mstData() {
    if (!g_mstData) CMst::classInit();
    return *g_mstData;
}

using MstExt = CMstObj::Ext;

}  // namespace

// These pointers start as null through constant initialisation, which happens before any dynamic
// initialiser. A classInit triggered from another file's static initialiser is therefore not
// undone here. The order of the definitions has no effect; building follows the table.
const CMstObj* CMst::M1 = nullptr;
const CMstObj* CMst::M2 = nullptr;
const CMstObj* CMst::M3 = nullptr;
const CMstObj* CMst::M4 = nullptr;
const CMstObj* CMst::M5 = nullptr;
const CMstObj* CMst::M6 = nullptr;
const CMstObj* CMst::M11 = nullptr;
const CMstObj* CMst::M12 = nullptr;
const CMstObj* CMst::M13 = nullptr;
const CMstObj* CMst::M14 = nullptr;
const CMstObj* CMst::M21 = nullptr;
const CMstObj* CMst::M22 = nullptr;
const CMstObj* CMst::M23 = nullptr;
const CMstObj* CMst::M24 = nullptr;
const CMstObj* CMst::M25 = nullptr;
const CMstObj* CMst::M31 = nullptr;
const CMstObj* CMst::M32 = nullptr;
const CMstObj* CMst::M33 = nullptr;
const CMstObj* CMst::M34 = nullptr;
const CMstObj* CMst::M35 = nullptr;
const CMstObj* CMst::M41 = nullptr;
const CMstObj* CMst::M42 = nullptr;
const CMstObj* CMst::M43 = nullptr;
const CMstObj* CMst::M44 = nullptr;
const CMstObj* CMst::M45 = nullptr;
const CMstObj* CMst::M51 = nullptr;
const CMstObj* CMst::M52 = nullptr;
const CMstObj* CMst::M53 = nullptr;
const CMstObj* CMst::M54 = nullptr;
const CMstObj* CMst::M55 = nullptr;
const CMstObj* CMst::M61 = nullptr;
const CMstObj* CMst::M62 = nullptr;
const CMstObj* CMst::M63 = nullptr;
const CMstObj* CMst::M64 = nullptr;
const CMstObj* CMst::M71 = nullptr;
const CMstObj* CMst::M72 = nullptr;
const CMstObj* CMst::M73 = nullptr;
const CMstObj* CMst::M74 = nullptr;
const CMstObj* CMst::M81 = nullptr;
const CMstObj* CMst::M82 = nullptr;
const CMstObj* CMst::M83 = nullptr;
const CMstObj* CMst::M84 = nullptr;
const CMstObj* CMst::M91 = nullptr;
const CMstObj* CMst::M92 = nullptr;
const CMstObj* CMst::M93 = nullptr;
const CMstObj* CMst::M96 = nullptr;
const CMstObj* CMst::M101 = nullptr;
const CMstObj* CMst::M102 = nullptr;
const CMstObj* CMst::M103 = nullptr;
const CMstObj* CMst::M104 = nullptr;
const CMstObj* CMst::M105 = nullptr;
const CMstObj* CMst::M121 = nullptr;
const CMstObj* CMst::M122 = nullptr;
const CMstObj* CMst::M123 = nullptr;
const CMstObj* CMst::M124 = nullptr;
const CMstObj* CMst::M141 = nullptr;
const CMstObj* CMst::M142 = nullptr;
const CMstObj* CMst::M143 = nullptr;
// Its url is "143", the id of the row above it, while M141 to M143 leave the url unset.
const CMstObj* CMst::M144 = nullptr;
const CMstObj* CMst::M145 = nullptr;
// From here the pets have ids of 1001 and up or in the 200s, and each of these rows names its own
// picture key.
const CMstObj* CMst::M1001 = nullptr;
const CMstObj* CMst::M1002 = nullptr;
const CMstObj* CMst::M1011 = nullptr;
const CMstObj* CMst::M1012 = nullptr;
const CMstObj* CMst::M1013 = nullptr;
const CMstObj* CMst::M1014 = nullptr;
const CMstObj* CMst::M215 = nullptr;
const CMstObj* CMst::M217 = nullptr;
const CMstObj* CMst::M201 = nullptr;
const CMstObj* CMst::M211 = nullptr;
const CMstObj* CMst::M212 = nullptr;
const CMstObj* CMst::M213 = nullptr;
const CMstObj* CMst::M216 = nullptr;
const CMstObj* CMst::M214 = nullptr;
const CMstObj* CMst::M219 = nullptr;
const CMstObj* CMst::M218 = nullptr;
const CMstObj* CMst::M220 = nullptr;
const CMstObj* CMst::M221 = nullptr;
// First of the monster rows. M131 to M135, M66 and M9001 to M9003 have ids up to 10000, so
// getNameColor gives them 0, unlike the monsters from M10001 on.
const CMstObj* CMst::M131 = nullptr;
const CMstObj* CMst::M132 = nullptr;
const CMstObj* CMst::M133 = nullptr;
const CMstObj* CMst::M134 = nullptr;
const CMstObj* CMst::M135 = nullptr;
// A monster in spite of its low id: getMstCfg(66) finds it, getPetCfg(66) returns null. The pet
// M1002 is a separate record that uses "66" as its picture key.
const CMstObj* CMst::M66 = nullptr;
const CMstObj* CMst::M9001 = nullptr;
// M9002 and M9003 share name and picture and differ in hp (5000 and 12000) and def (35 and 46), so
// a name is no key to a record.
const CMstObj* CMst::M9002 = nullptr;
const CMstObj* CMst::M9003 = nullptr;
// Picture row: setValues is never called on it, so code that needs battle values must not take it
// for a monster.
const CMstObj* CMst::M19999 = nullptr;
const CMstObj* CMst::M19998 = nullptr;
const CMstObj* CMst::M19997 = nullptr;
const CMstObj* CMst::M10001 = nullptr;
const CMstObj* CMst::M10002 = nullptr;
const CMstObj* CMst::M10003 = nullptr;
const CMstObj* CMst::M10004 = nullptr;
const CMstObj* CMst::M10005 = nullptr;
const CMstObj* CMst::M10006 = nullptr;
const CMstObj* CMst::M10007 = nullptr;
const CMstObj* CMst::M10008 = nullptr;
const CMstObj* CMst::M10011 = nullptr;
const CMstObj* CMst::M10012 = nullptr;
const CMstObj* CMst::M10021 = nullptr;
const CMstObj* CMst::M10022 = nullptr;
const CMstObj* CMst::M10031 = nullptr;
const CMstObj* CMst::M10032 = nullptr;
const CMstObj* CMst::M10041 = nullptr;
const CMstObj* CMst::M10042 = nullptr;
// Shares its name and picture key with the pet M215, yet it is a record of its own with higher
// values and an "hpr" setting that the pet lacks.
const CMstObj* CMst::M10051 = nullptr;
const CMstObj* CMst::M10052 = nullptr;
const CMstObj* CMst::M10053 = nullptr;
const CMstObj* CMst::M10054 = nullptr;
const CMstObj* CMst::M10055 = nullptr;
const CMstObj* CMst::M10056 = nullptr;
const CMstObj* CMst::M10057 = nullptr;
const CMstObj* CMst::M10110 = nullptr;
const CMstObj* CMst::M10111 = nullptr;
const CMstObj* CMst::M10112 = nullptr;
const CMstObj* CMst::M10113 = nullptr;
const CMstObj* CMst::M10121 = nullptr;
// Found under id 10122, so getMstCfg(10122) returns this record and getMstCfg(20122) returns null.
const CMstObj* CMst::M20122 = nullptr;
const CMstObj* CMst::M20001 = nullptr;
const CMstObj* CMst::M20002 = nullptr;
const CMstObj* CMst::M20003 = nullptr;
const CMstObj* CMst::M20004 = nullptr;
const CMstObj* CMst::M20101 = nullptr;
const CMstObj* CMst::M20102 = nullptr;
const CMstObj* CMst::M20103 = nullptr;
const CMstObj* CMst::M20111 = nullptr;
const CMstObj* CMst::M20112 = nullptr;
const CMstObj* CMst::M20114 = nullptr;
const CMstObj* CMst::M20121 = nullptr;
const CMstObj* CMst::M20131 = nullptr;
const CMstObj* CMst::M20132 = nullptr;
// M30011 to M30114 are picture rows that still carry a soul. They get name, url and soul, but no
// values from setValues.
const CMstObj* CMst::M30011 = nullptr;
const CMstObj* CMst::M30012 = nullptr;
const CMstObj* CMst::M30013 = nullptr;
const CMstObj* CMst::M30111 = nullptr;
const CMstObj* CMst::M30112 = nullptr;
const CMstObj* CMst::M30113 = nullptr;
const CMstObj* CMst::M30114 = nullptr;
// M100000 to M100013 have a picture key but no name. getName(100001) gives 未知 rather than "---",
// because the row exists.
const CMstObj* CMst::M100000 = nullptr;
const CMstObj* CMst::M100001 = nullptr;
const CMstObj* CMst::M100002 = nullptr;
const CMstObj* CMst::M100003 = nullptr;
const CMstObj* CMst::M100004 = nullptr;
const CMstObj* CMst::M100005 = nullptr;
const CMstObj* CMst::M100006 = nullptr;
const CMstObj* CMst::M100007 = nullptr;
const CMstObj* CMst::M100008 = nullptr;
const CMstObj* CMst::M100009 = nullptr;
const CMstObj* CMst::M100010 = nullptr;
const CMstObj* CMst::M100011 = nullptr;
const CMstObj* CMst::M100012 = nullptr;
const CMstObj* CMst::M100013 = nullptr;

// Builds everything in a local MstData and publishes it last. A second call returns at once and
// keeps the existing records, so pointers taken earlier stay good. Nothing here takes a lock, so
// the first call has to finish before other threads use the class. Code called from the loop must
// not go through the lookups, since the global is still null and they would start another build.
void CMst::classInit() {
    if (g_mstData) return;
    auto d = std::make_unique<MstData>();
    for (const MstRow& r : kMstRows) {
        auto obj = std::make_unique<CMstObj>(r.id);
        // Skipping null matters, because building a std::string from a null pointer is undefined
        // behaviour.
        if (r.name) obj->nickname = std::string(r.name);
        if (r.url) obj->url = std::string(r.url);
        // Without this test the picture rows lacking a soul would look as if they had one made of
        // zeros.
        if (r.hasSoul) obj->soul = r.soul;
        if (r.kind == MstKind::Url) {
            // A repeated id would let the later row win the lookup, while the earlier record would
            // stay owned by rows and reachable through its own M pointer.
            d->all[r.id] = obj.get();
            // The list's address stays right after the table moves into the global, since moving a
            // unique_ptr does not move the MstData behind it.
            obj->group = &d->all;
        } else {
            obj->setValues(r.hp, r.atk, r.def, r.dex);
            // Must be a reference: the entry has to land in the real list, and its address is
            // stored in the record below. M1 picks pets, M131 picks all.
            CMst::List& group = r.kind == MstKind::Pet ? d->pets : d->all;
            group[r.id] = obj.get();
            // Adds a pet to the full list as well, so id 1 gives the same object from getPetCfg
            // and getMstCfg. For a monster, group already is the full list and this writes the
            // same pointer again.
            d->all[r.id] = group[r.id];
            // A pet points back to the pet list and a monster to the full list, so going through
            // group from a pet reaches pets only.
            obj->group = &group;
        }
        *r.target = obj.get();
        // Comes last in the loop because the move leaves obj null; the lists and the M pointer
        // have to take the raw address before it.
        d->rows.push_back(std::move(obj));
    }
    // Runs after the loop, since it reads the M pointers that the loop fills and dereferences them
    // without a test; a row named below must therefore be in the table. The cast is legal because
    // the records were created non-const and only the M pointers view them as const.
    auto setExt = [](const CMstObj* row, MstExt ext) { const_cast<CMstObj*>(row)->ext = std::move(ext); };
    // Settings are passed as key and address of a shared CCVC constant, not as plain numbers.
    // Records without a line here keep the ext they were constructed with.
    setExt(M10051, MstExt{{"hpr", &CCVC::V18}});
    setExt(M10052, MstExt{{"hpr", &CCVC::V20}});
    // Both keys go in one call because each call replaces the whole ext; a second call for the
    // same record would drop the first one's keys.
    setExt(M10053, MstExt{{"crit_def", &CCVC::V100}, {"hpr", &CCVC::V200}});
    setExt(M10054, MstExt{{"crit_def", &CCVC::V100}, {"hpr", &CCVC::V30}});
    setExt(M10055, MstExt{{"crit_def", &CCVC::V1}, {"hpr", &CCVC::V30}});
    setExt(M10056, MstExt{{"crit_def", &CCVC::V8}, {"hpr", &CCVC::V30}});
    setExt(M20103, MstExt{{"crit_def", &CCVC::V15}});
    setExt(M20131, MstExt{{"crit_def", &CCVC::V14}, {"hpr", &CCVC::V20}});
    setExt(M20132, MstExt{{"crit_def", &CCVC::V15}, {"hpr", &CCVC::V30}});
    // Publishing last means the lookups never see a table without its extra settings.
    g_mstData = std::move(d);
}

// Scans the gap table in order and takes the first entry whose key matches. An unknown key gives
// 0, which a caller cannot tell from an entry whose step is 0.
int32_t CMst::petColorGap(const std::string& key) {
    for (const Gap& g : PET_COLOR_GAP)
        if (key == g.key) return g.step;
    return 0;
}

// The reference points into the current table and dies with it in classReset.
const CMst::List& CMst::_pet_list() { return mstData().pets; }
// Holds more than its name suggests: pets and picture rows are in it too, so a caller that wants
// only monsters has to filter.
const CMst::List& CMst::_npc_mst_list() { return mstData().all; }

// Searches all kinds, so the result may be a picture row without battle values. An unknown id
// gives null and, as find is used, adds no entry.
const CMstObj* CMst::getMstCfg(int32_t id) {
    const auto& all = mstData().all;
    auto it = all.find(id);
    return it == all.end() ? nullptr : it->second;
}

// Null also for ids that exist but are not pets: 131 is found by getMstCfg and not here.
const CMstObj* CMst::getPetCfg(int32_t id) {
    const auto& pets = mstData().pets;
    auto it = pets.find(id);
    return it == pets.end() ? nullptr : it->second;
}

// Always yields printable text and tells two cases apart: "---" when no row has the id, as for
// 999, and 未知 when the row has no name or an empty one, as for 100001. For 19999 it returns 幻化石.
std::string CMst::getName(int32_t id) {
    const CMstObj* row = getMstCfg(id);
    if (!row) return "---";
    if (!row->nickname || row->nickname->empty()) return "未知";
    return *row->nickname;
}

// Reads the id out of its holder at the time of the call, then follows the same rules as getName.
std::string CMst::getName2(const IValue& v) { return getName(v.v()); }

// Goes by the number alone, with no lookup: 10000 gives 0 and 10001 gives 0xDD0000. Picture rows
// such as 19999 and ids without a row are coloured by the same rule.
uint32_t CMst::getNameColor(int32_t id) { return id > 10000 ? 0xDD0000u : 0u; }

// Walks the constant table, so it also works before any build. The M pointers stay null until
// classInit runs again, directly or through a lookup, and the new records then have to be fetched
// anew.
void CMst::classReset() {
    // Cleared before the records are freed, so that no M pointer is left aiming at a destroyed
    // record.
    for (const MstRow& r : kMstRows) *r.target = nullptr;
    g_mstData.reset();
}

}  // namespace tw
