/*
 * Builds and owns the item catalogue. Two constant tables pair a static CItem pointer with an id
 * or a tag and with its texts, and classInit turns each row into one heap object whose address
 * goes into that pointer. Callers can therefore compare items by address. The texts are kept
 * beside the objects in maps keyed by that address, and the lookups by id, item or reward kind
 * read them through citemData. Item lookups need a finished classInit, and classReset takes
 * pointers and objects away again.
 */
#include "mod/conf/CItem.h"

#include <memory>
#include <unordered_map>

#include "App.h"
#include "dragon/core/DgString.h"
#include "kit/core/managers/LangManager.h"
#include "mod/base/ItemObject.h"
#include "mod/conf/CCV.h"
#include "mod/conf/CEquip.h"
#include "mod/conf/CMst.h"
#include "mod/conf/ConfTableState.h"
#include "rt/core/Value.h"

namespace tw {

namespace {

// One row of the normal catalogue. As it stores the address of the static pointer, the same table
// serves to fill the pointers in classInit and to null them in classReset, so a new row needs no
// extra code in either.
struct CItemRow {
    // Where to store the item, not the item itself; the static it points to is null until
    // classInit runs.
    const ItemObject** target;
    // Becomes the object's cid and its key for getItemById, so it must be unique within the table.
    int32_t id;
    // Some descriptions quote the price, and then both must change together: ITEM_BAG_NUM has
    // 2000000 here and 200W in its text, W standing for ten thousand.
    int32_t price;  // -1: none
    // Display name, as returned by getName. It is no key: Poi_Npc_3 and Poi_Age_p1 have the same
    // one, and so do the nine Poi_fnpc items.
    const char* n;
    // Description, as returned by getDesByType for TYPE_ITEM_NORMAL.
    const char* r;
};

// Row of an item that has a tag in place of id and price. It gets no entry in byId, so getItemById
// cannot return it; its static pointer or the _SItems() list leads to it.
struct CItemSpecialRow {
    const ItemObject** target;
    // Copied into type_tag. Rows may share a tag, as the six TYPE_TAG_EQUIP rows do, so a tag
    // alone does not identify an item.
    int32_t tag;
    const char* n;
    const char* r;
};

// These descriptions are each shared by several rows. An edit here reaches the whole group,
// although the built items hold separate copies.
constexpr const char* kCItemSkillBook = "用于宠物学习技能";
// Used by ITEM_JOB1 to ITEM_JOB5. ITEM_JOB6 has a text of its own, which asks the player to carry
// it in the bag.
constexpr const char* kCItemJob = "在职业中介选择职业时的消耗品 ( 也可以在角色转生的时候免费选择职业 )";
constexpr const char* kCItemSoul = "用来转换角色灵属性,克制敌人";
// Only the ground and fire soul stones name their suit series. The water and wind ones take the
// first three entries of _FORGE_MATERIAL_QUALITY instead.
constexpr const char* kCItemGround = "合成苍绿系列套装时需要使用的材料";
constexpr const char* kCItemFire = "合成深红系列套装时需要使用的材料";
constexpr const char* kCItemTalent = "用于提升宠物天赋等级";
constexpr const char* kCItemPetTalentPool = "选择宠物天赋池消耗用";
// Also the text of Poi_Age_p1, not just of the three Poi_Npc items.
constexpr const char* kCItemPoiNpc = "用于升级乌鲁鲁庄园NPC";
constexpr const char* kCItemFnpc = "用于升级NPC修克";
// Used by special rows only, the three with TYPE_TAG_TOTEM.
constexpr const char* kCItemTotem = "购买后可以在图腾界面升级该图腾获得各项加成";

// The normal items, in the order the catalogue builds them (7314 before 7311).
constexpr CItemRow kCItemRows[] = {
    {&CItem::ITEM_PROFESSION_UPGRADE, 21, -1, "职业进阶符", "升级13级以后的职业技能点数"},
    {&CItem::ITEM_ADS_ENERGY, 22, -1, "活力石", "使用后获得大量活力"},
    {&CItem::ITEM_BAG_NUM, 23, 2000000, "背包扩充符", "用于额外升级背包容量\n出售可以获得200W石币"},
    {&CItem::ITEM_PLAYER_FACE, 24, -1, "整容券", "角色改变外形时需要消耗"},
    {&CItem::ITEM_PET_SKILL_FORGET, 30, -1, "宠物健忘药", "宠物吃了睡不着觉,技能也忘了"},
    {&CItem::ITEM_PET_FORGE_1, 34, -1, "橙色宠物傀儡", "吞噬橙色品质宠物时候需要它"},
    {&CItem::ITEM_PET_FORGE_2, 35, 5000000, "金色宠物傀儡", "吞噬金色品质宠物时候需要它\n出售可以获得500W石币"},
    {&CItem::ITEM_PET_LOYAL, 36, -1, "宠物忠诚丹", "宠物吃了么么哒,再也不想走了"},
    {&CItem::ITEM_GAMBLE, 38, -1, "来吉卡", "刮开看看, 或许会有好运气"},
    {&CItem::ITEM_GAMBLE2, 39, -1, "刮刮卡", "刮开涂层, 看看今天的手气"},
    {&CItem::ITEM_PET_TRAIN1, 41, -1, "新鲜的贝壳", "刚从海边捡来的贝壳, 或许有点用\n( 鉴定可能得到: 稀有的贝壳,贝1,贝2,贝3 )"},
    {&CItem::ITEM_PET_TRAIN2, 42, -1, "稀有的贝壳", "少见的贝壳, 纹路很特别"},
    {&CItem::ITEM_PET_TRAIN3, 43, -1, "奇异的贝壳", "形状古怪的贝壳, 没人说得清它的来历"},
    {&CItem::ITEM_EGG_UNPACK2, 44, -1, "图纸拆分符", "可以将幻化石中的幻化石图纸还原出来,但是宠物会消失"},
    {&CItem::ITEM_EGG_UNPACK3, 45, -1, "完美拆分符", "把幻化石拆分为幻化石图纸与宠物"},
    {&CItem::ITEM_STONE_IDENTY_1, 46, -1, "软木锤", "高级鉴定时需要消耗的材料, 可以显著提升灰色石头鉴定出高级石头的几率"},
    {&CItem::ITEM_EQP_FORGE1, 48, -1, "坚硬的壳", "强化8~12级装备失败时可以防止降级"},
    {&CItem::ITEM_EQP_FORGE2, 49, -1, "铁矿石", "强化13~16级装备失败时可以防止降级"},
    {&CItem::ITEM_EQP_FORGE3, 50, -1, "赤铁矿", "强化17~19级装备失败时可以防止降级"},
    {&CItem::ITEM_EGG_UNPACK1, 51, -1, "宠物拆分符", "可以将幻化石中的宠物拆分还原出来,但幻化石图纸会消失"},
    {&CItem::ITEM_SKILL_EQP_2, 62, -1, "2级精灵装备券", "每5转的封印任务中, 可以代替任意一件2级精灵装备 ( 优先使用背包中的装备 )"},
    {&CItem::ITEM_SKILL_EQP_3, 63, -1, "3级精灵装备券", "每5转的封印任务中, 可以代替任意一件3级精灵装备 ( 优先使用背包中的装备 )"},
    {&CItem::ITEM_SKILL_EQP_4, 64, -1, "4级精灵装备券", "每5转的封印任务中, 可以代替任意一件4级精灵装备 ( 优先使用背包中的装备 )"},
    {&CItem::ITEM_SKILL_EQP_5, 65, -1, "5级精灵装备券", "每5转的封印任务中, 可以代替任意一件5级精灵装备 ( 优先使用背包中的装备 )"},
    {&CItem::ITEM_SKILL_EQP_6, 66, -1, "6级精灵装备券", "每5转的封印任务中, 可以代替任意一件6级精灵装备 ( 优先使用背包中的装备 )"},
    {&CItem::ITEM_SKILL_EQP_7, 67, -1, "7级精灵装备券", "每5转的封印任务中, 可以代替任意一件7级精灵装备 ( 优先使用背包中的装备 )"},
    {&CItem::ITEM_SKILL_EQP_8, 68, -1, "8级精灵装备券", "每5转的封印任务中, 可以代替任意一件8级精灵装备 ( 优先使用背包中的装备 )"},
    {&CItem::ITEM_SKILL_EQP_9, 69, -1, "9级精灵装备券", "每5转的封印任务中, 可以代替任意一件9级精灵装备 ( 优先使用背包中的装备 )"},
    {&CItem::ITEM_SKILL_EQP_10, 70, -1, "10级精灵装备券", "每5转的封印任务中, 可以代替任意一件10级精灵装备 ( 优先使用背包中的装备 )"},
    {&CItem::ITEM_SKILL_EQP_11, 71, -1, "11级精灵装备券", "每5转的封印任务中, 可以代替任意一件11级精灵装备 ( 优先使用背包中的装备 )"},
    {&CItem::ITEM_SKILL_EQP_12, 72, -1, "12级精灵装备券", "每5转的封印任务中, 可以代替任意一件12级精灵装备 ( 优先使用背包中的装备 )"},
    {&CItem::ITEM_EXP_BEAN1A, 501, -1, "小经验豆子A", "使用后全体战斗经验 +40%,持续15分钟, 可与其他经验豆子状态叠加"},
    {&CItem::ITEM_EXP_BEAN1B, 511, -1, "小经验豆子B", "使用后全体战斗经验 +41%,持续15分钟, 可与其他经验豆子状态叠加"},
    {&CItem::ITEM_EXP_BEAN1C, 512, -1, "小经验豆子C", "使用后全体战斗经验 +42%,持续15分钟, 可与其他经验豆子状态叠加"},
    {&CItem::ITEM_EXP_BEAN1D, 513, -1, "小经验豆子D", "使用后全体战斗经验 +43%,持续15分钟, 可与其他经验豆子状态叠加"},
    {&CItem::ITEM_EXP_BEAN1E, 514, -1, "小经验豆子E", "使用后全体战斗经验 +10%,持续15分钟, 可与其他经验豆子状态叠加"},
    {&CItem::ITEM_PVP_ANNOY, 502, -1, "匿名卡", "使用后30分钟内匿名进出狩猎场"},
    {&CItem::ITEM_EXP_BEAN2, 503, -1, "大经验豆子", "使用后全体战斗经验 +100%,持续15分钟, 可与其他经验豆子状态叠加"},
    {&CItem::ITEM_PET_LVL_MAX, 505, -1, "超级罐头", "使用后宠物等级上限+1( 0转最高150, 1转155, 2转160, 3转165 )"},
    {&CItem::ITEM_WOODTOWN_EXP, 521, -1, "伐木声望券", "如果当前在伐木庄园, 使用可以获得1点伐木庄园声望"},
    {&CItem::ITEM_WASH_DEX_DEF, 526, -1, "敏防洗点水", "使用后, 可以降低1点玩家永久敏捷属性, 转为1点永久防御属性"},
    {&CItem::ITEM_WASH_DEF_DEX, 527, -1, "防敏洗点水", "使用后, 可以降低1点玩家永久防御属性, 转为1点永久敏捷属性"},
    {&CItem::TICKET_1, 611, -1, "伐木许可证", "派遣宠物前往【伐木场】探索时消耗一张伐木许可证"},
    {&CItem::TICKET_2, 612, -1, "海滩采集证", "派遣宠物前往【尼斯海滩】探索时消耗一张海滩采集证"},
    {&CItem::ITEM_PET_SKILL1, 1021, -1, "一击必杀书", kCItemSkillBook},
    {&CItem::ITEM_PET_SKILL2, 1022, -1, "背水一战书", kCItemSkillBook},
    {&CItem::ITEM_PET_SKILL3, 1023, -1, "攻击加强书", kCItemSkillBook},
    {&CItem::ITEM_PET_SKILL4, 1024, -1, "防御加强书", kCItemSkillBook},
    {&CItem::ITEM_PET_SKILL5, 1025, -1, "敏捷加强书", kCItemSkillBook},
    {&CItem::ITEM_PET_SKILL6, 1026, -1, "暴伤加强书", kCItemSkillBook},
    {&CItem::ITEM_PET_SKILL7, 1027, -1, "暴击加强书", kCItemSkillBook},
    {&CItem::ITEM_PET_SKILL8, 1034, -1, "防守反击书", kCItemSkillBook},
    {&CItem::ITEM_PET_SKILL9, 1041, -1, "防御削弱书", kCItemSkillBook},
    {&CItem::ITEM_PET_SKILL10, 1042, -1, "削弱暴抗书", kCItemSkillBook},
    {&CItem::ITEM_PET_SKILL11, 1061, -1, "3段攻击书", kCItemSkillBook},
    {&CItem::ITEM_JOB1, 2001, -1, "驯兽师介绍信", kCItemJob},
    {&CItem::ITEM_JOB2, 2002, -1, "战士介绍信", kCItemJob},
    {&CItem::ITEM_JOB3, 2003, -1, "魔法师介绍信", kCItemJob},
    {&CItem::ITEM_JOB4, 2004, -1, "猎人介绍信", kCItemJob},
    {&CItem::ITEM_JOB5, 2005, -1, "苦修者介绍信", kCItemJob},
    {&CItem::ITEM_JOB6, 2006, -1, "乌鲁多推荐信", " 背包里带着这个, 职业介绍所的工作人员就会推荐你就职乌鲁鲁战士( 还可以在乌鲁鲁地图找地精进一步强化职业技能 )"},
    {&CItem::ITEM_JOB_ADV1, 2011, 5000, "乌力养成指南(单页)", "职业进阶所需的材料"},
    {&CItem::ITEM_JOB_ADV1B, 2012, 3000, "猩猩驯服指南(单页)", "职业进阶所需的材料"},
    {&CItem::ITEM_JOB_ADV2, 2013, 3000, "石化的背甲", "职业进阶所需的材料"},
    {&CItem::ITEM_JOB_ADV2B, 2014, 3000, "黑角", "职业进阶所需的材料"},
    {&CItem::ITEM_JOB_ADV3, 2015, 3000, "魔兔面具", "职业进阶所需的材料"},
    {&CItem::ITEM_JOB_ADV3B, 2016, 3000, "动力之心", "职业进阶所需的材料"},
    {&CItem::ITEM_JOB_ADV4, 2017, 3000, "兽皮", "职业进阶所需的材料"},
    {&CItem::ITEM_JOB_ADV4B, 2018, 3000, "巨型鳞片", "职业进阶所需的材料"},
    {&CItem::ITEM_SOUL1, 3001, -1, "地灵珠", kCItemSoul},
    {&CItem::ITEM_SOUL2, 3002, -1, "水灵珠", kCItemSoul},
    {&CItem::ITEM_SOUL3, 3003, -1, "火灵珠", kCItemSoul},
    {&CItem::ITEM_SOUL4, 3004, -1, "风灵珠", kCItemSoul},
    {&CItem::ITEM_SOUL_DOWN, 3021, -1, "光精灵石", "使用后全场灵属性相克效果减半（15分钟）"},
    {&CItem::ITEM_SOUL_UP, 3022, -1, "黑精灵石", "使用后全场灵属性相克效果加倍（15分钟）"},
    {&CItem::ITEM_STONE, 4010, -1, "灰色石头", "材质一般,看不出有什么用处\n( 鉴定可能得到石1,石2...石9, 使用软木锤提高鉴定品质 )"},
    {&CItem::ITEM_STONE1, 4011, -1, "石1", CItem::_FORGE_MATERIAL_QUALITY[0]},
    {&CItem::ITEM_STONE2, 4012, -1, "石2", CItem::_FORGE_MATERIAL_QUALITY[1]},
    {&CItem::ITEM_STONE3, 4013, -1, "石3", CItem::_FORGE_MATERIAL_QUALITY[2]},
    {&CItem::ITEM_STONE4, 4014, -1, "石4", CItem::_FORGE_MATERIAL_QUALITY[3]},
    {&CItem::ITEM_STONE5, 4015, -1, "石5", CItem::_FORGE_MATERIAL_QUALITY[4]},
    {&CItem::ITEM_STONE6, 4016, -1, "石6", CItem::_FORGE_MATERIAL_QUALITY[5]},
    {&CItem::ITEM_STONE7, 4017, -1, "石7", CItem::_FORGE_MATERIAL_QUALITY[6]},
    {&CItem::ITEM_STONE8, 4018, -1, "石8", CItem::_FORGE_MATERIAL_QUALITY[7]},
    {&CItem::ITEM_STONE9, 4019, -1, "石9", CItem::_FORGE_MATERIAL_QUALITY[8]},
    {&CItem::ITEM_MAT_SOUL_GROUND1, 4021, -1, "琉璃石1", kCItemGround},
    {&CItem::ITEM_MAT_SOUL_GROUND2, 4022, -1, "琉璃石2", kCItemGround},
    {&CItem::ITEM_MAT_SOUL_GROUND3, 4023, -1, "琉璃石3", kCItemGround},
    {&CItem::ITEM_MAT_SOUL_WATER1, 4031, -1, "湛蓝石1", CItem::_FORGE_MATERIAL_QUALITY[0]},
    {&CItem::ITEM_MAT_SOUL_WATER2, 4032, -1, "湛蓝石2", CItem::_FORGE_MATERIAL_QUALITY[1]},
    {&CItem::ITEM_MAT_SOUL_WATER3, 4033, -1, "湛蓝石3", CItem::_FORGE_MATERIAL_QUALITY[2]},
    {&CItem::ITEM_MAT_SOUL_FIRE1, 4041, -1, "深红石1", kCItemFire},
    {&CItem::ITEM_MAT_SOUL_FIRE2, 4042, -1, "深红石2", kCItemFire},
    {&CItem::ITEM_MAT_SOUL_FIRE3, 4043, -1, "深红石3", kCItemFire},
    {&CItem::ITEM_MAT_SOUL_WIND1, 4051, -1, "玄黄石1", CItem::_FORGE_MATERIAL_QUALITY[0]},
    {&CItem::ITEM_MAT_SOUL_WIND2, 4052, -1, "玄黄石2", CItem::_FORGE_MATERIAL_QUALITY[1]},
    {&CItem::ITEM_MAT_SOUL_WIND3, 4053, -1, "玄黄石3", CItem::_FORGE_MATERIAL_QUALITY[2]},
    {&CItem::ITEM_TALENT1, 4061, -1, "天赋石1", kCItemTalent},
    {&CItem::ITEM_TALENT2, 4062, -1, "天赋石2", kCItemTalent},
    {&CItem::ITEM_TALENT3, 4063, -1, "天赋石3", kCItemTalent},
    {&CItem::ITEM_TALENT4, 4064, -1, "天赋石4", kCItemTalent},
    {&CItem::ITEM_TALENT5, 4065, -1, "天赋石5", kCItemTalent},
    {&CItem::ITEM_TALENT6, 4066, -1, "天赋石6", kCItemTalent},
    {&CItem::ITEM_TALENT7, 4067, -1, "天赋石7", kCItemTalent},
    {&CItem::ITEM_TALENT8, 4068, -1, "天赋石8", kCItemTalent},
    {&CItem::ITEM_TALENT9, 4069, -1, "天赋石9", kCItemTalent},
    {&CItem::ITEM_SHELL1, 4081, 10000, "贝1", "出售可以获得1w石币"},
    {&CItem::ITEM_SHELL2, 4082, 100000, "贝2", "出售可以获得10w石币"},
    {&CItem::ITEM_SHELL3, 4083, 1000000, "贝3", "出售可以获得100w石币"},
    {&CItem::ITEM_WOOD1, 4091, -1, "原木1", "散落在野外的材料, 用于制作新手套装"},
    {&CItem::ITEM_WOOD2, 4092, -1, "杉木2", "品质优良的材料, 用于制作进阶新手套装"},
    {&CItem::ITEM_WOOD3, 4093, -1, "黑木3", "极其稀有的木材, 拿来进阶新手套装3总觉得有点浪费"},
    {&CItem::ITEM_WOOD4, 4094, -1, "木4", "缺乏详细资料,很难鉴定该材料"},
    {&CItem::ITEM_WOOD5, 4095, -1, "木5", "?"},
    {&CItem::ITEM_WOOD6, 4096, -1, "木6", "神秘的材料"},
    {&CItem::ITEM_WOOD7, 4097, -1, "木7", "神秘的材料"},
    {&CItem::ITEM_FUR1, 5001, -1, "皮1", CItem::_FORGE_MATERIAL_QUALITY[0]},
    {&CItem::ITEM_FUR2, 5002, -1, "皮2", CItem::_FORGE_MATERIAL_QUALITY[1]},
    {&CItem::ITEM_FUR3, 5003, -1, "皮3", CItem::_FORGE_MATERIAL_QUALITY[2]},
    {&CItem::ITEM_FUR4, 5004, -1, "皮4", CItem::_FORGE_MATERIAL_QUALITY[3]},
    {&CItem::ITEM_FUR5, 5005, -1, "皮5", CItem::_FORGE_MATERIAL_QUALITY[4]},
    {&CItem::ITEM_WBALL1, 5011, -1, "木珠子1", "木质的珠子"},
    {&CItem::ITEM_WBALL2, 5012, -1, "木珠子2", "木质的珠子"},
    {&CItem::ITEM_WBALL3, 5013, -1, "木珠子3", "木质的珠子"},
    {&CItem::ITEM_WBALL4, 5014, -1, "木珠子4", "木质的珠子"},
    {&CItem::ITEM_WBALL5, 5015, -1, "木珠子5", "木质的珠子"},
    {&CItem::ITEM_PETTALENT_ATK1, 5021, -1, "强化的魔兔面具1", kCItemPetTalentPool},
    {&CItem::ITEM_PETTALENT_ATK2, 5022, -1, "强化的魔兔面具2", kCItemPetTalentPool},
    {&CItem::ITEM_PETTALENT_DEF1, 5031, -1, "强化的石化背甲1", kCItemPetTalentPool},
    {&CItem::ITEM_PETTALENT_DEF2, 5032, -1, "强化的石化背甲2", kCItemPetTalentPool},
    {&CItem::ITEM_PETTALENT_DEX1, 5041, -1, "强化的兽皮1", kCItemPetTalentPool},
    {&CItem::ITEM_PETTALENT_DEX2, 5042, -1, "强化的兽皮2", kCItemPetTalentPool},
    {&CItem::RTALENT_PPT, 6501, -1, "驯兽·卷轴", "用于升级驯兽师职业天赋. \n职业技能加满26点后由职业界面进入职业天赋进阶功能界面"},
    {&CItem::RTALENT_FIT, 6502, -1, "战士·卷轴", "用于升级战士职业天赋. \n职业技能加满26点后由职业界面进入职业天赋进阶功能界面"},
    {&CItem::RTALENT_MGC, 6503, -1, "法师·卷轴", "用于升级法师职业天赋. \n职业技能加满26点后由职业界面进入职业天赋进阶功能界面"},
    {&CItem::RTALENT_DEX, 6504, -1, "猎人·卷轴", "用于升级猎人职业天赋. \n职业技能加满26点后由职业界面进入职业天赋进阶功能界面"},
    {&CItem::RTALENT_SEAL, 6505, -1, "苦修·卷轴", "用于升级苦修职业天赋. \n职业技能加满26点后由职业界面进入职业天赋进阶功能界面"},
    {&CItem::PET_AGE4_1, 7011, -1, "生命精华", "用于解锁宠物4转的材料之一, 尼斯海域-尼斯浅滩"},
    {&CItem::PET_AGE4_2, 7012, -1, "攻击精华", "用于解锁宠物4转的材料之一, 尼斯海域-银水湾掉落"},
    {&CItem::PET_AGE4_3, 7013, -1, "防御精华", "用于解锁宠物4转的材料之一, 尼斯海域-水怪乱礁掉落"},
    {&CItem::PET_AGE4_4, 7014, -1, "敏捷精华", "用于解锁宠物4转的材料之一, 尼斯海域-海底通道掉落"},
    {&CItem::EGG_UP1, 7021, -1, "幻化进阶水晶", "用于幻化石图纸进阶的材料, 幻化石只有在图纸状态下才能进行进阶操作"},
    {&CItem::TOWN_C1, 7031, -1, "凯瑟琳信物", "持有信物可以加入凯瑟琳庄园"},
    {&CItem::TOWN_C2, 7032, -1, "尼斯信物", "持有信物可以加入尼斯庄园"},
    {&CItem::TOWN_C3, 7033, -1, "乌鲁鲁地图碎片", "持有信物可以加入乌鲁鲁庄园"},
    {&CItem::TOWN_PETTALENT0, 7041, -1, "宠物天赋回炉药水", "可以重置宠物天赋(等级,技能,天赋池), 仅保留各项天赋经验值\n(天赋等级低喂食天赋经验性价比较高,4转宠物回炉性价比最高),\n需要重置的宠物昵称要改为 BORN 以免误操作"},
    {&CItem::TOWN_GOLD1, 7101, -1, "凯瑟琳贝壳", "带着鲜明特色的彩色贝壳, 是凯瑟琳庄园内部流通的货币之一"},
    {&CItem::TOWN_GOLD2, 7102, -1, "尼斯彩贝", "带着鲜明特色的彩色贝壳, 是尼斯庄园内部流通的货币之一"},
    {&CItem::TOWN_GOLD3, 7103, -1, "伐木技能卷轴", "用于在伐木庄园学习宠物技能"},
    {&CItem::TOWN_GOLD4, 7104, -1, "乌鲁鲁贝壳", "龟裂的外壳, 乌鲁鲁庄园内可流通的货币"},
    {&CItem::L5_M1, 7201, -1, "鱼干", "晒干的小鱼, 尼斯海域的特产"},
    {&CItem::L5_M2, 7202, -1, "新鲜的鱼", "刚打捞上来的鱼"},
    {&CItem::L5_M3, 7203, -1, "深海鱼", "生活在深海里的鱼"},
    {&CItem::L5_M4, 7204, -1, "鱼骨碎片", "尼斯海域的鱼骨碎片"},
    {&CItem::L5_M5, 7205, -1, "巨型鱼骨", "完整的巨型鱼骨"},
    {&CItem::L5_STONE1, 7211, -1, "蓝珊瑚碎片", "蓝珊瑚的碎片"},
    {&CItem::L5_STONE2, 7212, -1, "粗制的蓝珊瑚", "粗加工过的蓝珊瑚"},
    {&CItem::L5_STONE3, 7213, -1, "蓝珊瑚饰品", "蓝珊瑚打磨成的饰品"},
    {&CItem::L5_STONE4, 7214, -1, "耀眼的蓝珊瑚饰品", "闪闪发光的蓝珊瑚饰品"},
    {&CItem::L5_STONE5, 7215, -1, "完美的蓝珊瑚饰品", "无可挑剔的蓝珊瑚饰品"},
    {&CItem::L5_STONE11, 7216, -1, "暗珊瑚碎片", "暗珊瑚的碎片"},
    {&CItem::L5_STONE12, 7217, -1, "完整的暗珊瑚块", "一整块暗珊瑚"},
    {&CItem::L5_STONE13, 7218, -1, "极品的暗珊瑚块", "成色极好的暗珊瑚"},
    {&CItem::L5_STONE21, 7221, -1, "粗加工的暗珊瑚", "粗加工过的暗珊瑚"},
    {&CItem::L5_STONE22, 7222, -1, "精致的暗珊瑚块", "精心打磨的暗珊瑚块"},
    {&CItem::L5_STONE31, 7223, -1, "绿珊瑚碎片", "绿珊瑚的碎片"},
    {&CItem::L5_STONE32, 7224, -1, "绿珊瑚块", "一块绿珊瑚"},
    {&CItem::L5_MS1, 7231, -1, "鱼骨串珠", "鱼骨串成的珠子"},
    {&CItem::L5_MS2, 7232, -1, "精制鱼骨串珠", "精心串制的鱼骨珠子"},
    {&CItem::L5_WSTONE_1, 7233, -1, "暗珊瑚串珠", "暗珊瑚串成的珠子"},
    {&CItem::L5_WSTONE_2, 7234, -1, "暗蓝珊瑚串珠", "暗珊瑚与蓝珊瑚串成的珠子"},
    {&CItem::Poi_Town_1, 7241, -1, "乌鲁鲁证书", "乌鲁鲁庄园颁发的证书"},
    {&CItem::ITEM_PoiSKILL_1, 7242, -1, "毒抗草1", "可以在乌鲁鲁庄园学习毒抗性Lv.6"},
    {&CItem::ITEM_PoiSKILL_2, 7243, -1, "毒抗草2", "可以在乌鲁鲁庄园学习毒抗性Lv.9"},
    {&CItem::ITEM_PoiSKILL_3, 7244, -1, "毒抗草3", "可以在乌鲁鲁庄园学习毒抗性Lv.12"},
    {&CItem::Poi_Npc_1, 7246, -1, "乌鲁石1", kCItemPoiNpc},
    {&CItem::Poi_Npc_2, 7247, -1, "乌鲁石2", kCItemPoiNpc},
    {&CItem::Poi_Npc_3, 7248, -1, "乌鲁石3", kCItemPoiNpc},
    {&CItem::Poi_Town_2, 7249, -1, "乌鲁鲁纪念章", "乌鲁鲁庄园的纪念章"},
    {&CItem::Poi_Age_p1, 7251, -1, "乌鲁石3", kCItemPoiNpc},
    {&CItem::Poi_fnpc0, 7261, -1, "融合用1", kCItemFnpc},
    {&CItem::Poi_fnpc1, 7262, -1, "融合用1", kCItemFnpc},
    {&CItem::Poi_fnpc2, 7263, -1, "融合用1", kCItemFnpc},
    {&CItem::Poi_fnpc3, 7264, -1, "融合用1", kCItemFnpc},
    {&CItem::Poi_fnpc4, 7265, -1, "融合用1", kCItemFnpc},
    {&CItem::Poi_fnpc5, 7266, -1, "融合用1", kCItemFnpc},
    {&CItem::Poi_fnpc6, 7267, -1, "融合用1", kCItemFnpc},
    {&CItem::Poi_fnpc7, 7268, -1, "融合用1", kCItemFnpc},
    {&CItem::Poi_fnpc8, 7269, -1, "融合用1", kCItemFnpc},
    {&CItem::TOWN_F3, 7314, -1, "臭鱼罐头", "凯瑟琳庄园特制罐头, 消耗3个可以给宠物激活一格技能背包"},
    {&CItem::TOWN_F1, 7311, -1, "咸鱼", "庄园特产的咸鱼"},
    {&CItem::TOWN_F2, 7312, -1, "烤鱼排", "庄园特制的烤鱼排"},
    {&CItem::TOWN_FPETLVMAX, 7313, -1, "爆炸烤鱼", "美味料理, 一点也不亚于超级罐头的神奇料理"},
    {&CItem::TOWN_PETTOTEM1_PIC1, 7411, -1, "闪闪发光的珠子", "用于在庄园商店兑换激活宠物图腾"},
    {&CItem::TOWN_PETTOTEM1_PIC2, 7412, -1, "威克尔珍藏的空瓶子", "威克尔珍藏多年的空瓶子"},
    {&CItem::TOWN_PETTOTEM1_PIC4, 7414, -1, "鱼尾", "一条鱼尾"},
    {&CItem::SRS_STONE0, 8001, -1, "精灵分解石", "可以分解带有1~10级精灵技能装备, 分解材料可用于提交卡转任务, (分解石消耗为 1/3*精灵技能等级^3+1, 10级毒雾精灵分解需要301分解石)"},
    {&CItem::SRS_STONE1, 8011, -1, "毒雾精灵石头", "卡转任务中,可以替代1~10级毒雾精灵装备, 提交与分解数量相同( 1/3*精灵技能等级^3+1, 10级毒雾精灵分解需要301分解石 )"},
    {&CItem::SRS_STONE2, 8012, -1, "混乱精灵石头", "卡转任务中,可以替代1~10级混乱精灵装备, 提交与分解数量相同( 1/3*精灵技能等级^3+1, 10级混乱精灵分解需要301分解石 )"},
    {&CItem::SRS_STONE3, 8013, -1, "昏睡精灵石头", "卡转任务中,可以替代1~10级昏睡精灵装备, 提交与分解数量相同( 1/3*精灵技能等级^3+1, 10级昏睡精灵分解需要301分解石 )"},
    {&CItem::SRS_STONE4, 8014, -1, "滋润精灵石头", "卡转任务中,可以替代1~10级滋润精灵装备, 提交与分解数量相同( 1/3*精灵技能等级^3+1, 10级滋润精灵分解需要301分解石 )"},
    {&CItem::LAND1_GOLD, 8111, CCV::INT_100000, "无聊礼券", "完成无聊任务获得的奖励, 在英雄岛-奇怪商人那里可以换好多材料 (木3,苍绿石2,深红石2,石头 等套装合成材料) "},
    {&CItem::LAND5_X1, 10131, -1, "怪异的贝壳", "形状怪异的贝壳"},
    {&CItem::LAND5_X2, 10132, -1, "圆滑的海贝", "被海水磨得圆滑的贝壳"},
    {&CItem::LAND5_X3, 10133, -1, "湛蓝色地砖", "湛蓝色的地砖碎块"},
    {&CItem::LAND5_X4, 10134, -1, "朴素的石杯", "朴素的石杯, 看起来有些年头了"},
};

// Built after the normal rows, in the order _SItems() reports. The ring texts list one luck
// requirement per ring level, following the range in the name: 1~3 lists 560, 1780 and 3160, and
// 3~5 starts with the same 3160 for level 3, then 4700 and 6400. The ranges overlap, so a changed
// requirement has to be edited in each row that covers the level.
constexpr CItemSpecialRow kCItemSpecialRows[] = {
    {&CItem::TOWN_PETTOTEM11, CItem::TYPE_TAG_TOTEM, "湿地威威图腾", kCItemTotem},
    {&CItem::TOWN_PETTOTEM12, CItem::TYPE_TAG_TOTEM, "威克尔图腾", kCItemTotem},
    {&CItem::TOWN_PETTOTEM14, CItem::TYPE_TAG_TOTEM, "傻鱼噗兹图腾", kCItemTotem},
    {&CItem::ITAG_EQUIP, CItem::TYPE_TAG_EQUIP, "装备", "装备"},
    {&CItem::ITAG_EQUIP_TOT_0, CItem::TYPE_TAG_EQUIP, "符文戒指1~2", "镶嵌在精灵图腾上,获得加成效果, 金色幸运要求560,1780"},
    {&CItem::ITAG_EQUIP_TOT_1, CItem::TYPE_TAG_EQUIP, "符文戒指1~3", "镶嵌在精灵图腾上,获得加成效果, 金色幸运要求560,1780,3160"},
    {&CItem::ITAG_EQUIP_TOT_2, CItem::TYPE_TAG_EQUIP, "符文戒指3~5", "镶嵌在精灵图腾上,获得加成效果, 金色幸运要求3160,4700,6400"},
    {&CItem::ITAG_EQUIP_TOT_3, CItem::TYPE_TAG_EQUIP, "符文戒指5~7", "镶嵌在精灵图腾上,获得加成效果, 金色幸运要求6400,8260,10280"},
    {&CItem::ITAG_EQUIP_TOT_4, CItem::TYPE_TAG_EQUIP, "符文戒指6~9", "镶嵌在精灵图腾上,获得加成效果, 金色幸运要求8260,10280,12460,14800"},
    {&CItem::ITAG_SHELL, CItem::TYPE_TAG_SHELL, "贝壳币", "可以在贝壳银行购买获得"},
    {&CItem::ITAG_AGE_PIECE, CItem::TYPE_TAG_AGE_PIECE, "精灵符文", "可以在乌鲁鲁地图找乌鲁鲁地精, 可以获得相应属性加成"},
};

// Owned copies of a row's two texts, held apart from the ItemObject and found by its address.
struct CItemText {
    std::string n;
    std::string r;
};

// Everything one build produces, gathered so that classInit can publish it and classReset can drop
// it in a single step. Only the objects vector owns items; the other containers hold plain
// pointers to them.
struct CItemData {
    // The vector may reallocate while it grows. That moves the unique_ptrs but not the items, so
    // addresses handed out earlier in the build stay valid.
    std::vector<std::unique_ptr<ItemObject>> objects;
    // Keyed by address: a copy of an item, even one with the same id, finds no text here.
    std::unordered_map<const ItemObject*, CItemText> items;   // ITEMS
    std::unordered_map<const ItemObject*, CItemText> sitems;  // _SItems
    // Keeps the table order of the normal items, which the unordered_map cannot give.
    std::vector<const ItemObject*> itemKeys;
    std::vector<const ItemObject*> sitemKeys;
    // Normal items only, since special ones have no id.
    std::unordered_map<int32_t, const ItemObject*> byId;
    // ITEM_STONE1 to ITEM_STONE9, with stone n at index n - 1. The unidentified ITEM_STONE, id
    // 4010, is not in it.
    std::vector<const ItemObject*> stones;
    // ITEM_FUR1 to ITEM_FUR5, fur n again at index n - 1.
    std::vector<const ItemObject*> furs;
};

ConfTableState g_citemState("CItem");
// Sole owner of the finished catalogue; null until classInit completes and again after classReset.
std::unique_ptr<CItemData> g_citemData;
// The data being built, so the builders can register items.
CItemData* g_citemBuilding = nullptr;

// Gate for the reading side: require() comes before the dereference because g_citemData is null
// while nothing is built. The builders cannot use it, as the state is marked built only after they
// have finished; they go through citemBuilding.
const CItemData& citemData() {
    g_citemState.require();
    return *g_citemData;
}

// Looks among the normal items first, then among the special ones. A null item, or one the
// catalogue did not make, is in neither map and gives null, which the callers turn into a
// placeholder text. The result points into the catalogue and is valid until classReset.
const CItemText* citemText(const ItemObject* item) {
    const CItemData& d = citemData();
    if (auto it = d.items.find(item); it != d.items.end()) return &it->second;
    if (auto it = d.sitems.find(item); it != d.sitems.end()) return &it->second;
    return nullptr;
}

// A reward without an argument is named after species 0; the test also keeps a null arg from being
// dereferenced.
std::string citemSpecies(const IValue* arg) { return arg ? CMst::getName2(*arg) : CMst::getName(0); }

}  // namespace

// The statics are set to null by constant initialization, before any dynamic initializer runs, so
// one read ahead of classInit is null and not garbage. Adding an item takes a declaration in the
// class, a definition here and a table row that fills it.
const ItemObject* CItem::ITEM_PROFESSION_UPGRADE = nullptr;
const ItemObject* CItem::ITEM_ADS_ENERGY = nullptr;
const ItemObject* CItem::ITEM_BAG_NUM = nullptr;
const ItemObject* CItem::ITEM_PLAYER_FACE = nullptr;
const ItemObject* CItem::ITEM_PET_SKILL_FORGET = nullptr;
const ItemObject* CItem::ITEM_PET_FORGE_1 = nullptr;
// Has a price of 5000000, which its text quotes as 500W; ITEM_PET_FORGE_1 has none.
const ItemObject* CItem::ITEM_PET_FORGE_2 = nullptr;
const ItemObject* CItem::ITEM_PET_LOYAL = nullptr;
const ItemObject* CItem::ITEM_GAMBLE = nullptr;
const ItemObject* CItem::ITEM_GAMBLE2 = nullptr;
const ItemObject* CItem::ITEM_PET_TRAIN1 = nullptr;
const ItemObject* CItem::ITEM_PET_TRAIN2 = nullptr;
const ItemObject* CItem::ITEM_PET_TRAIN3 = nullptr;
// The suffixes of the three unpack items do not follow their ids: 2 is id 44, 3 is 45 and 1 is 51.
// By their texts, 1 gives back the pet and loses the drawing, 2 gives back the drawing and loses
// the pet, and 3 returns both.
const ItemObject* CItem::ITEM_EGG_UNPACK2 = nullptr;
const ItemObject* CItem::ITEM_EGG_UNPACK3 = nullptr;
const ItemObject* CItem::ITEM_STONE_IDENTY_1 = nullptr;
// The texts of the three forge materials divide the enhancement levels without gap or overlap: 8
// to 12, 13 to 16 and 17 to 19.
const ItemObject* CItem::ITEM_EQP_FORGE1 = nullptr;
const ItemObject* CItem::ITEM_EQP_FORGE2 = nullptr;
const ItemObject* CItem::ITEM_EQP_FORGE3 = nullptr;
const ItemObject* CItem::ITEM_EGG_UNPACK1 = nullptr;
// In this run the id is 60 plus the level: level 2 is 62, level 7 is 67 and level 12 is 72. There
// is no ticket for level 1.
const ItemObject* CItem::ITEM_SKILL_EQP_2 = nullptr;
const ItemObject* CItem::ITEM_SKILL_EQP_3 = nullptr;
const ItemObject* CItem::ITEM_SKILL_EQP_4 = nullptr;
const ItemObject* CItem::ITEM_SKILL_EQP_5 = nullptr;
const ItemObject* CItem::ITEM_SKILL_EQP_6 = nullptr;
const ItemObject* CItem::ITEM_SKILL_EQP_7 = nullptr;
const ItemObject* CItem::ITEM_SKILL_EQP_8 = nullptr;
const ItemObject* CItem::ITEM_SKILL_EQP_9 = nullptr;
const ItemObject* CItem::ITEM_SKILL_EQP_10 = nullptr;
const ItemObject* CItem::ITEM_SKILL_EQP_11 = nullptr;
const ItemObject* CItem::ITEM_SKILL_EQP_12 = nullptr;
// Bean A has id 501, but B to E have 511 to 514, and 502 and 503 belong to ITEM_PVP_ANNOY and
// ITEM_EXP_BEAN2. An offset from bean A therefore does not lead to the others.
const ItemObject* CItem::ITEM_EXP_BEAN1A = nullptr;
const ItemObject* CItem::ITEM_EXP_BEAN1B = nullptr;
const ItemObject* CItem::ITEM_EXP_BEAN1C = nullptr;
const ItemObject* CItem::ITEM_EXP_BEAN1D = nullptr;
const ItemObject* CItem::ITEM_EXP_BEAN1E = nullptr;
const ItemObject* CItem::ITEM_PVP_ANNOY = nullptr;
const ItemObject* CItem::ITEM_EXP_BEAN2 = nullptr;
const ItemObject* CItem::ITEM_PET_LVL_MAX = nullptr;
const ItemObject* CItem::ITEM_WOODTOWN_EXP = nullptr;
// One of a mirrored pair: by the texts this one turns a point of permanent agility into defence,
// and ITEM_WASH_DEF_DEX does the reverse.
const ItemObject* CItem::ITEM_WASH_DEX_DEF = nullptr;
const ItemObject* CItem::ITEM_WASH_DEF_DEX = nullptr;
const ItemObject* CItem::TICKET_1 = nullptr;
const ItemObject* CItem::TICKET_2 = nullptr;
// The eleven skill books share one description, so only the name tells the player which skill a
// book is for. Their ids jump: 1021 to 1027, then 1034, 1041, 1042 and 1061.
const ItemObject* CItem::ITEM_PET_SKILL1 = nullptr;
const ItemObject* CItem::ITEM_PET_SKILL2 = nullptr;
const ItemObject* CItem::ITEM_PET_SKILL3 = nullptr;
const ItemObject* CItem::ITEM_PET_SKILL4 = nullptr;
const ItemObject* CItem::ITEM_PET_SKILL5 = nullptr;
const ItemObject* CItem::ITEM_PET_SKILL6 = nullptr;
const ItemObject* CItem::ITEM_PET_SKILL7 = nullptr;
const ItemObject* CItem::ITEM_PET_SKILL8 = nullptr;
const ItemObject* CItem::ITEM_PET_SKILL9 = nullptr;
const ItemObject* CItem::ITEM_PET_SKILL10 = nullptr;
const ItemObject* CItem::ITEM_PET_SKILL11 = nullptr;
const ItemObject* CItem::ITEM_JOB1 = nullptr;
const ItemObject* CItem::ITEM_JOB2 = nullptr;
const ItemObject* CItem::ITEM_JOB3 = nullptr;
const ItemObject* CItem::ITEM_JOB4 = nullptr;
const ItemObject* CItem::ITEM_JOB5 = nullptr;
const ItemObject* CItem::ITEM_JOB6 = nullptr;
// Priced at 5000, while the other seven job materials are 3000 each.
const ItemObject* CItem::ITEM_JOB_ADV1 = nullptr;
const ItemObject* CItem::ITEM_JOB_ADV1B = nullptr;
const ItemObject* CItem::ITEM_JOB_ADV2 = nullptr;
const ItemObject* CItem::ITEM_JOB_ADV2B = nullptr;
const ItemObject* CItem::ITEM_JOB_ADV3 = nullptr;
const ItemObject* CItem::ITEM_JOB_ADV3B = nullptr;
const ItemObject* CItem::ITEM_JOB_ADV4 = nullptr;
const ItemObject* CItem::ITEM_JOB_ADV4B = nullptr;
// The four pearls have ids 3001 to 3004. ITEM_SOUL_DOWN and ITEM_SOUL_UP, 3021 and 3022, are
// described as 15-minute effects that halve or double the elemental advantage.
const ItemObject* CItem::ITEM_SOUL1 = nullptr;
const ItemObject* CItem::ITEM_SOUL2 = nullptr;
const ItemObject* CItem::ITEM_SOUL3 = nullptr;
const ItemObject* CItem::ITEM_SOUL4 = nullptr;
const ItemObject* CItem::ITEM_SOUL_DOWN = nullptr;
const ItemObject* CItem::ITEM_SOUL_UP = nullptr;
const ItemObject* CItem::ITEM_STONE = nullptr;
// Stone n takes its text from _FORGE_MATERIAL_QUALITY at index n - 1, so ITEM_STONE9 needs an
// entry at index 8. The furs use the first five entries in the same way.
const ItemObject* CItem::ITEM_STONE1 = nullptr;
const ItemObject* CItem::ITEM_STONE2 = nullptr;
const ItemObject* CItem::ITEM_STONE3 = nullptr;
const ItemObject* CItem::ITEM_STONE4 = nullptr;
const ItemObject* CItem::ITEM_STONE5 = nullptr;
const ItemObject* CItem::ITEM_STONE6 = nullptr;
const ItemObject* CItem::ITEM_STONE7 = nullptr;
const ItemObject* CItem::ITEM_STONE8 = nullptr;
const ItemObject* CItem::ITEM_STONE9 = nullptr;
// Ids rise by ten from one kind to the next and by one within it: ground starts at 4021, water at
// 4031, fire at 4041 and wind at 4051.
const ItemObject* CItem::ITEM_MAT_SOUL_GROUND1 = nullptr;
const ItemObject* CItem::ITEM_MAT_SOUL_GROUND2 = nullptr;
const ItemObject* CItem::ITEM_MAT_SOUL_GROUND3 = nullptr;
const ItemObject* CItem::ITEM_MAT_SOUL_WATER1 = nullptr;
const ItemObject* CItem::ITEM_MAT_SOUL_WATER2 = nullptr;
const ItemObject* CItem::ITEM_MAT_SOUL_WATER3 = nullptr;
const ItemObject* CItem::ITEM_MAT_SOUL_FIRE1 = nullptr;
const ItemObject* CItem::ITEM_MAT_SOUL_FIRE2 = nullptr;
const ItemObject* CItem::ITEM_MAT_SOUL_FIRE3 = nullptr;
const ItemObject* CItem::ITEM_MAT_SOUL_WIND1 = nullptr;
const ItemObject* CItem::ITEM_MAT_SOUL_WIND2 = nullptr;
const ItemObject* CItem::ITEM_MAT_SOUL_WIND3 = nullptr;
const ItemObject* CItem::ITEM_TALENT1 = nullptr;
const ItemObject* CItem::ITEM_TALENT2 = nullptr;
const ItemObject* CItem::ITEM_TALENT3 = nullptr;
const ItemObject* CItem::ITEM_TALENT4 = nullptr;
const ItemObject* CItem::ITEM_TALENT5 = nullptr;
const ItemObject* CItem::ITEM_TALENT6 = nullptr;
const ItemObject* CItem::ITEM_TALENT7 = nullptr;
const ItemObject* CItem::ITEM_TALENT8 = nullptr;
const ItemObject* CItem::ITEM_TALENT9 = nullptr;
// Each shell is worth ten times the one before, 10000, 100000 and 1000000, and the texts repeat
// these sums as 1w, 10w and 100w.
const ItemObject* CItem::ITEM_SHELL1 = nullptr;
const ItemObject* CItem::ITEM_SHELL2 = nullptr;
const ItemObject* CItem::ITEM_SHELL3 = nullptr;
const ItemObject* CItem::ITEM_WOOD1 = nullptr;
const ItemObject* CItem::ITEM_WOOD2 = nullptr;
const ItemObject* CItem::ITEM_WOOD3 = nullptr;
const ItemObject* CItem::ITEM_WOOD4 = nullptr;
const ItemObject* CItem::ITEM_WOOD5 = nullptr;
const ItemObject* CItem::ITEM_WOOD6 = nullptr;
const ItemObject* CItem::ITEM_WOOD7 = nullptr;
const ItemObject* CItem::ITEM_FUR1 = nullptr;
const ItemObject* CItem::ITEM_FUR2 = nullptr;
const ItemObject* CItem::ITEM_FUR3 = nullptr;
const ItemObject* CItem::ITEM_FUR4 = nullptr;
const ItemObject* CItem::ITEM_FUR5 = nullptr;
const ItemObject* CItem::ITEM_WBALL1 = nullptr;
const ItemObject* CItem::ITEM_WBALL2 = nullptr;
const ItemObject* CItem::ITEM_WBALL3 = nullptr;
const ItemObject* CItem::ITEM_WBALL4 = nullptr;
const ItemObject* CItem::ITEM_WBALL5 = nullptr;
const ItemObject* CItem::ITEM_PETTALENT_ATK1 = nullptr;
const ItemObject* CItem::ITEM_PETTALENT_ATK2 = nullptr;
const ItemObject* CItem::ITEM_PETTALENT_DEF1 = nullptr;
const ItemObject* CItem::ITEM_PETTALENT_DEF2 = nullptr;
const ItemObject* CItem::ITEM_PETTALENT_DEX1 = nullptr;
const ItemObject* CItem::ITEM_PETTALENT_DEX2 = nullptr;
const ItemObject* CItem::RTALENT_PPT = nullptr;
const ItemObject* CItem::RTALENT_FIT = nullptr;
const ItemObject* CItem::RTALENT_MGC = nullptr;
const ItemObject* CItem::RTALENT_DEX = nullptr;
const ItemObject* CItem::RTALENT_SEAL = nullptr;
// By their texts, the four materials for unlocking a pet's fourth rebirth, each tied to a
// different area of the same sea.
const ItemObject* CItem::PET_AGE4_1 = nullptr;
const ItemObject* CItem::PET_AGE4_2 = nullptr;
const ItemObject* CItem::PET_AGE4_3 = nullptr;
const ItemObject* CItem::PET_AGE4_4 = nullptr;
const ItemObject* CItem::EGG_UP1 = nullptr;
const ItemObject* CItem::TOWN_C1 = nullptr;
const ItemObject* CItem::TOWN_C2 = nullptr;
const ItemObject* CItem::TOWN_C3 = nullptr;
// The description tells the player to nickname the pet BORN before the reset, so that no pet is
// reset by mistake.
const ItemObject* CItem::TOWN_PETTALENT0 = nullptr;
const ItemObject* CItem::TOWN_GOLD1 = nullptr;
const ItemObject* CItem::TOWN_GOLD2 = nullptr;
// Described as a scroll for learning pet skills, whereas the other three TOWN_GOLD items are
// described as currency.
const ItemObject* CItem::TOWN_GOLD3 = nullptr;
const ItemObject* CItem::TOWN_GOLD4 = nullptr;
const ItemObject* CItem::L5_M1 = nullptr;
const ItemObject* CItem::L5_M2 = nullptr;
const ItemObject* CItem::L5_M3 = nullptr;
const ItemObject* CItem::L5_M4 = nullptr;
const ItemObject* CItem::L5_M5 = nullptr;
const ItemObject* CItem::L5_STONE1 = nullptr;
const ItemObject* CItem::L5_STONE2 = nullptr;
const ItemObject* CItem::L5_STONE3 = nullptr;
const ItemObject* CItem::L5_STONE4 = nullptr;
const ItemObject* CItem::L5_STONE5 = nullptr;
// The suffix is no offset into the ids: L5_STONE5 is 7215 and L5_STONE11 follows at 7216, while
// L5_STONE21 is 7221 and L5_STONE31 is 7223.
const ItemObject* CItem::L5_STONE11 = nullptr;
const ItemObject* CItem::L5_STONE12 = nullptr;
const ItemObject* CItem::L5_STONE13 = nullptr;
const ItemObject* CItem::L5_STONE21 = nullptr;
const ItemObject* CItem::L5_STONE22 = nullptr;
const ItemObject* CItem::L5_STONE31 = nullptr;
const ItemObject* CItem::L5_STONE32 = nullptr;
const ItemObject* CItem::L5_MS1 = nullptr;
const ItemObject* CItem::L5_MS2 = nullptr;
const ItemObject* CItem::L5_WSTONE_1 = nullptr;
const ItemObject* CItem::L5_WSTONE_2 = nullptr;
const ItemObject* CItem::Poi_Town_1 = nullptr;
const ItemObject* CItem::ITEM_PoiSKILL_1 = nullptr;
const ItemObject* CItem::ITEM_PoiSKILL_2 = nullptr;
const ItemObject* CItem::ITEM_PoiSKILL_3 = nullptr;
const ItemObject* CItem::Poi_Npc_1 = nullptr;
const ItemObject* CItem::Poi_Npc_2 = nullptr;
const ItemObject* CItem::Poi_Npc_3 = nullptr;
const ItemObject* CItem::Poi_Town_2 = nullptr;
const ItemObject* CItem::Poi_Age_p1 = nullptr;
// As the nine items look alike to the player, code has to tell them apart by pointer or by id,
// 7261 to 7269.
const ItemObject* CItem::Poi_fnpc0 = nullptr;
const ItemObject* CItem::Poi_fnpc1 = nullptr;
const ItemObject* CItem::Poi_fnpc2 = nullptr;
const ItemObject* CItem::Poi_fnpc3 = nullptr;
const ItemObject* CItem::Poi_fnpc4 = nullptr;
const ItemObject* CItem::Poi_fnpc5 = nullptr;
const ItemObject* CItem::Poi_fnpc6 = nullptr;
const ItemObject* CItem::Poi_fnpc7 = nullptr;
const ItemObject* CItem::Poi_fnpc8 = nullptr;
const ItemObject* CItem::TOWN_F3 = nullptr;
const ItemObject* CItem::TOWN_F1 = nullptr;
const ItemObject* CItem::TOWN_F2 = nullptr;
const ItemObject* CItem::TOWN_FPETLVMAX = nullptr;
// The numbering skips 3, in the ids as well: 7411, 7412 and 7414.
const ItemObject* CItem::TOWN_PETTOTEM1_PIC1 = nullptr;
const ItemObject* CItem::TOWN_PETTOTEM1_PIC2 = nullptr;
const ItemObject* CItem::TOWN_PETTOTEM1_PIC4 = nullptr;
// By its text, breaks down gear with a spirit skill of level 1 to 10. The four stones after it,
// 8011 to 8014, can replace such gear in a quest, one stone per spirit.
const ItemObject* CItem::SRS_STONE0 = nullptr;
const ItemObject* CItem::SRS_STONE1 = nullptr;
const ItemObject* CItem::SRS_STONE2 = nullptr;
const ItemObject* CItem::SRS_STONE3 = nullptr;
const ItemObject* CItem::SRS_STONE4 = nullptr;
// Its row takes the price from CCV::INT_100000 and not from a literal.
const ItemObject* CItem::LAND1_GOLD = nullptr;
const ItemObject* CItem::LAND5_X1 = nullptr;
const ItemObject* CItem::LAND5_X2 = nullptr;
const ItemObject* CItem::LAND5_X3 = nullptr;
const ItemObject* CItem::LAND5_X4 = nullptr;
// From here on the statics belong to the special rows, so they are absent from ITEMS().
const ItemObject* CItem::TOWN_PETTOTEM11 = nullptr;
const ItemObject* CItem::TOWN_PETTOTEM12 = nullptr;
const ItemObject* CItem::TOWN_PETTOTEM14 = nullptr;
const ItemObject* CItem::ITAG_EQUIP = nullptr;
const ItemObject* CItem::ITAG_EQUIP_TOT_0 = nullptr;
const ItemObject* CItem::ITAG_EQUIP_TOT_1 = nullptr;
const ItemObject* CItem::ITAG_EQUIP_TOT_2 = nullptr;
const ItemObject* CItem::ITAG_EQUIP_TOT_3 = nullptr;
const ItemObject* CItem::ITAG_EQUIP_TOT_4 = nullptr;
const ItemObject* CItem::ITAG_SHELL = nullptr;
const ItemObject* CItem::ITAG_AGE_PIECE = nullptr;

// Builds the catalogue in a local CItemData and publishes it at the end. A second call returns at
// once, which keeps the pointers already handed out valid; for a fresh build classReset has to
// come first.
void CItem::classInit() {
    if (g_citemState.built()) return;
    auto d = std::make_unique<CItemData>();
    // Opens the window in which _initItem and _initSpecialItem may run. They take no catalogue
    // argument and reach the data through this pointer.
    g_citemBuilding = d.get();
    // The row holds the price before the texts, but _initItem takes it last. The ITEM_SHELL1 row,
    // for example, makes an object with cid 4081 and price 10000 and stores its address in
    // CItem::ITEM_SHELL1.
    for (const CItemRow& row : kCItemRows) *row.target = _initItem(row.id, row.n, row.r, row.price);
    // Must follow the loop above: the list copies the current pointer values, which are null until
    // the rows have been built.
    d->stones = {ITEM_STONE1, ITEM_STONE2, ITEM_STONE3, ITEM_STONE4, ITEM_STONE5,
                 ITEM_STONE6, ITEM_STONE7, ITEM_STONE8, ITEM_STONE9};
    d->furs = {ITEM_FUR1, ITEM_FUR2, ITEM_FUR3, ITEM_FUR4, ITEM_FUR5};
    // Has to run while g_citemBuilding is still set.
    for (const CItemSpecialRow& row : kCItemSpecialRows) *row.target = _initSpecialItem(row.tag, row.n, row.r);
    // Closes the window, so that a later _initItem call throws and cannot alter a catalogue in
    // use.
    g_citemBuilding = nullptr;
    // Only ownership moves. The CItemData and its items stay at their addresses, so the statics
    // filled above remain good.
    g_citemData = std::move(d);
    // Comes last, so the state is not marked built before there is data behind it.
    g_citemState.markBuilt();
}

namespace {
// Counterpart of citemData for the build phase. Outside classInit the pointer is null, and the
// exception reports that misuse where a plain dereference would be undefined behaviour.
CItemData& citemBuilding() {
    if (!g_citemBuilding) throw rt::IllegalOperationError("CItem: items are made only while the catalogue is built");
    return *g_citemBuilding;
}
}  // namespace

// Makes one normal item, registers it by address and by id, and returns the address for the
// static. The catalogue keeps ownership, so the caller must not delete the result. Name and
// description must not be null, since both are turned into std::string.
const ItemObject* CItem::_initItem(int32_t id, const char* name, const char* description, int32_t price) {
    CItemData& d = citemBuilding();
    auto obj = std::make_unique<ItemObject>();
    obj->setCid(id);
    // The raw address can serve as a key before obj is moved, because a move changes the owner and
    // not the object.
    d.items[obj.get()] = CItemText{name, description};
    // For -1, and likewise for 0, setPs is not called and the object keeps the state its
    // constructor gave it.
    if (price >= 1) obj->setPs(price);
    d.itemKeys.push_back(obj.get());
    // An assignment, so a repeated id would replace the earlier item here while both stayed in
    // itemKeys.
    d.byId[id] = obj.get();
    d.objects.push_back(std::move(obj));
    // Read back from the vector because obj is empty after the move.
    return d.objects.back().get();
}

// Follows the steps of _initItem for an item known by its tag: the texts go to sitems and the
// order to sitemKeys, and neither cid nor price is set. The same rules on ownership and null texts
// hold.
const ItemObject* CItem::_initSpecialItem(int32_t tag, const char* name, const char* description) {
    CItemData& d = citemBuilding();
    auto obj = std::make_unique<ItemObject>();
    d.sitems[obj.get()] = CItemText{name, description};
    obj->type_tag = tag;
    d.sitemKeys.push_back(obj.get());
    d.objects.push_back(std::move(obj));
    return d.objects.back().get();
}

// Undoes classInit so that the catalogue can be built afresh. Item addresses saved elsewhere, and
// references obtained from the list getters, must not be used after this call.
void CItem::classReset() {
    // Walks the same tables that filled the statics and nulls them before the objects are freed,
    // so none is left pointing at released memory.
    for (const CItemRow& row : kCItemRows) *row.target = nullptr;
    for (const CItemSpecialRow& row : kCItemSpecialRows) *row.target = nullptr;
    g_citemData.reset();
    // Needed for a rebuild: if the state still counted as built, classInit would return early and
    // leave the catalogue empty.
    g_citemState.reset();
}

// Lets a caller ask for the state without going through require().
bool CItem::built() { return g_citemState.built(); }

// The four list getters return references into the catalogue without copying. They need a finished
// build.
const std::vector<const ItemObject*>& CItem::STONES_LIST() { return citemData().stones; }
const std::vector<const ItemObject*>& CItem::FURS_LIST() { return citemData().furs; }
// The items alone, in table order; their texts come from getName and getDesByType.
const std::vector<const ItemObject*>& CItem::ITEMS() { return citemData().itemKeys; }
const std::vector<const ItemObject*>& CItem::_SItems() { return citemData().sitemKeys; }

// Gives five question marks for a null item and for an object that is not the catalogue's own, so
// the result can be shown as it is. The build must be finished even for a null item, as citemText
// asks for the data first.
std::string CItem::getName(const ItemObject* item) {
    const CItemText* t = citemText(item);
    return t ? t->n : "?????";
}

// Gives null for an unknown id, and find leaves the map unchanged on a miss. For example, 4011
// leads to ITEM_STONE1, while 4020 is not in the table and gives null.
const ItemObject* CItem::getItemById(int32_t id) {
    const CItemData& d = citemData();
    auto it = d.byId.find(id);
    return it == d.byId.end() ? nullptr : it->second;
}

// Names a reward for display. The meaning of arg depends on kind: an item, a species, an equipment
// number or an amount of coins, and the two experience kinds ignore it. A null arg is accepted by
// each branch.
std::string CItem::getNameByType(RewardKind kind, const IValue* arg) {
    // The cast yields null when arg is null or is not an ItemObject, and getName then answers with
    // its placeholder.
    if (kind == TYPE_ITEM_NORMAL) return getName(dynamic_cast<const ItemObject*>(arg));
    // The two random kinds append the quality in brackets, random or higher; the plain pet kinds
    // below show the bare species name.
    if (kind == TYPE_PET_RAND) return citemSpecies(arg) + "(随机品质)";
    if (kind == TYPE_PET_RAND_HIGH) return citemSpecies(arg) + "(较高品质)";
    if (kind == TYPE_PET || kind == TYPE_SUPER_PET) return citemSpecies(arg);
    if (kind == TYPE_EQUIP) {
        // A null arg is looked up as equipment 0.
        auto name = CEquip::getName(arg ? arg->v() : 0, 0);
        // The word null is ordinary text here, returned when CEquip has no name to give.
        return name ? *name : "null";
    }
    if (kind == TYPE_GOLD) {
        int32_t amount = arg ? arg->v() : 0;
        // Amount 0, which is also the value used for a null arg, gives the bare coin name, so the
        // player does not see a count of zero.
        if (amount == 0) return "石币";
        // {0} is the slot for the amount.
        std::string tpl = "石币 x{0}";
        return langFormat(tpl, amount);
    }
    if (kind == TYPE_EXP) return "经验";
    if (kind == TYPE_PETEXP) return "宠物经验";
    // Reached by kinds not handled above; the caller gets a text and no error.
    return "no name";
}

// Describes a reward, covering fewer kinds than getNameByType: the plain pet kinds, equipment and
// both experience kinds fall through to the unknown text at the end. Coins give the same word
// whatever the amount, as arg is not read for them.
std::string CItem::getDesByType(RewardKind kind, const IValue* arg) {
    if (kind == TYPE_GOLD) return "石币";
    if (kind == TYPE_ITEM_NORMAL) {
        const CItemText* t = citemText(dynamic_cast<const ItemObject*>(arg));
        // An item outside the catalogue gets the same unknown text as an unhandled kind.
        return t ? t->r : "未知";
    }
    // Same wording as getNameByType returns for the two random kinds, so a changed suffix has to
    // be edited in both methods.
    if (kind == TYPE_PET_RAND_HIGH) return citemSpecies(arg) + "(较高品质)";
    if (kind == TYPE_PET_RAND) return citemSpecies(arg) + "(随机品质)";
    return "未知";
}

}  // namespace tw
