// STAND-IN catalogue: see CItem.h.
#include "mod/conf/CItem.h"

#include <memory>
#include <unordered_map>
#include <vector>

#include "mod/base/ItemObject.h"
#include "mod/conf/CCVC.h"

namespace tw {

namespace {

struct ItemRow {
    const ItemObject** target;
    int32_t id;  // 0 for special items
    int32_t tag;
    int32_t price;
    const char* n;
    const char* r;
};

constexpr const char* kSkillBook = "用于宠物学习技能";
constexpr const char* kJob = "在职业中介选择职业时的消耗品 ( 也可以在角色转生的时候免费选择职业 )";
constexpr const char* kSoul = "用来转换角色灵属性,克制敌人";
constexpr const char* kTalent = "用于提升宠物天赋等级";
constexpr const char* kPool = "选择宠物天赋池消耗用";

const ItemRow kRows[] = {
    {&CItem::ITEM_PET_LOYAL, 36, 0, -1, "宠物忠诚丹", "宠物吃了么么哒,再也不想走了"},
    {&CItem::ITEM_PET_SKILL1, 1021, 0, -1, "一击必杀书", kSkillBook},
    {&CItem::ITEM_PET_SKILL2, 1022, 0, -1, "背水一战书", kSkillBook},
    {&CItem::ITEM_PET_SKILL3, 1023, 0, -1, "攻击加强书", kSkillBook},
    {&CItem::ITEM_PET_SKILL4, 1024, 0, -1, "防御加强书", kSkillBook},
    {&CItem::ITEM_PET_SKILL5, 1025, 0, -1, "敏捷加强书", kSkillBook},
    {&CItem::ITEM_PET_SKILL6, 1026, 0, -1, "暴伤加强书", kSkillBook},
    {&CItem::ITEM_PET_SKILL7, 1027, 0, -1, "暴击加强书", kSkillBook},
    {&CItem::ITEM_PET_SKILL8, 1034, 0, -1, "防守反击书", kSkillBook},
    {&CItem::ITEM_PET_SKILL9, 1041, 0, -1, "防御削弱书", kSkillBook},
    {&CItem::ITEM_PET_SKILL10, 1042, 0, -1, "削弱暴抗书", kSkillBook},
    {&CItem::ITEM_PET_SKILL11, 1061, 0, -1, "3段攻击书", kSkillBook},
    {&CItem::ITEM_JOB1, 2001, 0, -1, "驯兽师介绍信", kJob},
    {&CItem::ITEM_JOB2, 2002, 0, -1, "战士介绍信", kJob},
    {&CItem::ITEM_JOB3, 2003, 0, -1, "魔法师介绍信", kJob},
    {&CItem::ITEM_JOB4, 2004, 0, -1, "猎人介绍信", kJob},
    {&CItem::ITEM_JOB5, 2005, 0, -1, "苦修者介绍信", kJob},
    {&CItem::ITEM_JOB6, 2006, 0, -1, "乌鲁多推荐信",
     " 背包里带着这个, 职业介绍所的工作人员就会推荐你就职乌鲁鲁战士( 还可以在乌鲁鲁地图找地精进一步强化职业技能 )"},
    {&CItem::ITEM_JOB_ADV1, 2011, 0, 5000, "乌力养成指南(单页)", "职业进阶所需的材料"},
    {&CItem::ITEM_JOB_ADV1B, 2012, 0, 3000, "猩猩驯服指南(单页)", "职业进阶所需的材料"},
    {&CItem::ITEM_JOB_ADV2, 2013, 0, 3000, "石化的背甲", "职业进阶所需的材料"},
    {&CItem::ITEM_JOB_ADV2B, 2014, 0, 3000, "黑角", "职业进阶所需的材料"},
    {&CItem::ITEM_JOB_ADV3, 2015, 0, 3000, "魔兔面具", "职业进阶所需的材料"},
    {&CItem::ITEM_JOB_ADV3B, 2016, 0, 3000, "动力之心", "职业进阶所需的材料"},
    {&CItem::ITEM_JOB_ADV4, 2017, 0, 3000, "兽皮", "职业进阶所需的材料"},
    {&CItem::ITEM_JOB_ADV4B, 2018, 0, 3000, "巨型鳞片", "职业进阶所需的材料"},
    {&CItem::ITEM_SOUL1, 3001, 0, -1, "地灵珠", kSoul},
    {&CItem::ITEM_SOUL2, 3002, 0, -1, "水灵珠", kSoul},
    {&CItem::ITEM_SOUL3, 3003, 0, -1, "火灵珠", kSoul},
    {&CItem::ITEM_SOUL4, 3004, 0, -1, "风灵珠", kSoul},
    {&CItem::ITEM_SOUL_DOWN, 3021, 0, -1, "光精灵石", "使用后全场灵属性相克效果减半（15分钟）"},
    {&CItem::ITEM_STONE3, 4013, 0, -1, "石3", "材质优良,可以用来做点什么"},
    {&CItem::ITEM_TALENT1, 4061, 0, -1, "天赋石1", kTalent},
    {&CItem::ITEM_TALENT2, 4062, 0, -1, "天赋石2", kTalent},
    {&CItem::ITEM_TALENT3, 4063, 0, -1, "天赋石3", kTalent},
    {&CItem::ITEM_TALENT4, 4064, 0, -1, "天赋石4", kTalent},
    {&CItem::ITEM_TALENT5, 4065, 0, -1, "天赋石5", kTalent},
    {&CItem::ITEM_TALENT6, 4066, 0, -1, "天赋石6", kTalent},
    {&CItem::ITEM_TALENT7, 4067, 0, -1, "天赋石7", kTalent},
    {&CItem::ITEM_TALENT8, 4068, 0, -1, "天赋石8", kTalent},
    {&CItem::ITEM_TALENT9, 4069, 0, -1, "天赋石9", kTalent},
    {&CItem::ITEM_SHELL1, 4081, 0, 10000, "贝1", "出售可以获得1w石币"},
    {&CItem::ITEM_SHELL2, 4082, 0, 100000, "贝2", "出售可以获得10w石币"},
    {&CItem::ITEM_SHELL3, 4083, 0, 1000000, "贝3", "出售可以获得100w石币"},
    {&CItem::ITEM_WBALL3, 5013, 0, -1, "木珠子3", "木质的珠子"},
    {&CItem::ITEM_PETTALENT_ATK1, 5021, 0, -1, "强化的魔兔面具1", kPool},
    {&CItem::ITEM_PETTALENT_ATK2, 5022, 0, -1, "强化的魔兔面具2", kPool},
    {&CItem::ITEM_PETTALENT_DEF1, 5031, 0, -1, "强化的石化背甲1", kPool},
    {&CItem::ITEM_PETTALENT_DEF2, 5032, 0, -1, "强化的石化背甲2", kPool},
    {&CItem::ITEM_PETTALENT_DEX1, 5041, 0, -1, "强化的兽皮1", kPool},
    {&CItem::ITEM_PETTALENT_DEX2, 5042, 0, -1, "强化的兽皮2", kPool},
    {&CItem::RTALENT_PPT, 6501, 0, -1, "驯兽·卷轴",
     "用于升级驯兽师职业天赋. \n职业技能加满26点后由职业界面进入职业天赋进阶功能界面"},
    {&CItem::RTALENT_FIT, 6502, 0, -1, "战士·卷轴",
     "用于升级战士职业天赋. \n职业技能加满26点后由职业界面进入职业天赋进阶功能界面"},
    {&CItem::RTALENT_MGC, 6503, 0, -1, "法师·卷轴",
     "用于升级法师职业天赋. \n职业技能加满26点后由职业界面进入职业天赋进阶功能界面"},
    {&CItem::RTALENT_DEX, 6504, 0, -1, "猎人·卷轴",
     "用于升级猎人职业天赋. \n职业技能加满26点后由职业界面进入职业天赋进阶功能界面"},
    {&CItem::RTALENT_SEAL, 6505, 0, -1, "苦修·卷轴",
     "用于升级苦修职业天赋. \n职业技能加满26点后由职业界面进入职业天赋进阶功能界面"},
    {&CItem::L5_M4, 7204, 0, -1, "鱼骨碎片", "尼斯海域的鱼骨碎片"},
    {&CItem::L5_STONE3, 7213, 0, -1, "蓝珊瑚饰品", "蓝珊瑚打磨成的饰品"},
    {&CItem::TOWN_F1, 7311, 0, -1, "咸鱼", "庄园特产的咸鱼"},
    {&CItem::TOWN_F2, 7312, 0, -1, "烤鱼排", "庄园特制的烤鱼排"},
    {&CItem::ITAG_SHELL, 0, CItem::TYPE_TAG_SHELL, -1, "贝壳币", "可以在贝壳银行购买获得"},
    {&CItem::ITAG_AGE_PIECE, 0, CItem::TYPE_TAG_AGE_PIECE, -1, "精灵符文",
     "可以在乌鲁鲁地图找乌鲁鲁地精, 可以获得相应属性加成"},
};

struct Text {
    std::string n;
    std::string r;
};

struct Data {
    std::vector<std::unique_ptr<ItemObject>> objects;
    std::unordered_map<const ItemObject*, Text> items;   // normal items
    std::unordered_map<const ItemObject*, Text> sitems;  // special items
    std::unordered_map<int32_t, const ItemObject*> byId;
};

std::unique_ptr<Data> g_data;

const Data& data() {
    if (!g_data) CItem::classInit();
    return *g_data;
}

}  // namespace

const IValue* const CItem::TYPE_ITEM_NORMAL = &CCVC::V2;

#define TW_ITEM(name) const ItemObject* CItem::name = nullptr;
TW_ITEM(ITEM_PET_LOYAL)
TW_ITEM(ITEM_PET_SKILL1) TW_ITEM(ITEM_PET_SKILL2) TW_ITEM(ITEM_PET_SKILL3) TW_ITEM(ITEM_PET_SKILL4)
TW_ITEM(ITEM_PET_SKILL5) TW_ITEM(ITEM_PET_SKILL6) TW_ITEM(ITEM_PET_SKILL7) TW_ITEM(ITEM_PET_SKILL8)
TW_ITEM(ITEM_PET_SKILL9) TW_ITEM(ITEM_PET_SKILL10) TW_ITEM(ITEM_PET_SKILL11)
TW_ITEM(ITEM_JOB1) TW_ITEM(ITEM_JOB2) TW_ITEM(ITEM_JOB3) TW_ITEM(ITEM_JOB4) TW_ITEM(ITEM_JOB5) TW_ITEM(ITEM_JOB6)
TW_ITEM(ITEM_JOB_ADV1) TW_ITEM(ITEM_JOB_ADV1B) TW_ITEM(ITEM_JOB_ADV2) TW_ITEM(ITEM_JOB_ADV2B)
TW_ITEM(ITEM_JOB_ADV3) TW_ITEM(ITEM_JOB_ADV3B) TW_ITEM(ITEM_JOB_ADV4) TW_ITEM(ITEM_JOB_ADV4B)
TW_ITEM(ITEM_SOUL1) TW_ITEM(ITEM_SOUL2) TW_ITEM(ITEM_SOUL3) TW_ITEM(ITEM_SOUL4) TW_ITEM(ITEM_SOUL_DOWN)
TW_ITEM(ITEM_STONE3)
TW_ITEM(ITEM_TALENT1) TW_ITEM(ITEM_TALENT2) TW_ITEM(ITEM_TALENT3) TW_ITEM(ITEM_TALENT4) TW_ITEM(ITEM_TALENT5)
TW_ITEM(ITEM_TALENT6) TW_ITEM(ITEM_TALENT7) TW_ITEM(ITEM_TALENT8) TW_ITEM(ITEM_TALENT9)
TW_ITEM(ITEM_SHELL1) TW_ITEM(ITEM_SHELL2) TW_ITEM(ITEM_SHELL3) TW_ITEM(ITEM_WBALL3)
TW_ITEM(ITEM_PETTALENT_ATK1) TW_ITEM(ITEM_PETTALENT_ATK2) TW_ITEM(ITEM_PETTALENT_DEF1)
TW_ITEM(ITEM_PETTALENT_DEF2) TW_ITEM(ITEM_PETTALENT_DEX1) TW_ITEM(ITEM_PETTALENT_DEX2)
TW_ITEM(RTALENT_PPT) TW_ITEM(RTALENT_FIT) TW_ITEM(RTALENT_MGC) TW_ITEM(RTALENT_DEX) TW_ITEM(RTALENT_SEAL)
TW_ITEM(L5_M4) TW_ITEM(L5_STONE3) TW_ITEM(TOWN_F1) TW_ITEM(TOWN_F2)
TW_ITEM(ITAG_SHELL) TW_ITEM(ITAG_AGE_PIECE)
#undef TW_ITEM

void CItem::classInit() {
    if (g_data) return;
    auto d = std::make_unique<Data>();
    for (const auto& row : kRows) {
        auto obj = std::make_unique<ItemObject>();
        if (row.id != 0) {
            obj->setCid(row.id);
            if (row.price >= 1) obj->setPs(row.price);
            d->items[obj.get()] = Text{row.n, row.r};
            d->byId[row.id] = obj.get();
        } else {
            obj->type_tag = row.tag;
            d->sitems[obj.get()] = Text{row.n, row.r};
        }
        *row.target = obj.get();
        d->objects.push_back(std::move(obj));
    }
    g_data = std::move(d);
}

std::string CItem::getName(const ItemObject* item) {
    const Data& d = data();
    if (auto it = d.items.find(item); it != d.items.end()) return it->second.n;
    if (auto it = d.sitems.find(item); it != d.sitems.end()) return it->second.n;
    return "?????";
}

std::string CItem::getDesByType(const IValue* type, const ItemObject* item) {
    if (type != TYPE_ITEM_NORMAL) return "";
    const Data& d = data();
    if (auto it = d.items.find(item); it != d.items.end()) return it->second.r;
    if (auto it = d.sitems.find(item); it != d.sitems.end()) return it->second.r;
    return "";
}

const ItemObject* CItem::getItemById(int32_t id) {
    const Data& d = data();
    auto it = d.byId.find(id);
    return it == d.byId.end() ? nullptr : it->second;
}

void CItem::classReset() {
    for (const auto& row : kRows) *row.target = nullptr;
    g_data.reset();
}

}  // namespace tw
